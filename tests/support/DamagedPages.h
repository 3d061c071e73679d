#pragma once
// Damage done to a database file in tests, as a failing disk or a bad copy
// does it: the first bytes of one table's first page, or of one of its leaf
// pages, overwritten. The schema stays intact, so the file still opens and
// the engine meets the damage only when it reads that table (or that page).

#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace TestSupport {

inline void DamageFirstPage(const QString& path, const QString& table, char byte = '\xA5')
{
    qint64 page = 0;
    {
        auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
        ASSERT_TRUE(db) << path.toStdString();
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                                          DAOConst::dbOpenSnapshot, false, {table});
        ASSERT_FALSE(rs->IsEOF()) << table.toStdString();
        page = rs->Fields().Item(0).value().toLongLong();
        rs->CloseRS();
        db->CloseDB();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    // The page size is the header's big-endian 16 bits at offset 16; 1 stands for 65536.
    const QByteArray header = file.read(18);
    ASSERT_EQ(header.size(), 18);
    const int stored = (static_cast<uchar>(header[16]) << 8) | static_cast<uchar>(header[17]);
    const qint64 pageSize = stored == 1 ? 65536 : stored;
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(12, byte)), 12);
}

// The number of one of the table's leaf pages (the leaf-th, in the file's
// order) and the file's page size, as SQLite's dbstat gives them.
inline void FindLeafPage(const QString& path, const QString& table, int leaf, qint64& page, qint64& pageSize)
{
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
    ASSERT_TRUE(db) << path.toStdString();
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT pageno, pgsize FROM dbstat WHERE name = ? AND "
                                                     "pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET ?"),
                                      DAOConst::dbOpenSnapshot, false, {table, leaf});
    ASSERT_FALSE(rs->IsEOF()) << table.toStdString() << " has no leaf " << leaf;
    page = rs->Fields().Item(0).value().toLongLong();
    pageSize = rs->Fields().Item(1).value().toLongLong();
    rs->CloseRS();
    db->CloseDB();
}

// Six bytes of one of the table's leaf pages (the leaf-th, in the file's
// order) overwritten where the page's header lies: the file opens, and the
// engine meets the damage only when a read walks into that page.
// With wholePage every byte of the page goes, its rows with it.
inline void DamageLeafPage(const QString& path, const QString& table, int leaf = 0, char byte = '\xA5',
                           bool wholePage = false)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    ASSERT_NO_FATAL_FAILURE(FindLeafPage(path, table, leaf, page, pageSize));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    const int count = wholePage ? static_cast<int>(pageSize) : 6;
    ASSERT_EQ(file.write(QByteArray(count, byte)), count);
}

// The last count bytes of one of the table's leaf pages (the leaf-th, in
// the file's order) overwritten with byte: the cells of the page's first
// rows lie there, the page's header and its other rows stay whole.
inline void DamageLeafPageEnd(const QString& path, const QString& table, int leaf, int count, char byte = '\0')
{
    qint64 page = 0;
    qint64 pageSize = 0;
    ASSERT_NO_FATAL_FAILURE(FindLeafPage(path, table, leaf, page, pageSize));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.seek(page * pageSize - count));
    ASSERT_EQ(file.write(QByteArray(count, byte)), count);
}

// The count bytes just before the first place the file holds text
// overwritten with byte: the values a row's cell holds before that text (its
// key, its record's header) damaged, the rest of the page whole.
inline void DamageCellBefore(const QString& path, const QByteArray& text, int count, char byte = '\0')
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    const qint64 at = file.readAll().indexOf(text);
    ASSERT_GE(at, count) << text.toStdString() << " is not in " << path.toStdString();
    ASSERT_TRUE(file.seek(at - count));
    ASSERT_EQ(file.write(QByteArray(count, byte)), count);
}

// The names of the file's own tables, in name order.
inline QStringList TableNames(const QString& path)
{
    QStringList names;
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
    if (!db)
        return names;
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                                      DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        if (const QString name = rs->Fields().Item(0).value().toString(); !name.startsWith(QLatin1String("sqlite_")))
            names << name;
    rs->CloseRS();
    db->CloseDB();
    return names;
}

// The rows of a table in the file, each its values in order joined by '|',
// read through a connection of its own: what a repair must give back.
inline QStringList TableRows(const QString& path, const QString& table)
{
    QStringList rows;
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
    if (!db)
        return rows;
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"),
                                      DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int16_t i = 0; i < rs->Fields().Count(); ++i)
            values << rs->Fields().Item(i).value().toString();
        rows << values.join(QLatin1Char('|'));
    }
    rs->CloseRS();
    db->CloseDB();
    return rows;
}

}  // namespace TestSupport
