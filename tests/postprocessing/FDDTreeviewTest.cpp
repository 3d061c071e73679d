// The food description tree as the keyword editor's control and as the tree
// window show it: population from the descriptions (keyword, "dk" filter,
// folders, node cap) and the rework commands pressed as the user presses
// them; the window opened from the utilities window; the picture viewer
// window.

#include "fooddescriptions/FDDFixture.h"

#include "controls/ImagesUC.h"
#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/FDDTreeCommands.h"
#include "fooddescriptions/FDDTreeview.h"
#include "fooddescriptions/TreeviewFrm.h"
#include "fooddescriptions/VDDFrm.h"
#include "postprocessing/DBUtilsFrm.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace FDDTest;

// The tree as text: each node's text with its children in brackets.
QString Dump(const QTreeWidgetItem* node)
{
    // A leaf is its bare text and a branch adds its children in brackets, so bread with the branch
    // white above toasted reads "bread(white(toasted))". Only column 0 is read. A node with empty
    // text still leaves its brackets or commas behind, which makes it visible in the expected
    // strings.
    QString text = node->text(0);
    if (node->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << Dump(node->child(i));
    return text + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Several top-level items are joined with semicolons, so a second root would show up as a mismatch
// instead of being overlooked. An empty tree gives an empty string.
QString Dump(const QTreeWidget* tree)
{
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << Dump(tree->topLevelItem(i));
    return roots.join(QLatin1Char(';'));
}

// Base of the tree tests. A test calls ShowControl, then Init on the control, then compares Dump
// of the tree with a literal. Each test gets its own fixture object, so no tree or database
// carries over.
class FDDTreeTest : public FDDDatabaseTest {
protected:
    void SetUp() override
    {
        FDDDatabaseTest::SetUp();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    // The widgets go before the base class's teardown, so no control outlives the fixture state it
    // was initialised with. Deleting the host also deletes the control, which is its child. A
    // QPointer that was never set is null, and deleting null does nothing.
    void TearDown() override
    {
        delete host.data();
        delete frame.data();
        FDDDatabaseTest::TearDown();
    }
    // The control on a host window over a database of the descriptions.
    void ShowControl(const QStringList& names, const std::function<void(MyDatabase&)>& more = {})
    {
        // The optional callback runs while the database is being built, after the named
        // descriptions are in, so it can add folders or further rows before anything is read.
        ASSERT_NO_FATAL_FAILURE(Open(MakeFDD(QStringLiteral("fdd.kvb"), [&](MyDatabase& d) {
            AddDocs(d, names);
            if (more)
                more(d);
        })));
        host = new QWidget();
        host->resize(640, 480);
        auto* layout = new QVBoxLayout(host);
        control = new FDDTreeview(host);
        layout->addWidget(control);
        host->show();
        // Mouse events are sent to the buttons later, so the window must be on screen first. A
        // failed ASSERT only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The tree is still empty here, since Init is left to the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    }
    void Press(QPushButton* button)
    {
        // Checking visibility first makes a hidden button fail the test, so a command is pressed
        // only where a user could reach it.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QPointer<QWidget> host;
    // Owned by the host through Qt's parent link, so it must not be deleted separately or used
    // once the host is gone.
    FDDTreeview* control = nullptr;
    // Parent for windows opened by derived fixtures. As a member it lives until the fixture is
    // destroyed, which is after TearDown.
    QWidget frameOwner;
    QPointer<TreeviewFrm> frame;
};

// ---- Population through the control --------------------------------------------------

struct PopulationCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters and digits.
    const char* name;
    QStringList names;
    const char* keyword;
    // Expected Dump of the whole tree once Init has run, including the folding and merging it
    // does.
    const char* tree;
};

class FDDTreePopulation : public FDDTreeTest, public ::testing::WithParamInterface<PopulationCase> {};

TEST_P(FDDTreePopulation, InitBuildsTheKeywordsTreeReworked)
{
    const PopulationCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowControl(c.names));
    control->Init(db, QString::fromUtf8(c.keyword));
    EXPECT_EQ(Dump(control->TreeView()), QString::fromUtf8(c.tree));
}

// In the first case "other" gives no option, rye stays a branch because it has a child, and the
// leaves white and wholemeal fold into {white|wholemeal} after it. The lone leaf toasted below rye
// is not folded. In the merge case white and wholemeal each end with the set {toasted|untoasted},
// and because these are equal the two parents become one node.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDTreePopulation,
    ::testing::Values(
        PopulationCase{"LeavesBubbleIntoOneSetBesideABranch",
                       {"bread,other", "bread,rye,toasted", "bread,white", "bread,wholemeal"},
                       "bread",
                       "root(bread(rye(toasted),{white|wholemeal}))"},
        PopulationCase{"AKeywordWithoutDocumentsLeavesTheRoot", {"bread,white"}, "rice", "root"},
        PopulationCase{"ALeadingBlankMakesANodeOfItsOwn", {"bread, white,toasted", "bread,white,toasted"}, "bread",
                       "root(bread( white(toasted),white(toasted)))"},
        PopulationCase{"AnEmptyTermIsANodeWithEmptyText", {"bread,,white", "bread,rye,white"}, "bread",
                       "root(bread((white),rye(white)))"},
        PopulationCase{"NamesWithADkTermAfterTheKeywordAreLeftOut",
                       {"bread,dk", "bread,dk,toasted", "bread,rye,dk", "bread,white,toasted", "dk,brand"},
                       "",
                       "root(bread(white(toasted)),dk(brand))"},
        PopulationCase{"CaseVariantsShareTheFirstReadNode", {"Bread,White,toasted", "bread,white,untoasted"}, "bread",
                       "root(Bread(White({toasted|untoasted})))"},
        PopulationCase{"TheKeywordAloneIsALeafBelowTheRootAndNeverBubbles", {"bread", "rice"}, "", "root(bread,rice)"},
        PopulationCase{"TheKeywordIsMatchedAsTextNotAsAPattern", {"b*d,white", "bread,white"}, "b*d",
                       "root(b*d(white))"},
        PopulationCase{"AnApostropheInTheKeywordIsCompared", {"o'brien,cake", "obrien,cake"}, "o'brien",
                       "root(o'brien(cake))"},
        PopulationCase{"AnOtherLeafGivesNoOption", {"bread,rye,other", "bread,rye,toasted"}, "bread",
                       "root(bread(rye({toasted})))"},
        PopulationCase{"ANodeNamedRootActsAsTheRoot", {"bread,root,a", "bread,root,b"}, "bread", "root(bread(root(a,b)))"},
        PopulationCase{"SetsOfBranchesMerge",
                       {"bread,white,toasted", "bread,white,untoasted", "bread,wholemeal,toasted", "bread,wholemeal,untoasted"},
                       "bread",
                       "root(bread({white|wholemeal}({toasted|untoasted})))"},
        PopulationCase{"FryingFatsFoldIntoTheFriedNode", {"chips,fried,butter", "chips,fried,olive oil"}, "chips",
                       "root(chips(fried*))"},
        PopulationCase{"AFatSetWithoutAFriedAncestorStays", {"chips,baked,butter", "chips,baked,olive oil"}, "chips",
                       "root(chips(baked({butter|olive oil})))"}),
    [](const ::testing::TestParamInfo<PopulationCase>& info) { return std::string(info.param.name); });

TEST_F(FDDTreeTest, ARootAloneIsExpandedAndKeywordNodesOpenDeeperOnesClosed)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,rye,toasted,thick", "bread,white,toasted,thin"}));
    // No description starts with rice, so the root stands alone and has to be expanded by Init
    // itself.
    control->Init(db, QStringLiteral("rice"));
    ASSERT_EQ(control->TreeView()->topLevelItemCount(), 1);
    EXPECT_TRUE(control->TreeView()->topLevelItem(0)->isExpanded());
    // A second Init replaces the earlier tree. The keys checked below start again at k0 for the
    // root and k1 for the keyword, so the numbering restarts with each load.
    control->Init(db, QStringLiteral("bread"));
    const QTreeWidgetItem* bread = control->TreeView()->topLevelItem(0)->child(0);
    EXPECT_TRUE(bread->isExpanded());
    EXPECT_FALSE(bread->child(0)->isExpanded());
    EXPECT_EQ(FDDTermTree::Key(control->TreeView()->topLevelItem(0)), QStringLiteral("k0"));
    EXPECT_EQ(FDDTermTree::Key(bread), QStringLiteral("k1"));
    TestSupport::SaveScreenshot(host, QStringLiteral("FDDTreeview"));
}

TEST_F(FDDTreeTest, DescriptionsOfTemplatesDeletedItemsAndUnderscoreFoldersAreNotRead)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,white"}, [](MyDatabase& d) {
        // The folder row is inserted first so that the description added next can refer to folder
        // 40. The leading underscore in its name is what keeps that description out.
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, '_Archived')"));
        AddDoc(d, {200, QStringLiteral("bread,parked"), 40});
        AddDoc(d, {201, QStringLiteral("bread,deleted"), 2});
        AddDoc(d, {202, QStringLiteral("bread,template"), 3});
    }));
    control->Init(db, QStringLiteral("bread"));
    EXPECT_EQ(Dump(control->TreeView()), QStringLiteral("root(bread(white))"));
}

