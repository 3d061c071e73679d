// The hooks through which the main window reaches the food-items grid's save
// and new-document features without knowing the grid, and the switch of the
// diet-history interview.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/FooditemsArray.h"

void KalorvaneCC1::CreateMissingDocuments(QObject*& owner, bool& cancelled)
{
    mUi.FoodItemsGrid->CreateMissingDocuments(owner, cancelled);
}

void KalorvaneCC1::ShowDietHistoryWizard()
{
    mUi.FoodItemsGrid->ShowDietHistoryWizard();
}

bool KalorvaneCC1::IsShowPomra() const
{
    const DocumentClass* document = mUi.Doc->Doc();
    return document && document->IsShowPomra();
}

void KalorvaneCC1::SetIsShowPomra(bool value)
{
    mUi.Doc->Doc()->SetIsShowPomra(value);
    SetDirty(true);
    Resize();
    SetView(1);
}
