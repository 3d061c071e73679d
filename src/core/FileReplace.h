#pragma once
// Replacing a file only once its new content is whole. The content is
// written to a temporary file beside the target, on the same file system so
// that the rename cannot turn into a copy, and renamed over the target in
// one step: whatever fails before the rename leaves the target as it was.

#include <QString>

namespace FileReplace {

// A name no file has yet beside target: "." + its file name + ".<n>.tmp".
QString TemporaryPathBeside(const QString& target);
// Renames temporary over target, replacing a file there. A rename that
// fails removes temporary and raises error 75 naming target and the reason.
void MoveOver(const QString& temporary, const QString& target);
// Whether both paths name one existing file as the file system resolves
// them (links, "..", "\\" for "/", another case where it ignores case): a
// file is never to be replaced by a copy of itself.
bool IsSameFile(const QString& first, const QString& second);

}  // namespace FileReplace
