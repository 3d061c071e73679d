#include "db/MyProperties.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/EngineValues.h"
#include "db/MyDatabase.h"
#include "db/TableDefEngine.h"
#include "db/TableSchema.h"

#include <sqlite3.h>

namespace {

const QString kPropertyTable = QStringLiteral("MSysDbProperties");
// Jet's general sort order.
constexpr int kSortGeneral = 1033;
constexpr int kQueryTimeoutSeconds = 60;

EngineConnection& ConnectionForProperties(const std::shared_ptr<MyDatabase>& db)
{
    if (!db || !db->Connection())
        DaoErr::Raise(DaoErr::ObjectInvalid, DaoErr::SourceProperties);
    return *db->Connection();
}

bool PropertyTableExists(EngineConnection& connection)
{
    sqlite3_stmt* stmt = connection.Prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), DaoErr::SourceProperties);
    EngineValues::Bind(stmt, 1, kPropertyTable);
    const bool exists = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return exists;
}

}  // namespace

MyProperties MyDatabase::Properties()
{
    DebugMod::Proc trace(2101032);
    MyProperties properties;
    properties.Init(shared_from_this());
    return properties;
}

// ---- MyProperties ----------------------------------------------------------------------

void MyProperties::Init(const std::shared_ptr<MyDatabase>& database)
{
    DebugMod::Proc trace(2112001);
    m_database = database;
}

EngineConnection* MyProperties::ThisProperties() const { return m_database ? m_database->Connection() : nullptr; }

QList<MyProperties::Entry> MyProperties::BuiltIns() const
{
    MyDatabase& db = *m_database;
    return {
        {QStringLiteral("Name"), DaoType::Text, QVariant(db.name()), true},
        {QStringLiteral("Connect"), DaoType::Text, QVariant(QString()), true},
        {QStringLiteral("Transactions"), DaoType::Boolean, QVariant(true), true},
        {QStringLiteral("Updatable"), DaoType::Boolean, QVariant(db.Updatable()), true},
        {QStringLiteral("CollatingOrder"), DaoType::Long, QVariant(kSortGeneral), true},
        {QStringLiteral("QueryTimeout"), DaoType::Integer, QVariant(kQueryTimeoutSeconds), true},
        {QStringLiteral("Version"), DaoType::Text, QVariant(db.version()), true},
        {QStringLiteral("RecordsAffected"), DaoType::Long, QVariant(static_cast<int>(db.RecordsAffected())), true},
    };
}

QList<MyProperties::Entry> MyProperties::Appended() const
{
    EngineConnection& connection = ConnectionForProperties(m_database);
    QList<Entry> entries;
    if (!PropertyTableExists(connection))
        return entries;
    sqlite3_stmt* stmt = connection.Prepare(
        QStringLiteral("SELECT \"Name\", \"Type\", \"Value\" FROM \"%1\" ORDER BY rowid").arg(kPropertyTable),
        DaoErr::SourceProperties);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Entry entry;
        entry.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        entry.type = sqlite3_column_int(stmt, 1);
        entry.value = EngineValues::Read(stmt, 2, entry.type);
        entries.append(entry);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        connection.RaiseLast(rc, DaoErr::SourceProperties);
    return entries;
}

std::optional<MyProperties::Entry> MyProperties::Find(const QString& name) const
{
    ConnectionForProperties(m_database);
    for (const QList<Entry>& entries : {BuiltIns(), Appended()})
        for (const Entry& entry : entries)
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
    return std::nullopt;
}

std::optional<MyProperties::Entry> MyProperties::At(int index) const
{
    ConnectionForProperties(m_database);
    const QList<Entry> all = BuiltIns() + Appended();
    if (index < 0 || index >= all.size())
        return std::nullopt;
    return all[index];
}

int16_t MyProperties::Count() const
{
    DebugMod::Proc trace(2112002);
    if (!ThisProperties())
        return 0;
    return static_cast<int16_t>(BuiltIns().size() + Appended().size());
}

