#pragma once
// What a long-running routine needs of a progress display: a maximum, a
// value, the name of the action under way and a clock for the estimate of
// the time left. The progress bar control and the shared progress window
// both offer it, so a routine can be handed either, from any layer.

#include <QString>
#include <cstdint>

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;

    // Writing the maximum (0 taken as 1) puts the value back to 0, empties
    // the status line and restarts the clock.
    virtual int32_t Max() const = 0;
    virtual void SetMax(int32_t maximum) = 0;
    // Never above Max.
    virtual int32_t value() const = 0;
    virtual void SetValue(int32_t value) = 0;
    // One step: value + 1.
    virtual void Increment() = 0;
    // Restarts the clock the estimate of the time left is measured by.
    virtual void Start() = 0;
    // The steps from the value now up to end are one part of the work,
    // which goes at a pace of its own (a copy, then a read, then a write):
    // the estimate takes the rest of the part at the pace of its own steps,
    // and the parts after it by the pace of the work so far. A display
    // without an estimate takes no note of it.
    virtual void BeginPart(int32_t end) { (void)end; }
    virtual QString ActionName() const = 0;
    virtual void SetActionName(const QString& name) = 0;
    // Advances by one every second while on.
    virtual bool AutoIncrement() const = 0;
    virtual void SetAutoIncrement(bool on) = 0;
    virtual bool ShowStatusMessage() const = 0;
    virtual void SetShowStatusMessage(bool show) = 0;
};
