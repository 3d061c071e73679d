/*
 * Checks how food files are written, opened and refused, down to single bytes. Files are made
 * through the driver itself, and the tests of damage then patch or shorten the bytes and open the
 * result with a fresh driver. The second argument of Init decides when trouble shows: with true,
 * unreadable foods raise an error at once, while with false the header is read first and the foods
 * follow on first use. Errors are caught as KvError, and messages to the user are counted through
 * ScriptedMessages, which must exist before the call that shows them.
 */
#include "data/kvsdrv.h"

#include "core/FatalAssertion.h"
#include "data/KvsTestFiles.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

// Gives each test an empty folder of its own and a reset runtime before and after, so that files
// and switches do not carry over.
class KvsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvsfile");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QString PathOf(const QString& title) const { return m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs"); }

    // A version-6 file of no foods with every header text empty.
    QString WriteEmpty(const QString& title, bool version7 = false)
    {
        kvsdrv drv;
        NewDriver(drv, version7);
        drv.Alloc(0);
        // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(drv.WriteFile(PathOf(title)));
        return PathOf(title);
    }

    QString m_folder;
};

TEST_F(KvsFileTest, EmptyVersion6FileIs184BytesAndVersion7Is228)
{
    const QByteArray v6 = ReadAll(WriteEmpty(QStringLiteral("six")));
    EXPECT_EQ(v6.size(), 184);
    EXPECT_TRUE(v6.startsWith("Tarvo_DS_B  "));
    // The version is a 16-bit little-endian number right behind the 12 bytes of signature; other
    // tests here patch it at the same offset.
    EXPECT_EQ(qFromLittleEndian<int16_t>(v6.constData() + 12), 6);
    const QByteArray v7 = ReadAll(WriteEmpty(QStringLiteral("seven"), true));
    EXPECT_EQ(v7.size(), 228);
    EXPECT_EQ(qFromLittleEndian<int16_t>(v7.constData() + 12), 7);
}

TEST_F(KvsFileTest, ANewDriverIsVersion6WithARandomIdOf256OrMore)
{
    kvsdrv drv;
    bool version7 = false;
    drv.Init1(version7);
    EXPECT_FALSE(drv.IsFileVersion7());
    EXPECT_GE(drv.ID(), 256);
    EXPECT_EQ(drv.Count(), 0);
}

// Init1 must not return here: the fatal report ends the process, which the test environment turns
// into the ProcessEnded exception, and the signature stays readable afterwards.
TEST_F(KvsFileTest, Version7WithoutTheIdeSwitchIsAFatalReport)
{
    TestSupport::RecordingLauncher launcher;
    kvsdrv drv;
    bool version7 = true;
    EXPECT_THROW(drv.Init1(version7), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-F-KVS872387"))) << WER::Signature().toStdString();
}

// Each reserved field gets a value of its own, so one that is dropped, swapped or cut on the way
// through a read and a write changes the bytes.
TEST_F(KvsFileTest, ReadingThenWritingKeepsEveryReservedFieldByteForByte)
{
    kvsdrv drv;
    NewDriver(drv, false);
    KvsContents& c = drv.Contents();
    c.header.Reserved1 = 17;
    c.header.Reserved3 = 0xBEEF;
    // The byte 0x81 lies outside ASCII, so treating the field as text instead of raw bytes could
    // alter it.
    c.header.Reserved4[2] = QByteArray("kept\x81", 5);
    c.header.Reserved5[3] = QByteArray("also kept");
    c.header.Reserved6 = QByteArray::fromHex("0102030405060708090a0b0c");
    drv.Alloc(2);
    PutFood(drv, 0, QStringLiteral("Bread"), 20);
    PutFood(drv, 1, QStringLiteral("Apple"), 10, true);
    // These entries are filled after Alloc(2), which makes room for both foods.
    c.foodFlags[0].Reserved1 = 0x11223344;
    c.foodFlags[1].Reserved2 = QByteArray("sixteen bytes!!!");
    c.recsV6[1].Reserved1 = 7;
    c.recsV6[1].Reserved2 = 8;
    c.recsV6[1].Reserved3 = 9;
    PutMeasures(drv, 1, {QStringLiteral("cup")}, {250.0f});
    ASSERT_TRUE(drv.WriteFile(PathOf(QStringLiteral("first"))));

    // The opaque Long at offset 22 is set in the file itself.
    QByteArray bytes = ReadAll(PathOf(QStringLiteral("first")));
    // From here on the patched bytes are the reference: the second file has to equal them, not the
    // first file as it was written.
    qToLittleEndian<int32_t>(int32_t(0xDEADBEEF), bytes.data() + 22);
    WriteAll(PathOf(QStringLiteral("first")), bytes);

    kvsdrv read;
    read.Init(PathOf(QStringLiteral("first")), true);
    ASSERT_TRUE(read.WriteFile(PathOf(QStringLiteral("second"))));
    EXPECT_EQ(ReadAll(PathOf(QStringLiteral("second"))), bytes);
}

TEST_F(KvsFileTest, ReadErrorsNameTheFile)
{
    const QByteArray good = ReadAll(WriteEmpty(QStringLiteral("good")));
    QByteArray otherSignature = good;
    // The replacement is 12 bytes long like the original, so the size stays right and just the
    // signature can be at fault.
    otherSignature.replace(0, 12, "Tarvo_DS_X  ");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* description;
    } cases[] = {
        {"empty file", QByteArray(), "Cannot read T: file is empty."},
        {"145 bytes", good.left(145), "Cannot read T: file has an invalid size."},
        {"another signature", otherSignature, "Cannot read T: file has an invalid header."},
    };
    for (const auto& c : cases) {
        WriteAll(PathOf(QStringLiteral("T")), c.bytes);
        kvsdrv drv;
        const KvError error = ErrorRaised([&] { drv.Init(PathOf(QStringLiteral("T")), false); });
        EXPECT_EQ(error.Number(), int(0x80040001u)) << c.name;
        EXPECT_EQ(error.Source(), QStringLiteral("diVuvoRur.DataSource")) << c.name;
        EXPECT_EQ(error.Description(), QLatin1String(c.description)) << c.name;
        EXPECT_FALSE(drv.HeaderValid()) << c.name;
    }
}

