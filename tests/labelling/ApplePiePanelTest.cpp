// The sample's apple pie on its label: the nutrition panel takes the energy
// and carbohydrate the sample enables (energy 1, carbohydrate by
// difference 68) under the label's names, with sugars under that
// carbohydrate, in the label window's nutrient list and on its label sheet.

#include "LabelWindowFixture.h"

#include "labelling/LabelNutrientsLB.h"
#include "labelmodel/LabelSpec.h"

namespace {

using LabellingTest::LabelWindowFixture;

class ApplePiePanelTest : public LabelWindowFixture {};

TEST_F(ApplePiePanelTest, TheLabelShowsTheSamplesEnergyAndCarbohydrateWithSugarsBelow)
{
    LabelForm& form = ShowLabel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The label window's list of the panel's nutrients, each ticked.
    QListWidget* list = EditorUi().LabelNutrientsList->Nutrients();
    QStringList ticked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ticked << list->item(row)->text();
    EXPECT_EQ(ticked, (QStringList{"Energy", "Protein", "Fat, Total", "  - Saturated fat", "Carbohydrate", "  - Sugars",
                                   "Sodium"}));

    // The label's panel, per 100 g under the default label settings, which
    // show Calories beside the energy that stands in for the label's.
    LabelSpec label;
    label.SetDoc(&Document());
    LabelSpec* spec = &label;
    struct Row {
        const char* name;
        const char* per100g;
    };
    const Row expected[] = {{"Energy", "882kJ(211Cal)"},      {"Protein", "2.4g"},     {"Fat, Total", "8.6g"},
                            {"- Saturated", "5.3g"}, {"Carbohydrate", "32.2g"}, {"- Sugars", "14.6g"},
                            {"Sodium", "67mg"}};
    ASSERT_EQ(spec->NutrientCount(), static_cast<int32_t>(std::size(expected)));
    for (int32_t row = 0; row < spec->NutrientCount(); ++row) {
        EXPECT_EQ(spec->NutrientName2(spec->NutrientId(row)).trimmed(), QString::fromLatin1(expected[row].name)) << row;
        EXPECT_EQ(spec->NutrientPer100gValue(row).remove(QLatin1Char(' ')), QString::fromLatin1(expected[row].per100g))
            << expected[row].name;
    }
    EXPECT_EQ(spec->NutrientId(0), 1);
    EXPECT_EQ(spec->NutrientId(4), 68);
    SaveLabelPicture(QStringLiteral("ApplePie-label"));
}

}  // namespace
