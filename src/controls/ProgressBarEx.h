#pragma once
// The progress bar of the program: a bar with a one-line status beneath it
// that reads the percentage done, the action under way and an estimate of
// the time left ("45% Saving. (2 minutes 5 seconds remaining)"), and that
// can advance itself once a second. The estimate goes by the rate of the
// steps since the first after the last Start, and is shown only once a
// tenth of the work from Start is done. Work in parts that go at paces of
// their own says where each part begins (BeginPart): the rest of a part is
// estimated by the pace of its own steps, once a tenth of it is done (the
// last estimate counts down until then, or with none the pace of the work
// so far goes for it), and the parts after it by the pace of the work so
// far.
//
// Long tasks run inside one event without yielding, so every change the
// control shows is painted at once. To keep that cheap the bar repaints only
// when it moves by more than one per cent, and the estimate is renewed at
// most once a second (the first is made at the first such move that can);
// the line's percentage follows the bar whenever it moves, so the line
// never reads a share the bar does not show. Each pace is measured up to
// the value's last move. The estimate is measured on the steady Clock, so
// it stays right across midnight.

#include "core/ProgressReporter.h"
#include "platform/UserControl.h"

#include <optional>

class QLabel;
class QProgressBar;
class QTimer;

class ProgressBarEx : public UserControl, public ProgressReporter {
    Q_OBJECT
public:
    explicit ProgressBarEx(QWidget* parent = nullptr);

    int32_t Max() const override;
    void SetMax(int32_t maximum) override;
    int32_t value() const override { return m_value; }
    void SetValue(int32_t value) override;
    // Sets the value and draws the bar there at once, however little it
    // moved: for the end of a part of the work, which the bar shows whole.
    void SetValueShown(int32_t value);
    // Raises the overflow error at the largest value.
    void Increment() override;
    void Start() override;
    void BeginPart(int32_t end) override;
    QString ActionName() const override { return m_actionName; }
    // Shows at the next change of the value.
    void SetActionName(const QString& name) override { m_actionName = name; }
    bool AutoIncrement() const override;
    void SetAutoIncrement(bool on) override;
    bool ShowStatusMessage() const override { return m_showStatus; }
    // Shows or hides the line at once; the bar takes the room at the next resize.
    void SetShowStatusMessage(bool show) override;

    QString StatusText() const;
    // Where the bar is drawn, which may lag the value by up to one per cent.
    int32_t BarPosition() const;

    // "2 minutes 5 seconds remaining", "1 seconds remaining"; empty for 0.
    static QString RemainingText(int32_t seconds);

    // The bar's own height and the status line's beneath it, so that a
    // layout gives the bar room to fill.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void ShowBarAt(int32_t position);
    void SetStatus(const QString& text);
    // The line for the percentage: with the action, the time left by the
    // last estimate once there is one.
    QString StatusLine(int pct, double elapsed) const;
    void Layout();

    QProgressBar* m_bar;
    QLabel* m_status;
    QTimer* m_autoTimer;
    int32_t m_value = 0;
    QString m_actionName;
    bool m_showStatus = true;
    double m_startTime;
    double m_lastStatusTime = 0.0;
    // When the work ends by the rate of its steps so far, on the clock
    // since Start; none until a tenth of the work is done.
    std::optional<double> Estimate(double elapsed) const;

    // The value at Start.
    int32_t m_startValue = 0;
    // The first value above it, and when it came; the estimate's rate is
    // measured from there.
    struct Step {
        int32_t value;
        double at;
    };
    std::optional<Step> m_firstStep;
    // When the value last changed, on the clock since Start.
    std::optional<double> m_lastMove;
    // The time of the last move, elapsed when the value has not moved.
    double MovedAt(double elapsed) const;
    // When the work ends with left seconds of it left at the last move, a
    // step of the part under way taking stepPace.
    double EndFrom(double elapsed, double left, double stepPace) const;
    // The part under way since the last BeginPart: from the value it began
    // at to its end, and its first step.
    struct Part {
        int32_t from;
        int32_t end;
        std::optional<Step> firstStep;
    };
    std::optional<Part> m_part;
    // The time left of the part under way at its own pace, and of the
    // parts after it at runPace; none until a tenth of the part is done.
    std::optional<double> PartsLeft(double elapsed, double runPace) const;
    // When the last estimate expects the work to end, on the clock since
    // Start; none since Start or while too little is done.
    std::optional<double> m_estimatedEnd;
};
