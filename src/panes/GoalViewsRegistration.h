#pragma once
// Gives documents the goal and reference views of the document windows.
// Called once at start-up.

namespace GoalViewsRegistration {

void Register();

}  // namespace GoalViewsRegistration
