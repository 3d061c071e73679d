/*
 * Creates both lines once as child widgets and leaves their placing to the resize handler, which
 * stretches them to the pane's current width.
 */
#include "controls/BottomPane.h"

#include "core/ControlInfo.h"
#include "platform/SystemColours.h"

namespace {

// The desktop's button highlight colour.
constexpr int32_t kButtonHighlight = static_cast<int32_t>(0x80000014u);

QWidget* Line(QWidget* pane, const QString& name, int32_t colour)
{
    // The pane, as Qt parent, owns the line and deletes it.
    auto* line = new QWidget(pane);
    line->setObjectName(name);
    ControlInfo::SetBackColour(line, SystemColours::Resolve(colour));
    return line;
}

}  // namespace

BottomPane::BottomPane(QWidget* parent)
    : UserControl(QStringLiteral("BottomPane"), parent),
      m_line1(Line(this, QStringLiteral("HLine1"), SystemColours::ButtonShadow)),
      m_line2(Line(this, QStringLiteral("HLine2"), kButtonHighlight))
{
    SetBackColor(SystemColours::ButtonFace);
}

void BottomPane::UserControl_Resize()
{
    // A pane 300 pixels wide gets rows 0 and 1, each 300 wide.
    m_line1->setGeometry(0, 0, width(), 1);
    m_line2->setGeometry(0, 1, width(), 1);
}
