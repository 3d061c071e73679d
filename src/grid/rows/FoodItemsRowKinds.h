#pragma once
// Making rows foods, ingredients or additions, with no window: the kind of
// a row is the mark before its quick code ("- " an ingredient, "+ " an
// addition, none a food), so a change of kind rewrites the quick code's
// mark and keeps its words. An ingredient or addition made loses the
// interview flags of its former kind, so the interview asks it afresh.

#include <QString>

#include <cstdint>

class FoodItemsModel;
class InterviewRows;

class FoodItemsRowKinds
{
public:
    enum class Kind { Food, Ingredient, Addition };

    FoodItemsRowKinds(FoodItemsModel& rows, InterviewRows& interview);

    // Rows a to b, given in either order, become the kind; the first of them.
    int32_t Set(Kind kind, int32_t a, int32_t b) const;
    // The undo step's name: "Set As Ingredient", "Set As Ingredients" ...
    static QString CommandName(Kind kind, bool oneRow);

private:
    FoodItemsModel& mRows;
    InterviewRows& mInterview;
};
