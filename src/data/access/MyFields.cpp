/*
 * Gives access to the columns of a recordset by position or name, and reads and writes the current
 * row through them. A field keeps a copy of the collection it was made from, and with it a share
 * of the recordset, plus a column index; each call asks the recordset again. A field must go
 * through Init before use, because the empty state is fatal for everything except reading its
 * value. Bad positions and names end in a raised DAO error, a missing recordset in the fatal path.
 */
#include "data/access/MyFields.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/access/DaoErrors.h"
#include "data/access/DaoTypes.h"
#include "data/access/MyRecordset.h"

namespace {
const QString kFieldsSource = QStringLiteral("DAO.Fields");
}

// ---- MyFields ------------------------------------------------------------------

void MyFields::Init2(std::shared_ptr<MyRecordset> recordset) { m_recordset = std::move(recordset); }

// Members that go on to use m_recordset call this first, as they do not test the pointer
// themselves.
void MyFields::CheckOwner() const
{
    if (!m_recordset)
        WER::FatalError(QStringLiteral("MYF872827"), true);
}

int16_t MyFields::Count() const
{
    DebugMod::Proc trace(2108001);
    CheckOwner();
    // The count is narrowed to 16 bits, so it holds up to 32767 columns.
    return static_cast<int16_t>(m_recordset->FieldCount());
}

MyField MyFields::Item(int index) const
{
    DebugMod::MarkLine(2108002);
    MyField field;
    // Init copies this collection into the field, so the field keeps the recordset alive even
    // after the MyFields value it came from is gone.
    field.Init(*this, index);
    return field;
}

MyField MyFields::Item(const QString& name) const
{
    DebugMod::MarkLine(2108003);
    MyField field;
    field.Init(*this, name);
    return field;
}

MyField MyFields::operator[](int index) const { return Item(index); }

MyField MyFields::operator[](const QString& name) const { return Item(name); }

// Reads by name without building a MyField, but keeps the same Memo rule as MyField::value, so the
// two must change together.
QVariant MyFields::FValue(const QString& name) const
{
    CheckOwner();
    const int index = m_recordset->FieldIndex(name);
    if (index < 0)
        DaoErr::Raise(DaoErr::ItemNotFound, kFieldsSource);
    QVariant value = m_recordset->FieldValue(index);
    // An empty Memo becomes Null here, while an empty Text column comes back as the empty string.
    if (m_recordset->FieldAt(index).type == DaoType::Memo && value.toString().isEmpty())
        return QVariant();
    return value;
}

// Raises error 91 whatever the field is, and even when the collection has no recordset, since the
// owner is not checked.
void MyFields::Append(const MyField&)
{
    DebugMod::Proc trace(2108004);
    DaoErr::RaiseText(91, kFieldsSource, QStringLiteral("Object variable or With block variable not set."));
}

void MyFields::Delete(const QString&)
{
    DebugMod::Proc trace(2108005);
    WER::FatalError(QStringLiteral("MYF28738273"), true);
}

// No column data is held here that could go stale, so only the presence of the recordset is
// checked.
void MyFields::Refresh()
{
    DebugMod::Proc trace(2108006);
    CheckOwner();
}

bool MyFields::Exists(const QString& name) const
{
    DebugMod::Proc trace(2108007);
    // An empty collection answers false instead of being fatal; the pointer test has to stay in
    // front of the lookup.
    return m_recordset && m_recordset->FieldIndex(name) >= 0;
}

// ---- MyField -------------------------------------------------------------------

void MyField::Init(const MyFields& fields, int index)
{
    DebugMod::MarkLine(2108010);
    m_fields = fields;
    // Has to come before the first use of Owner(), which is null for a collection without a
    // recordset.
    m_fields.CheckOwner();
    if (index < 0 || index >= Owner()->FieldCount())
        DaoErr::Raise(DaoErr::ItemNotFound, kFieldsSource);
    // Set only after the range check: with 3 columns, 2 is accepted and 3 raises, leaving a new
    // field at -1 and so still empty.
    m_index = index;
}

