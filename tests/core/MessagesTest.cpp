#include "core/GlobalX.h"
#include "core/DebugMod.h"
#include "core/MessageService.h"
#include "core/Switches.h"
#include "core/TestMsgBox.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace GlobalX;

namespace {

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    // Built before SetUp runs, so the scripted service is already there when the runtime is reset.
    ScriptedMessages messages;
};

TEST_F(MessagesTest, QuestionSplitsIntoMainInstructionAndExplanation)
{
    messages.Answer(MsgResult::Yes);
    EXPECT_TRUE(AskQuestion(QStringLiteral("Unable to open database: 5\r\n\r\nTry again?")));
    const auto& shown = messages.Last();
    // The main instruction ends in a digit and gains a full stop, while "Try again?" already has
    // its end mark. The recorded text joins the two parts with a blank line again; the trace joins
    // them with a slash.
    EXPECT_EQ(shown.mainInstruction, QStringLiteral("Unable to open database: 5."));
    EXPECT_EQ(shown.explanation, QStringLiteral("Try again?"));
    EXPECT_EQ(shown.text, QStringLiteral("Unable to open database: 5.\r\n\r\nTry again?"));
    EXPECT_EQ(shown.style, MsgStyle::Question + MsgStyle::YesNo);
    EXPECT_EQ(shown.title, GetAppTitle());
    EXPECT_TRUE(DebugMod::MarkerHistoryText().contains(QStringLiteral("Unable to open database: 5./Try again?")));
}

TEST_F(MessagesTest, QuestionAnsweredNoIsFalse)
{
    messages.Answer(MsgResult::No);
    EXPECT_FALSE(AskQuestion(QStringLiteral("Delete?")));
    messages.Answer(MsgResult::Cancel);
    // The third argument adds a Cancel button. The bool result cannot tell Cancel from No: both
    // are false.
    EXPECT_FALSE(AskQuestion(QStringLiteral("Delete?"), QString(), true));
    EXPECT_EQ(messages.Last().style, MsgStyle::Question + MsgStyle::YesNoCancel);
}

// A question whose Yes overwrites: No is the box's default, so Enter on the
// real box answers No; Y still answers Yes.
TEST_F(MessagesTest, AQuestionThatOverwritesTakesEnterAsNo)
{
    messages.Answer(MsgResult::Yes);
    EXPECT_TRUE(AskQuestionNoByDefault(QStringLiteral("A file with this name already exists. Replace?")));
    EXPECT_EQ(messages.Last().style, MsgStyle::Question + MsgStyle::YesNo + MsgStyle::DefaultButton2);

    struct Case {
        Qt::Key key;
        bool yes;
    };
    for (const Case c : {Case{Qt::Key_Return, false}, Case{Qt::Key_Y, true}}) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QString defaultButton;
        // Sends the key once the box is really up. The first timer may fire before the modal box
        // has a window handle, so the function puts itself off by 20 ms until there is one. It
        // refers to locals of this loop, which stay alive because the question below does not
        // return before the key has answered it.
        std::function<void()> press = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle()) {
                QTimer::singleShot(20, press);
                return;
            }
            // The ampersand marks the button's shortcut letter and is no part of the name compared
            // below.
            defaultButton = box->defaultButton() ? box->defaultButton()->text().remove(QLatin1Char('&')) : QString();
            QTest::keyClick(box->windowHandle(), c.key);
        };
        QTimer::singleShot(0, press);
        // Without an installed service the question opens the real QMessageBox. The scripted one
        // is put back straight after the answer, so the next test step finds it again.
        MessageService::SetInstance(nullptr);
        const bool answered = AskQuestionNoByDefault(QStringLiteral("A file with this name already exists. Replace?"));
        MessageService::SetInstance(&messages);
        EXPECT_EQ(answered, c.yes);
        EXPECT_EQ(defaultButton, QStringLiteral("No"));
    }
}

struct Composition {
    const char* name;
    QString text;
    QString detail;
    QString mainInstruction;
    QString explanation;
};

