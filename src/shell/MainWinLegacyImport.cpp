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

}  // namespace

void MainWin::ImportVersion1Cmd_Click()
{
    DebugMod::Proc trace(14218001);
    bool cancel = false;
    SaveChanges(cancel, true);
    if (cancel || !m_dbcc->DBClass())
        return;
    m_dbcc->ImportKVVersion1Data(this);
    RefreshDoc();
}

void MainWin::ImportDataSourceCmd_Click()
{
    DebugMod::Proc trace(14218002);
    bool cancel = false;
    SaveChanges(cancel, true);
    if (cancel || !m_dbcc->DBClass())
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
    m_dbcc->ImportFromtKVSFile(this, kvs);
    RefreshDoc();
}

void MainWin::ImportOrvalinCmd_Click()
{
    DebugMod::Proc trace(14218003);
    bool cancel = false;
    SaveChanges(cancel, true);
    if (cancel || !m_dbcc->DBClass())
        return;
    m_dbcc->ImportOrvalinData();
    RefreshDoc();
}
