#pragma once
// Pasting into the food items: FoodItemsPaste writes pasted rows and lines
// onto the rows' model, FoodItemsPasteCommand runs a whole paste around it.
//
// Pasting into the food items, with no window: the pasted rows and lines,
// in FoodItemsClipboard's text formats, written onto the rows' model. The
// window keeps what a paste does around this: the undo step, the cursor and
// selection, the food database's keys and the refresh after it.
//
// Cells are separated by TAB and rows by CR.

#include "grid/rows/FoodItemsClipboard.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class FoodItemsModel;
class GridModel;

class FoodItemsPaste
{
public:
    // Whole rows travel as the cells of these columns.
    static constexpr int32_t kFirstRowsCol = FoodItemsClipboard::kFirstRowsCol;
    static constexpr int32_t kLastRowsCol = FoodItemsClipboard::kLastRowsCol;

    explicit FoodItemsPaste(FoodItemsModel& items) : mItems(items) {}

    // ---- Writing onto the rows --------------------------------------------------------------
    // Whole rows (text with or without its header line): as many empty rows
    // as the text has open at row and take its lines, cell by cell from the
    // first column whole rows travel in; cells past the last one go.
    void PasteRows(int32_t row, const QString& text);

    // What a line of cells needs from its window.
    struct LineHooks {
        // After the line's first cell is written: the row's food key.
        std::function<void(int32_t row)> afterFirstCell;
        // What a quantity pasted beside a food stores on the row (a bare
        // number, a unit, a measure), as the same typed quantity stores.
        std::function<QString(int32_t row, const QString& pasted)> quantity;
        // The column the user sees beside col; without it, col + 1.
        std::function<int32_t(int32_t col)> columnBeside;
    };
    // One line of cells onto row from col: the first cell into col (an
    // empty one writes nothing), the second into the column shown beside it
    // while col is at most the Freq column and that column is at most the
    // Note (never into a column the grid hides, such as the old measure); a
    // quantity beside a food is stored as hooks.quantity says. False for a
    // blank line, which writes nothing.
    bool PasteLine(int32_t row, int32_t col, const QString& line, const LineHooks& hooks);

    // Lines of cells over the range of rows top to bottom and columns left
    // to right: each cell that falls inside it, from its top left; the rest
    // of the text (a line or a cell too many) goes.
    void PasteOverRange(int32_t top, int32_t left, int32_t bottom, int32_t right, const QString& text);

    // ---- The pasted foods ------------------------------------------------------------------------
    // How a pasted food name finds its food.
    struct FoodLookup {
        // The database's food of exactly that name; empty when none.
        std::function<QString(const QString& name)> idOfName;
        // The database's name of a food.
        std::function<QString(const QString& id)> nameOfId;
        // The food list's pick for the name, which may take the list's name
        // for it; empty when it picks none.
        std::function<QString(QString& name)> search;
        // The key a food picked from the list is stored under.
        std::function<QString(const QString& key, const QString& name)> keyToStore;
    };
    // Gives a row with a pasted food name and no food the food its name
    // names: the database's food of that name (under the database's name),
    // else the list's pick (under the list's name). A row it finds none for
    // keeps its name with no food; its note for the user ("Row 3: tofu") is
    // returned, and an empty text for any other row.
    QString MatchFood(int32_t row, const FoodLookup& lookup);

private:
    FoodItemsModel& mItems;
};

// A paste of the clipboard's text into the food items: where it goes (the
// open editor, at the cursor cell as whole rows, one cell or lines of cells,
// or over a free selection), the rows it writes, the foods its food names
// find, its one undo step and what every paste ends with (room below the
// rows, the interview's pass, the cursor back where it was, the names that
// found no food said once). The command works on the rows' model and the
// grid's cells; what only the window has it asks of the window's callbacks.
class FoodItemsPasteCommand
{
public:
    // What a paste asks of the grid's window.
    struct Window {
        // The in-cell editor is open: a line without cells goes into it.
        std::function<bool()> editorOpen;
        std::function<void(const QString& line)> pasteIntoEditor;
        // Ends an edit in progress; false when its entry holds the cell and the paste must wait.
        std::function<bool()> endEdit;
        // The paste's undo step, keeping the row (-1: the whole grid).
        std::function<void(int32_t row)> saveUndo;
        std::function<void()> deleteSelection;
        // Runs a move of the cursor the window does not answer as the user's.
        std::function<void(const std::function<void()>& move)> quietly;
        // The row's food picture goes with its old food.
        std::function<void(int32_t row)> clearPicture;
        // What a quantity pasted beside a food stores on the row.
        std::function<QString(int32_t row, const QString& pasted)> quantity;
        // The rows' outline of days and meals is drawn again.
        std::function<void()> outline;
        // The interview's pass, and setting it.
        std::function<int32_t()> pass;
        std::function<void(int32_t pass)> setPass;
        // The rows changed: the document is marked and the grid recalculated.
        std::function<void()> changed;
    };

    // Spare rows a paste keeps below the used rows.
    static constexpr int32_t kSpareRows = 20;

    // lookup finds pasted foods; without its functions (no database) food names find none.
    FoodItemsPasteCommand(FoodItemsModel& rows, Window window, FoodItemsPaste::FoodLookup lookup);

    // Pastes the clipboard's text; columnTitles (one per grid column) tell a
    // copy's title line from rows. withUndo keeps an undo step for it.
    void Run(const QString& clipboardText, const QStringList& columnTitles, bool withUndo);

private:
    GridModel& Cells() const;
    void PasteAtCell(const QString& text, int32_t lines, bool hasHeader, int32_t savedRow);
    void PasteLine(int32_t row, int32_t col, const QString& line);
    void PasteOverSelection(const QString& text);
    void Finish(int32_t lines, int32_t savedRow, int32_t savedCol);
    // A pasted cell of the Food column takes its food afresh.
    void LinkFoodAtCursor();
    void MatchFood(int32_t row);
    bool HasDatabase() const { return static_cast<bool>(mLookup.idOfName); }

    FoodItemsModel& mRows;
    Window mWindow;
    FoodItemsPaste::FoodLookup mLookup;
    // The rows of this paste whose food names found no food.
    QStringList mUnmatched;
};
