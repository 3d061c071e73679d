#pragma once
// What a database file holds as committed, at one moment: compared with a
// later one, whether work in between committed a change (DBClass::Committed).

#include <cstdint>

struct CommittedState {
    // The engine's count of the file's commits, this connection's and any
    // other's; a rollback leaves it as it was.
    uint32_t dataVersion = 0;
    // Rows the connection has changed, rolled back or not.
    int64_t changes = 0;
};
