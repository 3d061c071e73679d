/*
 * Shows the questions that suit the node current in the summary and stacks them as numbered steps.
 * The summary drives it: AfterNodeClick picks the panes, AfterUpdate rechecks whether Next may be
 * pressed, and Reloaded puts all the questions away. Next and Back only ask the summary to move,
 * and an answer chosen in one question passes the focus on to the next. Each change of panes ends
 * in ArrangeControls, which reads the panes' hidden flags, so visibility must be set before it is
 * called.
 */
#include "interview/PomraPromptsCtl.h"

#include "core/HelpPages.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "help/HTMLHelp.h"
#include "interview/PomraAdditions.h"
#include "interview/PomraControls.h"
#include "interview/PomraFreqCtl.h"
#include "interview/PomraMealChecklistCtl.h"
#include "interview/PomraQtyCtl.h"
#include "interview/PomraRefineCtl.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace Place = ControlPlacement;
using PomraLayout::Whole;
using PomraLayout::WholeNonNegative;

const QString PomraPromptsCtl::kModule = QStringLiteral("PomraPromptsCtl");

namespace {

// Leaves room for the buttons: they start at 45 and are 315 high, so they end at 360, 60 above the
// bar's edge.
constexpr double kPromptsBarHeight = 420;
constexpr double kPromptsButtonWidth = 1050;
constexpr double kPromptsButtonHeight = 315;
constexpr double kPromptsButtonTop = 45;
// The frequency pane's left edge: the margin of every pane and the width of the step numbers.
constexpr double kPromptsMargin = 225;
constexpr double kStepLabelHeight = 420;
constexpr double kPromptsRightGap = 150;
constexpr double kPromptsBottomGap = 100;
// The narrowest column in which a question still reads well beside another.
constexpr double kSideBySideColumnWidth = 3000;

// Makes a button owned by the given bar. The callers' left edges must allow for the shared width
// of 1050: Back ends at 1050 and Next starts at 1170, Next ends at 2220 and Help starts at 2610.
QPushButton* PromptsButton(QWidget* bar, const char* name, const QString& caption, double left)
{
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(QString::fromLatin1(name));
    Place::Move(button, left, kPromptsButtonTop, kPromptsButtonWidth, kPromptsButtonHeight);
    return button;
}

}  // namespace