TEST_F(FDDTreeTest, ReadingStopsOnceTheNodeCapIsReached)
{
    // Each description adds two nodes below the keyword: after the root and
    // the keyword, 1,499 of them bring the counter to 3,000 and no further
    // row is read.
    QStringList names;
    // Padding to four digits makes text order equal number order, so the last row read can be
    // named: rows 0 to 1498 are 1,499 rows. Each t node keeps its own x below it and so stays a
    // branch, which leaves the count below the keyword unchanged by the rework.
    for (int i = 0; i < 1600; ++i)
        names << QStringLiteral("k,t%1,x").arg(i, 4, 10, QLatin1Char('0'));
    ASSERT_NO_FATAL_FAILURE(ShowControl(names));
    control->Init(db, QStringLiteral("k"));
    const QTreeWidgetItem* keyword = control->TreeView()->topLevelItem(0)->child(0);
    ASSERT_EQ(keyword->childCount(), 1499);
    EXPECT_EQ(keyword->child(1498)->text(0), QStringLiteral("t1498"));
    EXPECT_EQ(control->TreeView()->NodeCounter(), 3000);
}

TEST_F(FDDTreeTest, TheRowReadLastMayTakeTheCounterPastTheCap)
{
    QStringList names;
    // The root and the keyword count 2, and 1,498 rows of two nodes add 2,996, which gives 2,998.
    for (int i = 0; i < 1498; ++i)
        names << QStringLiteral("k,t%1,x").arg(i, 4, 10, QLatin1Char('0'));
    // The counter stands at 2,998 before this row: it adds three nodes.
    names << QStringLiteral("k,u,v,w") << QStringLiteral("k,z,y");
    ASSERT_NO_FATAL_FAILURE(ShowControl(names));
    control->Init(db, QStringLiteral("k"));
    // The cap is tested between rows, not between nodes: 2,998 is below 3,000, so the row with u,
    // v and w is added whole and the counter ends at 3,001. The row with z sorts after it and is
    // not read.
    EXPECT_EQ(control->TreeView()->NodeCounter(), 3001);
    EXPECT_EQ(FDDTermTree::FindChildByText(control->TreeView()->topLevelItem(0)->child(0), QStringLiteral("z")), nullptr);
}

