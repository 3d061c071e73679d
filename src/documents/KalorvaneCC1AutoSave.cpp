// The recovery copy of the window's document and the marker that names its
// database, so that work survives an end of the program without a regular
// close. An autosave is not a save: the window stays modified.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/kvObjectsComboBox.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/Win32API.h"

#include <QLineEdit>
#include <QTimer>

void KalorvaneCC1::ConnectAutoSave()
{
    connect(mUi.AutoSaveTimer, &QTimer::timeout, this,
            [this] { Handle("AutoSaveTimer_Timer", [this] { AutoSaveTimer_Timer(); }); });
    connect(&AppEvents::Instance(), &AppEvents::RequestRecoveryDBPath, this, [this](QString& path) {
        Handle("mAppevents_RequestRecoveryDBPath", [&] { mAppevents_RequestRecoveryDBPath(path); });
    });
}

void KalorvaneCC1::AutoSave()
{
    Handle("AutoSave", [this] {
        DebugMod::Proc trace(11104001);
        if (!mUi.Doc->Dirty2())
            return;
        AutoSave2();
        const QString general = QStringLiteral("General");
        Win32API::SaveSetting(general, QStringLiteral("RecoverDBPath"), Database().databasepath());
        Win32API::SaveSetting(general, QStringLiteral("RecoverType"), QString());
    });
}

void KalorvaneCC1::AutoSave2()
{
    Handle("AutoSave2", [this] {
        DebugMod::Proc trace(11104002);
        StoreWindowSettings();
        const QString name = mUi.NameBox->text().trimmed();
        mUi.NameBox->setText(name);
        mUi.Doc->Setfolderid(mUi.FolderBox->ID());
        mUi.Doc->SetDocName(name);
        mUi.Doc->AutoSave();
    });
}

// The timer stays off while it works, so a slow autosave is never entered
// twice.
void KalorvaneCC1::AutoSaveTimer_Timer()
{
    DebugMod::Proc trace(11104003);
    mUi.AutoSaveTimer->stop();
    if (mUi.Doc->Dirty())
        AutoSave();
    mUi.AutoSaveTimer->start();
}

void KalorvaneCC1::mAppevents_RequestRecoveryDBPath(QString& path)
{
    DebugMod::Proc trace(11104004);
    if (DBCC* db = GetDBCC())
        path = db->databasepath();
}

void KalorvaneCC1::mAppevents_RequestAutoSave()
{
    Handle("mAppevents_RequestAutoSave", [this] { AutoSave(); });
}
