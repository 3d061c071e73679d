#pragma once
// The tree of the food descriptions of a food description database: every
// description is a term path ("bread,white,toasted", the food keyword
// first), each term a node below the node of the term before it, so that
// descriptions that begin alike share their first nodes. The rework steps
// group alternatives into option-set nodes ("{white|wholemeal}"): the plain
// leaves under a node become one set, sibling branches that lead to the same
// set merge, a lone option becomes a yes/no pair, a set widens to the larger
// set of a neighbouring branch, and frying fats below a fried food fold into
// the fried node ("fried*").
//
// The tree only reads document names; it never writes to the database.
//
// Nodes carry the keys "k0", "k1"... in the order they were added within one
// population, and the node collection that every walk follows is that order
// (removed nodes drop out, later nodes come last), not the order on screen.
// Every text equality and pattern test ignores letter case; a node of any
// level whose text is "root" counts as the root.
//
// The keyword editor's control and the tree window both show this tree; the
// window's rules differ in where nodes open, which parents bubble, what a
// bubble keeps and how merged names are written (Rules).

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <vector>

class DBClass;

class FDDTermTree : public QTreeWidget {
    Q_OBJECT
public:
    enum class Rules {
        // The keyword editor's control: keyword nodes open, a parent with
        // more than one plain leaf bubbles, merged names lose inner braces.
        Control,
        // The tree window: keyword nodes closed and deeper nodes open, a
        // parent with more than one branch bubbles its leaves (option sets
        // included), merged names keep the braces they hold.
        Window,
    };
    // Reading stops once the population has added this many nodes.
    static constexpr int32_t kNodeCap = 3000;

    explicit FDDTermTree(Rules rules, QWidget* parent = nullptr);

    Rules TreeRules() const { return m_rules; }

    // Rebuilds the tree from the descriptions of the database's folders
    // (not the templates, the deleted items or a folder whose name begins
    // with "_"), in name order, leaving out names that hold a "dk" term
    // after the keyword: all of them for an empty keyword, otherwise those
    // that begin with the keyword and "," (and, under the control's rules,
    // the keyword alone). Ends with the bubble step, and under the control's
    // rules with the merge step.
    void Populate(DBClass& db, const QString& keyword);

    // Adds the terms of one description below the root, reusing the first
    // child of equal text at each level; nothing without a root.
    void AddDescriptionPath(const QString& name);
    // The rework steps. BubbleLeaves, MergeNodes and PruneFryingFats repeat
    // until a whole walk changes nothing; FixSubsets and FixSingleNodes make
    // one walk. MergeNodes ends with PruneFryingFats.
    void BubbleLeaves();
    void MergeNodes();
    void PruneFryingFats();
    void FixSubsets();
    void FixSingleNodes();

    // Steps that no command runs, kept with the tree.
    // Replaces all the parent's children by one option set of their texts
    // (but "dk" and "other").
    void CollapseChildren(QTreeWidgetItem* parent);
    // Puts "not" in front: "skin not eaten" reads "not skin eaten".
    void NormaliseNegations();
    // The node has children and none of them has children.
    static bool AllChildrenAreLeaves(const QTreeWidgetItem* node);

    // Every option of a, its braces taken off, is an option of b; true for
    // an empty a. The options of a act as patterns within b.
    static bool IsTermSubset(const QString& a, const QString& b);

    // The node collection, in the order the nodes were added.
    const std::vector<QTreeWidgetItem*>& Nodes() const { return m_nodes; }
    // The number to be given to the next node's key.
    int32_t NodeCounter() const { return m_counter; }
    static QString Key(const QTreeWidgetItem* node);
    // None when no node has the key.
    QTreeWidgetItem* NodeByKey(const QString& key) const;
    // The first child whose text equals text; none when there is none.
    static QTreeWidgetItem* FindChildByText(const QTreeWidgetItem* parent, const QString& text);
    // The nearest ancestor whose text equals text; none when there is none.
    static QTreeWidgetItem* FindAncestorByText(const QTreeWidgetItem* node, const QString& text);

    // Removes every node and starts the counter again.
    void ClearNodes();
    // Clears the tree and adds the root ("root", k0), expanded, as every
    // population begins.
    void StartTree();

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text);
    // Removes the node with its subtree from the tree and the collection.
    void RemoveNode(QTreeWidgetItem* node);
    void BubbleLeavesOf(QTreeWidgetItem* parent);
    // One walk of MergeNodes; true when it changed the tree.
    bool MergeOnce();
    bool PruneOnce();
    // Whether the parent's leaves are to become one option set.
    bool WantsBubble(const QTreeWidgetItem* parent) const;

    Rules m_rules;
    std::vector<QTreeWidgetItem*> m_nodes;
    int32_t m_counter = 0;
};
