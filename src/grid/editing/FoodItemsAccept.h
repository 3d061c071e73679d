#pragma once
// What accepting an entry in the food-items grid does, with no window:
// which step takes the entry by the cell and the open lists (the food
// list's pick, the measure list's, the interview's quick list, a quantity
// held for its measure, or the plain commit), what Enter on the food list's
// line does, a listed measure still to be completed, the food list's "Same As Above" and "Same As Below" and the
// rows they copy, and the Food cell that opens for its food to be picked.
// The window opens, commits and moves what these say.

#include <QString>

#include <cstdint>
#include <optional>

class FoodItemsModel;

class FoodItemsAccept
{
public:
    enum class Step {
        // The food list's pick goes into the row.
        FoodList,
        // The measure list's pick goes into the quantity.
        MeasureList,
        // The interview's quick list takes the item and opens the next row.
        QuickList,
        // A quantity typed without a measure waits for one.
        HoldQuantity,
        // The entry commits and the cursor moves on.
        Commit,
    };
    struct OpenEditors {
        bool foodList = false;
        bool measuresList = false;
        // The cell's edit is open (not only the box shown).
        bool edit = false;
    };
    // The food list's commands.
    enum class ListCommand { None, SameAsAbove, SameAsBelow };
    // What the food list's line under the cursor stands for.
    struct FoodListLine {
        bool wizard = false;
        // The line's index in the list; 0 is its heading.
        int32_t index = 0;
        bool hasFoodKey = false;
        // A line of the list's own kind (-1) rather than a food.
        bool listOwn = false;
    };
    enum class Pick {
        // The wizard opens; the food it gives commits, none keeps the box open.
        Wizard,
        // The box stays open for a food to be picked.
        Hold,
        // The entry commits as typed and the cursor moves on.
        CommitTyped,
        // A line of the list's own: Same As Above or Below, or a word it offers.
        Command,
        // The food goes into the row (an interview asks its questions first).
        Food,
    };

    explicit FoodItemsAccept(const FoodItemsModel& rows);

    static Step ForEntry(int32_t col, bool interview, OpenEditors open);
    // After a plain commit the interview goes to its next cell, but for a day.
    static bool GoesToNextInterviewCell(int32_t col, bool interview);
    // A listed measure ending in an ellipsis is only the start of one: the
    // text that takes its place, the typed amount kept; nothing for a whole measure.
    static std::optional<QString> CompletedMeasure(const QString& shown, const QString& typed);
    // Enter on the food list's line; devEnv: the developer switch is on.
    static Pick ForFoodListLine(FoodListLine line, bool interview, bool devEnv);
    static ListCommand ListCommandOf(const QString& text);
    // The undo step's name of a Same As command.
    static QString ListCommandName(ListCommand command);

    // The last row of the food at row with its ingredients and additions below it.
    int32_t FoodGroupEnd(int32_t row) const;
    // The rows a Same As command on row copies: the food it finds above (or
    // below) under row's quick code, with its ingredients and additions. The
    // food list offers the command only when there is such a food.
    struct CopiedRows {
        int32_t first = -1;
        int32_t last = -1;
    };
    CopiedRows SameAsRows(int32_t row, ListCommand command) const;
    // The Food cell of a described item without a food key opens for the food to be picked.
    bool OpensFoodPick(int32_t row, int32_t col) const;

private:
    const FoodItemsModel& mRows;
};
