#pragma once
// The developer's stress-test window: Start and Stop the stress test, and
// raise an error on purpose to exercise the fatal path. While the test runs,
// each tick of its timer has the owning main window run one of its test
// actions, chosen at random.

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class StressTestFrm : public QWidget {
    Q_OBJECT
public:
    // The module name of the window's error reports.
    static const QString kModule;

    explicit StressTestFrm(QWidget* owner = nullptr);

    // Remembers the owner, starts the test when asked, shows the window.
    static StressTestFrm* ShowStressTestWizard(QWidget* owner, bool isStart);

    void Start();
    void Stop();
    // Raises an error through the routine's own handler, as a failure in
    // the program would.
    void SimulateErrorCmd();
    void EndProgramCmd();

    // One step of the test: a random action of the owning main window.
    void Tick();
    QTimer* Timer() const { return m_timer; }

    bool ErrorSimulationOn() const { return m_errorSimulation; }
    void SetErrorSimulationOn(bool on) { m_errorSimulation = on; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowState();

    QLabel* m_state;
    QPushButton* m_start;
    QPushButton* m_stop;
    QTimer* m_timer;
    bool m_errorSimulation = false;
};
