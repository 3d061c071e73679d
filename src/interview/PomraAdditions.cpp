/*
 * Asks what goes with the food last clicked in the summary and offers its additions as a check-box
 * tree. A click there arrives through mSummaryCL_NodeClick, which words the question, has
 * SetAdditionID empty and refill the tree, and lays the pane out anew. A check travels the other
 * way, from the tree to the summary as the node's key, text and mark.
 */
#include "interview/PomraAdditions.h"

#include "controls/SmartLabel.h"
#include "core/Switches.h"
#include "interview/PomraControls.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"

const QString PomraAdditions::kModule = QStringLiteral("PomraAdditions");

PomraAdditions::PomraAdditions(QWidget* parent)
    : PomraControl(kModule, parent), m_label(new SmartLabel(this)), m_tree(new PomraTree(this))
{
    m_label->setObjectName(QStringLiteral("SmartLabel"));
    m_tree->setObjectName(QStringLiteral("TreeView"));
    if (PomraMode())
        m_tree->SetPathSeparator(QStringLiteral(", "));
    connect(m_tree, &PomraTree::NodeCheck, this, [this](PomraNode* node) {
        Handle("TreeView_NodeCheck", [&] { m_summary->SetNodeAddition(node->Key(), node->Text(), node->Checked()); });
    });
    connect(m_tree, &PomraTree::NodeClick, this,
            [this](PomraNode* node) { Handle("TreeView_NodeClick", [&] { Q_EMIT NodeClick(node); }); });
}

void PomraAdditions::SetNodeCheck(const QString& key, bool checked)
{
    PomraNode* node = m_tree->Node(key);
    m_tree->SetChecked(node, checked);
    if (IsPass1(node))
        m_tree->Select(node);
    Q_EMIT NodeCheck(node);
}

void PomraAdditions::SetDB(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    m_tree->ClearNodes();
}

void PomraAdditions::SetAdditionID(int32_t id)
{
    m_tree->hide();
    m_tree->SetHotTracking(true);
    m_additionId = id;
    m_tree->ClearNodes();
    // The list is read through the summary's database, not m_db; with no summary set the tree is
    // just left empty.
    if (m_summary)
        LoadAdditions(id, m_summary->DB());
    m_tree->show();
}

// No additions lists are kept in the food database, so no list has entries.
void PomraAdditions::LoadAdditions(int32_t, const std::shared_ptr<DBClass>&) { m_cutoffKeys.clear(); }

void PomraAdditions::SetSummaryChecklist(PomraSummaryCtl* summary)
{
    // m_summary goes in by reference, so that FollowSummary can let go of the old summary and
    // store the new one in it.
    FollowSummary(m_summary, summary, [this](PomraNode* node) { mSummaryCL_NodeClick(node); });
}

void PomraAdditions::mSummaryCL_NodeClick(PomraNode* node)
{
    const CheckListNode& data = m_summary->cln(node);
    // For a food "Toast" and an ending " at |<b>lunch|?" the label gets "What would you usually
    // eat with |<b>Toast| at |<b>lunch|?".
    m_label->SetText(QStringLiteral("What would you usually eat with |<b>") + data.FullName + QLatin1Char('|') +
                     m_summary->MealQuestionEnd());
    SetAdditionID(data.AdditionsID);
    ArrangeControls();
}

void PomraAdditions::ArrangeControls()
{
    m_label->Move(0, 0, ScaleWidth(), m_label->Height());
    // The tree takes what the label leaves: a label 300 high in a pane of 200 gives -100, which
    // becomes a height of 0.
    ControlPlacement::Move(m_tree, 0, m_label->Height(), ScaleWidth(),
                           PomraLayout::WholeNonNegative(ScaleHeight() - m_label->Height()));
}
