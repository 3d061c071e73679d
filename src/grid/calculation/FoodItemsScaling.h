#pragma once
// The numbers of the Edit menu's scaling commands, with no window: what
// Multiply By and Divide By multiply the selected quantities by (the rows'
// model scales them) and name their undo step, and what Scale To makes of
// the serves and the final weight for a new number of serves. The window
// asks for the number, takes the undo step and shows the band's new texts.

#include <QString>

class FoodItemsScaling
{
public:
    // The multiplier of Multiply By factor, or of Divide By factor with divide.
    static float Multiplier(float factor, bool divide);
    // The undo step's caption: "Multiply By 3", "Divide By 2.5".
    static QString UndoCaption(float factor, bool divide);

    // The factor from the serves there are to those wanted; unknown when either is.
    static float ServesFactor(float current, float wanted);
    // The band's text of a number of serves.
    static QString ServesText(float serves);
    // The band's final weight as typed, scaled by factor, to three decimals;
    // "?" for a weight not known.
    static QString ScaledYieldText(const QString& yieldText, float factor);
};
