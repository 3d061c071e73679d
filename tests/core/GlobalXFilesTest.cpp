/*
 * Covers the path and file helpers: taking paths apart and joining them, testing, deleting and
 * naming files, and giving a new file its access rights. The path parts are worked out from the
 * text alone, with slash and backslash both accepted, while the other checks use real entries in a
 * temporary folder. Failures come in two forms that callers must tell apart, a KvError that can be
 * caught and a fatal assertion known by its tag. Some results depend on the process, namely its
 * user and its umask.
 */
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "FatalAssertion.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace GlobalX;

namespace {

// The folder has a fixed name and is emptied before a test rather than after it, so files from an
// earlier run cannot affect the result.
class GlobalXFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        folder = TestSupport::TempFolder() + QStringLiteral("/files");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    // Creates an empty file, closed on return, and gives back its full path.
    QString MakeFile(const QString& name)
    {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }
    QString folder;
};

// The last separator ends the folder part, and only a dot after it starts an extension:
// "archive.tar.gz" has the title "archive.tar", while the dot in "my.folder" does not count. The
// separator is dropped from the folder, giving "C:", except at the root, where "/" is kept because
// nothing else would remain.
TEST_F(GlobalXFilesTest, PathParts)
{
    struct Case {
        const char* path;
        const char* title;
        const char* extension;
        const char* folderPart;
    } cases[] = {
        {"C:\\Data\\report.txt", "report", "txt", "C:\\Data"},
        {"/home/ann/archive.tar.gz", "archive.tar", "gz", "/home/ann"},
        {"C:\\Data\\README", "README", "", "C:\\Data"},
        {"C:\\my.folder\\README", "README", "", "C:\\my.folder"},
        {"/home/ann/", "", "", "/home/ann"},
        {"C:\\food.kvb", "food", "kvb", "C:"},
        {"food.kvb", "food", "kvb", ""},
        {"/food.kvb", "food", "kvb", "/"},
        {"C:/Data\\mixed/x.kvb", "x", "kvb", "C:/Data\\mixed"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(GetFileTitle(path), QString::fromLatin1(c.title)) << c.path;
        EXPECT_EQ(GetFileExtension(path), QString::fromLatin1(c.extension)) << c.path;
        EXPECT_EQ(GetFolderPart(path), QString::fromLatin1(c.folderPart)) << c.path;
    }
    EXPECT_EQ(GetFileTitle(QStringLiteral("   ")), QString());
    // Positions count from 1 and 0 means not found. In a\b/c the slash is the fourth character,
    // and it counts although the name speaks of a backslash.
    EXPECT_EQ(GetLastBackslashPos(QStringLiteral("a\\b/c")), 4);
    // The dot belongs to the folder "a.b", before the last separator, so there is no extension
    // dot.
    EXPECT_EQ(GetExtensionDotPos(QStringLiteral("a.b\\c")), 0);
}

TEST_F(GlobalXFilesTest, FolderPartOfALoneColonIsFatal)
{
    EXPECT_EQ(TestSupport::FailedAssertionTag([] { GetFolderPart(QStringLiteral(":x")); }), QStringLiteral("GL9091"));
}

TEST_F(GlobalXFilesTest, MakeFilePathWritesSlashes)
{
    EXPECT_EQ(MakeFilePath(QStringLiteral("C:\\Data"), QStringLiteral("x"), QStringLiteral("txt")),
              QStringLiteral("C:/Data/x.txt"));
    EXPECT_EQ(MakeFilePath(QStringLiteral("C:\\Data\\"), QStringLiteral("x"), QStringLiteral("txt")),
              QStringLiteral("C:/Data/x.txt"));
    // A slash at the start of the name is not doubled, and a blank extension leaves out the dot as
    // well.
    EXPECT_EQ(MakeFilePath(QStringLiteral("/data"), QStringLiteral("/x"), QStringLiteral(" ")), QStringLiteral("/data/x"));
    // A blank folder is fatal instead of giving a path relative to wherever the program runs.
    EXPECT_EQ(TestSupport::FailedAssertionTag([] { MakeFilePath(QStringLiteral(" "), QStringLiteral("x"), QString()); }),
              QStringLiteral("GL0911"));
}

TEST_F(GlobalXFilesTest, ExistsAndDelete)
{
    EXPECT_FALSE(FileExists(QString()));
    // The folder exists but is not a file, so the answer is no.
    EXPECT_FALSE(FileExists(folder));
    const QString file = MakeFile(QStringLiteral("a.kvb"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(QString(file).replace(QLatin1Char('/'), QLatin1Char('\\'))));
    // Takes the write permission away first, as DeleteFile must also remove a read-only file.
    QFile::setPermissions(file, QFile::ReadOwner);
    DeleteFile(file);
    EXPECT_FALSE(FileExists(file));
    DeleteFile(file);  // a missing file is no error
}

// A file marked read-only is read-only for whoever runs the program, an
// administrator too.
TEST_F(GlobalXFilesTest, AFileMarkedReadOnlyIsNotWritable)
{
    const QString file = MakeFile(QStringLiteral("marked.kvb"));
    // With no write bit at all (444) even root gets false, so a bare access check would not do,
    // since root passes it. With the group's bit alone the owner is refused, but root may write,
    // hence the geteuid() test in the expected value.
    const struct {
        const char* name;
        QFile::Permissions permissions;
        bool writable;
    } cases[] = {
        {"the owner's to write", QFile::ReadOwner | QFile::WriteOwner, true},
        {"marked read-only for every one (444)", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, false},
        {"the group's to write alone", QFile::ReadOwner | QFile::ReadGroup | QFile::WriteGroup, geteuid() == 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QFile::setPermissions(file, c.permissions)) << c.name;
        EXPECT_EQ(IsWritableFile(file), c.writable) << c.name;
    }
    EXPECT_FALSE(IsWritableFile(folder + QStringLiteral("/missing.kvb")));
    EXPECT_FALSE(IsWritableFile(QString()));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(GlobalXFilesTest, FileSystemFacts)
{
    const QString file = MakeFile(QStringLiteral("Long Name.kvb"));
    EXPECT_EQ(GetParentFolderPath(file), folder);
    // This path does not exist here, so the parent must come from the text and not from the disk.
    EXPECT_EQ(GetParentFolderPath(QStringLiteral("C:\\none\\x.kvb")), QStringLiteral("C:\\none"));
    EXPECT_EQ(GetFolderName(folder + QLatin1Char('/')), QStringLiteral("files"));
    EXPECT_EQ(GetShortFileName(file), QStringLiteral("Long Name.kvb"));
    EXPECT_EQ(GetShortFolderPath(folder), folder);
    // A missing file throws an error the caller can catch, whereas a missing folder given to
    // GetFolderName below is a fatal assertion.
    EXPECT_THROW(GetShortFileName(folder + QStringLiteral("/none")), KvError);
    EXPECT_TRUE(GetTempFileName().endsWith(QStringLiteral(".tmp")));
    EXPECT_TRUE(QDir(GetTempFolder()).exists());
    EXPECT_TRUE(TestSupport::FailedAssertionTag([&] { GetFolderName(folder + QStringLiteral("/none")); })
                    .startsWith(QStringLiteral("FS988-")));
}

}  // namespace

// What a path names when it is no plain file: a user's path is asked this
// before it is opened, as opening a named pipe waits for a writer.
TEST_F(GlobalXFilesTest, NonFileKindNamesWhatIsNoPlainFile)
{
    const QString pipe = folder + QStringLiteral("/x.kvb");
    // Nothing opens the pipe in this test; NonFileKind has to find out what it is without opening
    // it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder + QStringLiteral("/link.kvb");
    ASSERT_TRUE(QFile::link(pipe, link));
    struct Case {
        QString path;
        const char* kind;
        const char* why;
    };
    // An empty kind means a plain file, nothing there or no path, so it does not prove that a file
    // exists. Links are followed: the one to the pipe is reported as a pipe.
    for (const Case& c : {Case{MakeFile(QStringLiteral("plain.kvb")), "", "a plain file"},
                          Case{folder + QStringLiteral("/missing.kvb"), "", "nothing there: the caller's to say"},
                          Case{QString(), "", "no path"},
                          Case{folder, "a folder", "a folder"},
                          Case{pipe, "a named pipe", "a named pipe"},
                          Case{link, "a named pipe", "a link to a named pipe is what it names"},
                          Case{QStringLiteral("/dev/null"), "a device", "a device"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NonFileKind(c.path), QString::fromLatin1(c.kind));
    }
    // The kind already carries its article, "a named pipe", and the sentence adds "not a" before
    // the wanted noun.
    EXPECT_EQ(NotAFileSentence(pipe, NonFileKind(pipe), QStringLiteral("database file")),
              pipe + QStringLiteral(" is a named pipe, not a database file."));
}

// A file the program makes anew takes the user's umask, whatever the mode
// of the file it was copied from.
TEST_F(GlobalXFilesTest, ANewFileTakesTheUsersUmask)
{
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    // The umask can only be read by setting it, so this call sets 022 to learn the old value. It
    // belongs to the whole process and is put back after the loop.
    const mode_t before = ::umask(022);
    // The expected mode is 0666 without the umask's bits: 0666 with 022 taken away is 0644, and
    // with 077 it is 0600. No execute bit is given even for umask 0.
    for (const Case& c : {Case{077, 0600}, Case{022, 0644}, Case{002, 0664}, Case{0, 0666}}) {
        SCOPED_TRACE(c.umask);
        ::umask(c.umask);
        // A separate file for each umask; the number is written in decimal, so 077 gives
        // copy-63.kvb.
        const QString path = MakeFile(QStringLiteral("copy-%1.kvb").arg(c.umask));
        // Imitates a copy of a read-only file: the mode starts at 0444, so the write bits found
        // below can only come from GiveNewFileAccess.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        GiveNewFileAccess(path);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // st_mode also holds the file type, so it is masked down to the permission bits.
        EXPECT_EQ(info.st_mode & 0777, c.mode);
    }
    ::umask(before);
}
