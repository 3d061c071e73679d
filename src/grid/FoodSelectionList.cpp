/*
 * Holds one factory for food lists: Register replaces it, and Create calls it with the parent or
 * returns null while none is set.
 */
#include "grid/FoodSelectionList.h"

#include <utility>

namespace {

FoodSelectionList::Factory& RegisteredList()
{
    static FoodSelectionList::Factory factory;
    return factory;
}

}  // namespace

void FoodSelectionList::Register(Factory factory)
{
    RegisteredList() = std::move(factory);
}

FoodSelectionList* FoodSelectionList::Create(QWidget* parent)
{
    const Factory& factory = RegisteredList();
    return factory ? factory(parent) : nullptr;
}
