// The interview's questions about rows that the grid's own rules read: status
// bits, error codes, the kinds of a range of rows, the post-interview
// warnings. The engine's steps answer that no interview is in progress.

#include "documents/FooditemsArray.h"

int32_t FooditemsArray::RowStatus(int32_t) const
{ return {}; }

void FooditemsArray::SetRowStatus(int32_t, int32_t)
{}

int32_t FooditemsArray::RowErrorCode(int32_t) const
{ return {}; }

void FooditemsArray::SetRowErrorCode(int32_t, int32_t)
{}

bool FooditemsArray::RowHasStatus(int32_t, int32_t) const
{ return {}; }

bool FooditemsArray::RowHasOpenStatus(int32_t) const
{ return {}; }

bool FooditemsArray::IsRowTimeConfirmed(int32_t) const
{ return {}; }

void FooditemsArray::SetRowPending(int32_t, bool)
{}

void FooditemsArray::SetRowFlagSign(int32_t, bool)
{}

bool FooditemsArray::RangeHasFood(int32_t, int32_t) const
{ return {}; }

bool FooditemsArray::RangeHasIngredient(int32_t, int32_t) const
{ return {}; }

bool FooditemsArray::RangeHasAddition(int32_t, int32_t) const
{ return {}; }

bool FooditemsArray::CanMakeSelectionFoods() const
{ return {}; }

bool FooditemsArray::CanMakeSelectionIngredients() const
{ return {}; }

bool FooditemsArray::CanMakeSelectionAdditions() const
{ return {}; }

void FooditemsArray::MakeSelectionFoods()
{}

void FooditemsArray::MakeSelectionIngredients()
{}

void FooditemsArray::MakeSelectionAdditions()
{}

int32_t FooditemsArray::FindParentFoodRow(int32_t) const
{ return {}; }

int32_t FooditemsArray::MealFoodRowCount(int32_t) const
{ return {}; }

bool FooditemsArray::IsBeforeMealQuestionDue(int32_t) const
{ return {}; }

int32_t FooditemsArray::CellPIPWarning(int32_t, int32_t) const
{ return {}; }

void FooditemsArray::SetCellPIPWarning(int32_t, int32_t, int32_t)
{}

void FooditemsArray::ClearPIPWarnings()
{}

void FooditemsArray::GotoNextPIPWarning()
{}

void FooditemsArray::DoInterviewAction(int32_t)
{}

void FooditemsArray::UpdateMealStatus(int32_t)
{}

bool FooditemsArray::IsMealComplete(int32_t) const
{ return {}; }

bool FooditemsArray::IsInterviewComplete() const
{ return {}; }

bool FooditemsArray::FindNextInterviewStep(int32_t, int32_t&, int32_t&, bool) const
{ return {}; }

bool FooditemsArray::FindFirstInterviewStep(int32_t&, int32_t&) const
{ return {}; }

void FooditemsArray::InterviewStepOnEnter(int32_t)
{}

void FooditemsArray::BuildProbePrompt()
{}

void FooditemsArray::ChooseFoodListEntry()
{}

void FooditemsArray::UpdatePromptsAction()
{}

int32_t FooditemsArray::ChildKindOf(int32_t) const
{ return {}; }

int32_t FooditemsArray::FoodRowAbove(int32_t) const
{ return {}; }

int32_t FooditemsArray::FoodRowBelow(int32_t) const
{ return {}; }

int32_t FooditemsArray::HomeRecipeFlags(const QString&)
{ return {}; }

QStringList FooditemsArray::SplitTrimmed(const QString&, const QString&)
{ return {}; }

QString FooditemsArray::TextBeforeDoubleDash(const QString&)
{ return {}; }

QString FooditemsArray::TextBeforeComma(const QString&)
{ return {}; }

QString FooditemsArray::CreateLocalDocFromFood(const QString&, const QString&)
{ return {}; }

void FooditemsArray::ClearCurrentCell()
{}

void FooditemsArray::SortFoodsIntoTimeOrder()
{}

void FooditemsArray::RestartInterview()
{}

bool FooditemsArray::ShowMenuBar() const
{ return {}; }

void FooditemsArray::SetShowMenuBar(bool)
{}

void FooditemsArray::UpdatePIPIngredientAndAdditionColourCoding()
{}

void FooditemsArray::UpdatePIPWarnings()
{}

void FooditemsArray::UpdateFindWordCases()
{}
