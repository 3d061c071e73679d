#pragma once
// The list of the documents of the open food database: those of one folder,
// or of all ordinary folders at once. It reads the whole listing with one
// query, keeps the rows until a document or folder changes, and lets the
// list show them in timed slices (the list hidden while a slice goes in);
// the list's texts are made only for the rows it paints, so a listing of a
// hundred thousand documents goes in or out in one step. It filters by the host's search words, shows each document by
// name, name and user id or user id and name, refreshes itself shortly after
// another part of the program reports a changed document, and lets the user
// delete, rename and drag documents out. Every change made through it is
// told to the host with UserAction (1 renamed, 3 deleted for good, 4 moved
// to the deleted items). Its context menu opens the where-used window of
// the selected document, whose requests to open a document come out as
// RequestOpenDocument.
//
// What it protects: a delete never takes a document that the database
// refuses to let go (the start-up template, a published document, one still
// used as a food or a template): each selected document is checked before
// it moves or goes.

#include "controls/BoundPane.h"
#include "data/DBClass.h"
#include "platform/UserControl.h"
#include "shell/ListingFilter.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class DBCC;
class MyDatabase;
class QAction;
class QLabel;
class QListView;
class QModelIndex;
class QRect;
class QMenu;
class QMimeData;
class QTimer;
class DocumentsList;
class DocumentsModel;
class WhereUsedFrm;

class DocumentsView : public UserControl, public BoundPane {
    Q_OBJECT
public:
    // What the list shows besides one folder's id.
    static constexpr int32_t kAllFolders = -1;           // all ordinary folders but hidden ones
    static constexpr int32_t kAllFoldersWithHidden = -2; // all ordinary folders
    // Display types.
    static constexpr int32_t kNameOnly = 0;
    static constexpr int32_t kNameAndId = 1;
    static constexpr int32_t kIdAndName = 2;
    // UserAction codes.
    static constexpr int16_t kActionRenamed = 1;
    static constexpr int16_t kActionDeleted = 3;
    static constexpr int16_t kActionMovedToDeletedItems = 4;
    // The module name of the control's error reports.
    static const QString kModule;
    // What the list of a database with no documents of its own says in its
    // place, so a new database's explorer tells how foods come in.
    static QString NoDocumentsHintText();

    explicit DocumentsView(QWidget* parent = nullptr);
    ~DocumentsView() override;

    // The selected document's id as text; empty when none. Writing is ignored.
    QString value() const;
    void Setvalue(const QString& text) { (void)text; }

    // Reloads the list at once from the current folder.
    void Refresh();
    // The Delete command on the selected documents.
    void DocDelete();
    // Retired: renaming goes through the Rename command; a call is an
    // internal error.
    void DocRename();

    // The selected document's id; null when none is selected.
    QVariant docid() const;
    // Schedules a refresh of that folder unless it is shown already; -1 is
    // scheduled again every time.
    void Setfolderid(int32_t folderId);
    // Shows that folder at once (the scheduled folder stays as it is).
    void SetFolder(int32_t folderId);
    // The selected item's text as shown; empty when none.
    QString DocName() const;
    // Selects the first item whose text begins with the text, ignoring case.
    void Find(const QString& text);

