// The grid's settings and the state of the interview it carries: the style,
// the container's flags, the label nutrients, the selection, the deletion of
// one row and the recall pass, which lives in the header cell of column 2
// so that it travels with the rows.

#include "grid/window/FooditemsArray.h"

#include "docmodel/DocumentDatabaseControl.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "controls/DocumentControl.h"
#include "grid/window/FoodItemsGridLook.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/GridUndoRedo.h"
#include "nutrition/NutList.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QTimer>

#include <cstdlib>

namespace {

// The columns a food record shows and other documents hide.
constexpr int32_t kRecordCols[] = {FoodItemsModel::kDayCol, FoodItemsModel::kMealCol, FoodItemsModel::kTimeCol,
                                   FoodItemsModel::kFreqCol};
// In milliseconds, as QTimer counts.
constexpr int32_t kPromptDelay = 100;

}  // namespace

void FooditemsArray::SetInterviewPass(int32_t pass)
{
    // The pass must fit 16 bits with its sign: 32767 is accepted, 32768 raises an overflow error
    // before the interview is touched.
    if (pass < INT16_MIN || pass > INT16_MAX)
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
    mInterview->SetSignedPass(pass);
    mGrid->Refresh();
}

void FooditemsArray::StartPromptTimer()
{
    // Stopping first restarts the delay, so several cursor moves within it lead to one tick.
    // Outside interview mode the timer is left stopped.
    mUpdatePromptTimer->stop();
    if (!mDocHost)
        VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
    if (InInterviewMode()) {
        mUpdatePromptTimer->setInterval(kPromptDelay);
        mUpdatePromptTimer->start();
    }
}

// ---- Style and the container's flags ------------------------------------------------------------------

void FooditemsArray::SetStyle(int32_t style)
{
    mStyle = style;
    // Style 1 shows the record columns only at design time; at run time it leaves their visibility
    // alone. Any other style hides them in both cases.
    if (style == 1) {
        if (mIsDesignTime)
            for (int32_t col : kRecordCols)
                ShowColumn(col, true, -1);
    } else {
        for (int32_t col : kRecordCols)
            ShowColumn(col, false, -1);
    }
    ArrangeControls();
    PropertyChanged(QStringLiteral("Style"));
}

bool FooditemsArray::IsLiquid() const { return mDocHost && mDocHost->IsLiquid(); }

bool FooditemsArray::IsModifyDesign() const
{
    WER::Assert(!mIsModifyDesign, QStringLiteral("FIA982313"));
    return mIsModifyDesign;
}

void FooditemsArray::SetIsModifyDesign(bool value) { mIsModifyDesign = value; }

std::shared_ptr<NutList> FooditemsArray::NutLabelDefs() const
{
    if (!mDocHost || !mDocHost->Doc())
        return nullptr;
    return mDocHost->Doc()->NutLabelDefs();
}

void FooditemsArray::SetNutLabelDefs(const NutList& list)
{
    WER::Assert(mDocHost != nullptr && mDocHost->Doc() != nullptr, QStringLiteral("FIA1209381"));
    if (!mDocHost || !mDocHost->Doc())
        return;
    // The document gets its own copy, so the caller may change or drop its list afterwards.
    mDocHost->Doc()->SetNutLabelDefs(std::make_shared<NutList>(list));
    SetDirty(true);
    UndoRedo().ForgetUnchanged();
}

void FooditemsArray::CreateMissingDocuments(QObject*, bool& cancelled) { cancelled = false; }

// Kept for the container's command; a diet history is entered in the grid itself.
void FooditemsArray::ShowDietHistoryWizard() {}

bool FooditemsArray::SpeechEnabled() const { return mSpeech && mSpeech->SpeechEnabled(); }

void FooditemsArray::SetSpeechEnabled(bool value)
{
    // Speech input has no engine in this program; it stays off.
    WER::Assert(!value, QStringLiteral("FIA924843"));
    if (mSpeech)
        mSpeech->SetSpeechEnabled(value);
}

// ---- Selection ----------------------------------------------------------------------------------------------

void FooditemsArray::CancelSelection() { FoodItemsGridLook(Grid()).CancelSelection(); }

// ---- Rows -----------------------------------------------------------------------------------------------------

void FooditemsArray::DeleteGridRow(int32_t row)
{
    // Read before the removal, because afterwards this row number no longer names the deleted row.
    // If row 3 starts a meal and is removed, row 3 is then the former row 4.
    const bool startedMeal = !mItems->Meal(row).isEmpty();
    mItems->RemoveRow(row);
    if (InInterviewMode() && startedMeal) {
        // The interview is told only when the deleted row carried a meal name; rows further down
        // in a meal leave the headings as they are.
        InterviewActions::MealHeadingRemoved(*mItems, *mInterview, row);
        mGrid->Refresh();
    }
    // Forgetting the compositions lets the rows be worked out at their new positions, and the
    // check in Refresh2 confirms that the entries still match the grid's row count.
    Refresh2(true, false);
    SetDirty(true);
    Q_EMIT GridChanged();
}

QString FooditemsArray::RowFoodIdText(int32_t row) const
{
    // The header row and numbers past the end give an empty id, which RowSourceName in turn
    // answers with an empty name.
    if (row <= 0 || row >= mItems->RowCount())
        return QString();
    return Cell(row, FoodItemsModel::kFoodIdCol);
}

QString FooditemsArray::RowSourceName(int32_t row) const
{
    if (!mDocHost)
        VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
    const QString key = RowFoodIdText(row);
    // A row without an id returns before the database is needed, so blank rows raise no error
    // while no document is open. With an id, a missing database does raise one.
    if (key.isEmpty())
        return QString();
    DocumentDatabaseControl* control = mDocHost->Doc() ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
    // A colon separates a data source's number from the rest of the key: "12:345" gives the name
    // of source 12. A plain "345" is a document of this database, and the name is that of the
    // folder holding it.
    const auto colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return db->DataSourceName(VariantConvert::ToLong(key.left(colon)));
    return db->FolderName(db->DocFolderId(VariantConvert::ToLong(key)));
}
