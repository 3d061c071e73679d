/*
 * Pins down the text, length and capacity of cStringBuilder as appends, inserts, removals and
 * searches act on it. Many tests start from a local helper that hands over a builder filled by a
 * single Append, then compare ToString() with the whole expected text, so stray spare characters
 * would show. Capacity is checked apart from length because it moves in whole chunks and can
 * outlast removed text. Refused calls run inside ErrorOf, which turns the raised error into a
 * number to compare.
 */
#include "core/KvError.h"
#include "core/cStringBuilder.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::ErrorOf;

namespace {

cStringBuilder Holding(const QString& text)
{
    cStringBuilder builder;
    builder.Append(text);
    return builder;
}

}  // namespace

TEST(cStringBuilderTest, NewBuilderIsEmpty)
{
    const cStringBuilder builder;
    EXPECT_EQ(builder.Length(), 0);
    EXPECT_EQ(builder.Capacity(), 0);
    EXPECT_EQ(builder.ChunkSize(), 8192);
    EXPECT_TRUE(builder.ToString().isEmpty());
}

TEST(cStringBuilderTest, CapacityGrowsInWholeChunks)
{
    struct Case {
        int appended;
        int capacity;
    };
    // Capacity is the length rounded up to a multiple of 8192: 8192 characters still fit one
    // chunk, 8193 need two (16384), and 20000 need three (24576).
    const Case cases[] = {{1, 8192}, {3, 8192}, {8192, 8192}, {8193, 16384}, {10000, 16384}, {20000, 24576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appended);
        const cStringBuilder builder = Holding(QString(c.appended, QLatin1Char('x')));
        EXPECT_EQ(builder.Length(), c.appended);
        EXPECT_EQ(builder.Capacity(), c.capacity);
    }
}

TEST(cStringBuilderTest, ManySmallAppendsKeepEveryPiece)
{
    cStringBuilder builder;
    QString expected;
    // The pieces add up to 13890 characters, so the buffer has to grow in the middle of the run. A
    // piece lost or doubled at that moment would break the comparison below.
    for (int i = 0; i < 3000; ++i) {
        const QString piece = QString::number(i) + QLatin1Char(',');
        builder.AppendByVal(piece);
        expected += piece;
    }
    builder.AppendNL(QStringLiteral("end"));
    EXPECT_EQ(builder.ToString(), expected + QStringLiteral("end\r\n"));
    EXPECT_EQ(builder.Capacity() % 8192, 0);
}

TEST(cStringBuilderTest, InsertBeforeAnIndexOrAtTheEnd)
{
    cStringBuilder builder = Holding(QStringLiteral("abc"));
    // Insert counts from 0 and accepts the length itself as the position after the last character.
    builder.Insert(3, QStringLiteral("x"));
    EXPECT_EQ(builder.ToString(), QStringLiteral("abcx"));
    builder.InsertByVal(0, QStringLiteral(">"));
    // The text is now ">abcx", so index 2 is the b and the dashes land in front of it.
    builder.Insert(2, QStringLiteral("--"));
    EXPECT_EQ(builder.ToString(), QStringLiteral(">a--bcx"));
}

