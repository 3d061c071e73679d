// The nutrition information panel of a product: the title block (the title,
// servings per package, serving size), the table of the panel's nutrients
// in up to four columns and the daily-intake footnote. Every text comes
// finished from the label model; this file lays it out and names the page
// regions the panel takes.

#include "reports/KVPrinter.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "platform/ReportCanvas.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

const QString kPanelTitle = QStringLiteral("NUTRITION INFORMATION");
const QString kServesPerPackLead = QStringLiteral("Servings per package:   ");
const QString kServeSizeLead = QStringLiteral("Serving size:   ");
// The room beside the widest nutrient name, twips.
constexpr int32_t kPanelNameGap = 180;
// Nutrients whose following row joins them without a rule in the panel
// built in one piece (total fat, carbohydrate).
constexpr int32_t kWholePanelFatId = 110;
constexpr int32_t kWholePanelCarbohydrateId = 4;
// The document type of foods and recipes.
constexpr int32_t kPanelDocType = 1;

// Drops the fraction and stops at zero: with the mark <, 5123.9 gives <5123 and -3 gives <0.
QString PanelWidthFormat(const QString& mark, double width)
{
    return mark + QString::number(std::max<int64_t>(0, static_cast<int64_t>(std::trunc(width))));
}

// Paragraph spacing of a block: a fifth of the height of "A".
void StartPanelSpacing(ReportCanvas& vp)
{
    vp.SetSpaceAfter(0);
    vp.SetMeasureText(QStringLiteral("A"));
    vp.SetSpaceBefore(vp.MeasuredHeight() / 5);
}

}  // namespace

// Extends format, header and column count together, one step per column. The header starts with a
// bar because the name column has no title. All options on gives 1 + 2 + 1 = 4 columns, none gives
// 2. NIPBodyRow must produce its cells in the same order and under the same conditions.
KVPrinter::NutrientTableLayout KVPrinter::NIPTableLayout(bool perServe, bool dailyIntake, bool per100ml)
{
    NutrientTableLayout layout;
    layout.format = QStringLiteral("<~1800");
    layout.columns = 1;
    if (perServe) {
        layout.format += QStringLiteral("|<~1200");
        layout.header += QStringLiteral("|Average Quantity per Serving");
        ++layout.columns;
        if (dailyIntake) {
            layout.format += QStringLiteral("|<~1500");
            layout.header += QStringLiteral("|% Daily Intake (per Serving)");
            ++layout.columns;
        }
    }
    // Exactly one per-100 column closes the row, so 100 mL takes the place of 100 g.
    if (per100ml) {
        layout.format += QStringLiteral("|<1300");
        layout.header += QStringLiteral("|Average Quantity per 100mL");
    } else {
        layout.format += QStringLiteral("|<~1200");
        layout.header += QStringLiteral("|Average Quantity per 100g");
    }
    ++layout.columns;
    return layout;
}

// Gives one table row without a closing separator; a caller that joins rows adds the semicolon.
// With per-serving and daily intake on, the cells are name, serving, percent and per 100.
QString KVPrinter::NIPBodyRow(int32_t row) const
{
    const LabelSpec& label = *mLabel;
    QString body = label.NutrientName(row);
    const bool perServe = label.IsShowPerServeColumn();
    if (perServe)
        body += QLatin1Char('|') + label.NutrientPerServeValue(row);
    if (perServe && label.IsShowDailyIntakeColumn())
        body += QLatin1Char('|') + label.NutrientDailyIntakePercent(row);
    body += QLatin1Char('|') +
            (label.IsShowPer100ml() ? label.NutrientPer100mlValue(row) : label.NutrientPer100gValue(row));
    return body;
}

bool KVPrinter::HasPanelNutrients() const
{
    // Only a food or recipe has a panel: the label model lists no panel
    // rows of a diet document.
    return mLabel && mLabel->Doc() && mLabel->Doc()->doctype() == kPanelDocType && mLabel->NutrientCount() > 0;
}

