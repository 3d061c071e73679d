#pragma once
// Measures how wide and how high a text is in a font, in twips: the
// food-items grid sizes its columns and fits its notes beside the text of a
// cell with it, and the hyperlink label sizes its text the same way.
//
// The measuring font takes only the face and the size of a font it is
// given: bold, italic and the rest stay as they were, so one control
// measures a grid's plain text whatever font a cell shows.

#include <QFont>
#include <QString>

class TextWidthCtl
{
public:
    // Takes the font's face and size when they differ from the control's.
    void SetFont(const QFont& font);
    const QFont& Font() const { return mFont; }
    // The width of the text in the control's font, in twips: its widest line.
    float TextWidth(const QString& text) const { return TextWidthIn(mFont, text); }
    // The height of the text in the control's font, in twips: one line of
    // the font for each line of the text, and one for an empty text.
    float TextHeight(const QString& text) const { return TextHeightIn(mFont, text); }

    static float TextWidthIn(const QFont& font, const QString& text);
    static float TextHeightIn(const QFont& font, const QString& text);

private:
    QFont mFont;
};
