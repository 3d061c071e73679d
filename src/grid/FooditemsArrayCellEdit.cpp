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
#include "grid/FoodSelectionList.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "grid/QuantityCellDecider.h"
#include "grid/RecallTexts.h"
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

// A list editor stops this far short of the grid's right edge.
constexpr int32_t kListRightMargin = 100;
// A list shortened to fit below its cell ends this far above the control's bottom.
constexpr int32_t kListBottomGap = 280;
// Page Up and Page Down in the food list move this many lines.
constexpr int32_t kListPage = 6;
// The interview's pass is capped at the detail pass after a commit.
constexpr int32_t kPassAfterCommit = 4096;

// Why an interview's answer left unfinished stays open in its cell.
const QString kLeftFoodReason = QStringLiteral("Choose the food in the list, then press Enter.");
const QString kLeftMeasureReason = QStringLiteral("Choose the measure in the list with the arrow keys.");
const QString kLeftUnitReason =
    QStringLiteral("\"@\" names no single measure of this food: choose one in the list with the arrow keys.");

const QString kLastMeasureSection = QStringLiteral("FIA");
const QString kLastMeasureKey = QStringLiteral("LastMeasure");

int32_t Round(double twips) { return static_cast<int32_t>(std::lround(twips)); }

// A Day cell's text as a date: the user's short form, ISO, or day, month and year.
QDate ReadDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDate date = QLocale().toDate(trimmed, QLocale::ShortFormat);
    if (date.isValid())
        return date;
    for (const char* format : {"yyyy-MM-dd", "d/M/yyyy", "d/M/yy", "d.M.yyyy", "d MMM yyyy", "d MMMM yyyy"}) {
        date = QDate::fromString(trimmed, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}

bool IsSeparator(const QString& character)
{
    return character == QStringLiteral(",") || character == QStringLiteral(" ");
}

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

QRect FooditemsArray::EditBoxPlace() const
{
    const int32_t pixel = Twips::PixelTwips();
    const int32_t top = mGrid->CellTop() + pixel;
    const int32_t left = mGrid->Left() + mGrid->CellLeft() + pixel;
    const int32_t width = std::max(0, mGrid->CellWidth() - 2 * pixel);
    const int32_t height = std::max(0, mGrid->CellHeight() - 2 * pixel);
    return {Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(width), Twips::SizeToPixels(height)};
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
    const double textHeight = Twips::FromPixels(QFontMetricsF(font()).height());
    const int32_t border = (mGrid->Height() - mGrid->ClientHeight()) / 2;
    const int32_t cellTop = mGrid->CellTop();
    const int32_t cellHeight = mGrid->CellHeight();
    const double controlHeight = Height();
    const double calendarHeight = Twips::FromPixels(mCalendar->height());
    double top = cellTop + border + cellHeight;
    if (controlHeight < top + calendarHeight) {
        const double ten = 10 * textHeight;
        if (controlHeight < top + ten)
            top = cellTop - ten - border;
    }

    QDate date;
    const QString day = mItems->Day(row);
    if (!day.isEmpty()) {
        date = ReadDate(day);
    } else {
        const QDate above = ReadDate(mItems->EffectiveDay(row));
        if (above.isValid())
            date = above.addDays(1);
    }
    if (date.isValid()) {
        if (mCalendar->minimumDate() > date)
            mCalendar->setMinimumDate(date);
        if (date >= mCalendar->minimumDate() && date <= mCalendar->maximumDate())
            mCalendar->setSelectedDate(date);
    }
    const double left = mGrid->CellLeft() + 2.0 * cellHeight;
    mCalendar->move(Twips::ToPixels(left), Twips::ToPixels(top));
    mCalendar->show();
    mCalendar->raise();
}

void FooditemsArray::PlaceListEditor(QWidget* list, int32_t minWidth, int32_t rows, int32_t& width)
{
    const double textHeight = Twips::FromPixels(QFontMetricsF(font()).height());
    const int32_t cellTop = mGrid->CellTop();
    const int32_t cellLeft = mGrid->CellLeft();
    const int32_t cellHeight = mGrid->CellHeight();
    const int32_t controlHeight = Round(Height());

    int32_t top = cellTop + cellHeight;
    int32_t h = Round(rows * textHeight);
    if (controlHeight < top + h) {
        const int32_t room = controlHeight - top;
        if (room > kListBottomGap) {
            h = room - kListBottomGap;
        } else {
            // Too little room below the cell (or the cell lies below the
            // control's bottom): the list opens above the cell.
            h = Round(rows * textHeight);
            top = cellTop - h;
            if (top < 0) {
                h = Round(10 * textHeight);
                top = cellTop - h;
            }
            if (top < 0) {
                if (controlHeight / 2 > cellTop) {
                    h = controlHeight - (cellTop + cellHeight);
                    top = cellTop + cellHeight;
                } else {
                    h = cellTop;
                    top = 0;
                }
            }
        }
    }

    int32_t left = cellLeft + cellHeight;
    const int32_t right = mGrid->Width() - kListRightMargin;
    if (width == -1)
        width = std::max(0, right - left);
    int32_t w = width;
    if (left + width > right) {
        const int32_t room = std::max(0, right - left);
        if (room >= minWidth) {
            w = room;
        } else {
            left = std::max(0, right - minWidth);
            w = minWidth;
            if (left + minWidth > right)
                w = std::max(0, right - left);
        }
    }
    if (Grid().Col() == FoodItemsModel::kMealCol)
        WER::FatalError(QStringLiteral("FIA9872372387"), true);
    list->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(w),
                      Twips::SizeToPixels(std::max(0, h)));
    list->show();
    list->raise();
}

