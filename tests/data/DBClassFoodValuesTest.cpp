// Nutrient values, weights and compositions of foods asked of the open food
// database, and the calculation objects it hands out.

#include "FoodDatabaseTest.h"

#include "DocumentRows.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/Measures.h"
#include "nutrition/Nutrients.h"

namespace {

using namespace DocumentRows;

// Fixture around one food, document 101, with a density and a measure of its own. Throughout these
// tests -32 is the value for an amount that is not known.
class DBClassFoodValuesTest : public FoodDatabaseTest
{
protected:
    void OpenWithFood()
    {
        // 1.1 g a millilitre, 30 g a slice.
        OpenCopy(4, [](MyDatabase& file) {
            // The document has to exist before the UPDATE below, which would otherwise match no
            // row and leave the food without a density.
            AddDocument(file, {101, QStringLiteral("Apple, raw")});
            file.Execute(QStringLiteral("UPDATE Documents SET VolumeML=100, VolumeG=110 WHERE ID=101"));
            file.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (101, 'slice', 30)"));
        });
    }
    // Wraps the output parameter of CalcWeight so that a weight can be used directly in an
    // expectation.
    float Weight(const QString& food, const QString& qty, const QString& freq = QString())
    {
        // Starts at 0 rather than -32, so an unknown weight has to be written by CalcWeight
        // itself.
        float wt = 0;
        db.CalcWeight(wt, food, qty, freq);
        return wt;
    }
};

struct WeightCase {
    const char* why;
    const char* qty;
    float grams;
};

TEST_F(DBClassFoodValuesTest, WeightsOfQuantities)
{
    OpenWithFood();
    for (const WeightCase& c : {WeightCase{"a bare number has no unit", "150", -32.0f},
                                WeightCase{"nothing", "", -32.0f},
                                WeightCase{"blanks only", "   ", -32.0f},
                                WeightCase{"grams", "150 g", 150.0f},
                                WeightCase{"grams, blanks around", "  150 g ", 150.0f}}) {
        SCOPED_TRACE(c.why);
        // A stored food, an ID without a document and a key of an absent source all give the same
        // result: a quantity in grams needs nothing from the food.
        for (const QString& food : {QStringLiteral("101"), QStringLiteral("999"), QStringLiteral("4000:1")}) {
            SCOPED_TRACE(food.toStdString());
            EXPECT_FLOAT_EQ(Weight(food, QString::fromLatin1(c.qty)), c.grams);
        }
    }
}

TEST_F(DBClassFoodValuesTest, HouseholdMeasuresAndTheFoodsOwnMeasures)
{
    OpenWithFood();
    const auto measures = db.Measures();
    ASSERT_TRUE(measures);
    const int16_t cup = measures->Find(QStringLiteral("cup"));
    // Find answers -1 for an unknown measure, so the index is checked before it is handed to
    // isvolume and convfactor.
    ASSERT_GE(cup, 0);
    ASSERT_TRUE(measures->isvolume(cup));
    // The amount goes through two conversions. If the cup's factor were 250 ml, 2 cups would be
    // 500 ml and, at 1.1 g a millilitre, 550 g.
    EXPECT_FLOAT_EQ(Weight(QStringLiteral("101"), QStringLiteral("2 CUP")), 2 * measures->convfactor(cup) * 1.1f)
        << "a household measure in capitals, turned into ml, then grams through the density";
    // Shows that slice is not a household measure, so the 60 g below can come just from the food's
    // own row: 2 times 30 g.
    EXPECT_EQ(measures->Find(QStringLiteral("slice")), -1);
    EXPECT_FLOAT_EQ(Weight(QStringLiteral("101"), QStringLiteral("2 slice")), 60.0f) << "the food's own measure";
    // Reading stops at the angle bracket: 1 slice gives 30 g, and the 2 slices inside add nothing.
    EXPECT_FLOAT_EQ(Weight(QStringLiteral("101"), QStringLiteral("1 slice<2 slice>")), 30.0f)
        << "the unit ends before a second quantity";
    EXPECT_FLOAT_EQ(Weight(QStringLiteral("101"), QStringLiteral("<2 slice>")), -32.0f) << "no amount before it";
}

TEST_F(DBClassFoodValuesTest, ValuesOfFoodsBeforeTheirCacheExistAreUnknown)
{
    OpenWithFood();
    for (const QString& food : {QStringLiteral("101"), QStringLiteral("4000:1")}) {
        SCOPED_TRACE(food.toStdString());
        // All outputs start at 1, so each -32 below must have been set by the call and cannot be a
        // leftover.
        float n100 = 1, nmj = 1, n100dw = 1, nwt = 1, nkj = 1;
        QVariant units = 2;
        // The quantity text is passed by reference too, and comes back empty when the values are
        // unknown.
        QString qty = QStringLiteral("1 serve");
        db.NutVal(food, 1, n100, nmj, n100dw, units, nwt, nkj, qty);
        EXPECT_FLOAT_EQ(n100, -32.0f);
        EXPECT_FLOAT_EQ(nmj, -32.0f);
        EXPECT_FLOAT_EQ(n100dw, -32.0f);
        EXPECT_FLOAT_EQ(nwt, -32.0f);
        EXPECT_FLOAT_EQ(nkj, -32.0f);
        EXPECT_EQ(qty, QString());
    }
}

TEST_F(DBClassFoodValuesTest, AFoodItemsCompositionIsMadeAndDeclaredUnderItsBaseName)
{
    OpenWithFood();
    // Passed in empty, so CalcAmount has to create the composition itself.
    CompositionRef c;
    QString newName, newKey, newMeasureG;
    int16_t mapStatus = 0, errorCode = 0;
    db.CalcAmount(c, QStringLiteral("Apple, raw"), QStringLiteral("101"), 150.0f, QStringLiteral("g"), QString(),
                  QString(), newName, newKey, newMeasureG, mapStatus, errorCode, nullptr, false, true);
    ASSERT_TRUE(c) << "made when none is given";
    // The declaration drops the part from the comma on: "Apple, raw" is declared as "Apple".
    EXPECT_EQ(c->IList()->DeclarationName(), QStringLiteral("Apple"));
    EXPECT_EQ(db.DataSourceFoodId(QStringLiteral("Apple, raw"), QStringLiteral("4000")), QString())
        << "no such data source";
}

TEST_F(DBClassFoodValuesTest, TheCatalogueAndMeasuresAreKeptUntilTheDatabaseCloses)
{
    OpenWithFood();
    // Taken before CloseDB, because the same file is opened again by this path.
    const QString path = db.databasepath();
    const auto nutrients = db.Nutrients();
    const auto measures = db.Measures();
    ASSERT_TRUE(nutrients);
    // Both calls fall within one opening, so the same object must come back; closing and opening
    // the same file is enough to end that.
    EXPECT_EQ(db.Nutrients(), nutrients) << "asked twice, one object";
    EXPECT_EQ(db.Measures(), measures);
    db.CloseDB();
    ASSERT_TRUE(db.OpenDB2(path));
    EXPECT_NE(db.Nutrients(), nutrients) << "a new one after a new open";
    EXPECT_NE(db.Measures(), measures);
}

}  // namespace
