// What panes, reports and publishers ask about one document or one folder
// by its ID: names, descriptions, types, icons, folders, user IDs and the
// folders' publishing flags; the food-key tests and the database's paths.

#include "data/DBClass.h"

#include <QCryptographicHash>
#include <QDataStream>

#include <algorithm>
#include <cstring>
#include <vector>

#include <sqlite3.h>

#include "core/AppEvents.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DocumentTables.h"
#include "data/Server.h"
#include "db/DaoErrors.h"
#include "db/EngineConnection.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/RowDigest.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/RecordReads.h"

namespace {

// The Documents columns the lists write for an open document without its
// save (rename, move, description), and the stamp every write moves on.
const QStringList kColumnsWrittenInPlace{QStringLiteral("Name"), QStringLiteral("FolderID"),
                                         QStringLiteral("Description"), QStringLiteral("DateLastModified")};
// The publishing flags of a document's row: publishing runs write them, and
// a save keeps them as stored (it never writes them back).
const QStringList kPublishingColumns{QStringLiteral("IsPublished"), QStringLiteral("IsIncrementalPublish"),
                                     QStringLiteral("LastPublishRevisionNo")};

QString OwnColumnKey(int32_t id, const QString& column)
{
    return QString::number(id) + QLatin1Char('/') + column.toLower();
}

// The icons DocIcon gives where no template says otherwise.
const QString kDataSourceFoodIcon = QStringLiteral("4");
const QString kNotADocumentIcon = QStringLiteral("5");

// A Null where the program needs a number or a flag is the run-time's
// invalid use of Null, which reaches the caller. A name that is Null reads
// as empty: a file with a nameless folder still opens and lists.
QVariant NotNull(const QVariant& value)
{
    if (value.isNull())
        VariantConvert::RaiseRuntimeError(ErrNo::InvalidUseOfNull);
    return value;
}

// The leading part of a text made of the characters of a plain number, and
// the rest.
void SplitLeadingNumber(const QString& text, QString& number, QString& rest)
{
    static const QString digits = QStringLiteral("1234567890.");
    qsizetype at = 0;
    while (at < text.size() && digits.contains(text.at(at)))
        ++at;
    number = text.left(at);
    rest = text.mid(at);
}

}  // namespace

bool DBClass::SeekDocument(int32_t id)
{
    WER::Assert(m_documentsRS != nullptr, QStringLiteral("DBC823478347"));
    m_documentsRS->SeekRow(QStringLiteral("="), id);
    return !m_documentsRS->NoMatch();
}

std::optional<QVariant> DBClass::FirstValue(const QString& sql, const QString& column, int32_t id)
{
    const auto rs = Connection().OpenRecordset(sql, DAOConst::dbOpenDynaset, false, {id});
    std::optional<QVariant> value;
    if (!rs->IsEOF())
        value = RecordReads::Value(*rs, column);
    rs->CloseRS();
    return value;
}

QString DBClass::DocName(int32_t id)
{
    DebugMod::Proc trace(6103002);
    if (!SeekDocument(id))
        return QString();
    return RecordReads::Str(*m_documentsRS, QStringLiteral("Name"));
}

void DBClass::SetDocName(int32_t id, const QString& name)
{
    DebugMod::Proc trace(6103003);
    UpdateDocHistory(id);
    // The text is bound: a quote in it is part of the name, never of the
    // statement. A renamed document is a changed one: its date says so, and
    // every list that shows it reads it again.
    const QDateTime stamp = Clock::Current();
    Connection().Execute(QStringLiteral("UPDATE Documents SET Name=?, DateLastModified=? WHERE ID=?;"),
                         {name, stamp, id});
    NoteOwnStamp(id, stamp);
    NoteOwnColumn(id, QStringLiteral("Name"), name);
    if (m_documentsRS)
        m_documentsRS->Requery();
    MarkDatabaseChanged();
    AppEvents::Instance().AdviseDocumentChanged(m_path, id);
}

void DBClass::NoteOwnColumn(int32_t id, const QString& column, const QVariant& value)
{
    m_ownColumns.insert(OwnColumnKey(id, column), value);
}

bool DBClass::IsOwnColumn(int32_t id, const QString& column, const QVariant& value) const
{
    const auto own = m_ownColumns.constFind(OwnColumnKey(id, column));
    return own != m_ownColumns.cend() && own->toString() == value.toString();
}

