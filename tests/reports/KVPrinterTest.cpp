// The report control over the sample database's apple pie: the deferred
// preview, printing through the print dialog and the label print dialog
// with the printers of a scripted machine, the report settings of a
// template, the page furniture, the utilities of the report sections, the
// screen view and files written by the report run.

#include "reports/KVPrinter.h"

#include "ApplePieReportFixture.h"

#include "controls/DBCC.h"
#include "controls/FocusBox.h"
#include "controls/KvTextBox.h"
#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "panes/WarningsCtl.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"
#include "platform/PageSetupDialog.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"
#include "reports/CopiesBox.h"
#include "reports/LabelPrintDialog.h"
#include "reports/PrintDlg.h"
#include "reports/ReportDesigner.h"
#include "reports/ReportDesignWindow.h"
#include "support/FakeClock.h"
#include "support/ModalWindows.h"
#include "support/ReportScreenshots.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPicture>
#include <QtPrintSupport/QPrinter>
#include <QDir>
#include <QFile>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace KVPrinterTests {

// Each test gets a freshly opened apple pie from the base fixture, and this class adds the
// observation points. The PageChanged count stands for builds of the report, the jobs list holds
// what reached the spooler, and the scripted messages hold what the user was told. Tests drive the
// report and compare these three, so an action that should do nothing is shown by a count that
// stays put.
class KVPrinterTest : public TestSupport::ApplePieReportFixture {
protected:
    // The sample has to be open before anything is connected, because the report is the signal's
    // sender. A fatal assertion inside OpenApplePie leaves just that helper, so HasFatalFailure is
    // asked here to stop before a report that was not set up is used.
    void SetUp() override
    {
        OpenApplePie(QStringLiteral("kvprinter"));
        if (HasFatalFailure())
            return;
        QObject::connect(report, &KVPrinter::PageChanged, [this] { ++pageChanges; });
        // The spooler hook records the job and returns true, so a print run ends in the jobs
        // vector and a test can read its device, copies and title.
        Printers::SetSpooler([this](const Printers::PrintJob& job) {
            jobs.push_back(job);
            return true;
        });
        // By default the page set-up answers as not confirmed, so a test that does not care about
        // it cannot be held up by a modal dialog. Tests of the set-up install their own function
        // over this one.
        Printers::SetPageSetupDialog([](QPrinter&, QWidget*) { return false; });
    }
    void TearDown() override
    {
        // The hooks are held by Printers and not by the fixture, and the spooler lambda captures
        // this object. They are cleared before the fixture goes away, or a later print would write
        // into a destroyed jobs vector.
        Printers::SetSpooler({});
        Printers::SetPageSetupDialog({});
        CloseApplePie();
    }

    // A message as shown, its line breaks read as blanks.
    QString Message(int i) const { return messages.Messages().at(i).text.simplified(); }
    // The texts are simplified in the same way as in Message, so a list can be compared with
    // one-line literals. The order is the order shown, which the tests of several warnings depend
    // on.
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const auto& m : messages.Messages())
            texts << m.text.simplified();
        return texts;
    }
    // The template number becomes a part of the settings path: with 12 the report's settings are
    // kept under Printing\12, with 13 under Printing\13.
    void SetTemplate(int32_t id) { window->DocC()->SetDataProperty(QStringLiteral("BasedOnTemplateID"), id); }
    QString Stored(const QString& section, const QString& key) const
    {
        return dbcc->GetUserSetting(section, key, QStringLiteral("<none>"), Win32API::VarType::String, false);
    }
    // Spreads the food-items grid's selection over three rows.
    void SelectRows()
    {
        // The selection runs from row 1 to row 3, so Row and RowSel differ until something
        // collapses it. A recalculation does so, which makes the pair SelectRows and
        // SelectionCancelled a cheap way to see whether a preview recalculated.
        GridModel& grid = window->FoodItemsGrid()->Grid();
        grid.Select(1, FoodItemsModel::kFoodCol, 3, FoodItemsModel::kFoodCol);
    }
    bool SelectionCancelled() const
    {
        const GridModel& grid = window->FoodItemsGrid()->Grid();
        return grid.RowSel() == grid.Row();
    }
    // Confirms the print dialog when it shows, after the step.
    void ConfirmPrintDialog(std::function<void(PrintDlg&)> step = {})
    {
        // This has to be called before the step that opens the dialog, because the print call does
        // not return while the dialog is open. The step is copied into the lambda, which runs
        // after this function has returned, and it runs before OK is clicked so that its changes
        // are the ones confirmed.
        TestSupport::WhenShown<PrintDlg>([this, step](PrintDlg& dialog) {
            // The expectations inside a step are not evaluated if the dialog does not open. The
            // count lets a test prove that it did.
            ++printDialogs;
            if (step)
                step(dialog);
            QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
        });
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // With no device name saved, the report settles on Office; tests choose HP-2 when they need to
    // see that a choice took effect.
    ScriptedPrinters printers{QStringList{QStringLiteral("Office"), QStringLiteral("HP-2")}};
    int pageChanges = 0;
    int printDialogs = 0;
    std::vector<Printers::PrintJob> jobs;
};

// ---- The deferred preview -------------------------------------------------------------------------

TEST_F(KVPrinterTest, APlainPreviewBuildsOnce400msAfterTheLastRequestWithoutRecalculating)
{
    // The timer is asked by hand through FireIfDue against a clock that the test moves, so the 400
    // ms are exact and nothing sleeps.
    TestSupport::FakeClock clock;
    SelectRows();
    report->PreviewDoc(false);
    EXPECT_EQ(pageChanges, 0);
    ASSERT_TRUE(report->UpdateTimer()->IsActive());
    EXPECT_EQ(report->UpdateTimer()->Interval(), 400);
    // After 300 ms the second request comes in, followed by another 399 ms. Without the restart
    // the timer would have been due at 400 ms of those 699; with it, one more millisecond
    // completes the wait and fires it.
    clock.Advance(0.3);
    EXPECT_FALSE(report->UpdateTimer()->FireIfDue());
    report->PreviewDoc(false);
    clock.Advance(0.399);
    EXPECT_FALSE(report->UpdateTimer()->FireIfDue()) << "the second request restarted the wait";
    EXPECT_EQ(pageChanges, 0);
    clock.Advance(0.001);
    EXPECT_TRUE(report->UpdateTimer()->FireIfDue());
    EXPECT_EQ(pageChanges, 1);
    EXPECT_FALSE(report->UpdateTimer()->IsActive());
    // The three selected rows are still selected, which a recalculation would have collapsed to
    // one.
    EXPECT_FALSE(SelectionCancelled()) << "no recalculation";
    EXPECT_GE(report->PageCount(), 1);
    clock.Advance(1);
    EXPECT_FALSE(report->UpdateTimer()->FireIfDue()) << "the timer runs once per start";
    EXPECT_EQ(pageChanges, 1);
}

// The counterpart of the deferred preview: the same selection is made, and this time it must be
// collapsed. PageChanged is counted straight after the call, with the clock standing still, so the
// build cannot have come from the timer.
TEST_F(KVPrinterTest, ThePreviewWithTheDefaultsBuildsAtOnceWithRecalculation)
{
    TestSupport::FakeClock clock;
    SelectRows();
    report->PreviewDoc();
    EXPECT_EQ(pageChanges, 1);
    EXPECT_FALSE(report->UpdateTimer()->IsActive());
    EXPECT_TRUE(SelectionCancelled());
    EXPECT_TRUE(report->Canvas().PreviewMode());
    EXPECT_FALSE(report->PreviewWidget()->isHidden());
    TestSupport::SaveReport(report->Canvas(), QStringLiteral("KVPrinter-ApplePie"));
    form->show();
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("KVPrinter-Preview"));
}

TEST_F(KVPrinterTest, WritingThePreviewPageRaisesPageChangedEvenForTheSamePage)
{
    // The second argument asks for the build at once, without the wait that PreviewDoc(false) has.
    // Many tests here use this form to get a finished report without recalculating the document
    // first.
    report->PreviewDoc(false, true);
    ASSERT_EQ(pageChanges, 1);
    report->SetPreviewPage(1);
    report->SetPreviewPage(1);
    // One signal comes from the build and one from each of the two writes, though the page was 1
    // throughout: 1 + 2 = 3. Listeners therefore cannot take the signal as proof that the page
    // number is a different one.
    EXPECT_EQ(pageChanges, 3);
    EXPECT_EQ(report->PreviewPage(), 1);
}

