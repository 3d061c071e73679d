// The contributions tables of a document report: what each food, and each
// day and meal, brings of each nutrient, as many nutrient columns to a table
// as fit across the page, table after table until every nutrient is shown.

#include "reports/KVPrinter.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/fi.h"
#include "platform/ReportCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// These widths are in the canvas's own units, since AddNutrientColumns takes them from the page
// width less its margins.
constexpr int32_t kContributionFoodWidth = 3400;
constexpr int32_t kContributionFreqWidth = 550;
// This is a minimum: a long heading word widens its column, and once less than this is left no
// further column is started.
constexpr int32_t kContributionNutrientWidth = 1200;
// Room either side of a heading's word inside its cell, with a little to spare.
constexpr int32_t kContributionHeadingPadding = 240;
// These two characters are handed to SetTableSeparators before the first row, and the format,
// header and body strings are all built with them, so a cell's own text must not contain them.
const QChar kContributionTab = QLatin1Char('\t');
const QChar kContributionLineFeed = QLatin1Char('\n');

QString ContributionCell(fi& items, int16_t row, int32_t col) { return items.Cell(row, col).toString(); }

}  // namespace

int32_t KVPrinter::GetTen() { return 10; }

// Gives the share as a whole percentage, or "?" where there is none to give: a null or non-numeric
// value, a negative one, or a zero total. For example, 45 of 180 gives "25".
QString KVPrinter::PercentText(const QVariant& part, const QVariant& total)
{
    bool partOk = false;
    bool totalOk = false;
    const double p = part.toDouble(&partOk);
    const double t = total.toDouble(&totalOk);
    if (part.isNull() || total.isNull() || !partOk || !totalOk || p < 0 || t < 0 || t == 0)
        return QStringLiteral("?");
    const double percent = 100.0 * p / t;
    // NaN makes each comparison above false and so gets past them, and a huge part can overflow
    // when multiplied by 100; both end here as "?".
    if (!std::isfinite(percent))
        return QStringLiteral("?");
    return QString::number(std::nearbyint(percent), 'f', 0);
}

// Appends one column per nutrient to format and header, starting at nl[start + 1], and returns the
// index that becomes last for the caller. The first entry of the list is therefore never given a
// column. The widths already taken by the Food and Freq columns come in as usedWidth.
int32_t KVPrinter::AddNutrientColumns(const ReportCanvas& vp, int32_t start, const QVector<int32_t>& nl,
                                      int32_t usedWidth, QString& format, QString& header) const
{
    const int32_t upper = static_cast<int32_t>(nl.size()) - 1;
    const double usable = std::nearbyint(vp.PageWidth() - vp.MarginLeft() - vp.MarginRight());
    const std::shared_ptr<Nutrients> catalogue = mDoc->GetNutrients();
    // A column is wide enough for the longest word of its heading (a fatty
    // acid's name such as "docosapentaenoic"), so the heading wraps between
    // words at the font of the others; the columns that fit go on this table.
    double room = usable - usedWidth;
    int32_t g = 0;
    for (int32_t i = 1; start + i <= upper; ++i) {
        const int32_t id = nl.at(start + i);
        // A nutrient the catalogue lacks still gets a column, with an empty heading. Leaving it
        // out would put the values, which are fetched by position in nl, under the wrong headings.
        const QString caption = catalogue && catalogue->exists2(id)
                                    ? catalogue->Item2(id)->DisplayName(catalogue->Item2(id)->ShortName).trimmed()
                                    : QString();
        // The longest single word decides the width, not the whole caption. A longest word of 1000
        // gives 1240, while one of 960 or less keeps the minimum of 1200.
        int32_t width = kContributionNutrientWidth;
        for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, TextWidthOf(vp, word) + kContributionHeadingPadding);
        if (width > room) {
            // A word wider than the whole page still gets the room there is,
            // its heading's font made smaller, rather than no table at all.
            if (g > 0 || room < kContributionNutrientWidth)
                break;
            width = static_cast<int32_t>(room);
        }
        room -= width;
        ++g;
        // Format and header grow together, one tab each per column; the caller later counts the
        // header's tabs to learn how many nutrients fitted.
        format += kContributionTab + QStringLiteral(">~") + QString::number(width);
        header += kContributionTab + caption;
    }
    format += QLatin1Char(';');
    // The last table ends the list only where the page had room to spare.
    const bool full = start + g < upper || room < kContributionNutrientWidth;
    // The caller resumes at last + 1, which is start + g here, and the next table's first column
    // is the entry after that. With upper 10, start 0 and four columns, this returns 3; the next
    // start is 4 and its columns begin at nl[5], so nothing is skipped or repeated.
    return full ? start + g - 1 : upper;
}

void KVPrinter::PrintFoodNutrientTable(ReportCanvas& vp, int32_t start, int32_t& last, const QVector<int32_t>& nl) const
{
    DebugMod::Proc trace(20141002);
    PrintContributionTable(vp, start, last, nl, true);
}

void KVPrinter::PrintDayMealNutrientTable(ReportCanvas& vp, int32_t start, int32_t& last,
                                          const QVector<int32_t>& nl) const
{
    DebugMod::Proc trace(20141003);
    PrintContributionTable(vp, start, last, nl, false);
}

