// Editing in the overrides grid. Overrides (numbers only) and notes are
// typed into an editor laid over the cell, which F2, Backspace, a typed
// character or a double click opens where the cell allows it, its life in
// the grids' one cell-editor controller; Enter commits it and goes down to
// the next nutrient, Tab to the next cell, leaving the editor (a click
// elsewhere, a scroll) commits it where it is, Escape drops it. Statement nutrients take
// their word codes from letter keys, Delete clears a single cell, and the
// option pane of a statement nutrient follows the current cell.

#include "panes/Overrides.h"

#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/CellEditorKeys.h"
#include "controls/CellEditController.h"
#include "platform/GridView.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace {

// Shift is left out on purpose of the test: a shifted letter is still typing.
constexpr int16_t kCtrlOrAlt = ShiftBits::Ctrl | ShiftBits::Alt;

// The word code a letter gives a statement nutrient of the data type; 0
// when the letter gives it none.
float LetterValue(int16_t keyCode, int32_t datatype)
{
    // Compares key codes, not characters, so the case typed makes no difference. Y on datatype 4
    // gives -11 and on the other types -1; C and M are two keys for the same code. Since 0 means
    // "no code", no word code may ever be 0.
    switch (keyCode) {
    case 'Y': return datatype == 4 ? -11.0f : -1.0f;
    case 'N': return datatype == 4 ? -12.0f : -2.0f;
    case 'C':
    case 'M': return datatype == 2 ? -8.0f : 0.0f;
    case 'L': return datatype == 2 ? -10.0f : 0.0f;
    case 'F': return datatype == 2 ? -9.0f : 0.0f;
    default: return 0.0f;
    }
}

}  // namespace

// Wires the grid's events to their handlers, nearly all through Handle. Key arguments are passed
// by reference, so a handler that sets the code to 0 passes that back to the grid. Running this
// twice would connect the view's signals twice and run each of those handlers twice.
void Overrides::ConnectGridEvents()
{
    GridView* view = mUi.Grid;
    GridModel& grid = Grid();
    connect(view, &GridView::KeyDown, this, [this](KeyArgs& key) { Handle("Grid_KeyDown", [&] { Grid_KeyDown(key); }); });
    connect(view, &GridView::KeyPress, this,
            [this](int16_t& keyAscii) { Handle("grid_KeyPress", [&] { Grid_KeyPress(keyAscii); }); });
    connect(view, &GridView::DblClick, this, [this] {
        Handle("Grid_DblClick", [this] { OpenCellEditor(Grid().Text()); });
    });
    connect(view, &GridView::MouseMove, this, [this](MouseArgs&) {
        Handle("Grid_MouseMove", [this] {
            HighlightAllergenOptions(-1);
            HighlightYesNoOptions(-1);
        });
    });
    connect(view, &GridView::GotFocus, this, [this] { Handle("grid_GotFocus", [this] { grid_GotFocus(); }); });
    connect(view, &GridView::BeforeScroll, this, [this](int32_t, int32_t, int32_t newTopRow, int32_t, bool&) {
        Handle("Grid_BeforeScroll", [&] { Grid_BeforeScroll(newTopRow); });
    });
    connect(view, &GridView::AfterUserResize, this,
            [this](int32_t, int32_t) { Handle("Grid_AfterUserResize", [this] { Grid_AfterUserResize(); }); });
    // Goes without Handle because DrawDerivationMarks catches its own exceptions; a failing cell
    // is simply drawn without marks.
    connect(view, &GridView::DrawCell, this,
            [this](QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, bool&) { DrawDerivationMarks(painter, row, col, left, top, right, bottom); });
    view->installEventFilter(this);
    // The model's events are single callbacks, so assigning another one replaces this. The bool is
    // left untouched: this handler never refuses the move.
    grid.BeforeRowColChange = [this](int32_t, int32_t, int32_t, int32_t, bool&) {
        Handle("Grid_LeaveCell", [this] { Grid_LeaveCell(); });
    };
    grid.RowColChange = [this] { Handle("grid_RowColChange", [this] { grid_RowColChange(); }); };
    // Runs before the grid has changed, in spite of the handler's name, which is why
    // Grid_AfterCollapse puts off placing the pane.
    grid.BeforeCollapse = [this](int32_t row, int16_t state, bool&) {
        Handle("Grid_AfterCollapse", [&] { Grid_AfterCollapse(row, state); });
    };

    // Creates mEditor, which IsEditing and CloseCellEditor use without a check, so this has to be
    // done before the grid reports its first cell change.
    ConnectCellEditor();
    auto* other = new InputRelay(mUi.ONEditCtrl);
    other->OnKeyDown = [this](KeyArgs& key) { Handle("ONEditCtrl_KeyDown", [&] { ONEditCtrl_KeyDown(key); }); };
    other->OnKeyPress = [this](int16_t& keyAscii) {
        Handle("ONEditCtrl_KeyPress", [&] { ONEditCtrl_KeyPress(keyAscii); });
    };
}

