/*
 * Drives a report control from the host's call to the preview or the printer: each entry point
 * settles printer and options, calls BuildReport to lay the bound document out, then shows or
 * prints canvas A. Both canvases belong to the control and live as long as it does, so settings
 * changed for one print have to be put back afterwards. Printing follows a fixed order: store the
 * choice of printer, build, compare the canvas's device with the stored name, and only then send
 * the copies. Preview requests either build at once or go through the timer, whose tick ends in
 * the same BuildReport.
 */
#include "reports/KVPrinter.h"

#include "controls/FocusBox.h"
#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HourglassScope.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "controls/DBCC.h"
#include "documents/KalorvaneCC1.h"
#include "panes/WarningsCtl.h"
#include "labelmodel/LabelSpec.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"
#include "platform/Twips.h"
#include "reports/LabelPrintDialog.h"
#include "reports/PrintDlg.h"
#include "reports/ReportDesigner.h"
#include "reports/ReportDesignWindow.h"

#include <QComboBox>

namespace {

const QString kPrinterModule = QStringLiteral("KVPrinter");

// The preview gets a bare pointer to the canvas, so the canvas must exist first; the constructor
// relies on the canvases being declared before the previews in the class.
ReportPreview* NewReportControl(QWidget* parent, ReportCanvas* canvas, const QString& name)
{
    auto* control = new ReportPreview(parent);
    control->setObjectName(name);
    control->SetCanvas(canvas);
    canvas->SetBackgroundColour(Qt::white);
    return control;
}

void ShowPlainError(const QString& text) { GlobalX::ShowErrorWithDetail(text, QString(), QString()); }

}  // namespace

KVPrinter::KVPrinter(QWidget* parent)
    : UserControl(kPrinterModule, parent)
    , mCanvasA(std::make_unique<ReportCanvas>())
    , mCanvasB(std::make_unique<ReportCanvas>())
    , mCtlA(NewReportControl(this, mCanvasA.get(), QStringLiteral("vsPrinterCtlA")))
    , mCtlB(NewReportControl(this, mCanvasB.get(), QStringLiteral("vsPrinterCtlB")))
    , mWarningMsg(new WarningsCtl(this))
    , mFocusBox(new ::FocusBox(this))
    , mUpdateTimer(new ClockTimer(this))
{
    DebugMod::Proc trace(20101001);
    setObjectName(QStringLiteral("KVPrinter"));
    // Nothing is previewed before the first report is built.
    mCanvasA->SetPreviewMode(false);
    mCtlA->hide();
    mCtlB->hide();
    mWarningMsg->setObjectName(QStringLiteral("WarningMsg"));
    mWarningMsg->hide();
    mFocusBox->setObjectName(QStringLiteral("FocusBox"));
    mFocusBox->hide();
    mUpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    mUpdateTimer->SetInterval(kPreviewDelay);
    // Both canvases get the handler, so a page started while measuring on B is decorated like one
    // on A. The handler captures this, which is sound because the control owns the canvases.
    for (ReportCanvas* canvas : {mCanvasA.get(), mCanvasB.get()})
        canvas->SetNewPageHandler([this](ReportCanvas& vp) { DecorateNewPage(vp); });
    connect(mUpdateTimer, &ClockTimer::Timeout, this, [this] { Handle("UpdateTimer_Timer", [this] { UpdateTimer_Timer(); }); });
    connect(mWarningMsg, &WarningsCtl::Resized, this, [this] { Handle("WarningMsg_Resized", [this] { Resize(); }); });
    // Only canvas A's preview is relayed to the host; page changes of the measuring preview B stay
    // inside the control.
    connect(mCtlA, &ReportPreview::PageChanged, this, [this](int) { Q_EMIT PageChanged(); });
    Resize();
}

// Left to Qt, the child previews would be deleted by the base class destructor, after the
// unique_ptr members had already freed the canvases. Deleting a child here also removes it from
// its parent, so it is not deleted twice.
KVPrinter::~KVPrinter()
{
    // The previews draw the canvases up to their end.
    delete mCtlA;
    delete mCtlB;
}

// Any canvas other than B, even one the control does not own, is answered with A's preview.
ReportPreview* KVPrinter::PreviewOf(const ReportCanvas& canvas) const
{
    return &canvas == mCanvasB.get() ? mCtlB : mCtlA;
}

// Gives null for an empty DataSource, for a control without a parent form and for a name that no
// document window on the form carries.
KalorvaneCC1* KVPrinter::FindDocumentWindow() const
{
    if (mDataSource.isEmpty())
        return nullptr;
    QWidget* form = GlobalX::GetParentForm(const_cast<KVPrinter*>(this));
    return form ? form->findChild<KalorvaneCC1*>(mDataSource) : nullptr;
}

void KVPrinter::SetDoc(KalorvaneCC1* d)
{
    // The old window's signal must be cut before rebinding: otherwise its later destruction would
    // clear mDoc while it points to the new window. Binding the same window twice also leaves one
    // connection this way.
    if (mDoc)
        disconnect(mDoc, &QObject::destroyed, this, nullptr);
    mDoc = d;
    if (d)
        connect(d, &QObject::destroyed, this, [this] { mDoc = nullptr; });
}

