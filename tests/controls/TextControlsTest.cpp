/*
 * Drives the text controls through their public calls and real Qt events, then reads the inner Qt
 * widgets to see what a user would see. The prompt box tests share a fixture that builds a shown
 * box with the prompt "Search" and counts its Change signals; the other tests build their own
 * widgets. Positions and sizes go in as twips, fifteen to a pixel, and are checked in pixels.
 */
#include "controls/CommonDialogs.h"
#include "controls/InfoBox.h"
#include "controls/SmartLabel.h"
#include "controls/TextBox2.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// ---- Prompt text box --------------------------------------------------------------

namespace {

// Each test gets a new box with nothing typed in it, so Change counts start at zero. The members
// depend on their order: host must exist before the box that is made its child, and the box before
// the spy that listens to it.
class TextBox2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        box->Move(120, 120, 3000, 330);
        // The prompt arrives the way a saved design delivers it, through the property bag, not
        // through SetDefaultText.
        box->ReadProperties({{QStringLiteral("DefaultText"), QStringLiteral("Search")}});
        host.resize(260, 60);
        host.show();
    }

    // Sends the focus event straight to the inner line edit. The result doesn't depend on whether
    // the desktop really activates the test window, and delivery is finished when the call
    // returns.
    void Focus(bool in)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(box->InnerBox(), &event);
    }
    bool Italic() const { return box->InnerBox()->font().italic(); }
    QColor TextColour() const { return box->InnerBox()->palette().color(QPalette::Text); }

    QWidget host;
    // Owned by host through Qt's parent link, so nothing here deletes it.
    TextBox2* box = new TextBox2(&host);
    QSignalSpy changes{box, &TextBox2::Change};
};

}  // namespace

TEST_F(TextBox2Test, AnUntouchedBoxShowsThePromptAndReadsEmpty)
{
    EXPECT_EQ(box->InnerBox()->text(), QStringLiteral("Search"));
    EXPECT_EQ(TextColour(), QColor(100, 100, 100));
    EXPECT_TRUE(Italic());
    // The inner box holds "Search", yet Text() is empty: callers never receive the prompt as if it
    // were input.
    EXPECT_EQ(box->Text(), QString());
    EXPECT_EQ(changes.count(), 0);
    TestSupport::SaveScreenshot(&host, QStringLiteral("TextBox2"));
}

// Entering removes the prompt without a Change, while leaving the box empty puts it back and
// raises one. Listeners can therefore get a Change although Text() was empty before and after.
TEST_F(TextBox2Test, FocusEmptiesTheBoxQuietlyAndLeavingItEmptyRestoresThePrompt)
{
    Focus(true);
    EXPECT_EQ(box->InnerBox()->text(), QString());
    EXPECT_FALSE(Italic());
    EXPECT_EQ(changes.count(), 0);
    Focus(false);
    EXPECT_EQ(box->InnerBox()->text(), QStringLiteral("Search"));
    EXPECT_TRUE(Italic());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(box->Text(), QString());
}

// The prompt look follows from comparing the text with the prompt, case included. Typing "Search"
// gives grey italics and an empty Text(), while "search" differs in one letter's case and counts
// as the user's own text.
TEST_F(TextBox2Test, ThePromptsWordsWithTheirCaseLookLikeThePrompt)
{
    const struct {
        const char* typed;
        bool promptLook;
        const char* text;
    } cases[] = {{"Search", true, ""}, {"search", false, "search"}, {"apple", false, "apple"}};
    for (const auto& c : cases) {
        Focus(true);
        // Words such as "search" survive the loss of focus at the end of a pass, so without this
        // the next word would be typed onto them.
        box->InnerBox()->clear();
        QTest::keyClicks(box->InnerBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Italic(), c.promptLook) << c.typed;
        EXPECT_EQ(TextColour() == QColor(100, 100, 100), c.promptLook) << c.typed;
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.text)) << c.typed;
        Focus(false);
    }
}

TEST_F(TextBox2Test, TextWithFocusAgainIsSelectedWhole)
{
    box->SetText(QStringLiteral("apple"));
    // Text set from code raises Change just as an edit does, once for the call.
    EXPECT_EQ(changes.count(), 1);
    Focus(true);
    EXPECT_EQ(box->InnerBox()->selectedText(), QStringLiteral("apple"));
}

// Up and Down without a modifier become signals for a list that the owner moves. With Shift, Ctrl
// or Alt held neither signal is raised, so both counts stay at one after six more key presses.
TEST_F(TextBox2Test, PlainUpAndDownMoveTheListAndOthersReachTheBox)
{
    QSignalSpy up(box, &TextBox2::KeyMoveUp);
    QSignalSpy down(box, &TextBox2::KeyMoveDown);
    Focus(true);
    QTest::keyClicks(box->InnerBox(), QStringLiteral("ab"));
    QTest::keyClick(box->InnerBox(), Qt::Key_Down);
    QTest::keyClick(box->InnerBox(), Qt::Key_Up);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 1);
    for (Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(box->InnerBox(), Qt::Key_Up, held);
        QTest::keyClick(box->InnerBox(), Qt::Key_Down, held);
    }
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 1);
}

