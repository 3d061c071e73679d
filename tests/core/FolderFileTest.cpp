// Reading a file from inside a folder the user chose: a plain file is read
// whole up to the most its kind can hold; a link to an endless device, a
// named pipe, a folder and an outsize sparse file are refused at once by
// what they are, and nothing of them is read.

#include "core/FolderFile.h"

#include "support/NonFileEntries.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace TestSupport;

// The product is 268435456, which still fits an int, so the multiplication is done before widening
// without overflow. The refusal tests expect this limit to be written as "256 MB".
constexpr qint64 kLimit = 256 * 1024 * 1024;
// Becomes the noun in the refusal sentences, as in "larger than any release file can be".
const QString kWhat = QStringLiteral("release file");

class FolderFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh UUID in the name keeps tests that run side by side out of one another's folder;
        // Id128 writes it without braces or hyphens.
        folder = TempFolder() + QStringLiteral("/folder-file-") + QUuid::createUuid().toString(QUuid::Id128);
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // Also removes the file left without read permission, since deleting needs rights on the
    // folder, not on the file.
    void TearDown() override { QDir(folder).removeRecursively(); }

    // Returns the full path. The QFile is closed as the function returns, so the bytes are flushed
    // before the caller reads them back.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString folder;
};

// Adds the entry kind as a parameter to the folder fixture, so the refusal test runs once for each
// case from NonFileCases.
class FolderFileRefusesTest : public FolderFileTest, public ::testing::WithParamInterface<NonFileCase> {};

TEST_P(FolderFileRefusesTest, AtOnceAndByWhatItIs)
{
    const QString path = folder + QStringLiteral("/FOOD_DES.txt");
    ASSERT_TRUE(MakeNonFile(GetParam().kind, path));
    const QString sentence = NonFileSentence(GetParam().kind, path, kWhat, QStringLiteral("256 MB"));
    GlobalX::FolderFile read;
    // The lambda stores its result through a reference, so one call is both measured and checked
    // below.
    ExpectQuickAndSmall(Measure([&] { read = GlobalX::ReadFolderFile(path, kLimit, kWhat); }));
    EXPECT_EQ(read.refusal, sentence);
    // Refusal and error are separate answers: a refusal says what the entry is, an error carries
    // the system's reason for a failed read. Here only the first may be filled.
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_FALSE(read.Read());
    // The check that reads nothing says the same.
    QString refusal;
    ExpectQuickAndSmall(Measure([&] { refusal = GlobalX::FolderFileRefusal(path, kLimit, kWhat); }));
    EXPECT_EQ(refusal, sentence);
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, FolderFileRefusesTest, ::testing::ValuesIn(NonFileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderFileTest, APlainFileIsReadWholeUpToTheLimit)
{
    const QByteArray bytes = "01080^~0100~^~Butter, salted~\r\n";
    const QString path = Write(QStringLiteral("FOOD_DES.txt"), bytes);
    // The limit is inclusive: a file of exactly the allowed size is read whole, with its line
    // ending unchanged.
    for (const qint64 limit : {qint64(bytes.size()), kLimit}) {
        SCOPED_TRACE(limit);
        const GlobalX::FolderFile read = GlobalX::ReadFolderFile(path, limit, kWhat);
        EXPECT_TRUE(read.Read());
        EXPECT_EQ(read.bytes, bytes);
        EXPECT_TRUE(GlobalX::FolderFileRefusal(path, limit, kWhat).isEmpty());
    }
    const QString empty = Write(QStringLiteral("empty.txt"), QByteArray());
    // An empty file counts as read, so callers must ask Read() and not take empty bytes for a
    // failure.
    EXPECT_TRUE(GlobalX::ReadFolderFile(empty, kLimit, kWhat).Read());
    // A link to a plain file is the file.
    const QString link = folder + QStringLiteral("/link.txt");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(GlobalX::ReadFolderFile(link, kLimit, kWhat).bytes, bytes);
}

TEST_F(FolderFileTest, AFileOneByteOverTheLimitIsRefusedBySize)
{
    // 2049 is 2 * 1024 + 1, one byte more than the 2048 that the sentence shows as 2 KB.
    const QString path = Write(QStringLiteral("NUT_DATA.txt"), QByteArray(2049, 'x'));
    const GlobalX::FolderFile read = GlobalX::ReadFolderFile(path, 2048, kWhat);
    EXPECT_EQ(read.refusal, path + QStringLiteral(" is larger than any release file can be (2 KB at most)."));
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_EQ(GlobalX::FolderFileRefusal(path, 2048, kWhat), read.refusal);
    EXPECT_TRUE(GlobalX::ReadFolderFile(path, 2049, kWhat).Read());
}

TEST_F(FolderFileTest, AMissingOrUnreadableFileGivesTheSystemsReason)
{
    const QString missing = folder + QStringLiteral("/missing.txt");
    const GlobalX::FolderFile none = GlobalX::ReadFolderFile(missing, kLimit, kWhat);
    // Nothing there is an error and not a refusal, so an empty refusal is no proof that the file
    // exists.
    EXPECT_TRUE(none.refusal.isEmpty());
    EXPECT_EQ(none.error, QStringLiteral("No such file or directory"));
    EXPECT_TRUE(GlobalX::FolderFileRefusal(missing, kLimit, kWhat).isEmpty()) << "the caller names a missing file";
    // Permission bits do not stop root from reading, so the locked file below would open and the
    // expected error would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the administrator reads every file";
    const QString locked = Write(QStringLiteral("locked.txt"), "x");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    EXPECT_EQ(GlobalX::ReadFolderFile(locked, kLimit, kWhat).error, QStringLiteral("Permission denied"));
}

}  // namespace
