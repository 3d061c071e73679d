#pragma once
// The compact-and-repair tool of the database maintenance tools, as the
// food database reaches it: the tools live above the food database, so
// they register their window's operation here at start-up.

#include <QString>

#include <functional>

namespace CompactAndRepairTool {

// Compacts and repairs the closed database file at path in place; the file
// is at the same path afterwards, repaired and compacted or as it was.
using Handler = std::function<void(const QString& path, bool isShowProgress)>;

// Installs the tools' handler; an empty one takes it away.
void SetHandler(Handler handler);
// True once a handler is installed (start-up installs the tools' one).
bool IsInstalled();
// Runs the installed handler; false when none is installed.
bool CompactAndRepairDatabase(const QString& path, bool isShowProgress);

}  // namespace CompactAndRepairTool
