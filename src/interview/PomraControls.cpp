#include "interview/PomraControls.h"

#include "core/Rounding.h"
#include "platform/ControlPlacement.h"

#include <algorithm>

namespace PomraLayout {

double Whole(double twips) { return Rounding::RoundHalfEven(twips); }

double WholeNonNegative(double twips) { return std::max(0.0, Whole(twips)); }

void Fill(QWidget* control, double width, double height) { ControlPlacement::Move(control, 0, 0, width, height); }

}  // namespace PomraLayout
