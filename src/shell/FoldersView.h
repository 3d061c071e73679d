#pragma once
// The folders of the open food database as a tree: the navigation pane shows
// it above its document list with the root "All Folders", the document Open
// and Save As dialog with the deleted items hidden or, when only a template
// may be chosen, with just the templates folder. The host reads the chosen
// folder (ID, FolderName) and hears of every change the user makes here
// through UserAction:
//   1 a folder renamed (its id, the stored name)
//   4 a folder deleted (its id)
//   5 a folder made (its node key "X" + id)
//   8 documents dropped on a folder
//   9 the deleted-items folder emptied
//
// The tree never writes to the database itself: every change goes through
// its database control, and the database's folder notices rebuild it.
//
// What it protects: the deleted-items and templates folders can be neither
// renamed nor deleted, a folder's documents go with it only after the user
// says Yes, documents of another database are never taken by a drop, and a
// drop on the deleted items moves only what may be deleted.
//
// Members are defined by topic:
//   FoldersView.cpp          the tree, its loading, properties and layout
//   FoldersViewCommands.cpp  the context menu, keys and label editing
//   FoldersViewDrop.cpp      documents dropped on a folder, file helpers

#include "controls/BoundPane.h"
#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <vector>

class DBCC;
class FolderTree;
class QAction;
class QDropEvent;
class QFrame;
class QMenu;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

class FoldersView : public UserControl, public BoundPane {
    Q_OBJECT
public:
    // The kinds of folder, as the listing query gives them.
    static constexpr int32_t kOrdinaryFolder = 0;
    static constexpr int32_t kDeletedItemsFolder = 1;
    static constexpr int32_t kTemplatesFolder = 2;
    // The images of the image list, numbered from 1.
    static constexpr int kFolderImage = 1;
    static constexpr int kOpenFolderImage = 2;
    static constexpr int kDeletedItemsImage = 3;
    static constexpr int kOpenTemplatesImage = 4;
    static constexpr int kTemplatesImage = 5;
    // UserAction codes.
    static constexpr int16_t kActionRenamed = 1;
    static constexpr int16_t kActionDeleted = 4;
    static constexpr int16_t kActionCreated = 5;
    static constexpr int16_t kActionDropped = 8;
    static constexpr int16_t kActionEmptied = 9;
    // The module name of the control's error reports.
    static const QString kModule;
    // The settings section of the folder tree.
    static const QString kFoldersSection;

    explicit FoldersView(QWidget* parent = nullptr);
    ~FoldersView() override;

