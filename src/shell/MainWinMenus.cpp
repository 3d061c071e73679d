/*
 * Builds the main window's menu bar from one table of rows, runs the commands behind it and keeps
 * its items in step with the program's state. CreateCommands walks the table, MenuOf makes each
 * menu on first need, and a click on a row with a handler goes through RunCommand, which settles
 * open edits before the handler runs. Menus and actions are found again by object name, through
 * Menu and Command, so those names tie the methods together. CreateCommands has to run once,
 * before the methods that refresh or fill the menus, since they rely on the items it made.
 */
#include "shell/MainWin.h"

#include "controls/CellEditController.h"
#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "help/ContactUs.h"
#include "help/MAPIFrm.h"
#include "help/UpdateServiceFrm.h"
#include "labelling/LabelIngredientsCtl.h"
#include "shell/DBView.h"
#include "documents/KalorvaneCC1.h"
#include "platform/HandlerGuard.h"
#include "reports/AnalysesAndGraphsFrm.h"
#include "reports/LabelLayoutForm.h"
#include "shell/StressTestFrm.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// Compared with a row's whole path in CreateCommands, so it covers the items directly in the Edit
// menu but not those in its submenus.
const QString kEditMenu = QStringLiteral("&Edit");

// The object names of the menus, by their path; a menu shows once a row
// of the table puts a command in it, in the order of the rows.
struct MenuName {
    const char* path;
    const char* name;
};
// Paths are matched exactly, ampersands included, so a path changed in a row of CommandRows must
// be changed here too. A menu may share its name with a command, as NewCmd does: Menu looks among
// menus only and Command among actions only.
constexpr MenuName kMenuNames[] = {
    {"&File", "mnuFile"},     {"&File/&New", "NewCmd"}, {"&File/&Open", "OpenMenuCmd"},
    {"&File/Send &Database To", "SendDBMenu"}, {"&File/&Import", "mnuImport"},
    {"&Edit", "mnuEdit"},     {"&Edit/Show D&rop Downs", "EditDropDowns"},
    {"&Edit/&Scale To", "ScaleToMenu"},
    {"&View", "mnuView"},     {"G&o to", "GoMenu"},
    {"&Tools", "mnuTools"},   {"&Help", "mnuHelp"},     {"&Debug", "mnuDebug"},
    {"PrintMenu", "PrintMenu"},
    {"&Tools/&Synchronise", "SynchroniseMenu"}, {"&Tools/Sync", "SyncMenu"},
};

QString MenuObjectName(const QString& path)
{
    for (const MenuName& menu : kMenuNames) {
        if (path == QLatin1String(menu.path))
            return QString::fromLatin1(menu.name);
    }
    // A menu missing from the table is named by its path, as "&Debug/Publish to Microsoft Word"
    // is. MenuOf still finds it again, because the same path gives the same name.
    return path;
}

}  // namespace

