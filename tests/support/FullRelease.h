#pragma once
// The whole USDA Standard Reference, Release 28, that the import's tests and
// the benchmarks of a database of real size read: the copy the repository
// keeps (its values compressed), or the folder $KV_SR28_FULL names.

#include <QString>

namespace TestSupport {

inline QString FullReleaseFolder()
{
    const QString set = qEnvironmentVariable("KV_SR28_FULL");
    return set.isEmpty() ? QStringLiteral(KV_SOURCE_DIR "/tests/data/sr28-full") : set;
}

}  // namespace TestSupport
