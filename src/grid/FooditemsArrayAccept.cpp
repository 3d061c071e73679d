// Accepting what was typed or chosen in the in-cell editor (Enter in the
// editor, a double click in the food list): by the column, the chosen food
// or measure goes into the row, a recall interview asks the food's brand and
// verbatim questions and the recipe share, the edit commits and the cursor
// moves on. Also "Same As Above" and "Same As Below", which copy a food
// entered earlier under the same quick code, and the clearing of one cell
// with what depends on it.

#include "grid/FooditemsArray.h"

#include "grid/InterviewNotes.h"
#include "core/GlobalX.h"
#include "core/RegisteredFactory.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/BrandDS.h"
#include "data/Server.h"
#include "grid/BrandFinder.h"
#include "grid/FoodSelectionList.h"
#include "grid/GridUndoRedo.h"
#include "grid/InterviewProbes.h"
#include "grid/MeasuresListBox.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLineEdit>

using GlobalX::SameText;

namespace {

const QString kBrandKey = QStringLiteral("BRAND");
const QString kAnythingElseKey = QStringLiteral("ANYTHING_ELSE");
const QString kDontKnow = QStringLiteral("DK");
constexpr int32_t kProbeIngredients = 2;
constexpr int32_t kProbeAddedFat = 1;
constexpr int32_t kProbeBrand = 512;
constexpr int32_t kProbeHowMade = 4096;
constexpr int32_t kProbeAnythingElse = 32768;

QString AnythingElseQuestion(const QString& foodText)
{
    return QStringLiteral("Is there anything else you can tell me about the ") + foodText + QStringLiteral("?");
}

// The key of a combined question grows by a part after "_".
void ExtendKey(QString& key, const QString& part) { key = key.isEmpty() ? part : key + QLatin1Char('_') + part; }

bool KnownBrand(const QString& brand)
{
    const std::shared_ptr<BrandDS> brands = Server::Instance().BrandsDS();
    return brands && brands->BrandExists(brand);
}

}  // namespace

bool FooditemsArray::AcceptEditorEntry()
{
    const int32_t col = Grid().Col();
    const bool interview = InInterviewMode();
    if (col == FoodItemsModel::kFoodCol && mFoodList && !mFoodList->isHidden())
        return AcceptFoodListEntry();
    if (col == FoodItemsModel::kQuantityCol && !mMeasuresList->isHidden())
        return AcceptMeasureListEntry();
    if (col == FoodItemsModel::kDescriptionCol && interview) {
        AcceptQuickListEntry();
        return false;
    }
    if (col == FoodItemsModel::kQuantityCol && !interview && mEditInProgress && HoldQuantityEntry())
        return true;
    const int32_t row = mEditRow;
    CommitAndAdvance();
    if (interview && col != FoodItemsModel::kDayCol)
        GotoNextInterviewCell(row);
    FinishAcceptedEntry();
    return false;
}

void FooditemsArray::CommitAndFocus()
{
    bool leaving = false;
    EndCellEdit(leaving);
    FocusGrid();
}

void FooditemsArray::CommitAndAdvance()
{
    CommitAndFocus();
    AdvanceAfterEntry();
}

QString FooditemsArray::FoodSearchText() const
{
    const QString typed = mEditCtrl->text().trimmed();
    return typed.isEmpty() && !mItems->QuickCode(mEditRow).isEmpty() ? mItems->QuickCode(mEditRow) : typed;
}

void FooditemsArray::CompleteFoodSearch()
{
    if (!mFoodList || mFoodList->isHidden())
        return;
    // Keys typed faster than the list searches: the text in the box, not
    // the list as it stood before the last of them, decides the food.
    const QString search = FoodSearchText();
    if (mFoodList->Filter().trimmed().compare(search, Qt::CaseInsensitive) != 0)
        mFoodList->SetFilter(search);
    mFoodList->CompleteSearch();
}

bool FooditemsArray::AcceptFoodListEntry()
{
    const int32_t row = mEditRow;
    const bool interview = InInterviewMode();
    CompleteFoodSearch();
    if (mFoodList->IsWizardSelected()) {
        mFoodList->OpenWizard();
        if (mFoodList->foodid().isEmpty())
            return true;
        CommitAndAdvance();
        return false;
    }
    if (mFoodList->ListIndex() <= 0) {
        if (interview || DevEnvSwitch())
            return true;
        CommitAndAdvance();
        return false;
    }
    const QString foodId = mFoodList->foodid();
    const QString text = mFoodList->value();
    if (foodId.isEmpty() && mFoodList->TType() == -1) {
        AcceptFoodListCommand(row, text);
        return false;
    }
    if (interview && !ProbeFoodEntry(row, foodId, text)) {
        mEditCtrl->setFocus();
        return true;
    }
    CommitAndFocus();
    if (interview)
        GotoNextInterviewCell(row);
    else
        AdvanceAfterEntry();
    return false;
}