// Each row gives the caption, the object name, the shortcut, the menu's path, the handler and,
// where true, that the item carries a check mark. Rows of one menu appear in table order, and a
// submenu stands where its first row comes. A caption of "-" makes a separator. A row with a null
// handler gets its item but no click connection, and a shortcut written in it would not be set.
const QVector<MainWin::CommandRow>& MainWin::CommandRows()
{
    static const QVector<CommandRow> rows = {
        {"&Document", "NewCmd", "", "&File/&New", &MainWin::NewCmd_Click},
        {"Kalorvane &Database File...", "NewDBCmd", "", "&File/&New", &MainWin::NewDBCmd_Click},
        {"&Document...", "OpenCmd", "Ctrl+O", "&File/&Open", &MainWin::OpenCmd_Click},
        {"Kalorvane Data&base File...", "OpenDBCmd", "", "&File/&Open", &MainWin::OpenDBCmd_Click},
        {"&Save", "SaveCmd", "Ctrl+S", "&File", &MainWin::SaveCmd_Click},
        {"Save &As...", "SaveAsCmd", "", "&File", &MainWin::SaveAsCmd_Click},
        {"&Save", "Save1Cmd", "", "&File", &MainWin::SaveCmd_Click},
        {"Save &As...", "Save1AsCmd", "", "&File", &MainWin::SaveAsCmd_Click},
        {"Save &All", "SaveAllCmd", "", "&File", &MainWin::SaveAllCmd_Click},
        {"Data&base Properties", "FileDatabasePropertiesCmd", "", "&File", &MainWin::FileDatabasePropertiesCmd_Click},
        {"USDA Standard Reference...", "ImportUSDACmd", "", "&File/&Import", &MainWin::ImportUSDACmd_Click},
        {"NUTTAB...", "ImportNuttabCmd", "", "&File/&Import", &MainWin::ImportNuttabCmd_Click},
        {"Kalorvane Database...", "ImportKalorvaneDatabaseCmd", "", "&File/&Import",
         &MainWin::ImportKalorvaneDatabaseCmd_Click},
        {"24 Hour Recall Interviews", "ImportAllFromFolder", "", "&File/&Import", &MainWin::ImportAllFromFolder_Click},
        {"Kalorvane Version &1 Documents...", "ImportVersion1Cmd", "", "&File/&Import",
         &MainWin::ImportVersion1Cmd_Click},
        {"Data Source File...", "ImportDataSourceCmd", "", "&File/&Import", &MainWin::ImportDataSourceCmd_Click},
        {"Orvalin Database...", "ImportOrvalinCmd", "", "&File/&Import", &MainWin::ImportOrvalinCmd_Click},
        {"-", "PrintSep", "", "&File", nullptr},
        {"&Print...", "PrintCmd", "Ctrl+P", "&File", &MainWin::PrintCmd_Click},
        {"Print Pre&view", "PrintpreviewCmd", "", "&File", &MainWin::PrintpreviewCmd_Click, true},
        {"Pa&ge Setup...", "FilePageSetup", "", "&File", &MainWin::FilePageSetup_Click},
        {"&Removable Media", "RemovableMediaMenu", "", "&File/Send &Database To", nullptr},
        {"-", "SendDBSep", "", "&File/Send &Database To", nullptr},
        {"&Install Component...", "mnuInstallComponent", "", "&File", &MainWin::mnuInstallComponent_Click},
        {"&Print...", "PrintCmd2", "", "PrintMenu", &MainWin::PrintCmd2_Click},
        {"Print Pre&view", "PrintPreviewCmd2", "", "PrintMenu", &MainWin::PrintPreviewCmd2_Click},
        {"Pa&ge Setup...", "PageSetupCmd2", "", "PrintMenu", &MainWin::PageSetupCmd2_Click},
        {"&Undo ", "UndoCmd", "Ctrl+Z", "&Edit", &MainWin::UndoCmd_Click},
        {"&Redo", "RedoCmd", "Ctrl+Y", "&Edit", &MainWin::RedoCmd_Click},
        {"-", "EditSep1", "", "&Edit", nullptr},
        {"Cu&t", "CutCmd", "Ctrl+X", "&Edit", &MainWin::CutCmd_Click},
        {"&Copy", "CopyCmd", "Ctrl+C", "&Edit", &MainWin::CopyCmd_Click},
        {"&Paste", "PasteCmd", "Ctrl+V", "&Edit", &MainWin::PasteCmd_Click},
        {"&Delete", "DeleteCmd", "Del", "&Edit", &MainWin::DeleteCmd_Click},
        {"-", "EditSep3", "", "&Edit", nullptr},
        {"&Insert", "InsertCmd", "Ctrl+I", "&Edit", &MainWin::InsertCmd_Click},
        {"-", "EditSep4", "", "&Edit", nullptr},
        {"On &Edit", "EditDropDownsOnEdit", "", "&Edit/Show D&rop Downs", nullptr},
        {"On &Focus", "EditDropDownsOnFocus", "", "&Edit/Show D&rop Downs", nullptr},
        {"&Hide", "EditDropDownsHide", "", "&Edit/Show D&rop Downs", nullptr},
        {"&Find", "FindCmd", "", "&Edit", nullptr},
        {"&Replace", "ReplaceCmd", "", "&Edit", nullptr},
        {"&1 Serve", "ScaleToServeCmd0", "", "&Edit/&Scale To", nullptr},
        {"&2 Serves", "ScaleToServeCmd2", "", "&Edit/&Scale To", nullptr},
        {"150 Serves", "ScaleToServeCmd150", "", "&Edit/&Scale To", nullptr},
        {"-", "ScaleToSep", "", "&Edit/&Scale To", nullptr},
        {"Other...", "ScaleToOtherCmd", "", "&Edit/&Scale To", &MainWin::ScaleToOtherCmd_Click},
        {"&Graphs", "ViewGraphs", "F7", "&View", &MainWin::ViewGraphs_Click, true},
        {"Graphs by &Kind", "ViewGraphsByKind", "", "&View", &MainWin::ViewGraphsByKind_Click},
        {"&Compare Documents...", "ViewCompareDocuments", "", "&View", &MainWin::ViewCompareDocuments_Click},
        {"&Label", "ViewReports", "", "&View", &MainWin::ViewReports_Click, true},
        {"&Food/Ingredient Tree", "ViewAnalyser", "", "&View", &MainWin::ViewAnalyser_Click, true},
        {"&Dynamic Help", "ViewDynamicHelp", "", "&View", &MainWin::ViewDynamicHelp_Click, true},
        {"&Query", "ViewQuery", "", "&View", &MainWin::ViewQuery_Click, true},
        {"POMRA", "ViewPomra", "", "&View", &MainWin::ViewPomra_Click, true},
        {"&Analysis Pane", "AnalysesPaneCmd", "", "&View", &MainWin::AnalysesPaneCmd_Click},
        {"&Back", "GoBackCmd", "", "G&o to", &MainWin::GoBackCmd_Click},
        {"&Next", "GoNextCmd", "", "G&o to", &MainWin::GoNextCmd_Click},
        {"Publish with Microsoft Word", "Word97PublishCmd", "", "&Tools",
         &MainWin::Word97PublishCmd_Click},
        {"-", "SynchroniseSep", "", "&Tools", nullptr},
        {"Update Now", "SynchroniseUpdateNowCmd", "", "&Tools/&Synchronise", &MainWin::SynchroniseUpdateNowCmd_Click},
        {"Update &All", "SynchroniseUpdateAllCmd", "", "&Tools/&Synchronise", &MainWin::SynchroniseUpdateAllCmd_Click},
        {"-", "SynchroniseSep01", "", "&Tools/&Synchronise", nullptr},
        {"&Auto Synchronise On Startup", "SynchroniseAutoToggle", "", "&Tools/&Synchronise",
         &MainWin::SynchroniseAutoToggle_Click, true},
        {"&Map Ingredients To Foods", "MapIngredientsCmd", "", "&Tools", &MainWin::MapIngredientsCmd_Click},
        {"Commit...", "SyncCommitCmd", "", "&Tools/Sync", &MainWin::SyncCommitCmd_Click},
        {"Update", "SyncUpdateCmd", "", "&Tools/Sync", &MainWin::SyncUpdateCmd_Click},
        {"Resolve Conflicts...", "SyncResolveConflictsCmd", "", "&Tools/Sync", &MainWin::SyncResolveConflictsCmd_Click},
        {"Rebuild Cache", "SyncRebuildCacheCmd", "", "&Tools/Sync", &MainWin::SyncRebuildCacheCmd_Click},
        {"&Publish As Kalorvane Data Source", "ToolsPublishDataSourceCmd", "", "&Tools",
         &MainWin::ToolsPublishDataSourceCmd_Click},
        {"Publish &Labelling Information...", "ToolsPublishLabellingInfoCmd", "", "&Tools",
         &MainWin::ToolsPublishLabellingInfoCmd_Click},
        {"&XML Publisher...", "XMLPublisherCmd", "", "&Tools", &MainWin::XMLPublisherCmd_Click},
        {"&Compact Database", "ToolsCompactDatabase", "", "&Tools", &MainWin::ToolsCompactDatabase_Click},
        {"&Export", "ToolsExportMenu", "", "&Tools", &MainWin::ToolsExportMenu_Click},
        {"Query with Microsoft Access", "ToolsQueryWithAccessCmd", "", "&Tools", &MainWin::ToolsQueryWithAccessCmd_Click},
        {"DBUtils", "Utilities", "", "&Tools", &MainWin::Utilities_Click},
        {"Match FDD Foods", "MatchFDDFoodsCmd", "", "&Tools", &MainWin::MatchFDDFoodsCmd_Click},
        {"Edit Keywords", "EditKeywordsCmd", "", "&Tools", &MainWin::EditKeywordsCmd_Click},
        {"&Options...", "ToolsOptionsCmd", "", "&Tools", &MainWin::ToolsOptionsCmd_Click},
        {"&Help Topics", "HelpTopicsCmd", "F1", "&Help", &MainWin::HelpTopicsCmd_Click},
        {"&Technical Support", "TechSupportCmd", "", "&Help", &MainWin::TechSupportCmd_Click},
        {"Contact &Us...", "ContactUsCmd", "", "&Help", &MainWin::ContactUsCmd_Click},
        {"E-&mail Technical Support...", "EmailSupportCmd", "", "&Help", &MainWin::EmailSupportCmd_Click},
        {"-", "HelpSep1", "", "&Help", nullptr},
        {"&Check for Updates...", "CheckForUpdatesCmd", "", "&Help", &MainWin::CheckForUpdatesCmd_Click},
        {"&Test Window", "TestWindowCmd", "", "&Debug", &MainWin::TestWindowCmd_Click},
        {"&Analyses and Graphs", "AnalysesAndGraphsCmd", "", "&Debug", &MainWin::AnalysesAndGraphsCmd_Click},
        {"Advanced &Label Properties", "LabelLayoutFormCmd", "", "&Debug", &MainWin::LabelLayoutFormCmd_Click},
        {"&Design Report", "DesignReportCmd", "", "&Debug", &MainWin::DesignReportCmd_Click},
        {"Allergen Bolding...", "AllergenBoldingCmd", "", "&Debug", &MainWin::AllergenBoldingCmd_Click},
        {"Create Word Template", "CreateWordTemplateCmd", "", "&Debug/Publish to Microsoft Word",
         &MainWin::CreateWordTemplateCmd_Click},
        {"&Modify Word Template", "ModifyWordTemplateCmd", "", "&Debug/Publish to Microsoft Word",
         &MainWin::ModifyWordTemplateCmd_Click},
    };
    return rows;
}

