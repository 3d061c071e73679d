// A muffin made of USDA foods in a new Labelling database, as a dietitian
// makes one: File > New from the Labelling template, File > Import > USDA
// Standard Reference, then a recipe of flour, milk, egg and butter. The
// release holds no allergen data, so the recipe's allergens are unknown, and
// its label says so rather than look clean.

#include "NewDatabaseFixture.h"

#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "support/SqliteCli.h"

namespace ImportedFoodsLabel {

const QString kSampleRelease = QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample");

class ImportedFoodsLabelTest : public NewDatabaseFixture {
};

TEST_F(ImportedFoodsLabelTest, AMuffinOfUsdaFoodsStatesItsUnknownAllergens)
{
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling"), QStringLiteral("Muffins.kvb")));
    ImportRelease(kSampleRelease);
    ASSERT_GE(messages.Count(), 1);
    ASSERT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished importing from")))
        << messages.Last().text.toStdString();
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    const struct {
        int32_t id;
        const char* quantity;
    } foods[] = {{20481, "120 g"}, {1077, "100 g"}, {1123, "50 g"}, {1001, "40 g"}};
    int32_t row = 1;
    for (const auto& food : foods) {
        const QString name =
            TestSupport::SqliteCli(path, QStringLiteral("SELECT Name FROM Documents WHERE ID=%1").arg(food.id)).trimmed();
        ASSERT_FALSE(name.isEmpty()) << food.id;
        ASSERT_NO_FATAL_FAILURE(TypeFood(row, name));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QString::fromLatin1(food.quantity)));
        ++row;
    }
    Settle();
    // The allergens the label declares: those the database enables; the
    // release gives none of the four foods a value for any of them.
    const std::shared_ptr<Nutrients> catalogue = Database()->Nutrients();
    QStringList enabled;
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const nutrient& n = *catalogue->items(i);
        if (n.isallergen && n.IsEnabledForView && n.IsEnabledForDB)
            enabled << n.LabelName;
    }
    ASSERT_FALSE(enabled.isEmpty()) << "the Labelling template enables allergens";
    EXPECT_EQ(enabled.size(), 10) << "the allergens the Labelling template declares stay after the import";
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id IN (20481, 1077, "
                                                          "1123, 1001) AND Nutrient BETWEEN 201 AND 230 AND Value IS "
                                                          "NOT NULL AND Value <> -32"))
                  .trimmed(),
              QStringLiteral("0"))
        << "the release gives no allergen values";
    for (int32_t r = 1; r < row; ++r)
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=%1 AND "
                                                              "Nutrient=3 AND Value > 0")
                                                   .arg(foods[r - 1].id))
                      .trimmed(),
                  QStringLiteral("1"))
            << "the food's own values came";
    LabelSpec label;
    label.SetDoc(Doc().DocC());
    // Every allergen declared is unknown: the statement the label prints in
    // red, cut to its short form past 60 characters.
    const QString listed = QStringLiteral("Unknown status: ") + enabled.join(QStringLiteral(", "));
    EXPECT_GT(listed.size(), 60);
    EXPECT_EQ(label.UnknownAllergens(), QStringLiteral("Unknown Allergens"));
    EXPECT_TRUE(label.IsShowContainsStatement()) << "the label prints its allergen statements";
    EXPECT_EQ(label.ContainsAllergenStatement(false), QString()) << "nothing is said to be there";
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

}  // namespace ImportedFoodsLabel
