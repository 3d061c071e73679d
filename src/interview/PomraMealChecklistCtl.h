#pragma once
// The checklist of one meal of the diet-history interview: the template's
// tree of foods and kinds of food (table "DocChecklistNodesC"), each with a
// check box. Checking a node opens it to its kinds; a digit typed on a node
// records how many times a week it is eaten, and Enter opens its questions.
// The control only reads the checklist: ticks and answers live in the
// tree, and the summary saves the meal's answers. Every check and click is told to the other steps.

#include "interview/PomraTree.h"
#include "interview/PomraControl.h"

#include <QSet>

class DocumentClass;
class MyRecordset;

class PomraMealChecklistCtl : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;
    // The template's checklist rows, which the program only reads.
    static const QString kChecklistTable;
    // Text colours of the checked leaf, of the other nodes the user sets,
    // and of the unchecked nodes up to the one the user last set.
    static int32_t CheckedLeafColour();
    static int32_t SetNodeColour();
    static int32_t PassedNodeColour();

    explicit PomraMealChecklistCtl(QWidget* parent = nullptr);

    // ---- The tree walk ----
    QString ShortFullName(const PomraNode* node) { return m_tree->ShortFullName(node); }
    int32_t NodeID(const PomraNode* node) const { return PomraTree::NodeID(node); }
    QString GetNextCheckedNodePath(const PomraNode* node) { return m_tree->GetNextCheckedNodePath(node); }
    PomraNode* GetNextCheckedNode(const PomraNode* node) const { return m_tree->GetNextCheckedNode(node); }
    bool IsBefore(int32_t NodeID1, int32_t NodeID2) const;
    void SetNode(const QString& rowid) { m_tree->SetNode(rowid); }
    PomraTree* Tree() const { return m_tree; }
    // The node is in the first pass: no ancestor of it is a cutoff node.
    bool IsPass1(const PomraNode* node) const { return PomraTree::IsPass1(node, m_cutoffKeys); }
    // Sets the node's mark for another step, opens a collapsed parent when
    // the mark changes, selects a first-pass node and always raises
    // NodeCheck. A key outside the tree is an error.
    void SetNodeCheck(const QString& key, bool checked);
    PomraNode* getNode(const QString& key) const { return m_tree->Find(key); }

    // Starts afresh for a document and a meal; without a document the tree stays empty.
    void Init(DocumentClass* doc, const QString& MealName);
    const QString& MealName() const { return m_mealName; }
    DocumentClass* Doc() const { return m_doc; }
    const QSet<QString>& CutoffKeys() const { return m_cutoffKeys; }

Q_SIGNALS:
    void InsertNode(const QString& NodeName, const QString& InsertBeforeNodeName);
    void DeleteNode(const QString& NodeName);
    void ReplaceNode(const QString& NodeName, const QString& ReplacedNodeName);
    void NodeCheck(PomraNode* node);
    void NodeClick(PomraNode* node);
    // A digit typed on the node: its frequency code ("2W"; "" for 0).
    void FrequencyTyped(PomraNode* node, const QString& code);
    // Enter on the node: its questions are the ones to answer now.
    void QuestionsOpened(PomraNode* node);
    // Declared for the steps that listen; the checklist never raises it.
    void DesignModeChange();
    void GotFocus1();
    void LostFocus1();

private:
    // The tree fills the control.
    void ArrangeControls() override;
    void ClearTree();
    void LoadChecklist();
    // The template whose checklist the document shows.
    int32_t ChecklistOwner() const;
    void LoadRows(MyRecordset& rows);
    void TreeView_KeyDown(QKeyEvent* event, bool& handled);
    void TreeView_NodeCheck(PomraNode* node);
    void SetCheckByKey(PomraNode* node, bool checked);
    void OpenQuestions(PomraNode* node);
    void ApplyCheckRules(PomraNode* node);
    bool IsOtherSiblingChecked(const PomraNode* node) const;
    void GreyPassedNodes(const PomraNode* node);

    PomraTree* m_tree;
    DocumentClass* m_doc = nullptr;
    QString m_mealName;
    QSet<QString> m_cutoffKeys;
};
