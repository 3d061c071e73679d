// The where-used tree and its window on copies of the food database
// template: what the tree holds for a key, its limits on deep and large
// structures, the deferred rebuilds, opening nodes, and the window's
// caption and placement.

#include "controls/DocWhereUsedCtl.h"
#include "controls/WhereUsedFrm.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/StatementCounter.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// The template's recipe template, whose documents show picture 2.
constexpr int32_t kRecipeTemplate = 2;
// Open writes the same number into its SQL as a literal, and AddRecipeItems does so too, so a
// change here has to be made in all three places.
constexpr int32_t kFolder = 7;

// The usual course of a test is Open with a function that adds rows, then Search, then checks on
// the tree. The rows go in before the database is opened and bound, so the tree never sees a
// half-filled copy.
class DocWhereUsedCtlTest : public TestSupport::OpenFoodDatabaseTest
{
protected:
    void TearDown() override
    {
        // The tree goes before the base class cleans up, since it is bound to the control and must
        // not outlive the database it reads.
        ctl.reset();
        OpenFoodDatabaseTest::TearDown();
    }

    // A template copy with a folder and whatever fill adds, bound to a tree.
    void Open(const std::function<void(MyDatabase&)>& fill)
    {
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("whereused"), [&](MyDatabase& d) {
            // All rows go in under one transaction, which also keeps the hundreds of inserts of
            // the larger tests fast. The fill function must not begin or commit one itself.
            d.BeginTrans();
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Recipes')"));
            fill(d);
            d.CommitTrans();
        });
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        ctl = std::make_unique<DocWhereUsedCtl>();
        ctl->resize(300, 400);
        ctl->show();
        ctl->SetDB(&control);
    }

    // Writes the key and runs the deferred rebuild.
    void Search(const QString& key)
    {
        // Writing the key only schedules the rebuild. Calling the timer's handler directly runs it
        // at once, so the tests need no event loop and no waiting.
        ctl->SetSearchFoodID(key);
        ctl->Timer_Timer();
    }
    // The tree of a pastry that an apple pie uses.
    void SearchPastryInApplePie()
    {
        ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& d) {
            AddDocument(d, 100, QStringLiteral("Pastry"));
            AddDocument(d, 200, QStringLiteral("Apple pie"));
            AddUse(d, 200, 100);
        }));
        Search(QStringLiteral("100"));
    }

    static void AddDocument(MyDatabase& d, int32_t id, const QString& name)
    {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                 "VALUES (?, ?, ?, ?, 1, 2)"),
                  {id, name, kFolder, kRecipeTemplate});
    }
    // A food-item row of document user that uses document used.
    static void AddUse(MyDatabase& d, int32_t user, int32_t used, const QVariant& qty = QVariant(), int seq = 1)
    {
        // FoodDSID is not written and stays null, which marks the used item as a document of this
        // database and not a food of a data source. Further rows of the same user get a seq of
        // their own.
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, ?, ?, ?)"),
                  {user, seq, used, qty});
    }

    // 600 documents "Dish 001"... use the root "Base" (100); the last of
    // them is used by "Menu" (5000).
    static void AddSixHundredUsers(MyDatabase& d)
    {
        AddDocument(d, 100, QStringLiteral("Base"));
        for (int i = 1; i <= 600; ++i) {
            // The number is padded to three digits so that the order by text is also the order by
            // number: "Dish 099" comes before "Dish 100".
            AddDocument(d, 1000 + i, QStringLiteral("Dish %1").arg(i, 3, 10, QLatin1Char('0')));
            AddUse(d, 1000 + i, 100);
        }
        AddDocument(d, 5000, QStringLiteral("Menu"));
        // 1600 is 1000 + 600, that is "Dish 600", the last one read and so the one sure to wait
        // behind a placeholder.
        AddUse(d, 5000, 1600);
    }

    // Null while the tree is empty, so a test has to have run a search that finds something before
    // it uses the result.
    QTreeWidgetItem* Root() const { return ctl->Docs()->topLevelItem(0); }
    static QStringList ChildTexts(const QTreeWidgetItem* node)
    {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i)
            texts.append(node->child(i)->text(0));
        return texts;
    }
    static QTreeWidgetItem* ChildNamed(QTreeWidgetItem* node, const QString& text)
    {
        // Compares the whole shown text, including a quantity in brackets if there is one, and
        // looks at direct children only. Returns null if there is no such child.
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(0) == text)
                return node->child(i);
        return nullptr;
    }

    std::unique_ptr<DocWhereUsedCtl> ctl;
};

