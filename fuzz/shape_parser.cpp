// The portion-shape reader: any text gives a volume, unknown (-32 or below)
// or a finite number of millilitres of 0 or more, never a crash; an invalid
// parse names the term that failed or the whole text was empty.

#include "FuzzSupport.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/ShapeParser.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    ShapeParser parser;
    parser.SetIsVollarnAdjust(!text.isEmpty() && text.at(0).unicode() % 2 == 1);
    (void)parser.IsShape(text);
    parser.SetMeasure(text);
    const float volume = parser.Volume();
    if (!CalcFunctions::IsUnknown(volume) && !(volume >= 0 && std::isfinite(volume)))
        Fuzz::Violated("a volume that is neither unknown nor an amount", text);
    if (!parser.IsValid() && parser.LasttTermParsed().isEmpty() && !parser.IsLastTermMissing())
        Fuzz::Violated("an invalid parse that names no term", text);
    if (parser.measure() != text)
        Fuzz::Violated("the description was not kept", text);
    return 0;
}
