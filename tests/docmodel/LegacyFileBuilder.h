#pragma once
// Document files of the program's first version written byte by byte: a
// test states each field, and the builder lays it out little-endian as the
// format stores it.

#include <QByteArray>
#include <QByteArrayList>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace DocModelTest {

class LegacyFileBuilder
{
public:
    LegacyFileBuilder& I16(int16_t v) { return Raw(v); }
    LegacyFileBuilder& I32(int32_t v) { return Raw(v); }
    LegacyFileBuilder& Single(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return Raw(bits);
    }
    LegacyFileBuilder& Zeros(int count)
    {
        bytes.append(QByteArray(count, '\0'));
        return *this;
    }
    // A text field: its 16-bit length and its bytes.
    LegacyFileBuilder& Text(const QByteArray& text)
    {
        I16(static_cast<int16_t>(text.size()));
        bytes.append(text);
        return *this;
    }
    LegacyFileBuilder& TaggedEmpty() { return I16(0); }
    LegacyFileBuilder& TaggedText(const QByteArray& text) { return I16(8).Text(text); }
    LegacyFileBuilder& TaggedSingle(float v) { return I16(4).Single(v); }
    LegacyFileBuilder& TaggedBoolean(bool v) { return I16(11).I16(v ? -1 : 0); }

    // The magic, the version and a header of no interest.
    LegacyFileBuilder& Header(int16_t version)
    {
        return I16(19291).I16(version).I16(0).Text("C:\\KV\\FOODS.KVB").Zeros(12).Text("");
    }
    // A version-3 foods section with sub-record version 1.
    LegacyFileBuilder& Foods(const std::vector<QByteArray>& items)
    {
        I16(3).I16(static_cast<int16_t>(items.size())).I16(1).Zeros(4).Text("").Zeros(316).Zeros(42);
        for (const QByteArray& item : items)
            Text(item);
        return *this;
    }
    // A version-1 details section: nine fields, empty unless given.
    LegacyFileBuilder& Details(const std::vector<std::pair<int, float>>& amounts = {})
    {
        I16(1);
        for (int i = 0; i < 9; ++i) {
            bool written = false;
            for (const auto& [field, value] : amounts) {
                if (field == i) {
                    TaggedSingle(value);
                    written = true;
                }
            }
            if (!written)
                TaggedEmpty();
        }
        return *this;
    }
    // A version-2 details section: all seventeen fields, of which the
    // person (0 to 6), the yield (9), the serve (10), the volume in mL (11)
    // and g (12), the method (15) and the description (16) are read.
    LegacyFileBuilder& FullDetails()
    {
        I16(2).TaggedText("Female").TaggedSingle(34.0f).TaggedSingle(61.5f).TaggedSingle(168.0f);
        TaggedText("Not Pregnant").TaggedBoolean(true).TaggedText("Light");
        TaggedEmpty().TaggedEmpty().TaggedSingle(850.0f).TaggedSingle(8.0f).TaggedSingle(250.0f);
        TaggedSingle(240.0f).TaggedEmpty().TaggedEmpty().TaggedText("Bake 40 minutes.").TaggedText("A deep pie");
        return *this;
    }
    LegacyFileBuilder& Overrides(const std::vector<std::pair<int32_t, float>>& entries = {})
    {
        I16(1).I16(static_cast<int16_t>(entries.size()));
        for (const auto& [id, value] : entries)
            I32(id).Single(value);
        return *this;
    }
    LegacyFileBuilder& Notes(const QByteArray& text = "") { return I16(1).Text(text); }
    LegacyFileBuilder& Goals(const std::vector<std::pair<int32_t, float>>& minimums = {},
                             const std::vector<std::pair<int32_t, float>>& maximums = {})
    {
        I16(1).I16(static_cast<int16_t>(minimums.size())).I16(static_cast<int16_t>(maximums.size()));
        for (const auto& [id, value] : minimums)
            I32(id).Single(value);
        for (const auto& [id, value] : maximums)
            I32(id).Single(value);
        return *this;
    }

    QByteArray bytes;

private:
    template <typename T>
    LegacyFileBuilder& Raw(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian<T>(v, raw);
        bytes.append(raw, sizeof(T));
        return *this;
    }
};

// A food item row of a version-1 file: the cells of grid columns 2 to 16,
// the food's name in 12, its quantity in 13 and unit in 14.
inline QByteArray V1Row(const std::map<int, QByteArray>& cells)
{
    QByteArrayList row;
    for (int col = 2; col <= 16; ++col)
        row << (cells.count(col) ? cells.at(col) : QByteArray());
    return row.join('\t');
}

// A version-1 file whose food items name their foods by text, 100 g each.
inline QByteArray V1DocumentFile(const std::vector<QByteArray>& foods)
{
    std::vector<QByteArray> rows{V1Row({{12, "Food"}, {13, "Quantity"}})};
    for (const QByteArray& food : foods)
        rows.push_back(V1Row({{12, food}, {13, "100"}, {14, "g"}}));
    LegacyFileBuilder b;
    b.Header(8).Foods(rows).Details().Overrides().Notes().Goals();
    return b.bytes;
}

}  // namespace DocModelTest
