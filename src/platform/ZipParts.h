#pragma once
// The files of a zip container held in memory, read with limits: the
// office packages (.docx, .xlsx) are zips of XML parts, and one from outside
// may claim any size or any number of parts. Nothing is extracted to disk.
// Each caller turns a failure into its own message.

#include <QByteArray>
#include <QList>
#include <QString>

namespace ZipParts {

struct Limits {
    qint64 maxPartSize = 0;  // bytes of one part, as the zip states and as read
    int maxParts = 0;        // entries of the container
};

enum class Failure {
    None,
    NotZip,          // the bytes are no zip container
    TooManyParts,    // more entries than the limit
    Damaged,         // an entry's header cannot be read
    PartTooLarge,    // an entry larger than the limit
    NamedTwice,      // two entries of one name (letter case aside)
    PartUnreadable,  // an entry's bytes are not what its header states
};

struct Part {
    QString name;
    QByteArray data;
};

struct Result {
    QList<Part> parts;  // in the container's order; folder entries left out
    Failure failure = Failure::None;
    QString part;       // the entry a failure concerns, when one does
};

Result Read(const QByteArray& bytes, const Limits& limits);

}  // namespace ZipParts
