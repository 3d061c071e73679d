// The cooked forms of the sample's rice, pasta, potatoes and meat, as a
// dietitian meets them in a client's food record in the main window: the
// food list offers the cooked rice beside the raw one, and "1 cup" of the
// cooked rice weighs what the release weighs a cup of it, with the energy of
// that many grams. The figures are the release's own rows, read from the
// whole release the repository keeps (tests/data/sr28-full), not from the
// sample or the program.

#include "MainWinSampleFixture.h"
#include "support/FullRelease.h"

#include "controls/KVTabStrip.h"
#include "foodlists/FoodList2.h"
#include "grid/FoodSelectionList.h"
#include "grid/FooditemsArray.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTimer>
#include <QTest>

#include <cmath>

namespace CookedFoodsTest {

// How long a wait for the food list's search or the recalculation may take
// on a loaded machine, in milliseconds; each wait ends once its condition holds.
constexpr int kPatience = 30000;

const QString kRawRice = QStringLiteral("Rice,white,long-grain,regular,raw,unenriched");
const QString kCookedRice = QStringLiteral("Rice,white,long-grain,regular,enriched,cooked");
constexpr int32_t kCookedRiceId = 20045;
// The catalogue entry of energy in kJ, which takes the release's row 268.
constexpr int32_t kEnergyKJ = 1;

// The fields of the release's row of that file that begins with key
// ("~20045~^~268~^"), their "~" taken off; empty when none does.
QStringList ReleaseRow(const QByteArray& text, const QByteArray& key)
{
    const qsizetype at = text.startsWith(key) ? 0 : text.indexOf("\n" + key);
    if (at < 0)
        return {};
    const qsizetype start = at == 0 ? 0 : at + 1;
    const qsizetype end = text.indexOf('\n', start);
    QStringList fields = QString::fromLatin1(text.mid(start, end - start)).trimmed().split(QLatin1Char('^'));
    for (QString& field : fields)
        if (field.startsWith(QLatin1Char('~')) && field.endsWith(QLatin1Char('~')) && field.size() >= 2)
            field = field.mid(1, field.size() - 2);
    return fields;
}

QByteArray ReleaseFile(const QString& name)
{
    QFile file(TestSupport::FullReleaseFolder() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The release's values, unpacked from the copy the repository keeps.
QByteArray ReleaseValues()
{
    QProcess xz;
    xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), TestSupport::FullReleaseFolder() + QStringLiteral("/NUT_DATA.txt.xz")});
    if (!xz.waitForFinished(300000) || xz.exitCode() != 0)
        return {};
    return xz.readAllStandardOutput();
}

class MainWinCookedFoodsTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QAction* item = NewDocumentItem(QStringLiteral("Food Record"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Foods"))
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Foods"));
        // The nutrient column shows each row's weight.
        Items().Setnutrient(0);
    }

    FooditemsArray& Items() { return *Doc().FoodItemsGrid(); }
    GridModel& Cells() { return Items().Grid(); }
    GridView* View() { return Items().FoodItemsGrid(); }
    QLineEdit* Box() { return Items().FIGridEditCtrl(); }
    FoodList2* List() { return qobject_cast<FoodList2*>(Items().FIEditLB()); }
    QString Text(int32_t row, int32_t col) { return Cells().TextMatrix(row, col); }
    // The first row from row on that holds nothing, no day or meal heading either.
    int32_t FreeRow(int32_t row)
    {
        while (!Items().RowIsEmpty2(row) || !Items().dayname(row).isEmpty() || !Items().MealName(row).isEmpty())
            ++row;
        return row;
    }

    void ClickCell(int32_t row, int32_t col)
    {
        View()->scrollTo(View()->model()->index(row - 1, col - 1));
        const QPoint at = View()->viewport()->mapFrom(View(), View()->CellRect(row, col).center());
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    // A click on the cell, then the text typed: its first character opens
    // the cell's box, the rest goes into the box.
    void TypeInto(int32_t row, int32_t col, const QString& text)
    {
        ClickCell(row, col);
        ASSERT_EQ(Cells().Row(), row);
        ASSERT_EQ(Cells().Col(), col);
        QTest::keyClicks(View(), text.left(1));
        ASSERT_TRUE(Box()->isVisible()) << text.toStdString();
        QTest::keyClicks(Box(), text.mid(1));
    }
    // The names the food list shows once its search has ended.
    QStringList Listed()
    {
        FoodList2* list = List();
        EXPECT_NE(list, nullptr);
        if (!list)
            return {};
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->isVisible() && list->IsFilterComplete(); }, kPatience));
        QStringList names;
        QAbstractItemModel* model = list->Foods()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }
    // The row's figure in the nutrient column once the rows are calculated.
    QString Calculated(int32_t row)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !Items().IsRecalculating() && !Text(row, FooditemsArray::kNutrientCol).isEmpty(); },
            kPatience))
            << "row " << row << " is calculated";
        return Text(row, FooditemsArray::kNutrientCol);
    }
};

