/*
 * Builds and searches the check-box tree of the diet-history steps on top of QTreeWidget. Add puts
 * each node in the widget, in a vector in order of adding and in a hash by lower-cased key; the
 * three must stay in step, so ClearNodes empties them together. Program changes run under a depth
 * counter that ItemChanged tests, so only a user's toggle goes out as NodeCheck. ItemChanged also
 * leaves a flag that makes ItemClicked drop the click belonging to that toggle, and the next mouse
 * press resets it.
 */
#include "interview/PomraTree.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The tree control's errors: a key used twice, an element that is not there.
constexpr int kKeyNotUnique = 35602;
constexpr int kElementNotFound = 35601;
const QString kTreeSource = QStringLiteral("TreeView");
// The tree never indents less than a check box needs to show the levels.
constexpr int kSmallestIndentPixels = 12;

// Holds the quiet depth up for one scope. A counter rather than a bool lets scopes nest: the inner
// one ending takes 2 back to 1, and the tree stays quiet until the outer one ends.
class QuietChanges
{
public:
    explicit QuietChanges(int& depth) : m_depth(depth) { ++m_depth; }
    ~QuietChanges() { --m_depth; }
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

private:
    int& m_depth;
};

}  // namespace

QString PomraKey(const QString& key) { return key.toLower(); }

int32_t PomraNode::ForeColor() const { return GlobalX::FromQColor(foreground(0).color()); }

PomraTree::PomraTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemChanged(item); });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { ItemClicked(item); });
}

PomraNode* PomraTree::Add(PomraNode* parent, const QString& key, const QString& text)
{
    if (m_keys.contains(PomraKey(key)))
        throw KvError(kKeyNotUnique, kTreeSource, QStringLiteral("Key is not unique in collection: ") + key);
    if (parent && parent->treeWidget() != this)
        throw KvError(kElementNotFound, kTreeSource, QStringLiteral("Element not found: the parent of ") + key);
    // The index is taken before the node joins the vector, so the first node gets 0 + 1 = 1. The
    // flags leave out editing, so the user can tick a node but not retype its caption.
    QuietChanges quiet(m_quiet);
    auto* node = new PomraNode(key, Count() + 1);
    node->setText(0, text);
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    node->setCheckState(0, Qt::Unchecked);
    node->setForeground(0, QBrush(GlobalX::ToQColor(GlobalX::RGB(0, 0, 0))));
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    m_nodes.push_back(node);
    m_keys.insert(PomraKey(key), node);
    return node;
}

PomraNode* PomraTree::Find(const QString& key) const { return m_keys.value(PomraKey(key), nullptr); }

PomraNode* PomraTree::Node(const QString& key) const
{
    PomraNode* node = Find(key);
    if (!node)
        throw KvError(kElementNotFound, kTreeSource, QStringLiteral("Element not found: ") + key);
    return node;
}

// clear() deletes the items, so every PomraNode pointer held elsewhere is dangling afterwards, not
// just those in the vector and the hash.
void PomraTree::ClearNodes()
{
    QuietChanges quiet(m_quiet);
    clear();
    m_nodes.clear();
    m_keys.clear();
}

