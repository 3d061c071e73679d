/*
 * Builds and reworks a tree of comma-separated terms, held twice: as the Qt items on display and
 * as m_nodes, the same items in the order they were added. Populate reads the names, threads each
 * below the root, then bubbles leaves and, under Control, merges branches; the subset and
 * single-option steps work on a tree already built. AddNode, RemoveNode and ClearNodes change both
 * structures together, so a new step must go through them or m_nodes will point at deleted items.
 * A walk over m_nodes must also stop once it adds or removes a node, since that invalidates its
 * iterators.
 */
#include "fooddescriptions/FDDTermTree.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <algorithm>

namespace {

const QString kRootText = QStringLiteral("root");
constexpr int kKeyRole = Qt::UserRole;

// Takes the text first and the pattern second, the reverse of LikeMatches; swapping them at a call
// would still compile.
bool TreeLike(const QString& text, const QString& pattern)
{
    return AccessFunctions::LikeMatches(pattern, text);
}

// The empty set "{}" counts too. BubbleLeaves relies on this: a parent whose leaves were all "dk"
// or "other" gets "{}", which is no plain leaf and so is not bubbled again.
bool IsOptionSet(const QString& text)
{
    return TreeLike(text, QStringLiteral("{*}"));
}

bool IsRootText(const QString& text)
{
    return GlobalX::SameText(text, kRootText);
}

// "dk" and "other" leaves give no option to a set.
bool IsNoOption(const QString& text)
{
    return GlobalX::SameText(text, QStringLiteral("dk")) || GlobalX::SameText(text, QStringLiteral("other"));
}

bool IsLeaf(const QTreeWidgetItem* node)
{
    return node->childCount() == 0;
}

bool IsPlainLeaf(const QTreeWidgetItem* node)
{
    return IsLeaf(node) && !IsOptionSet(node->text(0));
}

QString WithoutBraces(const QString& text)
{
    return GlobalX::ReplaceText(GlobalX::ReplaceText(text, QStringLiteral("{"), QString()), QStringLiteral("}"),
                                QString());
}

// Turns "{white|brown}" into "|white|brown|", so that the first and last options also have a bar
// on each side and a pattern such as "*|white|*" finds whole options only.
QString BracesAsBars(const QString& text)
{
    return GlobalX::ReplaceText(GlobalX::ReplaceText(text, QStringLiteral("{"), QStringLiteral("|")),
                                QStringLiteral("}"), QStringLiteral("|"));
}

// Splits as the descriptions are split: an empty text has no parts, every
// other text keeps its empty parts.
QStringList SplitKeepingEmpty(const QString& text, QChar separator)
{
    return text.isEmpty() ? QStringList() : text.split(separator);
}

int CountPlainLeaves(const QTreeWidgetItem* parent)
{
    int count = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        count += IsPlainLeaf(parent->child(i)) ? 1 : 0;
    return count;
}

int CountBranchChildren(const QTreeWidgetItem* parent)
{
    int count = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        count += IsLeaf(parent->child(i)) ? 0 : 1;
    return count;
}

// The node's parent and grandparent, when the grandparent exists and is not
// the root: the nodes that the merge and subset steps compare siblings under.
bool HasBranchGrandparent(const QTreeWidgetItem* node)
{
    const QTreeWidgetItem* parent = node->parent();
    return parent && parent->parent() && !IsRootText(parent->parent()->text(0));
}

QString JoinOption(const QString& joined, const QString& option)
{
    return joined.isEmpty() ? option : joined + QLatin1Char('|') + option;
}

}  // namespace

