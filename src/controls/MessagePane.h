#pragma once
// A pane in the desktop's information colour with one placeholder label.

#include "platform/UserControl.h"

class QLabel;

class MessagePane : public UserControl {
    Q_OBJECT
public:
    explicit MessagePane(QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label; }

private:
    QLabel* m_label;
};
