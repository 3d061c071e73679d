/*
 * Lets resize and font events through to the derived control in interview mode only, and switches
 * the summary whose clicks it answers.
 */
#include "interview/PomraControl.h"

#include "core/Switches.h"
#include "interview/PomraSummaryCtl.h"

PomraControl::PomraControl(const QString& module, QWidget* parent, bool followsAmbientFont)
    : UserControl(module, parent), m_followsAmbientFont(followsAmbientFont)
{
}

void PomraControl::UserControl_Resize()
{
    if (PomraMode())
        ArrangeControls();
}

void PomraControl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (m_followsAmbientFont && PomraMode() && propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

void PomraControl::FollowSummary(PomraSummaryCtl*& held, PomraSummaryCtl* summary,
                                 std::function<void(PomraNode*)> onClick)
{
    // Drops what this control had connected to the old summary; without it, setting the same
    // summary twice would run onClick twice for a click. A null summary just ends the listening.
    if (held)
        disconnect(held, nullptr, this, nullptr);
    held = summary;
    if (summary)
        connect(summary, &PomraSummaryCtl::NodeClick, this, [this, onClick](PomraNode* node) {
            Handle("mSummaryCL_NodeClick", [&] { onClick(node); });
        });
}
