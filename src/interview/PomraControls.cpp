/*
 * Supplies the layouts' rounding and the closing words of their questions, as plain functions that
 * keep no state.
 */
#include "interview/PomraControls.h"

#include "core/Rounding.h"
#include "platform/ControlPlacement.h"

#include <algorithm>

namespace PomraLayout {

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double Whole(double twips) { return Rounding::RoundHalfEven(twips); }

double WholeNonNegative(double twips) { return std::max(0.0, Whole(twips)); }

void Fill(QWidget* control, double width, double height) { ControlPlacement::Move(control, 0, 0, width, height); }

QString MealQuestionEnd(const QString& mealKey)
{
    // The first meal's key keeps the spelling older versions stored.
    struct MealWords {
        const char* key;
        const char* joint;
        const char* word;
    };
    static constexpr MealWords kMeals[] = {{"Brekfast", "at", "breakfast"}, {"Breakfast", "at", "breakfast"},
                                           {"Lunch", "at", "lunch"},        {"Dinner", "at", "dinner"},
                                           {"Snacks", "as a", "snack"},     {"Beverages", "as a", "drink"}};
    // Case is ignored, so "SNACKS" also gives " as a |<b>snack|?". The joint is kept per meal
    // because "at" does not suit snacks and drinks.
    for (const MealWords& meal : kMeals) {
        if (mealKey.compare(QLatin1String(meal.key), Qt::CaseInsensitive) == 0)
            return QLatin1Char(' ') + QLatin1String(meal.joint) + QStringLiteral(" |<b>") + QLatin1String(meal.word) +
                   QStringLiteral("|?");
    }
    return QStringLiteral("?");
}

}  // namespace PomraLayout
