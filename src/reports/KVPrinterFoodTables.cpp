// Further layouts of the food tables, with day and meal heading rows: the
// table by food with headings, the table with separate food, quantity and
// frequency columns, and the food list as a table with its notes.

#include "reports/KVPrinter.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/fi.h"
#include "platform/ReportCanvas.h"

#include <cmath>

namespace {

QString FoodTableCell(fi& items, int16_t row, int32_t col) { return items.Cell(row, col).toString(); }

// A column hidden in the grid gets width 0 but stays in the format, so the cells of header and
// body keep their places. A caller that adds up the used width must apply the same test.
QString FoodTableWidth(fi& items, int32_t col, int32_t width)
{
    return QString::number(items.ColWidth(static_cast<int16_t>(col)) == 0 ? 0 : width);
}

// The food, quantity and frequency of a grid row.
struct FoodRowTexts {
    QString food;
    QString quantity;
    QString freq;
};

// The texts are taken untrimmed, so a cell holding just a space does not count as empty in the
// callers' tests for a blank row.
FoodRowTexts FoodRowTextsOf(fi& items, int16_t row)
{
    return {FoodTableCell(items, row, FoodItemsModel::kFoodCol), FoodTableCell(items, row, FoodItemsModel::kQuantityCol),
            FoodTableCell(items, row, FoodItemsModel::kFreqCol)};
}

}  // namespace

// Adds a heading only when the row's day or meal text differs, ignoring case, from the one last
// printed, which is remembered in state. The same state must therefore be passed for every row of
// a table, in row order. An empty cell leaves the current heading standing: rows with Monday,
// nothing, monday and Tuesday give two day headings.
void KVPrinter::AddDayMealHeadings(ReportCanvas& vp, fi& items, int16_t row, const QString& format,
                                   DayMealHeadings& state, bool capitalise) const
{
    QString day = FoodTableCell(items, row, FoodItemsModel::kDayCol).trimmed();
    const QString meal = FoodTableCell(items, row, FoodItemsModel::kMealCol);
    // The time is part of the compared text, so the same meal at another time gets a heading of
    // its own.
    QString mealHeading = (meal + QLatin1Char(' ') + FoodTableCell(items, row, FoodItemsModel::kTimeCol)).trimmed();
    // Done before the comparisons, so that state holds the texts in the form they are printed.
    if (capitalise) {
        GlobalX::CapitaliseFirst(day);
        GlobalX::CapitaliseFirst(mealHeading);
    }
    if (!day.isEmpty() && day.compare(state.day, Qt::CaseInsensitive) != 0) {
        // With capitalise set, every heading is appended. Without it, the first heading is passed
        // with append false unless the caller has already added a row and set state.started.
        AddTableHeadingRow(vp, format, QString(), day, true, false, state.started || capitalise);
        state.day = day;
        state.started = true;
        state.indent = true;
    }
    if (!mealHeading.isEmpty() && mealHeading.compare(state.meal, Qt::CaseInsensitive) != 0) {
        // Bold like the day but also italic, and the italics make AddTableHeadingRow keep four
        // rows together instead of seven.
        AddTableHeadingRow(vp, format, QString(), mealHeading, true, true, state.started || capitalise);
        state.meal = mealHeading;
        state.started = true;
        state.indent = true;
    }
}

