// The readers of typed values: coded values, quantities, household measures
// and frequencies. Any text gives a value (unknown when it cannot be read),
// never a crash, and never a NaN, which no coded value may be.

#include "FuzzSupport.h"
#include "nutrition/CalcFunctions.h"

#include <cmath>

namespace {

void CheckValue(float v, const char* reader, const QString& text)
{
    if (std::isnan(v))
        Fuzz::Violated(reader, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace CalcFunctions;
    const QString text = Fuzz::Text(data, size);
    CheckValue(ParseCodedValue(text), "ParseCodedValue gave NaN", text);
    CheckValue(StrToAmount(text), "StrToAmount gave NaN", text);
    CheckValue(ParseRatioValue(text), "ParseRatioValue gave NaN", text);
    CheckValue(ParseFrequency(text, kDaysPerMonth), "ParseFrequency gave NaN", text);
    CheckValue(ParseFrequency(text, 0), "ParseFrequency of no days per month gave NaN", text);
    float amount = 0;
    QString unit;
    ParseQuantity(text, amount, unit);
    CheckValue(amount, "ParseQuantity gave NaN", text);
    QString amountText;
    QString note;
    SplitQuantityText(text, amountText, unit, note);
    // Callers hand the measure reader only texts of its form.
    if (IsBracketedMeasure(text)) {
        CheckValue(MeasureWeight(text, 1.03f), "MeasureWeight gave NaN", text);
        CheckValue(MeasureWeight(text, kUnknown), "MeasureWeight without a density gave NaN", text);
    }
    return 0;
}
