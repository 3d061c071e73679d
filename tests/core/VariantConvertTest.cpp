#include "core/KvError.h"
#include "core/VariantConvert.h"

#include <QDate>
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
        EXPECT_EQ(VariantConvert::IsNumeric(c.value), c.numeric);
    }
}

TEST(VariantConvertTest, WholeNumberConversionsRoundHalvesToEven)
{
    EXPECT_EQ(VariantConvert::ToLong(QStringLiteral("12.5")), 12);
    EXPECT_EQ(VariantConvert::ToLong(QStringLiteral("13.5")), 14);
    EXPECT_EQ(VariantConvert::ToLong(-2.5), -2);
    EXPECT_EQ(VariantConvert::ToLong(true), -1);
    EXPECT_EQ(VariantConvert::ToInteger(QStringLiteral("32767")), 32767);
}

TEST(VariantConvertTest, ConversionErrorsCarryTheRunTimeNumbers)
{
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(QVariant()); }), ErrNo::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(QString()); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(QStringLiteral("x1")); }), ErrNo::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToInteger(40000); }), ErrNo::Overflow);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToLong(3e9); }), ErrNo::Overflow);
    EXPECT_EQ(ErrorOf([] { VariantConvert::ToSingle(1e300); }), ErrNo::Overflow);
}

TEST(VariantConvertTest, ToBooleanReadsWordsAndNumbers)
{
    EXPECT_TRUE(VariantConvert::ToBoolean(QStringLiteral("true")));
    EXPECT_FALSE(VariantConvert::ToBoolean(QStringLiteral("FALSE")));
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
        double value = -1;
        EXPECT_EQ(VariantConvert::ParseNumberOrCForm(QString::fromLatin1(c.text), german, value), c.number);
        if (c.number)
            EXPECT_DOUBLE_EQ(value, c.value);
        else
            EXPECT_EQ(value, -1) << "a refused text leaves the value alone";
    }
}