// Adds to the menus without looking for items already there, so a second call would double them.
// The History submenu, the recent databases and Quit are appended to File after the loop, which
// puts them below the table's commands.
void MainWin::CreateCommands()
{
    DebugMod::Proc trace(13020030);
    for (const CommandRow& row : CommandRows()) {
        const QString menu = QString::fromLatin1(row.menu);
        // The running product names itself in its commands.
        const QString caption = GlobalX::SubstituteProductName(QString::fromLatin1(row.caption));
        // MenuOf returns the menu made for an earlier row with the same path, so rows that share a
        // path gather in one menu.
        QAction* action =
            caption == QLatin1String("-") ? MenuOf(menu)->addSeparator() : MenuOf(menu)->addAction(caption);
        // This name is how Command finds the action later. Separators and rows without a handler
        // get it too, because it is set before the loop moves on.
        action->setObjectName(QString::fromLatin1(row.key));
        action->setCheckable(row.checkable);
        if (!row.handler)
            continue;
        // The Edit menu's commands wait for the menu to enable them.
        action->setEnabled(menu != kEditMenu);
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // A checkable action toggles itself before triggered is emitted. With ViewGraphs unticked,
        // the click ticks it, the lambda unticks it, and the handler starts from the state before
        // the click. setChecked emits toggled but not triggered, so the command does not run
        // twice.
        const bool menuMark = row.checkable;
        connect(action, &QAction::triggered, this, [this, row, action, menuMark] {
            // A menu item's check mark is its handler's to set, as when the
            // handler runs from elsewhere: the click's own toggle is undone.
            if (menuMark)
                action->setChecked(!action->isChecked());
            RunCommand(row);
        });
    }
    HideUnusedEditItems();
    CreateToolbars();
    QMenu* file = MenuOf(QStringLiteral("&File"));
    m_fileList = file->addMenu(QStringLiteral("&History"));
    m_fileList->setObjectName(QStringLiteral("FileList"));
    // Refilled each time it opens, so the list needs no updating while documents are being shown.
    connect(m_fileList, &QMenu::aboutToShow, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("FileList_Click"), [this] { FillFileList(); }); });
    AddRecentDatabaseItems(file);
    AddQuitItem(file);
    // Drives come and go: the list is read again each time it opens.
    connect(Menu(QStringLiteral("SendDBMenu")), &QMenu::aboutToShow, this,
            [this] { HandlerGuard::Run(kCommandsModule, QStringLiteral("FillDriveMenu"), [this] { FillDriveMenu(); }); });
    connect(MenuOf(kEditMenu), &QMenu::aboutToShow, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("EditMenu_Click"), [this] { EditMenu_Click(); }); });
    connect(MenuOf(QStringLiteral("G&o to")), &QMenu::aboutToShow, this,
            [this] { HandlerGuard::Run(kCommandsModule, QStringLiteral("GoMenu_Click"), [this] { GoMenu_Click(); }); });
    connect(MenuOf(QStringLiteral("&Tools")), &QMenu::aboutToShow, this, [this] {
        HandlerGuard::Run(kCommandsModule, QStringLiteral("ToolsMenu_Click"), [this] { ToolsMenu_Click(); });
    });
}

