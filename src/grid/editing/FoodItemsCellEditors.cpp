/*
 * Runs the edit box and the lists over the grid's current cell and settles how an entry ends. The
 * constructor ties a CellEditController to this class's placement, key and focus handlers; OpenBox
 * dresses the box before the controller opens it, and FollowBox passes its text on to the list
 * that is showing. At the end of an entry, EndEntry has FoodItemsEntryEnd choose a rule from plain
 * values and carries it out through the caller's hooks. Between calls the state lies in the
 * widgets, the controller and the held quantity's text, as FoodBox and QuantityBox build their
 * helpers anew.
 */
#include "grid/editing/FoodItemsCellEditors.h"

#include "core/GlobalX.h"
#include "core/UxThemeMod.h"
#include "grid/editing/FoodItemsEditorKeys.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/ControlPlacement.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QLineEdit>

using M = FoodItemsModel;
using Key = CellEditController::Key;
using Ending = CellEditController::Ending;

FoodItemsEntryEnd::Rule FoodItemsEntryEnd::For(const Entry& entry, Key key, Ending ending)
{
    // Row 0 is never an interview answer; its entries follow the ordinary rules.
    const bool answer = entry.interview && entry.row > 0;
    if (ending == Ending::Leaving) {
        // Asked before the Food cell's rule, which would otherwise close an interview's Food cell
        // whose list is hidden.
        if (answer)
            return Rule::Answer;
        if (entry.col == M::kFoodCol && !entry.foodListShown)
            return Rule::Close;
        return entry.row > 0 && entry.col == M::kQuantityCol ? Rule::Quantity : Rule::Cell;
    }
    // The switch sees the translated key, so Tab on row 3 of an interview ends as Enter, while on
    // row 0 it stays Tab.
    switch (EndingKey(entry.interview, entry.row, key)) {
    case Key::Enter:
        return Rule::Enter;
    case Key::Tab:
    case Key::BackTab:
        return entry.col == M::kQuantityCol ? Rule::Quantity : Rule::Cell;
    default:
        return Rule::Cell;
    }
}

Key FoodItemsEntryEnd::EndingKey(bool interview, int32_t row, Key key)
{
    const bool tab = key == Key::Tab || key == Key::BackTab;
    return interview && row > 0 && tab ? Key::Enter : key;
}

FoodItemsEntryEnd::Answer FoodItemsEntryEnd::LeftAnswer(const Entry& entry, bool typed)
{
    if (entry.col == M::kFoodCol && entry.foodListShown)
        return Answer::Food;
    if (entry.col == M::kQuantityCol && entry.measuresShown && typed)
        return Answer::Quantity;
    // Left untouched, a Quantity or Frequency cell closes, but a cell such as the description is
    // stored even so, because leaving it blank is an answer too. A typed quantity with no measure
    // list showing is also stored here. A Food cell whose list is hidden falls through to Close.
    if (entry.col != M::kFoodCol && (typed || (entry.col != M::kQuantityCol && entry.col != M::kFreqCol)))
        return Answer::Store;
    return Answer::Close;
}

bool FoodItemsEntryEnd::Typed(int32_t col, bool modified, const QString& boxText, const QString& cellText)
{
    // Text put in by setText, as Ctrl+Backspace does, clears Qt's modified flag, so the texts are
    // compared as well; "2 cups " against "2 cups" is no change. The Food cell is left out because
    // its box can open with text the cell does not hold, such as a quick code and a space.
    return modified || (col != M::kFoodCol && boxText.trimmed() != cellText.trimmed());
}

namespace {

// Ctrl+Backspace types this character; the key handler has done its work.
constexpr int16_t kCtrlBackspaceTyped = 127;

// Why an interview's answer left unfinished stays open in its cell.
const QString kLeftFoodReason = QStringLiteral("Choose the food in the list, then press Enter.");

}  // namespace

