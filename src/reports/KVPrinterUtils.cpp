// The small members the report sections call many times (text sizes, named
// regions, marked-up paragraphs, reference cells, the nutrient list, the
// preview zoom), the marked-up text shown on its own, and the handlers of
// the control's own events.

#include "reports/KVPrinter.h"

#include "controls/FocusBox.h"
#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/RDIS.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"
#include "platform/Twips.h"

int32_t KVPrinter::TextHeightOf(const ReportCanvas& vp, const QString& t) { return Rounding::CLng(vp.TextHeight(t)); }

int32_t KVPrinter::TextWidthOf(const ReportCanvas& vp, const QString& t) { return Rounding::CLng(vp.TextWidth(t)); }

// Adds a rectangle that starts at the left margin and runs from mRegionTop down to bottom. For top
// and bottom, -1 means "not given": top then carries on from the last call, and bottom is the
// canvas's current position. Calls that pass only a name therefore follow one another without
// gaps: if one leaves mRegionTop at 1200 and the canvas then moves to 1500, the next covers 1200
// to 1500.
void KVPrinter::MarkRegion(ReportCanvas& vp, const QString& name, double width, double top, double bottom)
{
    if (top != -1)
        mRegionTop = top;
    // An unnamed call at the current position only sets where the next
    // region starts.
    if (name.isEmpty() && mRegionTop >= vp.CurrentY())
        return;
    vp.AddRegion(name, vp.MarginLeft(), mRegionTop, vp.MarginLeft() + width, bottom == -1 ? vp.CurrentY() : bottom);
    vp.CommitRegion();
    // The next region starts at the canvas's position, even when this one was given a bottom of
    // its own.
    mRegionTop = vp.CurrentY();
}

// Prints one paragraph in which braces switch bold and are not printed themselves: "a {b} c" goes
// out as three runs, the middle one bold. Braces do not nest: the first '}' returns to the weight
// the font had on entry, so text that was bold already stays bold.
void KVPrinter::PrintMarkedText(ReportCanvas& vp, const QString& t)
{
    const bool bold = vp.Font().bold;
    const QColor colour = vp.TextColour();
    vp.SetSpaceBefore(vp.MeasuredHeight() / 5);
    QString run;
    // A run has to go out before the font changes, or it would print in the wrong weight. Empty
    // runs are skipped, so a brace at the very start adds nothing.
    const auto printRun = [&] {
        if (!run.isEmpty())
            vp.Text(run);
        run.clear();
    };
    for (const QChar c : t) {
        if (c == QLatin1Char('{')) {
            printRun();
            vp.SetFontBold(true);
        } else if (c == QLatin1Char('}')) {
            printRun();
            vp.SetFontBold(bold);
        } else {
            run += c;
        }
    }
    printRun();
    // An unclosed '{' would otherwise leave bold on for whatever is printed next.
    vp.SetFontBold(bold);
    vp.SetTextColour(colour);
    vp.Paragraph();
    // The gap, a fifth of the measured height, belongs to this paragraph alone.
    vp.SetSpaceBefore(0);
}

void KVPrinter::AppendReferenceCells(QString& row, const nutrient& n, float value, float reference)
{
    row += QLatin1Char('|') + CalcFunctions::FormatValueDP(reference, QString(), n.DecimalPlaces, -1);
    QString percent = CalcFunctions::FormatValue(CalcFunctions::PercentOf(value, reference), QString(),
                                                 QStringLiteral("0"), -1);
    // An empty percentage gets no sign, but its cell is still appended so that the row keeps its
    // number of columns.
    if (!percent.isEmpty())
        percent += QLatin1Char('%');
    row += QLatin1Char('|') + percent;
}

