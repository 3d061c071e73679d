/*
 * Drives a tab strip inside a shown host widget and checks it through its own calls, through the
 * QTabBar it holds and through simulated mouse events. The fixture notes the index of each Click
 * in order, so a test sees both which tab was raised and how often. BuildPanes gives tab i the key
 * 10 + i, so key 12 belongs to index 2. Calls that should fail go through ErrorOf, which turns the
 * raised error into a number to compare. The strip measures in twips, 15 to the pixel, while the
 * Qt calls beside it give pixels.
 */
#include "controls/KVTabStrip.h"
#include "core/KvError.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class KVTabStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(480, 200);
        // In twips: 6000 by 600 asks for 400 by 40 pixels, but the height gives way to that of the
        // tab rows.
        strip->Move(0, 0, 6000, 600);
        // Connected before any tab exists, so a Click raised while tabs are being built would be
        // noted too. That gives the checks for an empty clicks their meaning.
        QObject::connect(strip, &KVTabStrip::Click, [this](int32_t& index) { clicks.push_back(index); });
        host.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Tabs the way the document window builds them: captions, then the
    // pane numbers as keys.
    void BuildPanes(const QStringList& captions)
    {
        // Old tabs go first, so that the indexes start at 0 and no earlier key can clash with a
        // new one.
        strip->RemoveAllTabs();
        for (int i = 0; i < captions.size(); ++i) {
            strip->SetTabCaption(static_cast<int16_t>(i), captions[i]);
            strip->SetTabKey(static_cast<int16_t>(i), QString::number(10 + i));
        }
    }

    TestSupport::RecordingLauncher launcher;
    QWidget host;
    // The host is the parent and deletes the strip. It has to be declared before it, since members
    // are initialised in the order of their declaration.
    KVTabStrip* strip = new KVTabStrip(&host);
    std::vector<int32_t> clicks;
};

}  // namespace

TEST_F(KVTabStripTest, AnEmptyStripHasNoSelectionAndNoKeys)
{
    EXPECT_EQ(strip->SelectedTab(), -1);
    EXPECT_EQ(strip->TabCount(), 0);
    // Keys are stored with a K in front, so an empty key and a bare K are the ones most easily
    // mistaken for a stored key.
    for (const QString& key : {QStringLiteral("12"), QString(), QStringLiteral("K")})
        EXPECT_EQ(strip->TabIndexFromKey(key), -1) << key.toStdString();
    // The measures of the selected tab need a tab to measure, so without a selection they raise an
    // error instead of giving 0.
    EXPECT_EQ(TestSupport::ErrorOf([&] { strip->SelectedTabTop(); }), ErrNo::ObjectNotSet);
}

TEST_F(KVTabStripTest, WritingACaptionBeyondTheEndAddsBlankTabs)
{
    strip->SetTabCaption(0, QStringLiteral("Summary"));
    // With one tab present, index 3 adds the tabs 1, 2 and 3, which makes four. The caption loses
    // its outer spaces.
    strip->SetTabCaption(3, QStringLiteral("  Goals  "));
    EXPECT_EQ(strip->TabCount(), 4);
    EXPECT_EQ(strip->TabCaption(1), QString());
    EXPECT_EQ(strip->TabCaption(2), QString());
    EXPECT_EQ(strip->TabCaption(3), QStringLiteral("Goals"));
    EXPECT_EQ(strip->TabKey(2), QString());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KVTabStripTest, KeysAreStoredTrimmedAndLookedUpAsPassed)
{
    // The strip is still empty, so writing the key adds the tab as well. The key is stored as K12
    // and read back as 12, but a lookup does not trim: " 12 " finds nothing.
    strip->SetTabKey(0, QStringLiteral(" 12 "));
    EXPECT_EQ(strip->Tabs()->tabData(0).toString(), QStringLiteral("K12"));
    EXPECT_EQ(strip->TabKey(0), QStringLiteral("12"));
    EXPECT_EQ(strip->TabIndexFromKey(QStringLiteral("12")), 0);
    EXPECT_EQ(strip->TabIndexFromKey(QStringLiteral(" 12 ")), -1);

    strip->SetTabKey(1, QStringLiteral("13"));
    // A key held by another tab is refused before anything is written, so tab 1 keeps 13.
    EXPECT_EQ(TestSupport::ErrorOf([&] { strip->SetTabKey(1, QStringLiteral("12")); }), ErrNo::KeyAlreadyExists);
    EXPECT_EQ(strip->TabKey(1), QStringLiteral("13"));
    // Writing a tab's own key again is no duplicate: the search for a clash has to leave out the
    // tab being written.
    strip->SetTabKey(0, QStringLiteral("12"));
    EXPECT_EQ(strip->TabKey(0), QStringLiteral("12"));
}