FoodItemsCellEditors::FoodItemsCellEditors(const Parts& parts, const FoodItemsModel& rows,
                                           CellEditController::Rules rules)
    : mParts(parts), mRows(rows)
{
    using Key = CellEditController::Key;
    rules.place = [this](int32_t, int32_t) { return Placement().EditBox(Twips::PixelTwips()); };
    rules.keyDown = [this](KeyArgs& key) { KeyDown(key); };
    // Left and Right stay in the text while a list lies under the box.
    rules.takes = [this](Key key) { return TakesSideKeys() || (key != Key::NextCell && key != Key::PreviousCell); };
    // The caller's own test is moved into the new one before the rule is replaced, so it still
    // counts, asked second. Without the first test, a click in a list or the calendar would look
    // like leaving the entry.
    rules.ownsFocus = [this, own = std::move(rules.ownsFocus)](const QWidget* widget) {
        return Owns(widget) || (own && own(widget));
    };
    mController = new CellEditController(parts.view, parts.box, std::move(rules), parts.control);
}

// The controller's rules capture this object, so the controller must not outlive it.
FoodItemsCellEditors::~FoodItemsCellEditors() { delete mController.data(); }

void FoodItemsCellEditors::OpenBox(const QString& text) const
{
    DressBox();
    // The change handling runs once, also when the box held this text already.
    const QSignalBlocker quiet(mParts.box);
    mController->Open(text);
}

void FoodItemsCellEditors::CloseBox()
{
    // Cleared with the box, so a later entry that happens to show the same text is not mistaken
    // for the held one.
    mHeldQuantity.clear();
    mController->Close();
}

bool FoodItemsCellEditors::CommitLeaving() const { return mController->Commit(CellEditController::Ending::Leaving); }

FoodItemsEditorPlacement FoodItemsCellEditors::Placement() const
{
    // Measured afresh at each call and never stored, so the box, lists and calendar follow the
    // current cell after a scroll or a resize. The font height comes in pixels and is converted to
    // twips like the rest.
    GridView* view = mParts.view;
    return FoodItemsEditorPlacement({.cellLeft = view->CellLeft(),
                                     .cellTop = view->CellTop(),
                                     .cellWidth = view->CellWidth(),
                                     .cellHeight = view->CellHeight(),
                                     .gridLeft = view->Left(),
                                     .gridWidth = view->Width(),
                                     .gridHeight = view->Height(),
                                     .gridClientHeight = view->ClientHeight(),
                                     .controlHeight = ControlPlacement::Height(mParts.control),
                                     .textHeight = Twips::FromPixels(QFontMetricsF(mParts.control->font()).height())});
}

void FoodItemsCellEditors::DressBox() const
{
    GridView* view = mParts.view;
    const GridModel& grid = view->Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    using P = GridModel::CellProperty;

    // The cell's colour comes first, then the grid's, then the view's palette.
    auto colour = [](int32_t cellColour, int32_t gridColour, const QColor& widgetColour) {
        const int32_t value = cellColour == GridModel::kNoColour ? gridColour : cellColour;
        return value == GridModel::kNoColour ? widgetColour : GlobalX::ToQColor(value);
    };
    // A cell with no back colour reads as 0, so 0 is taken as none. The text colour is tested with
    // isValid instead, so a stored 0 counts as a colour there.
    int32_t cellBack = grid.Cell(P::BackColor, row, col).toInt();
    if (cellBack == 0)
        cellBack = GridModel::kNoColour;
    const QVariant cellFore = grid.Cell(P::ForeColor, row, col);
    const QColor back = colour(cellBack, grid.BackColor(), view->palette().color(QPalette::Base));
    const QColor fore = colour(cellFore.isValid() ? cellFore.toInt() : GridModel::kNoColour, grid.ForeColor(),
                               view->palette().color(QPalette::Text));
    QString fontName = grid.Cell(P::FontName, row, col).toString();
    // An empty name or a font that is not installed falls back to the grid's, so the box does not
    // get a substitute font of another width.
    if (!UxThemeMod::FontExists(fontName))
        fontName = view->FontName();
    double fontSize = grid.Cell(P::FontSize, row, col).toDouble();
    // A cell without a size reads as 0, and Qt accepts only point sizes above 0.
    if (fontSize <= 0)
        fontSize = view->FontSize();
    QFont font(fontName);
    font.setPointSizeF(fontSize);
    font.setBold(row == 0 || grid.Cell(P::FontBold, row, col).toBool());
    QLineEdit* box = mParts.box;
    box->setFont(font);
    // Starting from the box's own palette keeps its other colours, such as the selection's.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    box->setPalette(palette);
    // The box is the cell: no frame of its own, the text where the cell shows it.
    box->setFrame(false);
}

