// One page as an enhanced metafile (EMF) or a Windows metafile (WMF),
// written through libUEMF: real metafiles with the page's text, lines,
// rectangles and pictures, in twips (1440 logical units to the inch), that
// other programs open.

#include "platform/ReportCanvas.h"

#include "platform/PicturePlayback.h"

#include <QPainter>
#include <QPicture>
#include <QTemporaryFile>
#include <QTransform>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include <cstdlib>
#include <memory>

namespace {

// Pictures of a page drawn as vectors go into a metafile as images of this
// resolution.
constexpr double kMetafilePictureDpi = 150;

// libUEMF is a C library that allocates with malloc, so its blocks have to go back through free,
// not delete. Owned is for the helper blocks that stay with the caller; records handed to Append
// are not wrapped, as the library frees those itself.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

U_COLORREF ColourRefOf(const QColor& colour)
{
    // An unset colour is drawn black. Metafile colours carry no transparency, so alpha is dropped.
    const QColor c = colour.isValid() ? colour : QColor(Qt::black);
    return colorref_set(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                        static_cast<uint8_t>(c.blue()));
}

// An image as the device-independent bitmap metafiles carry.
struct MetafileBitmap {
    // pixels holds size bytes and info describes them. A null info means the conversion failed,
    // and it is what both Image methods test before they use the rest.
    Owned<char> pixels;
    uint32_t size = 0;
    Owned<U_BITMAPINFO> info;
    int width = 0, height = 0;
};

MetafileBitmap BitmapOf(const QImage& image)
{
    MetafileBitmap bitmap;
    // RGBA_to_DIB reads bytes in the order red, green, blue, alpha. This format has that order on
    // any machine, whereas Qt's 32-bit formats depend on the byte order.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    bitmap.width = rgba.width();
    bitmap.height = rgba.height();
    char* pixels = nullptr;
    PU_RGBQUAD table = nullptr;
    int entries = 0;
    // The last two arguments ask for no colour table, which 32-bit pixels do not need, and for the
    // rows turned upside down. That fits the positive height in the header below, which means a
    // bitmap stored from the bottom row up; if one changes without the other, pictures stand on
    // their heads.
    if (RGBA_to_DIB(&pixels, &bitmap.size, &table, &entries, reinterpret_cast<const char*>(rgba.constBits()),
                    rgba.width(), rgba.height(), static_cast<int>(rgba.bytesPerLine()), U_BCBM_COLOR32, 0, 1) != 0)
        return bitmap;
    bitmap.pixels.reset(pixels);
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(rgba.width(), rgba.height(), 1, U_BCBM_COLOR32, U_BI_RGB,
                                                           bitmap.size, 0, 0, 0, 0);
    // Set last, so that info is there only when the pixels are. The table is null at 32 bits,
    // which free accepts.
    bitmap.info.reset(bitmapinfo_set(header, table));
    std::free(table);
    return bitmap;
}

// The library writes to a file by name: a temporary one, read back whole.
QByteArray ReadMetafileBack(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rounds to the nearest twip, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t MetafileUnits(double value) { return static_cast<int32_t>(std::lround(value)); }

int16_t MetafileUnits16(double value)
{
    // Windows metafile coordinates have 16 bits, so the largest is 32767 twips, about 22.7 inches.
    // A value beyond is held at the limit: 40000 becomes 32767, where a plain cast would wrap to
    // -25536 and throw the shape to the other side of the page.
    return static_cast<int16_t>(std::clamp<long>(std::lround(value), INT16_MIN, INT16_MAX));
}

// ---- EMF -------------------------------------------------------------------------------------------------

class EmfPage {
public:
    // Begin comes first, then the drawing calls in the page's order, then Finish. After a false
    // from Begin nothing else may be called; the destructor clears up whichever of the two library
    // objects was made. A record that fails here does not make Begin false: it is remembered in
    // mOk and comes out in Finish.
    bool Begin(const QString& path, const QSizeF& size)
    {
        if (emf_start(path.toLocal8Bit().constData(), 1 << 16, 1 << 16, &mTrack) != 0 ||
            emf_htable_create(128, 128, &mHandles) != 0)
            return false;
        const int32_t width = MetafileUnits(size.width());
        const int32_t height = MetafileUnits(size.height());
        // These rectangles include their right and bottom edges, hence the 1 taken off.
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(width - 1, height - 1));
        // The frame in hundredths of a millimetre.
        const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(MetafileUnits(size.width() * 2540 / 1440) - 1,
                                                                       MetafileUnits(size.height() * 2540 / 1440) - 1));
        // The reference device is declared as large as the page, with one device unit to the twip.
        // For a page 11906 twips wide that is 11906 units and 210 millimetres, and the frame above
        // ends at 21000 hundredths. A program that works out the scale from these numbers arrives
        // at 1440 units to the inch.
        const U_SIZEL device = sizel_set(width, height);
        const U_SIZEL millimetres = sizel_set(MetafileUnits(size.width() * 25.4 / 1440), MetafileUnits(size.height() * 25.4 / 1440));
        Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0));
        // In this mode a logical unit is a device unit, so the coordinates of the page go in as
        // they are.
        Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        // Without this, text would be drawn on a box of the background colour and cover a shaded
        // row beneath it.
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        // The origins that WriteMetafile passes lie on the baseline at the left of the text, so
        // the alignment has to say the same.
        Append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        return true;
    }

    void Text(const QPointF& origin, const QString& text, const ReportCanvas::FontSpec& font, const QColor& colour,
              int angle)
    {
        SelectFont(font, angle);
        Append(U_EMRSETTEXTCOLOR_set(ColourRefOf(colour)));
        // The library makes the UTF-16 text itself. length counts 16-bit units, not characters,
        // and both the advances and the text record rely on it.
        const QByteArray utf8 = text.toUtf8();
        size_t length = 0;
        Owned<uint16_t> wide(U_Utf8ToUtf16le(utf8.constData(), 0, &length));
        if (!wide || length == 0)
            return;
        // The record carries one advance for each unit. dx_set estimates them from the font's
        // height and weight, not from the real glyphs.
        Owned<uint32_t> advances(dx_set(-MetafileUnits(font.size * ReportCanvas::kTwipsPerPoint),
                                        font.bold ? U_FW_BOLD : U_FW_NORMAL, static_cast<uint32_t>(length)));
        // A rectangle whose right edge lies left of its left edge is empty; it stands for no
        // clipping here and for no bounds in the record below.
        const U_RECTL none = rectl_set(pointl_set(0, 0), pointl_set(-1, -1));
        Owned<char> record(emrtext_set(pointl_set(MetafileUnits(origin.x()), MetafileUnits(origin.y())), static_cast<U_NUM_STR>(length),
                                       2, wide.get(), U_ETO_NONE, none, advances.get()));
        // The text block is copied into the new record, so record keeps its own memory and frees
        // it at the end of the method.
        Append(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 1.0, 1.0, reinterpret_cast<PU_EMRTEXT>(record.get())));
    }

    void Fill(const QRectF& rect, const QColor& colour)
    {
        uint32_t brush = 0;
        Append(createbrushindirect_set(&brush, mHandles, logbrush_set(U_BS_SOLID, ColourRefOf(colour), 0)));
        Append(selectobject_set(brush, mHandles));
        // The null pen keeps the rectangle from getting an outline in whatever pen is current.
        Append(selectobject_set(U_NULL_PEN, mHandles));
        Append(U_EMRRECTANGLE_set(rectl_set(pointl_set(MetafileUnits(rect.left()), MetafileUnits(rect.top())),
                                            pointl_set(MetafileUnits(rect.right()), MetafileUnits(rect.bottom())))));
        // The brush is taken out of use before it is deleted, since an object should not be
        // deleted while it is selected. Line and Finish follow the same order with the pen and the
        // font.
        Append(selectobject_set(U_NULL_BRUSH, mHandles));
        Append(deleteobject_set(&brush, mHandles));
    }

    void Line(const QPointF& from, const QPointF& to, double width, const QColor& colour)
    {
        uint32_t pen = 0;
        // The width is in twips like the coordinates: 20 draws a line one point thick. One that
        // rounds to 0 gives the thinnest line the device has.
        const U_LOGPEN logPen = logpen_set(U_PS_SOLID, point_set(MetafileUnits(width), 0), ColourRefOf(colour));
        Append(createpen_set(&pen, mHandles, logPen));
        Append(selectobject_set(pen, mHandles));
        Append(U_EMRMOVETOEX_set(pointl_set(MetafileUnits(from.x()), MetafileUnits(from.y()))));
        Append(U_EMRLINETO_set(pointl_set(MetafileUnits(to.x()), MetafileUnits(to.y()))));
        Append(selectobject_set(U_BLACK_PEN, mHandles));
        Append(deleteobject_set(&pen, mHandles));
    }

    void Image(const QRectF& rect, const QImage& image)
    {
        MetafileBitmap bitmap = BitmapOf(image);
        if (!bitmap.info)
            return;
        const U_RECTL bounds = rectl_set(pointl_set(MetafileUnits(rect.left()), MetafileUnits(rect.top())),
                                         pointl_set(MetafileUnits(rect.right()), MetafileUnits(rect.bottom())));
        // The whole bitmap, from its corner at 0,0, is stretched over the rectangle. The target is
        // in twips and the source in pixels, so the image's resolution does not matter here.
        Append(U_EMRSTRETCHDIBITS_set(bounds, pointl_set(MetafileUnits(rect.left()), MetafileUnits(rect.top())),
                                      pointl_set(MetafileUnits(rect.width()), MetafileUnits(rect.height())), pointl_set(0, 0),
                                      pointl_set(bitmap.width, bitmap.height), U_DIB_RGB_COLORS, U_SRCCOPY,
                                      bitmap.info.get(), bitmap.size, bitmap.pixels.get()));
    }

    bool Finish()
    {
        // The last font is still selected, so a stock font takes its place before it is deleted.
        if (mFont != 0) {
            Append(selectobject_set(U_SYSTEM_FONT, mHandles));
            Append(deleteobject_set(&mFont, mHandles));
        }
        // The end record has to be the last one appended. emf_finish then fills in the totals of
        // the header, for which it needs the handle table, and writes the file. If any record
        // failed, mOk stops this before anything is written.
        Append(U_EMREOF_set(0, nullptr, mTrack));
        return mOk && emf_finish(mTrack, mHandles) == 0;
    }

    ~EmfPage()
    {
        // Releases the library's memory whether or not Finish was reached; either pointer is still
        // null when Begin stopped early.
        if (mTrack)
            emf_free(&mTrack);
        if (mHandles)
            emf_htable_free(&mHandles);
    }

