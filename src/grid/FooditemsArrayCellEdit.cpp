// The in-cell editor: its placement over the cell, beginning an edit,
// committing it column by column and the keys of the edit box.
//
// The grid is never edited inside the grid widget: the edit box, the
// calendar and the two lists are siblings of the grid laid over or beside
// the current cell, in twips of this control (the grid fills it from its
// top-left corner, so cell positions are control positions).

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "data/DBClass.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/UxThemeMod.h"
#include "core/ScopedCount.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/FoodCellEditor.h"
#include "grid/FoodItemsEditorKeys.h"
#include "grid/FoodItemsEditorPlacement.h"
#include "grid/FoodSelectionList.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "grid/QuantityCellDecider.h"
#include "grid/QuantityCellEditor.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Desktop key codes of the edit box's keys.
// Ctrl+Backspace types this character; the key handler has done its work.
constexpr int16_t kCtrlBackspaceChar = 127;

// The interview's pass is capped at the detail pass after a commit.
constexpr int32_t kPassAfterCommit = 4096;

// Why an interview's answer left unfinished stays open in its cell.
const QString kLeftFoodReason = QStringLiteral("Choose the food in the list, then press Enter.");

const QString kLastMeasureSection = QStringLiteral("FIA");
const QString kLastMeasureKey = QStringLiteral("LastMeasure");

}  // namespace

// ---- Placement -------------------------------------------------------------------------------------

void FooditemsArray::ShowEditBox(const QString& text)
{
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    using P = GridModel::CellProperty;

    // A colour the cell does not set is the grid's, and one the grid does not set the grid widget's own.
    auto colour = [](int32_t cellColour, int32_t gridColour, const QColor& widgetColour) {
        const int32_t value = cellColour == GridModel::kNoColour ? gridColour : cellColour;
        return value == GridModel::kNoColour ? widgetColour : GlobalX::ToQColor(value);
    };
    int32_t cellBack = grid.Cell(P::BackColor, row, col).toInt();
    if (cellBack == 0)
        cellBack = GridModel::kNoColour;
    const QVariant cellFore = grid.Cell(P::ForeColor, row, col);
    const QColor back = colour(cellBack, grid.BackColor(), mGrid->palette().color(QPalette::Base));
    const QColor fore = colour(cellFore.isValid() ? cellFore.toInt() : GridModel::kNoColour, grid.ForeColor(),
                               mGrid->palette().color(QPalette::Text));
    QString fontName = grid.Cell(P::FontName, row, col).toString();
    if (!UxThemeMod::FontExists(fontName))
        fontName = mGrid->FontName();
    double fontSize = grid.Cell(P::FontSize, row, col).toDouble();
    if (fontSize <= 0)
        fontSize = mGrid->FontSize();
    QFont font(fontName);
    font.setPointSizeF(fontSize);
    font.setBold(row == 0 || grid.Cell(P::FontBold, row, col).toBool());
    mEditCtrl->setFont(font);
    QPalette palette = mEditCtrl->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    mEditCtrl->setPalette(palette);
    // The box is the cell: no frame of its own, the text where the cell shows it.
    mEditCtrl->setFrame(false);
    {
        // The change handling runs once, also when the box held this text already.
        const QSignalBlocker quiet(mEditCtrl);
        mEditController->Open(text);
    }
    FIGridEditCtrl_Change();
    mEditCtrl->setCursorPosition(static_cast<int>(mEditCtrl->text().size()));
    WER::Assert(!mEditCtrl->isHidden(), QStringLiteral("FIA8723827387"));
    mEditCtrl->setFocus();
    mEditInProgress = true;
}

QRect FooditemsArray::EditBoxPlace() const { return EditorPlacement().EditBox(Twips::PixelTwips()); }

FoodItemsEditorPlacement FooditemsArray::EditorPlacement() const
{
    return FoodItemsEditorPlacement({.cellLeft = mGrid->CellLeft(),
                                     .cellTop = mGrid->CellTop(),
                                     .cellWidth = mGrid->CellWidth(),
                                     .cellHeight = mGrid->CellHeight(),
                                     .gridLeft = mGrid->Left(),
                                     .gridWidth = mGrid->Width(),
                                     .gridHeight = mGrid->Height(),
                                     .gridClientHeight = mGrid->ClientHeight(),
                                     .controlHeight = Height(),
                                     .textHeight = Twips::FromPixels(QFontMetricsF(font()).height())});
}