TEST_F(DocWhereUsedCtlTest, NoKeyGivesAnEmptyVisibleTreeWithoutUpdateComplete)
{
    Open([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("APPLE PIE")); });
    for (const QString& key : {QString(), QStringLiteral("-1")}) {
        // Each turn first fills the tree with a real key, so that the empty tree afterwards is the
        // work of the empty key or "-1" and not a state left from before.
        Search(QStringLiteral("100"));
        // Attached after the successful search, whose own UpdateComplete must not be counted.
        QSignalSpy complete(ctl.get(), &DocWhereUsedCtl::UpdateComplete);
        Search(key);
        EXPECT_EQ(ctl->Count(), 0) << key.toStdString();
        EXPECT_TRUE(ctl->Docs()->isVisible()) << key.toStdString();
        EXPECT_EQ(complete.count(), 0) << key.toStdString();
    }
}

TEST_F(DocWhereUsedCtlTest, WithoutADatabaseTheTreeStaysEmpty)
{
    DocWhereUsedCtl alone;
    QSignalSpy complete(&alone, &DocWhereUsedCtl::UpdateComplete);
    alone.SetSearchFoodID(QStringLiteral("100"));
    // Covers the rebuild with no control set at all. The second half repeats it with a control
    // that has no database.
    alone.Timer_Timer();
    DBCC unbound;
    alone.SetDB(&unbound);
    alone.Refresh();
    EXPECT_EQ(alone.Count(), 0);
    EXPECT_EQ(complete.count(), 0);
}

TEST_F(DocWhereUsedCtlTest, AnUnusedRecipeShowsTheRootAlone)
{
    Open([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("APPLE PIE")); });
    QSignalSpy complete(ctl.get(), &DocWhereUsedCtl::UpdateComplete);
    Search(QStringLiteral("100"));
    EXPECT_EQ(ctl->Count(), 1);
    // The stored name is in capitals; the root shows it in small letters with a capital first
    // letter. Child rows show the name as it is stored.
    EXPECT_EQ(Root()->text(0), QStringLiteral("Apple pie is used in:"));
    EXPECT_EQ(complete.count(), 1);
    EXPECT_FALSE(ctl->NotifyMsg()->isVisible());
}

TEST_F(DocWhereUsedCtlTest, RowsShowEachUseWithItsQuantity)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddDocument(d, 300, QStringLiteral("Quiche"));
        AddDocument(d, 400, QStringLiteral("Tart"));
        // The rows are written with 250 before 100 but shown the other way round, since the
        // children are sorted by their text.
        AddUse(d, 200, 100, QStringLiteral("250"), 1);
        AddUse(d, 200, 100, QStringLiteral("100"), 2);
        AddUse(d, 300, 100, QVariant(), 1);
        // A quantity of blanks is treated like a null one: no brackets are shown.
        AddUse(d, 400, 100, QStringLiteral("  "), 1);
    });
    Search(QStringLiteral("100"));
    EXPECT_EQ(ChildTexts(Root()), (QStringList{QStringLiteral("Apple pie  [100]"), QStringLiteral("Apple pie  [250]"),
                                               QStringLiteral("Quiche"), QStringLiteral("Tart")}));
    EXPECT_EQ(ctl->Count(), 5);
}

TEST_F(DocWhereUsedCtlTest, AFoodOfADataSourceShowsEachDocumentOncePerQuantityAndOpensNothing)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        // Three rows with two different quantities. For a food of a data source the equal ones are
        // merged, so two nodes remain, whereas uses of a document give one node a row.
        for (const auto& [seq, qty] : {std::pair{1, "100"}, std::pair{2, "100"}, std::pair{3, "50"}})
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, Qty) VALUES (200, ?, 345, 12, ?)"),
                      {seq, QString::fromLatin1(qty)});
    });
    Search(QStringLiteral("12:345"));
    // The order is by text and not by amount: "[100]" comes before "[50]" because 1 sorts before
    // 5.
    EXPECT_EQ(ChildTexts(Root()), (QStringList{QStringLiteral("Apple pie  [100]"), QStringLiteral("Apple pie  [50]")}));
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    // The root stands for a food of a data source here, which is no document of this database, so
    // opening it raises nothing.
    Root()->setSelected(true);
    ctl->OpenSelected();
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(DocWhereUsedCtlTest, AChildNamedAsItsParentIsNotFollowed)
{
    // A recipe that holds itself: its own row under the root, and that
    // row's own use of it stops at once.
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Stock"));
        AddUse(d, 100, 100);
    });
    Search(QStringLiteral("100"));
    // The root's text is "Stock is used in:", which differs from "Stock", so the first child is
    // followed. Below it parent and child read the same, and there the dots mark the end.
    ASSERT_EQ(Root()->childCount(), 1);
    QTreeWidgetItem* child = Root()->child(0);
    EXPECT_EQ(child->text(0), QStringLiteral("Stock"));
    ASSERT_EQ(child->childCount(), 1);
    EXPECT_EQ(child->child(0)->text(0), QStringLiteral("Stock..."));
    EXPECT_EQ(child->child(0)->childCount(), 0);
}

