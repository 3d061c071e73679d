// Days and meals: a day or a meal is text in a row's Day or Meal cell; that
// row becomes a node of the grid's outline and the rows below it, up to the
// next node, belong to it. Here are the accessors of both cells, the
// outline, the normalisation that gives every day and meal a header row of
// its own, meal times and their hour values, the time sort and the searches
// for meals.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/Monitor.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <cmath>

namespace {

using GlobalX::SameText;

const QString kDayNames = QStringLiteral(";monday;tuesday;wednesday;thursday;friday;saturday;sunday;");
const QString kMealNames = QStringLiteral(";breakfast;lunch;dinner;morning tea;afternoon tea;supper;");

// Outline levels and the target heights of header rows, as parts of the header row's height.
constexpr int16_t kDayLevel = 1;
constexpr int16_t kMealLevel = 2;
constexpr double kDayHeight = 1.5;
constexpr double kMealHeight = 1.4;
// A row's height within this part of its target is left alone.
constexpr double kHeightTolerance = 0.02;
constexpr int32_t kOutlineButtons = 1;

struct MealHour {
    const char16_t* words;
    float hour;
};
// Hours of the named meals; the whole trimmed text must be one of the words.
const MealHour kMealHours[] = {
    {u"breakfast;bfast;br;b", 8},
    {u"mid morning;mm;morning tea;mid-morning;morning-tea", 10},
    {u"lunch;L;LU", 12},
    {u"mid afternoon;ma;afternoon tea;mid-afternoon;afternoon-tea", 15},
    {u"Dinner;D;Tea;T", 18},
    {u"Supper;S;SU", 20},
    {u"midnight", 24},
};
constexpr float kUnknownHour = 99;

// An optional sign and a decimal number; times use the full stop.
bool ReadDecimal(const QString& text, double& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch())
        return false;
    value = text.toDouble();
    return true;
}

// "0.00", or "0" when the minutes are nought.
QString FormatHour(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text.endsWith(QStringLiteral(".00")))
        text = QString::number(value, 'f', 0);
    return text;
}

QString ReplaceUntilSettled(QString text)
{
    static const std::pair<QString, QString> kRules[] = {
        {QStringLiteral(" a"), QStringLiteral("a")}, {QStringLiteral(" p"), QStringLiteral("p")},
        {QStringLiteral(";"), QStringLiteral(",")},  {QStringLiteral(" "), QStringLiteral(",")},
        {QStringLiteral(",,"), QStringLiteral(",")}};
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [from, to] : kRules) {
            const QString before = text;
            text.replace(from, to, Qt::CaseInsensitive);
            changed = changed || text != before;
        }
    }
    return text;
}

}  // namespace

// ---- Day and meal cells ------------------------------------------------------------------

QString FooditemsArray::dayname(int32_t row) const { return Cell(row, kDayCol).trimmed(); }

void FooditemsArray::Setdayname(int32_t row, const QString& text)
{
    if (!SameText(Cell(row, kDayCol), text))
        SetCell(row, kDayCol, text);
}

QString FooditemsArray::MealName(int32_t row) const
{
    if (row < 0 || row >= RowCount())
        return QString();
    return Cell(row, kMealCol).trimmed();
}

void FooditemsArray::SetMealName(int32_t row, const QString& text)
{
    if (!SameText(Cell(row, kMealCol), text))
        SetCell(row, kMealCol, text);
}

// ---- The outline ---------------------------------------------------------------------------

