#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/DeferredMessages.h"
#include "core/MessageService.h"
#include "core/Switches.h"

namespace GlobalX {

namespace {

const QString kBlankLine = QStringLiteral("\r\n\r\n");
constexpr int kStressWindowMs = 2000;
constexpr int kWrapColumn = 40;

bool EndsInStop(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('?'));
}

// A text that introduces what follows it ("...these rows:") takes no full
// stop, and the paragraph after it is a list.
bool EndsInColon(const QString& text) { return text.trimmed().endsWith(QLatin1Char(':')); }

// The lines of a paragraph, each with its blanks run together.
QStringList LinesOf(const QString& paragraph)
{
    QString text = paragraph;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString item = line.simplified();
        if (!item.isEmpty())
            lines << item;
    }
    return lines;
}

// A paragraph of several lines after one that ends in a colon is a list:
// it keeps its lines, one an item, and takes no full stop.
bool IsList(const QString& paragraph, const QString& before)
{
    return EndsInColon(before) && LinesOf(paragraph).size() > 1;
}

QString WithFullStop(const QString& text)
{
    if (text.isEmpty() || EndsInStop(text) || EndsInColon(text))
        return text;
    return text + QLatin1Char('.');
}

// A caller's line breaks never reach the box: the wrapping is ours alone.
QString Flatten(const QString& text, int doubleBlankPasses)
{
    QString out = ReplaceText(text, QStringLiteral("\r\n"), QStringLiteral(" "));
    out = ReplaceText(out, QStringLiteral("\r"), QStringLiteral(" "));
    out = ReplaceText(out, QStringLiteral("\n"), QStringLiteral(" "));
    for (int i = 0; i < doubleBlankPasses; ++i)
        out = ReplaceText(out, QStringLiteral("  "), QStringLiteral(" "));
    return out;
}

// A blank line parts paragraphs however the caller ends its lines.
QString WithBlankLines(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\n"), kBlankLine);
    return out;
}

}  // namespace

void SplitAtFirst(const QString& text, const QString& separator, QString& before, QString& after)
{
    const int at = separator.isEmpty() ? -1 : text.indexOf(separator, 0, Qt::CaseInsensitive);
    if (at < 0) {
        before = text;
        after.clear();
        return;
    }
    const QString whole = text;  // text may alias before or after
    before = whole.left(at);
    after = whole.mid(at + separator.size());
}

QString WrapAtBlanks(const QString& text)
{
    QString out = text;
    int at = out.indexOf(QLatin1Char(' '), kWrapColumn - 1);
    while (at >= 0) {
        out[at] = QLatin1Char('\r');
        at = out.indexOf(QLatin1Char(' '), at + kWrapColumn);
    }
    return out;
}

int ShowMessageBox(const QString& mainInstruction, int style, const QString& title,
                   const QString& explanation)
{
    MessageRequest request;
    request.mainInstruction = WrapAtBlanks(Flatten(SubstituteProductName(mainInstruction), 1));
    // An explanation of several paragraphs (a report's notes) keeps them,
    // each flattened and wrapped on its own.
    QStringList paragraphs;
    QString before = mainInstruction;
    for (const QString& paragraph : WithBlankLines(SubstituteProductName(explanation)).split(kBlankLine)) {
        QString text;
        if (IsList(paragraph, before)) {
            QStringList items;
            for (const QString& line : LinesOf(paragraph))
                items << WrapAtBlanks(line);
            text = items.join(kCrLf);
        } else {
            text = WrapAtBlanks(Flatten(paragraph, 3).trimmed());
        }
        if (!text.isEmpty()) {
            paragraphs << text;
            before = paragraph;
        }
    }
    request.explanation = paragraphs.join(kBlankLine);
    request.text = request.explanation.isEmpty()
                       ? request.mainInstruction
                       : request.mainInstruction + kBlankLine + request.explanation;
    request.style = style;

    int result = MsgResult::None;
    const bool okOnly = (style & MsgStyle::ButtonMask) == MsgStyle::OKOnly;
    const bool selfClosing = okOnly && StressTestRunning();
    request.title = selfClosing || !title.isEmpty() ? title : GetAppTitle();
    // A message that asks nothing waits for an open transaction to end.
    if (okOnly && DeferredMessages::Hold(request, selfClosing, kStressWindowMs))
        result = selfClosing ? MsgResult::None : MsgResult::OK;
    else if (!selfClosing)
        result = MessageService::Instance().Show(request);
    else
        MessageService::Instance().ShowSelfClosing(request, kStressWindowMs);
    // The trace keeps the words: a wrap's carriage return reads as the blank it was.
    DebugMod::MarkLineText(1110101, ReplaceText(ReplaceText(request.text, kBlankLine, QStringLiteral("/")),
                                                QStringLiteral("\r"), QStringLiteral(" ")));
    return result;
}