bool Overrides::eventFilter(QObject* watched, QEvent* event)
{
    // The focus loss is just observed; the event still goes on to the base class and the grid.
    if (event->type() == QEvent::FocusOut && watched == mUi.Grid)
        Handle("Grid_LostFocus", [this] { Grid_LostFocus(); });
    return UserControl::eventFilter(watched, event);
}

// ---- The cell editor ------------------------------------------------------------------

bool Overrides::Grid_BeforeEdit(int32_t row, int32_t col)
{
    // The bounds are tested before RowKey is asked. Row 0 and category rows cannot be edited; an
    // override cell opens unless its nutrient is a statement one, which takes letter keys instead,
    // while a note opens on either kind.
    if (row <= 0 || row >= Grid().Rows() || RowKey(row) == kCategoryKey)
        return false;
    if (col == kOverrideCol)
        return !IsStatementRow(row);
    return col == kNoteCol;
}

bool Overrides::IsEditing() const { return mEditor->IsOpen(); }

void Overrides::ConnectCellEditor()
{
    using Key = CellEditController::Key;
    CellEditController::Rules rules;
    rules.place = [this](int32_t row, int32_t col) {
        GridView* view = mUi.Grid;
        const QRect cell = view->CellRect(row, col);
        // The cell's rectangle is in the grid view's coordinates and is mapped to this control's.
        // The last pixel at the right and bottom stays uncovered: a cell of 100 by 20 gets an
        // editor of 99 by 19.
        return QRect(view->mapTo(this, cell.topLeft()), cell.size()).adjusted(0, 0, -1, -1);
    };
    rules.keyPress = [this](int16_t& keyAscii) { Grid_KeyPressEdit(keyAscii); };
    // The arrows across stay in the text; the page keys are the text's too.
    rules.takes = [](Key key) {
        return key == Key::Enter || key == Key::Escape || key == Key::Tab || key == Key::BackTab || key == Key::Up ||
               key == Key::Down;
    };
    rules.commit = [this](int32_t row, int32_t col, const QString& text, Key, CellEditController::Ending ending) {
        StoreCellEntry(row, col, text, ending == CellEditController::Ending::ByKey);
        return true;
    };
    rules.cancelled = [this](int32_t row, int32_t col) {
        // Set before Grid_AfterEdit, which then resets the bold type and stores nothing. The grid
        // still holds the old text, since typed text enters it on commit.
        mEditCancelled = true;
        if (row > 0 && row < Grid().Rows() && col < Grid().Cols())
            Grid_AfterEdit(row, col);
        if (mUi.Grid->isVisible())
            mUi.Grid->setFocus();
    };
    rules.moveOn = [this](Key key) { MoveOnAfterEdit(key); };
    rules.guard = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    mEditor = new CellEditController(mUi.Grid, mUi.CellEditor, std::move(rules), this);
}

