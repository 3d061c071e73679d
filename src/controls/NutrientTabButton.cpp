#include "controls/NutrientTabButton.h"

NutrientTabButton::NutrientTabButton(QWidget* parent) : CaptionPane(QStringLiteral("NutrientTabButton"), QStringLiteral(""), parent)
{
}
