// The document report: the sections the user switched on, in their fixed
// order, with the headings and the text sections (description, food items
// with yield and serves, method, notes) and the analysis tables.

#include "reports/KVPrinter.h"

#include "db/AccessFormat.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "controls/DocumentControl.h"
#include "documents/KalorvaneCC1.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FooditemsArray.h"
#include "panes/fi.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/DocCalc.h"
#include "platform/ReportCanvas.h"
#include "reports/ReportSettings.h"

#include <QDateTime>

namespace {

// Tab numbers of the document window the sections are named after.
constexpr int32_t kFoodItemsTab = 1;
constexpr int32_t kMethodTab = 2;
// The description takes only its heading from this tab; its switch is looked up under the fixed
// name "Description". Food items, method and notes use the tab's name for both.
constexpr int32_t kDescriptionTab = 6;
constexpr int32_t kNotesTab = 7;

// Layout styles: items are ingredients, items are foods.
constexpr int32_t kIngredientsLayout = 1;
constexpr int32_t kFoodsLayout = 2;

// The colour of the line that names the foods the analysis lacks: the
// label's own red for what it cannot state.
const QColor kUnfoundFoodColour(255, 0, 0);

QString WholeNumber(float v) { return CalcFunctions::FormatValueDP(v, QStringLiteral("?"), 0, -1); }

// What the analysis covers when the user selected whole rows: the days
// they stand in, or the rows themselves; empty when it covers every row.
QString SelectedRowsText(const KalorvaneCC1& doc)
{
    // Without a grid, or without a selected-rows analysis, the text is empty and the caller prints
    // no line.
    const FooditemsArray* grid = doc.FoodItemsGrid();
    if (!grid || !grid->IsSelectedAnalysis())
        return QString();
    const FoodItemsTotals::Rows rows = grid->RowsSummed();
    const FoodItemsModel& items = grid->Items();
    QStringList days;
    // The last row is held below the model's row count, and each day is listed once, in the order
    // it is first met.
    for (int32_t row = rows.first; row <= rows.last && row < items.RowCount(); ++row) {
        const QString day = items.EffectiveDay(row).trimmed();
        if (!day.isEmpty() && !days.contains(day))
            days.append(day);
    }
    // Rows 5 to 9 standing in two days give those two day names joined by a comma; if none of them
    // has a day, the text falls back to "rows 5 to 9".
    const QString covered = days.isEmpty()
                                ? QStringLiteral("rows %1 to %2").arg(rows.first).arg(rows.last)
                                : days.join(QStringLiteral(", "));
    return QStringLiteral("The analysis covers the selected rows only: ") + covered + QLatin1Char('.');
}

}  // namespace

