#pragma once
// The review after an interview: FoodItemsReviewWarnings, the rules each row
// is checked against; ReviewMarks, the reviewer's marks in the notes.
//
// The review of a finished interview, with no window: every row is checked
// against the rules a reviewer relies on (notes that point at other rows,
// ingredients where none belong, recipes without their ingredients, a food
// twice in one recipe, quick-list entries that hold two foods, a few foods
// that need a second look), and each cell keeps the bits of the rules it
// breaks. The window paints the cells and tells the cursor cell's warnings.

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class FoodItemsModel;

class FoodItemsReviewWarnings
{
public:
    static constexpr int32_t kKeyword = 1;
    static constexpr int32_t kNoteWithoutFood = 2;
    static constexpr int32_t kIngredientsNotExpected = 4;
    static constexpr int32_t kIngredientsExpected = 16;
    static constexpr int32_t kPercentWithoutIngredients = 32;
    static constexpr int32_t kIngredientAfterAddition = 64;
    static constexpr int32_t kNoParentFood = 128;
    static constexpr int32_t kTwoFoods = 256;
    static constexpr int32_t kMaybeAddition = 512;
    static constexpr int32_t kDuplicate = 2048;
    static constexpr int32_t kDoubleUp = 4096;
    static constexpr int32_t kSpecialCase = 8192;

    // The probe bits of the food of a key (0 for none).
    using ProbeBits = std::function<int32_t(const QString& foodKey)>;
    // The marks of a row's note.
    struct RowMarks {
        bool followUp = false;
        bool resolved = false;
    };
    // The columns whose cells carry warnings, in the order they are painted.
    static const std::vector<int32_t>& WarnedColumns();

    // Every data row checked; the warnings of an earlier check go.
    void Check(const FoodItemsModel& rows, const ProbeBits& probes);
    // A check has run.
    bool HasChecked() const { return mCells.has_value(); }
    // 0 when the cell has none or no check has run.
    int32_t Flags(int32_t row, int32_t col) const;
    void Add(int32_t row, int32_t col, int32_t bits);
    static RowMarks MarksOf(const FoodItemsModel& rows, int32_t row);
    // The cell with a warning after (row, col), reading on from the
    // Description column of each next row to the Note column; none when
    // there is no other.
    std::optional<std::pair<int32_t, int32_t>> NextAfter(int32_t row, int32_t col, int32_t rowCount) const;

    // The texts of the bits, in the order the information box lists them, joined by "; ".
    static QString Texts(int32_t bits);
    // The cell's warnings and the food's questions for the information box;
    // empty when neither. warning: the cell has a warning.
    QString CellInfo(int32_t row, int32_t col, const QString& questions, bool& warning) const;
    // The probe names of probe bits, as "Added_fat, How_made, Anything_Added"
    // (the last for a food row of the quick list).
    static QString ProbeListText(const FoodItemsModel& rows, int32_t row, int32_t bits);
    // One of the "|"-separated words stands in the text as a whole word.
    static bool ContainsAnyWord(const QString& text, const QString& words);
    static bool HasAllFlags(int32_t flags, int32_t flag) { return (flag & flags) == flag; }

private:
    void CheckRow(const FoodItemsModel& rows, int32_t row, const ProbeBits& probes, bool breadBefore);

    // A cell's row and column.
    using CellKey = std::pair<int32_t, int32_t>;
    // Bits by cell; none until the first check runs.
    std::optional<QHash<CellKey, int32_t>> mCells;
};

// The reviewer's marks on the food records of a post-interview processing
// database, with no window: a row's note carries "$$ok" once its warnings
// are seen as resolved and "$$resolve" while it needs a follow-up. This
// says what the review items of the Edit menu offer for the cursor row and
// what each toggle writes into the notes; the window sets the items and
// writes the notes.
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