TEST_F(MessagesTest, Composition)
{
    // The first blank line ends the main instruction, and later ones part the paragraphs of the
    // explanation. A part that has no end mark gets a full stop, an empty part stays empty. A
    // detail is joined to an explanation by a blank: "While saving" and "disk full" give "While
    // saving disk full." A main instruction ending in a colon changes the rest: a paragraph of
    // several lines keeps them as a list without a full stop, whereas a single line such as "Row
    // 1: Porridge" still gets one.
    const Composition cases[] = {
        {"full stop added", "Saved", "", "Saved.", ""},
        {"question mark kept", "Saved?", "", "Saved?", ""},
        {"three paragraphs: each kept, with its full stop", "One\r\n\r\nTwo\r\n\r\nThree", "", "One.",
         "Two.\r\n\r\nThree."},
        {"an empty paragraph between two is dropped", "One\r\n\r\nTwo\r\n\r\n\r\n\r\nThree", "", "One.",
         "Two.\r\n\r\nThree."},
        {"detail alone becomes the explanation", "Failed", "disk full", "Failed.", "disk full."},
        {"detail follows the explanation", "Failed\r\n\r\nWhile saving", "disk full", "Failed.",
         "While saving disk full."},
        {"line breaks flattened", "a\r\nb\rc\nd", "", "a b c d.", ""},
        {"empty main instruction", "\r\n\r\nOnly explanation", "", "", "Only explanation."},
        {"blanks trimmed", "  padded  ", "", "padded.", ""},
        {"a blank line of bare line feeds parts paragraphs too", "Unable to import.\n\nThe file is damaged", "",
         "Unable to import.", "The file is damaged."},
        {"a detail's paragraphs stay apart", "Failed", "One\n\nTwo", "Failed.", "One.\r\n\r\nTwo."},
        {"a colon ends the main instruction, no full stop after it", "Two rows name no food:\r\n\r\nRow 1: Porridge",
         "", "Two rows name no food:", "Row 1: Porridge."},
        {"the lines after a colon are a list, one an item, with no full stop",
         "Two rows name no food:\r\n\r\nRow 1: Porridge\r\nRow 4: Toast\r\n\r\nSave them as typed?", "",
         "Two rows name no food:", "Row 1: Porridge\r\nRow 4: Toast\r\n\r\nSave them as typed?"},
        {"a list of bare line feeds, its blanks run together", "Kept as pasted:\n\nrice  cake\nporrige", "",
         "Kept as pasted:", "rice cake\r\nporrige"},
        {"lines after a sentence are flattened", "Saved\r\n\r\nOne\r\nTwo", "", "Saved.", "One Two."},
    };
    for (const auto& c : cases) {
        ShowErrorWithDetail(c.text, QString(), c.detail);
        EXPECT_EQ(messages.Last().mainInstruction, c.mainInstruction) << c.name;
        // The explanations are compared unwrapped. The list ending in "Save them as typed?" is 52
        // characters long with a blank at position 43, yet has no break there, so its overall
        // length does not bring on a wrap.
        EXPECT_EQ(messages.Last().explanation, c.explanation) << c.name;
    }
}

// The trace records a wrapped message with its words apart: the box breaks
// its lines where blanks were.
TEST_F(MessagesTest, TheTraceKeepsTheWordsOfAWrappedMessage)
{
    // The first 39 characters end with "of", so the blank at position 40 is the first to turn into
    // a line break in the box.
    const QString sentence = QStringLiteral("Names longer than the 100 characters of a name: 3 cut; a cut name that "
                                            "would equal another food's ends with its NDB number.");
    ShowInfo(QStringLiteral("Finished importing from sr28-full.\r\n\r\n") + sentence);
    // Asserted first, since the trace check would prove nothing about a message that was not
    // wrapped.
    ASSERT_TRUE(messages.Last().explanation.contains(QLatin1Char('\r'))) << "the box's paragraph is wrapped";
    EXPECT_TRUE(DebugMod::MarkerHistoryText().contains(QStringLiteral("Finished importing from sr28-full./") + sentence))
        << DebugMod::MarkerHistoryText().right(300).toStdString();
}

