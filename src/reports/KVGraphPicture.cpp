/*
 * Replays a recorded picture through one path: Draw maps the recorded size onto a target
 * rectangle, and ToImage and ToSvg only prepare a device and call Draw with a target that fills
 * it.
 */
#include "reports/KVGraphPicture.h"

#include "platform/PicturePlayback.h"

#include <QBuffer>
#include <QPainter>
#include <QRectF>
#include <QSvgGenerator>

KVGraphPicture::KVGraphPicture(const QPicture& picture, const QSizeF& size) : mPicture(picture), mSize(size) {}

void KVGraphPicture::Draw(QPainter& painter, const QRectF& target) const
{
    // Guards the division below, where an empty recorded size would be the divisor.
    if (IsNull() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / mSize.width(), target.height() / mSize.height());
    PicturePlayback::Play(painter, mPicture);
    painter.restore();
}

QImage KVGraphPicture::ToImage(const QSize& size) const
{
    // A size of 0 by 0 still gives a 1 by 1 white image, as Draw returns at once for the empty
    // target.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray KVGraphPicture::ToSvg(const QSize& size) const
{
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Graph"));
    {
        // The painter must end before svg is returned, because the generator finishes its document
        // when painting ends.
        QPainter painter(&generator);
        Draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return svg;
}
