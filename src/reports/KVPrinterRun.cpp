// The report run: one report of the bound document from start to end, on
// printer pages or, for a label in screen view, measured first on the second
// canvas and then laid out on a page exactly as tall as its content.

#include "reports/KVPrinter.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "panes/WarningsCtl.h"
#include "platform/GridModel.h"
#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"

#include <optional>

namespace {

// The label model lives for one report run, however the run ends.
struct LabelModelScope {
    std::unique_ptr<LabelSpec>& label;
    ~LabelModelScope() { label.reset(); }
};

}  // namespace

void KVPrinter::BuildReport(bool IsRecalcDoc, const QString& OutputFile, int32_t FormatCode)
{
    DebugMod::Proc trace(20102001);
    WER::Assert(mDoc != nullptr, QStringLiteral("93493211w"));
    mLabel = std::make_unique<LabelSpec>();
    LabelModelScope labelScope{mLabel};
    DocumentControl* host = mDoc->GetDocumentControl();
    // The label reads its settings from the document's food database: a
    // document bound to none prints without them.
    if (host && host->Doc() && host->Doc()->DB() && host->Doc()->db2())
        mLabel->SetDoc(host->Doc());

    if (mIsScreenView) {
        mCtlA->hide();
        StartReportDocument(*mCanvasB, IsRecalcDoc, QString(), FormatCode, true, 0);
        const double measured = mMeasuredHeight;
        if (DevEnvSwitch())
            WER::Assert(measured > 0, QStringLiteral("KVP09090330"));
        StartReportDocument(*mCanvasA, false, OutputFile, FormatCode, false, measured);
        if (mCanvasA->PageCount() == 1) {
            WER::Assert(mMeasuredHeight == measured, QStringLiteral("KVP837443783-") + QString::number(measured) +
                                                          QLatin1Char('/') + QString::number(mMeasuredHeight));
        }
        mCtlA->show();
    } else {
        StartReportDocument(*mCanvasA, IsRecalcDoc, OutputFile, FormatCode, false, 0);
    }
    mCtlA->Refresh();
    Q_EMIT PageChanged();

    // The warnings of the document's analysis, under the report.
    std::optional<CompositionWarningLines> warnings;
    if (const CompositionRef totals = mDoc->GetTotalsComposition()) {
        DBCC* dbcc = mDoc->GetDBCC();
        const std::shared_ptr<Nutrients> nutrients = dbcc ? dbcc->Nutrients() : nullptr;
        warnings = totals->GetWarnings(nutrients.get(), !MainModule::IsMenuvale());
    }
    mWarningMsg->SetWarnings(warnings ? &*warnings : nullptr);
    const bool shown = warnings && warnings->Count() > 0;
    if (shown != mWarningsShown) {
        mWarningsShown = shown;
        Resize();
    }
}

