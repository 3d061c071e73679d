// The portion-shape reader: any text gives a volume, unknown (-32) or a
// positive finite number of millilitres, never a crash.

#include "FuzzSupport.h"
#include "nutrition/ShapeParser.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    ShapeParser parser;
    parser.SetMeasure(text);
    const float volume = parser.Volume();
    if (volume != -32.0f && !(volume > 0 && std::isfinite(volume)))
        Fuzz::Violated("a volume that is neither unknown nor a positive amount", text);
    if (parser.measure() != text)
        Fuzz::Violated("the description was not kept", text);
    return 0;
}
