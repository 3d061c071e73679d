// What a document is made of: its ingredients with their share of the
// weight, the ingredient statement as the label prints it, and the sections
// of the document report that show them.

#include "reports/KVPrinter.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/AllergenKeywordModule.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ReportCanvas.h"

namespace {

// Diet documents: food records, menus, recalls.
constexpr int32_t kDietDocumentType = 2;
// Nutrient 0 of an ingredient list is the weight in grams.
constexpr int32_t kIngredientWeight = 0;

}  // namespace

// Takes weight over total times 100 through CalcFunctions and picks the precision from the size of
// the share. 12 g of 400 g is 3, below 5, and gets two places; 30 g is 7.5 and gets one, as does
// exactly 5.
QString KVPrinter::IngredientShareText(float weight, float total)
{
    const float share = CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(weight, total), 100.0f);
    return CalcFunctions::FormatValueDP(share, QStringLiteral("?"), share < 5.0f ? 2 : 1, -1);
}

// Joins heading, statement, cc and appended in that order. Statement and appended are taken by
// value because the AllergenKeywordModule calls edit their argument in place. An empty statement
// gives an empty result whatever the others hold, which PrintIngredientList takes as nothing to
// print.
QString KVPrinter::IngredientStatementText(QString statement, const QString& cc, QString appended,
                                           bool emphasizeAllergens, int32_t statementCase)
{
    if (statement.isEmpty())
        return QString();
    if (!emphasizeAllergens)
        AllergenKeywordModule::RemoveEmphasisMarks(statement);
    QString heading = QStringLiteral("INGREDIENTS: ");
    QString text = ApplyCaseStyle(heading, statementCase) + statement + QLatin1Char('.');
    if (!cc.isEmpty())
        text += QLatin1Char(' ') + cc;
    if (!appended.isEmpty())
        AllergenKeywordModule::MarkEmphasis(appended, false);
    return text + QLatin1Char(' ') + appended;
}

void KVPrinter::PrintIngredientList(ReportCanvas& vp, bool showList, bool showStatement, double) const
{
    DebugMod::Proc trace(20142001);
    const CompositionRef totals = mDoc ? mDoc->GetTotalsComposition() : nullptr;
    const IListRef list = totals ? totals->IList() : nullptr;
    // The rows below are read by index, so the sort comes first. It also runs when only the
    // statement is asked for.
    if (list)
        list->SortOn(kIngredientWeight);
    vp.SetMeasureText(QStringLiteral("A"));
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(vp.MeasuredHeight() / 5);
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
    vp.SetTableSeparators(QStringLiteral("|;"));
    if (showList) {
        // One row per ingredient, with a bar between the cells and a semicolon at the end. Without
        // a list the table has its column titles alone.
        QString body;
        if (list) {
            const float total = list->total(kIngredientWeight);
            for (int32_t i = 0; i < list->Count(); ++i)
                body += list->iName2(i, nullptr) + QLatin1Char('|') +
                        IngredientShareText(list->iNutVal(i, kIngredientWeight), total) + QLatin1Char(';');
        }
        vp.AddTable(QStringLiteral("~3000|>~1440"), QStringLiteral("Ingredient|Weight(%)"), body, TableShadeColour(),
                    QColor(255, 255, 255));
        vp.Paragraph();
    }
    if (showStatement && mLabel) {
        // Tab and newline replace the usual pair, so that a bar or semicolon in a statement is
        // ordinary text; the pair is put back after printing.
        vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
        const LabelSpec& label = *mLabel;
        QString cc;
        // The complement of the test in RenderCharacterisingComponents: with IsAppendCCToIS on the
        // text goes here, otherwise into a block of its own, so one sheet does not print it in
        // both places.
        if (label.IsShowCharacterisingComponents() && label.IsAppendCCToIS() && !label.CharacterisingComponents().isEmpty())
            cc = label.CharacterisingComponents() + QStringLiteral(". ");
        QString appended;
        // One flag moves both allergen sentences into this statement; RenderAllergenStatements
        // tests for its opposite. Each brings its own full stop and space, so X and Y give "X. Y.
        // ".
        if (label.IsShowContainsStatement() && label.IsAppendContainsToIS() &&
            !label.ContainsAllergenStatement(true).isEmpty())
            appended += label.ContainsAllergenStatement(true) + QStringLiteral(". ");
        if (label.IsShowContaminantsStatement() && label.IsAppendContainsToIS() &&
            !label.ContaminantsStatement(true).isEmpty())
            appended += label.ContaminantsStatement(true) + QStringLiteral(". ");
        const QString text =
            IngredientStatementText(label.IngredientStatement(true), cc, appended, label.IsEmphasizeAllergens(),
                                    static_cast<int32_t>(label.IngredientStatementCase()));
        if (!text.isEmpty())
            PrintMarkedText(vp, text);
        vp.SetTableSeparators(QStringLiteral("|;"));
    }
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(0);
}