TEST_F(MessagesTest, ParagraphBreaksAtFirstBlankFromPosition40)
{
    // Positions count from 1, and the carriage return replaces the blank, so the length stays the
    // same. In the last case the blank at 40 breaks and the search goes on at 80: the blanks at 42
    // and 44 are passed over, and the one at 85, after the 40 letters d, breaks next.
    struct Case {
        const char* name;
        QString text;
        QString wrapped;
    } cases[] = {
        {"39 characters never wrap", QString(39, QLatin1Char('x')), QString(39, QLatin1Char('x'))},
        {"blank at 40 breaks", QString(39, QLatin1Char('a')) + QStringLiteral(" b"),
         QString(39, QLatin1Char('a')) + QStringLiteral("\rb")},
        {"blank before 40 ignored", QStringLiteral("aaaa ") + QString(40, QLatin1Char('b')) + QStringLiteral(" c"),
         QStringLiteral("aaaa ") + QString(40, QLatin1Char('b')) + QStringLiteral("\rc")},
        {"next search starts 40 after the break",
         QString(39, QLatin1Char('a')) + QStringLiteral(" b c ") + QString(40, QLatin1Char('d')) + QStringLiteral(" e"),
         QString(39, QLatin1Char('a')) + QStringLiteral("\rb c ") + QString(40, QLatin1Char('d'))
             + QStringLiteral("\re")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapAtBlanks(c.text), c.wrapped) << c.name;
}

TEST_F(MessagesTest, StyleOfEachHelper)
{
    // Used whenever no answer is queued, so the questions below need none of their own.
    messages.SetDefaultAnswer(MsgResult::Yes);
    ShowInfo(QStringLiteral("i"));
    EXPECT_EQ(messages.Last().style, MsgStyle::Information);
    ShowWarning(QStringLiteral("w"));
    EXPECT_EQ(messages.Last().style, MsgStyle::Exclamation);
    ShowError(QStringLiteral("e"));
    EXPECT_EQ(messages.Last().style, MsgStyle::Critical);
    EXPECT_TRUE(AskWarning(QStringLiteral("w?")));
    EXPECT_EQ(messages.Last().style, MsgStyle::Exclamation + MsgStyle::YesNo);
    EXPECT_TRUE(AskYesNoCancelIsYes(QStringLiteral("q")));
    EXPECT_EQ(messages.Last().style, 35);
    // Returns the button itself, where the call before it reduces the answer to true or false.
    EXPECT_EQ(AskYesNoCancel(QStringLiteral("q")), MsgResult::Yes);
    EXPECT_EQ(AskYesNoCancelPlain(QStringLiteral("q")), MsgResult::Yes);
    // The plain variant carries the buttons only, without the question icon.
    EXPECT_EQ(messages.Last().style, MsgStyle::YesNoCancel);
    EXPECT_EQ(messages.Last().title, GetAppTitle());
    // A queued answer goes before the default, so this Retry wins over the Yes set at the top.
    messages.Answer(MsgResult::Retry);
    EXPECT_TRUE(AskRetry(QStringLiteral("r"), QStringLiteral("Caption")));
    EXPECT_EQ(messages.Last().style, MsgStyle::RetryCancel);
    EXPECT_EQ(messages.Last().title, QStringLiteral("Caption"));
}

TEST_F(MessagesTest, SecondProductTitleReplacesTheDefaultName)
{
    SwitchSet switches;
    switches.menuvale = true;
    SwitchFlags::Set(switches);
    // Set together with the switch and before the message: the name is replaced while the text is
    // composed, so "Kalorvane has saved it" is already changed when the service receives it.
    SetProductString(QStringLiteral("MV"));
    ShowInfo(QStringLiteral("Kalorvane has saved it"), QStringLiteral("Kalorvane caption"));
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Menuvale has saved it."));
    // A caller's title is shown unchanged.
    EXPECT_EQ(messages.Last().title, QStringLiteral("Kalorvane caption"));
}

TEST_F(MessagesTest, StressTestShowsOkMessagesInSelfClosingWindowAndAnswersYes)
{
    // From here on a message with only an OK button closes by itself after 2000 ms, so an
    // unattended run is not held up.
    SetStressTestRunning(true);
    ShowError(QStringLiteral("Broken"));
    EXPECT_TRUE(messages.Last().selfClosing);
    EXPECT_EQ(messages.Last().timeoutMs, 2000);
    EXPECT_EQ(messages.Last().title, QString());  // the caption stays as the caller gave it

    // No answer is queued: the yes comes from the stress test itself, and the explanation names it
    // so that a watcher can see which reply was given.
    EXPECT_TRUE(AskQuestion(QStringLiteral("Go on?")));
    EXPECT_TRUE(messages.Last().selfClosing);
    EXPECT_EQ(messages.Last().explanation, QStringLiteral("TEST RESPONSE=YES."));

    // AskWarning is still put as a normal question during a stress test. The scripted No is
    // returned, and the empty queue afterwards shows that this call took it.
    messages.Answer(MsgResult::No);
    EXPECT_FALSE(AskWarning(QStringLiteral("Really?")));
    EXPECT_FALSE(messages.Last().selfClosing);
    EXPECT_EQ(messages.PendingAnswers(), 0);
}

TEST(MessageBoxServiceTest, ShowsTheStandardBoxAndReturnsTheButtonPressed)
{
    TestSupport::ResetRuntime();
    struct Case {
        int style;
        QMessageBox::StandardButton press;
        int result;
    } cases[] = {
        {MsgStyle::Question + MsgStyle::YesNo, QMessageBox::Yes, MsgResult::Yes},
        {MsgStyle::Question + MsgStyle::YesNoCancel, QMessageBox::Cancel, MsgResult::Cancel},
        {MsgStyle::RetryCancel, QMessageBox::Retry, MsgResult::Retry},
        {MsgStyle::Critical, QMessageBox::Ok, MsgResult::OK},
    };
    for (const auto& c : cases) {
        QString shownText;
        // Queued before the blocking call and run by the event loop of the box itself. There the
        // box is the active modal widget and can be read and clicked.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            if (c.press == QMessageBox::Yes)
                TestSupport::SaveScreenshot(box, QStringLiteral("MessageBox"));
            box->button(c.press)->click();
        });
        EXPECT_EQ(ShowMessage(QStringLiteral("Unable to open database: 5\r\n\r\nTry again?"), c.style, QString(),
                              QString()),
                  c.result);
        // The standard box gets bare line feeds: the CR LF pairs of the composed text are gone,
        // and the added full stop is there.
        EXPECT_EQ(shownText, QStringLiteral("Unable to open database: 5.\n\nTry again?"));
    }
}