void FooditemsArray::HideEditBox()
{
    mEditController->Close();
    mEditInProgress = false;
}

void FooditemsArray::ShowCalendar(int32_t row)
{
    if (mCalendar->size().isEmpty() || mCalendar->width() < mCalendar->sizeHint().width())
        mCalendar->resize(mCalendar->sizeHint());
    const QDate date = FoodItemsEditorPlacement::CalendarDate(mItems->Day(row), mItems->EffectiveDay(row));
    if (date.isValid()) {
        if (mCalendar->minimumDate() > date)
            mCalendar->setMinimumDate(date);
        if (date >= mCalendar->minimumDate() && date <= mCalendar->maximumDate())
            mCalendar->setSelectedDate(date);
    }
    mCalendar->move(EditorPlacement().Calendar(Twips::FromPixels(mCalendar->height())));
    mCalendar->show();
    mCalendar->raise();
}

void FooditemsArray::PlaceListEditor(QWidget* list, int32_t minWidth, int32_t rows, int32_t& width)
{
    const QRect place = EditorPlacement().List(minWidth, rows, width);
    if (Grid().Col() == FoodItemsModel::kMealCol)
        WER::FatalError(QStringLiteral("FIA9872372387"), true);
    list->setGeometry(place);
    list->show();
    list->raise();
}

// ---- Beginning an edit ----------------------------------------------------------------------------------

void FooditemsArray::BeginCellEdit(QString& text, bool&)
{
    if (mEditInProgress)
        return;
    WER::Assert(!mEditInProgress, QStringLiteral("FIA87837"));
    if (mPrompt)
        mPrompt->hide();
    GridModel& grid = Grid();
    const int32_t col = grid.Col();
    if (col > FoodItemsModel::kNoteCol || col < FoodItemsModel::kDayCol)
        return;

    if (grid.Row() > 0) {
        // A day or meal heading keeps only its own cell and its note: the entry goes on a new row below it.
        auto moveBelowHeading = [&] {
            const int32_t row = grid.Row();
            UndoRedo().SaveState(grid, QStringLiteral("New row"), row, col);
            Insert(row + 1);
            {
                const ScopedCount suppress(mSuppressCount);
                grid.Select(row + 1, col, row + 1, col);
            }
        };
        if (!mItems->Day(grid.Row()).isEmpty() && col != FoodItemsModel::kDayCol && col != FoodItemsModel::kNoteCol)
            moveBelowHeading();
        if (!mItems->Meal(grid.Row()).isEmpty() && col != FoodItemsModel::kMealCol && col != FoodItemsModel::kNoteCol)
            moveBelowHeading();
    }

    mEditRow = grid.Row();
    mEditCol = col;
    WER::Assert(grid.Col() == mEditCol, QStringLiteral("FIA87897"));
    WER::Assert(mEditCol != 0, QStringLiteral("FIA98238238"));

    if (mEditRow == 0) {
        ShowEditBox(text);
        return;
    }
    switch (mEditCol) {
    case FoodItemsModel::kDayCol:
        ShowEditBox(text);
        ShowCalendar(mEditRow);
        break;
    case FoodItemsModel::kFoodCol:
        BeginFoodEdit(text);
        break;
    case FoodItemsModel::kQuantityCol:
        BeginQuantityEdit(text);
        break;
    default:
        ShowEditBox(text);
        break;
    }
}

void FooditemsArray::BeginFoodEdit(QString& text)
{
    WER::Assert(!mFoodList || mFoodList->isHidden(), QStringLiteral("FIA2382787"));
    if (!mFoodList || !FoodCellEditor::Opens(*mItems, mEditRow, InInterviewMode()))
        return;
    ShowFoodList();
    text = FoodBox().Prepare(mEditRow, text, mDocHost ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr);
    ShowEditBox(text);
    mFoodList->SetHeaderPrompt(mItems->EffectiveMeal(mEditRow));
    WER::Assert(!mEditCtrl->isHidden(), QStringLiteral("FIA378273827"));
    mEditCtrl->setFocus();
}

void FooditemsArray::BeginQuantityEdit(QString& text)
{
    if (!mMeasuresList->isHidden())
        return;
    const QuantityCellDecider::Opening opening = Quantities().Open(text, mEditRow, InInterviewMode());
    QuantityBox().Prepare(opening);
    ShowMeasuresList();
    ShowEditBox(text);
    QuantityBox().Opened(opening, text);
}

