#pragma once
// The declaration groups of the document's ingredients; the ticked ones are
// the document's ingredient groups, under which the ingredient list merges
// the ingredients that share a group into one entry. A group the document
// holds that the ingredients no longer offer stays listed, ticked, until the
// user unticks it.

#include "labelling/LabelNamesList.h"

class IList;

class LabelGroupsCtl : public LabelNamesList
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit LabelGroupsCtl(QWidget* parent = nullptr);

    // Rebuilds the list from the offered groups and the document's; no
    // item is left current.
    void SetList(IList& iList, DocumentClass& doc);

protected:
    void WriteDoc(DocumentClass& doc, const TextDictionary& ticked) override;
};