void FooditemsArray::UpdateTreeRow(int32_t& row)
{
    WER::Assert(row > 0, QStringLiteral("FIA9829823"));
    GridModel& grid = Grid();
    const bool isDay = !dayname(row).isEmpty();
    const bool isMeal = !isDay && !MealName(row).isEmpty();
    double target = grid.RowHeight(0);
    if (isDay || isMeal) {
        const int16_t level = isDay ? kDayLevel : kMealLevel;
        if (grid.RowOutlineLevel(row) != level)
            grid.SetRowOutlineLevel(row, level);
        if (!grid.IsSubtotal(row))
            grid.SetIsSubtotal(row, true);
        if (row > 1 && !RowIsEmpty(row - 1)) {
            Insert(row);
            ++row;
        }
        const bool nextIsHeader = row < grid.Rows() - 1 &&
                                  (!dayname(row + 1).isEmpty() || (isMeal && !MealName(row + 1).isEmpty()));
        if (nextIsHeader)
            Insert(row + 1);
        target *= isDay ? kDayHeight : kMealHeight;
    } else {
        if (grid.RowOutlineLevel(row) != 0)
            grid.SetRowOutlineLevel(row, 0);
        if (grid.IsSubtotal(row))
            grid.SetIsSubtotal(row, false);
    }
    const double ratio = grid.RowHeight(row) / target;
    if (ratio > 1 + kHeightTolerance || ratio < 1 - kHeightTolerance)
        grid.SetRowHeight(row, static_cast<int32_t>(std::lround(target)));
}

void FooditemsArray::UpdateTree(int32_t, int32_t)
{
    // Every data row, whatever range is asked for: a header may move rows anywhere below it.
    GridModel& grid = Grid();
    for (int32_t row = 1; row < grid.Rows(); ++row)
        UpdateTreeRow(row);
    if (grid.Rows() > 1) {
        for (int32_t row = 1; row < grid.Rows(); ++row)
            for (int32_t col : {kDayCol, kMealCol}) {
                if (!grid.Cell(GridModel::CellProperty::FontBold, row, col).toBool())
                    grid.SetCell(GridModel::CellProperty::FontBold, row, col, -1, -1, true);
                if (grid.Cell(GridModel::CellProperty::ForeColor, row, col).toInt() != kDayMealColour)
                    grid.SetCell(GridModel::CellProperty::ForeColor, row, col, -1, -1, kDayMealColour);
            }
    }
    const int32_t outlineCol = grid.ColHidden(kDayCol) ? kMealCol : kDayCol;
    if (grid.OutlineCol() != outlineCol)
        grid.SetOutlineCol(outlineCol);
    const int32_t bar = InInterviewMode() ? 0 : kOutlineButtons;
    if (grid.OutlineBar() != bar)
        grid.SetOutlineBar(bar);
}

void FooditemsArray::NormaliseDayMealRows()
{
    GridModel& grid = Grid();
    // A plain insertion: the rows' compositions follow, the grid stays unmodified.
    auto insertRow = [&](int32_t row) {
        grid.AddItem(QString(), row);
        if (static_cast<size_t>(row) <= mRowComps.size())
            mRowComps.insert(mRowComps.begin() + row, nullptr);
    };

    QString lastDay;
    QString lastMeal;
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QString day = dayname(row);
        if (!day.isEmpty()) {
            if (SameText(day, lastDay))
                SetCell(row, kDayCol, QString());
            else
                lastDay = day;
        }
        const QString meal = MealName(row);
        if (!meal.isEmpty()) {
            if (SameText(meal, lastMeal))
                SetCell(row, kMealCol, QString());
            else
                lastMeal = meal;
        }
    }

    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const bool isDay = !dayname(row).isEmpty();
        const bool isMeal = !isDay && !MealName(row).isEmpty();
        if (!isDay && !isMeal)
            continue;
        WER::Assert(isDay || dayname(row).isEmpty(), QStringLiteral("FIA9898981"));
        if (row > 1 && !RowIsEmpty2(row - 1)) {
            insertRow(row);
            ++row;
        }
        int32_t count = 0;
        if ((isDay && !MealName(row).isEmpty()) || !RowIsEmpty2(row)) {
            insertRow(row);
            count = 1;
        }
        const bool belowIsHeader = row + 1 < grid.Rows() &&
                                   (!dayname(row + 1).isEmpty() || (isMeal && !MealName(row + 1).isEmpty()));
        if (belowIsHeader) {
            insertRow(row);
            ++count;
        }
        if (count > 0) {
            const int32_t col = isDay ? kDayCol : kMealCol;
            SetCell(row, col, Cell(row + count, col));
            SetCell(row + count, col, QString());
        }
    }
}