TEST_F(KVPrinterTest, WithoutAPrinterNeitherPreviewNorPrintBuilds)
{
    // A default-constructed source describes a machine with no printers. It replaces the scripted
    // one from the fixture for the rest of this test.
    Printers::SetSource(Printers::Source{});
    const struct {
        const char* call;
        std::function<void(KVPrinter&)> run;
        const char* message;
    } cases[] = {
        {"PreviewDoc", [](KVPrinter& r) { r.PreviewDoc(); }, "No printer is installed."},
        {"PreviewDoc deferred", [](KVPrinter& r) { r.PreviewDoc(false); }, "No printer is installed."},
        {"PrintDoc", [this](KVPrinter& r) { r.PrintDoc(form.get()); }, "Unable to print: no printer is installed."},
        {"PrintDoc, label dialog", [this](KVPrinter& r) { r.PrintDoc(form.get(), false); },
         "Unable to print: no printer is installed."},
    };
    // The messages are cleared for each call so that a count of one belongs to that call alone.
    // The deferred preview is refused when it is requested and not when it falls due, hence the
    // check that its timer was not started.
    for (const auto& c : cases) {
        messages.Clear();
        c.run(*report);
        ASSERT_EQ(messages.Count(), 1) << c.call;
        EXPECT_EQ(Message(0), QString::fromLatin1(c.message)) << c.call;
        EXPECT_FALSE(report->UpdateTimer()->IsActive()) << c.call;
    }
    EXPECT_EQ(pageChanges, 0);
    EXPECT_TRUE(report->Canvas().IsEmpty());
    EXPECT_TRUE(jobs.empty());
}

// ---- Printing -------------------------------------------------------------------------------------

TEST_F(KVPrinterTest, ThePrintDialogPrintsTheStoredCopiesOnTheChosenPrinter)
{
    // The step edits the report designer inside the dialog, and OK is what turns those edits into
    // stored settings. The print run then reads the copies and the printer back from the settings.
    ConfirmPrintDialog([](PrintDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
        dialog.Designer()->PrinterName()->setCurrentText(QStringLiteral("HP-2"));
        dialog.Designer()->Copies()->setText(QStringLiteral("3"));
    });
    report->PrintDoc(form.get());
    EXPECT_EQ(printDialogs, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].device, QStringLiteral("HP-2"));
    EXPECT_EQ(jobs[0].copies, 3);
    EXPECT_EQ(jobs[0].title, QStringLiteral("Apple pie"));
    EXPECT_EQ(report->Canvas().Copies(), 1) << "back to one copy after printing";
    // The printer chosen for this one print is also remembered in the Printing section, so it
    // becomes the printer of later reports.
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QString()),
              QStringLiteral("HP-2"));
    EXPECT_FALSE(report->PreviewWidget()->isHidden());
    EXPECT_TRUE(messages.Messages().empty()) << MessageTexts().join(QLatin1Char('/')).toStdString();
}

// Copies stored as no copies at the moment of printing (as a typed "00" is
// stored) print nothing, and the report keeps one copy.
TEST_F(KVPrinterTest, NoCopiesStoredPrintsNothingAndLeavesOneCopy)
{
    // The two rows reach the print run by different ways. The 00 is typed into the dialog and
    // confirmed, while the 0 is written into the settings during the build, after the dialog has
    // closed, so no check made by the dialog can stand in for the one made when printing.
    const struct {
        const char* stored;
        bool typed;
    } cases[] = {{"0", false}, {"00", true}};
    for (const auto& c : cases) {
        const QString copies = QString::fromLatin1(c.stored);
        QMetaObject::Connection storing;
        if (!c.typed) {
            // Stored while the report is built, after the dialog's OK.
            storing = QObject::connect(report, &KVPrinter::PageChanged, [this, copies] {
                report->SaveReportSetting(QString(), QStringLiteral("Copies"), copies);
            });
        }
        ConfirmPrintDialog([&c, copies](PrintDlg& dialog) {
            if (c.typed)
                dialog.Designer()->Copies()->setText(copies);
        });
        report->PrintDoc(form.get());
        // For the typed row the connection is empty and disconnecting it does nothing. For the
        // other row it is needed: a handler left in place would write 0 over the 00 typed in the
        // next round.
        QObject::disconnect(storing);
        // The setting is read as a string because 0 and 00 would be the same number. It shows that
        // refusing to print leaves the stored text as it was.
        EXPECT_EQ(report->GetReportSetting(QString(), QStringLiteral("Copies"), QStringLiteral("1"), Win32API::VarType::String), copies)
            << c.stored;
        EXPECT_TRUE(jobs.empty()) << c.stored;
        EXPECT_EQ(report->Canvas().Copies(), 1) << c.stored;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// Here no copies means one copy, unlike in the print dialog, where a stored 0 prints nothing. The
// second argument of PrintDoc selects this label dialog.
TEST_F(KVPrinterTest, TheLabelPrintDialogWithNoCopiesPrintsOneCopyOnThePrinterChosen)
{
    TestSupport::WhenShown<LabelPrintDialog>([](LabelPrintDialog& dialog) {
        EXPECT_EQ(dialog.PrinterName()->currentText(), QStringLiteral("Office")) << "the report's printer";
        dialog.PrinterName()->setCurrentText(QStringLiteral("HP-2"));
        dialog.Copies()->setText(QStringLiteral("0"));
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        // A click on a disabled button has no effect in Qt, so the handler is called directly.
        // That reaches the handler's own treatment of 0 copies, which ends in one copy being
        // printed.
        dialog.OKCmd_Click();
    });
    report->PrintDoc(form.get(), false);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].copies, 1);
    EXPECT_EQ(jobs[0].device, QStringLiteral("HP-2"));
    EXPECT_EQ(report->GetPrinterName(), QStringLiteral("HP-2"));
    EXPECT_EQ(report->Canvas().Copies(), 1);
    EXPECT_TRUE(messages.Messages().empty()) << MessageTexts().join(QLatin1Char('/')).toStdString();

    // Cancelled: nothing is built or printed.
    pageChanges = 0;
    TestSupport::WhenShown<LabelPrintDialog>(
        [](LabelPrintDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    // Escape closes the dialog without confirming. The build count was set to zero just before,
    // and the jobs vector still holds the one job from the first half, so both numbers must stand
    // still.
    report->PrintDoc(form.get(), false);
    EXPECT_EQ(pageChanges, 0);
    EXPECT_EQ(jobs.size(), 1u);
}

// The user's printer is listed by the spooler but cannot be selected: the
// report is laid out elsewhere, the user is told why, and nothing prints.
TEST_F(KVPrinterTest, AReportLaidOutOnAnotherPrinterThanTheSavedOneIsNotPrinted)
{
    Printers::Source machine = Printers::FromQueues({QStringLiteral("Office")}, {}, {QStringLiteral("HP-1")}, QString());
    Printers::SetSource(machine);
    // The saved name is what makes HP-1 the user's printer. Without it the report would start out
    // on Office, and there would be no difference between the wanted and the used printer to
    // detect.
    Win32API::SaveSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QStringLiteral("HP-1"));
    ConfirmPrintDialog([](PrintDlg& dialog) {
        EXPECT_EQ(dialog.Designer()->PrinterName()->currentText(), QStringLiteral("HP-1"));
    });
    report->PrintDoc(form.get());
    EXPECT_TRUE(jobs.empty());
    // Two messages come from two stages. Laying out the report falls back from HP-1 to Office and
    // says so first; the print step then compares the printer in use with the saved one and gives
    // up, which leaves no job.
    ASSERT_EQ(messages.Count(), 2) << MessageTexts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Message(0), QStringLiteral("Unable to use printer 'HP-1'. %1 will use 'Office' instead. "
                                         "This device does not exist or is unavailable.")
                              .arg(GlobalX::GetAppTitle()));
    EXPECT_EQ(Message(1), QStringLiteral("Unable to connect to printer 'HP-1'. "
                                         "Check the printer exists and is accessible on your network."));
    EXPECT_EQ(report->GetPrinterName(), QStringLiteral("Office"));
}

