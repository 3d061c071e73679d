/*
 * Arranges one meal's step and passes control between its panes. Init fills the checklist, then
 * the summary that works on it, then the questions that follow the summary, and each stage needs
 * the one before. A tab change, a drag of the bar and focus in a left pane all end in
 * ArrangeControls, which works out the whole layout again from the current tab, the stored width
 * and m_promptsShown. A handler therefore changes one of those three and then arranges, and places
 * no widget itself.
 */
#include "interview/PomraMeals2.h"

#include "controls/DragResizer.h"
#include "core/Win32API.h"
#include "interview/PomraControls.h"
#include "interview/PomraFreqCtl.h"
#include "interview/PomraQtyCtl.h"
#include "interview/PomraMealChecklistCtl.h"
#include "interview/PomraPromptsCtl.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"

#include <QLabel>
#include <QTabBar>

#include <algorithm>

namespace Place = ControlPlacement;
using PomraLayout::WholeNonNegative;

const QString PomraMeals2::kModule = QStringLiteral("PomraMeals2");
const QString PomraMeals2::kSettingsSection = QStringLiteral("Pomra");
const QString PomraMeals2::kRightPaneWidthKey = QStringLiteral("RPW");

namespace {

// The bottom edge of the checklist label: 360 + 225 = 585. After construction ArrangeControls
// takes this value from the summary's own top, so the first Move of m_summary sets it for both
// left panes.
constexpr double kMealPaneTop = 585;
// The bar starts just right of the step's tab strip.
constexpr double kMealBarLeft = 3240;
constexpr double kMealBarWidth = 75;

}  // namespace

PomraMeals2::PomraMeals2(QWidget* parent)
    : PomraControl(kModule, parent, false),
      m_tabStrip(new QTabBar(this)),
      m_checkListLabel(new QLabel(QStringLiteral("Checklist"), this)),
      m_summaryLabel(new QLabel(QStringLiteral("Summary"), this)),
      m_checklist(new PomraMealChecklistCtl(this)),
      m_summary(new PomraSummaryCtl(this)),
      m_prompts(new PomraPromptsCtl(this)),
      m_help(new QLabel(QStringLiteral("Help for Checklist"), this)),
      m_resizer(new HResizer(this))
{
    m_tabStrip->setObjectName(QStringLiteral("TabStrip"));
    m_checkListLabel->setObjectName(QStringLiteral("CheckListLabel"));
    m_summaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    m_checklist->setObjectName(QStringLiteral("PomraMealChecklistCtl"));
    m_summary->setObjectName(QStringLiteral("Summary"));
    m_prompts->setObjectName(QStringLiteral("Prompts"));
    m_help->setObjectName(QStringLiteral("HELP"));
    m_resizer->setObjectName(QStringLiteral("HResizerB"));
    // The tabs go in before currentChanged is connected. The first addTab makes index 0 current
    // and raises that signal, which would otherwise arrange a control still being built.
    m_tabStrip->addTab(QStringLiteral("All"));
    m_tabStrip->addTab(QStringLiteral("Selected"));
    Place::Move(m_tabStrip, 0, 0, 3165, 330);
    Place::Move(m_checkListLabel, 0, 360, 1500, 225);
    Place::Move(m_summaryLabel, 0, 315, 1500, 225);
    m_summary->Move(0, kMealPaneTop, kMealBarLeft, 3000);
    m_checklist->Move(0, kMealPaneTop, kMealBarLeft, 3000);
    m_resizer->Move(kMealBarLeft, 0, kMealBarWidth, 3600);
    m_prompts->hide();
    m_summary->hide();
    m_summaryLabel->hide();
    connect(m_tabStrip, &QTabBar::currentChanged, this, [this] { Handle("TabStrip_Click", [&] { ArrangeControls(); }); });
    connect(m_resizer, &HResizer::Moved, this, [this] { Handle("HResizerB_Moved", [&] { HResizerB_Moved(); }); });
    connect(m_checklist, &PomraMealChecklistCtl::GotFocus1, this,
            [this] { Handle("PomraMealChecklistCtl_GotFocus1", [&] { PaneGotFocus(); }); });
    connect(m_summary, &PomraSummaryCtl::GotFocus1, this, [this] { Handle("Summary_GotFocus1", [&] { PaneGotFocus(); }); });
    connect(m_checklist, &PomraMealChecklistCtl::QuestionsOpened, this,
            [this] { Handle("PomraMealChecklistCtl_QuestionsOpened", [&] { QuestionsOpened(); }); });
}