int ShowMessage(const QString& text, int style, const QString& title, const QString& detail)
{
    QString mainInstruction;
    QString explanation;
    SplitAtFirst(WithBlankLines(SubstituteProductName(text)), kBlankLine, mainInstruction, explanation);
    mainInstruction = mainInstruction.trimmed();
    explanation = explanation.trimmed();
    if (!detail.isEmpty())
        explanation = explanation.isEmpty() ? WithBlankLines(detail) : explanation + QLatin1Char(' ') + WithBlankLines(detail);
    QStringList paragraphs = explanation.split(kBlankLine);
    QString before = mainInstruction;
    for (QString& paragraph : paragraphs) {
        const QString given = paragraph;
        paragraph = IsList(paragraph, before) ? paragraph.trimmed() : WithFullStop(paragraph.trimmed());
        before = given;
    }
    return ShowMessageBox(WithFullStop(mainInstruction), style, title, paragraphs.join(kBlankLine));
}

void ShowInfo(const QString& text, const QString& title)
{
    DebugMod::MarkLine(1110201);
    ShowMessage(text, MsgStyle::Information, title, QString());
}

void ShowWarning(const QString& text, const QString& title)
{
    DebugMod::Proc trace(1110300);
    ShowMessage(text, MsgStyle::Exclamation, title, QString());
}

void ShowError(const QString& text, const QString& title)
{
    DebugMod::MarkLine(1110401);
    ShowMessage(text, MsgStyle::Critical, title, QString());
}

void ShowErrorWithDetail(const QString& text, const QString& title, const QString& detail)
{
    ShowMessage(text, MsgStyle::Critical, title, detail);
}

bool AskQuestion(const QString& text, const QString& title, bool withCancel)
{
    DebugMod::Proc trace(1110600);
    if (StressTestRunning()) {
        ShowInfo(text + kBlankLine + QStringLiteral("TEST RESPONSE=YES"), title);
        return true;
    }
    const int buttons = withCancel ? MsgStyle::YesNoCancel : MsgStyle::YesNo;
    return ShowMessage(text, MsgStyle::Question + buttons, title, QString()) == MsgResult::Yes;
}

bool AskQuestionNoByDefault(const QString& text, const QString& title)
{
    DebugMod::Proc trace(1110650);
    if (StressTestRunning()) {
        ShowInfo(text + kBlankLine + QStringLiteral("TEST RESPONSE=YES"), title);
        return true;
    }
    return ShowMessage(text, MsgStyle::Question + MsgStyle::YesNo + MsgStyle::DefaultButton2, title, QString()) ==
           MsgResult::Yes;
}

bool AskWarning(const QString& text, const QString& title, bool withCancel)
{
    DebugMod::Proc trace(1110700);
    const int buttons = withCancel ? MsgStyle::YesNoCancel : MsgStyle::YesNo;
    return ShowMessage(text, MsgStyle::Exclamation + buttons, title, QString()) == MsgResult::Yes;
}

bool AskYesNoCancelIsYes(const QString& text, const QString& title)
{
    DebugMod::Proc trace(1110800);
    return ShowMessage(text, MsgStyle::Question + MsgStyle::YesNoCancel, title, QString())
           == MsgResult::Yes;
}

int AskYesNoCancel(const QString& text, const QString& title)
{
    DebugMod::Proc trace(1110900);
    return ShowMessage(text, MsgStyle::Question + MsgStyle::YesNoCancel, title, QString());
}

int AskYesNoCancelPlain(const QString& text)
{
    DebugMod::Proc trace(1111000);
    return ShowMessage(text, MsgStyle::YesNoCancel, QString(), QString());
}

bool AskRetry(const QString& text, const QString& title, const QString& detail)
{
    DebugMod::Proc trace(1111100);
    return ShowMessage(text, MsgStyle::RetryCancel, title, detail) == MsgResult::Retry;
}

}  // namespace GlobalX