TEST(cStringBuilderTest, PositionsBeyondTheTextFailAndChangeNothing)
{
    cStringBuilder builder = Holding(QStringLiteral("abc"));
    EXPECT_EQ(ErrorOf([&] { builder.Insert(4, QStringLiteral("x")); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { builder.Insert(-1, QStringLiteral("x")); }), ErrNo::SubscriptOutOfRange);
    builder.Append(QStringLiteral("d"));
    // With "abcd" the last index is 3, so two characters from 3 reach one too far. Remove(5, 0)
    // fails as well: a start past the end is refused even when nothing is to be removed.
    EXPECT_EQ(ErrorOf([&] { builder.Remove(3, 2); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { builder.Remove(5, 0); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { builder.Remove(0, -1); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(builder.ToString(), QStringLiteral("abcd"));
}

TEST(cStringBuilderTest, RemoveClosesTheGap)
{
    cStringBuilder builder = Holding(QStringLiteral("abcd"));
    builder.Remove(1, 2);
    EXPECT_EQ(builder.ToString(), QStringLiteral("ad"));
    EXPECT_EQ(builder.Capacity(), 8192);
    builder.Remove(0, 2);
    EXPECT_EQ(builder.Length(), 0);
    EXPECT_TRUE(builder.ToString().isEmpty());
}

TEST(cStringBuilderTest, FindSearchesTheTextOnly)
{
    const cStringBuilder builder = Holding(QStringLiteral("abcABC"));
    struct Case {
        const char* name;
        const char* text;
        int start;
        Qt::CaseSensitivity compare;
        int expected;
    };
    // Find counts from 1 and answers 0 for no match, unlike the zero-based Insert and Remove. In
    // "abcABC" the capital C is character 6, but ignoring case the c at 3 comes first.
    const Case cases[] = {
        {"match at the last character", "C", 1, Qt::CaseSensitive, 6},
        {"spare spaces are not text", "C ", 1, Qt::CaseSensitive, 0},
        {"ignoring case finds the first", "C", 1, Qt::CaseInsensitive, 3},
        {"from a later start", "b", 3, Qt::CaseInsensitive, 5},
        {"start below 1 is the first character", "a", -5, Qt::CaseSensitive, 1},
        {"start beyond the text", "a", 40, Qt::CaseSensitive, 0},
        {"absent", "z", 1, Qt::CaseSensitive, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(builder.Find(QString::fromLatin1(c.text), c.start, c.compare), c.expected);
    }
}

TEST(cStringBuilderTest, TheStringReplacesTextAndKeepsCapacity)
{
    cStringBuilder builder = Holding(QString(10000, QLatin1Char('x')));
    builder.SetTheString(QStringLiteral("short"));
    EXPECT_EQ(builder.ToString(), QStringLiteral("short"));
    EXPECT_EQ(builder.Capacity(), 16384);
    // Appending after the replacement shows that writing goes on from the new length 5, not from
    // the old 10000.
    builder.Append(QStringLiteral("!"));
    EXPECT_EQ(builder.ToString(), QStringLiteral("short!"));
    // A null string gives up the buffer too, whereas Remove down to length 0 keeps its chunk.
    builder.SetTheString(QString());
    EXPECT_EQ(builder.Length(), 0);
    EXPECT_EQ(builder.Capacity(), 0);
}

TEST(cStringBuilderTest, HeapMinimizeLeavesAtMostOneSpareChunk)
{
    cStringBuilder builder = Holding(QString(20000, QLatin1Char('x')));
    ASSERT_EQ(builder.Capacity(), 24576);
    // This leaves 5000 characters, which fit one chunk, so HeapMinimize can drop two of the three.
    builder.Remove(0, 15000);
    builder.HeapMinimize();
    EXPECT_EQ(builder.Capacity(), 8192);
    EXPECT_EQ(builder.ToString(), QString(5000, QLatin1Char('x')));

    builder.Clear();
    builder.HeapMinimize();
    EXPECT_EQ(builder.Capacity(), 0);
}

TEST(cStringBuilderTest, ChunkSizeChangesTheStep)
{
    cStringBuilder builder;
    builder.SetChunkSize(10);
    // Eleven characters at a step of 10 take two chunks.
    builder.Append(QStringLiteral("abcdefghijk"));
    EXPECT_EQ(builder.Capacity(), 20);
    // Both refused sizes must leave the step at 10, though they raise different errors.
    EXPECT_EQ(ErrorOf([&] { builder.SetChunkSize(1 << 30); }), ErrNo::Overflow);
    EXPECT_EQ(ErrorOf([&] { builder.SetChunkSize(0); }), ErrNo::InvalidCall);
    EXPECT_EQ(builder.ChunkSize(), 10);
}
