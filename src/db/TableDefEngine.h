#pragma once
// The engine objects behind the table wrappers (internal to the access
// layer). A wrapper is made afresh on every access; these are what the
// wrappers share: one per table definition, one per field made by
// CreateField. A definition made by CreateTableDef collects its fields and
// indexes until it is appended; after that every description is read from
// the file itself, so wrappers never hold a stale copy.

#include "db/TableSchema.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class DAOIndex;
class EngineConnection;
class MyDatabase;
struct FieldEngine;

struct TableDefEngine {
    std::shared_ptr<MyDatabase> db;
    QString name;
    bool appended = false;
    // Links: the Connect text and the table's name in the linked file.
    QString connect;
    QString sourceTableName;
    std::vector<std::shared_ptr<FieldEngine>> pendingFields;
    std::vector<std::shared_ptr<DAOIndex>> pendingIndexes;
    // The last description read from the file and what it was read from.
    struct Described {
        const EngineConnection* connection = nullptr;
        QString schema;
        QString definition;
        TableSchema::Table table;
    };
    mutable Described lastDescribed;

    bool IsLinked() const { return !connect.isEmpty(); }
    // The schema (attached file) the table lives in.
    QString SchemaName() const;
    // The table as it is now: read from the file once appended.
    TableSchema::Table Describe() const;
    // Design changes are made in a linked table's own file (3611).
    void CheckDesignable() const;

    // The engine field at a position or of a name (3265 when none).
    std::shared_ptr<FieldEngine> FieldAt(int index, const std::shared_ptr<TableDefEngine>& self) const;
    std::shared_ptr<FieldEngine> FieldNamed(const QString& name, const std::shared_ptr<TableDefEngine>& self) const;
    int FieldCount() const;
    bool HasField(const QString& name) const;
    void AppendField(const std::shared_ptr<FieldEngine>& field, const std::shared_ptr<TableDefEngine>& self);
    void DeleteField(const QString& name);
};

struct FieldEngine {
    enum class State { Detached, Pending, Live };

    std::shared_ptr<TableDefEngine> table;
    State state = State::Detached;
    TableSchema::Column column;    // the description while not live
    QString liveName;              // the column's name once live

    // The column as it is now; 3265 when a live column has gone.
    TableSchema::Column Describe() const;
    // Changes the description. A live column's type, size and attributes
    // are fixed (3219); other changes rebuild its table.
    enum class Change { Property, Fixed, Rename, Position };
    void Edit(Change kind, const std::function<void(TableSchema::Column&)>& edit, int position = 0);
};

// The error of a call that reaches for an engine object the wrapper does
// not hold (the platform's object-not-set error).
[[noreturn]] void RaiseObjectNotSet(const QString& source);
