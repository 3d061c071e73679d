#pragma once
// The whole life of a box laid over a grid's cell for typing into it, one
// for every grid that edits its cells in a box of its own (the food items,
// the goals, the overrides, the measures): it opens the box over the cell,
// reads the box's keys, commits what was typed, cancels it and moves the
// cursor on. Each grid gives it its rules: where the box lies, which keys it
// carries out, how a text is stored (or refused, with the reason where the
// user sees it) and the order its cursor moves in.
//
// What it protects: a typed entry is never dropped. Enter, Tab and the keys
// that cross to another cell commit it; so does leaving the box by a click
// elsewhere (another cell, another pane), by a scroll of the grid, or by a
// command of the window's menus or toolbar (CommitOpenEditors), so that the
// command acts on the stored entry. An entry its rule holds keeps the box
// open over its own cell, the cursor back on it; an entry its rule refuses
// is held so, as typed, with the whole reason in a note beside the box
// (EntryNote::Show), which goes once the box closes or opens again.

#include "platform/CellEditorKeys.h"
#include "platform/InputArgs.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class GridModel;
class GridView;
class QLineEdit;
class QWidget;

class CellEditController : public QObject {
    Q_OBJECT
public:
    // A key of the box that ends the entry, and how the cursor goes on after it.
    enum class Key { None, NextCell, PreviousCell, Down, Up, PageDown, PageUp, Tab, BackTab, Enter, Escape };
    // Why an entry is committed: a key of the box, or the box was left.
    enum class Ending { ByKey, Leaving };
    // Where the caret stands in a box just opened.
    enum class Caret { AtEnd, AllSelected };

    struct Rules {
        // Where the box lies over the cell, in pixels of the box's parent
        // (the cell less the grid's inset when unset).
        std::function<QRect(int32_t row, int32_t col)> place;
        // The grid's own keys, before the controller's (a list under the
        // box takes Up and Down): setting the code to 0 takes the key.
        std::function<void(KeyArgs& key)> keyDown;
        // Filters a typed character (0 drops it).
        std::function<void(int16_t& keyAscii)> keyPress;
        // Whether the grid carries the key out (every key when unset); a key
        // it does not is left to the box.
        std::function<bool(Key key)> takes;
        // Stores the text typed into the cell. False holds the entry: the
        // box stays open on its cell with what was typed (the rule says why
        // where the user sees it, a refusal in the box's note). True when
        // the entry is done: stored, or closed as it opened.
        std::function<bool(int32_t row, int32_t col, const QString& text, Key key, Ending ending)> commit;
        // After Escape closed the box, the cell as it was.
        std::function<void(int32_t row, int32_t col)> cancelled;
        // Moves the cursor on after a key committed the entry: the grid's
        // column order. Unset: the cursor stays.
        std::function<void(Key key)> moveOn;
        // A widget that belongs to the edit (a list under the box): the
        // focus going there is no leaving.
        std::function<bool(const QWidget* widget)> ownsFocus;
        // Runs a handler under the grid's name, its error to the central handler.
        std::function<void(const char* routine, const std::function<void()>& body)> guard;
    };

    // The box is a child of the grid's pane, hidden until Open.
    CellEditController(GridView* view, QLineEdit* box, Rules rules, QObject* parent = nullptr);
    ~CellEditController() override;

    // Opens the box over the grid's current cell with the text and takes
    // the keyboard; an open box stays as it is.
    void Open(const QString& text, Caret caret = Caret::AtEnd);
    // Lays the box over its cell again (after the cell moved or was resized).
    void Place();
    bool IsOpen() const { return m_open; }
    // The cell the box edits.
    int32_t Row() const { return m_row; }
    int32_t Col() const { return m_col; }
    QLineEdit* Box() const { return m_box; }

    // Commits the entry (nothing when the box is closed); false when the
    // rule holds it and the box stays open.
    bool Commit(Ending ending = Ending::Leaving, Key key = Key::None);
    // Closes the box, the cell as it was.
    void Cancel();
    // Closes the box without a commit, for a grid that stored the entry
    // itself.
    void Close();
    // Carries out a key of the box as the box's own key handling does.
    void KeyDown(KeyArgs& key);
    // The key a box's key makes, before the grid's rules.
    static Key KeyOf(const KeyArgs& key, const CellEditorKeys::Editor& at);

    // Commits every box open in the program before a command of the menus
    // or the toolbar runs; false when an entry was held.
    static bool CommitOpenEditors();
    // The moves a grid's box makes alike in every grid: Tab and the arrow
    // past the text's end to the next cell, Shift+Tab and the arrow before
    // its start to the cell before, Down a row, Up a row but never onto the
    // headings. False, the cursor where it was, for any other key.
    static bool MoveAcross(GridModel& grid, Key key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(const char* routine, const std::function<void()>& body);
    QRect DefaultPlace(int32_t row, int32_t col) const;
    // The box was left: the focus went elsewhere, or the grid scrolled.
    void Leave();
    // After a held entry that was left: the cursor back on its cell, the keys to the box.
    void ReturnToCell();
    bool FocusIsOurs(const QWidget* widget) const;
    // The grid's cells or its fixed rows and columns, which a press leaves the box for.
    bool IsGridSurface(const QObject* watched) const;
    void Carry(Key key);

    GridView* m_view;
    QLineEdit* m_box;
    Rules m_rules;
    bool m_open = false;
    bool m_viewGone = false;
    // Counts the openings, so that a commit can tell the box opened again.
    int32_t m_opened = 0;
    int32_t m_row = -1;
    int32_t m_col = -1;
    // Set while a commit runs: the focus moves it makes are no leaving.
    bool m_committing = false;
    // Set while the cursor goes back to a held entry's cell.
    bool m_returning = false;
};