// Members are initialised in the order the class declares them, so each bar has to be declared
// before the buttons that take it as their parent.
PomraPromptsCtl::PomraPromptsCtl(QWidget* parent)
    : PomraControl(kModule, parent, false),
      m_navigationPane(new QWidget(this)),
      m_helpCmd(PromptsButton(m_navigationPane, "HelpCmd", QStringLiteral("Help"), 2610)),
      m_backCmd(PromptsButton(m_navigationPane, "BackCmd", QStringLiteral("Back"), 0)),
      m_nextCmd(PromptsButton(m_navigationPane, "NextCmd", QStringLiteral("Next"), 1170)),
      m_freq(new PomraFreqCtl(this)),
      m_qty(new PomraQtyCtl(this)),
      m_refiner(new PomraRefineCtl(this)),
      m_additions(new PomraAdditions(this)),
      m_startHint(new QLabel(QStringLiteral("Choose a food on the checklist (or press Enter on it) to answer how "
                                            "often and how much it is eaten."),
                             this)),
      m_bNavPane(new QWidget(this)),
      m_bNextCmd(PromptsButton(m_bNavPane, "BNextCmd", QStringLiteral("Next"), 45))
{
    m_navigationPane->setObjectName(QStringLiteral("NavigationPane"));
    m_bNavPane->setObjectName(QStringLiteral("BNavPane"));
    m_freq->setObjectName(QStringLiteral("Freq"));
    m_qty->setObjectName(QStringLiteral("Qty"));
    m_refiner->setObjectName(QStringLiteral("Refiner"));
    m_additions->setObjectName(QStringLiteral("Additions"));
    Place::Move(m_navigationPane, 0, 0, 3700, kPromptsBarHeight);
    Place::Move(m_bNavPane, 0, 0, 3700, kPromptsBarHeight);
    // This left edge is the anchor of the whole layout: ArrangeControls reads it from m_freq each
    // time and puts the pane back on it.
    m_freq->Move(kPromptsMargin, kPromptsBarHeight, 3700, 2000);
    QFont stepFont(QStringLiteral("MS Sans Serif"), 12);
    stepFont.setBold(true);
    for (size_t i = 0; i < m_stepLbl.size(); ++i) {
        m_stepLbl[i] = new QLabel(QStringLiteral("1"), this);
        m_stepLbl[i]->setObjectName(QStringLiteral("StepLbl_%1").arg(i));
        m_stepLbl[i]->setFont(stepFont);
        Place::Move(m_stepLbl[i], 0, 0, kPromptsMargin, kStepLabelHeight);
    }
    m_startHint->setObjectName(QStringLiteral("StartHint"));
    m_startHint->setWordWrap(true);
    Place::Move(m_startHint, 0, 0, 3700, 660);
    // Enter on a focused Back or Next presses it, as Space does.
    for (QPushButton* button : {m_backCmd, m_nextCmd, m_bNextCmd, m_helpCmd})
        button->setAutoDefault(true);
    // Arranges the control for the first time, so the step labels and the start hint must exist by
    // now.
    HideQuestions();
    connect(m_helpCmd, &QPushButton::clicked, this, [this] { Handle("HelpCmd_Click", [&] { HelpCmd_Click(); }); });
    connect(m_freq, &PomraFreqCtl::Chosen, this, [this] { Handle("Freq_Chosen", [&] { Freq_Chosen(); }); });
    connect(m_qty, &PomraQtyCtl::Chosen, this, [this] { Handle("qty_Chosen", [&] { Qty_Chosen(); }); });
    connect(m_nextCmd, &QPushButton::clicked, this, [this] { Handle("NextCmd_Click", [&] { Next_Click(); }); });
    connect(m_bNextCmd, &QPushButton::clicked, this, [this] { Handle("BNextCmd_Click", [&] { Next_Click(); }); });
    connect(m_backCmd, &QPushButton::clicked, this, [this] { Handle("BackCmd_Click", [&] { BackCmd_Click(); }); });
    connect(m_freq, &PomraFreqCtl::Resized, this, [this] { Handle("Freq_Resized", [&] { ArrangeControls(); }); });
    connect(m_qty, &PomraQtyCtl::Resized, this, [this] { Handle("qty_Resized", [&] { ArrangeControls(); }); });
}

void PomraPromptsCtl::Init(PomraSummaryCtl* summary)
{
    // Init runs again whenever the meal is reloaded, usually with the same summary. Without the
    // disconnect each handler would then run once more per signal for every reload.
    if (m_summary)
        disconnect(m_summary, nullptr, this, nullptr);
    m_summary = summary;
    connect(summary, &PomraSummaryCtl::AfterNodeClick, this, [this](PomraNode* node) {
        Handle("mSummaryCtl_AfterNodeClick", [&] { mSummaryCtl_AfterNodeClick(node); });
    });
    connect(summary, &PomraSummaryCtl::AfterUpdate, this, [this](PomraNode* node) {
        Handle("mSummaryCtl_AfterUpdate", [&] { mSummaryCtl_AfterUpdate(node); });
    });
    connect(summary, &PomraSummaryCtl::Reloaded, this, [this] { Handle("mSummaryCtl_Reloaded", [&] { HideQuestions(); }); });
    HideQuestions();
    m_freq->SetSummaryChecklist(summary);
    m_qty->SetSummaryChecklist(summary);
    m_additions->SetSummaryChecklist(summary);
    m_refiner->SetMealChecklist(summary->PomraChecklist());
}

