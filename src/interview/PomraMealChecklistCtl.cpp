/*
 * Shows a meal's checklist as a check-box tree and turns checks and typed keys into signals for
 * its host. Init loads the rows of the template behind the document, then leaves the nodes
 * collapsed and unchecked. A check made by mouse or key ends in TreeView_NodeCheck, which reports
 * it, says which paths to insert, replace or delete, and recolours the tree. Typed digits also
 * store a weekly frequency in the node's tag, which LoadRows attached.
 */
#include "interview/PomraMealChecklistCtl.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "core/KvError.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "interview/PomraControls.h"

#include <QKeyEvent>

const QString PomraMealChecklistCtl::kModule = QStringLiteral("PomraMealChecklistCtl");
const QString PomraMealChecklistCtl::kChecklistTable = QStringLiteral("DocChecklistNodesC");

int32_t PomraMealChecklistCtl::CheckedLeafColour() { return GlobalX::RGB(0, 0, 255); }
int32_t PomraMealChecklistCtl::SetNodeColour() { return GlobalX::RGB(0, 0, 0); }
int32_t PomraMealChecklistCtl::PassedNodeColour() { return GlobalX::RGB(100, 140, 140); }

PomraMealChecklistCtl::PomraMealChecklistCtl(QWidget* parent)
    : PomraControl(kModule, parent), m_tree(new PomraTree(this))
{
    m_tree->setObjectName(QStringLiteral("TreeView"));
    if (PomraMode())
        m_tree->SetPathSeparator(QStringLiteral(", "));
    connect(m_tree, &PomraTree::KeyDown, this,
            [this](QKeyEvent* event, bool& handled) { Handle("TreeView_KeyDown", [&] { TreeView_KeyDown(event, handled); }); });
    connect(m_tree, &PomraTree::NodeCheck, this,
            [this](PomraNode* node) { Handle("TreeView_NodeCheck", [&] { TreeView_NodeCheck(node); }); });
    connect(m_tree, &PomraTree::NodeClick, this,
            [this](PomraNode* node) { Handle("TreeView_NodeClick", [&] { Q_EMIT NodeClick(node); }); });
    connect(m_tree, &PomraTree::GotFocus1, this, [this] { Handle("TreeView_GotFocus", [&] { Q_EMIT GotFocus1(); }); });
    connect(m_tree, &PomraTree::LostFocus1, this, [this] { Handle("TreeView_LostFocus", [&] { Q_EMIT LostFocus1(); }); });
}

bool PomraMealChecklistCtl::IsBefore(int32_t, int32_t) const { return false; }

// A check set by the program: it opens a collapsed parent so that the change can be seen, and
// raises NodeCheck even when the mark was already so.
void PomraMealChecklistCtl::SetNodeCheck(const QString& key, bool checked)
{
    PomraNode* node = m_tree->Node(key);
    if (node->Checked() != checked) {
        m_tree->SetChecked(node, checked);
        if (PomraNode* parent = node->Parent(); parent && !parent->Expanded())
            m_tree->SetExpanded(parent, true);
    }
    if (IsPass1(node))
        m_tree->Select(node);
    Q_EMIT NodeCheck(node);
}

// The tree is emptied before doc is tested, so a null document leaves it blank. The meal name has
// to be set before LoadChecklist, whose error message uses it.
void PomraMealChecklistCtl::Init(DocumentClass* doc, const QString& MealName)
{
    m_doc = doc;
    ClearTree();
    if (!doc)
        return;
    m_tree->SetHotTracking(true);
    m_tree->SetTextOnlyStyle(PomraLayout::kTreeIndentation);
    m_mealName = MealName;
    LoadChecklist();
}

void PomraMealChecklistCtl::ClearTree() { m_tree->ClearNodes(); }

// A saved document in the templates folder owns its checklist; any other, a new one included,
// borrows that of its template. Template 12 and a document based on it thus both read the rows
// with DocID 12.
int32_t PomraMealChecklistCtl::ChecklistOwner() const
{
    const bool savedTemplate = !m_doc->isnew() && m_doc->folderid() == m_doc->db2()->templatesfolderid();
    return savedTemplate ? m_doc->docid() : m_doc->BasedOnTemplateID();
}