void MyField::Init(const MyFields& fields, const QString& name)
{
    DebugMod::MarkLineText(2108011, name);
    m_fields = fields;
    m_fields.CheckOwner();
    // A name that is not found leaves a negative index, so the field counts as empty afterwards,
    // even if it stood for a column before.
    m_index = Owner()->FieldIndex(name);
    if (m_index < 0)
        DaoErr::RaiseText(DaoErr::ItemNotFound, kFieldsSource,
                          DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (") + name + QLatin1Char(')'));
}

void MyField::CheckNotEmpty() const
{
    if (m_index < 0 || !Owner())
        WER::FatalError(QStringLiteral("DAOF873827"), true);
}

void MyField::ReadOnlyProperty() const
{
    // The properties of a recordset's field describe its column; only a
    // table's own field definition changes them.
    DaoErr::Raise(DaoErr::InvalidOperation, DaoErr::SourceField);
}

int32_t MyField::ftype() const
{
    DebugMod::Proc trace(2108012);
    CheckNotEmpty();
    return Owner()->FieldAt(m_index).type;
}

// Like the other property setters, this ignores its argument: an empty field is fatal first, and a
// filled one raises the invalid-operation error.
void MyField::SetFtype(int32_t)
{
    DebugMod::Proc trace(2108013);
    CheckNotEmpty();
    ReadOnlyProperty();
}

QString MyField::name() const
{
    DebugMod::Proc trace(2108014);
    CheckNotEmpty();
    return Owner()->FieldAt(m_index).name;
}

void MyField::SetName(const QString&)
{
    DebugMod::Proc trace(2108015);
    CheckNotEmpty();
    ReadOnlyProperty();
}

QVariant MyField::value() const
{
    DebugMod::MarkLine(2108016);
    // Unlike the other members, reading an empty field gives Null and is not fatal.
    if (m_index < 0 || !Owner())
        return QVariant();
    MyRecordset* recordset = Owner();
    QVariant result = recordset->FieldValue(m_index);
    if (recordset->FieldAt(m_index).type == DaoType::Memo && !result.isNull() && result.toString().isEmpty())
        result = QVariant();
    DebugMod::MarkLine(2108017);
    return result;
}

void MyField::SetValue(const QVariant& value)
{
    DebugMod::MarkLine(2108018);
    CheckNotEmpty();
    Owner()->SetFieldValue(m_index, value);
    DebugMod::MarkLine(2108019);
}

int32_t MyField::Size() const
{
    DebugMod::Proc trace(2108020);
    CheckNotEmpty();
    const MyRecordset::FieldInfo& info = Owner()->FieldAt(m_index);
    WER::Assert(info.type == DaoType::Text, QStringLiteral("MYF8789789"));
    return info.size;
}

void MyField::SetSize(int32_t)
{
    DebugMod::Proc trace(2108021);
    CheckNotEmpty();
    ReadOnlyProperty();
}

void MyField::SetValidationRule(const QString&)
{
    DebugMod::Proc trace(2108022);
    CheckNotEmpty();
    ReadOnlyProperty();
}

// No rule is reported for a recordset's column: the answer is the empty string for every filled
// field.
QString MyField::ValidationRule() const
{
    DebugMod::Proc trace(2108023);
    CheckNotEmpty();
    return QString();
}

// Derived from the column's type alone; no setting of the single column is consulted.
bool MyField::AllowZeroLength() const
{
    DebugMod::Proc trace(2108024);
    CheckNotEmpty();
    return DaoType::IsTextType(Owner()->FieldAt(m_index).type);
}

void MyField::SetAllowZeroLength(bool)
{
    DebugMod::Proc trace(2108025);
    CheckNotEmpty();
    ReadOnlyProperty();
}

QVariant MyField::Defaultvalue() const
{
    DebugMod::Proc trace(2108026);
    CheckNotEmpty();
    return QVariant(Owner()->FieldAt(m_index).defaultValue);
}

void MyField::SetDefaultvalue(const QVariant&)
{
    DebugMod::Proc trace(2108027);
    CheckNotEmpty();
    ReadOnlyProperty();
}

bool MyField::Required() const
{
    DebugMod::Proc trace(2108028);
    CheckNotEmpty();
    return Owner()->FieldAt(m_index).required;
}

void MyField::SetRequired(bool)
{
    DebugMod::Proc trace(2108029);
    CheckNotEmpty();
    ReadOnlyProperty();
}

int16_t MyField::Attributes() const
{
    DebugMod::Proc trace(2108030);
    CheckNotEmpty();
    const MyRecordset::FieldInfo& info = Owner()->FieldAt(m_index);
    // The column counts as updatable only when the recordset is too, so an updatable column in a
    // read-only recordset is reported as not updatable.
    return static_cast<int16_t>(DaoType::Attributes(info.type, info.autoIncrement,
                                                    info.updatable && Owner()->IsUpdatable()));
}

void MyField::SetAttributes(int16_t)
{
    DebugMod::Proc trace(2108031);
    CheckNotEmpty();
    ReadOnlyProperty();
}

int16_t MyField::ordinalPosition() const
{
    DebugMod::Proc trace(2108032);
    CheckNotEmpty();
    // Counted from 0, the same number that Item(int) takes.
    return static_cast<int16_t>(m_index);
}

void MyField::SetOrdinalPosition(int16_t)
{
    DebugMod::Proc trace(2108033);
    CheckNotEmpty();
    ReadOnlyProperty();
}
