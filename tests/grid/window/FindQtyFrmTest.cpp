// The quantity finder: the nutrient it shows, when Find can be pressed, and
// what happens to the window when the document's host finds a quantity or
// does not. The document sits on a food database made from the bundled
// nutrient definitions.

#include "grid/window/FindQtyFrm.h"

#include "controls/DBCC.h"
#include "core/FatalAssertion.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "support/ModalWindows.h"
#include "grid/window/SelectNutrientDlg.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"
#include "SuiteDatabase.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::kNutrientDefinitionsPath;

// The document's host as the food-items grid will be: it records each
// request and answers with the next scripted outcome.
struct FakeHost {
    // The arguments are copied by value: the signal hands out references, and the tests read these
    // figures after the search has returned.
    struct Request {
        int32_t nutid;
        float target;
        int32_t row;
    };
    std::vector<Request> requests;
    // Answers are used in the order of the requests. A request past the end of the list is
    // answered as a failure, so a test that leaves the list empty has a host that finds nothing.
    std::vector<bool> outcomes;

    void Attach(DocumentClass& doc)
    {
        // A functor connected without a context object is called directly, so success and
        // IsProcessed are set before the emit returns to the requester. It captures this, so the
        // host must stay at the same address and outlive the last search.
        QObject::connect(&doc, &DocumentClass::RequestFindQty,
                         [this](int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success, bool& IsProcessed) {
                             requests.push_back({nutid, NutVal, IngredRowNum});
                             // The request is already stored, so its number is the size: with
                             // outcomes {false, true} the second request has size 2 and reads
                             // outcomes[1], true. For a third, 3 <= 2 fails first and nothing is
                             // read past the end.
                             success = requests.size() <= outcomes.size() && outcomes[requests.size() - 1];
                             // Set for a failure as well, so that a false success stands as the
                             // host's answer and not as a request that went unanswered.
                             IsProcessed = true;
                         });
    }
};

class FindQtyFrmTest : public ::testing::Test
{
protected:
    // One food database for the suite: opening one brings its Nutrients
    // table into line with the definitions, which takes a while, and no
    // test here changes it.
    static void SetUpTestSuite()
    {
        // A database that has switched on protein, total fat and sodium.
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("findqty"), [](MyDatabase& db) {
            // The tests lean on two of these ids: 3 shows as Protein and 4 as Total fat, and
            // SelectEntry looks for both in the picker.
            db.Execute(QStringLiteral("INSERT INTO Nutrients (id, IsEnabledForView, IsEnabledForEdit) "
                                      "VALUES (3, -1, -1), (4, -1, -1), (18, -1, -1)"));
        }));
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // Each test has a new document and a new host, while the connection under them is the
        // suite's one.
        doc.SetDB(dbcc);
        host.Attach(doc);
    }

    // Looks a control up by its object name, so renaming one in the window breaks the tests here.
    // A missing control is noted with EXPECT, since the ASSERT macros cannot be used in a function
    // that returns a value.
    template <typename T>
    static T* Control(QWidget& window, const char* name)
    {
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QString NutrientShown(FindQtyFrm& w) { return Control<QLineEdit>(w, "NutrientBox")->text(); }
    static QLineEdit* NutVal(FindQtyFrm& w) { return Control<QLineEdit>(w, "NutVal"); }
    static QPushButton* FindCmd(FindQtyFrm& w) { return Control<QPushButton>(w, "FindCmd"); }

    // Opens the picker from the window and leaves it by step.
    static void PickNutrient(FindQtyFrm& w, std::function<void(SelectNutrientDlg&)> step)
    {
        // The step is handed over before the click, because the click opens the picker and comes
        // back when the picker has closed. The callers can therefore check the window straight
        // after PickNutrient.
        TestSupport::WhenShown<SelectNutrientDlg>(std::move(step));
        QTest::mouseClick(Control<QPushButton>(w, "SelectNutrientBtn"), Qt::LeftButton);
    }
    static void SelectEntry(SelectNutrientDlg& picker, const QString& fullName)
    {
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("Nutrients"));
        // The picker's entries carry the unit, as in "Protein (g)", while the window shows the
        // bare name "Protein"; an exact match needs the whole entry.
        const QList<QListWidgetItem*> found = list->findItems(fullName, Qt::MatchExactly);
        // Exactly one match makes first() valid below. On a mismatch ASSERT leaves this function
        // alone, so the caller's step still goes on to press OK or Cancel and the picker closes.
        ASSERT_EQ(found.size(), 1) << fullName.toStdString();
        found.first()->setSelected(true);
    }

    // Static because SetUpTestSuite runs before the first fixture object exists and the database
    // has to last from test to test.
    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    DocumentClass doc;
    FakeHost host;
    ScriptedMessages messages;
};

