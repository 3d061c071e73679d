#pragma once
// Damage done to a database file in tests, as a failing disk or a bad copy
// does it: the first 12 bytes of one table's first page overwritten. The
// schema stays intact, so the file still opens and the engine meets the
// damage only when it reads that table.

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
