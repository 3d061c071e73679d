// Interview probing: the question above the list while a described food is
// narrowed down.

#include "foodlists/FoodList2.h"

#include <QLabel>

void FoodList2::SetHeaderPrompt(const QString& text)
{
    mHeaderPrompt = text;
    mPrompt->setText(text);
    LayoutControls();
}

void FoodList2::SetIsInterviewMode(bool on)
{
    mInterviewMode = on;
    LayoutControls();
}