// A section with no stored setting counts as on, because the default is "True". Any stored text
// other than "True", in whatever case, turns it off.
bool KVPrinter::IsSectionOn(const QString& section) const
{
    const QString on = GetReportSetting(QStringLiteral("Sections"), ReportSettings::SectionKey(section),
                                        QStringLiteral("True"), Win32API::VarType::Boolean);
    return on.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// This is the space asked for below a heading, so that a table's heading is not left alone at the
// foot of a page. It is worked out before PrintHeading enlarges the font.
double KVPrinter::TenLines(const ReportCanvas& vp) { return 10.0 * TextHeightOf(vp, QStringLiteral("A")); }

void KVPrinter::PrintDocumentReport(ReportCanvas& vp)
{
    DebugMod::Proc trace(20111001);
    KalorvaneCC1* doc = mDoc;
    // The section methods use mDoc without testing it, so this check protects them all.
    if (!doc)
        return;
    // Sections made of plain text are left out, heading included, when their text is empty. Method
    // and notes also need their tab to be visible; the description does not.
    if (IsSectionOn(QStringLiteral("Description")) && !doc->GetDescriptionText().isEmpty())
        PrintDescriptionSection(vp);
    if (IsSectionOn(doc->GetTabName(kFoodItemsTab)) && doc->IsTabVisible(kFoodItemsTab))
        PrintFoodItemsSection(vp);
    if (IsSectionOn(doc->GetTabName(kMethodTab)) && doc->IsTabVisible(kMethodTab) && !doc->GetMethodText().isEmpty())
        PrintMethodSection(vp);
    if (IsSectionOn(doc->GetTabName(kNotesTab)) && doc->IsTabVisible(kNotesTab) && !doc->GetNotesText().isEmpty())
        PrintNotesSection(vp);
    if (IsSectionOn(QStringLiteral("Analysis Summary")))
        PrintAnalysisSummarySection(vp);
    if (IsSectionOn(QStringLiteral("Allergens")))
        PrintAllergensSection(vp);
    if (IsSectionOn(QStringLiteral("Graphs")) && doc->Style() != kIngredientsLayout)
        PrintGraphsSection(vp);
    // Measured outside the test below because the ingredient list needs the same width even when
    // the panel itself is switched off.
    const int32_t panelWidth = GetNutritionPanelWidth(vp);
    // The switch is looked up as "Nutrient Information Panel" while the printed heading says
    // "Nutrition"; altering the first would read a different setting.
    if (doc->Style() == kIngredientsLayout && IsSectionOn(QStringLiteral("Nutrient Information Panel"))) {
        vp.Paragraph();
        PrintSectionHeading(vp, QStringLiteral("Nutrition Information Panel"), TenLines(vp));
        vp.Paragraph();
        PrintUnfoundFoods(vp);
        RenderNIP(vp, panelWidth);
    }
    if (doc->Style() == kIngredientsLayout)
        PrintIngredientListSection(vp, panelWidth);
    if (doc->Style() == kFoodsLayout && IsSectionOn(QStringLiteral("Food List (Percentages)")) &&
        !MainModule::IsMenuvale())
        PrintFoodListSection(vp);

    // The contributions tables are wide: they start on a landscape page,
    // and the page is turned back after them.
    const int orientation = vp.PageOrientation();
    const bool forceLandscape =
        GetReportSetting(QString(), QStringLiteral("ForceLandscape"), QStringLiteral("True"), Win32API::VarType::Boolean)
            .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    // The orientation is set before the new page, so that page starts out landscape. The test
    // makes a second call harmless: when both contributions reports are on, the first call turns
    // the page and the second finds it already landscape and adds none.
    const auto toLandscape = [&] {
        if (vp.PageOrientation() != ReportCanvas::Landscape && forceLandscape) {
            vp.SetPageOrientation(ReportCanvas::Landscape);
            vp.NewPage();
        }
    };
    const bool itemsShown = doc->IsTabVisible(kFoodItemsTab);
    // The report by day and meal is for the foods layout only; the one by food below has no such
    // limit on style.
    if (IsSectionOn(QStringLiteral("Contributions by Day/Meal")) && doc->Style() == kFoodsLayout && itemsShown) {
        toLandscape();
        PrintContributionsByDayMeal(vp);
    }
    if (IsSectionOn(QStringLiteral("Contributions by Food")) && itemsShown) {
        toLandscape();
        PrintContributionsByFood(vp);
    }
    // Nothing is touched if the page was never turned, as when the report began in landscape or
    // ForceLandscape is off.
    if (vp.PageOrientation() != orientation)
        vp.SetPageOrientation(orientation);
}

// Prints the heading in capitals, bold and a fifth larger than the current font, then puts size,
// weight and colour back. Following is the height that must still fit beneath the heading; 0 asks
// for no more than the heading itself, and NoBreak keeps it on the current page whatever the
// space.
void KVPrinter::PrintHeading(ReportCanvas& vp, const QString& Heading, double Following, bool NoBreak) const
{
    DebugMod::Proc trace(20113001);
    const double size = vp.Font().size;
    vp.Paragraph();
    vp.SetFontSize(size * 1.2);
    const bool bold = vp.Font().bold;
    vp.SetFontBold(true);
    const double pageHeight = vp.PageHeight();
    const double y = vp.CurrentY();
    const double bottom = vp.MarginBottom();
    // Measured only after the font is enlarged and made bold, since the height has to be that of
    // the heading as printed.
    vp.SetMeasureText(Heading);
    const double height = vp.MeasuredHeight();
    // With a page height of 16000, a bottom margin of 1000 and the position at 13000, 2000 is
    // left; a Following of 1900 and a heading of 300 need 2200, so a new page is started.
    if (Following + height > pageHeight - y - bottom && !NoBreak)
        vp.NewPage();
    const QColor colour = vp.TextColour();
    // The tint is used for colour output only; otherwise the heading keeps the current text
    // colour.
    if (vp.ColourMode() == ReportCanvas::ColourOutput)
        vp.SetTextColour(QColor(255, 155, 155));
    vp.Paragraph(Heading.toUpper());
    vp.SetTextColour(colour);
    vp.SetFontSize(size);
    vp.SetFontBold(bold);
    vp.Paragraph();
}

void KVPrinter::PrintSectionHeading(ReportCanvas& vp, const QString& Heading, double Following, bool NoBreak) const
{
    PrintHeading(vp, Heading, Following, NoBreak);
}

void KVPrinter::PrintDescriptionSection(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20113002);
    PrintSectionHeading(vp, mDoc->GetTabName(kDescriptionTab), 0);
    vp.Paragraph();
    vp.Paragraph(mDoc->GetDescriptionText());
    vp.Paragraph();
}

