// The report control: its printer check, the deferred preview and what a
// preview switched off drops.

#include "reports/KVPrinter.h"

#include "controls/FocusBox.h"
#include "documents/KalorvaneCC1.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TestEnvironment.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class KVPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        Printers::SetPrintDialog([this](QPrinter&, QWidget*) {
            ++printDialogs;
            return false;
        });
        document = new KalorvaneCC1(&form);
        document->setObjectName(QStringLiteral("Doc"));
        report = new KVPrinter(&form);
        report->SetDataSource(QStringLiteral("Doc"));
        report->SetTitle(QStringLiteral("Weekly menu"));
    }
    void TearDown() override
    {
        Printers::SetPrintDialog({});
        TestSupport::ResetRuntime();
    }

    QString Message() const { return QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')); }

    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    int printDialogs = 0;
    QWidget form;
    KalorvaneCC1* document = nullptr;
    KVPrinter* report = nullptr;
};

TEST_F(KVPrinterTest, WithoutAPrinterNothingIsLaidOutOrPrinted)
{
    Printers::SetSource(Printers::Source{});
    const struct {
        const char* call;
        std::function<void(KVPrinter&)> run;
        const char* message;
    } cases[] = {
        {"PreviewDoc", [](KVPrinter& r) { r.PreviewDoc(); }, "No printer is installed."},
        {"PreviewDoc at once", [](KVPrinter& r) { r.PreviewDoc(false, true); }, "No printer is installed."},
        {"PrintDoc", [](KVPrinter& r) { r.PrintDoc(nullptr); }, "Unable to print: no printer is installed."},
        {"ShowPageSetupDlg", [](KVPrinter& r) { r.ShowPageSetupDlg(); }, "No printer is installed."},
    };
    for (const auto& c : cases) {
        messages.Clear();
        c.run(*report);
        ASSERT_EQ(messages.Count(), 1) << c.call;
        EXPECT_EQ(Message(), QString::fromLatin1(c.message)) << c.call;
        EXPECT_FALSE(report->Preview()) << c.call;
        EXPECT_FALSE(report->UpdateTimer()->isActive()) << c.call;
        EXPECT_TRUE(report->Canvas().IsEmpty()) << c.call;
    }
    EXPECT_EQ(printDialogs, 0);
}

// A plain request waits for the report's timer while a document is bound;
// asking for a recalculation or an immediate layout, or having no document,
// lays the page out at once.
TEST_F(KVPrinterTest, APreviewRequestWaitsForTheTimerOnlyWhenNothingAsksOtherwise)
{
    const struct {
        const char* name;
        bool bound;
        bool recalcDoc;
        bool immediate;
        bool deferred;
    } cases[] = {
        {"plain request", true, false, false, true},
        {"recalculation asked", true, true, false, false},
        {"immediate", true, false, true, false},
        {"no document bound", false, false, false, false},
    };
    for (const auto& c : cases) {
        report->SetPreview(false);
        report->SetDataSource(c.bound ? QStringLiteral("Doc") : QStringLiteral("Missing"));
        report->PreviewDoc(c.recalcDoc, c.immediate);
        EXPECT_TRUE(report->Preview()) << c.name;
        EXPECT_EQ(report->UpdateTimer()->isActive(), c.deferred) << c.name;
        EXPECT_EQ(report->Canvas().IsEmpty(), c.deferred) << c.name;
        if (c.deferred)
            report->UpdateTimer_Timer();
        EXPECT_EQ(report->Canvas().Title(), QStringLiteral("Weekly menu")) << c.name;
        EXPECT_TRUE(report->Canvas().Html().contains(QStringLiteral("<p>Weekly menu</p>"))) << c.name;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(KVPrinterTest, SwitchingThePreviewOffDropsThePageAndThePendingLayout)
{
    report->PreviewDoc(false, true);
    ASSERT_FALSE(report->Canvas().IsEmpty());
    report->PreviewDoc();
    ASSERT_TRUE(report->UpdateTimer()->isActive());
    report->SetPreview(false);
    EXPECT_FALSE(report->UpdateTimer()->isActive());
    EXPECT_TRUE(report->Canvas().IsEmpty());
    report->UpdateTimer_Timer();
    EXPECT_TRUE(report->Canvas().IsEmpty());
}

TEST_F(KVPrinterTest, PrintingLaysTheDocumentOutUnderItsTitle)
{
    report->PrintDoc(&form);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(report->Canvas().Title(), QStringLiteral("Weekly menu"));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(KVPrinterTest, TheFocusBoxMarksARegionOfThePreviewInFront)
{
    form.resize(600, 800);
    report->setGeometry(0, 0, 600, 800);
    form.show();
    report->SetPreview(true);
    report->PreviewDoc(false, true);
    const QRectF region(1440, 1440, 2880, 720);
    report->ShowFocusBox(region);
    ASSERT_TRUE(report->FocusBox()->isVisible());
    const ReportPreview* preview = report->PreviewWidget();
    EXPECT_EQ(report->FocusBox()->geometry().topLeft(), preview->mapTo(report, preview->PageToControl(region.topLeft())));
    EXPECT_EQ(report->children().last(), report->FocusBox()) << "in front of the preview";
    TestSupport::SaveScreenshot(&form, QStringLiteral("KVPrinter-FocusBox"));
    report->ShowFocusBox(QRectF());
    EXPECT_FALSE(report->FocusBox()->isVisible());
}

}  // namespace