bool DBClass::IsOwnStamp(int32_t id, const QDateTime& stamp) const
{
    const auto own = m_ownStamps.constFind(id);
    // Stored to the second.
    return own != m_ownStamps.cend() && qAbs(own->msecsTo(stamp)) < 1000;
}

QByteArray DBClass::DocumentRowsDigest(int32_t id)
{
    EngineConnection* engine = Connection().Connection();
    if (!engine || !Connection().ThisDAODatabase())
        return SlowDocumentRowsDigest(id);
    // One pass over the stored rows, read straight from the engine: each
    // row hashed from its columns' stored values under two seeds, and the
    // rows' hashes summed, so that their order counts for nothing.
    RowDigest::Sums sums;
    const auto digestTable = [&](const char* table, const char* key, quint64 tableSeed) {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QLatin1String(table), QLatin1String(key));
        sqlite3_stmt* statement = nullptr;
        // An older file may lack a child table: it holds none of the rows.
        try {
            statement = engine->PrepareKept(sql, DaoErr::SourceDatabase);
        } catch (const KvError&) {
            return false;
        }
        sqlite3_bind_int64(statement, 1, id);
        const bool isDocumentsRow = std::strcmp(table, "Documents") == 0;
        const int columns = sqlite3_column_count(statement);
        std::vector<bool> left(size_t(columns), false);
        if (isDocumentsRow)
            for (int i = 0; i < columns; ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
                left[size_t(i)] = kColumnsWrittenInPlace.contains(name, Qt::CaseInsensitive) ||
                                  kPublishingColumns.contains(name, Qt::CaseInsensitive);
            }
        bool any = false;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            any = true;
            sums.AddRow(statement, tableSeed, &left);
        }
        engine->EndStatement(statement);
        return any;
    };
    if (!digestTable("Documents", "ID", 1))
        return {};
    quint64 seed = 2;
    for (const DocumentTables::ChildTable& t : DocumentTables::kChildTables)
        digestTable(t.table, t.key, seed++);
    return sums.Bytes();
}

QByteArray DBClass::SlowDocumentRowsDigest(int32_t id)
{
    if (!DocumentExistsNow(id))
        return {};
    QList<QByteArray> rows = DigestedRows(QStringLiteral("Documents"), QStringLiteral("ID"), id);
    for (const DocumentTables::ChildTable& t : DocumentTables::kChildTables)
        rows += DigestedRows(QLatin1String(t.table), QLatin1String(t.key), id);
    std::sort(rows.begin(), rows.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& row : rows)
        hash.addData(row);
    return hash.result();
}

bool DBClass::DocumentExistsNow(int32_t id)
{
    const auto rs =
        m_db->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE ID=?;"), DAOConst::dbOpenSnapshot, false, {id});
    const bool exists = !rs->IsEOF();
    rs->CloseRS();
    return exists;
}

QList<QByteArray> DBClass::DigestedRows(const QString& table, const QString& key, int32_t id)
{
    QList<QByteArray> rows;
    // An older file may lack a child table: it holds none of the rows.
    if (!GlobalDBFunctions::TableExists(*m_db, table))
        return rows;
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2=?;").arg(table, key),
                                        DAOConst::dbOpenSnapshot, false, {id});
    const bool isDocumentsRow = table == QLatin1String("Documents");
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QByteArray row;
        QDataStream out(&row, QIODevice::WriteOnly);
        out << table;
        const MyFields fields = rs->Fields();
        for (int16_t i = 0; i < fields.Count(); ++i) {
            const MyField field = fields.Item(i);
            if (isDocumentsRow && (kColumnsWrittenInPlace.contains(field.name(), Qt::CaseInsensitive) ||
                                   kPublishingColumns.contains(field.name(), Qt::CaseInsensitive)))
                continue;
            out << field.name() << field.value();
        }
        rows.append(QCryptographicHash::hash(row, QCryptographicHash::Sha256));
    }
    rs->CloseRS();
    return rows;
}

QString DBClass::DocDescription(int32_t id)
{
    DebugMod::Proc trace(6103004);
    if (!SeekDocument(id))
        return QString();
    return RecordReads::Str(*m_documentsRS, QStringLiteral("Description"));
}