// ---- The rework buttons of the control -------------------------------------------------

struct ReworkCase {
    const char* name;
    QStringList names;
    // Object name of the button, looked up with findChild, so renaming the button in the control
    // breaks the lookup.
    const char* button;
    const char* tree;
};

class FDDTreeRework : public FDDTreeTest, public ::testing::WithParamInterface<ReworkCase> {};

TEST_P(FDDTreeRework, TheButtonReworksTheTree)
{
    const ReworkCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowControl(c.names));
    // Init already folds leaves and merges equal sets, so the button works on a reworked tree and
    // not on the raw descriptions. Terms written in braces enter the tree as ready-made sets.
    control->Init(db, QStringLiteral("bread"));
    auto* button = control->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(button));
    EXPECT_EQ(Dump(control->TreeView()), QString::fromUtf8(c.tree));
}

// A set with one option gains its opposite: {salted} becomes {salted|not salted}, and "skin not
// eaten" pairs as {skin eaten|not skin eaten}, while {a|b} is left as it is. Widening does not
// depend on sibling order: {a|b} grows to {a|b|c} when the larger set comes second, and {a} grows
// to {a|b} when it comes first. Merging needs equal child sets, so {a|b} and {c|d} keep their
// parents apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDTreeRework,
    ::testing::Values(
        ReworkCase{"ALoneOptionBecomesAYesNoPair",
                   {"bread,a,{salted}", "bread,b,{not salted}", "bread,c,{skin not eaten}", "bread,d,{a|b}"},
                   "fixsinglenodecmd",
                   "root(bread(a({salted|not salted}),b({salted|not salted}),c({skin eaten|not skin eaten}),d({a|b})))"},
        ReworkCase{"ASetWidensToTheLargerSetOfASibling", {"bread,p,{a|b}", "bread,s,{a|b|c}"}, "fixsubsetscmd",
                   "root(bread(p({a|b|c}),s({a|b|c})))"},
        ReworkCase{"ASmallerSetOfASiblingWidens", {"bread,p,{a|b}", "bread,s,{a}"}, "fixsubsetscmd",
                   "root(bread(p({a|b}),s({a|b})))"},
        ReworkCase{"SubsetsBelowTheKeywordLevelAreLeftAlone", {"bread,{a|b}", "bread,s,{a|b|c}"}, "fixsubsetscmd",
                   "root(bread(s({a|b|c}),{a|b}))"},
        ReworkCase{"MergingKeepsNoInnerBraces", {"bread,rye,{a|b}", "bread,{white|wholemeal},{a|b}"}, "mergenodescmd",
                   "root(bread({rye|white|wholemeal}({a|b})))"},
        ReworkCase{"MergingAParentThatOnlyMatchesItselfChangesNothing", {"bread,rye,{a|b}", "bread,white,{c|d}"},
                   "mergenodescmd", "root(bread(rye({a|b}),white({c|d})))"}),
    [](const ::testing::TestParamInfo<ReworkCase>& info) { return std::string(info.param.name); });