void PomraTree::SetChecked(PomraNode* node, bool checked)
{
    QuietChanges quiet(m_quiet);
    // The remembered state must follow program changes too. If a node were checked here and
    // m_lastChecked stayed false, the user's next uncheck would compare false with false in
    // ItemChanged and raise no signal.
    node->m_lastChecked = checked;
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void PomraTree::SetExpanded(PomraNode* node, bool expanded) { node->setExpanded(expanded); }

void PomraTree::SetNodeText(PomraNode* node, const QString& text)
{
    QuietChanges quiet(m_quiet);
    node->setText(0, text);
}

void PomraTree::SetForeColor(PomraNode* node, int32_t rgb)
{
    QuietChanges quiet(m_quiet);
    node->setForeground(0, QBrush(GlobalX::ToQColor(rgb)));
}

PomraNode* PomraTree::SelectedNode() const { return static_cast<PomraNode*>(currentItem()); }

void PomraTree::Select(PomraNode* node)
{
    QuietChanges quiet(m_quiet);
    setCurrentItem(node);
}

QString PomraTree::FullPath(const PomraNode* node) const
{
    QStringList texts;
    for (const PomraNode* at = node; at; at = at->Parent())
        texts.prepend(at->Text());
    return texts.join(m_pathSeparator);
}

void PomraTree::SetTextOnlyStyle(double indentation)
{
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setIndentation(std::max(kSmallestIndentPixels, Twips::ToPixels(indentation)));
}

void PomraTree::SetHotTracking(bool on)
{
    m_hotTracking = on;
    setMouseTracking(on);
}

QString PomraTree::ShortFullName(const PomraNode* node)
{
    // The new separator stays in force: later calls of FullPath and GetNextCheckedNodePath on this
    // tree also join with ", " until SetPathSeparator changes it.
    m_pathSeparator = QStringLiteral(", ");
    return FullPath(node);
}

int32_t PomraTree::NodeID(const PomraNode* node) { return node->Tag ? node->Tag->NodeID : 0; }

// Starting at i = Index() skips the node itself: after the node at position 3 the scan begins at
// index 3, which is position 4. It does not wrap round, so the last node has no next.
PomraNode* PomraTree::GetNextCheckedNode(const PomraNode* node) const
{
    if (!node)
        return nullptr;
    // Positions run from 1; the node at position p sits at index p - 1.
    for (size_t i = static_cast<size_t>(node->Index()); i < m_nodes.size(); ++i) {
        PomraNode* candidate = m_nodes[i];
        if (candidate->Checked() && candidate->Children() == 0)
            return candidate;
    }
    return nullptr;
}

QString PomraTree::GetNextCheckedNodePath(const PomraNode* node)
{
    const PomraNode* next = GetNextCheckedNode(node);
    return next ? FullPath(next) : QString();
}

void PomraTree::SetNode(const QString& rowid)
{
    if (rowid.isEmpty())
        return;
    if (PomraNode* node = Find(QStringLiteral("K") + rowid))
        Select(node);
}

// The keys in cutoffKeys must already be in PomraKey form, because only the ancestor's key is
// lower-cased here. The node's own key is not tested.
bool PomraTree::IsPass1(const PomraNode* node, const QSet<QString>& cutoffKeys)
{
    for (const PomraNode* at = node->Parent(); at; at = at->Parent())
        if (cutoffKeys.contains(PomraKey(at->Key())))
            return false;
    return true;
}

void PomraTree::ItemChanged(QTreeWidgetItem* item)
{
    auto* node = static_cast<PomraNode*>(item);
    // Qt raises itemChanged for text and colour as well as for the check box; comparing with the
    // last known state lets only a real toggle through.
    if (m_quiet > 0 || node->Checked() == node->m_lastChecked)
        return;
    node->m_lastChecked = node->Checked();
    m_checkToggled = true;
    Q_EMIT NodeCheck(node);
}

void PomraTree::ItemClicked(QTreeWidgetItem* item)
{
    // A click on the check box is a check, not a click on the node.
    if (m_checkToggled) {
        m_checkToggled = false;
        return;
    }
    Q_EMIT NodeClick(static_cast<PomraNode*>(item));
}

void PomraTree::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    // The slot answers through the reference, so it must be connected directly and finish before
    // the test below.
    Q_EMIT KeyDown(event, handled);
    if (!handled)
        QTreeWidget::keyPressEvent(event);
}

void PomraTree::mousePressEvent(QMouseEvent* event)
{
    // A toggle by keyboard sets the flag without a click to use it up. Clearing it at each press
    // keeps it from swallowing a later, genuine click. MouseDown goes out before the base class
    // handles the press, so SelectedNode still gives the earlier node in its slots.
    m_checkToggled = false;
    Q_EMIT MouseDown(event->button());
    QTreeWidget::mousePressEvent(event);
}

void PomraTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    Q_EMIT GotFocus1();
}

void PomraTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    Q_EMIT LostFocus1();
}
