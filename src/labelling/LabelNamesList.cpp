/*
 * Turns ticks and row moves in a check-box list into writes of the ticked texts to a document.
 * Both list signals lead to one handler, which does nothing while m_filling is set; otherwise it
 * gathers the ticked texts, hands them to the derived class through WriteDoc and raises Changed.
 * The list items themselves hold the names and ticks, so there is no second copy to keep in step.
 */
#include "labelling/LabelNamesList.h"

#include "core/GlobalX.h"
#include "core/TextDictionary.h"
#include "docmodel/DocumentClass.h"

#include <QListWidget>

LabelNamesList::LabelNamesList(const QString& module, QWidget* parent)
    : UserControl(module, parent), m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("List"));
    connect(m_list, &QListWidget::itemChanged, this, [this] { Handle("List_ItemCheck", [this] { List_Changed(); }); });
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this] { Handle("List_Click", [this] { List_Changed(); }); });
}

void LabelNamesList::List_Changed()
{
    if (m_filling)
        return;
    // Written first, so a slot on Changed already finds the new names in the document.
    UpdateDoc();
    Q_EMIT Changed();
}

void LabelNamesList::UpdateDoc()
{
    TextDictionary ticked;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        // Ticked items of the same text go in once, under the first one's place.
        if (IsTicked(item) && !ticked.Exists(item->text()))
            ticked.Add(item->text(), item->text());
    }
    if (m_doc)
        WriteDoc(*m_doc, ticked);
}

QStringList LabelNamesList::Texts() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts.append(m_list->item(i)->text());
    return texts;
}

QList<bool> LabelNamesList::Ticks() const
{
    QList<bool> ticks;
    for (int i = 0; i < m_list->count(); ++i)
        ticks.append(IsTicked(m_list->item(i)));
    return ticks;
}

bool LabelNamesList::IsAmong(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

bool LabelNamesList::HoldsName(const QStringList& docNames, const QString& name)
{
    // This works one way only: an offered "Vegetables" is looked up as "Vegetables" and
    // "Vegetabless", so a document's "Vegetable" does not tick it.
    return IsAmong(docNames, name) || IsAmong(docNames, name + QStringLiteral("s"));
}

void LabelNamesList::AddName(const QString& text, bool ticked)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Set before the item joins the list, since a later change of state would raise itemChanged.
    SetTicked(item, ticked);
    m_list->addItem(item);
}

void LabelNamesList::SetTicked(QListWidgetItem* item, bool ticked)
{
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool LabelNamesList::IsTicked(const QListWidgetItem* item) { return item->checkState() == Qt::Checked; }

void LabelNamesList::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void LabelNamesList::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    SetBackColor(AmbientBackColor());
}