// CanFind looks at the text alone, so this test needs neither document nor database. Zero counts
// as a number, and TheTargetReachesTheHostAsACodedValue submits it as a real target.
TEST(FindQtyRequestTest, FindIsEnabledOnlyForANumber)
{
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {
        {"", false},       // nothing typed yet
        {"  ", false},     // blanks only
        {"abc", false},    // not a number
        {"12.5", true},
        {" 12.5 ", true},  // blanks around a number
        {"0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindQtyRequest::CanFind(QString::fromLatin1(c.text)), c.enabled);
    }
}

// One request takes all the ids in turn, so each call has to replace both the name and the id of
// the one before: 450 comes after Protein and must not keep its name.
TEST_F(FindQtyFrmTest, TheNutrientShowsByNameOrAsAComponentNumber)
{
    const struct {
        int32_t id;
        const char* shown;
    } cases[] = {
        {4, "Total fat"},
        {3, "Protein"},
        {450, "Component:450"},  // an id the catalogue lacks is still searched for
        {-2, "Component:-2"},
    };
    FindQtyRequest request;
    request.SetDocument(&doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(request.SetNutrient(c.id), QString::fromLatin1(c.shown));
        EXPECT_EQ(request.NutrientId(), c.id);
    }
}

TEST_F(FindQtyFrmTest, ADocumentWithoutAnOpenDatabaseFailsTheAssertion)
{
    // Declared before the document that points to it, so it is destroyed after that document.
    DBCC closed;
    DocumentClass orphan;
    orphan.SetDB(&closed);
    FindQtyRequest request;
    request.SetDocument(&orphan);
    // SetDocument stays outside the lambda, so the tag caught is the one raised when SetNutrient
    // needs the database for the name.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { request.SetNutrient(4); }), QStringLiteral("SU87897"));
}

TEST_F(FindQtyFrmTest, TheTargetReachesTheHostAsACodedValue)
{
    // The first Submit gets false and the second true, which shows that Submit returns the host's
    // answer and that the same request can be sent again after a failure.
    host.outcomes = {false, true};
    FindQtyRequest request;
    request.SetDocument(&doc);
    request.SetNutrient(3);
    EXPECT_FALSE(request.Submit(QStringLiteral("12.5")));
    EXPECT_TRUE(request.Submit(QStringLiteral("0")));
    // An ASSERT, since the checks below index both requests.
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[0].nutid, 3);
    EXPECT_FLOAT_EQ(host.requests[0].target, 12.5f);
    // The row parameter is a reference the host could write to; it goes out as 0.
    EXPECT_EQ(host.requests[0].row, 0);
    EXPECT_FLOAT_EQ(host.requests[1].target, 0.0f);
}

