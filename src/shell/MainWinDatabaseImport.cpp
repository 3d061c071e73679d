// The File > Import commands that copy documents from other food databases
// of this program into the open one.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "core/Win32API.h"
#include "import/ImportDatabasesFrm.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"

namespace {

const QString kFoodDatabaseFilter = QStringLiteral("Kalorvane database|*.kvb;*.mvb;*.mdb");
// The folder of recall databases is kept per kind of database.
const QString kRecallImportSection = QStringLiteral("RecallImport");
QString RecallFolderSetting(int32_t kind) { return QStringLiteral("FolderOfKind") + QString::number(kind); }

}  // namespace

void MainWin::ImportKalorvaneDatabaseCmd_Click()
{
    DebugMod::Proc trace(14217001);
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || db->RefuseWriting(QStringLiteral("Importing from a Kalorvane database")))
        return;
    const QString path =
        FileDialogService::OpenFile(QStringLiteral("Import From Kalorvane Database"), kFoodDatabaseFilter, QString());
    if (path.isEmpty())
        return;
    if (db->IsOpenDatabaseFile(path)) {
        GlobalX::ShowWarning(QStringLiteral("The open database cannot be imported into itself. Choose another file."));
        return;
    }
    // A file that is no food database of this program, or not one the open
    // database can take, is refused here with the window's own words.
    const QString refusal = ImportFromKalorvaneDatabaseFrm::Refusal(*db, path);
    if (!refusal.isEmpty()) {
        GlobalX::ShowErrorWithDetail(refusal, QString(), QString());
        return;
    }
    auto source = DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path), false, true, false, true, false);
    if (!source) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open ") + path + QStringLiteral(".\r\r") +
                                         DAODBEngine::LastErrorDescription(),
                                     QString(), QString());
        return;
    }
    const CommittedState since = FoodsCommitted();
    m_dbcc->ImportFromKalorvaneDatabase(this, source);
    source->CloseDB();
    FoodsChanged(since);
}

void MainWin::ImportAllFromFolder_Click()
{
    DebugMod::Proc trace(14217002);
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || db->RefuseWriting(QStringLiteral("Importing recall interviews")))
        return;
    const QString key = RecallFolderSetting(db->DatabaseApplicationEdition());
    QString folder = Win32API::GetSetting(kRecallImportSection, key, QString());
    if (folder.isEmpty()) {
        folder = FileDialogService::PickFolder(QStringLiteral("24 Hour Recall Interviews"), QString());
        if (folder.isEmpty())
            return;
        Win32API::SaveSetting(kRecallImportSection, key, folder);
    }
    auto* window = new ImportDatabasesFrm(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Import(this, *db, folder);
}
