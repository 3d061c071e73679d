#pragma once
// The entries of the recent-databases list (section
// RecentDatabasesCommandList::kSection) as the lists of recent databases
// read them: trimmed, in entry order, blank entries left out, each with its
// entry number so a list can read the entry again later.

#include <QString>

#include <cstdint>
#include <vector>

namespace RecentDatabaseEntries {

struct Entry {
    int16_t number;  // the entry's number in the list, from 1
    QString path;    // the trimmed entry
};

// Entries 1 to lastEntry that are not blank.
std::vector<Entry> Read(int16_t lastEntry);
// Entry number n, trimmed; "" for a blank or missing entry.
QString ReadOne(int16_t n);

}  // namespace RecentDatabaseEntries
