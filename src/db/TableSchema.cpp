/*
 * Reads a table's definition out of SQLite's schema into Table, Column and Index values, and turns
 * such values back into the SQL that creates, extends, rebuilds or drops a table. The zero-length
 * and validation rules live in the names of CHECK constraints inside the stored CREATE text, so
 * the code that writes those names and the code that reads them must change together. Create,
 * AddColumn, Rebuild and Drop first collect a list of statements and then hand it to RunAsUnit,
 * which applies the list under one savepoint. Counter rows sit in a table of their own under a
 * "table.column" key, so Rebuild and Drop also have to move or delete them.
 */
#include "db/TableSchema.h"

#include "core/DebugMod.h"
#include "db/AccessSql.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/EngineValues.h"
#include "db/MyDatabase.h"

#include <QMap>
#include <QRegularExpression>
#include <sqlite3.h>

namespace TableSchema {
namespace {

// These prefixes end up in database files, so a changed value would no longer match the
// constraints in files already written. TableNames also spells the rebuild prefix out in its SQL,
// and the two must stay equal.
const QString kRebuildPrefix = QStringLiteral("kvrebuild_");
const QString kZeroLengthPrefix = QStringLiteral("kvzerolength_");
const QString kRulePrefix = QStringLiteral("kvrule:");
const QString& Source() { return DaoErr::SourceDatabase; }

// A prepared statement that finalizes itself.
class Query {
public:
    // SQLite numbers parameters from 1, so values[0] is bound to ?1.
    Query(EngineConnection& connection, const QString& sql, const QVariantList& values = {})
        : m_connection(connection), m_stmt(connection.Prepare(sql, Source()))
    {
        for (int i = 0; i < values.size(); ++i)
            EngineValues::Bind(m_stmt, i + 1, values[i]);
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement twice.
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // True while there is a row to read, false at the end of the result. Any other result code
    // goes to RaiseLast, so a failed step is not mistaken for an empty result.
    bool Next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_connection.RaiseLast(rc, Source());
        return false;
    }
    // NULL gives a null QString, so a missing default or CREATE text reads as empty. The length
    // comes from the byte count, not from a terminating zero.
    QString Text(int column) const
    {
        if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
            return QString();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
    bool IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    int Int(int column) const { return sqlite3_column_int(m_stmt, column); }

private:
    EngineConnection& m_connection;
    sqlite3_stmt* m_stmt;
};

// Makes an SQL string constant by doubling each single quote: O'Hara becomes 'O''Hara'.
QString Literal(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The schema name is quoted into the text because SQLite binds values as parameters, not names.
QString Master(const QString& schema) { return AccessSql::QuoteName(schema) + QStringLiteral(".sqlite_master"); }

bool CounterTableExists(MyDatabase& db)
{
    Query query(*db.Connection(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                {AccessSql::CounterTable()});
    return query.Next();
}

QString CounterKey(const QString& table, const QString& column) { return table + QLatin1Char('.') + column; }

// SQLite reports a default "DEFAULT (now())" as "now()": a call gets its
// parentheses back, or a table made again from it would not parse.
QString DeclaredDefault(const QString& reported)
{
    // A text default such as 'a(b)' starts with a quote and stays as it is, as do 0 and an empty
    // default, which hold no parenthesis.
    if (reported.startsWith(QLatin1Char('(')) || reported.startsWith(QLatin1Char('\'')) ||
        !reported.contains(QLatin1Char('(')))
        return reported;
    return QLatin1Char('(') + reported + QLatin1Char(')');
}

// Writes one column for CREATE TABLE or ADD COLUMN. What it writes has to be readable again by
// Read, which finds the two rules by their constraint names.
QString ColumnDefinition(const Column& column)
{
    const QString quoted = AccessSql::QuoteName(column.name);
    // A Boolean takes this short form: it is NOT NULL whatever column.required says, and gets the
    // default 0 when none is set. Read reverses both, so a Boolean comes back as not required and
    // with an empty default.
    if (column.type == DaoType::Boolean)
        return quoted + QStringLiteral(" BOOLEAN NOT NULL DEFAULT ") +
               (column.defaultValue.isEmpty() ? QStringLiteral("0") : column.defaultValue);
    QString clause = AccessSql::ColumnClause(column.name, column.type, column.size, column.autoIncrement,
                                             column.required);
    // A counter column gets no DEFAULT, even when the definition holds one.
    if (!column.defaultValue.isEmpty() && !column.autoIncrement)
        clause += QStringLiteral(" DEFAULT ") + column.defaultValue;
    if (!column.allowZeroLength && DaoType::IsTextType(column.type))
        clause += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                      .arg(AccessSql::QuoteName(ZeroLengthRuleName(column.name)), quoted);
    // The constraint's name holds the rule as the caller wrote it, and its condition holds the
    // same rule as SQL. The rule must have a form ValidationRuleCondition accepts, because it
    // returns an empty condition for others.
    if (!column.validationRule.isEmpty())
        clause += QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
                      .arg(AccessSql::QuoteName(ValidationRuleName(column.name, column.validationRule)),
                           ValidationRuleCondition(column.name, column.validationRule));
    return clause;
}

// The rule kept in the CREATE statement for a column: the quoted CHECK name
// that begins with the rule prefix and the column's name.
QString ReadValidationRule(const QString& createSql, const QString& column)
{
    // The closing colon keeps a search for column Age from stopping at a rule that belongs to
    // AgeMax.
    const QString start = QLatin1Char('"') + kRulePrefix + column + QLatin1Char(':');
    const int at = createSql.indexOf(start, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    QString name;
    for (int i = at + 1; i < createSql.size(); ++i) {
        // Within a quoted name a doubled quote stands for one quote, and a single one ends the
        // name. From "kvrule:City:= ""x""" the loop collects kvrule:City:= "x", and the rule
        // returned is = "x".
        if (createSql[i] == QLatin1Char('"')) {
            if (i + 1 < createSql.size() && createSql[i + 1] == QLatin1Char('"')) {
                name += QLatin1Char('"');
                ++i;
                continue;
            }
            break;
        }
        name += createSql[i];
    }
    QString ruleColumn, rule;
    return ParseValidationRuleName(name, ruleColumn, rule) ? rule : QString();
}

QString IndexColumnList(const Index& index)
{
    QStringList parts;
    for (const IndexColumn& column : index.columns)
        parts << AccessSql::QuoteName(column.name) + (column.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

// The name a caller sees for an index of the file: the table prefix this
// layer gives its own indexes is dropped.
QString CallerIndexName(const QString& table, const QString& engineName)
{
    const QString prefix = table + QLatin1Char('.');
    if (engineName.startsWith(prefix, Qt::CaseInsensitive) && engineName.size() > prefix.size())
        return engineName.mid(prefix.size());
    return engineName;
}

QList<IndexColumn> ReadIndexColumns(EngineConnection& connection, const QString& schema, const QString& engineName)
{
    QList<IndexColumn> columns;
    Query query(connection,
                QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?1, ?2) WHERE key = 1 ORDER BY seqno"),
                {engineName, schema});
    while (query.Next())
        if (!query.IsNull(0))
            columns.append({query.Text(0), query.Int(1) != 0});
    return columns;
}

}  // namespace

// Gives each column a sign for its direction: Name ascending and Date descending make
// "+Name;-Date". An index without columns gives an empty text.
QString Index::FieldsText() const
{
    QStringList parts;
    for (const IndexColumn& column : columns)
        parts << (column.descending ? QStringLiteral("-") : QStringLiteral("+")) + column.name;
    return parts.join(QLatin1Char(';'));
}

int Table::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList Table::ColumnNames() const
{
    QStringList names;
    for (const Column& column : columns)
        names << column.name;
    return names;
}

int Table::IndexIndex(const QString& name) const
{
    for (int i = 0; i < indexes.size(); ++i)
        if (indexes[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer leads into the indexes list, so it must not be used after that list has changed. It
// is null for a table without a key.
const Index* Table::PrimaryKey() const
{
    for (const Index& index : indexes)
        if (index.primary)
            return &index;
    return nullptr;
}

QString ZeroLengthRuleName(const QString& column) { return kZeroLengthPrefix + column; }

// Turns a rule into the condition of a CHECK. Accepted is a single comparison with a number or a
// quoted text: > 0 on Age becomes "Age" IS NULL OR "Age" > 0. Anything else, such as two
// comparisons joined by And, gives an empty string.
QString ValidationRuleCondition(const QString& column, const QString& rule)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(<=|>=|<>|=|<|>)\s*([+-]?\d+(?:\.\d+)?|'(?:[^']|'')*'|"(?:[^"]|"")*")\s*$)"));
    const QRegularExpressionMatch match = pattern.match(rule);
    if (!match.hasMatch())
        return QString();
    QString constant = match.captured(2);
    // In SQL, double quotes mark a name, so a text in double quotes is written again in single
    // ones: "O'Hara" becomes 'O''Hara'.
    if (constant.startsWith(QLatin1Char('"')))
        constant = Literal(constant.mid(1, constant.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    const QString quoted = AccessSql::QuoteName(column);
    return quoted + QStringLiteral(" IS NULL OR ") + quoted + QLatin1Char(' ') + match.captured(1) + QLatin1Char(' ') +
           constant;
}

QString ValidationRuleName(const QString& column, const QString& rule)
{
    // The rule is trimmed here, so reading it back gives it without its outer spaces.
    return kRulePrefix + column + QLatin1Char(':') + rule.trimmed();
}

bool ParseValidationRuleName(const QString& name, QString& column, QString& rule)
{
    if (!name.startsWith(kRulePrefix, Qt::CaseInsensitive))
        return false;
    const QString rest = name.mid(kRulePrefix.size());
    // The split is at the first colon, so the rule may contain colons itself: kvrule:Start:=
    // '10:30' gives column Start and rule = '10:30'.
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    column = rest.left(colon);
    rule = rest.mid(colon + 1);
    return true;
}

QStringList TableNames(EngineConnection& connection, const QString& schema)
{
    QStringList names;
    // An underscore matches any character in LIKE, so it is escaped; otherwise a user's table
    // named "sqliteXdata" would be left out too. Tables under the temporary name Rebuild uses are
    // not listed.
    Query query(connection, QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                           "ESCAPE '\\' AND name NOT LIKE 'kvrebuild\\_%' ESCAPE '\\' "
                                           "ORDER BY name COLLATE NOCASE")
                                .arg(Master(schema)));
    while (query.Next())
        names << query.Text(0);
    return names;
}

// Joins the stored definitions of a table and its indexes into one text. The fixed order makes the
// same rows always give the same text, with the table ahead of its indexes. Without a table row
// the result is a null string.
QString DefinitionText(EngineConnection& connection, const QString& schema, const QString& tableName)
{
    QString text;
    Query query(connection,
                QStringLiteral("SELECT type, name, sql FROM %1 WHERE tbl_name = ?1 COLLATE NOCASE AND type IN "
                               "('table', 'index') ORDER BY type DESC, name")
                    .arg(Master(schema)),
                {tableName});
    bool table = false;
    while (query.Next()) {
        table = table || query.Text(0) == QLatin1String("table");
        for (int column = 0; column < 3; ++column)
            text += query.Text(column) + QChar(0);
    }
    return table ? text : QString();
}

Table Read(EngineConnection& connection, const QString& schema, const QString& tableName)
{
    DebugMod::Proc trace(2109301);
    Table table;
    table.schema = schema;
    QString createSql;
    {
        Query query(connection,
                    QStringLiteral("SELECT name, sql FROM %1 WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                        .arg(Master(schema)),
                    {tableName});
        if (!query.Next())
            DaoErr::RaiseText(DaoErr::ItemNotFound, Source(),
                              DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (table ") + tableName +
                                  QLatin1Char(')'));
        // The name is taken as the file spells it, not as the caller typed it, and the queries
        // below use that spelling.
        table.name = query.Text(0);
        createSql = query.Text(1);
    }
    // Maps a column's position in the primary key to its name; the map's order is the key's order.
    QMap<int, QString> keyColumns;
    {
        Query query(connection, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                               "pragma_table_info(?1, ?2) ORDER BY cid"),
                    {table.name, schema});
        while (query.Next()) {
            Column column;
            column.name = query.Text(0);
            const DaoType::Declared declared = DaoType::Parse(query.Text(1));
            column.type = declared.type;
            column.size = (declared.type == DaoType::Text || declared.type == DaoType::Binary) ? declared.size : 0;
            column.autoIncrement = declared.autoIncrement;
            // Booleans are never Null by design; Required is the caller's rule.
            column.required = query.Int(2) != 0 && declared.type != DaoType::Boolean;
            column.defaultValue = DeclaredDefault(query.Text(3));
            // 0 is what ColumnDefinition writes for a Boolean without a default, so it is read
            // back as none.
            if (declared.type == DaoType::Boolean && column.defaultValue == QLatin1String("0"))
                column.defaultValue.clear();
            column.allowZeroLength =
                !createSql.contains(AccessSql::QuoteName(ZeroLengthRuleName(column.name)), Qt::CaseInsensitive);
            column.validationRule = ReadValidationRule(createSql, column.name);
            // pk is 0 for a column outside the key and otherwise its place in it, from 1. With
            // columns A and B and PRIMARY KEY (B, A), A has 2 and B has 1, so the map yields B, A.
            if (query.Int(4) > 0)
                keyColumns.insert(query.Int(4), column.name);
            table.columns.append(column);
        }
    }
    QList<Index> secondary;
    bool primaryListed = false;
    {
        Query query(connection, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1, ?2) "
                                               "ORDER BY name COLLATE NOCASE"),
                    {table.name, schema});
        while (query.Next()) {
            Index index;
            const QString engineName = query.Text(0);
            index.columns = ReadIndexColumns(connection, schema, engineName);
            index.unique = query.Int(1) != 0;
            // The key's index keeps no engine name, because CreateTableSql writes it as a
            // constraint and the functions that make indexes skip it.
            if (query.Text(2) == QLatin1String("pk")) {
                index.name = QStringLiteral("PrimaryKey");
                index.primary = true;
                index.required = true;
                primaryListed = true;
                table.indexes.prepend(index);
                continue;
            }
            index.engineName = engineName;
            index.name = CallerIndexName(table.name, engineName);
            secondary.append(index);
        }
    }
    if (!primaryListed && !keyColumns.isEmpty()) {
        // A key on one INTEGER column is the row id itself: no index of its own.
        Index index;
        index.name = QStringLiteral("PrimaryKey");
        index.primary = index.unique = index.required = true;
        for (const QString& name : std::as_const(keyColumns))
            index.columns.append({name, false});
        table.indexes.prepend(index);
    }
    // Secondary indexes follow in name order, so a primary key is always first in the list.
    table.indexes.append(secondary);
    return table;
}

// A name that is not empty replaces the table's own, which lets Rebuild create the new layout
// beside the old table.
QString CreateTableSql(const Table& table, const QString& name)
{
    QStringList parts;
    for (const Column& column : table.columns)
        parts << ColumnDefinition(column);
    if (const Index* key = table.PrimaryKey())
        parts << QStringLiteral("CONSTRAINT \"PrimaryKey\" PRIMARY KEY (") + IndexColumnList(*key) + QLatin1Char(')');
    return QStringLiteral("CREATE TABLE ") + AccessSql::QuoteName(name.isEmpty() ? table.name : name) +
           QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Index names are shared by all tables of an SQLite schema. The table prefix lets two tables each
// have an index ByDate, as "Orders.ByDate" and "Sales.ByDate".
QString EngineIndexName(const QString& table, const QString& index) { return table + QLatin1Char('.') + index; }

QString CreateIndexSql(const QString& table, const Index& index)
{
    // An index read from the file keeps the name it has there; one without an engine name gets the
    // prefixed form.
    const QString engineName = index.engineName.isEmpty() ? EngineIndexName(table, index.name) : index.engineName;
    QString sql = QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
                  QStringLiteral("INDEX ") + AccessSql::QuoteName(engineName) + QStringLiteral(" ON ") +
                  AccessSql::QuoteName(table) + QStringLiteral(" (") + IndexColumnList(index) + QLatin1Char(')');
    // Makes a partial index. A row is left out as soon as one key column is Null: for A and B the
    // condition is "A" IS NOT NULL AND "B" IS NOT NULL.
    if (index.ignoreNulls) {
        QStringList present;
        for (const IndexColumn& column : index.columns)
            present << AccessSql::QuoteName(column.name) + QStringLiteral(" IS NOT NULL");
        sql += QStringLiteral(" WHERE ") + present.join(QStringLiteral(" AND "));
    }
    return sql;
}

// Runs the statements so that either all of them take effect or none does. A savepoint can be
// opened inside a transaction that is already running, where BEGIN would fail.
void RunAsUnit(MyDatabase& db, const QStringList& statements)
{
    db.RunEngineSql(QStringLiteral("SAVEPOINT kvschema"));
    try {
        for (const QString& statement : statements)
            db.RunEngineSql(statement);
        db.RunEngineSql(QStringLiteral("RELEASE kvschema"));
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE has to follow. The
        // call goes straight to SQLite and its result is ignored, so the exception being handled
        // is the one that reaches the caller.
        sqlite3_exec(db.ThisDAODatabase(), "ROLLBACK TO kvschema; RELEASE kvschema;", nullptr, nullptr, nullptr);
        throw;
    }
}

void Create(MyDatabase& db, const Table& table)
{
    DebugMod::Proc trace(2109302);
    // The table comes first because the index statements after it refer to it.
    QStringList statements{CreateTableSql(table)};
    for (const Index& index : table.indexes)
        if (!index.primary)
            statements << CreateIndexSql(table.name, index);
    for (const Column& column : table.columns)
        if (column.autoIncrement)
            statements << AccessSql::CounterStatements({table.name, column.name, false});
    RunAsUnit(db, statements);
}

void AddColumn(MyDatabase& db, const Table& table, const Column& column)
{
    DebugMod::Proc trace(2109303);
    // Booleans are exempt because ColumnDefinition always gives them a default.
    const bool requiredWithoutDefault =
        column.required && column.defaultValue.isEmpty() && column.type != DaoType::Boolean && !column.autoIncrement;
    // A default that is a call (Now(), GenGUID()) is worked out for each row.
    const bool computedDefault = column.defaultValue.startsWith(QLatin1Char('(')) && !column.autoIncrement;
    if (requiredWithoutDefault || computedDefault) {
        // SQLite adds neither a NOT NULL column without a default nor one
        // with a computed default to a table with rows in place; the rebuilt
        // table takes it, each row that is there getting its own default.
        Table after = table;
        after.columns.append(column);
        QStringList sources;
        for (const Column& existing : table.columns)
            sources << existing.name;
        // The empty entry stands for the new column: Rebuild then leaves it out of the copy, and
        // SQLite fills in its default.
        sources << QString();
        Rebuild(db, table, after, sources);
        return;
    }
    QStringList statements{QStringLiteral("ALTER TABLE ") + AccessSql::QuoteName(table.name) +
                           QStringLiteral(" ADD COLUMN ") + ColumnDefinition(column)};
    if (column.autoIncrement)
        statements << AccessSql::CounterStatements({table.name, column.name, true});
    RunAsUnit(db, statements);
}

// Replaces a table by one with another layout, keeping its rows. sources runs parallel to
// after.columns and names the old column each new one is filled from; an empty or missing entry
// leaves the column to its default. An old column that no entry names is lost with its data.
void Rebuild(MyDatabase& db, const Table& before, const Table& after, const QStringList& sources)
{
    DebugMod::Proc trace(2109304);
    // Case counts here, so a change from orders to Orders is a rename too.
    const bool renamed = before.name.compare(after.name, Qt::CaseSensitive) != 0;
    const QString temporary = kRebuildPrefix + after.name;
    // Dropping the table drops its triggers, so their text is read beforehand. The block ends the
    // query before the statements run, as SQLite refuses to drop a table while a read is still
    // open.
    QStringList triggers;
    {
        Query query(*db.Connection(), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                                                     "tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL"),
                    {before.name});
        while (query.Next()) {
            const QString name = query.Text(0);
            // Counter triggers are made again below, for the new names.
            if (name.startsWith(QStringLiteral("kvcounter"), Qt::CaseInsensitive))
                continue;
            // The stored text names the old table, so it is run again only when the name stays the
            // same.
            if (!renamed)
                triggers << query.Text(1);
        }
    }
    // The row ids are copied along, so each row keeps its number in the new table.
    QStringList targetColumns{QStringLiteral("rowid")};
    QStringList sourceColumns{QStringLiteral("rowid")};
    for (int i = 0; i < after.columns.size(); ++i) {
        if (i < sources.size() && !sources[i].isEmpty()) {
            targetColumns << AccessSql::QuoteName(after.columns[i].name);
            sourceColumns << AccessSql::QuoteName(sources[i]);
        }
    }
    // The order matters: the rows are copied before the old table goes, and its name is free
    // before the new one takes it. During the rename, views and triggers elsewhere may name a
    // table that has just been dropped. The legacy setting keeps SQLite from checking and
    // rewriting them, and it is switched off again right after.
    QStringList statements{
        CreateTableSql(after, temporary),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
            .arg(AccessSql::QuoteName(temporary), targetColumns.join(QStringLiteral(", ")),
                 sourceColumns.join(QStringLiteral(", ")), AccessSql::QuoteName(before.name)),
        QStringLiteral("DROP TABLE ") + AccessSql::QuoteName(before.name),
        QStringLiteral("PRAGMA legacy_alter_table = ON"),
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(AccessSql::QuoteName(temporary), AccessSql::QuoteName(after.name)),
        QStringLiteral("PRAGMA legacy_alter_table = OFF"),
    };
    // Each index is a copy, so its engine name can change here without touching after. The old
    // indexes went with the dropped table, so their names are free.
    for (Index index : after.indexes) {
        if (index.primary)
            continue;
        // On a rename from Orders to Sales, "Orders.ByDate" becomes "Sales.ByDate"; an index
        // without the old prefix keeps its name.
        if (renamed && index.engineName.startsWith(before.name + QLatin1Char('.'), Qt::CaseInsensitive))
            index.engineName = EngineIndexName(after.name, index.name);
        statements << CreateIndexSql(after.name, index);
    }
    // Triggers come after the rename, when the table they are attached to exists again under its
    // name.
    statements << triggers;
    const bool counters = CounterTableExists(db);
    const QString counterTable = AccessSql::QuoteName(AccessSql::CounterTable());
    QStringList keptKeys;
    for (int i = 0; i < after.columns.size(); ++i) {
        const Column& column = after.columns[i];
        if (!column.autoIncrement)
            continue;
        const QString source = i < sources.size() ? sources[i] : QString();
        const int old = source.isEmpty() ? -1 : before.ColumnIndex(source);
        const bool wasCounter = old >= 0 && before.columns[old].autoIncrement;
        if (wasCounter && counters) {
            // The counter's row moves to the new key, so numbering goes on where it was: renaming
            // Orders to Sales turns "Orders.Id" into "Sales.Id".
            statements << QStringLiteral("UPDATE %1 SET \"Name\" = %2 WHERE \"Name\" = %3")
                              .arg(counterTable, Literal(CounterKey(after.name, column.name)),
                                   Literal(CounterKey(before.name, source)));
            // Keys are kept in lower case because the lookup below must ignore case.
            keptKeys << CounterKey(before.name, source).toLower();
        }
        // The last value is true for a column that was no counter before, as in AddColumn, and
        // false for one that was.
        statements << AccessSql::CounterStatements({after.name, column.name, !wasCounter});
    }
    // Removes the counter rows of old columns that were dropped or are no longer counters.
    if (counters) {
        for (const Column& column : before.columns)
            if (column.autoIncrement && !keptKeys.contains(CounterKey(before.name, column.name).toLower()))
                statements << QStringLiteral("DELETE FROM %1 WHERE \"Name\" = %2 COLLATE NOCASE")
                                  .arg(counterTable, Literal(CounterKey(before.name, column.name)));
    }
    RunAsUnit(db, statements);
}

void Drop(MyDatabase& db, const QString& table)
{
    DebugMod::Proc trace(2109305);
    QStringList statements{QStringLiteral("DROP TABLE ") + AccessSql::QuoteName(table)};
    // A table made again later numbers its rows from 1, as in Jet.
    if (CounterTableExists(db))
        statements << QStringLiteral("DELETE FROM %1 WHERE substr(\"Name\", 1, %2) = %3 COLLATE NOCASE")
                          .arg(AccessSql::QuoteName(AccessSql::CounterTable()))
                          .arg(table.size() + 1)
                          .arg(Literal(table + QLatin1Char('.')));
    RunAsUnit(db, statements);
}

}  // namespace TableSchema
