// The report view of the label window over the sample database's apple
// pie, driven through its toolbar: the screen and print views and the view
// the user keeps, the layout, Save As by extension, the copy to the
// clipboard, the web page and the page setup without a printer.

#include "reports/KVReportsCtl.h"

#include "ApplePieReportFixture.h"

#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "reports/NewWordDocumentDlg.h"
#include "reports/LabelPrintDialog.h"
#include "reports/ReportDesignWindow.h"
#include "platform/DocxDocument.h"
#include "platform/DocxPackage.h"
#include "platform/XlsxReader.h"
#include "support/WorkbookSheet.h"
#include "support/LibreOffice.h"
#include "support/ModalWindows.h"
#include "support/FakeClock.h"
#include "support/RecordingLauncher.h"
#include "support/ReportScreenshots.h"
#include "support/SampleAllergens.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QXmlStreamReader>

#include <functional>
#include <numeric>
#include <optional>

#include <gtest/gtest.h>

namespace KVReportsCtlTests {

// Fixture of the tests below. It adds to the base's form, window and folder the scripted settings,
// messages and printers, and one report view at a time, which tests make through Make and press
// through Click. The view is a child of the form and is given the window as its document, so it
// has to go before the base closes them.
class KVReportsCtlTest : public TestSupport::ApplePieReportFixture {
protected:
    void SetUp() override
    {
        // A failed ASSERT inside OpenApplePie returns from that function alone, so the check after
        // it keeps SetUp from using a window that may not exist.
        OpenApplePie(QStringLiteral("kvreportsctl"));
        if (HasFatalFailure())
            return;
        window->SetStyle(1);
    }
    void TearDown() override
    {
        // The view goes first, while its parent form still exists. A Qt parent deletes the
        // children it still has, so a form closed first would delete the view and leave the
        // unique_ptr to delete it a second time.
        control.reset();
        CloseApplePie();
    }

    // A report view made and set up as the label window does it.
    KVReportsCtl& Make(bool withDocument = true)
    {
        // The new view is built before the assignment deletes the old one, so a reference from an
        // earlier Make dangles after this line. Tests that call Make again must use the new
        // reference.
        control = std::make_unique<KVReportsCtl>(form.get());
        control->setGeometry(0, 0, 700, 600);
        control->SetShowDesigner(true);
        control->SetShowReportTabs(true);
        control->SetReportType(KVPrinter::LabelSheet);
        if (withDocument)
            control->SetDoc(window);
        // A child widget becomes visible only when its parent is shown too, and Click sends its
        // mouse events to the toolbar's widgets, so both are shown here.
        form->show();
        control->show();
        return *control;
    }
    // A click on the toolbar button of the key.
    void Click(const char* key)
    {
        // The press goes through the widget the toolbar made for the action, so a disabled button
        // does not run its command. Commands that are disabled or have no button are run with
        // ToolBar_ButtonClick instead. A failed ASSERT here ends Click, not the test that called
        // it.
        QAction* button = control->Button(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        QWidget* widget = control->Toolbar()->widgetForAction(button);
        ASSERT_NE(widget, nullptr) << key;
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // The apple pie again, in a database copy whose ingredients carry
    // allergen values: the flour contains wheat, the butter milk.
    void ReopenWithAllergens()
    {
        // The same order as in TearDown: the view, then the pie. No view exists afterwards, so the
        // test must call Make again, and references taken before are dead.
        control.reset();
        CloseApplePie();
        OpenApplePie(QStringLiteral("kvreportsctl-allergens"), TestSupport::GiveApplePieIngredientsAllergens);
        if (::testing::Test::HasFatalFailure())
            return;
        window->SetStyle(1);
    }
    QString StoredView() const
    {
        return Win32API::GetSetting(QStringLiteral("Label"), QStringLiteral("ScreenView"), QStringLiteral("<none>"),
                                    Win32API::VarType::String);
    }

    // Members are built in this order and destroyed in reverse, so the settings, messages and
    // printers are in place before a view is made and outlast it.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // One printer by default. A test that needs none puts a second ScriptedPrinters with an empty
    // source over this one for as long as that object lives.
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    std::unique_ptr<KVReportsCtl> control;
};

// The runs of a document body's XML in order, each with its text and
// whether it is bold.
QList<std::pair<QString, bool>> BodyRuns(const QByteArray& xml)
{
    // Walks the XML once, keeping the state of the run it is in. For example, a run with an rPr
    // holding <w:b/> and the text Wheat gives {"Wheat", true}, and the same run with <w:b
    // w:val="0"/> gives {"Wheat", false}.
    QList<std::pair<QString, bool>> runs;
    QXmlStreamReader reader(xml);
    bool inRun = false;
    bool bold = false;
    QString text;
    // atEnd is also true after a parse error, so broken XML ends the loop with the runs read up to
    // there and the caller's comparison fails, rather than the loop hanging.
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.name();
        if (reader.isStartElement() && name == u"r") {
            // Bold and text start afresh with each run, so a run without a b element is plain even
            // after a bold one. The inRun flag keeps b elements outside runs, such as those of a
            // paragraph mark, from counting.
            inRun = true;
            bold = false;
            text.clear();
        } else if (inRun && reader.isStartElement() && name == u"b") {
            // A b element without a value means bold, so an empty value counts as on, and values
            // other than 1 and true count as off.
            const QStringView value = reader.attributes().value(QStringLiteral("w:val"));
            bold = value.isEmpty() || value == u"1" || value == u"true";
        } else if (inRun && reader.isStartElement() && name == u"t") {
            // readElementText moves the reader to the end tag of the t element, so the name taken
            // above is not used again in this pass. Several t elements in one run are joined into
            // one text.
            text += reader.readElementText();
        } else if (reader.isEndElement() && name == u"r") {
            runs.append({text, bold});
            inRun = false;
        }
    }
    return runs;
}

// ---- The views ------------------------------------------------------------------------------------

TEST_F(KVReportsCtlTest, ItsToolbarHasTheCommandsInOrderWithTheirTips)
{
    KVReportsCtl& c = Make();
    // The toolbar is flattened to one list, with "-" for a separator and key=tip for a button, so
    // a single comparison covers order, grouping, keys and tips.
    QStringList buttons;
    for (QAction* action : c.Toolbar()->actions())
        buttons << (action->isSeparator() ? QStringLiteral("-") : action->property("Key").toString() + QLatin1Char('=') + action->toolTip());
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Print=Print"), QStringLiteral("Setup=Page Setup"), QStringLiteral("-"),
                                    QStringLiteral("Copy=Copy to clipboard"), QStringLiteral("-"),
                                    QStringLiteral("Edit=Publish to Word"), QStringLiteral("Excel=Publish to Excel"),
                                    QStringLiteral("DisplayInBrowser=Publish as web page"), QStringLiteral("-"),
                                    QStringLiteral("ScreenView=Screen View")}));
    EXPECT_FALSE(c.Button(QStringLiteral("DisplayInBrowser"))->isEnabled()) << "not offered";
    EXPECT_TRUE(c.Button(QStringLiteral("ScreenView"))->isCheckable());
    // Button gives null for a key without a button. The Save command still exists and is reached
    // through ToolBar_ButtonClick in the Save As tests.
    EXPECT_EQ(c.Button(QStringLiteral("Save")), nullptr) << "no button carries Save";
    EXPECT_FALSE(c.Button(QStringLiteral("Print"))->icon().isNull()) << "the 24-pixel pictures once shown";
    EXPECT_EQ(c.KVPrinterScreen()->RegKey(), QStringLiteral("LABEL"));
    EXPECT_EQ(c.KVPrinterPrint()->RegKey(), QStringLiteral("LABEL"));
    EXPECT_TRUE(c.KVPrinterScreen()->IsScreenView());
    EXPECT_FALSE(c.KVPrinterPrint()->IsScreenView());
    EXPECT_TRUE(c.ShowDesigner());
    EXPECT_EQ(c.TabStrip()->count(), 2);
    EXPECT_EQ(c.TabStrip()->tabData(0).toString(), QStringLiteral("FoodLabel"));
    EXPECT_EQ(c.TabStrip()->tabData(1).toString(), QStringLiteral("CUSTOM"));
}

