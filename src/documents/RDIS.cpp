#include "documents/RDIS.h"

#include "documents/FooditemsArray.h"
#include "documents/PersonInfo.h"

void RDIS::SetSources(FooditemsArray* grid, PersonInfo* person)
{
    mGrid = grid;
    mPerson = person;
}

FooditemsArray* RDIS::FoodItems() const { return mGrid.data(); }

PersonInfo* RDIS::Person() const { return mPerson.data(); }
