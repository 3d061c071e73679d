#pragma once
// What the import windows share of the program's window conventions.

class ProgressBarEx;
class ProgressPane;
class QDialog;
class QPushButton;
class QTimer;
class QWidget;

namespace ImportWindowUI {

// The controls of a running import's window.
struct ProgressControls {
    ProgressPane* progress = nullptr;
    ProgressBarEx* progressBar = nullptr;
    QPushButton* cancelCmd = nullptr;
    // One shot, 10 ms: starts the run once the window is on screen.
    QTimer* timer = nullptr;
};

// Lays out the task list, the progress bar (hidden until the run shows it)
// and Cancel, in that order down the window, with the start timer.
ProgressControls BuildProgressWindow(QDialog* window);

// Disables the window, then asks each control on it to disable itself and
// disables it, errors of either ignored.
void DisableUI(QWidget* window);

}  // namespace ImportWindowUI