// ---- Committing an edit -------------------------------------------------------------------------------------

void FooditemsArray::EndCellEdit(bool& leaving)
{
    if (!mEditInProgress || mIsEndingEdit)
        return;
    // The flag clears however the commit ends.
    const ScopedFlag ending(mIsEndingEdit);
    FocusGrid();
    bool recalc = false;
    if (!CommitEditedCell(FoodRowText::CellText(mEditCtrl->text()), leaving, recalc)) {
        CloseEdit();
        return;
    }
    CloseEdit();
    if (recalc) {
        ShowRowsInfo(QString());
        Refresh2(false, false);
    }
    Q_EMIT GridChanged();
    FocusGrid();
    if (InInterviewMode()) {
        NextCell().UpdateMealFlags(mEditRow);
        if (mInterview->Pass() > kPassAfterCommit)
            SetInterviewPass(kPassAfterCommit);
    }
}

FoodItemsCommit::Hooks FooditemsArray::CommitHooks()
{
    return {.headingChanged = [this](int32_t row) { UpdateTreeRow(row); },
            .foodProbeBits = [this](const QString& key) { return FoodProbeBits(key); }};
}

bool FooditemsArray::CommitEditedCell(const QString& typed, bool& leaving, bool& recalc)
{
    FoodItemsCommit commit(*mItems, *mInterview, UndoRedo(), CommitHooks());
    const int32_t row = mEditRow;
    if (row == 0) {
        FollowCommit(commit.Header(mEditCol, typed));
        return true;
    }
    // Leaving an interview's Food, Quantity or Freq cell as it opened stores nothing.
    switch (mEditCol) {
    case FoodItemsModel::kDayCol:
    case FoodItemsModel::kTimeCol:
        recalc = FollowCommit(commit.DayOrTime(row, mEditCol, typed));
        break;
    case FoodItemsModel::kMealCol: {
        const FoodItemsCommit::Outcome outcome = commit.Meal(row, typed);
        if (!outcome.stored) {
            GlobalX::ShowInfo(outcome.message);
            return false;
        }
        recalc = FollowCommit(outcome);
        break;
    }
    case FoodItemsModel::kFoodCol:
        recalc = !leaving && CommitFood(commit, typed);
        return true;
    case FoodItemsModel::kQuantityCol:
        if (!leaving)
            recalc = FollowCommit(commit.Quantity(row, typed, QuantityBox().Chosen(), Quantities().Context(row)));
        return true;
    case FoodItemsModel::kFreqCol:
        if (leaving)
            return true;
        recalc = FollowCommit(commit.Frequency(row, typed));
        break;
    case FoodItemsModel::kDescriptionCol:
        FollowCommit(commit.QuickCode(row, typed));
        break;
    default:
        FollowCommit(commit.Text(row, mEditCol, typed));
        break;
    }
    leaving = false;
    return true;
}

bool FooditemsArray::FollowCommit(const FoodItemsCommit::Outcome& outcome)
{
    if (!outcome.stored) {
        SetInfoText(outcome.message, true);
        return false;
    }
    if (outcome.rowInserted) {
        ShadeNutrientColumn(-1);
        Q_EMIT GridChanged();
    }
    if (outcome.rememberMeasure)
        if (DBCC* db = HostDatabase())
            db->SaveUserSetting(kLastMeasureSection, kLastMeasureKey, outcome.measure);
    SetDirty(true);
    if (outcome.resolveRow) {
        WER::Assert(mDocHost != nullptr, QStringLiteral("FIA090"));
        ResolveRowFood(HostDatabase(), mEditRow, true, false);
    }
    if (outcome.forgetComposition) {
        if (mEditRow < mItems->CompositionCount())
            mItems->CompositionSlot(mEditRow) = nullptr;
        RefreshRowNutrientCell(mEditRow);
    }
    return outcome.recalc;
}

bool FooditemsArray::EndCellEditLeaving() { return mEditController->Commit(CellEditController::Ending::Leaving); }

bool FooditemsArray::CommitLeftEntry()
{
    if (InInterviewMode() && mEditRow > 0)
        return CommitLeftAnswer();
    // A Food cell whose list is gone has no choice to take.
    bool leaving = mEditCol == FoodItemsModel::kFoodCol && (!mFoodList || mFoodList->isHidden());
    if (!leaving && mEditRow > 0 && mEditCol == FoodItemsModel::kQuantityCol && HoldQuantityEntry())
        return false;
    EndCellEdit(leaving);
    return !EditBoxOpen();
}

