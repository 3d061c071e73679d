/*
 * Holds the one factory the grid's food lists are made from, and looks a name up by driving a list
 * through its own filter and search.
 */
#include "grid/editing/FoodSelectionList.h"

#include "docmodel/FoodRowText.h"

#include <utility>

namespace {

FoodSelectionList::Factory& RegisteredList()
{
    // Built on first use, so registering during static initialisation is possible.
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

QString FoodSelectionList::FindByName(QString& name, int32_t excludeDocId)
{
    // A pasted or looked-up name takes a food or nothing.
    SetIsShowWizards(false);
    SetIsSetAsAbove(false);
    SetIsSetAsBelow(false);
    // The options go in before SetFilter, which filters with them.
    SetExcludeDocID(excludeDocId);
    SetFilter(name);
    CompleteSearch();
    const QString key = ListIndex() > 0 && !IsWizardSelected() ? foodid() : QString();
    if (!key.isEmpty())
        name = FoodRowText::CellText(value().trimmed());
    return key;
}