// RenderReport calls this before EndDoc, so the choice rests on the pages laid out by then. A
// count of 0 takes the whole-page branch, like three or more.
void KVPrinter::SetPreviewZoom(ReportCanvas& vp)
{
    switch (vp.PageCount()) {
    case 1:
        if (vp.Zoom() != 100)
            vp.SetZoom(100);
        if (vp.ZoomMode() != ReportCanvas::ZoomPercent)
            vp.SetZoomMode(ReportCanvas::ZoomPercent);
        break;
    case 2:
        if (vp.ZoomMode() != ReportCanvas::ZoomTwoPages)
            vp.SetZoomMode(ReportCanvas::ZoomTwoPages);
        break;
    default:
        if (vp.ZoomMode() != ReportCanvas::ZoomWholePage)
            vp.SetZoomMode(ReportCanvas::ZoomWholePage);
        break;
    }
}

void KVPrinter::HighlightRegionAt(ReportCanvas& vp, int32_t x, int32_t y)
{
    const QString name = vp.RegionAt(x, y);
    // Calls within the region already highlighted end here, so the box is not placed again; a
    // point outside the regions leaves the last highlight standing.
    if (name.isEmpty() || name.compare(mHighlightedRegion, Qt::CaseInsensitive) == 0)
        return;
    mHighlightedRegion = name;
    mFocusBox->show();
    vp.SelectRegion(name);
    const QRectF region = vp.SelectedRegion();
    const ReportPreview* preview = PreviewOf(vp);
    // The box is placed in this control's coordinates, so each corner goes from page to preview
    // and then to this control, which must be an ancestor of the preview for mapTo.
    const QPoint topLeft = preview->mapTo(this, preview->PageToControl(region.topLeft()));
    const QPoint bottomRight = preview->mapTo(this, preview->PageToControl(region.bottomRight()));
    mFocusBox->setGeometry(topLeft.x(), topLeft.y(), std::max(0, bottomRight.x() - topLeft.x()),
                           std::max(0, bottomRight.y() - topLeft.y()));
    mFocusBox->raise();
}

void KVPrinter::GetNutrientList(QVector<int32_t>& nl, bool IsAll, bool IsIncludeRDIsAndGoals) const
{
    DebugMod::Proc trace(20152001);
    // Index 0 holds a placeholder 0 and the IDs start at index 1, so a list without nutrients has
    // size 1, not 0.
    nl = {0};
    const std::shared_ptr<Nutrients> catalogue = mDoc ? mDoc->GetNutrients() : nullptr;
    if (!catalogue)
        return;
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const nutrient& n = *catalogue->items(i);
        if (!n.IsEnabledForView || !n.IsEnabledForDB)
            continue;
        bool take = IsAll || n.ShowInSummaryView;
        // A nutrient left out of the summary still gets in if one of its minimum goal, maximum
        // goal or RDI is known.
        if (!take && IsIncludeRDIsAndGoals) {
            take = !CalcFunctions::IsUnknown(mDoc->mingoals()->MinGoal(n.ID)) ||
                   !CalcFunctions::IsUnknown(mDoc->maxgoals()->MaxGoal(n.ID)) ||
                   !CalcFunctions::IsUnknown(mDoc->RDIS()->rdi(n.ID));
        }
        if (take)
            nl << n.ID;
    }
}

void KVPrinter::PrintText(const QString& t)
{
    DebugMod::Proc trace(20152002);
    ReportCanvas& vp = *mCanvasA;
    vp.SetPrinterPage(false);
    vp.SetDevice(ReportCanvas::kDisplayDevice);
    vp.SetMarginLeft(kScreenMargin);
    vp.SetMarginRight(kScreenMargin);
    vp.SetMarginTop(kScreenMargin);
    vp.SetMarginBottom(kScreenMargin);
    const double width = Twips::FromPixels(mCtlA->width());
    const double height = Twips::FromPixels(mCtlA->height());
    // The page fills the whole control, while the paper is smaller by a margin on each side.
    vp.SetPaperWidth(width - 2 * kScreenMargin);
    vp.SetPageWidth(width);
    vp.SetPaperHeight(height - 2 * kScreenMargin);
    vp.SetPageHeight(height);
    vp.SetFontSize(font().pointSizeF());
    vp.SetZoom(100);
    vp.SetPreviewMode(true);
    vp.StartDoc();
    PrintMarkedText(vp, t);
    vp.EndDoc();
    mCtlA->show();
    mCtlB->hide();
    mCtlA->Refresh();
}

void KVPrinter::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}