TEST_F(KVReportsCtlTest, ANewUserSeesTheScreenViewAndTheViewChosenIsKept)
{
    TestSupport::FakeClock clock;
    KVReportsCtl& c = Make();
    // Nothing may be stored yet, otherwise the checked button below would show a kept choice
    // rather than the default for a new user.
    ASSERT_EQ(StoredView(), QStringLiteral("<none>"));
    EXPECT_TRUE(c.Button(QStringLiteral("ScreenView"))->isChecked());
    c.Refresh2();
    EXPECT_FALSE(c.KVPrinterScreen()->isHidden());
    EXPECT_TRUE(c.KVPrinterPrint()->isHidden());
    TestSupport::SaveScreenshot(&c, QStringLiteral("KVReportsCtl-ScreenView"));

    // The button starts checked, so the first click unchecks it: "False" is stored and the two
    // views change places.
    Click("ScreenView");
    EXPECT_EQ(StoredView(), QStringLiteral("False"));
    EXPECT_TRUE(c.KVPrinterScreen()->isHidden());
    EXPECT_FALSE(c.KVPrinterPrint()->isHidden());
    // The print view is rebuilt by a timer, not at once. The test moves the fake clock past the
    // delay and fires the timer itself, so the screenshot does not depend on real time.
    clock.Advance(0.4);
    c.KVPrinterPrint()->UpdateTimer()->FireIfDue();
    TestSupport::SaveScreenshot(&c, QStringLiteral("KVReportsCtl-PrintView"));
    // A new control, as at the next start, opens on the print view.
    KVReportsCtl& again = Make();
    // The new view takes its button state from the stored "False". The reference c is dead from
    // here on, while Click works on the fixture's current control and so presses the new view's
    // button.
    EXPECT_FALSE(again.Button(QStringLiteral("ScreenView"))->isChecked());
    again.Refresh2();
    EXPECT_TRUE(again.KVPrinterScreen()->isHidden());
    // A second click returns to the screen view and stores that too.
    Click("ScreenView");
    EXPECT_EQ(StoredView(), QStringLiteral("True"));
    EXPECT_FALSE(again.KVPrinterScreen()->isHidden());
    EXPECT_TRUE(again.KVPrinterPrint()->isHidden());
}

