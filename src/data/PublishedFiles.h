#pragma once
// The files a publishing run writes (the data source beside the database, its
// copies in the shared data folder and in the folders the settings name, the
// dated backups) and the order that keeps them in step with the database:
//   1. every file is written whole under a name of its own run
//      ("<file>.publish-<id>r<revision>-<process>-<hex>.tmp") beside the
//      file it will replace;
//   2. the database commits the new revision and dates in one transaction;
//   3. each written file is renamed over the file it replaces.
// A run killed before 2 leaves the database at the old revision, and its
// files are removed; one killed after 2 leaves the database at the new
// revision, and its files are put in place. Either way the next open of the
// database (Settle) finishes the work, so the old revision holds everywhere
// or the new one does.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace PublishedFiles {

// A file of the run: where it goes, and where it is written first.
struct Target {
    QString path;
    QString pending;
};

// The files a run of the database at databasePath writes for revision
// (KVST and backups as the settings and the publish ID ask), each with its
// pending name; writeBackups for a publish ID below 1000.
QList<Target> Targets(const QString& databasePath, int32_t publishId, int16_t revision, bool writeBackups);

// Step 3 for every pending file of the database's title and publish ID that
// this process wrote or whose run has ended: a file of storedRevision takes
// its target's place, one of another revision is removed. A file beside the
// database of a publish ID it does not hold (none when publishId is empty,
// a database never published) is removed. Returns the targets put in place.
QStringList Settle(const QString& databasePath, std::optional<int32_t> publishId, int16_t storedRevision);

}  // namespace PublishedFiles