void FooditemsArray::PlaceFoodListAtCell(int32_t chars, int32_t rows)
{
    if (!mFoodList)
        return;
    const QFontMetricsF metrics(font());
    const double unitWidth = Twips::FromPixels(metrics.horizontalAdvance(QLatin1Char('A')));
    const double textHeight = Twips::FromPixels(metrics.height());
    const int32_t border = (mGrid->Height() - mGrid->ClientHeight()) / 2;
    const double width = std::max<double>(mGrid->CellWidth(), chars * unitWidth);
    const double height = rows * textHeight;
    double top = border + mGrid->CellTop() + mGrid->CellHeight();
    if (mGrid->Height() < top + height)
        top = border + mGrid->CellTop() - height;
    mFoodList->setGeometry(Twips::ToPixels(mGrid->CellLeft() + 25), Twips::ToPixels(top), Twips::SizeToPixels(width),
                           Twips::SizeToPixels(height));
    mFoodList->show();
    mFoodList->raise();
}

void FooditemsArray::PlaceMeasuresListAtCell(int32_t chars, int32_t rows, bool rightOfCell)
{
    const QFontMetricsF metrics(font());
    const double unitWidth = Twips::FromPixels(metrics.horizontalAdvance(QLatin1Char('A')));
    const double textHeight = Twips::FromPixels(metrics.height());
    const double left = mGrid->CellLeft() + (rightOfCell ? mGrid->CellWidth() : 0);
    const double width = std::max<double>(mGrid->CellWidth(), chars * unitWidth);
    const double height = rows * textHeight;
    double top = mGrid->CellTop() + mGrid->CellHeight();
    if (mGrid->Height() < height + top)
        top = mGrid->CellTop() - height;
    mMeasuresList->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(width),
                               Twips::SizeToPixels(height));
    mMeasuresList->show();
    mMeasuresList->raise();
}

void FooditemsArray::SplitAmountText(const QString& text, QString& amount, QString& measure)
{
    static const QString kFirst = QStringLiteral("1234567890.-,");
    static const QString kRest = QStringLiteral("1234567890.,");
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (!trimmed.isEmpty() && kFirst.contains(trimmed.front())) {
        end = 1;
        while (end < trimmed.size() && kRest.contains(trimmed.at(end)))
            ++end;
    }
    amount = trimmed.left(end);
    measure = trimmed.mid(end).trimmed();
}