TEST_F(KVReportsCtlTest, RefreshRebuildsOnlyTheVisibleViewAndWithoutADocumentNothing)
{
    TestSupport::FakeClock clock;
    KVReportsCtl& bare = Make(false);
    // Both titles get a value first, so that the empty titles after Refresh2 prove they were
    // cleared and not merely never set.
    bare.KVPrinterScreen()->SetTitle(QStringLiteral("old"));
    bare.KVPrinterPrint()->SetTitle(QStringLiteral("old"));
    bare.Refresh2();
    EXPECT_EQ(bare.KVPrinterScreen()->Title(), QString());
    EXPECT_EQ(bare.KVPrinterPrint()->Title(), QString());
    EXPECT_FALSE(bare.KVPrinterScreen()->UpdateTimer()->IsActive());
    EXPECT_FALSE(bare.KVPrinterPrint()->UpdateTimer()->IsActive());
    EXPECT_EQ(bare.KVPrinterScreen()->PageCount(), 0);

    // Each round makes a new view, so both page counts start at 0 and the count of the hidden view
    // proves it was left alone in that round.
    for (bool screen : {true, false}) {
        KVReportsCtl& c = Make();
        // setChecked changes the state without a click. Refresh2 then decides from that state
        // which view to show and rebuild.
        c.Button(QStringLiteral("ScreenView"))->setChecked(screen);
        c.Refresh2();
        KVPrinter* shown = screen ? c.KVPrinterScreen() : c.KVPrinterPrint();
        KVPrinter* other = screen ? c.KVPrinterPrint() : c.KVPrinterScreen();
        EXPECT_FALSE(shown->isHidden()) << screen;
        EXPECT_TRUE(other->isHidden()) << screen;
        EXPECT_EQ(shown->Title(), QStringLiteral("Apple pie")) << screen;
        EXPECT_TRUE(shown->UpdateTimer()->IsActive()) << screen << ": the deferred rebuild";
        EXPECT_FALSE(other->UpdateTimer()->IsActive()) << screen;
        // Refresh2 only starts the timer of the visible view. Pages appear once the delay has
        // passed and FireIfDue, which returns true when it fired, has run the rebuild.
        clock.Advance(0.4);
        EXPECT_TRUE(shown->UpdateTimer()->FireIfDue());
        EXPECT_GE(shown->PageCount(), 1);
        EXPECT_EQ(other->PageCount(), 0) << screen << ": never built";
    }
}

TEST_F(KVReportsCtlTest, TheReportTabsNeverShowAndALowControlGivesTheViewsNoHeight)
{
    KVReportsCtl& c = Make();
    // Make has already asked for the tabs once. Asking again still leaves the getter false and the
    // strip hidden, although the strip holds its two tabs.
    c.SetShowReportTabs(true);
    EXPECT_FALSE(c.ShowReportTabs());
    EXPECT_TRUE(c.TabStrip()->isHidden());
    const int toolbar = c.Toolbar()->height();
    ASSERT_GT(toolbar, 0);
    // The views start where the toolbar ends: with a toolbar 40 pixels high their top is at y =
    // 40. Both share one rectangle, since one of them is shown at a time.
    EXPECT_EQ(c.KVPrinterScreen()->geometry().top(), toolbar);
    EXPECT_EQ(c.KVPrinterPrint()->geometry(), c.KVPrinterScreen()->geometry());
    // Half the toolbar's height leaves less than nothing for the views: with a toolbar of 40 the
    // control is 20 high and 20 - 40 = -20, which has to end as a height of 0.
    c.resize(700, toolbar / 2);
    QApplication::processEvents();
    EXPECT_EQ(c.KVPrinterScreen()->height(), 0);
    EXPECT_EQ(c.KVPrinterPrint()->height(), 0);
}

TEST_F(KVReportsCtlTest, PageSetupWithoutAPrinterSaysSo)
{
    // The empty source replaces the fixture's one printer until the end of the test. It stands
    // before Make so that the view is made and used without a printer.
    ScriptedPrinters none{Printers::Source{}};
    Make();
    Click("Setup");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("No printer is installed."));
}