TEST_F(KVPrinterTest, WithoutABoundWindowTheDialogsSayTheDataSourceIsInvalid)
{
    // In preview, so that the design dialogs apply no page settings first.
    report->PreviewDoc(false, true);
    // A null window is a condition these three commands answer with a message. BuildReport treats
    // the same condition as fatal, so the check in the commands has to come before they get as far
    // as a build.
    report->SetDoc(nullptr);
    const struct {
        const char* call;
        std::function<void(KVPrinter&)> run;
    } cases[] = {
        {"PrintDoc", [this](KVPrinter& r) { r.PrintDoc(form.get()); }},
        {"ShowPrintDlg", [](KVPrinter& r) { r.ShowPrintDlg(); }},
        {"ShowReportDesignerWindow", [](KVPrinter& r) { r.ShowReportDesignerWindow(); }},
    };
    for (const auto& c : cases) {
        messages.Clear();
        c.run(*report);
        ASSERT_EQ(messages.Count(), 1) << c.call;
        EXPECT_EQ(Message(0), QStringLiteral("DataSource property is invalid.")) << c.call;
    }
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(jobs.empty());
}

// Confirming the window stores the setting, rebuilds the preview and so carries the value to the
// canvas. The three expectations after it follow that path: one PageChanged, Collate of 1 on the
// canvas, and True in the settings.
TEST_F(KVPrinterTest, TheReportDesignWindowConfirmedInPreviewRebuildsThePreview)
{
    form->show();
    report->PreviewDoc(false, true);
    ASSERT_TRUE(report->Preview());
    pageChanges = 0;
    TestSupport::WhenShown<ReportDesignWindow>([](ReportDesignWindow& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Design Report"));
        EXPECT_TRUE(window.OKCmd()->isEnabled());
        window.Designer()->Collate()->setChecked(true);
        TestSupport::SaveScreenshot(&window, QStringLiteral("KVPrinter-DesignReport"));
        QTest::mouseClick(window.OKCmd(), Qt::LeftButton);
    });
    report->ShowReportDesignerWindow();
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(report->Canvas().Collate(), 1);
    EXPECT_EQ(report->GetReportSetting(QString(), QStringLiteral("Collate"), QStringLiteral("x"), Win32API::VarType::Boolean),
              QStringLiteral("True"));

    // The print dialog in preview is captioned so; Cancel stores nothing
    // and builds nothing.
    TestSupport::WhenShown<PrintDlg>([](PrintDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Preview"));
        dialog.Designer()->Collate()->setChecked(false);
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("KVPrinter-PrintDialog"));
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    // The dialog's Collate box is cleared before Cancel is clicked, so there is a change to throw
    // away. The build count stays at the 1 of the confirmed design window, and the stored value
    // stays True.
    report->ShowPrintDlg();
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(report->GetReportSetting(QString(), QStringLiteral("Collate"), QStringLiteral("x"), Win32API::VarType::Boolean),
              QStringLiteral("True"));
}

// ---- Settings -------------------------------------------------------------------------------------

TEST_F(KVPrinterTest, TheSettingsOfATemplateLiveUnderItsPath)
{
    // The path is put together from the registry key, the template number and the optional
    // section. With the key at its default, the Copies setting lands in Printing\12 and the
    // Allergens setting in Printing\12\Sections.
    SetTemplate(12);
    report->SaveReportSetting(QString(), QStringLiteral("Copies"), QStringLiteral("2"));
    report->SaveReportSetting(QStringLiteral("Sections"), QStringLiteral("Allergens"), QStringLiteral("False"));
    EXPECT_EQ(Stored(QStringLiteral("Printing\\12"), QStringLiteral("Copies")), QStringLiteral("2"));
    EXPECT_EQ(Stored(QStringLiteral("Printing\\12\\Sections"), QStringLiteral("Allergens")), QStringLiteral("False"));

    // From here reads try LABEL\12 first, then Printing\12, then the caller's default, while
    // writes go to LABEL\12 alone. So Allergens first reads False from the plain section; after
    // True is saved for the label it reads True, and the plain section still holds False.
    report->SetRegKey(QStringLiteral("LABEL"));
    const auto read = [this](const char* key) {
        return report->GetReportSetting(QStringLiteral("Sections"), QString::fromLatin1(key), QStringLiteral("True"),
                                        Win32API::VarType::Boolean);
    };
    EXPECT_EQ(read("Allergens"), QStringLiteral("False")) << "nothing under LABEL: the plain value";
    EXPECT_EQ(read("Graphs"), QStringLiteral("True")) << "nothing at all: the caller's default";
    report->SaveReportSetting(QStringLiteral("Sections"), QStringLiteral("Allergens"), QStringLiteral("True"));
    EXPECT_EQ(Stored(QStringLiteral("LABEL\\12\\Sections"), QStringLiteral("Allergens")), QStringLiteral("True"));
    EXPECT_EQ(Stored(QStringLiteral("Printing\\12\\Sections"), QStringLiteral("Allergens")), QStringLiteral("False"));
    EXPECT_EQ(read("Allergens"), QStringLiteral("True"));

    // Another template shares nothing.
    SetTemplate(13);
    EXPECT_EQ(read("Allergens"), QStringLiteral("True"));
    // Template 12 has 2 copies stored, so an answer of 1 can come from nowhere but the caller's
    // default. This is the stronger of the two checks, because True was also the value stored for
    // the label of template 12.
    EXPECT_EQ(report->GetReportSetting(QString(), QStringLiteral("Copies"), QStringLiteral("1"), Win32API::VarType::Integer),
              QStringLiteral("1"));
}

// A stored text that is neither True nor False counts as missing, and then the default of whoever
// reads it decides. For maybe, the canvas ends with Collate 1, the same as with nothing stored,
// while a reader that passes False gets False.
TEST_F(KVPrinterTest, StoredBooleansAreReadAsTrueFalseOrTheDefault)
{
    SetTemplate(12);
    const struct {
        const char* stored;  // nullptr: nothing stored
        int collation;
        const char* readWithFalse;
    } cases[] = {
        {nullptr, 1, "False"},
        {"False", 0, "False"},
        {"True", 1, "True"},
        {"maybe", 1, "False"},
    };
    // The row with nothing stored has to stay first. The later rows write the same key one after
    // the other and none of them removes it.
    for (const auto& c : cases) {
        if (c.stored)
            report->SaveReportSetting(QString(), QStringLiteral("Collate"), QString::fromLatin1(c.stored));
        report->PreviewDoc(false, true);
        const char* shown = c.stored ? c.stored : "missing";
        EXPECT_EQ(report->Canvas().Collate(), c.collation) << shown;
        EXPECT_EQ(report->GetReportSetting(QString(), QStringLiteral("Collate"), QStringLiteral("False"), Win32API::VarType::Boolean),
                  QString::fromLatin1(c.readWithFalse))
            << shown;
    }
}

// The device name follows the same precedence as the report settings, the variant's section before
// the plain one, but has no template number in its path. It is kept through Win32API settings, not
// in the database's user settings.
TEST_F(KVPrinterTest, TheDeviceNameOfTheVariantSectionWinsOverThePlainOne)
{
    Win32API::SaveSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QStringLiteral("Office"));
    report->SetRegKey(QStringLiteral("LABEL"));
    EXPECT_EQ(report->GetSavedDeviceName(), QStringLiteral("Office"));
    Win32API::SaveSetting(QStringLiteral("LABEL"), QStringLiteral("DeviceName"), QStringLiteral("HP-2"));
    EXPECT_EQ(report->GetSavedDeviceName(), QStringLiteral("HP-2"));
    report->PreviewDoc(false, true);
    EXPECT_EQ(report->GetPrinterName(), QStringLiteral("HP-2"));
    // Saving writes to the section of the current key, so it replaces the HP-2 under LABEL by
    // Office.
    report->SaveDeviceName(QStringLiteral("Office"));
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("LABEL"), QStringLiteral("DeviceName"), QString()),
              QStringLiteral("Office"));
    EXPECT_TRUE(messages.Messages().empty());
}

