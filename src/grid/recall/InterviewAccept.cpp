/*
 * Decides what a picked food or a typed quantity leads to: the question to ask, whether the answer
 * counts and what the row's note becomes. A listed food goes through ProbeListedFood, which
 * settles the brand first and then builds one combined question, while a plain word of the list is
 * matched on markers in its text. The rows are read but not written here: a new note travels back
 * in the Answer, and the dialogs are reached through mAsker. The note is worked on in a local
 * copy, so a cancel halfway can still hand back a brand already given.
 */
#include "grid/recall/InterviewAccept.h"

#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewNotes.h"
#include "grid/rows/InterviewProbes.h"
#include "grid/rows/InterviewRows.h"
#include "nutrition/CalcFunctions.h"

#include <utility>

using GlobalX::SameText;

namespace {

const QString kBrandKey = QStringLiteral("BRAND");
const QString kAnythingElseKey = QStringLiteral("ANYTHING_ELSE");
const QString kDontKnow = QStringLiteral("DK");
const QString kNone = QStringLiteral("NA");

QString AnythingElseQuestion(const QString& foodText)
{
    return QStringLiteral("Is there anything else you can tell me about the ") + foodText + QStringLiteral("?");
}

// The key of a combined question grows by a part after "_".
void ExtendKey(QString& key, const QString& part) { key = key.isEmpty() ? part : key + QLatin1Char('_') + part; }

}  // namespace

// Rows and interview are held by reference and must outlive this object. The asker's functions are
// called without a test for empty ones, so each needs a target before its path is reached.
InterviewAccept::InterviewAccept(const FoodItemsModel& rows, const InterviewRows& interview, Asker asker)
    : mRows(rows), mInterview(interview), mAsker(std::move(asker))
{
}

InterviewAccept::Answer InterviewAccept::ProbeFood(int32_t row, const QString& listFoodId,
                                                   const QString& itemText) const
{
    const QString foodText = InterviewProbes::FoodPromptText(mRows.QuickCode(row));
    const bool answerRow = mRows.IsAdditionOrIngredient(row);
    const QString before = mRows.Note(row);
    QString note = before;
    QString question;
    QString key;
    bool ask = false;
    // A brand written before a cancel stays in the note.
    auto answer = [&](bool accepted) {
        Answer result{.accepted = accepted};
        // The note is handed back only when it differs, so a caller can tell an untouched note
        // from one to write.
        if (note != before)
            result.note = note;
        return result;
    };
    // The food's key decides before the text does. Among the texts the order matters too: "Cookie,
    // commercial,other" stops at the commercial branch with the key BRAND2, and ",homemade" counts
    // only on an addition or ingredient row.
    if (!listFoodId.isEmpty()) {
        if (!ProbeListedFood(row, listFoodId, note, question, key, ask))
            return answer(false);
    } else if (itemText.contains(QStringLiteral("commercial"), Qt::CaseInsensitive)) {
        question = QStringLiteral("Do you know the brand or product name? (") + AnythingElseQuestion(foodText) +
                   QLatin1Char(')');
        key = QStringLiteral("BRAND2");
        ask = true;
    } else if (itemText.contains(QStringLiteral(",other"), Qt::CaseInsensitive) ||
               itemText.contains(QStringLiteral(",dk"), Qt::CaseInsensitive)) {
        question = AnythingElseQuestion(foodText) + QLatin1Char(' ') +
                   QStringLiteral("(Brand?, How was it made?, If homemade, what were the ingredients?, Was fat added?)");
        key = kAnythingElseKey;
        ask = true;
    } else if (answerRow && itemText.contains(QStringLiteral(",homemade"), Qt::CaseInsensitive)) {
        question = QStringLiteral("Do you know the ingredients in the ") + foodText + QStringLiteral("?");
        key = QStringLiteral("INGREDIENTS");
        ask = true;
    }

    // The brand is split off so that the test below sees what else the note holds. A note with
    // nothing but a brand, and no question raised, is accepted without a dialog.
    QString rest;
    const QString brand = InterviewNotes::GetField(kBrandKey, note, rest);
    if (rest.trimmed().isEmpty() && !ask)
        return answer(true);
    if (question.isEmpty()) {
        // A note with more than the brand and no rule of its own: the interviewer sees the note again.
        question = AnythingElseQuestion(foodText);
        key = kAnythingElseKey;
    }
    const std::optional<QString> answered = mAsker.askNote(question, note, key, true);
    if (!answered)
        return answer(false);
    // The brand read before the dialog is set again on the returned text, so the dialog's wording
    // does not decide the BRAND field.
    note = InterviewNotes::SetField(kBrandKey, brand, *answered);
    return answer(true);
}

