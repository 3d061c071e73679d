#pragma once
// The fields of a recordset, and one field. Both are small values made
// afresh on every access and holding no cache: a field reads and writes
// its recordset's current row. Callers see one vocabulary of field types,
// the codes of DaoTypes.h.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class MyField;
class MyRecordset;

class MyFields {
public:
    MyFields() = default;
    explicit MyFields(std::shared_ptr<MyRecordset> recordset) { Init2(std::move(recordset)); }

    void Init2(std::shared_ptr<MyRecordset> recordset);

    int16_t Count() const;
    // A field by position from 0; 3265 when there is none.
    MyField Item(int index) const;
    // A field by name, case ignored; 3265 when there is none.
    MyField Item(const QString& name) const;
    MyField operator[](int index) const;
    MyField operator[](const QString& name) const;
    // The value of the current row's field.
    QVariant FValue(const QString& name) const;
    // A recordset's fields are fixed: appending is an error, deleting fatal.
    void Append(const MyField& field);
    void Delete(const QString& name);
    void Refresh();
    bool Exists(const QString& name) const;
    std::shared_ptr<MyRecordset> Recordset() const { return m_recordset; }

private:
    friend class MyField;
    void CheckOwner() const;

    std::shared_ptr<MyRecordset> m_recordset;
};

class MyField {
public:
    // An empty field: every operation but reading the value is fatal.
    MyField() = default;

    void Init(const MyFields& fields, int index);
    void Init(const MyFields& fields, const QString& name);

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

private:
    void CheckNotEmpty() const;
    [[noreturn]] void ReadOnlyProperty() const;

    MyRecordset* Owner() const { return m_fields.m_recordset.get(); }

    MyFields m_fields;
    int m_index = -1;
};