// One refused value must not stop the ones after it. The left margin of 720 twips, half an inch,
// is stored between two bad values and is still applied.
TEST_F(KVPrinterTest, PageValuesThePrinterRefusesAreWarnedOfInOrderAndTheOthersApplied)
{
    SetTemplate(12);
    report->SaveReportSetting(QString(), QStringLiteral("MarginBottom"), QStringLiteral("999999"));
    report->SaveReportSetting(QString(), QStringLiteral("MarginLeft"), QStringLiteral("720"));
    report->SaveReportSetting(QString(), QStringLiteral("Orientation"), QStringLiteral("5"));
    ReportCanvas& canvas = report->vsPrinterCtlA();
    // The margin is read before the settings are applied, because the printer's own value is what
    // must survive the refusal. The 999999 twips stored would be over 690 inches, far more than
    // the paper has.
    const double bottom = canvas.MarginBottom();
    report->ApplyPrinterSettings(canvas);
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("Unable to set bottom margin."),
                                           QStringLiteral("Unable to set orientation.")}));
    EXPECT_EQ(canvas.MarginBottom(), bottom);
    EXPECT_EQ(canvas.MarginLeft(), 720);
    EXPECT_EQ(canvas.PageOrientation(), ReportCanvas::Portrait);
}

TEST_F(KVPrinterTest, ThePageSetUpIsSavedForTheTemplateOnlyWhenConfirmed)
{
    SetTemplate(12);
    // The round that is not confirmed comes first, since the confirmed one leaves values behind
    // that would hide a wrongly stored one.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        Printers::SetPageSetupDialog([confirmed](QPrinter& printer, QWidget*) {
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Point);
            return confirmed;
        });
        report->ShowPageSetupDlg();
        EXPECT_EQ(Stored(QStringLiteral("Printing\\12"), QStringLiteral("Orientation")),
                  confirmed ? QStringLiteral("1") : QStringLiteral("<none>"));
        // The dialog function sets 25 points on each side, and a point is 20 twips, so 500 is
        // stored. Landscape is stored as 1.
        EXPECT_EQ(Stored(QStringLiteral("Printing\\12"), QStringLiteral("MarginTop")),
                  confirmed ? QStringLiteral("500") : QStringLiteral("<none>"));
    }
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("Printing"), QStringLiteral("DeviceName"), QString()),
              QStringLiteral("Office"));
    EXPECT_EQ(pageChanges, 0) << "no preview to rebuild";
}

// A paper of the user's own size has no code a canvas can take again: the
// set-up stores no paper size for it, and a canvas reading the settings
// back keeps the default paper without a word; a stored code of no paper
// (as an older set-up stored the user's own size) reads the same way.
TEST_F(KVPrinterTest, APaperOfTheUsersOwnSizeIsNotStoredAndReadsBackAsTheDefault)
{
    SetTemplate(12);
    const QString section = QStringLiteral("Printing\\12");
    Printers::SetPageSetupDialog([](QPrinter& printer, QWidget*) {
        printer.setPageSize(QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QStringLiteral("Label roll")));
        return true;
    });
    report->ShowPageSetupDlg();
    // The choice does reach the canvas in memory, where such a paper is reported as 256. What is
    // kept back is only the stored form, because the number alone cannot give the 100 by 150 mm
    // back.
    EXPECT_EQ(report->vsPrinterCtlA().PaperSize(), 256) << "the canvas prints on the size chosen";
    EXPECT_EQ(Stored(section, QStringLiteral("PaperSize")), QString());
    EXPECT_NE(Stored(section, QStringLiteral("MarginTop")), QStringLiteral("<none>")) << "the rest is stored";
    for (const char* stored : {"", "256", "9999"}) {
        SCOPED_TRACE(stored);
        report->SaveReportSetting(QString(), QStringLiteral("PaperSize"), QString::fromLatin1(stored));
        // Each round applies the settings to a new canvas, so a paper taken over in an earlier
        // round cannot pass for the result. The expected size is taken from another untouched
        // canvas, which keeps the test independent of what the default paper is.
        ReportCanvas canvas;
        report->ApplyPrinterSettings(canvas);
        EXPECT_EQ(canvas.PaperSize(), ReportCanvas().PaperSize());
    }
    EXPECT_TRUE(messages.Messages().empty()) << MessageTexts().join(QLatin1Char('/')).toStdString();
}

// File > Page Setup as a user meets it, on the program's own dialog: US
// Letter chosen and confirmed is stored; the dialog opened again shows
// Letter, the orientation and the margins in use, and Cancel after changing
// them stores nothing.
TEST_F(KVPrinterTest, PageSetupShowsThePaperInUseAndCancelKeepsWhatIsStored)
{
    SetTemplate(12);
    // Clearing the hook brings back the program's own dialog in place of the function from SetUp,
    // which would answer as not confirmed without showing anything.
    Printers::SetPageSetupDialog({});
    TestSupport::WhenShown<PageSetupDialog>([](PageSetupDialog& dialog) {
        QComboBox* paper = dialog.Paper();
        const int letter = paper->findText(QPageSize(QPageSize::Letter).name());
        ASSERT_GE(letter, 0);
        paper->setFocus();
        // The arrow keys move the list one entry at a time, down when Letter lies further on and
        // up when it lies before the current one. The test therefore does not depend on which
        // paper the dialog starts with, and the choice is made by keyboard as a user would.
        while (paper->currentIndex() != letter)
            QTest::keyClick(paper, paper->currentIndex() < letter ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(dialog.Landscape(), Qt::LeftButton);
        QDoubleSpinBox* top = dialog.Margin(PageSetupDialog::Top);
        top->setFocus();
        top->selectAll();
        QTest::keyClicks(top, QStringLiteral("20"));
        // Tab takes the focus out of the box, which finishes the entry and has the spin box write
        // 20 in its own format, 20.0.
        QTest::keyClick(top, Qt::Key_Tab);
        EXPECT_EQ(top->text(), QStringLiteral("20.0")) << "the margin as typed";
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("PageSetupDialog"));
        dialog.accept();
    });
    report->ShowPageSetupDlg();
    const QString section = QStringLiteral("Printing\\12");
    ASSERT_EQ(Stored(section, QStringLiteral("PaperSize")), QStringLiteral("1")) << "Letter";
    // The stored top margin is kept as text so that it can be compared unchanged after the
    // cancelled second round.
    const QString top = Stored(section, QStringLiteral("MarginTop"));
    ASSERT_EQ(Stored(section, QStringLiteral("Orientation")), QStringLiteral("1"));

    QString shownPaper;
    bool shownLandscape = false;
    // What the dialog showed is copied to variables of the test and checked after it has closed.
    // Capturing by reference works because the dialog is modal and the variables outlive the call.
    // An empty shownPaper would also reveal that the dialog never opened.
    TestSupport::WhenShown<PageSetupDialog>([&](PageSetupDialog& dialog) {
        shownPaper = dialog.Paper()->currentText();
        shownLandscape = dialog.Landscape()->isChecked();
        const double metricTop = dialog.Margin(PageSetupDialog::Top)->value();
        // Taken as millimetres, 20 is about 1133.9 twips. Settings hold whole twips, so the value
        // read back cannot be expected to be exactly 20, and a tolerance is allowed.
        EXPECT_NEAR(metricTop, 20.0, 0.2) << "the margin in use, to the twip stored";
        // Paper and margin are both changed before the dialog is rejected. If Cancel stored them,
        // Letter and the remembered margin would be gone.
        dialog.Paper()->setCurrentIndex(dialog.Paper()->findText(QPageSize(QPageSize::A4).name()));
        dialog.Margin(PageSetupDialog::Top)->setValue(5);
        dialog.reject();
    });
    report->ShowPageSetupDlg();
    EXPECT_EQ(shownPaper, QPageSize(QPageSize::Letter).name());
    EXPECT_TRUE(shownLandscape);
    EXPECT_EQ(Stored(section, QStringLiteral("PaperSize")), QStringLiteral("1")) << "Cancel keeps Letter";
    EXPECT_EQ(Stored(section, QStringLiteral("MarginTop")), top);
}

// ---- Page furniture -------------------------------------------------------------------------------

