/*
 * Checks the shell-level services for files, folders, links, windows and pending input against a
 * real temporary folder and real Qt widgets. Each test starts from a reset runtime and an empty
 * folder named after the test. Launches and messages are caught by recorders declared as locals,
 * so a test can count them and compare their texts. Failures are read as error numbers through
 * ErrorOf, where 0 stands for a call that raised nothing.
 */
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/SHFolders.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using TestSupport::ErrorOf;

using namespace Win32API;

namespace {

class ShellServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        folder = TestSupport::TempFolder() + QStringLiteral("/shell-")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run would change results: a leftover "new" folder, for example,
        // would make the first CreateFolder in FolderTests fail with 58.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }

    // Replaces whatever the name held and returns the full path. The local QFile closes, and so
    // flushes, when the function returns, so a caller can copy or read the file at once.
    QString MakeFile(const QString& name, const QByteArray& content = "x")
    {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    QString folder;
};

TEST_F(ShellServicesTest, NewGuidIs38UpperCaseCharactersWithBraces)
{
    // 32 hexadecimal digits, 4 hyphens and 2 braces make up the 38 characters.
    const QString guid = NewGuid();
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    EXPECT_NE(guid, NewGuid());
}

TEST_F(ShellServicesTest, FolderTests)
{
    EXPECT_TRUE(FolderExists(folder));
    // A path written with backslashes must name the same folder as one with slashes.
    EXPECT_TRUE(FolderExists(QString(folder).replace(QLatin1Char('/'), QLatin1Char('\\'))));
    // Existing is not enough: a plain file is no folder, and an empty path names none.
    EXPECT_FALSE(FolderExists(MakeFile(QStringLiteral("a.txt"))));
    EXPECT_FALSE(FolderExists(QString()));

    CreateFolder(folder + QStringLiteral("/new"), false);
    EXPECT_TRUE(FolderExists(folder + QStringLiteral("/new")));
    // The flag decides whether missing parents are made. Without it, a folder that already exists
    // gives 58 and a missing parent gives 76; with it, "missing" and "child" are both made in one
    // call.
    EXPECT_EQ(ErrorOf([&] { CreateFolder(folder + QStringLiteral("/new"), false); }), 58);
    EXPECT_EQ(ErrorOf([&] { CreateFolder(folder + QStringLiteral("/missing/child"), false); }), 76);
    EXPECT_EQ(ErrorOf([&] { CreateFolder(folder + QStringLiteral("/missing/child"), true); }), 0);
}

TEST_F(ShellServicesTest, CopyFile)
{
    const QString source = MakeFile(QStringLiteral("source.txt"), "content");
    const QString target = folder + QStringLiteral("/target.txt");
    CopyFile(source, target, false);
    EXPECT_TRUE(GlobalX::FileExists(target));
    // The last argument allows overwriting: the same copy onto the existing target gives 58
    // without it and succeeds with it. It does not excuse a missing source, which gives 53.
    EXPECT_EQ(ErrorOf([&] { CopyFile(source, target, false); }), 58);
    EXPECT_EQ(ErrorOf([&] { CopyFile(source, target, true); }), 0);
    EXPECT_EQ(ErrorOf([&] { CopyFile(folder + QStringLiteral("/none.txt"), target, true); }), 53);
}

// A copy says after each block how far it has come, up to the whole file;
// an empty file says nothing, since it has no block.
TEST_F(ShellServicesTest, ACopyToldOfItsProgressHearsEveryBlockUpToTheWholeFile)
{
    // 204807 bytes make three full blocks of 65536 and a last one of 8199. The running totals are
    // therefore 65536, 131072, 196608 and 204807, each told with the full size beside it.
    const QByteArray large(200 * 1024 + 7, 'b');
    const QString source = MakeFile(QStringLiteral("progress.txt"), large);
    std::vector<std::pair<qint64, qint64>> told;
    CopyFile(source, folder + QStringLiteral("/progress-copy.txt"), false,
             [&told](qint64 copied, qint64 size) { told.emplace_back(copied, size); });
    const std::vector<std::pair<qint64, qint64>> blocks{
        {65536, large.size()}, {131072, large.size()}, {196608, large.size()}, {large.size(), large.size()}};
    EXPECT_EQ(told, blocks);
    // The list still holds the four entries of the first copy, which would hide whether the empty
    // file reported anything.
    told.clear();
    CopyFile(MakeFile(QStringLiteral("empty.txt"), QByteArray()), folder + QStringLiteral("/empty-copy.txt"), false,
             [&told](qint64 copied, qint64 size) { told.emplace_back(copied, size); });
    EXPECT_TRUE(told.empty());
}

// Runs each way of failing against a fresh old file and then checks two things: the old bytes are
// unchanged, and the folder holds no extra file. New content may take the target's place only once
// it is complete.
TEST_F(ShellServicesTest, AWriteOntoAnOldFileThatFailsBeforeItCompletesLeavesTheOldFile)
{
    // The length is given because the text holds a zero byte, where a plain C string would end: 27
    // characters, the line ending, the zero and " kept" make 35.
    const QByteArray old("the old file, byte for byte\r\n\0 kept", 35);
    const QByteArray large(256 * 1024, 'n');
    const QString source = MakeFile(QStringLiteral("large.txt"), large);
    struct Case {
        const char* name;
        std::function<void(const QString& target)> write;
    };
    // The lambdas capture the locals by reference and are run only in the loop below. An ASSERT
    // inside one ends that lambda alone, so the checks on the old file still run after it.
    const Case cases[] = {
        {"a copy cut short by a full disk",
         [&](const QString& target) { EXPECT_EQ(ErrorOf([&] { CopyFile(source, target, true); }), 70); }},
        {"a text write cut short by a full disk",
         [&](const QString& target) {
             auto file = GlobalX::CreateTextFile(folder, QFileInfo(target).fileName());
             ASSERT_TRUE(file);
             // The write is complete only when it wrote every byte.
             EXPECT_FALSE(file->write(large) == large.size() && file->commit());
         }},
        {"a text write given up half-way",
         [&](const QString& target) {
             // There is no commit here: the handle goes out of scope at the end of the lambda with
             // only "half" written, which must leave the target as it was.
             auto file = GlobalX::CreateTextFile(folder, QFileInfo(target).fileName());
             ASSERT_TRUE(file);
             file->write("half");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is written anew for each case, before the limit applies, so damage done by
        // one case cannot carry over into the next.
        const QString target = MakeFile(QStringLiteral("old.txt"), old);
        {
            // The limit holds only within these braces. At 64 KB it is a quarter of the 256 KB
            // being written, so neither large write can finish, while the checks below run without
            // it.
            TestSupport::FileSizeLimit fullDisk(64 * 1024);
            c.write(target);
        }
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), old);
        // The names come sorted, and the source file belongs in the list since it is made once for
        // all cases. A temporary file left behind would show up as a third name.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("large.txt"), QStringLiteral("old.txt")}))
            << "no half-written file is left beside it";
    }
}

TEST_F(ShellServicesTest, TemporaryFolderAndUser)
{
    EXPECT_TRUE(GetTempPath().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(FolderExists(GetTempPath()));
    EXPECT_FALSE(GetUserName().isEmpty());
    EXPECT_EQ(GetLoginName(), GetUserName());
}

TEST_F(ShellServicesTest, ShellExecuteOpensThroughTheLauncher)
{
    // The recorder has to exist before the first call, so that the launches end up in its lists.
    TestSupport::RecordingLauncher launcher;
    EXPECT_TRUE(ShellExecuteFile(nullptr, QStringLiteral("open"), QStringLiteral("C:\\Data\\report.pdf"), QString(),
                                 QString(), 1));
    // A document is opened, with its backslashes turned into slashes, but a program with arguments
    // is started. The quotes hold "two words" together as one argument and are themselves dropped.
    EXPECT_TRUE(ShellExecuteFile(nullptr, QStringLiteral("open"), QStringLiteral("/usr/bin/viewer"),
                                 QStringLiteral("--page \"two words\""), QString(), 1));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.at(0), QStringLiteral("C:/Data/report.pdf"));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started.at(0).arguments, (QStringList{QStringLiteral("--page"), QStringLiteral("two words")}));
    // With no file named there is nothing to open, and the call answers false.
    EXPECT_FALSE(ShellExecuteFile(nullptr, QStringLiteral("open"), QString(), QString(), QString(), 1));
}

