/*
 * Checks the key, path, random-number, typing-filter and byte helpers of GlobalX by calling them
 * with literal input and comparing the results. Most tests walk a local table of cases, and
 * SCOPED_TRACE names the failing row. Bad input shows up in two ways: a failed fatal assertion,
 * read back as a tag through FailedAssertionTag, or a KvError that can be caught by number. The
 * fixture resets the runtime around each test, because some tests change process-wide state such
 * as SwitchFlags.
 */
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "FatalAssertion.h"

#include <QByteArray>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

using namespace GlobalX;
using TestSupport::FailedAssertionTag;

class GlobalXIdsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(GlobalXIdsTest, DataSourceFoodKeys)
{
    const QString key = MakeDataSourceFoodId(12, 345);
    EXPECT_EQ(key, QStringLiteral("12:345"));
    QString dataSource;
    QString food;
    SplitDataSourceFoodId(key, dataSource, food);
    EXPECT_EQ(dataSource, QStringLiteral("12"));
    EXPECT_EQ(food, QStringLiteral("345"));
    // The split hands back text, while these two getters convert their part to a number.
    EXPECT_EQ(GetDataSourceIdPart(key), 12);
    EXPECT_EQ(GetFoodIdPart(key), 345);
    EXPECT_EQ(GetFoodIdPart(QStringLiteral("345")), 345);  // a plain id yields itself
}

TEST_F(GlobalXIdsTest, TellsDataSourceKeysFromPlainIds)
{
    struct Case {
        const char* key;
        bool dataSourceKey;
        bool plainId;
    };
    // A key needs digits on both sides of the colon to count as a data-source key, and a colon
    // alone stops it being a plain id. So ":345" is neither, and callers can't treat the two tests
    // as opposites.
    const Case cases[] = {
        {"12:345", true, false},
        {"345", false, true},
        {":345", false, false},  // empty data-source part
        {"abc", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(IsDataSourceFoodId(QString::fromLatin1(c.key)), c.dataSourceKey);
        EXPECT_EQ(IsPlainNumericId(QString::fromLatin1(c.key)), c.plainId);
    }
    // The old value proves that the split overwrites its output with empty text when the
    // data-source part is missing, rather than leaving it alone.
    QString dataSource = QStringLiteral("old");
    QString food;
    SplitDataSourceFoodId(QStringLiteral(":345"), dataSource, food);
    EXPECT_TRUE(dataSource.isEmpty());
    EXPECT_EQ(food, QStringLiteral("345"));
}

TEST_F(GlobalXIdsTest, MalformedFoodKeysAreFatal)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* tag;
    };
    // The tag tells which check failed, so each kind of bad key has its own. "12:x" is refused
    // even though only the data-source part is asked for: the getter checks the food part too.
    const Case cases[] = {
        {"plain id has no data source", [] { GetDataSourceIdPart(QStringLiteral("345")); }, "GX8382"},
        {"food part not numeric", [] { GetDataSourceIdPart(QStringLiteral("12:x")); }, "GX823281"},
        {"blank key", [] { GetFoodIdPart(QStringLiteral("  ")); }, "GX7263726"},
        {"empty food part", [] { GetFoodIdPart(QStringLiteral("12:")); }, "GX823289"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailedAssertionTag(c.call), QString::fromLatin1(c.tag));
    }
}

TEST_F(GlobalXIdsTest, ServerPaths)
{
    const QString path = QStringLiteral("KVSERVER::db01.Foods");
    EXPECT_TRUE(IsServerPath(path));
    // The prefix counts only at the very start and in either case: "KVSERVER::" passes, but the
    // same prefix after "x " does not.
    EXPECT_FALSE(IsServerPath(QStringLiteral("/home/me/foods.kvb")));
    EXPECT_FALSE(IsServerPath(QStringLiteral("x kvserver::a.b")));
    // After the prefix, the text splits at the dot: "db01.Foods" gives server "db01" and database
    // "Foods". With no dot, the whole remainder is the server.
    EXPECT_EQ(ParseServerPath(path), QStringLiteral("db01"));
    EXPECT_EQ(GetServerPathDatabase(path), QStringLiteral("Foods"));
    EXPECT_EQ(ParseServerPath(QStringLiteral("kvserver::db01")), QStringLiteral("db01"));
}

