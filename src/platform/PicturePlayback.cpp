/*
 * Draws a picture under a scale that cancels the enlargement Qt applies, and then restores the
 * painter's state.
 */
#include "platform/PicturePlayback.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

namespace PicturePlayback {

void Play(QPainter& painter, const QPicture& picture)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    // A 96 dpi picture on a 1200 dpi device is scaled by 0.08.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

}  // namespace PicturePlayback
