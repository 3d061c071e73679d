// The document's foods or ingredients as a report list, and the heading
// rows and the shade the food tables share.

#include "reports/KVPrinter.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "panes/fi.h"
#include "platform/ReportCanvas.h"

namespace {

// The widest food list, twips (8 inches), and its quantity column.
constexpr int32_t kFoodListMaxWidth = 11520;
// The quantity column keeps this width whatever the page, and the food column gives way to it.
constexpr int32_t kFoodListQuantityWidth = 2880;
const QString kFoodListIndent = QStringLiteral("     ");
// The rows of a heading: a blank row, the heading and a blank row.
constexpr int kHeadingRows = 3;

QString FoodListCell(fi& items, int32_t row, int32_t col) { return items.Cell(row, col).toString(); }

// An empty note adds nothing, not even brackets: "Lunch" with the note "at home" becomes "Lunch
// (at home)", and without a note it stays "Lunch".
QString WithNote(const QString& text, const QString& note)
{
    return note.isEmpty() ? text : text + QStringLiteral("  (") + note + QLatin1Char(')');
}

}  // namespace

QColor KVPrinter::TableShadeColour() { return QColor(220, 220, 220); }

// Adds three one-cell rows with the same format, header and shade: a blank one, the text and
// another blank one. The append flag is handed to all three, and rows are kept together only when
// it is set.
void KVPrinter::AddTableHeadingRow(ReportCanvas& vp, const QString& format, const QString& header,
                                   const QString& text, bool isBold, bool isItalic, bool append)
{
    // The text colour belongs to the canvas and outlives this call, so it is kept here and put
    // back after the last row. Without colour output it is neither changed nor restored.
    const QColor colour = vp.TextColour();
    const bool inColour = vp.ColourMode() == ReportCanvas::ColourOutput;
    if (inColour)
        vp.SetTextColour(QColor(0, 0, 255));
    // The heading, the blank rows round it and the first row it heads stand
    // on one page: a heading alone at a page's foot heads nothing. A day's
    // heading (the one not in italics) keeps room for its first meal's too.
    if (append)
        vp.KeepTableRowsTogether(isItalic ? kHeadingRows + 1 : 2 * kHeadingRows + 1);
    // The space gives the row a cell with text in it, though nothing shows.
    vp.AddTable(format, header, QStringLiteral(" "), TableShadeColour(), QColor(), append);
    // The braces confine the bold and italic codes to this cell. A bold day heading comes out as
    // "{\b Monday}", a bold italic meal heading as "{\b \i Lunch}".
    QString group = QStringLiteral("{");
    if (isBold)
        group += QStringLiteral("\\b ");
    if (isItalic)
        group += QStringLiteral("\\i ");
    group += text + QLatin1Char('}');
    vp.AddTable(format, header, group, TableShadeColour(), QColor(), append);
    vp.AddTable(format, header, QStringLiteral(" "), TableShadeColour(), QColor(), append);
    if (inColour)
        vp.SetTextColour(colour);
}

