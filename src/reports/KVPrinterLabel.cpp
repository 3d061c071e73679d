// The label sheet: the food label of one product in one column as wide as
// its nutrition information panel, block after block (title, panel,
// ingredient statement, characterising components, allergen statements,
// warnings, instructions, footnotes, the fixed statements, the date and
// user), each block's page region named after it. The texts come finished
// from the label model; this file decides what shows, in which order, in
// bold or in red.

#include "reports/KVPrinter.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "db/DaoErrors.h"
#include "labelmodel/LabelSpec.h"
#include "platform/ReportCanvas.h"

#include <algorithm>

namespace {

const QColor kUnknownAllergenColour(255, 0, 0);

// The spacing every text block of a label starts with.
void StartLabelBlock(ReportCanvas& vp, bool separators)
{
    // The gap above a block is a fifth of the height of this letter, so the measure text must be
    // set before MeasuredHeight is read.
    vp.SetMeasureText(QStringLiteral("A"));
    vp.SetSpaceAfter(0);
    vp.SetSpaceBefore(vp.MeasuredHeight() / 5);
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
    // Without this the block keeps whatever separators the previous one left behind.
    if (separators)
        vp.SetTableSeparators(QStringLiteral("|;"));
}

// Clears the spacing but leaves border and separators as StartLabelBlock set them, so later code
// that needs others must set them.
void EndLabelBlock(ReportCanvas& vp)
{
    vp.SetSpaceAfter(0);
    vp.SetSpaceBefore(0);
}

}  // namespace

// Adds the full stop itself and a space between sentences: "A." and "B" give "A. B.". With an
// empty text and an empty sentence the result is empty, which lets callers pass QString() as text
// and test the result before printing.
QString KVPrinter::AppendSentence(const QString& text, const QString& sentence)
{
    QString result = text;
    if (!result.isEmpty())
        result += QLatin1Char(' ');
    if (!sentence.isEmpty())
        result += sentence + QLatin1Char('.');
    return result;
}

// ---- Label flags -------------------------------------------------------------------------------

bool KVPrinter::HasLabelModel() const { return mLabel && mLabel->Doc(); }
// Without a label model these getters fall back to showing the part, except allergens and
// advisories, which fall back to hidden. RenderLabelSheet returns early in that case, so the
// fallbacks do not shape the sheet.
bool KVPrinter::IsShowLabelTitle() const { return HasLabelModel() ? mLabel->ShowTitle() : true; }
bool KVPrinter::IsShowLabelNIP() const { return HasLabelModel() ? mLabel->ShowNIP() : true; }
bool KVPrinter::IsShowLabelIngredients() const { return HasLabelModel() ? mLabel->ShowIngredientStatement() : true; }
bool KVPrinter::IsShowLabelPreparation() const
{
    return HasLabelModel() ? mLabel->ShowPreparationInstructions() : true;
}
bool KVPrinter::IsShowLabelStorage() const { return HasLabelModel() ? mLabel->ShowStorageInstructions() : true; }
bool KVPrinter::IsShowLabelUserInfo() const { return HasLabelModel() ? mLabel->ShowUserInfo() : true; }
bool KVPrinter::IsShowLabelCC() const { return HasLabelModel() ? mLabel->IsShowCharacterisingComponents() : true; }
bool KVPrinter::IsShowLabelFootnotes() const { return HasLabelModel() ? mLabel->ShowLabelFootnotes() : true; }
bool KVPrinter::IsShowLabelDescription() const { return HasLabelModel() ? mLabel->ShowLabelDescription() : true; }
bool KVPrinter::IsShowLabelAllergens() const { return HasLabelModel() ? mLabel->ShowAllergens() : false; }
bool KVPrinter::IsShowLabelAdvisories() const { return HasLabelModel() ? mLabel->ShowAdvisories() : false; }

// Takes the getter as a member pointer so that the read happens inside the try block. A missing
// setting counts as off, while every other KvError is passed on unchanged. mLabel must be set
// before the call.
bool KVPrinter::IsLabelSettingOn(bool (LabelSpec::*setting)() const) const
{
    // Only the labelling edition's databases hold the settings of the
    // fixed statements; a food database of the main product has none, and
    // its labels print without them.
    try {
        return (mLabel.get()->*setting)();
    } catch (const KvError& e) {
        if (e.Number() != DaoErr::ItemNotFound)
            throw;
        return false;
    }
}

