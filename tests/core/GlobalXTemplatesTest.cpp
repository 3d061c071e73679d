/*
 * Checks how GlobalX turns values into text and puts them into templates, and how the running
 * product changes titles and messages. FormatAt and the conversion helpers are tested under two
 * locales, since the decimal separator follows the default locale. The product tests change global
 * settings first and then read the title, so they use a fixture that resets the runtime; the
 * template tests need none.
 */
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "support/DefaultLocale.h"
#include "support/TestEnvironment.h"

#include <QLocale>
#include <gtest/gtest.h>

using GlobalX::FormatAt;
using GlobalX::Missing;

TEST(GlobalXTemplatesTest, FormatAtFillsPlaceholdersInTurn)
{
    const QString rows = QStringLiteral("@ of @ rows. @");
    EXPECT_EQ(FormatAt(rows, 3, 10, "x"), QStringLiteral("3 of 10 rows. x"));
    // Placeholders without a value stay in the text, and values without a placeholder are dropped.
    EXPECT_EQ(FormatAt(rows, 3), QStringLiteral("3 of @ rows. @"));
    EXPECT_EQ(FormatAt(QStringLiteral("@ - @"), "x", "y", "z"), QStringLiteral("x - y"));
    // Missing is skipped without using up a placeholder, so "y" lands in the second one.
    EXPECT_EQ(FormatAt(QStringLiteral("@ - @"), "x", Missing{}, "y"), QStringLiteral("x - y"));
    // Each value goes into the first "@" of the text as it then stands, inserted text included.
    // "a@b" gives "a@b [@]", and "c" then replaces the "@" inside it. A value that may hold "@"
    // therefore shifts the later ones.
    EXPECT_EQ(FormatAt(QStringLiteral("@ [@]"), "a@b", "c"), QStringLiteral("acb [@]"));
    EXPECT_EQ(FormatAt(QStringLiteral(" WHERE Nutrient=@"), 5), QStringLiteral(" WHERE Nutrient=5"));
    EXPECT_EQ(FormatAt(QStringLiteral("@/@"), true, 2.5), QStringLiteral("True/2.5"));
}

// Numbers become text with the user's decimal separator and never a digit
// group separator; integers are the same in every locale.
struct NumberTextCase {
    const char* locale;
    QString formatAt;    // FormatAt("W=@", 1234567.5)
    QString doubleText;  // 1234.5
    QString singleText;  // 2500 as a Single
};

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTextTest, NumbersNeverGroupDigits)
{
    const NumberTextCase& c = GetParam();
    // Must come before the conversions, because the expected separator depends on it.
    TestSupport::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(FormatAt(QStringLiteral("W=@"), 1234567.5), c.formatAt);
    EXPECT_EQ(GlobalX::NullToEmpty(1234.5), c.doubleText);
    EXPECT_EQ(GlobalX::NullToEmpty(2500.0f), c.singleText);
    EXPECT_EQ(GlobalX::BlankToNull(1234.5).toString(), c.doubleText);
    EXPECT_EQ(GlobalX::ValueText(1234567.0), QStringLiteral("1234567"));
    // The second number needs more than 32 bits, which shows that wide integers are not cut short.
    for (const QVariant& whole : {QVariant(1234567), QVariant(qint64{-9876543210}), QVariant(short{-12345})})
        EXPECT_EQ(GlobalX::NullToEmpty(whole), QString::number(whole.toLongLong())) << "integers are unchanged";
}

// The locale name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores: "de_DE" works, "de-DE" would not.
INSTANTIATE_TEST_SUITE_P(
    Locales, NumberTextTest,
    ::testing::Values(NumberTextCase{"en_US", QStringLiteral("W=1234567.5"), QStringLiteral("1234.5"),
                                     QStringLiteral("2500")},
                      NumberTextCase{"de_DE", QStringLiteral("W=1234567,5"), QStringLiteral("1234,5"),
                                     QStringLiteral("2500")}),
    [](const ::testing::TestParamInfo<NumberTextCase>& info) { return std::string(info.param.locale); });