TEST_F(KVReportsCtlTest, PrintAndTheKeysWithoutAButtonRunTheirCommands)
{
    KVReportsCtl& c = Make();
    int labelPrints = 0;
    // The handler has to be in place before the click that opens the dialog. It counts the dialog
    // and cancels it, so that Click can return and nothing is printed.
    TestSupport::WhenShown<LabelPrintDialog>([&labelPrints](LabelPrintDialog& dialog) {
        ++labelPrints;
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    Click("Print");
    EXPECT_EQ(labelPrints, 1) << "printing asks for the printer and copies only";
    int designs = 0;
    TestSupport::WhenShown<ReportDesignWindow>([&designs](ReportDesignWindow& window) {
        ++designs;
        QTest::mouseClick(window.CancelCmd(), Qt::LeftButton);
    });
    c.ToolBar_ButtonClick(QStringLiteral("Properties"));
    EXPECT_EQ(designs, 1);
    // None of these keys may raise a message or store a view. "screenview" differs from
    // "ScreenView" only in case, so a comparison that ignored case would store a value and fail
    // the check below.
    for (const char* key : {"IsShowDI", "screenview", "Nothing"})
        c.ToolBar_ButtonClick(QLatin1String(key));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(StoredView(), QStringLiteral("<none>")) << "keys compare exactly";
    c.DisableUI();
    EXPECT_FALSE(c.isEnabled());
    EXPECT_FALSE(c.Toolbar()->isEnabled());
    EXPECT_FALSE(c.KVPrinterScreen()->isEnabled());
}

// ---- Save As --------------------------------------------------------------------------------------

TEST_F(KVReportsCtlTest, SaveAsWritesByTheExtensionAsTyped)
{
    KVReportsCtl& c = Make();
    ScriptedFileDialogs dialogs;
    // Each row gives the typed name, whether a file appears and which view it comes from. The
    // extension is compared with its case, so label.HTM writes nothing. That row comes before
    // label.htm because on a file system that ignores case the later file would make it seem to
    // exist.
    const struct {
        const char* name;
        bool written;
        bool fromPrintView;
    } cases[] = {
        {"label.HTM", false, false}, {"label", false, false}, {"label.htm", true, true},
        {"label.rtf", true, true},   {"label.pdf", true, true}, {"label.emf", true, false},
        {"label.wmf", true, false},
    };
    for (const auto& s : cases) {
        // A new view for each name starts with no pages in either printer, so the page counts
        // after the save show which of the two views was built for it.
        KVReportsCtl& fresh = Make();
        const QString path = folder + QLatin1Char('/') + QLatin1String(s.name);
        // The answer is queued before the command, which asks for the name while it runs. The
        // messages are cleared so that the check below covers this name alone.
        dialogs.Answer(path);
        messages.Clear();
        fresh.ToolBar_ButtonClick(QStringLiteral("Save"));
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Save As"));
        EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Apple pie"));
        EXPECT_TRUE(dialogs.Last().filter.startsWith(QStringLiteral("Web Page (*.htm)|*.htm|Adobe Acrobat (*.pdf)")));
        EXPECT_EQ(QFile::exists(path), s.written) << s.name;
        EXPECT_TRUE(messages.Messages().empty()) << s.name;
        if (!s.written)
            continue;
        // The text formats and the PDF come from the print view, the two picture formats from the
        // screen view. Both directions are checked: the source has pages and the other view has
        // none.
        EXPECT_EQ(fresh.KVPrinterPrint()->PageCount() > 0, s.fromPrintView) << s.name;
        EXPECT_EQ(fresh.KVPrinterScreen()->PageCount() > 0, !s.fromPrintView) << s.name;
        if (QLatin1String(s.name) == QLatin1String("label.htm")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().contains("NUTRITION INFORMATION"));
        }
        TestSupport::KeepFile(path, QStringLiteral("KVReportsCtl-") + QLatin1String(s.name));
    }
    (void)c;
    // Cancel writes nothing; a taken name answered No writes nothing.
    dialogs.Cancel();
    Make().ToolBar_ButtonClick(QStringLiteral("Save"));
    const QString taken = folder + QStringLiteral("/label.htm");
    // The loop has already written label.htm. It is replaced by a file with known content, so that
    // any write by the refused save would show.
    QFile::remove(taken);
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    dialogs.Answer(taken);
    messages.Answer(GlobalX::MsgResult::No);
    Make().ToolBar_ButtonClick(QStringLiteral("Save"));
    // The messages were last cleared in the last round of the loop, so the count of 1 also proves
    // that the cancelled save above said nothing.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("A file with this name already exists. Replace?"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
}

// ---- Copy and the web page ----------------------------------------------------------------------

TEST_F(KVReportsCtlTest, CopyPutsThePrintViewsRichTextAndTheScreenViewsPictureOnTheClipboard)
{
    // Plain text is put there first, so that hasText being false afterwards shows the copy
    // replaced the whole clipboard and did not just add formats to it.
    QApplication::clipboard()->setText(QStringLiteral("earlier"));
    KVReportsCtl& c = Make();
    Click("Copy");
    EXPECT_TRUE(messages.Messages().empty());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(20).toStdString();
    EXPECT_TRUE(rtf.contains("NUTRITION INFORMATION"));
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    EXPECT_FALSE(data->hasText()) << "the clipboard was emptied first";
    // The picture is the screen view's page, built at once.
    EXPECT_GE(c.KVPrinterScreen()->PageCount(), 1);
    // The sizes are compared, not the pixels: the picture must be as large as page 1 of the screen
    // view rendered again here.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(),
              c.KVPrinterScreen()->vsPrinterCtlA().PageImage(1, 96).size());
}

TEST_F(KVReportsCtlTest, WithoutAPictureOfTheScreenViewTheRichTextStaysAndTheCopySaysSo)
{
    KVReportsCtl& c = Make();
    // The printer goes once the print view's text is written: the screen
    // view then builds no page to take a picture of.
    std::optional<ScriptedPrinters> none;
    // PageChanged may be sent more than once, and the first one is the moment to take the printer
    // away. The optional allows that in the middle of the copy, and the test for an empty one
    // keeps later signals from replacing it again.
    QObject::connect(c.KVPrinterPrint(), &KVPrinter::PageChanged, [&none] {
        if (!none)
            none.emplace(Printers::Source{});
    });
    Click("Copy");
    EXPECT_EQ(c.KVPrinterScreen()->PageCount(), 0);
    ASSERT_FALSE(messages.Messages().empty());
    // The last message is checked and not the number of messages, since others may come before it.
    // The rich text must still be on the clipboard although the picture failed.
    EXPECT_EQ(messages.Last().text, QStringLiteral("Unable to copy image data to clipboard (E23131)."));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    EXPECT_FALSE(data->hasImage());
}

