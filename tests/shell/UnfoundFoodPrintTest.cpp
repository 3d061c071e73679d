// The print of the sample's apple pie with a row an older version left
// naming pumpkin, a food the database no longer holds: under the analysis
// summary's heading and the nutrition information panel's the print names
// the food in red, rather than show the headings over figures that leave
// it out unsaid.

#include "shell/MainWinSampleFixture.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FooditemsArray.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "support/SqliteCli.h"

#include <QAction>

namespace {

const QString kUnavailable = QStringLiteral("Nutrition information unavailable: pumpkin cannot be found.");

class UnfoundFoodPrintTest : public MainWinSampleFixture {
};

TEST_F(UnfoundFoodPrintTest, ThePrintNamesTheFoodThatCannotBeFoundUnderEachAnalysisHeading)
{
    window.reset();
    ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) "
                                                                  "VALUES (%1, 6, 'pumpkin', '100 g', 999999)")
                                                       .arg(applePie)),
              QString());
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->resize(1100, 700);
    window->show();
    Open(applePie);
    const FooditemsArray& grid = *Doc().FoodItemsGrid();
    const int32_t pumpkin = grid.Items().UsedRowCount() - 1;
    ASSERT_EQ(grid.Items().Food(pumpkin), QStringLiteral("pumpkin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.RowErrorCode(pumpkin) == 2; }, 10000))
        << "the row reads \"Unable to find food\"";

    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    const ReportCanvas& canvas = window->ReportControl()->Canvas();
    ASSERT_TRUE(QTest::qWaitFor([&canvas] { return canvas.PageCount() > 0; }, 10000));
    // The texts in order, each heading followed by the line in red.
    QStringList texts;
    QList<QColor> colours;
    for (int page = 1; page <= canvas.PageCount(); ++page)
        for (const auto& t : canvas.PageTexts(page)) {
            texts << t.text;
            colours << t.colour;
        }
    for (const char* heading : {"ANALYSIS SUMMARY", "NUTRITION INFORMATION PANEL"}) {
        SCOPED_TRACE(heading);
        const qsizetype at = texts.indexOf(QLatin1String(heading));
        ASSERT_GE(at, 0) << texts.join(QLatin1Char('|')).toStdString();
        QString line;
        qsizetype first = at + 1;
        while (first < texts.size() && !texts[first].startsWith(QLatin1String("Nutrition information unavailable")) &&
               first < at + 4)
            ++first;
        ASSERT_LT(first, texts.size());
        for (qsizetype i = first; i < texts.size() && !line.endsWith(QLatin1Char('.')); ++i)
            line += texts[i];
        EXPECT_EQ(line.simplified(), kUnavailable) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(colours[first], QColor(255, 0, 0));
    }
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

}  // namespace