private:
    void Append(char* record)
    {
        // The 1 hands the record to the library, which frees it once it is appended, so a caller
        // must not use it again. One failure stays in mOk for good, which is why the drawing
        // methods need not check each call.
        if (!record || emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), mTrack, 1) != 0)
            mOk = false;
    }

    void SelectFont(const ReportCanvas::FontSpec& font, int angle)
    {
        // A run of texts in the same font and angle shares one font object. Handle 0 can stand for
        // no font yet, because an enhanced metafile keeps 0 for itself.
        if (mFont != 0 && font == mFontSpec && angle == mAngle)
            return;
        // A face name holds at most 31 characters and its terminator. The
        // converter reads as many bytes as its limit says, whatever the
        // text's length, so it gets the whole terminated text, cut first.
        QString name = font.name.left(31);
        // The limit is on UTF-8 bytes, so a name of accented letters shrinks further: 31 letters
        // of two bytes each are cut to 15, or 30 bytes. Cutting the string and not its bytes keeps
        // such a letter whole.
        while (name.toUtf8().size() > 31)
            name.chop(1);
        const QByteArray face = name.toUtf8();
        Owned<uint16_t> faceName(U_Utf8ToUtf16le(face.constData(), 0, nullptr));
        // A negative height asks for the size of the letters, without the extra room above them:
        // 10 points give -200. The angle goes in twice, for the line and for the letters, in
        // tenths of a degree.
        const U_LOGFONT logFont = logfont_set(-MetafileUnits(font.size * ReportCanvas::kTwipsPerPoint), 0, angle, angle,
                                              font.bold ? U_FW_BOLD : U_FW_NORMAL, font.italic ? 1 : 0, 0, 0,
                                              U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                              U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, faceName.get());
        const U_LOGFONT_PANOSE panose = logfont_panose_set(logFont, nullptr, nullptr, 0, panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        uint32_t handle = 0;
        Append(extcreatefontindirectw_set(&handle, mHandles, nullptr, reinterpret_cast<const char*>(&panose)));
        // The new font is selected before the old one is deleted, so the deleted font is never the
        // current one.
        Append(selectobject_set(handle, mHandles));
        if (mFont != 0)
            Append(deleteobject_set(&mFont, mHandles));
        mFont = handle;
        mFontSpec = font;
        mAngle = angle;
    }

    EMFTRACK* mTrack = nullptr;
    EMFHANDLES* mHandles = nullptr;
    bool mOk = true;
    uint32_t mFont = 0;
    ReportCanvas::FontSpec mFontSpec;
    int mAngle = 0;
};

