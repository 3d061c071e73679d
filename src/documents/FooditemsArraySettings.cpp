// The grid's settings and the state of the interview it carries: the style,
// the container's flags, the selection, the deletion of a row and the recall
// pass in the header cell of column 2.

#include "documents/FooditemsArray.h"

void FooditemsArray::SetStyle(int32_t)
{}

bool FooditemsArray::IsLiquid() const
{ return {}; }

bool FooditemsArray::IsModifyDesign() const
{ return {}; }

void FooditemsArray::SetIsModifyDesign(bool)
{}

void FooditemsArray::CancelSelection()
{}

void FooditemsArray::SetIListNutId(int32_t)
{}

std::shared_ptr<NutList> FooditemsArray::NutLabelDefs() const
{ return {}; }

void FooditemsArray::SetNutLabelDefs(const NutList&)
{}

void FooditemsArray::CreateMissingDocuments(QObject*, bool&)
{}

void FooditemsArray::ShowDietHistoryWizard()
{}

bool FooditemsArray::SpeechEnabled() const
{ return {}; }

void FooditemsArray::SetSpeechEnabled(bool)
{}

int32_t FooditemsArray::RecallPass0() const
{ return {}; }

void FooditemsArray::SetRecallPass0(int32_t)
{}

void FooditemsArray::DeleteGridRow(int32_t)
{}

QString FooditemsArray::RowFoodIdText(int32_t) const
{ return {}; }

QString FooditemsArray::RowSourceName(int32_t) const
{ return {}; }

int32_t FooditemsArray::InterviewPass() const
{ return {}; }

void FooditemsArray::SetInterviewPass(int32_t)
{}

bool FooditemsArray::IsInterviewPassPositive() const
{ return {}; }

void FooditemsArray::SetInterviewPassPositive(bool)
{}

int32_t FooditemsArray::PassCursorColumn() const
{ return {}; }

void FooditemsArray::SchedulePromptUpdate()
{}
