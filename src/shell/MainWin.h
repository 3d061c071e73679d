#pragma once
// The single main window of the program: the toolbar area at the top, the
// navigation pane (DBView) on the left, the splitter bar (CBResizer), the
// document window on the right and the status bar. It carries the one
// database control, named "DB", binds it at start-up and unbinds it (which
// closes the database) when it closes.
//
// Its members are defined by topic:
//   MainWin.cpp            start-up, caption and status, opening databases,
//                          the stop sequence
//   MainWinMenus.cpp       the table of commands, menu refresh, recent
//                          databases, help and debug commands
//   MainWinLayout.cpp      layout, splitter bar, window placement
//   MainWinNavigation.cpp  the navigation pane's events, the published
//                          changes report, the stress test's hook
//   MainWinDocuments.cpp   the document window it hosts: opening, new
//                          documents and saving
//   MainWinCommandState.cpp
//                          the states the commands ask of one another
//   MainWinPrint.cpp       print, print preview and page setup, the
//                          report control and the print-preview toolbar
//   MainWinDatabaseCopy.cpp  copies of the database sent to a drive, the
//                          save placeholders of the development mode
//   MainWinEdit.cpp        the Edit menu's commands and Scale To
//   MainWinHistory.cpp     Back and Next through the documents shown
//   MainWinToolbar.cpp     the main and interview toolbars, their clicks,
//                          the command state timer, the Tools menu's
//                          Word publishing
//   MainWinSync.cpp        synchronisation with a linked outside system
//                          and of a server database's local copy
//   MainWinView.cpp        the View menu: the companion windows (graphs,
//                          label, food/ingredient tree, dynamic help), the
//                          query pane, the toolbar state that follows them
//   MainWinTools.cpp       the database, tools and help commands

#include "data/CommittedState.h"
#include "foodlists/TestSearchForm.h"
#include "shell/FileBrowser.h"

#include <QMainWindow>
#include <QStringList>
#include <QVariant>
#include <QPointer>
#include <QVector>

#include <cstdint>
#include <memory>

class DBCC;
class QDate;
class DBView;
class AnalysesAndGraphsFrm;
class LabelLayoutForm;
class DynamicHelpFrm;
class UpdateServiceFrm;
class GraphForm;
class CompareDocumentsFrm;
class GraphFormXX;
class KalorvaneCC1;
class KVPrinter;
class LabelForm;
class QAction;
class QKeyEvent;
class QMenu;
class QTimer;
class QToolBar;
class QueryCtrl;
class ResizerBar;
class ToolBarImageLists;
class XListFrm;
struct MouseArgs;

class MainWin : public QMainWindow {
    Q_OBJECT
public:
    // The module names of the window's error reports: its own, and that of
    // its commands and event handlers.
    static const QString kModule;
    static const QString kCommandsModule;
    // After the database's title in the caption while it is open read-only.
    static const QString kReadOnlyMark;
    // What the caption adds to a database another program holds now.
    static const QString kInUseMark;

    explicit MainWin(QWidget* parent = nullptr);
    ~MainWin() override;

    // ---- Start-up, caption and status (MainWin.cpp) ----

    // Lays out the window and its commands: the table of commands, "&Debug"
    // only with "-devenv", the placement of the last run.
    void Form_Load();
    // Opens the database into the window (as OpenDatabasePath), shows its
    // 24-hour-recall document when it has one, gives the navigation pane
    // its splitter position of that database, refreshes the menus and
    // starts the command state timer (not with "-devenv"). For a recall
    // interview (chosen at start, or an interview document) a database
    // without its default recall document cannot be used: the user is told
    // and the window closes. A linked database that may synchronise itself
    // is then synchronised.
    void Init(const QString& path);

    // Captions the window with the title given, the stored document shown,
    // the database and the program, and records the document shown in the
    // history: a stored document by name and id, a new one or a file as
    // the blank entry.
    void SetCaption(const QString& title = QString());
    void StatusMsg(const QString& text);
    // Brings the window up to date with its database and document: the
    // navigation pane, the menus, the toolbar and the caption; the food
    // names are reloaded once the window has been quiet for a moment.
    void RefreshDoc();
    // After an import or another change of the database's foods: every food
    // list, in the windows open now and in those opened later, searches the
    // new foods at once; then RefreshDoc. The database is marked changed for
    // other copies of the program on the same file only when the command
    // begun at `since` (FoodsCommitted) committed a change: a refused or
    // cancelled one writes nothing.
    void FoodsChanged(const CommittedState& since);
    // The same after a command that marks the database changed itself,
    // when and only when it changed documents or folders.
    void FoodsChanged();
    // What the open food database holds as committed now (nothing when
    // none is open).
    CommittedState FoodsCommitted() const;