TEST_F(DocWhereUsedCtlTest, AChainOf25NestedRecipesStops21LevelsBelowTheRoot)
{
    Open([](MyDatabase& d) {
        for (int i = 1; i <= 25; ++i) {
            AddDocument(d, 100 + i, QStringLiteral("Level %1").arg(i));
            // Each recipe uses the one before it, so the users of 101 form a single line: 102, 103
            // and so on up to 125.
            if (i > 1)
                AddUse(d, 100 + i, 100 + i - 1);
        }
    });
    Search(QStringLiteral("101"));
    int depth = 0;
    QTreeWidgetItem* node = Root();
    while (node->childCount() > 0) {
        node = node->child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 21);
    // Twenty-one levels below "Level 1" is "Level 22". Levels 23 to 25 are cut off without a
    // placeholder, and the count of 22 is the root plus the 21 nodes below it.
    EXPECT_EQ(node->text(0), QStringLiteral("Level 22"));
    EXPECT_EQ(ctl->Count(), 22);
}

TEST_F(DocWhereUsedCtlTest, Past500NodesChildrenWaitBehindAPlaceholder)
{
    // The last user of the root is used by a further document, which a
    // third one uses in turn.
    Open([](MyDatabase& d) {
        // Makes a chain of Dish 600, Menu and Week, so the test can see whether a late load goes
        // further than one level.
        AddSixHundredUsers(d);
        AddDocument(d, 5001, QStringLiteral("Week"));
        AddUse(d, 5001, 5000);
    });
    Search(QStringLiteral("100"));
    ASSERT_EQ(Root()->childCount(), 600);
    int placeholders = 0;
    for (int i = 0; i < Root()->childCount(); ++i)
        if (Root()->child(i)->childCount() == 1 && Root()->child(i)->child(0)->text(0) == DocWhereUsedCtl::kPlaceholder)
            ++placeholders;
    // The 500th child makes 501 nodes: it and every later one wait.
    EXPECT_EQ(placeholders, 101);
    EXPECT_EQ(ChildTexts(ChildNamed(Root(), QStringLiteral("Dish 499"))), QStringList());

    QTreeWidgetItem* last = ChildNamed(Root(), QStringLiteral("Dish 600"));
    ASSERT_NE(last, nullptr);
    // Expanding a waiting node replaces its placeholder with its real users. This load ignores the
    // limit of 500 and goes all the way down, so "Week" is there as well.
    last->setExpanded(true);
    EXPECT_EQ(ChildTexts(last), QStringList{QStringLiteral("Menu")});
    EXPECT_EQ(ChildTexts(last->child(0)), QStringList{QStringLiteral("Week")});
    EXPECT_TRUE(last->child(0)->isExpanded());
}

TEST_F(DocWhereUsedCtlTest, OpeningAPlaceholderLoadsItsParent)
{
    Open([](MyDatabase& d) { AddSixHundredUsers(d); });
    Search(QStringLiteral("100"));
    QTreeWidgetItem* last = ChildNamed(Root(), QStringLiteral("Dish 600"));
    ASSERT_NE(last, nullptr);
    // The count is the same afterwards because the load takes one node away, the placeholder, and
    // adds one, "Menu".
    const int32_t before = ctl->Count();
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    // Selects the placeholder and not the node above it. A placeholder has no document, so opening
    // it loads its parent's users and raises no OpenDocument.
    last->child(0)->setSelected(true);
    ctl->OpenSelected();
    EXPECT_EQ(ChildTexts(last), QStringList{QStringLiteral("Menu")});
    EXPECT_EQ(ctl->Count(), before);
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(DocWhereUsedCtlTest, EnterOnAWaitingNodeOpensItsDocumentAndLoadsItsUsers)
{
    Open([](MyDatabase& d) { AddSixHundredUsers(d); });
    Search(QStringLiteral("100"));
    QTreeWidgetItem* last = ChildNamed(Root(), QStringLiteral("Dish 600"));
    ASSERT_NE(last, nullptr);
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    last->setSelected(true);
    // Unlike the placeholder, the waiting node is itself a document: Enter raises its id, 1600,
    // and loads its users as well.
    QTest::keyClick(ctl->Docs(), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 1600);
    EXPECT_EQ(ChildTexts(last), QStringList{QStringLiteral("Menu")});
}

TEST_F(DocWhereUsedCtlTest, WritingAShownKeyChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(SearchPastryInApplePie());
    // A document of the tree, as the host writes back the one opened.
    ctl->SetSearchFoodID(QStringLiteral("200"));
    EXPECT_FALSE(ctl->IsRefreshScheduled());
    EXPECT_EQ(ctl->SearchFoodID(), QStringLiteral("100"));
    EXPECT_EQ(ctl->Count(), 2);

    // The shown key in other letters.
    DocWhereUsedCtl alone;
    alone.SetSearchFoodID(QStringLiteral("1e2"));
    // Keys are compared without regard to letter case, so the second write is taken as the same
    // key and the first spelling stays.
    alone.SetSearchFoodID(QStringLiteral("1E2"));
    EXPECT_EQ(alone.SearchFoodID(), QStringLiteral("1e2"));
}

TEST_F(DocWhereUsedCtlTest, AChangedDocumentEmptiesTheTreeAndRebuildsIt50msLater)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddDocument(d, 999, QStringLiteral("Unrelated"));
        AddUse(d, 200, 100);
    });
    Search(QStringLiteral("100"));
    // Document 999 does not occur in the tree, and yet the tree is emptied: a change to any
    // document of the same database counts.
    AppEvents::Instance().AdviseDocumentChanged(control.databasepath(), 999);
    EXPECT_EQ(ctl->Count(), 0);
    EXPECT_TRUE(ctl->IsRefreshScheduled());
    // The timer is found by its object name, so that name is part of what the test relies on. Its
    // handler is then called by hand instead of waiting out the 50 ms.
    EXPECT_EQ(ctl->findChild<QTimer*>(QStringLiteral("Timer"))->interval(), 50);
    ctl->Timer_Timer();
    EXPECT_EQ(ChildTexts(Root()), QStringList{QStringLiteral("Apple pie")});
}

