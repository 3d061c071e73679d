#pragma once
// The schema version a food database's Properties row records: DBVersion,
// or ID in a file older than version 6. Read through a connection the caller
// holds, so a file held for a run is asked without a second descriptor.

#include <cstdint>

class MyDatabase;

namespace SchemaVersion {

// Raises error 94 when the row holds Null.
int32_t Of(MyDatabase& db);

}  // namespace SchemaVersion