// ---- Meal vocabulary and times --------------------------------------------------------------

bool FooditemsArray::IsDayName(const QString& text)
{
    return kDayNames.contains(QLatin1Char(';') + text + QLatin1Char(';'), Qt::CaseInsensitive);
}

bool FooditemsArray::IsMealName(const QString& text)
{
    return kMealNames.contains(QLatin1Char(';') + text + QLatin1Char(';'), Qt::CaseInsensitive);
}

float FooditemsArray::MealTimeValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool afternoon = trimmed.contains(QStringLiteral(" pm"), Qt::CaseInsensitive);
    QString time = trimmed;
    time.remove(QLatin1Char(' '));
    time.replace(QLatin1Char(':'), QLatin1Char('.'));
    double value = 0;
    while (!time.isEmpty() && !ReadDecimal(time, value))
        time.chop(1);
    if (!time.isEmpty()) {
        if (afternoon && value < 12)
            value += 12;
        else if (!afternoon && value >= 12 && value < 13)
            value -= 12;
        return static_cast<float>(value);
    }
    for (const MealHour& meal : kMealHours)
        for (const QString& word : QString::fromUtf16(meal.words).split(QLatin1Char(';')))
            if (SameText(word, trimmed))
                return meal.hour;
    return kUnknownHour;
}

QString FooditemsArray::NormaliseMealTime(const QString& text, const QString& mealAbove)
{
    const QString list = ReplaceUntilSettled(text);
    if (list.contains(QLatin1Char(',')))
        return list;
    const QString typed = text.trimmed();
    auto endsWith = [&typed](const char* ending) {
        return typed.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
    };
    const bool morningGiven = endsWith("am") || endsWith("a");
    const bool afternoonGiven = endsWith("pm") || endsWith("p");
    QString number = typed;
    if (endsWith("p") || endsWith("a"))
        number.chop(1);
    else if (endsWith("pm") || endsWith("am"))
        number.chop(2);
    number = number.replace(QLatin1Char(':'), QLatin1Char('.')).trimmed();
    double value = 0;
    if (!ReadDecimal(number, value))
        return text;
    if (value < 0 || value > 24)
        return text;
    bool afternoon = afternoonGiven;
    if (!morningGiven && !afternoonGiven) {
        if (value >= 13) {
            afternoon = true;
            value -= 12;
        } else if (value >= 12) {
            afternoon = !mealAbove.trimmed().isEmpty();
        } else {
            afternoon = mealAbove.endsWith(QStringLiteral(" PM"), Qt::CaseInsensitive);
        }
    }
    QString result = FormatHour(value) + (afternoon ? QStringLiteral(" pm") : QStringLiteral(" am"));
    return result.replace(QLatin1Char('.'), QLatin1Char(':'));
}

// ---- Time sort ---------------------------------------------------------------------------------