void Overrides::OpenCellEditor(const QString& text)
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    // Returns without a word when an editor is open or the cell refuses one; a caller that needs
    // the editor has to ask IsEditing afterwards.
    if (IsEditing() || !Grid_BeforeEdit(row, col))
        return;
    // The cell's text colour goes back to the grid's while it is edited.
    grid.SetCell(GridModel::CellProperty::ForeColor, row, col, -1, -1, GridModel::kNoColour);
    mEditCancelled = false;
    GridView* view = mUi.Grid;
    // Scrolls the cell into view before Open, because the editor is laid over the rectangle the
    // cell has on screen.
    grid.ShowCell(row, col);
    QLineEdit* editor = mUi.CellEditor;
    QFont font = view->font();
    font.setBold(grid.Cell(GridModel::CellProperty::FontBold, row, col).toBool());
    editor->setFont(font);
    editor->setAlignment(col == kOverrideCol ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    mEditor->Open(text);
}

void Overrides::CloseCellEditor(bool cancel)
{
    if (cancel)
        mEditor->Cancel();
    else
        mEditor->Commit();
}

void Overrides::StoreCellEntry(int32_t row, int32_t col, const QString& text, bool byKey)
{
    GridModel& grid = Grid();
    // Guards against a row or column that is no longer in the grid when the editor closes.
    if (row <= 0 || row >= grid.Rows() || col >= grid.Cols())
        return;
    // An earlier Escape may have left the flag set; Grid_AfterEdit would then show the text in the
    // cell but never store it.
    mEditCancelled = false;
    // The text has to be in the grid first, as Grid_AfterEdit reads it from there.
    grid.SetTextMatrix(row, col, text);
    Grid_AfterEdit(row, col);
    // A click elsewhere keeps the focus where it went.
    if (byKey && mUi.Grid->isVisible())
        mUi.Grid->setFocus();
}

void Overrides::Grid_KeyPressEdit(int16_t& keyAscii)
{
    // Notes take any character. For an override the key is judged against the text as it stands
    // before the key is inserted, and setting the key to 0 drops it.
    if (mEditor->Col() != kOverrideCol)
        return;
    const bool words = IsStatementRow(mEditor->Row());
    if (!GlobalX::IsValidValueKey(keyAscii, mUi.CellEditor->text(), words, words))
        keyAscii = 0;
}

// Enter goes down to the next nutrient, over category rows; Tab on through
// the grid's cells, never out of the grid; Up and Down a row, as in the grid.
void Overrides::MoveOnAfterEdit(CellEditController::Key key)
{
    using Key = CellEditController::Key;
    GridModel& grid = Grid();
    switch (key) {
    case Key::Enter:
        // With a category in row 4, Enter in row 3 goes to row 5. After the last nutrient the loop
        // finds nothing and the current cell stays.
        for (int32_t row = grid.Row() + 1; row < grid.Rows(); ++row) {
            if (RowKey(row) != kCategoryKey) {
                grid.SetRow(row);
                return;
            }
        }
        break;
    default:
        CellEditController::MoveAcross(grid, key);
        break;
    }
}

// The common end of a committed and a cancelled edit. The bold type goes in both cases; value or
// note, the dirty mark and the refresh follow on a commit alone.
void Overrides::Grid_AfterEdit(int32_t row, int32_t col)
{
    GridModel& grid = Grid();
    grid.SetCell(GridModel::CellProperty::FontBold, row, col, -1, -1, false);
    if (mEditCancelled)
        return;
    const int32_t key = RowKey(row);
    const QString text = grid.TextMatrix(row, col);
    if (col == kOverrideCol) {
        const float value = CalcFunctions::ParseCodedValue(text);
        SetNutrientValue(key, -1.0f, value);
        // An entry that parses as unknown is not left standing as text: the cell is emptied, just
        // as after Delete.
        if (CalcFunctions::IsUnknown(value))
            grid.SetTextMatrix(row, col, QString());
    } else if (col == kNoteCol) {
        SetNutrientNote(key, text);
    }
    mDirty = true;
    RefreshBoundFoodItems();
}

