#pragma once
// The where-used tree: which documents of the open food database use a food
// or recipe, and below each of them the documents that use that one in
// turn. The host names the item by writing its food key to SearchFoodID
// (a plain number is a document of the database, "<source>:<food>" a food
// of a data source); the tree is rebuilt 50 ms later, so that several
// triggers in a row give one rebuild. Any changed document makes the tree
// rebuild the same way. Opening a node raises OpenDocument with its
// document id; the host opens the document.
//
// What it protects: the tree never runs away on cyclic or huge recipe
// structures. No node is made deeper than 21 levels below the root, a node
// named as its parent is not followed, and once the tree holds more than
// 500 nodes further children get a "(...)" placeholder instead of their
// users, loaded when the user expands or opens that node.

#include "controls/BoundPane.h"
#include "platform/UserControl.h"

#include <QPointer>
#include <QVariant>

#include <cstdint>
#include <vector>

class DBCC;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class DocWhereUsedCtl : public UserControl, public BoundPane {
    Q_OBJECT
public:
    static const QString kModule;
    // The text of a node whose users are not loaded yet.
    static const QString kPlaceholder;
    // Rebuilds wait this long after the last trigger.
    static constexpr int kRefreshDelayMs = 50;
    // Nodes deeper than this below the root are never made.
    static constexpr int kMaxDepth = 21;
    // Past this many nodes the automatic fill stops following users.
    static constexpr int kAutoFillNodes = 500;

    explicit DocWhereUsedCtl(QWidget* parent = nullptr);
    ~DocWhereUsedCtl() override;

    // Rebuilds the tree now for the shown key.
    void Refresh();
    // The selected node's food key as text; null when no node or a
    // placeholder is selected.
    QVariant docid() const;
    // Retired: the key goes to SearchFoodID; a write ends the program
    // through the fatal path.
    void SetSearchDocID(int32_t id);
    // The key last accepted. Writing a key that differs from the shown one
    // and stands nowhere in the tree schedules a rebuild for it; any other
    // write changes nothing, so a host that writes back the document the
    // user opened from the tree keeps the tree as it is.
    QString SearchFoodID() const { return m_searchFoodID; }
    void SetSearchFoodID(const QString& key);
    // The selected node's text; "" when none.
    QString DocName() const;
    // Bound pane: reloads from the database, whatever the arguments.
    QString DataSource() const override { return m_dataSource; }
    void SetDataSource(const QString& name) { m_dataSource = name; }
    void Update(QObject* host, bool toDocument, bool force) override;
    bool Dirty() override { return false; }
    // Binds to the control and forgets the shown key: the tree is empty.
    void SetDB(DBCC* db);
    DBCC* DB() const { return m_db; }
    // The nodes of the tree, every level, root included.
    int32_t Count() const;

    // ---- What hosts and tests reach ------------------------------------------
    QTreeWidget* Docs() const { return m_docs; }
    QLabel* NotifyMsg() const { return m_notifyMsg; }
    QMenu* ContextMenu() const { return m_menu; }
    QAction* OpenCmd() const { return m_openCmd; }
    // The timer's tick; tests run it instead of waiting.
    void Timer_Timer();
    bool IsRefreshScheduled() const;
    // AppEvents.DocumentChanged: whatever document of the shown database,
    // the tree is rebuilt.
    void mAppevents_DocumentChanged(const QString& databasePath, int32_t docId);
    // Opens the selected node: raises OpenDocument for a document node,
    // loads the users of a placeholder's parent.
    void OpenSelected();
    // The food key part of a node key.
    static QString IdFromKey(const QString& key);
    // Whether the node's users wait behind a placeholder, its one child.
    static bool IsWaiting(const QTreeWidgetItem* node);

Q_SIGNALS:
    void OpenDocument(int32_t docId);
    // A rebuild made a tree for a search key.
    void UpdateComplete();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    friend class WhereUsedTree;

    bool HasDatabase() const;
    void ScheduleRefresh();
    bool IsShownInTree(const QString& key) const;
    QString MakeNodeKey(const QString& foodKey) const;
    static int NodeDepth(const QTreeWidgetItem* node);
    struct Uses;
    QTreeWidgetItem* AddDocumentNode(QTreeWidgetItem* parent, const QString& foodKey, const QString& quantity,
                                     Uses* uses = nullptr);
    // Fills the node's users from one pass over the food-item rows, read
    // for this fill: the cost of a fill never grows with its nodes.
    void FillUsers(QTreeWidgetItem* node, bool all);
    Uses ReadUses(const QString& key) const;
    // The names and pictures of the documents that hold the rows read, a
    // few statements for them all rather than lookups node by node.
    void ReadLooks(Uses& uses) const;
    // Fills a node apart from the tree, depth levels below the root; the
    // nodes filled, to expand once they are in the tree.
    void FillUsers(QTreeWidgetItem* node, int depth, bool all, Uses& uses, std::vector<QTreeWidgetItem*>& filled);
    static void SortApart(QTreeWidgetItem* node);
    void ExpandQuietly(QTreeWidgetItem* node);
    void SortChildren(QTreeWidgetItem* node);
    void RemoveNode(QTreeWidgetItem* node);
    void ClearTree();
    void ApplyTreeSettings();
    void ArrangeControls();
    // The tree's own events.
    void Docs_Expand(QTreeWidgetItem* node);
    void Docs_KeyDown(bool& used, int key, Qt::KeyboardModifiers modifiers);
    void Docs_MouseUp(Qt::MouseButton button, const QPoint& position);

    QTreeWidget* m_docs;
    QFrame* m_rect;
    QLabel* m_notifyMsg;
    QTimer* m_timer;
    QMenu* m_menu;
    QAction* m_openCmd;

    QPointer<DBCC> m_db;
    QString m_dataSource;
    QString m_searchFoodID;
    QString m_shownFoodID;
    bool m_ignoreExpand = false;
    // Counted as nodes go in and out, as the fill asks after every node.
    int32_t m_nodeCount = 0;
};
