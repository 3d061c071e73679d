/*
 * Reads and sets control positions in twips. Move is the one place that writes: a UserControl gets
 * the values directly, while a plain widget stores them in a property and is then set in pixels.
 * The single-edge setters read Geometry, change one value and go through Move.
 */
#include "platform/ControlPlacement.h"

#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The twips a plain widget was last placed at.
const char* const kTwipsProperty = "kvTwipsGeometry";

QRectF FromPixels(const QRect& pixels)
{
    return QRectF(Twips::FromPixels(pixels.x()), Twips::FromPixels(pixels.y()), Twips::FromPixels(pixels.width()),
                  Twips::FromPixels(pixels.height()));
}

// Each stored value holds while the pixels still show it; whoever moved the
// widget since has left the pixels to tell where it is.
QRectF PlainGeometry(const QWidget* control)
{
    const QVariant stored = control->property(kTwipsProperty);
    const QRectF actual = FromPixels(control->geometry());
    if (!stored.isValid())
        return actual;
    const QRectF twips = stored.toRectF();
    const QRect expected = Twips::ToPixels(twips);
    const QRect pixels = control->geometry();
    // Each value is judged alone. At 15 twips a pixel, a left of 100 shows at pixel 7 and reads
    // back as 100; once something else moves the widget to pixel 9, it reads 135, while an
    // untouched width keeps its twips.
    return QRectF(expected.x() == pixels.x() ? twips.left() : actual.left(),
                  expected.y() == pixels.y() ? twips.top() : actual.top(),
                  expected.width() == pixels.width() ? twips.width() : actual.width(),
                  expected.height() == pixels.height() ? twips.height() : actual.height());
}

}  // namespace

namespace ControlPlacement {

QRectF Geometry(const QWidget* control)
{
    if (const auto* own = qobject_cast<const UserControl*>(control))
        return QRectF(own->Left(), own->Top(), own->Width(), own->Height());
    return PlainGeometry(control);
}

double Left(const QWidget* control) { return Geometry(control).left(); }
double Top(const QWidget* control) { return Geometry(control).top(); }
double Width(const QWidget* control) { return Geometry(control).width(); }
double Height(const QWidget* control) { return Geometry(control).height(); }

// QRectF's bottom is exactly top plus height, unlike QRect's, which is one less.
double Bottom(const QWidget* control) { return Geometry(control).bottom(); }

void Move(QWidget* control, double left, double top, double width, double height)
{
    if (auto* own = qobject_cast<UserControl*>(control)) {
        own->Move(left, top, width, height);
        return;
    }
    const QRectF twips(left, top, std::max(0.0, width), std::max(0.0, height));
    // Stored before the pixels change, because setGeometry can deliver move and resize events at
    // once, and a handler asking for Geometry needs the new twips.
    control->setProperty(kTwipsProperty, twips);
    control->setGeometry(Twips::ToPixels(twips));
}

void SetLeft(QWidget* control, double left)
{
    // The other three values are written back as read, so repeated calls do not round them
    // further.
    const QRectF g = Geometry(control);
    Move(control, left, g.top(), g.width(), g.height());
}

void SetTop(QWidget* control, double top)
{
    const QRectF g = Geometry(control);
    Move(control, g.left(), top, g.width(), g.height());
}

void SetWidth(QWidget* control, double width)
{
    const QRectF g = Geometry(control);
    Move(control, g.left(), g.top(), width, g.height());
}

void SetHeight(QWidget* control, double height)
{
    const QRectF g = Geometry(control);
    Move(control, g.left(), g.top(), g.width(), height);
}

}  // namespace ControlPlacement
