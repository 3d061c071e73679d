#pragma once
// The indexes of a table definition, and one index. The wrappers describe
// and delete indexes; a new index is the engine's own object, made by
// MyTableDef::CreateIndex, given its fields and flags there, and added
// with MyIndexes::Append:
//
//   auto index = table.CreateIndex("PrimaryKey");
//   index->AppendField(index->CreateField("DocID"));
//   index->AppendField(index->CreateField("Type"));
//   index->SetPrimary(true);
//   table.Indexes().Append(index);
//
// An index's fields read as one text, each field with its sort order:
// "+DocID;+Type". The table's primary key is the index "PrimaryKey".

#include "db/TableSchema.h"

#include <QString>

#include <memory>
#include <vector>

class MyFields;
class MyIndex;
class MyField;
class MyTableDef;
struct TableDefEngine;

// A field of an index being made.
struct DAOIndexField {
    QString name;
    int attributes = 0;          // 1: descending
};

// The engine's index object.
class DAOIndex {
public:
    static constexpr int Descending = 1;

    QString Name() const { return m_index.name; }
    void SetName(const QString& name);
    bool Primary() const { return m_index.primary; }
    void SetPrimary(bool primary);
    bool Unique() const { return m_index.unique || m_index.primary; }
    void SetUnique(bool unique);
    bool Required() const { return m_index.required || m_index.primary; }
    void SetRequired(bool required);
    bool IgnoreNulls() const { return m_index.ignoreNulls; }
    void SetIgnoreNulls(bool ignore);
    DAOIndexField CreateField(const QString& name, int attributes = 0) const;
    // Adds the field to the index's fields (its Fields.Append).
    void AppendField(const DAOIndexField& field);
    // "+A;-B".
    QString FieldsText() const { return m_index.FieldsText(); }

    // ---- For the access layer --------------------------------------------------
    DAOIndex(std::shared_ptr<TableDefEngine> table, TableSchema::Index index, bool appended);
    const TableSchema::Index& Description() const { return m_index; }
    const std::shared_ptr<TableDefEngine>& Table() const { return m_table; }
    bool Appended() const { return m_appended; }
    void MarkAppended() { m_appended = true; }

private:
    void CheckChangeable() const;

    std::shared_ptr<TableDefEngine> m_table;
    TableSchema::Index m_index;
    bool m_appended = false;
};

class MyIndexes {
public:
    MyIndexes() = default;

    void Init(const MyTableDef& table);
    int16_t Count() const;
    // By position from 0 or by name; 3265 when there is none.
    MyIndex Item(int index) const;
    MyIndex Item(const QString& name) const;
    MyIndex operator[](int index) const;
    MyIndex operator[](const QString& name) const;
    // Adds an index made by the table's CreateIndex.
    void Append(const std::shared_ptr<DAOIndex>& index);
    void Delete(const QString& name);
    bool Exists(const QString& name) const;
    MyTableDef Table() const;

    // ---- For the access layer --------------------------------------------------
    // The engine objects of the table's indexes, in the collection's order.
    std::vector<std::shared_ptr<DAOIndex>> EngineIndexes() const;

private:
    const std::shared_ptr<TableDefEngine>& Engine() const;

    std::shared_ptr<const MyTableDef> m_table;
};

class MyIndex {
public:
    MyIndex() = default;

    QString name() const;
    // Jet's indexes keep their names: fails as an object that is not set.
    void SetName(const QString& name);
    void Init(const MyIndexes& indexes, int index);
    void Init(const MyIndexes& indexes, const QString& name);
    // Keeps the owner only; the name is not used.
    void Init2(const MyIndexes& indexes, const QString& name);
    QString Fields() const;
    // Only the second engine's indexes hand out fields: an assertion here.
    MyField CreateField(const QString& name);

    // ---- For the access layer --------------------------------------------------
    const std::shared_ptr<DAOIndex>& ThisDAOIndex() const { return m_index; }
    std::nullptr_t ThisADOXIndex() const { return nullptr; }
    const MyIndexes& Indexes() const { return m_indexes; }

private:
    void CheckEngine() const;

    std::shared_ptr<DAOIndex> m_index;
    MyIndexes m_indexes;
};
