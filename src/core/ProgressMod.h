#pragma once
// The shared progress window of long tasks: show it once, step it as the
// work proceeds, hide it at the end. The calls go to a replaceable sink; the
// default one is a plain progress dialog when the program has windows and
// nothing otherwise. The controls layer installs the program's own window.

#include <QString>
#include <cstdint>

class QWidget;

namespace ProgressMod {

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement) = 0;
    // value -1 adds one step; an empty text keeps the shown one.
    virtual void Step(int32_t value, const QString& text) = 0;
    virtual void Hide() = 0;
};

// Replaces the sink; nullptr restores the default one.
void SetSink(Sink* sink);
Sink& CurrentSink();

// Shows the window modeless over the owner (the active window when none is
// given) with the bar's maximum and the status text; the hourglass shows.
void ShowProgress(int32_t maximum, const QString& text, QWidget* owner = nullptr,
                  bool autoIncrement = false);
// -1 adds one step, any other value sets the bar; a non-empty text replaces
// the status text. Does nothing while no window is shown.
void StepProgress(int32_t value, const QString& text = QString());
// Hides the window and gives the owner back its normal pointer.
void HideProgress();

}  // namespace ProgressMod
