// The cabinet writer, checked by an independent reader: cabextract lists and
// extracts what was written, and the files must come out byte for byte.

#include "platform/Cabinet.h"

#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Gives each test a folder of its own, named after the running test: sources go to in, extracted
// files to out. Write makes a source and hands back its path for AddFile, Extract runs the outside
// reader into out, and Bytes reads the results for comparison.
class CabinetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FAIL is fatal, and googletest does not run a test's body after a fatal failure in SetUp,
        // so a machine without the tool reports a failure, not a skip.
        if (QStandardPaths::findExecutable(QStringLiteral("cabextract")).isEmpty())
            FAIL() << "cabextract is not installed (scripts/common.sh installs it)";
        folder = TestSupport::TempFolder() + QStringLiteral("/cabinet-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run would spoil the checks that list a folder or expect a file
        // to be absent, so the folder is emptied first.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/in"));
        QDir().mkpath(folder + QStringLiteral("/out"));
    }
    // Returns the full path so that a call can stand inside AddFile. The QFile closes as it goes
    // out of scope, so the bytes are on disk before the path is used, and a second call with the
    // same name replaces the content.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder + QStringLiteral("/in/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // cabextract's exit code; out receives the files.
    int Extract(const QString& cab)
    {
        QProcess process;
        process.start(QStringLiteral("cabextract"), {QStringLiteral("-q"), QStringLiteral("-d"),
                                                     folder + QStringLiteral("/out"), cab});
        process.waitForFinished(-1);
        return process.exitCode();
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString folder;
};

TEST_F(CabinetTest, CabextractGetsBackEveryFileByteForByte)
{
    // A database-sized file of mixed content spans many of the format's
    // 32 KB blocks; an empty file and a name with blanks are edge cases.
    QByteArray large;
    // The pattern repeats every 251 bytes, which does not divide 32768, so whole blocks of it
    // start at different values and a swapped or repeated block would show. With the run of x the
    // file has 400000 bytes, or 13 blocks.
    for (int i = 0; i < 300000; ++i)
        large.append(static_cast<char>((i * 31) % 251));
    large.append(QByteArray(100000, 'x'));
    const QString cab = folder + QStringLiteral("/Foods.kvc");
    Cabinet cabinet;
    cabinet.AddFile(Write(QStringLiteral("Foods.kvb"), large));
    cabinet.AddFile(Write(QStringLiteral("empty.txt"), QByteArray()));
    // The second argument is the name stored in the cabinet; without it the file's own name is
    // used, as the two calls above show.
    cabinet.AddFile(Write(QStringLiteral("source file.kvs"), "KVS data"), QStringLiteral("My Source.kvs"));
    EXPECT_EQ(cabinet.Names(), QStringList({"Foods.kvb", "empty.txt", "My Source.kvs"}));
    cabinet.Write(cab);

    ASSERT_EQ(Extract(cab), 0);
    // The listing sorts by name with capitals first, so My Source.kvs comes before empty.txt
    // although it was added last. It also proves that empty.txt exists, which comparing its bytes
    // cannot.
    EXPECT_EQ(QDir(folder + QStringLiteral("/out")).entryList(QDir::Files, QDir::Name),
              QStringList({"Foods.kvb", "My Source.kvs", "empty.txt"}));
    EXPECT_EQ(Bytes(folder + QStringLiteral("/out/Foods.kvb")), large);
    EXPECT_EQ(Bytes(folder + QStringLiteral("/out/empty.txt")), QByteArray());
    EXPECT_EQ(Bytes(folder + QStringLiteral("/out/My Source.kvs")), QByteArray("KVS data"));
}