TEST_F(TextBox2Test, DisablingDisablesTheBoxAndTheDesignKeepsOnlyAPrompt)
{
    box->DisableUI();
    EXPECT_FALSE(box->Enabled());
    // Enabled() reports the control's own state and is separate from Qt's flag on the outer
    // widget, which stays true after DisableUI.
    EXPECT_TRUE(box->isEnabled());
    QVariantMap bag;
    box->WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("DefaultText")).toString(), QStringLiteral("Search"));
    QSignalSpy written(box, &TextBox2::PropertyChanged);
    box->SetDefaultText(QString());
    EXPECT_EQ(written.count(), 1);
    // The same bag is used again and still holds "Search" from the first write, so an empty prompt
    // has to remove the key, not just skip writing it.
    box->WriteProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("DefaultText")));
    EXPECT_EQ(box->Text(), QStringLiteral("Search")) << "the old words now read as the user's text";
}

// ---- Smart label ---------------------------------------------------------------------

namespace {

// Asks isHidden, which is true only for a part that was hidden itself. isVisible would be false
// for every part of a label whose window was never shown, as in the second test below.
QStringList ShownCaptions(const SmartLabel& label)
{
    QStringList captions;
    for (QLabel* part : label.Labels())
        if (!part->isHidden())
            captions << part->text();
    return captions;
}

}  // namespace

// Bars split the text into segments, and a leading <b> makes one bold without appearing in its
// caption. The four bars here give five labels, with numbers 1 and 3 bold.
TEST(SmartLabelTest, BoldSegmentsFlowOnOneLineAndWrapWholeWhenNarrowed)
{
    QWidget host;
    host.resize(600, 200);
    SmartLabel* label = new SmartLabel(&host);
    label->resize(560, 10);
    host.show();
    label->SetText(QStringLiteral("How often do you eat |<b>apple| at |<b>Breakfast|?"));
    ASSERT_EQ(label->Labels().size(), 5u);
    EXPECT_EQ(ShownCaptions(*label), QStringList({QStringLiteral("How often do you eat "), QStringLiteral("apple"),
                                                  QStringLiteral(" at "), QStringLiteral("Breakfast"), QStringLiteral("?")}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(label->Labels()[i]->font().bold(), i == 1 || i == 3) << i;
    const int lineHeight = label->Labels()[0]->height();
    EXPECT_EQ(label->height(), lineHeight);
    TestSupport::SaveScreenshot(&host, QStringLiteral("SmartLabel"));

    // Narrow enough that " at " no longer fits after "apple".
    const int width = label->Labels()[0]->width() + label->Labels()[1]->width() + 2;
    // The first two segments fit with two pixels to spare, so the third moves down as a whole. At
    // the start of a line it loses its leading blank: " at " becomes "at " at x = 0.
    label->resize(width, label->height());
    EXPECT_EQ(label->Labels()[2]->text(), QStringLiteral("at "));
    EXPECT_EQ(label->Labels()[2]->x(), 0);
    // The meal follows "at " with its one blank, not the width of the blank it lost.
    if (label->Labels()[3]->y() == label->Labels()[2]->y())
        EXPECT_EQ(label->Labels()[3]->x(), label->Labels()[2]->width()) << "no double blank in \"at  Breakfast\"";
    EXPECT_GT(label->height(), lineHeight);
    // The label sets its own height to a whole number of lines.
    EXPECT_EQ(label->height() % lineHeight, 0);
}

TEST(SmartLabelTest, OnlyLowerCaseBoldIsMarkupAndShorterTextsHideTheRest)
{
    SmartLabel label;
    label.resize(800, 20);
    // Seven segments first, so that the shorter text below leaves labels over. The spare ones are
    // hidden but stay in Labels(), which is why indexes 4 and 6 can still be read.
    label.SetText(QStringLiteral("a|b|c|d|e|f|g"));
    label.SetText(QStringLiteral("<B>big|x</b>||y"));
    // Two bars in a row make an empty segment that keeps a shown label of its own. "<B>" and
    // "</b>" are ordinary characters and stay in the captions.
    EXPECT_EQ(ShownCaptions(label), QStringList({QStringLiteral("<B>big"), QStringLiteral("x</b>"), QString(), QStringLiteral("y")}));
    EXPECT_FALSE(label.Labels()[0]->font().bold());
    EXPECT_TRUE(label.Labels()[4]->isHidden());
    EXPECT_TRUE(label.Labels()[6]->isHidden());
}

// ---- Information box and common dialogs ------------------------------------------------

TEST(InfoBoxTest, TheBoxIsInsetAndNeverSmallerThanNothing)
{
    QWidget host;
    InfoBox* info = new InfoBox(&host);
    info->Move(0, 0, 3000, 1500);
    info->SetText(QStringLiteral("First line\nSecond line"));
    host.resize(220, 120);
    host.show();
    // 3000 by 1500 twips is 200 by 100 pixels; eight pixels off each side leave 184 by 84.
    EXPECT_EQ(info->Info()->geometry(), QRect(8, 8, 184, 84));
    EXPECT_EQ(info->Text(), QStringLiteral("First line\nSecond line"));
    TestSupport::SaveScreenshot(&host, QStringLiteral("InfoBox"));
    // 150 twips is 10 pixels, less than the 16 the two insets take. The size stops at zero instead
    // of becoming -6.
    info->Move(0, 0, 150, 150);
    EXPECT_EQ(info->Info()->width(), 0);
    EXPECT_EQ(info->Info()->height(), 0);
}

TEST(CommonDialogsTest, TheControlShowsNothingAndDisablesWithItsWindow)
{
    QWidget host;
    CommonDialogs* dialogs = new CommonDialogs(&host);
    host.show();
    // Showing a parent also shows its children unless they were hidden explicitly, so the control
    // must have hidden itself.
    EXPECT_FALSE(dialogs->isVisible());
    dialogs->DisableUI();
    EXPECT_FALSE(dialogs->isEnabled());
}
