#pragma once
// The fields of a recordset, of a table definition or of an index, and
// one field. Both are small values made afresh on every access and holding
// no cache: a recordset's field reads and writes its recordset's current
// row; a table's field describes (and, before or after it is appended,
// changes) a column of the table. Callers see one vocabulary of field
// types, the codes of DaoTypes.h.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class MyField;
class MyIndex;
class MyRecordset;
class MyTableDef;
struct FieldEngine;

class MyFields {
public:
    MyFields() = default;
    explicit MyFields(std::shared_ptr<MyRecordset> recordset) : m_recordset(std::move(recordset)) {}

    // The fields of a table definition, of a recordset, of an index.
    void Init(const MyTableDef& table);
    void Init2(std::shared_ptr<MyRecordset> recordset);
    void Init3(const MyIndex& index);

    int16_t Count() const;
    // A field by position from 0; 3265 when there is none.
    MyField Item(int index) const;
    // A field by name, case ignored; 3265 when there is none.
    MyField Item(const QString& name) const;
    MyField operator[](int index) const;
    MyField operator[](const QString& name) const;
    // The value of the current row's field.
    QVariant FValue(const QString& name) const;
    // A table's fields grow by fields made with CreateField and shrink by
    // name; a recordset's are fixed: appending is an error, deleting fatal.
    void Append(const MyField& field);
    void Delete(const QString& name);
    void Refresh();
    bool Exists(const QString& name) const;
    std::shared_ptr<MyRecordset> Recordset() const { return m_recordset; }
    // The owning table; an empty definition for other collections.
    MyTableDef Table() const;

private:
    friend class MyField;
    void CheckOwner() const;
    void CheckIndexOwner() const;
    bool IsTable() const { return m_table != nullptr; }

    std::shared_ptr<const MyTableDef> m_table;
    std::shared_ptr<MyRecordset> m_recordset;
    std::shared_ptr<const MyIndex> m_index;
};

class MyField {
public:
    // An empty field: every operation but reading the value is fatal.
    MyField() = default;
    // The field at a position (from 0) of the collection; 3265 when there is none.
    MyField(const MyFields& fields, int index);

    void Init(const MyFields& fields, int index);
    void Init(const MyFields& fields, const QString& name);
    // A new field of a table (MyTableDef::CreateField): detached until the
    // table's Fields().Append; an absent type or size is left unset.
    void Init2(const MyFields& fields, const QString& name, const QVariant& ftype = QVariant(),
               const QVariant& size = QVariant());

    int32_t ftype() const;
    void SetFtype(int32_t type);
    QString name() const;
    void SetName(const QString& name);
    // A Memo with no text reads as Null; any Memo reads whole.
    QVariant value() const;
    void SetValue(const QVariant& value);
    // The declared length of a Text field (fatal for other types).
    int32_t Size() const;
    void SetSize(int32_t size);
    void SetValidationRule(const QString& rule);
    QString ValidationRule() const;
    bool AllowZeroLength() const;
    void SetAllowZeroLength(bool allow);
    QVariant Defaultvalue() const;
    void SetDefaultvalue(const QVariant& value);
    bool Required() const;
    void SetRequired(bool required);
    int16_t Attributes() const;
    void SetAttributes(int16_t attributes);
    int16_t ordinalPosition() const;
    void SetOrdinalPosition(int16_t position);
    MyFields Fields() const { return m_fields; }
    bool IsADOGuid() const { return false; }

    // ---- For the access layer ------------------------------------------------
    // The engine field: this field when it holds one, else nullptr.
    const MyField* ThisDAOField() const;
    std::nullptr_t ThisADOXColumn() const { return nullptr; }
    // A table's field: its engine column.
    const std::shared_ptr<FieldEngine>& Column() const { return m_column; }

private:
    void CheckNotEmpty() const;
    [[noreturn]] void ReadOnlyProperty() const;
    bool IsColumn() const { return m_column != nullptr; }

    MyRecordset* Owner() const { return m_fields.m_recordset.get(); }

    MyFields m_fields;
    int m_index = -1;
    std::shared_ptr<FieldEngine> m_column;
};