// Like the description and notes sections, this does not look at whether there is text;
// PrintDocumentReport has tested that before calling.
void KVPrinter::PrintMethodSection(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20113003);
    vp.Paragraph();
    PrintSectionHeading(vp, mDoc->GetTabName(kMethodTab), 0);
    vp.Paragraph();
    vp.Paragraph(mDoc->GetMethodText());
}

void KVPrinter::PrintNotesSection(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20113004);
    vp.Paragraph();
    PrintSectionHeading(vp, mDoc->GetTabName(kNotesTab), 0);
    vp.Paragraph();
    vp.Paragraph(mDoc->GetNotesText());
}

// Works back from the cooked weight to the weight before the yield was applied. A weight of 450 at
// 90 percent gives 450 x 100 / 90 = 500, printed as 450g being 90% of 500g.
QString KVPrinter::YieldsLine(float yieldWeight, float yieldPercent)
{
    // An empty string tells the caller to print no line. A yield of exactly 100 percent is treated
    // this way too, as there is no change of weight to report.
    if (CalcFunctions::IsUnknown(yieldPercent) || CalcFunctions::IsUnknown(yieldWeight) || yieldPercent == 100.0f)
        return QString();
    const float raw = CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(yieldWeight, 100.0f), yieldPercent);
    return QStringLiteral("Yields ") + WholeNumber(yieldWeight) + QStringLiteral("g ") + QStringLiteral("  (") +
           WholeNumber(yieldPercent) + QStringLiteral("% of ") + WholeNumber(raw) + QStringLiteral("g)");
}

// Four serves of 125 give "Makes 4 Serves (125g per serve)"; the singular is used only for exactly
// 1. If either figure is unknown the line is empty and the caller drops it.
QString KVPrinter::ServesLine(float serves, float serveWeight)
{
    if (CalcFunctions::IsUnknown(serves) || CalcFunctions::IsUnknown(serveWeight))
        return QString();
    return QStringLiteral("Makes ") + WholeNumber(serves) +
           (serves == 1.0f ? QStringLiteral(" Serve") : QStringLiteral(" Serves")) + QStringLiteral(" (") +
           WholeNumber(serveWeight) + QStringLiteral("g per serve)");
}

