/*
 * Lists, adds and removes the indexes of a table, working on one of two sources depending on
 * whether the table has been appended. Until then, indexes are objects in the engine's pending
 * list; afterwards they are read from the table's description on each access, and changes go to
 * the database. A new index is filled in through its setters and AppendField, then handed to
 * MyIndexes::Append, after which an index in an appended table is frozen. MyIndex is a thin view
 * that picks one entry by position or name and raises an error when it holds none.
 */
#include "db/MyIndexes.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "db/TableDefEngine.h"

#include <algorithm>

namespace {

constexpr int kPrimaryKeyExists = 3283;

[[noreturn]] void IndexNotFound(const QString& what)
{
    DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceIndexes,
                      DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (index ") + what + QLatin1Char(')'));
}

}  // namespace

// ---- DAOIndex ------------------------------------------------------------------------------

DAOIndex::DAOIndex(std::shared_ptr<TableDefEngine> table, TableSchema::Index index, bool appended)
    : m_table(std::move(table)), m_index(std::move(index)), m_appended(appended)
{
}

// The setters write only to the description held in memory. For an index already in the database
// such a write would never reach it, so each of them calls this first.
void DAOIndex::CheckChangeable() const
{
    if (m_appended)
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceIndexes,
                          QStringLiteral("The index '%1' is part of its table: delete it and append a new one to "
                                         "change it.")
                              .arg(m_index.name));
}

void DAOIndex::SetName(const QString& name)
{
    CheckChangeable();
    m_index.name = name;
}

void DAOIndex::SetPrimary(bool primary)
{
    CheckChangeable();
    m_index.primary = primary;
}

void DAOIndex::SetUnique(bool unique)
{
    CheckChangeable();
    m_index.unique = unique;
}

void DAOIndex::SetRequired(bool required)
{
    CheckChangeable();
    m_index.required = required;
}

void DAOIndex::SetIgnoreNulls(bool ignore)
{
    CheckChangeable();
    m_index.ignoreNulls = ignore;
}

// Returns a loose value; the index gains the field only when it is passed to AppendField.
DAOIndexField DAOIndex::CreateField(const QString& name, int attributes) const { return {name, attributes}; }

void DAOIndex::AppendField(const DAOIndexField& field)
{
    CheckChangeable();
    // A column may appear once in an index, whatever the case of its name or its sort direction.
    for (const TableSchema::IndexColumn& column : m_index.columns)
        if (column.name.compare(field.name, Qt::CaseInsensitive) == 0)
            DaoErr::RaiseText(DaoErr::AlreadyInCollection, DaoErr::SourceIndexes,
                              QStringLiteral("The field '%1' is already part of the index '%2'.").arg(field.name, m_index.name));
    // Only the Descending bit is looked at; attributes of 0 give an ascending column.
    m_index.columns.append({field.name, (field.attributes & Descending) != 0});
}

// ---- MyIndexes -----------------------------------------------------------------------------

void MyIndexes::Init(const MyTableDef& table)
{
    DebugMod::Proc trace(2110001);
    // Keeps a copy of the table definition, so the collection does not depend on the caller's
    // object staying alive.
    m_table = std::make_shared<const MyTableDef>(table);
}

// The way to the engine for the collection's other methods. A collection without a table, or whose
// table has no engine definition, ends in a fatal error rather than a DAO error.
const std::shared_ptr<TableDefEngine>& MyIndexes::Engine() const
{
    if (!m_table || !m_table->ThisDAOTableDef())
        WER::FatalError(QStringLiteral("MYF872827"), true);
    return m_table->ThisDAOTableDef();
}

// For a table not yet appended the result holds the pending objects themselves, so a setter called
// on one changes the pending index. For an appended table each call builds new objects marked as
// appended, whose setters refuse. The returned list is a copy in both cases; adding to it adds no
// index.
std::vector<std::shared_ptr<DAOIndex>> MyIndexes::EngineIndexes() const
{
    const std::shared_ptr<TableDefEngine>& engine = Engine();
    if (!engine->appended)
        return engine->pendingIndexes;
    std::vector<std::shared_ptr<DAOIndex>> indexes;
    for (const TableSchema::Index& index : engine->Describe().indexes)
        indexes.push_back(std::make_shared<DAOIndex>(engine, index, true));
    return indexes;
}

