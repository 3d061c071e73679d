/*
 * Once a second, has the owning main window run a randomly picked test action, steered from a
 * small tool window. Start and Stop switch the running flag, which is kept outside this class,
 * together with the timer. Tick tests that flag again before acting, and ShowState draws the label
 * and buttons from it, so the flag has to be set before ShowState is called.
 */
#include "shell/StressTestFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "platform/HandlerGuard.h"
#include "shell/MainWin.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

const QString StressTestFrm::kModule = QStringLiteral("StressTestFrm");

namespace {
// A QPointer turns null when the window is destroyed, for instance along with its owner, so the
// next ShowStressTestWizard makes a new one instead of using a dangling pointer.
QPointer<StressTestFrm> g_window;
// Time between two test actions: long enough for the window to show each.
constexpr int kTickMs = 1000;
}  // namespace

StressTestFrm::StressTestFrm(QWidget* owner)
    : QWidget(owner, Qt::Tool),
      m_state(new QLabel(this)),
      m_start(new QPushButton(QStringLiteral("&Start"), this)),
      m_stop(new QPushButton(QStringLiteral("S&top"), this)),
      m_timer(new QTimer(this))
{
    DebugMod::Proc trace(13030001);
    setObjectName(kModule);
    setWindowTitle(GlobalX::GetAppTitle() + QStringLiteral(" Stress Test"));
    auto* simulate = new QPushButton(QStringLiteral("Simulate &Error"), this);
    auto* end = new QPushButton(QStringLiteral("&End Program"), this);
    auto* errorSimulation = new QCheckBox(QStringLiteral("Simulate errors while saving"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_start, m_stop, simulate, end})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addWidget(errorSimulation);
    layout->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, &StressTestFrm::Start);
    connect(m_stop, &QPushButton::clicked, this, &StressTestFrm::Stop);
    connect(simulate, &QPushButton::clicked, this, &StressTestFrm::SimulateErrorCmd);
    connect(end, &QPushButton::clicked, this, &StressTestFrm::EndProgramCmd);
    connect(errorSimulation, &QCheckBox::toggled, this, &StressTestFrm::SetErrorSimulationOn);
    m_timer->setInterval(kTickMs);
    // The guard wraps each tick, so an error in a test action is handled under this module and
    // routine name.
    connect(m_timer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("Timer_Timer"), [this] { Tick(); }); });
    ShowState();
}

// An existing window is reused and keeps its first owner; the owner argument counts only when a
// window is made.
StressTestFrm* StressTestFrm::ShowStressTestWizard(QWidget* owner, bool isStart)
{
    DebugMod::Proc trace(13030002);
    if (!g_window)
        g_window = new StressTestFrm(owner);
    if (isStart)
        g_window->Start();
    g_window->show();
    return g_window;
}

void StressTestFrm::Start()
{
    DebugMod::Proc trace(13030003);
    if (WER::Terminating())
        return;
    SetStressTestRunning(true);
    // Starting a timer that already runs restarts its interval, so a second Start only delays the
    // next tick.
    m_timer->start();
    ShowState();
}

void StressTestFrm::Stop()
{
    DebugMod::Proc trace(13030004);
    if (WER::Terminating())
        return;
    SetStressTestRunning(false);
    m_timer->stop();
    ShowState();
}

void StressTestFrm::Tick()
{
    DebugMod::Proc trace(13030007);
    auto* owner = qobject_cast<MainWin*>(parentWidget());
    // Without a MainWin as parent the timer keeps ticking but nothing is run.
    if (!owner || !StressTestRunning())
        return;
    const QStringList actions = MainWin::TestActions();
    // The upper bound is exclusive: with 5 actions the index is 0 to 4. The list must not be
    // empty.
    owner->TestAction(actions.at(QRandomGenerator::global()->bounded(static_cast<int>(actions.size()))));
}

void StressTestFrm::mousePressEvent(QMouseEvent* event)
{
    // Presses on the buttons are taken by the buttons themselves; those on the bare window or the
    // label arrive here.
    Stop();
    QWidget::mousePressEvent(event);
}

void StressTestFrm::SimulateErrorCmd()
{
    DebugMod::Proc trace(13030005);
    if (WER::Terminating())
        return;
    try {
        DebugMod::SimulateError();
    } catch (...) {
        // Reported inside the catch block, while the exception is still the current one.
        WER::ReportError(kModule, QStringLiteral("SimulateErrorCmd"));
    }
}

void StressTestFrm::EndProgramCmd()
{
    DebugMod::Proc trace(13030006);
    DebugMod::EndProgram();
}

void StressTestFrm::ShowState()
{
    const bool running = StressTestRunning();
    m_state->setText(running ? QStringLiteral("The stress test is running. Click this window to stop it.")
                             : QStringLiteral("The stress test is stopped."));
    m_start->setEnabled(!running);
    m_stop->setEnabled(running);
}
