// The main window's print, print preview and page setup: the printer check
// before each, the preview layout over the document area and back, the
// document's name as typed for the report title, documents opened while
// the preview is on, and the Print button of the printer's properties
// opened from each print dialog.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "data/Server.h"
#include "grid/window/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"
#include "core/ClockTimer.h"
#include "core/Switches.h"
#include "reports/KVPrinter.h"
#include "reports/LabelLayoutForm.h"
#include "reports/LabelPrintDialog.h"
#include "reports/PrintDlg.h"
#include "support/TabWalk.h"
#include "reports/ReportDesignWindow.h"
#include "reports/ReportDesigner.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtPrintSupport/QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

// Runs a real MainWin on a scratch copy of the sample database, while message boxes, printers, the
// spooler and the page setup dialog are answered by scripted helpers. SetUp installs the hooks and
// opens the database; a test then fires commands by key and reads what came of them from the
// window, the report control and the counters below. A print dialog runs inside the command that
// opens it, so its answer has to be registered before the command is triggered. TearDown destroys
// the window before it clears the hooks.
class MainWinPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        // The folder is emptied first because QFile::copy does not overwrite: a Sample.kvb left by
        // an earlier test would make the copy below fail. It also removes PDFs of earlier tests,
        // which would otherwise bring up the replace question.
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/mainwinprint");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        // QFile::copy carries the source's permissions over, so a read-only sample would give a
        // copy that cannot be written.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Printed documents reach this spooler, not a printer.
        Printers::SetSpooler([this](const Printers::PrintJob& job) {
            // Records the title instead of printing, and returns true so the program takes the job
            // as done. The lambda holds this fixture, which is why TearDown has to clear it.
            printed << job.title;
            return true;
        });
        // Turns the page to landscape so that a test can tell the dialog's choice reached the
        // report, and not just that the dialog was opened.
        Printers::SetPageSetupDialog([this](QPrinter& printer, QWidget*) {
            ++pageSetups;
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        window = std::make_unique<MainWin>();
        window->resize(1100, 700);
        window->OpenDatabasePath(path);
        // OpenDatabasePath's outcome is judged by the path the window then holds. A fatal failure
        // here skips the test body, but googletest still calls TearDown.
        ASSERT_EQ(window->DB()->databasepath(), path);
        applePie = window->DB()->docid(QStringLiteral("Apple pie"));
        ASSERT_GT(applePie, 0);
    }
    void TearDown() override
    {
        // SetUp may have stopped before the window was made, so the pointer can be null here. The
        // path is reset through the window's own DB and so has to come before the window is
        // destroyed.
        if (window)
            window->DB()->Setdatabasepath(QString());
        // The window goes while the hooks are still in place, so nothing it does on closing can
        // reach a real spooler or dialog.
        window.reset();
        Printers::SetSpooler({});
        Printers::SetPageSetupDialog({});
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // Fetched from the window at each call and not kept, so after a document is opened or created
    // the tests read whatever document window the main window has then.
    KalorvaneCC1& doc() const { return *window->DocWindow(); }
    KVPrinter& report() const { return *window->ReportControl(); }
    QToolBar* mainToolbar() const { return window->findChild<QToolBar*>(QStringLiteral("Toolbar")); }
    QAction* command(const QString& key) const { return window->Command(key); }
    // Reads the check mark of File > Print Preview, also when the preview was toggled from the
    // popup or closed from its toolbar. The tests thereby check that the mark follows each of
    // these ways.
    bool inPreview() const { return command(QStringLiteral("PrintpreviewCmd"))->isChecked(); }
    // QString::replace edits the string in place, so it works on a copy and leaves the recorded
    // message as it was.
    QString Message() const { return QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')); }
    // Types the name into the document window's name box, as a user does.
    void TypeName(const QString& name)
    {
        // Clears and types by key events, as setText would not emit the edit signals a user's
        // typing does. No Return follows and the focus is not moved, so the name is still being
        // edited when the caller fires its command.
        QLineEdit* box = doc().ui().NameBox;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, name);
    }
    // Confirms the print dialog when it shows.
    void ConfirmPrintDialog()
    {
        // Call this before each command that prints: one call answers one dialog, as the two calls
        // in TheReportTitleIsTheNameAsTyped give a count of 2. The counter proves that the dialog
        // really came up.
        TestSupport::WhenShown<PrintDlg>([this](PrintDlg& dialog) {
            ++printDialogs;
            QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
        });
    }
    void OpenApplePie()
    {
        // OpenDocument reports through this reference. It starts as false so that a return that
        // never sets it counts as a failure.
        bool success = false;
        window->OpenDocument(applePie, success);
        ASSERT_TRUE(success);
    }
    void ExpectNormalLayout(const char* why) const
    {
        // isHidden tells whether the widget itself was hidden, whereas isVisible is false for
        // every child of a window not yet shown. The checks therefore also hold in tests that
        // never call window->show(). The text in why names the case in a failure.
        EXPECT_FALSE(inPreview()) << why;
        EXPECT_TRUE(report().isHidden()) << why;
        EXPECT_FALSE(report().Preview()) << why;
        EXPECT_TRUE(window->PrintPreviewToolbar()->isHidden()) << why;
        EXPECT_FALSE(mainToolbar()->isHidden()) << why;
    }
    void ExpectPreviewLayout(const char* why) const
    {
        EXPECT_TRUE(inPreview()) << why;
        EXPECT_FALSE(report().isHidden()) << why;
        EXPECT_TRUE(report().Preview()) << why;
        EXPECT_FALSE(window->PrintPreviewToolbar()->isHidden()) << why;
        EXPECT_TRUE(mainToolbar()->isHidden()) << why;
        // The report covers the document area, in front of the document.
        EXPECT_EQ(report().geometry(), doc().geometry()) << why;
        // Qt keeps sibling widgets in stacking order in the parent's child list, and raise() moves
        // a widget to the end. Being last therefore means lying on top; equal geometry alone would
        // not show whether the document still covers the report.
        EXPECT_EQ(report().parentWidget()->children().last(), &report()) << why;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // A machine without a CUPS printer: the program's own "PDF file" alone.
    ScriptedPrinters printers;
    // Titles in the order the jobs were spooled. A test that clears the spooler hook to write a
    // real PDF gets no entries here.
    QStringList printed;
    int printDialogs = 0;
    int pageSetups = 0;
    QString path;
    int32_t applePie = -1;
    // A pointer, so that SetUp can build the window after the hooks are installed and TearDown can
    // destroy it before they are cleared.
    std::unique_ptr<MainWin> window;
};

TEST_F(MainWinPrintTest, WithoutAPrinterEachCommandSaysSoAndChangesNothing)
{
    // Replaces the source with one that names no printer, so that even the program's own PDF
    // printer is gone.
    Printers::SetSource(Printers::Source{});
    for (const char* key : {"PrintCmd", "PrintpreviewCmd", "FilePageSetup", "PrintCmd2", "PrintPreviewCmd2",
                            "PageSetupCmd2"}) {
        // Cleared for each key, so the count of 1 below belongs to this command alone and not to
        // the ones before it.
        messages.Clear();
        command(QString::fromLatin1(key))->trigger();
        ASSERT_EQ(messages.Count(), 1) << key;
        EXPECT_EQ(Message(), QStringLiteral("No printer is installed.")) << key;
        EXPECT_EQ(messages.Last().title, GlobalX::GetAppTitle()) << key;
        ExpectNormalLayout(key);
        // A command that goes ahead hands the document's name to the report. An empty title shows
        // that the printer check stopped it before that.
        EXPECT_TRUE(report().Title().isEmpty()) << key;
    }
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(pageSetups, 0);
}

// Every way out of the preview gives the normal layout back, and the main
// toolbar shows even when it was hidden before the preview.
TEST_F(MainWinPrintTest, LeavingThePreviewRestoresTheNormalLayoutAndShowsTheMainToolbar)
{
    window->show();
    // The main window lays its toolbars out on its own events.
    QApplication::processEvents();
    // Taken before the first preview, as the measure each way out has to return to.
    const QRect documentArea = doc().geometry();
    const auto closeButton = [this] {
        window->PrintPreviewToolbar()->findChild<QAction*>(QStringLiteral("Close"))->trigger();
    };
    const struct {
        const char* way;
        std::function<void()> leave;
    } cases[] = {
        {"File > Print Preview", [this] { command(QStringLiteral("PrintpreviewCmd"))->trigger(); }},
        {"the print popup's Print Preview", [this] { command(QStringLiteral("PrintPreviewCmd2"))->trigger(); }},
        {"the preview toolbar's Close", closeButton},
    };
    for (const auto& c : cases) {
        // Hidden again in each round. Otherwise the toolbar would already be showing from the
        // round before, and the check after leaving would prove nothing about restoring it.
        mainToolbar()->hide();
        command(QStringLiteral("PrintpreviewCmd"))->trigger();
        ExpectPreviewLayout(c.way);
        c.leave();
        ExpectNormalLayout(c.way);
        // The document area gets its size back when the window handles its layout events, so the
        // geometry is compared only after these have run.
        QApplication::processEvents();
        EXPECT_EQ(doc().geometry(), documentArea) << c.way;
        EXPECT_TRUE(messages.Messages().empty()) << c.way;
    }
}

TEST_F(MainWinPrintTest, ThePreviewFollowsTheWindowsLayoutWhileItIsOn)
{
    window->show();
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
    // The size differs from the fixture's 1100 by 700, so a report that kept its first geometry
    // would no longer match the document's.
    window->resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(report().geometry(), doc().geometry());
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
}

// The report takes the name in the document window's name box at the moment
// of the command, whether the document was ever saved or not.
TEST_F(MainWinPrintTest, TheReportTitleIsTheNameAsTyped)
{
    // The typed names hold an ampersand, a comma, parentheses and a slash, which must reach the
    // title unchanged. With stored set, Apple pie is opened and typed over, so its saved name
    // showing up in the title would be a failure.
    const struct {
        const char* key;
        bool stored;
        const char* typed;
    } cases[] = {
        {"PrintpreviewCmd", false, "Lunch & tea"},
        {"PrintpreviewCmd", true, "Apple pie, less sugar"},
        {"PrintCmd", false, "Soup for 4"},
        {"PrintCmd", true, "Apple pie (copy)"},
        {"FilePageSetup", false, "Breakfast 1/2"},
    };
    for (const auto& c : cases) {
        if (c.stored)
            OpenApplePie();
        else
            window->CreateNew();
        TypeName(QString::fromUtf8(c.typed));
        if (QLatin1String(c.key) == QLatin1String("PrintCmd"))
            ConfirmPrintDialog();
        command(QString::fromLatin1(c.key))->trigger();
        EXPECT_EQ(report().Title(), QString::fromUtf8(c.typed)) << c.key << " " << c.typed;
        // The command is a toggle: left on after the first case, the preview would be turned off
        // by the trigger of the second instead of being opened.
        if (inPreview())
            command(QStringLiteral("PrintpreviewCmd"))->trigger();
    }
    // The printed document is the one named, and the new page setup stays
    // with the report.
    EXPECT_EQ(printDialogs, 2);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Soup for 4"), QStringLiteral("Apple pie (copy)")}));
    EXPECT_EQ(pageSetups, 1);
    EXPECT_EQ(report().Canvas().PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(messages.Messages().empty());
}

// A machine without a CUPS printer offers the program's own "PDF file"
// printer: the print command confirmed on it writes the PDF named in the
// file dialog.
TEST_F(MainWinPrintTest, PrintingToThePdfPrinterWritesTheFileNamedInTheFileDialog)
{
    ASSERT_EQ(Printers::Names(), QStringList{Printers::kPdfPrinter});
    // Without the fixture's hook the job is carried out by the program itself, so a real file is
    // written.
    Printers::SetSpooler({});
    OpenApplePie();
    const QString pdf = QFileInfo(path).dir().filePath(QStringLiteral("Apple pie.pdf"));
    ScriptedFileDialogs dialogs;
    dialogs.Answer(pdf);
    ConfirmPrintDialog();
    command(QStringLiteral("PrintCmd"))->trigger();
    EXPECT_EQ(printDialogs, 1);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Apple pie.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(messages.Messages().empty());
}

// The print options walked by the keyboard alone: every control of File >
// Print's dialog is reached by Tab from the first to the last and by
// Shift+Tab back again, and none keeps the keys.
TEST_F(MainWinPrintTest, EveryControlOfThePrintOptionsIsLeftByTabAndShiftTab)
{
    OpenApplePie();
    window->activateWindow();
    // Filled inside the dialog's handler but judged after the command returns. The check on shown
    // comes first, since without a dialog this would be an empty walk.
    TestSupport::TabWalkResult walk;
    int shown = 0;
    TestSupport::WhenShown<PrintDlg>([&](PrintDlg& dialog) {
        ++shown;
        // Keyboard focus moves only in an active window, so the walk waits until the dialog is
        // active.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        walk = TestSupport::WalkByTab(&dialog);
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("MainWin-PrintOptionsByKeyboard"));
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    command(QStringLiteral("PrintCmd"))->trigger();
    ASSERT_EQ(shown, 1);
    TestSupport::ExpectWalkedWhole(walk, "the print options");
}

// The report printed to "Apple pie.pdf" with File > Print, then printed
// again with the preview's Print, whose Save dialog proposes the same name:
// the question comes before the file is replaced. No leaves the file byte
// for byte and offers the dialog again (Cancel there ends the print); Yes
// replaces it.
TEST_F(MainWinPrintTest, PrintingToAPdfFileThatIsThereAsksBeforeReplacingIt)
{
    Printers::SetSpooler({});
    OpenApplePie();
    window->show();
    const QString pdf = QFileInfo(path).dir().filePath(QStringLiteral("Apple pie.pdf"));
    {
        // The block ends this set of scripted dialogs before the loop makes its own, so the counts
        // in the loop start from nothing.
        ScriptedFileDialogs dialogs;
        dialogs.Answer(pdf);
        ConfirmPrintDialog();
        command(QStringLiteral("PrintCmd"))->trigger();
        ASSERT_EQ(dialogs.Count(), 1);
    }
    // These bytes serve as the file's content in the No case. The local name hides the fixture's
    // report() for the rest of this test.
    const QByteArray report = TestSupport::FileBytes(pdf);
    ASSERT_TRUE(report.startsWith("%PDF-"));
    const QString question = QDir::toNativeSeparators(pdf) + QStringLiteral(" already exists. Do you want to replace it?");
    struct Case {
        const char* name;
        int answer;           // to the question
        bool replaced;
    };
    // For Yes the file is first filled with plain text, so a PDF header afterwards can only come
    // from the new print. For No it holds the earlier PDF, and its content is compared before and
    // after.
    for (const Case& c : {Case{"No", GlobalX::MsgResult::No, false}, Case{"Yes", GlobalX::MsgResult::Yes, true}}) {
        SCOPED_TRACE(c.name);
        // What the file holds before, told apart from what the print writes.
        const QByteArray before = c.replaced ? QByteArray("a file of the user's own") : report;
        {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(before);
        }
        messages.Clear();
        messages.Answer(c.answer);
        ScriptedFileDialogs dialogs;
        dialogs.Answer(pdf);
        // After No the file dialog comes back and needs a second answer. That makes two dialogs
        // for No and one for Yes, with no answers left over in either case.
        if (!c.replaced)
            dialogs.Cancel();
        // The preview may still be on from the round before, and triggering the toggle again would
        // close it.
        if (!inPreview())
            command(QStringLiteral("PrintpreviewCmd"))->trigger();
        TestSupport::WhenShown<LabelPrintDialog>([](LabelPrintDialog& dialog) {
            QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
        });
        QToolBar* toolbar = window->PrintPreviewToolbar();
        QTest::mouseClick(toolbar->widgetForAction(toolbar->findChild<QAction*>(QStringLiteral("Print"))),
                          Qt::LeftButton);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(), question);
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
        EXPECT_EQ(dialogs.Count(), c.replaced ? 1 : 2) << "No offers the dialog again";
        EXPECT_EQ(dialogs.Shown().front().fileName, QStringLiteral("Apple pie.pdf"));
        // The No case compares MD5 digests, so a failure prints 16 bytes rather than two whole
        // PDFs.
        const QByteArray now = TestSupport::FileBytes(pdf);
        if (c.replaced)
            EXPECT_TRUE(now.startsWith("%PDF-"));
        else
            EXPECT_EQ(QCryptographicHash::hash(now, QCryptographicHash::Md5),
                      QCryptographicHash::hash(before, QCryptographicHash::Md5));
    }
    if (inPreview())
        command(QStringLiteral("PrintpreviewCmd"))->trigger();
}

// The printer's properties, opened from a print dialog, have a Print
// button: it prints at once, the copies they give into the file they name,
// as the print dialog's own OK would. It printed nothing, and the file
// they named was asked for again.
int PdfPageCount(const QString& path)
{
    const QString info = TestSupport::RunTool(QStringLiteral("pdfinfo"), {path});
    // From a line such as "Pages:          4", mid(6) drops the label, trimmed() the blanks, and 4
    // is left. Without such a line the result is -1, which can never equal the positive count the
    // caller expects.
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

template <class Dialog>
void PrintFromTheProperties(bool& closedByPrint)
{
    // The reference is written when the dialog shows, after this function has returned, so the
    // caller's variable has to live until the command is done.
    TestSupport::WhenShown<Dialog>([&closedByPrint](Dialog& dialog) {
        // The word template is required because the type of dialog depends on the template
        // parameter. PrintDlg and LabelPrintDialog are both expected to have a button of this
        // object name.
        auto* properties = dialog.template findChild<QPushButton*>(QStringLiteral("PrinterPropertiesCmd"));
        ASSERT_NE(properties, nullptr);
        ASSERT_TRUE(properties->isVisible());
        QTest::mouseClick(properties, Qt::LeftButton);
        closedByPrint = !dialog.isVisible();
    });
}

TEST_F(MainWinPrintTest, ThePrintButtonOfThePrintersPropertiesPrintsTheirCopiesToTheirFile)
{
    if (!TestSupport::ToolInstalled(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    Printers::SetSpooler({});
    OpenApplePie();
    window->show();
    const struct {
        const char* name;
        bool preview;
        const char* button;  // the preview toolbar's, else File > Print
        std::function<void(bool&)> answer;  // the dialog that shows, answered from its properties
    } cases[] = {
        {"File > Print", false, nullptr, &PrintFromTheProperties<PrintDlg>},
        {"the preview's Print Options", true, "PrintDialog", &PrintFromTheProperties<PrintDlg>},
        {"the preview's Print", true, "Print", &PrintFromTheProperties<LabelPrintDialog>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes a file of its own, so its page count cannot come from another case.
        // Removing the angle bracket turns "File > Print" into "File  Print.pdf", with two blanks.
        const QString pdf = QFileInfo(path).dir().filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.name).remove(QLatin1Char('>'))));
        QFile::remove(pdf);
        // Plays the user who names a file and two copies in the properties and presses Print;
        // returning true is that confirmation. The path is captured by value because the hook
        // outlives the loop's variable.
        Printers::SetPrintDialog([pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setCopyCount(2);
            return true;
        });
        // Toggles only when the state differs from what the case needs: not for the first, on for
        // the second, and not for the third if the preview is still on.
        if (c.preview != inPreview())
            command(QStringLiteral("PrintpreviewCmd"))->trigger();
        bool closedByPrint = false;
        c.answer(closedByPrint);
        ScriptedFileDialogs dialogs;
        if (c.button) {
            QToolBar* toolbar = window->PrintPreviewToolbar();
            QTest::mouseClick(toolbar->widgetForAction(toolbar->findChild<QAction*>(QLatin1String(c.button))),
                              Qt::LeftButton);
        } else {
            command(QStringLiteral("PrintCmd"))->trigger();
        }
        EXPECT_TRUE(closedByPrint) << "the properties' Print closes the print dialog";
        EXPECT_EQ(dialogs.Count(), 0) << "the file the properties named is not asked for again";
        const int pages = report().PageCount();
        // The page count is the report's own, for one copy. A report of 3 pages has to give a file
        // of 6, so losing the copies would show as 3.
        ASSERT_GT(pages, 1);
        EXPECT_EQ(PdfPageCount(pdf), 2 * pages);
    }
    Printers::SetPrintDialog({});
    if (inPreview())
        command(QStringLiteral("PrintpreviewCmd"))->trigger();
    EXPECT_TRUE(messages.Messages().empty()) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

TEST_F(MainWinPrintTest, OpeningADocumentFromTheNavigationPaneInPreviewLeavesThePreviewFirst)
{
    window->show();
    mainToolbar()->hide();
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
    ASSERT_TRUE(inPreview());
    // Calls the window's handler for the navigation pane's request directly, without a click in
    // the pane. The toolbar was hidden above so that the normal layout check proves it is shown
    // again.
    window->DBView_RequestOpenDocument(applePie);
    ExpectNormalLayout("opened from the pane");
    EXPECT_EQ(doc().docid(), applePie);
    EXPECT_EQ(doc().DocName(), QStringLiteral("Apple pie"));

    // A new document does the same.
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
    ASSERT_TRUE(inPreview());
    command(QStringLiteral("NewCmd"))->trigger();
    ExpectNormalLayout("a new document");
    EXPECT_TRUE(doc().isnew());
}

TEST_F(MainWinPrintTest, ThePreviewShowsTheDocumentReport)
{
    OpenApplePie();
    window->show();
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
    // The preview is built at once, on the document recalculated.
    EXPECT_FALSE(report().UpdateTimer()->IsActive());
    const QString html = report().Canvas().Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Apple pie</title>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Apple pie</b>"))) << html.toStdString();
    // The food items section lists each food with its quantity.
    EXPECT_TRUE(html.contains(doc().GetTabName(1).toUpper().toHtmlEscaped())) << html.toStdString();
    const GridModel& cells = doc().FoodItemsGrid()->Grid();
    int foods = 0;
    // Starts past row 0 and skips rows without a food, as these have no name to look for. Name and
    // quantity are sought as neighbouring cells, so a quantity printed beside the wrong food
    // fails. Both are escaped as the report's HTML has them.
    for (int32_t row = 1; row < doc().FoodItemsGrid()->Items().UsedRowCount(); ++row) {
        const QString food = cells.TextMatrix(row, FoodItemsModel::kFoodCol);
        if (food.isEmpty())
            continue;
        ++foods;
        EXPECT_TRUE(html.contains(food.toHtmlEscaped() + QStringLiteral("</td><td>") +
                                  cells.TextMatrix(row, FoodItemsModel::kQuantityCol).toHtmlEscaped()))
            << food.toStdString();
    }
    // Without this, a grid with no foods would let the loop above pass without checking anything.
    EXPECT_GT(foods, 0);
    // Then the analysis summary and the allergens.
    EXPECT_TRUE(html.contains(QStringLiteral("ANALYSIS SUMMARY"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("ALLERGENS"))) << html.toStdString();
    EXPECT_GE(report().PreviewWidget()->PageCount(), 1);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-PrintPreview"));
    // A deferred rebuild pending when the user leaves the preview is
    // dropped, and the hidden report shows no page.
    report().PreviewDoc(false);
    // Shows that a rebuild really is waiting; otherwise the inactive timer after leaving the
    // preview would prove nothing.
    ASSERT_TRUE(report().UpdateTimer()->IsActive());
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
    EXPECT_EQ(report().PreviewWidget()->PageCount(), 0);
    EXPECT_FALSE(report().UpdateTimer()->IsActive());
}

TEST_F(MainWinPrintTest, ThePrintPopupIsHiddenFromTheMenuBarAndRunsTheSameCommands)
{
    QMenu* popup = window->Menu(QStringLiteral("PrintMenu"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(window->menuBar()->actions().contains(popup->menuAction()));
    QStringList items;
    // Joins key and caption, so one comparison covers the names, the texts, the order and the
    // absence of further items.
    for (const QAction* item : popup->actions())
        items << item->objectName() + QLatin1Char('=') + item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("PrintCmd2=&Print..."), QStringLiteral("PrintPreviewCmd2=Print Pre&view"),
                                  QStringLiteral("PageSetupCmd2=Pa&ge Setup...")}));

    const QAction* print = command(QStringLiteral("PrintCmd"));
    EXPECT_EQ(print->text(), QStringLiteral("&Print..."));
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(command(QStringLiteral("PrintpreviewCmd"))->isCheckable());
    EXPECT_EQ(command(QStringLiteral("FilePageSetup"))->text(), QStringLiteral("Pa&ge Setup..."));

    command(QStringLiteral("PrintPreviewCmd2"))->trigger();
    EXPECT_TRUE(window->IsPrintPreview());
    command(QStringLiteral("PrintPreviewCmd2"))->trigger();
    EXPECT_FALSE(window->IsPrintPreview());
    command(QStringLiteral("PageSetupCmd2"))->trigger();
    EXPECT_EQ(pageSetups, 1);
}

TEST_F(MainWinPrintTest, TheDebugMenuOpensTheLabelLayoutForm)
{
    SwitchSet switches;
    switches.devEnv = true;
    // The switches have to be set before RefreshMenus, which brings the Debug menu in line with
    // them. They are shared by the whole process, so the test puts the defaults back at its end.
    SwitchFlags::Set(switches);
    window->RefreshMenus();
    QMenu* debug = window->Menu(QStringLiteral("mnuDebug"));
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->menuAction()->isVisible());
    QAction* item = command(QStringLiteral("LabelLayoutFormCmd"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(debug->actions().contains(item));
    item->trigger();
    // The form is still open after the trigger returns, so it is looked up among the window's
    // children. The report design window in the next test is instead handled while its command
    // runs.
    auto* form = window->findChild<LabelLayoutForm*>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Advanced Label Properties"));
    SwitchFlags::Set(SwitchSet{});
}

TEST_F(MainWinPrintTest, TheDebugMenuOpensTheReportDesignWindow)
{
    OpenApplePie();
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    window->RefreshMenus();
    window->show();
    QMenu* debug = window->Menu(QStringLiteral("mnuDebug"));
    ASSERT_NE(debug, nullptr);
    QAction* item = command(QStringLiteral("DesignReportCmd"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(debug->actions().contains(item));
    EXPECT_EQ(item->text(), QStringLiteral("&Design Report"));
    int shown = 0;
    TestSupport::WhenShown<ReportDesignWindow>([&shown](ReportDesignWindow& w) {
        ++shown;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Design Report"));
        EXPECT_FALSE(w.Designer()->SectionTexts().isEmpty());
        TestSupport::SaveScreenshot(&w, QStringLiteral("MainWin-DesignReport"));
        // Escape closes the window; the command that opened it returns only after that.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    item->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(printed.isEmpty());
    SwitchFlags::Set(SwitchSet{});
    // The switches alone do not change a menu already built, so it is refreshed again before
    // checking that it is hidden.
    window->RefreshMenus();
    EXPECT_FALSE(debug->menuAction()->isVisible()) << "only with -devenv";
}

TEST_F(MainWinPrintTest, ThePreviewToolbarOpensThePrintDialogAndTurnsThePages)
{
    OpenApplePie();
    window->show();
    command(QStringLiteral("PrintpreviewCmd"))->trigger();
    ASSERT_TRUE(inPreview());
    QToolBar* toolbar = window->PrintPreviewToolbar();
    // Gives the toolbar's widget for an action, so that the test clicks what a user clicks. A
    // missing action is reported with EXPECT, because ASSERT returns without a value and cannot be
    // used in a lambda that returns one.
    const auto button = [toolbar](const char* key) {
        QAction* action = toolbar->findChild<QAction*>(QLatin1String(key));
        EXPECT_NE(action, nullptr) << key;
        return toolbar->widgetForAction(action);
    };
    const auto action = [toolbar](const char* key) { return toolbar->findChild<QAction*>(QLatin1String(key)); };
    const int pages = report().PageCount();
    ASSERT_GT(pages, 1) << "the apple pie's report runs over more than one page";
    EXPECT_EQ(report().PreviewPage(), 1);
    EXPECT_FALSE(action("PreviousPage")->isEnabled());
    EXPECT_TRUE(action("NextPage")->isEnabled());
    QTest::mouseClick(button("NextPage"), Qt::LeftButton);
    EXPECT_EQ(report().PreviewPage(), 2);
    EXPECT_TRUE(action("PreviousPage")->isEnabled());
    // Page 2 is already showing, so pages - 2 clicks reach the last one: with 4 pages the loop
    // runs for 2 and 3 and ends on 4.
    for (int page = 2; page < pages; ++page)
        QTest::mouseClick(button("NextPage"), Qt::LeftButton);
    EXPECT_EQ(report().PreviewPage(), pages);
    EXPECT_FALSE(action("NextPage")->isEnabled());
    QTest::mouseClick(button("PreviousPage"), Qt::LeftButton);
    EXPECT_EQ(report().PreviewPage(), pages - 1);

    // "Print Options..." opens the print dialog of the preview; a choice
    // confirmed there rebuilds the preview without printing.
    int shown = 0;
    TestSupport::WhenShown<PrintDlg>([&shown](PrintDlg& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Preview"));
        ReportDesigner& d = *dialog.Designer();
        // The section is found by its text and not by a fixed row. indexOf gives -1 when it is
        // absent, and the check below then stops before a wrong row is toggled.
        const int row = static_cast<int>(d.SectionTexts().indexOf(QStringLiteral("Analysis Summary")));
        ASSERT_GE(row, 0);
        d.Sections()->setFocus();
        d.Sections()->setCurrentRow(row);
        // Space flips the check mark of the current row, which is why the focus and the row are
        // set first. The section is then missing from the rebuilt report's HTML.
        QTest::keyClick(d.Sections(), Qt::Key_Space);
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("MainWin-PrintPreviewDialog"));
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    QTest::mouseClick(button("PrintDialog"), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(report().Canvas().Html().contains(QStringLiteral("ANALYSIS SUMMARY")));
    EXPECT_TRUE(inPreview());

    // "Print" asks only for the printer and the copies.
    shown = 0;
    TestSupport::WhenShown<LabelPrintDialog>([&shown](LabelPrintDialog& dialog) {
        ++shown;
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    QTest::mouseClick(button("Print"), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(MainWinPrintTest, TheStressTestTogglesThePreview)
{
    // The stress test picks actions by name, so the name has to be listed as well as understood by
    // TestAction. Running it twice has to end in the normal layout, as the action is a toggle.
    EXPECT_TRUE(MainWin::TestActions().contains(QStringLiteral("PrintPreview")));
    window->TestAction(QStringLiteral("PrintPreview"));
    EXPECT_TRUE(window->IsPrintPreview());
    window->TestAction(QStringLiteral("PrintPreview"));
    ExpectNormalLayout("toggled twice");
}

}  // namespace