FDDTermTree::FDDTermTree(Rules rules, QWidget* parent)
    : QTreeWidget(parent)
    , m_rules(rules)
{
    setObjectName(QStringLiteral("TreeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    // Children stay in the order they were added; sorting would move a new option set away from
    // the end of its parent's children.
    setSortingEnabled(false);
    setRootIsDecorated(true);
}

QString FDDTermTree::Key(const QTreeWidgetItem* node)
{
    return node->data(0, kKeyRole).toString();
}

QTreeWidgetItem* FDDTermTree::NodeByKey(const QString& key) const
{
    for (QTreeWidgetItem* node : m_nodes)
        if (Key(node) == key)
            return node;
    return nullptr;
}

QTreeWidgetItem* FDDTermTree::FindChildByText(const QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (GlobalX::SameText(parent->child(i)->text(0), text))
            return parent->child(i);
    return nullptr;
}

// The search starts at the parent, so the node's own text is not considered.
QTreeWidgetItem* FDDTermTree::FindAncestorByText(const QTreeWidgetItem* node, const QString& text)
{
    for (QTreeWidgetItem* ancestor = node->parent(); ancestor; ancestor = ancestor->parent())
        if (GlobalX::SameText(ancestor->text(0), text))
            return ancestor;
    return nullptr;
}

// clear() deletes the items, which leaves the pointers in m_nodes dangling until the next line
// drops them. Restarting the counter makes the next root "k0" again.
void FDDTermTree::ClearNodes()
{
    clear();
    m_nodes.clear();
    m_counter = 0;
}

void FDDTermTree::StartTree()
{
    ClearNodes();
    AddNode(nullptr, kRootText)->setExpanded(true);
}

QTreeWidgetItem* FDDTermTree::AddNode(QTreeWidgetItem* parent, const QString& text)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    // The key comes from a counter that RemoveNode does not lower, so a key is not given out twice
    // within one population.
    node->setData(0, kKeyRole, QStringLiteral("k") + QString::number(m_counter));
    ++m_counter;
    m_nodes.push_back(node);
    return node;
}

// Gathers the whole subtree first, because deleting a QTreeWidgetItem deletes its descendants as
// well and m_nodes would keep pointers to them. The list grows while it is walked by index, so
// children found on the way are searched in turn; it is then sorted for the binary search.
void FDDTermTree::RemoveNode(QTreeWidgetItem* node)
{
    std::vector<QTreeWidgetItem*> doomed{node};
    for (size_t i = 0; i < doomed.size(); ++i)
        for (int c = 0; c < doomed[i]->childCount(); ++c)
            doomed.push_back(doomed[i]->child(c));
    std::sort(doomed.begin(), doomed.end());
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [&doomed](QTreeWidgetItem* n) {
                                     return std::binary_search(doomed.begin(), doomed.end(), n);
                                 }),
                  m_nodes.end());
    delete node;
}

// The values for a keyword such as "bread" are the pattern "bread,*" and, under Control, the plain
// "bread" as well. With an empty keyword no condition is added and the value list stays empty,
// matching the absence of placeholders.
void FDDTermTree::Populate(DBClass& db, const QString& keyword)
{
    DebugMod::Proc trace(28110001);
    StartTree();
    QString sql = GlobalX::FormatAt(QStringLiteral("SELECT d.ID AS ID,d.Name AS name FROM Documents d, Folders f"
                                                   " WHERE d.FolderId<>@ AND d.FolderId<>@ AND d.FolderId=f.ID"
                                                   " AND NOT f.Name LIKE '_*'"),
                                    db.templatesfolderid(), db.DeletedItemsFolderID());
    QVariantList values;
    if (!keyword.isEmpty()) {
        // The keyword is matched as the text it is: its pattern characters
        // stand for themselves.
        const QString branches = AccessFunctions::LikeLiteral(keyword) + QStringLiteral(",*");
        if (m_rules == Rules::Control) {
            sql += QStringLiteral(" AND (d.Name LIKE ? OR d.Name = ?)");
            values = {branches, keyword};
        } else {
            sql += QStringLiteral(" AND d.Name LIKE ?");
            values = {branches};
        }
    }
    sql += QStringLiteral(" ORDER BY d.Name;");
    const auto rs = db.DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
    // The cap is tested between names, so the last name is still added whole and the count can end
    // somewhat above it. The root counts as one of the nodes.
    while (!rs->IsEOF() && m_counter < kNodeCap) {
        const QString name = rs->FValueStr(QStringLiteral("Name"));
        if (!TreeLike(name, QStringLiteral("*,dk,*")) && !TreeLike(name, QStringLiteral("*,dk")))
            AddDescriptionPath(name);
        rs->MoveNext();
    }
    rs->CloseRS();
    BubbleLeaves();
    if (m_rules == Rules::Control)
        MergeNodes();
}

// Walks down from the root term by term. With "bread,white" in the tree, "bread,white,toasted"
// reuses two nodes and adds only "toasted"; a name that is already there adds nothing.
void FDDTermTree::AddDescriptionPath(const QString& name)
{
    if (m_nodes.empty())
        return;
    QTreeWidgetItem* current = m_nodes.front();
    for (const QString& term : SplitKeepingEmpty(name, QLatin1Char(','))) {
        QTreeWidgetItem* child = FindChildByText(current, term);
        if (!child) {
            child = AddNode(current, term);
            const bool belowRoot = IsRootText(current->text(0));
            // Set only when the node is made, so a later name that shares the node does not change
            // whether it is open.
            child->setExpanded(m_rules == Rules::Control ? belowRoot : !belowRoot);
        }
        current = child;
    }
}