void FooditemsArray::AcceptFoodListCommand(int32_t row, const QString& text)
{
    const bool above = SameText(text, QStringLiteral("Same As Above"));
    if (!above && !SameText(text, QStringLiteral("Same As Below"))) {
        ApplyFoodListValue();
        mFoodList->SetFilter(mEditCtrl->text());
        return;
    }
    GridModel& grid = Grid();
    bool discard = true;
    EndCellEdit(discard);
    const int32_t source = above ? mItems->FindSameQuickCodeAbove(row) : mItems->FindSameQuickCodeBelow(row);
    WER::Assert(source != -1, QStringLiteral("FIA8723872"));
    CopyFoodBlock(source, true);
    UndoRedo().SaveState(grid, above ? QStringLiteral("Copy As Above") : QStringLiteral("Copy As Below"), row, -1);
    DeleteGridRow(row);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.Select(row, FoodItemsModel::kDescriptionCol, row, FoodItemsModel::kDescriptionCol);
    }
    PasteRows(false);
    FocusGrid();
    grid.SetCol(FoodItemsModel::kQuantityCol);
}

bool FooditemsArray::AcceptMeasureListEntry()
{
    const QString shown = mMeasuresList->Text2();
    if (shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("..."))) {
        // A measure to complete: the amount stays, the measure's start follows it.
        const QString start = shown.left(shown.size() - (shown.endsWith(QChar(0x2026)) ? 1 : 3));
        QString amount;
        QString measure;
        CalcFunctions::SplitQuantity(mEditCtrl->text(), amount, measure);
        mEditCtrl->setText((amount.isEmpty() ? QString() : amount + QLatin1Char(' ')) + start + QLatin1Char(' '));
        mEditCtrl->deselect();
        mEditCtrl->setCursorPosition(static_cast<int>(mEditCtrl->text().size()));
        return false;
    }
    if (InInterviewMode()) {
        AcceptInterviewQuantity(shown);
        return false;
    }
    if (HoldQuantityEntry())
        return true;
    CommitAndAdvance();
    FinishAcceptedEntry();
    return false;
}

bool FooditemsArray::PassHeldQuantityKey(int16_t& keyAscii)
{
    if (mHeldQuantity.isEmpty())
        return false;
    const QChar typed(static_cast<char16_t>(keyAscii));
    const bool untouched = mEditCtrl->text() == mHeldQuantity && !mEditCtrl->hasSelectedText() &&
                           mEditCtrl->cursorPosition() == mEditCtrl->text().size();
    if (!typed.isLetter() || !untouched || Grid().Col() != FoodItemsModel::kQuantityCol || InInterviewMode()) {
        mHeldQuantity.clear();
        return false;
    }
    mHeldQuantity.clear();
    keyAscii = 0;
    CommitAndAdvance();
    FinishAcceptedEntry();
    if (EditBoxOpen()) {
        mEditCtrl->insert(QString(typed));
    } else {
        int16_t key = static_cast<int16_t>(typed.unicode());
        FoodItemsGrid_KeyPress(key);
    }
    return true;
}

bool FooditemsArray::AcceptInterviewQuantity(const QString& shown, bool moveOn)
{
    const int32_t row = mEditRow;
    const bool taken = mEditors->QuantityBox().TakeInterviewMeasure(Quantities(), mEditRow);
    QString amount;
    QString measure;
    CalcFunctions::SplitQuantity(mEditCtrl->text(), amount, measure);
    const QString listed = mMeasuresList->Text();
    const bool answer = SameText(measure, kDontKnow) || SameText(shown, QStringLiteral("NA")) ||
                        SameText(shown, kDontKnow) || SameText(measure, QStringLiteral("NA")) || !amount.isEmpty();
    if (!answer) {
        if (!listed.isEmpty() && listed.contains(measure, Qt::CaseInsensitive)) {
            mEditCtrl->setText(listed + QLatin1Char(' '));
            mEditCtrl->deselect();
            mEditCtrl->setCursorPosition(0);
            mMeasuresList->SetPrompt(mItems->IsIngredient(row) ? QStringLiteral("How much was used in the recipe?")
                                                               : QStringLiteral("How many did you have?"));
        }
        return false;
    }
    if (measure.isEmpty() && listed.isEmpty())
        return false;
    if (!taken && !amount.isEmpty() && mMeasuresList->ListCount() >= 1 && listed.isEmpty())
        return false;
    if (!AskRecipeShare(row))
        return false;
    CommitAndFocus();
    if (!moveOn)
        return true;
    GotoNextInterviewCell(row);
    FinishAcceptedEntry();
    return true;
}

