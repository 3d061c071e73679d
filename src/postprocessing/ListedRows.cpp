/*
 * Finds out which documents and folders differ between two readings of a database and announces
 * them to the application. Read takes the names, and for documents the folder, into memory;
 * AdviseChangedIn compares two such readings and raises one event per differing id, folders first.
 */
#include "postprocessing/ListedRows.h"

#include "core/AppEvents.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QSet>

namespace {

void ReadRows(MyDatabase& db, const QString& sql, QHash<int32_t, QString>& rows)
{
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 1; i < rs->FieldCount(); ++i)
            values << rs->FieldValue(i).toString();
        // The separator keeps columns apart: without it, "Soup1" in folder 2 and "Soup" in folder
        // 12 would both read "Soup12".
        rows.insert(rs->FieldValue(0).toInt(), values.join(QLatin1Char('\x1f')));
    }
    rs->CloseRS();
}

QSet<int32_t> Differing(const QHash<int32_t, QString>& a, const QHash<int32_t, QString>& b)
{
    QSet<int32_t> ids;
    // This pass finds changed ids and those missing from b; the next adds those only b has.
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!b.contains(it.key()) || b.value(it.key()) != it.value())
            ids.insert(it.key());
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            ids.insert(it.key());
    return ids;
}

}  // namespace

ListedRows ListedRows::Read(DBClass& database)
{
    ListedRows rows;
    rows.m_databasePath = database.databasepath();
    MyDatabase& db = *database.DB();
    ReadRows(db, QStringLiteral("SELECT ID, Name, FolderID FROM Documents"), rows.m_documents);
    ReadRows(db, QStringLiteral("SELECT ID, Name FROM Folders"), rows.m_folders);
    return rows;
}

void ListedRows::AdviseChangedIn(const ListedRows& other) const
{
    AppEvents& events = AppEvents::Instance();
    for (const int32_t id : Differing(m_folders, other.m_folders))
        events.AdviseFolderChanged(id);
    for (const int32_t id : Differing(m_documents, other.m_documents))
        events.AdviseDocumentChanged(m_databasePath, id);
}
