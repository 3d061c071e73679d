/*
 * Checks the text, conversion and array helpers of GlobalX, mostly with tables of input and
 * expected result. Several helpers look alike but differ on empty, Null or missing input, and the
 * tests set those pairs side by side so that the difference is kept. Some helpers return a new
 * text, while PopToken, AppendRepeat and CapitaliseFirst also change the variable passed in, so
 * the tests check that variable as well. Input that a helper refuses is expected either as an
 * error number through ErrorOf or as a tag through FailedAssertionTag.
 */
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "FatalAssertion.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::ErrorOf;

using namespace GlobalX;

class GlobalXTextTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(GlobalXTextTest, TextBeforeAndTextBeforeOrAll)
{
    struct Case {
        const char* text;
        const char* separator;
        const char* before;
        const char* beforeOrAll;
    };
    const Case cases[] = {
        {"apple;pear", ";", "apple", "apple"},
        {"apple", ";", "", "apple"},              // no separator
        {";pear", ";", "", ""},                   // separator first
        {"Salt AND pepper", " and ", "Salt", "Salt"},  // ignoring case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QString separator = QString::fromLatin1(c.separator);
        // TextBefore gives empty text both when the separator is missing and when it comes first,
        // so its result can't tell the two apart. TextBeforeOrAll differs only when the separator
        // is missing.
        EXPECT_EQ(TextBefore(text, separator), QString::fromLatin1(c.before));
        EXPECT_EQ(TextBeforeOrAll(text, separator), QString::fromLatin1(c.beforeOrAll));
    }
}

TEST_F(GlobalXTextTest, PopToken)
{
    struct Case {
        const char* text;
        const char* token;
        const char* rest;
    };
    const Case cases[] = {
        {"a,b,c", "a", "b,c"},
        {"abc", "abc", ""},  // no separator: all of it, variable emptied
        {",abc", "", "abc"},  // leading separator removed
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // PopToken shortens its argument, so each case needs its own variable. Repeated calls on
        // "a,b,c" give "a", "b" and "c". An empty token does not mean the end, as ",abc" shows;
        // the emptied variable does.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(PopToken(text, QStringLiteral(",")), QString::fromLatin1(c.token));
        EXPECT_EQ(text, QString::fromLatin1(c.rest));
    }
}

