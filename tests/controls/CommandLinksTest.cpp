/*
 * Exercises command links on a shown host window at three levels: the drawn texts and arrows, one
 * link that wraps them with a button, and a list that stacks several links. Each fixture resets
 * the runtime, sizes its control in twips and then shows the host, because visibility and focus
 * checks need a shown window. Pointer moves are sent to the host and clicks to whichever widget is
 * found at the point, so the stacking of texts and button is tested along with the signals. A link
 * generally has to be hot before it is clicked, since its button rests below the visible part
 * until then. The list tests work through the same links and check how texts, style, height and
 * focus are handed down to them.
 */
#include "controls/CommandLinkChildUC.h"
#include "controls/CommandLinkList.h"
#include "controls/CommandLinkUC.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "platform/Twips.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Where a point of a control lies on the host, for the pointer.
QPoint On(const QWidget* control, QPoint at = QPoint(20, 8)) { return control->mapTo(control->window(), at); }

// Moves the pointer onto the host at the point, as the desktop reports it.
void PointerTo(QWidget* host, QPoint at) { QTest::mouseMove(host, at); }

// A click of the left button on whatever the pointer finds at the point.
void ClickAt(QWidget* host, QPoint at)
{
    // childAt gives the topmost visible child, so a label lying over the button would receive the
    // click in its place. A failed assertion leaves only this helper; the calling test goes on to
    // its own checks.
    QWidget* under = host->childAt(at);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(host, at));
}

// ---- The drawn part --------------------------------------------------------------

class CommandLinkChildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(320, 80);
        // The sizes are twips, 1440 to the inch: 4500 is 300 pixels at 96 dpi, which fits the
        // host's 320.
        child->Move(0, 0, 4500, 600);
        child->SetMAININSTRUCTION(QStringLiteral("Open standalone database file"));
        child->SetSecondaryInstruction(QStringLiteral("Choose for simplicity and flexibility"));
        // isVisible is true only under a shown window, so the arrow checks depend on this.
        host.show();
    }
    double ContentHeight() const
    {
        // The heights of both texts plus 70 twips. At 15 twips to the pixel, texts of 20 and 30
        // pixels give 300 + 450 + 70 = 820, and the arrow style makes 1230 of that.
        return Twips::FromPixels(child->Main()->height()) + Twips::FromPixels(child->Second()->height()) + 70;
    }

    QWidget host;
    // The host owns the child and must be declared before it, since this initialiser already uses
    // its address.
    CommandLinkChildUC* child = new CommandLinkChildUC(&host);
};

TEST_F(CommandLinkChildTest, TheArrowStyleIsHalfAsHighAgainAsItsTextsAndPlainStyleExactlyAsHigh)
{
    EXPECT_TRUE(child->Arrow(0)->isVisible());
    EXPECT_FALSE(child->Arrow(1)->isVisible());
    // The factor of one and a half can leave a fraction, so half a twip is allowed; the plain
    // style further down is compared exactly.
    EXPECT_NEAR(child->Height(), ContentHeight() * 1.5, 0.5);
    EXPECT_GT(child->Main()->x(), child->Arrow(0)->x() + child->Arrow(0)->width());
    EXPECT_EQ(child->Second()->y(), child->Main()->y() + child->Main()->height());
    TestSupport::SaveScreenshot(&host, QStringLiteral("CommandLinkChildUC"));

    child->SetStyle(CommandLinkChildUC::PlainStyle);
    EXPECT_FALSE(child->Arrow(0)->isVisible());
    EXPECT_EQ(child->Height(), ContentHeight());
    // With no arrow to clear, the text moves left to a fixed 4 pixels.
    EXPECT_EQ(child->Main()->x(), 4);
}

TEST_F(CommandLinkChildTest, TheGreenArrowStandsInForTheBlueOneOnlyInTheArrowStyle)
{
    child->SetShowGreenArrow(true);
    EXPECT_TRUE(child->ShowGreenArrow());
    EXPECT_TRUE(child->Arrow(1)->isVisible());
    EXPECT_FALSE(child->Arrow(0)->isVisible());
    child->SetShowGreenArrow(false);
    EXPECT_FALSE(child->ShowGreenArrow());
    EXPECT_TRUE(child->Arrow(0)->isVisible());

    child->SetStyle(CommandLinkChildUC::PlainStyle);
    // In the plain style the request does not take: the getter still answers false and no arrow
    // appears.
    child->SetShowGreenArrow(true);
    EXPECT_FALSE(child->ShowGreenArrow());
    EXPECT_FALSE(child->Arrow(1)->isVisible());
}

