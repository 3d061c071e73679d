// Replacing files: whether two paths reach one file, and the access a
// copy in a file's place gets.

#include "core/FileReplace.h"

#include "support/PeerTools.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

namespace {

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void Write(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A file put in another's place has that file's permission bits, whatever
// it was made with; a copy made empty for an engine to fill is never open
// to more than the file it copies (and always to its owner's writing).
TEST(FileReplace, ACopyInAFilesPlaceHasItsAccess)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("access"));
    const QString target = folder + QStringLiteral("/Survey.kvb");
    const QString replacement = folder + QStringLiteral("/Survey.kvb.new");
    struct Case {
        mode_t target;
        mode_t made;
    };
    for (const Case c : {Case{0600, 0644}, Case{0640, 0600}, Case{0444, 0666}}) {
        SCOPED_TRACE(std::to_string(c.target));
        Write(target, "old", c.target);
        Write(replacement, "new", c.made);
        FileReplace::MoveOver(replacement, target);
        EXPECT_EQ(ModeOf(target), c.target);
        EXPECT_EQ(TestSupport::FileBytes(target), QByteArray("new"));

        const QString empty = folder + QStringLiteral("/Survey.kvb.copy");
        QFile::remove(empty);
        ASSERT_TRUE(FileReplace::CreateEmptyLike(target, empty));
        EXPECT_EQ(ModeOf(empty), c.target | 0600);
        EXPECT_EQ(QFileInfo(empty).size(), 0);
        EXPECT_FALSE(FileReplace::CreateEmptyLike(target, empty)) << "an existing file is never taken over";
        EXPECT_TRUE(FileReplace::KeepAccess(target, empty));
        EXPECT_EQ(ModeOf(empty), c.target);
        QFile::remove(empty);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString lone = folder + QStringLiteral("/lone.kvb");
    ASSERT_TRUE(FileReplace::CreateEmptyLike(folder + QStringLiteral("/none.kvb"), lone));
    EXPECT_EQ(ModeOf(lone), 0600u) << "without an original, the owner's alone";
    EXPECT_FALSE(FileReplace::KeepAccess(folder + QStringLiteral("/none.kvb"), lone));
}

}  // namespace
