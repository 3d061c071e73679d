#include "controls/TextWidthCtl.h"

#include "platform/Twips.h"

#include <QFontMetricsF>

float TextWidthCtl::TextWidth(const QString& text) const
{
    return static_cast<float>(Twips::FromPixels(QFontMetricsF(mFont).horizontalAdvance(text)));
}
