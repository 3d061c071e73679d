#pragma once
// Builds and reads the list values (VariantArray) that documents store.

#include "core/VariantArray.h"

#include <QVariant>

#include <cstdint>
#include <utility>

namespace VariantLists {

inline VariantArray Array(int type, QVariantList items) { return VariantArray(type, 0, std::move(items)); }

// The inner list at an index of a list value.
inline VariantArray Element(const QVariant& value, int32_t index)
{
    return value.value<VariantArray>().At(index).value<VariantArray>();
}

}  // namespace VariantLists