TEST_F(KvsFileTest, ASignatureInCapitalsPaddedWithBlanksIsAccepted)
{
    QByteArray bytes = ReadAll(WriteEmpty(QStringLiteral("caps")));
    // The same 12 bytes in capitals: the signature is compared without regard to case.
    bytes.replace(0, 12, "TARVO_DS_B  ");
    WriteAll(PathOf(QStringLiteral("caps")), bytes);
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("caps")), true);
    EXPECT_TRUE(drv.HeaderValid());
    EXPECT_EQ(drv.Count(), 0);
}

TEST_F(KvsFileTest, AVersion3FileOpensWithNoFoodsAfterTheEarlierVersionMessage)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("old")), false, 300, 2,
                           [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1); }));
    QByteArray bytes = ReadAll(PathOf(QStringLiteral("old")));
    // Only the version number changes; the two foods are still in the file, so a count of 0 shows
    // that they were not loaded.
    qToLittleEndian<int16_t>(3, bytes.data() + 12);
    WriteAll(PathOf(QStringLiteral("old")), bytes);

    ScriptedMessages messages;
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("old")), false);
    ASSERT_EQ(messages.Count(), 1);
    // Line breaks become single blanks, so the checks do not depend on where the message is
    // wrapped.
    const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The data source old could not be loaded."))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("contact Tarvo Software technical support."))) << shown.toStdString();
    EXPECT_EQ(drv.Count(), 0);
    EXPECT_FALSE(drv.HeaderValid());
    EXPECT_FALSE(drv.FoodExists(QStringLiteral("Food 1")));
}