// Works out the separators afresh from which buttons are visible, so it has to run again after a
// button is shown or hidden.
void MainWin::TidyToolbarSeparators()
{
    // A separator stands between two buttons that are there: never first,
    // last or after another separator.
    const QList<QAction*> actions = m_toolbar->actions();
    // The latest separator seen since the last visible button. It is shown only when another
    // visible button follows. For separator, button, separator, hidden button, separator, button,
    // separator, only the third separator shows: the first has no button before it, the second is
    // replaced as pending by the third, and the last has no button after it.
    QAction* pending = nullptr;
    bool buttonBefore = false;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            // Hidden first and shown again below if needed, so an earlier run's result does not
            // linger.
            action->setVisible(false);
            if (buttonBefore)
                pending = action;
            continue;
        }
        if (!action->isVisible())
            continue;
        if (pending)
            pending->setVisible(true);
        pending = nullptr;
        buttonBefore = true;
    }
}

// Returns the menu for a path, making it and any missing parents. For "&Debug/Publish to Microsoft
// Word" the cut is at 6: the call for "&Debug" gives the parent, and the text from 7 on becomes
// the title. A path without a slash becomes a title in the bar itself.
QMenu* MainWin::MenuOf(const QString& path)
{
    const QString name = MenuObjectName(path);
    if (QMenu* made = Menu(name))
        return made;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    QMenu* menu = cut < 0 ? menuBar()->addMenu(path) : MenuOf(path.left(cut))->addMenu(path.mid(cut + 1));
    // Without this name the lookup above would fail for the next row, and each row would get a
    // menu of its own.
    menu->setObjectName(name);
    if (cut < 0) {
        // The control the keyboard was with before the bar took it.
        auto before = std::make_shared<QPointer<QWidget>>();
        // Both connections share one QPointer through the shared_ptr, so what is noted on opening
        // can be read on closing. It turns null if the control is deleted in between.
        connect(menu, &QMenu::aboutToShow, this, [this, before] {
            // The menu's commands are offered for the committed entry.
            HandlerGuard::Run(kModule, QStringLiteral("MenuBar_Click"), [] { CellEditController::CommitOpenEditors(); });
            // Read after the commit, so that the control noted is the one that has the keyboard
            // once the open editors are settled. When the focus is already on the bar or a menu,
            // the value noted earlier stays.
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus != menuBar() && !qobject_cast<QMenu*>(focus))
                *before = focus;
        });
        // Waits for the event loop, so that the closing menu's own handling has ended and a
        // neighbouring menu opened by moving along the bar can be seen by LeaveMenuBar.
        connect(menu, &QMenu::aboutToHide, this,
                [this, before] { QTimer::singleShot(0, this, [this, before] { LeaveMenuBar(*before); }); });
    }
    return menu;
}

