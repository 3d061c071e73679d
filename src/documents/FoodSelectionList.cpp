#include "documents/FoodSelectionList.h"

#include <utility>

namespace {

FoodSelectionList::Factory& Registered()
{
    static FoodSelectionList::Factory factory;
    return factory;
}

}  // namespace

void FoodSelectionList::Register(Factory factory)
{
    Registered() = std::move(factory);
}

FoodSelectionList* FoodSelectionList::Create(QWidget* parent)
{
    const Factory& factory = Registered();
    return factory ? factory(parent) : nullptr;
}
