// The messages of a run without windows: written to the console, each
// question answered so that nothing changes.

#include "core/ConsoleMessages.h"

#include "core/GlobalX.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace GlobalX;

// What a stream of a temporary file holds.
QString Written(std::FILE* stream)
{
    // C requires a flush or a repositioning between writing and reading the same stream. The
    // rewind then makes the reading start at the first byte.
    std::fflush(stream);
    std::rewind(stream);
    QByteArray bytes;
    char buffer[512];
    // The loop ends when fread returns 0. A last block shorter than the buffer is added with its
    // real length n.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, stream))
        bytes.append(buffer, static_cast<qsizetype>(n));
    return QString::fromLocal8Bit(bytes);
}

TEST(ConsoleMessages, EveryQuestionTakesTheAnswerThatChangesNothing)
{
    struct Case {
        const char* box;
        int style;
        int answer;
    };
    // The style is a sum, so the set of buttons has to be separated from the icon before an answer
    // is picked: YesNoCancel plus Question still gives Cancel. Cancel is taken where the box has
    // it, otherwise No or Abort, and OK only where there is no other button.
    const Case cases[] = {
        {"OK only", MsgStyle::OKOnly + MsgStyle::Critical, MsgResult::OK},
        {"OK, Cancel", MsgStyle::OKCancel, MsgResult::Cancel},
        {"Abort, Retry, Ignore", MsgStyle::AbortRetryIgnore, MsgResult::Abort},
        {"Yes, No, Cancel", MsgStyle::YesNoCancel + MsgStyle::Question, MsgResult::Cancel},
        {"Yes, No: the repair question", MsgStyle::YesNo + MsgStyle::Question, MsgResult::No},
        {"Yes, No with Yes the box's default", MsgStyle::YesNo + 256, MsgResult::No},
        {"Retry, Cancel", MsgStyle::RetryCancel, MsgResult::Cancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsoleMessages::UnattendedAnswer(c.style), c.answer) << c.box;
}

TEST(ConsoleMessages, TheScopeSendsEveryMessageToTheStreamAndPutsTheServiceBack)
{
    TestSupport::ResetRuntime();
    // This service must be in place before the scope opens, because it is the one the scope has to
    // restore.
    ScriptedMessages scripted;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    {
        // The inner block ends the scope, so the service is put back before the checks below run.
        const ConsoleMessagesScope console(stream);
        EXPECT_FALSE(AskQuestion(QStringLiteral("Unable to open database\r\n\r\nAttempt to recover database?")));
        ShowError(QStringLiteral("Unable to open C:\\data\\x.kvb (3343)"));
    }
    EXPECT_EQ(scripted.Count(), 0) << "no box was asked for";
    // The text is read before fclose, since a file from tmpfile is deleted when it is closed.
    const QString written = Written(stream);
    std::fclose(stream);
    // Line ends are written as a plain \n, and the first line, which had no closing mark, gets a
    // full stop. The question keeps its own mark.
    EXPECT_TRUE(written.startsWith(QStringLiteral("Kalorvane: Unable to open database.\n\nAttempt to recover database?\n")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Kalorvane: Unable to open C:\\data\\x.kvb (3343).\n")))
        << written.toStdString();

    ShowInfo(QStringLiteral("After the scope"));
    EXPECT_EQ(scripted.Count(), 1) << "the service before is back";
}

}  // namespace