TEST(GlobalXTemplatesTest, FormatAtRefusesNull)
{
    try {
        // A Null value is an error here, unlike Missing, which is skipped, and unlike NullToEmpty,
        // which returns empty text.
        FormatAt(QStringLiteral("@"), QVariant());
        FAIL();
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), ErrNo::InvalidUseOfNull);
    }
}

TEST(GlobalXTemplatesTest, ReplaceTextIgnoresCaseAndNeverRescans)
{
    // Of three blanks, the first two become one and the third stays, giving two. The new blank is
    // not matched again with the one after it.
    EXPECT_EQ(GlobalX::ReplaceText(QStringLiteral("   "), QStringLiteral("  "), QStringLiteral(" ")),
              QStringLiteral("  "));
    EXPECT_EQ(GlobalX::ReplaceText(QStringLiteral("Salt and SALT"), QStringLiteral("salt"), QStringLiteral("sodium")),
              QStringLiteral("sodium and sodium"));
    // When search and replacement differ only in case, the text keeps its own spelling.
    EXPECT_EQ(GlobalX::ReplaceText(QStringLiteral("Salt"), QStringLiteral("salt"), QStringLiteral("SALT")),
              QStringLiteral("Salt"));
    EXPECT_EQ(GlobalX::ReplaceFirst(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")),
              QStringLiteral("a+b-c"));
    EXPECT_EQ(GlobalX::ReplaceFirst(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y")),
              QStringLiteral("abc"));
}

class ProductTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(ProductTest, TitleVersionAndSubstitution)
{
    EXPECT_EQ(GlobalX::GetAppTitle(), QStringLiteral("Kalorvane"));
    EXPECT_EQ(GlobalX::GetVersionString(), QStringLiteral("7.0.3016"));
    // The short title takes only the first part of the version, 7 out of 7.0.3016.
    EXPECT_EQ(GlobalX::GetTitleWithVersion(), QStringLiteral("Kalorvane 7"));
    // For the default product the text comes back untouched, capitals included. For the second
    // product, below, the name is matched in any case and written in one fixed spelling.
    EXPECT_EQ(GlobalX::SubstituteProductName(QStringLiteral("About KALORVANE")), QStringLiteral("About KALORVANE"));

    SetProductString(QStringLiteral("MV"));
    EXPECT_TRUE(MainModule::IsMenuvale());
    EXPECT_EQ(GlobalX::GetAppTitle(), QStringLiteral("Menuvale"));
    const QString once = GlobalX::SubstituteProductName(QStringLiteral("About Kalorvane and KALORVANE"));
    EXPECT_EQ(once, QStringLiteral("About Menuvale and Menuvale"));
    // Substituting twice is harmless, since the new name doesn't contain the old one.
    EXPECT_EQ(GlobalX::SubstituteProductName(once), once);
}

TEST_F(ProductTest, ExecutableNamedAfterTheSecondProductRunsIt)
{
    // The product follows the executable name at once and in any case, and the second call shows
    // that it can also switch back.
    SetExecutableName(QStringLiteral("Menuvale"));
    EXPECT_EQ(MainModule::ProductID(), MainModule::MenuvaleProduct);
    SetExecutableName(QStringLiteral("kalorvane"));
    EXPECT_EQ(MainModule::ProductID(), MainModule::KalorvaneProduct);
    EXPECT_TRUE(MainModule::IsKalorvane());
}

TEST_F(ProductTest, AppTitleEnvironment)
{
    // The title goes into the environment of the whole process, where the next line reads it back.
    GlobalX::SetAppTitleEnv(QStringLiteral("Kalorvane"));
    EXPECT_EQ(qEnvironmentVariable("APPTITLE"), QStringLiteral("Kalorvane"));
}
