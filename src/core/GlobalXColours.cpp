// Colour arithmetic on the program's 24-bit colour values, and the theme
// fonts that controls take from their containers.

#include "core/GlobalX.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/WER.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace GlobalX {

namespace {

int32_t ClampPart(int32_t part) { return part < 0 ? 0 : (part >= 256 ? 255 : part); }

// A grid's cells keep their own fonts; each takes the face and size.
void ApplyFontToGrid(QAbstractItemView* grid, const QString& face, qreal size)
{
    // Cells are written one by one because a font held under a cell's FontRole takes precedence
    // over the font of the grid.
    DebugMod::MarkLine(1190801);
    QAbstractItemModel* model = grid->model();
    if (model && model->rowCount() > 0 && model->columnCount() > 0) {
        // Only top-level rows are visited, as rowCount and index are called without a parent; the
        // children of a tree's items keep their fonts.
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex index = model->index(row, col);
                const QVariant own = model->data(index, Qt::FontRole);
                // Starting from the cell's own font, or the grid's where it has none, keeps bold,
                // italic and the like; only face and size are replaced.
                QFont cellFont = own.isValid() ? own.value<QFont>() : grid->font();
                cellFont.setFamily(face);
                cellFont.setPointSizeF(size);
                model->setData(index, cellFont, Qt::FontRole);
            }
        }
    }
    QFont gridFont = grid->font();
    if (!SameText(gridFont.family(), face))
        gridFont.setFamily(face);
    if (gridFont.pointSizeF() != size)
        gridFont.setPointSizeF(size);
    grid->setFont(gridFont);
}

}  // namespace

// Parts are not checked, and one above 255 spills into the next: RGB(300, 0, 0) is 300, which
// splits into red 44 and green 1. Use ClampedRGB for computed parts.
int32_t RGB(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }

QColor ToQColor(int32_t colour)
{
    int32_t red = 0, green = 0, blue = 0;
    bool isSystem = false;
    SplitRGB(colour, red, green, blue, isSystem);
    return isSystem ? QColor() : QColor(red, green, blue);
}

// Transparency is dropped, and an invalid QColor gives 0 (black), so a system colour does not
// survive ToQColor and back.
int32_t FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

void SplitRGB(int32_t colour, int32_t& red, int32_t& green, int32_t& blue, bool& isSystemColour)
{
    DebugMod::Proc trace(1190100);
    // Division truncates toward zero, so -1 splits into red 255 only.
    red = colour & 255;
    // For 1971210, 1971210 / 256 is 7700, whose low byte is green 20; 1971210 / 65536 is blue 30,
    // and the low byte of the whole is red 10.
    green = (colour / 256) & 255;
    blue = (colour / 65536) & 255;
    // 0x8000000F divides to -127, whose low byte is 129, so it counts as a system colour.
    isSystemColour = ((colour / 16777216) & 255) != 0;
    if (isSystemColour) {
        red = -1;
        green = -1;
        blue = -1;
    }
}

int32_t GetRed(int32_t colour)
{
    DebugMod::Proc trace(1190200);
    int32_t red = 0, green = 0, blue = 0;
    bool isSystem = false;
    SplitRGB(colour, red, green, blue, isSystem);
    return red;
}

int32_t GetGreen(int32_t colour)
{
    DebugMod::Proc trace(1190300);
    int32_t red = 0, green = 0, blue = 0;
    bool isSystem = false;
    SplitRGB(colour, red, green, blue, isSystem);
    return green;
}

int32_t GetBlue(int32_t colour)
{
    DebugMod::Proc trace(1190400);
    int32_t red = 0, green = 0, blue = 0;
    bool isSystem = false;
    SplitRGB(colour, red, green, blue, isSystem);
    return blue;
}

int32_t AdjustColor(int32_t colour, int32_t delta)
{
    DebugMod::Proc trace(1190500);
    int32_t red = 0, green = 0, blue = 0;
    bool isSystem = false;
    SplitRGB(colour, red, green, blue, isSystem);
    // The parts are all -1 here; going on with a delta of 10 would turn the system colour into
    // RGB(9, 9, 9).
    if (isSystem)
        return colour;
    // Each part is clamped by itself, so a large delta can change the hue: (200, 100, 250) moved
    // by 20 gives (220, 120, 255).
    return ClampedRGB(red + delta, green + delta, blue + delta);
}

int32_t ClampedRGB(int32_t red, int32_t green, int32_t blue)
{
    DebugMod::Proc trace(1190600);
    return RGB(ClampPart(red), ClampPart(green), ClampPart(blue));
}

int32_t GetBandedRowColor(const QWidget* grid, int16_t row)
{
    DebugMod::Proc trace(1190700);
    WER::Assert(grid != nullptr, QStringLiteral("GX9898349"));
    if (!grid)
        return 0;
    // Row 0 takes the base colour; the colours come from the grid's palette at the time of the
    // call.
    const QPalette::ColorRole role = row % 2 == 0 ? QPalette::Base : QPalette::AlternateBase;
    return FromQColor(grid->palette().color(role));
}

// Weight, italic and other attributes of the target stay as they are.
void CopyFont(QFont* target, const QFont* source)
{
    DebugMod::Proc trace(1190800);
    WER::Assert(source != nullptr, QStringLiteral("GX878787423"));
    WER::Assert(target != nullptr, QStringLiteral("GX87875473242"));
    if (!source || !target)
        return;
    if (!SameText(target->family(), source->family()))
        target->setFamily(source->family());
    // pointSizeF is -1 for a font sized in pixels; the target then keeps its own size.
    if (target->pointSizeF() != source->pointSizeF() && source->pointSizeF() > 0)
        target->setPointSizeF(source->pointSizeF());
}

void ApplyFont(QWidget* control, const QFont* font)
{
    DebugMod::Proc trace(1190900);
    // This test comes before the assertions, so without visual styles even null arguments pass
    // unnoticed.
    if (!IsThemeActive())
        return;
    WER::Assert(font != nullptr, QStringLiteral("GX878787"));
    WER::Assert(control != nullptr, QStringLiteral("GX8787547"));
    if (!font || !control)
        return;
    const QString face = font->family();
    const qreal size = font->pointSizeF();
    WER::Assert(!face.isEmpty(), QStringLiteral("GX87878721"));

    // Grids are handled before the LOCKFONT test, so that tag does not exempt them.
    if (auto* grid = qobject_cast<QAbstractItemView*>(control)) {
        ApplyFontToGrid(grid, face, size);
        return;
    }
    if (ControlInfo::IsLabel(control) || ControlInfo::IsTextBox(control)) {
        // Case is ignored in all three comparisons. Only labels and text boxes can opt out this
        // way.
        if (SameText(ControlInfo::Tag(control), kLockFont) || SameText(control->objectName(), kMainInstruction)
            || SameText(control->objectName(), kSecondaryInstruction))
            return;
    }
    DebugMod::MarkLine(1190901);
    QFont own = control->font();
    bool changed = false;
    if (!SameText(own.family(), face)) {
        own.setFamily(face);
        control->setFont(own);
        changed = true;
    }
    // A size of its own is kept; it still marks the control as changed.
    if (own.pointSizeF() != size)
        changed = true;
    // A label is refitted to its text even when only the size differs: one at 8 points, given a
    // 9-point font of the same face, keeps its font but is still resized.
    if (changed) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->adjustSize();
    }
}

}  // namespace GlobalX
