/*
 * Moves the bar itself in answer to the mouse. A press records where along the drag axis the
 * pointer landed, later moves shift the bar until that point is under the pointer again, and the
 * release tells the host. Positions are read relative to the bar, so the recorded point stays
 * valid while the bar travels. The two concrete bars differ only in module name and orientation.
 */
#include "controls/DragResizer.h"

#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "platform/InputArgs.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kThicknessPixels = 5;

// The drag marker: a borderless rectangle cross-hatched in the 3D dark
// shadow colour; the bar's mouse events pass through it.
class DragMarker : public QWidget {
public:
    explicit DragMarker(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Shape"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(SystemColours::Resolve(SystemColours::DarkShadow3D, palette()),
                                        Qt::DiagCrossPattern));
    }
};

}  // namespace

DragResizer::DragResizer(const QString& module, Qt::Orientation drag, QWidget* parent)
    : UserControl(module, parent), m_drag(drag), m_shape(new DragMarker(this))
{
    setCursor(drag == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    SetBackColor(SystemColours::ButtonFace);
    // Sizes the bar and its marker at once; the marker already exists, since the initialiser list
    // makes it.
    UserControl_Resize();
}

int32_t DragResizer::right() const { return Rounding::CLng(Left() + Width()); }

// Moves the bar and keeps its width, so that its right edge lands on value.
void DragResizer::SetRight(int32_t value) { SetLeft(value - Width()); }

int32_t DragResizer::bottom() const { return Rounding::CLng(Top() + Height()); }

void DragResizer::SetBottom(int32_t value) { SetTop(value - Height()); }

void DragResizer::UserControl_Resize()
{
    // The thickness is put back on each resize, so a host can change only the bar's length.
    const double thickness = kThicknessPixels * Twips::PerPixel();
    if (m_drag == Qt::Horizontal)
        SetWidth(thickness);
    else
        SetHeight(thickness);
    m_shape->setGeometry(rect());
}

float DragResizer::Along(const QMouseEvent* event) const
{
    const MouseArgs args = InputArgs::FromMouseEvent(*event, this);
    return m_drag == Qt::Horizontal ? args.X : args.Y;
}

void DragResizer::mousePressEvent(QMouseEvent* event)
{
    Handle("UserControl_MouseDown", [&] {
        m_pressPosition = Rounding::CLng(Along(event));
        m_pressed = true;
        SetBackColor(SystemColours::ButtonShadow);
        m_shape->show();
    });
}

void DragResizer::mouseMoveEvent(QMouseEvent* event)
{
    Handle("UserControl_MouseMove", [&] {
        if (!(InputArgs::ButtonsOf(event->buttons()) & MouseButtons::Left))
            return;
        // This is the step since the last move, not the whole distance: pressed at 30 with the
        // pointer now at 75, the bar shifts by 45 and the pointer reads 30 again.
        const double moved = Along(event) - m_pressPosition;
        if (m_drag == Qt::Horizontal)
            SetLeft(Left() + moved);
        else
            SetTop(Top() + moved);
    });
}

void DragResizer::mouseReleaseEvent(QMouseEvent* event)
{
    (void)event;
    Handle("UserControl_MouseUp", [this] {
        m_pressed = false;
        SetBackColor(AmbientBackColor());
        m_shape->hide();
        // Raised last, so a host reading the bar in its slot finds it released and the marker
        // hidden.
        Q_EMIT Moved();
    });
}

HResizer::HResizer(QWidget* parent) : DragResizer(QStringLiteral("HResizer"), Qt::Horizontal, parent)
{
    DebugMod::Proc trace(3214201);
}

VResizer::VResizer(QWidget* parent) : DragResizer(QStringLiteral("VResizer"), Qt::Vertical, parent)
{
    DebugMod::Proc trace(3214202);
}
