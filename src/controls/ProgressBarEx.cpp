#include "controls/ProgressBarEx.h"

#include "core/Clock.h"
#include "core/KvError.h"
#include "core/Rounding.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <cmath>
#include <limits>

ProgressBarEx::ProgressBarEx(QWidget* parent)
    : UserControl(QStringLiteral("ProgressBarEx"), parent)
    , m_bar(new QProgressBar(this))
    , m_status(new QLabel(QStringLiteral("."), this))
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
    m_value = value > max ? max : value;
    const bool barMoves = std::fabs(double(m_value) - m_bar->value()) / max * 100.0 > 1.0;
    const int pct = static_cast<int>(Rounding::RoundHalfEven(double(m_value) / max * 100.0));
    if (pct <= 0) {
        SetStatus(m_actionName.isEmpty() ? QString() : QStringLiteral("%1% %2.").arg(pct).arg(m_actionName));
        ShowBarAt(m_value);
        repaint();
        return;
    }
    const double elapsed = Clock::Now() - m_startTime;
    const bool estimateDue = elapsed > m_lastStatusTime + 1.0;
    if (estimateDue) {
        m_lastStatusTime = elapsed;
        const double remaining = Rounding::RoundHalfEven(double(max) * elapsed / m_value - elapsed);
        m_timeLeft = RemainingText(static_cast<int32_t>(remaining));
    }
    // The line's percentage moves with the bar, so the two never disagree;
    // only the estimate waits its second.
    if (!estimateDue && !barMoves)
        return;
    SetStatus(StatusLine(pct));
    ShowBarAt(m_value);
    repaint();
}

QString ProgressBarEx::StatusLine(int pct) const
{
    if (m_actionName.isEmpty())
        return m_timeLeft.value_or(QString());
    if (!m_timeLeft)
        return QStringLiteral("%1% %2.").arg(pct).arg(m_actionName);
    return QStringLiteral("%1% %2. (%3)").arg(pct).arg(m_actionName, *m_timeLeft);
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
    m_lastStatusTime = 0.0;
    m_timeLeft.reset();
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