TEST_F(DocWhereUsedCtlTest, AChangedDocumentOfAnotherDatabaseLeavesTheTreeAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(SearchPastryInApplePie());
    ASSERT_EQ(ChildTexts(Root()), QStringList{QStringLiteral("Apple pie")});
    // Document 200 is in the tree, so only the different path can be the reason why nothing
    // happens.
    AppEvents::Instance().AdviseDocumentChanged(control.databasepath() + QStringLiteral(" copy.kvb"), 200);
    EXPECT_FALSE(ctl->IsRefreshScheduled());
    EXPECT_EQ(ChildTexts(Root()), QStringList{QStringLiteral("Apple pie")});
}

TEST_F(DocWhereUsedCtlTest, OpeningANodeRaisesItsDocument)
{
    ASSERT_NO_FATAL_FAILURE(SearchPastryInApplePie());
    QSignalSpy opened(ctl.get(), &DocWhereUsedCtl::OpenDocument);
    // Nothing is selected yet, and Enter must then raise no signal.
    QTest::keyClick(ctl->Docs(), Qt::Key_Return);
    EXPECT_EQ(opened.count(), 0);
    Root()->child(0)->setSelected(true);
    EXPECT_EQ(ctl->docid(), QVariant(QStringLiteral("200")));
    EXPECT_EQ(ctl->DocName(), QStringLiteral("Apple pie"));
    // The same node is opened by Enter and by the menu command; the root follows through
    // OpenSelected. That gives three signals: 200, 200 and 100.
    QTest::keyClick(ctl->Docs(), Qt::Key_Return);
    ctl->OpenCmd()->trigger();
    ctl->Docs()->clearSelection();
    // The root is a document of this database here, so it can be opened too, unlike the root for a
    // food of a data source.
    Root()->setSelected(true);
    ctl->OpenSelected();
    ASSERT_EQ(opened.count(), 3);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 200);
    EXPECT_EQ(opened.at(1).at(0).toInt(), 200);
    EXPECT_EQ(opened.at(2).at(0).toInt(), 100);
}

TEST_F(DocWhereUsedCtlTest, SearchDocIDIsRetired)
{
    DocWhereUsedCtl alone;
    // The tree no longer takes a document id this way and ends the process, which the tests see as
    // an exception. The window's own SetSearchDocID is a different method and still works.
    EXPECT_THROW(alone.SetSearchDocID(100), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("DWU872872387"))) << WER::Signature().toStdString();
}

TEST_F(DocWhereUsedCtlTest, ListScreenshot)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Shortcrust pastry"));
        AddDocument(d, 200, QStringLiteral("Apple pie"));
        AddDocument(d, 300, QStringLiteral("Quiche Lorraine"));
        AddDocument(d, 400, QStringLiteral("Sunday lunch"));
        AddUse(d, 200, 100, QStringLiteral("250"));
        AddUse(d, 300, 100, QStringLiteral("180"));
        // Sunday lunch uses Apple pie and not the pastry, so the picture also shows a second
        // level.
        AddUse(d, 400, 200, QStringLiteral("1"));
    });
    Search(QStringLiteral("100"));
    TestSupport::SaveScreenshot(ctl.get(), QStringLiteral("where-used-list"));
}

// ---- One pass over the food-item rows -------------------------------------------

