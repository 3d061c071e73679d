// The page furniture of a report: the title blocks of a document report and
// of a label sheet, the running footer, what each new page gets, and the
// two measures the panel and the label share (the panel's width and the
// label's case styles).

#include "reports/KVPrinter.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "db/AccessFormat.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "platform/ReportCanvas.h"

#include <QDateTime>

namespace {

// A footer title longer than this is cut to kFooterTitleCut characters and "...".
constexpr int kFooterTitleMax = 35;
constexpr int kFooterTitleCut = 30;
// The second product's line along the left margin of every page.
constexpr double kAnalysedWithSize = 20;
const QColor kAnalysedWithColour(150, 150, 100);
constexpr int kUpwards = 900;
// Between the columns of the nutrition information panel.
const QString kPanelGap = QStringLiteral("     ");

}  // namespace

// Prints the title at twice the current size with a bar below it. The size, weight and spacing are
// put back or cleared at the end, but the alignment is left centred and the fill colour black for
// what follows.
void KVPrinter::PrintReportTitle(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20112001);
    const double size = vp.Font().size;
    const bool bold = vp.Font().bold;
    vp.SetFontSize(size * 2);
    vp.SetFontBold(true);
    vp.SetAlignment(ReportCanvas::AlignLeft);
    vp.SetMeasureText(mTitle);
    // A quarter of the title's height, measured after the font was enlarged so that the gap suits
    // the printed size.
    const double spacing = vp.MeasuredHeight() / 4;
    vp.SetSpaceAfter(spacing);
    vp.SetSpaceBefore(spacing);
    vp.SetMeasureText(mTitle);
    const QRectF block = vp.MeasuredRect();
    // A bar under the title.
    vp.SetFillColour(Qt::black);
    vp.DrawRectangle(block.left(), block.bottom(), block.right(), block.bottom() + 30);
    vp.SetFillColour(Qt::white);
    vp.Paragraph(mTitle);
    vp.SetFontSize(vp.Font().size / 2);
    vp.SetFontBold(bold);
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(0);
    vp.SetAlignment(ReportCanvas::AlignLeft);
    vp.SetAlignment(ReportCanvas::AlignCentre);
    vp.SetFillColour(Qt::black);
}

void KVPrinter::PrintLabelSheetTitle(ReportCanvas& vp, bool flag, double width) const
{
    DebugMod::Proc trace(20112002);
    Q_UNUSED(flag);
    // With a tab and a line break as separators, the name and the description become two rows of
    // one cell, and a "|" or ";" typed in either does not split it.
    vp.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
    QString text;
    if (mLabel && mLabel->Doc()) {
        if (mLabel->ShowTitle())
            text = mLabel->LabelName();
        const QString description = mLabel->ShowLabelDescription() ? mLabel->LabelDescription() : QString();
        if (!description.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + description;
    }
    vp.StartTable();
    vp.SetTableBorderStyle(ReportCanvas::BorderBox);
    // A negative width is raised to 0, so no minus sign gets into the format string.
    vp.AddTable(QStringLiteral("<") + QString::number(std::max(0, Rounding::CLng(width))), QString(), text);
    // Row 1 is whatever text came first. When the name is hidden, the description gets the large
    // bold type.
    vp.SetTableCell(ReportCanvas::CellFontSize, 1, -1, vp.Font().size * 2);
    vp.SetTableCell(ReportCanvas::CellBold, 1, -1, true);
    const int rows = vp.TableCell(ReportCanvas::CellRowCount).toInt();
    if (rows > 0) {
        const double height = vp.TableCell(ReportCanvas::CellRowHeight, rows, -1).toDouble();
        // The last row gets a tenth more height, so 300 becomes 330. With a single row that is the
        // title row itself.
        vp.SetTableCell(ReportCanvas::CellRowHeight, rows, -1, height * 1.1);
    }
    vp.EndTable();
}

void KVPrinter::SetReportFooter(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20112003);
    // "%" alone would be read as the start of a page number.
    QString title = QString(mTitle).replace(QLatin1Char('%'), QStringLiteral("%%"));
    // A title of 36 characters becomes 30 and three dots, 33 in all, while one of 35 is left
    // whole.
    if (title.size() > kFooterTitleMax)
        title = title.left(kFooterTitleCut) + QStringLiteral("...");
    const QString today = AccessFormat::Format(QDateTime(Clock::Today(), QTime(0, 0)), QStringLiteral("Medium Date"));
    vp.SetFooter(title + QLatin1Char('|') + today + QStringLiteral("| Page %d"));
}

// Sets the page frame for every document, then for one edition adds a line of text up the left
// margin. The position, colour and size are saved first and restored after, because the report's
// own text goes on from there.
void KVPrinter::DecorateNewPage(ReportCanvas& vp) const
{
    vp.SetPageFrameSetting(vp.CurrentPage() == 1 ? ReportCanvas::FrameAboveFooter : ReportCanvas::FrameBoth);
    if (!MainModule::IsMenuvale())
        return;
    const double x = vp.CurrentX();
    const double y = vp.CurrentY();
    const QColor colour = vp.TextColour();
    const double size = vp.Font().size;
    vp.SetFontSize(kAnalysedWithSize);
    vp.SetTextColour(kAnalysedWithColour);
    const QString text = QStringLiteral("Analysed with ") + GlobalX::GetAppTitle();
    vp.SetMeasureText(text);
    // Turned text takes its height sideways. With a left margin of 1000 and a height of 400 it
    // starts at 520, clear of the body.
    vp.SetCurrentX(vp.MarginLeft() - 1.2 * vp.MeasuredHeight());
    // The text runs upwards from its starting point, so it starts half its length below the middle
    // of the page to end up centred.
    vp.SetCurrentY(vp.PageHeight() / 2 + vp.MeasuredWidth() / 2 - vp.MarginTop());
    vp.SetTextAngle(kUpwards);
    vp.Paragraph(text);
    vp.SetFontSize(size);
    // Restored after the paragraph, since printing it moves the current position.
    vp.SetCurrentX(x);
    vp.SetCurrentY(y);
    vp.SetTextAngle(0);
    vp.SetTextColour(colour);
}

// Adds up the panel's columns from sample texts in the canvas's current font, so that font must be
// set before the call. Longer nutrient names than the sample are not considered.
int32_t KVPrinter::GetNutritionPanelWidth(ReportCanvas& vp) const
{
    DebugMod::Proc trace(20112004);
    QString label = QStringLiteral("Carbohydrate");
    // The case style goes on before measuring, as capitals are usually wider than small letters.
    if (mLabel && mLabel->Doc())
        ApplyCaseStyle(label, mLabel->NutrientCase());
    int32_t width = Rounding::CLng(vp.TextWidth(label + kPanelGap + QStringLiteral("x")));
    width += TextWidthOf(vp, QStringLiteral("Average Quantity") + kPanelGap);
    if (mDoc && mDoc->IsShowDIInNIP())
        width += TextWidthOf(vp, QStringLiteral("% Daily Intake") + kPanelGap);
    // The same heading is counted a second time because the panel has two quantity columns.
    width += TextWidthOf(vp, QStringLiteral("Average Quantity") + kPanelGap);
    return width;
}

// Changes the text passed in and also returns a copy of it, so a caller that needs the original
// must keep its own.
QString KVPrinter::ApplyCaseStyle(QString& t, int32_t style)
{
    LabelSpec::ApplyCaseStyle(t, style);
    return t;
}