TEST_F(KVPrinterTest, TheFooterCutsLongTitlesAndKeepsPerCentSigns)
{
    TestSupport::FakeClock clock;
    // The date is fixed so that the middle part can be compared as text.
    clock.today = QDate(2026, 12, 18);
    const QString date = QStringLiteral("18-Dec-26");
    const struct {
        QString title;
        QString footerTitle;
    } cases[] = {
        {QString(36, QLatin1Char('a')), QString(30, QLatin1Char('a')) + QStringLiteral("...")},
        {QString(35, QLatin1Char('b')), QString(35, QLatin1Char('b'))},
        {QStringLiteral("Pie 50% less sugar"), QStringLiteral("Pie 50%% less sugar")},
    };
    for (const auto& c : cases) {
        report->SetTitle(c.title);
        ReportCanvas& canvas = report->vsPrinterCtlA();
        report->SetReportFooter(canvas);
        EXPECT_EQ(canvas.Footer(), c.footerTitle + QLatin1Char('|') + date + QStringLiteral("| Page %d"))
            << c.title.toStdString();
    }
    // The last title of the table is still set when the preview is built. The words on the page
    // hold a single per cent sign after 50, so the doubled one is resolved when the footer is
    // written.
    report->PreviewDoc(false, true);
    const QStringList words = report->Canvas().PageWords(1);
    EXPECT_TRUE(words.contains(QStringLiteral("50%"))) << words.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("1"))) << "the page number at the right";
}

// The test writes the two paragraphs itself and builds no report. A further text on the pages can
// therefore come only from what the report adds to its canvas as pages are made, and it must be
// there on page 2 as well as on page 1.
TEST_F(KVPrinterTest, TheAnalysedWithLineIsOnEveryPageOfTheSecondProductOnly)
{
    for (const bool menuvale : {true, false}) {
        SetProductString(menuvale ? QStringLiteral("MV") : QString());
        ReportCanvas& canvas = report->vsPrinterCtlA();
        canvas.StartDoc();
        canvas.Paragraph(QStringLiteral("one"));
        canvas.NewPage();
        canvas.Paragraph(QStringLiteral("two"));
        canvas.EndDoc();
        ASSERT_EQ(canvas.PageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            bool found = false;
            // The result is gathered over all texts of the page, since the position of the line
            // among them does not matter. The angle is part of the condition, so an upright text
            // with the same opening would not count.
            for (const ReportCanvas::PlacedText& text : canvas.PageTexts(page))
                found = found || (text.text.startsWith(QStringLiteral("Analysed with")) && text.angle == 900);
            EXPECT_EQ(found, menuvale) << "page " << page << (menuvale ? " of the second product" : "");
        }
        if (menuvale)
            TestSupport::SaveReport(canvas, QStringLiteral("KVPrinter-AnalysedWith"));
    }
    SetProductString(QString());
}

TEST(KVPrinterCaseStyle, TheReportAndTheLabelStyleTextsAlike)
{
    // The sample mixes its cases so that each style gives a visibly different result: lower case,
    // upper case, a capital at the start, and a capital for each word. The values 4 and -1 fall
    // outside these four and leave the text as it was.
    const struct {
        int32_t style;
        const char* styled;
    } cases[] = {
        {0, "fresh apple pie"}, {1, "FRESH APPLE PIE"}, {2, "Fresh apple pie"},
        {3, "Fresh Apple Pie"}, {4, "fResh APPLE pie"}, {-1, "fResh APPLE pie"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("fResh APPLE pie");
        // The function changes its argument and also returns the text. Callers such as the screen
        // view test ignore the result and go on with the argument, so both are checked.
        EXPECT_EQ(KVPrinter::ApplyCaseStyle(text, c.style), QString::fromLatin1(c.styled)) << c.style;
        EXPECT_EQ(text, QString::fromLatin1(c.styled)) << "styled in place";
    }
}

// ---- Utilities ------------------------------------------------------------------------------------

TEST(KVPrinterMarkedText, BracesMarkBoldRunsOfOneParagraph)
{
    // An opening brace turns bold on, a closing one turns it off, and neither is printed. They do
    // not nest: in a {b {c} d the first closing brace already ends the bold run. In a } b the
    // blanks on both sides of the dropped brace stay, giving two.
    const struct {
        const char* name;
        const char* text;
        const char* html;
    } cases[] = {
        {"one word in braces", "a {b} c", "<p>a <b>b</b> c</p>"},
        {"a second opening brace keeps bold on", "a {b {c} d", "<p>a <b>b c</b> d</p>"},
        {"a lone closing brace is dropped", "a } b", "<p>a  b</p>"},
        {"empty", "", "<p></p>"},
    };
    for (const auto& c : cases) {
        ReportCanvas canvas;
        canvas.StartDoc();
        KVPrinter::PrintMarkedText(canvas, QString::fromLatin1(c.text));
        canvas.EndDoc();
        const QString html = canvas.Html();
        EXPECT_TRUE(html.contains(QString::fromLatin1(c.html))) << c.name << ": " << html.toStdString();
        // Switching the font within the text must not begin a new paragraph. Afterwards the canvas
        // has to be back at plain type and no space before, or the text printed next would inherit
        // them.
        EXPECT_EQ(html.count(QStringLiteral("<p")), 1) << c.name;
        EXPECT_FALSE(canvas.Font().bold) << c.name;
        EXPECT_EQ(canvas.SpaceBefore(), 0) << c.name;
    }
}

// Regions are marked after their content was written, and the report remembers where the last mark
// ended. Content and marks must therefore alternate in page order, as they do here.
TEST_F(KVPrinterTest, AnUnnamedRegionWithNoContentIsNotRegisteredANamedOneAlways)
{
    ReportCanvas& canvas = report->vsPrinterCtlA();
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Nutrition information"));
    const double y = canvas.CurrentY();
    // Nothing has been written since y was read, so this region would have no height. With no name
    // it is dropped, yet RegionTop still moves to y for the next mark.
    report->MarkRegion(canvas, QString(), 2000, y, -1);
    EXPECT_EQ(report->RegionTop(), y);
    EXPECT_EQ(canvas.RegionAt(canvas.MarginLeft() + 10, y - 10), QString());
    report->MarkRegion(canvas, QStringLiteral("Empty"), 2000, y, -1);
    canvas.Paragraph(QStringLiteral("Energy"));
    // No top is given this time, just -1. The region still covers y + 10, within the Energy line
    // that was written since the previous mark, and RegionTop then moves on to the current
    // position.
    report->MarkRegion(canvas, QStringLiteral("Panel"), 2000, -1, -1);
    canvas.EndDoc();
    EXPECT_TRUE(canvas.SelectRegion(QStringLiteral("Empty"))) << "a region of no height";
    EXPECT_EQ(canvas.SelectedRegion().height(), 0);
    EXPECT_EQ(canvas.RegionAt(canvas.MarginLeft() + 10, y + 10), QStringLiteral("Panel"));
    EXPECT_EQ(report->RegionTop(), canvas.CurrentY());

    // The focus box frames a region under the mouse.
    form->show();
    canvas.SetPreviewMode(true);
    report->PreviewWidget()->Refresh();
    // The point passed is in the canvas's own coordinates, the same ones that RegionAt answered
    // with Panel above.
    report->HighlightRegionAt(canvas, static_cast<int32_t>(canvas.MarginLeft() + 10), static_cast<int32_t>(y + 10));
    EXPECT_EQ(report->HighlightedRegion(), QStringLiteral("Panel"));
    // Qt calls a widget visible only when its parents are shown too, which is why the form was
    // shown before the region was highlighted.
    EXPECT_TRUE(report->FocusBox()->isVisible());
    EXPECT_GT(report->FocusBox()->width(), 0);
}

TEST(KVPrinterReferenceCells, ARowGainsTheReferenceAndItsPerCent)
{
    nutrient protein;
    protein.DecimalPlaces = 1;
    // The row gets two cells, the reference in the nutrient's decimal places and the value as a
    // share of it: 50 of 200 gives 200.0 and 25%. With -32 as the reference both cells stay empty;
    // with -32 as the value just the percentage does. The separators are written in each case, so
    // the columns keep their places.
    const struct {
        float value, reference;
        const char* cells;
    } cases[] = {
        {50, 200, "|200.0|25%"},
        {50, -32, "||"},
        {-32, 200, "|200.0|"},
    };
    for (const auto& c : cases) {
        QString row = QStringLiteral("Protein");
        KVPrinter::AppendReferenceCells(row, protein, c.value, c.reference);
        EXPECT_EQ(row, QStringLiteral("Protein") + QString::fromLatin1(c.cells)) << c.value << "/" << c.reference;
    }
}

TEST(KVPrinterZoom, TheZoomFollowsThePageCount)
{
    const struct {
        int pages;
        int zoomMode;
    } cases[] = {{0, ReportCanvas::ZoomWholePage}, {1, ReportCanvas::ZoomPercent}, {2, ReportCanvas::ZoomTwoPages},
                 {3, ReportCanvas::ZoomWholePage}};
    for (const auto& c : cases) {
        ReportCanvas canvas;
        // The canvas starts at 50 per cent, so that the 100 expected for a single page can only
        // have been set by SetPreviewZoom.
        canvas.SetZoom(50);
        canvas.SetZoomMode(ReportCanvas::ZoomTwoPages);
        if (c.pages > 0) {
            canvas.StartDoc();
            // Starting the document already opens its first page, so the loop adds one page fewer
            // than wanted.
            for (int page = 1; page < c.pages; ++page)
                canvas.NewPage();
            canvas.EndDoc();
        }
        ASSERT_EQ(canvas.PageCount(), c.pages);
        // The empty canvas starts from a different mode than the others, and must still end up
        // showing the whole page.
        if (c.pages == 0)
            canvas.SetZoomMode(ReportCanvas::ZoomPercent);
        KVPrinter::SetPreviewZoom(canvas);
        EXPECT_EQ(canvas.ZoomMode(), c.zoomMode) << c.pages << " pages";
        if (c.pages == 1)
            EXPECT_EQ(canvas.Zoom(), 100);
    }
}

TEST_F(KVPrinterTest, TheNutrientListHoldsThePlaceholderAndTheNutrientsEnabledForView)
{
    QVector<int32_t> list;
    report->GetNutrientList(list, true, false);
    // More than one entry is required here, because the second half proves something only if there
    // were nutrients to lose.
    ASSERT_GT(list.size(), 1);
    EXPECT_EQ(list[0], 0);
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    ASSERT_TRUE(catalogue);
    // The flags are switched off on the nutrients of the window's own catalogue, the objects the
    // report consults, so nothing has to be passed to it.
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsEnabledForView = false;
    report->GetNutrientList(list, true, true);
    // The vector still held the first result when it was passed again. That just the leading 0
    // remains shows that it is emptied and not added to.
    EXPECT_EQ(list, QVector<int32_t>{0});
}

// ---- The report run -------------------------------------------------------------------------------

TEST_F(KVPrinterTest, TheDocumentReportHoldsTheTitleBlockSectionsAndFooter)
{
    // An empty title is what makes the build take over the document's name. Once filled it is no
    // longer empty, which is why renaming the document to Pear pie further down leaves the title
    // alone.
    report->SetTitle(QString());
    report->PreviewDoc(false, true);
    EXPECT_EQ(report->Title(), QStringLiteral("Apple pie")) << "the document's name";
    const ReportCanvas& canvas = report->Canvas();
    const QString html = canvas.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Apple pie</b>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("ANALYSIS SUMMARY"))) << html.toStdString();
    EXPECT_TRUE(canvas.Footer().startsWith(QStringLiteral("Apple pie|")));
    // Page 1 is framed above the footer, later pages above and below.
    EXPECT_EQ(canvas.PageFrameSetting(),
              canvas.PageCount() == 1 ? ReportCanvas::FrameAboveFooter : ReportCanvas::FrameBoth);
    EXPECT_EQ(canvas.PageTexts(1).front().font.name, QStringLiteral("Arial"));
    TestSupport::SaveReport(canvas, QStringLiteral("KVPrinter-DocumentReport"));
    // The title stays when the document's name changes.
    window->SetDocName(QStringLiteral("Pear pie"));
    report->PreviewDoc(false, true);
    EXPECT_EQ(report->Title(), QStringLiteral("Apple pie"));
}

