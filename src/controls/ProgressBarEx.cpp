#include "controls/ProgressBarEx.h"

#include "core/Clock.h"
#include "core/KvError.h"
#include "core/Rounding.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

ProgressBarEx::ProgressBarEx(QWidget* parent)
    : UserControl(QStringLiteral("ProgressBarEx"), parent)
    , m_bar(new QProgressBar(this))
    , m_status(new QLabel(this))
    , m_autoTimer(new QTimer(this))
    , m_startTime(Clock::Now())
{
    setFont(QFont(QStringLiteral("Calibri")));
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setFont(QFont(QStringLiteral("Segoe UI"), 9));
    m_status->setTextFormat(Qt::PlainText);
    m_autoTimer->setInterval(1000);
    connect(m_autoTimer, &QTimer::timeout, this, [this] { Handle("AutoTimer_Timer", [this] { Increment(); }); });
    SetBackColor(AmbientBackColor());
    Layout();
}

int32_t ProgressBarEx::Max() const { return m_bar->maximum(); }

void ProgressBarEx::SetMax(int32_t maximum)
{
    ShowBarAt(0);
    SetValue(0);
    SetStatus(QString());
    m_bar->setMaximum(maximum == 0 ? 1 : maximum);
    repaint();
    Start();
}

void ProgressBarEx::SetValue(int32_t value)
{
    const int32_t max = Max();
    const int32_t before = m_value;
    m_value = value > max ? max : value;
    if (m_value != before)
        m_lastMove = Clock::Now() - m_startTime;
    const bool barMoves = std::fabs(double(m_value) - m_bar->value()) / max * 100.0 > 1.0;
    const int pct = static_cast<int>(Rounding::RoundHalfEven(double(m_value) / max * 100.0));
    if (!m_firstStep && m_value > m_startValue)
        m_firstStep = Step{m_value, Clock::Now() - m_startTime};
    if (m_part && !m_part->firstStep && m_value > m_part->from)
        m_part->firstStep = Step{m_value, Clock::Now() - m_startTime};
    if (pct <= 0) {
        SetStatus(m_actionName.isEmpty() ? QString() : QStringLiteral("%1% %2.").arg(pct).arg(m_actionName));
        ShowBarAt(m_value);
        repaint();
        return;
    }
    const double elapsed = Clock::Now() - m_startTime;
    // The first estimate comes with the first move of the bar that can
    // make one, not a second after the last try: a run of three seconds
    // shows it from a fifth of the way on.
    const bool estimateDue = elapsed > m_lastStatusTime + 1.0 || (!m_estimatedEnd && barMoves);
    if (estimateDue) {
        m_lastStatusTime = elapsed;
        m_estimatedEnd = Estimate(elapsed);
    }
    // The line's percentage moves with the bar, so the two never disagree;
    // the estimate waits its second, and between two its count of seconds
    // left goes down as the clock does.
    if (!estimateDue && !barMoves) {
        const int shown = static_cast<int>(Rounding::RoundHalfEven(double(m_bar->value()) / max * 100.0));
        const QString line = StatusLine(shown, elapsed);
        if (line != m_status->text())
            SetStatus(line);
        return;
    }
    SetStatus(StatusLine(pct, elapsed));
    ShowBarAt(m_value);
    repaint();
}

void ProgressBarEx::SetValueShown(int32_t value)
{
    SetValue(value);
    if (m_bar->value() == qBound(0, m_value, m_bar->maximum()))
        return;
    const int pct = static_cast<int>(Rounding::RoundHalfEven(double(m_value) / Max() * 100.0));
    SetStatus(StatusLine(pct, Clock::Now() - m_startTime));
    ShowBarAt(m_value);
    repaint();
}

std::optional<double> ProgressBarEx::Estimate(double elapsed) const
{
    // Before a tenth of the work since the start is done, the rate so far
    // says too little of the rest: no estimate is shown. The rate is
    // measured from the first step on, so that what the work did before it
    // (opening what it reads) does not count as the pace of its steps.
    const int64_t done = int64_t{m_value} - m_startValue;
    if (!m_firstStep || done * 10 < int64_t{Max()} - m_startValue || m_value <= m_firstStep->value)
        return std::nullopt;
    const double perStep = (MovedAt(elapsed) - m_firstStep->at) / (m_value - m_firstStep->value);
    if (m_part && m_value < m_part->end)
        return PartsLeft(elapsed, perStep);
    return EndFrom(elapsed, double(Max() - m_value) * perStep, perStep);
}

double ProgressBarEx::MovedAt(double elapsed) const { return std::min(m_lastMove.value_or(elapsed), elapsed); }

