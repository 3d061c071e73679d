#pragma once
// Measures how wide a text is in a font, in twips: the food-items grid fits
// its marks beside the text of a cell with it.

#include <QFont>
#include <QString>

class TextWidthCtl
{
public:
    void SetFont(const QFont& font) { mFont = font; }
    const QFont& Font() const { return mFont; }
    // The width of the text in the set font, in twips.
    float TextWidth(const QString& text) const;

private:
    QFont mFont;
};
