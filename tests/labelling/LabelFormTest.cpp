// The label window's caption follows the document window's document, and
// its report view shows the document's label sheet.

#include "labelling/LabelForm.h"

#include "documents/KalorvaneCC1.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"
#include "core/ClockTimer.h"
#include "support/FakeClock.h"
#include "support/ReportScreenshots.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>

#include <gtest/gtest.h>

namespace {

TEST(LabelForm, RefreshCaptionsItForTheDocumentAndLeavesACaptionThatDiffersOnlyInCase)
{
    QWidget owner;
    KalorvaneCC1 doc;
    LabelForm label(&doc, &owner);
    EXPECT_EQ(label.Notice(), QStringLiteral("Label editing is not available yet."));

    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"Cake", "Cake label"},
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
    clock.Advance(0.4);
    ASSERT_TRUE(screen.UpdateTimer()->FireIfDue());
    QStringList texts;
    for (const auto& t : screen.Canvas().PageTexts(1))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("NUTRITION INFORMATION"))) << texts.join('|').toStdString();
    EXPECT_EQ(screen.Canvas().Device(), ReportCanvas::kDisplayDevice);
    EXPECT_TRUE(messages.Messages().empty());
    TestSupport::SaveScreenshot(&label, QStringLiteral("LabelForm-ScreenView"));
    TestSupport::SaveReport(screen.Canvas(), QStringLiteral("LabelForm-ScreenViewLabel"));
}

}  // namespace
