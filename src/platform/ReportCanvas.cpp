// The document, its pages and settings, and documents written as blocks.

#include "platform/ReportCanvas.h"

#include "core/KvError.h"
#include "platform/Printers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

// This name stands for the screen. SetDevice takes it in any case without looking for a printer,
// and ColourMode counts it as a device that prints colour.
const QString ReportCanvas::kDisplayDevice = QStringLiteral("Display");
const QString ReportCanvas::kErrorSource = QStringLiteral("ReportCanvas");

// The setters call this before they assign and have no return after it, so they count on
// Err::Raise not coming back. A refused value thus leaves the old setting in force.
void ReportCanvas::RaiseInvalidValue(const QString& what)
{
    Err::Raise(kInvalidPropertyValue, kErrorSource, QStringLiteral("Invalid property value: %1").arg(what));
}

namespace {

constexpr int kPaperA4 = 9;
constexpr int kPaperCustom = 256;
// Fifteen millimetres.
constexpr double kDefaultMargin = 850;
// Screen pictures are taken at this many pixels per inch.
constexpr double kScreenDpi = 96;
// An outline level is a quarter inch; the first of several outline columns
// takes this share of the width.
constexpr double kOutlineLevelIndent = 360;
// With four columns the first takes 0.7 of the width and the other three share the remaining 0.3,
// a tenth each. A row of one cell ignores the share and takes the full width.
constexpr double kOutlineFirstShare = 0.7;
// How far a page's running texts stand from its text area, twips.
constexpr double kFurnitureGap = 120;
// It must stay smaller than kFurnitureGap: the rule then lies 60 twips from the text area, and the
// running text beyond it at 120.
constexpr double kFrameGap = 60;

// "%d" is the page number, "%%" a per cent sign.
QString FurnitureText(const QString& text, int page)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Both characters of a pair are consumed together, so "%%d" gives "%d" and not a per cent
        // sign with the page number. A per cent sign at the end of the text, or before any other
        // character, is copied as it stands.
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (text[i + 1] == QLatin1Char('d')) {
                out += QString::number(page);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

ReportCanvas::ReportCanvas()
    : mPaperSize(kPaperA4)
    , mMarginLeft(kDefaultMargin)
    , mMarginRight(kDefaultMargin)
    , mMarginTop(kDefaultMargin)
    , mMarginBottom(kDefaultMargin)
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point) * kTwipsPerPoint;
    mPaperWidth = mPageWidth = a4.width();
    mPaperHeight = mPageHeight = a4.height();
    // The header font starts equal to the text font but is a copy: a later SetFont does not change
    // it, only SetHeaderFont does.
    mHeaderFont = mFont;
}

ReportCanvas::~ReportCanvas() = default;

// The pixel size is the font size in twips, so one pixel of the font stands for one twip, and what
// QFontMetricsF measures can be added to page positions without conversion: 10 points become 200
// pixels. Hinting is off because it would fit the glyphs to a pixel grid that is not the output's.
// Qt refuses a pixel size of 0, hence the lower bound of 1.
QFont ReportCanvas::QtFontOf(const FontSpec& font)
{
    QFont qt(font.name);
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * kTwipsPerPoint))));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setHintingPreference(QFont::PreferNoHinting);
    return qt;
}

// The drawing operations keep a font as an index into mFonts. mFontSpecs and mFonts run in
// parallel, so both must grow together and nothing may be taken out or reordered while an
// operation still holds an index. An equal font is found again and not added twice.
int ReportCanvas::FontIndex(const FontSpec& font) const
{
    for (size_t i = 0; i < mFontSpecs.size(); ++i) {
        if (mFontSpecs[i] == font)
            return static_cast<int>(i);
    }
    mFontSpecs.push_back(font);
    mFonts.push_back(QtFontOf(font));
    return static_cast<int>(mFonts.size() - 1);
}

// ---- The document ----------------------------------------------------------------------------------------

