// A typed unit that begins several of the food's measures offers them, Enter
// pressed at once after the last letter as well as after a pause: nothing is
// stored until one is chosen, and no household volume the food cannot weigh
// stands in for them. On the sample: raw broccoli has "cup chopped" and
// "cup, chopped or diced", and no density.

#include "shell/GridEntryFixture.h"

#include "grid/editing/MeasuresListBox.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/DocCalc.h"
#include "platform/GridModel.h"
#include "support/SqliteCli.h"

#include <QTest>

namespace UnitPrefix {

constexpr int32_t kBroccoli = 11090;

// A document kind and the row its first food goes on.
struct Kind {
    const char* templateName;
    const char* folder;
    int32_t row;
};

class MainWinUnitPrefixTest : public GridEntryFixture, public ::testing::WithParamInterface<Kind>
{
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        RemakeWithRuntime();
        window->resize(1200, 760);
        window->show();
    }
};

TEST_P(MainWinUnitPrefixTest, OneCupOfBroccoliWithEnterAtOnceOffersBothCupMeasuresAndStoresNothing)
{
    const QString path = window->DB()->databasepath();
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Measure FROM DocMeasures WHERE Id=%1 AND Measure LIKE "
                                                          "'cup%' ORDER BY Measure;")
                                               .arg(kBroccoli))
                  .trimmed(),
              QStringLiteral("cup chopped\ncup, chopped or diced"));
    const Kind kind = GetParam();
    const int32_t row = kind.row;
    ASSERT_NO_FATAL_FAILURE(NewDocument(QString::fromLatin1(kind.templateName), QString::fromLatin1(kind.folder)));
    ASSERT_NO_FATAL_FAILURE(Enter(row, FoodItemsModel::kFoodCol, QStringLiteral("Broccoli,raw")));
    ASSERT_EQ(Items().Items().FoodKey(row), QString::number(kBroccoli));

    ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QStringLiteral("1 cup")));
    EXPECT_TRUE(Box()->isVisible()) << "the entry waits for the choice";
    MeasuresListBox* list = Items().FIMeasuresLB();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    const QStringList shown = list->Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("cup chopped"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("cup, chopped or diced"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Cells().TextMatrix(row, FoodItemsModel::kQuantityCol), QString()) << "nothing stored";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-unit-prefix-offered-") + QString::fromLatin1(kind.templateName));

    // Down takes the first offered, and the row weighs it.
    QTest::keyClick(Box(), Qt::Key_Down);
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);
    Settle();
    const QString stored = Cells().TextMatrix(row, FoodItemsModel::kQuantityCol);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("1 cup"))) << stored.toStdString();
    EXPECT_EQ(Items().RowErrorCode(row), DocCalc::kOK) << "nothing red";
}

INSTANTIATE_TEST_SUITE_P(Documents, MainWinUnitPrefixTest,
                         ::testing::Values(Kind{"Recipe", "Ingredients", 1}, Kind{"Food Record", "Foods", 3}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.templateName).substr(0, 4) == "Food" ? "FoodRecord" : "Recipe";
                         });

}  // namespace UnitPrefix
