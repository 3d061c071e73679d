#pragma once
// What a recall interview makes of an answer, with no window: the food
// picked for a row brings the questions its food source asks of it (the
// brand, how it was made, the ingredients, added fat, anything else) and
// the row's note takes the answers; a food with ingredients below it asks
// its share of the recipe; a typed amount is an answer only with a measure
// or a word for none. The window opens the dialogs the asker stands for
// and writes the note and the cursor this class decides on.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class FoodItemsModel;
class InterviewRows;

class InterviewAccept
{
public:
    // The dialogs behind the questions, and the food source's knowledge.
    struct Asker {
        // The probe bits a food source keeps for the food.
        std::function<int32_t(const QString& foodKey)> probeBits;
        // The brand picked, starting from previous; empty for none or no
        // finder, nothing when the finder was cancelled.
        std::function<std::optional<QString>(const QString& previous)> findBrand;
        // The brand is one the brands list holds.
        std::function<bool(const QString& brand)> knownBrand;
        // The verbatim dialog over the note, the key's line to answer;
        // nothing when it was cancelled.
        std::function<std::optional<QString>(const QString& question, const QString& note, const QString& key,
                                             bool responseRequired)>
            askNote;
    };

    // The outcome of a question: accepted false keeps the editor open; a
    // note is the row's new note, given also when a later question was
    // cancelled after an earlier answer went into it.
    struct Answer {
        bool accepted = true;
        std::optional<QString> note;
    };

    // What a quantity typed in an interview does.
    struct QuantityStep {
        enum class Kind {
            // Not yet an answer: the editor stays as it is.
            Wait,
            // The listed measure completes the text; the editor stays with a new prompt.
            Complete,
            // The answer is taken.
            Take,
        };
        Kind kind = Kind::Wait;
        QString editText;
        QString prompt;
    };

    InterviewAccept(const FoodItemsModel& rows, const InterviewRows& interview, Asker asker);

    // The food chosen for the row in the food list (its key, empty for a
    // word of the list) and the list's text: the questions it brings.
    Answer ProbeFood(int32_t row, const QString& listFoodId, const QString& itemText) const;
    // A food row with ingredients below asks how much of the recipe it was.
    Answer RecipeShare(int32_t row) const;
    // The typed quantity against the measure shown and listed; taken: the
    // measures list took a measure into the text; listCount: measures listed.
    QuantityStep Quantity(int32_t row, const QString& typed, const QString& shown, const QString& listed, bool taken,
                          int32_t listCount) const;

private:
    // The question and its key a listed food brings, the brand asked first
    // (into note); false when the brand finder was cancelled.
    bool ProbeListedFood(int32_t row, const QString& listFoodId, QString& note, QString& question, QString& key,
                         bool& ask) const;
    bool AskBrand(QString& note, QString& key, bool& ask) const;

    const FoodItemsModel& mRows;
    const InterviewRows& mInterview;
    Asker mAsker;
};
