#pragma once
// What an edit of the food items stores: FoodItemsCommit, an entry typed
// into a cell; FoodItemsCellClear, a cell cleared and what goes with it.
//
// What typing into a cell of the food items stores, column by column, with
// no window: a day, meal or time goes on a heading row of its own; a meal
// typed in an interview becomes a time and starts the meal's questions; a
// quick code keeps or takes the mark of an ingredient or addition; a food
// starts the interview's questions about it; a quantity is stored as the
// quantity rules read it; a plain frequency counts per week. Each rule takes
// its undo step before it writes and says what the window does after it;
// Cell runs a whole entry, its follow-ups carried out by the window's hooks.

#include "grid/rows/QuantityEntry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class FoodItemsModel;
class GridUndoRedo;
class InterviewRows;

class FoodItemsCommit
{
public:
    // What a commit did, for the window to follow up.
    struct Outcome {
        // False: the entry was refused and nothing was written.
        bool stored = false;
        // The analysis is recalculated.
        bool recalc = false;
        // The row's food is looked up again.
        bool resolveRow = false;
        // The row's composition goes and its nutrient cell shows none.
        bool forgetComposition = false;
        // A row was inserted above the row typed on.
        bool rowInserted = false;
        // Stored, yet the edit stays open on its cell with the message
        // beside it, to be put right (a frequency in words).
        bool held = false;
        // Refused or held: what the user is told.
        QString message;
        // The row is looked up at once even in an interview, where rows are
        // otherwise not calculated: a unit the food cannot weigh is marked
        // the moment it is taken.
        bool markRow = false;
        // A quantity's measure, remembered for the next entry.
        bool rememberMeasure = false;
        QString measure;
    };
    // The measure chosen in the open measure list (empty when none) and what
    // the quantity rules know of the row's food.
    struct QuantityChoice {
        QString chosen;
        QuantityEntry::Context context;
    };
    // The food an entry takes: its name as the cell keeps it and the key the
    // row stores (empty for a food typed, not picked).
    struct FoodChoice {
        QString name;
        QString key;
    };
    // What only the window knows, asked for at the point a rule needs it.
    struct Hooks {
        // The row's day or meal changed: the outline follows (a heading may
        // open rows around it).
        std::function<void(int32_t row)> headingChanged;
        // The interview's question bits of a food, from its food source.
        std::function<int32_t(const QString& foodKey)> foodProbeBits;
        // The open Food cell's list's answer to what was typed (Cell).
        std::function<FoodChoice(const QString& typed)> foodChoice;
        // The open Quantity cell's choice, asked only when a quantity is stored (Cell).
        std::function<QuantityChoice(int32_t row)> quantityChoice;
        // What follows an entry, in the order Follow runs them: a refusal's
        // note where the user reads it; ...
        std::function<void(const QString& message)> refused;
        // ... the Food cell's editors closed once its food is written (Cell); ...
        std::function<void(int32_t row)> foodStored;
        // ... a row inserted above the entry shown; the measure remembered for
        // the next entry; the document changed; the row's food looked up
        // again; the row's nutrient cell shown again.
        std::function<void()> rowInserted;
        std::function<void(const QString& measure)> rememberMeasure;
        std::function<void()> changed;
        std::function<void(int32_t row)> resolveRow;
        std::function<void(int32_t row)> nutrientCellChanged;
        // ... and last, an interview's row looked up for its marks.
        std::function<void(int32_t row)> markRow;
    };

    FoodItemsCommit(FoodItemsModel& rows, InterviewRows& interview, GridUndoRedo& undo, Hooks hooks = {});