void FooditemsArray::AcceptQuickListEntry()
{
    GridModel& grid = Grid();
    CommitAndFocus();
    const int32_t next = grid.Row() + 1;
    if (next >= grid.Rows() - 1)
        SetRows(grid.Rows() + 10);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.Select(next, FoodItemsModel::kDescriptionCol, next, FoodItemsModel::kDescriptionCol);
    }
    ShowRowNeighbours(next);
    if (mInsertMode) {
        EditInsert();
        mInterviewRowAdded = true;
    }
    if (mInterview->Pass() > InterviewRows::kPassDetail)
        SetInterviewPass(InterviewRows::kPassDetail);
    StartPromptTimer();
}

// The Food cell of a described item without a food opens for the food to be picked.
void FooditemsArray::FinishAcceptedEntry()
{
    if (mEditInProgress)
        return;
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    if (row < 1 || grid.Col() != FoodItemsModel::kFoodCol || !foodid(row).isEmpty())
        return;
    if (mItems->Food(row).isEmpty() && mItems->QuickCode(row).isEmpty())
        return;
    QString empty;
    bool fromInterview = false;
    BeginCellEdit(empty, fromInterview);
}

// ---- Food probes -----------------------------------------------------------------------------------

bool FooditemsArray::ProbeFoodEntry(int32_t row, const QString& listFoodId, const QString& itemText)
{
    const QString foodText = InterviewProbes::FoodPromptText(mItems->QuickCode(row));
    const bool answerRow = mItems->IsIngredient(row) || mItems->IsAddition(row);
    QString question;
    QString key;
    bool ask = false;
    if (!listFoodId.isEmpty()) {
        if (!ProbeListedFood(row, listFoodId, question, key, ask))
            return false;
    } else if (itemText.contains(QStringLiteral("commercial"), Qt::CaseInsensitive)) {
        question = QStringLiteral("Do you know the brand or product name? (") + AnythingElseQuestion(foodText) +
                   QLatin1Char(')');
        key = QStringLiteral("BRAND2");
        ask = true;
    } else if (itemText.contains(QStringLiteral(",other"), Qt::CaseInsensitive) ||
               itemText.contains(QStringLiteral(",dk"), Qt::CaseInsensitive)) {
        question = AnythingElseQuestion(foodText) + QLatin1Char(' ') +
                   QStringLiteral("(Brand?, How was it made?, If homemade, what were the ingredients?, Was fat added?)");
        key = kAnythingElseKey;
        ask = true;
    } else if (answerRow && itemText.contains(QStringLiteral(",homemade"), Qt::CaseInsensitive)) {
        question = QStringLiteral("Do you know the ingredients in the ") + foodText + QStringLiteral("?");
        key = QStringLiteral("INGREDIENTS");
        ask = true;
    }

    QString rest;
    const QString brand = InterviewNotes::GetField(kBrandKey, mItems->Note(row), rest);
    if (rest.trimmed().isEmpty() && !ask)
        return true;
    if (question.isEmpty()) {
        // A note with more than the brand and no rule of its own: the interviewer sees the note again.
        question = AnythingElseQuestion(foodText);
        key = kAnythingElseKey;
    }
    bool cancelled = false;
    const QString answered = AskVerbatimNote(question, mItems->Note(row), key, true, cancelled);
    if (cancelled)
        return false;
    SetFoodNote(row, InterviewNotes::SetField(kBrandKey, brand, answered));
    return true;
}

bool FooditemsArray::ProbeListedFood(int32_t row, const QString& listFoodId, QString& question, QString& key,
                                     bool& ask)
{
    const QString foodText = InterviewProbes::FoodPromptText(mItems->QuickCode(row));
    const bool answerRow = mItems->IsIngredient(row) || mItems->IsAddition(row);
    const int32_t bits = FoodProbeBits(listFoodId);
    if ((bits & kProbeBrand) && !AskFoodBrand(row, key, ask))
        return false;
    if (bits & kProbeAnythingElse) {
        key = kAnythingElseKey;
        ask = true;
    }
    if (bits & kProbeHowMade) {
        question += QLatin1Char(' ') + InterviewProbes::Question(kProbeHowMade, mItems->QuickCode(row), true);
        key = QStringLiteral("HOW_MADE");
        ask = true;
    }
    if (answerRow && (bits & kProbeIngredients)) {
        question += QLatin1Char(' ') + InterviewProbes::Question(kProbeIngredients, mItems->QuickCode(row), true);
        ExtendKey(key, QStringLiteral("INGREDIENTS"));
        ask = true;
    }
    if (answerRow && (bits & kProbeAddedFat)) {
        question += QLatin1Char(' ') + InterviewProbes::Question(kProbeAddedFat, mItems->QuickCode(row), true);
        ExtendKey(key, QStringLiteral("ADDED_FAT"));
        ask = true;
    }
    question = question.trimmed();
    if (question.isEmpty()) {
        question = AnythingElseQuestion(foodText);
        key = kAnythingElseKey;
    } else {
        question += QStringLiteral(" (") + AnythingElseQuestion(foodText) + QLatin1Char(')');
    }
    return true;
}

