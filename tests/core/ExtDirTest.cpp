/*
 * Lists folders on disk through ExtDir and sorts index arrays through ShellSortMod. The fixture
 * builds a small folder whose names differ in case, extension and kind, and each Find call fills
 * the object with entries that are then read by position. The sort functions leave the keys alone
 * and reorder an index into them, so results are read as keys[index[i]].
 */
#include "core/ExtDir.h"
#include "core/KvError.h"
#include "core/ShellSortMod.h"
#include "FatalAssertion.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ExtDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        folder = TestSupport::TempFolder() + QStringLiteral("/extdir");
        // The folder has a fixed name, so whatever an earlier test left in it is removed first.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/Sub1"));
        // A folder whose name matches "*.kvb", there to show whether a search tells files from
        // folders.
        QDir().mkpath(folder + QStringLiteral("/Sub2.kvb"));
        for (const char* name : {"Foods.kvb", "Other.KVB", "notes.txt"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            file.open(QIODevice::WriteOnly);
        }
    }

    static QStringList Names(const ExtDir& dir)
    {
        QStringList out;
        for (int16_t i = 0; i < dir.Count(); ++i)
            out.append(dir.FileName(i));
        return out;
    }

    QString folder;
};

TEST_F(ExtDirTest, FindForMatchesFilesOnlyIgnoringCase)
{
    ExtDir dir;
    dir.FindFor(folder, QStringLiteral("*.KVB"), 0, false);
    EXPECT_EQ(Names(dir), (QStringList{QStringLiteral("Foods.kvb"), QStringLiteral("Other.KVB")}));
    EXPECT_EQ(dir.file(0), folder + QStringLiteral("/Foods.kvb"));
    ExtDir withSeparator;
    withSeparator.FindFor(folder + QLatin1Char('/'), QStringLiteral("*.kvb"), 0, false);
    EXPECT_EQ(Names(withSeparator), Names(dir));
    EXPECT_EQ(withSeparator.file(0), dir.file(0));
    ExtDir withDirectories;
    // The attribute adds folders to the files: Foods.kvb, Other.KVB and the folder Sub2.kvb make
    // 3.
    withDirectories.FindFor(folder, QStringLiteral("*.kvb"), ExtDir::AttrDirectory, false);
    EXPECT_EQ(withDirectories.Count(), 3);
}

TEST_F(ExtDirTest, SubFoldersAndNames)
{
    ExtDir dir;
    dir.FindSubFoldersFor(folder);
    EXPECT_EQ(Names(dir), (QStringList{QStringLiteral("Sub1"), QStringLiteral("Sub2.kvb")}));
    // The extension is passed without a dot or star and is cut from the names. The result replaces
    // the folder list of the call before, and Sub2.kvb is left out as a folder.
    dir.FindNamesFor(folder, QStringLiteral("kvb"));
    EXPECT_EQ(Names(dir), (QStringList{QStringLiteral("Foods"), QStringLiteral("Other")}));
    dir.FindSubFoldersFor(QString());
    EXPECT_EQ(dir.Count(), 0);
}

TEST_F(ExtDirTest, MissingFolderListsNothing)
{
    ExtDir dir;
    dir.FindFor(folder + QStringLiteral("/none"), QStringLiteral("*.kvb"), 0, false);
    EXPECT_EQ(dir.Count(), 0);
    dir.FindSubFoldersFor(folder + QStringLiteral("/none"));
    EXPECT_EQ(dir.Count(), 0);
    // An empty list has no position 0, so reading it raises an error instead of giving an empty
    // name.
    EXPECT_THROW(dir.FileName(0), KvError);
}

TEST_F(ExtDirTest, RetiredSortsEndInAnAssertion)
{
    ExtDir dir;
    QStringList names{QStringLiteral("b"), QStringLiteral("a"), QString()};
    QStringList copy;
    // The helper returns the tag taken from the signature and resets the runtime, so the next call
    // starts fresh. A call that ended normally would give an empty string.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { dir.Sort(); }), QStringLiteral("EXD87987"));
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { dir.Sort2(names); }), QStringLiteral("EXD87984"));
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { dir.Sort2n(names, copy); }), QStringLiteral("ED09099"));
    QStringList subs, files;
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { dir.FindAll(folder, subs, files); }), QStringLiteral("EXD87984"));
}

TEST(ShellSortModTest, SortsTheIndexByText)
{
    const QStringList keys{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("C")};
    QVector<int32_t> index{0, 1, 2};
    ShellSortMod::SortIndexByText(index, keys, 3);
    // Upper and lower case sort together: "a" at position 1 comes first, then "B" at 0 and "C" at
    // 2.
    EXPECT_EQ(index, (QVector<int32_t>{1, 0, 2}));
    // With a count of 0 or 1 there is nothing to order, and the index must stay as it was even
    // though it holds three entries.
    for (int n : {0, 1}) {
        QVector<int32_t> unchanged{2, 1, 0};
        ShellSortMod::SortIndexByText(unchanged, keys, n);
        EXPECT_EQ(unchanged, (QVector<int32_t>{2, 1, 0})) << n;
    }
}

TEST(ShellSortModTest, SortsTheIndexByNumber)
{
    const QVector<int32_t> keys{5, -1, 5, 3};
    QVector<int32_t> index{0, 1, 2, 3};
    ShellSortMod::SortIndexByNumber(index, keys, 4);
    // The key 5 occurs twice and the order of its two positions is not fixed, so the test compares
    // the visited keys and not the index.
    QVector<int32_t> visited;
    for (int32_t i : index)
        visited.append(keys[i]);
    EXPECT_EQ(visited, (QVector<int32_t>{-1, 3, 5, 5}));
}

TEST(ShellSortModTest, LargeIndexComesOutSorted)
{
    QStringList keys;
    QVector<int32_t> index;
    for (int i = 0; i < 500; ++i) {
        // 7919 and 500 share no factor, so the keys are the numbers 0 to 499, each once, in mixed
        // order: 0, 419, 338. Padding to three digits makes text order equal number order.
        keys.append(QString::number((i * 7919) % 500).rightJustified(3, QLatin1Char('0')));
        index.append(i);
    }
    ShellSortMod::SortIndexByText(index, keys, 500);
    for (int i = 1; i < 500; ++i)
        EXPECT_LE(keys[index[i - 1]], keys[index[i]]);
}

}  // namespace
