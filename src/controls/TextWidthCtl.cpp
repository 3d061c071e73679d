/*
 * Measures text line by line: the width is that of the widest line, the height is the number of
 * lines times the font's height, and both are worked out in pixels and turned into twips at the
 * end.
 */
#include "controls/TextWidthCtl.h"

#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

void TextWidthCtl::SetFont(const QFont& font)
{
    if (font.family() != mFont.family())
        mFont.setFamily(font.family());
    // A font sized in pixels reports a point size of -1, in which case the old size stays.
    if (font.pointSizeF() != mFont.pointSizeF() && font.pointSizeF() > 0)
        mFont.setPointSizeF(font.pointSizeF());
}

float TextWidthCtl::TextWidthIn(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return static_cast<float>(Twips::FromPixels(widest));
}

float TextWidthCtl::TextHeightIn(const QFont& font, const QString& text)
{
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    return static_cast<float>(Twips::FromPixels(QFontMetricsF(font).height() * static_cast<qreal>(lines)));
}
