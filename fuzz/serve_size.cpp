// The serving sizes keyers type from labels, split into a weight, a volume
// and a household measure: any text gives amounts that are unknown or
// finite and not negative, and parts no longer than the text.

#include "FuzzSupport.h"
#include "imaging/ServeSizeText.h"
#include "nutrition/CalcFunctions.h"

#include <cmath>

namespace {

bool Sound(float value)
{
    return std::isfinite(value) && (value >= 0.0f || value == CalcFunctions::kUnknown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    const ServeSizeText::Parts parts = ServeSizeText::Split(text);
    if (!Sound(parts.weightG) || !Sound(parts.volumeML) || !Sound(parts.amount))
        Fuzz::Violated("a serve amount is neither unknown nor an amount", text);
    if (parts.measure.size() > text.size() || parts.description.size() > text.size())
        Fuzz::Violated("a part is longer than the serving size", text);
    return 0;
}
