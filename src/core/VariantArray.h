#pragma once
// The kinds of value a loosely typed store keeps apart, in a QVariant.
//
// A QVariant already tells 16-bit from 32-bit integers (short, int), Single
// from Double (float, double), dates, texts and Booleans, and Null is a null
// QVariant. Two kinds need a type of ours:
// - Empty, a value that was never given one, which older files store apart
//   from Null and write back as such (EmptyValue);
// - an array that knows its element type and its lower bound, so that a
//   list read from a file, changed and written keeps its layout
//   (VariantArray). Arrays are values: a copy is a copy.
// Objects (a NutList, a TextDictionary) are held as std::shared_ptr, so that
// every copy of the variant shares the one object.
//
// VarTypeOf numbers the kinds as the stored type codes of the program's
// files do (0 Empty, 1 Null, 2 Integer, 3 Long, 4 Single, 5 Double, 7 Date,
// 8 Text, 9 Object, 11 Boolean, 12 Variant; 0x2000 added for an array).

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

struct EmptyValue {
    friend bool operator==(const EmptyValue&, const EmptyValue&) { return true; }
};

struct VariantArray {
    // The type code of the elements (12 when they are variants).
    int elementType = 12;
    int32_t lowerBound = 0;
    QVariantList items;

    VariantArray() = default;
    VariantArray(int elementType, int32_t lowerBound, QVariantList items)
        : elementType(elementType), lowerBound(lowerBound), items(std::move(items))
    {
    }
    // The highest index; lowerBound - 1 for an array without elements.
    int32_t UBound() const { return lowerBound + static_cast<int32_t>(items.size()) - 1; }
    bool Has(int32_t index) const { return index >= lowerBound && index <= UBound(); }
    // The element at an index counted from the lower bound; an index
    // outside the array raises the subscript error (9).
    const QVariant& At(int32_t index) const;
    void Set(int32_t index, const QVariant& value);
    friend bool operator==(const VariantArray& a, const VariantArray& b)
    {
        return a.elementType == b.elementType && a.lowerBound == b.lowerBound && a.items == b.items;
    }
};

Q_DECLARE_METATYPE(EmptyValue)
Q_DECLARE_METATYPE(VariantArray)

namespace VariantKind {

constexpr int Empty = 0;
constexpr int Null = 1;
constexpr int Integer = 2;
constexpr int Long = 3;
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Date = 7;
constexpr int Text = 8;
constexpr int Object = 9;
constexpr int Boolean = 11;
constexpr int Variant = 12;
constexpr int Array = 0x2000;

QVariant EmptyVariant();
bool IsEmpty(const QVariant& value);
// Null or Empty: the value holds nothing.
bool IsNothing(const QVariant& value);
bool IsArray(const QVariant& value);
// A shared object (a std::shared_ptr of any class).
bool IsObject(const QVariant& value);
int VarTypeOf(const QVariant& value);
// The kind's name as the program's reports spell it: "Empty", "Null",
// "Integer", "Long", "Single", "Double", "Date", "String", "Boolean",
// "Object", "Variant", with "()" after an array's element kind.
QString TypeNameOf(const QVariant& value);

}  // namespace VariantKind
