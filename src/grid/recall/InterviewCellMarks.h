#pragma once
// The cells of a recall interview that still want an answer, which the grid
// marks in their corner: a quick-listed food not yet gone over, a food still
// to find, a quantity still to give, a time still to confirm, and a meal
// whose review or between-meal question is open. No widget: the grid asks
// it as it paints.

#include <cstdint>

class FoodItemsModel;
class InterviewRows;

class InterviewCellMarks
{
public:
    InterviewCellMarks(const FoodItemsModel& rows, const InterviewRows& interview);

    // The cell carries the mark in the interview's pass as it stands.
    bool IsMarked(int32_t row, int32_t col) const;

private:
    const FoodItemsModel& mRows;
    const InterviewRows& mInterview;
};