void ReportCanvas::StartDoc()
{
    AbandonDoc();
    // Set before BeginPage, because that calls the new page handler: a header or margin set there
    // reaches the page through UpdateFurniture, which does nothing while no document is in
    // progress.
    mInProgress = true;
    mOutputError.clear();
    mPreviewPage = 1;
    BeginPage();
}

// Finishes the document and, when an output file is set, writes it; the result is then that of
// Write, with the reason in mOutputError. Without a document in progress it does nothing and
// answers true, so a second call does not write the file again.
bool ReportCanvas::EndDoc()
{
    if (!mInProgress)
        return true;
    // Waiting text and an open table are finished while the document is still in progress.
    // Anything drawn after mInProgress is cleared would reopen the document through
    // EnsureDocument.
    if (!mPending.empty())
        Paragraph();
    if (mTableDef)
        EndTable();
    UpdateFurniture();
    mInProgress = false;
    mPageOpen = false;
    mTableInProgress.reset();
    mPreviewPage = std::clamp(mPreviewPage, 1, std::max(1, PageCount()));
    if (mOutputFile.isEmpty())
        return true;
    const Format format = mOutputFormat == OutputRtf ? Format::Rtf : Format::Html;
    return Write(mOutputFile, format, mOutputError);
}

void ReportCanvas::NewPage()
{
    EnsureDocument();
    // The page being left takes the current settings now. Once BeginPage has added the next page,
    // UpdateFurniture reaches only that one.
    UpdateFurniture();
    BeginPage();
}

// Drops the content and every unfinished piece of it, but keeps the title, the page and text
// settings and the font lists. StartDoc relies on this: a title or margin set beforehand still
// holds for the new document. Clear drops the title as well.
void ReportCanvas::AbandonDoc()
{
    mInProgress = false;
    mPageOpen = false;
    mPages.clear();
    mFlow.clear();
    mPending.clear();
    mTableDef.reset();
    mTableInProgress.reset();
    mRegionPending = false;
    mPreviewPage = 1;
}

void ReportCanvas::Clear()
{
    AbandonDoc();
    mTitle.clear();
}

bool ReportCanvas::IsEmpty() const
{
    if (!mFlow.empty())
        return false;
    // Headers, footers and page rules are not among a page's operations, so a document with
    // nothing but these counts as empty.
    return std::all_of(mPages.begin(), mPages.end(), [](const Page& page) { return page.ops.empty(); });
}

// The upper bound is at least 1 even without pages, since std::clamp needs a lower bound that is
// not above the upper one. The preview page is therefore 1 for an empty document.
void ReportCanvas::SetPreviewPage(int page) { mPreviewPage = std::clamp(page, 1, std::max(1, PageCount())); }

int ReportCanvas::CurrentPage() const { return mInProgress ? PageCount() : mPreviewPage; }

void ReportCanvas::SetZoom(int percent) { mZoom = std::clamp(percent, 5, 800); }

void ReportCanvas::SetZoomMode(int mode)
{
    if (mode != ZoomPercent && mode != ZoomWholePage && mode != ZoomTwoPages)
        RaiseInvalidValue(QStringLiteral("zoom mode %1").arg(mode));
    mZoomMode = mode;
}

void ReportCanvas::SetOutputFormatCode(int code)
{
    if (code != OutputHtml && code != OutputRtf)
        RaiseInvalidValue(QStringLiteral("output format %1").arg(code));
    mOutputFormat = code;
}

void ReportCanvas::EnsureDocument()
{
    // Three cases: a document in progress is left alone, no pages at all start a new document, and
    // a finished one is opened again at its last page, with the position where it stopped.
    if (mInProgress)
        return;
    if (mPages.empty()) {
        StartDoc();
        return;
    }
    // Blocks added to a finished document continue it.
    mInProgress = true;
    mPageOpen = true;
}

