// The windows the database utilities window opens for keyword workbooks and
// EAN product files, driven as the user meets them: "- ImportExportCmd" (code
// 9) opens the "Data Manager", whose import asks for the folder at once and
// whose window closes when the import returns; any other action leaves it
// open with the keyword list; code 8 opens "Manage EAN Data".

#include "fooddescriptions/KeywordBooksFixture.h"

#include "controls/ProgressBarEx.h"
#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "fooddescriptions/ImportEAN.h"
#include "fooddescriptions/ImportExport.h"
#include "postprocessing/DBUtilsFrm.h"
#include "support/ScriptedFileDialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using namespace KeywordBooks;

// A test opens db with OpenWith first, then calls OpenUtilities, which hands that db to the
// window. What happens inside a modal window is registered with WhenShown before the click that
// opens it, because the checks after the click expect the window to be gone again.
class KeywordWindows : public KeywordBooksTest {
protected:
    void SetUp() override
    {
        KeywordBooksTest::SetUp();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, since Init gave it the database of
        // that fixture. A test that opened no window leaves the pointer null, and deleting null
        // does nothing.
        delete utilities.data();
        KeywordBooksTest::TearDown();
    }
    void OpenUtilities()
    {
        utilities = new DBUtilsFrm(&owner);
        utilities->Init(db);
        utilities->show();
        // A fatal failure here leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utilities));
    }
    // Selects the list entry of the code and presses Run.
    void RunCode(int code)
    {
        QListWidget* list = utilities->List();
        QListWidgetItem* item = nullptr;
        // The loop runs to the end, so the last of several entries with the same code is taken:
        // with codes 9, 3, 9 it picks index 2.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == code)
                item = list->item(i);
        ASSERT_TRUE(item) << code;
        // visualItemRect is in viewport coordinates, so an entry scrolled out of sight would put
        // the click outside the viewport and select nothing.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QTest::mouseClick(utilities->UtilCmd(), Qt::LeftButton);
    }

    QWidget owner;
    // The window is a child of owner and may also be deleted by TearDown. QPointer turns null in
    // either case, and a deleted child leaves its parent, so it is not deleted twice.
    QPointer<DBUtilsFrm> utilities;
};

TEST_F(KeywordWindows, TheDataManagerAsksForTheFolderAtOnceAndClosesWhenNoneIsGiven)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) { AddDocument(d, 100, QStringLiteral("milk,skim"), -1); }));
    ASSERT_NO_FATAL_FAILURE(OpenUtilities());
    // Set inside the handler and checked at the end: if the question did not appear, the handler's
    // own checks would be skipped without failing.
    bool asked = false;
    TestSupport::WhenShown<QInputDialog>([&asked](QInputDialog& question) {
        asked = true;
        // The question's parent may be a control on the window, so window() climbs to the top
        // level before the cast.
        auto* host = qobject_cast<ImportExport*>(question.parentWidget()->window());
        ASSERT_TRUE(host);
        EXPECT_TRUE(host->isVisible());
        EXPECT_TRUE(host->isModal());
        EXPECT_EQ(host->windowTitle(), QStringLiteral("Data Manager"));
        EXPECT_EQ(host->ImportExportXLS1()->List()->count(), 1);
        TestSupport::SaveScreenshot(host, QStringLiteral("ImportExport-DataManager"));
        // Escape rejects the input dialog, which stands for a user who gives no folder.
        QTest::keyClick(&question, Qt::Key_Escape);
    });
    ASSERT_NO_FATAL_FAILURE(RunCode(9));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr) << "the window closed right after it opened";
    EXPECT_TRUE(utilities->findChildren<ImportExport*>().isEmpty()) << "unloaded when it closed";
    // Imported descriptions are stored under "Foods", as the next test shows, so the missing
    // folder tells that the import wrote none.
    EXPECT_EQ(Folders().count(QStringLiteral("Foods")), 0);
}

