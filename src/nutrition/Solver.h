#pragma once
// Narrows the possible percentages of a food's ingredients from the food's
// values per 100 g of six nutrients (protein, total fat, saturated fat,
// carbohydrate, sugars, sodium). Ingredients come in ingredient-list order,
// so their percentages descend; each range is tightened until every goal
// can still be met within a tolerance, or a contradiction shows that no
// proportions can meet them.

#include "nutrition/Composition.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class Solver
{
public:
    static constexpr int kGoalCount = 6;
    // The goal nutrients, by goal position.
    static constexpr std::array<int32_t, kGoalCount> kGoalIds{3, 4, 8, 110, 27, 18};
    // A search that still moves bounds after this many cycles gives up and
    // reports failure: it runs on the interface thread.
    static constexpr int kMaxCycles = 10000;
    // Bounds that move by no more than this count as settled.
    static constexpr float kSettled = 1e-4f;

    // position is not read: goals are taken in kGoalIds order.
    void AddGoal(int16_t position, float value);
    void AddGoals(const CompositionRef& c);
    void AddIngredient(const QString& name, const CompositionRef& c);
    void FindSolutionSpace(float tolerance);

    float maxv(int16_t i) const;
    void SetMaxv(int16_t i, float v);
    float minv(int16_t i) const;
    void SetMinv(int16_t i, float v);
    float AvgV(int16_t i) const;
    // s becomes a new solver with this one's goals, ingredients and ranges.
    // Goals added one by one are copied as values.
    void CopyTo(Solver& s) const;

    int16_t IngredCount() const { return static_cast<int16_t>(m_ingredients.size()); }
    bool IsSuccess() const { return !m_infeasible && !m_exhausted; }
    // True when the last search stopped at kMaxCycles.
    bool IsExhausted() const { return m_exhausted; }
    const CompositionRef& IngredC(int16_t i) const;
    QString ingredname(int16_t i) const;
    // FindSolutionSpace(0.1); on failure shows FailureMessage.
    void Solve();
    // What Solve shows when the last search failed; empty after success.
    QString FailureMessage() const;

private:
    struct Ingredient {
        QString name;
        float min = 0.0f;
        float max = 0.0f;
        std::array<float, kGoalCount> values{};
        CompositionRef c;
    };

    const Ingredient& At(int16_t i) const;
    Ingredient& At(int16_t i);
    float Tolerance(int k) const;
    float Value(int j, int k) const { return m_ingredients[static_cast<size_t>(j)].values[static_cast<size_t>(k)]; }
    void TightenMaxima();
    void OrderMaxima();
    void TightenMinima();
    void OrderMinima();
    float MaxPercentFor(int i, int k) const;
    float MinPercentFor(int i, int k) const;
    void LowerMaximum(int i, float x);
    void RaiseMinimum(int i, float y);
    void DebugPrint() const {}

    std::vector<float> m_goals;
    CompositionRef m_goalComposition;
    std::vector<Ingredient> m_ingredients;
    float m_tolerance = 0.0f;
    bool m_converged = false;
    bool m_infeasible = false;
    bool m_exhausted = false;
    int16_t m_failingIngredient = 0;
    int16_t m_failingGoal = 0;
};
