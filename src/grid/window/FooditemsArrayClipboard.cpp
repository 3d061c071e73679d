// Cut, copy and paste of the grid's rows: the selection read, the rows'
// clipboard text made and read by FoodItemsClipboard, and the pasted rows
// written as one undo step.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "data/DBClass.h"
#include "docmodel/LocalFoodCopies.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/QuantityCellDecider.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsPaste.h"
#include "grid/rows/FoodItemsSelection.h"
#include "grid/rows/GridUndoRedo.h"
#include "platform/GridModel.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The database control of the grid's document; null when there is none.
DBCC* DatabaseOf(const FooditemsArray& grid)
{
    DocumentControl* host = grid.DocHost();
    return host ? dynamic_cast<DBCC*>(host->DB()) : nullptr;
}

}  // namespace

// ---- Copy and cut -------------------------------------------------------------------------------------------

void FooditemsArray::CopyTextToClipboard(const QString& text, bool& ok)
{
    QString failure;
    ok = SystemClipboardText::Put(text, failure);
    if (!ok)
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to copy to clipboard"), QString(), failure);
}

void FooditemsArray::CopyRows(bool& ok)
{
    ok = true;
    if (EditBoxOpen()) {
        CopyTextToClipboard(mEditCtrl->selectedText(), ok);
        return;
    }
    EndCellEditLeaving();
    const FoodItemsCopy::Result copy =
        FoodItemsCopy::OfSelection(*mItems, FoodItemsSelection::Of(Grid()), FoodItemsClipboard::TitlesOf(Grid()));
    if (!copy.ok) {
        GlobalX::ShowErrorWithDetail(copy.error, QString(), copy.detail);
        ok = false;
        return;
    }
    CopyTextToClipboard(copy.text, ok);
}

// Another window's copy of rows is quiet about rows that cannot be written.
void FooditemsArray::CopyRowsWithHeader(int32_t firstRow, int32_t lastRow, bool& ok)
{
    const FoodItemsCopy::Result copy = FoodItemsCopy::OfRows(*mItems, firstRow, lastRow);
    ok = copy.ok;
    if (ok)
        CopyTextToClipboard(copy.text, ok);
}

void FooditemsArray::EditCut()
{
    if (!CanCut())
        return;
    const FoodItemsSelection::UndoCell kept = FoodItemsSelection::Of(Grid()).CutUndoCell();
    UndoRedo().SaveState(Grid(), QStringLiteral("Cut"), kept.row, kept.col);
    bool ok = true;
    CopyRows(ok);
    if (ok)
        DeleteSelection();
}

// ---- Paste ---------------------------------------------------------------------------------------------------------

void FooditemsArray::PasteRows(bool withUndo)
{
    FoodItemsPasteCommand::Window window;
    window.editorOpen = [this] { return EditBoxOpen(); };
    window.pasteIntoEditor = [this](const QString& line) { PasteIntoEditBox(line); };
    window.endEdit = [this] { return EndCellEditLeaving(); };
    window.saveUndo = [this](int32_t row) { UndoRedo().SaveState(Grid(), QStringLiteral("Paste"), row, -1); };
    window.deleteSelection = [this] { DeleteSelection(); };
    window.quietly = [this](const std::function<void()>& move) {
        const ScopedCount suppress(mSuppressCount);
        move();
    };
    window.clearPicture = [this](int32_t row) { FoodItemsCellMarks(Grid()).ClearFoodPicture(row); };
    window.quantity = [this](int32_t row, const QString& pasted) {
        return FoodItemsClipboard::PastedQuantity(Quantities().Context(row), pasted);
    };
    window.outline = [this] { UpdateTree(1, -1); };
    window.pass = [this] { return mInterview->Pass(); };
    window.setPass = [this](int32_t pass) { SetInterviewPass(pass); };
    window.changed = [this] {
        SetDirty(true);
        Q_EMIT GridChanged();
        Refresh2(true, false);
    };
    // A pasted food name is found as typing finds it: the food of that
    // exact name, else the food the food list's search of the name selects.
    FoodItemsPaste::FoodLookup lookup;
    DBCC* db = DatabaseOf(*this);
    if (const std::shared_ptr<DBClass> data = db ? db->DBClass() : nullptr) {
        lookup.idOfName = [data](const QString& name) { return data->FoodIDFromName(name); };
        lookup.nameOfId = [data](const QString& id) { return data->FoodNameFromId(id, false); };
        // The list as a Food cell opens it, when no edit holds it.
        lookup.search = [this](QString& name) {
            return mFoodList && !EditBoxOpen()
                       ? mFoodList->FindByName(name, !mDocHost || mDocHost->isnew() ? -1 : mDocHost->docid())
                       : QString();
        };
        lookup.keyToStore = [this](const QString& key, const QString& name) { return KeyToStore(key, name); };
    }
    FoodItemsPasteCommand(*mItems, window, lookup).Run(SystemClipboardText::Get(), FoodItemsClipboard::TitlesOf(Grid()), withUndo);
}

void FooditemsArray::PasteIntoEditBox(const QString& text)
{
    QLineEdit* box = mEditCtrl;
    const int32_t start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const FoodItemsClipboard::EditedText edited = FoodItemsClipboard::PastedIntoEditor(
        box->text(), start, static_cast<int32_t>(box->selectedText().size()), text);
    box->setText(edited.text);
    box->setCursorPosition(edited.cursor);
}

QString FooditemsArray::KeyToStore(const QString& key, const QString& name)
{
    DBCC* db = HostDatabase();
    return db ? LocalFoodCopies(*db).KeyToStore(key, name) : key;
}