void KVPrinter::PrintIngredientListSection(ReportCanvas& vp, double width) const
{
    DebugMod::Proc trace(20113006);
    const DocumentClass* doc = mDoc->DocC();
    bool showList = false;
    bool showStatement = false;
    // A diet document has its own switch for the table and no ingredient statement. A null doc
    // takes the other branch.
    if (doc && doc->doctype() == kDietDocumentType) {
        showList = IsSectionOn(QStringLiteral("Food List (Percentages)"));
    } else {
        showList = IsSectionOn(QStringLiteral("Ingredient List (Percentages)"));
        showStatement = IsSectionOn(QStringLiteral("Ingredient Statement"));
    }
    // Leaving before the heading keeps a section with both parts switched off from printing a bare
    // title.
    if (!showList && !showStatement)
        return;
    vp.Paragraph();
    PrintSectionHeading(vp, QStringLiteral("Ingredient List"), TenLines(vp));
    vp.Paragraph();
    PrintIngredientList(vp, showList, showStatement, width);
}

// Prints the table without the statement and asks no section switch, so the choice lies with the
// caller. PrintIngredientList ignores the width of 0.
void KVPrinter::PrintFoodListSection(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20113007);
    vp.Paragraph();
    PrintSectionHeading(vp, QStringLiteral("Food List"), TenLines(vp));
    vp.Paragraph();
    PrintIngredientList(vp, true, false, 0);
}

// Splits the enabled warning nutrients by the status code held as their value: Yes or Trace warns,
// No is left out, and any other value counts as unknown. With A at Yes, B at Trace, C at No and D
// at something else, warnings is "Warning A. Warning B" and unknown is "Unknown Status: D".
// Earlier contents are dropped.
void KVPrinter::WarningStatementLists(const Nutrients& catalogue, const Composition& totals, QString& warnings,
                                      QString& unknown)
{
    warnings.clear();
    unknown.clear();
    for (int16_t i = 0; i < catalogue.Count(); ++i) {
        const nutrient& n = *catalogue.items(i);
        if (!n.IsWarningOrAdvisory || !n.IsEnabledForView || !n.IsEnabledForDB)
            continue;
        const float v = totals.nutrient(n.ID);
        if (v == CalcFunctions::Code::Yes || v == CalcFunctions::Code::Trace) {
            if (!warnings.isEmpty())
                warnings += QStringLiteral(". ");
            warnings += QStringLiteral("Warning ") + n.name;
        } else if (v != CalcFunctions::Code::No) {
            if (!unknown.isEmpty())
                unknown += QStringLiteral(", ");
            unknown += n.name;
        }
    }
    // The lead is added after the loop because the separator test above relies on the string being
    // empty until the first name.
    if (!unknown.isEmpty())
        unknown = QStringLiteral("Unknown Status: ") + unknown;
}

void KVPrinter::PrintWarningStatements(ReportCanvas& vp, const QVariant&, const QVariant&, double width) const
{
    DebugMod::Proc trace(20142002);
    vp.SetMeasureText(QStringLiteral("A"));
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(vp.MeasuredHeight() / 5);
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
    vp.SetTableSeparators(QStringLiteral("|;"));
    QString warnings;
    QString unknown;
    DBCC* dbcc = mDoc ? mDoc->GetDBCC() : nullptr;
    const std::shared_ptr<Nutrients> catalogue = dbcc ? dbcc->Nutrients() : nullptr;
    const CompositionRef totals = mDoc ? mDoc->GetTotalsComposition() : nullptr;
    if (catalogue && totals)
        WarningStatementLists(*catalogue, *totals, warnings, unknown);
    vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
    const QString format = QLatin1Char('<') + QString::number(GlobalX::NonNegative(static_cast<int32_t>(width)));
    const auto box = [&](const QString& body, bool red) {
        vp.StartTable();
        vp.SetTableBorderStyle(ReportCanvas::BorderNone);
        vp.AddTable(format, QString(), body);
        // The row count is read back rather than assumed, and the cells are changed while the
        // table is still open. The row grows by a tenth: 300 becomes 330.
        const int lastRow = vp.TableCell(ReportCanvas::CellRowCount).toInt();
        const double height = vp.TableCell(ReportCanvas::CellRowHeight, lastRow, 1).toDouble();
        vp.SetTableCell(ReportCanvas::CellRowHeight, lastRow, -1, height * 22 / 20);
        if (red)
            vp.SetTableCell(ReportCanvas::CellTextColour, lastRow, -1, QColor(255, 0, 0));
        vp.EndTable();
    };
    if (!warnings.isEmpty())
        box(warnings, false);
    if (!unknown.isEmpty())
        box(unknown, true);
    vp.SetTableSeparators(QStringLiteral("|;"));
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(0);
}