TEST_F(KVReportsCtlTest, TheWebPageOpensTheExportedFileAndAFailureGivesItsNumber)
{
    const QString temp = folder + QStringLiteral("/temp");
    QDir().mkpath(temp);
    const QByteArray before = qgetenv("TMPDIR");
    // On Unix Qt takes its temporary folder from TMPDIR, so the exported page lands in this test's
    // own folder and its place can be checked.
    qputenv("TMPDIR", temp.toUtf8());
    TestSupport::RecordingLauncher launcher;
    KVReportsCtl& c = Make();
    // The button is disabled, so a click would do nothing. The command is run by its key.
    c.ToolBar_ButtonClick(QStringLiteral("DisplayInBrowser"));
    ASSERT_EQ(launcher.opened.size(), 1);
    const QUrl url(launcher.opened.first());
    EXPECT_TRUE(url.isLocalFile()) << launcher.opened.first().toStdString();
    const QString path = url.toLocalFile();
    EXPECT_TRUE(path.startsWith(temp)) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".htm")));
    EXPECT_TRUE(QFile::exists(path)) << "left in place";
    EXPECT_TRUE(launcher.started.isEmpty()) << "no command line";
    EXPECT_TRUE(messages.Messages().empty());
    qputenv("TMPDIR", before);

    // A launcher that refuses both ways of opening, so the export itself succeeds and only the
    // opening fails.
    struct Refusing : Launcher {
        bool StartProgram(const QString&, const QStringList&) override { return false; }
        bool OpenDocument(const QString&) override { return false; }
    } refusing;
    Launcher::SetInstance(&refusing);
    // No is the answer to the question whether to open the folder, so the command ends there with
    // one message.
    messages.Answer(GlobalX::MsgResult::No);
    c.ToolBar_ButtonClick(QStringLiteral("DisplayInBrowser"));
    // The refusing launcher is a local object and must not stay registered after the test returns.
    Launcher::SetInstance(nullptr);
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_FALSE(shown.contains(QStringLiteral("Error="))) << "no code of the desktop's";
    // Three paragraphs, apart: what failed and why, where the file is, the question.
    const QString main = TestSupport::Unwrapped(messages.Last().mainInstruction);
    EXPECT_TRUE(main.startsWith(QStringLiteral("Unable to open "))) << main.toStdString();
    EXPECT_TRUE(main.endsWith(QStringLiteral(".htm: no program on this computer opens it."))) << main.toStdString();
    // The paragraphs are split from the raw text, because the blank line between them is what is
    // being checked. Unwrapped is used only to compare the wording. The main instruction is the
    // first of the three, so two remain here.
    const QStringList paragraphs = messages.Last().explanation.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 2) << shown.toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(paragraphs[0]).startsWith(QStringLiteral("It is saved as ")));
    EXPECT_EQ(TestSupport::Unwrapped(paragraphs[1]), QStringLiteral("Open the folder that holds it?"));
    // The final \. of the pattern is the full stop of the sentence. From "saved as /tmp/x.htm." it
    // captures /tmp/x.htm, which can then be looked up as a file. \S+ requires a path without
    // spaces.
    const QRegularExpressionMatch saved = QRegularExpression(QStringLiteral("saved as (/\\S+\\.htm)\\.")).match(shown);
    ASSERT_TRUE(saved.hasMatch()) << shown.toStdString();
    EXPECT_TRUE(QFile::exists(saved.captured(1))) << "the file it names";
}

// ---- Publish to Word ------------------------------------------------------------------------------

TEST_F(KVReportsCtlTest, CancellingTheNewWordDocumentWritesAndShowsNothing)
{
    TestSupport::RecordingLauncher launcher;
    Make();
    int shown = 0;
    // The checks run inside the handler while the dialog is open. The count after the click proves
    // that the handler ran at all, since a handler that never ran would fail nothing.
    TestSupport::WhenShown<NewWordDocumentDlg>([&shown](NewWordDocumentDlg& dialog) {
        ++shown;
        EXPECT_TRUE(dialog.DocumentBox()->text().endsWith(QStringLiteral("Apple pie.docx")))
            << dialog.DocumentBox()->text().toStdString();
        QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
    });
    Click("Edit");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.docx")}).isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"))
        << "the report stays on the clipboard";
}

TEST_F(KVReportsCtlTest, TheNewWordDocumentNeedsANameAnExistingTemplateAndLeaveToReplace)
{
    // An empty file is enough to make the name taken and bring up the question about replacing it.
    const QString taken = folder + QStringLiteral("/taken.docx");
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    NewWordDocumentDlg dialog(QStringLiteral("Apple pie"));
    // Shown with show and not run as a modal dialog, so control comes back to the test after every
    // click and the same dialog can be refused several times.
    dialog.show();
    // The old text is deleted first. Typing an empty string sends no keys, so without the delete
    // an empty text would leave the box as it was.
    const auto type = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    };
    type(dialog.DocumentBox(), QString());
    QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Enter the name of the new document."));
    type(dialog.DocumentBox(), folder + QStringLiteral("/taken"));
    EXPECT_EQ(dialog.DocumentPath(), taken) << "the extension added";
    // The name is already taken at this point, yet the last message is about the template, so the
    // missing template stops the dialog before it asks about replacing.
    type(dialog.TemplateBox(), folder + QStringLiteral("/no such template.dotx"));
    QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("The template "))) << messages.Last().text.toStdString();
    type(dialog.TemplateBox(), QString());
    messages.Answer(GlobalX::MsgResult::No);
    QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Last().text, QStringLiteral("A file with this name already exists. Replace?"));
    EXPECT_TRUE(dialog.isVisible());
    // Cancelled stays true until an OK is accepted. A refused replacement therefore leaves the
    // dialog open and still counted as cancelled.
    EXPECT_TRUE(dialog.Cancelled());
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("KVReportsCtl-NewWordDocument"));
    messages.Answer(GlobalX::MsgResult::Yes);
    // Return acts as the OK button here, and with Yes queued the dialog closes as accepted.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Cancelled());
}

