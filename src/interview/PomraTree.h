#pragma once
// The check-box tree of the diet-history steps (checklist, summary, refine
// and additions trees) and the tree walk they share. Nodes are reached by
// key (compared without regard to case) and kept in the order they were
// added, a parent always before its children: that order is the node
// collection that positions, the next-checked-leaf scan and the stored
// responses follow. Nodes are only ever removed all together.
//
// Changes made by the program are quiet; only the user's own check, click,
// key and focus raise the tree's signals.

#include "interview/CheckListNode.h"

#include <QSet>
#include <QTreeWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QKeyEvent;

class PomraNode : public QTreeWidgetItem
{
public:
    const QString& Key() const { return m_key; }
    // 1 for the first node added, counting on whatever the depth.
    int32_t Index() const { return m_index; }
    QString Text() const { return text(0); }
    bool Checked() const { return checkState(0) == Qt::Checked; }
    bool Expanded() const { return isExpanded(); }
    PomraNode* Parent() const { return static_cast<PomraNode*>(parent()); }
    int32_t Children() const { return childCount(); }
    PomraNode* Child(int32_t i) const { return static_cast<PomraNode*>(child(i)); }
    // The node's text colour as an RGB value.
    int32_t ForeColor() const;

    std::shared_ptr<CheckListNode> Tag;

private:
    friend class PomraTree;
    PomraNode(const QString& key, int32_t index) : m_key(key), m_index(index) {}

    QString m_key;
    int32_t m_index;
    bool m_lastChecked = false;
};

class PomraTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit PomraTree(QWidget* parent = nullptr);

    // A new last child of parent, or a new last root without one. A key
    // already in the tree, or a parent outside it, is an error.
    PomraNode* Add(PomraNode* parent, const QString& key, const QString& text);
    // None when no node has the key.
    PomraNode* Find(const QString& key) const;
    // The node of that key; a missing key is the tree's missing-element error.
    PomraNode* Node(const QString& key) const;
    const std::vector<PomraNode*>& Nodes() const { return m_nodes; }
    int32_t Count() const { return static_cast<int32_t>(m_nodes.size()); }
    void ClearNodes();

    void SetChecked(PomraNode* node, bool checked);
    void SetExpanded(PomraNode* node, bool expanded);
    void SetNodeText(PomraNode* node, const QString& text);
    void SetForeColor(PomraNode* node, int32_t rgb);
    PomraNode* SelectedNode() const;
    void Select(PomraNode* node);

    // The texts from the top level down to the node, joined by the separator.
    QString FullPath(const PomraNode* node) const;
    const QString& PathSeparator() const { return m_pathSeparator; }
    void SetPathSeparator(const QString& separator) { m_pathSeparator = separator; }
    // No lines, no expand buttons, no pictures; the indentation in twips.
    void SetTextOnlyStyle(double indentation);
    void SetHotTracking(bool on);
    bool HotTracking() const { return m_hotTracking; }

    // ---- The walk the diet-history trees share ----
    // The full path with ", " between the levels (the separator becomes ", ").
    QString ShortFullName(const PomraNode* node);
    // The NodeID of the node's CheckListNode; 0 for a node without one.
    static int32_t NodeID(const PomraNode* node);
    // The first node after this one in the node collection, up to and
    // including the last, that is checked and has no children.
    PomraNode* GetNextCheckedNode(const PomraNode* node) const;
    QString GetNextCheckedNodePath(const PomraNode* node);
    // Selects the node keyed "K" and rowid; nothing for "" or a missing key.
    void SetNode(const QString& rowid);
    // No ancestor of the node, from its parent up, has its key in cutoffKeys.
    static bool IsPass1(const PomraNode* node, const QSet<QString>& cutoffKeys);

Q_SIGNALS:
    // The user checked or unchecked the node.
    void NodeCheck(PomraNode* node);
    // The user clicked the node (not its check box).
    void NodeClick(PomraNode* node);
    void GotFocus1();
    void LostFocus1();
    // A key while the tree has the focus; handled keeps it from the tree.
    void KeyDown(QKeyEvent* event, bool& handled);
    // A mouse button went down over the tree.
    void MouseDown(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ItemChanged(QTreeWidgetItem* item);
    void ItemClicked(QTreeWidgetItem* item);

    std::vector<PomraNode*> m_nodes;
    QHash<QString, PomraNode*> m_keys;
    QString m_pathSeparator = QStringLiteral("\\");
    int m_quiet = 0;
    bool m_checkToggled = false;
    bool m_hotTracking = false;
};

// Keys compare without regard to case.
QString PomraKey(const QString& key);
