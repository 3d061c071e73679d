#pragma once
// The schema version a food database's Properties row records: DBVersion,
// or ID in a file older than version 6. Read through a connection the caller
// holds, so a file held for a run is asked without a second descriptor.

#include <cstdint>
#include <optional>

class MyDatabase;

namespace SchemaVersion {

// Raises error 94 when the row holds Null.
int32_t Of(MyDatabase& db);
// The version as the row stores it, without raising: none when the file has
// no Properties row, the row neither field, or the field holds Null or no
// whole number. The caller knows the file has a Properties table.
std::optional<int32_t> Stored(MyDatabase& db);

}  // namespace SchemaVersion
