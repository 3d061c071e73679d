#pragma once
// The desktop's look: whether styles are active, the theme's system fonts,
// and the faces, sizes and colours of the program's text kinds. The program
// was designed around "Segoe UI" and "Calibri"; where the desktop lacks a
// face, the nearest installed one stands in for it.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace UxThemeMod {

// Theme system font ids.
constexpr int kCaptionFont = 801;
constexpr int kSmallCaptionFont = 802;
constexpr int kMenuFont = 803;
constexpr int kStatusFont = 804;
constexpr int kMessageBoxFont = 805;
constexpr int kIconTitleFont = 806;

// True when a widget style is in force; false on any failure.
bool IsThemed();
// The face of the theme font with that id; an unknown id is a fatal
// assertion (UXT8787281). The window is not used.
QString ThemeSysFontName(const QWidget* window, int fontId);
// Points of the theme font with that id on the window's screen (the
// primary screen when there is no window). An unknown id is not checked: it
// gives the desktop's general font.
float ThemeSysFontSize(const QWidget* window, int fontId);
// Points of a logical font height at the window's vertical dots per inch: a
// negative height (the character height in pixels, the usual form) gives a
// positive size.
float FontHeightToPoints(const QWidget* window, float height);
float FontHeightToPoints(float height, float pixelsPerInch);
// a x b / c in single precision.
float ScaleSingle(float a, float b, float c);
// True when the face is installed under exactly that name.
bool FontExists(const QString& name);

// The face the program was designed with for a text kind: "Calibri" for the
// kinds 11 and 12, "Segoe UI" for every other kind.
QString DesignedUIFontName(int kind);
// The installed faces that stand in for a designed one, best first.
QStringList FontFallbacks(const QString& face);
// The face itself when installed, else its first installed stand-in, else
// the desktop's general font.
QString InstalledFace(const QString& face);
// The installed face for a text kind.
QString UIFontName(int kind);
// Points: 12 for the kinds 1 and 3, 17 for 4 and 12, 9 for every other kind.
int UIFontSize(int kind);
// The text colour of a kind (GlobalX colour value).
int32_t UITextColour(int kind);
// The colour lists and prompts draw their borders in: RGB(123, 158, 189).
int32_t BorderColour();

}  // namespace UxThemeMod
