/*
 * Builds a tab strip, a set of text frames and a web pane, and keeps the web pane in step with the
 * chosen tab. A click on a tab first makes that tab current and then runs Pass_Click, which
 * derives the page name from the current index. The constructor takes the same path once by hand
 * for the first tab. Later size changes move the children only in the mode that PomraMode reports.
 */
#include "help/RaverEvedWizard.h"

#include "controls/Web.h"
#include "core/DebugMod.h"
#include "core/Switches.h"
#include "help/Guidance.h"
#include "help/HelpLayout.h"
#include "platform/HandlerGuard.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>

namespace {

const QString kRaverEvedModule = QStringLiteral("RaverEvedWizard");

// Indexed together with kPassLabelNames by the frame loop in the constructor, so both arrays must
// keep the same order and kFrames entries.
const char* const kPassTexts[RaverEvedWizard::kFrames] = {
    "Pass 1: Start first thing in the morning and recall foods eaten throughout the day. Enter foods eaten, one per "
    "line in the Description column. Do not be overly concerned about times and meals at this stage.",
    "Pass 2: Organise foods eaten into time and place. Also insert additional foods at this time if recalled. To "
    "add a time, click on the Time column adjacent to the first food at that time, then type the time.",
    "Pass 3: Review and add other foods that have been eaten and missed in the first two passes. To insert press "
    "Ctrl+I, then enter food.",
    "Pass 4: Probing questions; start at beginning and work through each food... ",
    "Pass 5: Final review....",
    "Pass 6: <does not exist in model>",
};
const char* const kPassLabelNames[RaverEvedWizard::kFrames] = {"Label1", "Label2", "Label3",
                                                                "Label4", "Label5", "Label8"};

// Copies the tooltip background into the widget's Window role. The fill flag is needed because a
// child widget does not paint its own background by default, and the colour would not show.
void PaintTooltipColour(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

RaverEvedWizard::RaverEvedWizard(QWidget* owner)
    : QWidget(owner, Qt::Tool), m_pass(new QTabBar(this)), m_command5(nullptr), m_web(new Web(this))
{
    DebugMod::Proc trace(3812210);
    setObjectName(kRaverEvedModule);
    setWindowTitle(QStringLiteral("RaverEved"));
    PaintTooltipColour(this);
    m_pass->setObjectName(QStringLiteral("Pass"));
    for (int n = 1; n <= 5; ++n)
        m_pass->addTab(QString::number(n));
    HelpLayout::Place(m_pass, 0, 0, 2100, 375);
    // The frames count from 0 and the tabs are labelled from 1, so PassFrame0 holds the text of
    // pass 1. There is one frame more than there are tabs.
    for (int n = 0; n < kFrames; ++n) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("PassFrame%1").arg(n));
        PaintTooltipColour(frame);
        HelpLayout::Place(frame, 60, 420, 1980, 1500);
        auto* label = new QLabel(QString::fromUtf8(kPassTexts[n]), frame);
        label->setObjectName(QString::fromLatin1(kPassLabelNames[n]));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        HelpLayout::Place(label, 0, 0, 1980, 1100);
        m_passFrames[n] = frame;
    }
    // The button belongs to the frame with index 3, that of pass 4, so it can be created only
    // after the loop has filled m_passFrames.
    m_command5 = new QPushButton(QStringLiteral("Start Now"), m_passFrames[3]);
    m_command5->setObjectName(QStringLiteral("Command5"));
    HelpLayout::Place(m_command5, 60, 1140, 1200, 330);
    m_web->setObjectName(QStringLiteral("Web"));
    HelpLayout::Place(m_web, 60, 1980, 1980, 1900);
    // tabBarClicked is emitted before the tab bar changes its current tab, hence the explicit
    // setCurrentIndex: without it Pass_Click would read the previous index. A click on the tab
    // that is already current loads its page again.
    connect(m_pass, &QTabBar::tabBarClicked, this, [this](int index) {
        m_pass->setCurrentIndex(index);
        HandlerGuard::Run(kRaverEvedModule, QStringLiteral("Pass_Click"), [this] { Pass_Click(); });
    });

    // Form_Load
    resize(HelpLayout::Pixels(2200), HelpLayout::Pixels(4000));
    // Setting the index in code does not emit tabBarClicked, so the first page has to be loaded by
    // a direct call.
    m_pass->setCurrentIndex(0);
    Pass_Click();
}

void RaverEvedWizard::Pass_Click()
{
    DebugMod::Proc trace(3812211);
    // Index 0 asks for the page "pass_1", index 4 for "pass_5".
    m_web->Navigate2(Guidance::Page(QStringLiteral("pass_") + QString::number(m_pass->currentIndex() + 1)));
}

void RaverEvedWizard::DisableUI() { HelpLayout::DisableAll(this); }

void RaverEvedWizard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the diet-history interview lays the window out; elsewhere it
    // keeps its design.
    if (!PomraMode())
        return;
    m_pass->setGeometry(0, 0, width(), height());
    setPalette(m_passFrames[1]->palette());
    // The client area starts under the tabs: with a window 300 pixels high and tabs 25 high it is
    // 275 high. The qMax keeps the height from going negative in a window lower than its tabs.
    const QRect client(0, m_pass->sizeHint().height(), width(), qMax(0, height() - m_pass->sizeHint().height()));
    for (QWidget* frame : m_passFrames) {
        frame->setGeometry(client);
        frame->raise();
    }
    m_web->setGeometry(client);
}