TEST_F(KVReportsCtlTest, ALabelSheetPublishedToWordHoldsThePrintViewInItsOrder)
{
    // The ASSERTs in ReopenWithAllergens end only that function. This wrapper carries a failure
    // over and stops the test before it uses a missing window.
    ASSERT_NO_FATAL_FAILURE(ReopenWithAllergens());
    TestSupport::RecordingLauncher launcher;
    KVReportsCtl& c = Make();
    const QString path = folder + QStringLiteral("/Apple pie label.docx");
    // path is captured by reference. That holds because the handler runs inside the click below,
    // while path is still in scope.
    TestSupport::WhenShown<NewWordDocumentDlg>([&path](NewWordDocumentDlg& dialog) {
        dialog.DocumentBox()->selectAll();
        QTest::keyClicks(dialog.DocumentBox(), path);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    Click("Edit");
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(QUrl(launcher.opened.first()).toLocalFile(), path) << "opened in the word processor";
    TestSupport::KeepFile(path, QStringLiteral("KVReportsCtl-Word.docx"));

    // The print view's texts, in the order the report printed them: the
    // allergens are runs of their own.
    QString printed;
    // Pages count from 1. The bar after each printed piece keeps the borders between pieces
    // visible: "|Wheat| Flour, " shows that Wheat was printed on its own.
    for (int page = 1; page <= c.KVPrinterPrint()->Canvas().PageCount(); ++page)
        for (const auto& t : c.KVPrinterPrint()->Canvas().PageTexts(page))
            printed += t.text + QLatin1Char('|');
    const QStringList wanted{QStringLiteral("Apple Pie"), QStringLiteral("NUTRITION INFORMATION"),
                             QStringLiteral("Protein"), QStringLiteral("Sodium"),
                             QStringLiteral("Ingredients: Apples, Wheat Flour, Butter, Sugar."),
                             QStringLiteral("Contains Wheat, Milk.")};
    // The bars are taken out for the search, because a wanted line such as the ingredients is
    // printed in several pieces and would not be found with them.
    const QString printedText = QString(printed).remove(QLatin1Char('|'));
    // Each line must begin after the start of the one before it. A line that is absent gives -1,
    // which is never greater than at, so a missing line and a wrong order fail alike. The first
    // search starts at -1 + 1 = 0.
    qsizetype at = -1;
    for (const QString& line : wanted) {
        const qsizetype found = printedText.indexOf(line, at + 1);
        ASSERT_GT(found, at) << line.toStdString() << " in " << printed.toStdString();
        at = found;
    }
    EXPECT_TRUE(printed.contains(QStringLiteral("Ingredients: Apples, |Wheat| Flour, |Butter|, Sugar."))) << printed.toStdString();

    const QString text = DocxDocument::Open(path)->Content().Text();
    at = -1;
    for (const QString& line : wanted) {
        // A miss here does not stop the test: at becomes -1, and the next line is searched from
        // the start again, so each missing line is reported by itself.
        const qsizetype found = text.indexOf(line, at + 1);
        EXPECT_GT(found, at) << line.toStdString() << " in " << text.toStdString();
        at = found;
    }
    // The runs of the document's body, each with whether it is bold.
    const QList<std::pair<QString, bool>> runs = BodyRuns(Docx::Package::Read(path).Part(QStringLiteral("word/document.xml")));
    // Three results, so that a run that is absent or split differently is not taken for a plain
    // one. The text must match exactly, spaces included, and the first match counts.
    const auto bold = [&runs](const QString& run) {
        for (const auto& [t, b] : runs)
            if (t == run)
                return b ? 1 : 0;
        return -1;
    };
    const struct {
        const char* run;
        int bold;
    } cases[] = {
        {"NUTRITION INFORMATION", 1}, {"Ingredients: Apples, ", 0}, {"Wheat", 1}, {" Flour, ", 0},
        {"Butter", 1},                {", Sugar. ", 0},           {"Contains Wheat, Milk. ", 1},
    };
    for (const auto& r : cases)
        EXPECT_EQ(bold(QLatin1String(r.run)), r.bold) << '"' << r.run << "\" (1 bold, 0 plain, -1 no such run)";

    // Another program reads the same lines in the same order.
    if (!TestSupport::LibreOfficeInstalled())
        return;
    // Reached only where LibreOffice is installed. Elsewhere the test has already returned and
    // passes on the checks above.
    QString error;
    const QString converted = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("txt"), folder, error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    QFile txt(converted);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(txt.readAll());
    at = -1;
    for (const QString& line : wanted) {
        const qsizetype found = lines.indexOf(line, at + 1);
        EXPECT_GT(found, at) << line.toStdString() << " in " << lines.toStdString();
        at = found;
    }
}

// A table of a Word document's body as its XML gives it.
struct WordTable {
    // -1 stays if the table has no tblW element, so a missing width cannot pass for a real one.
    int width = -1;  // tblW, twips
    QString layout;
    QList<int> grid;
    // One entry a row, counting its tc elements. A merged cell counts once, so a row with merged
    // cells has fewer entries than the grid has columns.
    QList<int> cellsPerRow;
    QStringList borders;  // the table's borders that are drawn ("top", "insideH", ...)
    bool followsTable = false;  // no paragraph between it and the table before
};

// Reads the outermost tables in one pass. Depth counts nested tbl elements, and properties are
// taken at depth 1 only, so a table inside a cell neither adds an entry nor changes the one around
// it.
QList<WordTable> WordTables(const QByteArray& xml)
{
    QList<WordTable> tables;
    QXmlStreamReader reader(xml);
    int depth = 0;
    // True from the end of an outermost table until a paragraph starts at depth 0. Table, table
    // marks the second as following. Table, paragraph, table does not. Paragraphs inside cells are
    // at depth 1 and leave it alone.
    bool lastWasTable = false;
    // Limits border names to the children of tblBorders, so the borders of single cells are not
    // taken for the table's. Those with the value nil or none are left out, as they are not drawn.
    bool inBorders = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.name();
        if (reader.isStartElement() && name == u"tbl") {
            if (depth++ == 0) {
                tables.append(WordTable());
                tables.last().followsTable = lastWasTable;
            }
        } else if (reader.isEndElement() && name == u"tbl") {
            // The end of a nested table leaves a depth above 0 and sets this to false, which the
            // end of the outer table then puts right.
            lastWasTable = --depth == 0;
        } else if (depth == 0 && reader.isStartElement() && name == u"p") {
            lastWasTable = false;
        } else if (depth == 1 && reader.isStartElement()) {
            WordTable& table = tables.last();
            const auto value = [&reader](const char* attribute) {
                return reader.attributes().value(QStringLiteral("w:") + QLatin1String(attribute)).toString();
            };
            if (name == u"tblW")
                table.width = value("w").toInt();
            else if (name == u"tblLayout")
                table.layout = value("type");
            else if (name == u"gridCol")
                table.grid.append(value("w").toInt());
            else if (name == u"tr")
                table.cellsPerRow.append(0);
            else if (name == u"tc")
                ++table.cellsPerRow.last();
            else if (name == u"tblBorders")
                inBorders = true;
            else if (inBorders && value("val") != QLatin1String("nil") && value("val") != QLatin1String("none"))
                table.borders.append(name.toString());
        } else if (reader.isEndElement() && name == u"tblBorders") {
            inBorders = false;
        }
    }
    return tables;
}

// The size (points) of the first run of a body's XML with the text.
double RunSize(const QByteArray& xml, const QString& text)
{
    // Sizes in the file are in half points, so a value of 24 is 12 points. The size is reset at
    // each run start, so neither an earlier run nor a paragraph mark lends its size to a run that
    // has none.
    QXmlStreamReader reader(xml);
    double size = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"r")
            size = -1;
        else if (reader.isStartElement() && reader.name() == u"sz")
            size = reader.attributes().value(QStringLiteral("w:val")).toDouble() / 2;
        else if (reader.isStartElement() && reader.name() == u"t" && reader.readElementText() == text)
            return size;
    }
    // -2 means that no run has the text, and -1 that the run was found without a size of its own.
    // Neither comes near a real font size, so the comparisons fail in both cases.
    return -2;
}

