#include "data/RepairLosses.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "data/DocumentTables.h"
#include "db/DaoTypes.h"
#include "db/FileCensus.h"
#include "db/FileCompaction.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

const QString kLossDocumentsTable = QStringLiteral("Documents");
const QString kLossDocumentKey = QStringLiteral("ID");
const QString kLossDocumentName = QStringLiteral("Name");
// The columns by which the rows of a table belong to a document.
const QStringList kLossOwnerColumns = {QStringLiteral("Id"), QStringLiteral("DocID")};
// So many lost documents, or documents that lost rows, are named; the rest
// are counted.
constexpr int kLossNamedDocuments = 20;

// Every repair of a food database takes the rows of the documents it lost
// away in the copy it writes back, so the file never holds them alone.
[[maybe_unused]] const bool kRepairStepInstalled = [] {
    FileCompaction::SetRepairedCopyStep([](const QString& damaged, const QString& repaired) -> DaoErr::Mapped {
        if (RepairLosses::RemoveRowsOfLostDocuments(repaired, damaged))
            return {};
        return {DaoErr::ReservedError,
                QStringLiteral("The rows of the documents the damage took could not be removed from the repaired "
                               "copy.")};
    });
    return true;
}();

// How many times each key occurs among the values.
QHash<qlonglong, qint64> LossKeyCounts(const QVariantList& values)
{
    QHash<qlonglong, qint64> keys;
    for (const QVariant& value : values)
        if (!value.isNull())
            ++keys[value.toLongLong()];
    return keys;
}

// A name as the damaged file may still give it: text a person can read, or
// nothing (a garbled cell gives bytes of any kind).
QString LossReadableName(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return QString();
    const QString name = value.toString().trimmed();
    const bool readable = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isPrint(); });
    return readable ? name : QString();
}

// The first text a query on the database gives for the id, or "".
QString LossFirstText(MyDatabase* db, const QString& sql, qlonglong id)
{
    QString text;
    if (!db)
        return text;
    Err::Trap([&] {
        const auto rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {id});
        for (; !rs->IsEOF() && text.isEmpty(); rs->MoveNext())
            text = LossReadableName(rs->Fields().Item(0).value());
        rs->CloseRS();
    });
    Err::Clear();
    return text;
}

QString LossDocumentText(const QString& name, qlonglong id)
{
    return name.isEmpty() ? QStringLiteral("the document of ID %1").arg(id)
                          : QStringLiteral("%1 (ID %2)").arg(name, QString::number(id));
}

// The name the damaged file still gives a lost document: its own row's,
// read through the index of its key; else the label published for it or
// the name a recipe holding it keeps, in the repaired file.
QString LostDocumentName(const QString& damaged, MyDatabase* repaired, qlonglong id)
{
    QString name =
        LossReadableName(FileCensus::RowValue(damaged, kLossDocumentsTable, kLossDocumentKey, id, kLossDocumentName));
    if (name.isEmpty())
        name = LossFirstText(repaired, QStringLiteral("SELECT DocName FROM kv_labels WHERE DocID = ?"), id);
    if (name.isEmpty())
        name = LossFirstText(repaired,
                             QStringLiteral("SELECT FoodName FROM DocFoods WHERE FoodID = ? AND (FoodDSID IS NULL OR "
                                            "FoodDSID = 0) ORDER BY Id, SeqNo"),
                             id);
    return LossDocumentText(name, id);
}

// The name of a document the repaired file still holds.
QString KeptDocumentName(MyDatabase* repaired, qlonglong id)
{
    return LossDocumentText(LossFirstText(repaired, QStringLiteral("SELECT Name FROM Documents WHERE ID = ?"), id), id);
}

void SortNames(QStringList& names)
{
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
}

QString LossListed(QStringList names, qsizetype total)
{
    if (total > names.size())
        names << QStringLiteral("%1 more").arg(QLocale().toString(total - names.size()));
    if (names.size() == 1)
        return names.front();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The column by which the table's rows belong to a document; "" when none.
QString OwnerColumn(const QString& path, const QString& table)
{
    for (const QString& column : FileCensus::Columns(path, table))
        if (kLossOwnerColumns.contains(column, Qt::CaseInsensitive))
            return column;
    return QString();
}

// The documents of which the repaired file lacks rows of the table that the
// damaged one has, by ID; the damaged file's read through an index first,
// as its table's pages may be gone.
QList<qlonglong> OwnersOfLostRows(const QString& damaged, const QString& repaired, const QString& table,
                                  const QString& column)
{
    bool beforeRead = false;
    bool afterRead = false;
    const QHash<qlonglong, qint64> before = LossKeyCounts(FileCensus::IndexedValues(damaged, table, column, beforeRead));
    const QHash<qlonglong, qint64> after = LossKeyCounts(FileCensus::Values(repaired, table, column, afterRead));
    QList<qlonglong> owners;
    if (!beforeRead || !afterRead)
        return owners;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key(), 0) < it.value())
            owners << it.key();
    std::sort(owners.begin(), owners.end());
    return owners;
}

