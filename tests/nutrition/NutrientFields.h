/*
 * Turns a field of a `nutrient`, looked up by name at run time, into a Value that can be compared
 * and printed. Read() searches the table that All() builds on first use. Each table entry pairs a
 * member's name with a lambda that reads it, and the Of() overloads choose the Value's shape from
 * the member's C++ type. Tests can build the expected side with Text(), Number() or Flag() and
 * compare it through operator==.
 */
#pragma once
// Reading a `nutrient` field by its name, so that tests can state expected
// values as (id, field, value) rows and compare two entries field by field.

#include "nutrition/nutrient.h"

#include <QString>

#include <functional>
#include <ostream>
#include <vector>

namespace NutrientFields {

// A field's value in one of three shapes: text, number (every integer and
// Single field) or flag.
struct Value {
    enum class Kind { Text, Number, Flag } kind = Kind::Number;
    QString text;
    double number = 0;
    bool flag = false;
    bool single = false;  // a Single field: compared in single precision

    // Different kinds are never equal, so Number(1) does not match Flag(true). One Single side is
    // enough to narrow both: a field holding 0.1f widens to 0.10000000149011612, which differs
    // from a row's double 0.1 until both are cast to float. Narrowing also makes 16777217 match a
    // Single of 16777216.
    bool operator==(const Value& other) const
    {
        if (kind != other.kind)
            return false;
        switch (kind) {
        case Kind::Text:
            return text == other.text;
        case Kind::Flag:
            return flag == other.flag;
        case Kind::Number:
            return (single || other.single) ? static_cast<float>(number) == static_cast<float>(other.number)
                                            : number == other.number;
        }
        return false;
    }
};

inline Value Text(const QString& text)
{
    Value v;
    v.kind = Value::Kind::Text;
    v.text = text;
    return v;
}
inline Value Text(const char* utf8) { return Text(QString::fromUtf8(utf8)); }
inline Value Number(double number)
{
    Value v;
    v.number = number;
    return v;
}
inline Value Flag(bool flag)
{
    Value v;
    v.kind = Value::Kind::Flag;
    v.flag = flag;
    return v;
}

// Being in Value's own namespace, this is found by argument-dependent lookup when GoogleTest
// prints a failed comparison. Numbers use the stream's precision, six digits by default, so
// 1234567 and 1234568 both print as 1.23457e+06 although they compare unequal.
inline std::ostream& operator<<(std::ostream& out, const Value& v)
{
    switch (v.kind) {
    case Value::Kind::Text:
        return out << '"' << v.text.toStdString() << '"';
    case Value::Kind::Flag:
        return out << (v.flag ? "true" : "false");
    case Value::Kind::Number:
        return out << v.number;
    }
    return out;
}

struct Field {
    const char* name;
    std::function<Value(const nutrient&)> read;
};

// Overload resolution on the member's type selects the shape. A member of a type such as double or
// int64_t converts equally well to several of these and does not compile until it gets an overload
// of its own.
inline Value Of(const QString& v) { return Text(v); }
inline Value Of(bool v) { return Flag(v); }
inline Value Of(int16_t v) { return Number(v); }
inline Value Of(int32_t v) { return Number(v); }
inline Value Of(float v)
{
    Value value = Number(v);
    value.single = true;
    return value;
}

// All 51 fields in declared order.
inline const std::vector<Field>& All()
{
// The name and the member access come from one token, so they cannot drift apart: a member renamed
// in `nutrient` stops this table from compiling.
#define KV_NUTRIENT_FIELD(f) {#f, [](const nutrient& n) { return Of(n.f); }}
    static const std::vector<Field> fields = {
        KV_NUTRIENT_FIELD(USDANutrientNumber), KV_NUTRIENT_FIELD(USDANutrientComnversionFactor),
        KV_NUTRIENT_FIELD(NuttabID), KV_NUTRIENT_FIELD(CategoryName), KV_NUTRIENT_FIELD(CategoryID),
        KV_NUTRIENT_FIELD(ID), KV_NUTRIENT_FIELD(name), KV_NUTRIENT_FIELD(ORIGINALNAME), KV_NUTRIENT_FIELD(units),
        KV_NUTRIENT_FIELD(FormattedUnit), KV_NUTRIENT_FIELD(ShortName), KV_NUTRIENT_FIELD(FullName),
        KV_NUTRIENT_FIELD(Abbreviation), KV_NUTRIENT_FIELD(DisplayOrder), KV_NUTRIENT_FIELD(IsEnabledForView),
        KV_NUTRIENT_FIELD(IsEnabledForEdit), KV_NUTRIENT_FIELD(IsEnabledForDB), KV_NUTRIENT_FIELD(CanBeEnabled),
        KV_NUTRIENT_FIELD(IsCalculated), KV_NUTRIENT_FIELD(IsRDI), KV_NUTRIENT_FIELD(isenergy),
        KV_NUTRIENT_FIELD(CanSetAsGoal), KV_NUTRIENT_FIELD(ShowInSummaryView), KV_NUTRIENT_FIELD(InFoodsId),
        KV_NUTRIENT_FIELD(IsEnergyRatio), KV_NUTRIENT_FIELD(IsRatio), KV_NUTRIENT_FIELD(IsPMSFatRatio),
        KV_NUTRIENT_FIELD(AltDisplayName), KV_NUTRIENT_FIELD(DecimalPlaces), KV_NUTRIENT_FIELD(Description),
        KV_NUTRIENT_FIELD(AltNameWhenParentIsVisible), KV_NUTRIENT_FIELD(ParentNutID),
        KV_NUTRIENT_FIELD(LabelDisplayOrder), KV_NUTRIENT_FIELD(LabelParentNutID),
        KV_NUTRIENT_FIELD(BaseNutrientID), KV_NUTRIENT_FIELD(LabelName), KV_NUTRIENT_FIELD(ANZFALabelMinValue),
        KV_NUTRIENT_FIELD(ANZFALabelDecimalPlaces), KV_NUTRIENT_FIELD(ANZFALabelMinValue2),
        KV_NUTRIENT_FIELD(IsMandatoryNutrient), KV_NUTRIENT_FIELD(IsCharacterisingComponent),
        KV_NUTRIENT_FIELD(CanShowInNIP), KV_NUTRIENT_FIELD(Datatype), KV_NUTRIENT_FIELD(IsWarningOrAdvisory),
        KV_NUTRIENT_FIELD(isallergen), KV_NUTRIENT_FIELD(LabelStatement), KV_NUTRIENT_FIELD(IsModified),
        KV_NUTRIENT_FIELD(IsPublished), KV_NUTRIENT_FIELD(AnzfaDI), KV_NUTRIENT_FIELD(AnzfaRDI),
        KV_NUTRIENT_FIELD(CalcNutID),
    };
#undef KV_NUTRIENT_FIELD
    return fields;
}

// The value of the named field; a name that is no field fails the test
// that asks for it (an empty text with kind Number never equals a row).
inline Value Read(const nutrient& entry, const QString& fieldName)
{
    // The match is exact and case-sensitive, so "name" is found and "Name" is not.
    for (const Field& field : All())
        if (fieldName == QLatin1String(field.name))
            return field.read(entry);
    // The returned text carries the requested name, so the failure message shows which name was
    // wrong.
    Value unknown;
    unknown.kind = Value::Kind::Text;
    unknown.text = QStringLiteral("<no field ") + fieldName + QLatin1Char('>');
    return unknown;
}

}  // namespace NutrientFields