// Prints one table of the series. The column layout is settled first, then each grid row is sent
// as its own AddTable call with the same format and header. It needs mDoc to be set.
void KVPrinter::PrintContributionTable(ReportCanvas& vp, int32_t start, int32_t& last, const QVector<int32_t>& nl,
                                       bool byFood) const
{
    fi& items = *mDoc->GetFi();
    vp.SetTableSeparators(kContributionTab, kContributionLineFeed);
    // A column of zero width in the grid gets zero width here too, but keeps its cell, so the tabs
    // in every row still match the format.
    const int32_t foodWidth = items.ColWidth(FoodItemsModel::kFoodCol) == 0 ? 0 : kContributionFoodWidth;
    QString format = QStringLiteral("<~") + QString::number(foodWidth);
    QString header;
    int32_t used = foodWidth;
    // The table by day and meal has no Freq column.
    const bool freqShown = byFood && !items.ColHidden(FoodItemsModel::kFreqCol);
    if (freqShown) {
        const int32_t freqWidth = items.ColWidth(FoodItemsModel::kFreqCol) == 0 ? 0 : kContributionFreqWidth;
        format += kContributionTab + QStringLiteral("<~") + QString::number(freqWidth);
        header += kContributionTab;
        used += freqWidth;
    }
    // Tabs already in the header belong to Freq, not to nutrients. With Freq shown and five
    // nutrients added, the header holds six tabs and n is 5.
    const int32_t columnsBefore = static_cast<int32_t>(header.count(kContributionTab));
    last = AddNutrientColumns(vp, start, nl, used, format, header);
    const int32_t n = static_cast<int32_t>(header.count(kContributionTab)) - columnsBefore;
    vp.SetTableBorderStyle(ReportCanvas::BorderGrid);
    // Day and meal rows have no frequency of their own, so they add an empty cell to keep their
    // values under the right headings.
    const QString freqCell = freqShown ? QString(kContributionTab) : QString();
    bool first = true;
    for (int16_t row = 1; row < items.Count(); ++row) {
        const QString day = ContributionCell(items, row, FoodItemsModel::kDayCol);
        const QString meal = ContributionCell(items, row, FoodItemsModel::kMealCol);
        const QString food = ContributionCell(items, row, FoodItemsModel::kFoodCol);
        const QString quantity = ContributionCell(items, row, FoodItemsModel::kQuantityCol);
        const QString freq = ContributionCell(items, row, FoodItemsModel::kFreqCol);
        QString mark;
        QString body;
        // The first filled cell decides the kind of row: day before meal, meal before food. A row
        // holding both a day and a meal prints only the day.
        if (!day.isEmpty()) {
            mark = QStringLiteral("{\\b ");
            body = mark + day + QLatin1Char('}') + kContributionTab + freqCell;
        } else if (!meal.isEmpty() && !byFood) {
            // The table by day and meal prints its meals plain.
            body = meal + kContributionTab;
        } else if (!meal.isEmpty()) {
            mark = QStringLiteral("{\\b\\i ");
            body = mark + meal + QLatin1Char('}') + kContributionTab + freqCell;
        } else if (!byFood) {
            // The table by day and meal leaves out the food rows altogether.
            continue;
        } else if (!(food.isEmpty() && quantity.isEmpty() && freq.isEmpty())) {
            body = QStringLiteral("    ") + quantity + QLatin1Char(' ') + food + kContributionTab;
            if (freqShown)
                body += freq + kContributionTab;
        }
        for (int32_t j = 1; j <= n; ++j) {
            const QString value = items.FoodNutVal(row, nl.at(start + j));
            // On a marked row each value opens and closes its own RTF group, so bold or italic
            // never runs over into the next cell.
            body += (mark.isEmpty() ? value : mark + value + QLatin1Char('}')) + kContributionTab;
        }
        vp.AddTable(format, header, body + kContributionLineFeed, TableShadeColour(), QColor(), !first);
        first = false;
    }
    // The border style stays on the canvas, so it is cleared before anything else is drawn.
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
}

void KVPrinter::PrintContributions(ReportCanvas& vp, bool byFood)
{
    DebugMod::Proc trace(20114003);
    PrintHeading(vp, byFood ? QStringLiteral("Contributions by Food") : QStringLiteral("Contributions by Day/Meal"), 0);
    int32_t nutrients =
        GetReportSetting(QString(), QStringLiteral("Nutrients"), QStringLiteral("1"), Win32API::VarType::Long).toInt();
    // Only the value 1 asks GetNutrientList for the fuller choice; 2, which the analysis summary
    // treats as a case of its own, counts as 0 here.
    if (nutrients > 1)
        nutrients = 0;
    const bool withReferences =
        GetReportSetting(QString(), QStringLiteral("IncludeRDIsGoals"), QStringLiteral("True"), Win32API::VarType::Boolean)
            .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    QVector<int32_t> nl;
    GetNutrientList(nl, nutrients == 1, withReferences);
    const int32_t upper = static_cast<int32_t>(nl.size()) - 1;
    int32_t start = 0;
    // A list with fewer than two entries gives no table, and the heading stands alone.
    while (start < upper) {
        vp.Paragraph();
        int32_t last = 0;
        if (byFood)
            PrintFoodNutrientTable(vp, start, last, nl);
        else
            PrintDayMealNutrientTable(vp, start, last, nl);
        if (start < last) {
            start = last + 1;
        } else {
            GlobalX::ShowInfo(QStringLiteral("Insufficient space to print Nutrients"));
            break;
        }
    }
}

void KVPrinter::PrintContributionsByFood(ReportCanvas& vp) { PrintContributions(vp, true); }

void KVPrinter::PrintContributionsByDayMeal(ReportCanvas& vp) { PrintContributions(vp, false); }
