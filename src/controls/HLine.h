#pragma once
// A horizontal etched rule: an etched frame of which only the top edge lies
// inside the control, so the control shows one line along its top whatever
// its height.

#include "platform/UserControl.h"

class QFrame;

class HLine : public UserControl {
    Q_OBJECT
public:
    explicit HLine(QWidget* parent = nullptr);

    // The colour inside the frame (the control's own shows nowhere).
    void SetBackColor(int32_t colour);

    QFrame* Frame() const { return m_frame; }

protected:
    void UserControl_Resize() override;

private:
    QFrame* m_frame;
};