void PomraPromptsCtl::mSummaryCtl_AfterNodeClick(PomraNode* node)
{
    // A node without kinds gets the frequency and quantity questions, and so does one that is not
    // on the checklist. A node with kinds gets the refiner if it is a first-pass cutoff node, and
    // otherwise no question, so the start hint appears. Additions need a food that is on the
    // checklist and at least one entry to show.
    const CheckListNode& data = m_summary->cln(node);
    const PomraNode* checklistNode = m_summary->PomraChecklist()->getNode(node->Key());
    const bool food = !checklistNode || checklistNode->Children() == 0;
    m_freq->setVisible(food);
    m_qty->setVisible(food);
    m_additions->setVisible(m_additions->Count() >= 1 && food && checklistNode);
    m_refiner->setVisible(checklistNode && checklistNode->Children() > 0 && data.IsPass1CutoffNode);
    ArrangeControls();
}

// An answer can change whether Next is allowed but not which panes are shown, so no new layout is
// needed.
void PomraPromptsCtl::mSummaryCtl_AfterUpdate(PomraNode*) { UpdateNextEnabled(); }

void PomraPromptsCtl::Next_Click()
{
    // The move comes first because the new node decides which panes are shown; the first visible
    // one then takes the focus, so the interviewer can go on by keyboard.
    m_summary->GotoNext();
    for (QWidget* pane : {static_cast<QWidget*>(m_freq), static_cast<QWidget*>(m_qty), static_cast<QWidget*>(m_refiner)}) {
        if (!pane->isHidden()) {
            pane->setFocus();
            return;
        }
    }
}

// Leaves the focus on the button, unlike Next, so Back can be pressed several times in a row.
void PomraPromptsCtl::BackCmd_Click() { m_summary->GotoPrevious(); }

void PomraPromptsCtl::HideQuestions()
{
    for (QWidget* pane : {static_cast<QWidget*>(m_freq), static_cast<QWidget*>(m_qty),
                          static_cast<QWidget*>(m_refiner), static_cast<QWidget*>(m_additions)})
        pane->hide();
    ArrangeControls();
}

void PomraPromptsCtl::HelpCmd_Click()
{
    // The database is asked for only when the summary, its checklist and a document are all there.
    // Help can be pressed before that, and the contents page is then looked up with a null
    // pointer.
    const std::shared_ptr<DBClass> db = m_summary && m_summary->PomraChecklist() && m_summary->PomraChecklist()->Doc()
                                            ? m_summary->DB()
                                            : nullptr;
    HTMLHelp::DisplayHelpFile(window(), HTMLHelp::TaskPage(HTMLHelp::ContentsPageFor(db.get()), HelpPages::kDietHistory));
}

void PomraPromptsCtl::Freq_Chosen()
{
    // The quantity question comes next if it is shown. Otherwise the focus goes to Next, but only
    // when it is enabled, since a disabled button cannot take it.
    if (!m_qty->isHidden())
        m_qty->setFocus();
    else if (m_nextCmd->isEnabled())
        m_nextCmd->setFocus();
}

void PomraPromptsCtl::Qty_Chosen()
{
    if (m_nextCmd->isEnabled())
        m_nextCmd->setFocus();
}

void PomraPromptsCtl::UpdateNextEnabled()
{
    // A hidden question asks for nothing, so with both hidden Next is enabled. With both shown, a
    // frequency of "2W" and an empty quantity keep it disabled. The refiner and the additions
    // never hold it back.
    const bool enabled = (m_freq->isHidden() || !m_freq->value().isEmpty()) &&
                         (m_qty->isHidden() || !m_qty->value().isEmpty());
    m_nextCmd->setEnabled(enabled);
    m_bNextCmd->setEnabled(enabled);
}

// Places one pane at y and, if it is shown, moves y below it and gives it the next step label.
// With y at 480, a pane 2000 high and a gap of 60, y becomes 2540. A negative height keeps the
// pane's own height. The shown count indexes m_stepLbl, so there must be a label for every pane
// that can be visible together.
void PomraPromptsCtl::Stack(QWidget* pane, double& y, int& shown, double left, double width, double gap, double height,
                            double numberLeft)
{
    Place::Move(pane, left, y, width, height < 0 ? Place::Height(pane) : height);
    // isHidden reports the pane's own flag and not whether it is on screen, so the layout is right
    // even while this whole control is hidden. A hidden pane takes neither space nor a number.
    if (pane->isHidden())
        return;
    y = Whole(y + Place::Height(pane) + gap);
    Place::Move(m_stepLbl[shown], numberLeft, Place::Top(pane), kPromptsMargin, Place::Height(m_stepLbl[shown]));
    ++shown;
}

