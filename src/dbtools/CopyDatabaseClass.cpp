/*
 * Rebuilds a database by copying its rows into a fresh copy of a template of the same version, and
 * puts that copy in the database's place only when some value or row failed to copy and the user
 * agrees. RepairDatabase picks the template and makes the working copy, CopyAllTables and
 * CopyTableRows fill it, and ReplaceDatabase swaps it in after a backup. A failed read, write or
 * update doesn't stop the copy: LogCopyError notes it and sets m_hasErrors, which decides whether
 * the user is asked at all. The log is created at the first error, beside the database that
 * m_dbPath names, so that path must be set before any rows are copied.
 */
#include "dbtools/CopyDatabaseClass.h"

#include "core/DebugMod.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <cstdio>

const QString CopyDatabaseClass::kFirstTemplate =
    QStringLiteral("Australia - Nutrition Labelling And New Product Development.kvt");
const QString CopyDatabaseClass::kSecondTemplate =
    QStringLiteral("Australia - Diet And Recipe Analysis (Delvana).kvt");

namespace {

const QString kErrorValue = QStringLiteral("*ERROR*");
const QString kRepairQuestion = QStringLiteral(
    "errors found, do you want to repair... caution... may lose data... a backup copy will be made. see log file");

// Runs body; an error of the access layer comes back as its number and
// text instead of stopping the copy.
template <class Body>
bool Captured(Body&& body, int& number, QString& text)
{
    // Only KvError is turned into a result; any other exception passes through and ends the copy.
    // On success number and text keep their old contents, so read them only after false.
    try {
        body();
        return true;
    } catch (const KvError& error) {
        number = error.Number();
        text = error.Description();
        return false;
    }
}

QString TemplatePath(const QString& name) { return GlobalX::GetTemplatesFolder() + QLatin1Char('/') + name; }

}  // namespace

CopyDatabaseClass::CopyDatabaseClass() = default;
CopyDatabaseClass::~CopyDatabaseClass() { CloseRepairLog(); }

QVariant CopyDatabaseClass::ReadSourceValue(const MyField& field) { return field.value(); }

// Expects a transaction to be open on target. Unless this is the last batch it opens the next one
// at once, so the row loop runs inside a transaction throughout.
void CopyDatabaseClass::CommitRows(MyDatabase& target, const QString&, int32_t, bool last)
{
    target.CommitTrans();
    if (!last)
        target.BeginTrans();
}

void CopyDatabaseClass::RepairDatabase(const QString& dbPath, bool warn)
{
    DebugMod::Proc trace(36118001);
    Q_UNUSED(warn);
    // State left from an earlier run is reset here, since m_hasErrors from one database would
    // otherwise raise the repair question for the next. OpenRepairLog and ReplaceDatabase both
    // take their paths from m_dbPath.
    m_dbPath = dbPath;
    m_hasErrors = false;
    m_logPath.clear();
    const DBClass versions;
    const int32_t version = versions.DBVersion2(dbPath);

    QString templatePath = TemplatePath(kFirstTemplate);
    WER::Assert(QFileInfo::exists(templatePath), QStringLiteral("REP8748734"));
    if (versions.DBVersion2(templatePath) != version) {
        templatePath = TemplatePath(kSecondTemplate);
        WER::Assert(QFileInfo::exists(templatePath), QStringLiteral("REP8748734"));
    }
    if (versions.DBVersion2(templatePath) != version)
        GlobalX::ShowInfo(QStringLiteral("cannot find compatible version"));

    // The working copy lives in a folder of its own that only this user
    // reads, and goes when the repair ends.
    const QString workFolder = GlobalX::GetTempFolder() + QStringLiteral("/repair-") +
                               QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(workFolder);
    QFile::setPermissions(workFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString workingCopy = workFolder + QStringLiteral("/") + GlobalX::GetTempFileName();
    try {
        if (!QFile::copy(templatePath, workingCopy))
            Err::Raise(ErrNo::PathFileAccess, QStringLiteral("CopyDatabaseClass"),
                       QStringLiteral("Unable to copy the template ") + templatePath + QStringLiteral("."));
        // QFile::copy carries the template's permissions over, and a read-only template would give
        // a working copy that can't be filled.
        QFile::setPermissions(workingCopy, QFile::ReadOwner | QFile::WriteOwner);
        CopyAllTables(workingCopy, dbPath);
        // Without errors, or when the user declines, the database stays as it is and the filled
        // working copy is discarded with its folder.
        if (m_hasErrors && GlobalX::AskQuestion(kRepairQuestion))
            ReplaceDatabase(workingCopy);
    } catch (...) {
        QDir(workFolder).removeRecursively();
        throw;
    }
    QDir(workFolder).removeRecursively();
}

void CopyDatabaseClass::ReplaceDatabase(const QString& workingCopy)
{
    // The backup comes first because the rename below takes the damaged file's place.
    DBClass::MakeBackup(m_dbPath, DBClass::BackupKind::Tool);
    // Copied beside the database first, so the rename that puts it in
    // place stays on one file system and either happens whole or not at all.
    const QString beside = m_dbPath + QStringLiteral(".repair");
    // QFile::copy refuses to overwrite, so a leftover from an interrupted run would make the copy
    // fail.
    QFile::remove(beside);
    if (!QFile::copy(workingCopy, beside))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("CopyDatabaseClass"),
                   QStringLiteral("Unable to write the repaired copy beside ") + m_dbPath + QStringLiteral("."));
    FileReplace::KeepAccess(m_dbPath, beside);
    if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(m_dbPath).constData()) != 0) {
        QFile::remove(beside);
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("CopyDatabaseClass"),
                   QStringLiteral("Unable to replace ") + m_dbPath + QStringLiteral(" with its repaired copy."));
    }
}

