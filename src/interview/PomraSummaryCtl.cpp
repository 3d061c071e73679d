/*
 * Keeps a tree of the foods checked in the meal checklist, together with their additions and
 * answers, and walks it for Next and Back. Nodes share their key with the checklist node they
 * mirror; an addition's key is its food's key, a "-" and its own part. Checks pass both ways
 * between the trees by key, and a node that becomes current is announced to the question panes.
 * AnswersChanged tells listeners that a check or a caption changed. Clicks, checks, Next and Back
 * need a checklist set first.
 */
#include "interview/PomraSummaryCtl.h"

#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "interview/PomraControls.h"
#include "interview/PomraMealChecklistCtl.h"

#include <QCursor>
#include <QMenu>

const QString PomraSummaryCtl::kModule = QStringLiteral("PomraSummaryCtl");
const QString PomraSummaryCtl::kResponsesTable = QStringLiteral("DocPomraResponsesD");

namespace {

// Gives the node step places away under the same parent, or null past either end. Roots have no
// parent node, so their position comes from the tree widget, and a root must therefore be in a
// tree.
PomraNode* SiblingOf(const PomraNode* node, int step)
{
    if (const PomraNode* parent = node->Parent()) {
        const int at = parent->indexOfChild(const_cast<PomraNode*>(node)) + step;
        return at >= 0 && at < parent->Children() ? parent->Child(at) : nullptr;
    }
    QTreeWidget* tree = node->treeWidget();
    const int at = tree->indexOfTopLevelItem(const_cast<PomraNode*>(node)) + step;
    return at >= 0 && at < tree->topLevelItemCount() ? static_cast<PomraNode*>(tree->topLevelItem(at)) : nullptr;
}

// The sibling step after the node's children: its own, else the first
// ancestor's that has one.
PomraNode* SiblingUpwards(const PomraNode* node, int step)
{
    // With roots A (a1, a2) and B, step 1 from a2 finds no sibling, climbs to A and gives B; from
    // B it gives null.
    for (const PomraNode* at = node; at; at = at->Parent())
        if (PomraNode* sibling = SiblingOf(at, step))
            return sibling;
    return nullptr;
}

}  // namespace

QString PomraSummaryCtl::MealQuestionEnd() const
{
    return PomraLayout::MealQuestionEnd(m_checklist ? m_checklist->MealName() : QString());
}

PomraSummaryCtl::PomraSummaryCtl(QWidget* parent)
    : PomraControl(kModule, parent), m_tree(new PomraTree(this)), m_mainMenu(new QMenu(this))
{
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->SetPathSeparator(QStringLiteral(", "));
    m_tree->SetTextOnlyStyle(PomraLayout::kTreeIndentation);
    m_mainMenu->setObjectName(QStringLiteral("Main"));
    // One entry serves all nodes; its text is filled in at each right click.
    m_menuItem = m_mainMenu->addAction(QString());
    m_menuItem->setObjectName(QStringLiteral("m"));
    connect(m_tree, &PomraTree::NodeClick, this,
            [this](PomraNode* node) { Handle("TreeView_NodeClick", [&] { TreeView_NodeClick(node); }); });
    connect(m_tree, &PomraTree::NodeCheck, this,
            [this](PomraNode* node) { Handle("TreeView_NodeCheck", [&] { TreeView_NodeCheck(node); }); });
    connect(m_tree, &PomraTree::MouseDown, this,
            [this](Qt::MouseButton button) { Handle("TreeView_MouseDown", [&] { TreeView_MouseDown(button); }); });
    connect(m_tree, &PomraTree::GotFocus1, this, [this] { Handle("TreeView_GotFocus", [&] { Q_EMIT GotFocus1(); }); });
    connect(m_tree, &PomraTree::LostFocus1, this, [this] { Handle("TreeView_LostFocus", [&] { Q_EMIT LostFocus1(); }); });
}

void PomraSummaryCtl::SetPomraChecklist(PomraMealChecklistCtl* checklist)
{
    // Without this, a replaced checklist would go on changing the summary.
    if (m_checklist)
        disconnect(m_checklist, nullptr, this, nullptr);
    m_checklist = checklist;
    if (!checklist)
        return;
    connect(checklist, &PomraMealChecklistCtl::NodeCheck, this,
            [this](PomraNode* node) { Handle("mCL_NodeCheck", [&] { mCL_NodeCheck(node); }); });
    connect(checklist, &PomraMealChecklistCtl::NodeClick, this,
            [this](PomraNode* node) { Handle("mCL_NodeClick", [&] { mCL_NodeClick(node); }); });
    connect(checklist, &PomraMealChecklistCtl::FrequencyTyped, this, [this](PomraNode* node, const QString& code) {
        Handle("mCL_FrequencyTyped", [&] { mCL_FrequencyTyped(node, code); });
    });
}