// The count is checked before narrowing, because int16_t ends at 32767 and a larger count would
// come out wrong.
int16_t KVPrinter::PageCount() const
{
    const int pages = mCanvasA->PageCount();
    WER::Assert(pages <= INT16_MAX, QStringLiteral("KVP092093-6"));
    return static_cast<int16_t>(pages);
}

int16_t KVPrinter::PreviewPage() const { return static_cast<int16_t>(mCanvasA->PreviewPage()); }

void KVPrinter::SetPreviewPage(int16_t New_PreviewPage)
{
    mCanvasA->SetPreviewPage(New_PreviewPage);
    mCtlA->Refresh();
    Q_EMIT PageChanged();
}

int16_t KVPrinter::CurrentPage() const { return static_cast<int16_t>(mCanvasA->CurrentPage()); }

// The report is previewed while it is shown in preview mode: a host that
// switched the preview off reads False even though the control still shows.
bool KVPrinter::Preview() const { return !mCtlA->isHidden() && mCanvasA->PreviewMode(); }

// Switching the preview on builds nothing by itself; the canvas shows what it already holds until
// PreviewDoc or another entry point builds a report.
void KVPrinter::SetPreview(bool New_Preview)
{
    mCanvasA->SetPreviewMode(New_Preview);
    // A preview the user has closed is not rebuilt behind their back.
    if (!New_Preview)
        mUpdateTimer->Stop();
    mCtlA->Refresh();
}

void KVPrinter::SetShowDesigner(bool B)
{
    mShowDesigner = B;
    Resize();
}

// ---- Entry points ---------------------------------------------------------------------------------

void KVPrinter::PrintDoc(QWidget* f, bool IsShowDlg, bool IsRecalcDoc)
{
    DebugMod::Proc trace(20101002);
    if (!Printers::PrinterInstalled()) {
        ShowPlainError(QStringLiteral("Unable to print: no printer is installed."));
        return;
    }
    // The label path needs no bound document to open its dialog. It stores the chosen printer name
    // before building, because IsOnSavedPrinter later compares that stored name with the canvas's
    // device.
    if (!IsShowDlg) {
        int32_t copies = 1;
        QString file;
        {
            LabelPrintDialog dialog(f);
            dialog.SetPrinter(mCanvasA->Device());
            dialog.exec();
            if (dialog.IsCancelled())
                return;
            copies = dialog.NumCopies();
            file = dialog.PrintFile();
            SavePrinterSetting(QString(), QStringLiteral("DeviceName"), dialog.PrinterName()->currentText());
        }
        if (f)
            f->repaint();
        BuildReport(IsRecalcDoc);
        // A copy count of 0 prints one copy here, unlike PrintSavedCopies, where 0 prints nothing.
        if (IsOnSavedPrinter())
            PrintCopies(f, copies == 0 ? 1 : copies, file);
        return;
    }
    if (!mDoc) {
        ShowPlainError(QStringLiteral("DataSource property is invalid."));
        return;
    }
    {
        PrintDlg dialog(f);
        dialog.SetDoc(FindDocumentWindow());
        dialog.exec();
        if (!dialog.Cancelled()) {
            if (f)
                f->repaint();
            {
                // The busy cursor covers the build only; PrintCopies sets its own once the printer
                // check has passed.
                HourglassScope busy(f);
                BuildReport(IsRecalcDoc);
            }
            PrintSavedCopies(f, dialog.Designer()->PrintFile());
        }
        dialog.hide();
    }
    // Reached after Cancel and after a refused printer too, so this path always ends with the
    // preview widget shown. The label path returns earlier and leaves its visibility alone.
    mCtlA->show();
}

// Names are compared without regard to case. On a mismatch the user gets the error here, so
// callers just skip printing.
bool KVPrinter::IsOnSavedPrinter()
{
    const QString saved = GetSavedDeviceName();
    if (saved.compare(mCanvasA->Device(), Qt::CaseInsensitive) == 0)
        return true;
    GlobalX::ShowErrorWithDetail(GlobalX::FormatAt(QStringLiteral("Unable to connect to printer '@'"), saved), QString(),
                                 QStringLiteral("Check the printer exists and is accessible on your network"));
    return false;
}