// Enter on a checklist node: its first question takes the keys.
void PomraMeals2::QuestionsOpened()
{
    // The question area has to be shown first, because a pane inside a hidden parent cannot take
    // the keys at once. If neither question is shown, the focus stays where it is.
    PaneGotFocus();
    for (QWidget* pane : {static_cast<QWidget*>(m_prompts->Freq()), static_cast<QWidget*>(m_prompts->Qty())}) {
        if (!pane->isHidden()) {
            pane->setFocus();
            return;
        }
    }
}

void PomraMeals2::Init(DocumentClass* document, const QString& mealName)
{
    m_checklist->Init(document, mealName);
    // Must come before m_prompts->Init, which asks the summary for its checklist and hands it to
    // the refiner.
    m_summary->SetPomraChecklist(m_checklist);
    m_summary->LoadData();
    m_prompts->Init(m_summary);
}

DocumentClass* PomraMeals2::Doc() const { return m_checklist->Doc(); }

void PomraMeals2::Save() { m_summary->Save(); }

void PomraMeals2::ArrangeControls()
{
    const double width = ScaleWidth();
    const double height = ScaleHeight();
    const double top = m_summary->Top();
    const double paneHeight = WholeNonNegative(height - top);
    // Until a width has been stored, the default is the room now right of the bar, so the bar
    // stays put: with a width of 10000 and the bar's right edge at 3315 it is 6685, and the bar
    // lands at 10000 - 6685 - 75 = 3240.
    const double rightWidth = Win32API::GetLongSetting(kSettingsSection, kRightPaneWidthKey,
                                                       static_cast<int32_t>(WholeNonNegative(width - m_resizer->right())));
    // The bar is placed from the right edge, so resizing the window changes the left pane while
    // the question area keeps its width.
    m_resizer->Move(WholeNonNegative(width - rightWidth - m_resizer->Width()), 0, m_resizer->Width(), height);
    const double leftWidth = WholeNonNegative(m_resizer->Left());
    m_checklist->Move(0, top, leftWidth, paneHeight);
    m_summary->Move(0, top, leftWidth, paneHeight);
    Place::SetLeft(m_checkListLabel, 0);
    Place::SetLeft(m_summaryLabel, 0);
    const bool all = m_tabStrip->currentIndex() == 0;
    m_checklist->setVisible(all);
    m_checkListLabel->setVisible(all);
    m_summary->setVisible(!all);
    m_summaryLabel->setVisible(!all);
    const double right = m_resizer->right();
    // The questions and the help text share one rectangle, and m_promptsShown decides which of the
    // two is visible.
    m_prompts->Move(right, top, WholeNonNegative(width - right), paneHeight);
    Place::Move(m_help, right, top, WholeNonNegative(width - right), paneHeight);
    m_prompts->setVisible(m_promptsShown);
    m_help->setVisible(!m_promptsShown);
    // Keeps the bar above its neighbours, so that a pane touching or overlapping it cannot take
    // its mouse events.
    m_resizer->raise();
}

void PomraMeals2::HResizerB_Moved()
{
    // The new width has to be stored before arranging, because ArrangeControls reads it back from
    // the settings and would otherwise return the bar to its old place. Other meals take it up the
    // next time they are arranged.
    Win32API::SaveSetting(kSettingsSection, kRightPaneWidthKey,
                          static_cast<int32_t>(WholeNonNegative(ScaleWidth() - m_resizer->right())));
    ArrangeControls();
}

void PomraMeals2::PaneGotFocus()
{
    // Nothing here sets this back to false, so once a left pane has had the focus the help text
    // stays hidden for the life of the control.
    m_promptsShown = true;
    ArrangeControls();
}
