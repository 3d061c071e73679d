// The cooked forms of the sample's rice, pasta, potatoes and meat, as a
// dietitian meets them in a client's food record in the main window: the
// food list offers the cooked rice beside the raw one, and "1 cup" of the
// cooked rice weighs what the release weighs a cup of it, with the energy of
// that many grams; so do the cooked pasta, potato and beef of a meal in
// their household measures. The figures are the release's own rows, read from the
// whole release the repository keeps (tests/data/sr28-full), not from the
// sample or the program.

#include "shell/GridEntryFixture.h"
#include "support/FullRelease.h"

#include "controls/KVTabStrip.h"
#include "foodlists/FoodList2.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/PaintedTexts.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QTabBar>
#include <QToolTip>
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
    if (!xz.waitForFinished(TestSupport::TimeLimitMs(300000)) || xz.exitCode() != 0)
        return {};
    return xz.readAllStandardOutput();
}

// A client's meal of cooked foods, each found by the word a dietitian types
// and written in a household measure of the release.
struct MealFood {
    const char* typed;
    const char* food;
    const char* quantity;
    const char* weightKey;  // the release's row of the measure; null for a weight
    double grams;           // of a weight
};
const MealFood kMeal[] = {
    {"rice", "Rice,white,long-grain,regular,enriched,cooked", "1 cup", "~20045~^1^", 0},
    {"pasta", "Pasta,cooked,enriched,without added salt", "1 cup spaghetti not packed", "~20121~^1^", 0},
    {"potatoes", "Potatoes,baked,flesh and skin,without salt", "1 potato medium", "~11674~^3^", 0},
    {"beef", "Beef,ground,80% lean meat / 20% fat,crumbles,cooked,pan-browned", "3 oz", nullptr, 3 * 28.349523125},
};

class MainWinCookedFoodsTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    }

    FoodList2* List() { return qobject_cast<FoodList2*>(Items().FIEditLB()); }
    QString Text(int32_t row, int32_t col) { return Cells().TextMatrix(row, col); }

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
            [&] { return !Items().IsRecalculating() && !Text(row, FoodItemsModel::kNutrientCol).isEmpty(); },
            kPatience))
            << "row " << row << " is calculated";
        return Text(row, FoodItemsModel::kNutrientCol);
    }
    // The words typed into the row's Food cell, then the food of that name
    // taken from the list with the Down key and Enter.
    void TakeFromList(int32_t row, const QString& words, const QString& food)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, words));
        const QStringList listed = Listed();
        ASSERT_TRUE(listed.contains(food)) << listed.join(QLatin1Char('|')).toStdString();
        FoodList2* list = List();
        while (list->value() != food && list->ListIndex() < list->ListCount() - 1)
            QTest::keyClick(Box(), Qt::Key_Down);
        ASSERT_EQ(list->value(), food);
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(Text(row, FoodItemsModel::kFoodCol), food);
        // Enter may have moved on into the quantity's box.
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    }
    void TypeQuantity(int32_t row, const QString& quantity)
    {
        ASSERT_NO_FATAL_FAILURE(GridEntryFixture::TypeQuantity(row, quantity));
        EXPECT_FALSE(Box()->isVisible()) << quantity.toStdString() << ": a measure of the food's own, nothing to choose";
    }
    // The first count foods of the meal typed into the rows from row 1 on,
    // each row calculated; their rows.
    QList<int32_t> TypeMeal(qsizetype count)
    {
        QList<int32_t> rows;
        int32_t row = 1;
        for (qsizetype i = 0; i < count; ++i) {
            const MealFood& c = kMeal[i];
            SCOPED_TRACE(c.food);
            row = FreeRow(row);
            [&] {
                ASSERT_NO_FATAL_FAILURE(TakeFromList(row, QString::fromUtf8(c.typed), QString::fromUtf8(c.food)));
                ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QString::fromUtf8(c.quantity)));
            }();
            if (::testing::Test::HasFatalFailure())
                return rows;
            Calculated(row);
            rows << row;
            ++row;
        }
        return rows;
    }
    // The release's kJ of the rows' foods in the meal's measures, by hand:
    // the grams of each measure (WEIGHT.txt) times the kJ per 100 g (NUT_DATA.txt, row 268).
    double ReleaseKJ(const QList<int32_t>& rows)
    {
        const QByteArray weights = ReleaseFile(QStringLiteral("WEIGHT.txt"));
        const QByteArray values = ReleaseValues();
        EXPECT_FALSE(values.isEmpty());
        double total = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const MealFood& c = kMeal[i];
            const double grams = c.weightKey ? ReleaseRow(weights, c.weightKey).value(4).toDouble() : c.grams;
            const QByteArray key =
                "~" + Items().Items().FoodKey(rows[i]).rightJustified(5, QLatin1Char('0')).toLatin1() + "~^~268~^";
            const QString per100g = ReleaseRow(values, key).value(2);
            EXPECT_GT(grams, 0) << c.food;
            EXPECT_FALSE(per100g.isEmpty()) << key.toStdString();
            total += grams / 100.0 * per100g.toDouble();
        }
        return total;
    }
    // The first day heading row, or the first meal heading row.
    int32_t HeadingRow(bool day)
    {
        for (int32_t row = 1; row < Cells().Rows(); ++row)
            if (!(day ? Items().Items().Day(row) : Items().Items().Meal(row)).isEmpty())
                return row;
        return -1;
    }
    // The cell's rectangle in the grid's viewport.
    QRect OnScreen(int32_t row, int32_t col) { return View()->visualRect(View()->model()->index(row - 1, col - 1)); }
    // The texts the grid paints in the cell.
    QStringList Painted(int32_t row, int32_t col)
    {
        const TestSupport::PaintedTexts painted(View()->viewport());
        return painted.Inside(OnScreen(row, col));
    }
    // The heading rows' totals once the recalculation has put the figure in them.
    void WaitForTotals(const QString& figure)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !Items().IsRecalculating() && Text(HeadingRow(true), FoodItemsModel::kNutrientCol) == figure &&
                       Text(HeadingRow(false), FoodItemsModel::kNutrientCol) == figure;
            },
            kPatience))
            << Text(HeadingRow(true), FoodItemsModel::kNutrientCol).toStdString() << " for " << figure.toStdString();
        QApplication::processEvents();
    }

    // The right edge of the column's heading dragged by dx pixels.
    void DragColumnEdge(int32_t col, int dx)
    {
        QHeaderView* header = View()->horizontalHeader();
        const int section = col - 1;
        const QPoint edge(header->sectionViewportPosition(section) + header->sectionSize(section) - 1,
                          header->height() / 2);
        const QPoint to = edge + QPoint(dx, 0);
        const auto send = [header](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), header->viewport()->mapToGlobal(QPointF(at)), button, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        };
        send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    // The tooltip shown while the mouse rests on the cell; empty when none shows.
    QString RestingTip(int32_t row, int32_t col)
    {
        const QPoint at = OnScreen(row, col).center();
        QHelpEvent rest(QEvent::ToolTip, at, View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(View()->viewport(), &rest);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return tip;
    }

    Summaries2& Analysis() { return *Doc().ui().Summaries; }
    // The analysis pane's row of the energy, once it has settled; -1 when it shows none.
    int32_t EnergyRow()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Analysis().IsRefreshPending() && !Items().IsRecalculating(); },
                                    kPatience));
        QApplication::processEvents();
        for (int32_t r = 0; r < Analysis().Rows(); ++r)
            if (Analysis().CellText(r, Summaries2::kCaptionCol) == QStringLiteral("Energy"))
                return r;
        return -1;
    }
    // The record's energy as the analysis shows it, in kJ.
    double ShownEnergy()
    {
        const int32_t row = EnergyRow();
        EXPECT_GE(row, 0) << "the analysis shows the energy";
        const QString shown = Analysis().DescribeCell(row).rightText.simplified();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" kJ"))) << shown.toStdString();
        return shown.section(QLatin1Char(' '), 0, 0).toDouble();
    }
    // A click on the energy in the analysis: the grid's nutrient column
    // shows each row's energy.
    void ShowEachRowsEnergy()
    {
        const int32_t row = EnergyRow();
        ASSERT_GE(row, 0);
        GridView* analyses = Analysis().AnalysesGrid();
        const QRect caption = analyses->CellRect(row + Summaries2::kTop, Summaries2::kCaptionCol);
        QTest::mouseClick(analyses->viewport(), Qt::LeftButton, Qt::NoModifier,
                          analyses->viewport()->mapFrom(analyses, caption.center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Items().nutrient() == kEnergyKJ; }, kPatience)) << Items().nutrient();
        // The column is shown again a moment after the choice.
        const QTimer* shownAgain = Items().findChild<QTimer*>(QStringLiteral("NutrientTimer"));
        ASSERT_NE(shownAgain, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shownAgain->isActive(); }, kPatience));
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
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, QStringLiteral("rice")));
    const QStringList listed = Listed();
    for (const QString& form : {kRawRice, kCookedRice, QStringLiteral("Rice,brown,long-grain,raw"),
                                QStringLiteral("Rice,brown,long-grain,cooked"),
                                QStringLiteral("Rice,white,long-grain,regular,unenriched,cooked without salt")})
        EXPECT_TRUE(listed.contains(form)) << form.toStdString() << " in " << listed.join(QLatin1Char('|')).toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-RiceListed"));
    QTest::keyClick(Box(), Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(TakeFromList(row, QStringLiteral("rice"), kCookedRice));
    EXPECT_EQ(Items().Items().FoodKey(row), QString::number(kCookedRiceId));

    ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QStringLiteral("1 cup")));
    EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), QStringLiteral("1 cup"));
    EXPECT_EQ(Calculated(row).toDouble(), grams) << Calculated(row).toStdString();
    EXPECT_EQ(Items().RowErrorCode(row), 0);
    EXPECT_NEAR(ShownEnergy(), kJ, 0.0005) << "the record's analysis: the one row's energy, " << kJ;
    ASSERT_NO_FATAL_FAILURE(ShowEachRowsEnergy());
    const QString shown = Calculated(row);
    EXPECT_NEAR(shown.toDouble(), kJ, 0.005) << shown.toStdString() << " against " << kJ;
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-CupOfRice"));
    EXPECT_EQ(messages.Count(), 0);
}