// ---- Keys outside the editor ----------------------------------------------------------

void Overrides::Grid_KeyDown(KeyArgs& key)
{
    // Kept for Grid_KeyPress, which receives a character without the shift state; otherwise the
    // character of a Ctrl or Alt combination could open the editor.
    mCtrlAltKey = (key.Shift & kCtrlOrAlt) != 0;
    if (mCtrlAltKey)
        return;
    GridModel& grid = Grid();
    switch (key.KeyCode) {
    case KeyCodes::F2:
        OpenCellEditor(grid.Text());
        key.KeyCode = 0;
        break;
    case KeyCodes::Backspace:
        // Opens empty, unlike F2, which brings the cell's text. Escape still gives the old entry
        // back, since the grid is not changed before a commit.
        OpenCellEditor(QString());
        key.KeyCode = 0;
        break;
    case KeyCodes::Down:
    case KeyCodes::Tab:
    case KeyCodes::Space:
        break;
    case KeyCodes::Delete:
        DeleteCell();
        key.KeyCode = 0;
        break;
    case KeyCodes::Enter:
        if (grid.Row() < grid.Rows() - 2)
            grid.SetRow(grid.Row() + 1);
        key.KeyCode = 0;
        break;
    default:
        // A letter that is not taken as a code keeps its key code, so it can go on to
        // Grid_KeyPress and open the editor where the cell allows it.
        if (grid.Col() == kOverrideCol && LetterCode(key.KeyCode))
            key.KeyCode = 0;
        break;
    }
}

void Overrides::Grid_KeyPress(int16_t& keyAscii)
{
    // A character opens the editor with it, as typed there.
    if (mCtrlAltKey || keyAscii <= KeyCodes::Space || keyAscii == 127)
        return;
    const int16_t typed = keyAscii;
    keyAscii = 0;
    OpenCellEditor(QString());
    if (!IsEditing())
        return;
    // The opening character passes the same filter as one typed in the editor. If it is refused,
    // the editor stays open and empty.
    int16_t filtered = typed;
    Grid_KeyPressEdit(filtered);
    if (filtered != 0)
        mUi.CellEditor->insert(QString(QChar(static_cast<char16_t>(filtered))));
}

void Overrides::DeleteCell()
{
    GridModel& grid = Grid();
    // With more than one cell selected, nothing is deleted.
    if (grid.RowSel() != grid.Row() || grid.ColSel() != grid.Col())
        return;
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (row <= 0 || (col != kOverrideCol && col != kNoteCol))
        return;
    const int32_t key = RowKey(row);
    if (col == kOverrideCol) {
        // A category row has no nutrient to store for, so just its text is cleared.
        if (key != kCategoryKey)
            SetNutrientValue(key, -1.0f, CalcFunctions::kUnknown);
        grid.SetTextMatrix(row, col, QString());
    } else {
        grid.SetTextMatrix(row, col, QString());
        if (key != kCategoryKey)
            SetNutrientNote(key, QString());
    }
    mDirty = true;
    RefreshBoundFoodItems();
}

// Returns true when the key has been used up, and false with nothing changed, so that the caller
// can let the key go on.
bool Overrides::LetterCode(int16_t keyCode)
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t key = RowKey(row);
    if (row <= 0 || key == kCategoryKey)
        return false;
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    if (!catalogue || !catalogue->exists2(key))
        return false;
    const int32_t datatype = catalogue->Item2(key)->Datatype;
    // Has to come before LetterValue, which would give Y and N a code for datatype 1 as well.
    if (datatype == 1)
        return false;
    const float value = LetterValue(keyCode, datatype);
    if (value == 0.0f)
        return false;
    SetNutrientValue(key, -1.0f, value);
    // Shows the value read back after storing, formatted, not the letter typed.
    grid.SetTextMatrix(row, kOverrideCol,
                       CalcFunctions::FormatValue(NutrientValue(key, -1.0f), QStringLiteral("?"), QString(), -1));
    if (keyCode != 'Y' && keyCode != 'N')
        HideOptionPanes();
    // Moves on after the cell is written, so that letters typed one after another fill one row
    // after another.
    vsFlexArrayFunctions::MoveDown(grid);
    mDirty = true;
    RefreshBoundFoodItems();
    return true;
}