    // The window's database control "DB": bound to the database the user
    // opens or creates.
    DBCC* DB() const { return m_dbcc; }
    // Binds the database control to the path; a database that opened is
    // put first in the recent-databases list.
    void OpenDatabasePath(const QString& path);
    // Opens the database file (or server database) in place of the open
    // one, going back to the previous one when it does not open; a file
    // that does not exist is only reported. Like Init, it ends by
    // synchronising a linked database that may do so by itself.
    void OpenDatabaseFile(const QString& path);

    // File > New > "Kalorvane &Database File...", File > Open > "Kalorvane
    // Data&base File...".
    void NewDBCmd_Click();
    void OpenDBCmd_Click();
    // Installs a component cabinet chosen in an open dialog; any other
    // kind of file is refused.
    void mnuInstallComponent_Click();
    // Tools > Options...
    void ToolsOptionsCmd_Click();
    // File > Import > "USDA Standard Reference...": a release folder (picked
    // by its FOOD_DES.txt) or a release database file, imported into the
    // open database; the open database itself is refused.
    void ImportUSDACmd_Click();
    // File > Import > "NUTTAB...", with "-ide" only: a NUTTAB 2010 source
    // database imported into the open database.
    void ImportNuttabCmd_Click();
    // File > Import > "Kalorvane Database...": a food database file of this
    // program whose folders the user chooses to copy into the open database.
    void ImportKalorvaneDatabaseCmd_Click();
    // File > Import > "24 Hour Recall Interviews": the batch import of the
    // recall databases of the folder kept for the open database's kind
    // (asked for while none is kept).
    void ImportAllFromFolder_Click();
    // File > Import > "Kalorvane Version 1 Documents...", "Data Source
    // File..." and "Orvalin Database...", each after the pending changes:
    // the version-1 documents wizard, the import of the data-source file
    // chosen, and the Orvalin data wizard.
    void ImportVersion1Cmd_Click();
    void ImportDataSourceCmd_Click();
    void ImportOrvalinCmd_Click();
    // File > Open > "&Document...": the document chosen in the database's
    // Open dialog, after the pending changes.
    void OpenCmd_Click();
    // File > New > a template of the database (1 for the first): a new
    // document from it, after the pending changes.
    void NewDoc_Click(int index);
    // View > "&Analysis Pane" and the toolbar's "ANALYSISPANE": shows or
    // hides the document window's analysis pane.
    // Under "-ide" opens the term search test window instead.
    void AnalysesPaneCmd_Click();
    // The term search test window, made on first use.
    TestSearchForm* TestSearchWindow() const { return m_testSearchForm; }

    // The documents shown, for Back and Next; opening another database
    // starts it anew.
    FileBrowser& DocumentHistory() { return m_fileBrowser; }
    // The history menu ("FileList"): an item for each stored document of
    // the history, the one shown checked; a click opens that document again.
    void FillFileList();
    void FileList_Click(int position);
    // Ticks every 300 ms once a database is open (not with "-devenv"),
    // until a fatal error report begins; in an interview each tick brings
    // the interview toolbar's editing buttons in line with the document
    // window.
    QTimer* ToolbarStatusTimer() const { return m_toolbarStatusTimer; }
    void ToolbarStatusTimer_Timer();
    // The title's "(In Use by Another Program)" goes once the hold has ended.
    void DropEndedHoldFromTitle();
    // The document window the main window hosts; null until it is made.
    KalorvaneCC1* DocWindow() const { return m_docWindow; }
    // The navigation pane (design name "DBView").
    DBView* NavigationPane() const { return m_dbView; }

    // True once the window has gone through its stop sequence.
    bool IsUnloaded() const { return m_unloaded; }

    // The desktop session ends: the window closes without questions, an
    // interview under way kept as a recovery copy ("General"/"RecoverType"
    // "APPWINDOW").
    void Form_SessionEnding();

    // ---- Commands and menus (MainWinMenus.cpp) ----

    // One command of the menus. menu is the path of its menu
    // ("&File/&Open"); the caption "-" makes a separator, which has no
    // handler; any other row without a handler is an item that does nothing
    // when chosen. A command exists in the window once its handler does, so
    // later work adds rows and nothing else. The toolbars' buttons are keys
    // of their own tables, each toolbar with one click handler.
    struct CommandRow {
        const char* caption;
        const char* key;       // the object name of its action
        const char* shortcut;  // a key sequence; "" for none
        const char* menu;
        void (MainWin::*handler)();
        bool checkable = false;  // a menu item with a check mark
    };
    static const QVector<CommandRow>& CommandRows();
    // The action of a command by key; null when there is none.
    QAction* Command(const QString& key) const;
    // A menu by the object name of its path's last level ("mnuDebug").
    QMenu* Menu(const QString& name) const;

