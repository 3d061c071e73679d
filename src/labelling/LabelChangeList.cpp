/*
 * Fills the list widget as a comparison proceeds: the id kept when a document begins is stamped on
 * its change items, and an unchanged document's name, then still the last item, is taken off
 * again.
 */
#include "labelling/LabelChangeList.h"

#include <QListWidget>

void LabelChangeList::BeginDocument(const QString& name, int32_t docId)
{
    m_docId = docId;
    if (!m_list)
        return;
    m_list->addItem(name + QLatin1Char(':'));
    m_list->scrollToItem(m_list->item(m_list->count() - 1), QAbstractItemView::PositionAtTop);
}

void LabelChangeList::AddChange(const QString& fieldLabel, const QString& oldText, const QString& newText)
{
    if (!m_list)
        return;
    for (const QString& text : {QStringLiteral("\t") + fieldLabel, QStringLiteral("\t\tOld=") + oldText,
                                QStringLiteral("\t\tNew=") + newText}) {
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, m_docId);
    }
}

void LabelChangeList::EndDocument(bool changed)
{
    // takeItem passes ownership of the item to the caller, so it is deleted here.
    if (m_list && !changed && m_list->count() > 0)
        delete m_list->takeItem(m_list->count() - 1);
}