// The box breaks a long paragraph's lines at its own width, never at the
// 40-character marks, and keeps a blank line between the paragraphs.
TEST(MessageBoxServiceTest, ShowsEachParagraphWholeAndTheParagraphsApart)
{
    TestSupport::ResetRuntime();
    // All three paragraphs are far longer than 40 characters, so a break made by WrapAtBlanks
    // would show up in the compared text. They end in full stops already, which leaves the
    // composed text equal to the input apart from its line ends.
    const QString first = QStringLiteral("New Ingredients have been added: to map each new ingredient to an "
                                         "appropriate food, from the Tools menu click Map Ingredients To Foods.");
    const QString second = QStringLiteral("The bill of materials of \"Cake\" names the component XX9, which is no "
                                          "item of B-Pix: that line was left out.");
    const QString third = QStringLiteral("The B-Pix item P1 \"Cake\" arrived as a document of its own: the "
                                         "database's document \"Cake\" has the same code and was left as it is.");
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        TestSupport::SaveScreenshot(box, QStringLiteral("MessageBoxParagraphs"));
        box->button(QMessageBox::Ok)->click();
    });
    ShowInfo(first + QStringLiteral("\r\n\r\n") + second + QStringLiteral("\r\n\r\n") + third);
    EXPECT_EQ(shownText, first + QStringLiteral("\n\n") + second + QStringLiteral("\n\n") + third);
}

TEST(TestMsgBoxTest, HidesItselfWhenItsTimerTicks)
{
    TestSupport::ResetRuntime();
    TestMsgBox box;
    box.setWindowTitle(QStringLiteral("Stress"));
    box.Message()->setText(QStringLiteral("Closing by itself"));
    box.Timer()->setInterval(50);
    // Started before exec, which blocks, but it can only tick once exec runs the event loop. exec
    // returns because the box hides itself.
    box.Timer()->start();
    QElapsedTimer clock;
    clock.start();
    box.exec();
    EXPECT_FALSE(box.isVisible());
    // A loose upper limit: the interval is 50 ms, and the rest leaves room for a slow machine.
    EXPECT_LT(clock.elapsed(), 5000);
    TestSupport::SaveScreenshot(&box, QStringLiteral("TestMsgBox"));
}

TEST(SplitAtFirstTest, SplitsAtTheFirstSeparatorIgnoringCase)
{
    QString before, after;
    // The capital X matches the x that is asked for. Only this first match is removed; the later x
    // stays in the second part.
    SplitAtFirst(QStringLiteral("aXbxc"), QStringLiteral("x"), before, after);
    EXPECT_EQ(before, QStringLiteral("a"));
    EXPECT_EQ(after, QStringLiteral("bxc"));
    // Without a match the whole text goes to the first part and the second is emptied, so the
    // "bxc" left from the call above does not survive.
    SplitAtFirst(QStringLiteral("abc"), QStringLiteral("x"), before, after);
    EXPECT_EQ(before, QStringLiteral("abc"));
    EXPECT_EQ(after, QString());
}

}  // namespace
