/*
 * Hosts a web pane that fills the window, places the window from the screen size or a stored
 * placement, and then loads the page "default". Command links come back from the pane through the
 * WebCommand signal to Web_WebCommand, which loads the next page into the same pane.
 */
#include "help/RaverEvedWizard2.h"

#include "controls/Web.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Win32API.h"
#include "help/Guidance.h"
#include "help/HelpLayout.h"
#include "platform/HandlerGuard.h"

#include <QGuiApplication>
#include <QScreen>

const QString RaverEvedWizard2::kPlacementSection = QStringLiteral("Guidance");

RaverEvedWizard2::RaverEvedWizard2(QWidget* owner) : QWidget(owner, Qt::Tool), m_web(new Web(this))
{
    DebugMod::Proc trace(3812220);
    setObjectName(QStringLiteral("RaverEvedWizard2"));
    setWindowTitle(QStringLiteral("Help"));
    m_web->setObjectName(QStringLiteral("Web"));
    // The signal hands over modifiable references, so the handler gets copies and leaves the
    // sender's strings as they were.
    connect(m_web, &Web::WebCommand, this, [this](QString& command, QString& parameters) {
        const QString name = command;
        const QString args = parameters;
        HandlerGuard::Run(objectName(), QStringLiteral("Web_WebCommand"), [&] { Web_WebCommand(name, args); });
    });
    HelpLayout::SetClientSize(this, 4680, 3090);

    // Form_Load: the lower right corner of the screen by default.
    GlobalX::ApplyFormStyle(this);
    // The default placement is a third of the screen wide and half of it high, with margins of 100
    // and 500 twips. At 15 twips per pixel a screen of 1920 by 1080 is 28800 by 16200 twips, which
    // gives width 9600, height 8100, top 7600 and left 19100.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double twips = Win32API::TwipsPerPixel();
    const double screenWidth = screen.width() * twips;
    const double screenHeight = screen.height() * twips;
    const int32_t width = Rounding::CLng(screenWidth / 3);
    const int32_t height = Rounding::CLng(screenHeight / 2);
    const int32_t top = Rounding::CLng(screenHeight - height - 500);
    const int32_t left = Rounding::CLng(screenWidth - width - 100);
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, left, top, width, height, true);
    m_web->Navigate2(Guidance::Page(QStringLiteral("default")));
}

void RaverEvedWizard2::Web_WebCommand(const QString& command, const QString& parameters)
{
    DebugMod::Proc trace(3812221);
    if (command == QLatin1String("goto"))
        m_web->Navigate2(Guidance::Page(parameters));
}

void RaverEvedWizard2::DisableUI() { HelpLayout::DisableAll(this); }

void RaverEvedWizard2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_web->setGeometry(0, 0, width(), height());
}
