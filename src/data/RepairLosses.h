#pragma once
// What a repair of a damaged food database could not save, told by setting
// the damaged file it kept beside the repaired one: the documents gone with
// the damage, named, and the rows of every table that did not come across.
// Rows the repair kept whose document is gone (a lost recipe's values) are
// not counted as lost: they are in the file.

#include <QString>
#include <QStringList>

struct RepairLosses {
    // The lost documents by name, in name order; a document whose name went
    // with it is named by its ID.
    QStringList documents;
    // The rows of every table that are in the damaged file and not in the
    // repaired one.
    qint64 rows = 0;
    // The tables of the damaged file whose rows cannot be counted.
    QStringList uncounted;

    static RepairLosses Between(const QString& damaged, const QString& repaired);
    // What the end of the repair tells the user: "Every row was saved." or
    // the documents and rows lost.
    QString Text() const;
};