// "rice" typed into the Food cell of a new food record lists the raw and
// the cooked rice; the cooked one taken with the Down key and Enter, then
// "1 cup": the row weighs the release's 158 g of a cup of cooked rice (not
// the 185 g of a cup of raw rice), and its energy is 158/100 of the
// release's kJ per 100 g of it (row 268), 859.52 kJ.
TEST_F(MainWinCookedFoodsTest, ACupOfCookedRiceInAFoodRecordWeighsAndGivesTheReleasesCookedRice)
{
    const QStringList cup = ReleaseRow(ReleaseFile(QStringLiteral("WEIGHT.txt")), "~20045~^1^");
    ASSERT_EQ(cup.value(2), QStringLiteral("1"));
    ASSERT_EQ(cup.value(3), QStringLiteral("cup"));
    const double grams = cup.value(4).toDouble();
    ASSERT_EQ(grams, 158.0) << "the release weighs a cup of cooked rice";
    const QStringList energy = ReleaseRow(ReleaseValues(), "~20045~^~268~^");
    ASSERT_EQ(energy.value(2), QStringLiteral("544"));
    const double kJ = grams / 100.0 * energy.value(2).toDouble();

    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FooditemsArray::kFoodCol, QStringLiteral("rice")));
    const QStringList listed = Listed();
    EXPECT_TRUE(listed.contains(kRawRice)) << listed.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(listed.contains(kCookedRice)) << listed.join(QLatin1Char('|')).toStdString();
    for (const char* form : {"Rice,brown,long-grain,raw", "Rice,brown,long-grain,cooked",
                             "Rice,white,long-grain,regular,unenriched,cooked without salt"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(form))) << form;
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-RiceListed"));
    FoodList2* list = List();
    ASSERT_NE(list, nullptr);
    while (list->value() != kCookedRice && list->ListIndex() < list->ListCount() - 1)
        QTest::keyClick(Box(), Qt::Key_Down);
    ASSERT_EQ(list->value(), kCookedRice);
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Text(row, FooditemsArray::kFoodCol), kCookedRice);
    EXPECT_EQ(Items().foodid(row), QString::number(kCookedRiceId));
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);

    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FooditemsArray::kQuantityCol, QStringLiteral("1 cup")));
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(Box()->isVisible()) << "one cup of the food's own: nothing left to choose";
    EXPECT_EQ(Text(row, FooditemsArray::kQuantityCol), QStringLiteral("1 cup"));
    EXPECT_EQ(Calculated(row).toDouble(), grams) << Calculated(row).toStdString();
    EXPECT_EQ(Items().RowErrorCode(row), 0);

    // The record's analysis: the one row's energy.
    Summaries2& analysis = *Doc().ui().Summaries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis.IsRefreshPending(); }, kPatience));
    QApplication::processEvents();
    int32_t energyRow = -1;
    for (int32_t r = 0; r < analysis.Rows() && energyRow < 0; ++r)
        if (analysis.CellText(r, Summaries2::kCaptionCol) == QStringLiteral("Energy"))
            energyRow = r;
    ASSERT_GE(energyRow, 0) << "the analysis shows the energy";
    const QString total = analysis.DescribeCell(energyRow).rightText.simplified();
    EXPECT_TRUE(total.endsWith(QStringLiteral(" kJ"))) << total.toStdString();
    EXPECT_NEAR(total.section(QLatin1Char(' '), 0, 0).toDouble(), kJ, 0.0005) << total.toStdString() << " against " << kJ;

    // A click on the energy in the analysis shows each row's energy in the grid's nutrient column.
    GridView* analyses = analysis.AnalysesGrid();
    const QRect caption = analyses->CellRect(energyRow + Summaries2::kTop, Summaries2::kCaptionCol);
    QTest::mouseClick(analyses->viewport(), Qt::LeftButton, Qt::NoModifier,
                      analyses->viewport()->mapFrom(analyses, caption.center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Items().nutrient() == kEnergyKJ; }, kPatience)) << Items().nutrient();
    // The column is shown again a moment after the choice.
    const QTimer* shownAgain = Items().findChild<QTimer*>(QStringLiteral("NutrientTimer"));
    ASSERT_NE(shownAgain, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAgain->isActive(); }, kPatience));
    const QString shown = Calculated(row);
    EXPECT_NEAR(shown.toDouble(), kJ, 0.005) << shown.toStdString() << " against " << kJ;
    EXPECT_EQ(Items().RowErrorCode(row), 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-CupOfRice"));
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace CookedFoodsTest