    // The name of the host window's database control to bind to.
    QString DataSource() const override { return m_dataSource; }
    void SetDataSourceName(const QString& name);
    // Binds to the control and schedules the all-folders view.
    void SetDataSource(DBCC* control);
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }
    // The properties the host keeps for the list: "DataSource" (empty by default).
    void UserControl_ReadProperties(const QVariantMap& bag);
    void UserControl_WriteProperties(QVariantMap& bag) const;
    // The names of the properties changed since the host last asked.
    QStringList TakeChangedProperties();

    // The stress test's operations.
    void GotoNextItem();
    void GotoRandomItem() {}
    void GotoFirstItem();
    void TestRenameCurrentItem();
    void TestDeleteCurrentItem();

    // AppEvents.DocumentChanged.
    void mAppevents_DocumentChanged(const QString& databasePath, int32_t docId);
    // Whether the list shows a row of the document.
    bool ShowsDocument(int32_t id) const;

    // The search text; writing it restarts the scheduled refresh.
    QString Filter() const { return m_filter; }
    void SetFilter(const QString& text);
    void ShowContentsOfAllFolders(bool includeHidden);

    int32_t Count() const;
    // 1-based position of the selected item; -1 when none.
    int32_t CurrentIndex() const;
    int32_t Width2() const;
    int32_t Height2() const;

    // ---- Pieces the host's tests and the stress test reach ---------------
    int32_t CurrentFolder() const { return m_currentFolder; }
    int32_t PendingFolder() const { return m_pendingFolder; }
    int32_t DisplayType() const { return m_displayType; }
    const QStringList& FilterWords() const { return m_filterWords; }
    // Takes the display type, ticks its Show entry and stores it for the database.
    void ApplyShowType(int32_t type);
    bool IsOwnChange() const { return m_ownChange; }
    void SetOwnChange(bool on) { m_ownChange = on; }
    // The timers' ticks; tests run them instead of waiting.
    void LoadDocListTimer_Timer();
    void Timer_Timer();
    bool IsRefreshScheduled() const;
    bool IsLoading() const;
    // The list is still to read, going in, or yet to paint its rows and
    // make its search's texts: other work of the start waits for it.
    bool IsBusy() const;
    // Whether every row of the listing read is in name order yet.
    bool IsListingSorted() const { return m_listing.unsortedFrom < 0; }
    // The documents of the all-folders listing but hidden folders, in the
    // list's order, with the database's UpdateID when they were read; false
    // (nothing given) when the list holds no such listing as it stands.
    bool ListedDocuments(std::vector<DBClass::ListedDocument>& listed, double& updateId) const;
    // A refresh waiting to run waits its whole delay again from now.
    void RestartScheduledRefresh();
    // The Rename command, and the end of a label edit with the text typed
    // (cancel keeps the old label).
    void RenameCmd_Click();
    void Docs_AfterLabelEdit(const QString& typed, bool& cancel);
    bool IsEditingLabel() const;
    // Prepares the context menu's entries as before it shows.
    void DocumentsContextMenu_Click();
    QMenu* ContextMenu() const { return m_menu; }
    QAction* DeleteCmd() const { return m_deleteCmd; }
    QAction* RenameCmd() const { return m_renameCmd; }
    QAction* WhereUsedCmd() const { return m_whereUsedCmd; }
    // Opens the where-used window of the selected document, whose requests
    // to open a document come out of the list as RequestOpenDocument; null
    // when no document is selected or no database is at hand.
    WhereUsedFrm* WhereUsedCmd_Click();
    QAction* NewCmd() const { return m_newCmd; }
    QAction* ShowType(int index) const { return m_showType.value(index); }
    QListView* Docs() const;
    // The list's rows (0-based, as loaded so far): the text shown, whether
    // selected, where in the list's viewport, the first whose text is the
    // text (whole) or begins with it ignoring case (-1 when none), and the
    // row of a document (-1 when not shown).
    QString ItemText(int row) const;
    bool IsItemSelected(int row) const;
    // Selects the row, making it current: alone, or beside the selected ones.
    void SelectItem(int row, bool only = true);
    QRect ItemRect(int row) const;
    void ScrollToItem(int row);
    int FindItem(const QString& text, bool whole) const;
    int RowOfDocument(int32_t docId) const;
    QLabel* NotifyMsg() const { return m_notifyMsg; }
    QLabel* NoDocumentsHint() const { return m_noDocumentsHint; }
    // The payload of the selected documents as a drag carries it, and the
    // end of a drag with the effect the target performed.
    QMimeData* DragData() const;
    void Docs_OLECompleteDrag(Qt::DropAction effect);
    // The tooltip for the pointer over the item at that 0-based row, or
    // over no item (-1).
    void UpdateTooltip(int row);

    // The Delete command's question: for good (in the deleted items) or a
    // move there, naming the one item's text or the number of items.
    static QString DeleteQuestion(bool forGood, int32_t count, const QString& text);
    static QString KeyFromId(int32_t id);
    static int32_t IdFromKey(const QString& key);
    // True when every word occurs in the text (ignoring case); an empty
    // word is found in any text but the empty one.
    static bool FilterMatch(const QString& text, const QStringList& words);
    // The listing query of a folder (or of all folders, -1 and -2), with
    // the ids its "?" take.
    struct Listing {
        QString sql;
        QVariantList values;
    };
    // Ordered by name, or not for a caller that sorts the rows itself.
    Listing ListingQuery(int32_t folderId, bool ordered = true) const;

    // Files and folders through the list (kept for hosts that move files
    // and folders of documents around).
    void MoveFile(const QString& source, const QString& destination);
    void CopyFile(const QString& source, const QString& destination);
    void CopyItem(const QString& source, const QString& destination);
    void MoveDocumentByKeys(const QString& documentKey, const QString& folderKey);
    QList<QVariantList> FolderDocuments(int32_t folderId);
    QList<QVariantList> AllFolders();
    void MoveDocumentToFolder(int32_t docId, int32_t folderId);

Q_SIGNALS:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int& shift);
    void UserAction(int16_t& action, QString& id, QString& text);
    void RequestOpenDocument(int32_t& docId);