// ---- Mirroring the checklist ----------------------------------------------------------------

PomraNode* PomraSummaryCtl::MirroredParent(const PomraNode* checklistNode) const
{
    // A node whose parent was never mirrored goes under the nearest
    // ancestor that was, or becomes a root.
    for (const PomraNode* at = checklistNode->Parent(); at; at = at->Parent())
        if (PomraNode* mirrored = m_tree->Find(at->Key()))
            return mirrored;
    return nullptr;
}

void PomraSummaryCtl::mCL_NodeCheck(PomraNode* checklistNode)
{
    PomraNode* node = m_tree->Find(checklistNode->Key());
    // Worked out before the check is copied, since afterwards both nodes agree. A node new to the
    // summary counts as changed.
    bool changed = node == nullptr || node->Checked() != checklistNode->Checked();
    if (!node) {
        node = m_tree->Add(MirroredParent(checklistNode), checklistNode->Key(), checklistNode->Text());
        // The summary keeps its answers in its own Tag, and cln asserts that there is one, so a
        // checklist node without a Tag gets an empty one here.
        node->Tag = checklistNode->Tag ? checklistNode->Tag->Copy() : std::make_shared<CheckListNode>();
    }
    // An unchecked node is closed but stays in the tree with its Tag, so its answers are there if
    // it is checked again.
    m_tree->SetChecked(node, checklistNode->Checked());
    m_tree->SetExpanded(node, checklistNode->Checked());
    if (changed && !m_loading)
        Q_EMIT AnswersChanged();
}

void PomraSummaryCtl::mCL_FrequencyTyped(PomraNode* checklistNode, const QString& code)
{
    PomraNode* node = m_tree->Find(checklistNode->Key());
    if (!node)
        return;
    // Stored before the caption is refreshed, so that listeners to AfterUpdate find the new code
    // in the node.
    cln(node).Fq = code;
    SetFoodFreq(node->Key(), code);
    UpdateNodeCaption(node);
}

void PomraSummaryCtl::mCL_NodeClick(PomraNode* checklistNode)
{
    // A checklist node that was never mirrored has no question to show, and the current node
    // stays.
    if (PomraNode* node = m_tree->Find(checklistNode->Key())) {
        m_tree->Select(node);
        Announce(node);
    }
}

// The order matters: the quantity pane loads the node on NodeClick, so listeners to AfterNodeClick
// find it already filled.
void PomraSummaryCtl::Announce(PomraNode* node)
{
    Q_EMIT NodeClick(node);
    Q_EMIT AfterNodeClick(node);
}

// ---- The user's clicks and checks ----------------------------------------------------------

QString PomraSummaryCtl::BaseKey(const PomraNode* node) { return node->Key().section(QLatin1Char('-'), 0, 0); }

void PomraSummaryCtl::TreeView_NodeClick(PomraNode* node)
{
    // SetNodeAddition adds additions to this tree alone, so the key is cut at its first "-":
    // "14-2" becomes "14", the food's key in the checklist.
    m_checklist->SetNodeCheck(BaseKey(node), node->Checked());
    Announce(node);
}

void PomraSummaryCtl::TreeView_NodeCheck(PomraNode* node)
{
    m_checklist->SetNodeCheck(BaseKey(node), node->Checked());
    m_tree->SetExpanded(node, node->Checked());
    Q_EMIT NodeCheck(node);
    Q_EMIT AnswersChanged();
}

void PomraSummaryCtl::TreeView_MouseDown(Qt::MouseButton button)
{
    // The menu describes the selected node; with none selected there is nothing to show.
    PomraNode* node = m_tree->SelectedNode();
    if (button != Qt::RightButton || !node)
        return;
    const CheckListNode& data = cln(node);
    m_menuItem->setText(data.FullName + QStringLiteral("  qty=") + data.Qty + QStringLiteral("  fq=") + data.Fq);
    m_mainMenu->popup(QCursor::pos());
}

// ---- Captions ------------------------------------------------------------------------------

void PomraSummaryCtl::setqty(PomraNode* node, const QString&) { UpdateNodeCaption(node); }

// Rebuilds the caption from the node's data, so callers must write the answer first. AfterUpdate
// goes out each time, AnswersChanged only for a caption that differs and not while m_loading is
// set.
void PomraSummaryCtl::UpdateNodeCaption(PomraNode* node)
{
    const QString caption = cln(node).QuantifiedName();
    const bool changed = caption != node->Text();
    m_tree->SetNodeText(node, caption);
    Q_EMIT AfterUpdate(node);
    if (changed && !m_loading)
        Q_EMIT AnswersChanged();
}

