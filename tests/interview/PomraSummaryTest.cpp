// The summary of a meal of the diet-history interview: mirroring the
// checklist, additions under a food, Next and Back through the question
// nodes, the right-button menu, and the meal's stored answers.

#include "PomraFixture.h"

#include "core/KvError.h"
#include "interview/PomraSummaryCtl.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <sqlite3.h>

namespace {

// Pairs a checklist with the summary under test in one window. Checks made in the checklist are
// mirrored into the summary tree, Save writes that tree to the table, and Rows reads the table
// back as text, so a test can compare all three.
class PomraSummaryTest : public PomraTest::PomraTestBase
{
protected:
    // The base is set up first because the window and the database used here come with it. The
    // table has to exist before Start, whose LoadData then reads an empty table instead of a
    // missing one.
    void SetUp() override
    {
        PomraTestBase::SetUp();
        // A database whose answers were saved before: the first save made
        // the table (a view alone makes none).
        database->DB()->Execute(QStringLiteral(
            "CREATE TABLE DocPomraResponsesD (DocID LONG, Meal TEXT(50), SeqNo LONG, NodeID TEXT(20), "
            "ParentNodeID TEXT(20), Name TEXT(100), RowID LONG)"));
        Start(PomraTest::kInterview, QStringLiteral("Lunch"));
    }
    // A meal step's checklist and summary, started from the stored answers.
    void Start(int32_t docid, const QString& meal)
    {
        // Deleting null does nothing, so the first call passes through here. A later call in the
        // same test replaces both controls, and every node pointer taken before it is dangling
        // afterwards.
        delete checklist;
        delete summary;
        checklist = new PomraMealChecklistCtl(window.get());
        summary = new PomraSummaryCtl(window.get());
        checklist->Move(0, 0, 4000, 8000);
        summary->Move(4000, 0, 6000, 8000);
        // The checklist gets its document and meal before it is attached, as the summary is given
        // neither directly. LoadData comes last because it reads that meal's rows and also checks
        // the matching checklist nodes.
        checklist->Init(Open(docid), meal);
        summary->SetPomraChecklist(checklist);
        summary->LoadData();
    }
    void Check(std::initializer_list<const char*> keys)
    {
        // The order of the keys matters: nodes join the summary in the order they are checked, and
        // Save numbers them that way. K10, K40, K11 gives Bread 0, Tea 1, Toast 2.
        for (const char* key : keys)
            checklist->SetNodeCheck(QString::fromLatin1(key), true);
    }
    // Gives null for a key the summary has not mirrored, so a test that is unsure of the node must
    // assert on it before using it.
    PomraNode* Node(const QString& key) { return summary->Tree()->Find(key); }
    PomraNode* Node(const char* key) { return Node(QString::fromLatin1(key)); }
    void Select(const char* key) { summary->Tree()->Select(Node(key)); }
    // Bread with Toast (Butter, Jam and an unchecked Honey) and Roll,
    // Cereal, Fruit with Apple, and Tea.
    void Breakfast()
    {
        Check({"K10", "K11", "K12", "K20", "K30", "K31", "K40"});
        // SetNodeAddition works on the selected node, so Toast must be selected first. The three
        // additions then get the keys K11-K90, K11-K91 and K11-K92.
        Select("K11");
        summary->SetNodeAddition(QStringLiteral("K90"), QStringLiteral("Butter"), true);
        summary->SetNodeAddition(QStringLiteral("K91"), QStringLiteral("Jam"), true);
        summary->SetNodeAddition(QStringLiteral("K92"), QStringLiteral("Honey"), false);
    }
    // The keys the summary announces, "|"-joined.
    QString Walk(void (PomraSummaryCtl::*step)(), int steps)
    {
        QStringList keys;
        // The lambda holds a reference to the local list, so the connection has to be cut before
        // returning; a later click would otherwise append to a list that is gone. A step that
        // finds no further node announces nothing, so the result can hold fewer keys than steps.
        auto connection = QObject::connect(summary, &PomraSummaryCtl::AfterNodeClick,
                                  [&](PomraNode* node) { keys.append(node->Key()); });
        for (int i = 0; i < steps; ++i)
            (summary->*step)();
        QObject::disconnect(connection);
        return keys.join(QLatin1Char('|'));
    }
    // A row of another meal or document, as another session left it.
    void Stored(int32_t docid, const QString& meal, const QString& key, const QString& caption)
    {
        // The values are bound, so the quote in "Mum's lunch" needs no escaping. SeqNo is fixed at
        // 0 and ParentNodeID is left out, which Rows prints as NULL; two rows stored for one meal
        // would tie in the order Rows sorts by.
        database->DB()->Execute(QStringLiteral("INSERT INTO DocPomraResponsesD (DocID, Meal, SeqNo, NodeID, Name, RowID) "
                                               "VALUES (?, ?, 0, ?, ?, 100)"),
                                {docid, meal, key, caption});
    }
    QString Rows()
    {
        // Sorting by document, meal and sequence makes the text the same on each run, so whole
        // tables can be compared as one string.
        return Cli(QStringLiteral("SELECT DocID, Meal, SeqNo, NodeID, ParentNodeID, Name, RowID FROM DocPomraResponsesD "
                                  "ORDER BY DocID, Meal, SeqNo;"));
    }

