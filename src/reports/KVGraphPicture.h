#pragma once
// A graph as a picture: the drawing commands of one chart, recorded at the
// size it was laid out for, that scale into any rectangle. The report
// printer and the Word publisher draw it on their pages; "&Copy" puts it on
// the clipboard as PNG and SVG. The text in it keeps its proportions
// whatever the resolution of the page it is drawn on.

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QSizeF>

class QPainter;
class QRectF;

class KVGraphPicture
{
public:
    // An empty picture: it draws nothing.
    KVGraphPicture() = default;
    // picture was recorded on a canvas of size pixels (at the screen's
    // logical resolution).
    KVGraphPicture(const QPicture& picture, const QSizeF& size);

    bool IsNull() const { return mSize.isEmpty(); }
    // The size the picture was laid out for, in pixels.
    QSizeF Size() const { return mSize; }

    // Draws the picture stretched over the target rectangle (painter units).
    void Draw(QPainter& painter, const QRectF& target) const;
    // The picture on a white ground, the given size in pixels.
    QImage ToImage(const QSize& size) const;
    // The picture as an SVG document of the given size in pixels.
    QByteArray ToSvg(const QSize& size) const;

private:
    QPicture mPicture;
    QSizeF mSize;
};