ReportCanvas::Furniture ReportCanvas::CurrentFurniture() const
{
    Furniture furniture;
    furniture.header = mHeader;
    furniture.footer = mFooter;
    furniture.font = mHeaderFont;
    furniture.frame = mPageFrame;
    furniture.left = mMarginLeft;
    furniture.right = mMarginRight;
    furniture.top = mMarginTop;
    furniture.bottom = mMarginBottom;
    furniture.lineWidth = mLineWidth;
    furniture.colour = mTextColour;
    return furniture;
}

// Lets a header, footer, margin or frame set in the middle of a page still apply to that page.
// Earlier pages keep the copy they were left with, and after EndDoc a change no longer touches the
// finished pages.
void ReportCanvas::UpdateFurniture()
{
    if (mInProgress && mPageOpen && !mPages.empty())
        mPages.back().furniture = CurrentFurniture();
}

ReportCanvas::Page& ReportCanvas::CurrentPageData()
{
    // This guarantees at least one page, without which back() would be undefined. It also lets the
    // drawing methods be called with no StartDoc before them.
    EnsureDocument();
    return mPages.back();
}

void ReportCanvas::BeginPage()
{
    Page page;
    // The page keeps its own copy of size, paper and orientation, so a later change of these
    // settings shows only from the next page on.
    page.size = QSizeF(mPageWidth, mPageHeight);
    page.paperSize = mPaperSize;
    page.orientation = mOrientation;
    page.furniture = CurrentFurniture();
    mPages.push_back(std::move(page));
    mPageOpen = true;
    mX = TextLeft();
    mY = PageTop();
    // The handler runs once the page is in place and the position is at its top, so it can draw at
    // once. The flag keeps a page begun inside the handler from calling it again without end, and
    // it is reset on an exception too, or later pages would never reach the handler.
    if (mNewPageHandler && !mInNewPageHandler) {
        mInNewPageHandler = true;
        try {
            mNewPageHandler(*this);
        } catch (...) {
            mInNewPageHandler = false;
            throw;
        }
        mInNewPageHandler = false;
    }
}

void ReportCanvas::KeepRoom(double height)
{
    if (mInNewPageHandler)
        return;
    // A block moves to a new page only when something already stands above it. With the bottom at
    // 15000 and mY at 14900, a row of 240 moves on; a block of 20000 at the top of a page stays
    // there, as another page would give it no more room.
    if (mY + height > PageBottom() + kPositionEpsilon && mY > PageTop() + kPositionEpsilon)
        NewPage();
}

void ReportCanvas::AddText(double x, double top, const LaidLine& line, const LineSegment& segment, int angle)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.rect = QRectF(x + segment.x, top, segment.width, line.height);
    // The baseline is a distance down from the top of the rectangle, not a position on the page.
    op.baseline = line.ascent;
    op.text = segment.text;
    op.font = segment.font;
    op.colour = segment.colour;
    op.angle = angle;
    CurrentPageData().ops.push_back(std::move(op));
}

// ---- Printer and page ------------------------------------------------------------------------------------

QString ReportCanvas::Device() const
{
    // The default printer is looked up at the first need and then remembered, so a later change of
    // the default does not move this canvas to another printer. If no name comes back, the next
    // call asks again.
    if (mDevice.isEmpty())
        mDevice = Printers::DefaultPrinter();
    return mDevice;
}

void ReportCanvas::SetDevice(const QString& name)
{
    // The screen is dealt with before the printers are searched, so it can be chosen on a machine
    // without any printer. Either way the colour mode returns to 0, which makes ColourMode ask the
    // new device.
    if (name.compare(kDisplayDevice, Qt::CaseInsensitive) == 0) {
        mDevice = kDisplayDevice;
        mColourMode = 0;
        return;
    }
    const QString printer = Printers::Find(name);
    if (printer.isEmpty())
        RaiseInvalidValue(QStringLiteral("no printer is named '%1'").arg(name));
    mDevice = printer;
    mColourMode = 0;
}