// A meal of cooked foods in a client's food record, each found by the word
// a dietitian types and written in a household measure of the release:
// each row weighs the release's grams of that measure (WEIGHT.txt; the
// beef's "3 oz" by the program's own ounce, 3 x 28.349523125 g = 85.05 g,
// where the release rounds it to 85 g) and gives that many grams of the
// release's kJ per 100 g (NUT_DATA.txt, row 268); the analysis shows their
// sum, 3,320.47 kJ.
TEST_F(MainWinCookedFoodsTest, AMealOfCookedFoodsInHouseholdMeasuresWeighsAndGivesTheReleasesFigures)
{
    const auto& cases = kMeal;
    const QByteArray weights = ReleaseFile(QStringLiteral("WEIGHT.txt"));
    const QByteArray values = ReleaseValues();
    ASSERT_FALSE(values.isEmpty());
    QList<int32_t> rows;
    QList<double> kJ;
    double total = 0;
    int32_t row = 1;
    for (const MealFood& c : cases) {
        SCOPED_TRACE(c.food);
        row = FreeRow(row);
        const QString food = QString::fromUtf8(c.food);
        ASSERT_NO_FATAL_FAILURE(TakeFromList(row, QString::fromUtf8(c.typed), food));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QString::fromUtf8(c.quantity)));
        const double grams = c.weightKey ? ReleaseRow(weights, c.weightKey).value(4).toDouble() : c.grams;
        ASSERT_GT(grams, 0);
        EXPECT_NEAR(Calculated(row).toDouble(), grams, 0.005) << Calculated(row).toStdString();
        EXPECT_EQ(Items().RowErrorCode(row), 0);
        const QByteArray key = "~" + Items().Items().FoodKey(row).rightJustified(5, QLatin1Char('0')).toLatin1() + "~^~268~^";
        const QString per100g = ReleaseRow(values, key).value(2);
        ASSERT_FALSE(per100g.isEmpty()) << key.toStdString();
        rows << row;
        kJ << grams / 100.0 * per100g.toDouble();
        total += kJ.last();
        ++row;
    }
    EXPECT_NEAR(total, 3320.47, 0.005) << "by hand: 859.52 + 818.40 + 674.70 + 967.85";
    EXPECT_NEAR(ShownEnergy(), total, 0.0005 * static_cast<double>(rows.size()));
    ASSERT_NO_FATAL_FAILURE(ShowEachRowsEnergy());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(Calculated(rows[i]).toDouble(), kJ[i], 0.005) << cases[i].food;
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-Meal"));
    EXPECT_EQ(messages.Count(), 0);
}