bool FooditemsArray::MatchesNeighbourCell(const GridModel& grid, int32_t row, int32_t col)
{
    const QString text = grid.TextMatrix(row, col);
    if (text.isEmpty())
        return false;
    if (row >= 2 && text.compare(grid.TextMatrix(row - 1, col), Qt::CaseInsensitive) == 0)
        return true;
    return row < grid.Rows() - 2 && text.compare(grid.TextMatrix(row + 1, col), Qt::CaseInsensitive) == 0;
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
    if (!mFoodList)
        return;
    if (InInterviewMode() && mItems->QuickCode(mEditRow).isEmpty())
        return;
    ShowFoodList();
    mFoodList->SetIsShowWizards(true);
    const bool isFoodRow = !mItems->IsAddition(mEditRow) && !mItems->IsIngredient(mEditRow);
    mFoodList->SetIsSetAsAbove(isFoodRow && mItems->FindSameQuickCodeAbove(mEditRow) != -1);
    if (!mFoodList->IsSetAsAbove())
        mFoodList->SetIsSetAsBelow(isFoodRow && mItems->FindSameQuickCodeBelow(mEditRow) != -1);

    const QString key = foodid(mEditRow);
    if (!key.isEmpty() && text.trimmed().isEmpty()) {
        DBCC* db = mDocHost ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
        if (db && db->DBClass())
            text = db->DBClass()->FoodNameFromId(key, false);
    } else if (text.trimmed().isEmpty()) {
        text = isFoodRow ? mItems->QuickCode(mEditRow) : mItems->QuickCode(mEditRow).mid(1).trimmed();
        if (!text.isEmpty())
            text += QLatin1Char(' ');
    } else {
        text = RecallTexts::TextBeforeDoubleDash(text);
    }
    ShowEditBox(text);
    mFoodList->SetHeaderPrompt(mItems->EffectiveMeal(mEditRow));
    WER::Assert(!mEditCtrl->isHidden(), QStringLiteral("FIA378273827"));
    mEditCtrl->setFocus();
}

QString FooditemsArray::QuantityQuestion(int32_t row, bool shortForm) const
{
    const bool ingredient = mItems->IsIngredient(row);
    if (shortForm)
        return ingredient ? QStringLiteral("How much was used in the recipe?") : QStringLiteral("How much did you have?");
    const QString words = GlobalX::SpokenWords(mItems->QuickCode(row).isEmpty() ? RecallTexts::TextBeforeComma(mItems->Food(row))
                                                                                : mItems->QuickCodeText(row));
    QString question = QStringLiteral("For the ") + words;
    if (row != 1 && !mItems->Meal(row - 1).isEmpty())
        question += QStringLiteral(" at ") + mItems->EffectiveMeal(row);
    return question + (ingredient ? QStringLiteral(" how much was used in the recipe?")
                                  : QStringLiteral(" how much did you have?"));
}

