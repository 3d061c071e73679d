/*
 * Builds a static pane whose label is converted from twips to pixels and placed once, at
 * construction; nothing here moves it when the pane's size changes.
 */
#include "controls/MessagePane.h"

#include "platform/Twips.h"

#include <QLabel>

namespace {

// The desktop's tooltip background.
constexpr int32_t kInfoBackground = static_cast<int32_t>(0x80000018u);

}  // namespace

MessagePane::MessagePane(QWidget* parent)
    : UserControl(QStringLiteral("MessagePane"), parent), m_label(new QLabel(QStringLiteral("INFO GOES HERE"), this))
{
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(Twips::ToPixels(QRectF(90, 90, 2895, 420)));
    SetBackColor(kInfoBackground);
    Move(0, 0, 4800, 3600);
}
