/*
 * Puts a list widget and a combo box behind one interface, so filling code can append, read, tag
 * and remove items without knowing which it has. Methods that use an index check it first and
 * raise an error when it lies outside the list. The widgets own the items; a wrapper keeps little
 * more than the index of the last append.
 */
#include "controls/KVListItems.h"

#include "core/KvError.h"

#include <QComboBox>
#include <QListWidget>

namespace {

[[noreturn]] void NotAListBox()
{
    Err::Raise(ErrNo::TypeMismatch, QStringLiteral("KVListItems"), QStringLiteral("Type mismatch: a list box is needed."));
}

void CheckIndex(int index, int count)
{
    // With 3 items, 0 to 2 pass and 3 raises error 381; with none, every index raises. The list
    // methods rely on this, as item() gives null outside the range and they use its result at
    // once.
    if (index < 0 || index >= count)
        Err::Raise(381, QStringLiteral("KVListItems"), QStringLiteral("Invalid property array index (%1).").arg(index));
}

}  // namespace

int ListWidgetItems::ListCount() const { return m_list->count(); }

QString ListWidgetItems::List(int index) const
{
    CheckIndex(index, m_list->count());
    return m_list->item(index)->text();
}

int32_t ListWidgetItems::ItemData(int index) const
{
    CheckIndex(index, m_list->count());
    return m_list->item(index)->data(Qt::UserRole).toInt();
}

void ListWidgetItems::SetItemData(int index, int32_t value)
{
    CheckIndex(index, m_list->count());
    m_list->item(index)->setData(Qt::UserRole, value);
}

void ListWidgetItems::AddItem(const QString& text)
{
    // Data and check state are set before the item joins the list, so the widget sends no change
    // signals for them.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, 0);
    if (m_checks) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_list->addItem(item);
    m_newIndex = m_list->count() - 1;
}

void ListWidgetItems::RemoveItem(int index)
{
    CheckIndex(index, m_list->count());
    // Must be read before the item goes, because the widget then makes a neighbour current.
    const bool wasCurrent = m_list->currentRow() == index;
    // takeItem hands ownership to the caller, so the item has to be deleted here.
    delete m_list->takeItem(index);
    if (wasCurrent) {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
}

void ListWidgetItems::Clear() { m_list->clear(); }

bool ListWidgetItems::Selected(int index) const
{
    CheckIndex(index, m_list->count());
    const QListWidgetItem* item = m_list->item(index);
    return m_checks ? item->checkState() == Qt::Checked : item->isSelected();
}

void ListWidgetItems::SetSelected(int index, bool value)
{
    CheckIndex(index, m_list->count());
    QListWidgetItem* item = m_list->item(index);
    if (m_checks)
        item->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    else
        item->setSelected(value);
}

int ComboBoxItems::ListCount() const { return m_combo->count(); }

QString ComboBoxItems::List(int index) const
{
    CheckIndex(index, m_combo->count());
    return m_combo->itemText(index);
}

int32_t ComboBoxItems::ItemData(int index) const
{
    CheckIndex(index, m_combo->count());
    return m_combo->itemData(index).toInt();
}

void ComboBoxItems::SetItemData(int index, int32_t value)
{
    CheckIndex(index, m_combo->count());
    m_combo->setItemData(index, value);
}

// The combo selects its first item when it gets one and another when the
// selected one goes; a list keeps its selection, and none when it goes.
void ComboBoxItems::AddItem(const QString& text)
{
    const int current = m_combo->currentIndex();
    m_combo->addItem(text, 0);
    // In an empty combo current is -1, addItem moves it to 0, and this puts -1 back.
    m_combo->setCurrentIndex(current);
    m_newIndex = m_combo->count() - 1;
}

void ComboBoxItems::RemoveItem(int index)
{
    CheckIndex(index, m_combo->count());
    const int current = m_combo->currentIndex();
    m_combo->removeItem(index);
    // Only removing the selected item ends with none selected. With 3 selected, removing 1 leaves
    // Qt to shift the selection to 2.
    if (current == index)
        m_combo->setCurrentIndex(-1);
}

void ComboBoxItems::Clear() { m_combo->clear(); }

bool ComboBoxItems::Selected(int) const { NotAListBox(); }

void ComboBoxItems::SetSelected(int, bool) { NotAListBox(); }
