#pragma once
// The base of the diet-history controls. Only in the interview mode
// ("-pomra") does a control lay itself out when it is resized and, where
// it follows its container's font, take that font over; elsewhere it stays
// as its host placed it.

#include "platform/UserControl.h"

#include <functional>

class PomraNode;
class PomraSummaryCtl;

class PomraControl : public UserControl
{
    Q_OBJECT
public:
    PomraControl(const QString& module, QWidget* parent, bool followsAmbientFont = true);

protected:
    // Places the control's parts in its current size.
    virtual void ArrangeControls() = 0;
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

    // Listens to the summary's NodeClick from now on, and no longer to the one held before.
    void FollowSummary(PomraSummaryCtl*& held, PomraSummaryCtl* summary, std::function<void(PomraNode*)> onClick);

private:
    bool m_followsAmbientFont;
};
