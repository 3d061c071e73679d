/*
 * Holds a drop-down choice of database objects whose list handling sits in the base class. What is
 * added here is a tolerant selection by text and one number that travels with the design.
 */
#include "controls/kvObjectsComboDropDownListBox.h"

#include "controls/ControlDesign.h"
#include "controls/KVListItems.h"
#include "core/GlobalX.h"

#include <QComboBox>

kvObjectsComboDropDownListBox::kvObjectsComboDropDownListBox(QWidget* parent)
    : kvObjectsComboBox(DropDownList{}, QStringLiteral("kvObjectsComboDropDownListBox"), parent)
{
}

void kvObjectsComboDropDownListBox::Setvalue(const QString& value)
{
    const QString title = GlobalX::GetFileTitle(value);
    const ComboBoxItems items(Combo());
    for (int i = 0; i < items.ListCount(); ++i) {
        const QString text = items.List(i);
        // The loop runs on after a match, so a later equal item takes the selection over.
        if (text.compare(value, Qt::CaseInsensitive) == 0 || text.compare(title, Qt::CaseInsensitive) == 0)
            Combo()->setCurrentIndex(i);
    }
}

void kvObjectsComboDropDownListBox::ReadProperties(const QVariantMap& bag)
{
    m_type = bag.value(ControlDesign::kType, 0).toInt();
    kvObjectsComboBox::ReadProperties(bag);
}

void kvObjectsComboDropDownListBox::WriteProperties(QVariantMap& bag) const
{
    kvObjectsComboBox::WriteProperties(bag);
    // The closing 0 matches the fallback in ReadProperties, so both sides must change together.
    ControlDesign::Store(bag, ControlDesign::kType, m_type, 0);
}
