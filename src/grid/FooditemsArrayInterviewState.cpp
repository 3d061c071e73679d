// The state a recall interview keeps in the grid's rows, as the grid's users
// name it: the pass and each row's flags are InterviewRows', and a food's
// probe bits the food source's.

#include "grid/FooditemsArray.h"

#include "data/Server.h"
#include "grid/InterviewProbes.h"

// Static, so a pass code can be checked without a grid at hand.
bool FooditemsArray::IsPassCode(int32_t pass) { return InterviewRows::IsPassCode(pass); }

// The raw pair and the plain pair below go to separate accessors of the interview rows. Keep a
// value read by one getter with its own setter, and do not mix the two pairs.
int32_t FooditemsArray::RowInterviewFlagsRaw(int32_t row) const { return mInterview->FlagsRaw(row); }

void FooditemsArray::SetRowInterviewFlagsRaw(int32_t row, int32_t value) { mInterview->SetFlagsRaw(row, value); }

int32_t FooditemsArray::RowInterviewFlags(int32_t row) const { return mInterview->Flags(row); }

void FooditemsArray::SetRowInterviewFlags(int32_t row, int32_t flags) { mInterview->SetFlags(row, flags); }

// The mask is handed on unchanged, so its bits are those InterviewRows defines for a row's flags.
bool FooditemsArray::IsRowFlagSet(int32_t row, int32_t mask) const { return mInterview->IsFlagSet(row, mask); }

void FooditemsArray::SetRowFlag(int32_t row, int32_t mask, bool on) { mInterview->SetFlag(row, mask, on); }

void FooditemsArray::SetRowFlagSign(int32_t row, bool positive) { mInterview->SetFlagSign(row, positive); }

bool FooditemsArray::IsTimeConfirmed(int32_t row) const { return mInterview->IsTimeConfirmed(row); }

void FooditemsArray::SetTimeConfirmed(int32_t row, bool confirmed) { mInterview->SetTimeConfirmed(row, confirmed); }

bool FooditemsArray::AllTimesConfirmed() const { return mInterview->AllTimesConfirmed(); }

void FooditemsArray::CheckMealStartRow(int32_t row) const { mInterview->CheckMealStartRow(row); }

bool FooditemsArray::HasAskedBetweenMealProbe(int32_t row) const { return mInterview->HasAskedBetweenMealProbe(row); }

void FooditemsArray::SetHasAskedBetweenMealProbe(int32_t row, bool asked)
{
    mInterview->SetHasAskedBetweenMealProbe(row, asked);
}

bool FooditemsArray::HasAskedMealReviewProbe(int32_t row) const { return mInterview->HasAskedMealReviewProbe(row); }

void FooditemsArray::SetHasAskedMealReviewProbe(int32_t row, bool asked)
{
    mInterview->SetHasAskedMealReviewProbe(row, asked);
}

bool FooditemsArray::HasPendingProbes(int32_t row) const { return mInterview->HasPendingProbes(row); }

// Works on a flags value the caller already holds, not on a row number, and reads nothing from the
// grid. HasPendingProbes above is the question to ask about a row.
int32_t FooditemsArray::NextPendingProbe(int32_t flags) const { return InterviewProbes::NextPending(flags); }

// Unlike the queries around it this one is not const: it may change the row's stored flags.
int32_t FooditemsArray::DropStrayProbeBits(int32_t row) { return mInterview->DropStrayProbeBits(row); }

// A row without a food key has no probes, so an empty key gives 0 and the food source is not
// asked. The bits belong to the food, not to the row: two rows with the same key get the same
// answer.
int32_t FooditemsArray::FoodProbeBits(const QString& foodKey) const
{
    return foodKey.isEmpty() ? 0 : Server::Instance().GetQuestions(foodKey);
}