TEST_F(KVPrinterTest, TheThirdReportTypeIsTheDocumentReportWithAnInchAtTheBottom)
{
    report->SetReportType(KVPrinter::DocumentReportInchBottom);
    report->PreviewDoc(false, true);
    // The margin is in twips, 1440 to the inch.
    EXPECT_EQ(report->Canvas().MarginBottom(), 1440);
    EXPECT_TRUE(report->Canvas().Html().contains(QStringLiteral("ANALYSIS SUMMARY")));
}

// The title block of a label sheet: one left-aligned column whose rows are
// the label's name and its description, as the label shows them.
TEST_F(KVPrinterTest, ALabelSheetTitleHoldsTheNameAndTheDescriptionShown)
{
    window->DocC()->SetLabelName(QStringLiteral("Apple Pie Deluxe"));
    window->DocC()->SetLabelDescription(QStringLiteral("Golden crust"));
    const struct {
        bool title, description;
        QStringList rows;
    } cases[] = {
        {true, true, {QStringLiteral("Apple Pie Deluxe"), QStringLiteral("Golden crust")}},
        {true, false, {QStringLiteral("Apple Pie Deluxe")}},
        {false, true, {QStringLiteral("Golden crust")}},
    };
    // The report is not handed this LabelSpec. The two switches reach it through the document that
    // both are bound to, so they must be set before the preview is built.
    for (const auto& c : cases) {
        LabelSpec label;
        label.SetDoc(window->DocC());
        label.SetShowTitle(c.title);
        label.SetShowLabelDescription(c.description);
        ReportCanvas sheet;
        // The label model lives while the report runs.
        const QMetaObject::Connection during = QObject::connect(report, &KVPrinter::PageChanged, [this, &sheet] {
            sheet.StartDoc();
            report->PrintLabelSheetTitle(sheet, false, 4000);
            sheet.EndDoc();
        });
        // The build raises PageChanged, and the handler above prints the title block into a
        // separate sheet. That sheet holds nothing else, so its table rows can be counted.
        report->SetReportType(KVPrinter::LabelSheet);
        report->PreviewDoc(false, true);
        // The handler refers to the sheet of this round, which is destroyed at the end of the loop
        // body. It has to be disconnected first, or the next build would write to it.
        QObject::disconnect(during);
        const QString html = sheet.Html();
        // Counting the rows shows that a part switched off leaves no empty row behind. The texts
        // are compared without regard to case, so the label's case style has no influence.
        EXPECT_EQ(html.count(QStringLiteral("<tr")), c.rows.size()) << html.toStdString();
        for (const QString& row : c.rows)
            EXPECT_TRUE(html.contains(row, Qt::CaseInsensitive)) << row.toStdString() << " in " << html.toStdString();
    }
}

TEST_F(KVPrinterTest, AScreenViewLabelIsAsTallAsItsContentAndAsWideAsThePanel)
{
    report->SetReportType(KVPrinter::LabelSheet);
    // The screen view is allowed for a label sheet; with the document report the same switch ends
    // the program. The type is therefore set along with it before the build.
    report->SetIsScreenView(true);
    report->PreviewDoc(false, true);
    const ReportCanvas& canvas = report->Canvas();
    ASSERT_EQ(canvas.PageCount(), 1);
    EXPECT_EQ(canvas.Device(), ReportCanvas::kDisplayDevice);
    EXPECT_EQ(canvas.PageSize(1).height(), report->MeasuredHeight());
    // The panel's columns in the label's font: the nutrient names in their
    // case, two quantity columns (the daily intakes hidden), and margins.
    LabelSpec label;
    label.SetDoc(window->DocC());
    ReportCanvas measure;
    // The expected width is measured on a canvas with the label's own font, since the same words
    // have another width in another font.
    measure.SetFont({label.FontNAme(), label.FontSize(), label.FontBold(), label.FontItalic()});
    QString nutrientName = QStringLiteral("Carbohydrate");
    // The case style is applied before measuring because capitals are wider than small letters.
    KVPrinter::ApplyCaseStyle(nutrientName, label.NutrientCase());
    // The sum below counts one name column and two quantity columns. With daily intakes shown it
    // would no longer describe the panel, so this is checked first.
    ASSERT_FALSE(window->IsShowDIInNIP());
    const double panel = KVPrinter::TextWidthOf(measure, nutrientName + QStringLiteral("     x")) +
                         2 * KVPrinter::TextWidthOf(measure, QStringLiteral("Average Quantity     "));
    EXPECT_EQ(canvas.PageSize(1).width(), panel + 100);
    EXPECT_TRUE(report->MeasuringWidget()->isHidden());
    TestSupport::SaveReport(canvas, QStringLiteral("KVPrinter-ScreenView"));
}

