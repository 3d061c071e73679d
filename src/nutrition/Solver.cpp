/*
 * Finds the range of percentages each ingredient of a mixture can have while the mixture still
 * meets the nutrient goals per 100 g. Goals and ingredients are added first, the ingredients in
 * descending order of amount. FindSolutionSpace then narrows the ranges in cycles: the minima of
 * the other ingredients limit a maximum, their maxima force up a minimum, and the descending order
 * carries bounds between neighbours. It ends when the ranges settle, when one becomes impossible
 * or when the cycles run out.
 */
#include "nutrition/Solver.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"

#include <algorithm>
#include <cmath>

namespace {

// A bound this close to the other one pins the ingredient rather than
// crossing it.
constexpr float kPinMargin = 0.001f;
// The absolute tolerance that small goals never fall below.
constexpr float kMinTolerance = 0.5f;
// A share of the goal: a goal of 20 may be missed by 2, while a goal of 3 gets kMinTolerance
// instead of 0.3.
constexpr float kSolveTolerance = 0.1f;

// Seven digits suit a float; more would show the rounding noise of the conversion to double.
QString NumberText(float v)
{
    return QString::number(static_cast<double>(v), 'g', 7);
}

}  // namespace

// The position is ignored, so goals must be added in the order of kGoalIds, the order of the
// ingredient values they are compared with.
void Solver::AddGoal(int16_t /*position*/, float value)
{
    DebugMod::Proc trace(4132001);
    m_goals.push_back(value);
}

// Appends to the goals already there, and keeps the composition so that CopyTo can read them
// again.
void Solver::AddGoals(const CompositionRef& c)
{
    DebugMod::Proc trace(4132002);
    m_goalComposition = c;
    for (const int32_t id : kGoalIds)
        m_goals.push_back(CalcFunctions::ComparableValue(c->NutrientPer100G(id)));
}

// The order of the calls is the order of the ingredients, largest first: the first starts with a
// maximum of 120, the second 60, the third 40.
void Solver::AddIngredient(const QString& name, const CompositionRef& c)
{
    DebugMod::Proc trace(4132003);
    Ingredient ing;
    ing.name = name;
    ing.c = c;
    for (size_t k = 0; k < kGoalIds.size(); ++k)
        ing.values[k] = CalcFunctions::ComparableValue(c->NutrientPer100G(kGoalIds[k]));
    ing.min = 0.0f;
    // The k-th of a list in descending order is at most 100 / k; 120 leaves room.
    ing.max = 120.0f / static_cast<float>(m_ingredients.size() + 1);
    m_ingredients.push_back(std::move(ing));
}

// The public accessors by index come through here, so an index outside 0 to IngredCount() - 1
// throws instead of reading past the list.
const Solver::Ingredient& Solver::At(int16_t i) const
{
    if (i < 0 || i >= IngredCount())
        throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("Solver"),
                      QStringLiteral("There is no ingredient %1 (the solver has %2).").arg(i).arg(IngredCount()));
    return m_ingredients[static_cast<size_t>(i)];
}

Solver::Ingredient& Solver::At(int16_t i)
{
    return const_cast<Ingredient&>(static_cast<const Solver*>(this)->At(i));
}

float Solver::maxv(int16_t i) const { return At(i).max; }
void Solver::SetMaxv(int16_t i, float v) { At(i).max = v; }
float Solver::minv(int16_t i) const { return At(i).min; }
void Solver::SetMinv(int16_t i, float v) { At(i).min = v; }
// The midpoint of the range; the midpoints of all ingredients need not add up to 100.
float Solver::AvgV(int16_t i) const { return (At(i).min + At(i).max) / 2.0f; }
const CompositionRef& Solver::IngredC(int16_t i) const { return At(i).c; }
QString Solver::ingredname(int16_t i) const { return At(i).name; }

