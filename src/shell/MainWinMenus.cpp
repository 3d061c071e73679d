#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "platform/HandlerGuard.h"
#include "shell/StressTestFrm.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

const QString kModule = QStringLiteral("MainWin");
const QString kCommandsModule = QStringLiteral("MainWin3");
const QString kToolbar = QStringLiteral("Toolbar");

// The object names of the menus, by their path; a menu shows once a row
// of the table puts a command in it, in the order of the rows.
struct MenuName {
    const char* path;
    const char* name;
};
constexpr MenuName kMenuNames[] = {
    {"&File", "mnuFile"},     {"&File/&New", "NewCmd"}, {"&File/&Open", "OpenMenuCmd"},
    {"&Edit", "mnuEdit"},     {"&View", "mnuView"},     {"G&o to", "GoMenu"},
    {"&Tools", "mnuTools"},   {"&Help", "mnuHelp"},     {"&Debug", "mnuDebug"},
};

QString MenuObjectName(const QString& path)
{
    for (const MenuName& menu : kMenuNames) {
        if (path == QLatin1String(menu.path))
            return QString::fromLatin1(menu.name);
    }
    return path;
}

}  // namespace

const QVector<MainWin::CommandRow>& MainWin::CommandRows()
{
    static const QVector<CommandRow> rows = {
        {"Kalorvane &Database File...", "NewDBCmd", "", "&File/&New", &MainWin::NewDBCmd_Click},
        {"Kalorvane Data&base File...", "OpenDBCmd", "", "&File/&Open", &MainWin::OpenDBCmd_Click},
        {"&Install Component...", "mnuInstallComponent", "", "&File", &MainWin::mnuInstallComponent_Click},
        {"&Options...", "ToolsOptionsCmd", "", "&Tools", &MainWin::ToolsOptionsCmd_Click},
        {"&Technical Support", "TechSupportCmd", "", "&Help", &MainWin::TechSupportCmd_Click},
        {"&Test Window", "TestWindowCmd", "", "&Debug", &MainWin::TestWindowCmd_Click},
    };
    return rows;
}

void MainWin::CreateCommands()
{
    DebugMod::Proc trace(13020030);
    for (const CommandRow& row : CommandRows()) {
        const QString menu = QString::fromLatin1(row.menu);
        const QString caption = QString::fromLatin1(row.caption);
        QAction* action =
            menu == kToolbar ? m_toolbar->addAction(caption) : MenuOf(menu)->addAction(caption);
        action->setObjectName(QString::fromLatin1(row.key));
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        connect(action, &QAction::triggered, this, [this, row] { RunCommand(row); });
    }
    m_toolbar->setVisible(!m_toolbar->actions().isEmpty());
    AddRecentDatabaseItems(MenuOf(QStringLiteral("&File")));
}

QMenu* MainWin::MenuOf(const QString& path)
{
    const QString name = MenuObjectName(path);
    if (QMenu* made = Menu(name))
        return made;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    QMenu* menu = cut < 0 ? menuBar()->addMenu(path) : MenuOf(path.left(cut))->addMenu(path.mid(cut + 1));
    menu->setObjectName(name);
    return menu;
}

QMenu* MainWin::Menu(const QString& name) const
{
    return menuBar()->findChild<QMenu*>(name);
}

QAction* MainWin::Command(const QString& key) const
{
    for (QAction* action : findChildren<QAction*>(key)) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

void MainWin::RunCommand(const CommandRow& row)
{
    HandlerGuard::Run(kCommandsModule, QString::fromLatin1(row.key) + QStringLiteral("_Click"),
                      [this, &row] { (this->*row.handler)(); });
}

void MainWin::RefreshMenus()
{
    DebugMod::Proc trace(13020031);
    if (QMenu* debug = Menu(QStringLiteral("mnuDebug")))
        debug->menuAction()->setVisible(DevEnvSwitch());
    if (QAction* support = Command(QStringLiteral("TechSupportCmd")))
        support->setVisible(!MainModule::IsMenuvale() && !AppEvents::Instance().IsInterviewInProgress());
}

// ---- Recent databases ----------------------------------------------------------------------

QVector<MainWin::RecentItem> MainWin::RecentDatabaseItems(const QString& openDatabasePath)
{
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    QVector<RecentItem> items;
    for (int16_t n = 1; n <= kRecentItems; ++n) {
        RecentItem item;
        item.tag = recent.FileName(n);
        item.caption = recent.DisplayName(n).replace(QLatin1Char('&'), QStringLiteral("&&"));
        item.visible = !item.tag.isEmpty() && item.tag.compare(openDatabasePath, Qt::CaseInsensitive) != 0;
        items.append(item);
    }
    return items;
}

void MainWin::AddRecentDatabaseItems(QMenu* file)
{
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("RecentDatabasesSep"));
    for (int n = 1; n <= kRecentItems; ++n) {
        QAction* item = file->addAction(QString());
        item->setObjectName(QStringLiteral("RecentDatabases") + QString::number(n));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, n] {
            HandlerGuard::Run(kModule, QStringLiteral("RecentDatabases_Click"), [this, n] { RecentDatabases_Click(n); });
        });
        m_recentItems.append(item);
    }
}

void MainWin::FillRecentDatabasesMenu()
{
    DebugMod::Proc trace(13020032);
    if (InInterviewMode())
        return;
    m_recentSeparator->setVisible(false);
    const QVector<RecentItem> items = RecentDatabaseItems(m_dbcc->databasepath());
    bool anyVisible = false;
    for (int n = 0; n < items.size(); ++n) {
        QAction* action = m_recentItems.at(n);
        action->setText(items.at(n).caption);
        action->setData(items.at(n).tag);
        action->setVisible(items.at(n).visible);
        anyVisible = anyVisible || items.at(n).visible;
    }
    m_recentSeparator->setVisible(anyVisible);
}

void MainWin::RecentDatabases_Click(int index)
{
    DebugMod::Proc trace(13020033);
    if (index < 1 || index > m_recentItems.size())
        return;
    OpenDatabaseFile(m_recentItems.at(index - 1)->data().toString());
}

bool MainWin::InInterviewMode() const
{
    // No document window is hosted yet, so no interview runs in one.
    return false;
}

// ---- Help and debug ------------------------------------------------------------------------

void MainWin::TechSupportCmd_Click()
{
    DebugMod::Proc trace(13020034);
    Win32API::OpenLink(QStringLiteral("<producturl>/support.html"));
}

void MainWin::TestWindowCmd_Click()
{
    DebugMod::Proc trace(13020035);
    StressTestFrm::ShowStressTestWizard(this, false);
}

void MainWin::SysInfo1_DisplayChanged() {}
