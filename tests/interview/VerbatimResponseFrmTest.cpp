// The verbatim dialog: the asked item's answer selected, Close waiting for
// text when an answer is required, the keys that close it, and the note the
// interview gets back through it.

#include "interview/VerbatimResponseFrm.h"

#include "core/SettingsStore.h"
#include "grid/window/FooditemsArray.h"
#include "support/LayoutCheck.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// One item to a line, as name, colon and answer, each line ended by CR LF. "ANYTHING_ELSE:" has 14
// characters, so the first answer starts at position 14, the start passed to Init below.
const QString kTwoItems = QStringLiteral("ANYTHING_ELSE:toasted\r\nHOW_MUCH:half\r\n");

class VerbatimResponseFrmTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        // Done after each test, though only the last one registers the dialog, so that no test
        // leaves it behind for another.
        VerbatimDialog::Register(nullptr);
        TestSupport::ResetRuntime();
    }

    TestSupport::TempSettings settings;
};

TEST_F(VerbatimResponseFrmTest, TheAskedAnswerIsSelected)
{
    VerbatimResponseFrm dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verbatim Response"));
    // Cancelled is the state from the start, so only an accepted answer clears it.
    EXPECT_TRUE(dialog.IsCancelled());
    dialog.Init(kTwoItems, 14, true);
    dialog.SetPrompt(QStringLiteral("What else can you tell me about the toast?"));
    const QTextCursor cursor = dialog.VerbatimResponse()->textCursor();
    EXPECT_EQ(cursor.selectionStart(), 14);
    // The selection runs from the start position to the end of that line and leaves the second
    // item out.
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("toasted"));
    // The edit holds a line break as one character, yet Response gives the text back with CR LF.
    EXPECT_EQ(dialog.Response(), kTwoItems);
    EXPECT_TRUE(dialog.OKCmd()->isEnabled());
    dialog.show();
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("VerbatimResponseFrm"));
    // The hint beside the buttons reads whole: it was cut to "...to clos".
    const auto* hint = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Press Ctrl + Enter to close."));
    EXPECT_GE(hint->width(), hint->sizeHint().width());
    EXPECT_LE(hint->geometry().right(), dialog.OKCmd()->geometry().left()) << "the hint stays left of Close";
    EXPECT_TRUE(TestSupport::LayoutFaults(&dialog).isEmpty()) << TestSupport::DescribeFaults(&dialog, TestSupport::LayoutFaults(&dialog)).toStdString();
}

TEST_F(VerbatimResponseFrmTest, NothingIsSelectedOnALastLineOrBeforeALineBreak)
{
    VerbatimResponseFrm dialog;
    // "BRAND:DK" is 8 characters, CR LF makes 10 and "HOW_MADE:" 19, so the start is the end of
    // the text. In the edit the break counts as one, so the caret stands at 18.
    dialog.Init(QStringLiteral("BRAND:DK\r\nHOW_MADE:"), 19, false);
    EXPECT_EQ(dialog.VerbatimResponse()->textCursor().selectedText(), QString());
    EXPECT_EQ(dialog.VerbatimResponse()->textCursor().position(), 18);
    // Here the line break follows the colon at once: the answer is empty although another line
    // follows.
    dialog.Init(QStringLiteral("HOW_MADE:\r\n"), 9, false);
    EXPECT_EQ(dialog.VerbatimResponse()->textCursor().selectedText(), QString());
}