MyProperty MyProperties::Item(int index) const
{
    DebugMod::Proc trace(2112003);
    MyProperty property;
    property.Init(*this, QVariant(index));
    return property;
}

MyProperty MyProperties::Item(const QString& name) const
{
    DebugMod::Proc trace(2112004);
    MyProperty property;
    property.Init(*this, QVariant(name));
    return property;
}

bool MyProperties::Exists(const QString& name) const
{
    DebugMod::Proc trace(2112005);
    bool found = false;
    Err::Trap([&] { found = Find(name).has_value(); });
    return found;
}

void MyProperties::Append(const QString& name, int type, const QVariant& value)
{
    DebugMod::Proc trace(2112006);
    ConnectionForProperties(m_database);
    if (name.trimmed().isEmpty())
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceProperties, QStringLiteral("A property needs a name."));
    if (!DaoType::IsValidType(type))
        DaoErr::RaiseText(DaoErr::InvalidFieldType, DaoErr::SourceProperties,
                          QStringLiteral("Invalid data type %1 for the property '%2'.").arg(type).arg(name));
    if (Find(name))
        DaoErr::RaiseText(DaoErr::AlreadyInCollection, DaoErr::SourceProperties,
                          QStringLiteral("Cannot append. A property named '%1' already exists.").arg(name));
    const QVariant stored = DaoType::Coerce(type, value);
    TableSchema::RunAsUnit(*m_database,
                           {QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (\"Name\" TEXT(255) COLLATE NOCASE "
                                           "PRIMARY KEY, \"Type\" SHORT NOT NULL, \"Value\")")
                                .arg(kPropertyTable)});
    m_database->RunEngineSql(
        QStringLiteral("INSERT INTO \"%1\" (\"Name\", \"Type\", \"Value\") VALUES (?1, ?2, ?3)").arg(kPropertyTable),
        {name, type, stored});
}

void MyProperties::Delete(const QString& name)
{
    DebugMod::Proc trace(2112007);
    const std::optional<Entry> entry = Find(name);
    if (!entry)
        DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceProperties,
                          DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (property ") + name +
                              QLatin1Char(')'));
    if (entry->builtIn)
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceProperties,
                          QStringLiteral("The built-in property '%1' cannot be deleted.").arg(entry->name));
    m_database->RunEngineSql(QStringLiteral("DELETE FROM \"%1\" WHERE \"Name\" = ?1").arg(kPropertyTable), {name});
}

// ---- MyProperty -----------------------------------------------------------------------

void MyProperty::Init(const MyProperties& properties, const QVariant& index)
{
    DebugMod::Proc trace(2112101);
    m_properties = properties;
    m_entry.reset();
    if (!properties.ThisProperties())
        return;
    Err::Trap([&] {
        if (index.typeId() == QMetaType::QString)
            m_entry = properties.Find(index.toString());
        else
            m_entry = properties.At(index.toInt());
    });
    Err::Clear();
}

void MyProperty::Init2(const MyProperties& properties, const QString& name)
{
    DebugMod::Proc trace(2112102);
    m_properties = properties;
    m_entry.reset();
    if (properties.ThisProperties())
        m_entry = MyProperties::Entry{name, 0, QVariant(), false};
}

void MyProperty::CheckEntry() const
{
    if (!m_entry)
        RaiseObjectNotSet(DaoErr::SourceProperties);
}

QVariant MyProperty::value() const
{
    DebugMod::Proc trace(2112103);
    const std::shared_ptr<MyDatabase> db = m_properties.Database();
    if (!db || !db->isDAO())
        WER::FatalError(QStringLiteral("MYF82738270099"), true);
    CheckEntry();
    return m_entry->value;
}

QString MyProperty::name() const
{
    DebugMod::Proc trace(2112104);
    CheckEntry();
    return m_entry->name;
}

int MyProperty::type() const
{
    DebugMod::Proc trace(2112105);
    CheckEntry();
    return m_entry->type;
}
