#pragma once
// The entries a folder the user chose may hold under a file's name without
// being a readable file of that kind: a link to a device that never ends
// (/dev/zero, /dev/urandom), a named pipe with no writer, a folder, and a
// sparse file of 3 GB. A reader must refuse each at once, by what it is,
// without reading it; Measure tells how long a call took and how much the
// process's memory grew at its peak meanwhile.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>
#include <vector>

namespace TestSupport {

enum class NonFile { LinkToZero, LinkToRandom, NamedPipe, Folder, SparseFile };

struct NonFileCase {
    const char* name;
    NonFile kind;
};

inline const std::vector<NonFileCase>& NonFileCases()
{
    static const std::vector<NonFileCase> cases = {{"LinkToDevZero", NonFile::LinkToZero},
                                                   {"LinkToDevUrandom", NonFile::LinkToRandom},
                                                   {"NamedPipe", NonFile::NamedPipe},
                                                   {"Folder", NonFile::Folder},
                                                   {"SparseFileOf3GB", NonFile::SparseFile}};
    return cases;
}

inline void PrintTo(const NonFileCase& c, std::ostream* out) { *out << c.name; }

constexpr qint64 kSparseFileBytes = qint64(3) * 1024 * 1024 * 1024;

// Puts the entry at path, where nothing is; false when the system refused.
inline bool MakeNonFile(NonFile kind, const QString& path)
{
    switch (kind) {
    case NonFile::LinkToZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case NonFile::LinkToRandom:
        return QFile::link(QStringLiteral("/dev/urandom"), path);
    case NonFile::NamedPipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case NonFile::Folder:
        return QDir().mkdir(path);
    case NonFile::SparseFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(kSparseFileBytes);
    }
    }
    return false;
}

// The sentence a refusal of the entry gives: "<path> is a device, not a
// <what>.", or for the sparse file "<path> is larger than any <what> can be
// (<limit> at most)."
inline QString NonFileSentence(NonFile kind, const QString& path, const QString& what, const QString& limit)
{
    switch (kind) {
    case NonFile::LinkToZero:
    case NonFile::LinkToRandom:
        return path + QStringLiteral(" is a device, not a ") + what + QLatin1Char('.');
    case NonFile::NamedPipe:
        return path + QStringLiteral(" is a named pipe, not a ") + what + QLatin1Char('.');
    case NonFile::Folder:
        return path + QStringLiteral(" is a folder, not a ") + what + QLatin1Char('.');
    case NonFile::SparseFile:
        return path + QStringLiteral(" is larger than any ") + what + QStringLiteral(" can be (") + limit +
               QStringLiteral(" at most).");
    }
    return QString();
}

// The process's peak resident memory (VmHWM) in bytes; Measure resets the
// peak to the present first.
inline qint64 PeakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

struct CallCost {
    qint64 milliseconds = 0;
    qint64 peakGrowthBytes = 0;
};

template <class Call>
CallCost Measure(Call&& call)
{
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
    }
    const qint64 before = PeakResidentBytes();
    QElapsedTimer timer;
    timer.start();
    call();
    CallCost cost;
    cost.milliseconds = timer.elapsed();
    cost.peakGrowthBytes = PeakResidentBytes() - before;
    return cost;
}

// What the refusal of every entry must keep within.
constexpr qint64 kMostRefusalMilliseconds = 2000;
constexpr qint64 kMostRefusalMemory = qint64(200) * 1024 * 1024;

inline void ExpectQuickAndSmall(const CallCost& cost)
{
    EXPECT_LT(cost.milliseconds, kMostRefusalMilliseconds);
    EXPECT_LT(cost.peakGrowthBytes, kMostRefusalMemory);
}

}  // namespace TestSupport