void KVPrinter::StartReportDocument(ReportCanvas& vp, bool IsRecalcDoc, const QString& OutputFile,
                                    int32_t FormatCode, bool Measuring, double PageHeight)
{
    DebugMod::Proc trace(20102002);
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP347387"));
    WER::Assert(!Measuring || mIsScreenView, QStringLiteral("KVP9344983"));
    WER::Assert(!mIsScreenView || mReportType == LabelSheet, QStringLiteral("KVP87483"));
    if (mTitle.isEmpty())
        mTitle = mDoc->DocName();
    vp.AbandonDoc();
    WER::Assert(!vp.IsDocInProgress(), QStringLiteral("KVP478312732"));

    // The report font: a label sheet's own, else Arial 10. A value the
    // canvas does not take keeps the one it has.
    ReportCanvas::FontSpec font;
    if (mReportType == LabelSheet && mLabel && mLabel->Doc()) {
        font.name = mLabel->FontNAme();
        font.size = mLabel->FontSize();
        font.bold = mLabel->FontBold();
        font.italic = mLabel->FontItalic();
    }
    const auto ignoringErrors = [](auto&& set) {
        try {
            set();
        } catch (const KvError&) {
        }
    };
    ignoringErrors([&] { vp.SetFontName(font.name); });
    ignoringErrors([&] { vp.SetFontSize(font.size); });
    ignoringErrors([&] { vp.SetFontBold(font.bold); });
    ignoringErrors([&] { vp.SetFontItalic(font.italic); });
    vp.SetHeaderFont(vp.Font());

    vp.SetPrinterPage(!mIsScreenView);
    vp.SetCopies(1);
    const QString collate = GetReportSetting(QString(), QStringLiteral("Collate"), QStringLiteral("True"), Win32API::VarType::Boolean);
    vp.SetCollate(collate.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    mCanvasA->SetPreviewMode(true);
    vp.SetTitle(mTitle);
    GlobalX::SetBusyState(true, false);
    // The canvas writes the file under a temporary name and renames it into
    // place: an earlier file of that name stays until the new one is whole.
    if (!OutputFile.isEmpty()) {
        vp.SetOutputFile(OutputFile);
        vp.SetOutputFormatCode(FormatCode == 0 ? ReportCanvas::OutputHtml : ReportCanvas::OutputRtf);
    }

    if (mIsScreenView) {
        vp.SetDevice(ReportCanvas::kDisplayDevice);
        vp.SetMarginLeft(kScreenMargin);
        vp.SetMarginRight(kScreenMargin);
        vp.SetMarginTop(kScreenMargin);
        vp.SetMarginBottom(kScreenMargin);
        const double width = GetNutritionPanelWidth(vp) + vp.MarginRight() + vp.MarginLeft();
        vp.SetPaperWidth(width);
        vp.SetPageWidth(width);
        const double height = Measuring || PageHeight == 0 ? kMeasuringPageHeight : PageHeight;
        vp.SetPaperHeight(height);
        vp.SetPageHeight(height);
    } else {
        ApplyPrinterSettings(vp);
    }
    if (vp.PageHeight() == 0) {
        vp.SetPageHeight(vp.PaperHeight());
        return;
    }
    // The analysis is recalculated over the rows it covers in the window:
    // whole rows the user selected (a day chosen with Select Day) stay
    // selected and are what the report analyses; any other selection goes.
    if (IsRecalcDoc) {
        if (!mDoc->FoodItemsGrid() || !mDoc->FoodItemsGrid()->RowsSummed().isSelection)
            mDoc->CancelSelection();
        bool recalcAll = true;
        mDoc->Refresh2(false, recalcAll);
    }
    GlobalX::SetBusyState(false, false);
    GlobalX::SetBusyState(false, false);
    Handle("RenderReport", [&] { RenderReport(vp); });
    GlobalX::SetBusyState(false, false);
}

void KVPrinter::RenderReport(ReportCanvas& vp)
{
    DebugMod::Proc trace(20102003);
    vp.StartDoc();
    if (vp.LineWidth() == 0)
        vp.SetLineWidth(1);
    vp.SetHeader(QString());
    vp.SetFooter(QString());
    switch (mReportType) {
    case DocumentReport:
    case DocumentReportInchBottom:
        vp.SetZoom(100);
        vp.SetZoomMode(ReportCanvas::ZoomPercent);
        vp.SetPageFrameSetting(ReportCanvas::FrameAboveFooter);
        if (mReportType == DocumentReportInchBottom)
            vp.SetMarginBottom(ReportCanvas::kTwipsPerInch);
        SetReportFooter(vp);
        PrintReportTitle(vp);
        PrintDocumentReport(vp);
        break;
    case LabelSheet:
        if (mIsScreenView) {
            vp.SetZoom(100);
            vp.SetZoomMode(ReportCanvas::ZoomPercent);
        }
        vp.SetAdditionalHeight(0);
        vp.SetPageFrameSetting(ReportCanvas::FrameNone);
        RenderLabelSheet(vp);
        if (!mIsScreenView)
            SetPreviewZoom(vp);
        break;
    default:
        WER::Assert(false, QStringLiteral("KVP991"));
        return;
    }
    // The height the report took: where a blank paragraph after it would
    // end, the bottom margin and the additional height.
    vp.SetMeasureText(QStringLiteral(" "));
    mMeasuredHeight = Rounding::CLng(static_cast<double>(Rounding::CLng(vp.MeasuredRect().bottom())) +
                                     Rounding::CLng(vp.MarginBottom()) + Rounding::CLng(vp.AdditionalHeight()));
    const bool written = vp.EndDoc();
    mOutputWritten = written && !vp.OutputFile().isEmpty();
    if (!vp.OutputFile().isEmpty() && !written)
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to create file:") + vp.OutputFile(), QString(), QString());
    vp.SetOutputFile(QString());
    vp.SetFontName(font().family());
    vp.SetFontSize(font().pointSizeF());
}
