#include "platform/SystemColours.h"

#include "core/GlobalX.h"

#include <QApplication>

namespace SystemColours {

bool IsSystemColour(int32_t colour) { return !GlobalX::ToQColor(colour).isValid(); }

QPalette::ColorRole RoleOf(int32_t colour)
{
    switch (colour & 0xFF) {
    case 5:   // window
        return QPalette::Base;
    case 6:   // window frame
        return QPalette::Shadow;
    case 7:   // menu text
    case 9:   // caption text
    case 19:  // inactive caption text
        return QPalette::WindowText;
    case 8:   // window text
        return QPalette::Text;
    case 12:  // application workspace
        return QPalette::Dark;
    case 17:  // grey text
        return QPalette::PlaceholderText;
    case 13:  // highlight
    case 29:  // menu highlight
        return QPalette::Highlight;
    case 14:  // highlight text
        return QPalette::HighlightedText;
    case 15:  // button face
        return QPalette::Button;
    case 16:  // button shadow
        return QPalette::Mid;
    case 18:  // button text
        return QPalette::ButtonText;
    case 20:  // button highlight
        return QPalette::Light;
    case 21:  // 3D dark shadow
        return QPalette::Shadow;
    case 22:  // 3D light
        return QPalette::Midlight;
    case 23:  // tooltip text
        return QPalette::ToolTipText;
    case 24:  // tooltip background
        return QPalette::ToolTipBase;
    case 26:  // hot-tracked item
        return QPalette::Link;
    default:  // desktop, captions, borders, menus
        return QPalette::Window;
    }
}

QColor Resolve(int32_t colour, const QPalette& palette)
{
    const QColor plain = GlobalX::ToQColor(colour);
    return plain.isValid() ? plain : palette.color(RoleOf(colour));
}

QColor Resolve(int32_t colour) { return Resolve(colour, QApplication::palette()); }

}  // namespace SystemColours
