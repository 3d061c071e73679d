// The meal's answers in the food database: one row of "DocPomraResponsesD"
// per summary node, for one interview document and one meal, in the order
// the nodes were added, so a parent's row always comes before its
// children's.

#include "interview/PomraSummaryCtl.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "interview/PomraMealChecklistCtl.h"
#include "interview/PomraTree.h"

#include <QScopeGuard>

namespace {

constexpr int32_t kResponseRowId = 100;

}  // namespace

void PomraSummaryCtl::LoadData()
{
    DebugMod::Proc trace(26120001);
    const std::shared_ptr<DBClass> db = DB();
    const int32_t docId = m_checklist->Doc()->docid();
    // A database without the table holds no answers: the view shows none
    // and writes nothing, and the first save of answers makes the table.
    if (!GlobalDBFunctions::TableExists(*db->DB(), kResponsesTable)) {
        m_tree->ClearNodes();
        Q_EMIT Reloaded();
        return;
    }
    const QString sql = QStringLiteral("SELECT * ") + QStringLiteral(" FROM DocPomraResponsesD ") +
                        QStringLiteral(" WHERE DocID=") + QString::number(docId) + QStringLiteral(" AND Meal=") +
                        GlobalDBFunctions::QuoteSQLString(m_checklist->MealName()) + QStringLiteral(" ORDER BY SeqNo;");
    const std::shared_ptr<MyRecordset> rows = db->OpenRecordset(sql, 0);
    m_tree->ClearNodes();
    // The panes forget the nodes they showed before they are asked anything again.
    Q_EMIT Reloaded();
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    for (; !rows->IsEOF(); rows->MoveNext())
        LoadResponseRow(*rows);
    rows->CloseRS();
}

void PomraSummaryCtl::CreateResponsesTable()
{
    MyDatabase& db = *DB()->DB();
    MyTableDef table = db.CreateTableDef(kResponsesTable);
    MyFields fields = table.Fields();
    fields.Append(table.CreateField(QStringLiteral("DocID"), DaoType::Long));
    fields.Append(table.CreateField(QStringLiteral("Meal"), DaoType::Text, kMealSize));
    fields.Append(table.CreateField(QStringLiteral("SeqNo"), DaoType::Long));
    fields.Append(table.CreateField(QStringLiteral("NodeID"), DaoType::Text, kKeySize));
    fields.Append(table.CreateField(QStringLiteral("ParentNodeID"), DaoType::Text, kKeySize));
    fields.Append(table.CreateField(QStringLiteral("Name"), DaoType::Text, kCaptionSize));
    fields.Append(table.CreateField(QStringLiteral("RowID"), DaoType::Long));
    db.TableDefs().Append(table);
}

void PomraSummaryCtl::LoadResponseRow(MyRecordset& rows)
{
    MyFields fields = rows.Fields();
    const QString parentKey = fields.Item(QStringLiteral("ParentNodeID")).value().toString();
    PomraNode* parent = parentKey.isEmpty() ? nullptr : m_tree->Node(parentKey);
    PomraNode* node = m_tree->Add(parent, fields.Item(QStringLiteral("NodeID")).value().toString(),
                                  fields.Item(QStringLiteral("Name")).value().toString());
    // The caption is the one record of the node's answers: they come back
    // with it, so that a node asked again shows what was answered.
    const PomraNode* listed = IsAdditionNode(node) ? nullptr : m_checklist->getNode(node->Key());
    const bool known = listed && listed->Tag;
    node->Tag = known ? listed->Tag->Copy() : std::make_shared<CheckListNode>();
    node->Tag->ReadCaption(node->Text(), known ? listed->Tag->FullName : QString());
    m_tree->SetChecked(node, true);
    m_checklist->SetNodeCheck(BaseKey(node), true);
    m_tree->SetExpanded(node, node->Checked());
    Q_EMIT NodeCheck(node);
}

void PomraSummaryCtl::CheckFieldSizes(const QString& meal) const
{
    const auto refuse = [&meal](const QString& what) {
        throw KvError(DaoErr::FieldTooSmall, kModule,
                      QStringLiteral("The answers of the meal ") + meal + QStringLiteral(" cannot be saved: ") + what);
    };
    if (meal.size() > kMealSize)
        refuse(QStringLiteral("the meal name is longer than ") + QString::number(kMealSize) + QStringLiteral(" characters."));
    for (const PomraNode* node : m_tree->Nodes()) {
        if (node->Key().size() > kKeySize)
            refuse(QStringLiteral("the key of the node ") + node->Text() + QStringLiteral(" (") + node->Key() +
                   QStringLiteral(") is longer than ") + QString::number(kKeySize) + QStringLiteral(" characters."));
        if (node->Text().size() > kCaptionSize)
            refuse(QStringLiteral("the caption of the node ") + node->Key() + QStringLiteral(" is longer than ") +
                   QString::number(kCaptionSize) + QStringLiteral(" characters."));
    }
}

void PomraSummaryCtl::Save()
{
    DebugMod::Proc trace(26120002);
    const std::shared_ptr<DBClass> db = DB();
    const int32_t docId = m_checklist->Doc()->docid();
    const QString meal = m_checklist->MealName();
    // Refused before anything is deleted, so the stored answers stay whole.
    CheckFieldSizes(meal);
    // Said before the transaction begins: nobody waits for the file while
    // the developer reads it.
    const bool newTable = !GlobalDBFunctions::TableExists(*db->DB(), kResponsesTable);
    if (newTable && IDESwitch())
        GlobalX::ShowErrorWithDetail(QStringLiteral("Create new tables?"), QString(), QString());
    db->BeginTrans();
    try {
        if (newTable)
            CreateResponsesTable();
        db->Execute(QStringLiteral("DELETE FROM DocPomraResponsesD WHERE DocId=") + QString::number(docId) +
                    QStringLiteral(" AND Meal=") + GlobalDBFunctions::QuoteSQLString(meal));
        const std::shared_ptr<MyRecordset> rows = db->OpenRecordset(kResponsesTable, 0);
        int32_t seqNo = 0;
        for (const PomraNode* node : m_tree->Nodes())
            WriteResponseRow(*rows, docId, meal, node, seqNo++);
        rows->CloseRS();
        db->CommitTrans();
    } catch (const KvError& error) {
        // No half-written meal stays behind: the rows go with the transaction.
        db->Rollback(true);
        throw KvError(error.Number(), error.Source(),
                      QStringLiteral("The answers of the meal ") + meal + QStringLiteral(" could not be saved: ") +
                          error.Description());
    }
}

void PomraSummaryCtl::WriteResponseRow(MyRecordset& rows, int32_t docId, const QString& meal, const PomraNode* node,
                                       int32_t seqNo)
{
    rows.AddNew();
    MyFields fields = rows.Fields();
    fields.Item(QStringLiteral("DocID")).SetValue(docId);
    fields.Item(QStringLiteral("SeqNo")).SetValue(seqNo);
    fields.Item(QStringLiteral("NodeID")).SetValue(node->Key());
    fields.Item(QStringLiteral("ParentNodeID")).SetValue(node->Parent() ? QVariant(node->Parent()->Key()) : QVariant());
    fields.Item(QStringLiteral("Meal")).SetValue(meal);
    fields.Item(QStringLiteral("Name")).SetValue(node->Text());
    fields.Item(QStringLiteral("RowID")).SetValue(kResponseRowId);
    rows.Update();
}