bool InterviewAccept::ProbeListedFood(int32_t row, const QString& listFoodId, QString& note, QString& question,
                                      QString& key, bool& ask) const
{
    const QString code = mRows.QuickCode(row);
    const QString foodText = InterviewProbes::FoodPromptText(code);
    const bool answerRow = mRows.IsAdditionOrIngredient(row);
    const int32_t bits = mAsker.probeBits(listFoodId);
    // The brand has to come first: AskBrand assigns key and ask outright and would overwrite what
    // the other probes had set.
    if ((bits & InterviewProbes::kBrand) && !AskBrand(note, key, ask))
        return false;
    if (bits & InterviewProbes::kAnythingElse) {
        key = kAnythingElseKey;
        ask = true;
    }
    if (bits & InterviewProbes::kHowMade) {
        question += QLatin1Char(' ') + InterviewProbes::Question(InterviewProbes::kHowMade, code, true);
        // This replaces the key, where the two probes below extend it. With all three bits on an
        // addition row the key ends as HOW_MADE_INGREDIENTS_ADDED_FAT.
        key = QStringLiteral("HOW_MADE");
        ask = true;
    }
    if (answerRow && (bits & InterviewProbes::kIngredients)) {
        question += QLatin1Char(' ') + InterviewProbes::Question(InterviewProbes::kIngredients, code, true);
        ExtendKey(key, QStringLiteral("INGREDIENTS"));
        ask = true;
    }
    if (answerRow && (bits & InterviewProbes::kAddedFat)) {
        question += QLatin1Char(' ') + InterviewProbes::Question(InterviewProbes::kAddedFat, code, true);
        ExtendKey(key, QStringLiteral("ADDED_FAT"));
        ask = true;
    }
    question = question.trimmed();
    // Empty when no how-made, ingredients or fat question came up. ask keeps its value: with the
    // brand bit alone and a known brand it is false, and ProbeFood opens the dialog only if the
    // note holds more than the brand.
    if (question.isEmpty()) {
        question = AnythingElseQuestion(foodText);
        key = kAnythingElseKey;
    } else {
        question += QStringLiteral(" (") + AnythingElseQuestion(foodText) + QLatin1Char(')');
    }
    return true;
}

bool InterviewAccept::AskBrand(QString& note, QString& key, bool& ask) const
{
    key = kBrandKey;
    QString rest;
    QString previous = InterviewNotes::GetField(kBrandKey, note, rest);
    if (SameText(previous, kDontKnow))
        previous.clear();
    const std::optional<QString> found = mAsker.findBrand(previous);
    if (!found)
        return false;
    // An empty pick is recorded as DK, unlike a cancel, which leaves the note alone. DK and a
    // brand missing from the list both set ask; a known brand needs no further question.
    const QString brand = found->isEmpty() ? kDontKnow : *found;
    note = InterviewNotes::SetField(kBrandKey, brand, note);
    if (SameText(brand, kDontKnow)) {
        key = kAnythingElseKey;
        ask = true;
    } else {
        ask = !mAsker.knownBrand(brand);
    }
    return true;
}

// A row that does not qualify returns the default Answer, accepted and without a note, so no
// question holds it up. After the dialog the note is given even when its text is unchanged, unlike
// in ProbeFood.
InterviewAccept::Answer InterviewAccept::RecipeShare(int32_t row) const
{
    if (!mInterview.InInterview() || mRows.IsAdditionOrIngredient(row) || !mInterview.NextRowIsIngredient(row))
        return {};
    const std::optional<QString> note = mAsker.askNote(QStringLiteral("How much of the total recipe was that?"),
                                                       mRows.Note(row), QStringLiteral("HOW_MUCH"), false);
    if (!note)
        return {.accepted = false};
    return {.accepted = true, .note = *note};
}

InterviewAccept::QuantityStep InterviewAccept::Quantity(int32_t row, const QString& typed, const QString& shown,
                                                        const QString& listed, bool taken, int32_t listCount) const
{
    QString amount;
    QString measure;
    CalcFunctions::SplitQuantity(typed, amount, measure);
    // Any amount passes this test, as does DK or NA, either as the typed measure or as the measure
    // shown.
    const bool answer = SameText(measure, kDontKnow) || SameText(shown, kNone) || SameText(shown, kDontKnow) ||
                        SameText(measure, kNone) || !amount.isEmpty();
    if (!answer) {
        // A measure's start typed alone: the listed measure it begins takes its place.
        if (!listed.isEmpty() && listed.contains(measure, Qt::CaseInsensitive))
            return {.kind = QuantityStep::Kind::Complete,
                    .editText = listed + QLatin1Char(' '),
                    .prompt = mRows.IsIngredient(row) ? QStringLiteral("How much was used in the recipe?")
                                                      : QStringLiteral("How many did you have?")};
        return {};
    }
    // From here on an empty listed means that a measure was typed. The next check therefore holds
    // back an amount "2" with measure "cu" while five measures are listed and none is picked or
    // taken.
    if (measure.isEmpty() && listed.isEmpty())
        return {};
    // An amount alone while measures are listed and none is picked: the measure is still to come.
    if (!taken && !amount.isEmpty() && listCount >= 1 && listed.isEmpty())
        return {};
    return {.kind = QuantityStep::Kind::Take};
}