// Content out of range is refused with the read error naming the file; the
// program goes on.
TEST_F(KvsFileTest, ContentOutOfRangeIsRefusedWithTheReadError)
{
    const QString path = PathOf(QStringLiteral("damaged"));
    ASSERT_TRUE(WriteFoods(path, true, 300, 3, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food %1").arg(i), 100 + i);
        PutMeasures(d, i, {QStringLiteral("cup")}, {200.0f});
        PutValues7(d, i, {1, 2}, {5.0f, 6.0f});
    }));
    const QByteArray good = ReadAll(path);
    // Offsets in the empty-texted header and three foods: indexes at 108.
    const qsizetype idIndex = 108;
    // The sum is 298 and holds for just this file: three foods with names of six letters, each
    // name taking 2 bytes of length and 6 of text. Another count of foods or another name length
    // moves the records, and the patch would then hit a different field.
    const qsizetype recordsV7 = idIndex + 8 + 8 + (3 * 8 + 2) + 16 + 88 + 44;
    QByteArray countTooLarge = good;
    qToLittleEndian<int16_t>(30000, countTooLarge.data() + 14);
    QByteArray indexOutside = good;
    // Three foods have the positions 0 to 2, so 3 is the first value outside. The patch goes to
    // the second entry of the index.
    qToLittleEndian<int16_t>(3, indexOutside.data() + idIndex + 2);
    QByteArray listedTwice = good;
    // Copies the first entry over the second: both are in range, but one food is now listed twice
    // and another not at all.
    qToLittleEndian<int16_t>(qFromLittleEndian<int16_t>(good.constData() + idIndex), listedTwice.data() + idIndex + 2);
    QByteArray sliceOutside = good;
    // The foods hold two values each, six in the pool, so a slice of two starting at 5 would end
    // at 7.
    qToLittleEndian<int32_t>(5, sliceOutside.data() + recordsV7 + 32);  // food 1's ValueStart
    QByteArray poolCountNegative = good;
    qToLittleEndian<int32_t>(-5, poolCountNegative.data() + 108 - 24);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a food count the file cannot hold", countTooLarge},
        {"an index entry outside the foods", indexOutside},
        {"a food listed twice in an index", listedTwice},
        {"a value slice outside its pool", sliceOutside},
        {"a pool count below zero", poolCountNegative},
        {"a file cut short", good.left(good.size() - 3)},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.bytes);
        kvsdrv drv;
        // One driver per case, opened with true so that the foods are read inside Init and the
        // error comes from there.
        const KvError error = ErrorRaised([&] { drv.Init(path, true); });
        EXPECT_EQ(error.Number(), int(0x80040001u)) << c.name;
        EXPECT_TRUE(error.Description().startsWith(QStringLiteral("Cannot read damaged: file is damaged")))
            << c.name << ": " << error.Description().toStdString();
    }
}

// Opened as the program finds its data sources, header first, a file whose
// foods cannot be read says so once, on their first use, naming the file and
// why; its foods are then not found, and no question raises an error.
TEST_F(KvsFileTest, FoodsThatCannotBeReadAreToldOnceAndThenNotFound)
{
    const QString path = PathOf(QStringLiteral("cut"));
    for (const bool version7 : {false, true}) {
        SCOPED_TRACE(version7 ? "version 7" : "version 6");
        ASSERT_TRUE(WriteFoods(path, version7, 300, 3, [](kvsdrv& d, int32_t i) {
            PutFood(d, i, QStringLiteral("Food %1").arg(i), 100 + i);
            PutMeasures(d, i, {QStringLiteral("cup")}, {200.0f});
        }));
        const QByteArray good = ReadAll(path);
        // Losing the last three bytes leaves the header whole, so the file still opens and damage
        // is noticed only when the foods are read.
        WriteAll(path, good.left(good.size() - 3));
        ScriptedMessages messages;
        kvsdrv drv;
        drv.Init(path, false);
        EXPECT_EQ(drv.Count(), 3) << "the header's count";
        EXPECT_EQ(messages.Count(), 0);
        // An error number of 0 stands for no error raised: the failure reaches the user as a
        // message, and the question is simply answered with false.
        EXPECT_EQ(ErrorRaised([&] { EXPECT_FALSE(drv.FoodExists(QStringLiteral("Food 1"))); }).Number(), 0);
        ASSERT_EQ(messages.Count(), 1);
        const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The data source ") + path +
                                     QStringLiteral(" cannot be read, so its foods are not available.")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Cannot read cut: file is damaged"))) << shown.toStdString();
        // After the failed read the count drops from the header's 3 to 0, and later lookups give
        // empty strings without a second message.
        EXPECT_EQ(drv.Count(), 0);
        EXPECT_EQ(drv.foodid(QStringLiteral("Food 1")), QString());
        EXPECT_EQ(drv.FoodName(101), QString());
        EXPECT_TRUE(drv.isloaded()) << "the header stays";
        EXPECT_EQ(messages.Count(), 1) << "told once";
    }
}