// ---- The grid's other events ----------------------------------------------------------

void Overrides::Grid_LeaveCell()
{
    // The editor belongs to the cell being left.
    CloseCellEditor(false);
    // The pane of the old cell goes here; grid_RowColChange calls PlaceOptionPane for the new one.
    HideOptionPanes();
}

void Overrides::grid_RowColChange()
{
    GridModel& grid = Grid();
    PlaceViewButton();
    if (grid.Col() == kResultCol && grid.Row() > 0) {
        const QVariant key = grid.RowData(grid.Row());
        WER::Assert(key.isValid(), QStringLiteral("OVR235652365-") + QString::number(grid.Row()));
        const int32_t id = key.toInt();
        if (id >= 0 && mResult && mResult->IsDerived(id)) {
            // Old brackets are cleared when another derived nutrient is reached. Moving to a
            // nutrient that is not derived, or to another column, leaves them standing.
            ClearDerivationMarks();
            ShowDerivation(id, true);
            // The marks are drawn by the DrawCell handler, so the view has to be repainted to show
            // them.
            mUi.Grid->viewport()->update();
        }
    }
    PlaceOptionPane();
}

void Overrides::grid_GotFocus()
{
    // Set first, because PlaceOptionPane hides the panes while the flag is false.
    mGridHasFocus = true;
    PlaceOptionPane();
}

void Overrides::Grid_LostFocus()
{
    mGridHasFocus = false;
    HideOptionPanes();
}

void Overrides::Grid_BeforeScroll(int32_t newTopRow)
{
    Grid_ScrollCategories(newTopRow);
    // A pane is placed at the cell's position on screen, which scrolling changes. It is not placed
    // again here but at the next change of cell or focus.
    HideOptionPanes();
}

void Overrides::Grid_AfterCollapse(int32_t row, int16_t state)
{
    if (const std::shared_ptr<::DBClass> db = GetDatabaseObject()) {
        const int32_t key = RowKey(row);
        // Category rows share one key, so their state is saved under the category's text; a
        // nutrient with key 205 is saved under "205".
        const QString name = key == kCategoryKey ? Grid().TextMatrix(row, kNameCol) : QString::number(key);
        db->SaveUserSetting(QString::fromLatin1(kOutlineSection), name, state);
    }
    // The grid shows the new state once this returns.
    QTimer::singleShot(0, this, [this] { Handle("Grid_AfterCollapse", [this] { PlaceOptionPane(); }); });
}

void Overrides::PlaceOptionPane()
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t key = RowKey(row);
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    // Item2 is asked only for a key that exists2 confirms; a category row, a missing catalogue and
    // an unknown key all end in a null entry and hidden panes.
    const NutrientRef entry = catalogue && key >= 0 && catalogue->exists2(key) ? catalogue->Item2(key) : nullptr;
    GridView* view = mUi.Grid;
    if (grid.Col() != kOverrideCol || row <= 0 || !mGridHasFocus || !entry || entry->Datatype == 1 ||
        !view->RowIsVisible(row)) {
        HideOptionPanes();
        return;
    }
    // The current cell is in the Override column, but the pane is placed by the Result cell of the
    // same row. It gets that cell's left, top and bottom in twips: at 96 dpi, a cell at y 100 that
    // is 20 pixels high gives 1500 and 1800.
    const QRect cell = view->CellRect(row, kResultCol);
    const QPoint origin = view->mapTo(this, cell.topLeft());
    ShowOptionPane(entry->Datatype, static_cast<int32_t>(Twips::FromPixels(origin.x())),
                   static_cast<int32_t>(Twips::FromPixels(origin.y())),
                   static_cast<int32_t>(Twips::FromPixels(origin.y() + cell.height())));
}

