#pragma once
// The walk the file imports of the keyword and EAN tools make over a
// folder tree: the files of a folder in name order with a progress bar,
// then its subfolders the same way, events let through after each file so
// that Stop reaches the run. Links to folders are not followed, and a
// folder more than kMaxDepth levels below the one chosen is not walked.

#include <QString>

#include <functional>

class ProgressBarEx;
class QWidget;

namespace ImportWalk {

constexpr int kMaxDepth = 32;

struct Walk {
    ProgressBarEx& progress;  // the files of the folder being walked
    QWidget& window;          // repainted after each file
    const bool& stop;         // tested after each file and each subfolder
    std::function<void(const QString& file)> eachFile;
    // A folder too deep to walk.
    std::function<void(const QString& folder)> tooDeep;
};

// Walks the folder and its subfolders; false when Stop ended the walk.
bool Folder(const QString& path, const Walk& walk, int depth = 0);

// Shows the bar over the rows of a file: its range, the action, the start
// of its clock; then lets events through.
void StartRows(ProgressBarEx& bar, int rows, const QString& action);

}  // namespace ImportWalk
