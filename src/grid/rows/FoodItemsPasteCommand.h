#pragma once
// A paste of the clipboard's text into the food items: where it goes (the
// open editor, at the cursor cell as whole rows, one cell or lines of cells,
// or over a free selection), the rows it writes, the foods its food names
// find, its one undo step and what every paste ends with (room below the
// rows, the interview's pass, the cursor back where it was, the names that
// found no food said once). The command works on the rows' model and the
// grid's cells; what only the window has it asks of the window's callbacks.

#include "grid/rows/FoodItemsPaste.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class FoodItemsModel;
class GridModel;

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