// The documents the damaged file's index lists and the repaired file lacks;
// ok false when either cannot be read.
QList<qlonglong> LostDocumentIds(const QString& damaged, const QString& repaired, bool& ok)
{
    bool beforeRead = false;
    bool afterRead = false;
    const QHash<qlonglong, qint64> had =
        LossKeyCounts(FileCensus::IndexedValues(damaged, kLossDocumentsTable, kLossDocumentKey, beforeRead));
    const QHash<qlonglong, qint64> kept =
        LossKeyCounts(FileCensus::Values(repaired, kLossDocumentsTable, kLossDocumentKey, afterRead));
    ok = beforeRead && afterRead;
    QList<qlonglong> lost;
    if (!ok)
        return lost;
    for (auto it = had.cbegin(); it != had.cend(); ++it)
        if (!kept.contains(it.key()))
            lost << it.key();
    std::sort(lost.begin(), lost.end());
    return lost;
}

// How many rows of the child table the damaged file holds for the documents.
qint64 RowsOfDocuments(const QString& damaged, const DocumentTables::ChildTable& child, const QList<qlonglong>& ids)
{
    bool read = false;
    const QHash<qlonglong, qint64> owners = LossKeyCounts(
        FileCensus::IndexedValues(damaged, QLatin1String(child.table), QLatin1String(child.key), read));
    qint64 rows = 0;
    for (const qlonglong id : ids)
        rows += owners.value(id, 0);
    return read ? rows : 0;
}

}  // namespace

bool RepairLosses::RemoveRowsOfLostDocuments(const QString& path, const QString& kept)
{
    bool ok = false;
    const QList<qlonglong> lost = LostDocumentIds(kept, path, ok);
    if (!ok || lost.isEmpty())
        return true;
    QStringList ids;
    for (const qlonglong id : lost)
        ids << QString::number(id);
    QStringList statements;
    for (const DocumentTables::ChildTable& child : DocumentTables::kChildTables)
        if (FileCensus::Columns(path, QLatin1String(child.table)).contains(QLatin1String(child.key), Qt::CaseInsensitive))
            statements << QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                              .arg(QLatin1String(child.table), QLatin1String(child.key), ids.join(QLatin1Char(',')));
    const auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    if (!db)
        return false;
    // All of them or none: the file never holds a document half taken away.
    const bool removed = Err::Trap([&] {
        db->BeginTrans();
        for (const QString& statement : statements)
            db->Execute(statement);
        db->CommitTrans();
    });
    if (!removed) {
        DebugMod::WriteLog(QStringLiteral("ROWS OF LOST DOCUMENTS KEPT IN ") + path + QLatin1Char(' ') +
                               Err::Current().description,
                           false, true);
        Err::Trap([&] { db->Rollback(); });
    }
    Err::Clear();
    db->CloseDB();
    return removed;
}