// Prints one set of nutrient columns for all foods, taking ids from nl at start + 1 onwards, and
// returns through last what AddNutrientColumns reports. The document and its grid must exist, as
// neither is tested here.
void KVPrinter::PrintFoodNutrientTableWithHeadings(ReportCanvas& vp, int32_t start, int32_t& last,
                                                   const QVector<int32_t>& nl) const
{
    DebugMod::Proc trace(20141004);
    fi& items = *mDoc->GetFi();
    vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
    QString format = QStringLiteral("<~") + FoodTableWidth(items, FoodItemsModel::kFoodCol, 3400) +
                     QStringLiteral("\t<~") + FoodTableWidth(items, FoodItemsModel::kFreqCol, 550);
    QString header = QStringLiteral("\t");
    // These widths must match the ones written into the format above. With both columns shown 3950
    // twips are taken, and the nutrients have to fit in the rest.
    const int32_t used = (items.ColWidth(FoodItemsModel::kFoodCol) == 0 ? 0 : 3400) +
                         (items.ColWidth(FoodItemsModel::kFreqCol) == 0 ? 0 : 550);
    last = AddNutrientColumns(vp, start, nl, used, format, header);
    // Counts the nutrient columns from the header's tabs, less the one between food and frequency:
    // four tabs mean three nutrients. The body loop relies on this to give as many values as there
    // are headings.
    const int32_t n = static_cast<int32_t>(header.count(QLatin1Char('\t'))) - 1;
    DayMealHeadings state;
    for (int16_t row = 1; row < items.Count(); ++row) {
        AddDayMealHeadings(vp, items, row, format, state, false);
        vp.SetTableBorderStyle(ReportCanvas::BorderGrid);
        const auto [food, quantity, freq] = FoodRowTextsOf(items, row);
        QString body;
        // A row without food, quantity and frequency, such as one that just carries a heading,
        // becomes an empty row.
        if (food.isEmpty() && quantity.isEmpty() && freq.isEmpty()) {
            body = QStringLiteral("\n");
        } else {
            // Quantity and food share the first cell, set in by four spaces once any heading has
            // been printed: "    2 cups Milk", then the frequency.
            body = (state.indent ? QStringLiteral("    ") : QString()) + quantity + QLatin1Char(' ') + food +
                   QLatin1Char('\t') + freq + QLatin1Char('\t');
            for (int32_t j = 1; j <= n; ++j)
                body += items.FoodNutVal(row, nl.at(start + j)) + QLatin1Char('\t');
            body += QLatin1Char('\n');
        }
        // The first table call of all goes out with append false; a heading or an earlier row has
        // set started for the later ones.
        vp.AddTable(format, header, body, TableShadeColour(), QColor(), state.started);
        state.started = true;
    }
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
}

// Gives quantity a column of its own and works out the nutrient columns here, each 800 twips wide.
// As above, ids start at nl[start + 1], and the document and its grid must exist.
void KVPrinter::PrintFoodNutrientColumnsTable(ReportCanvas& vp, int32_t start, int32_t& last,
                                              const QVector<int32_t>& nl) const
{
    DebugMod::Proc trace(20141005);
    fi& items = *mDoc->GetFi();
    QString format = QStringLiteral("<~") + FoodTableWidth(items, FoodItemsModel::kFoodCol, 2500) +
                     QStringLiteral("|<~") + FoodTableWidth(items, FoodItemsModel::kQuantityCol, 900) +
                     QStringLiteral("|<~") + FoodTableWidth(items, FoodItemsModel::kFreqCol, 550);
    QString header = QStringLiteral("||");
    const double used = (items.ColWidth(FoodItemsModel::kFoodCol) == 0 ? 0 : 2500) +
                        (items.ColWidth(FoodItemsModel::kQuantityCol) == 0 ? 0 : 900) +
                        (items.ColWidth(FoodItemsModel::kFreqCol) == 0 ? 0 : 550);
    // Only whole columns count: 9026 usable twips less 3950 used leave 5076, and 5076 / 800 = 6.3
    // gives 6 columns.
    const int32_t count =
        static_cast<int32_t>(std::trunc((vp.PageWidth() - vp.MarginLeft() - vp.MarginRight() - used) / 800));
    const std::shared_ptr<Nutrients> catalogue = mDoc->GetNutrients();
    const int32_t upper = static_cast<int32_t>(nl.size()) - 1;
    // Holds the ids that got a heading, in heading order. The body loops over this list and not
    // over nl, so each value stands under its own heading even when an id is left out.
    QVector<int32_t> shown;
    for (int32_t i = 1; i <= count; ++i) {
        // The column is added to the format even when no nutrient fills it, so the table keeps its
        // width when nl runs out.
        format += QStringLiteral("|>~800");
        // The bound is tested first because nl.at must not be asked for an index past the end; an
        // id the catalogue doesn't know is passed over.
        if (start + i <= upper && catalogue && catalogue->exists2(nl.at(start + i))) {
            const NutrientRef& entry = catalogue->Item2(nl.at(start + i));
            header += QLatin1Char('|') + entry->DisplayName(entry->ShortName);
            shown << nl.at(start + i);
        }
    }
    last = start + count - 1;
    vp.SetTableSeparators(QLatin1Char('|'), QLatin1Char('\n'));
    DayMealHeadings state;
    for (int16_t row = 1; row < items.Count(); ++row) {
        AddDayMealHeadings(vp, items, row, format, state, false);
        vp.SetTableBorderStyle(ReportCanvas::BorderGrid);
        const auto [food, quantity, freq] = FoodRowTextsOf(items, row);
        QString body;
        if (!(food.isEmpty() && quantity.isEmpty() && freq.isEmpty())) {
            body = food + QLatin1Char('|') + quantity + QLatin1Char('|') + freq + QLatin1Char('|');
            for (const int32_t id : shown)
                body += items.FoodNutVal(row, id) + QLatin1Char('|');
        }
        vp.AddTable(format, header, body + QLatin1Char(';'), TableShadeColour(), QColor(), state.started);
        state.started = true;
    }
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
}