void KVPrinter::RenderNIP(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120001);
    if (!HasPanelNutrients())
        return;
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP2839823981"));
    DBCC* dbcc = mDoc->GetDBCC();
    WER::Assert(dbcc != nullptr, QStringLiteral("KVP2839823982"));
    WER::Assert(dbcc->DBClass() != nullptr, QStringLiteral("KVP2839823983"));
    // The label's settings are copied to members on every call that has a panel. RenderNIPTable
    // and GrowPanelRows read the grid line option from the label itself, not from this copy.
    mIsShowLessThan = mLabel->IsShowLessThan();
    mIsShowCalories = mLabel->IsShowCalories();
    mIsUseRoundingRules = mLabel->IsUseRoundingRules();
    mIsShowNIPGridlines = mLabel->IsShowNIPGridlines();
    mIsShowMMOLS = mLabel->IsShowMMOLS();
    RenderNIPTitle(vp, width);
}

// The frame shared by the title variants: titleBlock is called at once, between the spacing and
// the table, so a lambda that captures local variables by reference is still valid when it runs.
void KVPrinter::RenderTitledPanel(ReportCanvas& vp, double width, const std::function<void()>& titleBlock)
{
    if (!HasPanelNutrients())
        return;
    StartPanelSpacing(vp);
    titleBlock();
    RenderNIPTable(vp, width);
    vp.SetSpaceBefore(0);
}

KVPrinter::NutrientTableLayout KVPrinter::StartPanelTable(ReportCanvas& vp) const
{
    const LabelSpec& label = *mLabel;
    // Set again although RenderTitledPanel has done so, because RenderNIPTableWhole comes here
    // without it.
    StartPanelSpacing(vp);
    vp.SetTableBorderStyle(ReportCanvas::BorderGrid);
    vp.SetTableSeparators(QStringLiteral("|;"));
    return NIPTableLayout(label.IsShowPerServeColumn(), label.IsShowDailyIntakeColumn(), label.IsShowPer100ml());
}

void KVPrinter::EndPanelTable(ReportCanvas& vp, double width) const
{
    // Spacing goes to zero before the footnote, so that its box joins the foot of the table
    // without a gap.
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(0);
    if (mLabel->IsShowDailyIntakeColumn())
        PrintPanelFootnote(vp, width);
    vp.SetMeasureText(QString());
}

void KVPrinter::RenderNIPTitle(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120002);
    RenderTitledPanel(vp, width, [&] {
        vp.StartTable();
        vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
        const QString format = PanelWidthFormat(QStringLiteral("<"), width);
        vp.SetTableBorderStyle(ReportCanvas::BorderBox);
        // The top is noted before the first row and the title height while it is the sole row;
        // together they give the boundary between the two regions marked at the end.
        const double top = vp.CurrentY();
        vp.AddTable(format, QString(), kPanelTitle);
        vp.SetTableCell(ReportCanvas::CellBold, 1, -1, true);
        const double titleHeight = vp.TableCell(ReportCanvas::CellRowHeight, 1).toDouble();
        // The last argument adds the row to the table already open instead of starting another.
        if (mLabel->IsShowServesPerPack())
            vp.AddTable(format, QString(), kServesPerPackLead + mLabel->ServesPerPack(), QColor(), QColor(), true);
        if (mLabel->IsShowServeSize())
            vp.AddTable(format, QString(), kServeSizeLead + mLabel->ServeSize(), QColor(), QColor(), true);
        const int rows = vp.TableCell(ReportCanvas::CellRowCount).toInt();
        // The last row is set to the title row's height and a fifth, 300 giving 360. A title
        // standing alone keeps its height.
        if (rows > 1)
            vp.SetTableCell(ReportCanvas::CellRowHeight, rows, -1, titleHeight * 24 / 20);
        vp.EndTable();
        MarkRegion(vp, QStringLiteral("_NIPTITLE"), width, top, top + titleHeight);
        MarkRegion(vp, QStringLiteral("_NIPSERVES"), width, top + titleHeight, -1);
    });
}

