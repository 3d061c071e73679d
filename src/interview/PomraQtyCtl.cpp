/*
 * Asks how much of the summary's current node is usually eaten and keeps the answer as text, such
 * as "2 cup", in that node's data. A node click in the summary loads the question, the lists and
 * the stored answer. List entries are copied into the two boxes, and the boxes' textChanged
 * signals do the storing, so picked and typed values take one path. m_loading holds the storing
 * back while a stored answer is put into the boxes.
 */
#include "interview/PomraQtyCtl.h"

#include "controls/SmartLabel.h"
#include "interview/PomraControls.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>


namespace Place = ControlPlacement;

const QString PomraQtyCtl::kModule = QStringLiteral("PomraQtyCtl");

namespace {

const QStringList kAmounts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
// Household measures any food is asked in; the box takes any other typed.
const QStringList kMeasures = {QStringLiteral("serve"), QStringLiteral("slice"), QStringLiteral("cup"),
                               QStringLiteral("glass")};

}  // namespace

// Both boxes get their first text before textChanged is connected, so building the pane stores and
// reports nothing.
PomraQtyCtl::PomraQtyCtl(QWidget* parent)
    : PomraControl(kModule, parent),
      m_label(new SmartLabel(this)),
      m_pic(new QWidget(this)),
      m_qty(new QLineEdit(QStringLiteral("1"), m_pic)),
      m_meas(new QLineEdit(kMeasures.front(), m_pic)),
      m_qtyList(new QListWidget(m_pic)),
      m_altMeasures(new QListWidget(m_pic))
{
    m_label->setObjectName(QStringLiteral("SmartLabel"));
    m_pic->setObjectName(QStringLiteral("Pic"));
    m_qty->setObjectName(QStringLiteral("Qty"));
    m_meas->setObjectName(QStringLiteral("meas"));
    m_qtyList->setObjectName(QStringLiteral("QtyList"));
    m_altMeasures->setObjectName(QStringLiteral("AltMeasures"));
    Place::Move(m_pic, 45, 450, 3930, 1770);
    Place::Move(m_qty, 0, 0, 555, 330);
    Place::Move(m_meas, 540, 0, 2220, 345);
    Place::Move(m_qtyList, 0, 450, 555, 1230);
    Place::Move(m_altMeasures, 585, 450, 2220, 1230);
    connect(m_qtyList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Handle("QtyList_Click", [&] { m_qty->setText(item->text()); });
    });
    connect(m_altMeasures, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Handle("AltMeasures_Click", [&] { m_meas->setText(item->text()); });
    });
    // Enter on an entry takes it as a click does: the amount, then the measure.
    connect(m_qtyList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Setting the box stores the amount. Focus then moves to the measures, with the first
        // entry made current if none is, so the next Enter has an entry to act on; making it
        // current leaves the measure box as it is.
        Handle("QtyList_Activate", [&] {
            m_qty->setText(item->text());
            m_altMeasures->setFocus();
            if (!m_altMeasures->currentItem() && m_altMeasures->count() > 0)
                m_altMeasures->setCurrentRow(0);
        });
    });
    connect(m_altMeasures, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        Handle("AltMeasures_Activate", [&] {
            m_meas->setText(item->text());
            // A measure chosen with the amount box empty still stores nothing; with an amount it ends the question.
            if (!m_qty->text().isEmpty())
                Q_EMIT Chosen();
        });
    });
    // Focus given to the pane lands on the amount list, where the Enter sequence starts.
    setFocusProxy(m_qtyList);
    connect(m_qty, &QLineEdit::textChanged, this, [this] { Handle("Qty_Change", [&] { Qty_Change(); }); });
    connect(m_meas, &QLineEdit::textChanged, this, [this] { Handle("meas_Change", [&] { Meas_Change(); }); });
}

// Takes the amount from the list, not from the box, and only while an entry is selected: "3"
// selected with "cup" gives "3 cup", and no selection gives " cup" even when an amount is typed.
// value() reads the box instead.
QString PomraQtyCtl::Quantity() const
{
    const QListWidgetItem* amount = m_qtyList->currentItem();
    return (amount && amount->isSelected() ? amount->text() : QString()) + QStringLiteral(" ") + m_meas->text();
}

QString PomraQtyCtl::value() const { return m_qty->text(); }

void PomraQtyCtl::SetSummaryChecklist(PomraSummaryCtl* summary)
{
    FollowSummary(m_summary, summary, [this](PomraNode* node) { mSummaryCL_NodeClick(node); });
}

