/*
 * Both setters end in the same fill, so binding a database again lists its files afresh through
 * the shared filling module. The two static helpers stand apart: they write into the list handed
 * to them and use nothing of the control.
 */
#include "controls/DataSourceListBox.h"

#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "controls/KVListModule.h"
#include "core/DebugMod.h"
#include "core/ExtDir.h"
#include "core/GlobalX.h"
#include "core/WER.h"

#include <QListWidget>
#include <QScopedValueRollback>

DataSourceListBox::DataSourceListBox(QWidget* parent)
    : ListBoxControl(QStringLiteral("DataSourceListBox"), QStringLiteral("ListBox"), false, parent)
{
}

void DataSourceListBox::SetDB(DBCC* dbcc) { SetDB2(dbcc ? dbcc->DBClass() : nullptr); }

void DataSourceListBox::SetDB2(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    FillListWithFolderNames();
}

void DataSourceListBox::FillListWithFolderNames()
{
    Handle("FillListWithFolderNames", [this] {
        DebugMod::Proc trace(12111301);
        // Without a database the list is not touched, so rows already there stay.
        if (!m_db)
            return;
        ListWidgetItems items(m_list);
        // The flag returns to its former value on every way out, an exception included.
        const QScopedValueRollback<bool> filling(m_filling, true);
        KVListModule::FillList(items, m_objectType, m_db.get(), nullptr, -1);
    });
}

void DataSourceListBox::AddFileTitles(KVListItems& list, const QString& folder, const QString& pattern)
{
    WER::Assert(list.IsListBox(), QStringLiteral("SLB66099"));
    KVListModule::AddFilesToList(list, folder, pattern, true);
}

void DataSourceListBox::AddSubfolderNames(KVListItems& list, const QString& folder, const QString& exclusions)
{
    WER::Assert(list.IsListBox(), QStringLiteral("SLB63659"));
    // Bars at both ends make only whole titles match: "Tmp|Old" becomes "|Tmp|Old|", which holds
    // "|Old|" but not "|Ol|".
    const QString excluded = QLatin1Char('|') + exclusions + QLatin1Char('|');
    ExtDir dir;
    dir.FindSubFoldersFor(folder);
    for (int16_t i = 0; i < dir.Count(); ++i) {
        const QString title = GlobalX::GetFileTitle(dir.file(i));
        if (!excluded.contains(QLatin1Char('|') + title + QLatin1Char('|'), Qt::CaseSensitive))
            list.AddItem(title);
    }
}