    // A column's caption, typed in the header row.
    Outcome Header(int32_t col, const QString& typed);
    // The Day or Time column.
    Outcome DayOrTime(int32_t row, int32_t col, const QString& typed);
    // Refused in an interview for more than one meal at a time.
    Outcome Meal(int32_t row, const QString& typed);
    Outcome QuickCode(int32_t row, const QString& typed);
    // The food chosen (key the food's, from the list) or typed (key empty).
    // recalc when the row had a food before: a first food has no quantity yet.
    Outcome Food(int32_t row, const QString& name, const QString& key);
    // chosen: the measure highlighted in the open measure list, empty when
    // none; context: what the quantity rules know of the row's food.
    Outcome Quantity(int32_t row, const QString& typed, const QString& chosen, const QuantityEntry::Context& context);
    Outcome Frequency(int32_t row, const QString& typed);
    // Any other column (the Note), as typed.
    Outcome Text(int32_t row, int32_t col, const QString& typed);

    // What an entry typed into (row, col) stores by its column's rule (the
    // header row's caption, a day or time, a meal, a quantity, a frequency,
    // a quick code or a note), all but a food's, whose choice lies in the
    // window's list. A Quantity or Freq cell left (leaving) with nothing
    // taken stores nothing (no outcome). The measure chosen in the open
    // measure list and the row's quantity context are asked for only when
    // a quantity is stored.
    std::optional<Outcome> Entry(int32_t row, int32_t col, const QString& typed, bool leaving,
                                 const std::function<QuantityChoice()>& quantity);

    // The follow-ups of an outcome on row, by the hooks: a refusal noted;
    // else a row inserted shown, the measure remembered, the document
    // changed, the food looked up again, and a forgotten composition
    // dropped from the row with its nutrient cell shown again. True when
    // the analysis is recalculated.
    bool Follow(int32_t row, const Outcome& outcome);

    // An edit of (row, col) ending with typed: stored by its column's rule
    // (a food row's Food cell by the food list's choice, nothing when the
    // cell is left) and followed up. In the food rows an entry that was
    // stored or refused with a note is no longer leaving its cell.
    struct Ended {
        // False: refused where the user cannot miss it (two meals at once),
        // nothing more done; refusal says why.
        bool done = true;
        QString refusal;
        // Refused, nothing written, or stored but held (the refused hook or
        // refusal says why): the edit stays open on its cell with what was typed.
        bool held = false;
        // The analysis is recalculated after the edit closes.
        bool recalc = false;
    };
    Ended Cell(int32_t row, int32_t col, const QString& typed, bool& leaving);

    // A frequency typed as a plain number counts per week: "2" is "2W".
    static QString WithWeeklyUnit(const QString& frequency);
    // An interview's quantity: the amount and the chosen measure, else the
    // measure the typed unit names by the grid's rules (QuantityEntry), else
    // the unit as typed; "DK" and "NA" and a formula as said. chosenUsed is
    // the measure used, empty when the unit was kept as typed.
    static QString InterviewQuantity(const QString& typed, const QString& chosen,
                                     const QuantityEntry::Context& context, QString& chosenUsed);
    // The interview's questions of a food named "..., home recipe" or
    // "..., homemade": its ingredients; else none.
    static int32_t HomemadeProbes(const QString& foodName);

private:
    // A day, meal or time typed on a row with an entry goes on a new row above it.
    bool InsertAboveEntry(int32_t row);
    void HeadingChanged(int32_t row);
    void StartMealQuestions(int32_t row, const QString& oldText, const QString& newText);
    // The food row's Food cell: the list's choice stored, the editors closed
    // and the follow-ups run. True when the analysis is recalculated.
    bool StoreFood(int32_t row, const QString& typed);

    FoodItemsModel& mRows;
    InterviewRows& mInterview;
    GridUndoRedo& mUndo;
    Hooks mHooks;
};

// Clearing one cell of the food items, with no window: what hangs on the
// cell goes with it, so that no row keeps a food key without its food, an
// amount without its item or interview flags for an answer that is gone.
// A food's amount still to come keeps its blank, a cleared food takes the
// picture its list left in the cell; a cleared meal opens the times of its
// rows again.
class FoodItemsCellClear
{
public:
    FoodItemsCellClear(FoodItemsModel& rows, InterviewRows& interview);

    // Clears the cell (row, col) of a data row and the cells and flags that depend on it.
    void Clear(int32_t row, int32_t col) const;

private:
    FoodItemsModel& mRows;
    InterviewRows& mInterview;
};
