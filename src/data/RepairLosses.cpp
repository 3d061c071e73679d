#include "data/RepairLosses.h"

#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/FileCensus.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

const QString kLossDocumentsTable = QStringLiteral("Documents");
const QString kLossDocumentKey = QStringLiteral("ID");
// So many lost documents are named; the rest are counted.
constexpr int kLossNamedDocuments = 20;

QSet<qlonglong> LossKeys(const QVariantList& values)
{
    QSet<qlonglong> keys;
    for (const QVariant& value : values)
        if (!value.isNull())
            keys.insert(value.toLongLong());
    return keys;
}

// The name a lost document still has in the repaired file: the label
// published for it.
QString LostDocumentName(MyDatabase& repaired, qlonglong id)
{
    QString name;
    Err::Trap([&] {
        const auto rs = repaired.OpenRecordset(QStringLiteral("SELECT DocName FROM kv_labels WHERE DocID = ?"),
                                               DAOConst::dbOpenSnapshot, false, {id});
        if (!rs->IsEOF())
            name = rs->Fields().Item(0).value().toString();
        rs->CloseRS();
    });
    return name.isEmpty() ? QStringLiteral("the document of ID %1").arg(id) : name;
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

}  // namespace

RepairLosses RepairLosses::Between(const QString& damaged, const QString& repaired)
{
    RepairLosses losses;
    const QMap<QString, qint64> before = FileCensus::RowCounts(damaged);
    const QMap<QString, qint64> after = FileCensus::RowCounts(repaired);
    for (auto table = before.cbegin(); table != before.cend(); ++table) {
        if (table.value() < 0)
            losses.uncounted << table.key();
        else
            losses.rows += qMax<qint64>(0, table.value() - qMax<qint64>(0, after.value(table.key(), 0)));
    }
    bool beforeRead = false;
    bool afterRead = false;
    const QSet<qlonglong> had =
        LossKeys(FileCensus::Values(damaged, kLossDocumentsTable, kLossDocumentKey, beforeRead));
    const QSet<qlonglong> kept =
        LossKeys(FileCensus::Values(repaired, kLossDocumentsTable, kLossDocumentKey, afterRead));
    if (!beforeRead || !afterRead)
        return losses;
    QList<qlonglong> lost = (had - kept).values();
    std::sort(lost.begin(), lost.end());
    if (lost.isEmpty())
        return losses;
    const auto db = DAODBEngine::OpenDatabase(repaired, false, true, false, true, false);
    for (const qlonglong id : lost)
        losses.documents << (db ? LostDocumentName(*db, id) : QStringLiteral("the document of ID %1").arg(id));
    if (db)
        db->CloseDB();
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(losses.documents.begin(), losses.documents.end(),
              [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    return losses;
}

QString RepairLosses::Text() const
{
    if (documents.isEmpty() && rows == 0 && uncounted.isEmpty())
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
    if (rows > 0)
        sentences << (rows == 1 ? QStringLiteral("1 row could not be saved.")
                                : QStringLiteral("%1 rows could not be saved.").arg(locale.toString(rows)));
    if (!uncounted.isEmpty())
        sentences << QStringLiteral("How many rows of %1 were lost cannot be told.")
                         .arg(LossListed(uncounted, uncounted.size()));
    return sentences.join(QLatin1Char(' '));
}
