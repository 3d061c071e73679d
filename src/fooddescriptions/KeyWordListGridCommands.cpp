// The keyword grid's commands: its pop-up menu, the keys it handles, the
// edit of a cell (a changed term runs down the rows below that share it),
// and the preset texts the menu types into a cell.

#include "fooddescriptions/KeyWordListGrid.h"

#include "core/ClipboardModule.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

// Turns menu choices, key presses and finished cell edits into changes of the keyword grid. The
// context menu and Grid_KeyDown both hand a named action to Command and share methods such as
// DeleteCommand and CopyCurrentRow, so a change to one of those shows in both. Edits are followed
// by SaveUndoState, called either by the method that does the work or by the small wrapper around
// it. m_preEdit ties the editing methods together: Grid_AfterEdit and ReplaceTermInColumn look for
// the term it holds in other rows, then set it to the new text.
const QString KeyWordListGrid::kPreparationPreset = QStringLiteral("Raw/Boiled/Microwaved/Steamed/Roasted/Baked/Fried/Grilled");
const QString KeyWordListGrid::kSourcePreset = QStringLiteral("Homemade/Packaged/Takeaway-Restaurant-Cafe");

// The shortcut goes behind a tab, where Qt's menus show it in a column of its own. As mere text it
// binds no key; the keys are handled in Grid_KeyDown. An empty shortcut adds no tab, and null is
// not allowed, since its first character is read.
void KeyWordListGrid::AddMenuCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                                     const std::function<void()>& command)
{
    QString text = QString::fromLatin1(caption);
    if (*shortcut)
        text += QLatin1Char('\t') + QString::fromLatin1(shortcut);
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // In a Qt caption "&&" stands for one visible "&", so the name given to Command is turned
    // back: "Salt && Pepper" becomes "Salt & Pepper".
    const QString what = QString::fromLatin1(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    // The lambda holds its own copies of the name and the command, because it runs after this call
    // has returned. The UTF-8 bytes are a temporary that lives until Command returns, so the
    // pointer must not be kept beyond that.
    connect(action, &QAction::triggered, this, [this, what, command] {
        Command(what.toUtf8().constData(), command);
    });
}

void KeyWordListGrid::BuildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ContextMenu"));
    // Wraps the operations whose own bodies take no undo snapshot, so that the state is saved once
    // the cells have changed. Commands given without it, such as PasteIntoSelection or SortRows,
    // call SaveUndoState themselves and would save the same state twice if wrapped.
    const auto snapshotAfter = [this](void (KeyWordListGrid::*operation)()) {
        return [this, operation] {
            (this->*operation)();
            SaveUndoState();
        };
    };
    AddMenuCommand(m_menu, "EditCopyAndNew", "Copy Row", "Ctrl+C", [this] {
        CopyCurrentRow();
    });
    AddMenuCommand(m_menu, "EditPaste", "Paste", "Ctrl+V", [this] { PasteIntoSelection(); });
    AddMenuCommand(m_menu, "EditDelete", "Delete", "Del", [this] { DeleteCommand(); });
    AddMenuCommand(m_menu, "EditDeleteRows", "Delete Row", "F8", [this] { DeleteRowsCommand(); });
    AddMenuCommand(m_menu, "EditUndeleteRow", "Undelete Row", "F9", [this] { UndeleteRowsCommand(); });
    AddMenuCommand(m_menu, "EditInsert", "Insert Cells", "Ctrl+Ins", snapshotAfter(&KeyWordListGrid::InsertCells));
    AddMenuCommand(m_menu, "EditInsertRow", "Insert Row", "Shift+Ins", snapshotAfter(&KeyWordListGrid::InsertEmptyRow));
    // The captions are short forms of what is typed: "Raw~Boiled~etc" puts the whole list of eight
    // preparations, Raw to Grilled, into the cell.
    QMenu* presets = m_menu->addMenu(QStringLiteral("Insert Text"));
    presets->setObjectName(QStringLiteral("InsertTextmenu"));
    AddMenuCommand(presets, "InsertTextPrep", "Raw~Boiled~etc", "", [this] { TypePreset(kPreparationPreset); });
    AddMenuCommand(presets, "InsertTextHomemadeTCR", "Homemade~Packaged~TRC", "", [this] { TypePreset(kSourcePreset); });
    AddMenuCommand(m_menu, "EditClearCells", "Clear Cells", "", [this] { ClearSelectedCells(); });
    AddMenuCommand(m_menu, "EditDeleteDKFoods", "Delete DK Foods", "F11", [this] { DeleteDKDescriptions(); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep9"));
    AddMenuCommand(m_menu, "EditSwapLeft", "Swap Left", "Ctrl+L", snapshotAfter(&KeyWordListGrid::MoveCellsLeft));
    AddMenuCommand(m_menu, "EditSwapRight", "Swap Right", "Ctrl+R", snapshotAfter(&KeyWordListGrid::MoveCellsRight));
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep2"));
    AddMenuCommand(m_menu, "EditUndo", "Undo", "Ctrl+Z", [this] { UndoCommand(); });
    AddMenuCommand(m_menu, "EditRedo", "Redo", "Ctrl+Y", [this] { RedoGrid(); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("sep1"));
    AddMenuCommand(m_menu, "Print", "Print", "Ctrl+P", [this] { PrintGrid(); });
    AddMenuCommand(m_menu, "EditSort", "Sort", "F12", [this] { SortRows(); });
    // SaveKeywordDescriptions returns false for success and true when it stopped early or failed,
    // so the undo files go only after a committed save.
    AddMenuCommand(m_menu, "EditSave", "Save", "Ctrl+S", [this] {
        // Once saved, there is nothing to go back to.
        if (!SaveKeywordDescriptions())
            ClearUndoFiles();
    });
}

void KeyWordListGrid::CopyCurrentRow()
{
    const int32_t row = m_grid->Grid().Row();
    if (row < 0)
        return;
    // The first -1 asks for a single copy right below the row, the second for no column to be
    // overwritten, which leaves the text argument unused.
    CopyRows(row, -1, -1, QString());
    SaveUndoState();
}

// The shape of the selection decides what is deleted. From kDocIdCol to the last column it counts
// as whole rows, which are struck through; within one column the cells are deleted; several
// columns short of a full row are left as they are. In all three cases the selection shrinks to
// its top left cell.
void KeyWordListGrid::DeleteCommand()
{
    GridModel& grid = m_grid->Grid();
    const int32_t top = SelTopRow(), left = SelLeftCol();
    if (left == kDocIdCol && SelRightCol() == grid.Cols() - 1) {
        MarkSelectedRows(true);
        SaveUndoState();
    } else if (left == SelRightCol()) {
        DeleteCells();
        SaveUndoState();
    }
    grid.Select(top, left, top, left);
}

void KeyWordListGrid::DeleteRowsCommand()
{
    // The corner is kept from before the change, because SelTopRow and SelLeftCol read the live
    // selection.
    const int32_t top = SelTopRow(), left = SelLeftCol();
    MarkSelectedRows(true);
    SaveUndoState();
    m_grid->Grid().Select(top, left, top, left);
}

void KeyWordListGrid::UndeleteRowsCommand()
{
    const int32_t top = SelTopRow(), left = SelLeftCol();
    MarkSelectedRows(false);
    SaveUndoState();
    m_grid->Grid().Select(top, left, top, left);
}

void KeyWordListGrid::TypePreset(const QString& preset)
{
    // This replaces what the user had on the clipboard, and the preset stays there for further
    // pasting.
    ClipboardModule::CopyText(preset);
    m_grid->EditCell();
    // The preset is typed into the editor as the user would type it.
    for (QLineEdit* editor : m_grid->findChildren<QLineEdit*>())
        if (editor->isVisible()) {
            // QLineEdit::insert puts the text at the cursor and replaces any selected text. The
            // first visible editor gets it and the search ends; if none is open, the cell stays as
            // it was.
            editor->insert(ClipboardModule::PasteText());
            return;
        }
}

void KeyWordListGrid::Grid_MouseDown(MouseArgs& args)
{
    // popup() returns at once, so the mouse handler does not wait for a choice. BuildMenu must
    // have run before the first right click.
    if (args.Button == MouseButtons::Right)
        m_menu->popup(QCursor::pos());
}

void KeyWordListGrid::Grid_KeyDown(KeyArgs& args)
{
    GridModel& grid = m_grid->Grid();
    // An open editor keeps its keys.
    if (m_grid->IsEditing() || grid.Row() < 0 || grid.Col() < 0 || grid.Row() >= grid.Rows() || grid.Col() >= grid.Cols())
        return;
    const bool ctrl = (args.Shift & ShiftBits::Ctrl) != 0;
    // Ctrl wins over Shift: Ctrl+Shift+Insert is taken as Ctrl+Insert and inserts cells, not a
    // row.
    const bool shift = (args.Shift & ShiftBits::Shift) != 0 && !ctrl;
    const int16_t key = args.KeyCode;
    std::function<void()> action;
    const char* what = "";
    if (ctrl) {
        switch (key) {
        case KeyCodes::Insert: what = "Insert Cells"; action = [this] { InsertCells(); SaveUndoState(); }; break;
        case KeyCodes::Delete: what = "Delete"; action = [this] { DeleteCommand(); }; break;
        case 'L': what = "Swap Left"; action = [this] { MoveCellsLeft(); SaveUndoState(); }; break;
        case 'R': what = "Swap Right"; action = [this] { MoveCellsRight(); SaveUndoState(); }; break;
        case 'Z': what = "Undo"; action = [this] { UndoGrid(); }; break;
        case 'Y': what = "Redo"; action = [this] { RedoGrid(); }; break;
        case 'N': what = "Copy Row"; action = [this] { CopyCurrentRow(); }; break;
        // Ctrl+C and Ctrl+X take the current cell alone, however many are selected, while Ctrl+V
        // fills a cell in each selected row.
        case 'C':
            what = "Copying the cell";
            action = [&grid] { ClipboardModule::CopyText(grid.TextMatrix(grid.Row(), grid.Col())); };
            break;
        case 'X':
            what = "Cutting the cell";
            action = [this, &grid] {
                ClipboardModule::CopyText(grid.TextMatrix(grid.Row(), grid.Col()));
                grid.SetTextMatrix(grid.Row(), grid.Col(), QString());
                SaveUndoState();
            };
            break;
        case 'V': what = "Paste"; action = [this] { PasteIntoSelection(); }; break;
        case 'S': what = "Save"; action = [this] { SaveKeywordDescriptions(); }; break;
        // The menu shows Ctrl+P: the key prints too.
        case 'P': what = "Print"; action = [this] { PrintGrid(); }; break;
        default: break;
        }
    } else if (shift) {
        if (key == KeyCodes::Insert) {
            what = "Insert Row";
            action = [this] { InsertEmptyRow(); SaveUndoState(); };
        } else if (key == KeyCodes::Delete) {
            what = "Delete";
            action = [this] { DeleteCommand(); };
        }
    } else {
        switch (key) {
        case KeyCodes::Delete:
            what = "Delete";
            // A selection that starts in kDocIdCol can mean whole rows, so DeleteCommand decides;
            // elsewhere the selected cells are emptied in place.
            action = [this] {
                if (SelLeftCol() == kDocIdCol)
                    DeleteCommand();
                else
                    ClearSelectedCells();
            };
            break;
        case KeyCodes::F8:
            // F8 is a toggle steered by the current row: if that row is struck through, the whole
            // selection is restored, otherwise the whole selection is struck through. Row 0 holds
            // the headings and gets no action.
            if (grid.Row() >= 1) {
                what = "Delete Row";
                action = [this, &grid] {
                    if (IsRowDeleted(grid.Row()))
                        UndeleteRowsCommand();
                    else
                        DeleteRowsCommand();
                };
            }
            break;
        case KeyCodes::F9: what = "Undelete Row"; action = [this] { UndeleteRowsCommand(); }; break;
        case KeyCodes::F11: what = "Delete DK Foods"; action = [this] { DeleteDKDescriptions(); }; break;
        case KeyCodes::F12: what = "Sort"; action = [this] { SortRows(); }; break;
        case KeyCodes::Enter:
            // With no earlier term to look for, Enter is left to the grid.
            if (!m_preEdit.isEmpty()) {
                what = "Replacing the term";
                action = [this] { ReplaceTermInColumn(); };
            }
            break;
        default: break;
        }
    }
    if (!action)
        return;
    // A zero key code marks the key as used up, so that the grid does not act on it as well. Keys
    // that found no action above keep theirs.
    args.KeyCode = 0;
    Command(what, action);
}

// With "Bread" in rows 4 to 6 and 8 and "Cake" in row 7, changing row 4 to "Loaf" changes rows 5
// and 6 too. The loop stops at row 7, so row 8 keeps "Bread".
void KeyWordListGrid::Grid_AfterEdit()
{
    DebugMod::Proc trace(29102001);
    GridModel& grid = m_grid->Grid();
    const int32_t row = grid.Row(), col = grid.Col();
    if (row < 0 || col < 0)
        return;
    const QString text = grid.TextMatrix(row, col);
    // A term changed runs down the rows right below that share it, which
    // keeps a branch of the tree together.
    if (col > kQuestionCol && !m_preEdit.isEmpty() && !GlobalX::SameText(text, m_preEdit))
        for (int32_t r = row + 1; r < grid.Rows() && GlobalX::SameText(grid.TextMatrix(r, col), m_preEdit); ++r)
            grid.SetTextMatrix(r, col, text);
    SplitBackslashTerms();
    // Read again from the cell, since the split may have left it just the part before the first
    // backslash.
    m_preEdit = grid.TextMatrix(row, col);
    SaveUndoState();
}

// Unlike Grid_AfterEdit, this reaches matching cells anywhere in the column, not just the unbroken
// run below. A cell whose left neighbour is empty is passed over, as it does not hang from a term
// in that row.
void KeyWordListGrid::ReplaceTermInColumn()
{
    GridModel& grid = m_grid->Grid();
    const int32_t col = grid.Col();
    const QString text = grid.TextMatrix(grid.Row(), col);
    if (col > kQuestionCol && !GlobalX::SameText(text, m_preEdit)) {
        for (int32_t r = 1; r < grid.Rows(); ++r)
            if (GlobalX::SameText(grid.TextMatrix(r, col), m_preEdit) && !grid.TextMatrix(r, col - 1).isEmpty())
                grid.SetTextMatrix(r, col, text);
        SaveUndoState();
    }
    // Set even when nothing was replaced, so that the next Enter compares with the text the cell
    // holds now.
    m_preEdit = text;
}
