#pragma once
// The report control: it lays the document of one document window out as a
// report, shows it in preview, prints it on the printer the user chose, with
// the page set-up and copies stored for the document's template, and shows
// marked-up text on its own. Three hosts use it: the main window (print,
// print preview and page set-up), the label window and the allergen
// statement dialog.
//
// It holds two report canvases in one rectangle: vsPrinterCtlA holds every
// finished report (preview, page count, printing, files), vsPrinterCtlB
// measures a screen view before it is laid out for good. Under them, the
// warnings pane lists what the calculation found doubtful in the document.
//
// A preview request that asks for neither a recalculation nor an immediate
// build waits 400 ms on UpdateTimer, and a new request restarts the wait, so
// a burst of requests builds once; a change of the document never rebuilds
// the report by itself.
//
// Printing checks that the printer the report was laid out on is the one
// the user chose: a report that went to another device is never printed,
// since the wrong printer, the wrong copies or another template's page set-up
// cost paper and trust.
//
// One header; members are defined by topic:
//   KVPrinter.cpp          the control, entry points, preview timer, layout
//   KVPrinterRun.cpp       the report run
//   KVPrinterSettings.cpp  printer, page and report settings
//   KVPrinterPage.cpp      title blocks, footer, new pages, panel width
//   KVPrinterUtils.cpp     the utilities of the report sections, events
//   KVPrinterExport.cpp    the report as text, files and a picture

#include "platform/UserControl.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class ClockTimer;
class FocusBox;
class KalorvaneCC1;
class LabelSpec;
class QPicture;
class ReportCanvas;
class ReportPreview;
class WarningsCtl;
class nutrient;

class KVPrinter : public UserControl
{
    Q_OBJECT
public:
    // How long a deferred preview request waits for more requests.
    static constexpr int kPreviewDelay = 400;
    // The report types.
    enum ReportTypes : int32_t { DocumentReport = 0, LabelSheet = 1, DocumentReportInchBottom = 2 };
    // Screen view: the page on which the content is first measured, and the
    // margins of a screen page, twips.
    static constexpr double kMeasuringPageHeight = 28800;
    static constexpr double kScreenMargin = 50;

    explicit KVPrinter(QWidget* parent = nullptr);
    ~KVPrinter() override;

    // ---- The control's interface (KVPrinter.cpp) -------------------------------------------------
    int32_t ReportType() const { return mReportType; }
    void SetReportType(int32_t New_ReportType) { mReportType = New_ReportType; }
    // Lays a label out for the screen: one page exactly as tall as its content.
    bool IsScreenView() const { return mIsScreenView; }
    void SetIsScreenView(bool New_ScreenView) { mIsScreenView = New_ScreenView; }
    // The pages of the finished report.
    int16_t PageCount() const;
    // The page the preview shows; writing it raises PageChanged, even for
    // the page already shown.
    int16_t PreviewPage() const;
    void SetPreviewPage(int16_t New_PreviewPage);
    // The object name of the document window on the control's form.
    const QString& DataSource() const { return mDataSource; }
    void SetDataSource(const QString& New_DataSource) { mDataSource = New_DataSource; }
    // Prints the report of the bound document: through the print dialog
    // (sections, printer and copies) or, with IsShowDlg False, through the
    // label print dialog (printer and copies).
    void PrintDoc(QWidget* f, bool IsShowDlg = true, bool IsRecalcDoc = true);
    // The print dialog without printing; in preview a confirmed choice
    // rebuilds the preview.
    void ShowPrintDlg();
    // The report design window; in preview a confirmed choice rebuilds it.
    void ShowReportDesignerWindow();
    // The printer vsPrinterCtlA lays out for.
    QString GetPrinterName() const;
    // The page set-up of the printer; the settings are saved whether the
    // user confirms or not, and a preview is rebuilt.
    void ShowPageSetupDlg();
    // The same for label printing, without the rebuild.
    void ShowLabelPrintDlg();
    // Builds the preview at once, or 400 ms after the last of a burst of
    // plain requests while a document window is bound.
    void PreviewDoc(bool IsRecalcDoc = true, bool IsImmediate = false);
    int16_t CurrentPage() const;
    // Reading: whether vsPrinterCtlA is shown. Writing: its preview mode
    // (a preview switched off shows no page and drops a pending rebuild).
    bool Preview() const;
    void SetPreview(bool New_Preview);
    const QString& Title() const { return mTitle; }
    void SetTitle(const QString& t) { mTitle = t; }
    // The nutrients the report tables show: nl[0] is a placeholder (0), the
    // others the chosen ids in catalogue order.
    void GetNutrientList(QVector<int32_t>& nl, bool IsAll, bool IsIncludeRDIsAndGoals) const;
    // ---- The report as text, files and a picture (KVPrinterExport.cpp) ----------------------------
    // Each but Pic builds the report afresh, without recalculating.
    // The current page of vsPrinterCtlA as a picture, as it stands.
    QPicture Pic() const;
    // The report as HTML or RTF text; "" when nothing could be written.
    // The window argument is not read: the text is the bound document's.
    QString HTMLStr(KalorvaneCC1* mDoc = nullptr);
    QString RTFStr(KalorvaneCC1* mDoc = nullptr);
    // The report written to a file; a file not written is reported.
    void SaveAsHTMLFile(const QString& HTMLFIle);
    void SaveAsRTFFile(const QString& RTFFIle);
    // The current page as an enhanced metafile or a Windows metafile.
    void SaveAsEMFFile(const QString& EMFFIle);
    void SaveAsWMFFile(const QString& WMFFIle);
    void SaveAsPDFFile(const QString& PDFFIle);
    bool ShowDesigner() const { return mShowDesigner; }
    void SetShowDesigner(bool B);
    // Binds the document window whose document the report shows.
    void SetDoc(KalorvaneCC1* d);
    KalorvaneCC1* Doc() const { return mDoc; }
    // The settings section of this instance ("" the common ones).
    const QString& RegKey() const { return mRegKey; }
    void SetRegKey(const QString& k) { mRegKey = k; }
    // Shows a marked-up text ("{" and "}" around bold runs) as one page on
    // the screen.
    void PrintText(const QString& t);
    // Selects a printer on a report canvas; a printer that cannot be
    // selected leaves the canvas's device as it was.
    void SetVsPrinterDevice(ReportCanvas& VsPrint, const QString& PrinterName);

