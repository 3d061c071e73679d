/*
 * Serves the fields of a table definition or of a recordset through one pair of classes, and
 * refuses most uses of an index's fields. MyFields holds one owner at a time, and a MyField keeps
 * a copy of its collection plus either a column definition (table) or a position (recordset).
 * Property getters and setters first check that the field is bound, then branch on IsColumn: a
 * column is described or edited through its FieldEngine, while a recordset's field is read from
 * the recordset's field information and refuses changes to its properties. Values go the other
 * way: they exist on a recordset's field and are refused on a table's.
 */
#include "db/MyFields.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/MyRecordset.h"
#include "db/AccessSql.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"
#include "db/TableDefEngine.h"

#include <array>

namespace {

// Raises object-not-set when the definition has no engine behind it, so callers can use the result
// without a check of their own.
const std::shared_ptr<TableDefEngine>& EngineOf(const MyTableDef& table)
{
    if (!table.ThisDAOTableDef())
        RaiseObjectNotSet(DaoErr::SourceFields);
    return table.ThisDAOTableDef();
}

// A default value as the column declares it: Booleans -1/0, numbers and
// dates as literals, text quoted; a text that is a literal, a call or a
// truth word is taken as the expression it is.
QString DefaultExpression(const QVariant& value)
{
    // The empty text stands for "no default" here, as it does for AddSchemaOf, which drops the
    // required flag of a column whose default is empty.
    if (value.isNull() || !value.isValid())
        return QString();
    // Takes its text by value because replace works in place. Inner quotes are doubled: O'Brien
    // becomes 'O''Brien'.
    auto quoted = [](QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    switch (value.typeId()) {
    // Booleans need their own case ahead of the number test below: a bool converts to double too,
    // and its toString would give the word true instead of -1.
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // A QDate is coerced to the Date type first, so that both kinds of date are written as the
        // same form of text.
        return quoted(DaoType::DateText(DaoType::Coerce(DaoType::Date, value).toDateTime()));
    case QMetaType::QString:
        break;
    default:
        if (value.canConvert<double>())
            return value.toString();
        return quoted(value.toString());
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QString();
    // Text that parses as a number is declared as that number, unquoted: the string "12" gives 12
    // and not '12'.
    bool number = false;
    text.toDouble(&number);
    if (number)
        return text;
    if (text.size() >= 2 && text.front() == QLatin1Char('\'') && text.back() == QLatin1Char('\''))
        return text;
    // Text in double quotes is unwrapped, its doubled quotes are made single, and it is quoted
    // again in the engine's way: "a""b" becomes 'a"b'.
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        return quoted(text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    // Truth words in any letter case become the -1 and 0 that the Boolean case above gives. They
    // must be caught before the last line, which would quote them as plain text.
    static const QStringList yes = {QStringLiteral("True"), QStringLiteral("Yes"), QStringLiteral("On")};
    static const QStringList no = {QStringLiteral("False"), QStringLiteral("No"), QStringLiteral("Off")};
    if (yes.contains(text, Qt::CaseInsensitive))
        return QStringLiteral("-1");
    if (no.contains(text, Qt::CaseInsensitive))
        return QStringLiteral("0");
    if (text.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        return QString();
    // A call may be written with or without a leading "=": "=Date()" has the sign cut off and
    // Date() is translated. The outer parentheses are needed because SQLite takes an expression as
    // a column default only inside them.
    if (text.endsWith(QLatin1Char(')')) && text.contains(QLatin1Char('(')))
        return QLatin1Char('(') + AccessSql::TranslateExpression(text.startsWith(QLatin1Char('=')) ? text.mid(1) : text) +
               QLatin1Char(')');
    return quoted(text);
}

// A Memo holding "" reads as Null; looked at without copying the text.
bool IsEmptyText(const QVariant& value)
{
    // A null QString is empty too and so gives true here, while a null of another type gives false
    // below. A caller that wants every null tests for it separately, as FValue does.
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString*>(value.constData())->isEmpty();
    return !value.isNull() && value.toString().isEmpty();
}

// The trace text of a field's position. Fields are read by position in
// every row of every loop: the usual positions are texts made once, which
// the trace keeps without copying.
const QString& PositionText(int index)
{
    // fromRawData makes strings that point into digits instead of owning a copy, so that array has
    // to be static and stay unchanged. For 7 the row holds "77" and a length of 1 is used; for 42
    // it holds "42" and the length is 2.
    static const auto texts = [] {
        static char16_t digits[100][2];
        std::array<QString, 100> made;
        for (int i = 0; i < 100; ++i) {
            digits[i][0] = static_cast<char16_t>(i < 10 ? u'0' + i : u'0' + i / 10);
            digits[i][1] = static_cast<char16_t>(u'0' + i % 10);
            made[static_cast<size_t>(i)] = QString::fromRawData(reinterpret_cast<const QChar*>(digits[i]), i < 10 ? 1 : 2);
        }
        return made;
    }();
    // One string serves all positions outside 0 to 99, so the text behind the returned reference
    // changes at the next such call.
    static QString other;
    if (index >= 0 && index < 100)
        return texts[static_cast<size_t>(index)];
    other = QString::number(index);
    return other;
}

// Being noreturn, it ends value() and SetValue() for a column before they reach the recordset,
// which a table's field does not have.
[[noreturn]] void NoValueOnTableField()
{
    DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceFields,
                      QStringLiteral("A table's field has no value: values are read and written through a recordset."));
}
}

// ---- MyFields ------------------------------------------------------------------

void MyFields::Init(const MyTableDef& table)
{
    // The definition is copied to the heap, and copies of this collection, such as the one in each
    // MyField, share it. The other two owners are cleared because the methods choose their path by
    // which owner is set.
    m_table = std::make_shared<const MyTableDef>(table);
    m_recordset.reset();
    m_index.reset();
}

// The collection shares ownership of the recordset, so a field taken from it keeps the recordset
// alive.
void MyFields::Init2(std::shared_ptr<MyRecordset> recordset)
{
    m_table.reset();
    m_recordset = std::move(recordset);
    m_index.reset();
}

// With an index as owner, Count, FValue, Append, Delete and Refresh raise object-not-set, Exists
// answers False, and Item gives an empty field without an error.
void MyFields::Init3(const MyIndex& index)
{
    m_table.reset();
    m_recordset.reset();
    m_index = std::make_shared<const MyIndex>(index);
}

// Gives an empty definition when the owner is a recordset or an index, or when there is none.
MyTableDef MyFields::Table() const { return m_table ? *m_table : MyTableDef(); }

// An index owner would fail this test as well. Methods that accept neither case call
// CheckIndexOwner first, so that an index gives the raised error and only a collection without an
// owner gives the fatal report.
void MyFields::CheckOwner() const
{
    if (!m_recordset && !m_table)
        WER::FatalError(QStringLiteral("MYF872827"), true);
}

// A Jet index hands out no field collection of its own.
void MyFields::CheckIndexOwner() const
{
    if (m_index)
        RaiseObjectNotSet(DaoErr::SourceFields);
}

int16_t MyFields::Count() const
{
    DebugMod::Proc trace(2108001);
    CheckIndexOwner();
    CheckOwner();
    if (IsTable())
        return static_cast<int16_t>(EngineOf(*m_table)->FieldCount());
    return static_cast<int16_t>(m_recordset->FieldCount());
}

MyField MyFields::Item(int index) const
{
    DebugMod::MarkLine(2108002);
    return MyField(*this, index);
}

// Goes through Init and not the constructor, so an unknown name in a recordset is reported with
// the name in the error text.
MyField MyFields::Item(const QString& name) const
{
    DebugMod::MarkLine(2108003);
    MyField field;
    field.Init(*this, name);
    return field;
}

MyField MyFields::operator[](int index) const { return Item(index); }

MyField MyFields::operator[](const QString& name) const { return Item(name); }

// Reads a recordset's value by name without building a MyField. Its error for an unknown name is
// the plain description, without the name that MyField::Init adds.
QVariant MyFields::FValue(const QString& name) const
{
    CheckIndexOwner();
    CheckOwner();
    if (IsTable())
        RaiseObjectNotSet(DaoErr::SourceFields);
    const int index = m_recordset->FieldIndex(name);
    if (index < 0)
        DaoErr::Raise(DaoErr::ItemNotFound, DaoErr::SourceFields);
    QVariant value = m_recordset->FieldValue(index);
    // Only a Memo turns "" into Null; an empty value in a field of another type is returned as it
    // is.
    if (m_recordset->FieldAt(index).type == DaoType::Memo && (value.isNull() || IsEmptyText(value)))
        return QVariant();
    return value;
}

// Adds a column definition, as made by MyField::Init2, to the table. The single owner test covers
// an index, a recordset and no owner alike.
void MyFields::Append(const MyField& field)
{
    DebugMod::Proc trace(2108004);
    if (!IsTable())
        RaiseObjectNotSet(DaoErr::SourceFields);
    const std::shared_ptr<TableDefEngine>& engine = EngineOf(*m_table);
    engine->AppendField(field.Column(), engine);
}

// An index owner raises object-not-set; a recordset or a missing owner is a fatal report.
void MyFields::Delete(const QString& name)
{
    DebugMod::Proc trace(2108005);
    CheckIndexOwner();
    if (!IsTable())
        WER::FatalError(QStringLiteral("MYF28738273"), true);
    EngineOf(*m_table)->DeleteField(name);
}

// Nothing is reread: the call only checks that the collection has an owner that allows it.
void MyFields::Refresh()
{
    DebugMod::Proc trace(2108006);
    CheckIndexOwner();
    CheckOwner();
}

// Does not fail for want of an owner: with none, or with an index, the answer is False. For a
// table, an error met while asking is trapped and found stays False.
bool MyFields::Exists(const QString& name) const
{
    DebugMod::Proc trace(2108007);
    if (IsTable()) {
        bool found = false;
        Err::Trap([&] { found = EngineOf(*m_table)->HasField(name); });
        return found;
    }
    return m_recordset && m_recordset->FieldIndex(name) >= 0;
}

// ---- MyField -------------------------------------------------------------------

MyField::MyField(const MyFields& fields, int index) : m_fields(fields)
{
    DebugMod::MarkLineText(2108010, PositionText(index));
    // The field stays without column or recordset: value() then reads as Null, and the property
    // getters and setters end in CheckNotEmpty's fatal report.
    if (fields.m_index)
        return;
    if (fields.m_recordset) {
        // A recordset's field: the common case, in every loop over rows.
        if (index < 0 || index >= fields.m_recordset->FieldCount())
            DaoErr::Raise(DaoErr::ItemNotFound, DaoErr::SourceFields);
        // The range is checked once, here, and later reads use the position as it is. With 3
        // fields, positions 0 to 2 pass and 3 raises item-not-found.
        m_index = index;
        return;
    }
    m_fields.CheckOwner();
    const std::shared_ptr<TableDefEngine>& engine = EngineOf(*fields.m_table);
    m_column = engine->FieldAt(index, engine);
}

void MyField::Init(const MyFields& fields, int index) { *this = MyField(fields, index); }

void MyField::Init(const MyFields& fields, const QString& name)
{
    DebugMod::MarkLineText(2108011, name);
    m_fields = fields;
    if (fields.m_index)
        return;
    m_fields.CheckOwner();
    if (fields.IsTable()) {
        const std::shared_ptr<TableDefEngine>& engine = EngineOf(*fields.m_table);
        m_column = engine->FieldNamed(name, engine);
        return;
    }
    // The name is looked up once and only the position is kept, so repeated reads through this
    // field do not search again.
    m_index = Owner()->FieldIndex(name);
    if (m_index < 0)
        DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceFields,
                          DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (") + name + QLatin1Char(')'));
}

// Builds a new column definition that knows its table but is not added to it; MyFields::Append
// does that.
void MyField::Init2(const MyFields& fields, const QString& name, const QVariant& ftype, const QVariant& size)
{
    m_fields = fields;
    if (!fields.IsTable())
        RaiseObjectNotSet(DaoErr::SourceFields);
    m_column = std::make_shared<FieldEngine>();
    m_column->table = EngineOf(*fields.m_table);
    m_column->column.name = name;
    if (ftype.isValid() && !ftype.isNull())
        m_column->column.type = ftype.toInt();
    // The type has to be set before this point: without a size, a Text column gets the default
    // text size and other types keep the size a new definition starts with.
    if (size.isValid() && !size.isNull())
        m_column->column.size = size.toInt();
    else if (m_column->column.type == DaoType::Text)
        m_column->column.size = DaoType::DefaultTextSize;
}

// Doubles as the test for a bound field: nullptr means that it has neither a column nor a position
// in a recordset.
const MyField* MyField::ThisDAOField() const { return IsColumn() || (m_index >= 0 && Owner()) ? this : nullptr; }

void MyField::CheckNotEmpty() const
{
    if (IsColumn())
        return;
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
    if (IsColumn())
        return m_column->Describe().type;
    return Owner()->FieldAt(m_index).type;
}

// ReadOnlyProperty raises, so in this and the other setters the return in front of Edit is what
// keeps a successful change from ending in that error.
void MyField::SetFtype(int32_t type)
{
    DebugMod::Proc trace(2108013);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Fixed, [type](TableSchema::Column& c) {
            c.type = type;
            // A column turned into Text needs a length, so a size of 0 or less becomes the
            // default; a size already set is kept.
            if (type == DaoType::Text && c.size <= 0)
                c.size = DaoType::DefaultTextSize;
        });
    ReadOnlyProperty();
}

QString MyField::name() const
{
    DebugMod::Proc trace(2108014);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Describe().name;
    return Owner()->FieldAt(m_index).name;
}

void MyField::SetName(const QString& name)
{
    DebugMod::Proc trace(2108015);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Rename, [&name](TableSchema::Column& c) { c.name = name; });
    ReadOnlyProperty();
}

// More lenient than the other getters: an empty field reads as Null instead of ending in the fatal
// report.
QVariant MyField::value() const
{
    DebugMod::MarkLine(2108016);
    if (IsColumn())
        NoValueOnTableField();
    if (m_index < 0 || !Owner())
        return QVariant();
    MyRecordset* recordset = Owner();
    QVariant result = recordset->FieldValue(m_index);
    if (recordset->FieldTypeAt(m_index) == DaoType::Memo && IsEmptyText(result))
        result = QVariant();
    DebugMod::MarkLine(2108017);
    return result;
}

// Unlike value(), writing to an empty field is fatal, so that a value is not lost silently.
void MyField::SetValue(const QVariant& value)
{
    DebugMod::MarkLine(2108018);
    CheckNotEmpty();
    if (IsColumn())
        NoValueOnTableField();
    Owner()->SetFieldValue(m_index, value);
    DebugMod::MarkLine(2108019);
}

int32_t MyField::Size() const
{
    DebugMod::Proc trace(2108020);
    CheckNotEmpty();
    if (IsColumn()) {
        const TableSchema::Column column = m_column->Describe();
        // Size has a meaning for Text alone; asking it of another type, Memo included, fails the
        // assertion.
        WER::Assert(column.type == DaoType::Text, QStringLiteral("MYF8789789"));
        return column.size;
    }
    const MyRecordset::FieldInfo& info = Owner()->FieldAt(m_index);
    WER::Assert(info.type == DaoType::Text, QStringLiteral("MYF8789789"));
    return info.size;
}

void MyField::SetSize(int32_t size)
{
    DebugMod::Proc trace(2108021);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Fixed, [size](TableSchema::Column& c) { c.size = size; });
    ReadOnlyProperty();
}

void MyField::SetValidationRule(const QString& rule)
{
    DebugMod::Proc trace(2108022);
    CheckNotEmpty();
    if (IsColumn()) {
        // A rule of blanks counts as empty and clears the rule. Any other must yield a condition
        // for this field's name, or it is refused before the column is touched. What is stored is
        // the trimmed rule, not the condition: " =19 " is kept as "=19".
        const QString kept = rule.trimmed();
        if (!kept.isEmpty() && TableSchema::ValidationRuleCondition(name(), kept).isEmpty())
            DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceFields,
                              QStringLiteral("Field '%1' can only take a validation rule that compares it with a "
                                             "constant, such as \"=19\" (rule '%2').")
                                  .arg(name(), rule));
        return m_column->Edit(FieldEngine::Change::Property,
                              [&kept](TableSchema::Column& c) { c.validationRule = kept; });
    }
    ReadOnlyProperty();
}

