// The tab strips: the tab list both strips share (typed over both), and the
// layout of the strip that fills its area.

#include "controls/KVTabStrip.h"
#include "controls/TabStrip2.h"
#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <QFrame>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <typename Strip>
class TabStripsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(480, 240);
        strip->Move(0, 0, 6000, 2400);
        QObject::connect(strip, &Strip::Click, [this](int32_t& index) { clicks.push_back(index); });
        host.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    void Captions(const QStringList& captions)
    {
        strip->RemoveAllTabs();
        for (int i = 0; i < captions.size(); ++i)
            strip->SetTabCaption(static_cast<int16_t>(i), captions[i]);
    }

    QWidget host;
    Strip* strip = new Strip(&host);
    std::vector<int32_t> clicks;
};

using BothStrips = ::testing::Types<KVTabStrip, TabStrip2>;
TYPED_TEST_SUITE(TabStripsTest, BothStrips);

}  // namespace

TYPED_TEST(TabStripsTest, SelectingTheSelectedTabRaisesOneClickWithItsIndex)
{
    this->Captions({QStringLiteral("Per Serve"), QStringLiteral("Per 100g"), QStringLiteral("Avg/Day")});
    this->strip->SetSelectedTab(1);
    this->clicks.clear();
    this->strip->SetSelectedTab(1);
    EXPECT_EQ(this->clicks, std::vector<int32_t>{1});
    // The user clicking the selected tab.
    QTest::mouseClick(this->strip->Tabs(), Qt::LeftButton, {}, this->strip->Tabs()->tabRect(1).center());
    EXPECT_EQ(this->clicks, (std::vector<int32_t>{1, 1}));
    // And another one.
    QTest::mouseClick(this->strip->Tabs(), Qt::LeftButton, {}, this->strip->Tabs()->tabRect(2).center());
    EXPECT_EQ(this->clicks, (std::vector<int32_t>{1, 1, 2}));
    EXPECT_EQ(this->strip->SelectedTab(), 2);
}

TYPED_TEST(TabStripsTest, ACaptionBeyondTheEndAddsEmptyTabs)
{
    this->Captions({QStringLiteral("Energy")});
    this->strip->SetTabCaption(3, QStringLiteral(" Fat "));
    EXPECT_EQ(this->strip->TabCount(), 4);
    EXPECT_EQ(this->strip->TabCaption(1), QString());
    EXPECT_EQ(this->strip->TabCaption(2), QString());
    EXPECT_EQ(this->strip->TabCaption(3), QStringLiteral("Fat"));
    EXPECT_TRUE(this->clicks.empty());
}

TYPED_TEST(TabStripsTest, KeysAreStoredBehindKAndReadWithoutIt)
{
    this->Captions({QStringLiteral("Energy")});
    this->strip->SetTabKey(0, QStringLiteral(" 12"));
    EXPECT_EQ(this->strip->Tabs()->tabData(0).toString(), QStringLiteral("K12"));
    EXPECT_EQ(this->strip->TabKey(0), QStringLiteral("12"));
    EXPECT_EQ(this->strip->TabIndexFromKey(QStringLiteral("12")), 0);
    EXPECT_EQ(this->strip->TabIndexFromKey(QStringLiteral("13")), -1) << "a key no tab has";
    EXPECT_EQ(this->strip->TabIndexFromKey(QStringLiteral("K12")), -1);
    this->strip->SetTabKey(1, QStringLiteral("13"));
    EXPECT_EQ(TestSupport::ErrorOf([this] { this->strip->SetTabKey(1, QStringLiteral("12")); }), ErrNo::KeyAlreadyExists);
}

TYPED_TEST(TabStripsTest, RemovingAllTabsLeavesNoSelection)
{
    this->Captions({QStringLiteral("A"), QStringLiteral("B")});
    this->strip->SetSelectedTab(1);
    this->strip->RemoveAllTabs();
    EXPECT_EQ(this->strip->TabCount(), 0);
    EXPECT_EQ(this->strip->SelectedTab(), -1);
    EXPECT_EQ(TestSupport::ErrorOf([this] { this->strip->TabCaption(0); }), ErrNo::SubscriptOutOfRange);
}