    // The document window named by DataSource on the control's form; null
    // when there is none.
    KalorvaneCC1* FindDocumentWindow() const;

    // The parts of the control.
    ReportCanvas& vsPrinterCtlA() const { return *mCanvasA; }
    ReportCanvas& vsPrinterCtlB() const { return *mCanvasB; }
    const ReportCanvas& Canvas() const { return *mCanvasA; }
    ReportPreview* PreviewWidget() const { return mCtlA; }
    ReportPreview* MeasuringWidget() const { return mCtlB; }
    ReportPreview* PreviewOf(const ReportCanvas& canvas) const;
    WarningsCtl* WarningMsg() const { return mWarningMsg; }
    ::FocusBox* FocusBox() const { return mFocusBox; }
    ClockTimer* UpdateTimer() const { return mUpdateTimer; }
    void UpdateTimer_Timer();
    bool WarningsShown() const { return mWarningsShown; }
    // The height the last laid-out report took, twips.
    double MeasuredHeight() const { return mMeasuredHeight; }
    // The label model of the report being built; null between runs.
    LabelSpec* Label() const { return mLabel.get(); }
    // Places the report canvases and the warnings pane.
    void Resize();

    // ---- The report run (KVPrinterRun.cpp) -------------------------------------------------------
    // One report of the bound document; OutputFile "" writes no file,
    // FormatCode 0 HTML, any other RTF.
    void BuildReport(bool IsRecalcDoc, const QString& OutputFile = QString(), int32_t FormatCode = 0);
    void StartReportDocument(ReportCanvas& vp, bool IsRecalcDoc, const QString& OutputFile, int32_t FormatCode,
                             bool Measuring, double PageHeight);
    void RenderReport(ReportCanvas& vp);
    // The page of a document window's food items and totals, under the title
    // block and above the footer of a document report.
    static void FillCanvas(ReportCanvas& canvas, KalorvaneCC1* document);