TEST_F(VerbatimResponseFrmTest, ARequiredAnswerNeedsTextBeforeClose)
{
    VerbatimResponseFrm dialog;
    // Line breaks alone don't count as an answer, so Close stays disabled.
    dialog.Init(QStringLiteral("\r\n\r\n"), 1, true);
    dialog.show();
    EXPECT_FALSE(dialog.OKCmd()->isEnabled());
    // The key obeys the same rule as the button: while Close is disabled, Ctrl+Enter leaves the
    // dialog open.
    QTest::keyClick(dialog.VerbatimResponse(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.IsCancelled());

    QTest::keyClicks(dialog.VerbatimResponse(), QStringLiteral("toasted"));
    EXPECT_TRUE(dialog.OKCmd()->isEnabled());
    // Shift held as well makes no difference to the closing key.
    QTest::keyClick(dialog.VerbatimResponse(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsCancelled());

    VerbatimResponseFrm optional;
    // With no answer required, Close stays enabled even when the text is cleared.
    optional.Init(QStringLiteral("X:"), 2, false);
    optional.VerbatimResponse()->clear();
    EXPECT_TRUE(optional.OKCmd()->isEnabled());
}

TEST_F(VerbatimResponseFrmTest, EscapeCancelsAndEmptiesTheAnswer)
{
    VerbatimResponseFrm dialog;
    dialog.Init(kTwoItems, 14, false);
    dialog.show();
    QTest::keyClick(dialog.VerbatimResponse(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.IsCancelled());
    // Escape drops the text too, so an empty response can't be told from an empty answer without
    // IsCancelled.
    EXPECT_EQ(dialog.Response(), QString());
}

TEST_F(VerbatimResponseFrmTest, ALongPromptPushesTheAnswerDown)
{
    VerbatimResponseFrm dialog;
    // Taken before any prompt is set: the bottom edge must stay while the top moves down, so a
    // long prompt makes the answer box lower in height.
    const int bottom = dialog.VerbatimResponse()->geometry().bottom();
    dialog.SetPrompt(QStringLiteral("Short?"));
    const int shortTop = dialog.VerbatimResponse()->y();
    // Every tenth x becomes a blank, which gives 40 words of nine letters that can wrap over
    // several lines.
    dialog.SetPrompt(QString(400, QLatin1Char('x')).replace(QStringLiteral("xxxxxxxxxx"), QStringLiteral("xxxxxxxxx ")));
    EXPECT_GT(dialog.VerbatimResponse()->y(), shortTop);
    EXPECT_NEAR(dialog.VerbatimResponse()->geometry().bottom(), bottom, 1);
}

TEST_F(VerbatimResponseFrmTest, TheInterviewGetsItsNoteBackThroughTheDialog)
{
    VerbatimResponseFrm::Register();
    FooditemsArray grid;
    grid.UserControl_ReadProperties({});
    QString seen;
    int selected = -1;
    // Queued before the call, because AskVerbatimNote returns only once the dialog is closed; the
    // timer fires in the dialog's own event loop and presses Close there.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<VerbatimResponseFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = dialog->Response();
        selected = static_cast<int>(dialog->VerbatimResponse()->textCursor().selectedText().size());
        QTest::mouseClick(dialog->OKCmd(), Qt::LeftButton);
    });
    // Starts as true so that the check below shows the call clearing it.
    bool cancelled = true;
    const QString note = grid.AskVerbatimNote(QStringLiteral("Anything else?"),
                                              QStringLiteral("ANYTHING_ELSE:toasted; HOW_MUCH:half"),
                                              QStringLiteral("ANYTHING_ELSE"), false, cancelled);
    // The grid parts its items by "; " while the dialog shows them on lines; the note is converted
    // on the way in and back on the way out.
    EXPECT_EQ(seen, kTwoItems);
    EXPECT_EQ(selected, 7);
    EXPECT_FALSE(cancelled);
    // The way back ends each item with "; ", so the note gains one after "half" although nothing
    // was edited.
    EXPECT_EQ(note, QStringLiteral("ANYTHING_ELSE:toasted; HOW_MUCH:half; "));

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<VerbatimResponseFrm*>(QApplication::activeModalWidget()))
            QTest::mouseClick(dialog->CancelCmd(), Qt::LeftButton);
    });
    // On Cancel the note comes back exactly as given, with its outer blanks and no added "; ", and
    // not as the dialog's emptied text.
    EXPECT_EQ(grid.AskVerbatimNote(QString(), QStringLiteral(" X:1 "), QStringLiteral("X"), false, cancelled),
              QStringLiteral(" X:1 "));
    EXPECT_TRUE(cancelled);
}

}  // namespace