// Builds the table row by row, then sets rules, widths and heights, in that order, and closes it
// last, because the cell settings address the open table. Body row i is table row i + 1, as row 0
// is the header.
void KVPrinter::RenderNIPTable(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120003);
    const LabelSpec& label = *mLabel;
    const NutrientTableLayout layout = StartPanelTable(vp);
    const double top = vp.CurrentY();
    vp.StartTable();
    const int32_t count = label.NutrientCount();
    for (int32_t i = 0; i < count; ++i)
        vp.AddTable(layout.format, layout.header, NIPBodyRow(i), QColor(), QColor(), i > 0);
    vp.SetTableCell(ReportCanvas::CellColumnRules, -1, -1, 0);
    vp.SetTableBorderStyle(label.IsShowNIPGridlines() ? ReportCanvas::BorderGrid : ReportCanvas::BorderBox);
    // No rule parts a sub-nutrient from the row above it.
    QVector<bool> ruleAbove(count + 2, true);
    // NutrientHasParent answers with text, so it is compared with "True" in any mix of upper and
    // lower case. ruleAbove keeps a copy of what the table is told; its size of count + 2 covers
    // the header, the rows and the position after the last row.
    for (int32_t i = 0; i < count; ++i)
        if (label.NutrientHasParent(i).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
            vp.SetTableCell(ReportCanvas::CellRuleAbove, i + 1, -1, false);
            ruleAbove[i + 1] = false;
        }
    // Widths come before heights: text wraps by column width, and GrowPanelRows starts from the
    // heights it reads back.
    FitPanelColumns(vp, width, count);
    GrowPanelRows(vp, ruleAbove);
    const double headerHeight = vp.TableCell(ReportCanvas::CellRowHeight, 0).toDouble();
    vp.EndTable();
    MarkRegion(vp, QStringLiteral("_NIPCAPTION"), width, -1, top + headerHeight);
    MarkRegion(vp, QStringLiteral("_NIPTABLE"), width, top + headerHeight, -1);
    EndPanelTable(vp, width);
}

int32_t KVPrinter::NIPNameColumnWidth(const ReportCanvas& vp, const QStringList& names)
{
    // As wide as the widest name without its trailing blanks, and some
    // room.
    int32_t width = 0;
    // Each name is copied because chopping the blanks changes it. A widest name of 1500 gives
    // 1680; no names give 0.
    for (QString name : names) {
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        width = std::max(width, TextWidthOf(vp, name) + kPanelNameGap);
    }
    return width;
}

// At 5000 wide with names of 1699 and 4 columns, 3301 remains and the share is 1100; columns 2 and
// 3 get 1100 and the last gets 1101. The result starts at table column 2.
QVector<double> KVPrinter::NIPValueColumnWidths(double width, int32_t nameWidth, int columns)
{
    // The value columns share the rest of the panel's width, the last one
    // taking what the rounding leaves; a panel narrower than the names
    // keeps their own widths (none given).
    QVector<double> widths;
    if (columns < 2)
        return widths;
    const int64_t remaining = std::llround(width - nameWidth);
    const int64_t share = std::llround(static_cast<double>(remaining) / (columns - 1));
    if (share < 1)
        return widths;
    for (int col = 2; col < columns; ++col)
        widths << static_cast<double>(share);
    // Rounding up can use more than remains, and the floor of zero keeps the last width from going
    // negative: 3 shared by 5 value columns gives 1 each, and 3 - 4 would be -1.
    widths << static_cast<double>(std::max<int64_t>(0, remaining - share * (columns - 2)));
    return widths;
}

// With 3 rows, grid lines and no rule above row 2, rows 0, 2 and 3 grow and row 1 does not, as row
// 2 joins it. Without grid lines rows 0 and 3 grow.
QVector<bool> KVPrinter::NIPRowsThatGrow(int bodyRows, const QVector<bool>& ruleAbove, bool gridlines)
{
    // With more than one body row the header row and the last row grow;
    // with grid lines so does each row that a rule follows.
    QVector<bool> grows(bodyRows + 1, false);
    if (bodyRows <= 1)
        return grows;
    for (int row = 0; row <= bodyRows; ++row)
        grows[row] = row == 0 || row == bodyRows || (gridlines && ruleAbove.value(row + 1, true));
    return grows;
}

