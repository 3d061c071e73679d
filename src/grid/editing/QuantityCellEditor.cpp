#include "grid/editing/QuantityCellEditor.h"

#include "core/GlobalX.h"
#include "grid/editing/FoodItemsAccept.h"
#include "grid/editing/FoodItemsEditorKeys.h"
#include "grid/editing/MeasuresListBox.h"
#include "nutrition/CalcFunctions.h"

#include <QLineEdit>

namespace {

const QString kLeftMeasureReason = QStringLiteral("Choose the measure in the list with the arrow keys.");
const QString kLeftUnitReason =
    QStringLiteral("\"@\" names no single measure of this food: choose one in the list with the arrow keys.");

QString TypedUnit(const QString& text)
{
    QString amount;
    QString measure;
    CalcFunctions::SplitQuantity(text, amount, measure);
    return measure;
}

}  // namespace

QuantityCellEditor::QuantityCellEditor(MeasuresListBox& list, QLineEdit& box) : mList(list), mBox(box) {}

void QuantityCellEditor::Prepare(const QuantityCellDecider::Opening& opening)
{
    mList.SetIsButtonStyle(false);
    mList.SetIsShowPercentOnly(opening.percentOnly);
    mList.SetIsAllowPercents(opening.allowPercents);
    mList.SetIsIncludeCommonMeasures(true);
    mList.SetIsShowCommonMeasuresFirst(opening.commonFirst);
    mList.Setfoodid(opening.foodKey);
    mList.SetFilter(opening.measure);
    if (opening.interview) {
        mList.SetExtraMeasures({});
        mList.SetBareMeasure(QString());
        mList.SetInterviewHighlight([context = opening.context](const QString& filter, const QStringList& shown) {
            return QuantityCellDecider::InterviewHighlight(filter, shown, context);
        });
    } else {
        mList.SetInterviewHighlight({});
        mList.SetExtraMeasures(QuantityEntry::StandardUnits(opening.context.hasDensity));
        mList.SetBareMeasure(QuantityEntry::BareNumberMeasure(opening.context));
    }
    mList.SetPrompt(opening.question);
    mList.SetHowMuchPrompt(opening.question);
    mList.SetHowManyPrompt(opening.shortQuestion);
}

void QuantityCellEditor::Opened(const QuantityCellDecider::Opening& opening, const QString& text)
{
    mList.SetFilter(opening.measure);
    mList.RebuildIfPending();
    if (opening.caretAfterFirst)
        mBox.setCursorPosition(1);
    else
        mBox.setSelection(0, static_cast<int>(text.size()));
}

void QuantityCellEditor::FollowBox() { mList.SetFilter(TypedUnit(mBox.text())); }

void QuantityCellEditor::Typed() { mList.SetIsButtonStyle(false); }

bool QuantityCellEditor::Arrow(bool down)
{
    if (!mList.IsButtonStyle()) {
        mList.RebuildIfPending();
        FoodItemsEditorKeys::StepMeasures({.index = [this] { return mList.ListIndex(); },
                                           .count = [this] { return mList.ListCount(); },
                                           .setIndex = [this](int32_t index) { mList.SetListIndex(index); }},
                                          down);
        return true;
    }
    return FoodItemsEditorKeys::ArrowWaitsForMeasure(mBox.text(), mList.Text());
}

QString QuantityCellEditor::Chosen() const { return mList.isHidden() ? QString() : mList.Text(); }

bool QuantityCellEditor::TakeInterviewMeasure(const QuantityCellDecider& decider, int32_t row) const
{
    // A measure chosen in the list, or a size guide's typed text, is the answer already.
    if (!mList.Guides()->isHidden() || !mList.Text().isEmpty())
        return false;
    const QuantityCellDecider::InterviewTake take = decider.TakeInterviewMeasure(mBox.text(), mList.Shown(), row);
    if (take.listRow >= 0)
        mList.SetListIndex(take.listRow);
    else if (!take.boxText.isEmpty())
        mBox.setText(take.boxText);
    return take.taken;
}

bool QuantityCellEditor::IsWholeMeasure(const QString& shown)
{
    return !FoodItemsAccept::CompletedMeasure(shown, QString()).has_value();
}

QString QuantityCellEditor::LeftAnswerReason() const
{
    const QString unit = TypedUnit(mBox.text()).trimmed();
    return unit.isEmpty() ? kLeftMeasureReason : GlobalX::FormatAt(kLeftUnitReason, unit);
}

bool QuantityCellEditor::CompleteListedMeasure() const
{
    const std::optional<QString> completed = FoodItemsAccept::CompletedMeasure(mList.Text2(), mBox.text());
    if (!completed)
        return false;
    mBox.setText(*completed);
    mBox.deselect();
    mBox.setCursorPosition(static_cast<int>(mBox.text().size()));
    return true;
}

void QuantityCellEditor::ShowInterviewCompletion(const QString& text, const QString& prompt) const
{
    mBox.setText(text);
    mBox.deselect();
    // The caret where the interviewer left off, at the end, as in any box:
    // Home takes it to the front for the amount still to come.
    mBox.setCursorPosition(static_cast<int>(text.size()));
    mList.SetPrompt(prompt);
}
