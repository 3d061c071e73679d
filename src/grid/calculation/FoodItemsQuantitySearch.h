#pragma once
// The quantity finder and the best-fit percentages over the food items:
// FoodItemsQuantityTrials, the tries on the rows; FoodItemsQuantitySearch,
// the tries as steps of the undo.
//
// The quantity finder and the best-fit percentages as steps of the food
// items' undo: a found quantity is one step to undo, taken from the rows as
// they were before the search (a search that finds none has put the row
// back and leaves the undo and redo steps as they were); the best fit is
// one step, taken before its first try. The tries themselves are
// FoodItemsQuantityTrials' over the same rows.

#include "grid/calculation/QuantitySolver.h"
#include "nutrition/Composition.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <vector>

class FoodItemsModel;
class GridUndoRedo;

// The quantity finder and the best-fit percentages on the food items'
// model: the searches (QuantitySolver) try quantities on the model's rows,
// and what a try needs beyond the rows, looking the row's food up again and
// recalculating the analysis, the window gives as hooks. A found quantity
// comes back with the quantity it replaced, for the window's undo step.
class FoodItemsQuantityTrials : public QuantityTrials
{
public:
    struct Hooks {
        // After a try's quantity is written: the row's food looked up again.
        std::function<void(int32_t row)> resolveRow;
        // The whole analysis recalculated in the foreground.
        std::function<void()> recalculate;
        // The analysis as last calculated; null without one.
        std::function<CompositionRef()> analysis;
        // Progress for the status line.
        std::function<void(const QString& text)> status;
    };

    FoodItemsQuantityTrials(FoodItemsModel& items, Hooks hooks) : mItems(items), mHooks(std::move(hooks)) {}

    // What the finder found on a row.
    struct Found {
        bool success = false;
        // The row's quantity before the search, and the one found (the row holds it).
        QString former;
        QString found;
    };
    // The quantity of the row that brings the nutrient to the target per
    // 100 g; a search that finds none puts the row's quantity back.
    Found FindQuantity(int32_t nutid, float target, int32_t row);

    int32_t RowCount() const override;
    QString Quantity(int32_t row) const override;
    void SetQuantity(int32_t row, const QString& text) override;
    void Recalculate() override;
    float ValuePer100g(int32_t nutid) const override;
    float AnalysisWeight() const override;
    float FirstRowWeight() const override;
    bool IsPercentRecipe() const override;
    void Status(const QString& text) override;

private:
    FoodItemsModel& mItems;
    Hooks mHooks;
};

class FoodItemsQuantitySearch
{
public:
    // changed: the rows were changed by the search (the document is dirty).
    FoodItemsQuantitySearch(FoodItemsModel& rows, GridUndoRedo& undo, FoodItemsQuantityTrials trials,
                            std::function<void()> changed);

    // The quantity of row that brings the nutrient to the target per 100 g;
    // false when none does.
    bool FindQuantity(int32_t nutid, float target, int32_t row);
    // The best-fit percentages of a percentage recipe for the targets
    // (nutrient id to value per 100 g), rows 1 to n with n the number of
    // lower bounds; the rows keep the last candidate.
    std::vector<float> BestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                               const QHash<int32_t, float>& targets);

private:
    FoodItemsModel& mRows;
    GridUndoRedo& mUndo;
    FoodItemsQuantityTrials mTrials;
    std::function<void()> mChanged;
};
