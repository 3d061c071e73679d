#pragma once
// Study and import files made by other programs may be Access files (Jet or
// ACE). The program never writes such a file: it reads it once through an
// Access file reader and works on a SQLite copy with the same tables,
// columns and declared DAO types, Booleans as -1/0 and Memo values whole.
// The copy lies beside the original (or in the user's cache folder when the
// original's folder cannot be written or is the installed program's) and is
// reused while it is newer than the original; every step that writes the
// file writes the copy, and the original's bytes stay as they were.
//
// The reader of Access files registers itself (SetReaderFactory); tests
// register fakes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// What the converter needs of an Access file reader.
class AccessSourceReader {
public:
    struct Column {
        QString name;
        int type = 0;  // DAO type code
        int size = 0;  // characters of a Text column
    };
    virtual ~AccessSourceReader() = default;
    virtual QStringList TableNames() = 0;
    virtual QList<Column> Columns(const QString& table) = 0;
    // Hands each row's values, in column order, to row.
    virtual void ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row) = 0;
};

namespace AccessFileConverter {

using ReaderFactory = std::function<std::unique_ptr<AccessSourceReader>(const QString& path)>;
// The reader that opens Access files; an empty factory takes it away.
void SetReaderFactory(ReaderFactory factory);

// The file to open for path: path itself for a SQLite file, the SQLite copy
// (made or reused) for a Jet or ACE file. Anything else, or an Access file
// with no reader to read it, raises 3343 naming the file.
QString OpenablePath(const QString& path);
// Where the copy of an Access file goes: beside it as name + ".sqlite", or
// in the user's cache folder when that place cannot be written.
QString CopyPath(const QString& path);
// Writes the reader's tables and rows into a new SQLite file at target
// (replacing one there); the file appears only when whole.
void Convert(AccessSourceReader& reader, const QString& target);

}  // namespace AccessFileConverter
