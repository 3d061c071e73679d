/*
 * Pins down how VBConvert turns QVariant values into numbers, Booleans and trimmed text.
 * Successful conversions are compared directly, while refused ones go through ErrorOf, which
 * yields the number of the error raised, to be compared with ErrNo. The tests share no state and
 * can run in any order.
 */
#include "core/KvError.h"
#include "core/VBConvert.h"

#include <QDate>
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::ErrorOf;

TEST(VBConvertTest, IsNumericAcceptsNumbersAndNumericText)
{
    struct Case {
        const char* name;
        QVariant value;
        bool numeric;
    };
    // QString() makes a variant that holds empty text, whereas QVariant() holds nothing. Both are
    // refused here, but ToLong reports them with different errors.
    const Case cases[] = {
        {"whole number text", QStringLiteral("42"), true},
        {"signed fraction", QStringLiteral("-12.5"), true},
        {"blanks around", QStringLiteral(" 7 "), true},
        {"exponent", QStringLiteral("1e3"), true},
        {"thousands separator", QStringLiteral("1,000"), true},
        {"letters", QStringLiteral("abc"), false},
        {"empty text", QString(), false},
        {"lone point", QStringLiteral("."), false},
        {"infinity is no number", QStringLiteral("inf"), false},
        {"Null", QVariant(), false},
        {"integer", QVariant(5), true},
        {"double", QVariant(2.5), true},
        {"Boolean", QVariant(true), true},
        {"date", QVariant(QDate(2024, 1, 1)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VBConvert::IsNumeric(c.value), c.numeric);
    }
}

TEST(VBConvertTest, WholeNumberConversionsRoundHalvesToEven)
{
    // A tie goes to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14.
    EXPECT_EQ(VBConvert::ToLong(QStringLiteral("12.5")), 12);
    EXPECT_EQ(VBConvert::ToLong(QStringLiteral("13.5")), 14);
    EXPECT_EQ(VBConvert::ToLong(-2.5), -2);
    // True converts to -1, not to the 1 of C++.
    EXPECT_EQ(VBConvert::ToLong(true), -1);
    EXPECT_EQ(VBConvert::ToInteger(QStringLiteral("32767")), 32767);
}

TEST(VBConvertTest, ConversionErrorsCarryTheRunTimeNumbers)
{
    EXPECT_EQ(ErrorOf([] { VBConvert::ToLong(QVariant()); }), ErrNo::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([] { VBConvert::ToLong(QString()); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VBConvert::ToLong(QStringLiteral("x1")); }), ErrNo::TypeMismatch);
    // ToInteger has a 16-bit range ending at 32767, so 40000 overflows there although it would fit
    // ToLong.
    EXPECT_EQ(ErrorOf([] { VBConvert::ToInteger(40000); }), ErrNo::Overflow);
    EXPECT_EQ(ErrorOf([] { VBConvert::ToLong(3e9); }), ErrNo::Overflow);
    // 1e300 is a valid double but far above the largest float, about 3.4e38.
    EXPECT_EQ(ErrorOf([] { VBConvert::ToSingle(1e300); }), ErrNo::Overflow);
}

TEST(VBConvertTest, ToBooleanReadsWordsAndNumbers)
{
    EXPECT_TRUE(VBConvert::ToBoolean(QStringLiteral("true")));
    EXPECT_FALSE(VBConvert::ToBoolean(QStringLiteral("FALSE")));
    // Text may also hold a number, and any value other than zero counts as true, fractions
    // included.
    EXPECT_TRUE(VBConvert::ToBoolean(QStringLiteral("-1")));
    EXPECT_FALSE(VBConvert::ToBoolean(0));
    EXPECT_TRUE(VBConvert::ToBoolean(2.5));
    EXPECT_EQ(ErrorOf([] { VBConvert::ToBoolean(QStringLiteral("maybe")); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VBConvert::ToBoolean(QVariant()); }), ErrNo::InvalidUseOfNull);
}

TEST(VBConvertTest, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(VBConvert::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Tabs and line ends stay, so QString::trimmed, which strips them as well, cannot replace
    // Trim.
    EXPECT_EQ(VBConvert::Trim(QStringLiteral("\ta\r\n")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(VBConvert::Trim(QStringLiteral("   ")), QString());
}