int ReportCanvas::ColourMode() const
{
    if (mColourMode != 0)
        return mColourMode;
    const QString device = Device();
    return device == kDisplayDevice || Printers::PrintsInColour(device) ? ColourOutput : Monochrome;
}

void ReportCanvas::SetCopies(int copies) { mCopies = std::max(1, copies); }

void ReportCanvas::SetPageOrientation(int orientation)
{
    if (orientation != Portrait && orientation != Landscape)
        RaiseInvalidValue(QStringLiteral("orientation %1").arg(orientation));
    // The widths and heights are kept as already turned, and the swap below turns them once more.
    // Without this return, setting Landscape twice would give upright measurements under a
    // landscape setting.
    if (orientation == mOrientation)
        return;
    mOrientation = orientation;
    std::swap(mPaperWidth, mPaperHeight);
    std::swap(mPageWidth, mPageHeight);
}

void ReportCanvas::SetPaperSize(int code)
{
    const QPageSize size = Printers::PageSizeOfPaper(code);
    if (!size.isValid())
        RaiseInvalidValue(QStringLiteral("paper size %1").arg(code));
    QSizeF twips = size.size(QPageSize::Point) * kTwipsPerPoint;
    // Paper sizes come upright and are turned here to match the orientation: A4 is about 11900 by
    // 16840 twips, and in landscape 16840 by 11900. A page size set apart from the paper is
    // replaced as well.
    if (mOrientation == Landscape)
        twips.transpose();
    mPaperSize = code;
    mPaperWidth = mPageWidth = twips.width();
    mPaperHeight = mPageHeight = twips.height();
}

void ReportCanvas::SetPaperBin(int code)
{
    if (code != 0 && Printers::PaperSourceOfBin(code) < 0)
        RaiseInvalidValue(QStringLiteral("paper bin %1").arg(code));
    mPaperBin = code;
}

// A printer takes no margin as wide as its paper: nothing could be printed.
// A page of the canvas's own (the screen) takes any margin.
void ReportCanvas::RefuseMarginBeyondPaper(double twips, double paper, const char* side) const
{
    if (mPrinterPage && twips >= paper)
        RaiseInvalidValue(QStringLiteral("a %1 margin of %2 twips on paper of %3").arg(QLatin1String(side)).arg(twips).arg(paper));
}

void ReportCanvas::SetMarginLeft(double twips)
{
    RefuseMarginBeyondPaper(twips, mPaperWidth, "left");
    mMarginLeft = std::max(0.0, twips);
    UpdateFurniture();
}

void ReportCanvas::SetMarginRight(double twips)
{
    RefuseMarginBeyondPaper(twips, mPaperWidth, "right");
    mMarginRight = std::max(0.0, twips);
    UpdateFurniture();
}

void ReportCanvas::SetMarginTop(double twips)
{
    RefuseMarginBeyondPaper(twips, mPaperHeight, "top");
    mMarginTop = std::max(0.0, twips);
    UpdateFurniture();
}

void ReportCanvas::SetMarginBottom(double twips)
{
    RefuseMarginBeyondPaper(twips, mPaperHeight, "bottom");
    mMarginBottom = std::max(0.0, twips);
    UpdateFurniture();
}

void ReportCanvas::SetPaperWidth(double twips)
{
    // From here on the paper is known by its measurements and no longer by a code. The page
    // follows the paper, so a SetPageWidth that is to differ from it has to come afterwards.
    mPaperSize = kPaperCustom;
    mPaperWidth = mPageWidth = std::max(0.0, twips);
}

void ReportCanvas::SetPaperHeight(double twips)
{
    mPaperSize = kPaperCustom;
    mPaperHeight = mPageHeight = std::max(0.0, twips);
}

void ReportCanvas::SetPageWidth(double twips) { mPageWidth = std::max(0.0, twips); }