TEST_F(FDDTreeTest, PopulateReadsTheKeywordAgain)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,white,toasted"}));
    control->Init(db, QStringLiteral("bread"));
    // These rows are added after the first load, so they can only appear if the button reads the
    // database again. The rice row must stay out because the control keeps its keyword, and rye
    // comes before white although it was added later, since rows are read in name order.
    AddDoc(*db->DB(), {300, QStringLiteral("bread,rye")});
    AddDoc(*db->DB(), {301, QStringLiteral("rice,boiled")});
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->PopulateCmd()));
    EXPECT_EQ(Dump(control->TreeView()), QStringLiteral("root(bread(rye,white(toasted)))"));
    EXPECT_EQ(control->Keyword(), QStringLiteral("bread"));
}

TEST_F(FDDTreeTest, BubbleLeavesFoldsTheLeavesOfAParentOnce)
{
    // "dk" gives no option; a second press finds nothing to do.
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,white"}));
    control->Init(db, QStringLiteral("bread"));
    FDDTermTree* tree = control->TreeView();
    // The paths are added to the tree directly because Init would already have folded them,
    // leaving the button nothing to do.
    tree->AddDescriptionPath(QStringLiteral("bread,rye,thin"));
    tree->AddDescriptionPath(QStringLiteral("bread,rye,thick"));
    tree->AddDescriptionPath(QStringLiteral("bread,rye,dk"));
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->BubbleLeavesCmd()));
    // The options keep the order in which the leaves were added, thin before thick. The leaf white
    // stays as it is, being the only leaf beside the branch rye.
    EXPECT_EQ(Dump(tree), QStringLiteral("root(bread(white,rye({thin|thick})))"));
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->BubbleLeavesCmd()));
    EXPECT_EQ(Dump(tree), QStringLiteral("root(bread(white,rye({thin|thick})))"));
}

TEST_F(FDDTreeTest, BubblingDropsTheSetsAndTheDkAndOtherLeavesOfTheParent)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,white"}));
    control->Init(db, QStringLiteral("bread"));
    FDDTermTree* tree = control->TreeView();
    for (const char* path : {"bread,rye,{a|b}", "bread,rye,dk", "bread,rye,other"})
        tree->AddDescriptionPath(QString::fromLatin1(path));
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->BubbleLeavesCmd()));
    // The existing set, "dk" and "other" contribute no option, yet the fold still takes place, so
    // rye is left with a set that has none.
    EXPECT_EQ(Dump(tree), QStringLiteral("root(bread(white,rye({})))"));
}

