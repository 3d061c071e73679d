// The document window's edit commands: the host's edit menu and toolbar and
// the window's own pop-up menu reach the food-items grid through them, and
// only while the grid holds the focus inside the window.

#include "documents/KalorvaneCC1.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "grid/window/FooditemsArray.h"

#include <QAction>
#include <QMenu>

// The control inside the window that has the keyboard focus, or last had it
// while the window was not active, is the grid or lies inside it (its
// in-cell editors and lists).
FooditemsArray* KalorvaneCC1::ActiveGrid() const
{
    // Looked up afresh on each call and not cached, because the focus can move between two
    // commands.
    FooditemsArray* grid = mUi.FoodItemsGrid;
    // Asking the top-level window rather than the application keeps the answer when the window is
    // inactive or a menu has popped up over it.
    const QWidget* focus = window()->focusWidget();
    // focusWidget() is null until some child has been given the focus. The grid is tested here too
    // because isAncestorOf is called on it next.
    if (!grid || !focus)
        return nullptr;
    // isAncestorOf does not count a widget as its own ancestor, so the grid itself needs the
    // separate comparison.
    return focus == grid || grid->isAncestorOf(focus) ? grid : nullptr;
}

// Without the focus in the grid the command does nothing and reports nothing. A caller that needs
// to know beforehand asks CanCopy, which applies the same focus test.
void KalorvaneCC1::EditCopy()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditCopy();
}

void KalorvaneCC1::EditPaste()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditPaste();
}

void KalorvaneCC1::EditDelete()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditDelete();
}

// Reached by direct call only: ConnectEditMenu ties no pop-up action to it, and UpdateEditMenu
// does not ask CanDeleteRow.
void KalorvaneCC1::EditDeleteRow()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditDeleteRow();
}

void KalorvaneCC1::EditInsert()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditInsert();
}

void KalorvaneCC1::EditCut()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditCut();
}

void KalorvaneCC1::EditUndo()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditUndo();
}

void KalorvaneCC1::EditRedo()
{
    if (FooditemsArray* grid = ActiveGrid())
        grid->EditRedo();
}

QString KalorvaneCC1::RedoCaption() const
{
    const FooditemsArray* grid = ActiveGrid();
    // The fallback matches CanRedo, which is false in the same case, so the menu shows a disabled
    // entry with this text.
    return grid ? grid->RedoCaption() : QStringLiteral("Can't Redo");
}

QString KalorvaneCC1::UndoCaption() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid ? grid->UndoCaption() : QStringLiteral("Can't Undo");
}

bool KalorvaneCC1::CanCopy() const
{
    const FooditemsArray* grid = ActiveGrid();
    // The && stops at a null grid, so the grid is asked only when it exists and holds the focus.
    return grid && grid->CanCopy();
}

bool KalorvaneCC1::CanPaste() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanPaste();
}

bool KalorvaneCC1::CanInsert() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanInsert();
}

bool KalorvaneCC1::CanDelete() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanDelete();
}

bool KalorvaneCC1::CanUndo() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanUndo();
}

bool KalorvaneCC1::CanRedo() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanRedo();
}

bool KalorvaneCC1::CanCut() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanCut();
}

bool KalorvaneCC1::CanInsertRow() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanInsertRow();
}

bool KalorvaneCC1::CanDeleteRow() const
{
    const FooditemsArray* grid = ActiveGrid();
    return grid && grid->CanDeleteRow();
}

// ---- The pop-up edit menu ---------------------------------------------------------------------

namespace {

// A menu command bracketed as busy.
template <class Command>
void Busy(Command&& command)
{
    GlobalX::SetBusyState(true, false);
    command();
    GlobalX::SetBusyState(false, false);
}

}  // namespace

// Meant to run once per window, from ConnectEvents: a second run would connect the handlers again,
// and one click would then paste or undo twice.
void KalorvaneCC1::ConnectEditMenu()
{
    // aboutToShow comes just before the menu appears, so the entries are brought up to date on
    // opening and need no upkeep while the focus or selection changes.
    connect(mUi.EditMenu, &QMenu::aboutToShow, this, &KalorvaneCC1::EditMenu_Click);
    // The handlers share one signature without parameters, which lets them sit in one table; the
    // checked flag that triggered carries is dropped.
    const std::pair<QAction*, void (KalorvaneCC1::*)()> items[] = {
        {mUi.UndoCmd, &KalorvaneCC1::UndoCmd_Click},     {mUi.RedoCmd, &KalorvaneCC1::RedoCmd_Click},
        {mUi.CutCmd, &KalorvaneCC1::CutCmd_Click},       {mUi.CopyCmd, &KalorvaneCC1::CopyCmd_Click},
        {mUi.PasteCmd, &KalorvaneCC1::PasteCmd_Click},   {mUi.DeleteCmd, &KalorvaneCC1::DeleteCmd_Click},
        {mUi.InsertCmd, &KalorvaneCC1::InsertCmd_Click},
    };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
}

void KalorvaneCC1::UpdateEditMenu()
{
    DebugMod::Proc trace(11112001);
    // With the focus in the name box, for example, ActiveGrid gives null, so all seven entries are
    // disabled and the first two read "Can't Undo" and "Can't Redo".
    mUi.UndoCmd->setEnabled(CanUndo());
    mUi.RedoCmd->setEnabled(CanRedo());
    mUi.UndoCmd->setText(UndoCaption());
    mUi.RedoCmd->setText(RedoCaption());
    mUi.CutCmd->setEnabled(CanCut());
    mUi.CopyCmd->setEnabled(CanCopy());
    mUi.PasteCmd->setEnabled(CanPaste());
    mUi.DeleteCmd->setEnabled(CanDelete());
    mUi.InsertCmd->setEnabled(CanInsert());
}

void KalorvaneCC1::EditMenu_Click()
{
    Handle("EditMenu_Click", [this] { UpdateEditMenu(); });
}

void KalorvaneCC1::UndoCmd_Click()
{
    // Handle is outermost, so the busy bracket and the command both run under the handler guard.
    // EditUndo tests the focus again, since the enabled state dates from when the menu opened.
    Handle("UndoCmd_Click", [this] { Busy([this] { EditUndo(); }); });
}

void KalorvaneCC1::RedoCmd_Click()
{
    Handle("RedoCmd_Click", [this] { Busy([this] { EditRedo(); }); });
}

void KalorvaneCC1::CutCmd_Click()
{
    Handle("CutCmd_Click", [this] { Busy([this] { EditCut(); }); });
}

void KalorvaneCC1::CopyCmd_Click()
{
    Handle("CopyCmd_Click", [this] { Busy([this] { EditCopy(); }); });
}

void KalorvaneCC1::PasteCmd_Click()
{
    Handle("PasteCmd_Click", [this] { Busy([this] { EditPaste(); }); });
}

void KalorvaneCC1::DeleteCmd_Click()
{
    Handle("DeleteCmd_Click", [this] { Busy([this] { EditDelete(); }); });
}

void KalorvaneCC1::InsertCmd_Click()
{
    Handle("InsertCmd_Click", [this] { Busy([this] { EditInsert(); }); });
}