// ---- The sheet ---------------------------------------------------------------------------------

void KVPrinter::RenderLabelSheet(ReportCanvas& vp)
{
    DebugMod::Proc trace(20121001);
    // Blocks such as RenderAdvisories read mLabel without testing it, so this check has to stay
    // ahead of them.
    if (!HasLabelModel()) {
        vp.Paragraph(QStringLiteral("No label specifications defined."));
        return;
    }
    const LabelSpec& label = *mLabel;
    // The column is the panel's width, at most the printable width; the
    // right margin closes it so that every paragraph wraps inside it.
    double width = GetNutritionPanelWidth(vp);
    const double printable = vp.PageWidth() - vp.MarginLeft() - vp.MarginRight();
    if (width > printable)
        width = printable;
    // With a page 12000 wide, a left margin of 1000 and a panel of 5000, the right margin becomes
    // 6000. A width cut to the printable width gives back the margin that was there. The new
    // margin stays in force when the method returns.
    vp.SetMarginRight(std::max(0.0, vp.PageWidth() - vp.MarginLeft() - width));

    // This mark passes the current height before anything is printed. The ones below follow the
    // block they name and pass -1 for both bounds, so a block and its mark must move together.
    MarkRegion(vp, QString(), width, vp.CurrentY(), -1);
    PrintLabelSheetTitle(vp, false, width);
    MarkRegion(vp, QStringLiteral("_TITLE"), width, -1, -1);
    if (IsShowLabelNIP()) {
        PrintUnfoundFoods(vp);
        RenderNIP(vp, width);
    }
    if (IsShowLabelIngredients()) {
        vp.SetCurrentY(vp.CurrentY() + TextHeightOf(vp, QStringLiteral("A")) / 10.0);
        PrintIngredientList(vp, false, true, width);
        MarkRegion(vp, QStringLiteral("_INGRED"), width, -1, -1);
    }
    // These three blocks decide for themselves whether to print, and their regions are marked even
    // when nothing came out.
    RenderCharacterisingComponents(vp, false, true, width);
    MarkRegion(vp, QStringLiteral("_CC"), width, -1, -1);
    RenderAllergenStatements(vp, false, true, width);
    MarkRegion(vp, QStringLiteral("_ALLERGENS"), width, -1, -1);
    RenderAdvisories(vp, false, true, width);
    MarkRegion(vp, QStringLiteral("_ADVISORIES"), width, -1, -1);
    if (IsShowLabelPreparation())
        RenderPreparationInstructions(vp, width);
    if (IsShowLabelStorage()) {
        RenderStorageInstructions(vp, width);
        MarkRegion(vp, QStringLiteral("_SI"), width, -1, -1);
    }
    if (label.ShowLabelFootnotes())
        RenderLabelFootnotes(vp, width);
    // These settings are the ones that may be absent, hence the detour through IsLabelSettingOn;
    // the statement text is fetched after the setting proves to be on.
    if (IsLabelSettingOn(&LabelSpec::IsShowCountryOfOrigin))
        RenderLabelStatement(vp, label.CountryOfOriginStatement(), width, 3);
    if (IsLabelSettingOn(&LabelSpec::IsShowNetWeight))
        RenderLabelStatement(vp, label.NetWeightStatement(), width, 3);
    if (IsLabelSettingOn(&LabelSpec::IsShowDateMarking))
        RenderLabelStatement(vp, label.ShelfLifeStatement(), width, 3);
    if (IsShowLabelUserInfo()) {
        PrintUserAndDate(vp, width);
        MarkRegion(vp, QStringLiteral("_INFO"), width, -1, -1);
    }
}

// An empty text returns before the spacing is touched, so an absent block leaves no gap.
void KVPrinter::PrintLabelText(ReportCanvas& vp, const QString& text, bool separators)
{
    if (text.isEmpty())
        return;
    StartLabelBlock(vp, separators);
    PrintMarkedText(vp, text);
    EndLabelBlock(vp);
}

// The text is taken by value because ApplyCaseStyle changes it in place.
void KVPrinter::PrintLabelTextInCase(ReportCanvas& vp, QString text, int32_t caseStyle)
{
    if (!text.isEmpty())
        ApplyCaseStyle(text, caseStyle);
    PrintLabelText(vp, text, false);
}