    // Both are null until the first Start, which relies on that when it deletes what they hold.
    PomraMealChecklistCtl* checklist = nullptr;
    PomraSummaryCtl* summary = nullptr;
};

TEST_F(PomraSummaryTest, MirrorsChecksInTheChecklistsHierarchy)
{
    Check({"K10", "K11", "K40"});
    // Unchecking does not take the node out of the summary: Toast stays under Bread, unchecked and
    // collapsed.
    checklist->SetNodeCheck(QStringLiteral("K11"), false);
    EXPECT_EQ(Texts(summary->Tree()), QStringLiteral("Bread|Toast|Tea"));
    EXPECT_EQ(Node("K11")->Parent(), Node("K10"));
    EXPECT_FALSE(Node("K11")->Checked());
    EXPECT_FALSE(Node("K11")->Expanded());
    EXPECT_EQ(summary->cln(Node("K11")).NodeID, 11);
    // The summary node has its own answer data and does not share the checklist node's Tag, so an
    // answer set on one is not an edit of the other.
    EXPECT_NE(&summary->cln(Node("K11")), checklist->getNode(QStringLiteral("K11"))->Tag.get());
}

TEST_F(PomraSummaryTest, ANodeWhoseParentWasNeverMirroredBecomesARoot)
{
    // Apple is checked without its group K30, so the summary has no parent to hang it on and puts
    // it at the top level.
    Check({"K31"});
    ASSERT_NE(Node("K31"), nullptr);
    EXPECT_EQ(Node("K31")->Parent(), nullptr);
}

TEST_F(PomraSummaryTest, NextVisitsTheFoodItsCheckedAdditionsThenTheNextQuestion)
{
    Breakfast();
    Select("K10");
    // From Bread the walk takes Toast, then Butter and Jam, passes the unchecked Honey, and goes
    // on to Roll and Cereal. The group K30 is passed over in favour of Apple, and Tea is last.
    // Eight steps give seven keys because the eighth finds nothing and leaves Tea selected.
    EXPECT_EQ(Walk(&PomraSummaryCtl::GotoNext, 8), QStringLiteral("K11|K11-K90|K11-K91|K12|K20|K31|K40"));
    EXPECT_EQ(summary->Tree()->SelectedNode(), Node("K40"));
}

TEST_F(PomraSummaryTest, BackNeverStepsToTheParent)
{
    Breakfast();
    Select("K31");
    // Back is not the mirror image of Next: it reaches Toast before its additions and then takes
    // those from last to first, Jam before Butter. The sixth step announces nothing, since the one
    // node left above is the parent K10.
    EXPECT_EQ(Walk(&PomraSummaryCtl::GotoPrevious, 6), QStringLiteral("K20|K12|K11|K11-K91|K11-K90"));
}

TEST_F(PomraSummaryTest, WithoutASelectedNodeNextDoesNothing)
{
    Breakfast();
    // Next starts from the tree's current item, so clearing that leaves it no place to start from,
    // and the walk comes back empty.
    summary->Tree()->setCurrentItem(nullptr);
    EXPECT_EQ(Walk(&PomraSummaryCtl::GotoNext, 1), QString());
}

TEST_F(PomraSummaryTest, AnAdditionIsAddedOnceUnderItsFood)
{
    Check({"K10", "K11"});
    Select("K11");
    summary->SetNodeAddition(QStringLiteral("K90"), QStringLiteral("Butter"), true);
    // The same key again makes no second node. The first caption stays, so "Margarine" is dropped,
    // but the check state is taken over, which is why the single child ends up unchecked.
    summary->SetNodeAddition(QStringLiteral("K90"), QStringLiteral("Margarine"), false);
    ASSERT_EQ(Node("K11")->Children(), 1);
    EXPECT_EQ(Node("K11")->Child(0)->Key(), QStringLiteral("K11-K90"));
    EXPECT_EQ(Node("K11")->Child(0)->Text(), QStringLiteral("with Butter"));
    EXPECT_FALSE(Node("K11")->Child(0)->Checked());
    EXPECT_TRUE(summary->IsAdditionNode(Node("K11-K90")));
    EXPECT_FALSE(summary->IsAdditionNode(Node("K11")));
}

TEST_F(PomraSummaryTest, UncheckingAnAdditionUnchecksItsFood)
{
    Check({"K10", "K11"});
    Select("K11");
    summary->SetNodeAddition(QStringLiteral("K90"), QStringLiteral("Butter"), true);
    ShowWindow();
    // The addition's row has to be on screen before its box can be clicked, so the window is shown
    // and the food expanded first.
    summary->Tree()->SetExpanded(Node("K11"), true);
    ClickCheckBox(summary->Tree(), Node("K11-K90"));
    EXPECT_FALSE(checklist->getNode(QStringLiteral("K11"))->Checked());
    EXPECT_FALSE(Node("K11")->Checked());
}

TEST_F(PomraSummaryTest, TheRightButtonNamesTheSelectedNodesAnswers)
{
    Check({"K10", "K11"});
    ShowWindow();
    // The left click selects the node and comes before the answers are set, so the right click has
    // a selected node whose quantity and frequency it can put in the menu.
    ClickNode(summary->Tree(), Node("K11"));
    summary->cln(Node("K11")).Qty = QStringLiteral("2 slices");
    summary->cln(Node("K11")).Fq = QStringLiteral("1D");
    ClickNode(summary->Tree(), Node("K11"), Qt::RightButton);
    EXPECT_EQ(summary->MenuItem()->text(), QStringLiteral("Toast  qty=2 slices  fq=1D"));
    EXPECT_TRUE(summary->MainMenu()->isVisible());
    // An open popup keeps mouse and keyboard input to itself, so it is closed before the test
    // ends.
    summary->MainMenu()->hide();
}

TEST_F(PomraSummaryTest, ACaptionShowsTheQuantifiedName)
{
    Check({"K10", "K11"});
    // The spy is made after the checks, so signals from the mirroring are not counted and the
    // single update belongs to UpdateNodeCaption.
    QSignalSpy updates(summary, &PomraSummaryCtl::AfterUpdate);
    summary->cln(Node("K11")).Fq = QStringLiteral("3 per week");
    // Setting Fq changes the data alone; this call rebuilds the text. With no quantity set, the
    // brackets hold just the frequency.
    summary->UpdateNodeCaption(Node("K11"));
    EXPECT_EQ(Node("K11")->Text(), QStringLiteral("Toast [3 per week]"));
    EXPECT_EQ(updates.count(), 1);
}

// ---- The stored answers ----------------------------------------------------------------------

TEST_F(PomraSummaryTest, AMealWithAQuoteKeepsToItsOwnRows)
{
    // One neighbour shares the document and the other shares the meal name, so a save or load that
    // matched on just one of the two would disturb or show a foreign row.
    Stored(700, QStringLiteral("Lunch"), QStringLiteral("K40"), QStringLiteral("Tea"));
    Stored(701, QStringLiteral("Mum's lunch"), QStringLiteral("K20"), QStringLiteral("Cereal"));
    Start(PomraTest::kInterview, QStringLiteral("Mum's lunch"));
    EXPECT_EQ(summary->Tree()->Count(), 0);
    Check({"K10", "K40", "K11"});
    Select("K11");
    summary->SetNodeAddition(QStringLiteral("K90"), QStringLiteral("Butter"), true);
    // Tea is unchecked but remains a node of the summary, so it is still saved as row 1. The table
    // has no column for the check state, and after the reload below Tea comes back checked.
    checklist->SetNodeCheck(QStringLiteral("K40"), false);
    summary->Save();
    EXPECT_EQ(Rows(), QStringLiteral("700|Lunch|0|K40|NULL|Tea|100\n"
                                     "700|Mum's lunch|0|K10|NULL|Bread|100\n"
                                     "700|Mum's lunch|1|K40|NULL|Tea|100\n"
                                     "700|Mum's lunch|2|K11|K10|Toast|100\n"
                                     "700|Mum's lunch|3|K11-K90|K11|with Butter|100\n"
                                     "701|Mum's lunch|0|K20|NULL|Cereal|100"));

    Start(PomraTest::kInterview, QStringLiteral("Mum's lunch"));
    EXPECT_EQ(Texts(summary->Tree()), QStringLiteral("Bread|Tea|Toast|with Butter"));
    QStringList names;
    for (const PomraNode* node : summary->Tree()->Nodes()) {
        EXPECT_TRUE(node->Checked()) << node->Key().toStdString();
        // An addition's key such as K11-K90 is not one the checklist uses, so BaseKey must turn it
        // into one that is; the result of getNode is used here without a null test.
        EXPECT_TRUE(checklist->getNode(PomraSummaryCtl::BaseKey(node))->Checked()) << node->Key().toStdString();
        names.append(summary->cln(node).FullName);
    }
    // FullName holds the bare "Butter", while the node's text carries the "with " put in front of
    // an addition.
    EXPECT_EQ(names.join(QLatin1Char('|')), QStringLiteral("Bread|Tea|Toast|Butter"));
    EXPECT_EQ(Node("K11-K90")->Parent(), Node("K11"));

    // Saving an empty tree removes the meal's four rows and writes none, and the two neighbours
    // stay.
    summary->Tree()->ClearNodes();
    summary->Save();
    EXPECT_EQ(Rows(), QStringLiteral("700|Lunch|0|K40|NULL|Tea|100\n"
                                     "701|Mum's lunch|0|K20|NULL|Cereal|100"));
}

// One way for a save to overrun a field: reason becomes the test's name, meal and caption are what
// is saved, and named is the text the error must contain so the user can find the culprit.
struct TooLongCase {
    const char* reason;
    const char* meal;
    const char* caption;
    const char* named;
};

// A class of its own keeps the parameters away from the plain tests of the base fixture, which run
// once each.
class PomraTooLongTest : public PomraSummaryTest, public ::testing::WithParamInterface<TooLongCase>
{
};

TEST_P(PomraTooLongTest, IsRefusedBeforeTheMealsRowsAreTouched)
{
    Stored(PomraTest::kInterview, QStringLiteral("Lunch"), QStringLiteral("K40"), QStringLiteral("Tea"));
    // Taken with a Lunch row already stored, so a save that deleted the meal's old rows before
    // checking lengths would show up as a difference at the end.
    const QString before = Rows();
    Start(PomraTest::kInterview, QString::fromLatin1(GetParam().meal));
    Check({"K10"});
    summary->Tree()->SetNodeText(Node("K10"), QString::fromLatin1(GetParam().caption));
    try {
        summary->Save();
        // FAIL returns from the test body, so a save that goes through ends the test here and the
        // comparison below is not reached.
        FAIL() << "the save was not refused";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), 3163);
        EXPECT_TRUE(error.Description().contains(QString::fromLatin1(GetParam().named))) << error.what();
    }
    EXPECT_EQ(Rows(), before);
}

