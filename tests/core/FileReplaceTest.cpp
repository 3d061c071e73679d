// Replacing files: whether two paths reach one file.

#include "core/FileReplace.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two paths are one file when the file system resolves them to one: the
// same spelling, a link, "..", "\" for "/"; a copy, another case on a file
// system that keeps case, or a missing file is not.
TEST(FileReplace, SameFileAsTheFileSystemResolvesIt)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/samefile");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/sub"));
    const QString file = folder + QStringLiteral("/Open.kvb");
    for (const QString& name : {file, folder + QStringLiteral("/Copy.kvb")}) {
        QFile made(name);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("database");
    }
    ASSERT_TRUE(QFile::link(file, folder + QStringLiteral("/sub/Link.kvb")));
    struct Case {
        const char* why;
        QString other;
        bool same;
    };
    const Case cases[] = {
        {"the same spelling", file, true},
        {"a link to it", folder + QStringLiteral("/sub/Link.kvb"), true},
        {"through the parent folder", folder + QStringLiteral("/sub/../Open.kvb"), true},
        {"backslashes", QString(file).replace(QLatin1Char('/'), QLatin1Char('\\')), true},
        {"another file with the same content", folder + QStringLiteral("/Copy.kvb"), false},
        {"another case, on a file system that keeps case", folder + QStringLiteral("/open.kvb"), false},
        {"a file that is not there", folder + QStringLiteral("/None.kvb"), false},
        {"no path", QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileReplace::IsSameFile(file, c.other), c.same) << c.why;
        EXPECT_EQ(FileReplace::IsSameFile(c.other, file), c.same) << c.why << ", the other way round";
    }
}

}  // namespace
