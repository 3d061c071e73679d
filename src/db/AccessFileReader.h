#pragma once
// Reads Access files (Jet 3, Jet 4 and ACE) made by other programs, read
// only, through mdbtools' libmdb: the file's user tables, their columns with
// DAO type codes, and their rows. The program never writes such a file; the
// converter turns what this reader reads into a SQLite copy, which is what
// the rest of the program opens (and what a read-only recordset reads).
//
// Values come as the access layer keeps them: Text and Memo as text, whole
// numbers as integers, Single, Double, Currency and Decimal as numbers,
// Date/Time as a QDateTime, Yes/No as a Boolean, binary and OLE columns as
// bytes, and an empty field as Null.

#include "db/AccessFileConverter.h"

#include <memory>

class AccessFileReader : public AccessSourceReader {
public:
    // Opens the file at path; an unreadable or damaged file raises 3343
    // naming it.
    explicit AccessFileReader(const QString& path);
    ~AccessFileReader() override;
    AccessFileReader(const AccessFileReader&) = delete;
    AccessFileReader& operator=(const AccessFileReader&) = delete;

    // The user tables, in the file's catalogue order (no system tables).
    QStringList TableNames() override;
    // A table's columns in their order; an unknown table raises 3078.
    QList<Column> Columns(const QString& table) override;
    void ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row) override;

    // Makes this reader the one the converter uses for Access files;
    // start-up calls it.
    static void Register();

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
};