    // Shows and hides the commands that depend on the product, the
    // switches, the interview and the open database.
    void RefreshMenus();
    // The templates of the open database under File > New ("NewDoc1"...).
    void FillNewDocMenu();

    // The recent-databases items of the File menu: at most 11, each
    // visible only when it is not the open database.
    struct RecentItem {
        QString caption;  // the display name, every "&" doubled
        QString tag;      // the path
        bool visible = false;
    };
    static constexpr int kRecentItems = 11;
    static QVector<RecentItem> RecentDatabaseItems(const QString& openDatabasePath);
    // Outside interview mode, fills the recent-databases items and shows
    // their separator when any is visible.
    void FillRecentDatabasesMenu();
    // Opens the recent database of the item (1 to 11).
    void RecentDatabases_Click(int index);
    // False without a document window.
    bool InInterviewMode() const;
    // In the diet-history interview mode ("-pomra") or with an interview
    // document: whether an interview is under way in any window.
    bool IsInterviewRunning() const;

    // Help > "&Technical Support": the support page of the product's site.
    void TechSupportCmd_Click();
    // Debug > "&Test Window": the stress-test window, not started.
    void TestWindowCmd_Click();
    // Debug > "&Analyses and Graphs": the unfinished window of the analysis
    // pane beside a graph; brought forward when it is open.
    void AnalysesAndGraphsCmd_Click();
    // Debug: the label layout form, which no other command opens.
    void LabelLayoutFormCmd_Click();
    // Debug > "Allergen Bolding...": the allergen bolding dialog over the
    // document window's ingredient labelling pane.
    void AllergenBoldingCmd_Click();
    AnalysesAndGraphsFrm* AnalysesAndGraphsWin() const;
    // A change of the display settings changes nothing here.
    void SysInfo1_DisplayChanged();

    // ---- Edit commands (MainWinEdit.cpp) ----

    // The Edit menu's commands, each passed to the document window as it is.
    void UndoCmd_Click();
    void RedoCmd_Click();
    void CutCmd_Click();
    void CopyCmd_Click();
    void PasteCmd_Click();
    void DeleteCmd_Click();
    void InsertCmd_Click();
    // As the Edit menu opens: each command enabled as far as the document
    // window can do it (the changing ones only in a writable database), none
    // in print preview or the query view; the Undo and Redo captions naming
    // their steps.
    void EditMenu_Click();
    // Brings the Edit menu's commands up to date when the key is the
    // shortcut of one of them.
    void EditShortcutPressed(const QKeyEvent& key);
    // Delete while a text box of the window has the keyboard deletes there;
    // false when none has it.
    bool DeleteInFocusedTextBox();
    // Edit > "&Scale To" > "Other..." (a submenu never shown): the scale
    // window, whose number is not used; scaling belongs to the grid.
    void ScaleToOtherCmd_Click();

    // ---- Document history (MainWinHistory.cpp) ----

    // Go to > "&Back" and "&Next" (and the toolbar's "Back" and "Next"):
    // the previous or next document of the history, after the pending
    // changes; a document deleted meanwhile is only reported.
    void GoBackCmd_Click();
    void GoNextCmd_Click();
    // As the Go menu opens: Back and Next enabled where the history has a
    // document to go to, neither in print preview.
    void GoMenu_Click();
    // A drop-down item of a toolbar button, by its key and tag ("NewDoc",
    // "NewDB", "RecentDB", "BrowseBack"/"BrowseNext", "OpenDB", "OpenDoc").
    // The toolbars have no drop-down items, so nothing reaches it yet.
    void Toolbar_ButtonMenuClick(const QString& key, const QVariant& tag);

    // ---- Toolbars and command state (MainWinToolbar.cpp) ----

    // The main toolbar's buttons, left to right.
    enum class ButtonStyle { Plain, Check, Separator };
    struct ToolbarButton {
        const char* key;
        const char* tooltip;  // "" for none
        ButtonStyle style;
    };
    static const QVector<ToolbarButton>& ToolbarButtons();
    // The interview toolbar's keys, left to right.
    static const QStringList& InterviewToolbarKeys();
    QToolBar* MainToolbar() const { return m_toolbar; }
    QToolBar* InterviewToolbar() const { return m_interviewToolbar; }
    // A button of the interview toolbar by its key; null when none.
    QAction* InterviewButton(const QString& key) const;
    // Every button of the main toolbar: runs the command of the key (any
    // case) or pops its menu under the button's left edge; an unknown key
    // is reported as not yet implemented.
    void ToolBar_ButtonClick(const QString& key);
    // The interview toolbar's buttons run the commands of their names;
    // "Tools" pops the Tools menu under the button.
    void InterviewToolbar_ButtonClick(const QString& key);
    // The interview toolbar stands in place of the main toolbar while the
    // document window holds an interview.
    void ShowToolbarForMode();
    // As the Tools menu opens: the Word item's caption.
    void ToolsMenu_Click();
    // Tools > "Publish with Microsoft Word": a document never saved is
    // offered for saving first, since publishing needs it stored.
    void Word97PublishCmd_Click();
    // The toolbar key "Publish": the same, published as automatic, with
    // the hourglass meanwhile.
    void PublishCmd_Click();
    // Debug > "Publish to Microsoft Word": a new Word template, or an
    // existing one, opened with the Word publisher for laying out items.
    void CreateWordTemplateCmd_Click();
    void ModifyWordTemplateCmd_Click();

