#pragma once
// What the import windows share of the program's window conventions.

class QWidget;

namespace ImportWindowUI {

// Disables the window, then asks each control on it to disable itself and
// disables it, errors of either ignored.
void DisableUI(QWidget* window);

}  // namespace ImportWindowUI