void KVPrinter::PrintFoodItemsSection(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20113005);
    PrintSectionHeading(vp, mDoc->GetTabName(kFoodItemsTab), 0);
    vp.Paragraph();
    PrintFoodList(vp);
    vp.Paragraph();
    // The yield and serves lines belong to the ingredients layout; in other styles the section
    // ends with the food list.
    if (mDoc->Style() != kIngredientsLayout)
        return;
    fi* items = mDoc->GetFi();
    const QString yields = YieldsLine(items->YieldWeight(), items->yieldpercent2());
    if (!yields.isEmpty())
        vp.Paragraph(yields);
    const QString serves = ServesLine(items->NumServes2(), items->ServeWeight());
    if (!serves.isEmpty())
        vp.Paragraph(serves);
    vp.Paragraph();
}

void KVPrinter::PrintUserAndDate(ReportCanvas& vp, double) const
{
    DebugMod::Proc trace(20113008);
    const QString user = ReportUserName(Win32API::GetUserName());
    // The case style is read only from a label that has a document; otherwise -1 is passed on.
    const int32_t infoCase = mLabel && mLabel->Doc() ? static_cast<int32_t>(mLabel->InfoCase()) : -1;
    QString text = QStringLiteral("Date: ") +
                   AccessFormat::Format(QDateTime(Clock::Today(), QTime(0, 0)), QStringLiteral("Long Date"));
    // ApplyCaseStyle changes the string it is given. The date and the user line are each styled
    // before they are joined, so the style is applied to each line separately.
    ApplyCaseStyle(text, infoCase);
    if (!user.isEmpty()) {
        QString line = QStringLiteral("User name: ") + user;
        text += QLatin1Char('\n') + ApplyCaseStyle(line, infoCase);
    }
    vp.SetMeasureText(QStringLiteral("A"));
    // The quarter-line gap is meant for this block alone. Space before is set to 0 at the end, not
    // to its earlier value, so a caller with its own spacing must set it again.
    vp.SetSpaceBefore(vp.MeasuredHeight() / 4);
    vp.SetSpaceAfter(0);
    vp.Paragraph();
    PrintMarkedText(vp, text);
    vp.SetSpaceBefore(0);
}

// General account names give an empty result, which drops the user line. The whole name is
// compared without regard to case: "guest" is dropped, "Guest2" is kept.
QString KVPrinter::ReportUserName(const QString& account)
{
    for (const char* none : {"User", "Guest", "Administrator"}) {
        if (account.compare(QLatin1String(none), Qt::CaseInsensitive) == 0)
            return QString();
    }
    return account;
}

void KVPrinter::PrintParagraph(ReportCanvas& vp, const QString& t) { vp.Paragraph(t); }

void KVPrinter::PrintResultsDisclaimer(ReportCanvas& vp, double width)
{
    vp.Paragraph();
    const bool bold = vp.Font().bold;
    vp.SetFontBold(true);
    // The table's single column takes the given width cut to a whole number, so 7200.5 becomes
    // 7200; anything below 1440 is replaced by 5000.
    const QString format = QString::number(width >= 1440 ? static_cast<int32_t>(width) : 5000);
    vp.AddTable(format, QString(),
                QStringLiteral("IMPORTANT: THESE RESULTS HAVE BEEN OBTAINED USING THE KALORVANE SOFTWARE.  YOU SHOULD "
                               "ALWAYS USE YOUR OWN JUDGEMENT AND KNOWLEDGE AND WHEREVER POSSIBLE OBTAIN INDEPENDENT "
                               "VERIFICATION OF THESE RESULTS."),
                QColor(), QColor(255, 235, 235));
    vp.SetFontBold(bold);
}