    // ---- Layout and splitter bar (MainWinLayout.cpp) ----

    // Lays out the navigation pane, the splitter bar and the document
    // window between the toolbar and the status bar; the query pane covers
    // the document window while the query view is on.
    void Resize();
    // The window's size when no placement is stored: 720 pixels high and wide
    // enough for the navigation pane, a document and the analysis pane's
    // columns, as far as the screen's working area allows, yet never less
    // than 1024 pixels unless the working area itself is smaller.
    QSize FirstStartSize(const QRect& workArea) const;
    ResizerBar* CBResizer() const { return m_resizer; }
    // The area between the toolbar and the status bar, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The bar's mouse events; each acts on the left button only.
    void CBResizer_MouseDown(MouseArgs& args);
    void CBResizer_MouseMove(MouseArgs& args);
    void CBResizer_MouseUp(MouseArgs& args);

    // ---- Navigation pane, reports, test hook (MainWinNavigation.cpp) ----

    // What changed in this published database since its publication, as a
    // page the desktop opens; the two differ only in whom they ask whether
    // the database is published.
    void ShowPLIChanges_Click();
    void ShowPublishedChangesCmd_Click();
    // Opens the document chosen in the navigation pane, unless it is the
    // one shown and saved; pending changes are offered for saving first.
    void OpenSelectedDocument();
    // The pane's click, double click and Enter open its chosen document.
    void DBView_Click();
    void DBView_DblClick();
    // Enter (13) is taken once it has opened the document.
    void DBView_KeyDown(int16_t& keyCode);
    // The pane asks for a document: pending changes first, then the open.
    void DBView_RequestOpenDocument(int32_t id);
    // A change the user made in the navigation pane: the open document is
    // refreshed, kept as new when its row is gone, renamed with its row.
    void DBView_UserAction(int16_t action, const QString& id, const QString& text);
    // The stress test's hook: runs one named action on the window.
    void TestAction(const QString& action);
    // The actions TestAction knows, for the stress test to choose from.
    static QStringList TestActions();

    // ---- The document window (MainWinDocuments.cpp) ----

    // Opens the stored document in the document window; success is False
    // when the id names no document ("This document does not exist.") or
    // the open failed, a new document then taking its place.
    void OpenDocument(int32_t id, bool& success);
    // A new document from the database's start-up template.
    void CreateNew();
    // Imports a transfer file named at start-up into the document window:
    // ZAVO files (KVV, KVX) into the open document, a diary (KVPLG) into a
    // new food record; any other file is left alone. The import checks the
    // file and says what it refuses.
    void ImportTransferFile(const QString& path);
    void OpenTestSearchForm();
    // Offers to save the open document's pending changes, asking first
    // when prompt is True; cancel comes back True when the user cancelled
    // or the document could not be saved, so that nothing replaces it.
    void SaveChanges(bool& cancel, bool prompt);
    // File > New > "&Document", "&Save" (Save As for a new or read-only
    // document) and "Save &As...".
    void NewCmd_Click();
    void SaveCmd_Click();
    void SaveAsCmd_Click();

    // ---- Database copies and save placeholders (MainWinDatabaseCopy.cpp) ----

