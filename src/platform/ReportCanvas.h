#pragma once
// The report canvas: every printed report, label sheet, preview and exported
// file of the program is drawn by it. A report is written into it the way a
// pen moves down a page: paragraphs, runs of text, tables, rectangles, lines
// and pictures are laid out at the current position as they are given, page
// breaks happen where the page is full, and each new page first raises the
// new-page handler so the report can decorate it. What is laid out is kept
// as a retained document: pages of drawing operations in twips (1440 to the
// inch), together with the document's paragraphs and tables for the HTML and
// RTF writers.
//
// Text is laid out once, with unhinted font metrics, and every renderer only
// draws the retained pages (the preview, the printer, PDF, PNG, picture, SVG,
// EMF and WMF): the screen, the paper and the files break lines and pages
// alike. The report font "Arial" resolves through fontconfig to the
// metric-compatible Liberation Sans.
//
// Files are written to a temporary file in their folder and renamed into
// place, so a failed write leaves no half-written file and keeps an older one
// of that name. Text written into HTML and RTF is escaped.
//
// Values the reports pass and the meaning each has here:
// - zoom modes: 0 the zoom per cent, 1 the whole page, 2 two pages side by side;
// - page frames (drawn on a page as it is finished): 0 none, 1 a rule above
//   the footer, 2 a rule below the header, 3 both rules;
// - alignment (paragraphs, the placement of tables, and table cell setting
//   31): 0 left (tables at the left margin), 1 right, 6 centred (text and
//   tables), 7 justified (tables at the left margin);
// - table borders: 0 none, 4 a box around the table, 7 a box with rules
//   between the rows and between the columns (table setting 19 and the rule
//   above a row switch parts of them off);
// - table formats: one entry per column, separated by the column separator:
//   "<" left, ">" right, "^" centred, "~" keeps the cell's text on one line
//   (cut with "..." when the column is too narrow) where other cells wrap, then
//   the width in twips (an entry without a width fits its text); a closing
//   ";" (or row separator) ends the format;
// - rich text in table cells: "{\b text}" bold, "{\i text}" italic,
//   "{\b\i text}" both, "{text}" plain; the braces and marks are not printed;
// - table cell settings: see TableSetting;
// - colour mode 2 is colour output, any other value monochrome; the mode
//   follows the device until one is set;
// - output file formats: 1 HTML, 4 RTF, written when the document ends;
// - device "Display" lays the document out for the screen: the page is the
//   paper width and height that were set, and printing goes to the default
//   printer.

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class DocxDocument;
class QFont;
class QPagedPaintDevice;
class QPainter;
class QPicture;
class QPrinter;
class QSaveFile;
class QWidget;

class ReportCanvas
{
public:
    static constexpr double kTwipsPerInch = 1440.0;
    static constexpr double kTwipsPerPoint = 20.0;
    // The device that lays the document out for the screen.
    static const QString kDisplayDevice;

