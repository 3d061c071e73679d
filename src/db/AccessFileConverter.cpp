/*
 * Makes Access files openable by way of an SQLite copy. OpenablePath returns an SQLite file's own
 * path, gives the path of the copy for a Jet file and raises an error for anything else. A copy
 * newer than its source is reused; otherwise a reader from the registered factory goes to Convert,
 * which rebuilds the tables in a partial file and renames it to the target. The factory is shared
 * by the whole program, so SetReaderFactory must run before the first file that needs converting.
 */
#include "db/AccessFileConverter.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int kNotADatabase = 3343;

AccessFileConverter::ReaderFactory& Factory()
{
    // Being local to the function, it is built on first use, so a factory can be registered even
    // while other static objects are being set up.
    static AccessFileConverter::ReaderFactory factory;
    return factory;
}

bool IsSQLiteFile(const QString& path)
{
    // Only the header is read: a buffered read would fetch a block.
    QFile file(path);
    // A file that cannot be opened counts as not SQLite; no error is raised here.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // The header's 16 bytes include the closing zero, so the length is given explicitly. A shorter
    // file yields fewer bytes and does not match.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

[[noreturn]] void RefuseFile(const QString& path, const QString& why)
{
    Err::Raise(kNotADatabase, QStringLiteral("DAO.Database"),
               QStringLiteral("The file ") + path + QStringLiteral(" cannot be opened: ") + why);
}

// A folder this program may not write into: the installed program's, or
// one the user cannot write.
bool IsProtectedFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString app = QFileInfo(GlobalX::GetAppFolder()).canonicalFilePath();
    // The added slash keeps /opt/app2 from passing for a folder inside /opt/app. The test for an
    // empty app matters too: without it the prefix would be a lone slash, which starts every
    // absolute Unix path.
    if (!app.isEmpty() && (canonical == app || canonical.startsWith(app + QLatin1Char('/'))))
        return true;
    return !QFileInfo(folder).isWritable();
}

QString Bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

}  // namespace

namespace AccessFileConverter {

void SetReaderFactory(ReaderFactory factory)
{
    Factory() = std::move(factory);
}

QString CopyPath(const QString& path)
{
    const QFileInfo original(path);
    // The old extension stays in the name, so data.mdb and data.accdb in one folder get separate
    // copies.
    const QString name = original.fileName() + QStringLiteral(".sqlite");
    if (!IsProtectedFolder(original.absolutePath()))
        return original.absolutePath() + QLatin1Char('/') + name;
    // Copies of files of different folders must not meet in the cache.
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(original.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    // The tag depends only on the absolute path, so a later run finds the same copy again.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                          QStringLiteral("/access-copies/") + tag;
    QDir().mkpath(cache);
    return cache + QLatin1Char('/') + name;
}

void Convert(AccessSourceReader& reader, const QString& target)
{
    DebugMod::Proc trace(2109001);
    const QString partial = target + QStringLiteral(".partial");
    // Removes what an interrupted conversion may have left, so that the new database starts empty.
    QFile::remove(partial);
    DAODBEngine::CreateDatabase(partial);
    bool whole = false;
    {
        const auto db = DAODBEngine::OpenDatabase(partial, true, false, false, true, false);
        if (!db)
            Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"),
                       DAODBEngine::LastErrorDescription());
        // Runs on success and on error alike. The database is closed first, so the file is no
        // longer in use when it is removed here or renamed below. The close is trapped because an
        // exception leaving a destructor ends the program.
        struct Cleanup {
            std::shared_ptr<MyDatabase> db;
            const QString& partial;
            bool& whole;
            ~Cleanup()
            {
                Err::Trap([this] { db->CloseDB(); });
                if (!whole)
                    QFile::remove(partial);
            }
        } cleanup{db, partial, whole};
        db->BeginTrans();
        for (const QString& table : reader.TableNames()) {
            const QList<AccessSourceReader::Column> columns = reader.Columns(table);
            MyTableDef def = db->CreateTableDef(table);
            for (const AccessSourceReader::Column& column : columns)
                def.Fields().Append(def.CreateField(column.name, column.type,
                                                    column.type == DaoType::Text ? QVariant(column.size) : QVariant()));
            db->TableDefs().Append(def);
            QStringList names;
            QStringList marks;
            for (const AccessSourceReader::Column& column : columns) {
                names << Bracketed(column.name);
                marks << QStringLiteral("?");
            }
            const QString insert = QStringLiteral("INSERT INTO ") + Bracketed(table) + QStringLiteral(" (") +
                                   names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                   marks.join(QLatin1Char(',')) + QLatin1Char(')');
            // Values are matched to columns by position, in the order used for names and marks. If
            // a row is shorter than the column list, value(i) supplies an invalid QVariant for the
            // rest.
            reader.ReadRows(table, [&](const QVariantList& values) {
                QVariantList row;
                for (qsizetype i = 0; i < columns.size(); ++i)
                    row << DaoType::Coerce(columns.at(i).type, values.value(i));
                db->Execute(insert, row);
            });
        }
        db->CommitTrans();
        // Set only after the commit; an error at any earlier step leaves it false, and the cleanup
        // deletes the partial file.
        whole = true;
    }
    // QFile::rename does not overwrite, so an outdated copy has to go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("AccessFileConverter"),
                   QStringLiteral("The copy ") + target + QStringLiteral(" cannot be written."));
}

QString OpenablePath(const QString& path)
{
    DebugMod::Proc trace(2109002);
    if (!QFileInfo(path).isFile())
        RefuseFile(path, QStringLiteral("it does not exist."));
    if (IsSQLiteFile(path))
        return path;
    if (!EngineConnection::IsJetFile(path))
        RefuseFile(path, QStringLiteral("it is no database this program reads."));
    const QString copy = CopyPath(path);
    const QFileInfo copyInfo(copy);
    // The copy must be strictly newer: one from 10:05 serves a source saved at 10:00, but not one
    // saved at 10:05 or later. The header is checked as well, so another kind of file under that
    // name is not returned.
    if (copyInfo.exists() && copyInfo.lastModified() > QFileInfo(path).lastModified() && IsSQLiteFile(copy))
        return copy;
    // Asked only after the search for a copy, so a file with a current copy opens even when no
    // factory is registered.
    if (!Factory())
        RefuseFile(path, QStringLiteral("Access files made by other programs cannot be read in this version."));
    const std::unique_ptr<AccessSourceReader> reader = Factory()(path);
    if (!reader)
        RefuseFile(path, QStringLiteral("the Access file cannot be read."));
    Convert(*reader, copy);
    return copy;
}

}  // namespace AccessFileConverter