void ReportCanvas::SetPageHeight(double twips) { mPageHeight = std::max(0.0, twips); }

void ReportCanvas::SetPageFrameSetting(int frame)
{
    if (frame < FrameNone || frame > FrameBoth)
        RaiseInvalidValue(QStringLiteral("page frame %1").arg(frame));
    mPageFrame = frame;
    UpdateFurniture();
}

QPageLayout ReportCanvas::PageLayout() const
{
    QPageSize size = Printers::PageSizeOfPaper(mPaperSize);
    if (!size.isValid()) {
        QSizeF points(mPaperWidth / kTwipsPerPoint, mPaperHeight / kTwipsPerPoint);
        // QPageLayout wants the upright size and turns it itself, while the stored paper is turned
        // already. A landscape paper of 15840 by 12240 twips is 792 by 612 points and is handed
        // over as 612 by 792.
        if (mOrientation == Landscape)
            points.transpose();
        size = QPageSize(points, QPageSize::Point);
    }
    const QMarginsF margins(mMarginLeft / kTwipsPerPoint, mMarginTop / kTwipsPerPoint, mMarginRight / kTwipsPerPoint,
                            mMarginBottom / kTwipsPerPoint);
    return QPageLayout(size, mOrientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Point);
}

namespace {

// Gives the factor from a layout's unit to twips. A millimetre is 1440 / 25.4, about 56.69 twips,
// so a margin of 15 mm becomes about 850.4. Points leave the switch and take the last line, 20
// twips each.
double TwipsPerUnit(QPageLayout::Unit unit)
{
    constexpr double kTwipsPerInch = 1440.0;
    switch (unit) {
    case QPageLayout::Millimeter:
        return kTwipsPerInch / 25.4;
    case QPageLayout::Inch:
        return kTwipsPerInch;
    case QPageLayout::Pica:
        return kTwipsPerInch / 6.0;
    case QPageLayout::Didot:
        return kTwipsPerInch / 25.4 * 0.376;
    case QPageLayout::Cicero:
        return kTwipsPerInch / 25.4 * 0.376 * 12.0;
    case QPageLayout::Point:
        break;
    }
    return kTwipsPerInch / 72.0;
}

}  // namespace

void ReportCanvas::SetPageLayout(const QPageLayout& layout)
{
    const int code = Printers::PaperOfPageSize(layout.pageSize());
    mOrientation = layout.orientation() == QPageLayout::Landscape ? Landscape : Portrait;
    QSizeF twips = layout.pageSize().size(QPageSize::Point) * kTwipsPerPoint;
    if (mOrientation == Landscape)
        twips.transpose();
    mPaperSize = code > 0 ? code : kPaperCustom;
    mPaperWidth = mPageWidth = twips.width();
    mPaperHeight = mPageHeight = twips.height();
    // The margins are converted from the layout's own unit here: Qt rounds
    // margins it converts to points to whole points, which moved 15 mm typed
    // in the page set-up to 15.2 mm.
    const QMarginsF margins = layout.margins() * TwipsPerUnit(layout.units());
    mMarginLeft = margins.left();
    mMarginRight = margins.right();
    mMarginTop = margins.top();
    mMarginBottom = margins.bottom();
    UpdateFurniture();
}

// ---- Text settings ---------------------------------------------------------------------------------------

void ReportCanvas::SetFont(const FontSpec& font)
{
    if (font.size <= 0)
        RaiseInvalidValue(QStringLiteral("font size %1").arg(font.size));
    mFont = font;
}

void ReportCanvas::SetFontName(const QString& name)
{
    FontSpec font = mFont;
    font.name = name;
    SetFont(font);
}

void ReportCanvas::SetFontSize(double points)
{
    // The change is made on a copy, so mFont stays as it was when SetFont refuses the size.
    FontSpec font = mFont;
    font.size = points;
    SetFont(font);
}

