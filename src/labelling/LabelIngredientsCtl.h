#pragma once
// The ingredient-statement settings pane of a document: how the document is
// declared as an ingredient of others. So far it shows its caption and tells
// its window when its height changes.

#include "documents/LabelIngredientsPane.h"

class LabelIngredientsCtl : public LabelIngredientsPane
{
    Q_OBJECT
public:
    explicit LabelIngredientsCtl(QWidget* parent = nullptr);

    // Lets the document windows make the pane; called once at start-up.
    static void Register();

protected:
    void UserControl_Resize() override;

private:
    int mLastHeight = -1;
};
