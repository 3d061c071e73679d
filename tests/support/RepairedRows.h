#pragma once
// What a repaired copy of a food database should say of a document it could
// not save, worked out with the sqlite3 tool from the undamaged copy
// (attached as "o") and the repaired file: the rows of the document's own
// tables went with it, and none is left behind without its document.

#include "support/SqliteCli.h"

#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace TestSupport {

// The tables holding a document's rows, by the column naming the document.
inline QList<QPair<QString, QString>> DocumentChildTables()
{
    return {{QStringLiteral("DocCellFormats"), QStringLiteral("DocID")},
            {QStringLiteral("DocCharacterisingIngredients"), QStringLiteral("DocID")},
            {QStringLiteral("DocFoodItemsGridCols"), QStringLiteral("Id")},
            {QStringLiteral("DocFoods"), QStringLiteral("Id")},
            {QStringLiteral("DocGoals"), QStringLiteral("Id")},
            {QStringLiteral("DocMeasures"), QStringLiteral("Id")},
            {QStringLiteral("DocNutLabelDefs"), QStringLiteral("DocID")},
            {QStringLiteral("DocNutrients"), QStringLiteral("Id")},
            {QStringLiteral("DocOverrideMappings"), QStringLiteral("DocID")},
            {QStringLiteral("DocTabs"), QStringLiteral("Id")}};
}

// The original's rows of one table that belong to documents the repaired
// file lacks.
inline int RowsOfDocumentsGone(const QString& repaired, const QString& original, const QString& table,
                               const QString& key)
{
    return SqliteCli(repaired, QStringLiteral("ATTACH '%1' AS o; SELECT count(*) FROM o.%2 WHERE %3 NOT IN "
                                              "(SELECT ID FROM main.Documents)")
                                   .arg(original, table, key))
        .toInt();
}

// The rows of the repaired file's tables whose document it lacks: "" when
// none, else "<table>: <rows>" for each.
inline QString RowsLeftWithoutTheirDocument(const QString& repaired)
{
    QStringList left;
    for (const auto& [table, key] : DocumentChildTables()) {
        const int rows = SqliteCli(repaired, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 NOT IN (SELECT ID FROM "
                                                            "Documents)")
                                                 .arg(table, key))
                             .toInt();
        if (rows > 0)
            left << QStringLiteral("%1: %2").arg(table).arg(rows);
    }
    return left.join(QStringLiteral(", "));
}

// The sentence naming the rows removed with the documents lost, in the
// tables' name order, "" when they had none.
inline QString RowsRemovedSentence(const QString& repaired, const QString& original, int documents)
{
    QStringList tables;
    for (const auto& [table, key] : DocumentChildTables())
        if (const int rows = RowsOfDocumentsGone(repaired, original, table, key); rows > 0)
            tables << QLocale().toString(rows) + QStringLiteral(" of ") + table;
    if (tables.isEmpty())
        return QString();
    const QString last = tables.takeLast();
    const QString listed = tables.isEmpty() ? last : tables.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return (documents == 1 ? QStringLiteral("The rows of the document that could not be saved were removed with it: ")
                           : QStringLiteral("The rows of the documents that could not be saved were removed with them: ")) +
           listed + QLatin1Char('.');
}

}  // namespace TestSupport
