// The label window: its caption for the document, the editor beside the
// label sheet and the bar between them kept where the user left it, its
// placement on the first start and after, and the keys that close it.

#include "LabelWindowFixture.h"

#include "controls/DragResizer.h"
#include "controls/TabStrip2.h"
#include "core/Win32API.h"
#include "platform/ControlPlacement.h"
#include "platform/ReportCanvas.h"
#include "platform/Twips.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"
#include "reports/LabelPrintDialog.h"
#include "platform/Printers.h"
#include "support/ModalWindows.h"
#include "support/ReportScreenshots.h"
#include "support/SampleDocumentWindow.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

#include <gtest/gtest.h>

namespace LabellingTest {
namespace {

// Checks the label window that accompanies a document window: its caption, the layout of editor,
// bar and label sheet, the stored bar position and window placement, the keys that close it and
// the sheet it draws. The first test uses a bare document window; LabelFormTest opens the window
// through its fixture, and LabelFormReportTest builds its own over the sample apple pie. Much of
// the state travels through the settings: closing the window or dropping the bar writes them and
// the next opening reads them, so a test stores a value before it shows the window. Positions of
// the bar and panes are in twips, window sizes in pixels.
TEST(LabelForm, RefreshCaptionsItForTheDocumentAndLeavesACaptionThatDiffersOnlyInCase)
{
    // Declared first, so it is in place when the window is built and is destroyed last. The label
    // is likewise declared after its parent, so it is gone before the owner could delete it as a
    // child.
    TestSupport::TempSettings settings;
    QWidget owner;
    KalorvaneCC1 doc;
    LabelForm label(&doc, &owner);
    EXPECT_EQ(label.Notice(), QString()) << "the editor is there: no notice";

    // The rows share one window and build on each other: "CAKE" expects "Cake label" only because
    // the row before left that caption. They cannot be reordered freely.
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"Cake", "Cake label"},
        {"Cake", "Cake label"},   // the same document again
        {"CAKE", "Cake label"},   // the same caption to the user: left as it was
        {"Scones", "Scones label"},
    };
    for (const auto& c : cases) {
        // The name as the window shows it; a window with no document behind
        // it has nothing to mark modified.
        const QSignalBlocker quiet(doc.ui().NameBox);
        doc.ui().NameBox->setText(QString::fromLatin1(c.name));
        label.Refresh2();
        EXPECT_EQ(label.windowTitle(), QString::fromLatin1(c.caption)) << c.name;
    }
}

