#pragma once
// The food-items grid's editors over its current cell (FoodItemsCellEditors)
// and how an entry typed into them ends (FoodItemsEntryEnd).
//
// The editors of the food-items grid over its current cell: the edit box,
// the food list or the measure list dropped under it and a Day cell's
// calendar, all siblings of the grid in the control that holds it (the
// grid fills the control from its top-left corner). FoodItemsCellEditors
// dresses the box as its cell, lays the lists and the calendar beside it,
// carries out the box's own keys on the lists and hands out the Food and
// Quantity cells' list editors. It runs the box's life through a CellEditController
// whose commit, cancel and moving on are the window's rules; the window
// opens the box, and how an entry ends (EndEntry) is decided here over the
// box and the lists, the window's hooks storing what it holds.

#include "controls/CellEditController.h"
#include "grid/editing/FoodCellEditor.h"
#include "grid/editing/FoodItemsEditorPlacement.h"
#include "grid/editing/QuantityCellEditor.h"
#include "platform/InputArgs.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsModel;
class FoodSelectionList;
class GridView;
class MeasuresListBox;
class QCalendarWidget;
class QLineEdit;
class QWidget;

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

class FoodItemsCellEditors
{
public:
    struct Parts {
        // The control that holds the grid and the editors.
        QWidget* control = nullptr;
        GridView* view = nullptr;
        QLineEdit* box = nullptr;
        // Null when no kind of food list is registered.
        FoodSelectionList* foods = nullptr;
        MeasuresListBox* measures = nullptr;
        QCalendarWidget* calendar = nullptr;
    };

    // rules: the window's commit, cancel, moving on, character filter and
    // guard, and the widgets of its own that belong to the edit; where the
    // box lies, the keys the lists take and the side keys are these editors'.
    FoodItemsCellEditors(const Parts& parts, const FoodItemsModel& rows, CellEditController::Rules rules);
    // The controller goes with the editors whose rules it runs.
    ~FoodItemsCellEditors();
    FoodItemsCellEditors(const FoodItemsCellEditors&) = delete;
    FoodItemsCellEditors& operator=(const FoodItemsCellEditors&) = delete;

    // The box opened over the current cell with text, dressed as the cell;
    // the box's change handling is the caller's to run once.
    void OpenBox(const QString& text) const;
    // The box closed without a commit; a quantity held in it is let go.
    void CloseBox();
    // The open entry committed as leaving the box commits it; false while it is held.
    bool CommitLeaving() const;
    CellEditController* Controller() const { return mController; }

    // The editors' places beside the current cell as the grid lies now.
    FoodItemsEditorPlacement Placement() const;
    // The box in the current cell's colours (the grid's where the cell sets
    // none, the grid widget's where neither does) and font (the grid's when
    // the cell's is not installed), bold in the header row, with no frame.
    void DressBox() const;
    // The list laid beside the cell (FoodItemsEditorPlacement::List) and shown on top.
    void PlaceList(QWidget* list, int32_t minWidth, int32_t rows, int32_t& width) const;
    // The calendar beside the row's Day cell, on the row's date or the day
    // after the rows above, shown on top.
    void ShowCalendar(int32_t row) const;

    // The widget belongs to the edit: the grid under the box, a list or the
    // calendar, or a widget inside one; the focus going there is no leaving.
    bool Owns(const QWidget* widget) const;
    // The box's text changed in column col: the Food cell's list searches
    // what search gives, the document edited (excludeDocId, -1 for none) left
    // out (always: search again all the same); the Quantity cell's list
    // shows the measures the typed unit begins.
    void FollowBox(int32_t col, const std::function<QString()>& search, int32_t excludeDocId, bool always) const;

    bool FoodListShown() const;
    bool MeasuresShown() const;
    // Left and Right stay in the box's text while a list lies under it.
    bool TakesSideKeys() const { return !FoodListShown() && !MeasuresShown(); }
    void HideLists() const;

    // The box's keys before the cell-editor controller's: Ctrl+Backspace
    // takes the word before the caret; Up and Down move in the list under
    // the box (a list of measure buttons keeps them until a measure is
    // chosen); Page Up and Page Down page the food list and go no further.
    // A key carried out here is taken (its code set to 0).
    void KeyDown(KeyArgs& key) const;
    // A character typed into the box in column col. True when it is a
    // Frequency cell's shorthand, now its unit letter: the entry moves on
    // with Down. Ctrl+Backspace's own character is dropped, and any other
    // key but the apostrophe turns a list of measure buttons into a list.
    bool KeyPress(int16_t& keyAscii, int32_t col) const;

    // The open Food cell's list (only while there is one) and the open
    // Quantity cell's list and box.
    FoodCellEditor FoodBox() const;
    QuantityCellEditor QuantityBox() const;

    // Which editor a cell opens: none outside the Day to Note columns, the
    // box alone in the header row, else the box with the Day cell's
    // calendar, the Food cell's food list or the Quantity cell's measure list.
    enum class Editor { None, Box, Calendar, Food, Quantity };
    static Editor EditorFor(int32_t row, int32_t col);

    // The open entry of (row, col) and what lies under the box, for its end.
    FoodItemsEntryEnd::Entry Entry(int32_t row, int32_t col, bool interview) const;
    // What ending the entry asks of the window.
    struct EntryHooks {
        // The grid's handling of Enter.
        std::function<void()> enter;
        // Enter's hold on the typed quantity; true while the entry stays open.
        std::function<bool()> holdsQuantity;
        // The cell's column rule; leaving: as the cell is left, a food with
        // no list to choose from storing nothing.
        std::function<void(bool leaving)> commit;
        // An interview's answer left: the food list's search run to its end
        // before its choice is read; the food picked taken as the row's
        // answer (false: not taken, the box stays open); ...
        std::function<void()> completeFoodSearch;
        std::function<bool(int32_t row, const QString& foodKey, const QString& name)> takeFood;
        // ... the entry committed as Enter commits it, the grid taking the keyboard; ...
        std::function<void()> commitAndFocus;
        // ... the quantity the measure list shows taken (false: not taken);
        // the Quick List's answer stored; ...
        std::function<bool(const QString& shown)> takeQuantity;
        std::function<void()> quickListStored;
        // ... why the answer stays open, where the user reads it; and the
        // answer stored, the prompt following from the stored rows.
        std::function<void(const QString& reason)> held;
        std::function<void()> stored;
    };
    // The open entry of (row, col) ended by key or by leaving the box, by
    // FoodItemsEntryEnd's rule. An interview's answer left is stored as
    // Enter stores it with the cursor left where it is; a box left as it
    // opened holds no answer and closes as it was. False while the entry
    // stays open in the box.
    bool EndEntry(int32_t row, int32_t col, bool interview, CellEditController::Key key,
                  CellEditController::Ending ending, const EntryHooks& hooks) const;

    // A quantity held for its measure: the box's text as it stands now is
    // held; without hold nothing is.
    void HoldQuantity(bool hold);
    // A letter typed at the end of a held quantity, the box as it was held
    // and its cell one whose quantity may be held (quantityCell), passes on:
    // the quantity is stored as it is and the letter begins the next entry.
    // Any key lets go of the hold. True when the letter passes on.
    bool PassesHeldQuantity(QChar typed, bool quantityCell);

private:
    // An interview's answer left, by what was typed and what the lists offer.
    bool EndLeftAnswer(const FoodItemsEntryEnd::Entry& entry, const EntryHooks& hooks) const;

    Parts mParts;
    const FoodItemsModel& mRows;
    QPointer<CellEditController> mController;
    QString mHeldQuantity;
};
