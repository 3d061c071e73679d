// Editing the measures: a single-line editor laid over the current cell
// (its life in the grids' one cell-editor controller),
// the guards of locked and hidden rows, the warnings of names the database
// already defines as reference measures, the where-used note of the current
// measure, copying another food's measures by the button or by a drop, and
// the stress test.

#include "panes/MeasuresDefinitionGrid.h"

#include "controls/CellEditController.h"
#include "controls/EntryNote.h"
#include "controls/InfoBox.h"
#include "controls/OLEDragDropObject.h"
#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/TextDictionary.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "controls/DocumentControl.h"
#include "panes/FoodPicker.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "platform/GridView.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// ChooseFoodToCopyFrom passes this on behalf of a new document; for other documents the picker
// gets the document's own id as the food to leave out.
constexpr int32_t kCopyFromPickerLeftOutNone = -1;

const QString kRenameRefused = QStringLiteral("Cannot rename this measure: it is already in use.");
const QString kDeleteRefused = QStringLiteral("Cannot delete this measure: it is already in use.");
const QString kHiddenDeleteRefused = QStringLiteral("Cannot delete a hidden row.");
const QString kPublished = QStringLiteral("This document has been published.");
const QString kUsedIn = QStringLiteral("This measure is used in: ");
// Both warnings begin with a space because AfterEdit joins them directly to the measure's name:
// "cup" gives "Warning: Cup is already defined as a volume reference measure."
const QString kVolumeWarning =
    QStringLiteral(" is already defined as a volume reference measure. Define the density instead using the Volume "
                   "(mL,g) boxes.");
const QString kWeightWarning =
    QStringLiteral(" is already defined as a reference measure. You do not need to specify weights here.");
const QString kCopyPickerCaption = QStringLiteral("Copy Measures From");
const QString kCopyPickerKey = QStringLiteral("MEASURE");
// The placeholder receives the key itself, since the message is for a key that leads to no food
// and so to no name.
const QString kNoMeasuresFound = QStringLiteral("No measures were found for %1.");
const QString kNoWeight = QStringLiteral("\"%1\" is not a weight in grams: the weight of this measure is unknown.");
// Both spellings are shown because the comparison ignores letter case: the name as typed comes
// first, then the name as the other row has it.
const QString kNameTaken = QStringLiteral("Cannot name this measure \"%1\": the document already has a measure named \"%2\".");

}  // namespace

// Besides connecting the grid's events this creates mEditor, which IsEditing, CommitEdit and
// EditCurrentCell use without a check, so it must have run before any of them is called.
void MeasuresDefinitionGrid::ConnectGrid()
{
    GridView* view = mUi.Grid;
    // The key goes through by reference: Grid_KeyDown sets KeyCode to 0 for a key it has used, and
    // the view finds that on return.
    connect(view, &GridView::KeyDown, this, [this](KeyArgs& key) { Handle("Grid_KeyDown", [&] { Grid_KeyDown(key); }); });
    connect(view, &GridView::KeyPress, this,
            [this](int16_t& keyAscii) { Handle("Grid_KeyPress", [&] { Grid_KeyPress(keyAscii); }); });
    connect(view, &GridView::MouseDown, this,
            [this](MouseArgs& mouse) { Handle("Grid_MouseDown", [&] { Grid_MouseDown(mouse); }); });
    connect(view, &GridView::DblClick, this,
            [this] { Handle("Grid_DblClick", [this] { EditCurrentCell(Grid().Text()); }); });
    // When the grid regains the focus, an entry that is still open is stored rather than dropped.
    connect(view, &GridView::GotFocus, this, [this] { Handle("Grid_GotFocus", [this] { CommitEdit(); }); });
    // ShowRowInfo runs when the cursor moves, and this is how a warning held for one row is
    // dropped once the cursor reaches another.
    Grid().RowColChange = [this] { Handle("Grid_RowColChange", [this] { ShowRowInfo(Grid().Row()); }); };
    using Key = CellEditController::Key;
    CellEditController::Rules rules;
    rules.keyPress = [this](int16_t& keyAscii) { CellEditor_KeyPress(keyAscii); };
    // Enter and Tab commit and move on along the row; the arrows are the text's.
    rules.takes = [](Key key) { return key == Key::Enter || key == Key::Tab || key == Key::BackTab || key == Key::Escape; };
    // A refused name stays in its box on its cell, as typed, to be put right.
    rules.commit = [this](int32_t row, int32_t col, const QString& text, Key, CellEditController::Ending) {
        // StoreCellEntry returns nothing. It resets mEntryRefused at its start and sets it on a
        // refusal, so the flag read on the next line belongs to this very entry.
        StoreCellEntry(row, col, text);
        return !mEntryRefused;
    };
    rules.cancelled = [this](int32_t, int32_t) { mUi.Grid->setFocus(); };
    // The key is not looked at: whichever one brings the controller here, the cursor goes forward.
    rules.moveOn = [this](Key) {
        MoveOnAfterEnter();
        mUi.Grid->setFocus();
    };
    rules.guard = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    // The rules must be complete by this point. They are moved into the controller, so a rule set
    // on the local object afterwards would have no effect.
    mEditor = new CellEditController(view, mUi.CellEditor, std::move(rules), this);
}

