/*
 * Fixes the byte layout shared by BinaryWriter and BinaryReader, by comparing written bytes with
 * hand-made hex and by reading them back. A tagged value starts with a two-byte type; an array
 * goes on with its number of dimensions, element count and lower bound before the elements.
 * Damaged input has to end in BinaryFormatError, and SkipTagged has to agree with ReadTagged on
 * what is refused and where a value ends. The conversion between OLE dates and QDateTime is
 * checked in both directions.
 */
#include "data/BinaryCodec.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The bytes also serve as the measure of equality: two values count as the same here when they
// encode alike.
QByteArray Encode(const TaggedValue& value)
{
    BinaryWriter out;
    out.WriteTagged(value);
    return out.Bytes();
}

TEST(BinaryCodecTest, NumbersAreLittleEndianWithoutPadding)
{
    BinaryWriter out;
    out.WriteInteger(-2);
    out.WriteLong(0x01020304);
    out.WriteSingle(1.0f);
    out.WriteText(QStringLiteral("ab"));
    // The low byte comes first: -2 is fffe and is stored as fe ff, and 1.0f is 3f800000. A text is
    // preceded by its length in two bytes.
    EXPECT_EQ(out.Bytes(), QByteArray::fromHex("feff" "04030201" "0000803f" "0200" "6162"));
    BinaryReader in(out.Bytes());
    EXPECT_EQ(in.ReadInteger(), -2);
    EXPECT_EQ(in.ReadLong(), 0x01020304);
    EXPECT_EQ(in.ReadSingle(), 1.0f);
    EXPECT_EQ(in.ReadText(), QStringLiteral("ab"));
    // Nothing may be left over, which shows that the reads took exactly the widths that were
    // written.
    EXPECT_EQ(in.Left(), 0);
}

TEST(BinaryCodecTest, TextsUseTheWindows1252CodePage)
{
    const QString text = QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e \u20ac5");
    BinaryWriter out;
    out.WriteText(text);
    // The length 0f00 is 15, the same for characters and bytes, because every character here fits
    // one byte of the code page. In UTF-8 the accented letters and the euro sign would take more.
    EXPECT_EQ(out.Bytes(), QByteArray::fromHex("0f00" "4372e86d65" "20" "6272fb6ce965" "20" "80" "35"));
    BinaryReader in(out.Bytes());
    EXPECT_EQ(in.ReadText(), text);
}

TEST(BinaryCodecTest, Text12IsPaddedWithBlanks)
{
    BinaryWriter out;
    out.WriteText12(QStringLiteral("Tarvo_DS_B"));
    // The field has a fixed width and no length in front: ten characters are followed by two
    // blanks.
    EXPECT_EQ(out.Bytes(), QByteArray("Tarvo_DS_B  "));
}

TEST(BinaryCodecTest, TaggedValuesRoundTripByteForByte)
{
    const TaggedValue packed = TaggedValue::FromItems(
        {TaggedValue::FromInts({3, 7, 12}), TaggedValue::FromSingles({1.5f, -4.0f, 0.25f})});
    // The sizes are spelled out as sums: 2 for the type, 10 for an array's header (dimensions 2,
    // count 4, lower bound 4), then the elements. The text array takes 21 bytes, since an empty
    // text still costs its two length bytes and "cup" takes 2 + 3. Packed items carry a type and
    // header of their own.
    const struct {
        const char* name;
        TaggedValue value;
        int bytes;
    } cases[] = {
        {"empty", TaggedValue(), 2},
        {"text", TaggedValue::FromText(QStringLiteral("330")), 2 + 2 + 3},
        {"boolean", TaggedValue::FromBoolean(true), 4},
        {"text array from 0 to 2", TaggedValue::FromTexts({QString(), QStringLiteral("cup"), QString()}), 2 + 10 + 2 + 5 + 2},
        {"single array with lower bound 1", TaggedValue::FromSingles({2.5f}, 1), 2 + 10 + 4},
        {"packed values", packed, 2 + 10 + (2 + 10 + 6) + (2 + 10 + 12)},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Encode(c.value);
        EXPECT_EQ(bytes.size(), c.bytes) << c.name;
        BinaryReader in(bytes);
        const TaggedValue read = in.ReadTagged();
        EXPECT_EQ(read.type, c.value.type) << c.name;
        EXPECT_EQ(read.lowerBound, c.value.lowerBound) << c.name;
        // Encoding the value again compares the elements too, which the checks of type and bound
        // do not reach.
        EXPECT_EQ(Encode(read), bytes) << c.name;
    }
}

TEST(BinaryCodecTest, ArrayElementsAreCountedFromTheLowerBound)
{
    const TaggedValue texts = TaggedValue::FromTexts({QStringLiteral("a"), QStringLiteral("b")}, 1);
    bool ok = false;
    EXPECT_EQ(texts.TextAt(2, ok), QStringLiteral("b"));
    EXPECT_TRUE(ok);
    // ok is still true from the call before, so the access below the lower bound has to set it to
    // false itself.
    texts.TextAt(0, ok);
    EXPECT_FALSE(ok);
    const TaggedValue singles = TaggedValue::FromSingles({0.0f, 30.0f});
    EXPECT_EQ(singles.NumberAt(1, ok), 30.0);
    EXPECT_TRUE(ok);
    // Without a given lower bound the array starts at 0, so two elements end at index 1.
    singles.NumberAt(2, ok);
    EXPECT_FALSE(ok);
}