void KVPrinter::FitPanelColumns(ReportCanvas& vp, double width, int32_t rows) const
{
    QStringList names;
    for (int32_t i = 0; i < rows; ++i)
        names << mLabel->NutrientName(i);
    const int32_t nameWidth = NIPNameColumnWidth(vp, names);
    vp.SetTableCell(ReportCanvas::CellColWidth, -1, 1, nameWidth);
    const int columns = vp.TableCell(ReportCanvas::CellColCount).toInt();
    // Column 1 alone is set to fit; the value columns get fixed widths below, or keep those of the
    // format when the list is empty.
    for (int col = 1; col <= columns; ++col)
        vp.SetTableCell(ReportCanvas::CellFitColumn, -1, col, col == 1);
    const QVector<double> widths = NIPValueColumnWidths(width, nameWidth, columns);
    for (int i = 0; i < widths.size(); ++i)
        vp.SetTableCell(ReportCanvas::CellColWidth, -1, i + 2, widths[i]);
}

void KVPrinter::GrowPanelRows(ReportCanvas& vp, const QVector<bool>& ruleAbove) const
{
    const int rows = vp.TableCell(ReportCanvas::CellRowCount).toInt();
    const QVector<bool> grows = NIPRowsThatGrow(rows, ruleAbove, mLabel->IsShowNIPGridlines());
    if (rows <= 1)
        return;
    // A tenth of row 2's height, read once so that every growing row gains the same amount even
    // after row 2 has changed. The return above guarantees that row 2 exists.
    const double extra = vp.TableCell(ReportCanvas::CellRowHeight, 2).toDouble() / 10;
    for (int row = 0; row <= rows; ++row)
        if (grows[row])
            vp.SetTableCell(ReportCanvas::CellRowHeight, row, -1,
                            vp.TableCell(ReportCanvas::CellRowHeight, row).toDouble() + extra);
}

void KVPrinter::PrintPanelFootnote(ReportCanvas& vp, double width) const
{
    vp.SetTableBorderStyle(ReportCanvas::BorderBox);
    // The size is kept and put back, since the font setting outlives the table; 10 becomes 8 for
    // the footnote.
    const double size = vp.Font().size;
    vp.SetFontSize(size * 0.8);
    vp.StartTable();
    vp.AddTable(PanelWidthFormat(QString(), width), QString(), LabelSpec::DailyIntakeMessage());
    vp.SetTableCell(ReportCanvas::CellRowHeight, 1, -1, vp.TableCell(ReportCanvas::CellRowHeight, 1).toDouble() * 1.2);
    vp.SetTableCell(ReportCanvas::CellAlign, 1, 1, 6);
    vp.EndTable();
    vp.SetFontSize(size);
}

// ---- Panels no report uses ---------------------------------------------------------------------

void KVPrinter::RenderNIPTitleCell(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120004);
    RenderTitledPanel(vp, width, [&] {
        vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
        // The whole title is one body text in which each newline starts a row, which is why the
        // separators were changed first.
        QString body = kPanelTitle;
        if (mLabel->IsShowServesPerPack())
            body += QLatin1Char('\n') + kServesPerPackLead + mLabel->ServesPerPack();
        if (mLabel->IsShowServeSize())
            body += QLatin1Char('\n') + kServeSizeLead + mLabel->ServeSize();
        vp.SetTableBorderStyle(ReportCanvas::BorderBox);
        vp.StartTable();
        vp.AddTable(PanelWidthFormat(QStringLiteral("^"), width), QString(), body);
        if (vp.TableCell(ReportCanvas::CellRowCount).toInt() > 1)
            vp.SetTableCell(ReportCanvas::CellBold, 1, -1, true);
        vp.EndTable();
    });
}

