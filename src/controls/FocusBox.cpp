/*
 * Keeps an outline equal to the control's own rectangle, renewed on every resize, and strokes it
 * without filling the inside.
 */
#include "controls/FocusBox.h"

#include <QPainter>

FocusBox::FocusBox(QWidget* parent) : UserControl(QStringLiteral("FocusBox"), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    m_outline = rect();
}

void FocusBox::UserControl_Resize()
{
    m_outline = rect();
    update();
}

void FocusBox::paintEvent(QPaintEvent*)
{
    if (m_outline.isEmpty())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DashDotDotLine);
    painter.setPen(pen);
    // A one-pixel pen draws one pixel beyond the rectangle's size, so without the reduction the
    // right and bottom edges would be cut off.
    painter.drawRect(m_outline.adjusted(0, 0, -1, -1));
}