bool FooditemsArray::CommitLeftAnswer()
{
    // The answer is stored as Enter stores it, its probes asked, but the
    // cursor stays where the click or the scroll put it: the prompt follows
    // from the stored rows, so no question is skipped or asked out of turn.
    // A box left as it opened holds no answer and closes as it was.
    const auto hold = [this](const QString& reason) {
        SetInfoText(reason, true);
        mEditCtrl->setFocus();
        return false;
    };
    const auto stored = [this] {
        StartPromptTimer();
        return !EditBoxOpen();
    };
    const int32_t row = mEditRow;
    // A Food box opens on the quick-list words; a box opened by a key holds that key.
    const bool typed = mEditCtrl->isModified() ||
                       (mEditCol != FoodItemsModel::kFoodCol && mEditCtrl->text().trimmed() != Cell(row, mEditCol).trimmed());
    const bool foodList = mEditCol == FoodItemsModel::kFoodCol && mFoodList && !mFoodList->isHidden();
    const bool measures = mEditCol == FoodItemsModel::kQuantityCol && !mMeasuresList->isHidden();
    if (foodList) {
        CompleteFoodSearch();
        switch (FoodBox().LeftAnswer(typed)) {
        case FoodCellEditor::Left::Take:
            if (!ProbeFoodEntry(row, mFoodList->foodid(), mFoodList->value()))
                return hold(kLeftFoodReason);
            CommitAndFocus();
            return stored();
        case FoodCellEditor::Left::Hold:
            return hold(kLeftFoodReason);
        case FoodCellEditor::Left::Close:
            break;
        }
    } else if (measures && typed) {
        const QString shown = mMeasuresList->Text2();
        if (QuantityCellEditor::IsWholeMeasure(shown) && AcceptInterviewQuantity(shown, false))
            return stored();
        return hold(QuantityBox().LeftAnswerReason());
    } else if (mEditCol != FoodItemsModel::kFoodCol && (typed || (mEditCol != FoodItemsModel::kQuantityCol && mEditCol != FoodItemsModel::kFreqCol))) {
        const bool quickList = mEditCol == FoodItemsModel::kDescriptionCol;
        CommitAndFocus();
        if (quickList && mInterview->Pass() > InterviewRows::kPassDetail)
            SetInterviewPass(InterviewRows::kPassDetail);
        return stored();
    }
    bool leaving = true;
    EndCellEdit(leaving);
    return stored();
}

bool FooditemsArray::CommitEntry(CellEditController::Key key, CellEditController::Ending ending)
{
    using Key = CellEditController::Key;
    if (ending == CellEditController::Ending::Leaving)
        return CommitLeftEntry();
    switch (key) {
    case Key::Enter:
        AcceptEditorEntry();
        break;
    case Key::Tab:
    case Key::BackTab:
        return CommitOnTab();
    default: {
        bool leaving = false;
        EndCellEdit(leaving);
        break;
    }
    }
    return !EditBoxOpen();
}

void FooditemsArray::CloseEdit()
{
    mEditInProgress = false;
    HideEditors();
    HideCalendar();
    UpdateTree(1, -1);
}

DBCC* FooditemsArray::HostDatabase() const
{
    // A host without a document has no database control to give.
    return mDocHost && mDocHost->Doc() ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
}

bool FooditemsArray::CommitFood(FoodItemsCommit& commit, const QString& typed)
{
    WER::Assert(mFoodList && !mFoodList->isHidden(), QStringLiteral("FI87687"));
    CompleteFoodSearch();
    const FoodCellEditor::Choice choice = FoodBox().Chosen(typed);
    WER::Assert(!choice.picked || mFoodList->ListCount() > 1, QStringLiteral("FI76722"));
    const QString key = choice.picked ? KeyToStore(choice.key, choice.name) : QString();
    const FoodItemsCommit::Outcome outcome = commit.Food(mEditRow, choice.name, key);
    ClearFoodCellPicture(mEditRow);
    HideEditors();
    const bool recalc = FollowCommit(outcome);
    RefreshRowNutrientCell(mEditRow);
    return recalc;
}

