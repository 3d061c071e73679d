#pragma once
// A database file as large as those whose reads take long, so that the
// work on it goes beside the window: 32 MB of padding in a table no step
// reads, added while the program has the file closed.

#include <QString>

#include <sqlite3.h>

namespace TestSupport {

inline bool PadPastLongFileSize(const QString& closedPath)
{
    sqlite3* other = nullptr;
    const bool opened = sqlite3_open(closedPath.toUtf8().constData(), &other) == SQLITE_OK;
    const bool padded =
        opened && sqlite3_exec(other, "CREATE TABLE Padding (Bytes BLOB); INSERT INTO Padding VALUES (zeroblob(33554432))",
                               nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(other);
    return padded;
}

}  // namespace TestSupport