TEST_F(KVTabStripTest, ReadingMissingTabsAndTheLastIndexRaise)
{
    BuildPanes({QStringLiteral("One")});
    struct Case {
        const char* why;
        std::function<void()> call;
        int error;
    };
    // With one tab, 0 is the only index that can be read. 32767 is the largest int16_t, so one
    // more than it no longer fits; it therefore gives Overflow even on reading, where any other
    // index past the end gives SubscriptOutOfRange.
    const Case cases[] = {
        {"caption past the end", [&] { strip->TabCaption(1); }, ErrNo::SubscriptOutOfRange},
        {"key of a negative index", [&] { strip->TabKey(-1); }, ErrNo::SubscriptOutOfRange},
        {"selecting past the end", [&] { strip->SetSelectedTab(5); }, ErrNo::SubscriptOutOfRange},
        {"32767 overflows", [&] { strip->SetTabCaption(32767, QStringLiteral("x")); }, ErrNo::Overflow},
        {"32767 overflows on reading", [&] { strip->TabKey(32767); }, ErrNo::Overflow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestSupport::ErrorOf(c.call), c.error) << c.why;
    // None of the refused calls has added a tab.
    EXPECT_EQ(strip->TabCount(), 1);
}

TEST_F(KVTabStripTest, EverySelectionRaisesOneClick)
{
    BuildPanes({QStringLiteral("Summary"), QStringLiteral("Goals"), QStringLiteral("Notes")});
    EXPECT_TRUE(clicks.empty());
    ASSERT_EQ(strip->SelectedTab(), 0);

    // Tab 0 is already selected, and selecting it still raises a Click. QTabBar reports only a
    // change of the current tab, so its own signal would not be enough here.
    strip->SetSelectedTab(0);
    EXPECT_EQ(clicks, std::vector<int32_t>{0});
    strip->SetSelectedTab(2);
    EXPECT_EQ(clicks, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(strip->SelectedTab(), 2);

    // The user clicking a tab, and clicking the tab already selected.
    QTest::mouseClick(strip->Tabs(), Qt::LeftButton, {}, strip->Tabs()->tabRect(1).center());
    QTest::mouseClick(strip->Tabs(), Qt::LeftButton, {}, strip->Tabs()->tabRect(1).center());
    EXPECT_EQ(clicks, (std::vector<int32_t>{0, 2, 1, 1}));
}

TEST_F(KVTabStripTest, TheHostBuildsSelectsAndShrinks)
{
    BuildPanes({QStringLiteral("Summary"), QStringLiteral("Goals"), QStringLiteral("Notes"),
                QStringLiteral("Label")});
    EXPECT_EQ(strip->TabIndexFromKey(QStringLiteral("12")), 2);
    strip->SetSelectedTab(static_cast<int16_t>(strip->TabIndexFromKey(QStringLiteral("12"))));
    EXPECT_EQ(strip->TabKey(strip->SelectedTab()), QStringLiteral("12"));

    // Shrinking drops tabs from the end, here the keys 12 and 13 and with them the selected tab.
    // The first two keep caption and key.
    strip->SetTabCount(2);
    EXPECT_EQ(strip->TabCount(), 2);
    EXPECT_EQ(strip->TabCaption(1), QStringLiteral("Goals"));
    EXPECT_EQ(strip->TabKey(1), QStringLiteral("11"));
    EXPECT_EQ(strip->TabIndexFromKey(QStringLiteral("12")), -1);
}

TEST_F(KVTabStripTest, TheControlIsAsTallAsItsTabRows)
{
    // In a Qt tab text && stands for one visible ampersand; a single one would mark a shortcut
    // letter.
    BuildPanes({QStringLiteral("Summary"), QStringLiteral("Goals && targets"), QStringLiteral("Notes")});
    strip->SetSelectedTab(1);
    TestSupport::SaveScreenshot(&host, QStringLiteral("KVTabStrip"));

    const int rows = strip->Tabs()->sizeHint().height();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(strip->height(), rows);
    // Twips against pixels: rows of 24 pixels would make a Height of 360. The client area begins
    // below the rows, and as the control ends there too, its height is 0.
    EXPECT_DOUBLE_EQ(strip->Height(), rows * 15.0);
    EXPECT_EQ(strip->ClientTop(), rows * 15);
    EXPECT_EQ(strip->Clientleft(), 0);
    EXPECT_EQ(strip->ClientWidth(), strip->width() * 15);
    EXPECT_EQ(strip->ClientHeight(), 0);
    // Asks for 200 pixels, but the control stays as tall as its rows.
    strip->SetHeight(3000);
    EXPECT_EQ(strip->height(), rows);

    const QRect selected = strip->Tabs()->tabRect(1);
    EXPECT_EQ(strip->SelectedTabLeft(), selected.left() * 15);
    EXPECT_EQ(strip->SelectedTabTop(), selected.top() * 15);
    EXPECT_EQ(strip->SelectedTabWidth(), selected.width() * 15);
    EXPECT_EQ(strip->SelectedTabHeight(), selected.height() * 15);

    // A larger font makes taller rows, and the control follows.
    QFont font = host.font();
    font.setPointSize(font.pointSize() * 2);
    // Set on the host and not on the strip: Qt hands the font down to the child widgets, and the
    // strip has to notice that.
    host.setFont(font);
    EXPECT_GT(strip->height(), rows);
    EXPECT_EQ(strip->height(), strip->Tabs()->sizeHint().height());
}

TEST_F(KVTabStripTest, ARightPressIsPassedOnForThePaneMenu)
{
    BuildPanes({QStringLiteral("Summary"), QStringLiteral("Goals")});
    std::vector<MouseArgs> presses;
    QObject::connect(strip, &KVTabStrip::MouseDown, [&](MouseArgs& args) { presses.push_back(args); });
    QTest::mousePress(strip->Tabs(), Qt::RightButton, Qt::ShiftModifier, QPoint(3, 4));
    ASSERT_EQ(presses.size(), 1u);
    // The right button is 2 and the Shift key 1. The point (3, 4) arrives in twips, as 45 and 60.
    EXPECT_EQ(presses[0].Button, 2);
    EXPECT_EQ(presses[0].Shift, 1);
    EXPECT_FLOAT_EQ(presses[0].X, 45.0f);
    EXPECT_FLOAT_EQ(presses[0].Y, 60.0f);
    QTest::mouseRelease(strip->Tabs(), Qt::RightButton, Qt::ShiftModifier, QPoint(3, 4));
}

TEST_F(KVTabStripTest, DisableUIDisablesTheTabs)
{
    BuildPanes({QStringLiteral("Summary")});
    strip->DisableUI();
    EXPECT_FALSE(strip->isEnabled());
    // Qt passes the disabled state down to child widgets, so the tab bar carries it along with the
    // control.
    EXPECT_TRUE(strip->Tabs()->testAttribute(Qt::WA_Disabled));
}
