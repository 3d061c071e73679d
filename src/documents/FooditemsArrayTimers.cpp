// The timers, the application's events, the retention-factor window and speech
// input.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

void FooditemsArray::NutrientTimer_Timer()
{}

void FooditemsArray::UpdatePromptTimer_Timer()
{}

void FooditemsArray::mAppevents_IsInterviewInProgress(bool&)
{}

void FooditemsArray::mAppEvents_MainWindowUnloaded()
{}

void FooditemsArray::mSpeech_Recognition(QString&)
{}

void FooditemsArray::Prompt_ButtonClick(int16_t&)
{}