void FooditemsArray::SortRowsIntoTimeOrder()
{
    GridModel& grid = Grid();
    const int32_t current = grid.Row();
    if (!DevEnvSwitch())
        SetGridEditable(false);
    grid.SetOutlineBar(0);
    grid.SetOutlineCol(0);
    SetRows(UsedRowCount(false) + 1);

    auto removeRow = [&](int32_t row) {
        grid.RemoveItem(row);
        if (static_cast<size_t>(row) < mRowComps.size())
            mRowComps.erase(mRowComps.begin() + row);
    };
    for (int32_t row = 1; row < grid.Rows() - 2;) {
        grid.SetIsSubtotal(row, false);
        if (RowIsEmpty3(row))
            removeRow(row);
        else
            ++row;
    }

    QString meal;
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        if (!MealName(row).isEmpty())
            meal = MealName(row);
        SetCell(row, kMealCol, meal + kMealKeySeparator + QStringLiteral("%1").arg(row + 100, 3, 10, QLatin1Char('0')));
    }
    if (grid.Rows() > 2) {
        grid.Select(1, 1, 1, 1);
        grid.Sort(GridModel::SortOrder::Custom);
    }
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QString key = Cell(row, kMealCol);
        const auto at = key.lastIndexOf(kMealKeySeparator);
        if (at >= 0)
            SetCell(row, kMealCol, key.left(at));
    }
    for (int32_t row = grid.Rows() - 1; row >= 2; --row)
        if (SameText(MealName(row), MealName(row - 1)))
            SetCell(row, kMealCol, QString());
    for (int32_t row = 1; row < grid.Rows() - 1;) {
        if (RowIsEmpty3(row))
            removeRow(row);
        else
            ++row;
    }
    SetRows(UsedRowCount(false) + 50);
    NormaliseDayMealRows();
    UpdateTree(1, -1);

    SetGridEditable(true);
    grid.SetRow(current < grid.Rows() && current > 0 ? current : 1);
    FocusGrid();
}

void FooditemsArray::RemoveEmptyRows()
{
    GridModel& grid = Grid();
    int32_t current = grid.Row();
    for (int32_t row = 1; row < UsedRowCount(false) - 1;) {
        if (!RowIsEmpty3(row)) {
            ++row;
            continue;
        }
        grid.RemoveItem(row);
        if (static_cast<size_t>(row) < mRowComps.size())
            mRowComps.erase(mRowComps.begin() + row);
        if (row < current)
            --current;
    }
    ++mSuppressCount;
    grid.SetRow(std::clamp(current, 0, grid.Rows() - 1));
    --mSuppressCount;
}

void FooditemsArray::ShadeNutrientColumn(int32_t)
{
    GridModel& grid = Grid();
    if (grid.Rows() <= 1 || grid.Cols() <= kNutrientCol)
        return;
    // A pixmap has the screen's colour depth, which decides the shade.
    QPixmap screenSample(1, 1);
    QPainter dc(&screenSample);
    grid.SetCell(GridModel::CellProperty::BackColor, 1, kNutrientCol, grid.Rows() - 1, kNutrientCol,
                 Monitor::ShadeColour(3, &dc));
}

void FooditemsArray::HideCalendar() { mCalendar->hide(); }

void FooditemsArray::InsertSpokenPhrase(const QString& phrase)
{
    GridModel& grid = Grid();
    if (grid.Row() == 0)
        return;
    UndoRedo().SaveState(grid, QStringLiteral("Typing"), grid.Row(), -1);
    const bool isDay = IsDayName(phrase);
    if (isDay || IsMealName(phrase)) {
        UndoRedo().SaveState(grid, isDay ? QStringLiteral("Undo Insert Day") : QStringLiteral("Undo Insert Meal"), -1,
                             -1);
        if (!FoodName(grid.Row()).isEmpty() || !FoodQty(grid.Row()).isEmpty())
            Insert(grid.Row());
        SetCell(grid.Row(), isDay ? kDayCol : kMealCol, phrase);
        int32_t row = grid.Row();
        UpdateTreeRow(row);
        vsFlexArrayFunctions::MoveDown(grid);
        SetDirty(true);
    } else {
        SetCell(grid.Row(), kFoodCol, phrase);
        SetCell(grid.Row(), kFoodIdCol, QString());
    }
    SetDirty(true);
    WER::Assert(mDocHost != nullptr, QStringLiteral("FIA090"));
    DBCC* dbcc = mDocHost->Doc() ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
    ResolveRowFood(dbcc, grid.Row(), false, false);
    RefreshRowNutrientCell(grid.Row());
    vsFlexArrayFunctions::MoveDown(grid);
}