void FooditemsArray::BeginQuantityEdit(QString& text)
{
    if (!mMeasuresList->isHidden())
        return;
    mMeasuresList->SetIsButtonStyle(false);
    QString amount;
    QString measure;
    CalcFunctions::SplitQuantity(text, amount, measure);
    const QString current = mItems->Quantity(mEditRow);
    if (text.size() == 1 && text.compare(current, Qt::CaseInsensitive) != 0 && !current.isEmpty() &&
        measure.isEmpty()) {
        // One digit typed over "2 cups" keeps "cups" as the proposed measure.
        QString currentAmount;
        CalcFunctions::SplitQuantity(current, currentAmount, measure);
    }
    // A recall's amounts are what was eaten: never a share of a recipe.
    const bool interview = InInterviewMode();
    mMeasuresList->SetIsShowPercentOnly(!interview && mItems->IsPercentQuantitiesOnly());
    mMeasuresList->SetIsAllowPercents(!interview && mStyle == 0 && !mItems->QuantityKindsBesides(-1).other);
    mMeasuresList->SetIsIncludeCommonMeasures(true);
    mMeasuresList->SetIsShowCommonMeasuresFirst(mStyle == 1);
    mMeasuresList->Setfoodid(foodid(mEditRow));
    mMeasuresList->SetFilter(measure);
    // Outside an interview the list offers the units understood for every
    // food and highlights what a bare amount takes.
    const QuantityEntry::Context context = Quantities().Context(mEditRow);
    if (interview) {
        mMeasuresList->SetExtraMeasures({});
        mMeasuresList->SetBareMeasure(QString());
        mMeasuresList->SetInterviewHighlight([context](const QString& filter, const QStringList& shown) {
            return QuantityCellDecider::InterviewHighlight(filter, shown, context);
        });
    } else {
        mMeasuresList->SetInterviewHighlight({});
        mMeasuresList->SetExtraMeasures(QuantityEntry::StandardUnits(context.hasDensity));
        mMeasuresList->SetBareMeasure(QuantityEntry::BareNumberMeasure(context));
    }

    const QString question = QuantityQuestion(mEditRow, false);
    mMeasuresList->SetPrompt(question);
    mMeasuresList->SetHowMuchPrompt(question);
    mMeasuresList->SetHowManyPrompt(QuantityQuestion(mEditRow, true));

    ShowMeasuresList();
    ShowEditBox(text);
    // The box's change has filtered the shown list by the typed text alone; the measure kept
    // from the cell comes back. The list's rebuild highlights what the measure names, by the
    // rule Enter stores it with (an interview's bare amount starts on the food's own measure);
    // the first row merely beginning with it is no choice of the user's.
    mMeasuresList->SetFilter(measure);
    mMeasuresList->RebuildIfPending();
    if (text.size() == 1 && text != QStringLiteral(" ")) {
        mEditCtrl->setCursorPosition(1);
    } else {
        mEditCtrl->setSelection(0, static_cast<int>(text.size()));
    }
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
            recalc = FollowCommit(commit.Quantity(row, typed, ChosenMeasure(), Quantities().Context(row)));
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
        const bool picked = mFoodList->ListIndex() > 0;
        const QString foodId = mFoodList->foodid();
        if (picked && !mFoodList->IsWizardSelected() && (!foodId.isEmpty() || mFoodList->TType() != -1)) {
            if (!ProbeFoodEntry(row, foodId, mFoodList->value()))
                return hold(kLeftFoodReason);
            CommitAndFocus();
            return stored();
        }
        if (typed || picked)
            return hold(kLeftFoodReason);
    } else if (measures && typed) {
        const QString shown = mMeasuresList->Text2();
        const bool toComplete = shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("..."));
        if (!toComplete && AcceptInterviewQuantity(shown, false))
            return stored();
        QString amount;
        QString measure;
        CalcFunctions::SplitQuantity(mEditCtrl->text(), amount, measure);
        return hold(measure.trimmed().isEmpty() ? kLeftMeasureReason
                                                : GlobalX::FormatAt(kLeftUnitReason, measure.trimmed()));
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
    QString name = typed;
    QString key;
    if (mFoodList->ListIndex() > 0) {
        WER::Assert(mFoodList->ListCount() > 1, QStringLiteral("FI76722"));
        name = FoodRowText::CellText(mFoodList->value().trimmed());
        key = KeyToStore(mFoodList->foodid(), name);
    }
    const FoodItemsCommit::Outcome outcome = commit.Food(mEditRow, name, key);
    ClearFoodCellPicture(mEditRow);
    HideEditors();
    const bool recalc = FollowCommit(outcome);
    RefreshRowNutrientCell(mEditRow);
    return recalc;
}

QString FooditemsArray::ChosenMeasure()
{
    return mMeasuresList->isHidden() ? QString() : mMeasuresList->Text();
}

bool FooditemsArray::TakeInterviewMeasure()
{
    // A measure chosen in the list, or a size guide's typed text, is the answer already.
    if (!mMeasuresList->Guides()->isHidden() || !mMeasuresList->Text().isEmpty())
        return false;
    const QuantityCellDecider::InterviewTake take =
        Quantities().TakeInterviewMeasure(mEditCtrl->text(), mMeasuresList->Shown(), mEditRow);
    if (take.listRow >= 0)
        mMeasuresList->SetListIndex(take.listRow);
    else if (!take.boxText.isEmpty())
        mEditCtrl->setText(take.boxText);
    return take.taken;
}

QuantityCellDecider FooditemsArray::Quantities() const { return QuantityCellDecider(*mItems, HostDatabase(), mStyle); }

