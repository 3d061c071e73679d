// Checks of database files and paths, the schema version and its rules,
// and the kind of the open connection.

#include "data/DBClass.h"
#include "data/SchemaVersion.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClassSchema.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyProperties.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The tables every food database has; the first is tested twice, as the
// open always has.
const std::array<QString, 7> kRequiredTables = {
    QStringLiteral("Properties"), QStringLiteral("Documents"),    QStringLiteral("DocFoods"),
    QStringLiteral("DocNutrients"), QStringLiteral("DocMeasures"), QStringLiteral("Folders"),
    QStringLiteral("Properties")};

const QString kVersionField = QStringLiteral("DBVersion");
const QString kOldVersionField = QStringLiteral("ID");
using DBClassSchema::kStatusField;
// The engine's answer for a database property that is not there.
constexpr int kPropertyNotFound = 3270;


// The application edition the Properties row stores; 0 when unset. A file
// asked about is anybody's: a field of another type, or a value that is no
// whole number, is read as unset rather than met by the type's assertion.
int32_t EditionOf(MyDatabase& db)
{
    const auto rs = db.OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBP897897"));
    int32_t edition = 0;
    if (GlobalDBFunctions::RecordsetFieldExists(*rs, kStatusField)) {
        const QVariant value = rs->FValue(kStatusField);
        bool whole = false;
        const int stored = value.isNull() ? 0 : value.toString().trimmed().toInt(&whole);
        edition = whole ? std::max<int32_t>(0, stored) : 0;
    }
    rs->CloseRS();
    return edition;
}

// The Properties fields the program reads with a read of their type, and
// the types such a read takes.
const std::vector<std::pair<QString, std::vector<int>>>& TypedPropertiesFields()
{
    static const std::vector<std::pair<QString, std::vector<int>>> fields = {
        {kStatusField, {DaoType::Integer}},
        {QStringLiteral("IsCreateLocalDocsFromFoods"), {DaoType::Boolean}},
        {QStringLiteral("DefaultLocalDocFolder"), {DaoType::Long}},
        {QStringLiteral("DefaultLocalDocTemplate"), {DaoType::Long}},
        {QStringLiteral("Description"), {DaoType::Text, DaoType::Memo}},
    };
    return fields;
}

// A file opened for a question and closed again.
class ClosingDatabase
{
public:
    explicit ClosingDatabase(std::shared_ptr<MyDatabase> db) : m_db(std::move(db)) {}
    ~ClosingDatabase()
    {
        if (m_db)
            Err::Trap([this] { m_db->CloseDB(); });
    }
    ClosingDatabase(const ClosingDatabase&) = delete;
    ClosingDatabase& operator=(const ClosingDatabase&) = delete;
    MyDatabase* get() const { return m_db.get(); }
    MyDatabase& operator*() const { return *m_db; }

private:
    std::shared_ptr<MyDatabase> m_db;
};

}  // namespace

bool DBClass::IsValidDatabasePath(const QString& path) const
{
    DebugMod::Proc trace(5103001);
    return MainModule::IsURL(path) || GlobalX::IsServerPath(path) || GlobalX::FileExists(path);
}

bool DBClass::HasRequiredTables(MyDatabase* db) const
{
    DebugMod::Proc trace(5103002);
    return db && IsFoodDatabase(*db);
}

bool DBClass::IsFoodDatabase(MyDatabase& db)
{
    QStringList names;
    if (!Err::Trap([&db, &names] { names = db.TableDefs().Names(); })) {
        // Another program holding the file is no missing table: the busy
        // answer goes to the caller, which says the file is in use.
        const Err::Info error = Err::Current();
        if (DaoErr::IsFileBusy(error.number))
            Err::Raise(error.number, error.source, error.description);
        return false;
    }
    bool answer = true;
    for (const QString& name : kRequiredTables)
        answer = names.contains(name, Qt::CaseInsensitive) && answer;
    return answer;
}

QString DBClass::NotAKalorvaneDatabase(const QString& path)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" is not a Kalorvane database.");
}

QString DBClass::NotAValidKalorvaneDatabase(const QString& path)
{
    return QStringLiteral("The file ") + path +
           QStringLiteral(" does not appear to be a valid Kalorvane database or is corrupt.");
}