// ---- WMF -------------------------------------------------------------------------------------------------

class WmfPage {
public:
    // The order of calls is that of EmfPage, and WriteMetafile relies on both classes having the
    // same methods.
    bool Begin(const QString& path, const QSizeF& size)
    {
        if (wmf_start(path.toLocal8Bit().constData(), 1 << 16, 1 << 16, &mTrack) != 0 ||
            wmf_htable_create(128, 128, &mHandles) != 0)
            return false;
        // The header takes the size in inches and the number of units to the inch, which together
        // tell a reader how large the page is meant to be; the records themselves do not say it.
        Owned<U_PAIRF> inches(U_PAIRF_set(static_cast<float>(size.width() / 1440),
                                          static_cast<float>(size.height() / 1440)));
        char* header = U_WMRHEADER_set(inches.get(), 1440);
        // The header has an append function of its own and so goes round Append. Without it there
        // is no usable file, so a failure ends Begin at once.
        if (!header || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), mTrack, 1) != 0)
            return false;
        // In this mode the window set below is stretched over whatever area the showing program
        // picks, so the page's twips serve as coordinates at any size.
        Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        Append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        Append(U_WMRSETWINDOWEXT_set(point16_set(MetafileUnits16(size.width()), MetafileUnits16(size.height()))));
        Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        Append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        return true;
    }

    void Text(const QPointF& origin, const QString& text, const ReportCanvas::FontSpec& font, const QColor& colour,
              int angle)
    {
        SelectFont(font, angle);
        Append(U_WMRSETTEXTCOLOR_set(ColourRefOf(colour)));
        // The Windows metafile carries 8-bit text.
        QByteArray bytes = text.toLatin1();
        // An empty text adds no record, though its font and colour have been set by then and stay
        // set for the next text.
        if (bytes.isEmpty())
            return;
        Append(U_WMRTEXTOUT_set(point16_set(MetafileUnits16(origin.x()), MetafileUnits16(origin.y())), bytes.data()));
    }

    void Fill(const QRectF& rect, const QColor& colour)
    {
        uint32_t brush = 0;
        Append(wcreatebrushindirect_set(&brush, mHandles, U_WLOGBRUSH_set(U_BS_SOLID, ColourRefOf(colour), 0)));
        Append(wselectobject_set(brush, mHandles));
        // A Windows metafile has no stock objects to select, so a pen that draws nothing is made
        // for the purpose; without it the polygon would get an outline.
        uint32_t pen = 0;
        Append(wcreatepenindirect_set(&pen, mHandles, U_PEN_set(U_PS_NULL, 0, ColourRefOf(colour))));
        Append(wselectobject_set(pen, mHandles));
        const U_POINT16 corners[4] = {point16_set(MetafileUnits16(rect.left()), MetafileUnits16(rect.top())),
                                      point16_set(MetafileUnits16(rect.right()), MetafileUnits16(rect.top())),
                                      point16_set(MetafileUnits16(rect.right()), MetafileUnits16(rect.bottom())),
                                      point16_set(MetafileUnits16(rect.left()), MetafileUnits16(rect.bottom()))};
        // The corners run round the rectangle, and the polygon closes itself from the last back to
        // the first.
        Append(U_WMRPOLYGON_set(4, corners));
        Append(wdeleteobject_set(&brush, mHandles));
        Append(wdeleteobject_set(&pen, mHandles));
    }

    void Line(const QPointF& from, const QPointF& to, double width, const QColor& colour)
    {
        uint32_t pen = 0;
        Append(wcreatepenindirect_set(&pen, mHandles,
                                      U_PEN_set(U_PS_SOLID, static_cast<uint16_t>(std::lround(width)), ColourRefOf(colour))));
        Append(wselectobject_set(pen, mHandles));
        Append(U_WMRMOVETO_set(point16_set(MetafileUnits16(from.x()), MetafileUnits16(from.y()))));
        Append(U_WMRLINETO_set(point16_set(MetafileUnits16(to.x()), MetafileUnits16(to.y()))));
        Append(wdeleteobject_set(&pen, mHandles));
    }

    void Image(const QRectF& rect, const QImage& image)
    {
        MetafileBitmap bitmap = BitmapOf(image);
        if (!bitmap.info)
            return;
        // As in the enhanced metafile, the whole bitmap is stretched over the rectangle, but its
        // place and size go through the 16-bit conversion.
        Append(U_WMRSTRETCHDIB_set(point16_set(MetafileUnits16(rect.left()), MetafileUnits16(rect.top())),
                                   point16_set(MetafileUnits16(rect.width()), MetafileUnits16(rect.height())), point16_set(0, 0),
                                   point16_set(static_cast<int16_t>(bitmap.width), static_cast<int16_t>(bitmap.height)),
                                   U_DIB_RGB_COLORS, U_SRCCOPY, bitmap.info.get(), bitmap.size, bitmap.pixels.get()));
    }

    bool Finish()
    {
        // A flag and not the handle tells whether there is a font: handles of a Windows metafile
        // count from 0, so 0 may be a real one.
        if (mHasFont)
            Append(wdeleteobject_set(&mFont, mHandles));
        Append(U_WMREOF_set());
        return mOk && wmf_finish(mTrack) == 0;
    }

    ~WmfPage()
    {
        if (mTrack)
            wmf_free(&mTrack);
        if (mHandles)
            wmf_htable_free(&mHandles);
    }

