#pragma once
// The documents' and folders' rows as the main window's lists show them
// (id, name, folder), read from the open database.
//
// A step rolled back after it ran has already told the lists of the
// folders and documents it made: read while its rows are there and again
// after the rollback, the two tell which entries the lists must drop or
// show again.

#include <QHash>
#include <QString>

#include <cstdint>

class DBClass;

class ListedRows {
public:
    static ListedRows Read(DBClass& database);
    // Tells the lists of every document and folder whose row differs in
    // the other reading, or is in only one of them.
    void AdviseChangedIn(const ListedRows& other) const;

    const QHash<int32_t, QString>& Documents() const { return m_documents; }
    const QHash<int32_t, QString>& Folders() const { return m_folders; }

private:
    // The database read, which the events name.
    QString m_databasePath;
    QHash<int32_t, QString> m_documents;
    QHash<int32_t, QString> m_folders;
};
