/*
 * Stretches one push button over the control and a little beyond, and passes its clicks on as
 * Click through Handle.
 */
#include "controls/CommandTabButton.h"

#include <QPushButton>

namespace {

// How far the button reaches below the control, in pixels.
constexpr int kTabButtonOverhang = 3;

}  // namespace

CommandTabButton::CommandTabButton(QWidget* parent)
    : UserControl(QStringLiteral("CommandTabButton"), parent), m_command(new QPushButton(this))
{
    m_command->setObjectName(QStringLiteral("Command"));
    connect(m_command, &QPushButton::clicked, this, [this] { Handle("Command_Click", [this] { Q_EMIT Click(); }); });
    Layout();
}

QString CommandTabButton::Caption() const { return m_command->text(); }

void CommandTabButton::SetCaption(const QString& caption) { m_command->setText(caption); }

// A control 25 pixels high gets a button of 28; Qt clips a child to its parent, so the lowest 3
// rows stay unseen.
void CommandTabButton::Layout() { m_command->setGeometry(0, 0, width(), height() + kTabButtonOverhang); }

void CommandTabButton::UserControl_Resize() { Layout(); }

void CommandTabButton::UserControl_AmbientChanged(const QString& propertyName)
{
    // The back colour is taken again whichever property changed.
    SetBackColor(AmbientBackColor());
    if (propertyName == QStringLiteral("Font"))
        FollowAmbientFont();
}