void FoodItemsCellEditors::PlaceList(QWidget* list, int32_t minWidth, int32_t rows, int32_t& width) const
{
    list->setGeometry(Placement().List(minWidth, rows, width));
    list->show();
    list->raise();
}

void FoodItemsCellEditors::ShowCalendar(int32_t row) const
{
    QCalendarWidget* calendar = mParts.calendar;
    // The size is settled first because the placement below works from the calendar's height.
    if (calendar->size().isEmpty() || calendar->width() < calendar->sizeHint().width())
        calendar->resize(calendar->sizeHint());
    const QDate date = FoodItemsEditorPlacement::CalendarDate(mRows.Day(row), mRows.EffectiveDay(row));
    if (date.isValid()) {
        // The lower limit gives way to an early day, the upper one does not: a day after the
        // maximum leaves the selection as it was.
        if (calendar->minimumDate() > date)
            calendar->setMinimumDate(date);
        if (date >= calendar->minimumDate() && date <= calendar->maximumDate())
            calendar->setSelectedDate(date);
    }
    calendar->move(Placement().Calendar(Twips::FromPixels(calendar->height())));
    calendar->show();
    calendar->raise();
}

bool FoodItemsCellEditors::Owns(const QWidget* widget) const
{
    // The ancestor test takes in the parts' inner widgets, such as a list's scroll bar or the
    // calendar's buttons. A part that is null is passed over.
    for (const QWidget* part : {static_cast<const QWidget*>(mParts.view), static_cast<const QWidget*>(mParts.foods),
                                static_cast<const QWidget*>(mParts.measures),
                                static_cast<const QWidget*>(mParts.calendar)})
        if (part && (widget == part || part->isAncestorOf(widget)))
            return true;
    return false;
}

void FoodItemsCellEditors::FollowBox(int32_t col, const std::function<QString()>& search, int32_t excludeDocId,
                                     bool always) const
{
    // The search text is asked for only when the food list is showing, so the caller's function
    // does not run for other cells.
    if (col == FoodItemsModel::kFoodCol && FoodListShown())
        FoodBox().FollowBox(search(), excludeDocId, always);
    else if (col == FoodItemsModel::kQuantityCol && MeasuresShown())
        QuantityBox().FollowBox();
}

// The food list may be absent, the measure list may not. isHidden tells whether a list was hidden
// itself, so one shown inside a window not yet on screen still counts as shown.
bool FoodItemsCellEditors::FoodListShown() const { return mParts.foods && !mParts.foods->isHidden(); }

bool FoodItemsCellEditors::MeasuresShown() const { return !mParts.measures->isHidden(); }

void FoodItemsCellEditors::HideLists() const
{
    if (mParts.foods)
        mParts.foods->hide();
    mParts.measures->hide();
}