TEST_F(KvsFileTest, AVersion6RecordOfUnknownTypeIsRefusedWithTheReadError)
{
    const QString path = PathOf(QStringLiteral("record"));
    ASSERT_TRUE(WriteFoods(path, false, 300, 2, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1);
        // A text that is easy to find in the file and differs by food, so the search below lands
        // in the record of food 1.
        d.Contents().recsV6[size_t(i)].IListStr = TaggedValue::FromText(QStringLiteral("XYZ%1").arg(i));
    }));
    QByteArray bytes = ReadAll(path);
    const qsizetype text = bytes.indexOf("XYZ1");
    ASSERT_GT(text, 4);
    // The type tag is a 16-bit number four bytes before the text, with two more bytes between
    // them. The check above makes sure that this offset lies inside the file.
    qToLittleEndian<uint16_t>(0x63, bytes.data() + text - 4);
    WriteAll(path, bytes);
    kvsdrv drv;
    const KvError error = ErrorRaised([&] { drv.Init(path, true); });
    EXPECT_EQ(error.Number(), int(0x80040001u));
    EXPECT_TRUE(error.Description().startsWith(QStringLiteral("Cannot read record: file is damaged")))
        << error.Description().toStdString();
}

TEST_F(KvsFileTest, WritingWhereNoFileCanBeMadeFailsAndSaysSo)
{
    kvsdrv drv;
    NewDriver(drv, false);
    drv.Alloc(0);
    ScriptedMessages messages;
    const QString path = m_folder + QStringLiteral("/missing/folder/x.kvs");
    // Failure is told twice, by the return value for the caller and by one message for the user,
    // and no exception is expected.
    EXPECT_FALSE(drv.WriteFile(path));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Unable to create file"))) << messages.Last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(KvsFileTest, WritingOverALongerFileLeavesNoStaleTail)
{
    const QString path = PathOf(QStringLiteral("over"));
    ASSERT_TRUE(WriteFoods(path, false, 300, 50,
                           [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1); }));
    EXPECT_GT(ReadAll(path).size(), 184);
    // Writes to the same path again. Were the old content not cut off, the file would keep the
    // length it had with 50 foods.
    WriteEmpty(QStringLiteral("over"));
    EXPECT_EQ(ReadAll(path).size(), 184);
}

TEST_F(KvsFileTest, AnUnaddedPositionIsNamedAndReported)
{
    kvsdrv drv;
    NewDriver(drv, false);
    drv.Alloc(2);
    PutFood(drv, 0, QStringLiteral("Only"), 1);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { drv.WriteFile(PathOf(QStringLiteral("gap"))); }),
              QStringLiteral("X8798437"));
    EXPECT_EQ(drv.Contents().foodNames[1], QStringLiteral("?Item1?"));
}

TEST_F(KvsFileTest, AVersion7FileOf40000FoodsUsesTheLongCount)
{
    const QString path = PathOf(QStringLiteral("large"));
    ASSERT_TRUE(WriteFoods(path, true, 300, 40000,
                           [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1); }));
    kvsdrv drv;
    drv.Init(path, false);
    // 40000 is beyond 32767, the largest 16-bit signed value, so the short count stays 0 and the
    // long one carries the number. Ids start at 1, which is why id 40000 belongs to "Food 39999".
    EXPECT_EQ(drv.Contents().header.FoodCount, 0);
    EXPECT_EQ(drv.Contents().header.LongFoodCount, 40000);
    EXPECT_TRUE(drv.IsLongCount());
    EXPECT_EQ(drv.Count(), 40000);
    EXPECT_EQ(drv.FoodName(40000), QStringLiteral("Food 39999"));
}

TEST_F(KvsFileTest, RefreshTwoReloadsOnlyANewerFile)
{
    const QString path = PathOf(QStringLiteral("fresh"));
    ASSERT_TRUE(WriteFoods(path, false, 300, 1, [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("Old"), 1); }));
    kvsdrv drv;
    drv.Init(path, true);
    // Starts as true so that the check for false proves that Refresh2 set it.
    bool changed = true;
    drv.Refresh2(changed);
    EXPECT_FALSE(changed);
    ASSERT_TRUE(WriteFoods(path, false, 300, 1, [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("New"), 1); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Both versions may be written within the same tick of the file clock, so the time is moved 60
    // seconds ahead to make the file surely newer. Qt needs the file open to set its time, and
    // ReadWrite keeps the content.
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    drv.Refresh2(changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(drv.FoodName(1), QStringLiteral("New"));
}

}  // namespace