void DBClass::SetDocDescription(int32_t id, const QString& description)
{
    DebugMod::Proc trace(6103005);
    UpdateDocHistory(id);
    Connection().Execute(QStringLiteral("UPDATE Documents SET Description=? WHERE ID=?;"), {description, id});
    NoteOwnColumn(id, QStringLiteral("Description"), description);
}

QString DBClass::DocIngredientGroups(int32_t id)
{
    DebugMod::Proc trace(6103006);
    // The calculation asks once for every food it calculates whole, and reads
    // every other value of a document from the documents' record cache: so
    // does this, rather than a query a document.
    DocCalcRows& documents = DocumentsCache();
    int32_t first = -1;
    int32_t count = 0;
    int32_t last = -1;
    documents.FindStart(id, first, count, last);
    return first < 0 ? QString() : GlobalX::NullToEmpty(documents.value(first, QStringLiteral("IngredientGroups")));
}

int16_t DBClass::doctype(int32_t id)
{
    DebugMod::Proc trace(6103007);
    if (!SeekDocument(id))
        return -1;
    const QVariant kind = m_documentsRS->FValue(QStringLiteral("DocType"));
    if (!kind.isNull())
        return VariantConvert::ToInteger(kind);
    // A document of an older file may hold no kind: it has its template's,
    // as it takes that kind when it opens; 0 when the template holds none.
    const QVariant templateId = m_documentsRS->FValue(QStringLiteral("BasedOnTemplateID"));
    if (!VariantConvert::IsNumeric(templateId) || VariantConvert::ToLong(templateId) == id ||
        !SeekDocument(VariantConvert::ToLong(templateId)))
        return 0;
    const QVariant templateKind = m_documentsRS->FValue(QStringLiteral("DocType"));
    return templateKind.isNull() ? 0 : VariantConvert::ToInteger(templateKind);
}

QString DBClass::DocIcon(const QString& foodKey)
{
    DebugMod::Proc trace(6103008);
    if (foodKey.contains(QLatin1Char(':')))
        return kDataSourceFoodIcon;
    if (!VariantConvert::IsNumeric(foodKey))
        return kNotADocumentIcon;
    if (!SeekDocument(VariantConvert::ToLong(foodKey)))
        return kDataSourceFoodIcon;
    const QVariant templateId = m_documentsRS->FValue(QStringLiteral("BasedOnTemplateID"));
    if (templateId.isNull())
        return kDataSourceFoodIcon;
    WER::Assert(VariantConvert::IsNumeric(templateId), QStringLiteral("DBC9849384"));
    WER::Assert(SeekDocument(VariantConvert::ToLong(templateId)), QStringLiteral("DBC87383"));
    return QString::number(VariantConvert::ToInteger(NotNull(m_documentsRS->FValue(QStringLiteral("Icon")))));
}

QString DBClass::DocUserId(int32_t id)
{
    DebugMod::Proc trace(6103009);
    const auto value = FirstValue(QStringLiteral("SELECT SourceId FROM Documents WHERE ID=?;"), QStringLiteral("SourceId"), id);
    return value ? value->toString() : QString();
}

QString DBClass::DocUserId2(int32_t id)
{
    DebugMod::Proc trace(6103010);
    const auto value = FirstValue(QStringLiteral("SELECT SourceId2 FROM Documents WHERE ID=?;"), QStringLiteral("SourceId2"), id);
    return value ? value->toString() : QString();
}

int16_t DBClass::DocRecallPass(int32_t id)
{
    DebugMod::Proc trace(6103011);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT Recallpass FROM Documents WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {id});
    int16_t pass = 0;
    if (!rs->IsEOF())
        pass = static_cast<int16_t>(
            qAbs(GlobalDBFunctions::ReadIntField(rs->Fields().Item(QStringLiteral("Recallpass")), 0)));
    rs->CloseRS();
    return pass;
}

int32_t DBClass::DocFolderId(int32_t id)
{
    DebugMod::Proc trace(6103012);
    const auto folder =
        FirstValue(QStringLiteral("SELECT FolderId FROM Documents WHERE ID=?;"), QStringLiteral("FolderId"), id);
    return folder ? VariantConvert::ToLong(NotNull(*folder)) : -1;
}

void DBClass::SetDocFolderId(int32_t docId, int32_t folderId)
{
    DebugMod::Proc trace(6103013);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT FolderId FROM Documents WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {docId});
    if (rs->IsEOF()) {
        rs->CloseRS();
        WER::FatalError(QStringLiteral("DBC92839821"), true);
        return;
    }
    EditRecord(*rs);
    RecordReads::SetValue(*rs, QStringLiteral("FolderId"), folderId);
    UpdateRecord(*rs);
    rs->CloseRS();
    NoteOwnColumn(docId, QStringLiteral("FolderID"), folderId);
}