void PomraMealChecklistCtl::LoadChecklist()
{
    DebugMod::Proc trace(26118001);
    const std::shared_ptr<DBClass> db = m_doc->db2();
    // Cleared ahead of the early returns below, so that no keys of the former checklist outlive
    // its nodes.
    m_cutoffKeys.clear();
    // The order matters: LoadRows finds a parent only if its row came earlier.
    const QString sql = QStringLiteral("SELECT *") + QStringLiteral(" FROM ") + kChecklistTable +
                        QStringLiteral(" WHERE DocID=") + QString::number(ChecklistOwner()) +
                        QStringLiteral(" ORDER BY SeqNo") + QStringLiteral(";");
    // A developer's machine may lack the table or a column: the checklist stays empty there.
    if (!GlobalDBFunctions::TableExists(*db->DB(), kChecklistTable)) {
        if (DevEnvSwitch())
            return;
        throw KvError(DaoErr::NoSuchTable, kModule,
                      QStringLiteral("The food database has no table ") + kChecklistTable +
                          QStringLiteral(": the checklist of the meal ") + m_mealName + QStringLiteral(" cannot be shown."));
    }
    std::shared_ptr<MyRecordset> rows;
    try {
        rows = db->OpenRecordset(sql, 0);
    } catch (const KvError&) {
        if (DevEnvSwitch())
            return;
        throw;
    }
    m_tree->hide();
    m_tree->SetTextOnlyStyle(PomraLayout::kTreeIndentation);
    LoadRows(*rows);
    rows->CloseRS();
    // Done once the whole tree stands, so that each node starts collapsed and unchecked.
    for (PomraNode* node : m_tree->Nodes()) {
        m_tree->SetExpanded(node, false);
        m_tree->SetChecked(node, false);
    }
    m_tree->show();
}

// Builds the tree in one pass. Keys are "K" and the NodeID, so a row with ParentNodeID 17 is hung
// under the node "K17"; level 0 makes a root, and its ParentNodeID is not read.
void PomraMealChecklistCtl::LoadRows(MyRecordset& rows)
{
    for (; !rows.IsEOF(); rows.MoveNext()) {
        MyFields fields = rows.Fields();
        const QString name = fields.Item(QStringLiteral("Name")).value().toString();
        const int32_t nodeId = fields.Item(QStringLiteral("NodeID")).value().toInt();
        PomraNode* parent = nullptr;
        if (fields.Item(QStringLiteral("level")).value().toInt() != 0) {
            const QString parentId = fields.Item(QStringLiteral("ParentNodeID")).value().toString();
            parent = m_tree->Find(QStringLiteral("K") + parentId);
            // A row before its parent cannot be placed; the rest still loads.
            if (!parent) {
                DebugMod::WriteLog(QStringLiteral("Checklist node ") + QString::number(nodeId) +
                                       QStringLiteral(" skipped: its parent ") + parentId +
                                       QStringLiteral(" was not loaded before it."),
                                   false, false);
                // Rows below a skipped one are skipped in turn, since their parent is not found
                // either.
                continue;
            }
        }
        const QString key = QStringLiteral("K") + QString::number(nodeId);
        PomraNode* node = m_tree->Add(parent, key, name);
        // Every loaded row counts as a first-pass node, both in this key set and in its tag.
        m_cutoffKeys.insert(PomraKey(key));
        auto data = std::make_shared<CheckListNode>();
        data->IsPass1CutoffNode = true;
        data->AdditionsID = GlobalDBFunctions::ReadLngField(fields.Item(QStringLiteral("AdditionsID")), 0);
        data->NodeID = nodeId;
        data->FullName = name;
        data->ShortName = name;
        node->Tag = data;
    }
}

void PomraMealChecklistCtl::TreeView_KeyDown(QKeyEvent* event, bool& handled)
{
    PomraNode* node = m_tree->SelectedNode();
    if (!node)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        handled = true;
        OpenQuestions(node);
        return;
    }
    const QString typed = event->text();
    // isDigit also accepts the digits of other scripts; the upper bound leaves just 0 to 9.
    if (typed.size() != 1 || !typed[0].isDigit() || typed[0].unicode() > '9')
        return;
    handled = true;
    const int times = typed[0].digitValue();
    // Cuts off the frequency typed before: "Toast [3 per week]" becomes "Toast", and a 5 then
    // makes it "Toast [5 per week]".
    const QString name = node->Text().section(QStringLiteral(" ["), 0, 0);
    // A digit is the times a week, an answer like one chosen in the
    // frequency question: the summary takes it and so it is saved.
    const QString code = times == 0 ? QString() : typed + QStringLiteral("W");
    if (node->Tag)
        node->Tag->Fq = code;
    if (times == 0) {
        m_tree->SetNodeText(node, name);
        SetCheckByKey(node, false);
    } else {
        m_tree->SetNodeText(node, name + QStringLiteral(" [") + typed + QStringLiteral(" per week]"));
        SetCheckByKey(node, true);
        // Needed for a node that was already checked, where SetCheckByKey returns at once and
        // expands nothing.
        m_tree->SetExpanded(node, true);
    }
    // Sent for 0 as well, with an empty code, so that the listener learns of a withdrawn answer.
    Q_EMIT FrequencyTyped(node, code);
    // Moves on to the next visible row, so that digits can be typed one after another. A node just
    // expanded leads to its first child; on the last row the selection stays.
    if (QTreeWidgetItem* below = m_tree->itemBelow(node))
        m_tree->Select(static_cast<PomraNode*>(below));
}