TEST_F(KVReportsCtlTest, TheWordCopyOfTheLabelHasItsWidthFontsAndRules)
{
    for (const bool gridlines : {true, false}) {
        {
            // The option is set on the document before the view is made, and the spec lets go of
            // the document before it is destroyed at the end of the block.
            LabelSpec label;
            label.SetDoc(window->DocC());
            label.SetIsShowNIPGridlines(gridlines);
            label.SetDoc(nullptr);
        }
        KVReportsCtl& c = Make();
        TestSupport::RecordingLauncher launcher;
        const QString path = folder + QStringLiteral("/label %1.docx").arg(gridlines ? QLatin1String("grid") : QLatin1String("plain"));
        TestSupport::WhenShown<NewWordDocumentDlg>([&path](NewWordDocumentDlg& dialog) {
            dialog.DocumentBox()->selectAll();
            QTest::keyClicks(dialog.DocumentBox(), path);
            QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
        });
        Click("Edit");
        ASSERT_TRUE(QFile::exists(path));
        TestSupport::KeepFile(path, QStringLiteral("KVReportsCtl-Word-%1.docx").arg(gridlines ? QLatin1String("grid") : QLatin1String("plain")));
        const QByteArray xml = Docx::Package::Read(path).Part(QStringLiteral("word/document.xml"));
        const ReportCanvas& canvas = c.KVPrinterPrint()->Canvas();

        // The label as the print view drew it: its title's size and its width.
        double titleSize = 0;
        double textSize = 0;
        // Reads the sizes the print view really used, so the test holds for whatever fonts the
        // label has. Both stay 0 if the texts are not on page 1.
        for (const auto& t : canvas.PageTexts(1)) {
            if (t.text == QStringLiteral("Apple Pie"))
                titleSize = t.font.size;
            if (t.text == QStringLiteral("Protein"))
                textSize = t.font.size;
        }
        // The gap of more than 2 points makes the checks below mean something: with a tolerance of
        // 0.5, a document that used one size for both texts could not pass.
        ASSERT_GT(titleSize, textSize + 2) << "a title larger than the text";
        // The tolerance covers the rounding to half points: 9.3 points can only be stored as 19
        // half points, which is 9.5.
        EXPECT_NEAR(RunSize(xml, QStringLiteral("Apple Pie")), titleSize, 0.5);
        EXPECT_NEAR(RunSize(xml, QStringLiteral("Protein")), textSize, 0.5);
        // The screen view's page holds the label and its margins.
        const ReportCanvas& screen = c.KVPrinterScreen()->Canvas();
        ASSERT_GE(screen.PageCount(), 1);
        // The page is the label plus a margin on its left and right, so taking off both leaves the
        // label's own width. The ASSERT after it rules out a page too narrow to be a label,
        // against which the table widths would prove nothing.
        const double labelWidth = screen.PageSize(1).width() - 2 * KVPrinter::kScreenMargin;
        ASSERT_GT(labelWidth, 2000);

        const QList<WordTable> tables = WordTables(xml);
        ASSERT_GE(tables.size(), 3) << "the title, the panel's title and the panel";
        for (int i = 0; i < tables.size(); ++i) {
            const WordTable& table = tables[i];
            EXPECT_FALSE(table.followsTable) << "table " << i << ": a paragraph parts it from the one before";
            EXPECT_EQ(table.layout, QStringLiteral("fixed")) << i;
            // 20 twips are one point, so the tables may differ from the label by no more than
            // that. The columns, in contrast, must add up to the table's width exactly.
            EXPECT_NEAR(table.width, labelWidth, 20) << "table " << i << " as wide as the label";
            EXPECT_EQ(std::accumulate(table.grid.begin(), table.grid.end(), 0), table.width) << i;
            // As many cells as grid columns in every row means that no cell is merged across
            // columns.
            for (const int cells : table.cellsPerRow)
                EXPECT_EQ(cells, table.grid.size()) << "table " << i << ": one cell a drawn cell";
        }
        // The panel's nutrients: rules between them only with gridlines.
        const WordTable& panel = tables[2];
        EXPECT_EQ(panel.grid.size(), 3);
        EXPECT_EQ(panel.borders.contains(QStringLiteral("insideH")), gridlines) << panel.borders.join(' ').toStdString();
        EXPECT_FALSE(panel.borders.contains(QStringLiteral("insideV"))) << "no rules between the columns";
        // It stands on the framed table of the heading line: one rule parts them.
        EXPECT_FALSE(panel.borders.contains(QStringLiteral("top"))) << panel.borders.join(' ').toStdString();
        EXPECT_TRUE(panel.borders.contains(QStringLiteral("bottom")));
        // The view goes before the next round changes the gridlines option, so no view exists
        // while its document is being altered. c and canvas are dead after this.
        control.reset();
    }
}

