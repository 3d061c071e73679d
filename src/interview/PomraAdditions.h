#pragma once
// The additions question of the diet-history prompts: what the respondent
// usually eats with the summary's current food, as a check-box tree of the
// food's additions list. A check is handed to the summary, which hangs the
// addition under the food. No additions lists are stored in this program,
// so the tree stays empty and the prompts keep the pane hidden.

#include "interview/PomraTree.h"
#include "interview/PomraControl.h"

#include <QSet>

#include <memory>

class DBClass;
class PomraSummaryCtl;
class SmartLabel;

class PomraAdditions : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit PomraAdditions(QWidget* parent = nullptr);

    // ---- The tree walk, over the additions tree ----
    QString ShortFullName(const PomraNode* node) { return m_tree->ShortFullName(node); }
    int32_t NodeID(const PomraNode* node) const { return PomraTree::NodeID(node); }
    QString GetNextCheckedNodePath(const PomraNode* node) { return m_tree->GetNextCheckedNodePath(node); }
    PomraNode* GetNextCheckedNode(const PomraNode* node) const { return m_tree->GetNextCheckedNode(node); }
    bool IsBefore(int32_t, int32_t) const { return false; }
    void SetNode(const QString& rowid) { m_tree->SetNode(rowid); }
    PomraTree* Tree() const { return m_tree; }
    bool IsPass1(const PomraNode* node) const { return PomraTree::IsPass1(node, m_cutoffKeys); }
    // Sets the mark (also when it is already so), selects a first-pass node
    // and raises NodeCheck; a key outside the tree is an error.
    void SetNodeCheck(const QString& key, bool checked);

    std::shared_ptr<DBClass> DB() const { return m_db; }
    // Keeps the database and empties the tree.
    void SetDB(std::shared_ptr<DBClass> db);
    int32_t AdditionID() const { return m_additionId; }
    // Reloads the tree for that additions list.
    void SetAdditionID(int32_t id);
    PomraSummaryCtl* SummaryChecklist() const { return m_summary; }
    void SetSummaryChecklist(PomraSummaryCtl* summary);
    int32_t Count() const { return m_tree->Count(); }
    SmartLabel* Question() const { return m_label; }

    // The summary's NodeClick.
    void mSummaryCL_NodeClick(PomraNode* node);

Q_SIGNALS:
    void NodeCheck(PomraNode* node);
    void NodeClick(PomraNode* node);

private:
    void LoadAdditions(int32_t id, const std::shared_ptr<DBClass>& db);
    void ArrangeControls() override;

    SmartLabel* m_label;
    PomraTree* m_tree;
    PomraSummaryCtl* m_summary = nullptr;
    std::shared_ptr<DBClass> m_db;
    int32_t m_additionId = 0;
    QSet<QString> m_cutoffKeys;
};
