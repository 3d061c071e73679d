#pragma once
// The question area of one meal of the diet-history interview: for the
// summary's current node it shows the panes that apply (frequency,
// quantity, refine, additions, in that order), numbers them down the left
// margin, and offers Back and Next through the summary. Next waits until
// every shown frequency and quantity pane holds an answer. The panes hand
// their answers to the summary; this control stores nothing. Before a node
// is chosen (and after the summary is read again) no pane shows, only a
// line saying how to begin. Enter in a pane goes on to the next pane, and
// from the last to Next; Help opens the diet history's help page.

#include "interview/PomraControl.h"

#include <array>

class PomraAdditions;
class PomraFreqCtl;
class PomraNode;
class PomraQtyCtl;
class PomraRefineCtl;
class PomraSummaryCtl;
class QLabel;
class QPushButton;

class PomraPromptsCtl : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit PomraPromptsCtl(QWidget* parent = nullptr);

    // Connects the panes to the summary and the refine pane to its checklist.
    void Init(PomraSummaryCtl* summary);

    PomraFreqCtl* Freq() const { return m_freq; }
    PomraQtyCtl* Qty() const { return m_qty; }
    PomraRefineCtl* Refiner() const { return m_refiner; }
    PomraAdditions* Additions() const { return m_additions; }
    QWidget* NavigationPane() const { return m_navigationPane; }
    QWidget* BNavPane() const { return m_bNavPane; }
    QPushButton* HelpCmd() const { return m_helpCmd; }
    QPushButton* BackCmd() const { return m_backCmd; }
    QPushButton* NextCmd() const { return m_nextCmd; }
    QPushButton* BNextCmd() const { return m_bNextCmd; }
    QLabel* StepLbl(int index) const { return m_stepLbl[index]; }
    QLabel* StartHint() const { return m_startHint; }

    // The summary's events.
    void mSummaryCtl_AfterNodeClick(PomraNode* node);
    void mSummaryCtl_AfterUpdate(PomraNode* node);

private:
    void Next_Click();
    void BackCmd_Click();
    void UpdateNextEnabled();
    void HideQuestions();
    void HelpCmd_Click();
    void Freq_Chosen();
    void Qty_Chosen();
    void ArrangeControls() override;
    // Places a pane at y; when it shows, numbers it (its number at
    // numberLeft) and moves y past it.
    void Stack(QWidget* pane, double& y, int& shown, double left, double width, double gap, double height = -1,
               double numberLeft = 0);
    bool SideBySide(double y, double width, double gap) const;

    PomraSummaryCtl* m_summary = nullptr;
    QWidget* m_navigationPane;
    QPushButton* m_helpCmd;
    QPushButton* m_backCmd;
    QPushButton* m_nextCmd;
    PomraFreqCtl* m_freq;
    PomraQtyCtl* m_qty;
    PomraRefineCtl* m_refiner;
    PomraAdditions* m_additions;
    std::array<QLabel*, 4> m_stepLbl{};
    QLabel* m_startHint;
    QWidget* m_bNavPane;
    QPushButton* m_bNextCmd;
};