TEST_F(KeywordWindows, TheDataManagersImportRunsOnTheFolderTypedAndStopEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    // Three rows in two workbooks give the walk something left to do: a stop during the first row
    // must leave out "soy" from the same workbook and "tea" from the next.
    WriteWorkbook(QStringLiteral("a.xlsx"), {Terms({"milk", "skim"}), Terms({"", "soy"})});
    WriteWorkbook(QStringLiteral("b.xlsx"), {Terms({"tea"})});
    ASSERT_NO_FATAL_FAILURE(OpenUtilities());
    TestSupport::WhenShown<QInputDialog>([this](QInputDialog& question) {
        auto* box = question.findChild<QLineEdit*>();
        ASSERT_TRUE(box);
        // Selecting first makes the typed folder replace whatever text the box already holds.
        box->selectAll();
        QTest::keyClicks(box, In());
        auto* host = qobject_cast<ImportExport*>(question.parentWidget()->window());
        ASSERT_TRUE(host);
        // Stop is clicked the first moment the run lets events through,
        // the question gone and the Data Manager the modal window.
        QPushButton* stop = host->ImportExportXLS1()->StopCmd();
        // This is registered before Return is pressed, because Return starts the import. Waiting
        // until host is the active modal widget keeps the click from landing while the question
        // still blocks that window.
        WhenReady([host] { return QApplication::activeModalWidget() == host; },
                  [stop] { QTest::mouseClick(stop, Qt::LeftButton); });
        QTest::keyClick(box, Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(RunCode(9));
    EXPECT_EQ(Descriptions(), (std::vector<Stored>{{"milk,skim", "Foods", "", "", "", 3}}))
        << "the row under way is written and committed; the walk ends there";
    // A depth of zero shows that stopping left no transaction open behind the committed row.
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

TEST_F(KeywordWindows, AnyOtherActionLeavesTheKeywordListOpenUntilTheUserClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddDocument(d, 100, QStringLiteral("milk,skim"), -1);
        AddDocument(d, 101, QStringLiteral("tea,green"), -1);
    }));
    ImportExport host(&owner);
    // The handler must be in place before PerformAction, which returns once the window is closed;
    // the Escape at its end lets the call come back.
    TestSupport::WhenShown<ImportExport>([&](ImportExport& window) {
        // The action's moment passes with nothing run.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.Timer()->IsActive(); }, 5000));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Action(), 1);
        QListWidget* list = window.ImportExportXLS1()->List();
        ASSERT_EQ(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        // Two names give two entries, and the value of the second is the first term of
        // "tea,green", not the full name.
        EXPECT_EQ(window.ImportExportXLS1()->value(), QStringLiteral("tea"));
        TestSupport::SaveScreenshot(&window, QStringLiteral("ImportExport-KeywordList"));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(host.PerformAction(&owner, db, 1), QVariant());
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(Folders().count(QStringLiteral("Foods")), 0) << "nothing was imported";
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(KeywordWindows, DisableUIDisablesTheWindowAndEveryControlOnIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    ImportExport host(&owner);
    host.ImportExportXLS1()->SetDB(db);
    host.DisableUI();
    EXPECT_FALSE(host.isEnabled());
    // findChildren searches recursively, so nested controls count too. A Qt child of a disabled
    // window reports itself disabled, so this checks the state the user meets.
    for (QWidget* control : host.ImportExportXLS1()->findChildren<QWidget*>())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(KeywordWindows, CodeEightOpensTheEanToolModallyOverTheUtilitiesWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    ASSERT_NO_FATAL_FAILURE(OpenUtilities());
    // No list offers the code: it is reached once an entry carries it.
    auto* entry = new QListWidgetItem(QStringLiteral("EAN tool"), utilities->List());
    // The constructor has already appended the entry and given the list ownership of it, so with
    // the code set RunCode can find it and nothing has to delete it.
    entry->setData(Qt::UserRole, 8);
    bool shown = false;
    TestSupport::WhenShown<ImportEAN>([&](ImportEAN& tool) {
        shown = true;
        EXPECT_EQ(tool.windowTitle(), QStringLiteral("Manage EAN Data"));
        EXPECT_TRUE(tool.isModal());
        EXPECT_EQ(tool.parentWidget(), utilities.data());
        QStringList captions;
        for (QPushButton* button : {tool.OpenMdbCmd(), tool.CompileBaseProductsCmd(), tool.TestCmd(),
                                    tool.CompileCmd(), tool.StartImportEANCmd(), tool.StopCmd()})
            captions << button->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Open MDB"), QStringLiteral("Compile BASE"),
                                         QStringLiteral("TEST"), QStringLiteral("Compile EAN"),
                                         QStringLiteral("Import EAN TXT"), QStringLiteral("Stop")}));
        TestSupport::SaveScreenshot(&tool, QStringLiteral("ImportEAN"));
        // A command's question answered No changes nothing; the window stays.
        messages.Answer(GlobalX::MsgResult::No);
        QTest::mouseClick(tool.CompileCmd(), Qt::LeftButton);
        EXPECT_TRUE(tool.isVisible());
        QTest::keyClick(&tool, Qt::Key_Escape);
    });
    ASSERT_NO_FATAL_FAILURE(RunCode(8));
    EXPECT_TRUE(shown);
    // The question is the sole message expected, so a command that went on after No and reported
    // something would fail here.
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("ready to compile KVP file...")});
    EXPECT_TRUE(utilities->findChildren<ImportEAN*>().isEmpty()) << "unloaded when it closed";
}

}  // namespace