    // The selected node's text; empty with none selected.
    QString FolderName() const;
    // The selected node's folder id; -1 with none or the root selected.
    int32_t ID() const;
    // In one-folder mode first loads that one folder alone; then selects
    // its node. An id the tree does not hold changes nothing.
    void SetID(int32_t id);
    // Rebuilds the tree from the database, keeping the selection where it can.
    void Refresh();
    // True for the deleted-items and the templates folder.
    bool IsSpecialFolder(int32_t folderId) const;
    // Null with no node selected, otherwise an empty text: the tree chooses
    // folders, never documents.
    QVariant docid() const;

    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The name of the host window's database control; writing it lets go
    // of the bound control and rebuilds, which looks the control up anew.
    QString DataSource() const override { return m_dataSource; }
    void SetDataSourceName(const QString& name);
    // Binds to the control, forgets the name and rebuilds.
    void SetDataSource(DBCC* control);
    // Bound pane: any update rebuilds.
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }

    // Which folders load; writing one takes effect at the next rebuild.
    bool ShowDeleteditemsFolder() const { return m_showDeletedItems; }
    void SetShowDeleteditemsFolder(bool show);
    bool ShowStandardFolders() const { return m_showStandard; }
    void SetShowStandardFolders(bool show);
    bool ShowTemplatesFolder() const { return m_showTemplates; }
    void SetShowTemplatesFolder(bool show);
    // Sets the three flags for good (the menu no longer switches the two
    // special folders) and rebuilds.
    void ShowFolders(bool showDeletedItems, bool showTemplates, bool showStandard);
    // One-folder mode: writing the ID loads just that folder.
    bool Show1Folder() const { return m_show1Folder; }
    void SetShow1Folder(bool on);
    // The root "All Folders" above the ordinary folders.
    bool ShowAllFolders() const { return m_showAllFolders; }
    void SetShowAllFolders(bool show);
    // The node with that key; null when there is none.
    QTreeWidgetItem* getNode(const QString& key) const;
    // Folders whose names begin with "_", a per-database setting of the
    // user; False with no database control.
    bool IsShowHiddenFolders() const;
    // Stores the setting, rebuilds and raises Click.
    void SetIsShowHiddenFolders(bool show);

    // The application's folder notice of this tree's database: rebuilds,
    // except while the tree is adding a folder of its own.
    void mAppEvents_FolderChanged(const QString& databasePath, int32_t folderId);

    // The design: "Enabled", "DataSource", "ShowDeletedItemsFolder",
    // "ShowStandardFolders", "ShowTemplatesFolder". Reading also takes the
    // two special folders' flags from the user's settings and rebuilds.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;
    void InitProperties();

    // ---- Keys, folder types and node pictures -------------------------------
    // "X" + id; an id from a key ("ROOT" and "" give -1).
    static QString KeyFromId(int32_t folderId);
    static int32_t IdFromKey(const QString& key);
    // The folder types the listing takes: "0,"/"-1," then "1,"/"-1," then
    // "2"/"-1"; a flag that is off keeps its place with -1, which no folder has.
    static QString FolderTypeList(bool standard, bool deletedItems, bool templates);
    // A node's key and its image numbers (0 for none).
    static QString NodeKey(const QTreeWidgetItem* node);
    static int NodeImage(const QTreeWidgetItem* node);
    static int NodeSelectedImage(const QTreeWidgetItem* node);
    static int NodeExpandedImage(const QTreeWidgetItem* node);
    // Image 1 to 5 of the image list.
    static QIcon Image(int index);

    // ---- Commands (FoldersViewCommands.cpp) ---------------------------------
    // Prepares the context menu's entries as before it opens.
    void AllFoldersContextMenu_Click();
    void NewCmd_Click();
    void RenameCmd_Click();
    void DeleteCmd_Click();
    void EmptyDeletedItemsFolderCmd_Click();
    void ShowTemplatesFolderCmd_Click();
    void ShowDeleteditemsFolderCmd_Click();
    void ShowHiddenFoldersCmd_Click();
    // True when the selected folder may be deleted or renamed: an ordinary
    // folder, not the root.
    bool CanChangeSelectedFolder() const;
    // True while a folder's name is being edited in place.
    bool IsEditingLabel() const;

    // ---- Drop (FoldersViewDrop.cpp) -----------------------------------------
    // The effect a drag shows over the point of the tree's inside: move over
    // a folder other than the templates, nothing elsewhere.
    Qt::DropAction Tree_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons, const QPoint& position);
    // Moves the payload's documents into the folder under the point; the
    // effect performed (move, or nothing after Cancel).
    Qt::DropAction Tree_OLEDragDrop(const QMimeData* data, const QPoint& position);
    void CancelCmd_Click();
    void CopyCmd_Click();
    void MoveCmd_Click();
    int16_t DropChoice() const { return m_dropChoice; }

    // Files and nodes: kept for hosts that move files of documents about.
    // Renames the file when the paths differ; a failure is told.
    static void MoveFile(const QString& source, const QString& destination);
    // Copies over an existing file when the paths differ; a failure is told.
    static void CopyFile(const QString& source, const QString& destination);
    // A file is copied; a folder with a destination is copied whole, without
    // one it is refused with a message; a path that holds nothing is told.
    static void CopyItem(const QString& source, const QString& destination);
    // The node whose position among all nodes (from 1) is the deleted-items
    // folder's id; null when there is none.
    QTreeWidgetItem* NodeAtDeletedItemsIndex() const;
    static bool HasMoreThanOneChild(const QTreeWidgetItem* node);
    // Adds a folder node under parent for each column of rows (names, ids,
    // types), each with a placeholder child keyed "_" + its key.
    void AddFolderNodes(QTreeWidgetItem* parent, const QList<QVariantList>& rows);
    // The effect a drag's feedback keeps: copy and move only.
    static Qt::DropActions DragFeedbackEffect(Qt::DropActions effect);

    // The inner pieces, for hosts and tests.
    QTreeWidget* Tree() const;
    QMenu* AllFoldersContextMenu() const { return m_contextMenu; }
    QMenu* CopyMoveMenu() const { return m_copyMoveMenu; }
    QAction* Command(const QString& name) const;
    QFrame* Rect() const { return m_rect; }

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    void UserAction(int16_t& action, QString& id, QString& name);
    // A design property was written.
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    friend class FolderTree;
    friend class FolderLabelDelegate;

    void BuildMenus();
    void WireTree();
    bool HasDatabase();
    void LookUpDataSource();
    void LoadFolders(DBCC& db);
    void LoadOneFolder(int32_t folderId);
    void RestoreSelection(const QString& key, const QString& neighbourKey);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                             int selectedImage, int expandedImage = 0);
    void ClearTree();
    QTreeWidgetItem* SelectedNode() const;
    void SelectNode(QTreeWidgetItem* node);
    void RaiseUserAction(int16_t action, const QString& id, const QString& name);
    bool IsTemplateDatabase() const;

    // Commands.
    void Tree_KeyDown(KeyArgs& args);
    void Tree_MouseUp(const MouseArgs& args);
    bool Tree_BeforeLabelEdit(const QTreeWidgetItem* node) const;
    void Tree_AfterLabelEdit(const QString& key, QString newString);
    void ToggleSpecialFolder(QAction* command, bool& flag, const QString& settingKey);

    // Drop.
    void Tree_Drop(QDropEvent* event);

    FolderTree* m_tree;
    QFrame* m_rect;
    QMenu* m_contextMenu = nullptr;
    QMenu* m_copyMoveMenu = nullptr;
    QList<QAction*> m_commands;

    QString m_dataSource;
    QPointer<DBCC> m_db;
    bool m_showStandard = true;
    bool m_showDeletedItems = true;
    bool m_showTemplates = true;
    bool m_show1Folder = false;
    bool m_showAllFolders = false;
    bool m_addingFolder = false;
    // Every node in the order it was added, as the tree's node collection
    // numbers them.
    std::vector<QTreeWidgetItem*> m_nodes;
    // The key of the label being edited.
    QString m_editingKey;

    int16_t m_dropChoice = 0;
    bool m_rightButtonDrag = false;
};
