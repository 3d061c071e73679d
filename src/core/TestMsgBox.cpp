#include "core/TestMsgBox.h"

#include "core/WER.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TestMsgBox::TestMsgBox(QWidget* parent)
    : QDialog(parent), m_message(new QLabel(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("TestMsgBox"));
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setMinimumWidth(320);
    // Each paragraph breaks into lines at the window's width.
    m_message->setWordWrap(true);
    m_timer->setObjectName(QStringLiteral("Timer"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    connect(m_timer, &QTimer::timeout, this, &TestMsgBox::TimerTick);
}

void TestMsgBox::TimerTick()
{
    // While a crash report is being written the window stays, so the report
    // shows what the user was looking at.
    if (WER::Terminating())
        return;
    m_timer->stop();
    hide();
}