    // The drive items of "Send &Database To" ("RemovableDevice1"...), one
    // per drive that can take a copy, each keeping its mount point; the
    // separator "SendDBSep" shows when any drive is listed, "&Removable
    // Media" never. Clears the status message.
    void FillDriveMenu();
    // Copies the open database to the drive of the item (1 for the first):
    // after the warning for a published database and the pending changes,
    // once the drive is ready, under the name the user chooses in a Save
    // dialog that proposes "<mount point>/<database title> (<date>)". A
    // name ending ".KVC" gets a cabinet, any other a plain copy. A name
    // that is the open database's own file is refused.
    void RemovableDevice_Click(int index);
    // Writes the open database's copy (".KVC": a cabinet) to a temporary
    // file beside path and renames it over path only once it is complete,
    // so a copy that fails leaves a file already at path as it was. The
    // window is disabled and the pointer busy meanwhile. True when the
    // copy is at path; the open database's own file is refused.
    bool SaveDatabaseCopy(const QString& path);
    // The open document's changes when the database may not be written:
    // the user is told why and asked whether to save a copy of the
    // database with them in it. Yes asks where, writes the copy (a file of
    // the user's, never over another) and saves the document into it, the
    // open database left as it was; No leaves the changes unsaved; Cancel,
    // or a copy not made, sets cancel so that nothing replaces them.
    void OfferCopyForChanges(bool& cancel);
    // The name the copy dialog proposes: the database's title and the date
    // in the medium date format of the user's locale, on the drive.
    static QString ProposedCopyPath(const QString& mountPoint, const QString& databasePath, const QDate& date);
    // The name a copy sent to a drive is written under: the name chosen in
    // the cabinet dialog, given the cabinet's extension when it has another
    // or none.
    static QString CabinetCopyPath(const QString& chosen);
    // File > "Save &All", shown only with "-autosave" and "-devenv" (beside
    // its "&Save" and "Save &As...", which are File > Save's own): saves the
    // document shown when it has changes.
    void SaveAllCmd_Click();

    // ---- Command state (MainWinCommandState.cpp) ----

    // The print preview is on: "Print Pre&view" is checked.
    bool IsPrintPreview() const;
    // The query view is on: View > "&Query" is checked.
    bool IsQueryView() const;

    // ---- Print, print preview and page setup (MainWinPrint.cpp) ----

    // File > "&Print...", the print popup's "&Print..." and the interview
    // toolbar's "Print": prints the document under the name typed in the
    // document window.
    void PrintCmd_Click();
    // File > "Print Pre&view": switches between the normal layout and the
    // preview, in which the report control covers the document area and the
    // print-preview toolbar stands in for the main toolbar. Leaving it
    // always shows the main toolbar. Opening or creating a document leaves
    // the preview first.
    void PrintpreviewCmd_Click();
    // File > "Pa&ge Setup...".
    void FilePageSetup_Click();
    // The items of the hidden popup "PrintMenu", which the toolbar's "Print"
    // button drops down: the same three commands.
    void PrintCmd2_Click();
    void PrintPreviewCmd2_Click();
    void PageSetupCmd2_Click();
    // A button of the print-preview toolbar: "Print" prints through the
    // printer and copies dialog, "Print Options..." opens the print dialog
    // (sections, printer, copies; in preview a confirmed choice rebuilds
    // the preview), the page buttons turn the preview's pages, "Close"
    // leaves the preview.
    void PrintPreviewToolbar_ButtonClick(QAction* button);
    // The report control showed another page: the page buttons follow it.
    void KVPrinter_PageChanged();
    // Debug > "&Design Report": the report design window of the document's
    // template, which no other command opens.
    void DesignReportCmd_Click();
    // The report control over the document window ("KVPrinter"), hidden
    // outside the preview.
    KVPrinter* ReportControl() const { return m_kvPrinter; }
    QToolBar* PrintPreviewToolbar() const { return m_printPreviewToolbar; }

    // ---- View windows and panes (MainWinView.cpp) ----

    // View > "&Graphs" (F7) and the toolbar's "Graphs": opens the graph
    // window of the document beside the main window, or closes it.
    void ViewGraphs_Click();
    // View > "Graphs by &Kind": the graph type window of the document,
    // opened or brought forward; it follows the document's analysis.
    void ViewGraphsByKind_Click();
    // View > "&Compare Documents...": the comparison window of the open
    // database's documents, opened or brought forward, with the open
    // document ticked.
    void ViewCompareDocuments_Click();
    // View > "&Label" and the toolbar's "Label": the label window, which
    // needs a printer to lay out its label sheets.
    void ViewReports_Click();
    // View > "&Food/Ingredient Tree" and the toolbar's "Analyses": the tree
    // of what the document's analysis is made of. Switched on while the
    // calculation does not record its compositions ("GenAnalyserData" off),
    // the document is recalculated first, so that the tree is full at once.
    void ViewAnalyser_Click();
    // View > "&Dynamic Help".
    void ViewDynamicHelp_Click();
    // View > "&Query" and the toolbar's "Query": the query pane over the
    // document area, bound afresh to the database and the document each
    // time it is switched on; the document's commands wait while it shows.
    void ViewQuery_Click();
    // The hidden View > "POMRA" (and the toolbar key "POMRA"): never meant
    // to be reached, it ends the program through the fatal path
    // ("MW87873487").
    void ViewPomra_Click();
    // Shows the document window's pane of that number.
    void SetView(int16_t view);