void MainWin::LeaveMenuBar(QWidget* before)
{
    // A menu closed with Escape (or a click beside it) leaves the bar holding
    // the keyboard, its title lit, until a second Escape: the keys typed next
    // (Ctrl+S, the next entry) would go nowhere. The bar's own Escape gives
    // the keyboard back; the control that had it before gets it again.
    // Another menu of the bar open now (the user moved along the bar) keeps it.
    QMenuBar* bar = menuBar();
    // Without the keyboard on the bar there is nothing to give back, and moving the focus would
    // take it from whatever has it now.
    if (!bar->hasFocus())
        return;
    const QAction* active = bar->activeAction();
    if (active && active->menu() && active->menu()->isVisible())
        return;
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
    // The noted control may have been deleted, hidden or belong to another window, such as a
    // dialog. In those cases only the Escape is sent and the focus is left as that leaves it.
    if (before && before->isVisible() && before->window() == this) {
        activateWindow();
        before->setFocus(Qt::PopupFocusReason);
    }
}

// Searches all levels below the bar, so submenus are found as well as the bar's own menus. Gives
// null when no menu has the name, which MenuOf takes as the sign to make it.
QMenu* MainWin::Menu(const QString& name) const
{
    return menuBar()->findChild<QMenu*>(name);
}

// Gives the window's own action with this object name, or null when there is none. FillNewDocMenu
// relies on the null to know that it has to make an item.
QAction* MainWin::Command(const QString& key) const
{
    // The navigation pane's lists and the document window carry commands of
    // their own ("NewCmd", "RenameCmd", "CopyCmd"...): the window's commands
    // are the ones outside its client area.
    const auto inPane = [this](const QObject* action) {
        // Walks up the chain of parents: an action with the client area anywhere above it belongs
        // to a pane, however deeply it is nested.
        for (const QObject* up = action->parent(); up; up = up->parent()) {
            if (up == m_client)
                return true;
        }
        return false;
    };
    for (QAction* action : findChildren<QAction*>(key)) {
        if (action->objectName() == key && !inPane(action))
            return action;
    }
    return nullptr;
}