// The tree the food-item rows give, worked out from the rows as another
// program reads them from the file: each node's users are the rows naming
// it, in the table's order, one node a row, and for a food of a data source
// one node per document and quantity; the fill stops at 21 levels, gives
// the nodes past 500 a placeholder, and does not follow a child named as
// its parent; children sort by text, letter case ignored, equal texts in
// the order read. Each line is the node's depth in blanks and its text.
class StoredTree
{
public:
    // Reads the file through the sqlite command line and not through the code under test, so that
    // an error in that code cannot hide in both results. Cells are split at tabs and rows at line
    // ends, so the stored names must contain neither.
    explicit StoredTree(const QString& path)
    {
        // Nulls are printed as a marker, since otherwise a null FoodDSID could not be told from an
        // empty text.
        const QStringList options{QStringLiteral("-separator"), QStringLiteral("\t"), QStringLiteral("-nullvalue"),
                                  QStringLiteral("<null>")};
        for (const QString& line : TestSupport::SqliteCli(path, QStringLiteral("SELECT ID, Name FROM Documents"), options)
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            names[cells[0]] = cells.value(1) == QStringLiteral("<null>") ? QString() : cells.value(1);
        }
        for (const QString& line :
             TestSupport::SqliteCli(path, QStringLiteral("SELECT ID, FoodID, FoodDSID, Qty FROM DocFoods ORDER BY rowid"),
                                    options)
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            // Only rows without a data source go into the map, because their FoodID is a document
            // of this database. Foods of a data source are queried separately in UsersOf.
            if (cells.value(2) == QStringLiteral("<null>") && cells.value(1) != QStringLiteral("<null>"))
                users[cells[1]].push_back({cells[0], cells.value(3) == QStringLiteral("<null>") ? QString() : cells.value(3)});
        }
        m_path = path;
    }

    struct Use {
        QString id;
        QString qty;
    };
    // The key is the id whose users become the children; a placeholder has an empty one. The text
    // is kept apart because it also decides whether a child is followed.
    struct Node {
        QString key;
        QString text;
        std::vector<Node> children;
    };

    // The tree a rebuild for the key shows.
    QStringList Rebuilt(const QString& key)
    {
        Node root{key, CapitalisedFirst(NameOf(key)) + QStringLiteral(" is used in:"), {}};
        // The root counts as the first node. The count starts afresh for each rebuild, or the
        // limit would be reached too early in the next one.
        m_count = 1;
        Fill(root, 0, false);
        QStringList lines;
        Print(root, 0, lines);
        return lines;
    }
    // The subtree a node shows once its users are loaded whole.
    QStringList Loaded(const QString& key, const QString& text, int depth)
    {
        // The depth is that of the node in the whole tree, so the limit of 21 levels is still
        // measured from the root. The text has to be passed in as well, as the first children are
        // compared with it.
        Node node{key, text, {}};
        Fill(node, depth, true);
        QStringList lines;
        Print(node, depth, lines);
        return lines;
    }

    // Left public because the test looks through both maps for the food that most rows use.
    std::map<QString, QString> names;
    std::map<QString, std::vector<Use>> users;

private:
    QString NameOf(const QString& id) const
    {
        const auto found = names.find(id);
        return found == names.end() ? QString() : found->second;
    }
    static QString CapitalisedFirst(const QString& name)
    {
        // Turns "APPLE PIE" into "Apple pie". Only the root's text goes through this.
        QString text = name.toLower();
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    }
    std::vector<Use> UsersOf(const QString& key) const
    {
        // A colon marks a food of a data source. The key "12:345" means food 345 of source 12, so
        // the parts go into the query in reverse order.
        if (!key.contains(QLatin1Char(':'))) {
            const auto found = users.find(key);
            return found == users.end() ? std::vector<Use>() : found->second;
        }
        // The Part's own query for a food of a data source.
        std::vector<Use> rows;
        const QStringList parts = key.split(QLatin1Char(':'));
        const QString sql = QStringLiteral("SELECT d.ID, df.Qty FROM Documents d, DocFoods df WHERE df.FoodID=%1 AND "
                                           "df.FoodDSID=%2 AND d.ID=df.ID GROUP BY d.ID, df.Qty")
                                .arg(parts[1], parts[0]);
        // No marker for nulls is set here: a null quantity is read as empty, and Fill adds no
        // brackets for either.
        for (const QString& line :
             TestSupport::SqliteCli(m_path, sql, {QStringLiteral("-separator"), QStringLiteral("\t")})
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            rows.push_back({cells[0], cells.value(1)});
        }
        return rows;
    }
    void Fill(Node& node, int depth, bool all)
    {
        // A node at depth 20 still gets its children, at depth 21, but those get none. That is
        // where the 21 levels come from.
        if (depth > 20)
            return;
        for (const Use& use : UsersOf(node.key)) {
            Node child{use.id, NameOf(use.id), {}};
            if (!use.qty.trimmed().isEmpty())
                child.text += QStringLiteral("  [") + use.qty + QLatin1Char(']');
            ++m_count;
            // The node is counted before the limit is tested, so the one that makes 501 is already
            // the first to wait. With all set there are no placeholders, and the level limit is
            // the only brake on depth.
            if (m_count > 500 && !all) {
                child.children.push_back({QString(), DocWhereUsedCtl::kPlaceholder, {}});
                // The placeholder is a node of the tree as well and counts towards the total.
                ++m_count;
            } else if (child.text.compare(node.text, Qt::CaseInsensitive) != 0) {
                Fill(child, depth + 1, all);
            } else {
                child.text += QStringLiteral("...");
            }
            // Added only once it is filled, since the move leaves the local child empty.
            node.children.push_back(std::move(child));
        }
        // Sorted after the loop, so which children wait depends on the order read and not on the
        // order shown. The stable sort keeps children with equal texts in the order read.
        std::stable_sort(node.children.begin(), node.children.end(), [](const Node& a, const Node& b) {
            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
        });
    }
    static void Print(const Node& node, int depth, QStringList& lines)
    {
        lines << QString(depth, QLatin1Char(' ')) + node.text;
        for (const Node& child : node.children)
            Print(child, depth + 1, lines);
    }