TEST_F(GlobalXIdsTest, ServerPathWithoutDatabaseOrPrefix)
{
    try {
        // A missing database raises an ordinary KvError, whereas a path without the prefix, below,
        // fails a fatal assertion. FAIL() catches the case where the call returns normally.
        GetServerPathDatabase(QStringLiteral("kvserver::db01"));
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), ErrNo::SubscriptOutOfRange);
    }
    TestSupport::ResetRuntime();
    EXPECT_EQ(FailedAssertionTag([] { ParseServerPath(QStringLiteral("C:/foods.kvb")); }), QStringLiteral("GX328378"));
}

TEST_F(GlobalXIdsTest, RandomValuesStayInTheirRanges)
{
    for (int i = 0; i < 2000; ++i) {
        // The argument is the highest value, not the number of values: RandomInt(3) may return 0,
        // 1, 2 or 3.
        const int32_t small = RandomInt(3);
        ASSERT_GE(small, 0);
        ASSERT_LE(small, 3);
        ASSERT_GE(RandomLong(), 0);
        const int32_t id = NewRandomId();
        ASSERT_GE(id, 1024);
        // The sum is 2142999999, which still fits in a signed 32-bit integer (at most 2147483647).
        ASSERT_LE(id, 2142998975 + 1024);
    }
}

TEST_F(GlobalXIdsTest, RandomIntReachesBothEnds)
{
    QSet<int32_t> seen;
    // Stops as soon as all three values have turned up. With an even spread, the chance that 500
    // draws miss a given one is (2/3)^500, practically nil.
    for (int i = 0; i < 500 && seen.size() < 3; ++i)
        seen.insert(RandomInt(2));
    EXPECT_EQ(seen, (QSet<int32_t>{0, 1, 2}));
}

TEST_F(GlobalXIdsTest, IdsDrawnInARowDoNotRepeat)
{
    // Drawn within one clock tick: a generator seeded from the clock before
    // each draw would give the same id every time.
    QSet<int32_t> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(NewRandomId());
    // The set size is the number of distinct ids. Two repeats are tolerated because random draws
    // may collide by chance, though among some two billion values even one is unlikely in 1000
    // draws.
    EXPECT_GE(ids.size(), 998);
}

TEST_F(GlobalXIdsTest, NewRandomIdUnderTheDevelopmentEnvironment)
{
    SwitchSet switches;
    switches.ide = true;
    // The switch must be set before the first draw. The range checked is the same as without it,
    // since below 2143000000 means at most 2142999999.
    SwitchFlags::Set(switches);
    for (int i = 0; i < 100; ++i) {
        const int32_t id = NewRandomId();
        ASSERT_GE(id, 1024);
        ASSERT_LT(id, 2143000000);
    }
}

TEST_F(GlobalXIdsTest, RandomStrings)
{
    // The text is one character longer than the argument: 0 gives 1 and 9 gives 10. A negative
    // argument leaves the length to chance, from 1 to 21.
    EXPECT_EQ(RandomString(0).size(), 1);
    EXPECT_EQ(RandomString(9).size(), 10);
    for (int i = 0; i < 200; ++i) {
        const QString text = RandomString(-1);
        ASSERT_GE(text.size(), 1);
        ASSERT_LE(text.size(), 21);
        for (const QChar ch : text)
            ASSERT_TRUE(ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) << qPrintable(text);
    }
}

TEST_F(GlobalXIdsTest, ValueKeyFilterWithWords)
{
    struct Case {
        const char* textSoFar;
        char key;
        bool traceWords;
        bool accepted;
    };
    // A key passes if the text so far plus the key, ignoring case, still begins an accepted word:
    // "YE" with "s" does, "YES" with "S" does not. The words starting with T, M and C need
    // traceWords, as the two "CONTA" rows show.
    const Case cases[] = {
        {"", 'Y', false, true},      {"Y", 'e', false, true},   {"YE", 's', false, true},
        {"YES", 'S', false, false},  {"", '5', false, false},   {"", 'n', false, true},
        {"N", 'O', false, true},     {"", 'T', false, false},   {"", 'T', true, true},
        {"TRAC", 'E', true, true},   {"", 'M', false, false},   {"MO", 'E', true, true},
        {"CONTA", 'M', true, true},  {"CONTA", 'M', false, false}, {"", '\b', true, false},
        {"", '\r', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.textSoFar) + "+" + c.key);
        EXPECT_EQ(IsValidValueKey(c.key, QString::fromLatin1(c.textSoFar), true, c.traceWords), c.accepted);
    }
}

