#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using GlobalX::FormatAt;
using GlobalX::Missing;

TEST(GlobalXTemplatesTest, FormatAtFillsPlaceholdersInTurn)
{
    const QString rows = QStringLiteral("@ of @ rows. @");
    EXPECT_EQ(FormatAt(rows, 3, 10, "x"), QStringLiteral("3 of 10 rows. x"));
    EXPECT_EQ(FormatAt(rows, 3), QStringLiteral("3 of @ rows. @"));
    EXPECT_EQ(FormatAt(QStringLiteral("@ - @"), "x", "y", "z"), QStringLiteral("x - y"));
    EXPECT_EQ(FormatAt(QStringLiteral("@ - @"), "x", Missing{}, "y"), QStringLiteral("x - y"));
    EXPECT_EQ(FormatAt(QStringLiteral("@ [@]"), "a@b", "c"), QStringLiteral("acb [@]"));
    EXPECT_EQ(FormatAt(QStringLiteral(" WHERE Nutrient=@"), 5), QStringLiteral(" WHERE Nutrient=5"));
    EXPECT_EQ(FormatAt(QStringLiteral("@/@"), true, 2.5), QStringLiteral("True/2.5"));
}

TEST(GlobalXTemplatesTest, FormatAtRefusesNull)
{
    try {
        FormatAt(QStringLiteral("@"), QVariant());
        FAIL();
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), ErrNo::InvalidUseOfNull);
    }
}

TEST(GlobalXTemplatesTest, ReplaceTextIgnoresCaseAndNeverRescans)
{
    EXPECT_EQ(GlobalX::ReplaceText(QStringLiteral("   "), QStringLiteral("  "), QStringLiteral(" ")),
              QStringLiteral("  "));
    EXPECT_EQ(GlobalX::ReplaceText(QStringLiteral("Salt and SALT"), QStringLiteral("salt"), QStringLiteral("sodium")),
              QStringLiteral("sodium and sodium"));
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
    EXPECT_EQ(GlobalX::GetTitleWithVersion(), QStringLiteral("Kalorvane 7"));
    EXPECT_EQ(GlobalX::SubstituteProductName(QStringLiteral("About KALORVANE")), QStringLiteral("About KALORVANE"));

    SetProductString(QStringLiteral("MV"));
    EXPECT_TRUE(MainModule::IsMenuvale());
    EXPECT_EQ(GlobalX::GetAppTitle(), QStringLiteral("Menuvale"));
    const QString once = GlobalX::SubstituteProductName(QStringLiteral("About Kalorvane and KALORVANE"));
    EXPECT_EQ(once, QStringLiteral("About Menuvale and Menuvale"));
    EXPECT_EQ(GlobalX::SubstituteProductName(once), once);
}

TEST_F(ProductTest, ExecutableNamedAfterTheSecondProductRunsIt)
{
    SetExecutableName(QStringLiteral("Menuvale"));
    EXPECT_EQ(MainModule::ProductID(), MainModule::MenuvaleProduct);
    SetExecutableName(QStringLiteral("kalorvane"));
    EXPECT_EQ(MainModule::ProductID(), MainModule::KalorvaneProduct);
    EXPECT_TRUE(MainModule::IsKalorvane());
}

TEST_F(ProductTest, AppTitleEnvironment)
{
    GlobalX::SetAppTitleEnv(QStringLiteral("Kalorvane"));
    EXPECT_EQ(qEnvironmentVariable("APPTITLE"), QStringLiteral("Kalorvane"));
}