// Copies goals, ingredients and their current bounds, but not the outcome of the last run. The
// target must be another solver, as it is emptied before the ingredients are read.
void Solver::CopyTo(Solver& s) const
{
    DebugMod::Proc trace(4132004);
    s = Solver();
    if (m_goalComposition)
        s.AddGoals(m_goalComposition);
    else
        s.m_goals = m_goals;
    for (const Ingredient& ing : m_ingredients) {
        s.AddIngredient(ing.name, ing.c);
        s.m_ingredients.back().min = ing.min;
        s.m_ingredients.back().max = ing.max;
    }
}

float Solver::Tolerance(int k) const
{
    return std::max(kMinTolerance, m_goals[static_cast<size_t>(k)] * m_tolerance);
}

// The most of ingredient i that goal k allows with the others at their minima. For a goal of 20
// with tolerance 2, another ingredient at 50% of 10 supplies 5; the remaining 17 at 40 per 100 g
// allow 42.5%.
float Solver::MaxPercentFor(int i, int k) const
{
    const float v = Value(i, k);
    // An ingredient without the nutrient is not limited by this goal; TightenMaxima skips the 0,
    // which also avoids the division below.
    if (v == 0.0f)
        return 0.0f;
    float s = 0.0f;
    for (int j = 0; j < static_cast<int>(m_ingredients.size()); ++j)
        if (j != i)
            s += Value(j, k) * m_ingredients[static_cast<size_t>(j)].min / 100.0f;
    const float d = Tolerance(k) + m_goals[static_cast<size_t>(k)] - s;
    return d > 0.0f ? d / v * 100.0f : 0.0f;
}

// The least of ingredient i that goal k needs with the others at their maxima. For a goal of 20
// with tolerance 2, another at 60% of 10 supplies 6; the missing 12 at 40 per 100 g need 30%.
float Solver::MinPercentFor(int i, int k) const
{
    const float v = Value(i, k);
    if (v == 0.0f)
        return 0.0f;
    float s = 0.0f;
    for (int j = 0; j < static_cast<int>(m_ingredients.size()); ++j)
        if (j != i)
            s += Value(j, k) * m_ingredients[static_cast<size_t>(j)].max / 100.0f;
    const float d = m_goals[static_cast<size_t>(k)] - Tolerance(k) - s;
    return d > 0.0f ? d / v * 100.0f : 0.0f;
}

// With a minimum of 30, an x of 35 becomes the new maximum, 29.9995 pins both bounds to that
// value, and 29 makes the problem infeasible.
void Solver::LowerMaximum(int i, float x)
{
    Ingredient& ing = m_ingredients[static_cast<size_t>(i)];
    if (x >= static_cast<float>(ing.min + kPinMargin)) {
        // A smaller move is still stored but asks for no further cycle, so the loop can end.
        if (ing.max - x > kSettled)
            m_converged = false;
        ing.max = x;
    } else if (x >= static_cast<float>(ing.min - kPinMargin)) {
        ing.min = ing.max = x;
    } else {
        m_infeasible = true;
    }
}

// The mirror of LowerMaximum: a minimum may rise to the maximum, within kPinMargin, but not cross
// it.
void Solver::RaiseMinimum(int i, float y)
{
    Ingredient& ing = m_ingredients[static_cast<size_t>(i)];
    if (y <= static_cast<float>(ing.max - kPinMargin)) {
        if (y - ing.min > kSettled)
            m_converged = false;
        ing.min = y;
    } else if (y <= static_cast<float>(ing.max + kPinMargin)) {
        ing.min = ing.max = y;
    } else {
        m_infeasible = true;
    }
}

void Solver::TightenMaxima()
{
    const int n = static_cast<int>(m_ingredients.size());
    const int m = std::min(static_cast<int>(m_goals.size()), kGoalCount);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < m; ++k) {
            const float x = MaxPercentFor(i, k);
            if (x > 0.0f && x < m_ingredients[static_cast<size_t>(i)].max) {
                LowerMaximum(i, x);
                if (m_infeasible) {
                    m_failingIngredient = static_cast<int16_t>(i);
                    m_failingGoal = static_cast<int16_t>(k);
                    return;
                }
            }
        }
    }
}

