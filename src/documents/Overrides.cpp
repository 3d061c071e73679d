#include "documents/Overrides.h"

#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "documents/DocumentControl.h"
#include "nutrition/CalcFunctions.h"
#include "platform/SystemColours.h"

namespace {

constexpr int32_t kWeight = 0;
constexpr float kDefaultWeight = 100.0f;
// Values that describe the food rather than an amount of it.
constexpr int32_t kUnscaledIds[] = {70, 151, 163, 164};

VariantArray Inner(const VariantArray& outer, int32_t index)
{
    if (!outer.Has(index) || !VariantKind::IsArray(outer.At(index)))
        return {};
    return outer.At(index).value<VariantArray>();
}

bool IsScaled(int32_t id, float value)
{
    if (CalcFunctions::IsUnknown(value) || value < 0.0f || CalcFunctions::IsRatioNutrient(id))
        return false;
    for (int32_t unscaled : kUnscaledIds)
        if (id == unscaled)
            return false;
    return true;
}

}  // namespace

Overrides::Overrides(QWidget* parent) : QWidget(parent), mBackColor(SystemColours::ButtonFace) {}

void Overrides::Update(QObject* host, bool toDocument, bool)
{
    auto* docHost = qobject_cast<DocumentControl*>(host);
    if (toDocument || !docHost || !docHost->Doc())
        return;
    mHost = docHost;
    mValues.clear();
    mNotes.clear();
    const QVariant stored = docHost->DataProperty(u"Overrides");
    if (!VariantKind::IsArray(stored))
        return;
    const VariantArray outer = stored.value<VariantArray>();
    const VariantArray ids = Inner(outer, 1);
    const VariantArray values = Inner(outer, 2);
    const VariantArray notes = Inner(outer, 3);
    for (int32_t k = 1; k <= ids.UBound(); ++k) {
        if (!values.Has(k))
            continue;
        const int32_t id = VariantConvert::ToLong(ids.At(k));
        mValues.insert(id, VariantConvert::ToSingle(values.At(k)));
        if (notes.Has(k))
            mNotes.insert(id, GlobalX::NullToEmpty(notes.At(k)));
    }
}

QString Overrides::NutrientNote(int32_t id) const { return mNotes.value(id); }

float Overrides::NutrientValue(int32_t id, float weight) const
{
    const auto found = mValues.constFind(id);
    if (found == mValues.constEnd())
        return id == kWeight ? kDefaultWeight : CalcFunctions::kUnknown;
    const float value = *found;
    if (id == kWeight || !IsScaled(id, value))
        return value;
    const float storedWeight = mValues.value(kWeight, kDefaultWeight);
    return CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(value, weight), storedWeight);
}

void Overrides::Refresh2()
{
    if (mHost)
        Update(mHost, false, false);
}

void Overrides::SetBackColor(int32_t colour)
{
    mBackColor = colour;
    ControlInfo::SetBackColour(this, SystemColours::Resolve(colour, palette()));
}

void Overrides::SetDefaultAnalysesA(CompositionRef composition) { mDefaultAnalyses = std::move(composition); }
