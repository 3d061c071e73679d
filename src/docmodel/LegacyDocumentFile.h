#pragma once
// The document files of the program's first version: food records (KVD)
// and recipes (KVR, KVF), single binary files that are read, never
// written. Read turns one file's bytes into the named values it sets on a
// document started from the template of its kind.
//
// A file comes from outside, so the reader refuses anything it does not
// fully understand: every length and count is checked against the bytes
// left, and an unknown section or record version, a negative length or a
// file cut short raises the incompatible-version error before any value is
// handed back. Nothing half read reaches a document.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

namespace LegacyDocumentFile {

// The first 16-bit field of every such file.
constexpr int16_t kMagic = 19291;
// The errors of the reader, with source "Kalorvane.Document".
constexpr int kEmptyFile = 10100;
constexpr int kInvalidFormat = 10102;
// Hex 80040069.
constexpr int kIncompatibleVersion = -2147221399;
const QString& ErrorSource();

struct Contents {
    // The named values in the order they are written to the document.
    std::vector<std::pair<QString, QVariant>> values;
    // Error messages the user is shown once the document is read.
    QStringList notices;
};

// The values a whole file sets; raises the errors above for a file it
// cannot read to its last section.
Contents Read(const QByteArray& bytes);

// Not empty, and its first 16-bit field is the magic number.
bool IsLegacyDocumentFile(const QByteArray& bytes);

}  // namespace LegacyDocumentFile
