#include "controls/HLine.h"

#include "core/GlobalX.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QFrame>

HLine::HLine(QWidget* parent) : UserControl(QStringLiteral("HLine"), parent), m_frame(new QFrame(this))
{
    m_frame->setObjectName(QStringLiteral("Frame"));
    m_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_frame->setAutoFillBackground(true);
    Move(0, 0, 4800, 345);
}

void HLine::SetBackColor(int32_t colour)
{
    QPalette palette = m_frame->palette();
    palette.setColor(QPalette::Window, SystemColours::Resolve(colour, palette));
    m_frame->setPalette(palette);
}

// 50 twips out at each side and 100 below, so that only the top edge shows.
void HLine::UserControl_Resize() { m_frame->setGeometry(Twips::ToPixels(QRectF(-50, 0, ScaleWidth() + 100, ScaleHeight() + 100))); }