TEST_F(CommandLinkChildTest, EnabledFollowsBothTexts)
{
    child->SetEnabled(false);
    EXPECT_FALSE(child->Enabled());
    // Disabling has to reach the text widgets themselves and not only the flag that Enabled
    // answers from.
    EXPECT_FALSE(child->Second()->isEnabled());
}

// ---- One link ---------------------------------------------------------------------

class CommandLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(360, 100);
        // The name matters: a link without a stored main instruction shows its object name, and a
        // text equal to the name is not written out.
        link->setObjectName(QStringLiteral("CommandLink"));
        link->Move(150, 150, 4800, 700);
        link->SetMAININSTRUCTION(QStringLiteral("Create"));
        link->SetSecondaryInstruction(QStringLiteral("Make a new food database"));
        other->setGeometry(10, 80, 100, 20);
        host.show();
        // Focus reaches a widget only in the active window, so this comes before setFocus.
        QApplication::setActiveWindow(&host);
        // Focus on a link's button makes the link hot, so it is parked elsewhere to let each test
        // start from the normal look.
        other->setFocus();
    }

    QWidget host;
    CommandLinkUC* link = new CommandLinkUC(&host);
    QPushButton* other = new QPushButton(QStringLiteral("Other"), &host);
};

TEST_F(CommandLinkTest, TheLinkIsAsHighAsItsTextsWithAFourPixelMarginAndStartsNormal)
{
    const int margin = 4;
    // Four pixels above and four below: texts 50 pixels high make a link of 58.
    EXPECT_EQ(link->height(), link->Child()->height() + 2 * margin);
    EXPECT_EQ(link->Child()->geometry(), QRect(margin, margin, link->width() - 2 * margin, link->Child()->height()));
    EXPECT_FALSE(link->IsHot());
    // While the link is normal its button lies below the lower edge, where the link's own bounds
    // clip it.
    EXPECT_GE(link->Button()->y(), link->height());
}

TEST_F(CommandLinkTest, ThePointerMakesItHotAndTheButtonUnderTheTextsTakesTheClick)
{
    QSignalSpy moves(link, &CommandLinkUC::MouseMove);
    QSignalSpy clicks(link, &CommandLinkUC::Click);
    PointerTo(&host, On(link->Child()));
    EXPECT_TRUE(link->IsHot());
    EXPECT_TRUE(link->Child()->ShowGreenArrow());
    EXPECT_EQ(link->Child()->BackColor(), GlobalX::RGB(220, 220, 255));
    TestSupport::SaveScreenshot(&host, QStringLiteral("CommandLinkUC-hot"));

    // A second point inside the link gives a further move. The count is only bounded from below,
    // as both moves may be reported.
    PointerTo(&host, On(link->Child(), QPoint(30, 9)));
    EXPECT_GE(moves.count(), 1);
    // The click is aimed at the texts, yet it has to come out as exactly one Click of the link.
    ClickAt(&host, On(link->Child(), QPoint(30, 9)));
    EXPECT_EQ(clicks.count(), 1);

    // The pointer has not left, so this shows that HideButton alone restores the normal look and
    // the white background.
    link->HideButton();
    EXPECT_FALSE(link->IsHot());
    EXPECT_FALSE(link->Child()->ShowGreenArrow());
    EXPECT_EQ(link->Child()->BackColor(), GlobalX::RGB(255, 255, 255));
}

