#pragma once
// The reviewer's marks on the food records of a post-interview processing
// database, with no window: a row's note carries "$$ok" once its warnings
// are seen as resolved and "$$resolve" while it needs a follow-up. This
// says what the review items of the Edit menu offer for the cursor row and
// what each toggle writes into the notes; the window sets the items and
// writes the notes.

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class FoodItemsModel;

class ReviewMarks
{
public:
    struct MenuState {
        // A warning on the cursor cell to resolve.
        bool resolveEnabled = false;
        // Resolved may be marked on a row with warnings, and unmarked where it is.
        bool resolvedEnabled = false;
        bool resolvedChecked = false;
        bool followUpChecked = false;
    };
    // A row's new note.
    using NoteChange = std::pair<int32_t, QString>;

    // warningFlags: the warning bits of a cell, 0 for none.
    ReviewMarks(const FoodItemsModel& rows, std::function<int32_t(int32_t row, int32_t col)> warningFlags);

    MenuState Menu(int32_t row, int32_t col) const;
    // The row's note with its resolved mark turned over.
    QString ToggledResolved(int32_t row) const;
    // The rows from cursor to other follow the cursor row: all lose the
    // follow-up mark when it has one, else all gain it; the notes that change.
    std::vector<NoteChange> ToggledFollowUp(int32_t cursor, int32_t other) const;

private:
    const FoodItemsModel& mRows;
    std::function<int32_t(int32_t row, int32_t col)> mWarningFlags;
};
