/*
 * Forwards both static calls to the RegisteredFactory for this pane type, so the class itself
 * keeps no factory or pane.
 */
#include "panes/LabelIngredientsPane.h"

#include "core/RegisteredFactory.h"

void LabelIngredientsPane::SetFactory(std::function<std::unique_ptr<LabelIngredientsPane>()> factory)
{
    RegisteredFactory<LabelIngredientsPane>::Set(std::move(factory));
}

std::unique_ptr<LabelIngredientsPane> LabelIngredientsPane::Create()
{
    return RegisteredFactory<LabelIngredientsPane>::Create();
}