// Says whether a parent qualifies; BubbleLeaves has already found a plain leaf below it. Without
// that check the Window rule would hold again after the bubble, since the branches remain, and the
// loop would not end.
bool FDDTermTree::WantsBubble(const QTreeWidgetItem* parent) const
{
    if (m_rules == Rules::Control)
        return CountPlainLeaves(parent) > 1;
    return CountBranchChildren(parent) > 1;
}

void FDDTermTree::BubbleLeaves()
{
    DebugMod::Proc trace(28110002);
    bool again = true;
    while (again) {
        again = false;
        for (QTreeWidgetItem* node : m_nodes) {
            QTreeWidgetItem* parent = node->parent();
            if (!IsPlainLeaf(node) || !parent || IsRootText(parent->text(0)) || !WantsBubble(parent))
                continue;
            BubbleLeavesOf(parent);
            again = true;
            // BubbleLeavesOf has changed m_nodes, so the iterators of this walk are no longer
            // valid and the walk has to begin again.
            break;
        }
    }
}

// Replaces all leaves of the parent by one set and leaves its branches alone. The leaves "white",
// "dk" and "brown" become "{white|brown}": "dk" is removed with the others but gives no option.
// Removal waits until the children have been read, since it would shift their indexes during the
// loop.
void FDDTermTree::BubbleLeavesOf(QTreeWidgetItem* parent)
{
    QString joined;
    std::vector<QTreeWidgetItem*> leaves;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (!IsLeaf(child))
            continue;
        leaves.push_back(child);
        const QString text = child->text(0);
        // The window carries option sets into the new set; the control
        // leaves them out.
        if (!IsNoOption(text) && (m_rules == Rules::Window || !IsOptionSet(text)))
            joined = JoinOption(joined, text);
    }
    for (QTreeWidgetItem* leaf : leaves)
        RemoveNode(leaf);
    AddNode(parent, QLatin1Char('{') + joined + QLatin1Char('}'))->setExpanded(true);
}

void FDDTermTree::MergeNodes()
{
    DebugMod::Proc trace(28110003);
    while (MergeOnce()) {
    }
    PruneFryingFats();
}

// Looks for branches under one grandparent whose single child is the same set. If "white" and
// "brown" under "bread" both lead to "{plain|toasted}", the node's parent becomes "{white|brown}"
// and the other branch is removed with its subtree.
bool FDDTermTree::MergeOnce()
{
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        QTreeWidgetItem* node = m_nodes[i];
        if (!IsOptionSet(node->text(0)) || !HasBranchGrandparent(node))
            continue;
        QTreeWidgetItem* parent = node->parent();
        QTreeWidgetItem* grandparent = parent->parent();
        QString merged;
        std::vector<QTreeWidgetItem*> removed;
        for (int s = 0; s < grandparent->childCount(); ++s) {
            QTreeWidgetItem* sibling = grandparent->child(s);
            if (sibling->childCount() != 1 || !GlobalX::SameText(sibling->child(0)->text(0), node->text(0)))
                continue;
            merged = JoinOption(merged, sibling->text(0));
            if (sibling != parent)
                removed.push_back(sibling);
        }
        for (QTreeWidgetItem* sibling : removed)
            RemoveNode(sibling);
        // Once merged, the parent is the only branch found and the joined text equals its own, so
        // nothing changes and the repetition in MergeNodes comes to an end.
        if (!merged.isEmpty() && !GlobalX::SameText(merged, parent->text(0))) {
            if (m_rules == Rules::Control)
                merged = WithoutBraces(merged);
            parent->setText(0, QLatin1Char('{') + merged + QLatin1Char('}'));
            return true;
        }
        // A sibling of the same name may have gone without the name
        // changing: the collection moved, so the walk starts again.
        if (!removed.empty())
            return true;
    }
    return false;
}

void FDDTermTree::PruneFryingFats()
{
    DebugMod::Proc trace(28110004);
    while (PruneOnce()) {
    }
}

// Handles one set a walk. "{butter|lard}" below "fried" is removed and the ancestor reads
// "fried*"; a set qualifies through one matching option, and its other options go with it. The
// blank in "* OIL" means that "olive oil" matches but a bare "oil" does not.
bool FDDTermTree::PruneOnce()
{
    for (QTreeWidgetItem* node : m_nodes) {
        if (!IsLeaf(node) || !IsOptionSet(node->text(0)))
            continue;
        const QString options = BracesAsBars(node->text(0));
        if (!TreeLike(options, QStringLiteral("*|BUTTER|*")) && !TreeLike(options, QStringLiteral("*|* OIL|*")))
            continue;
        QTreeWidgetItem* fried = FindAncestorByText(node, QStringLiteral("fried"));
        // The asterisk is plain text here, not a pattern: this finds an ancestor that an earlier
        // prune has already marked.
        if (!fried)
            fried = FindAncestorByText(node, QStringLiteral("fried*"));
        if (!fried)
            continue;
        fried->setText(0, QStringLiteral("fried*"));
        RemoveNode(node);
        return true;
    }
    return false;
}

