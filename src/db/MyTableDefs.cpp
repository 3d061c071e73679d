/*
 * Lists, creates, renames and deletes the tables of a database, both its own in the "main" schema
 * and those linked from other SQLite files. A link is a row in kLinkTable, which lasts, together
 * with an attached file and sometimes a temporary view, which go with the connection; AttachAll
 * therefore sets these up again from the rows. EngineFor turns a name into a TableDefEngine, the
 * state behind a MyTableDef. Until Append has run, that object only collects fields, indexes and
 * link settings; afterwards Describe reads the table from the file, and changes are written at
 * once.
 */
#include "db/MyTableDefs.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/AccessSql.h"
#include "db/DaoErrors.h"
#include "db/EngineConnection.h"
#include "db/EngineValues.h"
#include "db/MyDatabase.h"
#include "db/MyIndexes.h"
#include "db/TableDefEngine.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>

namespace {

const QString kLinkTable = QStringLiteral("MSysLinkedTables");
constexpr int kNameNotSet = 3281;          // a definition appended before it has a name
constexpr int kNoFields = 3264;            // a table appended without fields
constexpr int kSetOnlyBeforeAppend = 3268;
constexpr int kLinkedDesign = 3611;
const QString& Source() { return DaoErr::SourceDatabase; }

// The reference points into the database object, so it is good only while that object keeps its
// connection.
EngineConnection& ConnectionForTableDefs(const std::shared_ptr<MyDatabase>& db)
{
    if (!db || !db->Connection())
        DaoErr::Raise(DaoErr::ObjectInvalid, Source());
    return *db->Connection();
}

struct Link {
    QString name;
    QString connect;
    QString sourceTableName;
};

// A database that never had a link has no link table, and selecting from it would be an error, not
// an empty result.
bool LinkTableExists(EngineConnection& connection)
{
    sqlite3_stmt* stmt = connection.Prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), Source());
    EngineValues::Bind(stmt, 1, kLinkTable);
    const bool exists = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return exists;
}

QList<Link> ReadLinks(EngineConnection& connection)
{
    QList<Link> links;
    if (!LinkTableExists(connection))
        return links;
    sqlite3_stmt* stmt = connection.Prepare(
        QStringLiteral("SELECT \"Name\", \"Connect\", \"SourceTableName\" FROM \"%1\" ORDER BY \"Name\"").arg(kLinkTable),
        Source());
    // The byte count is passed along, so the text does not depend on a terminating zero. A null
    // column gives a null pointer with length 0 and so an empty string.
    auto text = [stmt](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    };
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        links.append({text(0), text(1), text(2)});
    sqlite3_finalize(stmt);
    // The loop also stops on an error. Without this test a read broken off halfway would pass for
    // a complete, shorter list. The statement is finalized first because RaiseLast leaves the
    // function.
    if (rc != SQLITE_DONE)
        connection.RaiseLast(rc, Source());
    return links;
}

// The pointer leads into the caller's list and must not outlive it. Null means that the name is
// not a link.
const Link* FindLink(const QList<Link>& links, const QString& name)
{
    for (const Link& link : links)
        if (link.name.compare(name, Qt::CaseInsensitive) == 0)
            return &link;
    return nullptr;
}