    bool IsGraphWinOpen() const;
    bool IsDynamicHelpWinOpen() const;
    // The companion windows while they are open, null otherwise.
    GraphForm* GraphWin() const;
    GraphFormXX* GraphKindWin() const;
    LabelForm* LabelWin() const;
    XListFrm* AnalyserWin() const;
    DynamicHelpFrm* DynamicHelpWin() const;
    // The query pane (design name "QueryCtrl"), made with the window.
    QueryCtrl* QueryPane() const { return m_queryCtrl; }

    // "Graphs": disabled and up in the query view, otherwise enabled and
    // pressed exactly while the graph window is open.
    void UpdateGraphsButton();
    // The toolbar's buttons: "ANALYSISPANE" pressed while the document
    // window shows its analysis pane; it, the history, file and print
    // buttons wait while the query view is on ("ANALYSISPANE" in print
    // preview too); the companion windows' buttons as "Graphs".
    void UpdateToolbarState();

    // A companion window closed itself (its close box, its own keys): the
    // reference goes, the command is unchecked, the button raised.
    void graphwin_Unloaded();
    void DynamicHelpWin_Unloaded();
    void labelwin_Unloaded();
    void mXlistFrm_WindowUnloaded(bool& cancel);
    // The document window's events: a recalculation about to run is never
    // held back; a changed analysis is shown again in the graph and label
    // windows that are open.
    void Doc_BeforeRecalc(bool& cancel);
    void Doc_AnalysisChanged();

    // ---- Synchronisation (MainWinSync.cpp) ----

    // The linked database may synchronise itself (DBCC.CanAutoSynchronise)
    // and the user keeps "General"/"AutoSynchronise" on (on when missing).
    // One setting for every database.
    bool IsAutoSynchronise();
    // Brings the linked system's changes in, under the busy pointer: the
    // recent ones, or all with IsUpdateAll. Ingredients added without a
    // food are pointed out to the user, once.
    void Synchronise(bool IsUpdateAll);
    // Tools > "&Synchronise with <link>": "Update Now", "Update &All", and
    // "&Auto Synchronise On Startup", which turns the setting over.
    void SynchroniseUpdateNowCmd_Click();
    void SynchroniseUpdateAllCmd_Click();
    void SynchroniseAutoToggle_Click();
    // Tools > "&Map Ingredients To Foods" of a linked database: the mapping
    // tool, then the window and its document brought up to date with what
    // the tool changed.
    void MapIngredientsCmd_Click();
    // Tools > "Sync" of a server database kept as a local copy. Only
    // "Commit..." offers the document's changes for saving first (and
    // stops when the user cancels); the others ask nothing.
    void SyncCommitCmd_Click();
    void SyncUpdateCmd_Click();
    void SyncResolveConflictsCmd_Click();
    void SyncRebuildCacheCmd_Click();

    // ---- Database, tools and help commands (MainWinTools.cpp) ----

