#pragma once
// The frequency question of the diet-history prompts: how often the
// respondent eats the summary's current food (eleven rows from "2 x Daily"
// down), or how often an addition goes with its food (five shares). Each row
// carries a number, its occasions in four weeks or its share, which the
// pane turns into the answer: a frequency code ("1D", "6W", "1F", "1M",
// "0") or a percentage ("75%"), reported to the summary.

#include "interview/PomraControl.h"

class GridView;
class PomraNode;
class PomraSummaryCtl;
class SmartLabel;

class PomraFreqCtl : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit PomraFreqCtl(QWidget* parent = nullptr);

    PomraSummaryCtl* SummaryChecklist() const { return m_summary; }
    void SetSummaryChecklist(PomraSummaryCtl* summary);
    // The selected row's code or percentage; "" with no row selected.
    QString Frequency() const;
    // Selects the row of a frequency code, or none.
    void SetFrequency(const QString& code);
    // The selected row's label; "" while the question is unanswered.
    QString value() const;
    bool ShareMode() const { return m_shareMode; }

    SmartLabel* Question() const { return m_label; }
    GridView* FreqList() const { return m_list; }
    // The list's row (from 0) and its label; -1 for none.
    int32_t CurrentRow() const;
    void SetCurrentRow(int32_t row);
    int32_t RowCount() const;
    QString RowLabel(int32_t row) const;

    // The summary's NodeClick: shows the node's question and stored answer.
    void mSummaryCL_NodeClick(PomraNode* node);

Q_SIGNALS:
    void Resized();
    // A row was taken with Enter.
    void Chosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Choice {
        const char* label;
        double number;
    };
    void Fill(const Choice* choices, int count, bool shareMode);
    void FreqList_Click();
    void ArrangeControls() override;
    // The node shown, looked up by its key: a reload of the summary
    // replaces its nodes, and the pane then finds the new one or none.
    PomraNode* Current() const;

    SmartLabel* m_label;
    GridView* m_list;
    PomraSummaryCtl* m_summary = nullptr;
    QString m_currentKey;
    bool m_loading = false;
    bool m_shareMode = false;
};
