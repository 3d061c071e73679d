/*
 * Gives loosely typed values a type code and a name, and gives arrays access by their own index
 * range. VarTypeOf settles Empty, Null and arrays before it sorts the rest by Qt type, and
 * TypeNameOf turns its code into words.
 */
#include "core/VariantArray.h"

#include "core/KvError.h"

#include <QDateTime>

namespace {

[[noreturn]] void RaiseSubscriptError(int32_t index)
{
    Err::Raise(9, QStringLiteral("VariantArray"), QStringLiteral("Subscript out of range (%1)").arg(index));
}

int ScalarTypeOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return VariantKind::Integer;
    case QMetaType::Int:
        return VariantKind::Long;
    case QMetaType::Float:
        return VariantKind::Single;
    // Unsigned 32-bit and all 64-bit integers can exceed the signed 32-bit range of Long, so they
    // are classed as Double.
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return VariantKind::Double;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return VariantKind::Date;
    case QMetaType::QString:
        return VariantKind::Text;
    case QMetaType::Bool:
        return VariantKind::Boolean;
    default:
        return VariantKind::IsObject(value) ? VariantKind::Object : VariantKind::Variant;
    }
}

}  // namespace

const QVariant& VariantArray::At(int32_t index) const
{
    if (!Has(index))
        RaiseSubscriptError(index);
    // With a lower bound of 1 and three items, index 3 reads items[2], while 0 and 4 raise the
    // error. The reference points into the array, so do not keep it across changes.
    return items[index - lowerBound];
}

void VariantArray::Set(int32_t index, const QVariant& value)
{
    // Storing never grows the array; an index just past the end raises too.
    if (!Has(index))
        RaiseSubscriptError(index);
    items[index - lowerBound] = value;
}

namespace VariantKind {

QVariant EmptyVariant()
{
    return QVariant::fromValue(EmptyValue{});
}

bool IsEmpty(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<EmptyValue>();
}

bool IsNothing(const QVariant& value)
{
    return value.isNull() || IsEmpty(value);
}

bool IsArray(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<VariantArray>();
}

bool IsObject(const QVariant& value)
{
    // Recognised by the first 16 characters of the registered type name, so an object held in
    // another way, such as a raw pointer, is classed as Variant. The name can be null for an
    // invalid type.
    const char* name = value.metaType().name();
    return name && qstrncmp(name, "std::shared_ptr<", 16) == 0;
}

int VarTypeOf(const QVariant& value)
{
    if (IsEmpty(value))
        return Empty;
    // Tested before the Qt type, so a null variant that still carries a type, such as int, is Null
    // and not Long.
    if (value.isNull())
        return Null;
    // The flag joins the element code: an array of Long gives 0x2000 | 3 = 0x2003.
    if (IsArray(value))
        return Array | value.value<VariantArray>().elementType;
    return ScalarTypeOf(value);
}

QString TypeNameOf(const QVariant& value)
{
    const int type = VarTypeOf(value);
    // Removes the flag so that the array shares the scalar names: 0x2003 becomes 3, "Long", and
    // the return adds "()".
    const int scalar = type & ~Array;
    QString name;
    switch (scalar) {
    case Empty: name = QStringLiteral("Empty"); break;
    case Null: name = QStringLiteral("Null"); break;
    case Integer: name = QStringLiteral("Integer"); break;
    case Long: name = QStringLiteral("Long"); break;
    case Single: name = QStringLiteral("Single"); break;
    case Double: name = QStringLiteral("Double"); break;
    case Date: name = QStringLiteral("Date"); break;
    case Text: name = QStringLiteral("String"); break;
    case Object: name = QStringLiteral("Object"); break;
    case Boolean: name = QStringLiteral("Boolean"); break;
    default: name = QStringLiteral("Variant"); break;
    }
    return (type & Array) ? name + QStringLiteral("()") : name;
}

}  // namespace VariantKind
