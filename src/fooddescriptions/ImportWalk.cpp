/*
 * Walks a folder tree depth first: Folder passes a folder's files to the caller's function, then
 * calls itself for the subfolders. The stop flag is held by reference, so a change made while
 * events are let through is seen at the next test, and the false result then unwinds every level
 * of the recursion.
 */
#include "fooddescriptions/ImportWalk.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"

#include <QDir>

namespace ImportWalk {

bool Folder(const QString& path, const Walk& walk, int depth)
{
    const QDir folder(path);
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    walk.progress.show();
    walk.progress.SetMax(static_cast<int32_t>(files.size()));
    walk.progress.SetActionName(folder.dirName());
    walk.progress.Start();
    for (const QFileInfo& file : files) {
        walk.eachFile(file.filePath());
        walk.progress.Increment();
        walk.window.repaint();
        DebugMod::SafeDoEvents();
        if (walk.stop)
            return false;
    }
    // A link to a folder could lead back up the tree: only real subfolders are walked.
    for (const QFileInfo& subfolder : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        // The chosen folder has depth 0, so a subfolder at depth 32 is still walked. One at depth
        // 33 is only reported, and its siblings still get their turn.
        if (depth + 1 > kMaxDepth) {
            walk.tooDeep(subfolder.filePath());
            continue;
        }
        if (!Folder(subfolder.filePath(), walk, depth + 1))
            return false;
    }
    walk.progress.hide();
    return true;
}

void StartRows(ProgressBarEx& bar, int rows, const QString& action)
{
    bar.show();
    bar.SetMax(rows);
    bar.SetActionName(action);
    bar.Start();
    DebugMod::SafeDoEvents();
}

}  // namespace ImportWalk