// Prints the foods of the document handed in, which need not be mDoc, and does nothing without a
// document, a grid or a row past row 0.
void KVPrinter::PrintFoodListTable(ReportCanvas& vp, KalorvaneCC1* document) const
{
    DebugMod::Proc trace(20141006);
    fi* items = document ? document->GetFi() : nullptr;
    if (!items || items->Count() <= 1)
        return;
    const double usable = vp.PageWidth() - vp.MarginLeft() - vp.MarginRight();
    const double used = (items->ColWidth(FoodItemsModel::kFoodCol) == 0 ? 0 : 2880) +
                        (items->ColWidth(FoodItemsModel::kQuantityCol) == 0 ? 0 : 2000) +
                        (items->ColWidth(FoodItemsModel::kFreqCol) == 0 ? 0 : 550);
    // The note column takes the remaining width: 9026 less 2880, 2000 and 550 leaves 3596. If the
    // other columns already fill the page it gets 0 and not a negative width.
    const QString format = QStringLiteral("<~") + FoodTableWidth(*items, FoodItemsModel::kFoodCol, 2880) +
                           QStringLiteral("|<~") + FoodTableWidth(*items, FoodItemsModel::kQuantityCol, 2000) +
                           QStringLiteral("|<~") + FoodTableWidth(*items, FoodItemsModel::kFreqCol, 550) +
                           QStringLiteral("|<") + QString::number(std::max(0.0, std::round(usable - used))) +
                           QLatin1Char(';');
    vp.SetTableSeparators(QLatin1Char('|'), QLatin1Char('\n'));
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
    DayMealHeadings state;
    for (int16_t row = 1; row < items->Count(); ++row) {
        // Passing true capitalises the headings and also makes them all append, in line with the
        // row added below.
        AddDayMealHeadings(vp, *items, row, format, state, true);
        // Four cells for the four columns of the format; a hidden column still gets its text, in a
        // cell of width 0.
        const QString body = FoodTableCell(*items, row, FoodItemsModel::kFoodCol) + QLatin1Char('|') +
                             FoodTableCell(*items, row, FoodItemsModel::kQuantityCol) + QLatin1Char('|') +
                             FoodTableCell(*items, row, FoodItemsModel::kFreqCol) + QLatin1Char('|') +
                             FoodTableCell(*items, row, FoodItemsModel::kNoteCol);
        vp.AddTable(format, QStringLiteral("|||"), body, TableShadeColour(), QColor(), true);
    }
}