TEST_F(CommandLinkTest, FocusShowsTheHotLookAndLosingItEndsIt)
{
    QSignalSpy clicks(link, &CommandLinkUC::Click);
    // Keyboard focus takes the same path to the hot look as the pointer, with no mouse event
    // involved.
    link->Button()->setFocus();
    EXPECT_TRUE(link->IsHot());
    QTest::keyClick(link->Button(), Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    other->setFocus();
    EXPECT_FALSE(link->IsHot());
}

TEST_F(CommandLinkTest, KeysReachTheHostAndTheHostMaySwallowThem)
{
    QSignalSpy clicks(link, &CommandLinkUC::Click);
    int16_t seen = 0;
    QObject::connect(link, &CommandLinkUC::KeyDown, [&](KeyArgs& args) {
        seen = args.KeyCode;
        // The arguments come by reference, and a key code set to 0 swallows the key: the space,
        // code 32, then no longer clicks the button.
        args.KeyCode = 0;
    });
    link->Button()->setFocus();
    QTest::keyClick(link->Button(), Qt::Key_Space);
    EXPECT_EQ(seen, 32);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(CommandLinkTest, ALinkWithoutTextsIsStillLaidOutAndClickable)
{
    QSignalSpy clicks(link, &CommandLinkUC::Click);
    link->SetMAININSTRUCTION(QString());
    link->SetSecondaryInstruction(QString());
    const CommandLinkChildUC* child = link->Child();
    // The same sum as for a link with texts, so labels without text still count with whatever
    // height they keep.
    const double content = Twips::FromPixels(child->Main()->height()) + Twips::FromPixels(child->Second()->height()) + 70;
    EXPECT_NEAR(child->Height(), content * 1.5, 0.5);
    // Two margins of 4 make 8, so anything above that is height of the child.
    EXPECT_GT(link->height(), 8);
    // The point (2, 2) lies in the 4 pixel margin, on the link and not on its texts. Entering
    // there must already bring up the button that the next click needs.
    PointerTo(&host, On(link, QPoint(2, 2)));
    ClickAt(&host, On(link, QPoint(20, 6)));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(CommandLinkTest, PlainStyleShowsOnlyTheFrameWhenHot)
{
    link->SetStyle(CommandLinkChildUC::PlainStyle);
    // Calls the hot look directly, without a pointer, and expects neither arrow.
    link->ShowButton();
    EXPECT_TRUE(link->IsHot());
    EXPECT_FALSE(link->Child()->ShowGreenArrow());
    EXPECT_FALSE(link->Child()->Arrow(0)->isVisible());
}

TEST_F(CommandLinkTest, ALinkNarrowerThanItsMarginsGivesItsTextsNoWidth)
{
    // Seven pixels less two margins of 4 would be -1; the width of the texts stops at 0.
    link->SetWidth(Twips::FromPixels(7));
    EXPECT_EQ(link->Child()->width(), 0);
    link->SetEnabled(false);
    EXPECT_FALSE(link->Enabled());
    EXPECT_FALSE(link->Child()->Enabled());
}

TEST_F(CommandLinkTest, ALinkShowingItsNameStoresAnEmptyMainInstruction)
{
    // A text equal to the object name is not stored, nor is an empty one; only "Create" leaves an
    // entry.
    const struct {
        const char* main;
        const char* stored;  // nullptr: not stored
    } cases[] = {{"CommandLink", nullptr}, {"Create", "Create"}, {"", nullptr}};
    for (const auto& c : cases) {
        link->SetMAININSTRUCTION(QString::fromLatin1(c.main));
        // A new bag for every case, so that the entry written for "Create" cannot show up in the
        // case after it.
        QVariantMap bag;
        link->WriteProperties(bag);
        EXPECT_EQ(bag.contains(QStringLiteral("MainInstruction")), c.stored != nullptr) << c.main;
        if (c.stored) {
            EXPECT_EQ(bag.value(QStringLiteral("MainInstruction")).toString(), QString::fromLatin1(c.stored));
        }
    }

    // Made hot first so that the last check can show that reading properties returns the link to
    // normal.
    link->ShowButton();
    // The keys are spelt in other cases than the ones written, and are still found. No main
    // instruction is given, so the link falls back to its object name.
    link->ReadProperties({{QStringLiteral("secondaryinstruction"), QStringLiteral("From a template")},
                          {QStringLiteral("STYLE"), 1}});
    EXPECT_EQ(link->MAININSTRUCTION(), QStringLiteral("CommandLink"));
    EXPECT_EQ(link->SecondaryInstruction(), QStringLiteral("From a template"));
    EXPECT_EQ(link->Style(), 1);
    EXPECT_FALSE(link->IsHot());
}

// ---- The list -----------------------------------------------------------------------

class CommandLinkListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(400, 420);
        list->setObjectName(QStringLiteral("OpenorCreateCmdList"));
        list->Move(150, 150, 5200, 1000);
        host.show();
        QApplication::setActiveWindow(&host);
    }
    // Collects the main texts of the visible links in index order, walking all the slots so that a
    // link left visible by an earlier text would be noticed.
    std::vector<QString> Shown() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < CommandLinkList::kLinkCount; ++i) {
            if (list->CommandLink(i)->isVisible())
                texts.push_back(list->CommandLink(i)->MAININSTRUCTION());
        }
        return texts;
    }

    // Records the messages raised, so that a test can count them and read the last one.
    ScriptedMessages messages;
    QWidget host;
    CommandLinkList* list = new CommandLinkList(&host);
};

