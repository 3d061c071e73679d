#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "dbtools/GetDBDlg.h"
#include "dbtools/KVCFileInstaller.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "platform/HandlerGuard.h"
#include "shell/Options.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {
const QString kModule = QStringLiteral("MainWin");
}  // namespace

MainWin::MainWin(QWidget* parent)
    : QMainWindow(parent)
    , m_dbcc(new DBCC(this))
{
    DebugMod::Proc trace(13020001);
    setObjectName(QStringLiteral("MainWin"));
    m_dbcc->setObjectName(QStringLiteral("DBCC1"));
    resize(1024, 720);
    SetCaption();
    CreateFileMenu();
    CreateToolsMenu();
    statusBar();
}

void MainWin::CreateFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    const auto add = [this, file](const char* name, const QString& caption, void (MainWin::*handler)()) {
        QAction* action = file->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        const QString routine = QString::fromLatin1(name) + QStringLiteral("_Click");
        connect(action, &QAction::triggered, this,
                [this, routine, handler] { HandlerGuard::Run(kModule, routine, [this, handler] { (this->*handler)(); }); });
    };
    add("mnuOpenDatabase", QStringLiteral("&Open Database..."), &MainWin::mnuOpenDatabase_Click);
    add("mnuNewDatabase", QStringLiteral("&New Database..."), &MainWin::mnuNewDatabase_Click);
    file->addSeparator();
    add("mnuInstallComponent", QStringLiteral("&Install Component..."), &MainWin::mnuInstallComponent_Click);
}

void MainWin::CreateToolsMenu()
{
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* options = tools->addAction(QStringLiteral("&Options..."));
    options->setObjectName(QStringLiteral("ToolsOptionsCmd"));
    connect(options, &QAction::triggered, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("ToolsOptionsCmd_Click"), [this] { ToolsOptionsCmd_Click(); });
    });
}

void MainWin::SetCaption(const QString& documentTitle)
{
    const QString title = GlobalX::GetAppTitle();
    setWindowTitle(documentTitle.isEmpty() ? title : documentTitle + QStringLiteral(" - ") + title);
}

void MainWin::StatusMsg(const QString& text) { statusBar()->showMessage(text); }

void MainWin::OpenDatabasePath(const QString& path)
{
    DebugMod::Proc trace(13020002);
    m_dbcc->Setdatabasepath(path);
    if (m_dbcc->databasepath().isEmpty() || m_dbcc->databasepath() != path)
        return;
    // Transfer files stand in for a database only for the moment.
    if (GlobalX::GetFileExtension(path).compare(QLatin1String("INFO"), Qt::CaseInsensitive) != 0) {
        FileListClass recent;
        recent.SetSection(RecentDatabasesCommandList::kSection);
        recent.Add(path);
    }
    SetCaption(GlobalX::GetFileTitle(path));
}

void MainWin::mnuOpenDatabase_Click()
{
    GetDBDlg dlg;
    const QString path = dlg.GetDB(false);
    if (!path.isEmpty())
        OpenDatabasePath(path);
}

void MainWin::mnuNewDatabase_Click()
{
    GetDBDlg dlg;
    const QString path = dlg.GetDB(true);
    if (!path.isEmpty())
        OpenDatabasePath(path);
}

void MainWin::mnuInstallComponent_Click()
{
    // A data source goes beside the open database too.
    const QString open = m_dbcc->databasepath();
    KVCFileInstaller::InstallComponent(open.isEmpty() ? QString() : GlobalX::GetFolderPart(open));
}

void MainWin::ToolsOptionsCmd_Click()
{
    DebugMod::Proc trace(13020003);
    Options dialog(this);
    dialog.exec();
}
