// A row's compound-ingredient mark as the document stores it (DocFoods
// Reserved4), read in the document window: the salad of the sample holding
// the apple pie as its last row, the mark written into the copy with sqlite3
// before the window opens it. A mark reads as set whatever its letter case
// and the blanks around it, as the document calculation reads it: the pie's
// Food cell is bold, clicking the row checks "Set as Compound Ingredient",
// and the pie, a sub-recipe, goes on the salad's ingredient list as one
// compound ingredient, as on the saved salad's.

#include "docmodel/DocumentCalculation.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

const QString kSalad = QStringLiteral("Tomato and cucumber salad");
const QString kPie = QStringLiteral("Apple pie");
// The salad's five rows, then the pie.
constexpr int32_t kPieRow = 6;

struct MarkCase {
    const char* label;
    // The Reserved4 text stored; nullptr for Null.
    const char* stored;
    bool compound;
};

const MarkCase kMarkCases[] = {
    {"AsTheProgramWritesIt", "TRUE", true},
    {"InSmallLetters", "true", true},
    {"WithBlanksAround", " True ", true},
    {"Cleared", "FALSE", false},
    {"NeverSet", nullptr, false},
    {"AnotherWord", "yes", false},
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.label; }

// The entries of the list, each its name and ingredient type ("Apple pie 6").
QStringList Entries(const Composition& c)
{
    QStringList entries;
    const IList& list = *c.IList();
    for (int32_t i = 0; i < list.Count(); ++i)
        entries << list.iname(i) + QLatin1Char(' ') + QString::number(list.ItemComposition(i)->IList()->IngredientType());
    return entries;
}

class CompoundMarkInWindowTest : public TestSupport::SampleDocumentWindow,
                                 public ::testing::WithParamInterface<MarkCase>
{
protected:
    void TearDown() override { CloseApplePie(); }

    FooditemsArray& Items() { return *window->ui().FoodItemsGrid; }
    GridView* View() { return Items().FoodItemsGrid(); }
    bool Bold(int32_t row)
    {
        return Items().Grid().Cell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kFoodCol).toBool();
    }
    void ClickFood(int32_t row)
    {
        View()->scrollTo(View()->model()->index(row - 1, FoodItemsModel::kFoodCol - 1));
        const QPoint at = View()->viewport()->mapFrom(View(), View()->CellRect(row, FoodItemsModel::kFoodCol).center());
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    // The analysis the window shows once its recalculation settled.
    CompositionRef Shown()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ui().Summaries->IsRefreshPending(); }, 10000));
        QApplication::processEvents();
        return window->DocC()->GetCalculatedAnalysis();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_P(CompoundMarkInWindowTest, TheStoredMarkShowsAndCountsAsTheCalculationReadsIt)
{
    const MarkCase& c = GetParam();
    const QString mark = c.stored ? QLatin1Char('\'') + QString::fromLatin1(c.stored) + QLatin1Char('\'')
                                  : QStringLiteral("NULL");
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("compoundmark"), kSalad, [&](const QString& path) {
        ASSERT_EQ(TestSupport::SqliteCliChange(
                      path, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID, Reserved4) "
                                           "VALUES (100005, 7, 'Apple pie', '150 g', 100001, %1)")
                                .arg(mark)),
                  QString());
    }));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(Items().Grid().TextMatrix(kPieRow, FoodItemsModel::kFoodCol), kPie);

    EXPECT_EQ(Bold(kPieRow), c.compound) << "the pie's Food cell";
    EXPECT_FALSE(Bold(kPieRow - 1)) << "the vinegar's";
    ClickFood(kPieRow);
    ASSERT_EQ(Items().Grid().Row(), kPieRow);
    QAction* item = Items().MenuItem(QStringLiteral("SetAsCompoundIngredForFoodLabel"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isChecked(), c.compound) << "the Edit menu's check mark on the pie's row";
    ClickFood(kPieRow - 1);
    EXPECT_FALSE(item->isChecked()) << "on the vinegar's row";

    // The salad's own foods, simple ingredients; then the pie, which holds
    // food items of its own: a compound ingredient from its ingredients when
    // marked, else a sub-recipe whose ingredients join the salad's.
    QStringList wanted{QStringLiteral("Tomatoes 4"), QStringLiteral("Cucumber 4"), QStringLiteral("Onions 4"),
                       QStringLiteral("Olive oil 4"), QStringLiteral("Vinegar 4")};
    if (c.compound)
        wanted << QStringLiteral("Apple pie %1").arg(IList::kCompoundFromIngredients);
    else
        wanted << QStringLiteral("Wheat flour 4") << QStringLiteral("Butter 4") << QStringLiteral("Sugar 4")
               << QStringLiteral("Apples 4");
    const CompositionRef shown = Shown();
    ASSERT_TRUE(shown);
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("CompoundMark-") + QString::fromLatin1(c.label));
    EXPECT_EQ(Entries(*shown), wanted) << "the salad's list in the window";
    auto stored = std::make_shared<Composition>();
    int16_t error = 0;
    DocumentCalculation::Instance().Calculate(*db, stored, QString::number(db->docid(kSalad)), error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(Entries(*stored), wanted) << "the saved salad's list";
}

INSTANTIATE_TEST_SUITE_P(Sample, CompoundMarkInWindowTest, ::testing::ValuesIn(kMarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.label); });

}  // namespace
