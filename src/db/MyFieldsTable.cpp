// The fields of a table definition: the engine side of MyFields and
// MyField over a table (see TableDefEngine.h).

#include "core/DebugMod.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyIndexes.h"
#include "db/TableDefEngine.h"

#include <algorithm>

namespace {

constexpr int kFieldDefinedTwice = 3191;
constexpr int kFieldInIndex = 3280;

[[noreturn]] void FieldNotFound(const QString& what)
{
    DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceFields,
                      DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (") + what + QLatin1Char(')'));
}

[[noreturn]] void DefinedTwice(const QString& name)
{
    DaoErr::RaiseText(kFieldDefinedTwice, DaoErr::SourceFields, QStringLiteral("Cannot define field '%1' more than once.").arg(name));
}

// Makes a handle that stores the table and the column's name, not the column's properties. Each
// call builds a new object, so handles to one column share no state: after one is used to rename
// the column, another still looks for the old name.
std::shared_ptr<FieldEngine> LiveField(const std::shared_ptr<TableDefEngine>& table, const QString& name)
{
    auto field = std::make_shared<FieldEngine>();
    field->table = table;
    field->state = FieldEngine::State::Live;
    field->liveName = name;
    return field;
}

}  // namespace

// ---- FieldEngine -----------------------------------------------------------------------

TableSchema::Column FieldEngine::Describe() const
{
    // A detached or pending field carries its own description. A live one is looked up by name on
    // each call, so it reports the table as it is now and raises an error once the column is gone.
    if (state != State::Live)
        return column;
    const TableSchema::Table described = table->Describe();
    const int at = described.ColumnIndex(liveName);
    if (at < 0)
        FieldNotFound(liveName);
    return described.columns[at];
}

// Applies one change to the field's column. Before the table exists the callback alters the stored
// description directly; on a live column it alters a copy of the table's description, from which
// the table is then rebuilt. The position argument counts only for Change::Position.
void FieldEngine::Edit(Change kind, const std::function<void(TableSchema::Column&)>& edit, int position)
{
    DebugMod::Proc trace(2108101);
    if (state != State::Live) {
        edit(column);
        // Order among pending fields is their order in the list, so a move has to shift the entry
        // itself. A detached field is in no list and only has its description edited.
        if (kind == Change::Position && state == State::Pending) {
            auto& fields = table->pendingFields;
            const auto self = std::find_if(fields.begin(), fields.end(), [this](const auto& f) { return f.get() == this; });
            if (self != fields.end()) {
                // This copy keeps the field alive while the list lets go of it; erase also
                // invalidates the iterator.
                const std::shared_ptr<FieldEngine> moved = *self;
                fields.erase(self);
                // The size is taken after the erase, so it is the last valid insertion point. With
                // A, B, C, moving A to 5 clamps to 2 and gives B, C, A.
                const auto at = std::clamp<std::ptrdiff_t>(position, 0, static_cast<std::ptrdiff_t>(fields.size()));
                fields.insert(fields.begin() + at, moved);
            }
        }
        return;
    }
    // Refused before the table is read or touched. The same kind of change passes above while the
    // field is not yet live.
    if (kind == Change::Fixed)
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceFields,
                          QStringLiteral("The type, size and attributes of field '%1' are fixed once it is part of "
                                         "the table.")
                              .arg(liveName));
    table->CheckDesignable();
    const TableSchema::Table before = table->Describe();
    const int at = before.ColumnIndex(liveName);
    if (at < 0)
        FieldNotFound(liveName);
    TableSchema::Table after = before;
    // Runs parallel to after.columns and gives, for each new column, the name it has in the old
    // table. A rename leaves this list alone, because the data still stands under the old name; a
    // move must be made in both lists.
    QStringList sources = before.ColumnNames();
    switch (kind) {
    case Change::Rename: {
        const QString oldName = after.columns[at].name;
        edit(after.columns[at]);
        const QString newName = after.columns[at].name;
        // A match at the column's own position is accepted, so setting the name it already has is
        // no duplicate.
        const int other = before.ColumnIndex(newName);
        if (other >= 0 && other != at)
            DefinedTwice(newName);
        // Indexes refer to columns by name, so they must follow the rename or the new description
        // would index a column it no longer has.
        for (TableSchema::Index& index : after.indexes)
            for (TableSchema::IndexColumn& indexColumn : index.columns)
                if (indexColumn.name.compare(oldName, Qt::CaseInsensitive) == 0)
                    indexColumn.name = newName;
        break;
    }
    case Change::Position: {
        // With four columns, position 9 becomes 3 and -1 becomes 0, which keeps both moves within
        // range.
        const int to = std::clamp(position, 0, static_cast<int>(after.columns.size()) - 1);
        after.columns.move(at, to);
        sources.move(at, to);
        break;
    }
    default:
        edit(after.columns[at]);
        break;
    }
    TableSchema::Rebuild(*table->db, before, after, sources);
    // Read back only after the rebuild, so an error there leaves the handle on its old name. After
    // a move the column sits at the clamped target, no longer at its old position.
    liveName = after.columns[kind == Change::Position ? std::clamp(position, 0, static_cast<int>(after.columns.size()) - 1)
                                                      : at]
                   .name;
}

