#pragma once
// A rectangle outline, dash-dot-dot, that marks a region over another
// control: the outline runs along the control's edges, and what lies under
// the control shows through it and takes its mouse.

#include "platform/UserControl.h"

class FocusBox : public UserControl
{
    Q_OBJECT
public:
    explicit FocusBox(QWidget* parent = nullptr);

    // The outline, in pixels of the control.
    QRect Outline() const { return m_outline; }

protected:
    void UserControl_Resize() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_outline;
};