// The day's and the meal's totals of the meal, bold in their heading rows,
// show whole in the grid of a window with room for them: the nutrient
// column widens to its widest figure, the Note column giving up the room.
// The figure is the release's, by hand: 859.52 + 818.40 + 674.70 + 967.85 kJ.
TEST_F(MainWinCookedFoodsTest, TheMealsDayAndMealTotalsShowWholeInTheirBoldFont)
{
    const QList<int32_t> rows = TypeMeal(std::size(kMeal));
    ASSERT_EQ(rows.size(), qsizetype(std::size(kMeal)));
    ASSERT_NO_FATAL_FAILURE(ShowEachRowsEnergy());
    const double total = ReleaseKJ(rows);
    ASSERT_NEAR(total, 3320.47, 0.005);
    const QString figure = QString::number(total, 'f', 2);
    ASSERT_NO_FATAL_FAILURE(WaitForTotals(figure));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-MealTotals"));

    constexpr int32_t kCol = FoodItemsModel::kNutrientCol;
    for (const bool day : {true, false}) {
        SCOPED_TRACE(day ? "the day's total" : "the meal's total");
        const int32_t row = HeadingRow(day);
        ASSERT_GT(row, 0);
        EXPECT_TRUE(Cells().Cell(GridModel::CellProperty::FontBold, row, kCol).toBool());
        EXPECT_EQ(Painted(row, kCol), QStringList{figure});
        EXPECT_FALSE(View()->model()->index(row - 1, kCol - 1).data(Qt::ToolTipRole).isValid())
            << "a figure shown whole has no tip";
    }
    for (const int32_t row : rows)
        EXPECT_EQ(Painted(row, kCol), QStringList{Text(row, kCol)}) << "row " << row;
    EXPECT_GE(Cells().ColPixelWidth(FoodItemsModel::kNoteCol), 100) << "the Note column keeps room for a note";
    EXPECT_EQ(messages.Count(), 0);
}

// Where the user has dragged the Note column wide over the nutrient column,
// a total its column has no room for shows elided, and the tooltip over it
// shows the whole figure: a cup of cooked rice, 158/100 of the release's
// 544 kJ per 100 g, 859.52 kJ.
TEST_F(MainWinCookedFoodsTest, ATotalTheUserLeftNoRoomForIsElidedWithTheWholeFigureInItsTooltip)
{
    const QList<int32_t> rows = TypeMeal(1);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_NO_FATAL_FAILURE(ShowEachRowsEnergy());
    const QString figure = QString::number(ReleaseKJ(rows), 'f', 2);
    ASSERT_EQ(figure, QStringLiteral("859.52"));
    ASSERT_NO_FATAL_FAILURE(WaitForTotals(figure));
    constexpr int32_t kCol = FoodItemsModel::kNutrientCol;
    const int32_t dayRow = HeadingRow(true);
    ASSERT_EQ(Painted(dayRow, kCol), QStringList{figure});

    // The Note column's right edge dragged to the right, the nutrient column left 25 px.
    DragColumnEdge(FoodItemsModel::kNoteCol, OnScreen(dayRow, kCol).width() - 25);
    ASSERT_LT(OnScreen(dayRow, kCol).width(), 30) << "the nutrient column gave way to the Note column";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-TotalElided"));

    for (const int32_t row : {dayRow, HeadingRow(false), rows.first()}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Text(row, kCol), figure);
        const QStringList shown = Painted(row, kCol);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_NE(shown.first(), figure);
        EXPECT_TRUE(shown.first().endsWith(QChar(0x2026))) << shown.first().toStdString();
        // The mouse resting on the cell.
        const QPoint at = OnScreen(row, kCol).center();
        QHelpEvent rest(QEvent::ToolTip, at, View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(View()->viewport(), &rest);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), figure);
        QToolTip::hideText();
    }
    EXPECT_EQ(messages.Count(), 0);
}