// Lists the foods behind rows whose error code is kNoFood, each once and in grid order; rows with
// other error codes are passed over. No document or no grid gives an empty list.
QStringList KVPrinter::UnfoundFoods(KalorvaneCC1* doc)
{
    QStringList foods;
    const FooditemsArray* grid = doc ? doc->FoodItemsGrid() : nullptr;
    if (!grid)
        return foods;
    const FoodItemsModel& rows = grid->Items();
    for (int32_t row = 1; row < rows.UsedRowCount(); ++row) {
        if (grid->RowErrorCode(row) != DocCalc::kNoFood)
            continue;
        // The food's key stands in when its name is empty, and a row with neither is left out.
        const QString name = rows.Food(row).isEmpty() ? rows.FoodKey(row) : rows.Food(row);
        if (!name.isEmpty() && !foods.contains(name))
            foods << name;
    }
    return foods;
}

// The list must not be empty, or the sentence would name nothing; PrintUnfoundFoods tests for that
// first.
QString KVPrinter::UnfoundFoodsMessage(const QStringList& foods)
{
    return QStringLiteral("Nutrition information unavailable: ") + foods.join(QStringLiteral(", ")) +
           QStringLiteral(" cannot be found.");
}

QColor KVPrinter::WarningColour() { return kUnfoundFoodColour; }

// Used by both the analysis summary and the nutrition panel, so the line appears twice when both
// are printed. The text colour is put back afterwards.
void KVPrinter::PrintUnfoundFoods(ReportCanvas& vp) const
{
    const QStringList foods = UnfoundFoods(mDoc);
    if (foods.isEmpty())
        return;
    const QColor colour = vp.TextColour();
    vp.SetTextColour(kUnfoundFoodColour);
    vp.Paragraph(UnfoundFoodsMessage(foods));
    vp.SetTextColour(colour);
}

void KVPrinter::PrintAnalysisSummarySection(ReportCanvas& vp)
{
    DebugMod::Proc trace(20114001);
    vp.Paragraph();
    PrintSectionHeading(vp, QStringLiteral("Analysis Summary"), TenLines(vp));
    PrintUnfoundFoods(vp);
    if (const QString selected = SelectedRowsText(*mDoc); !selected.isEmpty())
        vp.Paragraph(selected);
    vp.Paragraph();
    // This matters only in the case below where Nutrients is 0; the other choices do not look at
    // it.
    const bool withReferences =
        GetReportSetting(QString(), QStringLiteral("IncludeRDIsGoals"), QStringLiteral("True"), Win32API::VarType::Boolean)
            .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    const int32_t nutrients =
        GetReportSetting(QString(), QStringLiteral("Nutrients"), QStringLiteral("1"), Win32API::VarType::Long).toInt();
    // These are the sets for Nutrients 1, the default, and for any value other than 0 and 2.
    int32_t rows = RowAll;
    int32_t columns = ColValue | ColPerServe | ColPer100g | ColAlerts | ColEAR;
    if (nutrients == 0) {
        rows = RowSummary;
        const DocumentClass* doc = mDoc->DocC();
        // The reference rows are added only when there is a document class and its doctype is not
        // 1.
        if (withReferences && doc && doc->doctype() != 1)
            rows |= RowEAR | RowMaxGoal | RowMinGoal;
    } else if (nutrients == 2) {
        rows = RowSummary;
        // Choice 2 keeps the summary rows but shows daily intake in place of the alerts and EAR
        // columns.
        columns = ColValue | ColPerServe | ColPer100g | ColDailyIntake;
    }
    double width = 0;
    RenderNutrientTable(vp, rows, columns, false, width);
}

void KVPrinter::PrintAllergensSection(ReportCanvas& vp)
{
    DebugMod::Proc trace(20114002);
    // A database that declares no allergen prints no heading over nothing.
    if (!HasNutrientRows(RowAllergens))
        return;
    vp.Paragraph();
    PrintSectionHeading(vp, QStringLiteral("Allergens"), TenLines(vp));
    vp.Paragraph();
    double width = 0;
    // The same renderer as the analysis summary draws this table, limited to the allergen rows and
    // the per 100g column.
    RenderNutrientTable(vp, RowAllergens, ColPer100g, false, width);
}
