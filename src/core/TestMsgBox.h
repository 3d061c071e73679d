#pragma once
// The window that stands in for an OK-only message box while the stress test
// runs: it hides itself at the timer's first tick, which ends its modal run.

#include <QDialog>

class QLabel;
class QTimer;

class TestMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit TestMsgBox(QWidget* parent = nullptr);

    QLabel* Message() const { return m_message; }
    QTimer* Timer() const { return m_timer; }

private:
    void TimerTick();

    QLabel* m_message;
    QTimer* m_timer;
};