TEST_F(FDDTreeTest, AFatSetBelowAFriedStarNodeGoesToo)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"chips,fried*,x"}));
    control->Init(db, QStringLiteral("chips"));
    FDDTermTree* tree = control->TreeView();
    // The set hangs below x and not directly below the fried* node, so this checks that an
    // ancestor further up is enough for the fats to go. It is added after Init so that the button
    // is what removes it.
    tree->AddDescriptionPath(QStringLiteral("chips,fried*,x,{canola oil|lard}"));
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->MergeNodesCmd()));
    EXPECT_EQ(Dump(tree), QStringLiteral("root(chips(fried*(x)))"));
}

TEST_F(FDDTreeTest, PopulateWithoutADatabaseSaysSoAndTheControlGoesOn)
{
    host = new QWidget();
    // The control is created without Init, so it has neither a database nor a keyword when the
    // button is pressed.
    control = new FDDTreeview(host);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host));
    messages.SetDefaultAnswer(0);
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->PopulateCmd()));
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("No food description database is open"))) << shown.toStdString();
    EXPECT_EQ(control->TreeView()->topLevelItemCount(), 0);
    // A rework command on an empty tree has nothing to visit and shows no message, so the count
    // stays at 1.
    ASSERT_NO_FATAL_FAILURE(Press(control->Commands()->FixSingleNodeCmd()));
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(FDDTreeTest, TheTreeFillsTheControlBelowTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,white"}));
    host->resize(700, 500);
    // Lets the layout act on the new size before the geometry is read.
    QApplication::processEvents();
    FDDTermTree* tree = control->TreeView();
    EXPECT_EQ(tree->width(), control->width());
    // Together with the equal width this means the layout leaves no margin around the tree. The
    // check that y is above 0 leaves room for the button row.
    EXPECT_EQ(tree->y() + tree->height(), control->height());
    EXPECT_GT(tree->y(), 0);
}

// ---- The tree operations that no command uses -----------------------------------------

struct SubsetCase {
    const char* name;
    const char* a;
    const char* b;
    bool subset;
};

class FDDTermSubset : public ::testing::TestWithParam<SubsetCase> {};

TEST_P(FDDTermSubset, EveryOptionOfTheFirstIsAnOptionOfTheSecond)
{
    const SubsetCase& c = GetParam();
    EXPECT_EQ(FDDTermTree::IsTermSubset(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.subset);
}

// Options are compared one by one against the whole second list: {a|b} is inside {b|c|a} because a
// and b each occur, while d in {a|d} does not. The option brea is not found in bread, since a
// match must cover the whole option.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDTermSubset,
    ::testing::Values(SubsetCase{"AnEmptySetIsInEverySet", "", "{a}", true},
                      SubsetCase{"OptionsInAnyOrder", "{a|b}", "{b|c|a}", true},
                      SubsetCase{"AnOptionMissing", "{a|d}", "{b|c|a}", false},
                      SubsetCase{"LetterCaseIgnored", "{A}", "{b|a}", true},
                      SubsetCase{"AWholeOptionOnly", "{brea}", "{bread|c}", false},
                      // An option's pattern characters act as patterns; an
                      // unclosed list matches nothing rather than failing.
                      SubsetCase{"APatternOption", "{b*}", "{bread|c}", true},
                      SubsetCase{"AnUnclosedList", "{[a}", "{[a|c}", false}),
    [](const ::testing::TestParamInfo<SubsetCase>& info) { return std::string(info.param.name); });