TEST_F(CommandLinkListTest, AnEmptyTextShowsOneLinkMainInstruction)
{
    list->SetMainInstructions(QString());
    EXPECT_EQ(Shown(), std::vector<QString>{QStringLiteral("Main instruction")});
    EXPECT_EQ(list->Count(), 1);
    // The list takes its height from its links and drops the 1000 twips the fixture gave it.
    EXPECT_EQ(list->height(), list->CommandLink(0)->height());
}

TEST_F(CommandLinkListTest, ClickingTheSecondOfCreateAndOpenRaisesClickOne)
{
    list->SetMainInstructions(QStringLiteral("Create|Open"));
    list->SetSecondaryInstructions(QStringLiteral("Make a new food database|Open one you have"));
    EXPECT_EQ(Shown(), (std::vector<QString>{QStringLiteral("Create"), QStringLiteral("Open")}));
    std::vector<int> clicked;
    // The index counts from 0, so the second link reports 1.
    QObject::connect(list, &CommandLinkList::Click, [&](int16_t& index) { clicked.push_back(index); });
    CommandLinkUC* second = list->CommandLink(1);
    // Links are stacked without a gap: the second begins where the first ends.
    EXPECT_EQ(second->y(), list->CommandLink(0)->height());
    // The pointer goes there first, since the link's button takes clicks only once the link is
    // hot.
    PointerTo(&host, On(second->Child()));
    ClickAt(&host, On(second->Child()));
    EXPECT_EQ(clicked, std::vector<int>{1});
    TestSupport::SaveScreenshot(&host, QStringLiteral("CommandLinkList"));
}