// A key that checks or unchecks a node does what the user's check does.
void PomraMealChecklistCtl::SetCheckByKey(PomraNode* node, bool checked)
{
    // An unchanged mark must not go further, or the insert or delete signals would be sent a
    // second time.
    if (node->Checked() == checked)
        return;
    m_tree->SetChecked(node, checked);
    TreeView_NodeCheck(node);
}

// Enter on a node opens its questions: an unticked one is ticked first,
// as the user's own tick would, then it is the node asked about.
void PomraMealChecklistCtl::OpenQuestions(PomraNode* node)
{
    SetCheckByKey(node, true);
    Q_EMIT NodeClick(node);
    Q_EMIT QuestionsOpened(node);
}

// The order counts: listeners hear NodeCheck before any change of paths, and the greying comes
// last. An unchecked node is therefore set black first and then greyed, as GreyPassedNodes
// includes the node itself.
void PomraMealChecklistCtl::TreeView_NodeCheck(PomraNode* node)
{
    Q_EMIT NodeCheck(node);
    m_tree->SetExpanded(node, node->Checked());
    ApplyCheckRules(node);
    m_tree->SetForeColor(node, node->Checked() && node->Children() == 0 ? CheckedLeafColour() : SetNodeColour());
    GreyPassedNodes(node);
}

// Keeps the host's list at the finest level checked. The first child checked takes its parent's
// place, and further ones are inserted beside it. Unchecking runs backwards: with White and Brown
// checked under Bread, unchecking Brown deletes its path, and unchecking White then puts Bread
// back. In ReplaceNode the path coming in stands first, the one going out second.
void PomraMealChecklistCtl::ApplyCheckRules(PomraNode* node)
{
    const QString path = m_tree->FullPath(node);
    PomraNode* parent = node->Parent();
    // A root must be caught here, because IsOtherSiblingChecked uses the parent without testing
    // it. Roots are thus inserted and deleted, not replaced.
    const bool listedBeside = !parent || IsOtherSiblingChecked(node);
    if (node->Checked()) {
        if (listedBeside)
            Q_EMIT InsertNode(path, GetNextCheckedNodePath(node));
        else
            Q_EMIT ReplaceNode(path, m_tree->FullPath(parent));
    } else {
        if (listedBeside)
            Q_EMIT DeleteNode(path);
        else
            Q_EMIT ReplaceNode(m_tree->FullPath(parent), path);
    }
}

bool PomraMealChecklistCtl::IsOtherSiblingChecked(const PomraNode* node) const
{
    const PomraNode* parent = node->Parent();
    for (int32_t i = 0; i < parent->Children(); ++i) {
        const PomraNode* sibling = parent->Child(i);
        // The node itself is passed over by comparing captions without regard to case, so a
        // sibling with the same caption does not count either.
        if (sibling->Checked() && sibling->Text().compare(node->Text(), Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

// Walks the nodes from the first up to and including the given one. With A, B, C and D in that
// order and B and D checked, a call for D greys A and C; checked nodes keep their colour, and
// nodes after D are not touched.
void PomraMealChecklistCtl::GreyPassedNodes(const PomraNode* node)
{
    for (PomraNode* at : m_tree->Nodes()) {
        if (!at->Checked())
            m_tree->SetForeColor(at, PassedNodeColour());
        if (PomraKey(at->Key()) == PomraKey(node->Key()))
            break;
    }
}

void PomraMealChecklistCtl::ArrangeControls() { PomraLayout::Fill(m_tree, ScaleWidth(), ScaleHeight()); }
