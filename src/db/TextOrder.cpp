#include "db/TextOrder.h"

#include <algorithm>

namespace TextOrder {

namespace {

// Texts are sorted four UTF-16 units at a time, as whole numbers: a hundred
// thousand names that share long beginnings (a brand, a kind of food) sort
// without comparing those beginnings again and again.
struct Entry {
    uint64_t chunk;
    int32_t at;
};
using Iterator = std::vector<Entry>::iterator;

// A unit as the engine compares it: an ASCII capital as its small letter;
// the rest in the order of their code points, which UTF-16 keeps but for
// the surrogates (code points above U+FFFF), moved above U+E000 to U+FFFF.
uint64_t Unit(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z')
        return unit - u'A' + u'a';
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit + 0x2000u;
    if (unit >= 0xE000)
        return unit - 0x800u;
    return unit;
}

uint64_t ChunkAt(const QString& text, qsizetype offset)
{
    uint64_t chunk = 0;
    for (qsizetype i = offset; i < offset + 4; ++i)
        chunk = (chunk << 16) | (i < text.size() ? Unit(text.at(i).unicode()) : 0u);
    return chunk;
}

void SortFrom(Iterator first, Iterator last, qsizetype offset, const std::vector<QString>& texts)
{
    const auto text = [&](const Entry& entry) -> const QString& { return texts[static_cast<size_t>(entry.at)]; };
    for (Iterator it = first; it != last; ++it)
        it->chunk = ChunkAt(text(*it), offset);
    std::sort(first, last, [](const Entry& a, const Entry& b) { return a.chunk != b.chunk ? a.chunk < b.chunk : a.at < b.at; });
    for (Iterator run = first; run != last;) {
        Iterator end = run + 1;
        bool longer = text(*run).size() > offset + 4;
        while (end != last && end->chunk == run->chunk) {
            longer = longer || text(*end).size() > offset + 4;
            ++end;
        }
        if (end - run > 1) {
            if (longer) {
                SortFrom(run, end, offset + 4, texts);
            } else {
                // Alike to their ends but for units 0 there: the shorter first.
                std::stable_sort(run, end, [&](const Entry& a, const Entry& b) { return text(a).size() < text(b).size(); });
            }
        }
        run = end;
    }
}

}  // namespace

int Compare(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) {
        if (a.isNull() && b.isNull())
            return 0;
        return a.isNull() ? -1 : 1;
    }
    const QString x = a.toString();
    const QString y = b.toString();
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        const uint64_t u = Unit(x.at(i).unicode());
        const uint64_t v = Unit(y.at(i).unicode());
        if (u != v)
            return u < v ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

std::vector<int32_t> FirstInOrder(const std::vector<QVariant>& values, size_t count)
{
    if (values.size() <= count)
        return StableOrder(values);
    std::vector<int32_t> positions(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        positions[i] = static_cast<int32_t>(i);
    std::vector<int32_t> first(count);
    std::partial_sort_copy(positions.begin(), positions.end(), first.begin(), first.end(), [&](int32_t a, int32_t b) {
        const int order = Compare(values[static_cast<size_t>(a)], values[static_cast<size_t>(b)]);
        return order != 0 ? order < 0 : a < b;
    });
    std::vector<bool> taken(values.size(), false);
    for (const int32_t at : first)
        taken[static_cast<size_t>(at)] = true;
    for (const int32_t at : positions)
        if (!taken[static_cast<size_t>(at)])
            first.push_back(at);
    // The last of the order: of the highest texts, the last read.
    if (count > 0 && first.size() > count + 1) {
        auto last = first.begin() + static_cast<std::ptrdiff_t>(count);
        for (auto at = last + 1; at != first.end(); ++at)
            if (Compare(values[static_cast<size_t>(*at)], values[static_cast<size_t>(*last)]) >= 0)
                last = at;
        std::rotate(last, last + 1, first.end());
    }
    return first;
}

std::vector<int32_t> StableOrder(const std::vector<QVariant>& values)
{
    std::vector<int32_t> order;
    order.reserve(values.size());
    std::vector<QString> texts(values.size());
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto at = static_cast<int32_t>(i);
        if (values[i].isNull()) {
            order.push_back(at);  // Null first, in the order read
            continue;
        }
        texts[i] = values[i].toString();
        entries.push_back({0, at});
    }
    SortFrom(entries.begin(), entries.end(), 0, texts);
    for (const Entry& entry : entries)
        order.push_back(entry.at);
    return order;
}

}  // namespace TextOrder