QuantityCellDecider FooditemsArray::Quantities() const { return QuantityCellDecider(*mItems, HostDatabase(), mStyle); }

QuantityCellEditor FooditemsArray::QuantityBox() const { return QuantityCellEditor(*mMeasuresList, *mEditCtrl); }

FoodCellEditor FooditemsArray::FoodBox() const { return FoodCellEditor(*mFoodList, *mItems); }

bool FooditemsArray::HoldQuantityEntry()
{
    const QuantityEntry::Result result = Quantities().Hold(mEditCtrl->text(), QuantityBox().Chosen(), mEditRow);
    mHeldQuantity.clear();
    switch (result.action) {
    case QuantityEntry::Action::Store:
        return false;
    case QuantityEntry::Action::Choose:
        SetInfoText(result.message, true);
        mHeldQuantity = mEditCtrl->text();
        break;
    case QuantityEntry::Action::Refuse:
        GlobalX::ShowInfo(result.message);
        SetInfoText(result.message, true);
        break;
    }
    mEditCtrl->setFocus();
    return true;
}

void FooditemsArray::ClearFoodCellPicture(int32_t row)
{
    GridModel& grid = Grid();
    if (row >= 0 && row < grid.Rows() && FoodItemsModel::kFoodCol < grid.Cols())
        grid.SetCell(GridModel::CellProperty::Picture, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol, QVariant());
}

void FooditemsArray::HideEditors()
{
    mHeldQuantity.clear();
    if (mFoodList)
        mFoodList->hide();
    mMeasuresList->hide();
    HideEditBox();
    FocusGrid();
    GridModel& grid = Grid();
    if (grid.Row() == 0 && grid.Rows() > 1) {
        {
            const ScopedCount suppress(mSuppressCount);
            grid.Select(1, grid.Col(), 1, grid.Col());
        }
        ShowRowNeighbours(1);
    }
    if (mPrompt && !mPrompt->isHidden()) {
        mPrompt->hide();
        mGrid->raise();
        mGrid->Refresh();
    }
}

// ---- The edit box's keys ---------------------------------------------------------------------------------------

void FooditemsArray::FIGridEditCtrl_KeyDown(KeyArgs& key)
{
    const bool foodListShown = mFoodList && !mFoodList->isHidden();
    const bool measuresShown = !mMeasuresList->isHidden();
    switch (key.KeyCode) {
    case KeyCodes::Backspace:
        if ((key.Shift & ShiftBits::Ctrl) != 0) {
            const FoodItemsEditorKeys::TextEdit edit =
                FoodItemsEditorKeys::DeleteWordBefore(mEditCtrl->text(), mEditCtrl->cursorPosition());
            mEditCtrl->setText(edit.text);
            mEditCtrl->setCursorPosition(edit.caret);
            key.KeyCode = 0;
            key.Shift = 0;
        }
        break;
    case KeyCodes::Down:
    case KeyCodes::Up:
        if (EditBoxListKey(key.KeyCode == KeyCodes::Down, foodListShown, measuresShown))
            key.KeyCode = 0;
        break;
    case KeyCodes::PageDown:
    case KeyCodes::PageUp:
        if (foodListShown)
            FoodBox().Page(key.KeyCode == KeyCodes::PageDown);
        key.KeyCode = 0;
        break;
    default:
        break;
    }
}

bool FooditemsArray::CommitOnTab()
{
    // Tab commits what was typed as Enter does: an entry Enter would hold
    // (a unit that names no single measure) stays open where it was typed.
    // An interview's answer is stored as when the cell is left.
    if (InInterviewMode() && mEditRow > 0)
        return CommitLeftAnswer();
    bool leaving = false;
    if (Grid().Col() == FoodItemsModel::kQuantityCol && HoldQuantityEntry())
        return false;
    EndCellEdit(leaving);
    return !EditBoxOpen();
}

void FooditemsArray::MoveOnAfterEntry(CellEditController::Key key)
{
    using Key = CellEditController::Key;
    GridModel& grid = Grid();
    switch (key) {
    case Key::NextCell:
        vsFlexArrayFunctions::MoveNextCell(grid);
        break;
    case Key::PreviousCell:
        vsFlexArrayFunctions::MovePrevCell(grid);
        break;
    case Key::Tab:
    case Key::BackTab:
        PostKey(key == Key::BackTab ? Qt::Key_Backtab : Qt::Key_Tab, mGrid);
        break;
    case Key::Down:
        vsFlexArrayFunctions::MoveDown(grid);
        FocusGrid();
        break;
    case Key::Up:
        if (grid.Row() > 1)
            grid.Select(grid.Row() - 1, grid.Col(), grid.Row() - 1, grid.Col());
        ShowRowNeighbours(grid.Row());
        FocusGrid();
        break;
    default:
        // Enter moves on by the entry's own rules (the interview's order of questions).
        break;
    }
}

