/*
 * Checks the conversions between 32-bit numbers, text and variants, where one reserved number,
 * MissingLong, stands for "no value". It becomes empty text or a Null variant on the way out, and
 * unusable input becomes MissingLong on the way in. A number too large for 32 bits is the
 * exception: it throws instead.
 */
#include "core/KvError.h"
#include "core/KvNumerics.h"

#include <gtest/gtest.h>

using KvNumerics::MissingLong;

TEST(KvNumericsTest, MissingValueIsTheAgreedPattern)
{
    // The same value as a bit pattern: 4294967296 - 99999999 = 4194967297, which is 0xFA0A1F01.
    EXPECT_EQ(static_cast<uint32_t>(MissingLong), 0xFA0A1F01u);
    EXPECT_TRUE(KvNumerics::IsMissing(-99999999));
    EXPECT_FALSE(KvNumerics::IsMissing(0));
}

TEST(KvNumericsTest, LongToText)
{
    EXPECT_EQ(KvNumerics::LongToText(0), QStringLiteral("0"));
    EXPECT_EQ(KvNumerics::LongToText(-42), QStringLiteral("-42"));
    EXPECT_EQ(KvNumerics::LongToText(MissingLong), QString());
}

TEST(KvNumericsTest, TextToLong)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Blanks around the number and an exponent are accepted, but a number followed by letters is
    // refused whole: "12abc" does not give 12.
    const Case cases[] = {
        {"12.5", 12},          // half to the even number
        {"13.5", 14},
        {"-7", -7},
        {" 8 ", 8},
        {"1e3", 1000},
        {"abc", MissingLong},  // not a number
        {"", MissingLong},
        {"12abc", MissingLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KvNumerics::TextToLong(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(KvNumericsTest, TextToLongBeyond32BitsIsOverflow)
{
    try {
        // The largest 32-bit value is 2147483647. The text is a valid number, so returning
        // MissingLong would hide the difference between too large and not a number.
        KvNumerics::TextToLong(QStringLiteral("3000000000"));
        FAIL() << "no overflow";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), ErrNo::Overflow);
    }
}

TEST(KvNumericsTest, VariantToLongTakesOnly32And16BitWholeNumbers)
{
    struct Case {
        const char* name;
        QVariant value;
        int32_t expected;
    };
    // The type decides, not the value: a 5 held as text, double or 64-bit number counts as
    // missing. The typed Null has the accepted type int, so the type alone is not enough and Null
    // has to be tested too.
    const Case cases[] = {
        {"32-bit", QVariant(5), 5},
        {"16-bit", QVariant::fromValue<short>(5), 5},
        {"text of a number", QVariant(QStringLiteral("5")), MissingLong},
        {"fraction", QVariant(5.0), MissingLong},
        {"64-bit", QVariant::fromValue<qlonglong>(5), MissingLong},
        {"Null", QVariant(), MissingLong},
        {"typed Null", QVariant(QMetaType::fromType<int>()), MissingLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KvNumerics::VariantToLong(c.value), c.expected);
    }
}

TEST(KvNumericsTest, LongToVariant)
{
    EXPECT_TRUE(KvNumerics::LongToVariant(MissingLong).isNull());
    const QVariant seven = KvNumerics::LongToVariant(7);
    EXPECT_EQ(seven.typeId(), QMetaType::Int);
    EXPECT_EQ(seven.toInt(), 7);
    EXPECT_EQ(KvNumerics::VariantToLong(KvNumerics::LongToVariant(-3)), -3);
}
