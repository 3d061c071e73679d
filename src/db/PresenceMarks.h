#pragma once
// Which copies of the program have a database file open, told by a lock
// file beside it ("<file name>.ldb"), as Jet's shared files tell it: each
// copy that opens the file adds its entry (the machine, the user and the
// program's process, one line each) and takes it away at the close; the
// last copy to close removes the file. A copy killed without its close
// leaves its entry: one whose process no longer runs on this machine is
// recognised as stale and removed by the next copy that reads the file.
// The lock file is never the database file: a POSIX lock on that would be
// lost to the engine's own locks at any close. A file in a folder the user
// may not write, or a database the user may not write, gets no mark, as
// Jet leaves none there.
//
// Commands that need the file to themselves (compaction, the upgrade, the
// repair) ask Others first and name them.

#include <QString>
#include <QStringList>

namespace PresenceMarks {

// The lock file beside the database at path.
QString LockFilePath(const QString& path);
// Adds this process's entry for the database at path (once per process:
// later calls count); nothing where no mark can be made.
void Mark(const QString& path);
// Takes this process's entry away once every Mark of it is matched;
// removes the lock file when no entry is left.
void Unmark(const QString& path);
// The other copies that have the database open, each "<user> on
// <machine> (process <id>)", stale entries removed on the way.
QStringList Others(const QString& path);
// Whether this process has a mark on the database now.
bool IsMarked(const QString& path);

}  // namespace PresenceMarks
