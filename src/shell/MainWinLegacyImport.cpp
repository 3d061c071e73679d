// The File > Import commands that bring in the work of older formats: the
// first version's document files, a data-source file as documents, and
// the database of Orvalin, the earlier diet-analysis program.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/kvsdrv.h"

namespace {

const QString kDataSourceFilter = QStringLiteral("Kalorvane data source|*.kvs");

// An import starts once the changes are saved: False when the user
// cancelled or no food database is open.
bool ReadyToImport(MainWin& window)
{
    bool cancel = false;
    window.SaveChanges(cancel, true);
    return !cancel && window.DB()->DBClass();
}

}  // namespace

void MainWin::ImportVersion1Cmd_Click()
{
    DebugMod::Proc trace(14218001);
    if (!ReadyToImport(*this))
        return;
    const CommittedState since = FoodsCommitted();
    m_dbcc->ImportKVVersion1Data(this);
    FoodsChanged(since);
}

void MainWin::ImportDataSourceCmd_Click()
{
    DebugMod::Proc trace(14218002);
    if (!ReadyToImport(*this))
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
    if (!ReadyToImport(*this))
        return;
    const CommittedState since = FoodsCommitted();
    m_dbcc->ImportOrvalinData();
    FoodsChanged(since);
}
