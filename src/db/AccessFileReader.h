#pragma once
// Reads Access files (Jet 3, Jet 4 and ACE) made by other programs, read
// only, through mdbtools' libmdb: the file's user tables, their columns with
// DAO type codes, and their rows. The program never writes such a file; the
// converter turns what this reader reads into a SQLite copy, which is what
// the rest of the program opens (and what a read-only recordset reads).
//
// libmdb trusts the file's bytes, and a malformed file can make it loop or
// allocate without end: the file is read whole in a process of its own,
// which is stopped when it goes too long without progress or holds too much
// memory, and the read then refused ("cannot be read") naming the file. The
// tables, columns and rows are kept here and handed out from memory.
//
// Values come as the access layer keeps them: Text and Memo as text, whole
// numbers as integers, Single, Double, Currency and Decimal as numbers,
// Date/Time as a QDateTime, Yes/No as a Boolean, binary and OLE columns as
// bytes, and an empty field as Null.

#include "db/AccessFileConverter.h"

#include <QList>
#include <QVariantList>

#include <memory>

class AccessFileReader : public AccessSourceReader {
public:
    // Reads the file at path; an unreadable, damaged or runaway file raises
    // 3343 naming it.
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

    // The bounds of every read: how long the reading process may go without
    // sending anything, and the resident memory it may hold.
    static constexpr int kQuietMilliseconds = 30000;
    static constexpr qint64 kMemoryBytes = qint64(2) << 30;
    static void SetLimits(int quietMilliseconds, qint64 memoryBytes);

private:
    struct Table {
        QString name;
        QString refused;  // why its columns cannot be read; "" when they can
        QList<Column> columns;
        QList<QVariantList> rows;
    };
    // Takes what the reading process sends until it ends; why the read was
    // stopped, "" when it ran to its end.
    QString Receive(int fd, int pid);
    void TakeFrame(char kind, const QByteArray& payload);
    // The table of that name (any case); 3078 when the file has none.
    Table& Find(const QString& name);

    QList<Table> m_tables;
    QString m_path;
};