    enum class Format { Html, Rtf, Pdf };
    enum OutputFormat { OutputHtml = 1, OutputRtf = 4 };
    enum ColourMode { Monochrome = 1, ColourOutput = 2 };
    enum ZoomMode { ZoomPercent = 0, ZoomWholePage = 1, ZoomTwoPages = 2 };
    enum PageFrame { FrameNone = 0, FrameAboveFooter = 1, FrameBelowHeader = 2, FrameBoth = 3 };
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 6, AlignJustify = 7 };
    enum TableBorder { BorderNone = 0, BorderBox = 4, BorderGrid = 7 };
    enum Orientation { Portrait = 0, Landscape = 1 };
    // The kinds of printer dialog: printer set-up, page set-up, and print
    // (which answers whether the user confirmed).
    enum PrinterDialogKind { PrinterSetupDialog = 0, PageSetupDialog = 1, PrintDialog = 2 };
    // Settings of the table being defined, read and written with TableCell
    // and SetTableCell by row (0 the header row, 1 the first body row) and
    // column (1 the first); -1 as row or column stands for every one.
    enum TableSetting {
        CellRowCount = 1,    // read: the number of body rows
        CellColCount = 2,    // read: the number of columns
        CellText = 3,        // a cell's text (with its rich-text groups)
        CellColWidth = 4,    // a column's width, twips
        CellBold = 5,        // a row's or cell's text in bold
        CellFontSize = 6,    // a row's or cell's font size, points
        CellRowHeight = 7,   // a row's height, twips: read gives the height it takes
        CellItalic = 8,      // a row's or cell's text in italic
        CellRuleAbove = 9,   // False switches off the rule above a row (border 7)
        CellColumnRules = 19,  // table-wide: 0 draws no rules between the columns
        CellTextColour = 21,   // a cell's text colour (QColor or a Windows colour value)
        CellAlign = 31,        // a cell's alignment (the alignment values above)
        CellFitColumn = 32,    // True widens the column to its widest text as the table ends
    };

    // A font of the report.
    struct FontSpec {
        QString name = QStringLiteral("Arial");
        double size = 10;  // points
        bool bold = false;
        bool italic = false;
        bool operator==(const FontSpec&) const = default;
    };
    // A text as a page shows it.
    struct PlacedText {
        QString text;
        QRectF box;  // twips
        FontSpec font;
        QColor colour;
        int angle = 0;  // tenths of a degree, counter-clockwise
    };

    ReportCanvas();
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    // ---- The document ---------------------------------------------------------------------------

    // Starts a new document on its first page, dropping what was laid out;
    // the page and text settings stay.
    void StartDoc();
    // Finishes the document and writes the output file when one is set;
    // false (with OutputError) when the file could not be written.
    bool EndDoc();
    // Finishes the page and starts the next one.
    void NewPage();
    // Drops the document in progress.
    void AbandonDoc();
    bool IsDocInProgress() const { return mInProgress; }
    // Empties the document and its title; the settings stay.
    void Clear();
    bool IsEmpty() const;

    int PageCount() const { return static_cast<int>(mPages.size()); }
    // The page the preview shows, from 1.
    int PreviewPage() const { return mPreviewPage; }
    void SetPreviewPage(int page);
    // While a document is laid out, the page being laid out; otherwise the
    // page the preview shows.
    int CurrentPage() const;
    // While False, the preview shows no page.
    bool PreviewMode() const { return mPreviewMode; }
    void SetPreviewMode(bool on) { mPreviewMode = on; }
    int Zoom() const { return mZoom; }
    void SetZoom(int percent);
    int ZoomMode() const { return mZoomMode; }
    void SetZoomMode(int mode);

    const QString& Title() const { return mTitle; }
    void SetTitle(const QString& title) { mTitle = title; }
    // The file EndDoc writes, in the output format (1 HTML, 4 RTF); an empty
    // name writes none.
    const QString& OutputFile() const { return mOutputFile; }
    void SetOutputFile(const QString& path) { mOutputFile = path; }
    int OutputFormatCode() const { return mOutputFormat; }
    void SetOutputFormatCode(int code);
    const QString& OutputError() const { return mOutputError; }

    // Called at the start of every page, before anything is drawn on it.
    using NewPageHandler = std::function<void(ReportCanvas&)>;
    void SetNewPageHandler(NewPageHandler handler) { mNewPageHandler = std::move(handler); }

    // ---- Printer and page -----------------------------------------------------------------------

    // The printer the document is for, one of Printers::Names(), or
    // "Display"; an unknown name raises error 380 and changes nothing.
    QString Device() const;
    void SetDevice(const QString& name);
    int Copies() const { return mCopies; }
    void SetCopies(int copies);
    // 1 collates the copies, 0 does not.
    int Collate() const { return mCollate ? 1 : 0; }
    void SetCollate(int collate) { mCollate = collate != 0; }
    // The pages a print dialog chose (0 and 0: every page); the pages that
    // a print sends out.
    int FromPage() const { return mFromPage; }
    int ToPage() const { return mToPage; }
    void SetPrintRange(int from, int to)
    {
        mFromPage = std::max(0, from);
        mToPage = mFromPage > 0 ? std::max(mFromPage, to) : 0;
    }
    int PagesToPrint() const;
    // The file the program's PDF printer writes; empty: it asks for one.
    const QString& PrintFile() const { return mPrintFile; }
    void SetPrintFile(const QString& path) { mPrintFile = path; }
    int PageOrientation() const { return mOrientation; }
    void SetPageOrientation(int orientation);
    // The paper as the stored settings code it (1 Letter, 9 A4 and the
    // rest); an unknown code raises error 380.
    int PaperSize() const { return mPaperSize; }
    void SetPaperSize(int code);
    int PaperBin() const { return mPaperBin; }
    void SetPaperBin(int code);
    double MarginLeft() const { return mMarginLeft; }
    double MarginRight() const { return mMarginRight; }
    double MarginTop() const { return mMarginTop; }
    double MarginBottom() const { return mMarginBottom; }
    // On printer pages a margin as wide as the paper (or as tall, for the
    // top and bottom) raises error 380 and changes nothing.
    void SetMarginLeft(double twips);
    void SetMarginRight(double twips);
    void SetMarginTop(double twips);
    void SetMarginBottom(double twips);
    // The paper; setting it makes a custom paper and the page the same size.
    double PaperWidth() const { return mPaperWidth; }
    double PaperHeight() const { return mPaperHeight; }
    void SetPaperWidth(double twips);
    void SetPaperHeight(double twips);
    // The page the document is laid out on (pages begun from now on).
    double PageWidth() const { return mPageWidth; }
    double PageHeight() const { return mPageHeight; }
    void SetPageWidth(double twips);
    void SetPageHeight(double twips);
    // The mode set, or else the device's: the screen, the PDF file and a
    // colour printer print colour, a printer that prints grey only does
    // not. Choosing a device drops a mode that was set.
    int ColourMode() const;
    void SetColourMode(int mode) { mColourMode = mode; }
    // True lays the document out on the printer's paper, False on a page of
    // its own (the screen).
    bool PrinterPage() const { return mPrinterPage; }
    void SetPrinterPage(bool on) { mPrinterPage = on; }
    int PageFrameSetting() const { return mPageFrame; }
    void SetPageFrameSetting(int frame);
    // Lines and table rules, twips.
    double LineWidth() const { return mLineWidth; }
    void SetLineWidth(double twips) { mLineWidth = twips < 0 ? 0 : twips; }
    // Height a screen page is given beyond its content, twips; the report
    // adds it when it measures a screen page.
    double AdditionalHeight() const { return mAdditionalHeight; }
    void SetAdditionalHeight(double twips) { mAdditionalHeight = twips; }
    // Around the pages in the preview.
    const QColor& BackgroundColour() const { return mBackground; }
    void SetBackgroundColour(const QColor& colour) { mBackground = colour; }
    // The paper, orientation and margins as a page layout of Qt.
    QPageLayout PageLayout() const;
    void SetPageLayout(const QPageLayout& layout);

    // ---- Text -----------------------------------------------------------------------------------

    // Ends the paragraph with the text: the text given since the last
    // paragraph and this one are laid out as one paragraph. An empty text
    // with nothing before it prints an empty line.
    void Paragraph(const QString& text = QString());
    // Text that does not end the paragraph.
    void Text(const QString& text);
    const FontSpec& Font() const { return mFont; }
    void SetFont(const FontSpec& font);
    void SetFontName(const QString& name);
    void SetFontSize(double points);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    // The second font: that of the running header and footer.
    const FontSpec& HeaderFont() const { return mHeaderFont; }
    void SetHeaderFont(const FontSpec& font);
    const QColor& TextColour() const { return mTextColour; }
    void SetTextColour(const QColor& colour) { mTextColour = colour; }
    // Rectangles are filled with it.
    const QColor& FillColour() const { return mFillColour; }
    void SetFillColour(const QColor& colour) { mFillColour = colour; }
    int Alignment() const { return mAlignment; }
    void SetAlignment(int alignment);
    // Tenths of a degree, counter-clockwise: a turned paragraph is one line
    // drawn from the current position and moves it nowhere.
    int TextAngle() const { return mTextAngle; }
    void SetTextAngle(int tenths) { mTextAngle = tenths; }
    double SpaceBefore() const { return mSpaceBefore; }
    void SetSpaceBefore(double twips) { mSpaceBefore = twips < 0 ? 0 : twips; }
    double SpaceAfter() const { return mSpaceAfter; }
    void SetSpaceAfter(double twips) { mSpaceAfter = twips < 0 ? 0 : twips; }
    // Running texts in three parts split by "|" (left, centre, right); "%d"
    // is the page number and "%%" a per cent sign. A page shows the values
    // in force when it is finished.
    const QString& Header() const { return mHeader; }
    void SetHeader(const QString& text);
    const QString& Footer() const { return mFooter; }
    void SetFooter(const QString& text);
    double CurrentX() const { return mX; }
    void SetCurrentX(double twips) { mX = twips; }
    double CurrentY() const { return mY; }
    void SetCurrentY(double twips) { mY = twips; }

    // ---- Measuring ------------------------------------------------------------------------------

    // Measures the text as a paragraph at the current position with the
    // current font and spacings, as Paragraph would lay it out: printed
    // there, it takes exactly the measured height.
    void SetMeasureText(const QString& text);
    const QString& MeasureText() const { return mMeasureText; }
    double MeasuredWidth() const { return mMeasured.width(); }
    double MeasuredHeight() const { return mMeasured.height(); }
    // Left, top, right and bottom of the measured paragraph, twips.
    const QRectF& MeasuredRect() const { return mMeasured; }
    // A text's width and height in the current font, twips.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // ---- Drawing --------------------------------------------------------------------------------

    // Fills the rectangle with the fill colour.
    void DrawRectangle(double left, double top, double right, double bottom);
    void DrawLine(double x1, double y1, double x2, double y2);
    // The rectangle pictures are drawn into.
    void SetDrawRect(double left, double top, double right, double bottom);
    const QRectF& DrawRect() const { return mDrawRect; }
    void DrawPicture(const QImage& picture);
    void DrawPicture(const QPicture& picture);

    // ---- Tables ---------------------------------------------------------------------------------

    // Starts a table definition: AddTable collects its rows, the settings
    // apply to it, and EndTable draws it. Outside a definition AddTable
    // draws its rows at once.
    void StartTable();
    void EndTable();
    bool IsTableDefined() const;
    // Adds the rows of a format, a header (one row) and a body (rows split
    // by the row separator) with the shades of the header row and of the
    // body rows (an invalid colour or black: no shade). Without append a new
    // table starts and shows its header row when the header is not empty;
    // with it the rows continue the table in progress.
    void AddTable(const QString& format, const QString& header, const QString& body,
                  const QColor& headerShade = QColor(), const QColor& bodyShade = QColor(), bool append = false);
    QChar ColumnSeparator() const { return mColumnSeparator; }
    QChar RowSeparator() const { return mRowSeparator; }
    void SetTableSeparators(QChar column, QChar row);
    // Two characters: the column separator, then the row separator.
    void SetTableSeparators(const QString& separators);
    // Rows about to be added to the table in progress that must stand on
    // one page (a heading and the first row under it), that many rows of a
    // line each in the current font: when they do not fit below the current
    // position, the table goes on on the next page, its header row shown
    // again, as a table that runs over.
    void KeepTableRowsTogether(int rows);
    int TableBorderStyle() const { return mTableBorder; }
    void SetTableBorderStyle(int style);
    QVariant TableCell(int setting, int row = -1, int col = -1) const;
    // Raises an error outside a table definition.
    void SetTableCell(int setting, int row, int col, const QVariant& value);

    // ---- Regions --------------------------------------------------------------------------------

    // Registers a named rectangle of the current page; CommitRegion files it
    // and answers how many regions the page holds.
    void AddRegion(const QString& name, double left, double top, double right, double bottom);
    int CommitRegion();
    // Selects the region of that name (without regard to case) on the page
    // the preview shows, or else on any page; its rectangle is then
    // SelectedRegion.
    bool SelectRegion(const QString& name);
    const QRectF& SelectedRegion() const { return mSelectedRegion; }
    // The name of the region at a point of the page the preview shows; ""
    // when none holds it.
    QString RegionAt(double x, double y) const;

    // ---- The retained pages and their renderers ------------------------------------------------

    // A page's size, twips; pages count from 1.
    QSizeF PageSize(int page) const;
    // The texts of a page in drawing order, and its words.
    std::vector<PlacedText> PageTexts(int page) const;
    QStringList PageWords(int page) const;
    // Draws the page scaled into the target rectangle of the painter.
    void PaintPage(QPainter& painter, int page, const QRectF& target) const;
    // Draws every page on the device, one device page a page; the number of
    // pages drawn.
    int Render(QPagedPaintDevice& device) const;
    // The pages of order, one after the other (page numbers from 1).
    int Render(QPagedPaintDevice& device, const std::vector<int>& order) const;
    QImage PageImage(int page, double dpi) const;
    QPicture PagePicture(int page) const;
    QByteArray PageSvg(int page) const;

    QString Html() const;
    QString Rtf() const;
    // The document's paragraphs and tables appended to the end of a Word
    // document, with their bold and italic runs; the heading rows of food
    // lists in bold.
    void AppendTo(DocxDocument& document) const;
    // Writes the whole document; false with a reason when the file could not
    // be written, and the file of that name is left as it was.
    bool Write(const QString& path, Format format, QString& error) const;
    bool WritePagePng(int page, const QString& path, double dpi, QString& error) const;
    // One page as an enhanced metafile or a Windows metafile.
    bool WriteEmf(int page, const QString& path, QString& error) const;
    bool WriteWmf(int page, const QString& path, QString& error) const;
    // A picture as a PNG file, written the same way.
    static bool WritePng(const QImage& picture, const QString& path, QString& error);

    // ---- Printing -------------------------------------------------------------------------------

    // Prints the finished document on the device with the copies and
    // collation set, without a dialog; the "PDF file" printer asks for the
    // file's name. False when nothing was printed.
    bool PrintDoc(QWidget* parent = nullptr);
    // One of the printer dialogs; a confirmed one gives the document its
    // printer, copies, collation, paper and margins (the page set-up: its
    // paper, orientation and margins, the dialog opening on those in use).
    // True when confirmed; a cancelled one changes nothing.
    bool ShowPrinterDialog(int kind, QWidget* parent = nullptr);
    // The print dialog, then the document printed when it is confirmed.
    bool Print(QWidget* parent = nullptr);
    // The page setup dialog; without a printer it says "No printer is
    // installed." and changes nothing.
    void PageSetup(QWidget* parent = nullptr);

    // ---- Documents written as blocks ------------------------------------------------------------

    // A wrapped paragraph, continuing the document (started when none is).
    void AddParagraph(const QString& text);
    // One row of an outline: rows that follow each other make one table, its
    // first column taking most of the width; indent counts levels.
    void AddTableRow(const QStringList& cells, int indent = 0, bool heading = false);
    // A picture at its screen size, narrowed to the page and run over as
    // many pages as it needs.
    void AddPicture(const QImage& picture);

    // ---- The document's blocks ------------------------------------------------------------------

    // The document's paragraphs and tables as they were drawn, which the
    // HTML, RTF and Word writers write: each run in its font, each table
    // with its columns, its rules and its rows as tall and its cells broken
    // into lines as the pages show them.
    struct FlowRun {
        QString text;
        bool bold = false;
        bool italic = false;
        QString font;      // the font's name and size (points) it was drawn in
        double size = 0;
        QColor colour;     // the text's colour; invalid for the usual black
    };
    struct FlowCell {
        std::vector<FlowRun> runs;
        int align = AlignLeft;
        // The cell's text line by line as it was drawn (a table's cells).
        QStringList lines;
    };
    struct FlowRow {
        std::vector<FlowCell> cells;
        bool header = false;
        bool heading = false;  // an outline row in bold
        int indent = 0;
        QColor shade;
        bool ruleAbove = true;  // a grid's rule above the row
        double height = 0;      // twips, as drawn (a table's rows)
    };
    struct FlowBlock {
        enum class Kind : uint8_t { Paragraph, Table, Outline };
        Kind kind = Kind::Paragraph;
        std::vector<FlowRun> runs;
        int align = AlignLeft;
        std::vector<double> widths;  // table columns, twips
        std::vector<bool> oneLine;   // the columns whose cells keep to one line
        std::vector<FlowRow> rows;
        int border = BorderNone;  // a table's borders and whether its grid rules the columns
        bool columnRules = true;
    };
    const std::vector<FlowBlock>& Blocks() const { return mFlow; }
    // The runs of a cell with a line break ("\n") where each of its drawn
    // lines after the first starts, in place of the blank the line broke at.
    static std::vector<FlowRun> RunsInDrawnLines(const FlowCell& cell);