// SQLite does not enforce declared lengths, so the refusal has to come from Save itself. The
// caption has 104 characters for a field of 100 and the meal name 62 for a field of 50. The
// reasons hold letters alone because GoogleTest allows no spaces or punctuation in a test name.
INSTANTIATE_TEST_SUITE_P(
    Fields, PomraTooLongTest,
    ::testing::Values(TooLongCase{"Caption", "Lunch", "Bread, wholemeal, toasted, with a little butter and a scrape of "
                                                      "jam, eaten standing at the kitchen bench", "K10"},
                      TooLongCase{"MealName", "Lunch on the days the respondent works from the office in town", "Bread",
                                  "meal name"}),
    [](const ::testing::TestParamInfo<TooLongCase>& info) { return std::string(info.param.reason); });

TEST_F(PomraSummaryTest, ARowThatCannotBeWrittenLeavesTheMealAsItWas)
{
    Check({"K10"});
    summary->Save();
    const QString before = Rows();
    Check({"K11"});
    char* error = nullptr;
    // The trigger lets row 0 in and refuses row 1, so the save fails halfway, with Bread already
    // written again. ABORT undoes just the failing statement, so Save must roll back the rest
    // itself for the old rows to survive.
    ASSERT_EQ(sqlite3_exec(database->DB()->ThisDAODatabase(),
                           "CREATE TRIGGER refuse BEFORE INSERT ON DocPomraResponsesD WHEN NEW.SeqNo = 1 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    EXPECT_NE(TestSupport::ErrorOf([&] { summary->Save(); }), 0);
    EXPECT_EQ(Rows(), before);
    // Shows that the first save did write its row; without this, two empty tables would also
    // compare equal.
    EXPECT_EQ(before, QStringLiteral("700|Lunch|0|K10|NULL|Bread|100"));
}

// A database without the table (the shipped sample has none) is viewed
// without a write: the meal shows no answers, and the first save of answers
// makes the table, asked first under "-ide".
TEST_F(PomraSummaryTest, ViewingWithoutTheTableWritesNothingAndTheFirstSaveMakesIt)
{
    SwitchSet switches = SwitchFlags::Current();
    switches.ide = true;
    SwitchFlags::Set(switches);
    // SetUp has already made the table, so it is dropped here and the controls are started again
    // to view the meal without it.
    database->DB()->Execute(QStringLiteral("DROP TABLE DocPomraResponsesD"));
    Start(PomraTest::kInterview, QStringLiteral("Lunch"));
    EXPECT_EQ(Cli(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='DocPomraResponsesD';")),
              QStringLiteral("0"))
        << "the view made the table";
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("Create new tables?"))) << "asked on view";
    Check({"K10"});
    // Asked before the transaction begins, not while others wait for it.
    messages.RefuseInsideTransaction();
    summary->Save();
    // Last needs at least one message, so the test stops here if nothing was asked.
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Create new tables?")));
    EXPECT_EQ(Rows(), QStringLiteral("700|Lunch|0|K10|NULL|Bread|100"));
}

TEST_F(PomraSummaryTest, AKeyTooLongForItsFieldIsRefusedByName)
{
    Stored(PomraTest::kInterview, QStringLiteral("Lunch"), QStringLiteral("K40"), QStringLiteral("Tea"));
    const QString before = Rows();
    Check({"K10", "K11"});
    Select("K11");
    // The addition's key has 17 characters and would fit the field of 20 alone. Joined to its food
    // as K11-K1234567890123456 it has 21, so the length must be checked on the joined key.
    summary->SetNodeAddition(QStringLiteral("K1234567890123456"), QStringLiteral("Butter"), true);
    try {
        summary->Save();
        FAIL() << "the save was not refused";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), 3163);
        EXPECT_TRUE(error.Description().contains(QStringLiteral("K11-K1234567890123456"))) << error.what();
    }
    EXPECT_EQ(Rows(), before);
}

}  // namespace
