/*
 * Tests a list of recent files that is kept in the settings, under a section name, as the values
 * File00 to File20. Adding puts a path at position 1 and moves others down, and positions 1 to 14
 * make up the working list. The tests fill it through Add, or write the settings directly to reach
 * positions Add does not use, and read it back by position, where an unused one gives an empty
 * string.
 */
#include "core/FileListClass.h"
#include "core/Win32API.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class FileListClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        list.SetSection(QStringLiteral("RecentDatabases"));
    }

    void Fill(int count)
    {
        // Counts down because the latest addition goes on top: file1 is added last and ends at
        // position 1, so numbers and positions agree.
        for (int i = count; i >= 1; --i)
            list.Add(QStringLiteral("/data/file%1.kvb").arg(i));
    }

    QStringList Entries() const
    {
        QStringList out;
        for (int16_t i = 1; i <= 14; ++i)
            out.append(list.FileName(i));
        return out;
    }

    // Declared before the list, so it is set up before the list is made and taken down after the
    // list is gone.
    TestSupport::TempSettings settings;
    FileListClass list;
};

TEST_F(FileListClassTest, SectionDefaultsToDefault)
{
    EXPECT_EQ(FileListClass().Section(), QStringLiteral("Default"));
    EXPECT_EQ(list.Section(), QStringLiteral("RecentDatabases"));
}

TEST_F(FileListClassTest, ReAddingInOtherCaseMovesTheEntryToTheTop)
{
    Fill(5);
    // The match ignores case, and the new spelling replaces the old one. Entries above the old
    // place move down by one, file1 and file2 here, while file4 and file5 stay where they were.
    list.Add(QStringLiteral("/DATA/FILE3.KVB"));
    EXPECT_EQ(list.FileName(1), QStringLiteral("/DATA/FILE3.KVB"));
    EXPECT_EQ(list.FileName(2), QStringLiteral("/data/file1.kvb"));
    EXPECT_EQ(list.FileName(3), QStringLiteral("/data/file2.kvb"));
    EXPECT_EQ(list.FileName(4), QStringLiteral("/data/file4.kvb"));
    EXPECT_EQ(list.FileName(5), QStringLiteral("/data/file5.kvb"));
    EXPECT_EQ(list.FileName(6), QString());
}

TEST_F(FileListClassTest, FullListDropsPosition14AndNeverTouchesFile15)
{
    Fill(14);
    // Written straight to the settings, since Add does not fill position 15. It shows whether the
    // shift spills over the end of the list.
    Win32API::SaveSetting(list.Section(), QStringLiteral("File15"), QStringLiteral("/data/old.kvb"));
    list.Add(QStringLiteral("/data/new.kvb"));
    EXPECT_EQ(list.FileName(1), QStringLiteral("/data/new.kvb"));
    // file1 to file13 moved down to positions 2 to 14, and file14 fell off the end.
    EXPECT_EQ(list.FileName(14), QStringLiteral("/data/file13.kvb"));
    EXPECT_FALSE(Entries().contains(QStringLiteral("/data/file14.kvb")));
    EXPECT_EQ(list.FileName(15), QStringLiteral("/data/old.kvb"));
    // Position 15 is not searched: adding it again makes a second copy.
    list.Add(QStringLiteral("/data/old.kvb"));
    EXPECT_EQ(list.FileName(1), QStringLiteral("/data/old.kvb"));
    EXPECT_EQ(list.FileName(15), QStringLiteral("/data/old.kvb"));
}

TEST_F(FileListClassTest, BlankPathChangesNothing)
{
    Fill(2);
    list.Add(QStringLiteral("   "));
    EXPECT_EQ(list.FileName(1), QStringLiteral("/data/file1.kvb"));
    // Two entries were there before, so a stored blank path would have pushed one into position 3.
    EXPECT_EQ(list.FileName(3), QString());
}

TEST_F(FileListClassTest, DisplayNames)
{
    // Added in reverse: the last one, on the server, ends at position 1 and this address at
    // position 3.
    list.Add(QStringLiteral("https://example.org/foods.kvb"));
    list.Add(QStringLiteral("C:\\Data\\Foods.kvb"));
    list.Add(QStringLiteral("kvserver::Srv1.Foods"));
    // Each kind of path has its own form: a server entry gives name and server, a file gives its
    // name without extension and then its folder, and a web address is shown whole.
    EXPECT_EQ(list.DisplayName(1), QStringLiteral("Foods on Srv1"));
    EXPECT_EQ(list.DisplayName(2), QStringLiteral("Foods (C:\\Data)"));
    EXPECT_EQ(list.DisplayName(3), QStringLiteral("https://example.org/foods.kvb"));
    EXPECT_EQ(list.DisplayName(4), QString());
    EXPECT_EQ(list.ShortFileName(2), QStringLiteral("Foods"));
    EXPECT_EQ(list.ShortFileName(4), QString());
}

TEST_F(FileListClassTest, RemoveDeletedFilesKeepsOrderWithoutGaps)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/recent");
    QDir().mkpath(folder);
    // Creates an empty file and returns its path; the file is closed when the function ends.
    const auto make = [&](const QString& name) {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    };
    const QString a = make(QStringLiteral("a.kvb"));
    const QString c = make(QStringLiteral("c.kvb"));
    list.Add(c);
    list.Add(folder + QStringLiteral("/b-missing.kvb"));
    list.Add(QStringLiteral("kvserver::Srv1.Foods"));
    list.Add(a);
    // Before this call the order is a, server entry, missing file, c. The server entry names no
    // file on disk and goes as well, so c moves from position 4 up to 2.
    list.RemoveDeletedFiles();
    EXPECT_EQ(list.FileName(1), a);
    EXPECT_EQ(list.FileName(2), c);
    for (int16_t i = 3; i <= 14; ++i)
        EXPECT_EQ(list.FileName(i), QString()) << i;
}

TEST_F(FileListClassTest, ClearAllEmptiesFile00ToFile20)
{
    // The value names use two digits, so 0 becomes "File00". The range goes beyond the 14 working
    // positions on both sides, and clearing must reach those values too.
    for (int i = 0; i <= 20; ++i)
        Win32API::SaveSetting(list.Section(), QStringLiteral("File%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("x"));
    list.ClearAll();
    for (int16_t i = 0; i <= 20; ++i)
        EXPECT_EQ(list.FileName(i), QString()) << i;
}

}  // namespace
