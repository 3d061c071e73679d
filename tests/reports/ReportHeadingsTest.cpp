// The printed report of the sample's food record at many heights of the
// page: a day's or meal's heading never stands alone at a page's foot, it
// goes on to the next page with the first row under it.

#include "reports/KVPrinter.h"

#include "platform/ReportCanvas.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"

#include <gtest/gtest.h>

namespace ReportHeadingsTests {

class ReportHeadingsTest : public TestSupport::SampleDocumentWindow {
protected:
    void TearDown() override { CloseApplePie(); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
};

bool IsDayOrMealHeading(const QString& text)
{
    static const QStringList kHeadings{QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner"),
                                       QStringLiteral("Snack"), QStringLiteral("Day 1"), QStringLiteral("Day 2")};
    return kHeadings.contains(text.trimmed());
}

TEST_F(ReportHeadingsTest, ADayOrMealHeadingStaysWithTheFirstRowUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("reportheadings"), QStringLiteral("Day of eating")));
    auto* report = new KVPrinter(form.get());
    report->SetDataSource(QStringLiteral("Doc"));
    report->SetDoc(window);
    report->SetTitle(QStringLiteral("Day of eating"));
    int headings = 0;
    // Top margins a tenth of an inch apart move every row's place on its page.
    for (int margin = 720; margin <= 2160; margin += 144) {
        report->SaveReportSetting(QString(), QStringLiteral("MarginTop"), QString::number(margin));
        report->PreviewDoc(true, true);
        const ReportCanvas& canvas = report->Canvas();
        ASSERT_GT(canvas.PageCount(), 3) << margin;
        const double foot = canvas.PageHeight() - canvas.MarginBottom();
        for (int page = 1; page <= canvas.PageCount(); ++page) {
            // The page's own texts, above its footer, from the top down.
            std::vector<ReportCanvas::PlacedText> texts;
            for (const ReportCanvas::PlacedText& text : canvas.PageTexts(page))
                if (text.box.bottom() <= foot + 1 && !text.text.trimmed().isEmpty())
                    texts.push_back(text);
            std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.box.top() < b.box.top(); });
            for (size_t i = 0; i < texts.size(); ++i) {
                if (!IsDayOrMealHeading(texts[i].text))
                    continue;
                ++headings;
                bool rowBelow = false;
                for (size_t j = i + 1; j < texts.size() && !rowBelow; ++j)
                    rowBelow = texts[j].box.top() > texts[i].box.bottom() - 1 && !IsDayOrMealHeading(texts[j].text);
                EXPECT_TRUE(rowBelow) << '"' << texts[i].text.toStdString() << "\" alone at the foot of page " << page
                                      << " with a top margin of " << margin;
            }
        }
    }
    EXPECT_GT(headings, 50) << "the food record's days and meals were printed";
}

}  // namespace ReportHeadingsTests