TEST_F(CabinetTest, AMissingFileRaisesAndLeavesTheOldCabinet)
{
    const QString cab = Write(QStringLiteral("old.kvc"), "old cabinet");
    Cabinet cabinet;
    cabinet.AddFile(Write(QStringLiteral("a.txt"), "a"));
    // Adding a missing file raises nothing; the error comes when the cabinet is written.
    cabinet.AddFile(folder + QStringLiteral("/in/missing.kvb"));
    EXPECT_FALSE(Err::Trap([&] { cabinet.Write(cab); }));
    EXPECT_TRUE(Err::Current().description.contains(QStringLiteral("missing.kvb")));
    EXPECT_EQ(Bytes(cab), QByteArray("old cabinet"));
    // The two files are old.kvc and a.txt. The cabinet's target lies in this same folder, and
    // hidden files are counted too, so a partial file left beside it would make three.
    EXPECT_EQ(QDir(folder + QStringLiteral("/in")).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file is left";
}

TEST_F(CabinetTest, ACabinetReplacesTheFileThere)
{
    const QString cab = Write(QStringLiteral("old.kvc"), "old cabinet");
    Cabinet cabinet;
    cabinet.AddFile(Write(QStringLiteral("a.txt"), "a"));
    cabinet.Write(cab);
    ASSERT_EQ(Extract(cab), 0);
    EXPECT_EQ(Bytes(folder + QStringLiteral("/out/a.txt")), QByteArray("a"));
}

TEST_F(CabinetTest, ListsAndExtractsWithStoredFolders)
{
    QByteArray data;
    // 70000 bytes is more than two blocks of 32 KB (65536), so Cabinet's own reader has to join
    // three.
    for (int i = 0; i < 70000; ++i)
        data.append(static_cast<char>((i * 7) % 253));
    const QString cab = folder + QStringLiteral("/Pack.kvc");
    Cabinet cabinet;
    cabinet.AddFile(Write(QStringLiteral("a.kvs"), data), QStringLiteral("Data\\NUTTAB 2010.KVS"));
    cabinet.AddFile(Write(QStringLiteral("b.kvb"), "db"), QStringLiteral("Databases\\My Foods.KVB"));
    cabinet.Write(cab);

    QStringList names;
    ASSERT_TRUE(Cabinet::List(cab, names).Ok());
    EXPECT_EQ(names, QStringList({"Data\\NUTTAB 2010.KVS", "Databases\\My Foods.KVB"}));
    // SetUp made only out, so Extract has to create work and the stored folders below it. Stored
    // backslashes become folders on disk, while List gives the names back unchanged.
    const QString out = folder + QStringLiteral("/out/work");
    const Cabinet::Result result = Cabinet::Extract(cab, out);
    ASSERT_TRUE(result.Ok()) << result.text.toStdString();
    EXPECT_EQ(Bytes(out + QStringLiteral("/Data/NUTTAB 2010.KVS")), data);
    EXPECT_EQ(Bytes(out + QStringLiteral("/Databases/My Foods.KVB")), QByteArray("db"));
}

struct HostileCase {
    const char* name;
    QString member;
};

TEST_F(CabinetTest, HostileMemberNamesRefuseTheWholeCabinet)
{
    const HostileCase cases[] = {
        {"parent folder", "..\\evil.KVS"},
        {"parent folder further down", "Data\\..\\..\\evil.KVS"},
        {"root of the drive", "\\evil.KVS"},
        {"drive letter", "C:\\evil.KVS"},
    };
    for (const HostileCase& c : cases) {
        const QString cab = folder + QStringLiteral("/hostile.kvc");
        Cabinet cabinet;
        // The good member comes first, so a reader that checked names one by one while extracting
        // would already have written it before meeting the bad one.
        cabinet.AddFile(Write(QStringLiteral("good.kvs"), "good"), QStringLiteral("Data\\good.KVS"));
        cabinet.AddFile(Write(QStringLiteral("evil.kvs"), "evil"), c.member);
        cabinet.Write(cab);
        const QString out = folder + QStringLiteral("/out/work");
        const Cabinet::Result result = Cabinet::Extract(cab, out);
        EXPECT_EQ(result.code, Cabinet::kUnsafeName) << c.name;
        EXPECT_TRUE(result.text.contains(c.member)) << c.name << ": " << result.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name << ": nothing is written";
        // From out/work, one step up lands in out and two steps land in the test's folder; both
        // places are checked as well as the target.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/out/evil.KVS"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/evil.KVS"))) << c.name;
    }
}

TEST_F(CabinetTest, UnreadableCabinetsReportACode)
{
    QStringList names;
    EXPECT_EQ(Cabinet::List(folder + QStringLiteral("/none.kvc"), names).code, Cabinet::kCannotOpen);
    // The text begins with a cabinet's four signature bytes, so checking those alone would accept
    // it.
    const QString junk = Write(QStringLiteral("junk.kvc"), "MSCF but not really a cabinet");
    const Cabinet::Result result = Cabinet::Extract(junk, folder + QStringLiteral("/out/work"));
    EXPECT_EQ(result.code, Cabinet::kDamaged);
    EXPECT_TRUE(result.text.contains(junk));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/out/work")));
}

TEST(CabinetNames, SafeRelativePath)
{
    // An empty result means the name is refused. Only a whole part of two dots counts as a parent,
    // so x..y.KVS passes, while a\\.. is refused although it would not climb above its start.
    // Single dots and doubled separators are dropped.
    const std::pair<QString, QString> cases[] = {
        {"Data\\x.KVS", "Data/x.KVS"},
        {"Data/x.KVS", "Data/x.KVS"},
        {".\\Data\\\\x.KVS", "Data/x.KVS"},
        {"x..y.KVS", "x..y.KVS"},
        {"..\\x", ""},
        {"a\\..", ""},
        {"\\x", ""},
        {"/x", ""},
        {"C:x", ""},
        {"", ""},
        {".", ""},
    };
    for (const auto& [member, relative] : cases)
        EXPECT_EQ(Cabinet::SafeRelativePath(member), relative) << member.toStdString();
}

}  // namespace