// The target's tables set the list: a table only the source has isn't carried over, and one only
// the target has ends up empty. Both databases are closed on success and on failure of the
// copying, before the caller replaces or deletes the working copy.
void CopyDatabaseClass::CopyAllTables(const QString& targetPath, const QString& sourcePath)
{
    DebugMod::Proc trace(36118002);
    const auto source = MyDatabase::Create();
    source->Init1(sourcePath);
    const auto target = MyDatabase::Create();
    target->Init1(targetPath);
    QStringList tables;
    const MyTableDefs defs = target->TableDefs();
    for (int i = 0; i < defs.Count(); ++i)
        tables << defs.Item(i).name();
    int32_t total = 0;
    for (const QString& table : tables) {
        // The same tables are passed over here as in the copying, so the total matches the one
        // progress step taken per row.
        if (!IsPlainTable(*target, table) || !source->TableDefs().Exists(table))
            continue;
        const auto rs = source->OpenRecordset(table, DAOConst::dbOpenDynaset);
        total += rs->RecordCount2();
        rs->CloseRS();
    }
    ProgressMod::ShowProgress(total, QString());
    try {
        for (const QString& table : tables)
            if (IsPlainTable(*target, table))
                CopyTableRows(*target, *source, table);
    } catch (...) {
        ProgressMod::HideProgress();
        CloseRepairLog();
        target->CloseDB();
        source->CloseDB();
        throw;
    }
    ProgressMod::HideProgress();
    CloseRepairLog();
    target->CloseDB();
    source->CloseDB();
}

