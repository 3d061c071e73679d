#pragma once
// The summary of one meal of the diet-history interview: every checklist
// node the interviewer has set, in the checklist's own hierarchy, with the
// additions taken with each food beneath it and captions that show the
// answers. Next and Back of the question area step through its question
// nodes; the meal's answers are stored from it (table "DocPomraResponsesD",
// PomraSummaryResponses.cpp).
//
// A node whose key holds "-" is an addition: its food's key, "-" and the
// addition's key. Nodes are never removed one by one, so the order in
// which they were added is the order their rows are stored in.

#include "interview/PomraTree.h"
#include "interview/PomraControl.h"

#include <QHash>

#include <memory>

class DBClass;
class PomraMealChecklistCtl;
class QAction;
class QMenu;
class MyRecordset;

class PomraSummaryCtl : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;
    // The table of the meals' answers and its field sizes.
    static const QString kResponsesTable;
    static constexpr int kKeySize = 20;
    static constexpr int kMealSize = 50;
    static constexpr int kCaptionSize = 100;

    explicit PomraSummaryCtl(QWidget* parent = nullptr);

    // ---- The tree walk ----
    QString ShortFullName(const PomraNode* node) { return m_tree->ShortFullName(node); }
    int32_t NodeID(const PomraNode* node) const { return PomraTree::NodeID(node); }
    QString GetNextCheckedNodePath(const PomraNode* node) { return m_tree->GetNextCheckedNodePath(node); }
    PomraNode* GetNextCheckedNode(const PomraNode* node) const { return m_tree->GetNextCheckedNode(node); }
    bool IsBefore(int32_t, int32_t) const { return false; }
    PomraTree* Tree() const { return m_tree; }

    // The checklist's events.
    void mCL_NodeCheck(PomraNode* checklistNode);
    void mCL_NodeClick(PomraNode* checklistNode);
    void mCL_FrequencyTyped(PomraNode* checklistNode, const QString& code);

    // Refreshes the node's caption as UpdateNodeCaption; the quantity is not stored.
    void setqty(PomraNode* node, const QString& quantity);
    // The caption becomes the node's quantified name; raises AfterUpdate.
    void UpdateNodeCaption(PomraNode* node);
    // To the next (previous) question node, telling the checklist and the
    // panes; nothing without a selected node or at either end.
    void GotoNext();
    void GotoPrevious();
    // The food database of the checklist's document.
    std::shared_ptr<DBClass> DB() const;
    // The addition key under the selected food: added once, then only checked or unchecked.
    void SetNodeAddition(const QString& key, const QString& nname, bool Enabled);
    bool IsAdditionNode(const PomraNode* node) const;
    CheckListNode& cln(const PomraNode* node) const;
    // The key up to its first "-": for an addition, its food's key.
    static QString BaseKey(const PomraNode* node);
    void Init() {}

    // ---- The stored answers (PomraSummaryResponses.cpp) ----
    // Rebuilds the tree from the meal's rows, every node checked.
    void LoadData();
    // Replaces the meal's rows by the tree, in one transaction.
    void Save();

    PomraMealChecklistCtl* PomraChecklist() const { return m_checklist; }
    // How a question of its meal ends: " at |<b>lunch|?" (PomraLayout).
    QString MealQuestionEnd() const;
    void SetPomraChecklist(PomraMealChecklistCtl* checklist);
    // The last frequency and quantity texts given for a node key; nothing
    // of them reaches the document.
    QString FoodFreq(const QString& key) const { return m_foodFreq.value(PomraKey(key)); }
    void SetFoodFreq(const QString& key, const QString& text) { m_foodFreq.insert(PomraKey(key), text); }
    QString FoodQuantity(const QString& key) const { return m_foodQuantity.value(PomraKey(key)); }
    void SetFoodQuantity(const QString& key, const QString& text) { m_foodQuantity.insert(PomraKey(key), text); }

    // The right-button menu and its one item.
    QMenu* MainMenu() const { return m_mainMenu; }
    QAction* MenuItem() const { return m_menuItem; }

    // Next and previous in the two walk orders; none at the end.
    static PomraNode* NextInTreeOrder(const PomraNode* node);
    static PomraNode* PreviousInMirroredOrder(const PomraNode* node);
    // A checked node without children, or one with an addition child.
    bool IsQuestionNode(const PomraNode* node) const;

Q_SIGNALS:
    void NodeCheck(PomraNode* node);
    void NodeClick(PomraNode* node);
    void AfterNodeClick(PomraNode* node);
    void AfterUpdate(PomraNode* node);
    void GotFocus1();
    void LostFocus1();
    // The interviewer changed an answer or a tick: the meal has answers to save.
    void AnswersChanged();
    // The tree was rebuilt from the stored rows: every node shown before is gone.
    void Reloaded();

private:
    // The tree fills the control.
    void ArrangeControls() override;
    void TreeView_NodeClick(PomraNode* node);
    void TreeView_NodeCheck(PomraNode* node);
    void TreeView_MouseDown(Qt::MouseButton button);
    void Announce(PomraNode* node);
    void GoTo(PomraNode* node);
    // The summary node under which a checklist node is mirrored; none for a root.
    PomraNode* MirroredParent(const PomraNode* checklistNode) const;
    void CreateResponsesTable();
    void CheckFieldSizes(const QString& meal) const;
    void LoadResponseRow(MyRecordset& rows);
    void WriteResponseRow(MyRecordset& rows, int32_t docId, const QString& meal, const PomraNode* node, int32_t seqNo);

    PomraTree* m_tree;
    PomraMealChecklistCtl* m_checklist = nullptr;
    QMenu* m_mainMenu;
    QAction* m_menuItem;
    QHash<QString, QString> m_foodFreq;
    QHash<QString, QString> m_foodQuantity;
    // True while the stored rows are read: what they set is no change.
    bool m_loading = false;
};