TEST_F(CommandLinkListTest, SevenItemsBringTheMessageAndLeaveTheLinks)
{
    list->SetMainInstructions(QStringLiteral("1|2|3|4|5|6"));
    // Six items are still accepted without a message; the seventh is the one too many.
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_EQ(messages.Count(), 0);
    const int height = list->height();

    list->SetMainInstructions(QStringLiteral("a|b|c|d|e|f|g"));
    // Stops the test on failure, because Last is read next.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("many command links."));
    EXPECT_EQ(messages.Last().title, GlobalX::GetAppTitle());
    EXPECT_EQ(Shown(), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(list->Count(), 6);
    EXPECT_EQ(list->height(), height);
    // Only the links refuse the seven items. The property already holds the new text, so it and
    // the six links shown differ from here on.
    EXPECT_EQ(list->MainInstructions(), QStringLiteral("a|b|c|d|e|f|g"));
}

TEST_F(CommandLinkListTest, SecondaryItemsGoToTheLinksOfTheirPlace)
{
    // Items are matched by position: missing ones leave their link's second text empty, and those
    // beyond the third link are dropped. The last case also proves that the texts of the case
    // before are cleared.
    const struct {
        const char* secondary;
        const char* expected[3];
    } cases[] = {
        {"first", {"first", "", ""}},
        {"x|y|z|4|5|6|7|8", {"x", "y", "z"}},
        {"", {"", "", ""}},
    };
    list->SetMainInstructions(QStringLiteral("A|B|C"));
    for (const auto& c : cases) {
        list->SetSecondaryInstructions(QString::fromLatin1(c.secondary));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(list->CommandLink(i)->SecondaryInstruction(), QString::fromLatin1(c.expected[i])) << c.secondary;
    }
}

TEST_F(CommandLinkListTest, AnEmptyItemKeepsItsPlaceButAddsNoHeight)
{
    list->SetMainInstructions(QStringLiteral("A||C"));
    // The empty middle item still has a visible link.
    EXPECT_EQ(Shown().size(), 3u);
    const int linkHeight = list->CommandLink(0)->height();
    // The place follows from the index: with links 50 pixels high, the third one stands at 100.
    EXPECT_EQ(list->CommandLink(2)->y(), 2 * linkHeight);
    EXPECT_EQ(list->height(), 2 * linkHeight);
}

TEST_F(CommandLinkListTest, AStyleReachesTheLinksWhenTheTextsAreNextWritten)
{
    list->SetMainInstructions(QStringLiteral("Foods|Recipes"));
    list->SetStyle(CommandLinkChildUC::PlainStyle);
    // SetStyle on the list only stores the value; the links already shown keep theirs.
    EXPECT_EQ(list->CommandLink(0)->Style(), CommandLinkChildUC::ArrowStyle);
    // The same text again, on purpose: writing it must redo the links even though nothing in it
    // changed, or the style would never arrive.
    list->SetMainInstructions(QStringLiteral("Foods|Recipes"));
    EXPECT_EQ(list->CommandLink(0)->Style(), CommandLinkChildUC::PlainStyle);
    EXPECT_EQ(list->CommandLink(1)->Style(), CommandLinkChildUC::PlainStyle);
}

TEST_F(CommandLinkListTest, OnlyTheLinkUnderThePointerStaysHot)
{
    list->SetMainInstructions(QStringLiteral("Create|Open"));
    PointerTo(&host, On(list->CommandLink(0)->Child()));
    // Two points on each link, one to enter it and one to move within it.
    PointerTo(&host, On(list->CommandLink(0)->Child(), QPoint(25, 9)));
    EXPECT_TRUE(list->CommandLink(0)->IsHot());
    PointerTo(&host, On(list->CommandLink(1)->Child()));
    PointerTo(&host, On(list->CommandLink(1)->Child(), QPoint(25, 9)));
    EXPECT_FALSE(list->CommandLink(0)->IsHot());
    EXPECT_TRUE(list->CommandLink(1)->IsHot());

    // Widening the list and narrowing the first link, each by 600 twips, leaves a bare strip at
    // the right edge. The point 3 pixels in from that edge falls on the list itself, which has to
    // cool the last hot link.
    list->SetWidth(list->Width() + 600);
    list->CommandLink(0)->SetWidth(list->CommandLink(0)->Width() - 600);
    PointerTo(&host, On(list, QPoint(list->width() - 3, 5)));
    EXPECT_FALSE(list->CommandLink(1)->IsHot());
}

TEST_F(CommandLinkListTest, FocusGoesToTheFirstLinkAndEnabledStatesAreEachLinks)
{
    list->SetMainInstructions(QStringLiteral("Create|Open"));
    list->SetFocus();
    // The list passes the focus on, and the hot look of the first link is the evidence.
    EXPECT_TRUE(list->CommandLink(0)->IsHot());
    list->SetCommandLinkEnabled(1, false);
    EXPECT_FALSE(list->CommandLinkEnabled(1));
    EXPECT_TRUE(list->CommandLinkEnabled(0));
}

TEST_F(CommandLinkListTest, StoredTextsLoadInAnySpellingAndTheStyleWaitsForTheNextText)
{
    list->ReadProperties({{QStringLiteral("maininstructions"), QStringLiteral("Create|Open")},
                          {QStringLiteral("secondaryinstructions"), QStringLiteral("New|Existing")},
                          {QStringLiteral("style"), 1}});
    EXPECT_EQ(Shown(), (std::vector<QString>{QStringLiteral("Create"), QStringLiteral("Open")}));
    EXPECT_EQ(list->CommandLink(1)->SecondaryInstruction(), QStringLiteral("Existing"));
    EXPECT_EQ(list->Style(), 1);
    // The texts read from the bag reached the links but the style did not; it stays with the list
    // until a main text is written again.
    EXPECT_EQ(list->CommandLink(0)->Style(), 0);

    QVariantMap bag;
    list->WriteProperties(bag);
    // Written under the list's own spelling, whatever the case of the keys read. Comparing whole
    // maps also rules out further entries.
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("MainInstructions"), QStringLiteral("Create|Open")},
                                {QStringLiteral("SecondaryInstructions"), QStringLiteral("New|Existing")},
                                {QStringLiteral("Style"), 1}}));
}

TEST_F(CommandLinkListTest, TheWindowStyleBringsTheProductTitleIntoBothTexts)
{
    // The product string is global state. It is cleared right after the one step that needs it, so
    // the tests that follow do not inherit it.
    SetProductString(QStringLiteral("MV"));
    list->SetMainInstructions(QStringLiteral("Open a Kalorvane database|Create"));
    list->SetSecondaryInstructions(QStringLiteral("Kalorvane files"));
    // Styling the window rewrites the texts of the controls on it: the list's two properties
    // change, and the new main text reaches the link as well.
    GlobalX::ApplyFormStyle(&host);
    SetProductString(QString());
    EXPECT_EQ(list->MainInstructions(), QStringLiteral("Open a Menuvale database|Create"));
    EXPECT_EQ(list->CommandLink(0)->MAININSTRUCTION(), QStringLiteral("Open a Menuvale database"));
    EXPECT_EQ(list->SecondaryInstructions(), QStringLiteral("Menuvale files"));
}

}  // namespace