QString DBClass::TemplateRefusal(const QString& path)
{
    DebugMod::Proc trace(5103009);
    const QString notATemplate = QStringLiteral("The file ") + path + QStringLiteral(" is not a database template: ");
    if (const QString kind = GlobalX::NonFileKind(path); !kind.isEmpty())
        return GlobalX::NotAFileSentence(path, kind, QStringLiteral("database template"));
    if (!GlobalX::FileExists(path))
        return QStringLiteral("The template ") + path + QStringLiteral(" does not exist.");
    QFile file(GlobalX::FileSystemPath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("The template ") + path + QStringLiteral(" cannot be read (") + file.errorString() +
               QStringLiteral(").");
    const bool empty = file.size() == 0;
    file.close();
    if (empty)
        return notATemplate + QStringLiteral("it is empty.");
    if (EngineConnection::IsJetFile(path))
        return notATemplate + QStringLiteral("it is an Access database made by another program.");
    if (!DAODBEngine::IsDatabaseFile(path))
        return notATemplate + QStringLiteral("it is not a Kalorvane database file.");
    int32_t number = 0;
    if (const QString problem = DAODBEngine::CheckDatabaseFile(path, number); number != 0)
        return DaoErr::IsDamagedFile(number) ? QStringLiteral("The template ") + path +
                                                   QStringLiteral(" is damaged and cannot be used: ") + problem
                                             : QStringLiteral("The template ") + path +
                                                   QStringLiteral(" cannot be read: ") + problem;
    const ClosingDatabase db(DAODBEngine::OpenDatabase(path, false, true, false, true, false));
    if (!db.get())
        return QStringLiteral("The template ") + path + QStringLiteral(" cannot be opened: ") +
               DAODBEngine::LastErrorDescription();
    // A file of the engine's made by another program has other tables, or
    // lacks the rows a food database starts with.
    bool whole = false;
    int32_t version = 0;
    int32_t edition = 0;
    Err::Trap([&] {
        whole = IsFoodDatabase(*db) && MeetsInvariants(*db) && PropertiesDamage(*db, path).isEmpty();
        if (whole) {
            version = SchemaVersion::Of(*db);
            edition = EditionOf(*db);
        }
    });
    if (!whole || version <= 0)
        return notATemplate + QStringLiteral("it lacks the tables or rows of a Kalorvane food database.");
    // Later for its own kind: a standard database of the labelling kind's
    // version is a later version's file.
    if (version > (edition == LabellingEdition ? CurrentVersionEdition3 : CurrentVersion))
        return QStringLiteral("The template ") + path +
               QStringLiteral(" was created by a more recent version of Kalorvane, which this version cannot use.");
    return QString();
}

namespace {

// The schema version and edition of a file, read only; both 0 where the
// file cannot be opened or has no Properties row to read.
struct FileVersion {
    int32_t version = 0;
    int32_t edition = 0;
    // The sentence of a food database whose version cannot be read.
    QString damage;
};

// name: how the sentence of damage names the file.
FileVersion VersionOfFile(const QString& path, const QString& name)
{
    FileVersion found;
    if (!DAODBEngine::IsDatabaseFile(path))
        return found;
    const ClosingDatabase db(DAODBEngine::OpenDatabase(path, false, true, false, true, false));
    if (!db.get())
        return found;
    // Another program's file has no Properties table, a damaged one may have
    // no row or no version in it: neither is asked further.
    Err::Trap([&] {
        if (!DBClass::IsFoodDatabase(*db))
            return;
        found.damage = DBClass::PropertiesDamage(*db, name);
        if (!found.damage.isEmpty())
            return;
        found.version = SchemaVersion::Of(*db);
        found.edition = EditionOf(*db);
    });
    return found;
}

}  // namespace

QString DBClass::PropertiesDamage(MyDatabase& db, const QString& path)
{
    DebugMod::Proc trace(5103012);
    const auto rs = db.OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    const bool noRow = rs->IsEOF();
    rs->CloseRS();
    if (noRow)
        return QStringLiteral("The database ") + path +
               QStringLiteral(" is damaged: its Properties table has no row, so its version cannot be read.");
    // Versions 1 to 5 keep their number in ID; the upgrade to 6 moves it to
    // DBVersion, which never holds a lower one.
    const MyFields fields = db.TableDefs().Item(QStringLiteral("Properties")).Fields();
    const bool moved = fields.Exists(kVersionField);
    const std::optional<int32_t> version = SchemaVersion::Stored(db);
    if (!version || *version <= 0 || (moved ? *version < 6 : *version > 5))
        return QStringLiteral("The database ") + path +
               QStringLiteral(" is damaged: its Properties row holds no valid version number.");
    // The fields the program reads by their type: a table another program
    // made again without the types holds values no read may take. A later
    // version's file may store them otherwise: it is that version's.
    if (*version > (EditionOf(db) == LabellingEdition ? CurrentVersionEdition3 : CurrentVersion))
        return QString();
    for (const auto& [name, types] : TypedPropertiesFields()) {
        if (!fields.Exists(name))
            continue;
        const int type = fields.Item(name).ftype();
        if (std::find(types.begin(), types.end(), type) == types.end())
            return QStringLiteral("The database ") + path + QStringLiteral(" is damaged: its Properties field ") + name +
                   QStringLiteral(" is not of the type this program stores there.");
    }
    return QString();
}

QString DBClass::FoodDatabaseRefusal(MyDatabase& db, const QString& path)
{
    DebugMod::Proc trace(5103013);
    QString refusal;
    // Damage the engine meets on the way is the callers' own page check to tell.
    Err::Trap([&] {
        if (!IsFoodDatabase(db)) {
            refusal = NotAValidKalorvaneDatabase(path);
            return;
        }
        refusal = PropertiesDamage(db, path);
    });
    return refusal;
}

QString DBClass::FoodDatabaseFileRefusal(const QString& path)
{
    DebugMod::Proc trace(5103014);
    if (!DAODBEngine::IsDatabaseFile(path))
        return NotAKalorvaneDatabase(path);
    const ClosingDatabase db(DAODBEngine::OpenDatabase(path, false, true, false, true, false));
    return db.get() ? FoodDatabaseRefusal(*db, path) : QString();
}

int32_t DBClass::EditionAsUpgraded(const QString& path)
{
    DebugMod::Proc trace(5103016);
    if (!DAODBEngine::IsDatabaseFile(path))
        return 0;
    const ClosingDatabase db(DAODBEngine::OpenDatabase(path, false, true, false, true, false));
    if (!db.get())
        return 0;
    int32_t edition = 0;
    Err::Trap([&] {
        if (!IsFoodDatabase(*db) || !PropertiesDamage(*db, path).isEmpty())
            return;
        edition = EditionOf(*db);
        if (edition != 0)
            return;
        // As the upgrade gives a kind when it reaches version 6, and the open
        // to a later file without one.
        if (SchemaVersion::Of(*db) < 5) {
            edition = 4;
        } else if (MainModule::IsMenuvale()) {
            edition = 1;
        } else {
            const MyFields fields = db.get()->TableDefs().Item(QStringLiteral("Properties")).Fields();
            const bool readable = fields.Exists(QStringLiteral("Description")) && fields.Exists(QStringLiteral("Comment"));
            bool labelling = false;
            if (readable)
                Err::Trap([&] { labelling = HasLabellingContentIn(*db); });
            edition = labelling ? LabellingEdition : 4;
        }
    });
    return edition;
}

bool DBClass::IsEarlierVersionFile(const QString& path)
{
    DebugMod::Proc trace(5103010);
    const FileVersion file = VersionOfFile(path, path);
    return file.version > 0 && file.version < (file.edition == LabellingEdition ? CurrentVersionEdition3 : CurrentVersion);
}

QString DBClass::LaterVersionText(const QString& path)
{
    return QStringLiteral("The database ") + path + QStringLiteral(" was created by a more recent version of Kalorvane.") +
           GlobalX::kCrLf + GlobalX::kCrLf + QStringLiteral("You will need to update your version of Kalorvane to open this database.");
}

bool DBClass::IsLaterVersionFile(const QString& path)
{
    DebugMod::Proc trace(5103011);
    const FileVersion file = VersionOfFile(path, path);
    return file.version > (file.edition == LabellingEdition ? CurrentVersionEdition3 : CurrentVersion);
}

QString DBClass::VersionRefusal(const QString& path, const QString& named)
{
    DebugMod::Proc trace(5103015);
    const QString name = named.isEmpty() ? path : named;
    const FileVersion file = VersionOfFile(path, name);
    if (!file.damage.isEmpty())
        return file.damage;
    return file.version > (file.edition == LabellingEdition ? CurrentVersionEdition3 : CurrentVersion)
               ? LaterVersionText(name)
               : QString();
}

bool DBClass::IsKalorvaneDatabase(const QString& dbpath) const
{
    DebugMod::Proc trace(5103003);
    const ClosingDatabase db(DAODBEngine::OpenDatabase(dbpath, false, false, false, true, false));
    return db.get() && HasRequiredTables(db.get());
}

int32_t DBClass::DBVersion2(const QString& dbpath) const
{
    DebugMod::Proc trace(5103004);
    const ClosingDatabase db(DAODBEngine::OpenDatabase(dbpath, false, false, false, true, true));
    WER::Assert(db.get() != nullptr, QStringLiteral("DBC8734873498"));
    return SchemaVersion::Of(*db);
}

int32_t DBClass::DatabaseApplicationEdition2(const QString& dbpath) const
{
    DebugMod::Proc trace(5103005);
    const ClosingDatabase db(DAODBEngine::OpenDatabase(dbpath, false, false, false, true, true));
    WER::Assert(db.get() != nullptr, QStringLiteral("DBC873487343"));
    return EditionOf(*db);
}

bool DBClass::IsVersion2Or3Database(const QString& dbpath) const
{
    return DBVersion2(dbpath) < 6;
}

void DBClass::SetConnectionString(const QString& text)
{
    WER::Assert(!m_db, QStringLiteral("DBC4872387"));
    m_connectionString = text;
}

bool DBClass::IsSQLServerDatabase() const { return Connection().IsSQLServerDatabase(); }
bool DBClass::IsAccessDatabase() const { return Connection().IsAccessDatabase(); }
bool DBClass::IsSqlServerCompactDatabase() const { return Connection().IsSqlServerCompactDatabase(); }
bool DBClass::IsWebDatabase() const { return Connection().IsWebDatabase(); }
bool DBClass::CanCompactDatabase() const { return Connection().CanCompactDatabase(); }
bool DBClass::CanBackupDatabase() const { return Connection().CanBackupDatabase(); }

bool DBClass::istemplate() const
{
    if (m_db && m_db->IsSQLServerDatabase())
        return false;
    return GlobalX::GetFileExtension(m_path).compare(QLatin1String("KVT"), Qt::CaseInsensitive) == 0;
}

int32_t DBClass::ReadSchemaVersion(MyDatabase* db) const
{
    DebugMod::Proc trace(5103006);
    // The upgrade passes its working copy, which is then the connection.
    Q_UNUSED(db);
    return SchemaVersion::Of(Connection());
}

void DBClass::WriteSchemaVersion(MyDatabase& db, int16_t version)
{
    DebugMod::Proc trace(5103007);
    MyTableDef properties;
    const bool found = GetTableDef(db, QStringLiteral("Properties"), properties);
    WER::Assert(found, QStringLiteral("DBC983984"));
    QString fieldName = kVersionField;
    QString sql = QStringLiteral("UPDATE Properties SET DBVersion=%1;").arg(version);
    if (!properties.Fields().Exists(kVersionField)) {
        WER::Assert(properties.Fields().Exists(kOldVersionField), QStringLiteral("DBC56655"));
        fieldName = kOldVersionField;
        sql = QStringLiteral("UPDATE Properties SET Id=%1;").arg(version);
    }
    MyField field = properties.Fields().Item(fieldName);
    field.SetValidationRule(QString());
    Execute(sql);
    properties.Fields().Item(fieldName).SetValidationRule(QStringLiteral("=") + QString::number(version));
}

bool DBClass::GetTableDef(MyDatabase& db, const QString& name, MyTableDef& tabledef) const
{
    MyTableDefs tables = db.TableDefs();
    if (!tables.Exists(name))
        return false;
    tabledef = tables.Item(name);
    return true;
}

int32_t DBClass::CurrentSchemaVersion()
{
    return DatabaseApplicationEdition() == LabellingEdition ? CurrentVersionEdition3 : CurrentVersion;
}

bool DBClass::IsCurrentSchemaVersion()
{
    const int32_t current = CurrentSchemaVersion();
    return ReadSchemaVersion() == current;
}

bool DBClass::IsNewerSchemaVersion()
{
    const int32_t current = CurrentSchemaVersion();
    return ReadSchemaVersion() > current;
}

bool DBClass::IsNonReplicableDatabase(MyDatabase& db) const
{
    DebugMod::Proc trace(5103008);
    WER::Assert(false, QStringLiteral("DBC98981"));
    bool answer = false;
    if (Err::Trap([&db] { db.Properties().Item(QStringLiteral("Replicable")); })) {
        WER::Assert(false, QStringLiteral("DBCC897897"));
        return false;
    }
    const Err::Info error = Err::Current();
    if (error.number == kPropertyNotFound)
        answer = true;
    else
        WER::Assert(false, QStringLiteral("DBCC76-") + error.description);
    return answer;
}

QString DBClass::StandardTemplatePath() const
{
    return GlobalX::GetTemplatesFolder() + QStringLiteral("/australia - standard.kvt");
}

int32_t SchemaVersion::Of(MyDatabase& db)
{
    const auto rs = db.OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBP897897"));
    const QVariant value = GlobalDBFunctions::RecordsetFieldExists(*rs, kVersionField) ? rs->FValue(kVersionField)
                                                                                       : rs->FValue(QStringLiteral("id"));
    rs->CloseRS();
    if (value.isNull())
        Err::Raise(94, QStringLiteral("DBClass"), QStringLiteral("Invalid use of Null (the schema version)."));
    return value.toInt();
}

std::optional<int32_t> SchemaVersion::Stored(MyDatabase& db)
{
    const auto rs = db.OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    QVariant value;
    // A Properties table with neither field holds no version either.
    if (!rs->IsEOF()) {
        if (GlobalDBFunctions::RecordsetFieldExists(*rs, kVersionField))
            value = rs->FValue(kVersionField);
        else if (GlobalDBFunctions::RecordsetFieldExists(*rs, kOldVersionField))
            value = rs->FValue(kOldVersionField);
    }
    rs->CloseRS();
    bool whole = false;
    const qlonglong number = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&whole);
    if (!whole || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(number);
}