bool FooditemsArray::AskFoodBrand(int32_t row, QString& key, bool& ask)
{
    key = kBrandKey;
    QString rest;
    QString previous = InterviewNotes::GetField(kBrandKey, mItems->Note(row), rest);
    if (SameText(previous, kDontKnow))
        previous.clear();
    QString brand;
    // Without a finder in this program the brand is not known.
    if (std::unique_ptr<BrandFinder> finder = RegisteredFactory<BrandFinder>::Create()) {
        finder->ShowFindDlg(window(), previous);
        if (finder->IsCancelled())
            return false;
        brand = finder->BrandName();
    }
    if (brand.isEmpty())
        brand = kDontKnow;
    SetFoodNote(row, InterviewNotes::SetField(kBrandKey, brand, mItems->Note(row)));
    if (SameText(brand, kDontKnow)) {
        key = kAnythingElseKey;
        ask = true;
    } else {
        ask = !KnownBrand(brand);
    }
    return true;
}

bool FooditemsArray::AskRecipeShare(int32_t row)
{
    if (!InInterviewMode() || mItems->IsIngredient(row) || mItems->IsAddition(row) ||
        !mInterview->NextRowIsIngredient(row))
        return true;
    bool cancelled = false;
    const QString note = AskVerbatimNote(QStringLiteral("How much of the total recipe was that?"), mItems->Note(row),
                                         QStringLiteral("HOW_MUCH"), false, cancelled);
    if (cancelled)
        return false;
    SetFoodNote(row, note);
    return true;
}

// ---- Same As Above and Same As Below ----------------------------------------------------------------

void FooditemsArray::CopyFoodBlock(int32_t row, bool withGroup)
{
    int32_t last = row;
    if (withGroup)
        while (last < RowCount() - 1 && (mItems->IsIngredient(last + 1) || mItems->IsAddition(last + 1)))
            ++last;
    bool ok = true;
    CopyRowsWithHeader(row, last, ok);
}

// ---- Clearing a cell ------------------------------------------------------------------------------------

void FooditemsArray::ClearCurrentCell()
{
    GridModel& grid = Grid();
    int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (row < 1)
        return;
    SetCell(row, col, QString());
    switch (col) {
    case FoodItemsModel::kFoodCol:
        SetCell(row, FoodItemsModel::kFoodIdCol, QString());
        SetCell(row, FoodItemsModel::kRetentionCol, QString());
        ClearFoodCellPicture(row);
        if (Cell(row, FoodItemsModel::kQuantityCol) == QLatin1String(" "))
            SetCell(row, FoodItemsModel::kQuantityCol, QString());
        mInterview->SetFlags(row, 0);
        break;
    case FoodItemsModel::kQuantityCol:
        // A food whose amount is still to come keeps a blank.
        if (!mItems->Food(row).isEmpty())
            SetCell(row, FoodItemsModel::kQuantityCol, QStringLiteral(" "));
        break;
    case FoodItemsModel::kDescriptionCol:
        mInterview->SetFlags(row, 0);
        SetCell(row, FoodItemsModel::kFoodCol, QString());
        SetCell(row, FoodItemsModel::kFoodIdCol, QString());
        SetCell(row, FoodItemsModel::kQuantityCol, QString());
        break;
    case FoodItemsModel::kMealCol: {
        mInterview->SetFlags(row, 0);
        const int32_t next = mItems->NextMealStart(row);
        for (int32_t r = row; next != -1 && r < next; ++r)
            if (!mItems->IsBlank(r))
                mInterview->SetTimeConfirmed(r, false);
        break;
    }
    default:
        break;
    }
    ResolveRowFood(HostDatabase(), row, true, false);
    if (row > 0)
        UpdateTreeRow(row);
    SetDirty(true);
    NextCell().UpdateMealFlags(row);
    Refresh2(false, false);
    if (mDocHost)
        StartPromptTimer();
    mGrid->Refresh();
}
