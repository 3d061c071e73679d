/*
 * Shows start-up progress in a fixed-size frameless window while the opening code keeps the event
 * loop from running. Status messages arrive through the AppEvents signal, and a pair of callbacks
 * registered as the welcome hook hides and shows the window. Painting is therefore forced at each
 * step, and the hook has to be withdrawn before the window goes.
 */
#include "shell/WelcomeFrm.h"

#include "core/AppColours.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "core/Switches.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

WelcomeFrm::WelcomeFrm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("WelcomeFrm"));
    setWindowTitle(GlobalX::GetAppTitle());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, GlobalX::ToQColor(MainModule::PaneBackColour));
    colours.setColor(QPalette::WindowText, GlobalX::ToQColor(MainModule::PromptColour));
    setPalette(colours);
    setAutoFillBackground(true);

    auto* title = new QLabel(GlobalX::GetAppTitle(), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version ") + GlobalX::GetVersionString(), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 20);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(m_status);
    setFixedSize(460, 240);

    connect(&AppEvents::Instance(), &AppEvents::StatusMsg, this, &WelcomeFrm::SetStatus);
    MainModule::SetWelcomeHook({[this] {
                                    if (isVisible()) {
                                        hide();
                                        // Lets the hiding take effect on screen before the caller
                                        // goes on; user input stays queued meanwhile. A window
                                        // already hidden skips this and runs no events.
                                        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                    }
                                },
                                [this](bool letEventsRun) {
                                    if (!isVisible()) {
                                        show();
                                        // Paints at once, since the caller may not return to the
                                        // event loop for a while.
                                        repaint();
                                    }
                                    // Here user input is delivered too, so handlers can run inside
                                    // this call; a caller that can't allow that passes false.
                                    if (letEventsRun)
                                        QApplication::processEvents();
                                }});
}

// The hook's callbacks capture this window, and unlike the signal connection they are not dropped
// by Qt when it is destroyed.
WelcomeFrm::~WelcomeFrm() { MainModule::SetWelcomeHook({}); }

QString WelcomeFrm::Status() const { return m_status->text(); }

void WelcomeFrm::SetStatus(const QString& text)
{
    m_status->setText(text);
    // While hidden, the text is only stored and appears at the next show.
    if (isVisible())
        m_status->repaint();
}
