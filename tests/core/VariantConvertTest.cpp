/*
 * Pins down the conversions of VariantConvert and its text parsers, which report success as a bool
 * and write the number to a reference argument. ParseNumber follows the default locale,
 * ParseNumberOrCForm takes a locale and then tries the C form, and ParseDigits accepts only short
 * runs of plain digits. One test changes the process-wide default locale and has to put it back
 * for the tests after it.
 */
#include "core/KvError.h"
#include "core/VariantConvert.h"

#include <QDate>
#include <QLocale>
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::ErrorOf;

TEST(VariantConvertTest, IsNumericAcceptsNumbersAndNumericText)
{
    struct Case {
        const char* name;
        QVariant value;
        bool numeric;
    };
    // Empty text and an empty variant are separate rows because they are different values: the
    // first holds a QString, the second holds nothing.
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
        // Adds the row's name to a failure message, since the check itself is the same line for
        // every row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VariantConvert::IsNumeric(c.value), c.numeric);
    }
}

TEST(VariantConvertTest, WholeNumberConversionsRoundHalvesToEven)
{
    EXPECT_EQ(VariantConvert::ToLong(QStringLiteral("12.5")), 12);
    EXPECT_EQ(VariantConvert::ToLong(QStringLiteral("13.5")), 14);
    // The tie rule holds below zero too: -2.5 goes to -2, the even neighbour, not to -3.
    EXPECT_EQ(VariantConvert::ToLong(-2.5), -2);
    EXPECT_EQ(VariantConvert::ToLong(true), -1);
    EXPECT_EQ(VariantConvert::ToInteger(QStringLiteral("32767")), 32767);
}

TEST(VariantConvertTest, ConversionErrorsCarryTheRunTimeNumbers)
{
    // A variant without a value and one with empty text must stay distinguishable by their error
    // numbers.
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(QVariant()); }), ErrNo::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(QString()); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(QStringLiteral("x1")); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToInteger(40000); }), ErrNo::Overflow);
    // 3e9 lies above 2147483647, the top of a 32-bit whole number.
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(3e9); }), ErrNo::Overflow);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToSingle(1e300); }), ErrNo::Overflow);
}

TEST(VariantConvertTest, ToBooleanReadsWordsAndNumbers)
{
    EXPECT_TRUE(VariantConvert::ToBoolean(QStringLiteral("true")));
    EXPECT_FALSE(VariantConvert::ToBoolean(QStringLiteral("FALSE")));
    // Text that is neither of the two words is read as a number, and only text that is not a
    // number either raises a type mismatch.
    EXPECT_TRUE(VariantConvert::ToBoolean(QStringLiteral("-1")));
    EXPECT_FALSE(VariantConvert::ToBoolean(0));
    EXPECT_TRUE(VariantConvert::ToBoolean(2.5));
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToBoolean(QStringLiteral("maybe")); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToBoolean(QVariant()); }), ErrNo::InvalidUseOfNull);
}

TEST(VariantConvertTest, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(VariantConvert::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(VariantConvert::Trim(QStringLiteral("\ta\r\n")), QStringLiteral("\ta\r\n"));
    // A null and an empty QString compare equal, so this accepts either as the result.
    EXPECT_EQ(VariantConvert::Trim(QStringLiteral("   ")), QString());
}

TEST(VariantConvertTest, NumberOrCFormReadsTheLocaleFirstThenTheCForm)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"2,5", true, 2.5},      // the locale's own form
        {"1.025", true, 1025},   // German grouping wins over the C point
        {"2.5e1", true, 25},     // not German, but C
        {" 7 ", true, 7},
        {"", false, 0},
        {"   ", false, 0},
        {"inf", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -1, so finding it afterwards shows that the parser did not write to the
        // reference.
        double value = -1;
        EXPECT_EQ(VariantConvert::ParseNumberOrCForm(QString::fromLatin1(c.text), german, value), c.number);
        if (c.number)
            EXPECT_DOUBLE_EQ(value, c.value);
        else
            EXPECT_EQ(value, -1) << "a refused text leaves the value alone";
    }
}

// Plain whole numbers take a short way past the locale's parser; in every
// locale the answer is the one the parser gives.
TEST(VariantConvertTest, PlainDigitsReadAsTheLocaleReadsThem)
{
    // Copies the current default before the loop replaces it. The checks in the loop are EXPECT
    // and not ASSERT, so a failure still reaches the line that restores it.
    const QLocale saved;
    // The long entries stand on both sides of the fifteen-digit limit of ParseDigits. Any whole
    // number of fifteen digits is exact in a double; with sixteen that is no longer certain.
    const char* const texts[] = {"150", " 007 ", "0", "999999999999999", "1234567890123456", "1.5",
                                 "1,5", "-1", "+2", "", "12a"};
    for (const char* name : {"C", "de_DE", "ar_EG", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const char* text : texts) {
            SCOPED_TRACE(testing::Message() << name << " \"" << text << "\"");
            const QString input = QString::fromLatin1(text);
            bool ok = false;
            // The expected answer is asked of QLocale, not written down, because it changes with
            // the locale: "1,5" is one and a half in German but not in English.
            const double expected = QLocale().toDouble(input.trimmed(), &ok);
            double value = -1;
            EXPECT_EQ(VariantConvert::ParseNumber(input, value), ok);
            if (ok)
                EXPECT_EQ(value, expected);
        }
    }
    QLocale::setDefault(saved);
    double value = -1;
    // Leading zeros count as digits but do not alter the value, so "0150" is 150.
    EXPECT_TRUE(VariantConvert::ParseDigits(u"0150", value));
    EXPECT_EQ(value, 150.0);
    EXPECT_FALSE(VariantConvert::ParseDigits(u"1234567890123456", value));  // sixteen digits: the long way
    EXPECT_FALSE(VariantConvert::ParseDigits(u"\u0661\u0665", value));       // digits of another script
    EXPECT_FALSE(VariantConvert::ParseDigits(u"", value));
}