void KVPrinter::RenderNIPTitleText(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120005);
    RenderTitledPanel(vp, width, [&] {
        const double left = vp.MarginLeft();
        const double top = vp.CurrentY();
        const bool bold = vp.Font().bold;
        vp.SetFontBold(true);
        vp.Paragraph(kPanelTitle);
        vp.SetFontBold(bold);
        if (mLabel->IsShowServesPerPack())
            vp.Paragraph(kServesPerPackLead + mLabel->ServesPerPack());
        if (mLabel->IsShowServeSize())
            vp.Paragraph(kServeSizeLead + mLabel->ServeSize());
        const double bottom = vp.CurrentY();
        // The paragraphs have no table border, so four lines draw the frame, from the top noted
        // before the title to the height reached after the last paragraph.
        vp.DrawLine(left, top, left + width, top);
        vp.DrawLine(left + width, top, left + width, bottom);
        vp.DrawLine(left + width, bottom, left, bottom);
        vp.DrawLine(left, bottom, left, top);
    });
}

void KVPrinter::RenderNIPTableWhole(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120006);
    if (!HasPanelNutrients())
        return;
    const LabelSpec& label = *mLabel;
    const NutrientTableLayout layout = StartPanelTable(vp);
    const int32_t count = label.NutrientCount();
    QString body;
    for (int32_t i = 0; i < count; ++i)
        body += NIPBodyRow(i) + QLatin1Char(';');
    vp.StartTable();
    vp.AddTable(layout.format, layout.header, body);
    vp.SetTableCell(ReportCanvas::CellColumnRules, -1, -1, 0);
    vp.SetTableBorderStyle(label.IsShowNIPGridlines() ? ReportCanvas::BorderGrid : ReportCanvas::BorderBox);
    QVector<bool> ruleAbove(count + 2, true);
    // The rule removed is the one above the following row: fat at i = 2 is table row 3, so row 4
    // loses its rule. The last nutrient has no row after it, hence the shorter loop.
    for (int32_t i = 0; i + 1 < count; ++i) {
        const int32_t id = label.NutrientId(i);
        if (id == kWholePanelFatId || id == kWholePanelCarbohydrateId) {
            vp.SetTableCell(ReportCanvas::CellRuleAbove, i + 2, -1, false);
            ruleAbove[i + 2] = false;
        }
    }
    FitPanelColumns(vp, width, count);
    GrowPanelRows(vp, ruleAbove);
    vp.EndTable();
    EndPanelTable(vp, width);
}

void KVPrinter::RenderNIPFromAnalysis(ReportCanvas& vp, double width)
{
    DebugMod::Proc trace(20120007);
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP2839823981"));
    DocumentClass* doc = mDoc->DocC();
    WER::Assert(doc != nullptr, QStringLiteral("KVP2839823984"));
    PrintSectionHeading(vp, kPanelTitle, TenLines(vp));
    const bool perMl = doc->IsShowPer100mlInNIP();
    const QString serves = CalcFunctions::FormatValueDP(doc->ServesPerPack(), QStringLiteral("?"), 1, 3);
    // The serving size is a volume with ml or a weight with g, chosen by the same flag as the
    // per-100 column below.
    const QString size = CalcFunctions::FormatValueDP(perMl ? doc->ServeVolume() : doc->servewt(),
                                                      QStringLiteral("?"), 0, 3) +
                         (perMl ? QStringLiteral("ml") : QStringLiteral("g"));
    vp.SetTableSeparators(QStringLiteral("|;"));
    vp.SetTableBorderStyle(ReportCanvas::BorderNone);
    vp.AddTable(QStringLiteral("<3000|<3000"), QString(),
                QStringLiteral("Servings per package:|") + serves + QStringLiteral(";Serving size:|") + size);
    // The columns are bits. Per 100 g is the starting choice and is cleared when per 100 mL takes
    // its place; per serving and daily intake are added independently, unlike in NIPTableLayout.
    int32_t columns = ColPer100g;
    if (mDoc->IsShowPerServeInNIP())
        columns |= ColPerServe;
    if (mDoc->IsShowDIInNIP())
        columns |= ColDailyIntake;
    if (perMl)
        columns = (columns & ~ColPer100g) | ColPer100mlOrAI;
    Q_UNUSED(width);
    double tableWidth = 0;
    RenderNutrientTable(vp, RowLabel, columns, true, tableWidth);
}
