// Synchronisation: a food database linked to an outside recipe or catering
// system takes that system's changes in (Tools > "&Synchronise with ..."),
// and a server database kept as a local copy is kept in step with its
// server (Tools > "Sync"). The window decides nothing about what is copied:
// it asks the link or the database and reports what they give back.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HourglassScope.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "import/LinkDataForm.h"

#include <QAction>
#include <QMenu>

namespace {

// The automatic update: one setting of the user for every database.
const QString kGeneralSection = QStringLiteral("General");
const QString kAutoSynchronise = QStringLiteral("AutoSynchronise");
constexpr bool kAutoSynchroniseDefault = true;

QString NewIngredientsMessage()
{
    return QStringLiteral("New Ingredients have been added. To map each ingredient to a suitable food: from the "
                          "Tools menu click ") +
           LinkDataForm::kMapCommand + QLatin1Char('.');
}

// The server database the Sync commands act on; those commands are shown
// only while one is open, so a missing one is the caller's error.
DBClass& ServerDatabase(const DBCC& dbcc)
{
    const std::shared_ptr<DBClass> db = dbcc.iserror() ? nullptr : dbcc.DBClass();
    if (!db)
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("MainWin3"),
                   QStringLiteral("Object variable or With block variable not set: no database is open"));
    return *db;
}

}  // namespace

bool MainWin::CatchUpWithFile()
{
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || m_dbcc->iserror() || m_dbcc->databasepath().isEmpty())
        return false;
    // A comparison, a publisher or a read of food values may have caught
    // the database up before this window looked: the open document follows
    // every change of the file it has not seen, whoever read it first.
    const bool caughtUp = db->CatchUpWithFile();
    const double now = db->CurrentUpdateID();
    if (!caughtUp && m_followedUpdateIdValid && now == m_followedUpdateId)
        return false;
    m_followedUpdateId = now;
    m_followedUpdateIdValid = true;
    FollowStoredDocument();
    return true;
}

void MainWin::FollowStoredDocument()
{
    DocumentClass* doc = m_docWindow ? m_docWindow->DocC() : nullptr;
    if (!doc || !doc->IsStoredChanged())
        return;
    const QString name = doc->DocName();
    const int32_t id = doc->docid();
    // Said again whenever the status line would go blank, while it holds.
    m_followed = Followed();
    if (m_docWindow->Dirty()) {
        m_followed = {id, true,
                      name + QStringLiteral(" was changed in the database after you opened it; your changes here are "
                                            "kept and not yet saved.")};
        StatusMsg(QString());
        return;
    }
    bool success = false;
    OpenDocument(id, success);
    if (success)
        m_followed = {id, false, name + QStringLiteral(" was changed in the database and has been read again.")};
    StatusMsg(QString());
}

QString MainWin::FollowedNotice() const
{
    const DocumentClass* doc = m_docWindow ? m_docWindow->DocC() : nullptr;
    if (!doc || doc->isnew() || doc->docid() != m_followed.id || m_docWindow->Dirty() != m_followed.edited)
        return QString();
    return m_followed.notice;
}

bool MainWin::IsAutoSynchronise()
{
    DebugMod::Proc trace(14203001);
    const bool allowed = m_dbcc->CanAutoSynchronise();
    return allowed && Win32API::GetBoolSetting(kGeneralSection, kAutoSynchronise, kAutoSynchroniseDefault);
}

void MainWin::Synchronise(bool IsUpdateAll)
{
    DebugMod::Proc trace(14203002);
    bool isnewingredient = false;
    GlobalX::SetHourglass(this, true, false);
    m_dbcc->Synchronise(IsUpdateAll, isnewingredient);
    GlobalX::SetHourglass(this, false, false);
    // The linked foods it brought or renamed are searched at once. The link
    // marks the database changed itself when its run changed documents or
    // folders; its attach and detach of the outside tables commit too, and
    // are no change another copy must follow.
    FoodsChanged();
    if (isnewingredient)
        GlobalX::ShowInfo(NewIngredientsMessage());
}

// The open synchronises what the menu would offer to: never a read-only
// database, which the run would only refuse.
void MainWin::SynchroniseOnOpen()
{
    DebugMod::Proc trace(14203003);
    if (IsAutoSynchronise() && !m_dbcc->IsReadOnly() && m_dbcc->IsLinked().toBool())
        Synchronise(false);
}

void MainWin::SynchroniseUpdateNowCmd_Click()
{
    DebugMod::Proc trace(14203004);
    Synchronise(false);
}

void MainWin::SynchroniseUpdateAllCmd_Click()
{
    DebugMod::Proc trace(14203005);
    Synchronise(true);
}

void MainWin::MapIngredientsCmd_Click()
{
    DebugMod::Proc trace(14203013);
    m_dbcc->MapIngredients();
    RefreshDoc();
    if (m_docWindow) {
        const HourglassScope busy(this);
        bool recalcAll = false;
        m_docWindow->Refresh2(false, recalcAll);
    }
}

void MainWin::SynchroniseAutoToggle_Click()
{
    DebugMod::Proc trace(14203006);
    // The menu refresh sets the mark from the setting, so turning the mark
    // over turns the setting over.
    QAction* item = Command(QStringLiteral("SynchroniseAutoToggle"));
    const bool on = !item->isChecked();
    item->setChecked(on);
    Win32API::SaveBoolSetting(kGeneralSection, kAutoSynchronise, on);
}

void MainWin::SyncCommitCmd_Click()
{
    DebugMod::Proc trace(14203008);
    if (!SaveFirst())
        return;
    ServerDatabase(*m_dbcc).SyncCommit(this);
}

void MainWin::SyncUpdateCmd_Click()
{
    DebugMod::Proc trace(14203009);
    ServerDatabase(*m_dbcc).SyncUpdate();
}

void MainWin::SyncResolveConflictsCmd_Click()
{
    DebugMod::Proc trace(14203010);
    ServerDatabase(*m_dbcc).SyncResolveConflicts();
}

void MainWin::SyncRebuildCacheCmd_Click()
{
    DebugMod::Proc trace(14203011);
    ServerDatabase(*m_dbcc).SyncRebuildCache();
}

void MainWin::RefreshSynchroniseMenus()
{
    DebugMod::Proc trace(14203012);
    const std::shared_ptr<DBClass> db = m_dbcc->iserror() ? nullptr : m_dbcc->DBClass();
    const bool linked = db && MainModule::IsKalorvane() && !m_dbcc->IsReadOnly() && m_dbcc->IsLinked().toBool();
    QMenu* synchronise = Menu(QStringLiteral("SynchroniseMenu"));
    synchronise->menuAction()->setVisible(linked);
    Command(QStringLiteral("SynchroniseSep"))->setVisible(linked);
    Command(QStringLiteral("MapIngredientsCmd"))->setVisible(linked);
    if (linked) {
        synchronise->setTitle(QStringLiteral("&Synchronise with ") + m_dbcc->LinkName().toString());
        const bool automatic = m_dbcc->CanAutoSynchronise();
        for (const char* key : {"SynchroniseUpdateNowCmd", "SynchroniseSep01", "SynchroniseAutoToggle"})
            Command(QString::fromLatin1(key))->setVisible(automatic);
        Command(QStringLiteral("SynchroniseAutoToggle"))->setChecked(automatic && IsAutoSynchronise());
    }
    Menu(QStringLiteral("SyncMenu"))->menuAction()->setVisible(db && db->IsWebDatabase());
}