// ---- Next and Back -------------------------------------------------------------------------

PomraNode* PomraSummaryCtl::NextInTreeOrder(const PomraNode* node)
{
    // Parents come before their children: roots A (a1, a2) and B are walked A, a1, a2, B.
    if (node->Children() > 0)
        return node->Child(0);
    return SiblingUpwards(node, 1);
}

// Mirrors the Next order instead of reversing it: children are taken last to first, but still
// after their parent. With roots A (a1, a2) and B, the walk from B goes A, a2, a1.
PomraNode* PomraSummaryCtl::PreviousInMirroredOrder(const PomraNode* node)
{
    if (node->Children() > 0)
        return node->Child(node->Children() - 1);
    return SiblingUpwards(node, -1);
}

// Next and Back stop only at checked nodes that are leaves or have an addition. A group whose
// children are just foods is passed over, while a food keeps its own question after additions are
// put under it.
bool PomraSummaryCtl::IsQuestionNode(const PomraNode* node) const
{
    if (!node->Checked())
        return false;
    if (node->Children() == 0)
        return true;
    for (int32_t i = 0; i < node->Children(); ++i)
        if (IsAdditionNode(node->Child(i)))
            return true;
    return false;
}

void PomraSummaryCtl::GoTo(PomraNode* node)
{
    m_tree->Select(node);
    m_checklist->SetNodeCheck(BaseKey(node), node->Checked());
    Announce(node);
}

void PomraSummaryCtl::GotoNext()
{
    const PomraNode* start = m_tree->SelectedNode();
    if (!start)
        return;
    // The start node itself is not tested, so Next moves on or, when no question node follows,
    // leaves the selection alone.
    for (PomraNode* at = NextInTreeOrder(start); at; at = NextInTreeOrder(at))
        if (IsQuestionNode(at))
            return GoTo(at);
}

void PomraSummaryCtl::GotoPrevious()
{
    const PomraNode* start = m_tree->SelectedNode();
    if (!start)
        return;
    for (PomraNode* at = PreviousInMirroredOrder(start); at; at = PreviousInMirroredOrder(at))
        if (IsQuestionNode(at))
            return GoTo(at);
}

// ---- Additions and node data ---------------------------------------------------------------

std::shared_ptr<DBClass> PomraSummaryCtl::DB() const { return m_checklist->Doc()->db2(); }

// Works on the selected node, which is taken as the food. An addition already there only has its
// check changed, so its answers are kept and no second node appears; a missing one is added even
// when Enabled is false.
void PomraSummaryCtl::SetNodeAddition(const QString& key, const QString& nname, bool Enabled)
{
    PomraNode* food = m_tree->SelectedNode();
    if (!food)
        return;
    const QString additionKey = food->Key() + QStringLiteral("-") + key;
    for (int32_t i = 0; i < food->Children(); ++i) {
        // Both keys are compared as PomraKey, not as plain strings.
        if (PomraKey(food->Child(i)->Key()) == PomraKey(additionKey)) {
            m_tree->SetChecked(food->Child(i), Enabled);
            Q_EMIT AnswersChanged();
            return;
        }
    }
    PomraNode* addition = m_tree->Add(food, additionKey, QStringLiteral("with ") + nname);
    m_tree->SetChecked(addition, Enabled);
    // The new addition needs its own Tag, because cln asserts one as soon as its question is
    // shown.
    addition->Tag = std::make_shared<CheckListNode>();
    addition->Tag->FullName = nname;
    m_tree->SetExpanded(food, true);
    Q_EMIT AnswersChanged();
}

// The "-" is the only mark of an addition, so keys of foods and groups must not contain one.
bool PomraSummaryCtl::IsAdditionNode(const PomraNode* node) const
{
    WER::Assert(!node->Key().isEmpty(), QStringLiteral("PSC2611901"));
    return node->Key().contains(QLatin1Char('-'));
}

// Returns the node's own data, not a copy: what the panes write through the reference is the
// stored answer.
CheckListNode& PomraSummaryCtl::cln(const PomraNode* node) const
{
    WER::Assert(node->Tag != nullptr, QStringLiteral("PSC2611902"));
    return *node->Tag;
}

// ---- Layout --------------------------------------------------------------------------------

void PomraSummaryCtl::ArrangeControls() { PomraLayout::Fill(m_tree, ScaleWidth(), ScaleHeight()); }
