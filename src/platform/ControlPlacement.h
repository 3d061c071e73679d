#pragma once
// Places any control of a window in twips of its container, the way the
// program's own controls (UserControl) place themselves: a plain widget keeps
// the twips it was last given for as long as its pixels still show them, so
// a layout that reads a position back gets the whole twips it wrote, not the
// pixel it was rounded to. A size is never negative.

#include <QRectF>
#include <QString>

class QWidget;

namespace ControlPlacement {

// Left, top, width and height in twips of the container.
QRectF Geometry(const QWidget* control);
double Left(const QWidget* control);
double Top(const QWidget* control);
double Width(const QWidget* control);
double Height(const QWidget* control);
// Top + Height.
double Bottom(const QWidget* control);

void Move(QWidget* control, double left, double top, double width, double height);
void SetLeft(QWidget* control, double left);
void SetTop(QWidget* control, double top);
void SetWidth(QWidget* control, double width);
void SetHeight(QWidget* control, double height);

// The control, after giving it the object name tests and settings know it by.
template <class Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

}  // namespace ControlPlacement
