// The cabinet writer, checked by an independent reader: cabextract lists and
// extracts what was written, and the files must come out byte for byte.

#include "platform/Cabinet.h"

#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class CabinetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cabextract")).isEmpty())
            FAIL() << "cabextract is not installed (scripts/common.sh installs it)";
        folder = TestSupport::TempFolder() + QStringLiteral("/cabinet-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/in"));
        QDir().mkpath(folder + QStringLiteral("/out"));
    }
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
    for (int i = 0; i < 300000; ++i)
        large.append(static_cast<char>((i * 31) % 251));
    large.append(QByteArray(100000, 'x'));
    const QString cab = folder + QStringLiteral("/Foods.kvc");
    Cabinet cabinet;
    cabinet.AddFile(Write(QStringLiteral("Foods.kvb"), large));
    cabinet.AddFile(Write(QStringLiteral("empty.txt"), QByteArray()));
    cabinet.AddFile(Write(QStringLiteral("source file.kvs"), "KVS data"), QStringLiteral("My Source.kvs"));
    EXPECT_EQ(cabinet.Names(), QStringList({"Foods.kvb", "empty.txt", "My Source.kvs"}));
    cabinet.Write(cab);

    ASSERT_EQ(Extract(cab), 0);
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
    cabinet.AddFile(folder + QStringLiteral("/in/missing.kvb"));
    EXPECT_FALSE(Err::Trap([&] { cabinet.Write(cab); }));
    EXPECT_TRUE(Err::Current().description.contains(QStringLiteral("missing.kvb")));
    EXPECT_EQ(Bytes(cab), QByteArray("old cabinet"));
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

}  // namespace