    // Each command but DBUtils and the help topics first offers the open
    // document's pending changes for saving and stops when the user cancels.
    // File > "Data&base Properties": the properties dialog of the open
    // database at its first page; the window is brought up to date only
    // when the user confirmed the dialog.
    void FileDatabasePropertiesCmd_Click();
    // Tools > "&Compact Database": compacts and repairs the database after
    // the user's confirmation; the database must be open again afterwards.
    void ToolsCompactDatabase_Click();
    // Tools > "&Publish As Kalorvane Data Source": the data publisher wizard
    // on the open database.
    void ToolsPublishDataSourceCmd_Click();
    void ToolsPublishLabellingInfoCmd_Click();
    void XMLPublisherCmd_Click();
    // Tools > "&Export": the wizard that exports the database's contents
    // to an Access file.
    void ToolsExportMenu_Click();
    // Tools > "Query with Microsoft Access": there is no Microsoft Access
    // here, which the user is told.
    void ToolsQueryWithAccessCmd_Click();
    // Tools > "DBUtils": the database utilities window over the open
    // database, modeless.
    void Utilities_Click();
    // Tools > "Match FDD Foods": the food description mapping window on the
    // open database.
    void MatchFDDFoodsCmd_Click();
    // Tools > "Edit Keywords": the keyword editor on the open database.
    void EditKeywordsCmd_Click();
    // Help > "&Help Topics" (F1).
    void HelpTopicsCmd_Click();
    // Opens the help of the running product and of the open database's
    // kind at the page of the task in front (its contents page when there
    // is none), telling the user when that kind differs from the help shown
    // last ("Help"/"LastHelp").
    void ShowHelpTopics();
    // The contents page ShowHelpTopics opens: the shipped help of the
    // product, or the survey help for an interview database.
    QString HelpFilePath() const;
    // The help page of the task in front (HelpPages): the recall in an
    // interview, the food record for a document of the foods eaten, the
    // recipe and its label for any other; "" with no document open. Help
    // Topics (F1) and the dynamic help show it.
    QString HelpPageInFront() const;
    // The dynamic help window's first tab on that page, when it is open.
    void ShowDynamicHelpPage();
    // Help > "&Check for Updates...": the update window, modal; its own
    // timer runs the check.
    void CheckForUpdatesCmd_Click();
    // Help > "Contact &Us...": the contact details window, modal.
    void ContactUsCmd_Click();
    // Help > "E-&mail Technical Support...": a mail command; the mail
    // holder says that mail cannot be sent from the program.
    void EmailSupportCmd_Click();
    // The update window while the Help command or the start-up check shows
    // it; null otherwise.
    UpdateServiceFrm* UpdateWin() const;
    // The toolbar's "Database" key, which no button carries, and two
    // commands nothing reaches: none of them does anything.
    void FileDatabaseCmd_Click();
    void FilePublish_Click();
    void FoodItemOpenCmd_Click();
    // "&Export" shows only in the main product and when the export's
    // template "ExpTempl2K.mdb" is in the program's folder.
    void RefreshToolsMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The toolbar takes its pictures the first time the window shows.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Minimised and restored, the window lays itself out again: the windows
    // beside it go out of sight with it. Activated, it shows what other
    // copies of the program changed in the database meanwhile.
    void changeEvent(QEvent* event) override;

private:
    // The lists read again when another copy of the program (or this one)
    // changed the database's update ID since the window last looked.
    void NoticeChangesByOthers();
    // What the database keeps of the file, brought up to what the file holds
    // when another copy, or a command of this one, changed its documents or
    // folders; true when it had changed. The open document follows.
    bool CatchUpWithFile();
    // When the stored document the window shows was changed since it was
    // read: an unedited one is read again, an edited one keeps the edit;
    // the status line says which.
    void FollowStoredDocument();
    // What the status line says of the last document followed while the
    // window shows it as it was then (read again and unedited, or edited);
    // empty otherwise.
    QString FollowedNotice() const;
    // The document FollowStoredDocument last found changed in the file,
    // whether it was edited then, and what the status line said.
    struct Followed {
        int32_t id = 0;
        bool edited = false;
        QString notice;
    } m_followed;
    double m_seenUpdateId = 0;
    bool m_seenUpdateIdValid = false;
    // The file's UpdateID when the open document last looked for another
    // program's save of it: whoever else catches the database up first.
    double m_followedUpdateId = 0;
    bool m_followedUpdateIdValid = false;
    void CreateCommands();
    QMenu* MenuOf(const QString& path);
    // After a menu of the bar closes: the keyboard back from the bar to the
    // control that had it before, unless another of the bar's menus is open.
    void LeaveMenuBar(QWidget* before);
    void RunCommand(const CommandRow& row);
    void AddQuitItem(QMenu* file);
    void AddRecentDatabaseItems(QMenu* file);
    // The bar at its saved left edge ("Window"/"SW", 2400 by default).
    void PlaceSplitterFromSettings();

    // Binds the database and shows its first document, as Init does, short
    // of the synchronisation that follows an open.
    void InitDatabase(const QString& path);
    // A linked database that may synchronise itself does so once it is open.
    void SynchroniseOnOpen();
    // "&Synchronise" (captioned with the link's name) with its items, and
    // "Sync", as the open database allows.
    void RefreshSynchroniseMenus();

    // Offers the open document's pending changes for saving; False when
    // the user cancelled (or the save did not happen).
    bool SaveFirst();
    // The stop sequence's steps, each one job.
    bool QueryUnload();
    void StoreOnClose();
    void UnloadOwnedWindows();

    void ShowPublishedChanges(bool isPublished);

    // The export of Tools > "&Export", as the stress test runs it.
    void ToolsExportAsMSAccessFileCmd_Click();

