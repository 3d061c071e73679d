// Back and Next through the documents the main window has shown. The shell
// records every document shown (SetCaption); these commands only move the
// history's cursor and open the document under it.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "platform/HandlerGuard.h"
#include "shell/DBView.h"

#include <QAction>

namespace {

const QString kDeleted = QStringLiteral("This item has been deleted.");

bool StartsWith(const QString& key, const char* prefix)
{
    return key.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool Is(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool MainWin::OpenFromHistory(int16_t position, bool cursorAfterOpen)
{
    const int32_t id = m_fileBrowser.ID(position);
    if (m_dbcc->iserror() || !m_dbcc->DBClass() || !m_dbcc->DocExists(id)) {
        // The history keeps the entry and the cursor stays where it was.
        GlobalX::ShowInfo(kDeleted);
        return false;
    }
    if (!SaveFirst())
        return false;
    m_fileBrowser.SetCursor(position);
    bool success = false;
    OpenDocument(id, success);
    // Opening records the document again, which must not move the cursor
    // off the entry the user stepped to.
    if (success && cursorAfterOpen)
        m_fileBrowser.SetCursor(position);
    return true;
}

void MainWin::GoBackCmd_Click()
{
    DebugMod::Proc trace(13241001);
    const int16_t cursor = m_fileBrowser.Cursor();
    if (cursor <= 1)
        return;
    OpenFromHistory(static_cast<int16_t>(cursor - 1), true);
}

void MainWin::GoNextCmd_Click()
{
    DebugMod::Proc trace(13241002);
    // After a new document the cursor stands past the last entry: there is
    // nothing after it either.
    const int16_t cursor = m_fileBrowser.Cursor();
    if (cursor >= m_fileBrowser.Count())
        return;
    OpenFromHistory(static_cast<int16_t>(cursor + 1), false);
}

void MainWin::GoMenu_Click()
{
    DebugMod::Proc trace(13241003);
    const int16_t cursor = m_fileBrowser.Cursor();
    const bool preview = IsPrintPreview();
    Command(QStringLiteral("GoBackCmd"))->setEnabled(cursor > 1 && !preview);
    Command(QStringLiteral("GoNextCmd"))->setEnabled(cursor < m_fileBrowser.Count() && !preview);
}

void MainWin::Toolbar_ButtonMenuClick(const QString& key, const QVariant& tag)
{
    HandlerGuard::Run(QStringLiteral("MainWin3"), QStringLiteral("Toolbar_ButtonMenuClick"), [&] {
        DebugMod::Proc trace(13241004);
        const bool numeric = VariantConvert::IsNumeric(tag);
        if (StartsWith(key, "NewDoc")) {
            if (numeric)
                NewDoc_Click(VariantConvert::ToLong(tag));
        } else if (Is(key, "NewDB")) {
            NewDBCmd_Click();
        } else if (StartsWith(key, "RecentDB")) {
            if (numeric)
                RecentDatabases_Click(VariantConvert::ToLong(tag));
        } else if (StartsWith(key, "BrowseBack") || StartsWith(key, "BrowseNext")) {
            if (numeric && OpenFromHistory(VariantConvert::ToInteger(tag), false))
                m_dbView->setFocus();
        } else if (Is(key, "OpenDB")) {
            OpenDBCmd_Click();
        } else if (Is(key, "OpenDoc")) {
            OpenCmd_Click();
        }
    });
}
