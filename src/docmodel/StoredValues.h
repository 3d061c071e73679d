#pragma once
// Small readers that DocumentClass's topic files share: the inner arrays of
// a stored list value, whole numbers among values, and the columns of a
// Documents row.

#include "core/VariantArray.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace StoredValues {

// The inner array of a list value; none when the value has no such element.
inline VariantArray Inner(const VariantArray& value, int32_t index)
{
    if (!value.Has(index) || !VariantKind::IsArray(value.At(index)))
        return VariantArray();
    return value.At(index).value<VariantArray>();
}

// An Integer or a Long.
inline bool IsWholeNumber(const QVariant& value)
{
    const int kind = VariantKind::VarTypeOf(value);
    return kind == VariantKind::Integer || kind == VariantKind::Long;
}

// A name kept in a table of the file as UTF-16 text.
inline QString Name(const char16_t* text) { return QString::fromUtf16(text); }

inline MyField Column(MyRecordset& rs, const QString& name) { return rs.Fields()[name]; }

inline bool HasColumn(MyRecordset& rs, const QString& name) { return rs.FieldIndex(name) >= 0; }

}  // namespace StoredValues
