/*
 * Reads and scales nutrient values through the stored references, so Mult changes the compositions
 * themselves. Add consults process-wide state, two flags and a pause count, on each call; reading
 * and scaling ignore it and work on whatever was stored.
 */
#include "nutrition/XList.h"

#include "core/DebugMod.h"
#include "core/KvError.h"

namespace {

bool g_analyserWindowShown = false;
bool g_genAnalyserDataOn = false;
// A count, not a flag, so the end of an inner pause does not resume collecting while an outer one
// lasts.
int g_pauses = 0;

}  // namespace

void XList::Add(const CompositionRef& c)
{
    if (Collecting())
        m_items.push_back(c);
}

void XList::Reset()
{
    DebugMod::Proc trace(19105001);
    m_items.clear();
}

const CompositionRef& XList::ItemComposition(int32_t position) const
{
    // Tested while still signed: the cast below would turn a negative position into a huge index.
    if (position < 0 || position >= Count())
        throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("XList"),
                      QStringLiteral("Subscript out of range: item %1 of a list of %2.").arg(position).arg(Count()));
    return m_items[static_cast<size_t>(position)];
}

float XList::NutVal(int32_t position, int32_t id) const
{
    DebugMod::Proc trace(19105002);
    return ItemComposition(position)->nutrient(id);
}

float XList::total(int32_t id) const
{
    DebugMod::Proc trace(19105003);
    float sum = 0.0f;
    for (const CompositionRef& c : m_items)
        sum = CalcFunctions::AddValues(sum, c->nutrient(id));
    return sum;
}

void XList::Mult(float factor)
{
    DebugMod::Proc trace(19105004);
    if (m_items.empty())
        return;
    // Entries are scaled through Div, so a factor of 4 becomes a division by 0.25.
    const float inverse = CalcFunctions::DivideValues(1.0f, factor);
    for (const CompositionRef& c : m_items)
        c->Div(inverse);
}

bool XList::AnalyserWindowShown()
{
    return g_analyserWindowShown;
}

void XList::SetAnalyserWindowShown(bool shown)
{
    g_analyserWindowShown = shown;
}

bool XList::GenAnalyserDataOn()
{
    return g_genAnalyserDataOn;
}

void XList::SetGenAnalyserDataOn(bool on)
{
    g_genAnalyserDataOn = on;
}

XList::Pause::Pause() : m_pause(g_pauses) {}

bool XList::Paused()
{
    return g_pauses > 0;
}