double ProgressBarEx::EndFrom(double elapsed, double left, double stepPace) const
{
    // The paces are measured up to the last move of the value, where it had
    // just come to its step: a value waiting for its next step does not
    // read as slower work. A wait longer than a step takes leaves at least
    // the steps after the next.
    return std::max(MovedAt(elapsed) + left, elapsed + left - stepPace);
}

std::optional<double> ProgressBarEx::PartsLeft(double elapsed, double runPace) const
{
    // Until the part has shown its own pace, the last estimate (made by
    // the parts before it) is kept and counts down; with none yet, the
    // rest goes at the pace of the work so far.
    const Part& part = *m_part;
    if (!part.firstStep || m_value <= part.firstStep->value ||
        (int64_t{m_value} - part.from) * 10 < int64_t{part.end} - part.from)
        return m_estimatedEnd ? m_estimatedEnd
                              : std::optional<double>(elapsed + double(Max() - m_value) * runPace);
    const double partPace = (MovedAt(elapsed) - part.firstStep->at) / (m_value - part.firstStep->value);
    return EndFrom(elapsed, double(part.end - m_value) * partPace + double(Max() - part.end) * runPace, partPace);
}

void ProgressBarEx::BeginPart(int32_t end)
{
    m_part = Part{m_value, std::clamp(end, m_value, Max()), std::nullopt};
}

QString ProgressBarEx::StatusLine(int pct, double elapsed) const
{
    // The time left is counted down from the last estimate's end, so that a
    // line renewed between two estimates reads what is left now.
    const QString timeLeft =
        m_estimatedEnd ? RemainingText(static_cast<int32_t>(Rounding::RoundHalfEven(std::max(0.0, *m_estimatedEnd - elapsed))))
                       : QString();
    if (m_actionName.isEmpty())
        return timeLeft;
    if (timeLeft.isEmpty())
        return QStringLiteral("%1% %2.").arg(pct).arg(m_actionName);
    return QStringLiteral("%1% %2. (%3)").arg(pct).arg(m_actionName, timeLeft);
}

void ProgressBarEx::Increment()
{
    if (m_value == std::numeric_limits<int32_t>::max())
        throw KvError(ErrNo::Overflow, QStringLiteral("ProgressBarEx"), QStringLiteral("Overflow"));
    SetValue(m_value + 1);
}

void ProgressBarEx::Start()
{
    m_startTime = Clock::Now();
    m_startValue = m_value;
    m_lastStatusTime = 0.0;
    m_firstStep.reset();
    m_lastMove.reset();
    m_part.reset();
    m_estimatedEnd.reset();
}

bool ProgressBarEx::AutoIncrement() const { return m_autoTimer->isActive(); }

void ProgressBarEx::SetAutoIncrement(bool on)
{
    if (on)
        m_autoTimer->start();
    else
        m_autoTimer->stop();
}

void ProgressBarEx::SetShowStatusMessage(bool show)
{
    m_showStatus = show;
    m_status->setVisible(show);
    updateGeometry();
}

QString ProgressBarEx::StatusText() const { return m_status->text(); }

int32_t ProgressBarEx::BarPosition() const { return m_bar->value(); }

QString ProgressBarEx::RemainingText(int32_t seconds)
{
    if (seconds == 0)
        return QString();
    const int32_t minutes = seconds / 60;
    if (minutes < 1)
        return QString::number(seconds) + QStringLiteral(" seconds remaining");
    return QStringLiteral("%1 %2 %3 seconds remaining")
        .arg(minutes)
        .arg(minutes == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"))
        .arg(seconds % 60);
}

QSize ProgressBarEx::sizeHint() const
{
    const QSize bar = m_bar->sizeHint();
    return {bar.width(), bar.height() + (m_showStatus ? m_status->sizeHint().height() : 0)};
}

QSize ProgressBarEx::minimumSizeHint() const
{
    const QSize bar = m_bar->minimumSizeHint();
    return {bar.width(), bar.height() + (m_showStatus ? m_status->sizeHint().height() : 0)};
}

void ProgressBarEx::UserControl_Resize() { Layout(); }

void ProgressBarEx::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0) {
        FollowAmbientFont();
        Layout();
    } else if (propertyName.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) {
        SetBackColor(AmbientBackColor());
    }
}

// A value below 0 is kept as written; the bar shows it as empty.
void ProgressBarEx::ShowBarAt(int32_t position) { m_bar->setValue(qBound(0, position, m_bar->maximum())); }

void ProgressBarEx::SetStatus(const QString& text)
{
    m_status->setText(text);
    m_status->repaint();
}

void ProgressBarEx::Layout()
{
    const int statusHeight = m_status->sizeHint().height();
    const int barHeight = qMax(0, m_showStatus ? height() - statusHeight : height());
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_status->setGeometry(0, barHeight, width(), statusHeight);
    m_status->setVisible(m_showStatus);
}