bool FooditemsArray::EditBoxListKey(bool down, bool foodListShown, bool measuresShown)
{
    if (foodListShown) {
        FoodBox().Arrow(down);
        return true;
    }
    return measuresShown && QuantityBox().Arrow(down);
}

void FooditemsArray::FIGridEditCtrl_KeyPress(int16_t& keyAscii)
{
    if (PassHeldQuantityKey(keyAscii))
        return;
    const int16_t unit = FoodItemsEditorKeys::FrequencyUnit(keyAscii);
    switch (keyAscii) {
    case '/':
    case '*':
    case '-':
        if (Grid().Col() == FoodItemsModel::kFreqCol) {
            // The Down key commits the unit and moves on.
            keyAscii = unit;
            PostKey(Qt::Key_Down, mEditCtrl);
        }
        break;
    case kCtrlBackspaceChar:
        keyAscii = 0;
        break;
    case '\'':
        break;
    default:
        QuantityBox().Typed();
        break;
    }
}

void FooditemsArray::FIGridEditCtrl_Change()
{
    const int32_t col = Grid().Col();
    if (col == FoodItemsModel::kFoodCol && mFoodList && !mFoodList->isHidden()) {
        FoodBox().FollowBox(FoodSearchText(), !mDocHost || mDocHost->isnew() ? -1 : mDocHost->docid(), DevEnvSwitch());
    } else if (col == FoodItemsModel::kQuantityCol && !mMeasuresList->isHidden()) {
        QuantityBox().FollowBox();
    }
}

void FooditemsArray::ConnectEditorEvents()
{
    // Every cell is edited in the control's own box, never in the grid widget.
    mGrid->SetOwnEditors(false);
    using Key = CellEditController::Key;
    CellEditController::Rules rules;
    rules.place = [this](int32_t, int32_t) { return EditBoxPlace(); };
    rules.keyDown = [this](KeyArgs& key) { FIGridEditCtrl_KeyDown(key); };
    rules.keyPress = [this](int16_t& keyAscii) { FIGridEditCtrl_KeyPress(keyAscii); };
    // Left and Right stay in the text while a list lies under the box.
    rules.takes = [this](Key key) {
        const bool listShown = (mFoodList && !mFoodList->isHidden()) || !mMeasuresList->isHidden();
        return !listShown || (key != Key::NextCell && key != Key::PreviousCell);
    };
    rules.commit = [this](int32_t, int32_t, const QString&, Key key, CellEditController::Ending ending) {
        return CommitEntry(key, ending);
    };
    rules.cancelled = [this](int32_t, int32_t) {
        HideEditors();
        HideCalendar();
    };
    rules.moveOn = [this](Key key) { MoveOnAfterEntry(key); };
    // The lists, the calendar, the prompt and the grid under the box belong
    // to the edit; the serves and yield boxes beside the grid do not.
    rules.ownsFocus = [this](const QWidget* widget) {
        for (const QWidget* part : {static_cast<QWidget*>(mGrid), static_cast<QWidget*>(mFoodList),
                                    static_cast<QWidget*>(mMeasuresList), static_cast<QWidget*>(mCalendar),
                                    static_cast<QWidget*>(mPrompt)})
            if (part && (widget == part || part->isAncestorOf(widget)))
                return true;
        return widget == this;
    };
    rules.guard = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    mEditController = new CellEditController(mGrid, mEditCtrl, std::move(rules), this);
    // The control's key preview still sees the box's keys first.
    mEditCtrl->removeEventFilter(this);
    mEditCtrl->installEventFilter(this);
    connect(mEditCtrl, &QLineEdit::textChanged, this,
            [this] { Handle("FIGridEditCtrl_Change", [this] { FIGridEditCtrl_Change(); }); });
}

void FooditemsArray::PostKey(int qtKey, QWidget* fallback)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = fallback;
    if (!target)
        return;
    const auto key = static_cast<Qt::Key>(qtKey);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}