TEST_F(GlobalXTextTest, RepeatingText)
{
    EXPECT_EQ(NewLines(2), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(NewLines(0), QString());
    // A negative count is treated as zero rather than as an error, here and in RepeatText.
    EXPECT_EQ(NewLines(-3), QString());
    EXPECT_EQ(RepeatText(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(RepeatText(QStringLiteral("ab"), -1), QString());
    QString variable = QStringLiteral(">");
    AppendRepeat(variable, QStringLiteral("-"), 3);
    EXPECT_EQ(variable, QStringLiteral(">---"));
}

TEST_F(GlobalXTextTest, BlanksAndZeros)
{
    // Only the space character goes, also inside the text; the tab stays.
    EXPECT_EQ(RemoveBlanks(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
    struct Case {
        const char* text;
        const char* stripped;
    };
    // Outer blanks go as well as leading zeros, so " 0.5 " becomes ".5". A text of nothing but
    // zeros ends up empty, so a caller that must show a zero has to handle that itself.
    const Case cases[] = {{"0", ""}, {"000", ""}, {"007", "7"}, {" 0.5 ", ".5"}, {"100", "100"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripLeadingZeros(QString::fromLatin1(c.text)), QString::fromLatin1(c.stripped));
    }
}

TEST_F(GlobalXTextTest, PadToWidthRightAlignsInTheFont)
{
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    // The target width is eight average digits of the font, because a proportional font can't be
    // aligned by counting characters.
    const double target = metrics.horizontalAdvance(QStringLiteral("0123456789")) / 10.0 * 8;
    const QString padded = PadToWidth(QStringLiteral("12.5"), 8, font);
    EXPECT_TRUE(padded.endsWith(QStringLiteral(" 12.5")));
    EXPECT_EQ(padded.trimmed(), QStringLiteral("12.5"));
    // These two checks pin down the number of blanks from both sides: with one more blank the text
    // reaches the target, and with a leading blank taken away it falls short. One blank too many
    // or too few fails one of them.
    EXPECT_GE(metrics.horizontalAdvance(padded + QLatin1Char(' ')), std::round(target));
    EXPECT_LT(metrics.horizontalAdvance(padded.mid(1) + QLatin1Char(' ')), std::round(target));

    const QString wide = QStringLiteral("123456789012");
    // Text already wider than the target comes back whole; it is never cut.
    EXPECT_EQ(PadToWidth(wide, 4, font), wide);
}

TEST_F(GlobalXTextTest, CapitaliseFirst)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The letters after the first one are made small, so "WORLD" loses its capitals.
    const Case cases[] = {
        {"hello WORLD", "Hello world"},
        {"(hello WORLD)", "(Hello world)"},  // the first letter after the bracket
        {"", ""},
        {"(-)", "(-)"},                      // only word breaks
        {"ÉCLAIR", "Éclair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The É needs more than one byte in UTF-8, so reading the table as Latin-1 would split it
        // into separate characters.
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CapitaliseFirst(text), QString::fromUtf8(c.expected));
        EXPECT_EQ(text, QString::fromUtf8(c.expected));  // the variable changes too
    }
}

TEST_F(GlobalXTextTest, FirstWordCharPos)
{
    EXPECT_EQ(FirstWordCharPos(QString()), -1);
    // Positions count from 1: in " (a" the letter is third. -1 means that no word character was
    // found, which includes empty text.
    EXPECT_EQ(FirstWordCharPos(QStringLiteral("x")), 1);
    EXPECT_EQ(FirstWordCharPos(QStringLiteral(" (a")), 3);
    EXPECT_EQ(FirstWordCharPos(QStringLiteral("-<>")), -1);
}

TEST_F(GlobalXTextTest, TitleCase)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // A letter after one of the listed break characters becomes a capital and the others become
    // small. In "a.b'c]d" only the first letter changes, because none of the characters between
    // the letters starts a new word.
    const Case cases[] = {
        {"after blanks", "hello WORLD", "Hello World"},
        {"after hyphen, bracket, colon, degree", "a-b(c:d°e", "A-B(C:D°E"},
        {"after line breaks", "one\ntwo\rthree", "One\nTwo\rThree"},
        {"not after full stop, apostrophe, closing square bracket", "a.b'c]d", "A.b'c]d"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TitleCase(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST_F(GlobalXTextTest, ReplaceUntilStableCollapsesRuns)
{
    // Three blanks become two in the first pass and one in the second. ReplaceText, on the next
    // line, makes a single pass and stops at two.
    EXPECT_EQ(ReplaceUntilStable(QStringLiteral("   "), QStringLiteral("  "), QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(ReplaceText(QStringLiteral("   "), QStringLiteral("  "), QStringLiteral(" ")), QStringLiteral("  "));
    EXPECT_EQ(ReplaceUntilStable(QStringLiteral("a,,,,b"), QStringLiteral(",,"), QStringLiteral(",")),
              QStringLiteral("a,b"));
    EXPECT_EQ(ReplaceUntilStable(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("abc"));
}

// Runs that need more passes than any fixed count: each pass of " mm" to "mm"
// takes one blank, so a long run of blanks is as many passes as it has blanks.
TEST_F(GlobalXTextTest, ReplaceUntilStableSettlesLongRunsOfUserText)
{
    struct Case {
        const char* name;
        QString text;
        const char* search;
        const char* replacement;
        QString expected;
    };
    const QString blanks(3000, QLatin1Char(' '));
    // Matching ignores case, so "MM" comes out as "mm" once the first replacement is made. Runs of
    // ",," halve with each pass, so 100000 commas need only 17, while the runs of 3000 blanks lose
    // one blank per pass. The slash case takes one blank from each side at a time, so it comes out
    // clean because both sides are equally long. A replacement needn't be shorter than the search,
    // as long as it doesn't contain it.
    const Case cases[] = {
        {"blanks before mm", QStringLiteral("10") + blanks + QStringLiteral("mm"), " mm", "mm", QStringLiteral("10mm")},
        {"blanks before MM", blanks + QStringLiteral("MM"), " mm", "mm", QStringLiteral("mm")},
        {"blanks after a comma", QStringLiteral("a,") + blanks + QStringLiteral("b"), ", ", ",", QStringLiteral("a,b")},
        {"a long run of commas", QStringLiteral("a") + QString(100000, QLatin1Char(',')) + QStringLiteral("b"), ",,", ",",
         QStringLiteral("a,b")},
        {"a long run of blanks", QString(100000, QLatin1Char(' ')), "  ", " ", QStringLiteral(" ")},
        {"blanks around slashes", QStringLiteral("a") + blanks + QStringLiteral("/") + blanks + QStringLiteral("b"),
         " / ", "/", QStringLiteral("a/b")},
        {"a replacement as long as the search", QStringLiteral("a,,b"), ",", " ", QStringLiteral("a  b")},
        {"empty text", QString(), " mm", "mm", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceUntilStable(c.text, QString::fromUtf8(c.search), QString::fromUtf8(c.replacement)), c.expected);
    }
}

TEST_F(GlobalXTextTest, ReplaceUntilStableThatNeverSettlesIsFatal)
{
    const QString tag = TestSupport::FailedAssertionTag(
        [] { ReplaceUntilStable(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("ab")); });
    EXPECT_EQ(tag, QStringLiteral("GX93849384"));
}

TEST_F(GlobalXTextTest, ReplaceChar)
{
    // Both "A" and "a" match, and the replacement is put in exactly as given.
    EXPECT_EQ(ReplaceChar(QStringLiteral("BAnana"), QStringLiteral("a"), QStringLiteral("o")), QStringLiteral("Bonono"));
    EXPECT_EQ(ReplaceChar(QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("o")), QStringLiteral("x"));
    // A replacement that equals the search apart from case is fatal here, whereas ReplaceText
    // accepts such a pair and leaves the text alone. An empty search is fatal too, with a tag of
    // its own.
    EXPECT_EQ(TestSupport::FailedAssertionTag(
                  [] { ReplaceChar(QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("A")); }),
              QStringLiteral("GLB8787"));
    EXPECT_EQ(TestSupport::FailedAssertionTag(
                  [] { ReplaceChar(QStringLiteral("abc"), QString(), QStringLiteral("x")); }),
              QStringLiteral("GLB874"));
}

TEST_F(GlobalXTextTest, ReplaceCharsMakesFileNames)
{
    // The list names the characters to keep; the others are replaced one for one, so the length
    // stays the same. Here ":", "%", "/" and "?" each become "-".
    const QString allowed =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789() _~-.");
    const QString text = QStringLiteral("Apple pie: 100% / day? (v2.1)");
    const QString name = ReplaceChars(text, allowed, QStringLiteral("-"));
    EXPECT_EQ(name, QStringLiteral("Apple pie- 100- - day- (v2.1)"));
    EXPECT_EQ(name.size(), text.size());
    // Case is ignored when looking up the list, so capitals pass a list of small letters and stay
    // capitals.
    EXPECT_EQ(ReplaceChars(QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("-")), QStringLiteral("ABC"));
}

TEST_F(GlobalXTextTest, NullAndBlankValues)
{
    EXPECT_EQ(NullToEmpty(QVariant()), QString());
    EXPECT_EQ(NullToEmpty(5), QStringLiteral("5"));
    EXPECT_EQ(NullToEmpty(true), QStringLiteral("True"));

    EXPECT_TRUE(BlankToNull(QVariant()).isNull());
    // Text of blanks only counts as Null. Other text loses its outer blanks but keeps the inner
    // ones.
    EXPECT_TRUE(BlankToNull(QStringLiteral("   ")).isNull());
    EXPECT_EQ(BlankToNull(QStringLiteral(" a b ")), QVariant(QStringLiteral("a b")));
}

TEST_F(GlobalXTextTest, NullToLongAndNullToInteger)
{
    // The default stands in for Null and for empty text, but not for text that isn't a number:
    // "abc" raises a type mismatch.
    EXPECT_EQ(NullToLong(QVariant(), 7), 7);
    EXPECT_EQ(NullToLong(QString(), 7), 7);
    EXPECT_EQ(NullToLong(QStringLiteral("12.5"), 7), 12);
    EXPECT_EQ(NullToLong(40000, 7), 40000);
    EXPECT_EQ(ErrorOf([] { NullToLong(QStringLiteral("abc"), 7); }), ErrNo::TypeMismatch);

    EXPECT_EQ(NullToInteger(QVariant(), 3), 3);
    EXPECT_EQ(NullToInteger(QStringLiteral("5"), 3), 5);
    // Unlike NullToLong, empty text is an error here and only Null gives the default. The result
    // has 16 bits, so 40000 overflows because it is above 32767.
    EXPECT_EQ(ErrorOf([] { NullToInteger(QString(), 3); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { NullToInteger(40000, 3); }), ErrNo::Overflow);
}

TEST_F(GlobalXTextTest, NumericOrSingle)
{
    EXPECT_FLOAT_EQ(NumericOrSingle(QStringLiteral("2.5"), -1.f), 2.5f);
    EXPECT_FLOAT_EQ(NumericOrSingle(4, -1.f), 4.f);
    EXPECT_FLOAT_EQ(NumericOrSingle(QVariant(), -1.f), -1.f);
    EXPECT_FLOAT_EQ(NumericOrSingle(QString(), -1.f), -1.f);
    // Text that isn't a number gives the default instead of an error, which sets this helper apart
    // from NullToLong.
    EXPECT_FLOAT_EQ(NumericOrSingle(QStringLiteral("n/a"), -1.f), -1.f);
}

TEST_F(GlobalXTextTest, IfErrorFallsBackToTheDefault)
{
    struct Case {
        const char* name;
        QVariant value;
        bool defaultValue;
        bool expected;
    };
    // In the first four rows the default is the opposite of the expected result, so falling back
    // to it by mistake would fail the test. Null and text that can't be converted do give the
    // default.
    const Case cases[] = {
        {"word True", QStringLiteral("True"), false, true},
        {"word false", QStringLiteral("false"), true, false},
        {"number text", QStringLiteral("1"), false, true},
        {"zero", QVariant(0), true, false},
        {"Null", QVariant(), true, true},
        {"not a Boolean", QStringLiteral("abc"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IfError(c.value, c.defaultValue), c.expected);
    }
}

TEST_F(GlobalXTextTest, BooleanAndNumberHelpers)
{
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    // The result of BoolToInt converts back correctly, but -1, the numeric value of True in Visual
    // Basic, does not.
    EXPECT_TRUE(ToVbBoolean(1));
    EXPECT_FALSE(ToVbBoolean(-1));  // only 1 counts as True
    EXPECT_FALSE(ToVbBoolean(0));
    EXPECT_EQ(BoolToYesNo(true), QStringLiteral("Yes"));
    EXPECT_EQ(BoolToYesNo(false), QStringLiteral("No"));
    EXPECT_EQ(ClampToZero(-5), 0);
    EXPECT_EQ(ClampToZero(5), 5);
}

TEST_F(GlobalXTextTest, ArrayCountAndSafeUBound)
{
    QVariantList six;
    for (int i = 0; i < 6; ++i)
        six.append(i);
    struct Case {
        const char* name;
        QVariant value;
        int count;
        int16_t upper;
    };
    // The upper bound is the count less one, so -1 stands for an empty array or a value that is no
    // array. It also appears when the bound doesn't fit in 16 bits: 32769 elements would need
    // 32768, one above the limit. So -1 alone doesn't prove that there are no elements; ArrayCount
    // still gives the true number.
    const Case cases[] = {
        {"never sized", QVariant(QVariantList()), 0, -1},
        {"six elements", QVariant(six), 6, 5},
        {"text list", QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}), 2, 1},
        {"byte array", QVariant(QByteArray("abc")), 3, 2},
        {"text is no array", QVariant(QStringLiteral("abc")), 0, -1},
        {"number is no array", QVariant(5), 0, -1},
        {"Null", QVariant(), 0, -1},
        {"upper bound 32767", QVariant(QStringList(32768, QStringLiteral("x"))), 32768, 32767},
        {"upper bound beyond 16 bits", QVariant(QStringList(32769, QStringLiteral("x"))), 32769, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArrayCount(c.value), c.count);
        EXPECT_EQ(SafeUBound(c.value), c.upper);
    }
}