void KVPrinter::PrintCopies(QWidget* f, int32_t copies, const QString& file)
{
    HourglassScope busy(f);
    // The file named for this print only: the next one asks again.
    const QString before = mCanvasA->PrintFile();
    // Canvas A serves later prints as well, so the copies go back to 1 and the file to its former
    // name both after success and when PrintDoc throws. Without this, a print of 3 copies would
    // leave 3 set for the next one.
    const auto restore = [this, &before] {
        mCanvasA->SetCopies(1);
        mCanvasA->SetPrintFile(before);
    };
    mCanvasA->SetCopies(copies);
    if (!file.isEmpty())
        mCanvasA->SetPrintFile(file);
    try {
        mCanvasA->PrintDoc(f);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void KVPrinter::PrintSavedCopies(QWidget* f, const QString& file)
{
    // The printer check comes before the copies are read, so a mismatch is reported even when the
    // stored count is 0.
    if (!IsOnSavedPrinter())
        return;
    const int32_t copies =
        GetReportSetting(QString(), QStringLiteral("Copies"), QStringLiteral("1"), Win32API::VarType::Integer).toInt();
    // No copies asked for: nothing is printed.
    if (copies > 0)
        PrintCopies(f, copies, file);
}

void KVPrinter::ShowPrintDlg()
{
    DebugMod::Proc trace(20101003);
    ShowDesignDialog(true);
}

void KVPrinter::ShowReportDesignerWindow()
{
    DebugMod::Proc trace(20101004);
    ShowDesignDialog(false);
}

void KVPrinter::ShowDesignDialog(bool printDialog)
{
    // Outside a preview, both canvases take up the stored printer and page values before the
    // dialog opens; a shown preview keeps the set-up it was laid out with.
    if (!Preview()) {
        ApplyPrinterSettings(*mCanvasA);
        ApplyPrinterSettings(*mCanvasB);
    }
    if (!mDoc) {
        ShowPlainError(QStringLiteral("DataSource property is invalid."));
        return;
    }
    bool cancelled = true;
    bool print = false;
    QString file;
    // The dialogs are local to their branches, so their answers are copied out before they are
    // destroyed.
    const auto read = [&](const ReportDesignerDialog& dialog) {
        cancelled = dialog.Cancelled();
        print = dialog.PrintAsked();
        file = dialog.Designer()->PrintFile();
    };
    if (printDialog) {
        PrintDlg dialog;
        dialog.SetDoc(mDoc);
        dialog.setWindowTitle(Preview() ? QStringLiteral("Print Preview") : QStringLiteral("Print"));
        dialog.exec();
        read(dialog);
        dialog.hide();
    } else {
        ReportDesignWindow window;
        window.SetDoc(mDoc);
        window.exec();
        read(window);
    }
    if (cancelled)
        return;
    // The Print button of the printer's properties prints the report as
    // now chosen, from the preview too.
    if (Preview() || print)
        BuildReport(true);
    if (print)
        PrintSavedCopies(this, file);
}

QString KVPrinter::GetPrinterName() const { return mCanvasA->Device(); }

// The rebuild asks for a recalculation, so PreviewDoc skips the wait and builds at once, after
// Cancel as well.
void KVPrinter::ShowPageSetupDlg()
{
    DebugMod::Proc trace(20101005);
    ShowLabelPrintDlg();
    if (Preview())
        PreviewDoc(true, false);
}

void KVPrinter::ShowLabelPrintDlg()
{
    DebugMod::Proc trace(20101006);
    // The stored values are loaded first, so that the dialog starts from them rather than from
    // whatever the canvas last held.
    ApplyPrinterSettings(*mCanvasA);
    // Only a confirmed set-up is kept: Cancel leaves the stored paper,
    // orientation and margins as they were.
    if (mCanvasA->ShowPrinterDialog(ReportCanvas::PageSetupDialog, this))
        SavePrinterSettings(mCanvasA.get());
}

void KVPrinter::PreviewDoc(bool IsRecalcDoc, bool IsImmediate)
{
    DebugMod::Proc trace(20101007);
    if (!Printers::PrinterInstalled()) {
        ShowPlainError(QStringLiteral("No printer is installed."));
        return;
    }
    // Each plain request restarts the wait: requests at 0, 100 and 300 ms give one build at about
    // 700 ms. Without a bound document, or when either flag is set, the build runs immediately.
    if (mDoc && !IsRecalcDoc && !IsImmediate) {
        mUpdateTimer->Stop();
        mUpdateTimer->SetInterval(kPreviewDelay);
        mUpdateTimer->Start();
    } else {
        BuildReport(IsRecalcDoc);
    }
    mCtlA->show();
}

void KVPrinter::UpdateTimer_Timer()
{
    DebugMod::Proc trace(20101008);
    DBCC* dbcc = mDoc ? mDoc->GetDBCC() : nullptr;
    WER::Assert(dbcc && dbcc->DBClass(), QStringLiteral("KVP8273872"));
    // Stopped before the build, so that one request gives one build and the timer does not tick
    // again.
    mUpdateTimer->Stop();
    BuildReport(false);
}

// ---- Layout ---------------------------------------------------------------------------------------

void KVPrinter::UserControl_Resize() { Resize(); }

// Works in twips and converts once at the end. With a height of 3000 and a visible pane of 600,
// the pane sits at 2400 and both canvases fill 0 to 2400. A control lower than the pane puts it at
// 0, which leaves the canvases no height.
void KVPrinter::Resize()
{
    double height = std::round(ScaleHeight());
    const double width = ScaleWidth();
    mWarningMsg->setVisible(mWarningsShown);
    mWarningMsg->Move(0, std::max(0.0, height - mWarningMsg->Height()), width, mWarningMsg->Height());
    if (mWarningsShown)
        height = mWarningMsg->Top();
    const QRect area = Twips::ToPixels(QRectF(0, 0, width, height));
    mCtlA->setGeometry(area);
    mCtlB->setGeometry(area);
}