private:
    void Append(char* record)
    {
        if (!record || wmf_append(reinterpret_cast<U_METARECORD*>(record), mTrack, 1) != 0)
            mOk = false;
    }

    void SelectFont(const ReportCanvas::FontSpec& font, int angle)
    {
        if (mHasFont && font == mFontSpec && angle == mAngle)
            return;
        // Latin-1 has one byte to the letter, so the name can be cut by bytes without splitting
        // one.
        QByteArray face = font.name.toLatin1().left(31);
        Owned<U_FONT> logFont(U_FONT_set(static_cast<int16_t>(-MetafileUnits(font.size * ReportCanvas::kTwipsPerPoint)), 0,
                                         static_cast<int16_t>(angle), static_cast<int16_t>(angle),
                                         font.bold ? U_FW_BOLD : U_FW_NORMAL, font.italic ? 1 : 0, 0, 0,
                                         U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                         U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, face.data()));
        uint32_t handle = 0;
        Append(wcreatefontindirect_set(&handle, mHandles, logFont.get()));
        Append(wselectobject_set(handle, mHandles));
        if (mHasFont)
            Append(wdeleteobject_set(&mFont, mHandles));
        mFont = handle;
        mHasFont = true;
        mFontSpec = font;
        mAngle = angle;
    }

    WMFTRACK* mTrack = nullptr;
    WMFHANDLES* mHandles = nullptr;
    bool mOk = true;
    bool mHasFont = false;
    uint32_t mFont = 0;
    ReportCanvas::FontSpec mFontSpec;
    int mAngle = 0;
};

}  // namespace