void ReportCanvas::SetFontBold(bool bold) { mFont.bold = bold; }

void ReportCanvas::SetFontItalic(bool italic) { mFont.italic = italic; }

void ReportCanvas::SetHeaderFont(const FontSpec& font)
{
    if (font.size <= 0)
        RaiseInvalidValue(QStringLiteral("font size %1").arg(font.size));
    mHeaderFont = font;
    UpdateFurniture();
}

void ReportCanvas::SetAlignment(int alignment)
{
    if (alignment != AlignLeft && alignment != AlignRight && alignment != AlignCentre && alignment != AlignJustify)
        RaiseInvalidValue(QStringLiteral("alignment %1").arg(alignment));
    mAlignment = alignment;
}

void ReportCanvas::SetHeader(const QString& text)
{
    mHeader = text;
    UpdateFurniture();
}

void ReportCanvas::SetFooter(const QString& text)
{
    mFooter = text;
    UpdateFurniture();
}

// ---- Regions ---------------------------------------------------------------------------------------------

void ReportCanvas::AddRegion(const QString& name, double left, double top, double right, double bottom)
{
    // The region only waits here until CommitRegion puts it on the last page; a second call before
    // that replaces the first. The corners may come in any order.
    mPendingRegion = Region{name, QRectF(QPointF(left, top), QPointF(right, bottom)).normalized()};
    mRegionPending = true;
}

// Answers how many regions the last page has, whether or not one was waiting. Without pages it
// answers 0 and the waiting region is kept for a later call.
int ReportCanvas::CommitRegion()
{
    if (mPages.empty())
        return 0;
    Page& page = mPages.back();
    if (mRegionPending)
        page.regions.push_back(mPendingRegion);
    mRegionPending = false;
    return static_cast<int>(page.regions.size());
}

bool ReportCanvas::SelectRegion(const QString& name)
{
    const auto findOn = [&](const Page& page) -> const Region* {
        for (const Region& region : page.regions) {
            if (region.name.compare(name, Qt::CaseInsensitive) == 0)
                return &region;
        }
        return nullptr;
    };
    // The page in the preview is searched first, so when several pages carry the same name the one
    // being looked at wins; after it the pages are tried from the first. If nothing matches, the
    // earlier selection stays.
    const Region* found = nullptr;
    if (mPreviewPage >= 1 && mPreviewPage <= PageCount())
        found = findOn(mPages[mPreviewPage - 1]);
    for (size_t i = 0; !found && i < mPages.size(); ++i)
        found = findOn(mPages[i]);
    if (!found)
        return false;
    mSelectedRegion = found->rect;
    return true;
}

QString ReportCanvas::RegionAt(double x, double y) const
{
    if (mPreviewPage < 1 || mPreviewPage > PageCount())
        return QString();
    for (const Region& region : mPages[mPreviewPage - 1].regions) {
        const QRectF& r = region.rect;
        // The edges count as inside. A region without a name is passed over, so a named one
        // beneath it can still answer; where named ones overlap, the one added first wins.
        if (x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom() && !region.name.isEmpty())
            return region.name;
    }
    return QString();
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void ReportCanvas::DrawRectangle(double left, double top, double right, double bottom)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.rect = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    op.colour = mFillColour;
    CurrentPageData().ops.push_back(std::move(op));
}

void ReportCanvas::DrawLine(double x1, double y1, double x2, double y2)
{
    AddLine(QPointF(x1, y1), QPointF(x2, y2), mTextColour);
}

void ReportCanvas::AddLine(const QPointF& from, const QPointF& to, const QColor& colour)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.from = from;
    op.to = to;
    op.width = mLineWidth;
    op.colour = colour;
    CurrentPageData().ops.push_back(std::move(op));
}

