#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DataSources.h"
#include "documents/KalorvaneCC1.h"
#include "data/Server.h"
#include "platform/HandlerGuard.h"
#include "platform/KeyCodes.h"
#include "shell/DBView.h"

#include <QApplication>
#include <QTemporaryFile>

namespace {

// The document window's own stress-test drivers.
const QString kModifyDoc = QStringLiteral("ModifyDoc");
const QString kCycleTabs = QStringLiteral("CycleTabs");
// The window's own: the print preview switched on or off.
const QString kPrintPreview = QStringLiteral("PrintPreview");
// The window's own: the graph window opened or closed.
const QString kGraphs = QStringLiteral("Graphs");
// The window's own commands the stress test runs.
const QString kDatabaseProperties = QStringLiteral("DatabaseProperties");
const QString kExportData = QStringLiteral("ExportData");
// The navigation pane's action code for a document given a new name.
constexpr int16_t kDocumentRenamed = 1;

// A new, empty file only this user can read, for a report the desktop opens;
// its name is the program's alone. "" when none could be made.
QString NewReportFile()
{
    QTemporaryFile file(Win32API::GetTempPath() + QStringLiteral("PublishedChanges-XXXXXX.htm"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

}  // namespace

// ---- Published changes ---------------------------------------------------------------------

void MainWin::ShowPLIChanges_Click()
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("ShowPLIChanges_Click"), [this] {
        const auto db = m_dbcc->DBClass();
        ShowPublishedChanges(db && db->IsPublishedDatabase());
    });
}

void MainWin::ShowPublishedChangesCmd_Click()
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("ShowPublishedChangesCmd_Click"),
                      [this] { ShowPublishedChanges(m_dbcc->IsPublishedDatabase()); });
}

void MainWin::ShowPublishedChanges(bool isPublished)
{
    DebugMod::Proc trace(13020050);
    repaint();
    if (!isPublished) {
        GlobalX::ShowInfo(QStringLiteral("This database has not been published."));
        return;
    }
    const auto db = m_dbcc->DBClass();
    if (!Server::Instance().DataSources().Exists(m_dbcc->PublishID().toInt())) {
        QString folder = db->DatabaseLocation();
        if (db->IsSQLServerDatabase()) {
            folder = QStringLiteral("APPDATA");
            WER::FatalError(QStringLiteral("MW398493849"), false);
        }
        GlobalX::ShowError(QStringLiteral("The datasource associated with this database cannot be found. ") +
                           QStringLiteral("To continue the file ") + db->DatabaseName() +
                           QStringLiteral(".KVS will need to be copied ") + QStringLiteral("to the folder ") +
                           folder + QStringLiteral("."));
        return;
    }
    const QString report = NewReportFile();
    if (report.isEmpty()) {
        GlobalX::ShowError(QStringLiteral("Unable to create a report file in ") + Win32API::GetTempPath() +
                           QStringLiteral("."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db->CompareToDatasource(report, nullptr, nullptr);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    Win32API::OpenLink(report);
}

// ---- The stress test's hook ----------------------------------------------------------------

QStringList MainWin::TestActions()
{
    return {kModifyDoc,
            kCycleTabs,
            kPrintPreview,
            kGraphs,
            QStringLiteral("RenameDoc"),
            QStringLiteral("DeleteDoc"),
            QStringLiteral("MoveDoc"),
            QStringLiteral("RenameFolder"),
            QStringLiteral("AddFolder"),
            QStringLiteral("DeleteFolder"),
            kDatabaseProperties,
            kExportData};
}

void MainWin::TestAction(const QString& action)
{
    DebugMod::Proc trace(13020051);
    if (action == kModifyDoc) {
        if (m_docWindow)
            m_docWindow->TestModify();
    } else if (action == kCycleTabs) {
        if (m_docWindow)
            m_docWindow->TestCyleTabs();
    } else if (action == kPrintPreview) {
        PrintpreviewCmd_Click();
    } else if (action == kGraphs) {
        ViewGraphs_Click();
    } else if (action == kDatabaseProperties) {
        FileDatabasePropertiesCmd_Click();
    } else if (action == kExportData) {
        ToolsExportAsMSAccessFileCmd_Click();
    } else {
        m_dbView->TestAction(action);
    }
}

// ---- The navigation pane ----------------------------------------------------------------------

void MainWin::OpenSelectedDocument()
{
    DebugMod::Proc trace(13020053);
    const int32_t id = m_dbView->docid();
    if (id < 0 || m_dbcc->iserror())
        return;
    // A click on the document the window shows does not load it again.
    if (m_docWindow->DocC() && m_docWindow->docid() == id && !m_docWindow->isnew())
        return;
    bool cancel = false;
    SaveChanges(cancel, true);
    if (cancel) {
        // The document refused or kept stays open: the list, and the
        // where-used pane that follows it, go back to it.
        if (m_docWindow->DocC() && !m_docWindow->isnew())
            m_dbView->Setdocid(m_docWindow->docid());
        return;
    }
    bool success = false;
    OpenDocument(id, success);
    m_dbView->setFocus();
}

void MainWin::DBView_Click()
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("DBView_Click"), [this] { OpenSelectedDocument(); });
}

void MainWin::DBView_DblClick()
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("DBView_DblClick"), [this] { OpenSelectedDocument(); });
}

void MainWin::DBView_KeyDown(int16_t& keyCode)
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("DBView_KeyDown"), [&] {
        if (keyCode != KeyCodes::Enter)
            return;
        OpenSelectedDocument();
        m_dbView->setFocus();
        keyCode = 0;
    });
}

void MainWin::DBView_RequestOpenDocument(int32_t id)
{
    DebugMod::Proc trace(13020054);
    bool cancel = false;
    SaveChanges(cancel, true);
    if (cancel)
        return;
    bool success = false;
    OpenDocument(id, success);
}

void MainWin::DBView_UserAction(int16_t action, const QString& id, const QString& text)
{
    DebugMod::Proc trace(13020052);
    if (m_docWindow) {
        // A document deleted for good under the window stays as it is shown:
        // its save asks whether to write it again, whoever deleted it.
        bool recalcAll = false;
        m_docWindow->Refresh2(false, recalcAll);
        if (action == kDocumentRenamed && id == QString::number(m_docWindow->docid()) && !m_docWindow->isnew())
            m_docWindow->SetDocName(text);
    }
    SetCaption();
}