private:
    // A run of text in one font and colour.
    struct Run {
        QString text;
        FontSpec font;
        QColor colour;
    };
    // The drawing operations of a page, twips.
    struct DrawOp {
        enum class Kind : uint8_t { Text, Fill, Line, Image, Picture };
        Kind kind = Kind::Text;
        QRectF rect;      // text: its box; fill, image, picture: the target
        QPointF from, to; // line
        double baseline = 0;  // text: from the box's top
        QString text;
        int font = 0;     // index into mFonts
        QColor colour;
        double width = 0; // line
        int angle = 0;
        // Shared: a page holds thousands of operations, few of them pictures.
        std::shared_ptr<const QImage> image;
        std::shared_ptr<const QPicture> picture;
    };
    struct Region {
        QString name;
        QRectF rect;
    };
    // What is drawn around a page's content as it is finished.
    struct Furniture {
        QString header, footer;
        FontSpec font;
        int frame = 0;
        double left = 0, right = 0, top = 0, bottom = 0;
        double lineWidth = 0;
        QColor colour;
    };
    struct Page {
        QSizeF size;
        int paperSize = 0;
        int orientation = 0;
        std::vector<DrawOp> ops;
        std::vector<Region> regions;
        Furniture furniture;
    };

    // A laid-out line of a paragraph or cell, positions from the text's left.
    struct LineSegment {
        double x = 0;
        double width = 0;
        QString text;
        int font = 0;
        QColor colour;
    };
    struct LaidLine {
        double x = 0;       // where the line starts
        double ink = 0;     // where its text starts, alignment included
        double width = 0;   // its natural width
        double height = 0;
        double ascent = 0;
        std::vector<LineSegment> segments;
    };

    // A table's column and cells.
    struct Column {
        int align = AlignLeft;
        bool oneLine = false;
        double width = -1;  // twips; -1 fits the text
        bool fit = false;
    };
    struct Cell {
        QString text;
        QVariant bold, italic, fontSize, colour, align;
    };
    struct TableRow {
        std::vector<Cell> cells;
        bool header = false;
        QColor shade;
        QVariant bold, italic, fontSize;
        double height = -1;  // -1: the height its text takes
        bool ruleAbove = true;
    };
    struct Table {
        std::vector<Column> columns;
        std::vector<TableRow> rows;  // the header row first when there is one
        bool hasHeader = false;
        int border = BorderNone;
        bool columnRules = true;
    };

    // The source of the errors the canvas raises.
    static const QString kErrorSource;
    // The error a value the property does not take raises.
    static constexpr int kInvalidPropertyValue = 380;
    [[noreturn]] static void RaiseInvalidValue(const QString& what);
    // On printer pages, a margin at least as wide (or tall) as the paper
    // raises error 380.
    void RefuseMarginBeyondPaper(double twips, double paper, const char* side) const;

    // Comparisons of positions allow for sums of fractional twips.
    static constexpr double kPositionEpsilon = 0.01;

    // The font of Qt a font of the report is drawn with: sized in pixels
    // of one twip, unhinted.
    static QFont QtFontOf(const FontSpec& font);
    // The page layout of Qt for a page of that size, without margins.
    bool ShowPageSetup(QWidget* parent);
    static QPageLayout QtLayoutOfPage(const QSizeF& twips);

    // ReportCanvas.cpp: pages and the document.
    void EnsureDocument();
    void BeginPage();
    void FinishPage();
    Furniture CurrentFurniture() const;
    void UpdateFurniture();
    Page& CurrentPageData();
    double PageTop() const { return mMarginTop; }
    double PageBottom() const { return mPageHeight - mMarginBottom; }
    double TextLeft() const { return mMarginLeft; }
    double TextRight() const { return mPageWidth - mMarginRight; }
    // Starts a new page when the height does not fit below the current
    // position and something stands on the page already.
    void KeepRoom(double height);
    int FontIndex(const FontSpec& font) const;
    void AddText(double x, double top, const LaidLine& line, const LineSegment& segment, int angle = 0);
    // A line of the line width on the current page.
    void AddLine(const QPointF& from, const QPointF& to, const QColor& colour);
    // The running texts and frame rules of a page, drawn as it is finished.
    std::vector<DrawOp> FurnitureOps(const Page& page, int number) const;
    // The page's own drawing operations and then its furniture's.
    std::vector<const DrawOp*> OpsOfPage(int page, std::vector<DrawOp>& furniture) const;

    // ReportCanvasText.cpp: laying text out.
    std::vector<LaidLine> LayOutRuns(const std::vector<Run>& runs, double firstLeft, double left, double right,
                                     int alignment, bool oneLine) const;
    double EmptyLineHeight(const FontSpec& font) const;
    void PlaceParagraph(const std::vector<Run>& runs);
    void PlaceTurnedParagraph(const std::vector<Run>& runs);
    QRectF MeasureRuns(const std::vector<Run>& runs) const;
    static std::vector<FlowRun> FlowRunsOf(const std::vector<Run>& runs);

    // ReportCanvasTables.cpp: formats, rich text and drawing tables.
    std::vector<Column> ParseFormat(const QString& format) const;
    QStringList SplitCells(const QString& row) const;
    std::vector<Run> CellRuns(const Table& table, const TableRow& row, const Cell& cell, int col) const;
    double ColumnWidthOf(const Table& table, int col) const;
    // A row's cells laid out once, each line placed within its cell (from
    // the cell's left padding), for measuring and drawing alike.
    std::vector<std::vector<LaidLine>> LayOutRow(const Table& table, int rowIndex) const;
    static double HeightOfRow(const std::vector<std::vector<LaidLine>>& cells);
    // The runs in a font small enough for their widest word to fit the
    // width, never below kSmallestHeadingSize; as they are when it fits.
    std::vector<Run> WordsFittedTo(std::vector<Run> runs, double width) const;
    static constexpr double kSmallestHeadingSize = 4;  // points
    double NaturalRowHeight(const Table& table, int rowIndex) const;
    double RowHeightOf(const Table& table, int rowIndex) const;
    void FitColumns(Table& table) const;
    // Draws the rows at the current position; a page break repeats the
    // header row of headerSource.
    // A row of a table as it was drawn: its height and each cell's lines.
    struct DrawnRow {
        double height = 0;
        std::vector<QStringList> lines;
    };
    std::vector<DrawnRow> DrawTableRows(const Table& table, const Table* headerSource);
    void DrawRow(const Table& table, int rowIndex, const std::vector<std::vector<LaidLine>>& cells, double left,
                 double top, double height);
    void DrawRowRules(const Table& table, int rowIndex, double left, double top, double height, bool firstOnPage);
    void DrawBoxRule(double left, double top, double right, double bottom);
    // Where a table of that width stands: at the left margin, or centred or
    // at the right as the alignment places it.
    double TableLeft(double width) const;
    // The header row of headerSource at the top of a new page; its height.
    double RepeatHeaderRow(const Table& headerSource, double left);
    FlowBlock FlowTableOf(const Table& table, const std::vector<DrawnRow>& drawn) const;
    void AddFlowTable(const Table& table, const std::vector<DrawnRow>& drawn, bool continues);
    TableRow& RowAt(int row);
    const TableRow* RowAt(int row) const;

    // ReportCanvasFiles.cpp: a file written under a temporary name and
    // renamed into place.
    static bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error);
    // Commits a file written under a temporary name; false with the reason
    // (and the temporary file dropped) when any of it was not written.
    static bool CommitFile(QSaveFile& file, QString& error);

    // ReportCanvasMetafiles.cpp: an EMF or WMF file of one page.
    template <typename Metafile>
    bool WriteMetafile(int page, const QString& path, QString& error) const;

    // ReportCanvasPrint.cpp
    void ApplyToPrinter(QPrinter& printer) const;
    void TakeFromPrinter(const QPrinter& printer, bool withPaper);
    bool PrintOn(QPrinter& printer) const;
    bool PrintToPdfFile(QWidget* parent) const;
    std::vector<int> PrintOrder(int copies, bool collate, int fromPage, int toPage) const;
    bool WritePrintedPdf(const QString& path, const std::vector<int>& order) const;
    bool WritePdfPages(const QString& path, const std::vector<int>& order, QString& error) const;

    // The state of the document.
    bool mInProgress = false;
    bool mPageOpen = false;
    std::vector<Page> mPages;
    std::vector<FlowBlock> mFlow;
    // The fonts the pages are drawn with; a text names its font by index.
    mutable std::vector<QFont> mFonts;
    mutable std::vector<FontSpec> mFontSpecs;
    std::vector<Run> mPending;
    QString mTitle;
    QString mOutputFile;
    // The file the printer's properties chose for the PDF printer.
    QString mPrintFile;
    int mOutputFormat = OutputHtml;
    QString mOutputError;
    NewPageHandler mNewPageHandler;
    bool mInNewPageHandler = false;
    int mPreviewPage = 1;
    bool mPreviewMode = true;
    int mZoom = 100;
    int mZoomMode = ZoomPercent;

    // Printer and page.
    mutable QString mDevice;  // empty: the default printer, looked up when first asked
    int mCopies = 1;
    bool mCollate = true;
    int mFromPage = 0;
    int mToPage = 0;
    int mOrientation = Portrait;
    int mPaperSize;
    int mPaperBin = 0;
    double mMarginLeft, mMarginRight, mMarginTop, mMarginBottom;
    double mPaperWidth, mPaperHeight;
    double mPageWidth, mPageHeight;
    int mColourMode = 0;  // 0: the device's
    bool mPrinterPage = true;
    int mPageFrame = FrameNone;
    double mLineWidth = 0;
    double mAdditionalHeight = 0;
    QColor mBackground = Qt::white;

    // Text.
    FontSpec mFont;
    FontSpec mHeaderFont;
    QColor mTextColour = Qt::black;
    QColor mFillColour = Qt::black;
    int mAlignment = AlignLeft;
    int mTextAngle = 0;
    double mSpaceBefore = 0;
    double mSpaceAfter = 0;
    QString mHeader, mFooter;
    double mX = 0, mY = 0;
    QString mMeasureText;
    QRectF mMeasured;

    // Drawing, tables, regions.
    QRectF mDrawRect;
    QChar mColumnSeparator = QLatin1Char('|');
    QChar mRowSeparator = QLatin1Char(';');
    int mTableBorder = BorderNone;
    std::unique_ptr<Table> mTableDef;
    // The table the last AddTable continued or started, for appended rows.
    std::unique_ptr<Table> mTableInProgress;
    Region mPendingRegion;
    bool mRegionPending = false;
    QRectF mSelectedRegion;
};
