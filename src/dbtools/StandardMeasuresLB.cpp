/*
 * Turns the database's measures into checkable rows and the rows back into enabled flags. A row's
 * position differs from its measure's index because enabled measures come first, so each row
 * carries the index in Qt::UserRole, and ItemData, MeasureId and SaveChanges go through it. SetDB
 * leads to Refresh, a changed row leads through Measures_Click to the Click signal, and nothing
 * reaches the Measures object until SaveChanges is called.
 */
#include "dbtools/StandardMeasuresLB.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/Measures.h"

#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The usual text of a single-precision number: up to seven significant
// digits, no trailing zeros, the user's decimal separator and no grouping.
QString MeasureFactorText(float factor)
{
    // Seven digits hide the noise of widening to double: 0.1f becomes 0.100000001 and still reads
    // 0.1, while 250 reads 250. From ten million up the text turns to exponent form.
    return GlobalX::NumberLocale().toString(static_cast<double>(factor), 'g', 7);
}

std::shared_ptr<::Measures> RequireMeasures(DBClass& db)
{
    std::shared_ptr<::Measures> measures = db.Measures();
    WER::Assert(measures != nullptr, QStringLiteral("SMLB1827837123"));
    return measures;
}

}  // namespace

const QString StandardMeasuresLB::kModule = QStringLiteral("StandardMeasuresLB");

StandardMeasuresLB::StandardMeasuresLB(QWidget* parent) : UserControl(kModule, parent), m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("Measures"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // itemChanged fires for changes made by code too, so a SetSelected that really alters a tick
    // also raises Click.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Handle("Measures_Click", [this, item] { Measures_Click(item); });
    });
}

void StandardMeasuresLB::SetDB(DBClass* db)
{
    DebugMod::Proc trace(36105001);
    m_db = db;
    Refresh();
}

// The volume test comes first, so a measure flagged as both reads in mL. A volume "Cup" of 250
// gives "Cup - 250 mL", a weight "Ounce" of 28.35 gives "Ounce - 28.35g", and a factor of 1 leaves
// the bare name.
QString StandardMeasuresLB::EntryText(const QString& fullName, bool isVolume, bool isWeight, float factor)
{
    if (isVolume && factor != 1.0f)
        return fullName + QStringLiteral(" - ") + MeasureFactorText(factor) + QStringLiteral(" mL");
    if (isWeight && factor != 1.0f)
        return fullName + QStringLiteral(" - ") + MeasureFactorText(factor) + QStringLiteral("g");
    return fullName;
}

void StandardMeasuresLB::Refresh()
{
    DebugMod::Proc trace(36105002);
    // Until this is cleared at the end, Measures_Click drops any change notice. Ticks not yet
    // saved are lost with the old rows.
    m_filling = true;
    m_list->clear();
    if (m_db) {
        const std::shared_ptr<::Measures> measures = RequireMeasures(*m_db);
        const auto add = [&](int16_t i) {
            auto* item = new QListWidgetItem(
                EntryText(measures->FullName(i), measures->isvolume(i), measures->IsWeight(i), measures->convfactor(i)));
            item->setData(Qt::UserRole, static_cast<int>(i));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(measures->isenabled(i) ? Qt::Checked : Qt::Unchecked);
            m_list->addItem(item);
        };
        // The enabled measures first, so that what the database offers
        // reads at the top.
        for (int16_t i = 1; i <= measures->Count(); ++i) {
            if (measures->isenabled(i))
                add(i);
        }
        // With four measures of which 2 and 4 are enabled, the rows hold the indexes 2, 4, 1, 3.
        for (int16_t i = 1; i <= measures->Count(); ++i) {
            if (!measures->isenabled(i))
                add(i);
        }
        m_list->setEnabled(m_db->AccessVersion() >= 4);
    }
    // No row is current after a fill, so ListIndex answers -1 until one is chosen.
    m_list->setCurrentRow(-1);
    m_filling = false;
}

void StandardMeasuresLB::SaveChanges()
{
    DebugMod::Proc trace(36105003);
    if (!m_db)
        return;
    const std::shared_ptr<::Measures> measures = RequireMeasures(*m_db);
    // Cleared rows are written as well as ticked ones, so that a measure can be switched off; the
    // database is written once, after all the flags are set.
    for (int i = 0; i < ListCount(); ++i)
        measures->SetIsenabled(static_cast<int16_t>(ItemData(i)), Selected(i));
    measures->SaveChanges(*m_db);
}

int StandardMeasuresLB::ListCount() const { return m_list->count(); }

// The index must lie between 0 and ListCount() - 1, here and in the other members that take a row:
// item() gives null outside that range.
QString StandardMeasuresLB::List(int index) const { return m_list->item(index)->text(); }

int32_t StandardMeasuresLB::ItemData(int index) const { return m_list->item(index)->data(Qt::UserRole).toInt(); }

int32_t StandardMeasuresLB::MeasureId(int index) const
{
    // Goes from row to measure index to id; without a database the answer is 0.
    return m_db ? RequireMeasures(*m_db)->MeasureId(static_cast<int16_t>(ItemData(index))) : 0;
}

bool StandardMeasuresLB::Selected(int index) const { return m_list->item(index)->checkState() == Qt::Checked; }

void StandardMeasuresLB::SetSelected(int index, bool selected)
{
    m_list->item(index)->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
}

int StandardMeasuresLB::ListIndex() const { return m_list->currentRow(); }

void StandardMeasuresLB::Measures_Click(QListWidgetItem*)
{
    if (!m_filling)
        Q_EMIT Click();
}