int16_t MyIndexes::Count() const
{
    DebugMod::Proc trace(2110002);
    return static_cast<int16_t>(EngineIndexes().size());
}

MyIndex MyIndexes::Item(int index) const
{
    DebugMod::Proc trace(2110003);
    MyIndex item;
    item.Init(*this, index);
    return item;
}

MyIndex MyIndexes::Item(const QString& name) const
{
    DebugMod::Proc trace(2110004);
    MyIndex item;
    item.Init(*this, name);
    return item;
}

MyIndex MyIndexes::operator[](int index) const { return Item(index); }

MyIndex MyIndexes::operator[](const QString& name) const { return Item(name); }

// Every check runs before anything is changed, so a refused index can be corrected and passed
// again.
void MyIndexes::Append(const std::shared_ptr<DAOIndex>& index)
{
    DebugMod::Proc trace(2110005);
    if (!index)
        RaiseObjectNotSet(DaoErr::SourceIndexes);
    const std::shared_ptr<TableDefEngine>& engine = Engine();
    const TableSchema::Index& description = index->Description();
    // Both tests are needed: an index added to a pending table is not marked as appended, so only
    // the search of the list, by object and not by name, finds it.
    if (index->Appended() || std::find(engine->pendingIndexes.begin(), engine->pendingIndexes.end(), index) !=
                                 engine->pendingIndexes.end())
        DaoErr::RaiseText(DaoErr::AlreadyInCollection, DaoErr::SourceIndexes,
                          QStringLiteral("Cannot append. The index '%1' is already part of a table.").arg(description.name));
    // Compares engine objects, not table names: the index must come from the very definition it is
    // appended to.
    if (index->Table() != engine)
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceIndexes,
                          QStringLiteral("The index '%1' was made by another table's CreateIndex.").arg(description.name));
    if (description.name.trimmed().isEmpty() || description.columns.isEmpty())
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceIndexes,
                          QStringLiteral("The index '%1' needs a name and at least one field.").arg(description.name));
    const TableSchema::Table before = engine->Describe();
    if (before.IndexIndex(description.name) >= 0)
        DaoErr::Raise(DaoErr::IndexExists, DaoErr::SourceIndexes, description.name);
    if (description.primary && before.PrimaryKey())
        DaoErr::RaiseText(kPrimaryKeyExists, DaoErr::SourceIndexes,
                          QStringLiteral("Primary key already exists (table '%1').").arg(before.name));
    // Each indexed field must already exist, so on a new table the fields have to be appended
    // before the indexes that use them.
    for (const TableSchema::IndexColumn& column : description.columns)
        if (before.ColumnIndex(column.name) < 0)
            DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceIndexes,
                              QStringLiteral("The index '%1' names the field '%2', which the table '%3' lacks.")
                                  .arg(description.name, column.name, before.name));
    if (!engine->appended) {
        engine->pendingIndexes.push_back(index);
        return;
    }
    engine->CheckDesignable();
    // A primary key is brought in by rebuilding the table from a description that lists it first,
    // with the columns and their sources unchanged. Other indexes need just one CREATE INDEX
    // statement.
    if (description.primary) {
        TableSchema::Table after = before;
        after.indexes.prepend(description);
        TableSchema::Rebuild(*engine->db, before, after, before.ColumnNames());
    } else {
        TableSchema::RunAsUnit(*engine->db, {TableSchema::CreateIndexSql(before.name, description)});
    }
    // Reached only when the database change has succeeded; from here on the setters refuse.
    index->MarkAppended();
}