void ReportCanvas::SetDrawRect(double left, double top, double right, double bottom)
{
    mDrawRect = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

void ReportCanvas::DrawPicture(const QImage& picture)
{
    if (picture.isNull())
        return;
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.rect = mDrawRect;
    // The operation shares a constant picture, so copying the operation does not copy the picture.
    op.image = std::make_shared<const QImage>(picture);
    CurrentPageData().ops.push_back(std::move(op));
}

void ReportCanvas::DrawPicture(const QPicture& picture)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Picture;
    op.rect = mDrawRect;
    op.picture = std::make_shared<const QPicture>(picture);
    CurrentPageData().ops.push_back(std::move(op));
}

// ---- Page furniture --------------------------------------------------------------------------------------

std::vector<ReportCanvas::DrawOp> ReportCanvas::FurnitureOps(const Page& page, int number) const
{
    const Furniture& f = page.furniture;
    const QColor colour = f.colour.isValid() ? f.colour : QColor(Qt::black);
    const double left = f.left;
    const double right = page.size.width() - f.right;
    std::vector<DrawOp> ops;
    const auto rule = [&](double y) {
        DrawOp op;
        op.kind = DrawOp::Kind::Line;
        op.from = QPointF(left, y);
        op.to = QPointF(right, y);
        op.width = f.lineWidth;
        op.colour = colour;
        ops.push_back(std::move(op));
    };
    if (f.frame & FrameBelowHeader)
        rule(f.top - kFrameGap);
    if (f.frame & FrameAboveFooter)
        rule(page.size.height() - f.bottom + kFrameGap);

    const int font = FontIndex(f.font);
    const QFontMetricsF metrics(mFonts[font]);
    const double lineHeight = metrics.height();
    // A running text has up to three parts divided by "|": left, centre and right; more are
    // ignored. "||Page %d" leaves the first two empty and sets only the right one. Between 850 and
    // 11050, a centred text 1200 wide starts at 850 + (10200 - 1200) / 2 = 5350.
    const auto place = [&](const QString& running, double top) {
        const QStringList parts = running.split(QLatin1Char('|'));
        for (int i = 0; i < std::min<int>(3, parts.size()); ++i) {
            const QString text = FurnitureText(parts[i], number);
            if (text.isEmpty())
                continue;
            const double width = metrics.horizontalAdvance(text);
            double x = left;
            if (i == 1)
                x = left + (right - left - width) / 2;
            else if (i == 2)
                x = right - width;
            DrawOp op;
            op.kind = DrawOp::Kind::Text;
            op.rect = QRectF(x, top, width, lineHeight);
            op.baseline = metrics.ascent();
            op.text = text;
            op.font = font;
            op.colour = colour;
            ops.push_back(std::move(op));
        }
    };
    // The header ends 120 twips above the text area: a top margin of 850 and a line of 240 put its
    // top at 490. In a margin too narrow for that it is held at the paper's edge and comes closer
    // to the text.
    place(f.header, std::max(0.0, f.top - kFurnitureGap - lineHeight));
    const double footerTop = page.size.height() - f.bottom + kFurnitureGap;
    // The footer is held on the page in the same way: on a height of 16840 with a bottom margin of
    // 200 its top would be 16760, but a line of 240 moves it up to 16600.
    place(f.footer, std::min(footerTop, std::max(0.0, page.size.height() - lineHeight)));
    return ops;
}

// ---- Documents written as blocks -------------------------------------------------------------------------

void ReportCanvas::AddParagraph(const QString& text)
{
    EnsureDocument();
    Paragraph(text);
    // Half a line between blocks.
    mY += EmptyLineHeight(mFont) / 2;
}