// Resolves different spellings of a path and symbolic links to one form, so two links to one file
// get the same alias. canonicalFilePath is empty for a missing file, hence the absolute path in
// that case.
QString CanonicalPath(const QString& connect)
{
    const QString path = GlobalX::FileSystemPath(LinkedTables::ConnectPath(connect));
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// One attached schema per linked file, named after its path.
QString AliasFor(const QString& connect)
{
    // Twelve hex digits keep the alias short and free of characters that a path may contain. The
    // digest serves only as a name.
    const QByteArray digest =
        QCryptographicHash::hash(CanonicalPath(connect).toUtf8(), QCryptographicHash::Md5).toHex().left(12);
    return QStringLiteral("kvlink_") + QString::fromLatin1(digest);
}

bool IsAttached(EngineConnection& connection, const QString& alias)
{
    sqlite3_stmt* stmt = connection.Prepare(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = ?1"), Source());
    EngineValues::Bind(stmt, 1, alias);
    const bool attached = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return attached;
}

// Can be called again for the same file: an alias already attached ends the call before the file
// is looked at. RefreshLink has to detach first for this reason.
void Attach(EngineConnection& connection, const QString& connect)
{
    const QString path = LinkedTables::ConnectPath(connect);
    if (path.isEmpty())
        DaoErr::RaiseText(DaoErr::UnsupportedFormat, Source(),
                          QStringLiteral("The link '%1' names no database file (\";DATABASE=<path>\").").arg(connect));
    const QString alias = AliasFor(connect);
    if (IsAttached(connection, alias))
        return;
    // ATTACH would make a new empty file for a missing one.
    if (!QFileInfo(GlobalX::FileSystemPath(path)).isFile())
        DaoErr::Raise(DaoErr::FileNotFound, Source(), path);
    connection.AttachFile(CanonicalPath(connect), alias, Source());
}

void Detach(EngineConnection& connection, const QString& connect)
{
    const QString alias = AliasFor(connect);
    if (IsAttached(connection, alias))
        connection.DetachFile(alias, Source());
}

// Reads the schema of the attached file, so Attach must have run for the same connect string.
void RequireSourceTable(EngineConnection& connection, const QString& connect, const QString& table)
{
    if (!TableSchema::TableNames(connection, AliasFor(connect)).contains(table, Qt::CaseInsensitive))
        DaoErr::Raise(DaoErr::NoSuchTable, Source(), table);
}

// SQLite finds an unqualified table name in attached files too, so a link that keeps its source's
// name needs no view. Names that differ only in case count as the same.
bool IsRenamed(const Link& link) { return link.name.compare(link.sourceTableName, Qt::CaseInsensitive) != 0; }

// A link under a name of its own is read through a view of the
// connection's temporary schema, which goes with the connection.
void CreateReadView(EngineConnection& connection, const Link& link)
{
    // The view has to be temporary, as SQLite lets no view stored in one file refer to another. IF
    // NOT EXISTS keeps an older view of that name, so a changed link needs DropReadView first.
    connection.Run(QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS ") + AccessSql::QuoteName(link.name) +
                       QStringLiteral(" AS SELECT * FROM ") + AccessSql::QuoteName(AliasFor(link.connect)) +
                       QLatin1Char('.') + AccessSql::QuoteName(link.sourceTableName),
                   Source());
}

// The temp prefix keeps the statement away from a view of the same name in the main file.
void DropReadView(EngineConnection& connection, const QString& name)
{
    connection.Run(QStringLiteral("DROP VIEW IF EXISTS temp.") + AccessSql::QuoteName(name), Source());
}

// Looks through the links first, so a link is found before a table of the file itself. The engine
// takes the stored spelling of the name, whatever case the caller used.
std::shared_ptr<TableDefEngine> EngineFor(const std::shared_ptr<MyDatabase>& db, const QString& name)
{
    EngineConnection& connection = ConnectionForTableDefs(db);
    auto engine = std::make_shared<TableDefEngine>();
    engine->db = db;
    engine->appended = true;
    const QList<Link> links = ReadLinks(connection);
    if (const Link* link = FindLink(links, name)) {
        engine->name = link->name;
        engine->connect = link->connect;
        engine->sourceTableName = link->sourceTableName;
        return engine;
    }
    const QStringList tables = TableSchema::TableNames(connection, QStringLiteral("main"));
    qsizetype at = -1;
    for (qsizetype i = 0; i < tables.size() && at < 0; ++i)
        if (tables[i].compare(name, Qt::CaseInsensitive) == 0)
            at = i;
    if (at < 0)
        DaoErr::RaiseText(DaoErr::ItemNotFound, Source(),
                          DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (table ") + name + QLatin1Char(')'));
    engine->name = tables[at];
    return engine;
}

}  // namespace

// ---- The engine object -------------------------------------------------------------

QString TableDefEngine::SchemaName() const
{
    return IsLinked() ? AliasFor(connect) : QStringLiteral("main");
}

// For an appended table the result comes from the file; before that it is put together from the
// pending fields and indexes.
TableSchema::Table TableDefEngine::Describe() const
{
    if (appended) {
        // Every property of every field asks for the whole table: it is read
        // again only when the statements the file holds for it have changed.
        EngineConnection& connection = ConnectionForTableDefs(db);
        const QString schema = SchemaName();
        const QString source = IsLinked() ? sourceTableName : name;
        const QString definition = TableSchema::DefinitionText(connection, schema, source);
        // The kept description counts only for the same connection, schema and definition text. An
        // empty definition is never taken as a match, so the table is then read again.
        Described& last = lastDescribed;
        if (definition.isEmpty() || last.connection != &connection || last.schema != schema ||
            last.definition != definition)
            last = Described{&connection, schema, definition, TableSchema::Read(connection, schema, source)};
        TableSchema::Table table = last.table;
        // A renamed link is described under its own name, not the source's. Only the copy is
        // changed; the kept description stays as it was read.
        table.name = name;
        return table;
    }
    TableSchema::Table table;
    table.name = name;
    for (const auto& field : pendingFields)
        table.columns.append(field->column);
    for (const auto& index : pendingIndexes)
        table.indexes.append(index->Description());
    return table;
}

// Refuses changes to the design of a linked table. A link not yet appended passes, as it exists
// only in memory.
void TableDefEngine::CheckDesignable() const
{
    if (appended && IsLinked())
        DaoErr::RaiseText(kLinkedDesign, Source(),
                          QStringLiteral("Cannot execute data definition statements on linked data sources ('%1' "
                                         "is linked from '%2').")
                              .arg(name, LinkedTables::ConnectPath(connect)));
}

void RaiseObjectNotSet(const QString& source)
{
    Err::Raise(ErrNo::ObjectNotSet, source, QStringLiteral("Object variable or With block variable not set."));
}

// ---- MyDatabase's entry points -------------------------------------------------------

MyTableDefs MyDatabase::TableDefs()
{
    DebugMod::Proc trace(2101030);
    CheckOpen(QStringLiteral("MYD28387213199"));
    MyTableDefs tabledefs;
    // shared_from_this requires that the database is already held by a shared_ptr. The collection
    // then keeps it alive.
    tabledefs.Init(shared_from_this());
    return tabledefs;
}

// The definition starts without a name and not appended, so SetName only stores the name. Nothing
// reaches the file before MyTableDefs::Append.
MyTableDef MyDatabase::CreateTableDef(const QString& name)
{
    DebugMod::Proc trace(2101031);
    CheckOpen(QStringLiteral("MYD28387213188"));
    MyTableDef tabledef;
    tabledef.Init2(TableDefs(), QString());
    if (!name.isEmpty())
        tabledef.SetName(name);
    return tabledef;
}

// ---- MyTableDefs ---------------------------------------------------------------------

void MyTableDefs::Init(const std::shared_ptr<MyDatabase>& db)
{
    DebugMod::Proc trace(2109001);
    m_db = db;
}

// Reads the file anew on each call. The sorted order gives the positions that Item(int) uses, so
// an index can mean another table once one has been added or removed.
QStringList MyTableDefs::Names() const
{
    EngineConnection& connection = ConnectionForTableDefs(m_db);
    QStringList names = TableSchema::TableNames(connection, QStringLiteral("main"));
    for (const Link& link : ReadLinks(connection))
        names << link.name;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

int16_t MyTableDefs::Count() const
{
    DebugMod::Proc trace(2109002);
    return static_cast<int16_t>(Names().size());
}

MyTableDef MyTableDefs::Item(int index) const
{
    DebugMod::Proc trace(2109003);
    MyTableDef tabledef;
    tabledef.Init(*this, index);
    return tabledef;
}

MyTableDef MyTableDefs::Item(const QString& name) const
{
    DebugMod::Proc trace(2109004);
    MyTableDef tabledef;
    tabledef.Init(*this, name);
    return tabledef;
}

MyTableDef MyTableDefs::operator[](int index) const { return Item(index); }

MyTableDef MyTableDefs::operator[](const QString& name) const { return Item(name); }

bool MyTableDefs::Exists(const QString& name) const
{
    DebugMod::Proc trace(2109005);
    bool found = false;
    // A failed read, for instance on a closed database, is trapped and counts as not found.
    Err::Trap([&] { found = Names().contains(name, Qt::CaseInsensitive); });
    return found;
}

// The checks come before the first change, so a definition that is refused stays pending and can
// be corrected and appended again.
void MyTableDefs::Append(const MyTableDef& tabledef)
{
    DebugMod::Proc trace(2109006);
    const std::shared_ptr<TableDefEngine>& engine = tabledef.ThisDAOTableDef();
    if (!engine)
        RaiseObjectNotSet(Source());
    EngineConnection& connection = ConnectionForTableDefs(m_db);
    if (engine->appended)
        DaoErr::RaiseText(DaoErr::InvalidOperation, Source(),
                          QStringLiteral("The table '%1' is already part of the database.").arg(engine->name));
    if (engine->name.isEmpty())
        DaoErr::RaiseText(kNameNotSet, Source(), QStringLiteral("The table definition has no name."));
    if (Names().contains(engine->name, Qt::CaseInsensitive))
        DaoErr::RaiseText(DaoErr::TableExists, Source(), QStringLiteral("Table '%1' already exists.").arg(engine->name));
    engine->db = m_db;
    if (engine->IsLinked()) {
        // Without a source name the link reads the table of its own name in the other file.
        const QString source = engine->sourceTableName.isEmpty() ? engine->name : engine->sourceTableName;
        // The file is attached and the source table looked up before the link is recorded, so a
        // link that cannot be opened leaves no row behind.
        Attach(connection, engine->connect);
        RequireSourceTable(connection, engine->connect, source);
        const Link link{engine->name, engine->connect, source};
        if (IsRenamed(link))
            CreateReadView(connection, link);
        // The link table is created with the first link and left alone after that. NOCASE on its
        // key makes names that differ only in case collide.
        TableSchema::RunAsUnit(
            *m_db, {QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (\"Name\" TEXT(255) COLLATE NOCASE PRIMARY KEY, "
                                   "\"Connect\" LONGTEXT, \"SourceTableName\" TEXT(255))")
                        .arg(kLinkTable)});
        m_db->RunEngineSql(QStringLiteral("INSERT INTO \"%1\" (\"Name\", \"Connect\", \"SourceTableName\") "
                                          "VALUES (?1, ?2, ?3)")
                               .arg(kLinkTable),
                           {engine->name, engine->connect, source});
        engine->sourceTableName = source;
        engine->appended = true;
        return;
    }
    if (engine->pendingFields.empty())
        DaoErr::RaiseText(kNoFields, Source(),
                          QStringLiteral("No field defined--cannot append the table '%1'.").arg(engine->name));
    // Describe must run while appended is still false; it would otherwise look in the file for a
    // table that is not there yet.
    TableSchema::Create(*m_db, engine->Describe());
    engine->appended = true;
    for (const auto& field : engine->pendingFields) {
        // The fields are switched to live before the pending list is emptied. From here on the
        // file holds the definition, and liveName records the column's name in it.
        field->state = FieldEngine::State::Live;
        field->liveName = field->column.name;
    }
    engine->pendingFields.clear();
    for (const auto& index : engine->pendingIndexes)
        index->MarkAppended();
    engine->pendingIndexes.clear();
}

void MyTableDefs::Delete(const QString& name)
{
    DebugMod::Proc trace(2109007);
    const std::shared_ptr<TableDefEngine> engine = EngineFor(m_db, name);
    if (!engine->IsLinked()) {
        TableSchema::Drop(*m_db, engine->name);
        return;
    }
    // Removes the link only; the table in the other file is untouched. The row goes first, so that
    // ReadLinks below returns the links that remain.
    m_db->RunEngineSql(QStringLiteral("DELETE FROM \"%1\" WHERE \"Name\" = ?1").arg(kLinkTable), {engine->name});
    EngineConnection& connection = ConnectionForTableDefs(m_db);
    DropReadView(connection, engine->name);
    const QString alias = AliasFor(engine->connect);
    // Several links may share one attached file. It is let go only when no remaining link leads to
    // the same alias.
    for (const Link& link : ReadLinks(connection))
        if (AliasFor(link.connect) == alias)
            return;
    // The file stays attached while a transaction is open; it goes at the next open.
    Err::Trap([&] { Detach(connection, engine->connect); });
}

// The pointer still belongs to the database; it is null when there is none.
EngineConnection* MyTableDefs::ThisDAOTableDefs() const { return m_db ? m_db->Connection() : nullptr; }

// ---- MyTableDef ----------------------------------------------------------------------

MyTableDef::MyTableDef(const MyTableDefs& tabledefs, std::shared_ptr<TableDefEngine> def)
    : m_tabledefs(tabledefs), m_def(std::move(def))
{
}

void MyTableDef::Init(const MyTableDefs& tabledefs, int index)
{
    DebugMod::Proc trace(2109101);
    m_tabledefs = tabledefs;
    // The index is turned into a name through one reading of the list, and EngineFor then looks
    // that name up again.
    const QStringList names = tabledefs.Names();
    if (index < 0 || index >= names.size())
        DaoErr::Raise(DaoErr::ItemNotFound, Source());
    m_def = EngineFor(tabledefs.Database(), names[index]);
}

void MyTableDef::Init(const MyTableDefs& tabledefs, const QString& name)
{
    DebugMod::Proc trace(2109102);
    m_tabledefs = tabledefs;
    m_def = EngineFor(tabledefs.Database(), name);
}

// Makes a new definition in memory and does not look the name up, unlike the two Init methods,
// which need an existing table.
void MyTableDef::Init2(const MyTableDefs& tabledefs, const QString& name)
{
    DebugMod::Proc trace(2109103);
    m_tabledefs = tabledefs;
    m_def = std::make_shared<TableDefEngine>();
    m_def->db = tabledefs.Database();
    m_def->name = name;
}

void MyTableDef::CheckEngine() const
{
    if (!m_def)
        RaiseObjectNotSet(Source());
}

MyFields MyTableDef::Fields() const
{
    DebugMod::Proc trace(2109104);
    MyFields fields;
    fields.Init(*this);
    return fields;
}

void MyTableDef::RefreshLink()
{
    DebugMod::Proc trace(2109105);
    CheckEngine();
    if (!m_def->appended || !m_def->IsLinked())
        DaoErr::RaiseText(DaoErr::InvalidOperation, Source(),
                          QStringLiteral("'%1' is not a linked table.").arg(m_def->name));
    EngineConnection& connection = ConnectionForTableDefs(m_def->db);
    // Attach does nothing for an alias that is already there, so without this the file would not
    // be opened again. The error is not trapped here: a file that cannot be detached stops the
    // refresh.
    Detach(connection, m_def->connect);
    Attach(connection, m_def->connect);
    RequireSourceTable(connection, m_def->connect, m_def->sourceTableName);
    const Link link{m_def->name, m_def->connect, m_def->sourceTableName};
    if (IsRenamed(link)) {
        // The old view may still name the schema of the earlier file, and CreateReadView would
        // keep it.
        DropReadView(connection, link.name);
        CreateReadView(connection, link);
    }
}

QString MyTableDef::Connect() const
{
    DebugMod::Proc trace(2109106);
    CheckEngine();
    return m_def->connect;
}

// Before Append the string is only stored. Afterwards only an existing link can be changed, and
// only to a string that is not empty: a link cannot become a local table this way, nor the
// reverse.
void MyTableDef::SetConnect(const QString& connect)
{
    DebugMod::Proc trace(2109107);
    CheckEngine();
    if (!m_def->appended) {
        m_def->connect = connect;
        return;
    }
    if (!m_def->IsLinked() || connect.isEmpty())
        DaoErr::RaiseText(kSetOnlyBeforeAppend, Source(),
                          QStringLiteral("Connect of '%1' can be set only before the table is appended.").arg(m_def->name));
    // A moved file: the link follows it at the next RefreshLink.
    m_def->db->RunEngineSql(QStringLiteral("UPDATE \"%1\" SET \"Connect\" = ?1 WHERE \"Name\" = ?2").arg(kLinkTable),
                            {connect, m_def->name});
    // The old string is kept to work out the alias of the file being left. The row is already
    // updated, so the loop below sees this link at its new place; if both strings lead to the same
    // file, it stays attached.
    const QString before = m_def->connect;
    m_def->connect = connect;
    // The file it left must not answer for the table's name any more.
    EngineConnection& connection = ConnectionForTableDefs(m_def->db);
    for (const Link& link : ReadLinks(connection))
        if (AliasFor(link.connect) == AliasFor(before))
            return;
    Err::Trap([&] { Detach(connection, before); });
    // The link itself is already changed, so a failed detach is not left standing as an error for
    // the caller.
    Err::Clear();
}

QString MyTableDef::name() const
{
    DebugMod::Proc trace(2109108);
    CheckEngine();
    return m_def->name;
}

void MyTableDef::SetName(const QString& name)
{
    DebugMod::Proc trace(2109109);
    CheckEngine();
    if (!m_def->appended) {
        m_def->name = name;
        return;
    }
    // Linked tables are refused here, so what follows deals only with tables in the main file.
    m_def->CheckDesignable();
    if (name.compare(m_def->name, Qt::CaseSensitive) == 0)
        return;
    // A change of case only, such as "orders" to "Orders", skips the Exists test, which would find
    // the table itself.
    if (name.compare(m_def->name, Qt::CaseInsensitive) != 0 && m_tabledefs.Exists(name))
        DaoErr::RaiseText(DaoErr::TableExists, Source(), QStringLiteral("Table '%1' already exists.").arg(name));
    const TableSchema::Table before = m_def->Describe();
    TableSchema::Table after = before;
    after.name = name;
    // Names for each column of the new table the old column that fills it. Only the table's name
    // changes, so the two lists are the same.
    QStringList sources;
    for (const TableSchema::Column& column : before.columns)
        sources << column.name;
    TableSchema::Rebuild(*m_def->db, before, after, sources);
    // Set after Rebuild, so a rename that raises leaves the object with the name that the file
    // still has.
    m_def->name = name;
}

QString MyTableDef::SourceTableName() const
{
    DebugMod::Proc trace(2109110);
    CheckEngine();
    return m_def->sourceTableName;
}

void MyTableDef::SetSourceTableName(const QString& name)
{
    DebugMod::Proc trace(2109111);
    CheckEngine();
    // The source is fixed once the link is recorded; only its file can be changed, through
    // SetConnect.
    if (m_def->appended)
        DaoErr::RaiseText(kSetOnlyBeforeAppend, Source(),
                          QStringLiteral("SourceTableName of '%1' can be set only before the table is appended.")
                              .arg(m_def->name));
    m_def->sourceTableName = name;
}

MyField MyTableDef::CreateField(const QString& name, const QVariant& ftype, const QVariant& size) const
{
    DebugMod::Proc trace(2109112);
    CheckEngine();
    MyField field;
    field.Init2(Fields(), name, ftype, size);
    return field;
}

std::shared_ptr<DAOIndex> MyTableDef::CreateIndex(const QString& name) const
{
    DebugMod::Proc trace(2109113);
    if (!m_def)
        WER::FatalError(QStringLiteral("MYT823823"), true);
    TableSchema::Index index;
    index.name = name;
    // The index shares ownership of the table's engine, so it stays usable after this MyTableDef
    // is gone.
    return std::make_shared<DAOIndex>(m_def, index, false);
}

MyIndexes MyTableDef::Indexes() const
{
    DebugMod::Proc trace(2109114);
    MyIndexes indexes;
    indexes.Init(*this);
    return indexes;
}

// ---- Links ---------------------------------------------------------------------------

namespace LinkedTables {

// Finds the part that begins with DATABASE= in any case and at any place: ";DATABASE= books.db"
// splits into an empty part and "DATABASE= books.db", and mid(9) with trimming gives "books.db".
// An empty result means that no file is named, which Attach reports as an error.
QString ConnectPath(const QString& connect)
{
    const QStringList parts = connect.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (trimmed.startsWith(QLatin1String("DATABASE="), Qt::CaseInsensitive))
            return trimmed.mid(9).trimmed();
    }
    return QString();
}

// Sets up the attached files and views for a connection from the stored links. If the list itself
// cannot be read, nothing is attached.
void AttachAll(EngineConnection& connection)
{
    DebugMod::Proc trace(2109201);
    QList<Link> links;
    if (!Err::Trap([&] { links = ReadLinks(connection); }))
        return;
    // Each link has its own trap, so one missing file does not keep the others from being
    // attached. The source table is not looked up here, unlike in Append and RefreshLink.
    for (const Link& link : std::as_const(links))
        Err::Trap([&] {
            Attach(connection, link.connect);
            if (IsRenamed(link))
                CreateReadView(connection, link);
        });
    // Links that failed are passed over, and their errors must not be taken for a failure of the
    // caller's next step.
    Err::Clear();
}

}  // namespace LinkedTables
