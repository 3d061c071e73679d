#pragma once
// The desktop's well-known folders, asked for by number; the numbers are
// the ones stored settings and callers use.

#include <QString>

class QWidget;

namespace SHFolders {

constexpr int CSIDL_PERSONAL = 5;         // the user's documents
constexpr int CSIDL_LOCAL_APPDATA = 28;   // the user's own application data
constexpr int CSIDL_COMMON_APPDATA = 35;  // application data shared by every user

// The folder's path, without a final separator; empty for a number this
// program does not know. A documents or shared folder that is missing or
// cannot be made falls back to a folder of the user's own, and the fall-back
// is logged: the program goes on.
QString GetFolderPath(QWidget* owner, int folderNumber);
// The folder the user picks, the browser opened on startFolder (the home
// folder when it is empty or no folder), or an empty text when the dialog
// is cancelled.
QString BrowseForFolder(QWidget* owner, const QString& startFolder = QString());

}  // namespace SHFolders