    // The document window, bound to "DB", and what it asks of the window.
    void CreateDocWindow();
    // The database is bound: the document window follows it and shows a
    // new document.
    void DocumentsDatabaseBound();
    // Saves through Save As for a new or read-only document; True when saved.
    bool SaveDocument();
    // Whether the save cannot start now: the database may not be written at
    // this moment (another program holds it). The user is told which file
    // and why, and may Retry (asked again) or Cancel; True when the save
    // does not go ahead. The document stays open with its changes.
    bool SaveRefusedNow();
    // Save and Save As when the database may not be written: the user is
    // told why and offered a copy of the database instead; True then.
    bool OffersCopyInstead();
    // Stores the label window's edit that waits for its store.
    void StorePendingLabelEdit();
    void Doc_RequestOpenDocument(const QString& document);
    // Publishing the open document with Word, a never-saved one saved first.
    void PublishWithWord(bool isAutomatic);
    // The Word publisher with a new (or a chosen existing) template.
    void OpenWordTemplate(bool isNew);
    void Doc_Word97PublisherChange(int16_t code, const QVariant& value);
    // Toolbar separators only between buttons.
    void TidyToolbarSeparators();
    // The report control, the print-preview toolbar and the print popup,
    // made before the commands fill the popup.
    void CreatePrintPreview();
    // The commands that print ask this first: False, after telling the user,
    // when no printer is installed.
    bool IsPrinterInstalled();
    void PrintPreviewCloseCmd_Click();
    // The Edit menu's items no code shows: the drop-down choices, Find,
    // Replace and "&Scale To".
    void HideUnusedEditItems();
    // The buttons of both toolbars, each click through its one handler.
    void CreateToolbars();
    // Pops the menu under the left edge of the toolbar's button.
    void PopupUnderButton(QMenu* menu, QToolBar* toolbar, const QString& key);
    // Opens the document at the history's position, after the pending
    // changes; cursorAfterOpen sets the cursor there again once it opened.
    // False when the document is gone or the user cancelled.
    bool OpenFromHistory(int16_t position, bool cursorAfterOpen);

    // The query pane and the document window's events that the View
    // windows follow; the hidden POMRA command.
    void CreateViewPanes();
    void ShowLabelWin(bool show);
    void CloseGraphWin();
    void CloseDynamicHelpWin();
    void CloseLabelWin();
    // The companion windows the window's unload closes.
    void CloseCompanionWindows();
    // Lays the query pane over the document area while it shows; the graph
    // and label windows stay out of sight while the query view or the
    // print preview is on.
    void LayoutViewPanes(double left, double top, double width, double height);
    // Presses or raises a toolbar button, when the toolbar has it.
    void SetToolbarButton(const QString& key, bool pressed);
    // A companion window's button: disabled and up in the query view,
    // otherwise enabled and pressed exactly while the window is open.
    void FollowWindowButton(const QString& key, bool open);
    void CheckCommand(const QString& key, bool checked);
    // A command that is not in the window cannot be checked: its state is off.
    bool IsCommandChecked(const QString& key) const;

    DBCC* m_dbcc;
    KalorvaneCC1* m_docWindow = nullptr;
    FileBrowser m_fileBrowser;
    // The database whose documents the history holds.
    QString m_historyDatabase;
    QWidget* m_client;
    DBView* m_dbView;
    ResizerBar* m_resizer;
    QToolBar* m_toolbar;
    KVPrinter* m_kvPrinter = nullptr;
    QToolBar* m_printPreviewToolbar = nullptr;
    QToolBar* m_interviewToolbar;
    QAction* m_recentSeparator = nullptr;
    QVector<QAction*> m_recentItems;
    // The drive items of "Send &Database To", made as drives appear.
    QVector<QAction*> m_driveItems;
    QMenu* m_fileList = nullptr;
    QTimer* m_toolbarStatusTimer;
    // Reloads the food names once the window has finished loading.
    QTimer* m_finishLoadingTimer;
    std::unique_ptr<ToolBarImageLists> m_toolbarImages;
    std::unique_ptr<ToolBarImageLists> m_interviewToolbarImages;
    int32_t mResizerStartX = 0;
    // Until the user places the navigation pane's bar (or a stored place is
    // read), it sits a third of the way down and follows the window's height:
    // the window has no real size yet when the database opens.
    bool mNavigationBarFollowsHeight = false;
    int32_t mNavigationBarTop = 0;
    bool m_unloaded = false;
    bool m_sessionEnding = false;
    // The companion windows, each set while its window is open.
    QPointer<GraphForm> m_graphWin;
    QPointer<TestSearchForm> m_testSearchForm;
    QPointer<GraphFormXX> m_graphKindWin;
    QPointer<CompareDocumentsFrm> m_compareWin;
    QPointer<AnalysesAndGraphsFrm> m_analysesAndGraphsWin;
    QPointer<LabelLayoutForm> m_labelLayoutForm;
    QPointer<LabelForm> m_labelWin;
    QPointer<XListFrm> m_xlistFrm;
    QPointer<DynamicHelpFrm> m_dynamicHelpWin;
    QPointer<UpdateServiceFrm> m_updateServiceWin;
    QueryCtrl* m_queryCtrl = nullptr;
    // The window state publishing with Word put aside.
    Qt::WindowStates m_stateBeforePublishing = Qt::WindowNoState;
};
