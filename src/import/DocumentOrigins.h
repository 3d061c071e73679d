#pragma once
// Which documents of a food database an import or a link made, and from
// what: the table DocumentOrigins of the food database, one row per
// document (its id, the origin's name and the key of the row it came from
// in the outside data), written in the same transaction that makes the
// document. An import or a synchronisation changes only the documents it
// finds here under its own origin; a document of the user's that merely
// shares an id or a code with an outside row is never taken for one of
// them. The table is made the first time something is marked.

#include <QHash>
#include <QString>

#include <cstdint>

class MyDatabase;

namespace DocumentOrigins {

// The origins this program writes.
inline const QString kUsdaStandardReference = QStringLiteral("USDA Standard Reference");

// Makes the table when the database has none.
void Ensure(MyDatabase& db);
// The documents of that origin that still exist: id to outside key. Empty
// when nothing was ever marked.
QHash<int32_t, QString> Documents(MyDatabase& db, const QString& origin);
// The same, keyed by the outside key.
QHash<QString, int32_t> DocumentsByKey(MyDatabase& db, const QString& origin);
// Marks the document as made from the outside row key of that origin,
// replacing any mark it had.
void Mark(MyDatabase& db, int32_t docId, const QString& origin, const QString& key);
// The same for many documents at once: document id to outside key.
void MarkAll(MyDatabase& db, const QHash<int32_t, QString>& keys, const QString& origin);

}  // namespace DocumentOrigins