RepairLosses RepairLosses::Between(const QString& damaged, const QString& repaired)
{
    RepairLosses losses;
    const QMap<QString, qint64> before = FileCensus::RowCounts(damaged);
    const QMap<QString, qint64> after = FileCensus::RowCounts(repaired);
    for (auto table = before.cbegin(); table != before.cend(); ++table) {
        if (table.value() < 0) {
            losses.uncounted << table.key();
            continue;
        }
        const qint64 lost = qMax<qint64>(0, table.value() - qMax<qint64>(0, after.value(table.key(), 0)));
        if (lost > 0)
            losses.rowsLost.insert(table.key(), lost);
    }
    const auto db = DAODBEngine::OpenDatabase(repaired, false, true, false, true, false);
    // An index still lists a document whose row the damage garbled.
    bool afterRead = false;
    const QHash<qlonglong, qint64> kept =
        LossKeyCounts(FileCensus::Values(repaired, kLossDocumentsTable, kLossDocumentKey, afterRead));
    bool lostRead = false;
    const QList<qlonglong> lostIds = LostDocumentIds(damaged, repaired, lostRead);
    for (const qlonglong id : lostIds)
        losses.documents << LostDocumentName(damaged, db.get(), id);
    SortNames(losses.documents);
    // The rows that went with those documents are told as theirs, not as
    // rows that could not be saved.
    for (const DocumentTables::ChildTable& child : DocumentTables::kChildTables) {
        const QString table = QLatin1String(child.table);
        const qint64 theirs = qMin(losses.rowsLost.value(table, 0), RowsOfDocuments(damaged, child, lostIds));
        if (theirs <= 0)
            continue;
        losses.rowsOfLostDocuments.insert(table, theirs);
        if (losses.rowsLost.value(table) == theirs)
            losses.rowsLost.remove(table);
        else
            losses.rowsLost[table] -= theirs;
    }
    for (auto table = losses.rowsLost.cbegin(); table != losses.rowsLost.cend(); ++table) {
        if (table.key().compare(kLossDocumentsTable, Qt::CaseInsensitive) == 0)
            continue;
        const QString column = OwnerColumn(damaged, table.key());
        if (column.isEmpty())
            continue;
        QStringList owners;
        for (const qlonglong id : OwnersOfLostRows(damaged, repaired, table.key(), column))
            if (afterRead && kept.contains(id))
                owners << KeptDocumentName(db.get(), id);
        SortNames(owners);
        if (!owners.isEmpty())
            losses.rowsLostOf.insert(table.key(), owners);
    }
    if (db)
        db->CloseDB();
    return losses;
}

qint64 RepairLosses::Rows() const
{
    qint64 rows = 0;
    for (const qint64 lost : rowsLost)
        rows += lost;
    return rows;
}

QString RepairLosses::Text() const
{
    if (documents.isEmpty() && rowsLost.isEmpty() && rowsOfLostDocuments.isEmpty() && uncounted.isEmpty())
        return QStringLiteral("Every row was saved.");
    QStringList sentences;
    const QLocale locale;
    if (!documents.isEmpty()) {
        const QString lead =
            documents.size() == 1
                ? QStringLiteral("1 document could not be saved: ")
                : QStringLiteral("%1 documents could not be saved: ").arg(locale.toString(documents.size()));
        sentences << lead + LossListed(documents.mid(0, kLossNamedDocuments), documents.size()) + QLatin1Char('.');
    }
    const auto rowsText = [&locale](qint64 rows) {
        return rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(locale.toString(rows));
    };
    if (rowsLost.size() == 1) {
        sentences << rowsText(rowsLost.first()) + QStringLiteral(" of ") + rowsLost.firstKey() +
                         QStringLiteral(" could not be saved.");
    } else if (!rowsLost.isEmpty()) {
        QStringList tables;
        for (auto table = rowsLost.cbegin(); table != rowsLost.cend(); ++table)
            tables << locale.toString(table.value()) + QStringLiteral(" of ") + table.key();
        sentences << rowsText(Rows()) + QStringLiteral(" could not be saved: ") + LossListed(tables, tables.size()) +
                         QLatin1Char('.');
    }
    if (!rowsOfLostDocuments.isEmpty()) {
        QStringList tables;
        for (auto table = rowsOfLostDocuments.cbegin(); table != rowsOfLostDocuments.cend(); ++table)
            tables << locale.toString(table.value()) + QStringLiteral(" of ") + table.key();
        sentences << (documents.size() == 1
                          ? QStringLiteral("The rows of the document that could not be saved were removed with it: ")
                          : QStringLiteral("The rows of the documents that could not be saved were removed with them: ")) +
                         LossListed(tables, tables.size()) + QLatin1Char('.');
    }
    for (auto table = rowsLostOf.cbegin(); table != rowsLostOf.cend(); ++table)
        sentences << QStringLiteral("The rows of %1 lost were those of %2.")
                         .arg(table.key(), LossListed(table.value().mid(0, kLossNamedDocuments), table.value().size()));
    if (!uncounted.isEmpty())
        sentences << QStringLiteral("How many rows of %1 were lost cannot be told.")
                         .arg(LossListed(uncounted, uncounted.size()));
    return sentences.join(QLatin1Char(' '));
}

QString RepairLosses::RepairedMessage(const QString& path, const QString& kept)
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired.") + lineBreak +
           lineBreak + Between(kept, path).Text() + lineBreak + lineBreak +
           QStringLiteral("The repaired file holds every row that could be read; the damaged file is kept as ") + kept +
           QStringLiteral(".");
}