bool FooditemsArray::HoldQuantityEntry()
{
    const QuantityEntry::Result result = Quantities().Hold(mEditCtrl->text(), ChosenMeasure(), mEditRow);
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

QString FooditemsArray::JoinQuantity(const QString& amount, const QString& measure)
{
    return QuantityEntry::Join(amount, measure);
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
            DeleteWordBeforeCaret();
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
        if (foodListShown && mFoodList->ListIndex() != -1)
            PageFoodList(key.KeyCode == KeyCodes::PageDown);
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

void FooditemsArray::PageFoodList(bool down)
{
    const int32_t index = mFoodList->ListIndex();
    if (down) {
        const int32_t target = index + kListPage;
        mFoodList->SetListIndex(target < mFoodList->ListCount() ? target : mFoodList->ListCount() - 1);
    } else {
        mFoodList->SetListIndex(std::max(0, index - kListPage));
    }
}

bool FooditemsArray::EditBoxListKey(bool down, bool foodListShown, bool measuresShown)
{
    if (foodListShown) {
        const int32_t index = mFoodList->ListIndex();
        if (down) {
            if (index == -1 && mFoodList->ListCount() > 0)
                mFoodList->SetListIndex(0);
            const int32_t now = mFoodList->ListIndex();
            if (now != -1 && now < mFoodList->ListCount() - 1)
                mFoodList->SetListIndex(now + 1);
        } else {
            mFoodList->SetListIndex(index > 0 ? index - 1 : 0);
        }
        return true;
    }
    if (measuresShown && !mMeasuresList->IsButtonStyle()) {
        mMeasuresList->RebuildIfPending();
        const int32_t count = mMeasuresList->ListCount();
        if (count > 0) {
            const int32_t index = mMeasuresList->ListIndex();
            mMeasuresList->SetListIndex(down ? std::min(index + 1, count - 1) : std::max(index - 1, 0));
        }
        return true;
    }
    if (measuresShown) {
        // In button style a measure must be chosen unless the quantity is a formula.
        const QString text = mEditCtrl->text();
        if (mMeasuresList->Text().isEmpty() && !text.startsWith(QLatin1Char('=')) && !text.startsWith(QLatin1Char('+')))
            return true;
    }
    return false;
}

void FooditemsArray::DeleteWordBeforeCaret()
{
    const QString text = mEditCtrl->text();
    const int32_t caret = mEditCtrl->cursorPosition();
    int32_t p = caret;
    if (IsSeparator(MidFrom(text, p, 1))) {
        while (p >= 1 && IsSeparator(MidFrom(text, p, 1)))
            --p;
    } else {
        while (p >= 1 && !IsSeparator(MidFrom(text, p, 1)))
            --p;
    }
    // All of the text after the caret stays, however long it is.
    mEditCtrl->setText(text.left(p) + text.mid(caret));
    mEditCtrl->setCursorPosition(p);
}

void FooditemsArray::FIGridEditCtrl_KeyPress(int16_t& keyAscii)
{
    if (PassHeldQuantityKey(keyAscii))
        return;
    const bool inFrequency = Grid().Col() == FoodItemsModel::kFreqCol;
    switch (keyAscii) {
    case '/':
    case '*':
    case '-':
        if (inFrequency) {
            // The unit letters: per day, per week, per month; the Down key commits and moves on.
            keyAscii = keyAscii == '/' ? 'D' : keyAscii == '*' ? 'W' : 'M';
            PostKey(Qt::Key_Down, mEditCtrl);
        }
        break;
    case kCtrlBackspaceChar:
        keyAscii = 0;
        break;
    case '\'':
        break;
    default:
        mMeasuresList->SetIsButtonStyle(false);
        break;
    }
}

void FooditemsArray::FIGridEditCtrl_Change()
{
    const int32_t col = Grid().Col();
    if (col == FoodItemsModel::kFoodCol && mFoodList && !mFoodList->isHidden()) {
        mFoodList->SetExcludeDocID(!mDocHost || mDocHost->isnew() ? -1 : mDocHost->docid());
        const QString search = FoodSearchText();
        if (DevEnvSwitch() || mFoodList->Filter().trimmed().compare(search, Qt::CaseInsensitive) != 0)
            mFoodList->SetFilter(search);
    } else if (col == FoodItemsModel::kQuantityCol && !mMeasuresList->isHidden()) {
        QString amount;
        QString measure;
        CalcFunctions::SplitQuantity(mEditCtrl->text(), amount, measure);
        mMeasuresList->SetFilter(measure);
    }
}

QString FooditemsArray::MidFrom(const QString& text, int32_t start, int32_t length)
{
    if (start <= 0)
        return QString();
    return text.mid(start - 1, length);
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
