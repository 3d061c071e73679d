// The sample's apple pie with a row an older version left naming pumpkin,
// a food the database no longer holds: the row reads "Unable to find food",
// and the pie's label, its print view and its PDF name the food in red
// above the panel, rather than show figures that leave it out unsaid; so
// they do when the pumpkin is the recipe's only food.

#include "LabelWindowFixture.h"

#include "grid/window/FooditemsArray.h"
#include "platform/ReportCanvas.h"
#include "reports/KVReportsCtl.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

namespace {

using LabellingTest::LabelWindowFixture;

const QString kUnavailable = QStringLiteral("Nutrition information unavailable: pumpkin cannot be found.");

// The pumpkin among the pie's foods, or the recipe's only food.
struct UnfoundCase {
    const char* name;
    bool alone;
};

class LabelUnfoundFoodTest : public LabelWindowFixture, public ::testing::WithParamInterface<UnfoundCase> {
protected:
    void SetUp() override
    {
        const bool alone = GetParam().alone;
        OpenWithPane(QStringLiteral("unfound-food-") + QLatin1String(GetParam().name), [alone](const QString& path) {
            EXPECT_EQ(TestSupport::SqliteCliChange(
                          path, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) SELECT ID, 6, "
                                               "'pumpkin', '100 g', 999999 FROM Documents WHERE Name='Apple pie'")),
                      QString());
            if (alone)
                EXPECT_EQ(TestSupport::SqliteCliChange(path, QStringLiteral("DELETE FROM DocFoods WHERE SeqNo<>6 AND Id="
                                                                            "(SELECT ID FROM Documents WHERE "
                                                                            "Name='Apple pie')")),
                          QString());
        });
    }
    KVReportsCtl& Reports() { return *label->Reports(); }
    static QString Texts(const ReportCanvas& canvas)
    {
        QStringList all;
        for (int page = 1; page <= canvas.PageCount(); ++page)
            for (const auto& t : canvas.PageTexts(page))
                all << t.text;
        return all.join(QLatin1Char('|'));
    }

    // The line drawn on the canvas in red, over as many lines as the
    // label's width takes, above the panel's figures.
    static void ExpectTheLineAboveThePanel(const ReportCanvas& canvas)
    {
        QString drawn;
        QColor colour;
        double line = -1, energy = -1;
        for (const auto& t : canvas.PageTexts(1)) {
            if (t.text.startsWith(QLatin1String("Nutrition information unavailable"))) {
                colour = t.colour;
                line = t.box.top();
            }
            if (line >= 0 && !drawn.endsWith(QLatin1Char('.')))
                drawn += t.text;
            if (t.text == QLatin1String("Energy"))
                energy = t.box.top();
        }
        ASSERT_GE(line, 0) << Texts(canvas).toStdString();
        EXPECT_EQ(drawn.simplified(), kUnavailable);
        EXPECT_EQ(colour, QColor(255, 0, 0));
        if (energy >= 0)
            EXPECT_LT(line, energy) << "above the panel";
    }

    ScriptedFileDialogs dialogs;
};

TEST_P(LabelUnfoundFoodTest, TheLabelAndItsPdfNameTheFoodThatCannotBeFound)
{
    LabelForm& form = ShowLabel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    SaveLabelPicture(QStringLiteral("LabelUnfoundFood-") + QLatin1String(GetParam().name));
    const int32_t pumpkin = window->FoodItemsGrid()->Items().UsedRowCount() - 1;
    ASSERT_EQ(window->FoodItemsGrid()->Items().Food(pumpkin), QStringLiteral("pumpkin"));
    ASSERT_EQ(window->FoodItemsGrid()->RowErrorCode(pumpkin), 2) << "the row reads \"Unable to find food\"";

    // On screen.
    ExpectTheLineAboveThePanel(Reports().KVPrinterScreen()->Canvas());
    // The PDF the print view saves, and the print view it is made of.
    const QString pdf = folder + QStringLiteral("/Apple pie label.pdf");
    dialogs.Answer(pdf);
    Reports().ToolBar_ButtonClick(QStringLiteral("Save"));
    ASSERT_TRUE(TestSupport::FileBytes(pdf).startsWith("%PDF-"));
    ExpectTheLineAboveThePanel(Reports().KVPrinterPrint()->Canvas());
    if (TestSupport::ToolInstalled(QStringLiteral("pdftotext"))) {
        const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
        EXPECT_TRUE(text.contains(kUnavailable)) << text.toStdString();
    }
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Label, LabelUnfoundFoodTest,
                         ::testing::Values(UnfoundCase{"AmongThePiesFoods", false}, UnfoundCase{"Alone", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
