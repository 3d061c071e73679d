// Quantities typed into a new recipe on the sample database: the table of
// TypedQuantityRows.h, each row's measure and weight against the sample's
// own grams.

#include "TypedQuantityRows.h"

namespace {

class MainWinTypedQuantitiesTest : public TypedQuantities::TypedQuantityRows<GridEntryFixture> {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        RemakeWithRuntime();
    }
};

TEST_F(MainWinTypedQuantitiesTest, EachQuantityWeighsTheMeasureItNamesOrStaysAsTypedOnTheSample)
{
    window->resize(1200, 760);
    window->show();
    TypeEveryRow(QStringLiteral("MainWin-TypedQuantities-Sample"));
}

}  // namespace
