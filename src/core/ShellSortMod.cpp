/*
 * Orders a list of positions by text or number keys; both public functions hand a comparison to
 * one shared shell sort, which moves only positions. Every element among the first n must be a
 * valid position in the keys.
 */
#include "core/ShellSortMod.h"

#include "core/DebugMod.h"
#include "core/KvError.h"

namespace ShellSortMod {

namespace {

// The gaps 1, 4, 13, 40, 121... from the largest below n down to 1.
template <class Greater>
void ShellSort(QVector<int32_t>& index, int32_t n, Greater greater)
{
    // Comes before the size check, so n of 0, 1 or less returns quietly even with an empty index.
    if (n < 2)
        return;
    if (n > index.size())
        Err::Raise(ErrNo::SubscriptOutOfRange, QStringLiteral("Kalorvane"), QStringLiteral("Subscript out of range"));
    int32_t h = 1;
    while (h <= n)
        h = 3 * h + 1;
    // Dividing first undoes the one step too many: n = 5 grows h to 13, then passes run at 4 and
    // 1. The last pass must use gap 1 to finish the order.
    do {
        h /= 3;
        for (int32_t i = h; i < n; ++i) {
            const int32_t v = index[i];
            int32_t j = i;
            while (j - h >= 0 && greater(index[j - h], v)) {
                index[j] = index[j - h];
                j -= h;
            }
            index[j] = v;
        }
    } while (h > 1);
}

}  // namespace

void SortIndexByText(QVector<int32_t>& index, const QStringList& keys, int32_t n)
{
    DebugMod::Proc trace(1100100);
    ShellSort(index, n, [&keys](int32_t a, int32_t b) {
        return keys.at(a).compare(keys.at(b), Qt::CaseInsensitive) > 0;
    });
}

void SortIndexByNumber(QVector<int32_t>& index, const QVector<int32_t>& keys, int32_t n)
{
    DebugMod::Proc trace(1100200);
    ShellSort(index, n, [&keys](int32_t a, int32_t b) { return keys.at(a) > keys.at(b); });
}

}  // namespace ShellSortMod
