#pragma once
// The compact-and-repair tool of the database maintenance tools. The food
// database hands it a closed database file; the tool repairs what the
// engine can repair while opening it, compacts it into a copy beside it and
// puts the copy in the file's place whole, so the file is at the same path
// afterwards: repaired and compacted, or as it was.

#include <QString>

class CompactAndRepairDlg {
public:
    // False (and the user told why) when the file could not be opened or
    // compacted; the file is then unchanged.
    bool CompactAndRepairDatabase(const QString& path, bool isShowProgress);

    // Installs the tool as the food database's compact-and-repair handler;
    // start-up calls it once.
    static void Register();
};
