/*
 * Reads recent-database paths through a list object made anew for each call and bound to the
 * section, and trims what it returns.
 */
#include "dbtools/RecentDatabaseEntries.h"

#include "core/FileListClass.h"
#include "dbtools/RecentDatabasesCommandList.h"

namespace RecentDatabaseEntries {

namespace {

FileListClass RecentList()
{
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    return recent;
}

}  // namespace

std::vector<Entry> Read(int16_t lastEntry)
{
    const FileListClass recent = RecentList();
    std::vector<Entry> entries;
    // Numbers keep their gaps: with entry 2 blank, entries 1 and 3 come back as numbers 1 and 3.
    for (int16_t n = 1; n <= lastEntry; ++n) {
        QString path = recent.FileName(n).trimmed();
        if (!path.isEmpty())
            entries.push_back({n, std::move(path)});
    }
    return entries;
}

QString ReadOne(int16_t n) { return RecentList().FileName(n).trimmed(); }

}  // namespace RecentDatabaseEntries
