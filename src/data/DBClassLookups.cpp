// Finding documents of the open food database: templates by document type,
// documents by name and ID, and whether a document is published or used by
// another; the document a 24-hour recall starts from.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/RecordReads.h"

namespace {

const QString kRecallFolder = QStringLiteral("Documents");
const QString kRecallName = QStringLiteral("24 hour recall");
const QString kRecallHiddenName = QStringLiteral("$24 hour recall$");

// "... WHERE Name=?" with " AND FolderID=?" when a folder is given, and the
// values to bind.
QString ByName(const QString& select, const QString& name, std::optional<int32_t> folderId, QVariantList& values)
{
    // Any earlier contents of the list are discarded, and the folder is appended second because
    // the values must stand in the order of the question marks.
    values = {name};
    if (!folderId)
        return select + QStringLiteral(" WHERE Name=?;");
    values << *folderId;
    return select + QStringLiteral(" WHERE Name=? AND FolderID=?;");
}

}  // namespace

TextDictionary DBClass::GetTemplates(int32_t docType)
{
    DebugMod::Proc trace(6120001);
    TextDictionary templates;
    // With no database open the answer is an empty dictionary, which a caller can't tell from a
    // folder without templates.
    if (!m_db)
        return templates;
    QString sql = QStringLiteral("SELECT Name,ID FROM Documents WHERE FolderID=?");
    QVariantList values{m_templatesFolderID};
    // A negative docType leaves the filter out and lists templates of each type, while 0 is a type
    // like the others. For docType 1 the bound values are the templates folder and then 1.
    if (docType >= 0) {
        sql += QStringLiteral(" AND DocType=?");
        values << docType;
    }
    sql += QStringLiteral(" ORDER BY TemplateRanking,Name;");
    const auto rs = m_db->OpenRecordset(sql, DAOConst::dbOpenDynaset, false, values);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = RecordReads::Str(*rs, QStringLiteral("Name"));
        // Templates whose names begin with "_" are for the program's own use.
        if (name.startsWith(QLatin1Char('_')))
            continue;
        templates.Add(QString::number(RecordReads::Lng(*rs, QStringLiteral("ID"), -1)), name);
    }
    rs->CloseRS();
    return templates;
}

// Returns -1 when no document has the name, and callers test for exactly that. Without a folder
// the search covers the whole table. When several documents match, the first row is taken, and as
// the query has no ORDER BY, nothing fixes which one that is.
int32_t DBClass::docid(const QString& name, std::optional<int32_t> folderId)
{
    DebugMod::Proc trace(6120002);
    QVariantList values;
    const auto rs = Connection().OpenRecordset(ByName(QStringLiteral("SELECT ID FROM Documents"), name, folderId, values),
                                               DAOConst::dbOpenDynaset, false, values);
    const int32_t id = rs->IsEOF() ? -1 : RecordReads::Lng(*rs, QStringLiteral("ID"), -1);
    rs->CloseRS();
    return id;
}

// The count must exceed 1 because a document already stored under the name is itself one of the
// rows: one match gives false, two give true. The end-of-rows test comes first, so an empty
// recordset is never counted.
bool DBClass::IsDuplicateFoodName(const QString& name, std::optional<int32_t> folderId)
{
    DebugMod::Proc trace(6120003);
    QVariantList values;
    const auto rs = Connection().OpenRecordset(ByName(QStringLiteral("SELECT ID FROM Documents"), name, folderId, values),
                                               DAOConst::dbOpenDynaset, false, values);
    const bool duplicate = !rs->IsEOF() && GlobalDBFunctions::GetRecordCount(*rs) > 1;
    rs->CloseRS();
    return duplicate;
}

bool DBClass::DocExists(int32_t id)
{
    DebugMod::Proc trace(6120004);
    return SeekDocument(id);
}

// A document whose BasedOnTemplateID is its own ID doesn't count, otherwise such a template would
// hold itself in use.
bool DBClass::IsTemplateInUse(int32_t id)
{
    DebugMod::Proc trace(6120005);
    return HasRows(QStringLiteral("SELECT ID FROM Documents WHERE BasedOnTemplateID=? AND BasedOnTemplateID<>ID;"),
                   {id});
}

bool DBClass::IsUsedAsFoodItem(int32_t id)
{
    DebugMod::Proc trace(6120006);
    // Rows naming a food of a data source carry its id, whatever their FoodId.
    return HasRows(QStringLiteral("SELECT ID FROM DocFoods WHERE FoodId=? AND FoodDSId IS NULL;"), {id});
}

// Either flag is enough. An ID that matches no document gives false, the same answer as for an
// unpublished one.
bool DBClass::IsDocumentPublished(int32_t id)
{
    DebugMod::Proc trace(6120007);
    const auto rs = Connection().OpenRecordset(
        QStringLiteral("SELECT IsPublished,IsIncrementalPublish FROM Documents WHERE ID=?;"), DAOConst::dbOpenDynaset,
        false, {id});
    const bool published = !rs->IsEOF() && (RecordReads::Bool(*rs, QStringLiteral("IsPublished")) ||
                                            RecordReads::Bool(*rs, QStringLiteral("IsIncrementalPublish")));
    rs->CloseRS();
    return published;
}

// True for an empty folder as well, since a single flagged row is what turns the answer to false.
bool DBClass::HasNoSupersededDocuments(int32_t folderId)
{
    DebugMod::Proc trace(6120008);
    return !HasRows(QStringLiteral("SELECT ID FROM Documents WHERE FolderId=? AND IsSuperceded=TRUE;"), {folderId});
}

// Tests only whether a first row exists, so the selected column doesn't matter. The values are
// bound in the order of the question marks in sql.
bool DBClass::HasRows(const QString& sql, const QVariantList& values)
{
    const auto rs = Connection().OpenRecordset(sql, DAOConst::dbOpenDynaset, false, values);
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}

// ---- The default recall document and the inactive hooks -------------------------------

int32_t DBClass::Default24HourRecall()
{
    DebugMod::Proc trace(6130001);
    // The folder is checked before its ID is asked for, so a database without it ends here with
    // -1.
    if (!FolderExists(kRecallFolder))
        return -1;
    const int32_t folder = FolderIdFromName(kRecallFolder);
    const int32_t id = docid(kRecallName, folder);
    // The hidden name is tried only when the plain one is missing from the folder, so a visible
    // document wins if both are there. The result is still -1 when neither exists.
    return id != -1 ? id : docid(kRecallHiddenName, folder);
}

void DBClass::UpdateDocHistory(int32_t docId)
{
    Q_UNUSED(docId);
}