TEST_F(ShellServicesTest, OpenLinkOpensOnlyWebMailAndFiles)
{
    TestSupport::RecordingLauncher launcher;
    ScriptedMessages messages;
    struct Case {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://example.org/a", true},     {"http://example.org", true},
        {"mailto:someone@example.org", true}, {"/home/ann/report.pdf", true},
        {"C:\\Data\\x.pdf", true},           {"file:///tmp/x.pdf", true},
        {"javascript:alert(1)", false},      {"smb://server/share", false},
        {"ms-settings:privacy", false},
    };
    for (const auto& c : cases) {
        // Both recorders outlive a row, so they are emptied first. Each link must then lead to
        // exactly one outcome: one launch and no message, or one message and no launch.
        launcher.opened.clear();
        messages.Clear();
        EXPECT_EQ(OpenLink(QString::fromLatin1(c.link)), c.opened) << c.link;
        EXPECT_EQ(launcher.opened.size(), c.opened ? 1 : 0) << c.link;
        EXPECT_EQ(messages.Count(), c.opened ? 0 : 1) << c.link;
    }
    messages.Clear();
    OpenLink(QStringLiteral("smb://server/share"));
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to open smb://server/share."));
}

TEST_F(ShellServicesTest, ResolveLink)
{
    EXPECT_EQ(ResolveLink(QStringLiteral("=home"), true), GlobalX::GetHomeUrl());
    EXPECT_EQ(ResolveLink(QStringLiteral("https://example.org/x"), true), QStringLiteral("https://example.org/x"));
    // False as the second argument gives the address without its scheme, as for showing it; the
    // line above passes true and keeps it.
    EXPECT_EQ(ResolveLink(QStringLiteral("http://example.org/x"), false), QStringLiteral("example.org/x"));
    EXPECT_EQ(ResolveLink(QStringLiteral("=PRIVACYNOTICE"), false), GlobalX::GetProductUrl() + QStringLiteral("/privacy.html"));
    EXPECT_TRUE(ResolveLink(QStringLiteral("=MAILTO"), true).startsWith(QStringLiteral("mailto:")));
    // The mark in angle brackets is replaced where it stands, and the rest of the path is kept.
    EXPECT_EQ(ResolveLink(QStringLiteral("<producturl>/guide.html"), true), GlobalX::GetProductUrl() + QStringLiteral("/guide.html"));
}