    QString m_path;
    int m_count = 0;
};

// What the tree shows, the same way: depth in blanks and the text.
void PrintShown(const QTreeWidgetItem* node, int depth, QStringList& lines)
{
    lines << QString(depth, QLatin1Char(' ')) + node->text(0);
    for (int i = 0; i < node->childCount(); ++i)
        PrintShown(node->child(i), depth + 1, lines);
}

QStringList Shown(const QTreeWidgetItem* node)
{
    // The depth is taken from the item's real place in the tree, so the lines for a subtree have
    // the same indent as those of StoredTree::Loaded.
    QStringList lines;
    int depth = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++depth;
    PrintShown(node, depth, lines);
    return lines;
}

// A first child waiting behind a placeholder, in the order the tree shows.
QTreeWidgetItem* FirstWaiting(QTreeWidget* tree)
{
    // The iterator visits a node before its children and goes from top to bottom, so the result is
    // the topmost waiting node. Null means that the tree has no placeholder.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (DocWhereUsedCtl::IsWaiting(*it))
            return *it;
    return nullptr;
}

// 40 foods and 400 recipes in four levels, each recipe of 6 to 12 items
// (about 3,600 rows): foods and one or two recipes of the level below,
// quantities given or not, the first food in every third recipe, a recipe
// holding itself, names that repeat, and a food of a data source in a few.
void AddRecipeItems(MyDatabase& d)
{
    // The folder and template numbers are those of kFolder and kRecipeTemplate, written out in the
    // SQL.
    const auto addDocument = [&](int32_t id, const QString& name) {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                 "VALUES (?, ?, 7, 2, 1, 2)"),
                  {id, name});
    };
    const auto addItem = [&](int32_t user, int seq, const QVariant& food, const QVariant& source, const QVariant& qty) {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, Qty) VALUES (?, ?, ?, ?, ?)"),
                  {user, seq, food, source, qty});
    };
    for (int f = 0; f < 40; ++f)
        addDocument(100 + f, QStringLiteral("Food %1").arg(f, 2, 10, QLatin1Char('0')));
    // The null and the blank entry make some rows come without brackets, so nodes with and without
    // a quantity are mixed in the sort.
    const QVariantList quantities{QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("50"), QVariant(),
                                  QStringLiteral("  ")};
    // The seed is fixed, and the standard lays down the sequence of mt19937, so each run builds
    // the same rows. Values are taken with % and not through a distribution, whose results may
    // differ between libraries.
    std::mt19937 random(20270105);
    std::vector<std::vector<int32_t>> levels(4);
    for (int r = 0; r < 400; ++r) {
        const int32_t id = 1000 + r;
        const int level = r % 4;
        // Only 350 names for 400 recipes: 1350 is called "Dish 000" like 1000, which puts equal
        // texts side by side and tests the order among them.
        addDocument(id, QStringLiteral("Dish %1").arg(r % 350, 3, 10, QLatin1Char('0')));
        const int items = 6 + r % 7;
        // The lowest level holds foods only; the others take recipes from the level below. As
        // levels follow r % 4, that level already has a recipe when it is needed: r = 1 finds 1000
        // there.
        const int nested = level == 0 ? 0 : 1 + r % 2;
        for (int seq = 1; seq <= items; ++seq) {
            const QVariant qty = quantities[static_cast<qsizetype>(random() % quantities.size())];
            int32_t used = 100 + static_cast<int32_t>(random() % 40);
            // With r = 9 (level 1, nested 2) row 1 is food 100 and rows 2 and 3 are recipes. With
            // r = 5, which is not a multiple of 3, rows 1 to 3 are all recipes. The remaining rows
            // keep the food drawn above.
            if (seq == 1 && r % 3 == 0)
                used = 100;
            else if (seq <= nested + 1 && level > 0)
                used = levels[size_t(level - 1)][random() % levels[size_t(level - 1)].size()];
            addItem(id, seq, used, QVariant(), qty);
        }
        // True for ten recipes, r = 7, 47, 87 and so on to 367. Half of them use 100 and half 50.
        // The extra row takes the sequence number after the last.
        if (r % 40 == 7)
            addItem(id, items + 1, 345, 12, r % 80 == 7 ? QStringLiteral("100") : QStringLiteral("50"));
        // Added after its own rows are written, and recipes draw only from the level below, so the
        // loop makes no circle. The one circle comes from the row written after it.
        levels[size_t(level)].push_back(id);
    }
    // Recipe 1005 has 11 rows (6 + 5 % 7), so sequence number 20 is free.
    addItem(1005, 20, 1005, QVariant(), QVariant());
}