// ---- Searches --------------------------------------------------------------------------------------

int32_t FooditemsArray::FindMealStart(const QString& meal) const
{
    if (meal.trimmed().isEmpty())
        return -1;
    const int32_t used = UsedRowCount(false);
    for (int32_t row = 1; row < used; ++row)
        if (SameText(MealName(row), meal.trimmed()))
            return row;
    return -1;
}

int32_t FooditemsArray::FindMealEnd(const QString& meal) const
{
    if (meal.trimmed().isEmpty())
        return -1;
    const int32_t start = FindMealStart(meal);
    WER::Assert(start != -1, QStringLiteral("FIA9398298398"));
    const int32_t used = UsedRowCount(false);
    for (int32_t row = start + 1; row < used; ++row) {
        const bool noContent =
            FoodName(row).isEmpty() && FoodQty(row).isEmpty() && FoodFreq(row).isEmpty() && FoodNote(row).isEmpty();
        const QString name = MealName(row);
        if (noContent && (name.isEmpty() || SameText(name, meal.trimmed())))
            return row - 1;
    }
    return used;
}

int32_t FooditemsArray::FindStartNextMeal1(const QString& meal) const
{
    if (meal.trimmed().isEmpty())
        return -1;
    const int32_t start = FindMealStart(meal);
    WER::Assert(start != -1, QStringLiteral("FIA9398298398"));
    const int32_t used = UsedRowCount(false);
    for (int32_t row = start + 1; row < used; ++row) {
        const QString name = MealName(row);
        if (!name.isEmpty() && !SameText(name, meal.trimmed()))
            return row;
    }
    return -1;
}

int32_t FooditemsArray::FindFoodInMeal(const QString& meal, const QString& food) const
{
    if (food.trimmed().isEmpty())
        return -1;
    bool inside = false;
    for (int32_t row = 1; row < RowCount(); ++row) {
        const QString name = MealName(row);
        if (!inside) {
            inside = SameText(name, meal.trimmed()) && !name.isEmpty();
        } else if (!name.isEmpty() && !SameText(name, meal.trimmed())) {
            return -1;
        }
        if (inside && SameText(FoodName(row), food.trimmed()))
            return row;
    }
    return -1;
}

bool FooditemsArray::MealExists(const QString& meal) const { return FindMealStart(meal) != -1; }

int32_t FooditemsArray::FindNextMealRow(int32_t start) const
{
    const int32_t used = UsedRowCount(false);
    for (int32_t row = std::max(start, 1); row < used; ++row)
        if (!MealName(row).isEmpty())
            return row;
    return -1;
}

QString FooditemsArray::EffectiveDayName(int32_t row) const
{
    for (int32_t r = std::min(row, RowCount() - 1); r >= 1; --r)
        if (!dayname(r).isEmpty())
            return dayname(r);
    return QString();
}

QString FooditemsArray::EffectiveMealName(int32_t row) const
{
    const QString start = FindMealStartRow(row);
    return start == QStringLiteral("-1") ? QString() : MealName(start.toInt());
}

QString FooditemsArray::FindMealStartRow(int32_t row) const
{
    for (int32_t r = std::min(row, RowCount() - 1); r >= 1; --r)
        if (!MealName(r).isEmpty())
            return QString::number(r);
    return QStringLiteral("-1");
}

QString FooditemsArray::NextMealName(int32_t row) const
{
    const int32_t next = NextMealStartRow(row);
    return next == -1 ? QString() : MealName(next);
}

int32_t FooditemsArray::NextMealStartRow(int32_t row) const
{
    const int32_t used = UsedRowCount(false);
    for (int32_t r = std::max(row + 1, 1); r < used; ++r)
        if (!MealName(r).isEmpty())
            return r;
    return -1;
}