void PomraQtyCtl::mSummaryCL_NodeClick(PomraNode* node)
{
    // Set before the boxes are filled, because both change handlers find their node through this
    // key.
    m_currentKey = node->Key();
    const CheckListNode& data = m_summary->cln(node);
    if (m_summary->IsAdditionNode(node)) {
        m_label->SetText(QStringLiteral("How much |<b>") + data.FullName +
                         QStringLiteral("| would you usually have with |<b>") + m_summary->cln(node->Parent()).FullName +
                         QLatin1Char('|') + m_summary->MealQuestionEnd());
    } else {
        // The step asks an amount: how often is the frequency step's question.
        m_label->SetText(QStringLiteral("How much |<b>") + data.FullName +
                         QStringLiteral("| would you usually have") + m_summary->MealQuestionEnd());
    }
    m_qtyList->clear();
    m_qtyList->addItems(kAmounts);
    m_altMeasures->clear();
    m_altMeasures->addItems(kMeasures);
    // Each node starts from its own answer, never from the node shown before.
    m_loading = true;
    // The stored text splits at its first blank: "2 large cup" gives the amount "2" and the
    // measure "large cup". Text without a blank is all amount and shows the first measure,
    // "serve".
    const qsizetype blank = data.Qty.indexOf(QLatin1Char(' '));
    // data refers to the node's own answer. Without m_loading, a changed measure would be stored
    // here beside the amount left from the node before, overwriting data.Qty before the next line
    // reads it.
    m_meas->setText(blank < 0 ? kMeasures.front() : data.Qty.mid(blank + 1));
    SelectStoredAmount(blank < 0 ? data.Qty : data.Qty.left(blank));
    m_loading = false;
    ArrangeControls();
}

void PomraQtyCtl::SelectStoredAmount(const QString& amount)
{
    // An entry is marked only when the amount matches it; a typed amount such as "2.5" shows in
    // the box alone.
    m_qtyList->setCurrentRow(-1);
    m_qtyList->clearSelection();
    for (int i = 0; i < m_qtyList->count(); ++i)
        if (m_qtyList->item(i)->text() == amount)
            m_qtyList->setCurrentRow(i);
    if (!amount.isEmpty()) {
        // Signals stay on here: if the text differs from the box, Qty_Change reports the amount to
        // the summary, while m_loading keeps it from being stored again.
        m_qty->setText(amount);
        return;
    }
    // No stored amount: the question shows unanswered, and that is no answer to report.
    const QSignalBlocker quiet(m_qty);
    m_qty->clear();
}

// The amount and the measure are kept together with the node, whichever of
// the two is given last, and the node's caption shows them.
void PomraQtyCtl::StoreQuantity(PomraNode* current)
{
    CheckListNode& data = m_summary->cln(current);
    // Without an amount the whole answer is empty, whatever the measure. With the measure box
    // emptied just "2" is stored, which comes back with "serve" when the node is next shown.
    data.Qty = m_qty->text().isEmpty() ? QString() : (m_qty->text() + QStringLiteral(" ") + m_meas->text()).trimmed();
    m_summary->UpdateNodeCaption(current);
}

PomraNode* PomraQtyCtl::Current() const
{
    // Null before a summary is set and before the first node click as well; the change handlers
    // then do nothing.
    return m_summary && !m_currentKey.isEmpty() ? m_summary->Tree()->Find(m_currentKey) : nullptr;
}

void PomraQtyCtl::Meas_Change()
{
    if (PomraNode* current = Current(); current && !m_loading)
        StoreQuantity(current);
}

void PomraQtyCtl::Qty_Change()
{
    PomraNode* current = Current();
    if (!current)
        return;
    m_summary->SetFoodQuantity(current->Key(), (m_qty->text() + QStringLiteral(" kg")).trimmed());
    if (!m_loading)
        StoreQuantity(current);
}

void PomraQtyCtl::ArrangeControls()
{
    // The label goes first because the boxes start at its lower edge. The pane's height follows
    // from both, and Resized goes out last, once that height is set.
    m_label->Move(0, 0, ScaleWidth(), m_label->Height());
    Place::Move(m_pic, 0, PomraLayout::Whole(m_label->Height()), ScaleWidth(), Place::Height(m_pic));
    SetHeight(Place::Top(m_pic) + Place::Height(m_pic));
    Q_EMIT Resized();
}