// Each row is kept twice: drawn on the page at once, with cells shortened to their columns, and
// added to mFlow with the full text of its cells.
void ReportCanvas::AddTableRow(const QStringList& cells, int indent, bool heading)
{
    EnsureDocument();
    FontSpec font = mFont;
    font.bold = font.bold || heading;
    const QFont qtFont = QtFontOf(font);
    const QFontMetricsF metrics(qtFont);
    const double lineHeight = EmptyLineHeight(font);
    const double rowHeight = lineHeight * 1.2;
    // Must come before the positions are read, since a new page sets mX and mY afresh.
    KeepRoom(rowHeight);
    const double width = TextRight() - TextLeft();
    const int count = static_cast<int>(cells.size());
    const double levels = std::max(0, indent) * kOutlineLevelIndent;
    const int fontIndex = FontIndex(font);
    double x = TextLeft();
    for (int i = 0; i < count; ++i) {
        double cellWidth = width;
        if (count > 1)
            cellWidth = i == 0 ? width * kOutlineFirstShare : width * (1 - kOutlineFirstShare) / (count - 1);
        // Only the first column is indented, by 360 twips a level, so the columns after it stay
        // aligned across all levels. The indent is taken from the cell's own width and narrows the
        // room for its text.
        const double inset = i == 0 ? levels : 0;
        const double room = std::max(0.0, cellWidth - inset);
        LaidLine line;
        line.height = lineHeight;
        line.ascent = metrics.ascent();
        LineSegment segment;
        segment.text = metrics.elidedText(cells[i], Qt::ElideRight, room);
        segment.width = metrics.horizontalAdvance(segment.text);
        segment.font = fontIndex;
        segment.colour = mTextColour;
        if (!segment.text.isEmpty())
            AddText(x + inset, mY + (rowHeight - lineHeight) / 2, line, segment);
        x += cellWidth;
    }
    mY += rowHeight;
    mX = TextLeft();

    FlowRow row;
    row.heading = heading;
    row.indent = std::max(0, indent);
    for (const QString& cell : cells) {
        FlowCell flowCell;
        flowCell.runs.push_back(FlowRun{cell, false, false, QString(), 0, QColor()});
        row.cells.push_back(std::move(flowCell));
    }
    // Rows that follow each other gather in one outline block; a block of another kind between
    // them makes the next row start a new one.
    if (mFlow.empty() || mFlow.back().kind != FlowBlock::Kind::Outline) {
        FlowBlock block;
        block.kind = FlowBlock::Kind::Outline;
        mFlow.push_back(std::move(block));
    }
    mFlow.back().rows.push_back(std::move(row));
}

void ReportCanvas::AddPicture(const QImage& picture)
{
    EnsureDocument();
    // A null image has no width, and the scale below divides by it.
    if (picture.isNull())
        return;
    const double lineHeight = EmptyLineHeight(mFont);
    // Its size on paper as on the screen, narrowed to the page.
    const double scale = std::min(kTwipsPerInch / kScreenDpi, (TextRight() - TextLeft()) / picture.width());
    int sourceTop = 0;
    // A picture taller than the room left is cut into strips, one to a page. At 800 pixels wide on
    // 10200 twips the scale is 12.75; with 15140 twips free, 1187 of 2000 pixel rows fit and the
    // other 813 go to the next page.
    while (sourceTop < picture.height()) {
        KeepRoom(lineHeight);
        const int rowsLeft = picture.height() - sourceTop;
        // At least one row is taken each time, even when less than a pixel row is free; with 0
        // rows the loop would never end.
        const int rowsFit = std::max(1, static_cast<int>(std::floor((PageBottom() - mY) / scale)));
        const int rows = std::min(rowsLeft, rowsFit);
        DrawOp op;
        op.kind = DrawOp::Kind::Image;
        op.rect = QRectF(TextLeft(), mY, picture.width() * scale, rows * scale);
        op.image = std::make_shared<const QImage>(picture.copy(0, sourceTop, picture.width(), rows));
        CurrentPageData().ops.push_back(std::move(op));
        mY += rows * scale;
        sourceTop += rows;
        if (sourceTop < picture.height())
            NewPage();
    }
    mY += lineHeight / 2;
    mX = TextLeft();
}
