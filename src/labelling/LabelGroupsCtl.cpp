/*
 * Lists the offered groups first, ticked where the document holds them, then the document's own
 * groups that are no longer offered, and hands the ticked names to the document as its ingredient
 * groups.
 */
#include "labelling/LabelGroupsCtl.h"

#include "core/DebugMod.h"
#include "core/TextDictionary.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/IList.h"

#include <QListWidget>

const QString LabelGroupsCtl::kModule = QStringLiteral("LabelGroupsCtl");

LabelGroupsCtl::LabelGroupsCtl(QWidget* parent) : LabelNamesList(kModule, parent) {}

void LabelGroupsCtl::SetList(IList& iList, DocumentClass& doc)
{
    DebugMod::Proc trace(23112001);
    m_doc = &doc;
    m_filling = true;
    List()->clear();
    const QStringList offered = iList.LabelGroups().Keys();
    const QStringList own = doc.IngredientGroups().Keys();
    for (const QString& name : offered)
        AddName(name, HoldsName(own, name));
    for (const QString& name : own) {
        // Skips names already listed above, so a group in both lists appears once.
        if (!IsAmong(offered, name))
            AddName(name, true);
    }
    List()->setCurrentRow(-1);
    m_filling = false;
}

void LabelGroupsCtl::WriteDoc(DocumentClass& doc, const TextDictionary& ticked) { doc.SetIngredientGroups(ticked); }