// The frequency and quantity questions stand side by side where one above
// the other would run under the grid and there is room for two columns.
bool PomraPromptsCtl::SideBySide(double y, double width, double gap) const
{
    if (m_freq->isHidden() || m_qty->isHidden())
        return false;
    // The height the stacked form would need, with the lower button bar included. With a gap of 60
    // the width must also be at least 6285, since (6285 - 225 - 60) / 2 = 3000; a narrower control
    // stacks the questions even if they run over.
    const double below = Place::Height(m_freq) + gap + Place::Height(m_qty) + gap + Place::Height(m_bNavPane);
    return y + below > ScaleHeight() && (width - kPromptsMargin - gap) / 2 >= kSideBySideColumnWidth;
}

void PomraPromptsCtl::ArrangeControls()
{
    m_bNavPane->hide();
    const double gap = Whole(Twips::PerPixel() * 4);
    const double left = Whole(Place::Left(m_freq));
    const double width = WholeNonNegative(ScaleWidth() - left - kPromptsRightGap);
    Place::Move(m_navigationPane, left, 0, width, Place::Height(m_navigationPane));
    // Questions start under the upper bar, or at the top when that bar is hidden. A bar of 420 and
    // a gap of 60 give 480.
    double y = m_navigationPane->isHidden() ? 0 : Whole(Place::Height(m_navigationPane) + gap);
    int shown = 0;
    // The hint takes the place of the first question, which works because it is visible only when
    // no question is.
    Place::Move(m_startHint, left, y, width, Place::Height(m_startHint));
    if (SideBySide(y, width, gap)) {
        const double column = Whole((width - kPromptsMargin - gap) / 2);
        // The second column leaves room on its left for its step number. With left 225, width 7005
        // and gap 60, each column is 3360 wide, the quantity pane starts at 3870 and its number at
        // 3645.
        const double second = left + column + gap + kPromptsMargin;
        double freqBottom = y;
        double qtyBottom = y;
        Stack(m_freq, freqBottom, shown, left, column, gap);
        Stack(m_qty, qtyBottom, shown, second, WholeNonNegative(width - (second - left)), gap, -1, second - kPromptsMargin);
        // What follows starts below the taller of the two columns, so it overlaps neither.
        y = std::max(freqBottom, qtyBottom);
    } else {
        Stack(m_freq, y, shown, left, width, gap);
        Stack(m_qty, y, shown, left, width, gap);
    }
    // What is left once the lower bar and the bottom gap are set aside: 6000 high with y at 2540
    // leaves 6000 - 2540 - 100 - 420 = 2940. The refiner or the additions fill it, so the lower
    // bar still fits beneath.
    double height = WholeNonNegative(ScaleHeight() - y - kPromptsBottomGap - Place::Height(m_bNavPane));
    if (!m_refiner->isHidden() && !m_additions->isHidden())
        height = Whole(height / 2);
    Stack(m_refiner, y, shown, left, width, gap, height);
    Stack(m_additions, y, shown, left, width, gap, height);
    Place::Move(m_bNavPane, left, y, width, Place::Height(m_bNavPane));
    // The lower Next goes right under the last question and is shown only if there is one;
    // otherwise the hint stands alone.
    m_bNavPane->setVisible(shown > 0);
    m_startHint->setVisible(shown == 0);
    for (int i = 0; i < static_cast<int>(m_stepLbl.size()); ++i) {
        m_stepLbl[i]->setText(QString::number(i + 1));
        m_stepLbl[i]->setVisible(i < shown);
    }
    // Comes last because the answer depends on which questions are hidden, so every change of
    // panes that ends here also refreshes both Next buttons.
    UpdateNextEnabled();
}