// Damaged bytes end in a format error, before anything is allocated for a
// count the bytes cannot hold.
TEST(BinaryCodecTest, DamagedBytesAreRefused)
{
    // Numbers in the hex are low byte first: ffffff7f is a count of 2147483647 and ffffffff is -1.
    // Neither header is followed by a single element byte.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text longer than the bytes", QByteArray::fromHex("0500616263")},
        {"number cut short", QByteArray::fromHex("0300ff")},
        {"unknown type", QByteArray::fromHex("6300")},
        {"array of two billion texts", QByteArray::fromHex("0820" "0100" "ffffff7f" "00000000")},
        {"array of a negative count", QByteArray::fromHex("0420" "0100" "ffffffff" "00000000")},
        {"array of three dimensions", QByteArray::fromHex("0420" "0300")},
        {"array of an unknown element type", QByteArray::fromHex("6320" "0100" "01000000" "00000000")},
    };
    for (const auto& c : cases) {
        BinaryReader in(c.bytes);
        EXPECT_THROW(in.ReadTagged(), BinaryFormatError) << c.name;
    }
}

TEST(BinaryCodecTest, DeeplyNestedArraysAreRefused)
{
    QByteArray bytes;
    // Each round wraps one more array of a single item around an empty value. Every level is well
    // formed by itself, so the refusal can come from the depth alone.
    for (int i = 0; i < 20; ++i)
        bytes += QByteArray::fromHex("0c20" "0100" "01000000" "00000000");
    bytes += QByteArray::fromHex("0000");
    BinaryReader in(bytes);
    EXPECT_THROW(in.ReadTagged(), BinaryFormatError);
}

// Passing over a value (as loading a file does for every record) accepts
// and refuses exactly what reading it does, and ends where reading ends:
// whole values, every shortened form of them, and damaged ones.
TEST(BinaryCodecTest, PassingOverAValueAgreesWithReadingIt)
{
    QByteArray deep;
    for (int i = 0; i < 9; ++i)
        deep += QByteArray::fromHex("0c20" "0100" "01000000" "00000000");
    deep += QByteArray::fromHex("0000");
    const QByteArray values[] = {
        Encode(TaggedValue()),
        Encode(TaggedValue::FromText(QStringLiteral("330"))),
        Encode(TaggedValue::FromBoolean(true)),
        Encode(TaggedValue::FromTexts({QString(), QStringLiteral("cup"), QStringLiteral("slice")})),
        Encode(TaggedValue::FromSingles({2.5f, -32.0f}, 1)),
        Encode(TaggedValue::FromItems({TaggedValue::FromInts({3, 7}), TaggedValue::FromSingles({1.5f, -4.0f})})),
        Encode(TaggedValue::FromItems({TaggedValue::FromText(QStringLiteral("a")), TaggedValue(),
                                       TaggedValue::FromTexts({QStringLiteral("b")})})),
        QByteArray::fromHex("0420" "0000"),                          // an array never sized
        QByteArray::fromHex("0820" "0100" "ffffff7f" "00000000"),    // two billion texts
        QByteArray::fromHex("0420" "0100" "ffffffff" "00000000"),    // a negative count
        QByteArray::fromHex("0420" "0300"),                          // three dimensions
        QByteArray::fromHex("6320" "0100" "01000000" "00000000"),    // an unknown element type
        deep,
    };
    int compared = 0;
    for (const QByteArray& value : values) {
        // Each value is tried at full length and at every shorter one down to nothing. The word
        // "tail" behind it supplies bytes that do not belong to the value, so a cut value may
        // still read as something whole, and both ways must then take the same bytes.
        for (qsizetype length = value.size(); length >= 0; --length) {
            const QByteArray bytes = value.left(length) + QByteArray("tail");
            SCOPED_TRACE(testing::Message() << bytes.toHex().constData());
            // Reading moves the position, so each way needs a reader of its own over the same
            // bytes.
            BinaryReader read(bytes);
            BinaryReader skipped(bytes);
            bool readFails = false, skipFails = false;
            try {
                read.ReadTagged();
            } catch (const BinaryFormatError&) {
                readFails = true;
            }
            try {
                skipped.SkipTagged();
            } catch (const BinaryFormatError&) {
                skipFails = true;
            }
            EXPECT_EQ(skipFails, readFails);
            // Positions are compared after success; where a refused value leaves the reader is not
            // laid down.
            if (!readFails && !skipFails) {
                EXPECT_EQ(skipped.Position(), read.Position());
            }
            ++compared;
        }
    }
    // Guards against loops that pass by comparing nothing. A value of n bytes gives n + 1 rounds;
    // the nested one alone, with 9 * 12 + 2 = 110 bytes, gives 111.
    EXPECT_GT(compared, 200);
}

TEST(BinaryCodecTest, OleDatesCountDaysFrom30December1899)
{
    // In a negative number the whole part counts days back, but the fraction still runs forward
    // from midnight: -1.25 is 29 December at 06:00, not 28 December at 18:00 as plain subtraction
    // would give.
    const struct {
        double days;
        QDateTime date;
    } cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {2.5, QDateTime(QDate(1900, 1, 1), QTime(12, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {38353.0, QDateTime(QDate(2005, 1, 1), QTime(0, 0))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BinaryCodec::OleDateToDateTime(c.days), c.date) << c.days;
        EXPECT_DOUBLE_EQ(BinaryCodec::DateTimeToOleDate(c.date), c.days) << c.days;
    }
}

}  // namespace
