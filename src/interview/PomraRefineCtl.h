#pragma once
// The refine question of the diet-history prompts: for a food group whose
// kinds were left out of the first pass, which kinds the respondent eats
// most often at the meal. The pane shows a copy of the group's branch of
// the meal checklist; a check here is passed to the checklist, which
// brings the summary up to date. It stores nothing itself.

#include "interview/PomraTree.h"
#include "interview/PomraControl.h"

class PomraMealChecklistCtl;
class SmartLabel;

class PomraRefineCtl : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit PomraRefineCtl(QWidget* parent = nullptr);

    PomraMealChecklistCtl* MealChecklist() const { return m_checklist; }
    // Listens to the checklist from now on and turns hot tracking on; the
    // tree is not loaded here.
    void SetMealChecklist(PomraMealChecklistCtl* checklist);
    PomraTree* Tree() const { return m_tree; }
    SmartLabel* Question() const { return m_label; }

    // ---- The tree walk, over the refine tree ----
    QString ShortFullName(const PomraNode* node) { return m_tree->ShortFullName(node); }
    int32_t NodeID(const PomraNode* node) const { return PomraTree::NodeID(node); }
    PomraNode* GetNextCheckedNode(const PomraNode* node) const { return m_tree->GetNextCheckedNode(node); }
    QString GetNextCheckedNodePath(const PomraNode* node) { return m_tree->GetNextCheckedNodePath(node); }
    bool IsBefore(const PomraNode*, const PomraNode*) const { return false; }

    // The checklist's events.
    void mCL_NodeClick(PomraNode* node);
    void mCL_NodeCheck(PomraNode* node);

Q_SIGNALS:
    // The user set a refine node and the checklist has it.
    void NodeCheck(PomraNode* node);

private:
    void SetQuestion(const PomraNode* node);
    void LoadBranch(const PomraNode* group);
    PomraNode* CopyBranch(PomraNode* destination, const PomraNode* source);
    void TreeView_NodeCheck(PomraNode* node);
    void ArrangeControls() override;

    SmartLabel* m_label;
    PomraTree* m_tree;
    PomraMealChecklistCtl* m_checklist = nullptr;
};