// The order of the steps matters: Delete in a text box must come before the commit, which would
// end the edit, and the handler comes last so that it sees both the committed entry and the file's
// present content. History, template, recent database and Quit items are connected directly to
// their own handlers and do not pass through here.
void MainWin::RunCommand(const CommandRow& row)
{
    // The name given to the guard comes from the row's key, not from the handler. Save1Cmd is
    // reported as Save1Cmd_Click although it runs SaveCmd_Click.
    HandlerGuard::Run(kCommandsModule, QString::fromLatin1(row.key) + QStringLiteral("_Click"), [this, &row] {
        // Delete edits the text box that has the keyboard, an open cell's
        // too: nothing is committed by it.
        if (row.handler == &MainWin::DeleteCmd_Click && DeleteInFocusedTextBox())
            return;
        // A command acts on what was typed into a grid's cell, committed
        // first; an entry held for the user's choice keeps the command back.
        if (!CellEditController::CommitOpenEditors())
            return;
        // It reads what the file holds now, whatever another copy saved
        // while this window stayed active.
        CatchUpWithFile();
        (this->*row.handler)();
    });
}

// Uses most of its commands without a null check, so it needs CreateCommands to have run, and a
// key renamed in CommandRows has to be renamed here as well.
void MainWin::RefreshMenus()
{
    DebugMod::Proc trace(13020031);
    // A menu is hidden in the bar through its menuAction; the QMenu itself is only the popup.
    if (QMenu* debug = Menu(QStringLiteral("mnuDebug")))
        debug->menuAction()->setVisible(DevEnvSwitch());
    // The NUTTAB import is a development command.
    Command(QStringLiteral("ImportNuttabCmd"))->setVisible(IDESwitch());
    Command(QStringLiteral("MatchFDDFoodsCmd"))->setVisible(IsExtendedFeatures() || IDESwitch());
    Command(QStringLiteral("EditKeywordsCmd"))->setVisible(IsExtendedFeatures());
    if (QAction* support = Command(QStringLiteral("TechSupportCmd")))
        support->setVisible(!MainModule::IsMenuvale() && !IsInterviewRunning());
    // The development autosave mode trades the save commands for its own
    // three, which save as File > Save and Save As do.
    const bool placeholders = AutoSaveSwitch() && DevEnvSwitch();
    // The two loops use opposite conditions, so exactly one set of save commands shows. With both
    // switches on, Save1Cmd, Save1AsCmd and SaveAllCmd appear; with either off, SaveCmd and
    // SaveAsCmd do.
    for (const char* key : {"Save1Cmd", "Save1AsCmd", "SaveAllCmd"})
        Command(QString::fromLatin1(key))->setVisible(placeholders);
    for (const char* key : {"SaveCmd", "SaveAsCmd"})
        Command(QString::fromLatin1(key))->setVisible(!placeholders);
    // Only a database file can be copied to a drive, and not while it is
    // open read-only.
    const auto db = m_dbcc->iserror() ? nullptr : m_dbcc->DBClass();
    QAction* sendTo = Menu(QStringLiteral("SendDBMenu"))->menuAction();
    // With no database, or after an error, db is null and the submenu is both hidden and disabled.
    // A database that is not an Access one hides it, while a read-only Access database leaves it
    // visible but grey.
    sendTo->setVisible(db && db->IsAccessDatabase());
    sendTo->setEnabled(db && !m_dbcc->IsReadOnly());
    FillDriveMenu();
    ShowToolbarForMode();
    RefreshSynchroniseMenus();
    RefreshToolsMenu();
}

// ---- New documents from the database's templates --------------------------------------------

