// Retention factors of a cooked ingredient, plain numbers for export, and
// the diagnostic walk over the ingredient tree.

#include "nutrition/Composition.h"

#include "core/DebugMod.h"
#include "nutrition/IList.h"
#include "nutrition/RetentionFactorProfile.h"

namespace {

using namespace CalcFunctions;

// A factor is the percentage of the nutrient that remains.
constexpr float kUnchanged = 100.0f;

}  // namespace

void Composition::ApplyRetentionFactors(const RetentionFactorProfile* rf)
{
    DebugMod::Proc trace(4124001);
    if (!rf)
        return;
    const auto& factors = rf->RetentionFactors();
    if (!factors)
        return;
    for (int32_t i = 0; i < factors->Count(); ++i) {
        const float f = factors->Value(i);
        if (f == kUnchanged)
            continue;
        const int32_t id = factors->Key(i).toInt();
        SetNutrient(id, DivideValues(MultiplyValues(nutrient(id), f), kUnchanged));
    }
}

void Composition::SetAbsoluteValuesForUnknowns()
{
    DebugMod::Proc trace(4124002);
    ValueArray& values = WritableValues();
    for (int32_t id = 1; id < kStoredCount; ++id) {
        float& v = values[static_cast<size_t>(id)];
        if (IsUnknown(v))
            v = ComparableValue(v);
    }
}

void Composition::DebugIList(int16_t level) const
{
    DebugMod::Proc trace(4124003);
    // Everything is read into locals so that a debugger stop here shows the
    // ingredient at this depth.
    const QString indent(2 * level, QLatin1Char(' '));
    const float weight = Weight();
    const QString name = m_ilist->DeclarationName();
    const QString group = m_ilist->DeclarationGroup();
    const QString compound = m_ilist->CompoundIngredientListGE5();
    Q_UNUSED(indent);
    Q_UNUSED(weight);
    Q_UNUSED(name);
    Q_UNUSED(group);
    Q_UNUSED(compound);
    for (int32_t i = 0; i < m_ilist->Count(); ++i)
        m_ilist->ItemComposition(i)->DebugIList(static_cast<int16_t>(level + 1));
}