// ---- The fields of a table engine ------------------------------------------------------

int TableDefEngine::FieldCount() const
{
    return appended ? static_cast<int>(Describe().columns.size()) : static_cast<int>(pendingFields.size());
}

bool TableDefEngine::HasField(const QString& name) const
{
    if (appended)
        return Describe().ColumnIndex(name) >= 0;
    return std::any_of(pendingFields.begin(), pendingFields.end(),
                       [&](const auto& f) { return f->column.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The caller passes the owning pointer as self because a live handle must share ownership of the
// table. A pending field is returned as the stored object itself, so edits through it change the
// list's entry; for an appended table the result is a new handle.
std::shared_ptr<FieldEngine> TableDefEngine::FieldAt(int index, const std::shared_ptr<TableDefEngine>& self) const
{
    if (!appended) {
        if (index < 0 || index >= static_cast<int>(pendingFields.size()))
            FieldNotFound(QString::number(index));
        return pendingFields[static_cast<size_t>(index)];
    }
    const TableSchema::Table described = Describe();
    if (index < 0 || index >= described.columns.size())
        FieldNotFound(QString::number(index));
    return LiveField(self, described.columns[index].name);
}

std::shared_ptr<FieldEngine> TableDefEngine::FieldNamed(const QString& name, const std::shared_ptr<TableDefEngine>& self) const
{
    if (!appended) {
        for (const auto& field : pendingFields)
            if (field->column.name.compare(name, Qt::CaseInsensitive) == 0)
                return field;
        FieldNotFound(name);
    }
    const TableSchema::Table described = Describe();
    const int at = described.ColumnIndex(name);
    if (at < 0)
        FieldNotFound(name);
    // The handle takes the table's spelling of the name, not the caller's.
    return LiveField(self, described.columns[at].name);
}

void TableDefEngine::AppendField(const std::shared_ptr<FieldEngine>& field, const std::shared_ptr<TableDefEngine>& self)
{
    DebugMod::Proc trace(2108102);
    if (!field)
        RaiseObjectNotSet(DaoErr::SourceFields);
    // Pending and live fields both count as belonging to a table, including this one. The name,
    // type and duplicate checks that follow also run before the field is changed, so a refused
    // field stays as it was.
    if (field->state != FieldEngine::State::Detached)
        DaoErr::RaiseText(DaoErr::AlreadyInCollection, DaoErr::SourceFields,
                          QStringLiteral("Cannot append. The field '%1' is already part of a table.")
                              .arg(field->Describe().name));
    const TableSchema::Column& column = field->column;
    if (column.name.trimmed().isEmpty())
        DaoErr::RaiseText(DaoErr::InvalidFieldType, DaoErr::SourceFields, QStringLiteral("The field has no name."));
    if (!DaoType::IsValidType(column.type))
        DaoErr::RaiseText(DaoErr::InvalidFieldType, DaoErr::SourceFields,
                          QStringLiteral("Invalid field data type %1 (field '%2').").arg(column.type).arg(column.name));
    if (HasField(column.name))
        DefinedTwice(column.name);
    // Needed by both paths: a pending field reaches its list through the table, a live one its
    // description.
    field->table = self;
    if (!appended) {
        pendingFields.push_back(field);
        field->state = FieldEngine::State::Pending;
        return;
    }
    // From here the column is added to an existing table. The state turns live only after
    // AddColumn returns, so a failure leaves the field detached and it can be appended again.
    CheckDesignable();
    TableSchema::AddColumn(*db, Describe(), column);
    field->state = FieldEngine::State::Live;
    field->liveName = column.name;
}

void TableDefEngine::DeleteField(const QString& name)
{
    DebugMod::Proc trace(2108103);
    if (!appended) {
        // A field taken out of the pending list returns to the detached state, so a caller still
        // holding it may append it again.
        const auto found = std::find_if(pendingFields.begin(), pendingFields.end(), [&](const auto& f) {
            return f->column.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == pendingFields.end())
            FieldNotFound(name);
        (*found)->state = FieldEngine::State::Detached;
        pendingFields.erase(found);
        return;
    }
    CheckDesignable();
    const TableSchema::Table before = Describe();
    const int at = before.ColumnIndex(name);
    if (at < 0)
        FieldNotFound(name);
    // A column used by an index, the primary key included, cannot go; that index has to be deleted
    // first. The check comes before any change to the table.
    for (const TableSchema::Index& index : before.indexes)
        for (const TableSchema::IndexColumn& column : index.columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                DaoErr::RaiseText(kFieldInIndex, DaoErr::SourceFields,
                                  QStringLiteral("Cannot delete the field '%1': it is part of the index '%2'.")
                                      .arg(name, index.name));
    TableSchema::Table after = before;
    after.columns.removeAt(at);
    // Removed at the same position as the column to keep the two lists aligned: deleting B from A,
    // B, C leaves A and C as sources.
    QStringList sources = before.ColumnNames();
    sources.removeAt(at);
    TableSchema::Rebuild(*db, before, after, sources);
}
