// Drawing the retained pages: the one painter every renderer goes through,
// onto paged devices (PDF, printers), pictures, images and SVG.

#include "platform/ReportCanvas.h"

#include "platform/PicturePlayback.h"

#include <QBuffer>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>

#include <algorithm>

// Qt describes a paper upright, so the shorter side goes in as the width and the orientation
// carries the turn: 15840 by 12240 twips becomes 612 by 792 points in Landscape. A square page
// counts as Portrait. The margins are zero because the pages are painted from the sheet's corner.
QPageLayout ReportCanvas::QtLayoutOfPage(const QSizeF& twips)
{
    const double shortSide = std::min(twips.width(), twips.height()) / kTwipsPerPoint;
    const double longSide = std::max(twips.width(), twips.height()) / kTwipsPerPoint;
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    const auto orientation = twips.width() > twips.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Pages count from 1. A page outside the document gives a default QSizeF, which counts as empty,
// and that is how PageImage, PagePicture and PageSvg recognise it.
QSizeF ReportCanvas::PageSize(int page) const
{
    if (page < 1 || page > PageCount())
        return QSizeF();
    return mPages[page - 1].size;
}

// The pointers lead into mPages and into the caller's furniture vector, so both must stay alive
// and unchanged while the result is used. Furniture comes last and is therefore painted over the
// page's own content.
std::vector<const ReportCanvas::DrawOp*> ReportCanvas::OpsOfPage(int page, std::vector<DrawOp>& furniture) const
{
    std::vector<const DrawOp*> ops;
    if (page < 1 || page > PageCount())
        return ops;
    const Page& data = mPages[page - 1];
    // This must be filled before any address in it is taken, since assigning to the vector later
    // would leave the pointers dangling.
    furniture = FurnitureOps(data, page);
    ops.reserve(data.ops.size() + furniture.size());
    for (const DrawOp& op : data.ops)
        ops.push_back(&op);
    for (const DrawOp& op : furniture)
        ops.push_back(&op);
    return ops;
}

std::vector<ReportCanvas::PlacedText> ReportCanvas::PageTexts(int page) const
{
    std::vector<PlacedText> texts;
    std::vector<DrawOp> furniture;
    for (const DrawOp* op : OpsOfPage(page, furniture)) {
        if (op->kind == DrawOp::Kind::Text)
            texts.push_back(PlacedText{op->text, op->rect, mFontSpecs[op->font], op->colour, op->angle});
    }
    return texts;
}

// Only the plain space divides words; runs of spaces give no empty entries.
QStringList ReportCanvas::PageWords(int page) const
{
    QStringList words;
    for (const PlacedText& text : PageTexts(page))
        words << text.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words;
}

// The painter is scaled so that drawing operations can be used in page units as they are stored.
// Each axis has its own factor, so a target of other proportions stretches the page. The painter's
// state is put back at the end.
void ReportCanvas::PaintPage(QPainter& painter, int page, const QRectF& target) const
{
    if (page < 1 || page > PageCount())
        return;
    const Page& data = mPages[page - 1];
    // An empty size would divide by zero in the scale below.
    if (data.size.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / data.size.width(), target.height() / data.size.height());
    painter.fillRect(QRectF(QPointF(0, 0), data.size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Read after scaling, so it also includes any transform the caller had set on the painter.
    const double scale = painter.transform().m11();
    // No font has index -1, so the first text sets its font; later texts set one only when the
    // index changes.
    int font = -1;
    std::vector<DrawOp> furniture;
    for (const DrawOp* each : OpsOfPage(page, furniture)) {
        const DrawOp& op = *each;
        switch (op.kind) {
        case DrawOp::Kind::Text:
            if (op.font != font) {
                font = op.font;
                painter.setFont(mFonts[font]);
            }
            painter.setPen(op.colour);
            if (op.angle != 0) {
                // The angle is in tenths of a degree, counter-clockwise, while Qt turns clockwise:
                // 900 becomes rotate(-90). The origin moves to the rectangle's corner first, so
                // the text turns about that point.
                painter.save();
                painter.translate(op.rect.topLeft());
                painter.rotate(-op.angle / 10.0);
                painter.drawText(QPointF(op.from.x(), op.baseline), op.text);
                painter.restore();
            } else {
                painter.drawText(QPointF(op.rect.left(), op.rect.top() + op.baseline), op.text);
            }
            break;
        case DrawOp::Kind::Fill:
            painter.fillRect(op.rect, op.colour);
            break;
        case DrawOp::Kind::Line: {
            QPen pen(op.colour);
            // A line thinner than a pixel of the device is drawn one pixel wide.
            pen.setWidthF(op.width * std::abs(scale) < 1 ? 0 : op.width);
            painter.setPen(pen);
            painter.drawLine(op.from, op.to);
            break;
        }
        case DrawOp::Kind::Image:
            painter.drawImage(op.rect, *op.image);
            break;
        case DrawOp::Kind::Picture: {
            const QRect bounds = op.picture->boundingRect();
            // Empty bounds would divide by zero below.
            if (bounds.isEmpty() || op.rect.isEmpty())
                break;
            painter.save();
            painter.translate(op.rect.topLeft());
            painter.scale(op.rect.width() / bounds.width(), op.rect.height() / bounds.height());
            // Applied after the scale, in the picture's own units, so that the corner of its
            // bounds lands on the corner of the rectangle.
            painter.translate(-bounds.topLeft());
            PicturePlayback::Play(painter, *op.picture);
            painter.restore();
            // Forces the next text to set its font again after the playback.
            font = -1;
            break;
        }
        }
    }
    painter.restore();
}

int ReportCanvas::Render(QPagedPaintDevice& device) const
{
    std::vector<int> everyPage;
    for (int page = 1; page <= PageCount(); ++page)
        everyPage.push_back(page);
    return Render(device, everyPage);
}

// The order holds page numbers from 1 and may repeat them. Each must exist, as they index mPages
// unchecked. The result is the number of sheets painted, 0 when there was nothing to paint or the
// painter could not begin.
int ReportCanvas::Render(QPagedPaintDevice& device, const std::vector<int>& order) const
{
    if (mPages.empty() || order.empty())
        return 0;
    // The layout has to be set before begin, which opens the first sheet.
    device.setPageLayout(QtLayoutOfPage(mPages[order.front() - 1].size));
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const QSizeF size = mPages[order[i] - 1].size;
        if (i > 0) {
            // A layout applies to the page started after it, so it goes before newPage.
            device.setPageLayout(QtLayoutOfPage(size));
            device.newPage();
        }
        // The page's size in device dots: 12240 twips at 600 dots per inch make 5100.
        const QRectF target(0, 0, size.width() * device.logicalDpiX() / kTwipsPerInch,
                            size.height() * device.logicalDpiY() / kTwipsPerInch);
        PaintPage(painter, order[i], target);
    }
    painter.end();
    return static_cast<int>(order.size());
}

QImage ReportCanvas::PageImage(int page, double dpi) const
{
    const QSizeF size = PageSize(page);
    if (size.isEmpty() || dpi <= 0)
        return QImage();
    // At least one pixel each way, so that a tiny page still gives a valid image; 12240 twips at
    // 96 dpi make 816 pixels.
    const QSize pixels(std::max(1, qRound(size.width() * dpi / kTwipsPerInch)),
                       std::max(1, qRound(size.height() * dpi / kTwipsPerInch)));
    QImage image(pixels, QImage::Format_RGB32);
    // An inch is 0.0254 metres, so 96 dpi is stored as 3780 dots per metre.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

QPicture ReportCanvas::PagePicture(int page) const
{
    QPicture picture;
    const QSizeF size = PageSize(page);
    if (size.isEmpty())
        return picture;
    // A picture in points: other programs scale it as they draw it.
    const QRectF target(0, 0, size.width() / kTwipsPerPoint, size.height() / kTwipsPerPoint);
    // Fixes the bounds to the whole page, whatever part of it the drawing covers.
    picture.setBoundingRect(target.toRect());
    QPainter painter(&picture);
    PaintPage(painter, page, target);
    painter.end();
    return picture;
}

QByteArray ReportCanvas::PageSvg(int page) const
{
    const QSizeF size = PageSize(page);
    if (size.isEmpty())
        return QByteArray();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSizeF points = size / kTwipsPerPoint;
    // The size is rounded to whole points while the view box keeps the exact one.
    generator.setSize(points.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), points));
    generator.setResolution(72);
    generator.setTitle(mTitle);
    QPainter painter(&generator);
    PaintPage(painter, page, QRectF(QPointF(0, 0), points));
    // The generator completes the SVG when the painter ends, so the buffer may be read only after
    // this.
    painter.end();
    return buffer.data();
}
