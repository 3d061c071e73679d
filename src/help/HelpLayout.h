#pragma once
// Places the help folder's controls where their windows design them, in
// twips, and the few texts several of its windows share.

#include "core/Win32API.h"

#include <QRect>
#include <QWidget>

#include <cmath>

namespace HelpLayout {

inline int Pixels(double twips) { return static_cast<int>(std::lround(twips / Win32API::TwipsPerPixel())); }

inline void Place(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height)));
}

inline void SetClientSize(QWidget* window, double width, double height)
{
    window->resize(Pixels(width), Pixels(height));
}

// Disables the window and each control on it; a control that refuses is
// passed over.
inline void DisableAll(QWidget* window)
{
    window->setEnabled(false);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->setEnabled(false);
}

}  // namespace HelpLayout
