// The Edit menu of the main window: its commands are the document window's,
// passed on as they are, and it holds a "&Scale To" submenu that no code
// shows.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/ScaleDlg.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

void MainWin::UndoCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditUndo();
}

void MainWin::RedoCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditRedo();
}

void MainWin::CutCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditCut();
}

void MainWin::CopyCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditCopy();
}

void MainWin::PasteCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditPaste();
}

namespace {

// The text box of the window that holds the keyboard, if one does and may
// be typed in: a command that edits text edits it, as on the whole desktop.
QLineEdit* FocusedTextBox(const QWidget* window)
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return box && box->window() == window && box->isVisible() && !box->isReadOnly() ? box : nullptr;
}

}  // namespace

bool MainWin::DeleteInFocusedTextBox()
{
    QLineEdit* box = FocusedTextBox(this);
    if (box)
        box->del();
    return box != nullptr;
}

void MainWin::DeleteCmd_Click()
{
    // Delete, by its shortcut or from the menu, while a text box has the
    // keyboard deletes there, as everywhere on the desktop: the grid's own
    // Delete would end the entry, which an answer still being typed (a
    // refused amount) does not allow.
    if (DeleteInFocusedTextBox())
        return;
    if (m_docWindow)
        m_docWindow->EditDelete();
}

void MainWin::InsertCmd_Click()
{
    if (m_docWindow)
        m_docWindow->EditInsert();
}

void MainWin::EditMenu_Click()
{
    DebugMod::Proc trace(13020036);
    // Neither the print preview nor the query view shows the grid.
    const KalorvaneCC1* doc = IsPrintPreview() || IsQueryView() ? nullptr : m_docWindow;
    const bool writable = !m_dbcc->IsReadOnly();
    const auto enable = [this](const char* key, bool on) { Command(QString::fromLatin1(key))->setEnabled(on); };
    enable("UndoCmd", doc && doc->CanUndo());
    enable("RedoCmd", doc && doc->CanRedo());
    enable("CopyCmd", doc && doc->CanCopy());
    enable("CutCmd", doc && doc->CanCut() && writable);
    enable("PasteCmd", doc && doc->CanPaste() && writable);
    enable("DeleteCmd", doc && doc->CanDelete() && writable);
    enable("InsertCmd", doc && doc->CanInsert() && writable);
    if (m_docWindow) {
        Command(QStringLiteral("UndoCmd"))->setText(m_docWindow->UndoCaption());
        Command(QStringLiteral("RedoCmd"))->setText(m_docWindow->RedoCaption());
    }
}

// The Edit menu's commands take their state as the menu opens; a shortcut
// of one pressed in the document with the menu closed (Ctrl+I) finds it as
// it stands for the cursor now, not as the menu last left it.
void MainWin::EditShortcutPressed(const QKeyEvent& key)
{
    const QKeySequence pressed(key.keyCombination());
    QMenu* edit = Menu(QStringLiteral("mnuEdit"));
    if (!edit)
        return;
    for (const QAction* item : edit->actions()) {
        if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
            HandlerGuard::Run(kModule, QStringLiteral("EditMenu_Click"), [this] { EditMenu_Click(); });
            return;
        }
    }
}

void MainWin::HideUnusedEditItems()
{
    // The drop-down choices, Find, Replace and Scale To have no work in
    // this menu: scaling a recipe is the grid's own command.
    for (const char* key : {"EditSep4", "FindCmd", "ReplaceCmd"})
        Command(QString::fromLatin1(key))->setVisible(false);
    for (const char* menu : {"EditDropDowns", "ScaleToMenu"})
        Menu(QString::fromLatin1(menu))->menuAction()->setVisible(false);
    QAction* onEdit = Command(QStringLiteral("EditDropDownsOnEdit"));
    onEdit->setCheckable(true);
    onEdit->setChecked(true);
}

void MainWin::ScaleToOtherCmd_Click()
{
    DebugMod::Proc trace(13240001);
    {
        // A fresh window for every use; the number typed is not applied.
        ScaleDlg dialog(this);
        dialog.exec();
    }
    repaint();
}