QString MyField::ValidationRule() const
{
    DebugMod::Proc trace(2108023);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Describe().validationRule;
    // A recordset's field reports no rule, whatever its column declares.
    return QString();
}

bool MyField::AllowZeroLength() const
{
    DebugMod::Proc trace(2108024);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Describe().allowZeroLength;
    // For a recordset's field the answer follows from the type alone, not from the setting of the
    // column.
    return DaoType::IsTextType(Owner()->FieldAt(m_index).type);
}

void MyField::SetAllowZeroLength(bool allow)
{
    DebugMod::Proc trace(2108025);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Property, [allow](TableSchema::Column& c) { c.allowZeroLength = allow; });
    ReadOnlyProperty();
}

QVariant MyField::Defaultvalue() const
{
    DebugMod::Proc trace(2108026);
    CheckNotEmpty();
    if (IsColumn())
        return QVariant(m_column->Describe().defaultValue);
    return QVariant(Owner()->FieldAt(m_index).defaultValue);
}

void MyField::SetDefaultvalue(const QVariant& value)
{
    DebugMod::Proc trace(2108027);
    CheckNotEmpty();
    if (IsColumn()) {
        // The stored form is what Defaultvalue reads back: after setting abc it returns 'abc' with
        // the quotes, and after setting True it returns -1. Setting Null removes the default.
        const QString expression = DefaultExpression(value);
        return m_column->Edit(FieldEngine::Change::Property,
                              [&expression](TableSchema::Column& c) { c.defaultValue = expression; });
    }
    ReadOnlyProperty();
}