class LabelFormTest : public LabelWindowFixture
{
protected:
    // Gives -1 when nothing is stored, which a test can tell apart from any position the bar is
    // given here.
    static int32_t StoredLeftPaneWidth()
    {
        return Win32API::GetSetting(LabelForm::kSettingsSection, LabelForm::kLeftPaneWidthKey, -1,
                                    Win32API::VarType::Long)
            .toInt();
    }
    // Converted to twips so that it can be compared with the values ControlPlacement gives.
    double ClientWidth() { return Twips::FromPixels(label->width()); }
    // The user drags the bar sideways by that many pixels and lets it go.
    void DragBar(int pixels)
    {
        QWidget* bar = label->Resizer();
        // The point is close to the left edge because it has to lie on the narrow bar; only the
        // sideways distance matters for the result.
        const QPoint at(2, 20);
        // Follows Qt's convention for mouse events: the move names no button but holds the left
        // one, and the release names the left one with none held any more.
        const auto send = [bar](QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(point), QPointF(bar->mapToGlobal(point)), button, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(pixels, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPoint(pixels, 0), Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(LabelFormTest, TheEditorAndTheLabelSheetSitSideBySideAndTheWindowShowsNoNotice)
{
    ShowLabel();
    EXPECT_EQ(label->windowTitle(), QStringLiteral("Apple pie label"));
    EXPECT_EQ(label->Notice(), QString());
    EXPECT_TRUE(label->windowFlags() & Qt::Tool);
    EXPECT_EQ(Editor().Window(), window);
    EXPECT_EQ(label->Reports()->Doc(), window);
    EXPECT_EQ(label->LabelOptionsCmd(), EditorUi().AdvancedCmd);
    EXPECT_EQ(EditorUi().Tabs->SelectedTab(), 0) << "the editor opens on its first tab";
    // The three parts must not overlap: the editor ends before the bar, the sheet begins exactly
    // where the bar ends and takes the rest of the client width.
    EXPECT_LT(Editor().Left() + Editor().Width(), label->Resizer()->Left());
    EXPECT_EQ(ControlPlacement::Left(label->Reports()), label->Resizer()->Left() + label->Resizer()->Width());
    EXPECT_EQ(ControlPlacement::Width(label->Reports()), ClientWidth() - ControlPlacement::Left(label->Reports()));
    SaveLabelPicture(QStringLiteral("LabelForm"));
}

TEST_F(LabelFormTest, AFirstStartOpensInsideTheScreenWithTheBarWhereTheEditorShowsItsTabs)
{
    ShowLabel();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A window is placed by its frame's corner.
    EXPECT_EQ(label->pos(), LabelForm::FirstPlacement(screen).topLeft());
    EXPECT_EQ(label->size(), LabelForm::FirstPlacement(screen).size());
    EXPECT_TRUE(screen.contains(label->frameGeometry()));
    EXPECT_GE(label->Resizer()->Left(), 3000);
    EXPECT_EQ(Editor().Left(), 20);
    EXPECT_EQ(Editor().Top(), 20);
    // The editor keeps 20 twips free on either side, so a bar at 3000 gives it a width of 2960.
    EXPECT_EQ(Editor().Width(), label->Resizer()->Left() - 40);
    const QTabBar* tabs = EditorUi().Tabs->Tabs();
    EXPECT_LE(tabs->sizeHint().width(), tabs->width()) << "no scroll arrows";
    // The first position is worked out at opening and not written, so the setting still reads as
    // missing.
    EXPECT_EQ(StoredLeftPaneWidth(), -1) << "nothing stored until the bar moves";

    // Moved and closed, it opens where it was left.
    label->move(label->x() + 10, label->y() + 20);
    label->resize(700, 500);
    // Read back after the move instead of computed, so the comparison holds even if the window
    // system adjusts the position.
    const QPoint at = label->pos();
    label->close();
    ShowLabel();
    EXPECT_EQ(label->pos(), at);
    EXPECT_EQ(label->size(), QSize(700, 500));
}

TEST_F(LabelFormTest, TheBarIsLaidAtLeastAt100AndStoredWhereTheUserDropsIt)
{
    // Below the minimum on purpose: the stored 50 is laid at 100, which leaves the editor 100 - 40
    // = 60.
    Win32API::SaveSetting(LabelForm::kSettingsSection, LabelForm::kLeftPaneWidthKey, 50);
    ShowLabel();
    EXPECT_EQ(label->Resizer()->Left(), 100);
    EXPECT_EQ(Editor().Width(), 60);
    // A resize lays everything out again, but must not write the raised 100 over the stored 50;
    // only a drop of the bar stores.
    label->resize(label->width() + 30, label->height());
    EXPECT_EQ(StoredLeftPaneWidth(), 50) << "until the bar moves";
    const double tpp = Twips::PerPixel();
    // The drag starts from the laid position 100, not from the stored 50. At 96 dpi a pixel is 15
    // twips, so 200 pixels give 100 + 3000 = 3100 and an editor width of 3060.
    DragBar(200);
    EXPECT_EQ(StoredLeftPaneWidth(), 100 + static_cast<int32_t>(200 * tpp));
    EXPECT_EQ(label->Resizer()->Left(), 100 + 200 * tpp);
    EXPECT_EQ(Editor().Width(), 100 + 200 * tpp - 40);
    EXPECT_EQ(ControlPlacement::Left(label->Reports()), label->Resizer()->Left() + label->Resizer()->Width());
    // The second drag goes on from where the first one ended: 3100 less 1500 gives 1600 at 96 dpi.
    DragBar(-100);
    EXPECT_EQ(StoredLeftPaneWidth(), 100 + static_cast<int32_t>(100 * tpp));
}

TEST_F(LabelFormTest, ABarBeyondTheWindowLeavesTheLabelSheetNoWidth)
{
    Win32API::SaveSetting(LabelForm::kSettingsSection, LabelForm::kLeftPaneWidthKey, 40000);
    ShowLabel();
    EXPECT_EQ(label->Resizer()->Left(), 40000) << "no upper limit";
    // The bar lies far beyond the right edge, so the width left for the sheet would be negative;
    // it is held at 0.
    EXPECT_EQ(ControlPlacement::Width(label->Reports()), 0);
    EXPECT_EQ(Editor().Width(), 40000 - 40);
    // Two pixels are 30 twips at 96 dpi, less than the 40 the margins above and below the editor
    // need, so the height would be negative and is held at 0 too.
    label->resize(label->width(), 2);
    EXPECT_EQ(Editor().Height(), 0) << "a window lower than 40 twips";
}

TEST_F(LabelFormTest, F7WithoutShiftAndEscCloseTheWindowFromItselfOrAFieldThatDoesNotUseThem)
{
    // Only Shift keeps F7 from closing the window; Ctrl+F7 closes it like F7 alone. F6 stands for
    // a key the window does not use.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"Shift+F7", Qt::Key_F7, Qt::ShiftModifier, false},
        {"F7", Qt::Key_F7, Qt::NoModifier, true},
        {"Ctrl+F7", Qt::Key_F7, Qt::ControlModifier, true},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
        {"F6", Qt::Key_F6, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        ShowLabel();
        // Attached anew in each round, since every round has a new window and the count must start
        // at 0.
        QSignalSpy unloaded(label.data(), &CompanionWindow::Unloaded);
        label->setFocus();
        QTest::keyClick(label, c.key, c.modifiers);
        EXPECT_EQ(unloaded.count(), c.closes ? 1 : 0) << c.name;
        EXPECT_EQ(label->isVisible(), !c.closes) << c.name;
        // Closing hides the window at once but deletes it later through a posted event. No event
        // loop runs here, so the deletion is carried out by hand before the pointer is checked for
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(label.isNull(), c.closes) << c.name;
        // Removes the window in the rounds where the key did not close it. After a close the
        // pointer is already null, and deleting null does nothing.
        delete label.data();
    }

    // A field of the editor keeps the keys it uses and passes F7, which it
    // does not use, to the window.
    for (const bool description : {false, true}) {
        ShowLabel();
        // The two fields have different types, so one is cast to QWidget to give the conditional a
        // common type.
        QWidget* field = description ? static_cast<QWidget*>(EditorUi().LabelDescriptionBox) : EditorUi().LabelNameBox;
        QSignalSpy unloaded(label.data(), &CompanionWindow::Unloaded);
        field->setFocus();
        // A letter and Shift+F7 come first to show that typing in the field does not unload the
        // window; the plain F7 then passes through the field and does.
        QTest::keyClick(field, Qt::Key_A);
        QTest::keyClick(field, Qt::Key_F7, Qt::ShiftModifier);
        EXPECT_EQ(unloaded.count(), 0) << field->objectName().toStdString();
        QTest::keyClick(field, Qt::Key_F7);
        EXPECT_EQ(unloaded.count(), 1) << field->objectName().toStdString();
        EXPECT_FALSE(label->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete label.data();
    }
}

TEST_F(LabelFormTest, ClosingStoresThePlacementAndDisablingReachesEveryControl)
{
    ShowLabel();
    label->DisableUI();
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(EditorUi().LabelNameBox->isEnabled());
    EXPECT_FALSE(label->Reports()->isEnabled());
    EXPECT_FALSE(label->Resizer()->isEnabled());
    // Taken while the window is still there, because closing may delete it. That the window was
    // disabled before does not stop the close from storing its placement.
    const QSize size = label->size();
    label->close();
    const double tpp = Twips::PerPixel();
    // The size is stored in twips cut to whole numbers: at 96 dpi a width of 700 pixels is stored
    // as 10500.
    EXPECT_EQ(Win32API::GetSetting(LabelForm::kPlacementSection, QStringLiteral("Width"), -1, Win32API::VarType::Long)
                  .toInt(),
              static_cast<int32_t>(size.width() * tpp));
    EXPECT_EQ(Win32API::GetSetting(LabelForm::kPlacementSection, QStringLiteral("Height"), -1, Win32API::VarType::Long)
                  .toInt(),
              static_cast<int32_t>(size.height() * tpp));
}

// Works on a LabelForm that each test creates itself, over the sample's open document window. The
// members below are constructed before SetUp opens the document and live until after TearDown has
// closed it, so settings, messages and printers are replaced for that whole time.
class LabelFormReportTest : public TestSupport::SampleDocumentWindow {
protected:
    void SetUp() override { OpenApplePie(QStringLiteral("labelformreport")); }
    void TearDown() override { CloseApplePie(); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
};

TEST_F(LabelFormReportTest, TheReportViewShowsTheLabelSheetOfTheDocumentOnEachRefresh)
{
    // Set up before the window, so that the timer of the screen view runs on this clock from the
    // start.
    TestSupport::FakeClock clock;
    window->SetStyle(1);
    LabelForm label(window, form.get());
    label.show();
    KVReportsCtl& reports = *label.Reports();
    EXPECT_FALSE(reports.ShowReportTabs()) << "asked for, never shown";
    EXPECT_TRUE(reports.ShowDesigner());
    label.Refresh2();
    EXPECT_EQ(reports.Doc(), window);
    KVPrinter& screen = *reports.KVPrinterScreen();
    EXPECT_EQ(screen.ReportType(), KVPrinter::LabelSheet);
    EXPECT_EQ(reports.KVPrinterPrint()->ReportType(), KVPrinter::LabelSheet);
    // Refresh2 does not draw the sheet at once but leaves it to the update timer. Moving the clock
    // on makes the timer due, and firing it by hand draws the page without real waiting; until
    // then there are no page texts to read.
    clock.Advance(0.4);
    ASSERT_TRUE(screen.UpdateTimer()->FireIfDue());
    QStringList texts;
    for (const auto& t : screen.Canvas().PageTexts(1))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("NUTRITION INFORMATION"))) << texts.join('|').toStdString();
    // The screen view is laid out for the display even though a printer is available.
    EXPECT_EQ(screen.Canvas().Device(), ReportCanvas::kDisplayDevice);
    EXPECT_TRUE(messages.Messages().empty());
    TestSupport::SaveScreenshot(&label, QStringLiteral("LabelForm-ScreenView"));
    TestSupport::SaveReport(screen.Canvas(), QStringLiteral("LabelForm-ScreenViewLabel"));
}

// A custom paper size the page set-up once stored for the database is no
// size a canvas can take: the label window, Print Preview and Print open on
// the default paper with no message, and the print goes out.
TEST_F(LabelFormReportTest, AStoredPaperSizeThatCannotBeAppliedGivesTheDefaultPaper)
{
    TestSupport::FakeClock clock;
    std::vector<Printers::PrintJob> jobs;
    // Catches the print jobs instead of sending them to a printer; returning true reports the job
    // as taken.
    Printers::SetSpooler([&jobs](const Printers::PrintJob& job) {
        jobs.push_back(job);
        return true;
    });
    window->SetStyle(1);
    // The paper size is kept per template, so the section is built from the template the open
    // document is based on. It must be stored before the window is created and shown.
    const QString section = QStringLiteral("Printing\\%1").arg(window->DocC()->BasedOnTemplateID());
    dbcc->SaveUserSetting(section, QStringLiteral("PaperSize"), QStringLiteral("256"));
    // The expected size is read from a fresh canvas, so the test does not depend on which paper is
    // the default.
    const int defaultPaper = ReportCanvas().PaperSize();

    LabelForm label(window, form.get());
    label.show();
    label.Refresh2();
    KVReportsCtl& reports = *label.Reports();
    clock.Advance(0.4);
    ASSERT_TRUE(reports.KVPrinterScreen()->UpdateTimer()->FireIfDue());
    EXPECT_GT(reports.KVPrinterScreen()->Canvas().PageCount(), 0) << "the label window shows its sheet";

    KVPrinter& print = *reports.KVPrinterPrint();
    print.PreviewDoc(false, true);
    EXPECT_EQ(print.Canvas().PaperSize(), defaultPaper) << "Print Preview";
    // Registered before the button is pressed, because the print dialog is modal and the click on
    // Print does not return until the dialog has been answered.
    TestSupport::WhenShown<LabelPrintDialog>([](LabelPrintDialog& dialog) { dialog.OKCmd_Click(); });
    reports.ToolBar_ButtonClick(QStringLiteral("Print"));
    // Exactly one job: the preview before it sent nothing to the spooler.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(print.Canvas().PaperSize(), defaultPaper) << "Print";
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
    // The function set above refers to the local job list, so it is taken out before that list
    // goes out of scope.
    Printers::SetSpooler({});
}

}  // namespace
}  // namespace LabellingTest
