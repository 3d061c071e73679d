#include "core/UxThemeMod.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace UxThemeMod {

namespace {
const QString kSegoeUI = QStringLiteral("Segoe UI");
const QString kCalibri = QStringLiteral("Calibri");
}  // namespace

bool IsThemed()
{
    DebugMod::Proc trace(120100);
    // The cast gives null when there is no application object or it is not a widget application;
    // testing it first avoids asking for a style without one.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style();
}

namespace {

// The desktop's font standing for a theme font id; false for an id the
// theme does not know.
bool SystemFontOf(int fontId, QFontDatabase::SystemFont& font)
{
    switch (fontId) {
    case kCaptionFont:
    case kSmallCaptionFont:
        font = QFontDatabase::TitleFont;
        return true;
    case kMenuFont:
    case kStatusFont:
    case kMessageBoxFont:
    case kIconTitleFont:
        font = QFontDatabase::GeneralFont;
        return true;
    default:
        font = QFontDatabase::GeneralFont;
        return false;
    }
}

}  // namespace

QString ThemeSysFontName(const QWidget*, int fontId)
{
    DebugMod::Proc trace(120200);
    QFontDatabase::SystemFont font = QFontDatabase::GeneralFont;
    // An unknown id has no face to report, so the result is empty if the assertion returns.
    if (!SystemFontOf(fontId, font)) {
        WER::Assert(false, QStringLiteral("UXT8787281"));
        return QString();
    }
    const QString face = QFontDatabase::systemFont(font).family();
    WER::Assert(!face.isEmpty(), QStringLiteral("UXT8787281"));
    return face;
}

float ThemeSysFontSize(const QWidget* window, int fontId)
{
    DebugMod::Proc trace(120210);
    QFontDatabase::SystemFont id = QFontDatabase::GeneralFont;
    // The result is ignored on purpose: for an unknown id the function has already set the general
    // font.
    SystemFontOf(fontId, id);
    const QFont font = QFontDatabase::systemFont(id);
    if (font.pointSizeF() > 0)
        return static_cast<float>(font.pointSizeF());
    // Qt reports a point size of -1 for a font that was set in pixels. Its pixel size is negated
    // to make a character height: 16 pixels at 96 dots per inch become -16, and so 12 points.
    return FontHeightToPoints(window, -static_cast<float>(font.pixelSize()));
}

float FontHeightToPoints(const QWidget* window, float height)
{
    DebugMod::Proc trace(120220);
    // Stays at 96 when there is neither a window nor a primary screen, which keeps the divisor
    // above zero.
    int pixelsPerInch = 96;
    if (window)
        pixelsPerInch = window->logicalDpiY();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        pixelsPerInch = static_cast<int>(screen->logicalDotsPerInchY());
    return FontHeightToPoints(height, static_cast<float>(pixelsPerInch));
}

// There are 72 points to the inch. The minus sign turns the usual negative height into a positive
// size, so a positive height gives a negative one.
float FontHeightToPoints(float height, float pixelsPerInch) { return -ScaleSingle(height, 72.0f, pixelsPerInch); }

float ScaleSingle(float a, float b, float c) { return a * b / c; }

bool FontExists(const QString& name)
{
    DebugMod::Proc trace(120300);
    return !name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseSensitive);
}

QString DesignedUIFontName(int kind) { return kind == 11 || kind == 12 ? kCalibri : kSegoeUI; }

QStringList FontFallbacks(const QString& face)
{
    // Calibri's metric twin first; then the humanist sans faces Linux
    // desktops ship, closest in width to the designed face.
    if (face.compare(kCalibri, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Carlito"), QStringLiteral("Noto Sans"), QStringLiteral("Open Sans"),
                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (face.compare(kSegoeUI, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Noto Sans"), QStringLiteral("Open Sans"), QStringLiteral("Cantarell"),
                QStringLiteral("Ubuntu"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return {};
}

QString InstalledFace(const QString& face)
{
    DebugMod::Proc trace(120400);
    if (FontExists(face))
        return face;
    for (const QString& standIn : FontFallbacks(face)) {
        if (FontExists(standIn))
            return standIn;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString UIFontName(int kind)
{
    DebugMod::Proc trace(120500);
    return InstalledFace(DesignedUIFontName(kind));
}

// Chosen apart from the face: kinds 11 and 12 share Calibri, yet 12 gets 17 points and 11 falls to
// the default 9.
int UIFontSize(int kind)
{
    switch (kind) {
    case 1:
    case 3:
        return 12;
    case 4:
    case 12:
        return 17;
    default:
        return 9;
    }
}

// Kinds 3 and 4 are white and need a darker background to be readable; a kind not listed is black.
int32_t UITextColour(int kind)
{
    switch (kind) {
    case 1:
        return GlobalX::RGB(0, 51, 153);
    case 3:
    case 4:
        return GlobalX::RGB(255, 255, 255);
    case 8:
        return GlobalX::RGB(50, 50, 50);
    case 9:
        return GlobalX::RGB(0, 102, 204);
    case 10:
        return GlobalX::RGB(51, 153, 255);
    default:
        return GlobalX::RGB(0, 0, 0);
    }
}

int32_t BorderColour() { return GlobalX::RGB(123, 158, 189); }

}  // namespace UxThemeMod