void MainWin::FillNewDocMenu()
{
    DebugMod::Proc trace(13020038);
    QMenu* menu = MenuOf(QStringLiteral("&File/&New"));
    // Everything is hidden before the check for a database, so closing one leaves no templates on
    // offer. "&Document" and the database command stay, since their names, NewCmd and NewDBCmd, do
    // not match.
    for (QAction* old : menu->actions()) {
        if (old->objectName().startsWith(QLatin1String("NewDoc")) || old->objectName() == QLatin1String("TemplatesSep"))
            old->setVisible(false);
    }
    if (m_dbcc->iserror() || !m_dbcc->DBClass())
        return;
    const TextDictionary templates = m_dbcc->GetTemplates(-1);
    // The templates stand between "&Document" and the separator above the
    // database command.
    QAction* separator = Command(QStringLiteral("TemplatesSep"));
    if (!separator) {
        separator = new QAction(menu);
        separator->setSeparator(true);
        separator->setObjectName(QStringLiteral("TemplatesSep"));
        // Inserted before the database command rather than appended, which would put it below that
        // command.
        menu->insertAction(Command(QStringLiteral("NewDBCmd")), separator);
    }
    separator->setVisible(templates.Count() > 0);
    for (int n = 0; n < templates.Count(); ++n) {
        // Positions count from one in the object name and in what NewDoc_Click receives. The
        // template's own key is a different number and goes into the item's data.
        const int index = n + 1;
        const QString key = QStringLiteral("NewDoc") + QString::number(index);
        QAction* item = Command(key);
        if (!item) {
            item = new QAction(menu);
            item->setObjectName(key);
            // Each new item goes directly before the separator, so the items stay in the order of
            // the templates.
            menu->insertAction(separator, item);
            // Connected only when the item is made. Connecting again on reuse would start one new
            // document for each time the menu had been filled.
            connect(item, &QAction::triggered, this, [this, index] {
                HandlerGuard::Run(kCommandsModule, QStringLiteral("NewDoc_Click"), [this, index] { NewDoc_Click(index); });
            });
        }
        // A single ampersand in a menu text marks the access key and is not drawn. "Fruit & Nut"
        // is set as "Fruit && Nut" and shows as the template's name.
        item->setText(templates.Items().at(n).toString().replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(templates.Keys().at(n).toInt());
        item->setVisible(true);
    }
}

// ---- The history of documents shown ----------------------------------------------------------

void MainWin::FillFileList()
{
    DebugMod::Proc trace(13020039);
    // Deletes the items this menu owns, and their connections with them, so refilling does not
    // pile up handlers.
    m_fileList->clear();
    // History positions run from 1 to Count() inclusive, unlike the zero-based lists elsewhere
    // here.
    for (int16_t n = 1; n <= m_fileBrowser.Count(); ++n) {
        // The blank entries of new documents cannot be opened again.
        if (m_fileBrowser.ID(n) <= 0)
            continue;
        QString caption = m_fileBrowser.Doc(n);
        QAction* item = m_fileList->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Named by history position, not by place in the menu. If entry 2 is blank, the items are
        // FileList1 and FileList3, and a click on the second line passes 3.
        item->setObjectName(QStringLiteral("FileList") + QString::number(n));
        item->setData(m_fileBrowser.ID(n));
        item->setCheckable(true);
        // Ticks the entry the cursor stands on. When the cursor is past the last entry, or on a
        // blank one that was skipped, nothing is ticked.
        item->setChecked(n == m_fileBrowser.Cursor());
        connect(item, &QAction::triggered, this, [this, n] {
            HandlerGuard::Run(kModule, QStringLiteral("FileList_Click"), [this, n] { FileList_Click(n); });
        });
    }
    // Reached with an empty history and also when it holds nothing but blank entries. The line is
    // disabled because it has no document to open.
    if (m_fileList->isEmpty())
        m_fileList->addAction(QStringLiteral("(No documents shown yet)"))->setEnabled(false);
}

void MainWin::FileList_Click(int position)
{
    DebugMod::Proc trace(13020042);
    if (m_fileBrowser.ID(static_cast<int16_t>(position)) <= 0)
        return;
    // True puts the cursor back on the chosen entry after a successful opening has recorded the
    // document again, as the Back command does.
    OpenFromHistory(static_cast<int16_t>(position), true);
}

// ---- Recent databases ----------------------------------------------------------------------

QVector<MainWin::RecentItem> MainWin::RecentDatabaseItems(const QString& openDatabasePath)
{
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    QVector<RecentItem> items;
    // Gives kRecentItems items even when the list is shorter, with the unused ones marked
    // invisible. Item n - 1 thus always belongs to entry n, which FillRecentDatabasesMenu needs to
    // pair items with actions.
    for (int16_t n = 1; n <= kRecentItems; ++n) {
        RecentItem item;
        item.tag = recent.FileName(n);
        item.caption = recent.DisplayName(n).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The open database is left out, whatever the case of its path, but keeps its number: if
        // it is entry 1, the first line shown is entry 2 and its click passes 2.
        item.visible = !item.tag.isEmpty() && item.tag.compare(openDatabasePath, Qt::CaseInsensitive) != 0;
        items.append(item);
    }
    return items;
}

void MainWin::AddRecentDatabaseItems(QMenu* file)
{
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("RecentDatabasesSep"));
    // The actions are made once, blank and hidden, at their place above Quit.
    // FillRecentDatabasesMenu later gives them text and shows those in use, so the connections
    // need to be made only here.
    for (int n = 1; n <= kRecentItems; ++n) {
        QAction* item = file->addAction(QString());
        item->setObjectName(QStringLiteral("RecentDatabases") + QString::number(n));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, n] {
            HandlerGuard::Run(kCommandsModule, QStringLiteral("RecentDatabases_Click"),
                              [this, n] { RecentDatabases_Click(n); });
        });
        m_recentItems.append(item);
    }
}