// Mirrors Append: a pending index is just dropped from the list, a primary key is removed by a
// rebuild, and another index by a DROP statement.
void MyIndexes::Delete(const QString& name)
{
    DebugMod::Proc trace(2110006);
    const std::shared_ptr<TableDefEngine>& engine = Engine();
    if (!engine->appended) {
        auto& pending = engine->pendingIndexes;
        const auto found = std::find_if(pending.begin(), pending.end(), [&](const auto& index) {
            return index->Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == pending.end())
            IndexNotFound(name);
        pending.erase(found);
        return;
    }
    const TableSchema::Table before = engine->Describe();
    const int at = before.IndexIndex(name);
    if (at < 0)
        IndexNotFound(name);
    engine->CheckDesignable();
    const TableSchema::Index& index = before.indexes[at];
    if (index.primary) {
        TableSchema::Table after = before;
        after.indexes.removeAt(at);
        TableSchema::Rebuild(*engine->db, before, after, before.ColumnNames());
        return;
    }
    // The statement uses the engine's name for the index, which is kept apart from the name
    // callers search by. Quotes inside it are doubled, so a"b is written as "a""b" and stays one
    // identifier.
    TableSchema::RunAsUnit(*engine->db, {QStringLiteral("DROP INDEX \"%1\"").arg(QString(index.engineName).replace(
                                             QLatin1Char('"'), QStringLiteral("\"\"")))});
}

bool MyIndexes::Exists(const QString& name) const
{
    DebugMod::Proc trace(2110007);
    // Declared outside the trapped block so that the answer stays false if listing the indexes is
    // broken off by an error.
    bool found = false;
    Err::Trap([&] {
        for (const auto& index : EngineIndexes())
            if (index->Name().compare(name, Qt::CaseInsensitive) == 0)
                found = true;
    });
    return found;
}

MyTableDef MyIndexes::Table() const
{
    DebugMod::Proc trace(2110008);
    return m_table ? *m_table : MyTableDef();
}

// ---- MyIndex -------------------------------------------------------------------------------

void MyIndex::CheckEngine() const
{
    if (!m_index)
        RaiseObjectNotSet(DaoErr::SourceIndexes);
}

QString MyIndex::name() const
{
    DebugMod::Proc trace(2110101);
    CheckEngine();
    return m_index->Name();
}

void MyIndex::SetName(const QString&)
{
    DebugMod::Proc trace(2110102);
    // Only the second engine's indexes take a new name.
    RaiseObjectNotSet(DaoErr::SourceIndexes);
}

void MyIndex::Init(const MyIndexes& indexes, int index)
{
    DebugMod::Proc trace(2110103);
    m_indexes = indexes;
    // The list is fetched once, so the range check and the access see the same entries; a second
    // call could build a different list.
    const auto all = indexes.EngineIndexes();
    if (index < 0 || index >= static_cast<int>(all.size()))
        IndexNotFound(QString::number(index));
    m_index = all[static_cast<size_t>(index)];
}

// Takes the first entry whose name matches, ignoring case. When none does, the collection is
// already stored but the engine index is left as it was before the error.
void MyIndex::Init(const MyIndexes& indexes, const QString& name)
{
    DebugMod::Proc trace(2110104);
    m_indexes = indexes;
    for (const auto& index : indexes.EngineIndexes()) {
        if (index->Name().compare(name, Qt::CaseInsensitive) == 0) {
            m_index = index;
            return;
        }
    }
    IndexNotFound(name);
}

// Ties the object to a collection without picking an entry; the name is not used. With the engine
// index cleared, name() and Fields() raise the object-not-set error.
void MyIndex::Init2(const MyIndexes& indexes, const QString&)
{
    DebugMod::Proc trace(2110105);
    m_indexes = indexes;
    m_index.reset();
}

QString MyIndex::Fields() const
{
    DebugMod::Proc trace(2110106);
    // Must come before the dereference, since a default-made or Init2 object holds no engine
    // index.
    CheckEngine();
    return m_index->FieldsText();
}

MyField MyIndex::CreateField(const QString&)
{
    DebugMod::Proc trace(2110107);
    // Jet indexes take their fields on the engine object (DAOIndex).
    WER::Assert(ThisADOXIndex() != nullptr, QStringLiteral("MYI8781723"));
    return MyField();
}
