#pragma once
// The quantity question of the diet-history prompts: an amount ("1" to "6"
// or typed) and a measure (four household measures or typed) for the
// summary's current food or addition. A change of the measure stores
// "<amount> <measure>" in the node's answers and refreshes its caption, and
// so does a change of the amount, which is also reported to the summary.
// The answer stays text.

#include "interview/PomraControl.h"

class PomraNode;
class PomraSummaryCtl;
class QLineEdit;
class QListWidget;
class SmartLabel;

class PomraQtyCtl : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit PomraQtyCtl(QWidget* parent = nullptr);

    // Accepts the food database and keeps nothing.
    void SetDB(const QVariant&) {}
    // The chosen amount entry, a blank and the measure.
    QString Quantity() const;
    PomraSummaryCtl* SummaryChecklist() const { return m_summary; }
    void SetSummaryChecklist(PomraSummaryCtl* summary);
    // The amount box's text; empty while the question is unanswered.
    QString value() const;

    SmartLabel* Question() const { return m_label; }
    QWidget* Pic() const { return m_pic; }
    QLineEdit* QtyBox() const { return m_qty; }
    QLineEdit* MeasBox() const { return m_meas; }
    QListWidget* QtyList() const { return m_qtyList; }
    QListWidget* AltMeasures() const { return m_altMeasures; }

    // The summary's NodeClick: shows the node's question and stored amount.
    void mSummaryCL_NodeClick(PomraNode* node);

Q_SIGNALS:
    // The pane laid itself out and took its height.
    void Resized();
    // An amount and a measure were taken with Enter.
    void Chosen();

private:
    void SelectStoredAmount(const QString& amount);
    void StoreQuantity(PomraNode* current);
    void Meas_Change();
    void Qty_Change();
    void ArrangeControls() override;
    // The node shown, looked up by its key: a reload of the summary
    // replaces its nodes, and the pane then finds the new one or none.
    PomraNode* Current() const;

    SmartLabel* m_label;
    QWidget* m_pic;
    QLineEdit* m_qty;
    QLineEdit* m_meas;
    QListWidget* m_qtyList;
    QListWidget* m_altMeasures;
    PomraSummaryCtl* m_summary = nullptr;
    QString m_currentKey;
    // True while a node's stored answer is put back into the boxes.
    bool m_loading = false;
};