TEST_F(FDDTreeTest, CollapseChildrenNormaliseNegationsAndAllChildrenAreLeaves)
{
    ASSERT_NO_FATAL_FAILURE(ShowControl({"bread,rye,toasted,x", "bread,skin not eaten,y", "bread,white,other"}));
    control->Init(db, QStringLiteral("bread"));
    FDDTermTree* tree = control->TreeView();
    QTreeWidgetItem* bread = tree->topLevelItem(0)->child(0);
    EXPECT_FALSE(FDDTermTree::AllChildrenAreLeaves(bread));
    // This node is the leaf "other". Having no children, it counts as false and not as trivially
    // true.
    EXPECT_FALSE(FDDTermTree::AllChildrenAreLeaves(FDDTermTree::FindChildByText(bread, QStringLiteral("white"))->child(0)));
    // Rewrites "skin not eaten" to "not skin eaten" in place; the node keeps its position and its
    // children.
    tree->NormaliseNegations();
    EXPECT_EQ(Dump(tree), QStringLiteral("root(bread(rye(toasted(x)),not skin eaten(y),white(other)))"));
    // The three children are replaced by one set of their texts, and everything below them, such
    // as toasted and x, goes as well.
    tree->CollapseChildren(bread);
    EXPECT_EQ(Dump(tree), QStringLiteral("root(bread({rye|not skin eaten|white}))"));
    EXPECT_TRUE(FDDTermTree::AllChildrenAreLeaves(bread));
    // The counter holds the next number to be given, so the newest node has the key one below it.
    EXPECT_EQ(FDDTermTree::Key(bread->child(0)), QStringLiteral("k%1").arg(tree->NodeCounter() - 1));
    // What remains is the root, bread and the new set, so the removed nodes have also left the
    // node map.
    EXPECT_EQ(tree->Nodes().size(), 3u);
}

// ---- The tree window -----------------------------------------------------------------------

class FDDTreeWindowTest : public FDDTreeTest {
protected:
    void TearDown() override
    {
        // Deleted here although frameOwner is its parent, because that member is destroyed only
        // after TearDown.
        delete utilities.data();
        // The tree window has no parent that would delete it, so it is searched for by type among
        // the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TreeviewFrm*>(w))
                delete w;
        FDDTreeTest::TearDown();
    }
    // The utilities window on the database, with an entry of code 6 added
    // to its list (no list offers it), selected and run.
    TreeviewFrm* OpenFromUtilities(const QStringList& names)
    {
        Open(MakeFDD(QStringLiteral("fdd.kvb"), [&](MyDatabase& d) { AddDocs(d, names); }));
        utilities = new DBUtilsFrm(&frameOwner);
        utilities->Init(db);
        auto* entry = new QListWidgetItem(QStringLiteral("Food description tree"), utilities->List());
        // The utilities window picks the action from the number stored with the entry, not from
        // its text.
        entry->setData(Qt::UserRole, 6);
        utilities->show();
        if (!QTest::qWaitForWindowExposed(utilities))
            return nullptr;
        QListWidget* list = utilities->List();
        // An entry outside the visible part of the list would have a rectangle the click cannot
        // reach, so it is scrolled into view first.
        list->scrollToItem(entry);
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
        QTest::mouseClick(utilities->UtilCmd(), Qt::LeftButton);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TreeviewFrm*>(w))
                return found;
        // Null means that no tree window was opened; callers must check for it before using the
        // result.
        return nullptr;
    }

    QPointer<DBUtilsFrm> utilities;
};

TEST_F(FDDTreeWindowTest, OpensEmptyFromTheUtilitiesWindowAndPopulateLoadsEveryDescriptionClosed)
{
    TreeviewFrm* window = OpenFromUtilities({"bread,white,toasted", "rice,boiled"});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Food Description Tree"));
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->TreeView()->topLevelItemCount(), 0);
    TestSupport::SaveScreenshot(window, QStringLiteral("TreeviewFrm-empty"));
    ASSERT_NO_FATAL_FAILURE(Press(window->Commands()->PopulateCmd()));
    // Without a keyword every description is loaded, so both first terms appear below the one
    // root.
    EXPECT_EQ(Dump(window->TreeView()), QStringLiteral("root(bread(white(toasted)),rice(boiled))"));
    const QTreeWidgetItem* bread = window->TreeView()->topLevelItem(0)->child(0);
    // Unlike the keyword node in the control, the first level starts closed here. The nodes below
    // it are already expanded, so opening bread shows its whole branch.
    EXPECT_FALSE(bread->isExpanded());
    EXPECT_TRUE(bread->child(0)->isExpanded());
    TestSupport::SaveScreenshot(window, QStringLiteral("TreeviewFrm"));
}

struct WindowCase {
    const char* name;
    QStringList names;
    const char* button;  // pressed after "populate"; "" for none
    const char* tree;
};