// File > Quit closes the main window as its title bar's close button does,
// with every question about unsaved work asked on the way.
void MainWin::AddQuitItem(QMenu* file)
{
    file->addSeparator()->setObjectName(QStringLiteral("QuitSep"));
    QAction* quit = file->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("QuitCmd"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Lets Ctrl+Q work while another window of the program is active; the default context would
    // tie it to this window.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    // close() sends the window its close event, which can refuse, so the program does not
    // necessarily end here.
    connect(quit, &QAction::triggered, this,
            [this] { HandlerGuard::Run(kCommandsModule, QStringLiteral("QuitCmd_Click"), [this] { close(); }); });
}

void MainWin::FillRecentDatabasesMenu()
{
    DebugMod::Proc trace(13020032);
    // During an interview the items are left exactly as they were, neither refreshed nor hidden.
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
    // The separator shows only if at least one entry does, so File gets no stray line when the
    // list is empty or holds just the open database.
    m_recentSeparator->setVisible(anyVisible);
}

void MainWin::RecentDatabases_Click(int index)
{
    DebugMod::Proc trace(13020033);
    // Asked before the list is read: if the user cancels the save, the present database stays open
    // and nothing else happens.
    if (!SaveFirst())
        return;
    // The list itself, not the menu's copy of it: the toolbar's menu of
    // recent databases comes here by entry number too.
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    OpenDatabaseFile(recent.FileName(static_cast<int16_t>(index)));
}

bool MainWin::IsInterviewRunning() const
{
    // Outside an interview the food-items grid reports any document with
    // rows as an interview under way; only an interview's answer counts.
    return (PomraMode() || InInterviewMode()) && AppEvents::Instance().IsInterviewInProgress();
}

bool MainWin::InInterviewMode() const
{
    // With no document window there is no interview, so this can be asked before one has been
    // made.
    return m_docWindow && m_docWindow->IsInterviewMode();
}

// ---- Help and debug ------------------------------------------------------------------------

void MainWin::TechSupportCmd_Click()
{
    DebugMod::Proc trace(13020034);
    Win32API::OpenLink(QStringLiteral("<producturl>/support.html"));
}

UpdateServiceFrm* MainWin::UpdateWin() const { return m_updateServiceWin; }

void MainWin::CheckForUpdatesCmd_Click()
{
    DebugMod::Proc trace(13020044);
    UpdateServiceFrm window(this);
    m_updateServiceWin = &window;
    window.exec();
}

void MainWin::ContactUsCmd_Click()
{
    DebugMod::Proc trace(13020045);
    ContactUs window(this);
    window.exec();
}

void MainWin::EmailSupportCmd_Click()
{
    DebugMod::Proc trace(13020046);
    MAPIFrm holder(this);
    holder.SignOn();
}

void MainWin::TestWindowCmd_Click()
{
    DebugMod::Proc trace(13020035);
    StressTestFrm::ShowStressTestWizard(this, false);
}

AnalysesAndGraphsFrm* MainWin::AnalysesAndGraphsWin() const { return m_analysesAndGraphsWin; }

void MainWin::AnalysesAndGraphsCmd_Click()
{
    DebugMod::Proc trace(13020043);
    // Made on first use and kept in the member, so choosing the command again brings the same
    // window forward instead of opening a second one. As its parent, the main window deletes it.
    if (!m_analysesAndGraphsWin)
        m_analysesAndGraphsWin = new AnalysesAndGraphsFrm(m_docWindow, m_dbcc, this);
    m_analysesAndGraphsWin->show();
    m_analysesAndGraphsWin->activateWindow();
}

void MainWin::LabelLayoutFormCmd_Click()
{
    DebugMod::Proc trace(13020044);
    // Kept between uses in the same way as the analyses window above.
    if (!m_labelLayoutForm)
        m_labelLayoutForm = new LabelLayoutForm(this);
    m_labelLayoutForm->show();
    m_labelLayoutForm->activateWindow();
}

// The ingredient labelling pane keeps its own allergen command out of
// sight; this runs it on the open document's pane.
void MainWin::AllergenBoldingCmd_Click()
{
    DebugMod::Proc trace(13020045);
    // The cast gives null when the pane is of another type, and the command then does nothing.
    if (auto* pane = qobject_cast<LabelIngredientsCtl*>(m_docWindow->ui().IListPane))
        pane->AllergenStatementHelper();
}

void MainWin::SysInfo1_DisplayChanged() {}
