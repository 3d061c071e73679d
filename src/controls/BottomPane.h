#pragma once
// The strip along the bottom of wizards and dialogs: a 2-pixel etched rule
// along its top edge, dark above light, as wide as the pane, on the button
// face colour. The host places its buttons in front of it.

#include "platform/UserControl.h"

class BottomPane : public UserControl {
    Q_OBJECT
public:
    explicit BottomPane(QWidget* parent = nullptr);

    // The dark line (button shadow) and the light one (button highlight).
    QWidget* HLine1() const { return m_line1; }
    QWidget* HLine2() const { return m_line2; }

protected:
    void UserControl_Resize() override;

private:
    QWidget* m_line1;
    QWidget* m_line2;
};
