/*
 * Passes program-wide notices and questions from callers to whichever listeners are connected.
 * Notices are plain signals; questions hand out a reference that listeners fill in, and the value
 * left there is the answer. The hub itself stores nothing between calls.
 */
#include "core/AppEvents.h"

#include "core/DebugMod.h"

#include <QDir>

AppEvents& AppEvents::Instance()
{
    static AppEvents* events = new AppEvents;  // lives to the end of the program, after every listener
    return *events;
}

void AppEvents::AdviseDocumentChanged(const QString& databasePath, int32_t docId)
{
    DebugMod::Proc trace(13900001);
    Q_EMIT DocumentChanged(databasePath, docId);
}

bool AppEvents::IsSameDatabase(const QString& a, const QString& b)
{
    // An empty path matches nothing, not even another empty one. Cleaning comes first, so
    // "C:/Data/../Food.db" equals "c:/food.db".
    return !a.isEmpty() && QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

void AppEvents::AdviseFolderChanged(int32_t folderId)
{
    DebugMod::Proc trace(13900002);
    Q_EMIT FolderChanged(folderId);
}

void AppEvents::SetStatusMsg(const QString& text)
{
    DebugMod::Proc trace(13900003);
    Q_EMIT StatusMsg(text);
}

void AppEvents::SetDynamicHelpTopic(const QString& topic)
{
    DebugMod::Proc trace(13900004);
    Q_EMIT DynamicHelpTopic(topic);
}

bool AppEvents::IsInterviewInProgress()
{
    DebugMod::Proc trace(13900005);
    bool inProgress = false;
    // The answer lives in a local variable, so listeners need a direct connection: a queued one
    // would run after the return. GetDoc depends on the same.
    Q_EMIT InterviewInProgressAsked(inProgress);
    return inProgress;
}

QObject* AppEvents::GetDoc(int32_t docId)
{
    DebugMod::Proc trace(13900006);
    QObject* doc = nullptr;
    Q_EMIT RequestDoc(docId, doc);
    return doc;
}

void AppEvents::GetRecoveryDBPath(QString& path)
{
    DebugMod::Proc trace(13900007);
    Q_EMIT RequestRecoveryDBPath(path);
}

void AppEvents::AdviseMainWindowUnloaded()
{
    DebugMod::Proc trace(13900008);
    Q_EMIT MainWindowUnloaded();
}

void AppEvents::AdviseMainWindowResized()
{
    DebugMod::Proc trace(13900009);
    Q_EMIT MainWindowResized();
}

void AppEvents::StopAllTimers()
{
    DebugMod::Proc trace(13900010);
    Q_EMIT TimersStopRequested();
}

void AppEvents::RequestAutoSave()
{
    DebugMod::Proc trace(13900011);
    Q_EMIT AutoSaveRequested();
}