bool MyField::Required() const
{
    DebugMod::Proc trace(2108028);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Describe().required;
    return Owner()->FieldAt(m_index).required;
}

void MyField::SetRequired(bool required)
{
    DebugMod::Proc trace(2108029);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Property, [required](TableSchema::Column& c) { c.required = required; });
    ReadOnlyProperty();
}

int16_t MyField::Attributes() const
{
    DebugMod::Proc trace(2108030);
    CheckNotEmpty();
    if (IsColumn()) {
        const TableSchema::Column column = m_column->Describe();
        // A column definition counts as updatable; the extra attributes kept by SetAttributes are
        // merged back in.
        return static_cast<int16_t>(DaoType::Attributes(column.type, column.autoIncrement, true) | column.extraAttributes);
    }
    const MyRecordset::FieldInfo& info = Owner()->FieldAt(m_index);
    // A recordset's field is updatable only when both the field and the recordset are.
    return static_cast<int16_t>(DaoType::Attributes(info.type, info.autoIncrement,
                                                    info.updatable && Owner()->IsUpdatable()));
}

void MyField::SetAttributes(int16_t attributes)
{
    DebugMod::Proc trace(2108031);
    CheckNotEmpty();
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Fixed, [attributes](TableSchema::Column& c) {
            c.autoIncrement = (attributes & DaoType::AttrAutoIncrement) != 0;
            // Auto-increment has its own flag, and the fixed, variable and updatable bits are
            // worked out again by Attributes(), so these four are masked out. Only the remaining
            // bits are stored; keeping the others would let a stale bit return after a change of
            // type.
            c.extraAttributes = attributes & ~(DaoType::AttrFixed | DaoType::AttrVariable | DaoType::AttrAutoIncrement |
                                               DaoType::AttrUpdatable);
        });
    ReadOnlyProperty();
}

int16_t MyField::ordinalPosition() const
{
    DebugMod::Proc trace(2108032);
    CheckNotEmpty();
    if (IsColumn()) {
        const TableSchema::Column column = m_column->Describe();
        // A definition not yet in a table has no place among its columns, so it answers 0, the
        // same number as the first column.
        if (m_column->state == FieldEngine::State::Detached)
            return 0;
        // The position is looked up by name in the table as it is described now, so it follows
        // columns added, removed or moved since this field was taken.
        return static_cast<int16_t>(m_column->table->Describe().ColumnIndex(column.name));
    }
    // This is the place in the recordset, which can differ from the column's place in its table.
    return static_cast<int16_t>(m_index);
}

void MyField::SetOrdinalPosition(int16_t position)
{
    DebugMod::Proc trace(2108033);
    CheckNotEmpty();
    // The column's own description does not change, hence the empty function; the new place
    // travels as Edit's last argument.
    if (IsColumn())
        return m_column->Edit(FieldEngine::Change::Position, [](TableSchema::Column&) {}, position);
    ReadOnlyProperty();
}
