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
//   KVPrinterDocument.cpp  the document report: its sections, headings and texts
//   KVPrinterFoodList.cpp  the food list and the table heading rows
//   KVPrinterNutrientTable.cpp  the nutrient tables: rows, header, fitting
//   KVPrinterNIP.cpp       the nutrition information panel
//   KVPrinterLabel.cpp     the label sheet

#include "platform/UserControl.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class ClockTimer;
class FocusBox;
class KalorvaneCC1;
class LabelSpec;
class QPicture;
class Composition;
class Nutrients;
class PrintGraphsForm;
class RDIS;
class fi;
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

    // ---- The document report (KVPrinterDocument.cpp) ---------------------------------------------
    // The body of a document report: the sections the settings switch on
    // that the document and its window allow, in their fixed order.
    void PrintDocumentReport(ReportCanvas& vp);
    // A section heading in upper case, 1.2 times the font size and bold, on
    // a new page unless it and Following twips fit on this one.
    void PrintHeading(ReportCanvas& vp, const QString& Heading, double Following, bool NoBreak = false) const;
    void PrintSectionHeading(ReportCanvas& vp, const QString& Heading, double Following, bool NoBreak = false) const;
    void PrintDescriptionSection(ReportCanvas& vp) const;
    void PrintMethodSection(ReportCanvas& vp) const;
    void PrintNotesSection(ReportCanvas& vp) const;
    void PrintFoodItemsSection(ReportCanvas& vp) const;
    void PrintAnalysisSummarySection(ReportCanvas& vp);
    // The foods of the document's rows that cannot be found, each once, by
    // the name the row gives (its key when it gives none); and, when there
    // are any, a red paragraph naming them, where a label or an analysis
    // would otherwise show figures without them.
    static QStringList UnfoundFoods(KalorvaneCC1* doc);
    void PrintUnfoundFoods(ReportCanvas& vp) const;
    static QString UnfoundFoodsMessage(const QStringList& foods);
    // The red of every warning a label carries: foods that cannot be
    // found, allergens of unknown status.
    static QColor WarningColour();
    void PrintAllergensSection(ReportCanvas& vp);
    // "Yields 850g   (85% of 1000g)": "" when the yield or its weight is
    // unknown or the yield is exactly 100 %.
    static QString YieldsLine(float yieldWeight, float yieldPercent);
    // "Makes 4 Serves (250g per serve)": "" when either is unknown.
    static QString ServesLine(float serves, float serveWeight);
    // The date line and the user of a label sheet; the accounts "User",
    // "Guest" and "Administrator" give no user.
    void PrintUserAndDate(ReportCanvas& vp, double width = 0) const;
    // The account's name, none for "User", "Guest" and "Administrator" in
    // any case.
    static QString ReportUserName(const QString& account);
    static void PrintParagraph(ReportCanvas& vp, const QString& t);
    static void PrintResultsDisclaimer(ReportCanvas& vp, double width);
    // The switch of a report section of the group "Sections" (default
    // True); every "-" of the name is dropped and blanks trimmed, so the
    // list entry "- EAR" and the key "EAR" read one setting.
    bool IsSectionOn(const QString& section) const;
    // Ten lines of the report font: the room a table section asks for
    // under its heading.
    static double TenLines(const ReportCanvas& vp);

    // ---- Graphs (KVPrinterGraphs.cpp) -------------------------------------------------------------
    // Whether the person has a value of the kind for at least one nutrient.
    bool HasRDIValues() const;
    bool HasEARValues() const;
    bool HasAIValues() const;
    bool HasULValues() const;
    bool HasSDTMinValues() const;
    bool HasSDTMaxValues() const;
    // The report settings "NRVGraphs" and "NRVTables".
    bool IsNRVGraphsOn() const;
    bool IsNRVTablesOn() const;
    void PrintGraphsSection(ReportCanvas& vp);
    // One graph kind: its heading, the graph and the table of the kind.
    void PrintReferenceGraph(ReportCanvas& vp, const QString& mode, int16_t points, const QString& heading,
                             int32_t left, int32_t right, int32_t top);
    void PrintHeadingAllowBreak(ReportCanvas& vp, const QString& heading, double following) const;
    struct GraphStyle {
        bool pie, is2D, is3D, vertical, horizontal;
    };
    // The height of a graph of that style and number of points, twips; a
    // style the rule does not know keeps current.
    static double ReferenceGraphHeight(const GraphStyle& style, int32_t points, double current);
    // The height a graph is drawn at below its heading: a graph taller
    // than the room left on the page is scaled down to it.
    static double FittedGraphHeight(double height, double room);
    // The block of the RDI, energy-ratio and fat-ratio graphs drawn on one
    // shown host form, without headings; and its graph drawing and sizes.
    void PrintGraphsBlock(ReportCanvas& vp);
    void PrintGraphOnHostForm(ReportCanvas& vp, PrintGraphsForm& form, const QString& mode, int16_t points,
                              const QString& heading);
    static double HostFormGraphHeight(const GraphStyle& style, int32_t points, double current);
    // The printable width, at most 8000 twips.
    static int32_t ReportGraphWidth(const ReportCanvas& vp);

    // ---- Ingredient lists (KVPrinterIngredients.cpp) ---------------------------------------------
    // The ingredients with their share of the weight, the ingredient
    // statement, or both, in that order.
    void PrintIngredientList(ReportCanvas& vp, bool showList, bool showStatement, double width) const;
    void PrintIngredientListSection(ReportCanvas& vp, double width) const;
    void PrintFoodListSection(ReportCanvas& vp) const;
    // A share of the weight: two decimals below 5 %, one from 5 %.
    static QString IngredientShareText(float weight, float total);
    // "INGREDIENTS: " in its case, the statement, ".", the characterising
    // components and the appended statements in emphasis; "" for an empty
    // statement.
    static QString IngredientStatementText(QString statement, const QString& cc, QString appended,
                                           bool emphasizeAllergens, int32_t statementCase);

    // The warnings and advisories of the document: "Warning <name>" for
    // each one present or in trace, then "Unknown Status: " and those of
    // unknown status in red; width 0 or more, twips.
    void PrintWarningStatements(ReportCanvas& vp, const QVariant& unused1, const QVariant& unused2, double width) const;
    static void WarningStatementLists(const Nutrients& catalogue, const Composition& totals, QString& warnings,
                                      QString& unknown);

    // ---- Contributions tables (KVPrinterContributions.cpp) ---------------------------------------
    void PrintContributionsByFood(ReportCanvas& vp);
    void PrintContributionsByDayMeal(ReportCanvas& vp);
    // One table of the nutrients of nl after index start that fit across
    // the page; last tells the calling loop where the next table starts.
    void PrintFoodNutrientTable(ReportCanvas& vp, int32_t start, int32_t& last, const QVector<int32_t>& nl) const;
    void PrintDayMealNutrientTable(ReportCanvas& vp, int32_t start, int32_t& last, const QVector<int32_t>& nl) const;
    // 100 x part / total as a whole number; "?" for a missing, negative or
    // non-numeric argument or a total of 0.
    static QString PercentText(const QVariant& part, const QVariant& total);
    static int32_t GetTen();

    // ---- Further food table layouts (KVPrinterFoodTables.cpp) ----------------------------------
    // The table by food under day and meal heading rows.
    void PrintFoodNutrientTableWithHeadings(ReportCanvas& vp, int32_t start, int32_t& last,
                                            const QVector<int32_t>& nl) const;
    // Food, quantity and frequency in their own columns, 800-twip nutrient
    // columns.
    void PrintFoodNutrientColumnsTable(ReportCanvas& vp, int32_t start, int32_t& last,
                                       const QVector<int32_t>& nl) const;
    // The food list as a table: food, quantity, frequency and note.
    void PrintFoodListTable(ReportCanvas& vp, KalorvaneCC1* document) const;

    // ---- Food lists and table heading rows (KVPrinterFoodList.cpp) -------------------------------
    // The document's foods or ingredients: day and meal headings,
    // descriptions and a line per food with its quantity.
    void PrintFoodList(ReportCanvas& vp) const;
    // The shade of every table header row of the food tables.
    static QColor TableShadeColour();
    // A heading inside a table: a blank row, the heading, a blank row; blue
    // on colour output.
    static void AddTableHeadingRow(ReportCanvas& vp, const QString& format, const QString& header,
                                   const QString& text, bool isBold, bool isItalic, bool append);

    // ---- Nutrient tables (KVPrinterNutrientTable.cpp) --------------------------------------------
    // Column flags of a nutrient table.
    enum NutrientColumns : int32_t {
        ColValue = 1, ColPerServe = 2, ColPer100g = 4, ColRDI = 32, ColMinGoal = 64, ColMaxGoal = 128,
        ColGoal = 256, ColAlerts = 512, ColDailyIntake = 1024, ColPer100mlOrAI = 2048, ColUL = 4096,
        ColEAR = 8192, ColSDTMin = 16384, ColSDTMax = 32768,
    };
    // Row-selection flags of a nutrient table.
    enum NutrientRows : int32_t {
        RowRDI = 1, RowMinGoal = 2, RowMaxGoal = 4, RowSummary = 8, RowAll = 16, RowEnergyRatio = 32,
        RowLabel = 128, RowAllergens = 256, RowEAR = 1024, RowAI = 2048, RowUL = 4096, RowSDTMin = 16384,
        RowSDTMax = 32768,
    };
    // The format, header and columns a nutrient table of the bound
    // document gets for the columns asked for.
    struct NutrientTableLayout {
        QString format;
        QString header;
        int32_t columns = 0;
    };
    NutrientTableLayout NutrientTableHeader(int32_t rows, int32_t columns, bool labelStyle) const;
    // Prints the table of the nutrients that qualify, fits its columns,
    // adds its width to tableWidth and prints its notes; nothing when no
    // nutrient qualifies.
    void RenderNutrientTable(ReportCanvas& vp, int32_t rows, int32_t columns, bool labelStyle, double& tableWidth);
    bool IsNutrientInTable(const nutrient& n, int32_t rows, const QVector<int32_t>& labelNutrients) const;
    // The ids of the document's label nutrients, which a table of label rows shows.
    QVector<int32_t> LabelNutrientIds() const;
    // Whether a table of those rows has any row: a section heading stands only over one.
    bool HasNutrientRows(int32_t rows) const;
    QString BuildNutrientRow(const nutrient& n, int32_t columns, bool labelStyle, int32_t& lastParent) const;
    QString BuildAnalysisRow(const nutrient& n, int32_t columns, int32_t& lastParent) const;
    QString BuildLabelRow(const nutrient& n, int32_t columns, int32_t& lastParent) const;
    QString BuildNutrientRowEx(const nutrient& n, int32_t columns, bool labelNames, int32_t& lastParent) const;
    // A value as a label prints it, with its unit.
    QString FormatLabelValue(float value, const nutrient& n, bool labelRounding, bool showRdiPercent) const;
    bool IsLabelEnergy(const nutrient& n) const;
    // A nutrient's reference values and goals for the bound document.
    struct NutrientReferences {
        float ear, ai, rdi, ul, sdtMin, sdtMax, minGoal, maxGoal;
    };
    NutrientReferences ReferencesOf(int32_t nutid) const;
    // The alerts of an analysis row: "<EAR, <RDI, >UL".
    static QString AnalysisAlerts(const nutrient& n, float value, const NutrientReferences& refs);
    // "12%  (8700kJ)", or "12%" without the intake; "" when unknown.
    static QString DailyIntakeCell(float perServe, const nutrient& n, bool withIntake);
    static bool HasColumnFlag(int32_t flags, int32_t mask) { return (flags & mask) != 0; }
    static bool HasRowFlag(int32_t flags, int32_t mask) { return (flags & mask) != 0; }
    // "<~1200" left aligned, ">~1200" right aligned.
    static QString ColumnFormat(int32_t width, bool leftAlign);
    // The layout with every column present and hidden ones 0 wide.
    QString BuildFixedAnalysisHeader() const;
    QString BuildFixedAnalysisFormat(int32_t columns) const;
    // The label options the panel copies from the document's label.
    bool IsShowLessThan() const { return mIsShowLessThan; }
    void SetIsShowLessThan(bool on) { mIsShowLessThan = on; }
    bool IsShowCalories() const { return mIsShowCalories; }
    void SetIsShowCalories(bool on) { mIsShowCalories = on; }

    // ---- The nutrition information panel (KVPrinterNIP.cpp) ---------------------------------------
    // The panel of the label model at the given width, twips: its title
    // block, its nutrient table and the daily-intake footnote; nothing when
    // the panel has no nutrients. It records five of the label's settings.
    void RenderNIP(ReportCanvas& vp, double width);
    void RenderNIPTitle(ReportCanvas& vp, double width);
    void RenderNIPTable(ReportCanvas& vp, double width);
    // The format and header of the panel's table for the columns shown.
    static NutrientTableLayout NIPTableLayout(bool perServe, bool dailyIntake, bool per100ml);
    // The name column: the widest name without trailing blanks, and 180.
    static int32_t NIPNameColumnWidth(const ReportCanvas& vp, const QStringList& names);
    // The widths of value columns 2 to the last; none when the panel is
    // too narrow to share (the columns keep their format's widths).
    static QVector<double> NIPValueColumnWidths(double width, int32_t nameWidth, int columns);
    // Which rows (0 the header) grow by a tenth of a row, given the rule
    // above each row (by row number).
    static QVector<bool> NIPRowsThatGrow(int bodyRows, const QVector<bool>& ruleAbove, bool gridlines);
    // Older panels no report draws: the title block as one cell, the title
    // block as drawn text in a frame, the nutrient table added whole, and a
    // panel from the document's own options and analysis.
    void RenderNIPTitleCell(ReportCanvas& vp, double width);
    void RenderNIPTitleText(ReportCanvas& vp, double width);
    void RenderNIPTableWhole(ReportCanvas& vp, double width);
    void RenderNIPFromAnalysis(ReportCanvas& vp, double width);
    bool IsUseRoundingRules() const { return mIsUseRoundingRules; }
    bool IsShowNIPGridlines() const { return mIsShowNIPGridlines; }
    bool IsShowMMOLS() const { return mIsShowMMOLS; }

    // ---- The label sheet (KVPrinterLabel.cpp) ----------------------------------------------------
    // The label of the bound product in one column as wide as its panel;
    // without a label model the one paragraph "No label specifications
    // defined.".
    void RenderLabelSheet(ReportCanvas& vp);
    // The blocks of the sheet; the sheet passes False, True and the label
    // width, which the writers do not use.
    void RenderCharacterisingComponents(ReportCanvas& vp, bool unused1, bool unused2, double width);
    void RenderAllergenStatements(ReportCanvas& vp, bool unused1, bool unused2, double width);
    void RenderAdvisories(ReportCanvas& vp, bool unused1, bool unused2, double width);
    void RenderPreparationInstructions(ReportCanvas& vp, double width);
    void RenderStorageInstructions(ReportCanvas& vp, double width);
    void RenderLabelFootnotes(ReportCanvas& vp, double width);
    void RenderLabelStatement(ReportCanvas& vp, const QString& text, double width, int32_t unused);
    // The text, a blank when it is not empty, then the sentence and "."
    // when the sentence is not empty.
    static QString AppendSentence(const QString& text, const QString& sentence);
    // The contains and may-contain sentences in one text, as the sheet
    // would print them; and a one-cell table, a little taller than its text.
    QString JoinAllergenSentences() const;
    static void RenderOneCellTable(ReportCanvas& vp, double width);
    // The label model's display settings; the value in brackets without a
    // label model.
    bool IsShowLabelTitle() const;        // (True)
    bool IsShowLabelNIP() const;          // (True)
    bool IsShowLabelIngredients() const;  // (True)
    bool IsShowLabelPreparation() const;  // (True)
    bool IsShowLabelStorage() const;      // (True)
    bool IsShowLabelUserInfo() const;     // (True)
    bool IsShowLabelCC() const;           // (True)
    bool IsShowLabelFootnotes() const;    // (True)
    bool IsShowLabelDescription() const;  // (True)
    bool IsShowLabelAllergens() const;    // (False)
    bool IsShowLabelAdvisories() const;   // (False)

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
    // file: where the PDF printer writes them, as the printer's properties
    // named it; empty asks.
    void PrintCopies(QWidget* f, int32_t copies, const QString& file = QString());
    // The copies the report settings hold, on the saved printer.
    void PrintSavedCopies(QWidget* f, const QString& file);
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
    bool HasReferenceValues(bool (::RDIS::*predicate)(int32_t)) const;
    // The day and meal headings printed so far in a food table.
    struct DayMealHeadings {
        QString day;
        QString meal;
        bool started = false;
        bool indent = false;
    };
    // A row's day and meal heading rows, each when it differs from the last.
    void AddDayMealHeadings(ReportCanvas& vp, fi& items, int16_t row, const QString& format, DayMealHeadings& state,
                            bool capitalise) const;
    // The table by food, or by day and meal.
    void PrintContributionTable(ReportCanvas& vp, int32_t start, int32_t& last, const QVector<int32_t>& nl,
                                bool byFood) const;
    // The contributions section by food or by day and meal.
    void PrintContributions(ReportCanvas& vp, bool byFood);
    // Adds the 1200-twip nutrient columns that fit beside usedWidth and
    // returns last.
    int32_t AddNutrientColumns(const ReportCanvas& vp, int32_t start, const QVector<int32_t>& nl, int32_t usedWidth,
                               QString& format, QString& header) const;

    bool mIsShowLessThan = false;
    bool mIsShowCalories = false;
    bool mIsUseRoundingRules = false;
    bool mIsShowNIPGridlines = false;
    bool mIsShowMMOLS = false;
    // The panel's helpers: whether it has rows, a row's cells, its column
    // widths and its footnote.
    bool HasPanelNutrients() const;
    QString NIPBodyRow(int32_t row) const;
    void FitPanelColumns(ReportCanvas& vp, double width, int32_t rows) const;
    void GrowPanelRows(ReportCanvas& vp, const QVector<bool>& ruleAbove) const;
    void PrintPanelFootnote(ReportCanvas& vp, double width) const;
    // A panel under its title block: nothing without panel nutrients, else
    // the block's spacing, the title block that titleBlock draws and the
    // nutrient table.
    void RenderTitledPanel(ReportCanvas& vp, double width, const std::function<void()>& titleBlock);
    // The nutrient table's start: its layout for the label's columns, the
    // block's spacing, the grid and the separators set.
    NutrientTableLayout StartPanelTable(ReportCanvas& vp) const;
    // After the nutrient table: no spacing, the daily-intake footnote where
    // the column shows, the measure text cleared.
    void EndPanelTable(ReportCanvas& vp, double width) const;
    bool HasLabelModel() const;
    // A display setting of the label model; False where the database
    // holds no such setting.
    bool IsLabelSettingOn(bool (LabelSpec::*setting)() const) const;
    // One block of label text in its spacing; nothing for an empty text.
    static void PrintLabelText(ReportCanvas& vp, const QString& text, bool separators);
    // The same for a text of the label in its case style.
    static void PrintLabelTextInCase(ReportCanvas& vp, QString text, int32_t caseStyle);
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