void KVPrinter::RenderCharacterisingComponents(ReportCanvas& vp, bool, bool, double)
{
    DebugMod::Proc trace(20121002);
    const LabelSpec& label = *mLabel;
    if (!label.IsShowCharacterisingComponents() || label.IsAppendCCToIS())
        return;
    PrintLabelText(vp, label.CharacterisingComponents(), true);
}

void KVPrinter::RenderAllergenStatements(ReportCanvas& vp, bool, bool, double)
{
    DebugMod::Proc trace(20121003);
    const LabelSpec& label = *mLabel;
    StartLabelBlock(vp, true);
    const auto printBold = [&vp](const QString& text) {
        if (text.isEmpty())
            return;
        // The earlier weight is put back, rather than plain, because the surrounding font may
        // already be bold.
        const bool bold = vp.Font().bold;
        vp.SetFontBold(true);
        PrintMarkedText(vp, text);
        vp.SetFontBold(bold);
    };
    // With the statements appended to the ingredient statement they print
    // there only.
    if (label.IsShowContainsStatement() && !label.IsAppendContainsToIS())
        printBold(AppendSentence(QString(), label.ContainsAllergenStatement(true)));
    if (label.IsShowContaminantsStatement() && !label.IsAppendContainsToIS())
        printBold(AppendSentence(QString(), label.ContaminantsStatement(true)));
    // Allergens of unknown status are not part of the appended text, so they print here whichever
    // way IsAppendContainsToIS is set, as long as one of the two statements is shown.
    if (label.IsShowContainsStatement() || label.IsShowContaminantsStatement()) {
        const QString unknown = AppendSentence(QString(), label.UnknownAllergens());
        if (!unknown.isEmpty()) {
            const QColor colour = vp.TextColour();
            vp.SetTextColour(kUnknownAllergenColour);
            PrintMarkedText(vp, unknown);
            vp.SetTextColour(colour);
        }
    }
    EndLabelBlock(vp);
}

void KVPrinter::RenderAdvisories(ReportCanvas& vp, bool, bool, double)
{
    DebugMod::Proc trace(20121004);
    PrintLabelText(vp, mLabel->WarningsAndAdvisoriesStatement(), true);
}

void KVPrinter::RenderPreparationInstructions(ReportCanvas& vp, double)
{
    DebugMod::Proc trace(20121005);
    PrintLabelTextInCase(vp, mLabel->PreparationInstructions(), mLabel->PreparationInstructionsCase());
}

void KVPrinter::RenderStorageInstructions(ReportCanvas& vp, double)
{
    DebugMod::Proc trace(20121006);
    PrintLabelTextInCase(vp, mLabel->StorageInstructions(), mLabel->StorageInstructionsCase());
}

void KVPrinter::RenderLabelFootnotes(ReportCanvas& vp, double)
{
    DebugMod::Proc trace(20121007);
    PrintLabelTextInCase(vp, mLabel->LabelFootnotes(), mLabel->LabelFootnotesCase());
}

void KVPrinter::RenderLabelStatement(ReportCanvas& vp, const QString& text, double, int32_t)
{
    DebugMod::Proc trace(20121008);
    PrintLabelText(vp, text, false);
}

// Joins under the same conditions as RenderAllergenStatements but returns the sentences instead of
// printing them, and leaves out allergens of unknown status. "Contains milk" and "May contain
// nuts" give "Contains milk. May contain nuts."
QString KVPrinter::JoinAllergenSentences() const
{
    if (!HasLabelModel())
        return QString();
    const LabelSpec& label = *mLabel;
    QString text;
    if (label.IsShowContainsStatement() && !label.IsAppendContainsToIS())
        text = AppendSentence(text, label.ContainsAllergenStatement(true));
    if (label.IsShowContaminantsStatement() && !label.IsAppendContainsToIS())
        text = AppendSentence(text, label.ContaminantsStatement(true));
    return text;
}

void KVPrinter::RenderOneCellTable(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20121009);
    vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
    vp.StartTable();
    vp.AddTable(QStringLiteral("<") + QString::number(std::max(0, Rounding::CLng(width))), QString(), QString());
    // The body is empty, so the row count is checked before row 1 is addressed. The row then grows
    // by a tenth, from 300 to 330.
    if (vp.TableCell(ReportCanvas::CellRowCount).toInt() > 0)
        vp.SetTableCell(ReportCanvas::CellRowHeight, 1, -1,
                        vp.TableCell(ReportCanvas::CellRowHeight, 1).toDouble() * 22 / 20);
    vp.EndTable();
}