// The meal's foods and measures show whole in the grid of a window with
// room for them: the Food and Quantity columns widen to their widest text as
// the rows are typed, the Note column giving up the room and keeping its
// few words' width. A Food column the user then drags wider than its texts
// keeps that width when the next row is typed.
TEST_F(MainWinCookedFoodsTest, TheMealsFoodsAndMeasuresShowWholeWhereTheWindowHasRoom)
{
    // The screen the dietitians try it on.
    window->resize(1280, 800);
    QApplication::processEvents();
    const QList<int32_t> rows = TypeMeal(std::size(kMeal) - 1);
    ASSERT_EQ(rows.size(), qsizetype(std::size(kMeal) - 1));
    QApplication::processEvents();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-FoodsWhole"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kMeal[i].food);
        const int32_t row = rows[i];
        for (const int32_t col : {FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol}) {
            const QString whole = QString::fromUtf8(col == FoodItemsModel::kFoodCol ? kMeal[i].food : kMeal[i].quantity);
            ASSERT_EQ(Text(row, col), whole);
            EXPECT_EQ(Painted(row, col), QStringList{whole});
            EXPECT_FALSE(View()->model()->index(row - 1, col - 1).data(Qt::ToolTipRole).isValid())
                << "a text shown whole has no tip";
        }
    }
    EXPECT_GE(Cells().ColPixelWidth(FoodItemsModel::kNoteCol), 100) << "the Note column keeps room for a note";

    // The Food column dragged 40 px wider than the beef's name needs, then the beef typed.
    const MealFood& c = kMeal[std::size(kMeal) - 1];
    const int food = Cells().ColPixelWidth(FoodItemsModel::kFoodCol);
    const int dragged = View()->fontMetrics().horizontalAdvance(QString::fromUtf8(c.food)) + 40;
    ASSERT_GT(dragged, food);
    ASSERT_NO_FATAL_FAILURE(DragColumnEdge(FoodItemsModel::kFoodCol, dragged - food));
    ASSERT_EQ(Cells().ColPixelWidth(FoodItemsModel::kFoodCol), dragged);
    const int32_t beef = FreeRow(rows.last() + 1);
    ASSERT_NO_FATAL_FAILURE(TakeFromList(beef, QString::fromUtf8(c.typed), QString::fromUtf8(c.food)));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(beef, QString::fromUtf8(c.quantity)));
    Calculated(beef);
    QApplication::processEvents();
    EXPECT_EQ(Cells().ColPixelWidth(FoodItemsModel::kFoodCol), dragged) << "the width the user dragged stays";
    EXPECT_EQ(Painted(beef, FoodItemsModel::kFoodCol), QStringList{QString::fromUtf8(c.food)});
    EXPECT_EQ(messages.Count(), 0);
}

// In a window too narrow for the meal's foods and measures, the Note column
// at its few words' width has no room to give: a food or measure the column
// cannot hold shows elided, and the tooltip over it shows it whole.
TEST_F(MainWinCookedFoodsTest, AFoodOrMeasureANarrowWindowHasNoRoomForIsElidedWithTheWholeTextInItsTooltip)
{
    window->resize(640, 760);
    QApplication::processEvents();
    const QList<int32_t> rows = TypeMeal(2);
    ASSERT_EQ(rows.size(), 2);
    QApplication::processEvents();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CookedFoods-FoodsElided"));
    int elided = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kMeal[i].food);
        for (const int32_t col : {FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol}) {
            const QString whole = QString::fromUtf8(col == FoodItemsModel::kFoodCol ? kMeal[i].food : kMeal[i].quantity);
            ASSERT_EQ(Text(rows[i], col), whole);
            const QStringList shown = Painted(rows[i], col);
            ASSERT_EQ(shown.size(), 1);
            if (shown.first() == whole) {
                EXPECT_FALSE(View()->model()->index(rows[i] - 1, col - 1).data(Qt::ToolTipRole).isValid())
                    << "a text shown whole has no tip";
                continue;
            }
            ++elided;
            EXPECT_TRUE(shown.first().endsWith(QChar(0x2026))) << shown.first().toStdString();
            EXPECT_TRUE(whole.startsWith(shown.first().chopped(1))) << shown.first().toStdString();
            EXPECT_EQ(RestingTip(rows[i], col), whole);
        }
    }
    EXPECT_NE(Painted(rows[0], FoodItemsModel::kFoodCol), QStringList{QString::fromUtf8(kMeal[0].food)})
        << "the rice's long name has no room";
    EXPECT_GE(elided, 2);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace CookedFoodsTest
