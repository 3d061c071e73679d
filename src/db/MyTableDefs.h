#pragma once
// The table definitions of an open database, and one table definition.
// MyDatabase::TableDefs and MyDatabase::CreateTableDef make them; the
// wrappers are small values made afresh on every access over the same
// engine objects, so a definition made by CreateTableDef and appended goes
// on working through the same wrapper.
//
// A linked table is a table of another database file that this database
// reaches by name: its definition carries Connect ";DATABASE=<path>" and
// the SourceTableName in that file. The link is kept in the system table
// MSysLinkedTables and the file is attached to the connection whenever the
// database is opened, so statements and recordsets use the table by its
// name, reading and writing the other file's rows. A link under its source
// table's name reads and writes; a link under a name of its own (SQLite
// finds an attached file's table only by its own name) is a view of that
// name over the source table, for reading its rows; writes go through a
// link under the source's name. Either link's design is changed in its own
// file.

#include "db/MyFields.h"

#include <QString>
#include <QVariant>

#include <memory>

class EngineConnection;
class MyDatabase;
class MyIndexes;
class DAOIndex;
class MyTableDef;
struct TableDefEngine;

class MyTableDefs {
public:
    MyTableDefs() = default;

    void Init(const std::shared_ptr<MyDatabase>& db);
    // Every table of the file and every linked table, in name order
    // (system tables included, as Jet lists them).
    int16_t Count() const;
    // By position from 0 or by name; 3265 when there is none.
    MyTableDef Item(int index) const;
    MyTableDef Item(const QString& name) const;
    MyTableDef operator[](int index) const;
    MyTableDef operator[](const QString& name) const;
    bool Exists(const QString& name) const;
    // The tables' and links' names, sorted. Unlike Exists, which answers
    // false to any failure, an engine error (a file another program holds)
    // is raised.
    QStringList Names() const;
    // Creates the table (or the link) of a definition made by CreateTableDef.
    void Append(const MyTableDef& tabledef);
    // Drops the table, or removes the link (the linked file keeps its table).
    void Delete(const QString& name);
    // The engine's collection: the connection, or nullptr when the
    // database is closed. There is no second engine.
    EngineConnection* ThisDAOTableDefs() const;
    std::nullptr_t ThisADOXTables() const { return nullptr; }
    std::shared_ptr<MyDatabase> Database() const { return m_db; }

private:
    friend class MyTableDef;

    std::shared_ptr<MyDatabase> m_db;
};

class MyTableDef {
public:
    MyTableDef() = default;

    // Wraps an existing table; 3265 when there is none.
    void Init(const MyTableDefs& tabledefs, int index);
    void Init(const MyTableDefs& tabledefs, const QString& name);
    // A new definition, not part of the database until appended.
    void Init2(const MyTableDefs& tabledefs, const QString& name);

    MyFields Fields() const;
    // Attaches the linked file again (after it moved or changed); 3024 when
    // the file is missing, 3078 when it lacks the table.
    void RefreshLink();
    QString Connect() const;
    void SetConnect(const QString& connect);
    QString name() const;
    // Renames a table of the file (its rows, indexes and counters kept).
    void SetName(const QString& name);
    QString SourceTableName() const;
    void SetSourceTableName(const QString& name);
    // A new field, not part of the table until Fields().Append.
    MyField CreateField(const QString& name, const QVariant& ftype = QVariant(), const QVariant& size = QVariant()) const;
    // The engine's own index object, not part of the table until
    // Indexes().Append.
    std::shared_ptr<DAOIndex> CreateIndex(const QString& name) const;
    MyIndexes Indexes() const;
    MyTableDefs TableDefs() const { return m_tabledefs; }

    // ---- For the access layer's own classes ---------------------------------
    const std::shared_ptr<TableDefEngine>& ThisDAOTableDef() const { return m_def; }
    std::nullptr_t ThisADOXTable() const { return nullptr; }
    MyTableDef(const MyTableDefs& tabledefs, std::shared_ptr<TableDefEngine> def);

private:
    void CheckEngine() const;

    MyTableDefs m_tabledefs;
    std::shared_ptr<TableDefEngine> m_def;
};

// The links of a database to tables of other files.
namespace LinkedTables {

// Attaches the files of every link of the database; a file that cannot be
// attached leaves its table missing ("no such table" when it is used).
void AttachAll(EngineConnection& connection);
// The path of a Connect text ";DATABASE=<path>"; empty when it names none.
QString ConnectPath(const QString& connect);

}  // namespace LinkedTables