TEST_F(KVPrinterTest, AReportTypeOutsideTheThreeEndsTheProgram)
{
    // The three types are numbered from 0, so 3 is the first number beyond them. In the tests the
    // end of the program arrives as a ProcessEnded exception, and the signature recorded by WER
    // tells which check caused it.
    report->SetReportType(3);
    EXPECT_THROW(report->PreviewDoc(false, true), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("A-KVP991"))) << WER::Signature().toStdString();
}

TEST_F(KVPrinterTest, AScreenViewOfADocumentReportEndsTheProgram)
{
    // No report type is set, so this is the document report the fixture starts with, which has no
    // screen view.
    report->SetIsScreenView(true);
    EXPECT_THROW(report->PreviewDoc(false, true), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-KVP87483"))) << WER::Signature().toStdString();
}

TEST_F(KVPrinterTest, ABuildWithoutABoundWindowEndsTheProgram)
{
    report->SetDoc(nullptr);
    // The build is called directly. The commands a user can reach answer a missing window with a
    // message, while at this level it is a broken assumption and ends the program.
    EXPECT_THROW(report->BuildReport(false), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-93493211w"))) << WER::Signature().toStdString();
}

// An export writes its file whole or says nothing was written; an earlier
// file of that name is replaced only by a whole new one.
TEST_F(KVPrinterTest, AnExportReplacesTheEarlierFileOrSaysNothingWasWritten)
{
    const QString missing = folder + QStringLiteral("/no such folder/Apple pie.htm");
    report->BuildReport(false, missing, 0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Message(0), QStringLiteral("Unable to create file:") + missing + QLatin1Char('.'));
    // After the failure the canvas must not keep the path, or it would still be directed at a file
    // that cannot be made.
    EXPECT_TRUE(report->Canvas().OutputFile().isEmpty());

    const QString path = folder + QStringLiteral("/Apple pie.rtf");
    // The earlier content is not RTF, so a file that begins with the RTF header and contains the
    // title shows that the old bytes were replaced and not kept or added to.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    // The last argument selects the format: 1 writes RTF, while 0 was used for the HTML file
    // above. The message count stays at the one from the first export.
    report->BuildReport(false, path, 1);
    EXPECT_EQ(messages.Count(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains("Apple pie"));
}

// A food the database does not hold is an error of the analysis: the
// warnings pane shows under the report, and the report ends at its top.
TEST_F(KVPrinterTest, WarningsOfTheAnalysisShowUnderTheReport)
{
    form->show();
    report->PreviewDoc(false, true);
    const bool before = report->WarningsShown();
    FoodItemsModel& rows = window->FoodItemsGrid()->Items();
    const int32_t row = window->FoodItemsGrid()->Items().UsedRowCount();
    rows.SetText(row, FoodItemsModel::kFoodCol, QStringLiteral("Moon cheese"));
    rows.SetText(row, FoodItemsModel::kQuantityCol, QStringLiteral("100 g"));
    // The defaults are needed here: the warning arises from the analysis, and the form with false,
    // used for the first preview, would build without recalculating and never meet the new food.
    report->PreviewDoc();
    ASSERT_TRUE(report->WarningsShown()) << "before: " << before;
    EXPECT_GT(report->WarningMsg()->Count(), 0);
    EXPECT_TRUE(report->WarningMsg()->isVisible());
    // QRect::bottom is the last row inside the rectangle, so one is added to get the first row
    // below it. The preview ends exactly where the warnings start, and the warnings end at the
    // lower edge of the report.
    EXPECT_EQ(report->PreviewWidget()->geometry().bottom() + 1, report->WarningMsg()->geometry().top());
    EXPECT_EQ(report->WarningMsg()->geometry().bottom() + 1, report->height());
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("KVPrinter-Warnings"));
}

// The text goes through the same brace marking as PrintMarkedText and is laid out for the display
// device. The measuring widget must be hidden again at the end, leaving just the preview to be
// seen.
TEST_F(KVPrinterTest, PrintTextShowsMarkedTextAsOneScreenPage)
{
    form->show();
    report->PrintText(QStringLiteral("Contains {milk} and {egg}"));
    const ReportCanvas& canvas = report->Canvas();
    ASSERT_EQ(canvas.PageCount(), 1);
    EXPECT_EQ(canvas.Device(), ReportCanvas::kDisplayDevice);
    EXPECT_TRUE(canvas.Html().contains(QStringLiteral("Contains <b>milk</b> and <b>egg</b>")));
    EXPECT_FALSE(report->PreviewWidget()->isHidden());
    EXPECT_TRUE(report->MeasuringWidget()->isHidden());
    TestSupport::SaveScreenshot(report, QStringLiteral("KVPrinter-PrintText"));
    TestSupport::SaveReport(canvas, QStringLiteral("KVPrinter-PrintText"));
}

// ---- The report as text, files and a picture ------------------------------------------------------

TEST_F(KVPrinterTest, TheReportIsHandedOnAsTextFilesAndPictures)
{
    const QString html = report->HTMLStr(nullptr);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>"))) << html.left(40).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Apple pie")));
    const QString rtf = report->RTFStr(nullptr);
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));

    // Each row saves through one file command and compares the opening bytes of the file. This
    // tells the formats apart without depending on the rest of their content. The length of 4 is
    // given for the binary ones because a plain literal would end at its first zero byte.
    const struct {
        const char* name;
        std::function<void(KVPrinter&, const QString&)> save;
        QByteArray starts;
    } cases[] = {
        {"report.htm", [](KVPrinter& r, const QString& p) { r.SaveAsHTMLFile(p); }, "<!DOCTYPE html>"},
        {"report.rtf", [](KVPrinter& r, const QString& p) { r.SaveAsRTFFile(p); }, "{\\rtf1"},
        {"report.pdf", [](KVPrinter& r, const QString& p) { r.SaveAsPDFFile(p); }, "%PDF-"},
        {"report.emf", [](KVPrinter& r, const QString& p) { r.SaveAsEMFFile(p); }, QByteArray("\x01\0\0\0", 4)},
        {"report.wmf", [](KVPrinter& r, const QString& p) { r.SaveAsWMFFile(p); }, QByteArray("\xd7\xcd\xc6\x9a", 4)},
    };
    for (const auto& c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
        c.save(*report, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(file.readAll().startsWith(c.starts)) << c.name;
    }
    EXPECT_TRUE(messages.Messages().empty()) << MessageTexts().join(QLatin1Char('/')).toStdString();
    EXPECT_GT(report->Pic().size(), 0u);
    TestSupport::SaveReport(report->Canvas(), QStringLiteral("KVPrinter-Export"));

    // A folder that cannot be written to: the run says so, and so does the
    // file command.
    const QString missing = folder + QStringLiteral("/no such folder/report.rtf");
    report->SaveAsRTFFile(missing);
    // Two levels report the same failure in turn, first the build that could not create its file
    // and then the command that asked for it, so the order of the list matters.
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("Unable to create file:") + missing + QLatin1Char('.'),
                                           QStringLiteral("Unable to create HTML document (102).")}));
}

