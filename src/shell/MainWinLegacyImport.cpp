// The File > Import commands that bring in the work of older formats: the
// first version's document files, a data-source file as documents, and
// the database of Orvalin, the earlier diet-analysis program.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"

namespace {

const QString kDataSourceFilter = QStringLiteral("Kalorvane data source|*.kvs");

// An import starts once the changes are saved: False when the user
// cancelled or no food database is open. It writes into the open database:
// one that may not be written is refused, with the reason, before anything
// is asked.
bool ReadyToImport(MainWin& window, const QString& what)
{
    const auto db = window.DB()->DBClass();
    if (!db || db->RefuseWriting(what))
        return false;
    bool cancel = false;
    window.SaveChanges(cancel, true);
    return !cancel;
}

}  // namespace

void MainWin::ImportVersion1Cmd_Click()
{
    DebugMod::Proc trace(14218001);
    if (!ReadyToImport(*this, QStringLiteral("Importing version 1 documents")))
        return;
    const CommittedState since = FoodsCommitted();
    m_dbcc->ImportKVVersion1Data(this);
    FoodsChanged(since);
}

void MainWin::ImportDataSourceCmd_Click()
{
    DebugMod::Proc trace(14218002);
    if (!ReadyToImport(*this, QStringLiteral("Importing a data source file")))
        return;
    const QString path = FileDialogService::OpenFile(QStringLiteral("Import Data Source File"), kDataSourceFilter,
                                                     GlobalX::GetDataFolder());
    if (path.isEmpty())
        return;
    auto kvs = std::make_shared<kvsdrv>();
    if (!Err::Trap([&] { kvs->Init(path, false); })) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to import from ") + path + QLatin1Char('.'), QString(),
                                     Err::Current().description);
        return;
    }
    const CommittedState since = FoodsCommitted();
    m_dbcc->ImportFromtKVSFile(this, kvs);
    FoodsChanged(since);
}

void MainWin::ImportOrvalinCmd_Click()
{
    DebugMod::Proc trace(14218003);
    if (!ReadyToImport(*this, QStringLiteral("Importing an Orvalin database")))
        return;
    const CommittedState since = FoodsCommitted();
    m_dbcc->ImportOrvalinData();
    FoodsChanged(since);
}