// Keys handled here have their code set to 0, so that they do not act a second time in the box.
void FoodItemsCellEditors::KeyDown(KeyArgs& key) const
{
    const bool foodListShown = FoodListShown();
    switch (key.KeyCode) {
    case KeyCodes::Backspace:
        // Plain Backspace is left to the box; with Ctrl the word goes here, and KeyPress drops the
        // character that follows.
        if ((key.Shift & ShiftBits::Ctrl) != 0) {
            QLineEdit* box = mParts.box;
            const FoodItemsEditorKeys::TextEdit edit =
                FoodItemsEditorKeys::DeleteWordBefore(box->text(), box->cursorPosition());
            box->setText(edit.text);
            box->setCursorPosition(edit.caret);
            key.KeyCode = 0;
            key.Shift = 0;
        }
        break;
    case KeyCodes::Down:
    case KeyCodes::Up: {
        const bool down = key.KeyCode == KeyCodes::Down;
        if (foodListShown)
            FoodBox().Arrow(down);
        // The food list takes the arrow whenever it shows. The measure list is asked only without
        // it, and its answer decides whether the key is used up.
        if (foodListShown || (MeasuresShown() && QuantityBox().Arrow(down)))
            key.KeyCode = 0;
        break;
    }
    case KeyCodes::PageDown:
    case KeyCodes::PageUp:
        if (foodListShown)
            FoodBox().Page(key.KeyCode == KeyCodes::PageDown);
        // Page keys are used up even with no list under the box.
        key.KeyCode = 0;
        break;
    default:
        break;
    }
}

// True tells the caller that the character was replaced by a frequency unit; false leaves it as
// typed, or dropped where it was set to 0.
bool FoodItemsCellEditors::KeyPress(int16_t& keyAscii, int32_t col) const
{
    switch (keyAscii) {
    case '/':
    case '*':
    case '-':
        if (col != FoodItemsModel::kFreqCol)
            return false;
        keyAscii = FoodItemsEditorKeys::FrequencyUnit(keyAscii);
        return true;
    case kCtrlBackspaceTyped:
        keyAscii = 0;
        return false;
    case '\'':
        return false;
    default:
        // Reached from any column, but not for an apostrophe or for the three signs above.
        QuantityBox().Typed();
        return false;
    }
}

// The food list is dereferenced here, so call this only once it is known to exist, as a true
// FoodListShown proves.
FoodCellEditor FoodItemsCellEditors::FoodBox() const { return FoodCellEditor(*mParts.foods, mRows); }

QuantityCellEditor FoodItemsCellEditors::QuantityBox() const
{
    return QuantityCellEditor(*mParts.measures, *mParts.box);
}

// Empty text means that nothing is held, so holding an empty box has no effect.
void FoodItemsCellEditors::HoldQuantity(bool hold) { mHeldQuantity = hold ? mParts.box->text() : QString(); }

// Works once per hold: the first character ends it, whatever the answer. With "2" held and the
// caret at its end, "c" gives true as the start of a measure and the "u" after it false; a "5"
// typed first gives false and ends the hold as well.
bool FoodItemsCellEditors::PassesHeldQuantity(QChar typed, bool quantityCell)
{
    if (mHeldQuantity.isEmpty())
        return false;
    const QLineEdit& box = *mParts.box;
    // A moved caret or a selection means the user is editing the amount, so the letter is no
    // longer the start of its measure.
    const bool untouched =
        box.text() == mHeldQuantity && !box.hasSelectedText() && box.cursorPosition() == box.text().size();
    mHeldQuantity.clear();
    return typed.isLetter() && untouched && quantityCell;
}

FoodItemsCellEditors::Editor FoodItemsCellEditors::EditorFor(int32_t row, int32_t col)
{
    // The test takes the day as the first editable column and the note as the last.
    if (col > FoodItemsModel::kNoteCol || col < FoodItemsModel::kDayCol)
        return Editor::None;
    // Comes before the columns, so row 0 gets the plain box even in the Day, Food and Quantity
    // columns.
    if (row == 0)
        return Editor::Box;
    switch (col) {
    case FoodItemsModel::kDayCol:
        return Editor::Calendar;
    case FoodItemsModel::kFoodCol:
        return Editor::Food;
    case FoodItemsModel::kQuantityCol:
        return Editor::Quantity;
    default:
        return Editor::Box;
    }
}

FoodItemsEntryEnd::Entry FoodItemsCellEditors::Entry(int32_t row, int32_t col, bool interview) const
{
    return {.row = row,
            .col = col,
            .interview = interview,
            .foodListShown = FoodListShown(),
            .measuresShown = MeasuresShown()};
}