    // ---- Printer, page and report settings (KVPrinterSettings.cpp) -------------------------------
    // A report setting of the bound document's template: under "Printing\"
    // and the template id (and "\" group), overridden by the same under
    // RegKey when it is set.
    QString GetReportSetting(const QString& group, const QString& key, const QString& Default, int type) const;
    // Writes under RegKey when it is set, else under "Printing\", only there.
    void SaveReportSetting(const QString& group, const QString& key, const QString& value) const;
    // A per-user printer setting: "Printing" overridden by RegKey.
    QString GetPrinterSetting(const QString& group, const QString& key, const QString& Default, int type) const;
    void SavePrinterSetting(const QString& group, const QString& key, const QString& value) const;
    QString GetSavedDeviceName() const;
    void SaveDeviceName(const QString& name) const;
    // Selects the saved printer and applies the saved page values; a value
    // the printer refuses is warned of and passed over.
    void ApplyPrinterSettings(ReportCanvas& vp);
    void SavePrinterSettings(const ReportCanvas* vp) const;

    // ---- Page furniture (KVPrinterPage.cpp) -----------------------------------------------------
    void PrintReportTitle(ReportCanvas& vp) const;
    void PrintLabelSheetTitle(ReportCanvas& vp, bool flag, double width) const;
    // Title (cut to 30 characters and "..." past 35), date, page number.
    void SetReportFooter(ReportCanvas& vp) const;
    // The page frame of each new page, and the second product's vertical
    // "Analysed with" line.
    void DecorateNewPage(ReportCanvas& vp) const;
    // The width of the nutrition information panel, twips.
    int32_t GetNutritionPanelWidth(ReportCanvas& vp) const;
    // The label's case styles, shared with the label itself: 0 lower, 1
    // upper, 2 first letter capital, 3 title case, others as entered. The
    // text is styled in place and returned.
    static QString ApplyCaseStyle(QString& t, int32_t style);

    // ---- Utilities of the report sections (KVPrinterUtils.cpp) -----------------------------------
    // Text sizes in the canvas's font, whole twips, halves to even.
    static int32_t TextHeightOf(const ReportCanvas& vp, const QString& t);
    static int32_t TextWidthOf(const ReportCanvas& vp, const QString& t);
    // Registers the named region from RegionTop down to bottom (-1: the
    // current position); an unnamed one with no content is not registered.
    void MarkRegion(ReportCanvas& vp, const QString& name, double width, double top, double bottom);
    double RegionTop() const { return mRegionTop; }
    // One paragraph; "{" starts and "}" ends a bold run.
    static void PrintMarkedText(ReportCanvas& vp, const QString& t);
    // "|" reference "|" per cent of the reference, empty cells for unknowns.
    static void AppendReferenceCells(QString& row, const nutrient& n, float value, float reference);
    // The zoom by the number of pages: one at 100 %, two side by side,
    // others as whole pages.
    static void SetPreviewZoom(ReportCanvas& vp);
    // Frames the region at a point of the page with the focus box.
    void HighlightRegionAt(ReportCanvas& vp, int32_t x, int32_t y);
    const QString& HighlightedRegion() const { return mHighlightedRegion; }

Q_SIGNALS:
    // The report's pages or the page shown changed.
    void PageChanged();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    // Compares the saved printer with the device the report was laid out
    // on and says so when they differ; true when printing may go on.
    bool IsOnSavedPrinter();
    void PrintCopies(QWidget* f, int32_t copies);
    void ShowDesignDialog(bool printDialog);
    void WarnOfOtherPrinter(const QString& saved, const QString& used, int number, const QString& description) const;
    // The report as text through a file of the temporary folder.
    QString ReportText(const QString& extension, int32_t FormatCode);
    void SaveAsTextFile(const QString& path, int32_t FormatCode);

    int32_t mReportType = DocumentReport;
    bool mIsScreenView = false;
    QString mDataSource;
    QString mTitle;
    QString mRegKey;
    bool mShowDesigner = false;
    bool mWarningsShown = false;
    double mMeasuredHeight = 0;
    // Whether the last report run wrote its output file.
    bool mOutputWritten = false;
    double mRegionTop = 0;
    QString mHighlightedRegion;
    // Cleared when the window goes.
    KalorvaneCC1* mDoc = nullptr;
    std::unique_ptr<LabelSpec> mLabel;
    std::unique_ptr<ReportCanvas> mCanvasA;
    std::unique_ptr<ReportCanvas> mCanvasB;
    ReportPreview* mCtlA;
    ReportPreview* mCtlB;
    WarningsCtl* mWarningMsg;
    ::FocusBox* mFocusBox;
    ClockTimer* mUpdateTimer;
};
