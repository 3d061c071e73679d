#pragma once
// The order in which the engine sorts a text column (ORDER BY on it): Null
// first, then the texts letter case ignored in the 26 ASCII letters and
// otherwise by code point, shorter before longer. For a caller that reads
// rows unsorted and sorts them itself, which is several times quicker than
// the engine's sorter on a hundred thousand rows, in the order ORDER BY
// would give: the engine gives rows of equal text in the order its scan
// read them, and StableOrder keeps them so.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace TextOrder {

// The positions of the values (each Null or a text) in sorted order, equal
// texts in their own order.
std::vector<int32_t> StableOrder(const std::vector<QVariant>& values);
// The positions of the first count values of that order, in it, then those
// of all the others in their own order but the last of the order, which
// ends them: for a list that shows its first rows, and sizes every row as
// its last, before it has sorted the rest.
std::vector<int32_t> FirstInOrder(const std::vector<QVariant>& values, size_t count);
// Below, equal or above 0 as a sorts before, with or after b.
int Compare(const QVariant& a, const QVariant& b);

}  // namespace TextOrder
