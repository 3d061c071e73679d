#pragma once
// Replacing a file only once its new content is whole. The content is
// written to a temporary file beside the target, on the same file system so
// that the rename cannot turn into a copy, and renamed over the target in
// one step: whatever fails before the rename leaves the target as it was.

#include <QString>

namespace FileReplace {

// A name no file has yet beside target: "." + its file name + ".<n>.tmp".
QString TemporaryPathBeside(const QString& target);
// Renames temporary over target, replacing a file there, with the access
// of the file it replaces (KeepAccess). A rename that fails removes
// temporary and raises error 75 naming target and the reason.
void MoveOver(const QString& temporary, const QString& target);
// Gives replacement the permission bits of original, and its owner and
// group where the process may set them (the group alone where it may set
// only that): a private file stays private when a copy takes its place.
// False when original or replacement is not there or the bits cannot be
// set; nothing is done for an original that is not there.
bool KeepAccess(const QString& original, const QString& replacement);
// Makes the empty file path, which must not exist, readable and writable
// by its owner only, or with original's access (and the owner's reading
// and writing) where original is there: the file an engine then writes a
// copy into is never open to more than the original is.
// False (nothing made) when it cannot be made.
bool CreateEmptyLike(const QString& original, const QString& path);
// Gives the file from the name to, which must be free: a file that took the
// name meanwhile is never replaced. False, nothing changed, when it cannot.
bool GiveFreeName(const QString& from, const QString& to);
// Whether both paths name one existing file as the file system resolves
// them (links, "..", "\\" for "/", another case where it ignores case): a
// file is never to be replaced by a copy of itself.
bool IsSameFile(const QString& first, const QString& second);

}  // namespace FileReplace
