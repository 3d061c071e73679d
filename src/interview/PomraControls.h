#pragma once
// What the diet-history controls share: their tree indentation, the meal
// words of their questions and the whole-twip arithmetic of their layouts.

#include <QString>

class QWidget;

namespace PomraLayout {

// The trees' indentation in twips.
constexpr double kTreeIndentation = 2;

// How a question ends by naming the meal whose answers are stored under
// mealKey, after its last plain words: " at |<b>lunch|?", " as a
// |<b>snack|?"; a key of no meal ends it with the question mark alone.
QString MealQuestionEnd(const QString& mealKey);

// A size rounded to a whole twip, halves to even.
double Whole(double twips);
// The same, and 0 in place of a negative size.
double WholeNonNegative(double twips);
// The control fills its container's inner area from the top left.
void Fill(QWidget* control, double width, double height);

}  // namespace PomraLayout
