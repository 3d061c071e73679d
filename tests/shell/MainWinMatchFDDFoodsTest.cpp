// Tools > "Match FDD Foods": offered with the extended features or "-ide",
// it shows the one food description mapping window bound to the open
// database.

#include "MainWinFixture.h"

#include "core/Switches.h"
#include "fooddescriptions/FDDBuilder.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace MainWinTestSupport;

namespace {

class MainWinMatchFDDFoodsTest : public MainWinFixture {
protected:
    void TearDown() override
    {
        delete FDDBuilder::Instance();
        SwitchFlags::Set(SwitchSet());
        MainWinFixture::TearDown();
    }
    bool Offered(bool extended, bool ide)
    {
        SwitchSet switches;
        switches.extendedFeatures = extended;
        switches.ide = ide;
        SwitchFlags::Set(switches);
        window->RefreshMenus();
        return window->Command(QStringLiteral("MatchFDDFoodsCmd"))->isVisible();
    }
};

TEST_F(MainWinMatchFDDFoodsTest, OfferedWithTheExtendedFeaturesOrIde)
{
    EXPECT_FALSE(Offered(false, false));
    EXPECT_TRUE(Offered(true, false));
    EXPECT_TRUE(Offered(false, true));
    QAction* command = window->Command(QStringLiteral("MatchFDDFoodsCmd"));
    EXPECT_EQ(command->text(), QStringLiteral("Match FDD Foods"));
    EXPECT_TRUE(window->Menu(QStringLiteral("mnuTools"))->actions().contains(command));
}

TEST_F(MainWinMatchFDDFoodsTest, ChosenWithTheMouseItShowsTheMappingWindowOnTheOpenDatabase)
{
    ASSERT_TRUE(Offered(true, false));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenuBar* bar = window->menuBar();
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    QAction* command = window->Command(QStringLiteral("MatchFDDFoodsCmd"));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(tools->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }));
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->actionGeometry(command).center());
    FDDBuilder* builder = FDDBuilder::Instance();
    ASSERT_TRUE(builder->isVisible());
    EXPECT_FALSE(builder->isModal());
    EXPECT_EQ(builder->Database(), window->DB()->DBClass());
    ASSERT_NE(builder->Engine(), nullptr);
    // The sample database is no survey database: the engine says so and
    // lists nothing.
    EXPECT_EQ(builder->Engine()->DataSourceIds().size(), 0);
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("invalid database."));
    TestSupport::SaveScreenshot(builder, QStringLiteral("MainWin-MatchFDDFoods"));
    // A second choice shows the same window again.
    command->trigger();
    EXPECT_EQ(FDDBuilder::Instance(), builder);
}

}  // namespace