// Changes texts only, so the walk over m_nodes stays valid to its end. With "{a|b}" under one
// branch and "{a|b|c}" under its neighbour, both end as "{a|b|c}", whichever of them is visited
// first.
void FDDTermTree::FixSubsets()
{
    DebugMod::Proc trace(28110005);
    for (QTreeWidgetItem* node : m_nodes) {
        if (!IsOptionSet(node->text(0)) || !HasBranchGrandparent(node))
            continue;
        QTreeWidgetItem* grandparent = node->parent()->parent();
        QString current = node->text(0);
        for (int s = 0; s < grandparent->childCount(); ++s) {
            QTreeWidgetItem* sibling = grandparent->child(s);
            if (sibling->childCount() != 1)
                continue;
            QTreeWidgetItem* only = sibling->child(0);
            const QString other = only->text(0);
            if (GlobalX::SameText(other, current))
                continue;
            if (IsTermSubset(current, other)) {
                // The wider set is carried on, so the siblings that follow are compared with it
                // and not with the text the node started with.
                current = other;
                node->setText(0, current);
            } else if (IsTermSubset(other, current)) {
                only->setText(0, current);
            }
        }
    }
}

// The order of options does not matter: "{white|brown}" lies within "{brown|rye|white}". A text
// without braces gets no outer bars, so a plain "white" does not contain "{white}".
bool FDDTermTree::IsTermSubset(const QString& a, const QString& b)
{
    const QString within = BracesAsBars(b);
    for (const QString& part : SplitKeepingEmpty(WithoutBraces(a), QLatin1Char('|')))
        if (!TreeLike(within, QStringLiteral("*|") + part + QStringLiteral("|*")))
            return false;
    return true;
}

// "{salted}" becomes "{salted|not salted}" and "{not salted}" becomes the same pair. Sets that
// hold a bar already are passed over, so a second walk does not extend the pairs.
void FDDTermTree::FixSingleNodes()
{
    DebugMod::Proc trace(28110006);
    for (QTreeWidgetItem* node : m_nodes) {
        const QString text = node->text(0);
        if (!IsOptionSet(text) || TreeLike(text, QStringLiteral("*|*")))
            continue;
        // An inner "not" is moved to the front before the next test, so "{skin not eaten}" is
        // first read as "not skin eaten" and ends as "{skin eaten|not skin eaten}". mid(4) drops
        // the leading "not ".
        QString option = WithoutBraces(text);
        if (TreeLike(option, QStringLiteral("* not *")))
            option = QStringLiteral("not ") + GlobalX::ReplaceText(option, QStringLiteral(" not "), QStringLiteral(" "));
        if (TreeLike(option, QStringLiteral("not *")))
            option = option.mid(4) + QLatin1Char('|') + option;
        else
            option = option + QStringLiteral("|not ") + option;
        scrollToItem(node);
        node->setText(0, QLatin1Char('{') + option + QLatin1Char('}'));
    }
}

void FDDTermTree::CollapseChildren(QTreeWidgetItem* parent)
{
    QString joined;
    for (int i = 0; i < parent->childCount(); ++i)
        if (!IsNoOption(parent->child(i)->text(0)))
            joined = JoinOption(joined, parent->child(i)->text(0));
    // Each removal takes the child out of the parent, so index 0 is the next one until none is
    // left. Branches go with all that is below them, and only their own texts reach the set.
    while (parent->childCount() > 0)
        RemoveNode(parent->child(0));
    AddNode(parent, QLatin1Char('{') + joined + QLatin1Char('}'))->setExpanded(true);
}

void FDDTermTree::NormaliseNegations()
{
    for (QTreeWidgetItem* node : m_nodes) {
        const QString text = node->text(0);
        if (TreeLike(text, QStringLiteral("* not *")))
            node->setText(0, QStringLiteral("not ") + GlobalX::ReplaceText(text, QStringLiteral(" not "), QStringLiteral(" ")));
    }
}

bool FDDTermTree::AllChildrenAreLeaves(const QTreeWidgetItem* node)
{
    if (node->childCount() == 0)
        return false;
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->childCount() > 0)
            return false;
    return true;
}
