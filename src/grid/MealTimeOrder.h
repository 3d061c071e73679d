#pragma once
// The order of a recall's rows by the time of their meals. Before the sort
// each row's meal cell holds a key of its meal's time and its place in the
// grid, "Lunch###103"; rows compare by the hour the time names, then by
// their place, so rows of one meal keep their order. No widget.

#include <QLatin1String>
#include <QString>

namespace MealTimeOrder {

// Between the meal and the row's place in a sort key.
inline constexpr QLatin1String kSeparator("###");

// -1, 0 or 1 as the first key's row goes before, with or after the second's.
int Compare(const QString& key1, const QString& key2);

}  // namespace MealTimeOrder
