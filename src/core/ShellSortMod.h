#pragma once
// Sorts an index of positions by the keys they point to, in place; the keys
// never move. Equal keys keep no particular order.

#include <QStringList>
#include <QVector>
#include <cstdint>

namespace ShellSortMod {

// Reorders the first n elements of the index so the texts they point to
// rise, ignoring case.
void SortIndexByText(QVector<int32_t>& index, const QStringList& keys, int32_t n);
void SortIndexByNumber(QVector<int32_t>& index, const QVector<int32_t>& keys, int32_t n);

}  // namespace ShellSortMod
