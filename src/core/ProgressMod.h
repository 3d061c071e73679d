#pragma once
// The shared progress window of long tasks: show it once, step it as the
// work proceeds, hide it at the end. The calls go to a replaceable sink; the
// default one is a plain progress dialog when the program has windows and
// nothing otherwise. The controls layer installs the program's own window.
//
// A task the user may stop shows the window with a Cancel button and asks
// ProgressCancelled between its steps; RefreshProgress lets the press
// through while the task keeps the user-interface thread.

#include <QString>
#include <cstdint>

class QWidget;

namespace ProgressMod {

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement,
                      bool cancellable) = 0;
    // value -1 adds one step; an empty text keeps the shown one.
    virtual void Step(int32_t value, const QString& text) = 0;
    virtual void Hide() = 0;
    // The status text above the bar, shown as given (empty included).
    virtual void SetText(const QString& text) = 0;
    // A new maximum (0 taken as 1); the value goes back to 0.
    virtual void SetMaximum(int32_t maximum) = 0;
    // The bar's value, kept within 0 and the maximum.
    virtual void SetValue(int32_t value) = 0;
    // Starts the time-remaining clock at the current value.
    virtual void Start() = 0;
    // Repaints and takes the user's pending input (the Cancel button).
    virtual void Refresh() = 0;
    // True once the user pressed Cancel during the window's current showing.
    virtual bool Cancelled() const = 0;
    // True while the window exists, shown or hidden.
    virtual bool Loaded() const = 0;
};

// Replaces the sink; nullptr restores the default one.
void SetSink(Sink* sink);
Sink& CurrentSink();

// Shows the window modeless over the owner (the active window when none is
// given) with the bar's maximum and the status text; the hourglass shows.
// cancellable: the window offers a Cancel button.
void ShowProgress(int32_t maximum, const QString& text, QWidget* owner = nullptr,
                  bool autoIncrement = false, bool cancellable = false);
// -1 adds one step, any other value sets the bar; a non-empty text replaces
// the status text. Does nothing while no window is shown.
void StepProgress(int32_t value, const QString& text = QString());
// Hides the window and gives the owner back its normal pointer.
void HideProgress();
// Between the stages of a task: a new maximum (0 taken as 1), the bar back at
// 0 and its clock restarted; a non-empty text replaces the status text.
// Does nothing while no window is shown.
void ResetProgress(int16_t maximum, const QString& text = QString());
// True while the window exists, shown or not: a step, text or reset without
// a shown window leaves one behind, hidden, until the next HideProgress.
bool IsProgressLoaded();

// The window's parts, one at a time; each does nothing while no window is shown.
void SetProgressText(const QString& text);
void SetProgressMax(int32_t maximum);
void SetProgressValue(int32_t value);
void StartProgressClock();
void RefreshProgress();
// False while no window is shown.
bool ProgressCancelled();

}  // namespace ProgressMod