// True means that the entry is over. A hook can refuse the end by leaving the box open, and a
// quantity still waiting for its measure refuses it before anything is committed.
bool FoodItemsCellEditors::EndEntry(int32_t row, int32_t col, bool interview, CellEditController::Key key,
                                    CellEditController::Ending ending, const EntryHooks& hooks) const
{
    // Taken once, before any hook runs, so a hook that hides a list cannot change which rule
    // applies.
    const FoodItemsEntryEnd::Entry entry = Entry(row, col, interview);
    switch (FoodItemsEntryEnd::For(entry, key, ending)) {
    case FoodItemsEntryEnd::Rule::Enter:
        hooks.enter();
        break;
    case FoodItemsEntryEnd::Rule::Answer:
        return EndLeftAnswer(entry, hooks);
    case FoodItemsEntryEnd::Rule::Quantity:
        if (hooks.holdsQuantity())
            return false;
        hooks.commit(false);
        break;
    case FoodItemsEntryEnd::Rule::Close:
        hooks.commit(true);
        break;
    case FoodItemsEntryEnd::Rule::Cell:
        hooks.commit(false);
        break;
    }
    // Read after the hook, as the hook decides whether the box closes.
    return mParts.box->isHidden();
}

bool FoodItemsCellEditors::EndLeftAnswer(const FoodItemsEntryEnd::Entry& entry, const EntryHooks& hooks) const
{
    // The answer is stored as Enter stores it, its probes asked, but the
    // cursor stays where the click or the scroll put it: the prompt follows
    // from the stored rows, so no question is skipped or asked out of turn.
    QLineEdit* box = mParts.box;
    // The click that left the cell may have moved the focus, so the box takes it back once the
    // reason is given.
    const auto hold = [&hooks, box](const QString& reason) {
        hooks.held(reason);
        box->setFocus();
        return false;
    };
    const auto stored = [&hooks, box] {
        hooks.stored();
        return box->isHidden();
    };
    const int32_t row = entry.row;
    // Worked out before the hooks, which may change the box or the grid's text that it compares.
    const bool typed = FoodItemsEntryEnd::Typed(entry.col, box->isModified(), box->text(),
                                                mParts.view->Grid().TextMatrix(row, entry.col));
    switch (FoodItemsEntryEnd::LeftAnswer(entry, typed)) {
    case FoodItemsEntryEnd::Answer::Food:
        // Keys typed just before the click may still be unsearched, so the list must catch up
        // before its line is read.
        hooks.completeFoodSearch();
        switch (FoodBox().LeftAnswer(typed)) {
        case FoodCellEditor::Left::Take:
            // The hook can turn the food down, and then the box stays open as if none had been
            // picked.
            if (!hooks.takeFood(row, mParts.foods->foodid(), mParts.foods->value()))
                return hold(kLeftFoodReason);
            hooks.commitAndFocus();
            return stored();
        case FoodCellEditor::Left::Hold:
            return hold(kLeftFoodReason);
        case FoodCellEditor::Left::Close:
            // Nothing was typed or picked, so this goes on to the closing commit at the end.
            break;
        }
        break;
    case FoodItemsEntryEnd::Answer::Quantity: {
        const QString shown = mParts.measures->Text2();
        // A measure that is not whole never reaches the hook; that or a refusal by the hook keeps
        // the box open with the quantity editor's reason.
        if (QuantityCellEditor::IsWholeMeasure(shown) && hooks.takeQuantity(shown))
            return stored();
        return hold(QuantityBox().LeftAnswerReason());
    }
    case FoodItemsEntryEnd::Answer::Store: {
        const bool quickList = entry.col == FoodItemsModel::kDescriptionCol;
        hooks.commitAndFocus();
        // The quick list hears of its item after the commit and before the general stored hook, so
        // both find the row already written.
        if (quickList)
            hooks.quickListStored();
        return stored();
    }
    case FoodItemsEntryEnd::Answer::Close:
        break;
    }
    // Reached for an untouched entry alone; stored still runs, so the prompt can move on.
    hooks.commit(true);
    return stored();
}