// Walks the grid from row 1 and turns each row into a day heading, a meal heading, or an optional
// description row followed by a food row. Nothing is printed without a document, without its grid,
// or when the grid holds no row past row 0.
void KVPrinter::PrintFoodList(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20141001);
    fi* items = mDoc ? mDoc->GetFi() : nullptr;
    if (!items || items->Count() <= 1)
        return;
    const int32_t usable = static_cast<int32_t>(vp.PageWidth() - vp.MarginLeft() - vp.MarginRight());
    // Limits the list to the room between the margins: 9026 usable twips stay 9026, while 14000
    // are cut to 11520.
    const int32_t w = std::min(usable, kFoodListMaxWidth);
    vp.SetTableSeparators(QLatin1Char('|'), QLatin1Char('\n'));
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
    // The compact layout needs both the setting, read without regard to case, and the IsKalorvane
    // test; otherwise the two-column layout is used.
    const bool compact = GetReportSetting(QString(), QStringLiteral("CompactLayoutForFoods"), QStringLiteral("False"),
                                          Win32API::VarType::Boolean)
                             .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 &&
                         MainModule::IsKalorvane();
    // A hidden column takes its indent level away, so the foods don't stand in from a heading that
    // isn't shown.
    const bool dayShown = !items->ColHidden(FoodItemsModel::kDayCol);
    const bool mealShown = !items->ColHidden(FoodItemsModel::kMealCol);
    const bool descriptionShown = !items->ColHidden(FoodItemsModel::kDescriptionCol);
    const QString wide = QStringLiteral("<~") + QString::number(w);
    for (int16_t row = 1; row < items->Count(); ++row) {
        const QString note = FoodListCell(*items, row, FoodItemsModel::kNoteCol).trimmed();
        const QString day = FoodListCell(*items, row, FoodItemsModel::kDayCol).trimmed();
        const QString meal = FoodListCell(*items, row, FoodItemsModel::kMealCol);
        // A day wins over a meal in the same row, and either one ends the work on that row, so
        // what follows handles rows with neither.
        if (!day.isEmpty()) {
            // Lowered first so that capitals in the grid don't survive: "MONDAY" becomes "monday"
            // and then "Monday".
            QString heading = day.toLower();
            GlobalX::CapitaliseFirst(heading);
            AddTableHeadingRow(vp, wide, QString(), WithNote(heading, note), true, false, true);
            continue;
        }
        if (!meal.trimmed().isEmpty()) {
            // Meal and time share one heading, as in "Lunch 12:30"; the trim drops the joining
            // space when there is no time.
            QString heading = (meal + QLatin1Char(' ') + FoodListCell(*items, row, FoodItemsModel::kTimeCol)).trimmed();
            GlobalX::CapitaliseFirst(heading);
            if (!heading.isEmpty()) {
                heading = WithNote(heading, note);
                if (dayShown)
                    heading = kFoodListIndent + heading;
                AddTableHeadingRow(vp, wide, QString(), heading, false, true, true);
            }
            continue;
        }
        // The description gets a row of its own above the food. There is no continue here, because
        // the same grid row may also hold a food.
        const QString description = FoodListCell(*items, row, FoodItemsModel::kDescriptionCol).trimmed();
        if (!description.isEmpty()) {
            const QString indent = kFoodListIndent.repeated((dayShown ? 1 : 0) + (mealShown ? 1 : 0));
            const QColor colour = vp.TextColour();
            const bool inColour = vp.ColourMode() == ReportCanvas::ColourOutput;
            if (inColour)
                vp.SetTextColour(QColor(0, 113, 255));
            vp.AddTable(wide, QString(), QStringLiteral("{\\i ") + indent + QStringLiteral(" - ") + description +
                                             QLatin1Char('}'),
                        QColor(), QColor(), true);
            if (inColour)
                vp.SetTextColour(colour);
        }
        const QString freq = FoodListCell(*items, row, FoodItemsModel::kFreqCol).trimmed();
        const QString food = FoodListCell(*items, row, FoodItemsModel::kFoodCol);
        const QString quantity = FoodListCell(*items, row, FoodItemsModel::kQuantityCol);
        // One indent of five spaces for each level shown: with day, meal and description all
        // visible the food starts fifteen spaces in.
        const QString indent =
            kFoodListIndent.repeated((dayShown ? 1 : 0) + (mealShown ? 1 : 0) + (descriptionShown ? 1 : 0));
        QString format = wide;
        QString body;
        if (compact) {
            // Everything goes in one cell, quantity first: "2 cups", "daily", "Milk" and the note
            // "warm" give "2 cups daily  Milk, warm".
            const QString text = quantity + (freq.isEmpty() ? QString() : QLatin1Char(' ') + freq) +
                                 QStringLiteral("  ") + food +
                                 (note.isEmpty() ? QString() : QStringLiteral(", ") + note);
            if (!text.trimmed().isEmpty())
                body = indent + text;
        } else {
            // The food column takes what the quantity leaves: a list 9026 wide is split into 6146
            // and 2880. The lower bound stops a narrow page from giving a negative width.
            format = QStringLiteral("<~") + QString::number(std::max(0, w - kFoodListQuantityWidth)) +
                     QStringLiteral("|<") + QString::number(kFoodListQuantityWidth);
            const QString name = food + (note.isEmpty() ? QString() : QStringLiteral(", ") + note);
            // Tested before the indent and the bar are added, since these alone would make the
            // body look filled and print an empty shaded row.
            if (!quantity.isEmpty() || !name.isEmpty() || !freq.isEmpty())
                body = indent + name + QLatin1Char('|') + quantity +
                       (freq.isEmpty() ? QString() : QLatin1Char(' ') + freq);
        }
        if (!body.isEmpty())
            vp.AddTable(format, QString(), body, TableShadeColour(), QColor(), true);
    }
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
}
