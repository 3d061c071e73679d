#pragma once
// Colour values with a high byte are the desktop's system colours (the low
// byte names which one). They have no parts of their own: before anything is
// painted with one, it becomes the colour of the matching role of the
// palette in force, so controls follow the desktop's style.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace SystemColours {

// The system colours the controls use by name.
constexpr int32_t ButtonFace = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t ButtonShadow = static_cast<int32_t>(0x80000010u);
constexpr int32_t WindowBackground = static_cast<int32_t>(0x80000005u);
constexpr int32_t WindowText = static_cast<int32_t>(0x80000008u);
constexpr int32_t DarkShadow3D = static_cast<int32_t>(0x80000015u);

// True for a value that names a system colour.
bool IsSystemColour(int32_t colour);
// The palette role standing for a system colour's index; an index the
// desktop has no role for takes the window background.
QPalette::ColorRole RoleOf(int32_t colour);
// The colour to paint with: a plain colour as it is, a system colour as its
// role in the palette.
QColor Resolve(int32_t colour, const QPalette& palette);
// The same, in the application's palette.
QColor Resolve(int32_t colour);

}  // namespace SystemColours
