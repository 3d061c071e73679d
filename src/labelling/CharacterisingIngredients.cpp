/*
 * Refreshes a tick list from two sources: the names the ingredient list offers, and the names the
 * document already holds. Rows are rewritten in place, surplus rows removed, and the document's
 * names that are not offered added at the end, ticked. WriteDoc takes the ticked names the other
 * way, into the document.
 */
#include "labelling/CharacterisingIngredients.h"

#include "core/DebugMod.h"
#include "core/TextDictionary.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/IList.h"

#include <QListWidget>

const QString CharacterisingIngredients::kModule = QStringLiteral("CharacterisingIngredients");

CharacterisingIngredients::CharacterisingIngredients(QWidget* parent) : LabelNamesList(kModule, parent) {}

void CharacterisingIngredients::SetList(IList& iList, DocumentClass& doc) { SetList0(iList, doc); }

void CharacterisingIngredients::SetList0(IList& iList, DocumentClass& doc)
{
    DebugMod::Proc trace(23112002);
    // The address is kept, so doc must outlive this list's use of it.
    m_doc = &doc;
    m_filling = true;
    const QStringList offered = iList.Listing3().Keys();
    bool isAllForms = false;
    const QStringList own = doc.BaseCharacterisingIngredients(isAllForms).Keys();
    QListWidget* list = List();
    for (int i = 0; i < offered.size(); ++i) {
        const QString& name = offered.at(i);
        if (i < list->count()) {
            QListWidgetItem* item = list->item(i);
            if (item->text().compare(name, Qt::CaseInsensitive) != 0)
                item->setText(name);
        } else {
            AddName(name, false);
        }
        QListWidgetItem* item = list->item(i);
        const bool ticked = HoldsName(own, name);
        if (IsTicked(item) != ticked)
            SetTicked(item, ticked);
    }
    // Trimming has to come before the document's extra names are added, or it would remove them.
    // Rows A, B, C with A, D offered and D, X held become A, D (ticked), X (ticked).
    while (list->count() > offered.size())
        delete list->takeItem(list->count() - 1);
    for (const QString& name : own) {
        if (!IsAmong(offered, name))
            AddName(name, true);
    }
    m_filling = false;
}

void CharacterisingIngredients::WriteDoc(DocumentClass& doc, const TextDictionary& ticked)
{
    doc.SetBaseCharacterisingIngredients(ticked);
}
