/*
 * Offers a fixed table of capitalisation styles, with the number of each style kept as item data
 * behind its text. Reading and writing go through that number and not through the row, so the
 * table can be reordered without changing what a number means. A change of row is passed on as
 * Changed.
 */
#include "labelling/CaseCombo.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QComboBox>

const QString CaseCombo::kModule = QStringLiteral("CaseCombo");

namespace {

struct CaseEntry {
    const char* text;
    int32_t value;
};

const CaseEntry kCaseEntries[] = {
    {"Initial Caps (First Word)", 2}, {"Initial Caps (All Words)", 3}, {"Upper Case", 1},
    {"Lower case", 0},                {"Default", 4},
};

}  // namespace

CaseCombo::CaseCombo(QWidget* parent) : UserControl(kModule, parent), m_combo(new QComboBox(this))
{
    DebugMod::Proc trace(23111001);
    m_combo->setObjectName(QStringLiteral("Combo"));
    m_combo->setEditable(false);
    for (const CaseEntry& entry : kCaseEntries)
        m_combo->addItem(QString::fromLatin1(entry.text), entry.value);
    m_combo->setCurrentIndex(0);
    // Connected after the filling and first selection, so construction raises no Changed.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { Handle("Combo_Click", [this] { Q_EMIT Changed(); }); });
    setMinimumHeight(0);
    Arrange();
}

int32_t CaseCombo::Caps() const
{
    const int index = m_combo->currentIndex();
    if (index < 0)
        return kCaseEntries[0].value;
    return m_combo->itemData(index).toInt();
}

void CaseCombo::SetCaps(int32_t value)
{
    // SetCaps(3) selects row 1, "Initial Caps (All Words)". Writing the number already selected
    // changes no index and so raises no Changed.
    for (int i = 0; i < m_combo->count(); ++i) {
        if (m_combo->itemData(i).toInt() == value)
            m_combo->setCurrentIndex(i);
    }
}

void CaseCombo::Arrange()
{
    const int comboHeight = m_combo->sizeHint().height();
    m_combo->setGeometry(0, 0, width(), comboHeight);
    // Never shorter than the drop-down: a control set lower grows back.
    if (height() < comboHeight)
        resize(width(), comboHeight);
}

void CaseCombo::UserControl_Resize() { Arrange(); }

void CaseCombo::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    // Follows the font change because the drop-down's preferred height depends on the font.
    Arrange();
}
