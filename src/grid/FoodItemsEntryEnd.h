#pragma once
// How an entry typed into the food-items grid's box ends, with no window:
// by the key that ended it, or by leaving the box (a click elsewhere, a
// scroll, a command). Enter runs the grid's own handling of an entry;
// Tab and Shift+Tab commit as Enter would, so a quantity Enter would hold
// (a unit that begins several measures) stays open where it was typed;
// leaving commits as Enter does too, but a Food cell whose list is gone
// has no choice to take and stores nothing; any other key commits the
// cell. In an interview, past the header row, Tab and Shift+Tab end an
// answer as Enter does, going on to the next question, so that the
// interviewer keeps the keyboard's pace; leaving stores the answer as Enter
// stores it with the cursor left where the click or the scroll put it.

#include "controls/CellEditController.h"

#include <QString>

#include <cstdint>

class FoodItemsEntryEnd
{
public:
    struct Entry {
        int32_t row = 0;
        int32_t col = 0;
        bool interview = false;
        bool foodListShown = false;
        bool measuresShown = false;
    };

    enum class Rule {
        // The grid's handling of Enter.
        Enter,
        // The interview's answer, left (LeftAnswer says how it is stored).
        Answer,
        // The Quantity cell: held while its unit begins several measures, else committed.
        Quantity,
        // The cell's column rule.
        Cell,
        // The cell closed with nothing stored (a Food cell whose list is gone).
        Close,
    };
    static Rule For(const Entry& entry, CellEditController::Key key, CellEditController::Ending ending);
    // The key an entry is ended by: Enter for an interview's answer ended
    // by Tab or Shift+Tab (row past the header row), else the key itself.
    static CellEditController::Key EndingKey(bool interview, int32_t row, CellEditController::Key key);

    // An interview's answer left: the Food cell's list decides (Food); a
    // quantity typed is taken as Enter takes it unless the measure list
    // still wants a choice (Quantity); a cell with something typed, or any
    // other cell than the Food, Quantity and Freq, is stored as Enter stores
    // it (Store); else the box closes as it opened, with nothing stored.
    enum class Answer { Food, Quantity, Store, Close };
    static Answer LeftAnswer(const Entry& entry, bool typed);
    // Whether something was typed into the box: it was edited, or (but for
    // the Food cell, which opens on the quick-list words) it opened on a key
    // and holds other text than the cell's.
    static bool Typed(int32_t col, bool modified, const QString& boxText, const QString& cellText);
};