// ---- The cell editor ------------------------------------------------------------------

bool MeasuresDefinitionGrid::IsEditing() const { return mEditor->IsOpen(); }

// Opens the editor on the current cell with initialText in it, after storing an entry that is
// still open. The header row and the columns before the name are skipped silently, and a locked
// name is refused with a warning. Since nothing is returned, a caller that needs to know whether
// the box opened asks IsEditing, as TestModify does.
void MeasuresDefinitionGrid::EditCurrentCell(const QString& initialText)
{
    GridModel& grid = Grid();
    CommitEdit();
    if (grid.Row() < 1 || grid.Col() < kNameCol)
        return;
    // The lock covers the name alone: the weight and the description of a measure in use can still
    // be edited.
    if (grid.Col() == kNameCol && IsCurrentRowLocked()) {
        ShowInfoWarning(kRenameRefused);
        return;
    }
    // The cell is brought into view first, because the editor is laid over the place where the
    // cell is shown.
    grid.ShowCell(grid.Row(), grid.Col());
    mEditor->Open(initialText);
}

// Stores an open entry and tells whether the name was accepted. The flag is cleared beforehand
// because StoreCellEntry does not run when no editor is open, and a refusal from an earlier entry
// would then be reported again. True therefore also covers the case of nothing to commit.
bool MeasuresDefinitionGrid::CommitEdit()
{
    mEntryRefused = false;
    mEditor->Commit();
    return !mEntryRefused;
}

// Takes one finished entry through its steps in a fixed order: the refusal of a taken name, the
// reading of the old text, the write, AfterEdit, and for a weight FollowDensity. A refused name
// leaves before the write, so the grid and its dirty flag stay untouched.
void MeasuresDefinitionGrid::StoreCellEntry(int32_t row, int32_t col, const QString& text)
{
    mEntryRefused = false;
    GridModel& grid = Grid();
    // An entry for a row or column the grid does not have is dropped without counting as refused,
    // so the editor is not held open for it.
    if (row >= grid.Rows() || col >= grid.Cols())
        return;
    if (col == kNameCol && RefuseTakenName(row, text)) {
        mEntryRefused = true;
        return;
    }
    // A weight deleted before the new one was typed is the one it replaces.
    QString before = grid.TextMatrix(row, col);
    // DeleteCells put the old weight aside under its row number. With 240 deleted and 250 typed,
    // the cell is empty here and take returns "240". It also removes the entry, so a remembered
    // weight serves once.
    if (col == kWeightCol && before.isEmpty())
        before = mClearedWeights.take(row);
    grid.SetTextMatrix(row, col, text);
    // AfterEdit must come before FollowDensity: it rewrites the cell as the weight that will be
    // stored, and FollowDensity reads the new weight back from the cell.
    AfterEdit(row, col);
    if (col == kWeightCol)
        FollowDensity(row, before);
}