void Overrides::FocusGrid()
{
    mUi.Grid->setFocus();
    // Takes note of the focus at once, without relying on grid_GotFocus having run. The flag is
    // only ever raised here; Grid_LostFocus lowers it.
    mGridHasFocus = mGridHasFocus || mUi.Grid->hasFocus();
}

// ---- The separate editor --------------------------------------------------------------

void Overrides::CommitEdit()
{
    // Two editors may hold an entry. The one over the cell is committed first; the separate one
    // follows if it is not hidden.
    if (IsEditing())
        CloseCellEditor(false);
    QLineEdit* editor = mUi.ONEditCtrl;
    if (editor->isHidden())
        return;
    GridModel& grid = Grid();
    const int32_t row = mONEditRow;
    const int32_t col = mONEditCol;
    grid.SetTextMatrix(row, col, editor->text());
    grid.SetCell(GridModel::CellProperty::ForeColor, row, col, -1, -1, GridModel::kNoColour);
    editor->hide();
    // Row 0 belongs to no nutrient, so its text goes into the grid and no value or note is stored.
    if (row != 0) {
        const int32_t key = RowKey(row);
        if (grid.Col() == kOverrideCol)
            SetNutrientValue(key, -1.0f, CalcFunctions::ParseCodedValue(editor->text()));
        else if (grid.Col() == kNoteCol)
            SetNutrientNote(key, editor->text());
    }
    mDirty = true;
    RefreshBoundFoodItems();
}

void Overrides::ONEditCtrl_KeyDown(KeyArgs& key)
{
    GridModel& grid = Grid();
    QLineEdit* editor = mUi.ONEditCtrl;
    const CellEditorKeys::Editor at{editor->cursorPosition(), editor->text().size(), grid.Row() == 0, false};
    switch (CellEditorKeys::MoveOf(key.KeyCode, at)) {
    case CellEditorKeys::Move::NextCell:
        vsFlexArrayFunctions::MoveNextCell(grid);
        FocusGrid();
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::PreviousCell:
        vsFlexArrayFunctions::MovePrevCell(grid);
        FocusGrid();
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::Down:
        vsFlexArrayFunctions::MoveDown(grid);
        FocusGrid();
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::Up:
        FocusGrid();
        // Stops at row 1, so Up never enters the header row.
        if (grid.Row() > 1)
            grid.SetRow(grid.Row() - 1);
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::PageDown:
    case CellEditorKeys::Move::PageUp:
        FocusGrid();
        // Has to read the key code before it is set to 0 below, or Page Down would be sent as Page
        // Up.
        SendToGrid(key.KeyCode == KeyCodes::PageDown ? QStringLiteral("{PGDN}") : QStringLiteral("{PGUP}"));
        key.KeyCode = 0;
        break;
    case CellEditorKeys::Move::Leave:
    // Not used up here: the key keeps its code and stays with the text field.
    case CellEditorKeys::Move::None:
        break;
    }
}

void Overrides::ONEditCtrl_KeyPress(int16_t& keyAscii)
{
    GridModel& grid = Grid();
    if (keyAscii == KeyCodes::Escape) {
        // Hides the editor without storing; CommitEdit skips a hidden editor, so the typed text is
        // dropped.
        mUi.ONEditCtrl->hide();
        FocusGrid();
        if (grid.Row() == 0 && grid.Rows() > 1)
            grid.SetRow(1);
        keyAscii = 0;
    } else if (keyAscii == KeyCodes::Enter) {
        FocusGrid();
        if (grid.Row() == 0) {
            if (grid.Rows() > 1)
                grid.SetRow(1);
        } else if (grid.Row() < grid.Rows() - 1) {
            // Goes down one row and stays on the last: of 10 rows, 8 leads to 9 and 9 stays. From
            // row 0 the way is to row 1, if there is one.
            grid.SetRow(grid.Row() + 1);
        }
        keyAscii = 0;
    }
}