// One case of the parameterised test. With sample set the rows come from the Sample.kvb of the
// build folder, otherwise from AddRecipeItems.
struct OnePassCase {
    const char* name;
    bool sample;
    QString key;  // empty: the food the most rows use
    bool waits;   // past 500 nodes: some users wait behind a placeholder
};

class DocWhereUsedOnePassTest : public DocWhereUsedCtlTest, public ::testing::WithParamInterface<OnePassCase>
{
protected:
    QString path;
};

TEST_P(DocWhereUsedOnePassTest, AFillReadsTheItemsInOneQueryAndShowsTheTreeTheyGive)
{
    const OnePassCase& c = GetParam();
    if (c.sample) {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/whereused-sample");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        // The copy takes over the permissions of its source, which may be read-only, so writing is
        // allowed explicitly.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        // Does by hand what Open does, since this database comes ready-made and needs no rows
        // added.
        ctl = std::make_unique<DocWhereUsedCtl>();
        ctl->resize(300, 400);
        ctl->show();
        ctl->SetDB(&control);
    } else {
        Open(AddRecipeItems);
        path = db->CurrentDatabasePath();
    }
    StoredTree stored(path);
    QString key = c.key;
    if (key.isEmpty()) {
        size_t most = 0;
        // Picks the document that most rows use. On a tie the first in the map's order stays,
        // because only a larger number replaces it. A food without a document of its own is passed
        // over, as its root would have no name.
        for (const auto& [food, uses] : stored.users)
            if (uses.size() > most && stored.names.count(food)) {
                most = uses.size();
                key = food;
            }
    }
    ASSERT_FALSE(key.isEmpty());

    // Created just before the search, so the statements of opening and binding the database are
    // not counted.
    StatementCounter counter;
    Search(key);
    // One query for the whole tree, however many nodes it has. A query per node would still show
    // the right tree, so only this count would reveal it.
    EXPECT_EQ(counter.Containing(QStringLiteral("DocFoods")), 1) << counter.Statements().join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(Root(), nullptr);
    const QStringList shown = Shown(Root());
    const QStringList expected = stored.Rebuilt(key);
    // The data source named by the key is not at hand: its name is the
    // data sources' own.
    if (!key.contains(QLatin1Char(':')))
        EXPECT_EQ(shown.first(), expected.first());
    // The root's line is left out because it was compared above where that is possible. The lines
    // below it must agree in text, order and depth.
    EXPECT_EQ(shown.mid(1), expected.mid(1));
    // Keeps the comparison from passing on a nearly empty tree: at least two nodes must stand
    // below the root.
    EXPECT_GT(shown.size(), 2);

    // Each document's node shows its template's picture: the same picture
    // for the same number, another for another, none for none.
    std::map<QString, int> pictureOf;
    // Reads the picture number of each document's template from the file. A missing number becomes
    // 0 and means no picture.
    for (const QString& line :
         TestSupport::SqliteCli(path,
                                QStringLiteral("SELECT d.ID, coalesce(t.Icon, 0) FROM Documents d "
                                               "JOIN Documents t ON t.ID = d.BasedOnTemplateID"),
                                {QStringLiteral("-separator"), QStringLiteral("\t")})
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        pictureOf[line.section(QLatin1Char('\t'), 0, 0)] = line.section(QLatin1Char('\t'), 1).toInt();
    // The two maps check both directions: one number must not lead to two icons, and one icon must
    // not serve two numbers. With one map alone, a tree that gives every node the same icon would
    // pass.
    std::map<int, qint64> iconOfPicture;
    std::map<qint64, int> pictureOfIcon;
    for (QTreeWidgetItemIterator it(ctl->Docs()); *it; ++it) {
        const auto found = pictureOf.find(DocWhereUsedCtl::IdFromKey((*it)->data(0, Qt::UserRole).toString()));
        // The root is skipped, and so are placeholders, whose key is not the id of a document.
        if (*it == Root() || found == pictureOf.end())
            continue;
        const QIcon icon = (*it)->icon(0);
        if (found->second < 1) {
            EXPECT_TRUE(icon.isNull()) << (*it)->text(0).toStdString();
            continue;
        }
        ASSERT_FALSE(icon.isNull()) << (*it)->text(0).toStdString();
        // emplace keeps the entry already there, so the first node with a picture sets the value
        // and each later one is compared with it. Icons copied from one another share their cache
        // key.
        const auto [picture, newPicture] = iconOfPicture.emplace(found->second, icon.cacheKey());
        const auto [shownIcon, newIcon] = pictureOfIcon.emplace(icon.cacheKey(), found->second);
        EXPECT_EQ(picture->second, icon.cacheKey()) << (*it)->text(0).toStdString();
        EXPECT_EQ(shownIcon->second, found->second) << (*it)->text(0).toStdString();
    }
    // Makes sure that the loop has compared at least one picture.
    EXPECT_FALSE(iconOfPicture.empty());

    // A node waiting behind its placeholder, opened by the keyboard: one
    // more query, and the node's users loaded whole.
    QTreeWidgetItem* waiting = FirstWaiting(ctl->Docs());
    // Checks in both directions: the large case must have a waiting node and the small ones must
    // have none. The small cases end here.
    ASSERT_EQ(waiting != nullptr, c.waits);
    if (!waiting)
        return;
    int depth = 0;
    for (const QTreeWidgetItem* up = waiting->parent(); up; up = up->parent())
        ++depth;
    const QString waitingKey = DocWhereUsedCtl::IdFromKey(waiting->data(0, Qt::UserRole).toString());
    ctl->Docs()->setFocus();
    // The key press acts on the current item of the focused tree, so both are set before it.
    ctl->Docs()->setCurrentItem(waiting);
    // From here only the statements of the late load are counted.
    counter.Clear();
    QTest::keyClick(ctl->Docs(), Qt::Key_Right);
    EXPECT_EQ(counter.Containing(QStringLiteral("DocFoods")), 1);
    EXPECT_TRUE(waiting->isExpanded());
    // The late load must show everything below the node, without placeholders, down to the level
    // limit.
    EXPECT_EQ(Shown(waiting), stored.Loaded(waitingKey, waiting->text(0), depth));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocWhereUsedOnePassTest,
    ::testing::Values(OnePassCase{"FoodOfThousandsOfItemsPastItsPlaceholders", false, QStringLiteral("100"), true},
                      OnePassCase{"RecipeOfTheLevelBelow", false, QStringLiteral("1002"), false},
                      OnePassCase{"RecipeThatHoldsItself", false, QStringLiteral("1005"), false},
                      OnePassCase{"FoodOfADataSource", false, QStringLiteral("12:345"), false},
                      OnePassCase{"SampleFoodOfTheMostItems", true, QString(), false}),
    [](const ::testing::TestParamInfo<OnePassCase>& info) { return std::string(info.param.name); });

// ---- The window ------------------------------------------------------------------

TEST_F(DocWhereUsedCtlTest, WindowCaptionNamesTheDocumentOnceBound)
{
    Open([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("Apple pie"));
        AddDocument(d, 200, QStringLiteral("Sunday lunch"));
        AddUse(d, 200, 100, QStringLiteral("1"));
    });
    {
        WhereUsedFrm unbound;
        // Without a database the id cannot be turned into a name, so the caption stays general.
        unbound.SetSearchDocID(100);
        EXPECT_EQ(unbound.windowTitle(), QStringLiteral("Where Used"));
    }
    auto* window = new WhereUsedFrm;
    QSignalSpy opened(window, &WhereUsedFrm::OpenDocument);
    window->SetDB(&control);
    window->SetSearchDocID(100);
    // The window leaves the rebuild to its list's timer, which is run by hand here as in Search.
    window->List()->Timer_Timer();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Where Used (Apple pie)"));
    ASSERT_EQ(window->List()->Count(), 2);
    EXPECT_EQ(window->List()->Docs()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Sunday lunch  [1]"));
    window->List()->Docs()->topLevelItem(0)->child(0)->setSelected(true);
    window->List()->OpenSelected();
    // The spy is on the window, so this shows that the window passes on the signal of its list.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), 200);
    TestSupport::SaveScreenshot(window, QStringLiteral("where-used-window"));
    window->close();
}

TEST_F(DocWhereUsedCtlTest, WindowClosingKeepsItsPlacementForTheNext)
{
    auto* first = new WhereUsedFrm;
    QSignalSpy closed(first, &WhereUsedFrm::Closed);
    first->show();
    first->move(40, 50);
    first->resize(333, 444);
    // Position and size are read back and not taken from the calls above, since the platform may
    // adjust them.
    const QPoint position = first->pos();
    const QSize size = first->size();
    first->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(Win32API::GetSetting(WhereUsedFrm::kPlacementSection, QStringLiteral("Width"), QString()).isEmpty());

    // The saved placement is already in force once the window is constructed: it is compared
    // without being shown.
    WhereUsedFrm second;
    EXPECT_EQ(second.size(), size);
    EXPECT_EQ(second.pos(), position);
}

TEST_F(DocWhereUsedCtlTest, WindowSmallerThanItsMarginsGivesTheListNoSize)
{
    WhereUsedFrm window;
    window.show();
    // Less the margins, the room for the list would be negative; its size has to stop at 0.
    window.resize(3, 3);
    EXPECT_EQ(window.List()->width(), 0);
    EXPECT_EQ(window.List()->height(), 0);
}

}  // namespace
