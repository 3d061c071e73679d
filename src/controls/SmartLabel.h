#pragma once
// One sentence of regular and bold runs, wrapped over as many lines as the
// control's width needs; the control makes its height fit the lines. The
// text is a list of segments between "|"; a segment that begins with "<b>"
// shows bold without those three characters. Nothing else is markup.
//
// Each segment is one label and moves to the next line whole; a segment
// that moves down loses its leading blanks until the next SetText.

#include "platform/UserControl.h"

#include <vector>

class QLabel;

class SmartLabel : public UserControl {
    Q_OBJECT
public:
    explicit SmartLabel(QWidget* parent = nullptr);

    // An empty text is a caller's fault (assertion MP3494865).
    void SetText(const QString& text);

    // The labels made so far, shown or not, in segment order.
    const std::vector<QLabel*>& Labels() const { return m_labels; }

protected:
    void UserControl_Resize() override;

private:
    void Layout();

    std::vector<QLabel*> m_labels;
    bool m_layingOut = false;
};
