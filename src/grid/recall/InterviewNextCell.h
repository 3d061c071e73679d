#pragma once
// Where a recall interview goes after each answer, with no window: the one
// cell that needs something next (a time, a meal question, a food, a
// quantity or the answer line of a food's probe), so that the interviewer
// never decides where to type, and the meal flags that follow from what is
// left to ask in a meal. It reads the rows and the interview's flags and
// writes only the flags; the window moves its cursor where it says.

#include <cstdint>

class FoodItemsModel;
class InterviewRows;

class InterviewNextCell
{
public:
    // A cell of the rows; insert: an empty row opens at row first.
    struct Target {
        int32_t row = -1;
        int32_t col = -1;
        bool insert = false;
        bool found = false;
    };
    // What the interview does after an answer.
    struct Step {
        enum class Kind {
            // The cursor goes to the target cell, opening its edit in the Food or Quantity column.
            Cell,
            // The cursor only goes to the target (a quick list, or the final question below the rows).
            Place,
            // The cursor stays.
            Stay,
        };
        Kind kind = Kind::Stay;
        Target target;
        // The pass the interview moves to first; 0 keeps the pass.
        int32_t pass = 0;
        // The cell's edit opens as the cursor reaches it: a food or a
        // quantity is typed at once; any other cell only takes the cursor.
        bool OpensEdit() const;
    };

    InterviewNextCell(const FoodItemsModel& rows, InterviewRows& interview);

    // The step after an answer on startRow, by the pass and the rows.
    Step Next(int32_t startRow) const;
    // The next cell to fill in the meal of row (a data row); skipMealQuestions
    // leaves the meal's own questions out.
    Target InMeal(int32_t row, bool skipMealQuestions) const;
    // The next cell of the first meal from startRow on that has one.
    Target FromRow(int32_t startRow) const;
    Target InRow(int32_t row) const;
    // The next cell of a food with its ingredients and additions.
    Target InFoodGroup(int32_t row) const;
    // A food row whose ingredients below still want a cell: its own quantity waits.
    bool IngredientNeedsCell(int32_t row) const;
    // Clears the after-last-meal question of the row's meal and sets its
    // review when nothing in the meal is left to ask; only in an interview.
    void UpdateMealFlags(int32_t row) const;
    // After an entry on row was committed in an interview: the meal's flags
    // brought up to date, and the pass the interview goes back to (the
    // detail pass, from a later one, as the entry may need its questions);
    // 0 to keep the pass.
    int32_t AfterCommit(int32_t row) const;
    bool IsMealComplete(int32_t row) const;
    // Nothing is left to ask from row 1 on.
    bool IsInterviewComplete() const;

private:
    const FoodItemsModel& mRows;
    InterviewRows& mInterview;
};