TEST_F(KVPrinterTest, TheReportAsTextIsTheBoundDocumentsAndLeavesAFileEachTime)
{
    // The temporary folder of this test alone, so that the files counted
    // are its own.
    const QString temp = folder + QStringLiteral("/temp");
    QDir().mkpath(temp);
    const QByteArray before = qgetenv("TMPDIR");
    // Qt takes the temporary folder from this variable on Unix. It must point to the new folder
    // before the first text is made, or the files would land among those of other programs.
    qputenv("TMPDIR", temp.toUtf8());
    // The folder is read again at each call, so the counts follow what has been added since.
    const auto files = [&] { return QDir(temp).entryList(QDir::Files); };
    KalorvaneCC1* other = new KalorvaneCC1(form.get());
    const QString html = report->HTMLStr(other);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Apple pie</title>"))) << "the bound document's, whatever is passed";
    QStringList left = files();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().endsWith(QStringLiteral(".htm")));
    QFile first(temp + QLatin1Char('/') + left.first());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The text returned and the file left behind are the same content, so the string is the file
    // as read back.
    EXPECT_EQ(QString::fromUtf8(first.readAll()), html);
    const QString rtf = report->RTFStr(nullptr);
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(files().size(), 2);
    EXPECT_EQ(files().filter(QStringLiteral(".rtf")).size(), 1);
    report->HTMLStr(nullptr);
    EXPECT_EQ(files().size(), 3) << "one more file each call";
    // The variable belongs to the whole process, so its earlier value is put back for the tests
    // that run afterwards.
    qputenv("TMPDIR", before);
}

TEST_F(KVPrinterTest, APictureFileHoldsTheCurrentPageAndAFailedFileSaysWhich)
{
    // This style makes the report long enough for the comparison below, which needs a page other
    // than the current one. The page count is asserted for that reason.
    window->SetStyle(2);
    report->PreviewDoc(false, true);
    ReportCanvas& canvas = report->vsPrinterCtlA();
    ASSERT_GE(canvas.PageCount(), 3) << "a report of several pages";
    // The save function is the command under test. The page function writes a chosen page straight
    // from the canvas and supplies the bytes to compare with.
    const struct {
        const char* name;
        std::function<void(KVPrinter&, const QString&)> save;
        std::function<bool(const ReportCanvas&, int, const QString&)> page;
        const char* failure;
    } cases[] = {
        {"emf", [](KVPrinter& r, const QString& p) { r.SaveAsEMFFile(p); },
         [](const ReportCanvas& c, int page, const QString& p) {
             QString e;
             return c.WriteEmf(page, p, e);
         },
         "Unable to create image file (109)."},
        {"wmf", [](KVPrinter& r, const QString& p) { r.SaveAsWMFFile(p); },
         [](const ReportCanvas& c, int page, const QString& p) {
             QString e;
             return c.WriteWmf(page, p, e);
         },
         "Unable to create image file (119)."},
    };
    QApplication::clipboard()->setText(QStringLiteral("the user's own"));
    for (const auto& c : cases) {
        const QString path = folder + QStringLiteral("/page.") + QLatin1String(c.name);
        messages.Clear();
        c.save(*report, path);
        ASSERT_TRUE(messages.Messages().empty()) << c.name;
        // Pages are numbered from 1, so a current page of 0 is taken as the first.
        const int current = std::max(1, canvas.CurrentPage());
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray bytes = saved.readAll();
        const auto pageBytes = [&](int page) {
            const QString other = folder + QStringLiteral("/other.") + QLatin1String(c.name);
            EXPECT_TRUE(c.page(canvas, page, other));
            QFile f(other);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        EXPECT_EQ(bytes, pageBytes(current)) << c.name << ": the current page";
        // The other page is 2 when the current one is 1, and otherwise 1. Its bytes must differ,
        // or the comparison before it would prove nothing about which page was saved.
        EXPECT_NE(bytes, pageBytes(current == 1 ? 2 : 1)) << c.name << ": one page only";
        // A picture file holds one page, and the command must not spread the report over several
        // files. The file made for comparison is named differently and does not match the pattern.
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("page*")}).size(), 1) << c.name;
        // The file is removed because the second round counts with the same pattern and would
        // otherwise find the EMF beside the WMF.
        QFile::remove(path);

        messages.Clear();
        c.save(*report, folder + QStringLiteral("/no such folder/page.") + QLatin1String(c.name));
        EXPECT_EQ(MessageTexts(), QStringList{QLatin1String(c.failure)}) << c.name;
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own")) << "saving a WMF leaves the clipboard";

    messages.Clear();
    report->SaveAsPDFFile(folder + QStringLiteral("/no such folder/report.pdf"));
    ASSERT_EQ(messages.Count(), 1);
    // The reason after the colon comes from the system and may be worded differently from machine
    // to machine, so just its presence is checked.
    EXPECT_TRUE(Message(0).startsWith(QStringLiteral("Unable to create file: "))) << Message(0).toStdString();
    EXPECT_GT(Message(0).size(), QStringLiteral("Unable to create file: ").size()) << "with the reason";
}

TEST_F(KVPrinterTest, PicIsThePageTheReportHoldsWithoutABuild)
{
    report->PreviewDoc(false, true);
    const int changes = pageChanges;
    // The page is taken from the canvas before Pic is called, so that a build started by Pic could
    // not alter both sides of the comparison.
    const QPicture held = report->vsPrinterCtlA().PagePicture(std::max(1, report->vsPrinterCtlA().CurrentPage()));
    const QPicture picture = report->Pic();
    EXPECT_EQ(pageChanges, changes) << "nothing built";
    ASSERT_GT(picture.size(), 0u);
    // QPicture has no comparison of its own, so the recorded drawing commands are compared as
    // bytes, with the size given because they are binary.
    EXPECT_EQ(QByteArray(picture.data(), static_cast<int>(picture.size())),
              QByteArray(held.data(), static_cast<int>(held.size())));
    // Changed since the last build, the document is not what Pic shows.
    window->ui().DescriptionBox->SetText(QStringLiteral("Changed after the build"));
    // A build at this point would take in the changed description. Equal bytes and an unchanged
    // signal count together show that Pic does not bring the report up to date; a caller who needs
    // that has to build first.
    const QPicture again = report->Pic();
    EXPECT_EQ(QByteArray(again.data(), static_cast<int>(again.size())),
              QByteArray(held.data(), static_cast<int>(held.size())));
    EXPECT_EQ(pageChanges, changes);
}

// ---- The fatal path -------------------------------------------------------------------------------

TEST_F(KVPrinterTest, EachBrokenAssumptionEndsTheProgramUnderItsTag)
{
    // This window was created but never opened a document. It stands for the second kind of broken
    // binding: a null window and a window without a document are caught by separate checks with
    // separate tags, as the two GetReportSetting rows show.
    KalorvaneCC1* bare = new KalorvaneCC1(form.get());
    const struct {
        const char* tag;
        std::function<void(KVPrinter&)> run;
    } cases[] = {
        {"KVP347387", [](KVPrinter& r) {
             r.SetDoc(nullptr);
             r.StartReportDocument(r.vsPrinterCtlA(), false, QString(), 0, false, 0);
         }},
        {"KVP9344983", [](KVPrinter& r) { r.StartReportDocument(r.vsPrinterCtlB(), false, QString(), 0, true, 0); }},
        {"KVP9384983", [](KVPrinter& r) {
             r.SetDoc(nullptr);
             r.GetReportSetting(QString(), QStringLiteral("Copies"), QStringLiteral("1"), Win32API::VarType::Integer);
         }},
        {"KVP9384984", [bare](KVPrinter& r) {
             r.SetDoc(bare);
             r.GetReportSetting(QString(), QStringLiteral("Copies"), QStringLiteral("1"), Win32API::VarType::Integer);
         }},
        {"KVP8273872", [bare](KVPrinter& r) {
             r.SetDoc(bare);
             // The timer's handler is called directly, so the case needs neither a clock nor a
             // pending request.
             r.UpdateTimer_Timer();
         }},
        {"KVP834737", [](KVPrinter& r) {
             Printers::SetSource(Printers::Source{});
             r.ApplyPrinterSettings(r.vsPrinterCtlA());
         }},
        {"KVP83748478", [](KVPrinter& r) { r.SavePrinterSettings(nullptr); }},
    };
    for (const auto& c : cases) {
        // Each case ends the program in its own way and may leave the report bound to nothing or
        // to the bare window. The recorded state is reset and the real window bound again, so the
        // signature read below belongs to this case.
        TestSupport::ResetRuntime();
        report->SetDoc(window);
        EXPECT_THROW(c.run(*report), TestSupport::ProcessEnded) << c.tag;
        // The tag has to be the last part of the signature. It is what leads from a recorded end
        // of the program back to the check that failed, so each check keeps a tag of its own.
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-") + QString::fromLatin1(c.tag)))
            << c.tag << ": " << WER::Signature().toStdString();
    }
}

}  // namespace KVPrinterTests
