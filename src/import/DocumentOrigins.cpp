/*
 * Keeps, in a side table of the database, which outside source a document came from and the key it
 * has there. Both marking routines create the table on first use and replace a document's earlier
 * mark, while the lookups only read and give an empty result when the table doesn't exist. No
 * transaction is opened here, so grouping the writes is up to the caller.
 */
#include "import/DocumentOrigins.h"

#include "db/BatchedInsert.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

namespace DocumentOrigins {

namespace {

const QString kTable = QStringLiteral("DocumentOrigins");

}  // namespace

void Ensure(MyDatabase& db)
{
    if (GlobalDBFunctions::TableExists(db, kTable))
        return;
    db.Execute(QStringLiteral("CREATE TABLE DocumentOrigins (DocID LONG NOT NULL, Origin TEXT(50), "
                              "OutsideKey TEXT(50), CONSTRAINT PrimaryKey PRIMARY KEY (DocID))"),
               DAOConst::dbFailOnError);
    // Not a unique index: several documents may carry the same origin and key.
    db.Execute(QStringLiteral("CREATE INDEX [DocumentOrigins.OriginIdx] ON DocumentOrigins (Origin, OutsideKey)"),
               DAOConst::dbFailOnError);
}

QHash<int32_t, QString> Documents(MyDatabase& db, const QString& origin)
{
    QHash<int32_t, QString> documents;
    if (!GlobalDBFunctions::TableExists(db, kTable))
        return documents;
    // A mark outlives a document the user deleted: only those still there count.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT o.DocID, o.OutsideKey FROM DocumentOrigins AS o "
                                                    "INNER JOIN Documents AS d ON o.DocID = d.ID WHERE o.Origin=?"),
                                     DAOConst::dbOpenSnapshot, false, {origin});
    for (; !rs->IsEOF(); rs->MoveNext())
        documents.insert(rs->FieldValue(0).toInt(), rs->FieldValue(1).toString());
    rs->CloseRS();
    return documents;
}

QHash<QString, int32_t> DocumentsByKey(MyDatabase& db, const QString& origin)
{
    QHash<QString, int32_t> byKey;
    const QHash<int32_t, QString> documents = Documents(db, origin);
    // When documents share a key, the last one visited wins, and QHash promises no order.
    for (auto it = documents.cbegin(); it != documents.cend(); ++it)
        byKey.insert(it.value(), it.key());
    return byKey;
}

void Mark(MyDatabase& db, int32_t docId, const QString& origin, const QString& key)
{
    Ensure(db);
    // DocID is the primary key, so the old row must go first. Marking document 812 as A/5 and then
    // B/7 leaves only B/7.
    db.Execute(QStringLiteral("DELETE FROM DocumentOrigins WHERE DocID=?"), {docId}, DAOConst::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO DocumentOrigins (DocID, Origin, OutsideKey) VALUES (?, ?, ?)"),
               {docId, origin, key}, DAOConst::dbFailOnError);
}

void MarkAll(MyDatabase& db, const QHash<int32_t, QString>& keys, const QString& origin)
{
    if (keys.isEmpty())
        return;
    Ensure(db);
    BatchedInsert rows(db, kTable, {QStringLiteral("DocID"), QStringLiteral("Origin"), QStringLiteral("OutsideKey")});
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        // Deletes run at once while inserts are batched; the hash holds each id once, so no delete
        // can hit a row added in this loop.
        db.Execute(QStringLiteral("DELETE FROM DocumentOrigins WHERE DocID=?"), {it.key()}, DAOConst::dbFailOnError);
        rows.Add({it.key(), origin, it.value()});
    }
    // Writes the rows still waiting in the last, partly filled batch.
    rows.Flush();
}

}  // namespace DocumentOrigins
