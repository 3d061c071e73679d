// The run of the mapping window: every description of the list given its
// default mapping, one per tick, in one transaction.

#include "fooddescriptions/FDDBuilder.h"

#include "controls/ProgressBarEx.h"
#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The caption doubles as the run's state: StartCmd_Click compares the button's text with this
// constant to choose between starting and stopping, so both must keep using the same string.
const QString kAcceptAll = QStringLiteral("Accept All");
const QString kPause = QStringLiteral("Pause");
constexpr int kTickInterval = 20;

}  // namespace

// Gives, for 1 match in 4 descriptions, "success=25% (1 of 4)". The factor 100.0 makes the
// division a floating-point one, so the fraction survives until CLng rounds it.
QString FDDBuilder::SuccessLine(int32_t matched, int32_t processed)
{
    // Before the first description there is no rate to give: 0 of 0.
    const int32_t percent = processed == 0 ? 0 : Rounding::CLng(100.0 * matched / processed);
    return QStringLiteral("success=") + QString::number(percent) + QStringLiteral("% (") + QString::number(matched) +
           QStringLiteral(" of ") + QString::number(processed) + QLatin1Char(')');
}

// Appends to the list and to m_candidateKeys together, so that a note row has an entry of its own
// and the keys of other rows keep their positions.
void FDDBuilder::AddRunNote(const QString& note)
{
    m_list2->addItem(note);
    m_candidateKeys.append(QString());
}

// The match is counted before the check for existing rows, so the success rate covers every
// description processed, including those whose mapping is left alone.
void FDDBuilder::AutoMapDescription(int32_t id, const QString& text)
{
    DebugMod::Proc trace(28207001);
    m_engine->ProcessFoodDescription(text);
    const MapFDDFoodsBuilder::MatchList& best = m_engine->Matches1A;
    if (best.Count() > 0)
        ++m_matchedCount;
    else
        m_noMatchList->addItem(text + QStringLiteral(" ---- NO MATCH"));
    ++m_processedCount;
    // A description mapped already, by the user or by default, keeps its rows.
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT Id FROM DocFoods WHERE Id=?"),
                                              DAOConst::dbOpenSnapshot, false, {id});
    const bool mapped = !rs->IsEOF();
    rs->CloseRS();
    if (mapped)
        return;
    // The number advances only when a row was added, so a key that AddDocFoodRow turns down leaves
    // no gap in the sequence.
    int32_t seqNo = 0;
    for (const QString& key : best.Keys())
        if (AddDocFoodRow(id, seqNo, Server::Instance().foodname1(key), key, QStringLiteral("$SOURCE=AUTO")))
            ++seqNo;
}

void FDDBuilder::StartCmd_Click()
{
    if (m_startCmd->text() == kAcceptAll)
        StartRun();
    else
        StopRun();
}

void FDDBuilder::StartRun()
{
    DebugMod::Proc trace(28207002);
    if (!RequireDatabase())
        return;
    StorePendingTicks();
    ClearCandidates();
    m_progressBar->hide();
    m_runPosition = 0;
    m_db->BeginTrans();
    // Tells StopRun and the last tick that a commit is owed; both clear it afterwards, so one run
    // is not committed twice.
    m_runTransaction = true;
    m_timer->SetInterval(kTickInterval);
    m_timer->Start();
    m_pauseCmd->setText(kPause);
    m_pauseCmd->setEnabled(true);
    m_matchedCount = 0;
    m_processedCount = 0;
    m_noMatchList->clear();
    m_startCmd->setText(QStringLiteral("Stop"));
    AddRunNote(QStringLiteral("started "));
    m_progressBar->show();
    m_progressBar->SetMax(m_list->count());
}

// Commits instead of rolling back: the descriptions mapped before the stop keep their rows.
void FDDBuilder::StopRun()
{
    DebugMod::Proc trace(28207003);
    m_timer->Stop();
    m_pauseCmd->setEnabled(false);
    m_startCmd->setText(kAcceptAll);
    AddRunNote(QStringLiteral("Stopped"));
    if (m_runTransaction && HasDatabase())
        m_db->CommitTrans();
    m_runTransaction = false;
    m_progressBar->hide();
    ReloadDescriptions();
}

// A pause only halts the timer. The run position, the counts and the open transaction stay as they
// are, and Resume goes on with the next description.
void FDDBuilder::PauseCmd_Click()
{
    if (m_pauseCmd->text() == kPause) {
        m_timer->Stop();
        m_pauseCmd->setText(QStringLiteral("Resume"));
        AddRunNote(QStringLiteral("Paused"));
    } else {
        m_timer->Start();
        m_pauseCmd->setText(kPause);
        AddRunNote(QStringLiteral("Resumed"));
    }
}

void FDDBuilder::Timer_Timer()
{
    DebugMod::Proc trace(28207004);
    // The timer rests while a description is worked on and is started again afterwards, so a slow
    // match cannot be overtaken by the next tick.
    m_timer->Stop();
    m_timer->SetInterval(kTickInterval);
    if (!m_engine || !HasDatabase())
        return;
    // A list of three takes four ticks: three map a description each and the fourth finishes the
    // run. An empty list finishes on its first tick.
    if (m_runPosition < m_list->count()) {
        const QListWidgetItem* item = m_list->item(m_runPosition);
        AutoMapDescription(item->data(Qt::UserRole).toInt(), item->text());
        if (m_processedCount % 10 == 0)
            m_successBox->setText(SuccessLine(m_matchedCount, m_processedCount));
        ++m_runPosition;
        m_timer->Start();
        m_progressBar->Increment();
        return;
    }
    if (m_runTransaction)
        m_db->CommitTrans();
    m_runTransaction = false;
    m_startCmd->setText(kAcceptAll);
    m_pauseCmd->setEnabled(false);
    m_progressBar->hide();
    ReloadDescriptions();
    // The box is refreshed at every tenth description only, so a run of 23 would otherwise end
    // showing the figures for 20.
    m_successBox->setText(SuccessLine(m_matchedCount, m_processedCount));
}
