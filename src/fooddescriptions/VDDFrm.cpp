/*
 * Hosts one picture viewer in a plain window and refits it to the window's contents rectangle at
 * each resize event. The fitting runs through HandlerGuard under the names of the window and its
 * routine.
 */
#include "fooddescriptions/VDDFrm.h"

#include "controls/ImagesUC.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

VDDFrm::VDDFrm(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_images(new ImagesUC(this))
{
    setObjectName(QStringLiteral("VDDFrm"));
    setWindowTitle(QStringLiteral("Form1"));
    m_images->setObjectName(QStringLiteral("ImagesUC"));
    resize(640, 480);
}

void VDDFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HandlerGuard::Run(QStringLiteral("VDDFrm"), QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

void VDDFrm::Form_Resize()
{
    const QRect area = contentsRect();
    // The viewer is placed in twips while Qt measures in pixels, so position and size are all
    // converted.
    m_images->Move(Twips::FromPixels(area.x()), Twips::FromPixels(area.y()), Twips::FromPixels(area.width()),
                   Twips::FromPixels(area.height()));
}

// The leading :: in the call reaches the free function; the bare name would find this member,
// which takes no argument.
void VDDFrm::DisableUI()
{
    // The window, and each of its controls by its own DisableUI where it has one.
    ::DisableUI(this);
}