int16_t DBClass::GetDocIcon(int32_t id)
{
    DebugMod::Proc trace(6103014);
    const auto icon = FirstValue(QStringLiteral("SELECT Icon FROM Documents WHERE ID=?;"), QStringLiteral("Icon"), id);
    return icon ? VariantConvert::ToInteger(NotNull(*icon)) : -1;
}

QString DBClass::FolderName(int32_t folderId)
{
    DebugMod::Proc trace(6103015);
    const auto name = FirstValue(QStringLiteral("SELECT Name FROM Folders WHERE ID=?;"), QStringLiteral("Name"), folderId);
    return name ? name->toString() : QStringLiteral("?");
}

bool DBClass::FolderIsPublished(int32_t folderId)
{
    DebugMod::Proc trace(6103016);
    const auto flag = FirstValue(QStringLiteral("SELECT IsPublished FROM Folders WHERE ID=?;"),
                                 QStringLiteral("IsPublished"), folderId);
    return flag && VariantConvert::ToBoolean(NotNull(*flag));
}

bool DBClass::FolderIsPublishedForLabels(int32_t folderId)
{
    DebugMod::Proc trace(6103017);
    const auto flag = FirstValue(QStringLiteral("SELECT IsPublishedForLabels FROM Folders WHERE ID=?;"),
                                 QStringLiteral("IsPublishedForLabels"), folderId);
    return flag && VariantConvert::ToBoolean(NotNull(*flag));
}

void DBClass::SetFolderIsPublished(int32_t folderId, bool value)
{
    DebugMod::Proc trace(6103018);
    SetFolderFlag(folderId, QStringLiteral("IsPublished"), value);
}

void DBClass::SetFolderIsPublishedForLabels(int32_t folderId, bool value)
{
    DebugMod::Proc trace(6103019);
    SetFolderFlag(folderId, QStringLiteral("IsPublishedForLabels"), value);
}

void DBClass::SetFolderFlag(int32_t folderId, const QString& column, bool value)
{
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {folderId});
    if (!rs->IsEOF()) {
        EditRecord(*rs);
        RecordReads::SetBool(*rs, column, value);
        UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// ---- Food keys and paths -----------------------------------------------------------

bool DBClass::IsDatabaseFoodId(const QString& foodKey)
{
    return !foodKey.contains(QLatin1Char(':'));
}

bool DBClass::FoodExists(const QString& foodKey)
{
    DebugMod::Proc trace(6103020);
    if (!IsDatabaseFoodId(foodKey))
        return Server::Instance().FoodExists(foodKey);
    WER::Assert(VariantConvert::IsNumeric(foodKey), QStringLiteral("DBC981-") + foodKey);
    return DocExists(VariantConvert::ToLong(foodKey));
}

QString DBClass::NutrientCacheFilePath() const
{
    DebugMod::Proc trace(6103021);
    if (m_db && IsSQLServerDatabase())
        WER::FatalError(QStringLiteral("DBC247236321"), true);
    return DatabaseLocation() + QLatin1Char('/') + DatabaseName() + QStringLiteral(".TMP");
}

// ---- Members kept for callers outside the program's own code ------------------------

void DBClass::ParseAmountAndUnit(const QString& text, float& amount, QString& rest)
{
    QString number;
    SplitLeadingNumber(text, number, rest);
    amount = CalcFunctions::VarToAmount(number);
    rest = VariantConvert::Trim(rest);
}

void DBClass::SplitAmountAndUnit(const QString& text, QString& number, QString& rest)
{
    SplitLeadingNumber(text, number, rest);
    number = VariantConvert::Trim(number);
    rest = VariantConvert::Trim(rest);
}

float DBClass::LookupNamedValue(const QStringList& names, const QVector<float>& values, const QString& name)
{
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return values.at(i);
    return CalcFunctions::kUnknown;
}

void DBClass::UnsupportedOperation()
{
    WER::Assert(false, QStringLiteral("FDRDRV9898099"));
    Err::Raise(ErrNo::InvalidCall, QStringLiteral("DBClass"), QStringLiteral("This operation is not supported."));
}
