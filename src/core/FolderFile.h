#pragma once

// Reading the files inside a folder the user chose (a food-composition
// release, a data source's folder, photos, templates, help): only plain files
// are read, and no more of them than such a file can hold.

#include <QByteArray>
#include <QString>

namespace GlobalX {

// The most a picture or photo of a folder may hold: no camera's photo, nor
// any picture a window shows, comes near it.
inline constexpr qint64 kMaxPictureFile = 256 * 1024 * 1024;
// The most a data source's file (of foods, of brands) may hold: its pools and
// foods are counted in 32-bit numbers of short records, and the largest
// written holds some tens of megabytes.
inline constexpr qint64 kMaxDataSourceFile = qint64(1024) * 1024 * 1024;

// Why a file of a folder the user chose is no `what` the program may read
// whole, else "": it is no plain file (NotAFileSentence), or it is larger
// than maxBytes, the most such a file can be ("<path> is larger than any
// <what> can be (<limit> at most)."). For a path handed to a reader of its
// own (an image, a database); ReadFolderFile reads one itself.
QString FolderFileRefusal(const QString& path, qint64 maxBytes, const QString& what);
// A file read from inside a folder the user chose.
struct FolderFile {
    QByteArray bytes;
    // As FolderFileRefusal: the file is no plain file, or too large.
    QString refusal;
    // The system's reason when the file is missing or cannot be read.
    QString error;
    bool Read() const { return refusal.isEmpty() && error.isEmpty(); }
};
// Reads at most maxBytes of the file at path, which must be a plain file:
// it is opened without waiting (a named pipe's writer never comes), and what
// was opened is checked before a byte is read, so a link to a device, a
// pipe or a folder is refused by its kind at once, and a file larger than
// maxBytes (or growing past it while read) by its size.
FolderFile ReadFolderFile(const QString& path, qint64 maxBytes, const QString& what);

}  // namespace GlobalX