TEST_F(FindQtyFrmTest, AFailedSearchKeepsTheWindowOpenAndASuccessfulOneClosesIt)
{
    // The first press of Find fails and the second succeeds, so one window goes through both
    // endings.
    host.outcomes = {false, true};
    FindQtyFrm window;
    // The step is set up before Find is called below: Find returns once the window has closed, so
    // everything in the lambda runs inside that call.
    TestSupport::WhenShown<FindQtyFrm>([&](FindQtyFrm& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Find Quantity"));
        // No nutrient has been picked yet, so this is the one the window starts with; the request
        // checked at the end carries its id, 4.
        EXPECT_EQ(NutrientShown(w), QStringLiteral("Total fat"));
        EXPECT_FALSE(FindCmd(w)->isEnabled());
        EXPECT_FALSE(NutVal(w)->isReadOnly());

        QTest::keyClicks(NutVal(w), QStringLiteral("12.5"));
        EXPECT_TRUE(FindCmd(w)->isEnabled());
        TestSupport::SaveScreenshot(&w, QStringLiteral("FindQtyFrm"));

        QTest::mouseClick(FindCmd(w), Qt::LeftButton);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to find a solution."));
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Information);
        EXPECT_EQ(messages.Last().title, GlobalX::GetAppTitle());  // no title of its own
        EXPECT_TRUE(w.isVisible());
        // The focus is back on the number, ready for another try, and the Return key below is sent
        // to that same box.
        EXPECT_EQ(w.focusWidget(), NutVal(w));
        // The hourglass count has to be balanced on the failing path too; the same check after
        // Find covers the successful one.
        EXPECT_EQ(GlobalX::HourglassCount(), 0);

        QTest::keyClick(NutVal(w), Qt::Key_Return);  // Find is the default button
        // The window object belongs to the test and not to the dialog's run, so it can still be
        // asked after closing.
        EXPECT_FALSE(w.isVisible());
    });
    window.Find(&doc);
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[1].nutid, 4);
    EXPECT_FLOAT_EQ(host.requests[1].target, 12.5f);
    // Still the one message from the failed search: success closes the window without a word.
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(GlobalX::HourglassCount(), 0);
    // The default of -1 comes back when nothing is stored, so a width above 0 shows that the
    // window saved its size.
    EXPECT_GT(Win32API::GetLongSetting(QStringLiteral("FindQtyFrm"), QStringLiteral("Width"), -1), 0);
}

TEST_F(FindQtyFrmTest, CancellingThePickerKeepsTheNutrientChosenBefore)
{
    host.outcomes = {true};
    FindQtyFrm window;
    TestSupport::WhenShown<FindQtyFrm>([&](FindQtyFrm& w) {
        PickNutrient(w, [](SelectNutrientDlg& picker) {
            SelectEntry(picker, QStringLiteral("Protein (g)"));
            QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("OKCmd")), Qt::LeftButton);
        });
        EXPECT_EQ(NutrientShown(w), QStringLiteral("Protein"));

        // A different entry is selected before Cancel; with Protein selected again, the test could
        // not tell a cancelled choice from an accepted one.
        PickNutrient(w, [](SelectNutrientDlg& picker) {
            SelectEntry(picker, QStringLiteral("Total fat (g)"));
            QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
        });
        EXPECT_EQ(NutrientShown(w), QStringLiteral("Protein"));

        // The number goes in first, because a disabled Find button would ignore the click and the
        // window would stay open.
        NutVal(w)->setText(QStringLiteral("3"));
        QTest::mouseClick(FindCmd(w), Qt::LeftButton);
    });
    window.Find(&doc);
    ASSERT_EQ(host.requests.size(), 1u);
    // Protein's 3 differs from both the starting nutrient and the cancelled choice, which are 4.
    EXPECT_EQ(host.requests[0].nutid, 3);
}

TEST_F(FindQtyFrmTest, CancelAndEscapeCloseWithoutSearching)
{
    const struct {
        const char* name;
        std::function<void(FindQtyFrm&)> leave;
    } ways[] = {
        {"Cancel", [](FindQtyFrm& w) { QTest::mouseClick(Control<QPushButton>(w, "CancelCmd"), Qt::LeftButton); }},
        {"Escape", [](FindQtyFrm& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    // Each way gets a new window, but the host and the messages are shared, so they must still be
    // empty after the second.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        FindQtyFrm window;
        TestSupport::WhenShown<FindQtyFrm>([&](FindQtyFrm& w) {
            // With a number in the box Find could be pressed, so the missing search is due to the
            // way of leaving and not to a missing target.
            NutVal(w)->setText(QStringLiteral("5"));
            way.leave(w);
        });
        window.Find(&doc);
        EXPECT_TRUE(host.requests.empty());
        EXPECT_EQ(messages.Count(), 0);
    }
}

TEST(FindQtyFrmWindowTest, DisableUIDisablesEveryControl)
{
    FindQtyFrm window;
    window.DisableUI();
    EXPECT_FALSE(window.isEnabled());
    // In Qt a child widget reports itself disabled when its parent is, so this holds for controls
    // disabled one by one or through the window. The search goes down through nested widgets as
    // well.
    for (QWidget* control : window.findChildren<QWidget*>())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

}  // namespace