bool CopyDatabaseClass::IsPlainTable(MyDatabase& db, const QString& tableName)
{
    if (tableName.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
        tableName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    // A table with a connect string is a link whose rows live in another database; emptying it
    // would delete rows there.
    return db.TableDefs().Item(tableName).Connect().isEmpty();
}

void CopyDatabaseClass::CopyTableRows(MyDatabase& target, MyDatabase& source, const QString& tableName)
{
    DebugMod::Proc trace(36118003);
    // The template's own rows go first so that they neither mix with the copied ones nor clash
    // with their keys. This happens even when the source lacks the table.
    target.Execute(QStringLiteral("DELETE FROM [") + tableName + QLatin1Char(']'));
    if (!source.TableDefs().Exists(tableName))
        return;
    const auto from = source.OpenRecordset(tableName, DAOConst::dbOpenDynaset);
    const auto to = target.OpenRecordset(tableName, DAOConst::dbOpenDynaset);
    QStringList values;
    QStringList guids;
    const MyFields targetFields = to->Fields();
    const MyFields sourceFields = from->Fields();
    // Only fields present on both sides are copied, and the target's type decides which list a
    // field joins. A field the source lacks is not set in the new row.
    for (int i = 0; i < targetFields.Count(); ++i) {
        const MyField field = targetFields.Item(i);
        if (!sourceFields.Exists(field.name()))
            continue;
        (field.ftype() == DaoType::GUID ? guids : values) << field.name();
    }
    const QString progressText = GlobalX::FormatAt(QStringLiteral("Processing @..."), tableName);
    target.BeginTrans();
    int32_t count = 0;
    for (; !from->IsEOF(); from->MoveNext()) {
        to->AddNew();
        QString lastField;
        for (const QString& name : values) {
            QVariant value;
            int number = 0;
            QString text;
            if (!Captured([&] { value = ReadSourceValue(from->Fields().Item(name)); }, number, text)) {
                LogCopyError(QStringLiteral("READ"), tableName, name, number, text, DescribeRow(*from));
                // An unreadable value is written as Null so the rest of the row survives. If the
                // target refuses Null as well, the same field gets a WRITE entry after its READ
                // entry.
                value = QVariant();
            }
            if (!Captured([&] { to->Fields().Item(name).SetValue(value); }, number, text))
                LogCopyError(QStringLiteral("WRITE"), tableName, name, number, text, DescribeRow(*from));
            lastField = name;
        }
        // Copied rows never keep the GUIDs of their source.
        for (const QString& name : guids)
            to->Fields().Item(name).SetValue(Win32API::NewGuid());
        int number = 0;
        QString text;
        // An update fails for the row as a whole, so lastField only names the last field copied
        // from the source, not necessarily the cause. The row is left out and the loop goes on.
        if (!Captured([&] { to->Update(); }, number, text))
            LogCopyError(QStringLiteral("UPDATE"), tableName, lastField, number, text, DescribeRow(*from));
        // count still excludes the current row, so the first commit follows row 1 and later ones
        // come every kRowsPerCommit rows; with 100 that would be rows 1, 101 and 201.
        if (count % kRowsPerCommit == 0)
            CommitRows(target, tableName, count + 1, false);
        ++count;
        ProgressMod::StepProgress(-1, progressText);
    }
    // A transaction is open here even for an empty table, and this ends it without starting
    // another.
    CommitRows(target, tableName, count, true);
    from->CloseRS();
    to->CloseRS();
}

// Reads each field separately so that one bad value doesn't hide the others: a row with an
// unreadable Name gives "Id=7;Name=*ERROR*;".
QString CopyDatabaseClass::DescribeRow(MyRecordset& source)
{
    QString row;
    const MyFields fields = source.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const MyField field = fields.Item(i);
        QString value;
        int number = 0;
        QString text;
        if (!Captured([&] { value = ReadSourceValue(field).toString(); }, number, text))
            value = kErrorValue;
        row += GlobalX::FormatAt(QStringLiteral("@=@;"), field.name(), value);
    }
    return row;
}

void CopyDatabaseClass::LogCopyError(const QString& kind, const QString& tableName, const QString& fieldName,
                                     int errorNumber, const QString& errorText, const QString& rowText)
{
    OpenRepairLog();
    const QString line = GlobalX::FormatAt(QStringLiteral("@/@/@/@/@"), kind, tableName, fieldName,
                                           QString::number(errorNumber), errorText)
                             .replace(QLatin1Char('/'), QLatin1Char('\t'));
    m_log->write((line + QStringLiteral("\r\n") + rowText + QStringLiteral("\r\n")).toLocal8Bit());
    m_hasErrors = true;
}

void CopyDatabaseClass::OpenRepairLog()
{
    if (m_log)
        return;
    const QString folder = QFileInfo(m_dbPath).absolutePath();
    const QString title = QFileInfo(m_dbPath).completeBaseName();
    QString path = folder + QLatin1Char('/') + title + QStringLiteral(".LOG");
    // Takes the first free name: for foods.db that is foods.LOG, then foods-1.LOG, then
    // foods-2.LOG.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + GlobalX::FormatAt(QStringLiteral("@-@"), title, QString::number(n)) +
               QStringLiteral(".LOG");
    m_log = std::make_unique<QFile>(path);
    // The name is free: a log already there is never opened again.
    if (!m_log->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("CopyDatabaseClass"),
                   QStringLiteral("Unable to create the repair log ") + path + QStringLiteral("."));
    m_logPath = path;
    m_log->write((QStringLiteral("Kalorvane Compact and Repair\r\nDate: ") +
                  QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral("\r\n\r\n"))
                     .toLocal8Bit());
}

// Does nothing when no log is open, so the destructor may call it after CopyAllTables has.
// m_logPath is kept and still names the log of the finished run.
void CopyDatabaseClass::CloseRepairLog()
{
    if (m_log)
        m_log->close();
    m_log.reset();
}
