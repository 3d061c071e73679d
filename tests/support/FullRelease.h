#pragma once
// The whole USDA Standard Reference, Release 28, that the import's tests and
// the benchmarks of a database of real size read: the copy the repository
// keeps (its values compressed), or the folder $KV_SR28_FULL names.

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace TestSupport {

inline QString FullReleaseFolder()
{
    const QString set = qEnvironmentVariable("KV_SR28_FULL");
    return set.isEmpty() ? QStringLiteral(KV_SOURCE_DIR "/tests/data/sr28-full") : set;
}

// The release in a folder of the test program's own, its values unpacked
// (the repository keeps NUT_DATA.txt compressed), as the File menu's import
// reads it; made once per program. Empty when it cannot be made.
inline QString UnpackedFullRelease()
{
    static const QString folder = [] {
        const QString source = FullReleaseFolder();
        const QString target = TempFolder() + QStringLiteral("/sr28-full");
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        for (const QString& name : QDir(source).entryList({QStringLiteral("*.txt")}, QDir::Files))
            if (!QFile::copy(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
                return QString();
        QProcess xz;
        xz.setStandardOutputFile(target + QStringLiteral("/NUT_DATA.txt"));
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), source + QStringLiteral("/NUT_DATA.txt.xz")});
        if (!xz.waitForFinished(TimeLimitMs(300000)) || xz.exitCode() != 0)
            return QString();
        return target;
    }();
    return folder;
}

}  // namespace TestSupport
