/*
 * Shows the kinds of a food group as a checkable copy of the group's branch in the meal checklist.
 * The copies carry the checklist's keys, and these link the two trees: a check made here goes to
 * the checklist by key, and a check on the checklist's selected node is brought back to its copy.
 */
#include "interview/PomraRefineCtl.h"

#include "controls/SmartLabel.h"
#include "interview/PomraControls.h"
#include "interview/PomraMealChecklistCtl.h"
#include "platform/ControlPlacement.h"

const QString PomraRefineCtl::kModule = QStringLiteral("PomraRefineCtl");

PomraRefineCtl::PomraRefineCtl(QWidget* parent)
    : PomraControl(kModule, parent), m_label(new SmartLabel(this)), m_tree(new PomraTree(this))
{
    m_label->setObjectName(QStringLiteral("SmartLabel"));
    m_tree->setObjectName(QStringLiteral("TreeView"));
    connect(m_tree, &PomraTree::NodeCheck, this,
            [this](PomraNode* node) { Handle("TreeView_NodeCheck", [&] { TreeView_NodeCheck(node); }); });
}

void PomraRefineCtl::SetMealChecklist(PomraMealChecklistCtl* checklist)
{
    // The former checklist is let go first, so the pane follows one checklist at a time; null
    // leaves it following none.
    if (m_checklist)
        disconnect(m_checklist, nullptr, this, nullptr);
    m_checklist = checklist;
    m_tree->SetHotTracking(true);
    if (!checklist)
        return;
    connect(checklist, &PomraMealChecklistCtl::NodeClick, this,
            [this](PomraNode* node) { Handle("mCL_NodeClick", [&] { mCL_NodeClick(node); }); });
    connect(checklist, &PomraMealChecklistCtl::NodeCheck, this,
            [this](PomraNode* node) { Handle("mCL_NodeCheck", [&] { mCL_NodeCheck(node); }); });
}

void PomraRefineCtl::SetQuestion(const PomraNode* node)
{
    m_label->SetText(QStringLiteral("What types of |<b>") + node->Tag->FullName +
                     QStringLiteral("| would you eat most often") +
                     PomraLayout::MealQuestionEnd(m_checklist ? m_checklist->MealName() : QString()));
}

void PomraRefineCtl::LoadBranch(const PomraNode* group)
{
    if (!group)
        return;
    m_tree->SetTextOnlyStyle(PomraLayout::kTreeIndentation);
    m_tree->ClearNodes();
    // The group itself is left out: its children become the roots of this tree.
    for (int32_t i = 0; i < group->Children(); ++i)
        CopyBranch(nullptr, group->Child(i));
    // Runs once the branch is complete; checked nodes open to show their kinds and unchecked ones
    // stay closed.
    for (PomraNode* node : m_tree->Nodes())
        m_tree->SetExpanded(node, node->Checked());
}

PomraNode* PomraRefineCtl::CopyBranch(PomraNode* destination, const PomraNode* source)
{
    PomraNode* node = m_tree->Add(destination, source->Key(), source->Text());
    m_tree->SetChecked(node, source->Checked());
    for (int32_t i = 0; i < source->Children(); ++i)
        CopyBranch(node, source->Child(i));
    return node;
}

void PomraRefineCtl::mCL_NodeClick(PomraNode* node)
{
    // For other nodes the tree keeps the branch it has, and only the question changes.
    if (m_checklist->IsPass1(node))
        LoadBranch(node);
    SetQuestion(node);
    ArrangeControls();
}

void PomraRefineCtl::mCL_NodeCheck(PomraNode* node)
{
    // A check on a node that is not selected must not replace the question on show.
    if (node != m_checklist->Tree()->SelectedNode())
        return;
    if (node->Tag && node->Tag->IsPass1CutoffNode) {
        LoadBranch(node);
    } else if (PomraNode* copy = m_tree->Find(node->Key())) {
        // Only a node inside the loaded branch has a copy to bring up to date.
        m_tree->SetChecked(copy, node->Checked());
        m_tree->SetExpanded(copy, copy->Checked());
    }
    SetQuestion(node);
    ArrangeControls();
}

void PomraRefineCtl::TreeView_NodeCheck(PomraNode* node)
{
    m_tree->SetExpanded(node, node->Checked());
    // The checklist is set before NodeCheck goes out, so listeners find the new state there.
    m_checklist->SetNodeCheck(node->Key(), node->Checked());
    Q_EMIT NodeCheck(node);
}

void PomraRefineCtl::ArrangeControls()
{
    m_label->Move(0, 0, ScaleWidth(), m_label->Height());
    // The tree gets the height the label leaves, which would be negative for a label taller than
    // the pane.
    ControlPlacement::Move(m_tree, 0, m_label->Height(), ScaleWidth(),
                           PomraLayout::WholeNonNegative(ScaleHeight() - m_label->Height()));
}
