/*
 * Turns a node's answers into its caption and back, and copies a node's data. QuantifiedName
 * writes the frequency and the quantity in brackets after the name, and ReadCaption takes such a
 * caption apart again. Both use the same opening and separator constants, so the form of a caption
 * has to change in both directions at once.
 */
#include "interview/CheckListNode.h"

#include <QRegularExpression>
#include <QStringList>

std::shared_ptr<CheckListNode> CheckListNode::Copy() const
{
    auto copy = std::make_shared<CheckListNode>();
    copy->NodeID = NodeID;
    copy->AdditionsID = AdditionsID;
    copy->Qty = Qty;
    copy->Fq = Fq;
    copy->FullName = FullName;
    copy->ShortName = ShortName;
    copy->IsPass1CutoffNode = IsPass1CutoffNode;
    copy->IsFoodNode = IsFoodNode;
    return copy;
}

namespace {

const QString kAnswersOpen = QStringLiteral(" [");
const QString kAnswersSeparator = QStringLiteral(", ");
const QString kAdditionPrefix = QStringLiteral("with ");

// A frequency code ("3W", "1D", "0") or an addition's share ("75%").
bool IsFrequencyCode(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("^(\\d+[DWFM]|0|\\d+%)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return code.match(text).hasMatch();
}

}  // namespace

QString CheckListNode::QuantifiedName() const
{
    QStringList answers;
    for (const QString& answer : {Fq, Qty})
        if (!answer.isEmpty())
            answers.append(answer);
    if (answers.isEmpty())
        return FullName;
    return FullName + kAnswersOpen + answers.join(kAnswersSeparator) + QLatin1Char(']');
}

void CheckListNode::ReadCaption(const QString& caption, const QString& name)
{
    Fq.clear();
    Qty.clear();
    FullName = name.isEmpty() && caption.startsWith(kAdditionPrefix) ? caption.mid(kAdditionPrefix.size()) : caption;
    int32_t open = -1;
    if (!name.isEmpty())
        open = caption.startsWith(name + kAnswersOpen) ? static_cast<int32_t>(name.size()) : -1;
    else
        open = static_cast<int32_t>(caption.lastIndexOf(kAnswersOpen));
    if (open < 0 || !caption.endsWith(QLatin1Char(']'))) {
        if (!name.isEmpty())
            FullName = name;
        return;
    }
    FullName = caption.left(open);
    // From "Toast [3W, 2 slices]" this leaves "3W, 2 slices": the opening is two characters long
    // and the closing bracket is one.
    const QString answers = caption.mid(open + kAnswersOpen.size()).chopped(1);
    const qsizetype separator = answers.indexOf(kAnswersSeparator);
    if (separator >= 0) {
        Fq = answers.left(separator);
        Qty = answers.mid(separator + kAnswersSeparator.size());
    } else if (IsFrequencyCode(answers)) {
        Fq = answers;
    } else {
        // A single answer is told by its form: "3W" was a frequency, "2 slices" is a quantity.
        Qty = answers;
    }
}