TEST_F(GlobalXIdsTest, ValueKeyFilterForNumbers)
{
    struct Case {
        const char* textSoFar;
        int key;
        bool accepted;
    };
    // A second decimal separator is refused once the number has one, but a lone point between
    // blanks doesn't count. Codes 8, 13 and 27 are Backspace, Enter and Escape, which pass here; a
    // minus sign does not.
    const Case cases[] = {
        {"15", '.', true},   {"1.5", '.', false}, {" . ", '.', true},  {"1,5", ',', false},
        {"15", ',', true},   {"1", '7', true},    {"1", 'a', false},   {"1", 8, true},
        {"1", 13, true},     {"1", 27, true},     {"1", '-', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.textSoFar) + "+" + std::to_string(c.key));
        EXPECT_EQ(IsValidValueKey(static_cast<int16_t>(c.key), QString::fromLatin1(c.textSoFar), false, false),
                  c.accepted);
    }
    EXPECT_TRUE(IsDigitOrBackspace('0'));
    EXPECT_TRUE(IsDigitOrBackspace('9'));
    EXPECT_TRUE(IsDigitOrBackspace(8));
    EXPECT_FALSE(IsDigitOrBackspace('.'));
}

TEST_F(GlobalXIdsTest, PrefixAndPartTests)
{
    EXPECT_TRUE(StartsWith(QStringLiteral("Kalorvane"), QStringLiteral("KAL")));
    EXPECT_FALSE(StartsWith(QStringLiteral("Kalorvane"), QStringLiteral("vane")));
    EXPECT_TRUE(StartsWith(QStringLiteral("x"), QString()));   // empty prefix in any text
    EXPECT_FALSE(StartsWith(QString(), QString()));            // nothing in empty text
    EXPECT_TRUE(Contains(QStringLiteral("Kalorvane"), QStringLiteral("ORV")));
    EXPECT_FALSE(Contains(QStringLiteral("Kalorvane"), QStringLiteral("xyz")));
    EXPECT_FALSE(Contains(QString(), QString()));
}

TEST_F(GlobalXIdsTest, MinMaxAndNonNegative)
{
    EXPECT_EQ(MinLong(-3, 7), -3);
    EXPECT_EQ(MaxLong(-3, 7), 7);
    EXPECT_EQ(MinInt(2, -2), -2);
    EXPECT_EQ(MaxInt(2, -2), 2);
    EXPECT_EQ(NonNegative(-1), 0);
    EXPECT_EQ(NonNegative(12), 12);
}

TEST_F(GlobalXIdsTest, StringToBytesSizesTheArrayInThousands)
{
    struct Case {
        int characters;
        int size;
    };
    // The size is (characters / 1000 + 1) * 1000 + 1 in whole-number division: 999 gives 1001,
    // 1000 gives 2001. It always exceeds the text length, so the 0 byte checked below is inside
    // the array.
    const Case cases[] = {{0, 1001}, {3, 1001}, {999, 1001}, {1000, 2001}, {2000, 3001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        QByteArray bytes;
        StringToBytes(QString(c.characters, QLatin1Char('k')), bytes);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.at(c.characters), '\0');
    }
}

TEST_F(GlobalXIdsTest, BytesAreTextOfThe8BitCodePage)
{
    QByteArray bytes;
    StringToBytes(QStringLiteral("Café €5 中"), bytes);
    // Nine characters become nine bytes plus the closing 0. The literal is split after \x80
    // because the compiler would otherwise read the following 5 as part of the hex escape. A
    // character outside the code page becomes "?", so the way back can't restore it.
    EXPECT_EQ(bytes.left(10), QByteArray("Caf\xE9 \x80" "5 ?\0", 10));

    QString text;
    BytesToString(bytes, text);
    EXPECT_EQ(text, QStringLiteral("Café €5 ?"));
    BytesToStringN(bytes, 3, text);
    EXPECT_EQ(text, QStringLiteral("Caf"));
    // The explicit length keeps the bytes after the 0 in the array, so the test shows that reading
    // stops at the first 0.
    BytesToString(QByteArray("ab\0cd", 5), text);
    EXPECT_EQ(text, QStringLiteral("ab"));
    BytesToString(QByteArray("abc"), text);  // no 0 byte: up to the end
    EXPECT_EQ(text, QStringLiteral("abc"));
}