// The density is the grams of a volume of the food. Where they are the
// grams of the volume measure just weighed anew (the cup they were worked
// out from), they take its new weight: "1 cup" and the cup's millilitres
// keep weighing the same.
void MeasuresDefinitionGrid::FollowDensity(int32_t row, const QString& before)
{
    const float old = CalcFunctions::ParseCodedValue(before);
    const float now = CalcFunctions::ParseCodedValue(Grid().TextMatrix(row, kWeightCol));
    // There is nothing to follow when either weight is unknown, when the weight did not change, or
    // when the row is not a household volume such as a slice or a piece.
    if (CalcFunctions::IsUnknown(old) || CalcFunctions::IsUnknown(now) || old == now || !IsVolumeMeasure(row))
        return;
    const float grams = CalcFunctions::ParseCodedValue(mUi.VolG->text());
    // Both numbers are compared as formatted text, so that digits the boxes do not show cannot
    // make equal weights look different. With a cup going from 240 to 250, a density box of 240
    // becomes 250, while one of 236 was not taken from this cup and stays. The millilitres are
    // left alone in either case.
    if (CalcFunctions::IsUnknown(grams) || CalcFunctions::FormatValue(grams, QString(), QString(), -1) !=
                                               CalcFunctions::FormatValue(old, QString(), QString(), -1))
        return;
    mUi.VolG->setText(CalcFunctions::FormatValue(now, QString(), QString(), -1));
    // Setting the text leaves the cursor at its end; moving it back to the start shows a long
    // number from its first digit.
    mUi.VolG->setCursorPosition(0);
}

