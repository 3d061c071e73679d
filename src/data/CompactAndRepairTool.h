#pragma once
// The compact-and-repair tool of the database maintenance tools, as the
// food database reaches it: the tools live above the food database, so
// they register their window's operation here at start-up.

#include <QString>
#include <QStringList>

#include <functional>

namespace CompactAndRepairTool {

// Compacts and repairs the closed database file at path in place; the file
// is at the same path afterwards, repaired and compacted or as it was.
// False when nothing was compacted or repaired (the user was told why).
using Handler = std::function<bool(const QString& path, bool isShowProgress)>;

// Installs the tools' handler; an empty one takes it away.
void SetHandler(Handler handler);
// True once a handler is installed (start-up installs the tools' one).
bool IsInstalled();
// Runs the installed handler: its outcome; false when none is installed.
bool CompactAndRepairDatabase(const QString& path, bool isShowProgress);

// Why the file at path cannot be compacted or repaired in place: it is no
// plain file (a folder, a named pipe, a device), it cannot be read, or it
// is read-only (no write permission in its mode, which even a user allowed
// to write anything is not to override); "" when it can.
QString WhyNotRewritable(const QString& path);

// Asks, while other copies of the program have the file at path open, the
// question of a file that cannot be had alone, naming them; true once none
// has (at once when none had), false when the user answers No.
bool OtherCopiesClosed(const QString& path);
// The question, naming the other copies.
QString OtherCopiesQuestion(const QStringList& others);

}  // namespace CompactAndRepairTool
