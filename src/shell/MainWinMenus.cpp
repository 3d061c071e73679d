#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "documents/KalorvaneCC1.h"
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
const QString kEditMenu = QStringLiteral("&Edit");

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
        {"&Document", "NewCmd", "", "&File/&New", &MainWin::NewCmd_Click},
        {"Kalorvane &Database File...", "NewDBCmd", "", "&File/&New", &MainWin::NewDBCmd_Click},
        {"Kalorvane Data&base File...", "OpenDBCmd", "", "&File/&Open", &MainWin::OpenDBCmd_Click},
        {"&Save", "SaveCmd", "Ctrl+S", "&File", &MainWin::SaveCmd_Click},
        {"Save &As...", "Save1AsCmd", "", "&File", &MainWin::Save1AsCmd_Click},
        {"&Install Component...", "mnuInstallComponent", "", "&File", &MainWin::mnuInstallComponent_Click},
        {"&Undo ", "UndoCmd", "Ctrl+Z", "&Edit", &MainWin::UndoCmd_Click},
        {"&Redo", "RedoCmd", "Ctrl+Y", "&Edit", &MainWin::RedoCmd_Click},
        {"-", "EditSep1", "", "&Edit", nullptr},
        {"Cu&t", "CutCmd", "Ctrl+X", "&Edit", &MainWin::CutCmd_Click},
        {"&Copy", "CopyCmd", "Ctrl+C", "&Edit", &MainWin::CopyCmd_Click},
        {"&Paste", "PasteCmd", "Ctrl+V", "&Edit", &MainWin::PasteCmd_Click},
        {"&Delete", "DeleteCmd", "Del", "&Edit", &MainWin::DeleteCmd_Click},
        {"-", "EditSep3", "", "&Edit", nullptr},
        {"&Insert", "InsertCmd", "Ctrl+N", "&Edit", &MainWin::InsertCmd_Click},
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
        QAction* action = nullptr;
        if (caption == QLatin1String("-"))
            action = menu == kToolbar ? m_toolbar->addSeparator() : MenuOf(menu)->addSeparator();
        else
            action = menu == kToolbar ? m_toolbar->addAction(caption) : MenuOf(menu)->addAction(caption);
        action->setObjectName(QString::fromLatin1(row.key));
        if (!row.handler)
            continue;
        // The Edit menu's commands wait for the menu to enable them.
        action->setEnabled(menu != kEditMenu);
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        connect(action, &QAction::triggered, this, [this, row] { RunCommand(row); });
    }
    m_toolbar->setVisible(!m_toolbar->actions().isEmpty());
    AddRecentDatabaseItems(MenuOf(QStringLiteral("&File")));
    connect(MenuOf(kEditMenu), &QMenu::aboutToShow, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("EditMenu_Click"), [this] { EditMenu_Click(); }); });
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
        support->setVisible(!MainModule::IsMenuvale() && !IsInterviewRunning());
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
    if (index < 1 || index > m_recentItems.size() || !SaveFirst())
        return;
    OpenDatabaseFile(m_recentItems.at(index - 1)->data().toString());
}

bool MainWin::IsInterviewRunning() const
{
    // Outside an interview the food-items grid reports any document with
    // rows as an interview under way; only an interview's answer counts.
    return (PomraMode() || InInterviewMode()) && AppEvents::Instance().IsInterviewInProgress();
}

bool MainWin::InInterviewMode() const
{
    return m_docWindow && m_docWindow->IsInterviewMode();
}

// ---- Edit commands -------------------------------------------------------------------------

void MainWin::UndoCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditUndo();
}

void MainWin::RedoCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditRedo();
}

void MainWin::CutCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditCut();
}

void MainWin::CopyCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditCopy();
}

void MainWin::PasteCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditPaste();
}

void MainWin::DeleteCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditDelete();
}

void MainWin::InsertCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditInsert();
}

void MainWin::EditMenu_Click()
{
    DebugMod::Proc trace(13020036);
    // The window has no print preview or query view of its own yet, so
    // only the document window decides.
    const KalorvaneCC1* doc = m_docWindow;
    const bool writable = !m_dbcc->IsReadOnly();
    const auto enable = [this](const char* key, bool on) { Command(QString::fromLatin1(key))->setEnabled(on); };
    enable("UndoCmd", doc && doc->CanUndo());
    enable("RedoCmd", doc && doc->CanRedo());
    enable("CopyCmd", doc && doc->CanCopy());
    enable("CutCmd", doc && doc->CanCut() && writable);
    enable("PasteCmd", doc && doc->CanPaste() && writable);
    enable("DeleteCmd", doc && doc->CanDelete() && writable);
    enable("InsertCmd", doc && doc->CanInsert() && writable);
    if (doc) {
        Command(QStringLiteral("UndoCmd"))->setText(doc->UndoCaption());
        Command(QStringLiteral("RedoCmd"))->setText(doc->RedoCaption());
    }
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
