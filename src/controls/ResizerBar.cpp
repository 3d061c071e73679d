#include "controls/ResizerBar.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QFrame>

const QString ResizerBar::kModule = QStringLiteral("ResizerBar");

namespace {

// How far the surface reaches beyond the bar at the top and at the bottom.
constexpr double kSurfaceOverhang = 1000.0;

}  // namespace

ResizerBar::ResizerBar(QWidget* parent) : UserControl(kModule, parent), m_frame(new QFrame(this))
{
    DebugMod::Proc trace(3214101);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setMouseTracking(true);
    setMouseTracking(true);

    auto* surface = new InputRelay(m_frame);
    surface->OnMouseDown = [this](MouseArgs& args) {
        Handle("frame_MouseDown", [&] { Q_EMIT MouseDown(args); });
    };
    surface->OnMouseMove = [this](MouseArgs& args) {
        Handle("frame_MouseMove", [&] { Q_EMIT MouseMove(args); });
    };
    surface->OnMouseUp = [this](MouseArgs& args) { Handle("frame_MouseUp", [&] { Q_EMIT MouseUp(args); }); };
    TakeAppBackColour();
    UserControl_Resize();
}

void ResizerBar::TakeAppBackColour()
{
    SetBackColor(SystemColours::ButtonFace);
    ControlInfo::SetBackColour(m_frame, ControlInfo::BackColour(this));
}

void ResizerBar::UserControl_Resize()
{
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setGeometry(Twips::ToPixels(QRectF(0, -kSurfaceOverhang, ScaleWidth(),
                                                ScaleHeight() + 2 * kSurfaceOverhang)));
    m_frame->setCursor(Qt::SizeHorCursor);
    setCursor(Qt::SizeHorCursor);
}

void ResizerBar::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QStringLiteral("Font"))
        FollowAmbientFont();
    TakeAppBackColour();
}