// No ingredient may exceed the one before it: maxima of 50, 60, 40 become 50, 50, 40. Going
// forward, one pass is enough.
void Solver::OrderMaxima()
{
    for (size_t i = 1; i < m_ingredients.size(); ++i)
        m_ingredients[i].max = std::min(m_ingredients[i].max, m_ingredients[i - 1].max);
}

void Solver::TightenMinima()
{
    const int n = static_cast<int>(m_ingredients.size());
    const int m = std::min(static_cast<int>(m_goals.size()), kGoalCount);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < m; ++k) {
            const float y = MinPercentFor(i, k);
            if (y > 0.0f && y > m_ingredients[static_cast<size_t>(i)].min) {
                RaiseMinimum(i, y);
                if (m_infeasible) {
                    m_failingIngredient = static_cast<int16_t>(i);
                    m_failingGoal = static_cast<int16_t>(k);
                    return;
                }
            }
        }
    }
}

// Goes backward, since an ingredient is at least as large as the one after it: minima of 0, 10, 25
// all become 25.
void Solver::OrderMinima()
{
    for (int i = static_cast<int>(m_ingredients.size()) - 2; i >= 0; --i) {
        auto& here = m_ingredients[static_cast<size_t>(i)];
        here.min = std::max(here.min, m_ingredients[static_cast<size_t>(i + 1)].min);
    }
}

// Starts from the bounds as they stand, so values given to SetMinv and SetMaxv count, and a second
// run continues from the ranges of the first.
void Solver::FindSolutionSpace(float tolerance)
{
    DebugMod::Proc trace(4132005);
    if (m_ingredients.empty())
        throw KvError(ErrNo::InvalidCall, QStringLiteral("Solver"),
                      QStringLiteral("The ingredient proportions cannot be found without ingredients."));
    m_tolerance = tolerance;
    m_converged = false;
    m_infeasible = false;
    m_exhausted = false;
    DebugPrint();
    int cycles = 0;
    while (!m_converged && !m_infeasible) {
        if (cycles == kMaxCycles) {
            m_exhausted = true;
            break;
        }
        ++cycles;
        // Assumed true until LowerMaximum or RaiseMinimum moves a bound by more than kSettled. The
        // maxima go first so that the minima are worked out from the tightened ones.
        m_converged = true;
        TightenMaxima();
        OrderMaxima();
        TightenMinima();
        OrderMinima();
    }
    DebugPrint();
}

// Empty when the last run settled. The nutrient is given as its position among the goals, not as
// its id.
QString Solver::FailureMessage() const
{
    if (m_exhausted)
        return QStringLiteral("No solution was found: the ingredient ranges were still changing after %1 cycles.")
            .arg(kMaxCycles);
    if (!m_infeasible)
        return QString();
    const Ingredient& ing = m_ingredients[static_cast<size_t>(m_failingIngredient)];
    return QStringLiteral("No solution is possible [") + ing.name + QStringLiteral("  min=") + NumberText(ing.min)
        + QStringLiteral(" max=") + NumberText(ing.max) + QStringLiteral(" Nutrient= ")
        + QString::number(m_failingGoal) + QStringLiteral(" value/100g= ")
        + NumberText(ing.values[static_cast<size_t>(m_failingGoal)]) + QStringLiteral("]");
}

// The result stays in the bounds, to be read through minv, maxv and AvgV. A failure is shown to
// the user and the bounds keep their narrowed values; without ingredients the KvError reaches the
// caller.
void Solver::Solve()
{
    DebugMod::Proc trace(4132006);
    FindSolutionSpace(kSolveTolerance);
    if (!IsSuccess())
        GlobalX::ShowErrorWithDetail(FailureMessage(), QString(), QString());
}
