#pragma once
// A digest of stored rows as the engine holds them: each row hashed from its
// columns' stored values under two seeds, the rows' hashes summed, so that
// the rows' order counts for nothing while every value, its column's place
// and its kind count.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QtGlobal>

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace RowDigest {

// The finaliser of splitmix64 over the running hash and the value.
inline quint64 Mix(quint64 h, quint64 v)
{
    quint64 z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Sums {
    quint64 sums[2] = {0, 0};
    quint64 count = 0;

    // Adds the statement's current row, leaving out the columns marked in
    // left (when given).
    void AddRow(sqlite3_stmt* statement, quint64 seed, const std::vector<bool>* left = nullptr)
    {
        quint64 h[2] = {seed, ~seed};
        const int columns = sqlite3_column_count(statement);
        for (int i = 0; i < columns; ++i) {
            if (left && (*left)[size_t(i)])
                continue;
            const int type = sqlite3_column_type(statement, i);
            quint64 value = 0;
            switch (type) {
            case SQLITE_INTEGER:
                value = quint64(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT: {
                const double number = sqlite3_column_double(statement, i);
                std::memcpy(&value, &number, sizeof value);
                break;
            }
            case SQLITE_NULL:
                break;
            default: {
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
                const QByteArrayView view(bytes, sqlite3_column_bytes(statement, i));
                value = quint64(qHash(view, size_t(h[0]))) ^ (quint64(view.size()) << 32);
            }
            }
            const quint64 tag = (quint64(i) << 8) | quint64(type);
            h[0] = Mix(Mix(h[0], tag), value);
            h[1] = Mix(Mix(h[1], value), tag);
        }
        sums[0] += h[0];
        sums[1] += h[1];
        ++count;
    }
    // The sums and the count of rows, as the digest's bytes.
    QByteArray Bytes() const
    {
        QByteArray digest;
        digest.append(reinterpret_cast<const char*>(sums), sizeof sums);
        digest.append(reinterpret_cast<const char*>(&count), sizeof count);
        return digest;
    }
};

}  // namespace RowDigest