// Both metafiles are written from the same walk over the page's drawing.
template <typename Metafile>
bool ReportCanvas::WriteMetafile(int page, const QString& path, QString& error) const
{
    // The page is checked before any file is made, and the target is not touched until the
    // metafile is complete in a scratch file.
    if (page < 1 || page > PageCount()) {
        error = QStringLiteral("The document has no page %1").arg(page);
        return false;
    }
    QTemporaryFile scratch;
    if (!scratch.open()) {
        error = scratch.errorString();
        return false;
    }
    // open has given the file its name; it is closed so that the library can open it by that name.
    // The file stays on disk until scratch goes out of scope, after it has been read back.
    scratch.close();
    bool written = false;
    {
        // The block ends the metafile's life before the scratch file is read. written stays false
        // unless Begin and Finish both succeed.
        Metafile metafile;
        if (metafile.Begin(scratch.fileName(), PageSize(page))) {
            // Declared outside the loop so that it outlives the walk, which uses the drawing
            // operations through pointers.
            std::vector<DrawOp> furniture;
            for (const DrawOp* op : OpsOfPage(page, furniture)) {
                switch (op->kind) {
                case DrawOp::Kind::Text: {
                    // The angle is in tenths of a degree, counter-clockwise, while QTransform
                    // turns clockwise where y grows downwards, hence the minus. The point is
                    // turned first and moved after: with angle 900, the corner at 1000,2000,
                    // from.x 0 and a baseline of 200, the origin is 1200,2000, on a line that
                    // reads upwards. Text that is not turned starts at the rectangle's left edge.
                    QTransform turn;
                    turn.translate(op->rect.left(), op->rect.top());
                    turn.rotate(-op->angle / 10.0);
                    const QPointF origin = op->angle != 0 ? turn.map(QPointF(op->from.x(), op->baseline))
                                                          : QPointF(op->rect.left(), op->rect.top() + op->baseline);
                    metafile.Text(origin, op->text, mFontSpecs[op->font], op->colour, op->angle);
                    break;
                }
                case DrawOp::Kind::Fill:
                    metafile.Fill(op->rect, op->colour);
                    break;
                case DrawOp::Kind::Line:
                    metafile.Line(op->from, op->to, op->width, op->colour);
                    break;
                case DrawOp::Kind::Image:
                    metafile.Image(op->rect, *op->image);
                    break;
                case DrawOp::Kind::Picture: {
                    // The size is in twips, so 2880 by 1440 becomes 300 by 150 pixels. At least
                    // one pixel each way is kept, because a painter cannot draw on an empty image.
                    QImage image((op->rect.size() * kMetafilePictureDpi / kTwipsPerInch).toSize().expandedTo(QSize(1, 1)),
                                 QImage::Format_RGB32);
                    // A new QImage holds undefined pixels, and this format has no transparency, so
                    // what the picture leaves open shows as white paper.
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    const QRect bounds = op->picture->boundingRect();
                    // An empty picture would mean a division by zero; it leaves a white area
                    // instead.
                    if (!bounds.isEmpty()) {
                        // The last call acts first on a point: the picture's corner is moved to
                        // 0,0 and the result is then scaled. A picture at 10,20 of 200 by 100 is
                        // drawn 1.5 times as large on an image of 300 by 150.
                        painter.scale(image.width() / double(bounds.width()), image.height() / double(bounds.height()));
                        painter.translate(-bounds.topLeft());
                        PicturePlayback::Play(painter, *op->picture);
                    }
                    // The painter has to let go of the image before its pixels are read.
                    painter.end();
                    metafile.Image(op->rect, image);
                    break;
                }
                }
            }
            written = metafile.Finish();
        }
    }
    // The library's failures are reported by a single message, whichever step they came from.
    if (!written) {
        error = QStringLiteral("The metafile could not be made");
        return false;
    }
    // The scratch file is read whole and written through the same route as the HTML and RTF, so an
    // older file at path is replaced at once or not at all.
    return WriteFileAtomically(path, ReadMetafileBack(scratch.fileName()), error);
}

bool ReportCanvas::WriteEmf(int page, const QString& path, QString& error) const
{
    // The template is defined in this source file, so these two calls are what instantiates it; a
    // further kind of metafile needs its wrapper here as well.
    return WriteMetafile<EmfPage>(page, path, error);
}

bool ReportCanvas::WriteWmf(int page, const QString& path, QString& error) const
{
    return WriteMetafile<WmfPage>(page, path, error);
}
