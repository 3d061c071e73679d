#pragma once
// The candidate characterising ingredients of the document's ingredient
// list; the ticked ones are the document's own characterising ingredients,
// which the label shows with their share. The list is refreshed in place:
// items that stay keep their position and the current item stays.

#include "labelling/LabelNamesList.h"

class IList;

class CharacterisingIngredients : public LabelNamesList
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit CharacterisingIngredients(QWidget* parent = nullptr);

    // Both refresh the list from the offered names and the document's.
    void SetList(IList& iList, DocumentClass& doc);
    void SetList0(IList& iList, DocumentClass& doc);

protected:
    void WriteDoc(DocumentClass& doc, const TextDictionary& ticked) override;
};
