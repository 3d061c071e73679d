#include "platform/UserControl.h"

#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

UserControl::UserControl(const QString& module, QWidget* parent)
    : QWidget(parent), m_module(module), m_backColor(SystemColours::ButtonFace)
{
    setObjectName(module);
    m_twips = QRectF(Twips::FromPixels(x()), Twips::FromPixels(y()), Twips::FromPixels(width()),
                     Twips::FromPixels(height()));
    WatchContainer();
}

// ---- Geometry in twips ------------------------------------------------------------

// Each stored value holds while the pixels still show it; a container that
// laid the control out itself has moved it, and the pixels tell where.
QRectF UserControl::TwipsGeometry() const
{
    const QRect expected = Twips::ToPixels(m_twips);
    return QRectF(expected.x() == x() ? m_twips.left() : Twips::FromPixels(x()),
                  expected.y() == y() ? m_twips.top() : Twips::FromPixels(y()),
                  expected.width() == width() ? m_twips.width() : Twips::FromPixels(width()),
                  expected.height() == height() ? m_twips.height() : Twips::FromPixels(height()));
}

double UserControl::Left() const { return TwipsGeometry().left(); }
double UserControl::Top() const { return TwipsGeometry().top(); }
double UserControl::Width() const { return TwipsGeometry().width(); }
double UserControl::Height() const { return TwipsGeometry().height(); }

void UserControl::SetLeft(double left)
{
    QRectF twips = TwipsGeometry();
    twips.moveLeft(left);
    Place(twips);
}

void UserControl::SetTop(double top)
{
    QRectF twips = TwipsGeometry();
    twips.moveTop(top);
    Place(twips);
}

void UserControl::SetWidth(double width)
{
    QRectF twips = TwipsGeometry();
    twips.setWidth(std::max(0.0, width));
    Place(twips);
}

void UserControl::SetHeight(double height)
{
    QRectF twips = TwipsGeometry();
    twips.setHeight(std::max(0.0, height));
    Place(twips);
}

void UserControl::Move(double left, double top, double width, double height)
{
    Place(QRectF(left, top, std::max(0.0, width), std::max(0.0, height)));
}

void UserControl::Place(const QRectF& twips)
{
    const QSize before = size();
    const QSizeF twipsBefore = TwipsGeometry().size();
    m_twips = twips;
    setGeometry(Twips::ToPixels(twips));
    // A new size within the same pixels is still a resize to the control; a
    // hidden control would hear of its new size only when shown.
    const bool resized = size() != before || twips.size() != twipsBefore;
    if (resized && (size() == before || !isVisible()))
        Handle("UserControl_Resize", [this] { UserControl_Resize(); });
}

// ---- Colours and ambient properties ---------------------------------------------------

void UserControl::SetBackColor(int32_t colour)
{
    m_backColor = colour;
    ControlInfo::SetBackColour(this, SystemColours::Resolve(colour, QApplication::palette(this)));
}

QFont UserControl::AmbientFont() const { return m_container ? m_container->font() : font(); }

int32_t UserControl::AmbientBackColor() const
{
    if (!m_container)
        return GlobalX::FromQColor(SystemColours::Resolve(SystemColours::ButtonFace));
    return GlobalX::FromQColor(ControlInfo::BackColour(m_container));
}

void UserControl::FollowAmbientFont()
{
    ControlInfo::ApplyFontToAll(this, AmbientFont());
}

void UserControl::WatchContainer()
{
    if (m_container == parentWidget())
        return;
    if (m_container)
        m_container->removeEventFilter(this);
    m_container = parentWidget();
    if (m_container)
        m_container->installEventFilter(this);
}

void UserControl::AmbientChanged(const QString& propertyName)
{
    Handle("UserControl_AmbientChanged", [&] { UserControl_AmbientChanged(propertyName); });
}

// ---- Events ---------------------------------------------------------------------------

void UserControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Handle("UserControl_Resize", [this] { UserControl_Resize(); });
}

void UserControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        WatchContainer();
}

bool UserControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container) {
        if (event->type() == QEvent::FontChange)
            AmbientChanged(QStringLiteral("Font"));
        else if (event->type() == QEvent::PaletteChange)
            AmbientChanged(QStringLiteral("BackColor"));
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The contained controls, at any depth, disabled; a control of ours first
// disables what it holds itself.
void DisableContained(QWidget* container)
{
    for (QObject* contained : ControlInfo::Controls(container)) {
        if (!contained->isWidgetType())
            continue;
        auto* control = static_cast<QWidget*>(contained);
        if (auto* own = qobject_cast<UserControl*>(control)) {
            // A failing control must not keep the others enabled.
            try {
                own->DisableUI();
            } catch (...) {
            }
        }
        control->setEnabled(false);
    }
}

}  // namespace

void UserControl::DisableUI()
{
    setEnabled(false);
    DisableContained(this);
}

void DisableUI(QWidget* control)
{
    if (!control)
        return;
    if (auto* own = qobject_cast<UserControl*>(control)) {
        own->DisableUI();
        return;
    }
    control->setEnabled(false);
    DisableContained(control);
}
