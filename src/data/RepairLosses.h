#pragma once
// What a repair of a damaged food database could not save, told by setting
// the damaged file it kept beside the repaired one: the documents gone with
// the damage, by the ID and the name the damaged file still gives, and the
// rows of each table that did not come across, with the documents they
// belonged to. The rows of a lost document's own tables (its foods, its
// values) go with it, as its deletion would take them: a new document drawn
// under the same ID would otherwise inherit them.

#include <QMap>
#include <QString>
#include <QStringList>

struct RepairLosses {
    // The lost documents in name order, each "<name> (ID <id>)", or "the
    // document of ID <id>" where the damaged file tells no name. The IDs are
    // those an index of the documents still lists (a garbled row's own key
    // tells nothing); the name is the document's own where its row's cell
    // still reads it, else the one its published label or a recipe holding
    // it keeps.
    QStringList documents;
    // The rows of each table that are in the damaged file and not in the
    // repaired one; tables that lost none are not listed.
    QMap<QString, qint64> rowsLost;
    // For a table whose rows belong to documents (by "Id" or "DocID"), the
    // documents still in the file whose rows of it were lost, named as above.
    QMap<QString, QStringList> rowsLostOf;
    // The rows of each of the documents' own tables that belonged to the
    // lost documents and were removed with them; not in rowsLost.
    QMap<QString, qint64> rowsOfLostDocuments;
    // The tables of the damaged file whose rows cannot be counted.
    QStringList uncounted;

    static RepairLosses Between(const QString& damaged, const QString& repaired);
    // Takes from the repaired copy at path the rows of its documents' own
    // tables that belong to documents the damaged file kept lists and the
    // repaired one lacks, in one transaction; nothing when either file's
    // documents cannot be read. Every repair runs it on its repaired copy
    // before the copy is written back into the file (installed as the
    // repair's step by the food database's layer): the file takes both or
    // neither. False, the copy as it was, when the removal failed.
    static bool RemoveRowsOfLostDocuments(const QString& path, const QString& kept);
    // The rows lost in all.
    qint64 Rows() const;
    // What the end of the repair tells the user: "Every row was saved." or
    // the documents and rows lost.
    QString Text() const;
    // What every repair tells the user once the damaged file at path was
    // repaired and kept as kept: that it was, what it lost (Text of the two
    // files) and where the damaged file is.
    static QString RepairedMessage(const QString& path, const QString& kept);
};
