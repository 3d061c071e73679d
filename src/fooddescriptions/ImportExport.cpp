/*
 * Hosts the keyword workbook control in a modal dialog and starts its import from a timer.
 * PerformAction starts the timer before exec() blocks, so the timeout arrives inside the dialog's
 * own event loop. For action 0, Timer_Timer runs the import and then hides the dialog, which ends
 * exec() and returns to the caller.
 */
#include "fooddescriptions/ImportExport.h"

#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "fooddescriptions/ImportExportXLS.h"
#include "platform/HandlerGuard.h"

#include <QVBoxLayout>

ImportExport::ImportExport(QWidget* owner)
    : QDialog(owner)
    , m_control(new ImportExportXLS(this))
    , m_timer(new ClockTimer(this))
{
    DebugMod::Proc trace(31106001);
    setObjectName(QStringLiteral("ImportExport"));
    setWindowTitle(QStringLiteral("Data Manager"));
    m_control->setObjectName(QStringLiteral("ImportExportXLS1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_control);
    m_timer->SetInterval(kActionDelayMs);
    connect(m_timer, &ClockTimer::Timeout, this,
            [this] { HandlerGuard::Run(QStringLiteral("ImportExport"), QStringLiteral("Timer_Timer"), [this] { Timer_Timer(); }); });
    resize(360, 460);
    GlobalX::ApplyFormStyle(this);
}

ImportExport::~ImportExport() = default;

QVariant ImportExport::PerformAction(QWidget* owner, std::shared_ptr<DBClass> db, int32_t action)
{
    DebugMod::Proc trace(31106002);
    m_action = action;
    m_timer->Start();
    m_control->SetDB(std::move(db));
    // The flags are passed along because setParent without them would turn the dialog into an
    // embedded child.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    exec();
    return QVariant();
}

void ImportExport::DisableUI()
{
    setEnabled(false);
    m_control->DisableUI();
}

void ImportExport::Timer_Timer()
{
    // Stopped first, so that no later timeout starts a second import while the folder prompt is
    // open.
    m_timer->Stop();
    if (m_action != 0)
        return;
    m_control->ImportXLSData();
    hide();
}