TEST_F(ShellServicesTest, FindAndHideOurOwnWindows)
{
    QWidget window;
    window.setObjectName(QStringLiteral("GS_Server"));
    window.setWindowTitle(QStringLiteral("Graphics Server"));
    window.show();
    EXPECT_EQ(FindWindow(QStringLiteral("GS_Server"), QStringLiteral("Graphics Server")), &window);
    // The first argument may also be the widget's class name, and the title matches whatever its
    // case. Both parts must fit: the right name with the title "Other" finds nothing.
    EXPECT_EQ(FindWindow(QStringLiteral("QWidget"), QStringLiteral("graphics server")), &window);
    EXPECT_EQ(FindWindow(QStringLiteral("GS_Server"), QStringLiteral("Other")), nullptr);
    HideWindow(QStringLiteral("GS_Server"), QStringLiteral("Graphics Server"));
    EXPECT_FALSE(window.isVisible());
    // The window was hidden just above, and Qt also hides a widget when its window flags change,
    // so it must be shown again to be visible here.
    MakeTopmost(&window, nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A null window must be accepted; the test passes if the call simply returns.
    MakeTopmost(nullptr, nullptr);
}

TEST_F(ShellServicesTest, ShellFoldersFallBackToTheUsersOwn)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_DIRS");
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", home.toUtf8());
    // With no system data folder to be found, the shared folder has to fall back to the user's
    // own, which is why the two paths are compared as equal below.
    qputenv("XDG_DATA_DIRS", (folder + QStringLiteral("/no-such-system-folder")).toUtf8());
    const QString documents = SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_PERSONAL);
    const QString shared = SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_COMMON_APPDATA);
    const QString own = SHFolders::GetFolderPath(nullptr, SHFolders::CSIDL_LOCAL_APPDATA);
    // The environment belongs to the whole process, so it is put back before the checks. The three
    // paths were already fetched while the changed values applied.
    qputenv("HOME", savedHome);
    // A null value means the variable was not set at all. Writing it back would leave it set but
    // empty, so it is removed instead.
    if (savedData.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", savedData);
    EXPECT_TRUE(FolderExists(documents)) << documents.toStdString();
    EXPECT_EQ(shared, own);
    EXPECT_TRUE(FolderExists(own));
    EXPECT_EQ(SHFolders::GetFolderPath(nullptr, 12345), QString());
}

TEST_F(ShellServicesTest, UserInputPendingSeesAKeyPress)
{
    EXPECT_FALSE(IsUserInputPending());
    QWidget window;
    window.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key at once, without a turn of the event loop, so the key still
    // counts as waiting at the next line.
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_TRUE(IsUserInputPending());
    // Asking uses up the answer: the same key is not reported twice.
    EXPECT_FALSE(IsUserInputPending());
}

// Deferred work that a key scheduled runs after the event loop has handled
// that key: the key no longer counts as waiting then, while a key that has
// not yet been handled does.
TEST_F(ShellServicesTest, UserInputPendingForgetsInputTheEventLoopHasHandled)
{
    // Asked only for its side effect, to drop any input noted before this test.
    IsUserInputPending();
    QWidget window;
    window.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &press);
    // Stands in for the event loop's turn after the key.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(IsUserInputPending()) << "the key was handled before the question";
    // Two keys arrive with no such turn between them and the question, so they still count as
    // waiting.
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_TRUE(IsUserInputPending()) << "keys still being handled";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(IsUserInputPending());
}

}  // namespace