// A row weighs a household volume of the food: its name ("@cup", "tablespoon",
// "cup (8 fl oz)") names a volume measure of the database before any bracket
// or comma.
bool MeasuresDefinitionGrid::IsVolumeMeasure(int32_t row)
{
    const std::shared_ptr<::DBClass> db = Database();
    // Without a database no row counts as a volume, so the density box is then left as it is.
    const std::shared_ptr<::Measures> measures = db ? db->Measures() : nullptr;
    if (!measures)
        return false;
    QString name = Grid().TextMatrix(row, kNameCol).trimmed();
    if (name.startsWith(QLatin1Char('@')))
        name = name.mid(1);
    // The name is cut at the first bracket or comma: "tablespoon, level" has its comma at position
    // 10 and is looked up as "tablespoon". A name with neither is looked up whole.
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[(,]")));
    const int16_t at = measures->FindSpelled(end < 0 ? name : name.left(end));
    // A negative position means that no measure was found, and it must not reach isvolume.
    return at >= 0 && measures->isvolume(at);
}

// The document stores one measure of a name (letter case aside): a name
// another row already has is refused here, where it is typed, rather than
// by the save. The cell keeps what it held.
bool MeasuresDefinitionGrid::RefuseTakenName(int32_t row, const QString& typed)
{
    // An empty name is how a row is given up, and several rows may be empty at once, so it never
    // clashes.
    if (typed.isEmpty())
        return false;
    // A hidden row is stored with a mark in front of its name, which the typed text lacks. The
    // mark is added here so that both sides are compared in their stored form.
    const QString stored = IsHiddenRow(row) ? QChar(kHiddenMark) + typed : typed;
    for (int32_t other = 1; other <= LastUsedRow(); ++other) {
        // The row itself is passed over because the grid still holds its old name: changing "cup"
        // to "Cup" would otherwise clash with itself.
        if (other == row || Grid().TextMatrix(other, kNameCol).isEmpty())
            continue;
        if (DocumentClass::SameMeasureName(StoredName(other), stored)) {
            const QString reason = kNameTaken.arg(typed, Grid().TextMatrix(other, kNameCol));
            GlobalX::ShowErrorWithDetail(reason, QString(), QString());
            // The same reason is attached to the cell editor, which stays open on the refused
            // name.
            EntryNote::Show(mUi.CellEditor, reason);
            return true;
        }
    }
    return false;
}

// The warnings of an edit show on the info line, not in a box: a box would
// take the keys typed next (the weight after Tab, the Enter after it) and
// lose them. The line keeps the warning while the cursor stays on the row.
void MeasuresDefinitionGrid::AfterEdit(int32_t row, int32_t col)
{
    GridModel& grid = Grid();
    mDirty = true;
    QString notice;
    if (col == kNameCol) {
        QString name = grid.TextMatrix(row, col);
        // Only the warning uses the capitalised name; the cell keeps the name as it was typed.
        const QString shownName = GlobalX::CapitaliseFirst(name);
        if (IsVolumeReferenceMeasure(name))
            notice = QStringLiteral("Warning: ") + shownName + kVolumeWarning;
        else if (IsWeightReferenceMeasure(name))
            notice = QStringLiteral("Warning: ") + shownName + kWeightWarning;
    } else if (col == kWeightCol) {
        // The cell shows the weight the document will store: a text that is
        // no weight (a word, a negative number) is stored unknown, shows
        // empty and is said so.
        const QString text = grid.TextMatrix(row, col);
        // A blank weight is allowed and means that none is given, so it brings neither the beep
        // nor the warning.
        if (!text.trimmed().isEmpty()) {
            const float grams = VariantConvert::IsNumeric(text) ? CalcFunctions::ParseCodedValue(text)
                                                                : CalcFunctions::kUnknown;
            const QString stored = CalcFunctions::FormatValue(grams, QString(), QString(), -1);
            grid.SetTextMatrix(row, col, stored);
            // An unknown value is formatted as the empty text passed to FormatValue, so an empty
            // result marks a text that was no weight. The warning quotes the copy taken earlier,
            // since the cell has been overwritten by now.
            if (stored.isEmpty()) {
                QApplication::beep();
                notice = kNoWeight.arg(text.trimmed());
            }
        }
    }
    ColourRow(row);
    // A new notice replaces the old one, and an edit on another row replaces it even with nothing.
    // An edit without a notice on the same row keeps it: the warning for "cup" survives typing its
    // weight 240. The row is set before ShowRowInfo, which would otherwise discard the notice as
    // another row's.
    if (!notice.isEmpty() || row != mNoticeRow) {
        mNoticeRow = row;
        mNotice = notice;
    }
    ShowRowInfo(row);
}

void MeasuresDefinitionGrid::CellEditor_KeyPress(int16_t& keyAscii)
{
    // Names and descriptions take any character; only the weight column is filtered.
    if (mEditor->Col() == kWeightCol)
        FilterValueKey(mUi.CellEditor->text(), keyAscii);
}

// The boxes and the weight are read in the user's number format, so of "."
// and "," only its decimal point may be typed: the other would make a text
// the reader refuses ("12,5" where "." is the point).
void MeasuresDefinitionGrid::FilterValueKey(const QString& textSoFar, int16_t& keyAscii)
{
    // The text so far is empty when Grid_KeyPress calls this, because the key is then about to
    // begin a new entry.
    const QString typed(QChar(static_cast<char16_t>(keyAscii)));
    const bool separator = typed == QLatin1String(".") || typed == QLatin1String(",");
    // Setting the key to 0 swallows it. Where the decimal point is ",", a typed "." is dropped
    // here before IsValidValueKey is asked, and a "," goes on to that check.
    if ((separator && typed != QLocale().decimalPoint()) || !GlobalX::IsValidValueKey(keyAscii, textSoFar, false, false))
        keyAscii = 0;
}

// ---- Keys and mouse of the grid -------------------------------------------------------

void MeasuresDefinitionGrid::MoveOnAfterEnter()
{
    GridModel& grid = Grid();
    // The cursor runs through name, weight and description, then on to the name in the next row.
    // On the last row it returns to that row's own name, since no row is added here. The four-part
    // Select gives both ends of the selection, so a larger selection shrinks to the one cell.
    if (grid.Col() >= kDescriptionCol) {
        if (grid.Row() < grid.Rows() - 1)
            grid.Select(grid.Row() + 1, kNameCol, grid.Row() + 1, kNameCol);
        else
            grid.Select(grid.Row(), kNameCol, grid.Row(), kNameCol);
    } else {
        grid.Select(grid.Row(), grid.Col() + 1, grid.Row(), grid.Col() + 1);
    }
}

void MeasuresDefinitionGrid::Grid_KeyDown(KeyArgs& key)
{
    GridModel& grid = Grid();
    // Delete pressed together with Shift is left to the view.
    if (key.KeyCode == KeyCodes::Delete && !(key.Shift & ShiftBits::Shift) && grid.Row() >= 0 && grid.Row() < grid.Rows()) {
        DeleteCells();
        key.KeyCode = 0;
    } else if (key.KeyCode == KeyCodes::Enter) {
        // On the grid itself Enter only moves the cursor; F2, a double-click or a typed character
        // opens the editor.
        MoveOnAfterEnter();
        key.KeyCode = 0;
    } else if (key.KeyCode == KeyCodes::F2) {
        EditCurrentCell(grid.Text());
        key.KeyCode = 0;
    } else if (key.KeyCode == KeyCodes::Space && grid.Col() == kCheckCol && grid.Row() >= 1 && HasCheckBox(grid.Row())) {
        // Space toggles the box only in the check column. In the name or description column it
        // falls through to Grid_KeyPress, where 32 is within the range and begins an entry.
        SetChecked(grid.Row(), !IsChecked(grid.Row()));
        key.KeyCode = 0;
    }
}

void MeasuresDefinitionGrid::Grid_KeyPress(int16_t& keyAscii)
{
    const GridModel& grid = Grid();
    // Codes below 32 are control characters, such as Enter (13) and Escape (27), and must not open
    // an editor with themselves as its text.
    if (keyAscii < 32 || keyAscii > 255 || grid.Col() < kNameCol || grid.Row() < 1)
        return;
    if (grid.Col() == kWeightCol) {
        // The filter runs before the editor opens, so a character that cannot begin a number
        // leaves the cell and its weight as they were.
        FilterValueKey(QString(), keyAscii);
        if (keyAscii == 0)
            return;
    }
    // The typed character replaces the old text: "5" pressed on a cell holding 240 opens the box
    // with "5". F2 and a double-click keep the text for changing.
    EditCurrentCell(QString(QChar(static_cast<char16_t>(keyAscii))));
    // The character is already in the box, so the key is used up here and not handled a second
    // time.
    keyAscii = 0;
}

void MeasuresDefinitionGrid::Grid_MouseDown(const MouseArgs& mouse)
{
    if (!(mouse.Button & MouseButtons::Left))
        return;
    // The cell under the pointer is asked for, not the current one, so a click toggles the box it
    // hits wherever the cursor stands.
    const int32_t row = mUi.Grid->MouseRow();
    if (mUi.Grid->MouseCol() == kCheckCol && row >= 1 && HasCheckBox(row))
        SetChecked(row, !IsChecked(row));
}

void MeasuresDefinitionGrid::DeleteCells()
{
    GridModel& grid = Grid();
    const int32_t col = grid.Col();
    if (col == kNameCol && IsCurrentRowLocked()) {
        ShowInfoWarning(kDeleteRefused);
        return;
    }
    if (col == kNameCol && IsHiddenRow(grid.Row())) {
        ShowInfoWarning(kHiddenDeleteRefused);
        return;
    }
    // The selection may have been drawn upwards, in which case RowSel is the smaller end. From row
    // 5 up to row 2, rows 2 to 5 are cleared; a selection that includes the header starts at row
    // 1.
    const int32_t first = std::min(grid.Row(), grid.RowSel());
    const int32_t last = std::max(grid.Row(), grid.RowSel());
    for (int32_t row = std::max(first, 1); row <= last; ++row) {
        // The weight is put aside for StoreCellEntry, which needs it to tell whether the density
        // came from this row. Skipping empty cells keeps a second Delete from replacing the
        // remembered weight with nothing.
        if (col == kWeightCol && !grid.TextMatrix(row, col).isEmpty())
            mClearedWeights.insert(row, grid.TextMatrix(row, col));
        grid.SetTextMatrix(row, col, QString());
        // Weight, description and check belong to the name, so deleting the name empties the whole
        // row.
        if (col == kNameCol) {
            grid.SetTextMatrix(row, kWeightCol, QString());
            grid.SetTextMatrix(row, kDescriptionCol, QString());
            SetCheckBox(row, 0);
            ColourRow(row);
        }
    }
    mDirty = true;
}

bool MeasuresDefinitionGrid::IsCurrentRowLocked() const { return IsRowLocked(Grid().Row()); }

// ---- Warnings and notes ---------------------------------------------------------------

void MeasuresDefinitionGrid::ShowInfo(const QString& text, int32_t colour)
{
    mInfoColour = colour;
    mUi.InfoBox->SetText(text);
    // The palette is copied and only its text colour changed, so the box keeps its other colours.
    QPalette palette = mUi.InfoBox->Info()->palette();
    palette.setColor(QPalette::Text, SystemColours::Resolve(colour));
    mUi.InfoBox->Info()->setPalette(palette);
}

void MeasuresDefinitionGrid::ShowInfoWarning(const QString& text) { ShowInfo(text, WarningColour()); }

void MeasuresDefinitionGrid::ShowInfoNote(const QString& text) { ShowInfo(text, NoteColour()); }

QString MeasuresDefinitionGrid::InfoText() const { return mUi.InfoBox->Text(); }

// Picks one text for the info line, in order of rank: a warning held for this row, nothing for a
// row without a name, the published note for a locked row, and last the places where the measure
// is used.
void MeasuresDefinitionGrid::ShowRowInfo(int32_t row)
{
    const GridModel& grid = Grid();
    // For the header or a row outside the grid the line keeps what it shows.
    if (row < 1 || row >= grid.Rows())
        return;
    // Going to another row drops the notice for good: a warning on row 3 is gone after a visit to
    // row 4, and row 3 then shows its usage. The -1 matches no row.
    if (row != mNoticeRow) {
        mNoticeRow = -1;
        mNotice.clear();
    } else if (!mNotice.isEmpty()) {
        ShowInfoWarning(mNotice);
        return;
    }
    const QString name = grid.TextMatrix(row, kNameCol);
    if (name.isEmpty()) {
        ShowInfoNote(QString());
        return;
    }
    DocumentControl* host = Host();
    const std::shared_ptr<::DBClass> db = Database();
    if (IsCurrentRowLocked() && db && host && db->IsDocumentPublished(host->docid())) {
        ShowInfoNote(kPublished);
        return;
    }
    if (!host || !db) {
        ShowInfoNote(QString());
        return;
    }
    const TextDictionary usage = host->Doc()->MeasureUsage(name);
    QString note;
    if (usage.Count() > 0) {
        note = kUsedIn + QLatin1Char('\n');
        for (const QVariant& where : usage.Items())
            note += QStringLiteral("- ") + where.toString() + QLatin1Char('\n');
    }
    // With no usage the note is empty, which clears the text of the row shown before.
    ShowInfoNote(note);
}

bool MeasuresDefinitionGrid::IsReferenceMeasure(const QString& name, bool volume)
{
    const std::shared_ptr<::DBClass> db = Database();
    const std::shared_ptr<::Measures> measures = db ? db->Measures() : nullptr;
    if (!measures || name.isEmpty())
        return false;
    // The measures are counted from 1 here, up to and including Count.
    for (int32_t i = 1; i <= measures->Count(); ++i) {
        const auto index = static_cast<int16_t>(i);
        // The whole name must match, letter case aside, or match with an "s" added: "Cups" matches
        // "cup". Unlike IsVolumeMeasure this does not cut at a bracket, so "cup (8 fl oz)" is not
        // matched by "cup".
        if ((volume ? measures->isvolume(index) : measures->IsWeight(index)) &&
            (measures->name(index).compare(name, Qt::CaseInsensitive) == 0 ||
             (measures->name(index) + QLatin1Char('s')).compare(name, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

bool MeasuresDefinitionGrid::IsVolumeReferenceMeasure(const QString& name) { return IsReferenceMeasure(name, true); }

bool MeasuresDefinitionGrid::IsWeightReferenceMeasure(const QString& name) { return IsReferenceMeasure(name, false); }

// ---- Copying another food's measures --------------------------------------------------

void MeasuresDefinitionGrid::CopyFromCmd_Click()
{
    Handle("CopyFromCmd_Click", [this] {
        DocumentControl* host = Host();
        if (!host || !host->Doc())
            return;
        const std::shared_ptr<::DBClass> db = Database();
        // A document based on another food gets a menu offering that food by name next to the free
        // choice; other documents go straight to the picker.
        if (host->Doc()->CalcMethod() == 1 && db) {
            mUi.CopyFromBasedOnDocumentCmd->setText(db->FoodNameFromId(host->Doc()->MappedToID(), true));
            mUi.CopyFromBasedOnDocumentCmd->setVisible(true);
            // The button's position is relative to the bottom pane, so the pane's own offset is
            // added before mapping to the screen. With the pane at 0, the button at 10 and a width
            // of 80, the menu opens at 90, beside the button's top edge.
            const QPoint corner(mUi.BottomPane->x() + mUi.CopyFromCmd->x() + mUi.CopyFromCmd->width(),
                                mUi.BottomPane->y() + mUi.CopyFromCmd->y());
            // The menu is modal and the click on an entry does the copying, so the return that
            // follows keeps the picker from opening as well.
            mUi.CopyFromMenu->exec(mapToGlobal(corner));
            return;
        }
        ChooseFoodToCopyFrom();
    });
}

void MeasuresDefinitionGrid::CopyFromBasedOnDocumentCmd_Click()
{
    Handle("CopyFromBasedOnDocumentCmd_Click", [this] {
        DocumentControl* host = Host();
        if (host && host->Doc())
            CopyMeasuresFrom(host->Doc()->MappedToID());
    });
}

void MeasuresDefinitionGrid::CopyFromFoodOrRecipeCmd_Click()
{
    Handle("CopyFromFoodOrRecipeCmd_Click", [this] { ChooseFoodToCopyFrom(); });
}

void MeasuresDefinitionGrid::ChooseFoodToCopyFrom()
{
    DocumentControl* host = Host();
    if (!host || !host->Doc())
        return;
    auto* dbcc = dynamic_cast<DBCC*>(host->DB());
    if (!dbcc) {
        GlobalX::ShowErrorWithDetail(DBCC::kNoDatabase, QString(), QString());
        return;
    }
    // The document's own food is kept out of the list, as copying its measures onto itself would
    // be pointless.
    const int32_t leftOut = host->isnew() ? kCopyFromPickerLeftOutNone : host->docid();
    const QString key = FoodPicker::GetFoodID(dbcc, kCopyPickerCaption, kCopyPickerKey, QString(), leftOut);
    // An empty key means that no food was picked, and the measures stay as they are.
    if (!key.isEmpty())
        CopyMeasuresFrom(key);
}

// The picker, the based-on entry and the drop all end here. The other food's measures replace
// those in the grid, along with the density, liquid, default measure and edible portion boxes;
// they are not merged.
void MeasuresDefinitionGrid::CopyMeasuresFrom(const QString& foodKey)
{
    Handle("CopyMeasuresFrom", [&] {
        DebugMod::Proc trace(19102001);
        const std::shared_ptr<::DBClass> db = Database();
        DocumentControl* host = Host();
        if (!db || !host)
            return;
        QStringList names;
        QVector<float> weights;
        float volumeML = CalcFunctions::kUnknown;
        float volumeG = CalcFunctions::kUnknown;
        QString defaultMeasure;
        float ediblePortion = CalcFunctions::kUnknown;
        bool isLiquid = false;
        // A key naming no document or food must not wipe the measures being
        // edited: nothing is taken, and the user is told.
        const bool known = foodKey.contains(QLatin1Char(':')) ? !db->FoodNameFromId(foodKey, false).isEmpty()
                                                               : db->DocExists(foodKey.toInt());
        // A key with a colon is checked by its name, and a plain one is read as a document number.
        // This check must come before GetMeasures and LoadMeasures, which go on to replace what is
        // on screen.
        if (!known) {
            ShowInfoWarning(kNoMeasuresFound.arg(foodKey));
            return;
        }
        db->GetMeasures(foodKey, names, weights, volumeML, volumeG, defaultMeasure, ediblePortion, isLiquid);
        // Both arrays begin with a filler so that real entries sit from position 1, as they do in
        // names, whose item 0 is skipped. Names of a filler, "cup" and "slice" put "cup" at 1 in
        // the new array too.
        VariantArray nameArray(VariantKind::Text, 0, {QString()});
        VariantArray weightArray(VariantKind::Single, 0, {0.0f});
        for (qsizetype i = 1; i < names.size(); ++i) {
            nameArray.items.append(names[i]);
            // Where there are fewer weights than names, the missing ones become unknown rather
            // than 0, which would be read as a real weight.
            weightArray.items.append(i < weights.size() ? weights[i] : CalcFunctions::kUnknown);
        }
        LoadMeasures(QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                                      {QVariant::fromValue<int16_t>(1), QVariant::fromValue(nameArray),
                                                       QVariant::fromValue(weightArray)})),
                     false);
        mUi.VolG->setText(CalcFunctions::FormatValue(volumeG, QString(), QString(), -1));
        mUi.VolML->setText(CalcFunctions::FormatValue(volumeML, QString(), QString(), -1));
        mUi.IsLiquid->setChecked(isLiquid);
        mUi.DefaultMeasure->setText(defaultMeasure);
        mUi.EdiblePortion->setText(CalcFunctions::FormatValue(ediblePortion, QString(), QString(), -1));
        mDirty = true;
        // The pane's flag and the document control's are separate, and both are set so that the
        // copied measures count as a change.
        host->SetDirty(true);
        RefreshWindow();
    });
}

// ---- Drag and drop --------------------------------------------------------------------

Qt::DropAction MeasuresDefinitionGrid::Grid_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons,
                                                         Qt::DropActions offered)
{
    Qt::DropAction effect = Qt::IgnoreAction;
    Handle("Grid_OLEDragOver", [&] {
        // The button is noted during the drag because the drop handler is not given it;
        // Grid_OLEDragDrop reads it to decide between copying at once and showing the menu.
        mRightButton = buttons.testFlag(Qt::RightButton);
        if (OLEDragDropObject::CarriesOneDocument(data, offered))
            effect = Qt::CopyAction;
    });
    return effect;
}

void MeasuresDefinitionGrid::Grid_OLEDragDrop(const QMimeData* data, const QPoint& at)
{
    Handle("Grid_OLEDragDrop", [&] {
        const QString id = OLEDragDropObject::FirstID(data);
        if (!OLEDragDropObject::CarriesOneDocument(data, Qt::CopyAction) || id.isEmpty())
            return;
        if (mRightButton) {
            // Only a "Copy" chosen in this menu copies: a menu closed without
            // a choice must not inherit an earlier drop's answer.
            mDropChoice = false;
            mUi.DragDropMenu->exec(at);
        } else {
            mDropChoice = true;
        }
        if (mDropChoice)
            CopyMeasuresFrom(id);
    });
}

bool MeasuresDefinitionGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends the drag events of a scrolling view to its viewport, so that is the object watched;
    // everything else goes to the base class.
    if (watched != mUi.Grid->viewport())
        return UserControl::eventFilter(watched, event);
    return OLEDragDropObject::RelayDragEvent(
        event,
        [this](const QMimeData* data, Qt::MouseButtons buttons, Qt::DropActions offered) {
            return Grid_OLEDragOver(data, buttons, offered);
        },
        [this](const QMimeData* data, const QPoint& at) { Grid_OLEDragDrop(data, at); });
}

// ---- Stress test ----------------------------------------------------------------------

void MeasuresDefinitionGrid::TestModify()
{
    Handle("TestModify", [this] {
        auto number = [] {
            return QString::number(GlobalX::RandomInt(200)) + QLatin1Char('.') + QString::number(GlobalX::RandomInt(10));
        };
        // Each field is typed into the cell editor and ended by Enter, which
        // moves on to the next field of the row.
        auto typeField = [this](const QString& text) {
            EditCurrentCell(QString());
            // The editor stays closed when the cell may not be edited, for example a locked name;
            // typing is then skipped.
            if (!IsEditing())
                return;
            // In this key notation "~" stands for Enter, which commits the field and moves on.
            Publics::Sendkeys2(text + QStringLiteral("~"), mUi.CellEditor);
            // The queued events are worked off here, so that the entry is stored and the cursor
            // has moved before the next field opens.
            DebugMod::SafeDoEvents();
        };
        const int32_t times = 1 + GlobalX::RandomInt(5);
        for (int32_t i = 0; i < times; ++i) {
            GridModel& grid = Grid();
            // Typing begins on the first row after the used ones, or on the last row when the grid
            // is full: with 4 used rows of many it is row 5, while in a grid of 10 rows with row 9
            // used it stays 9.
            grid.Select(std::min(LastUsedRow() + 1, grid.Rows() - 1), kNameCol, std::min(LastUsedRow() + 1, grid.Rows() - 1),
                        kNameCol);
            mUi.Grid->setFocus();
            typeField(GlobalX::RandomString(-1));
            typeField(number());
            typeField(GlobalX::RandomString(-1));
        }
        Publics::Sendkeys2(number(), mUi.VolG);
        Publics::Sendkeys2(number(), mUi.VolML);
        // A space typed into a check box toggles it.
        Publics::Sendkeys2(QStringLiteral(" "), mUi.IsLiquid);
        DebugMod::SafeDoEvents();
    });
}