class FDDTreeWindowRework : public FDDTreeWindowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(FDDTreeWindowRework, TheWindowsRulesApply)
{
    const WindowCase& c = GetParam();
    TreeviewFrm* window = OpenFromUtilities(c.names);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(window->Commands()->PopulateCmd()));
    // An empty button name starts with the terminating zero, so only "populate" is pressed for
    // such a case.
    if (*c.button) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_NO_FATAL_FAILURE(Press(button));
    }
    EXPECT_EQ(Dump(window->TreeView()), QString::fromUtf8(c.tree));
}

// The window folds leaves only beside branches: white and {thin|thick} next to rye and sourdough
// become {white|{thin|thick}}, while a parent with only leaves is untouched. Sets are taken over
// as text, braces included, so merging gives {rye|{white|wholemeal}} where the control's merge
// gives the flat {rye|white|wholemeal}.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDTreeWindowRework,
    ::testing::Values(
        WindowCase{"ALeafBesideTwoBranchesBubblesWithTheSets",
                   {"bread,rye,toasted", "bread,sourdough,toasted", "bread,white", "bread,{thin|thick}"},
                   "",
                   "root(bread(rye(toasted),sourdough(toasted),{white|{thin|thick}}))"},
        WindowCase{"AParentOfLeavesOnlyIsNotBubbled", {"bread,white", "bread,wholemeal"}, "", "root(bread(white,wholemeal))"},
        WindowCase{"AParentWithOneLeafAndTwoBranchesGetsASetOfOne", {"bread,rye,a,b", "bread,soy,c,d", "bread,white"}, "",
                   "root(bread(rye(a(b)),soy(c(d)),{white}))"},
        WindowCase{"PopulateDoesNotMerge", {"bread,rye,{a|b}", "bread,{white|wholemeal},{a|b}"}, "",
                   "root(bread(rye({a|b}),{white|wholemeal}({a|b})))"},
        WindowCase{"MergingKeepsTheBracesOfASibling", {"bread,rye,{a|b}", "bread,{white|wholemeal},{a|b}"}, "mergenodescmd",
                   "root(bread({rye|{white|wholemeal}}({a|b})))"}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(FDDTreeWindowTest, ItsTreeFillsTheWindowBelowTheButtons)
{
    TreeviewFrm* window = OpenFromUtilities({"bread,white"});
    ASSERT_NE(window, nullptr);
    window->resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(window->TreeView()->width(), window->width());
    EXPECT_EQ(window->TreeView()->y() + window->TreeView()->height(), window->height());
    // An indentation set by the caller must survive a load, so populating may not reset the view's
    // settings.
    window->TreeView()->setIndentation(17);
    window->populatetreeview(QStringLiteral("bread"));
    EXPECT_EQ(window->TreeView()->indentation(), 17);
    EXPECT_EQ(Dump(window->TreeView()), QStringLiteral("root(bread(white))"));
}

TEST_F(FDDTreeWindowTest, WithAKeywordTheWindowLoadsItsBranchesOnly)
{
    // "breadcrumbs,dry" begins with the keyword's letters, but its first term is a different one,
    // so the keyword has to match a whole term.
    TreeviewFrm* window = OpenFromUtilities({"bread", "bread,white", "breadcrumbs,dry"});
    ASSERT_NE(window, nullptr);
    window->populatetreeview(QStringLiteral("bread"));
    EXPECT_EQ(Dump(window->TreeView()), QStringLiteral("root(bread(white))"));
}

// ---- The picture viewer window ----------------------------------------------------------------

TEST(VDDFrmWindow, ThePictureViewerFillsTheWindowAndDisableUIDisablesBoth)
{
    // Needs no database, so this is a plain test without the fixture, and the window lives on the
    // stack until the test ends.
    VDDFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
    window.resize(500, 360);
    QApplication::processEvents();
    // A child's geometry is given in its parent's coordinates, so equality with the contents
    // rectangle means the viewer fills the window without a margin.
    EXPECT_EQ(window.Images()->geometry(), window.contentsRect());
    window.DisableUI();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(window.Images()->isEnabled());
    // Checks that the disabled state reaches the button inside the viewer too, not just the window
    // and the viewer.
    EXPECT_FALSE(window.Images()->Command1()->isEnabled());
    TestSupport::SaveScreenshot(&window, QStringLiteral("VDDFrm"));
}

}  // namespace