protected:
    // Runs the drag of the data and gives the effect the target performed;
    // tests stand in for the desktop's drag here.
    virtual Qt::DropAction RunDrag(QMimeData* data);
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class DocumentsList;
    friend class DocumentsModel;

    void ArrangeControls();
    void ScheduleRefresh();
    void ReadDisplayType();
    void ApplyShowType(int32_t type, bool store);
    void SplitFilter();
    // A refresh for another filter over the folder listed last reuses its
    // rows; any other reads the listing again.
    void Refresh(bool filterOnly);
    struct ListingRow {
        QString name;
        QString folder;
        QString userId;
        int32_t id = 0;
        int icon = 0;
        QString text;  // RowText under m_listing.textsType
        bool nullName = false;
        int32_t templateId = 0;  // read by the all-folders listings
    };
    bool HasListing() const;
    void ForgetListing();
    void ReadListing();
    // The rows of the all-folders listings, in the listing query's order.
    void ReadAllFoldersRows(std::vector<ListingRow>& read, std::vector<QVariant>& names) const;
    // Sorts the rows past the first ones, which wait in the order read
    // until a caller first asks for one of them.
    void EnsureSorted() const;
    // The rows' texts under the display type, and the filter's copy of them.
    void MakeTexts();
    // Makes them, when still to make, once the list has painted its rows.
    void PrepareSearch();
    void Docs_Painted();
    // The rows the filter lets through, in listing order (m_shown).
    void FilterListing();
    // A row's text as the filter sees it: the name with the user id as
    // the display type places it.
    QString RowText(const ListingRow& row) const;
    int32_t RowCount() const;
    // Shows the list, or hides it and shows the notice in its place.
    void ShowList(bool shown);
    void ShowNoDocumentsHint(bool loaded);
    // The list's rows: emptied, the listing row behind one, its id, the
    // index the list knows it by, a rename, a removal.
    void EmptyList();
    const ListingRow& ListedRow(int row) const;
    int32_t RowId(int row) const;
    QModelIndex IndexOf(int row) const;
    void RenameListedRow(int row, const QString& name);
    void RemoveListedRow(int row);
    int SelectedRow() const;
    std::vector<int> SelectedRows() const;
    bool HasDatabase();
    bool IsDeletedItemsFolder() const;
    void DeleteCmd_Click();
    void DeleteSelected(bool forGood, int32_t& position);
    void SelectOnly(int row);
    void StartDrag();
    // The list's own events (DocumentsList hands them over).
    void Docs_KeyDown(QKeyEvent* event);
    void Docs_MouseUp(Qt::MouseButton button, const QPoint& position);
    void Docs_MouseDown(const QPoint& position);
    void Docs_MouseMove(Qt::MouseButtons buttons, const QPoint& position);

    DocumentsList* m_docs;
    DocumentsModel* m_model;
    QLabel* m_notifyMsg;
    // Over the empty list of every folder when the database holds no
    // document outside its templates.
    QLabel* m_noDocumentsHint;
    QWidget* m_rect;
    QTimer* m_loadTimer;
    QTimer* m_timer;
    QMenu* m_menu;
    QAction* m_deleteCmd;
    QAction* m_renameCmd;
    QAction* m_whereUsedCmd;
    QAction* m_newCmd;
    QList<QAction*> m_showType;

    QString m_dataSource;
    QStringList m_changedProperties;
    QPointer<DBCC> m_db;
    int32_t m_currentFolder = 0;
    int32_t m_pendingFolder = 0;
    int32_t m_displayType = kNameOnly;
    QString m_filter;
    QStringList m_filterWords{QString()};
    // The rows of the listing last read, kept until a document or folder
    // changes, and the positions of those that pass the filter.
    struct ListingRows {
        // Sorted by name from the first row up to unsortedFrom (-1: all),
        // and the last row; the rest sorted on first being asked for, even
        // through a const reader. The list sizes every row as its last, so
        // a first paint asks for no row of the rest.
        mutable std::vector<ListingRow> rows;
        mutable int32_t unsortedFrom = -1;
        std::weak_ptr<MyDatabase> database;
        int32_t folder = 0;
        int32_t textsType = -1;
        double updateId = 0;  // the database's UpdateID when the rows were read
        ListingFilter filter;  // the rows' texts, for the search box
        bool valid = false;
    } m_listing;
    std::vector<int32_t> m_shown;
    // The words m_shown was filtered with (none: every row), while it holds
    // what they let through of the listing's texts.
    std::optional<QStringList> m_shownWords;
    int32_t m_loaded = 0;  // of m_shown, the rows the list has
    bool m_filterOnlyPending = false;
    bool m_searchPending = false;  // the texts wait for the list's paint
    bool m_prepareQueued = false;
    bool m_ownChange = false;
    // Where the last button went down over the list.
    std::optional<QPoint> m_pressPosition;
};