// ---- Publish to Excel -------------------------------------------------------------------------------

TEST_F(KVReportsCtlTest, PublishToExcelKeepsAWorkbookOfThePrintViewInTheDocumentsFolderAndDropsTheExport)
{
    TestSupport::RecordingLauncher launcher;
    const QString temp = TestSupport::TempFolder() + QStringLiteral("/excel-temp");
    // Files left by an earlier run would make the check for an empty folder fail, so the folder is
    // made anew.
    QDir(temp).removeRecursively();
    QDir().mkpath(temp);
    const QByteArray before = qgetenv("TMPDIR");
    // The export between the report and the workbook goes to the temporary folder. With a folder
    // of its own, the test can tell that the export was deleted.
    qputenv("TMPDIR", temp.toUtf8());
    KVReportsCtl& c = Make();
    Click("Excel");
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString workbook = QUrl(launcher.opened.first()).toLocalFile();
    // The expected name has no number, so the documents folder must not hold an Apple pie.xlsx
    // when the test starts. The second click shows what happens when it does: the name becomes
    // Apple pie (2).xlsx and the first file stays.
    const QDir documents(GlobalX::GetMyDocumentsFolder(nullptr));
    EXPECT_EQ(workbook, documents.filePath(QStringLiteral("Apple pie.xlsx"))) << "where the user keeps documents";
    ASSERT_TRUE(QFile::exists(workbook));
    EXPECT_TRUE(QDir(temp).entryList(QDir::Files).isEmpty()) << "the export is gone";
    EXPECT_GE(c.KVPrinterPrint()->PageCount(), 1) << "from the print view";
    TestSupport::KeepFile(workbook, QStringLiteral("KVReportsCtl-Excel.xlsx"));
    // Published again, it keeps the first.
    Click("Excel");
    qputenv("TMPDIR", before);
    ASSERT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(QUrl(launcher.opened.last()).toLocalFile(), documents.filePath(QStringLiteral("Apple pie (2).xlsx")));
    EXPECT_TRUE(QFile::exists(workbook));

    // The header row is as tall as its headings' lines, and column A
    // shows the names whole.
    const Xlsx::Workbook book = Xlsx::Workbook::Read(workbook);
    const SheetCells sheet = book.Cells(1, 20, 4);
    int saturated = 0;
    int header = 0;
    // The two rows are found by their text, so the test does not depend on how many lines stand
    // above them. Rows count from 1, which leaves 0 to mean not found.
    for (int row = 1; row <= 20; ++row) {
        if (sheet.Cell(row, 1) == QLatin1String("  - Saturated"))
            saturated = row;
        // The heading has a line break inside the cell. That is why the row must hold two lines
        // and the cell must wrap.
        if (sheet.Cell(row, 2) == QLatin1String("Average Quantity\nper Serving"))
            header = row;
    }
    ASSERT_GT(saturated, 0) << "the saturated fat's row";
    ASSERT_GT(header, 0) << "the header in its two lines";
    const TestSupport::WorkbookSheet looks = TestSupport::ReadFirstSheet(workbook);
    ASSERT_TRUE(looks.columnWidths.contains(1));
    // The column must be at least as wide as the saturated fat's name set in Arial at 10 points,
    // with its two leading spaces counted.
    EXPECT_GE(TestSupport::ColumnPixels(looks.columnWidths[1]), TestSupport::ArialPixels(sheet.Cell(saturated, 1), 10));
    // Two lines of 10 points need at least 20. A row left at the height of one line would cut off
    // the second.
    EXPECT_GE(looks.rowHeights.value(header), 2 * 10);
    EXPECT_TRUE(looks.cells.value(TestSupport::CellReference(header, 2)).wrap);
    if (!TestSupport::LibreOfficeInstalled())
        return;
    QString error;
    const QString html = TestSupport::ConvertWithLibreOffice(workbook, QStringLiteral("html"), folder, error);
    ASSERT_FALSE(html.isEmpty()) << error.toStdString();
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString calc = QString::fromUtf8(file.readAll());
    for (const char* text : {"Apple Pie", "NUTRITION INFORMATION", "Average Quantity", "Protein", "67mg",
                             "Ingredients: Apples, Wheat Flour, Butter, Sugar."})
        EXPECT_TRUE(calc.contains(QLatin1String(text))) << text;
    // Calc may put other tags between the b and the text, as in <b><font size="3">NUTRITION
    // INFORMATION, so the pattern lets any number of tags stand there.
    EXPECT_TRUE(calc.contains(QRegularExpression(QStringLiteral("<b>(<[^>]*>)*NUTRITION INFORMATION"))))
        << "the heading line in bold";
}

TEST_F(KVReportsCtlTest, AnExportThatCannotBeReadStaysAndTheWorkbookIsNotMade)
{
    TestSupport::RecordingLauncher launcher;
    KVReportsCtl& c = Make();
    // A name the export cannot be read from: a folder of that name.
    const QString path = folder + QStringLiteral("/export.htm");
    QDir().mkpath(path);
    // Called directly instead of through the toolbar, so that the test can choose the export's
    // path. Opening a folder as a file fails, which stands for any export that cannot be read.
    c.PublishToExcel(path);
    ASSERT_EQ(messages.Count(), 1);
    // Only the presence of a text is required, not its wording. The export has to stay on disk,
    // and nothing may be opened.
    EXPECT_FALSE(messages.Last().text.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path)) << "it stays";
    EXPECT_TRUE(launcher.opened.isEmpty());
}

}  // namespace KVReportsCtlTests