TYPED_TEST(TabStripsTest, ACountBelowTheTabsKeepsTheFirstOnes)
{
    this->Captions({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    this->strip->SetTabKey(1, QStringLiteral("b"));
    this->strip->SetTabCount(2);
    EXPECT_EQ(this->strip->TabCount(), 2);
    EXPECT_EQ(this->strip->TabCaption(0), QStringLiteral("A"));
    EXPECT_EQ(this->strip->TabCaption(1), QStringLiteral("B"));
    EXPECT_EQ(this->strip->TabKey(1), QStringLiteral("b"));
    this->strip->SetTabCount(3);
    EXPECT_EQ(this->strip->TabCaption(2), QString());
}

namespace {

class TabStrip2Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(480, 240);
        strip->Move(150, 150, 6000, 3000);
        host.show();
        for (const char* caption : {"Per Serve", "Per 100g", "Avg/Day", "1MJ"})
            strip->SetTabCaption(static_cast<int16_t>(strip->TabCount()), QString::fromLatin1(caption));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QWidget host;
    TabStrip2* strip = new TabStrip2(&host);
};

}  // namespace

TEST_F(TabStrip2Layout, TheTabsAndThePageFillTheControl)
{
    strip->SetSelectedTab(2);
    TestSupport::SaveScreenshot(&host, QStringLiteral("TabStrip2"));
    for (QSize size : {QSize(400, 200), QSize(250, 90), QSize(120, 300)}) {
        strip->Move(150, 150, size.width() * 15.0, size.height() * 15.0);
        const int rows = strip->Tabs()->height();
        EXPECT_GT(rows, 0);
        EXPECT_EQ(strip->Tabs()->geometry(), QRect(0, 0, size.width(), rows)) << size.width();
        EXPECT_EQ(strip->Page()->geometry(), QRect(0, rows, size.width(), size.height() - rows)) << size.width();
        const QRect inside = strip->Page()->contentsRect().translated(strip->Page()->pos());
        EXPECT_EQ(strip->Clientleft(), inside.left() * 15);
        EXPECT_EQ(strip->ClientTop(), inside.top() * 15);
        EXPECT_EQ(strip->ClientWidth(), inside.width() * 15);
        EXPECT_EQ(strip->ClientHeight(), inside.height() * 15);
        EXPECT_GE(strip->ClientTop(), rows * 15) << "the page lies under the tabs";
    }
}

TEST_F(TabStrip2Layout, TheSelectedTabsBoundsAreInWholeTwips)
{
    strip->SetSelectedTab(1);
    const QRect tab = strip->Tabs()->tabRect(1);
    EXPECT_EQ(strip->SelectedTabLeft(), tab.left() * 15);
    EXPECT_EQ(strip->SelectedTabTop(), tab.top() * 15);
    EXPECT_EQ(strip->SelectedTabWidth(), tab.width() * 15);
    EXPECT_EQ(strip->SelectedTabHeight(), tab.height() * 15);
}

TEST_F(TabStrip2Layout, ARightPressIsPassedOnAndDisableUIDisablesTheTabs)
{
    std::vector<MouseArgs> presses;
    QObject::connect(strip, &TabStrip2::MouseDown, [&](MouseArgs& args) { presses.push_back(args); });
    QTest::mousePress(strip->Tabs(), Qt::RightButton, {}, QPoint(2, 3));
    QTest::mouseRelease(strip->Tabs(), Qt::RightButton, {}, QPoint(2, 3));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].Button, 2);
    EXPECT_FLOAT_EQ(presses[0].X, 30.0f);
    strip->DisableUI();
    EXPECT_FALSE(strip->Tabs()->isEnabled());
}
