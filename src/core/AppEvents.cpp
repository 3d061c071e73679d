#include "core/AppEvents.h"

#include "core/DebugMod.h"

AppEvents& AppEvents::Instance()
{
    static AppEvents* events = new AppEvents;  // lives to the end of the program, after every listener
    return *events;
}

void AppEvents::AdviseDocumentChanged(int32_t docId)
{
    DebugMod::Proc trace(13900001);
    Q_EMIT DocumentChanged(docId);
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
