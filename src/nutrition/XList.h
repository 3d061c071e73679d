#pragma once
// The ordered list of the compositions one composition was summed from or
// copied from: what the food/ingredient tree shows level by level, and what
// Composition::IsFoodInCalcList walks. It holds the compositions themselves,
// not copies, so later changes to them show through the list.
//
// Collecting costs memory on every sum, so it is switched for the whole
// process: Add stores nothing unless the tree window is open or the open
// database asks for the data always (its "GenAnalyserData" setting). The
// windows and the database opening set the two flags; this class only reads
// them.

#include "core/ScopedCount.h"
#include "nutrition/Composition.h"

#include <cstdint>
#include <vector>

class XList
{
public:
    // Appends c itself while either collecting flag is on.
    void Add(const CompositionRef& c);
    // Appends c whatever the flags say: for a filing decided earlier, while
    // they were on.
    void Append(CompositionRef c) { m_items.push_back(std::move(c)); }
    // Whether Add appends now.
    static bool Collecting() { return !Paused() && (AnalyserWindowShown() || GenAnalyserDataOn()); }
    void Reset();
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // The composition at a 0-based position; outside 0 to Count - 1 raises
    // error 9.
    const CompositionRef& ItemComposition(int32_t position) const;
    float NutVal(int32_t position, int32_t id) const;
    // The coded sum of the entries' values of id, from the amount 0.
    float total(int32_t id) const;
    // Scales every entry in place (each divided by the coded reciprocal).
    void Mult(float factor);

    // Whether the food/ingredient tree window is open.
    static bool AnalyserWindowShown();
    static void SetAnalyserWindowShown(bool shown);
    // The open database's "always generate relationships data" switch.
    static bool GenAnalyserDataOn();
    static void SetGenAnalyserDataOn(bool on);

    // While one lasts, Add stores nothing whatever the flags say: for a
    // calculation whose compositions no window shows (one document of a
    // whole-database step), which would otherwise keep every composition
    // it was summed from, and a record of what each value it derives was
    // derived from. The values and ingredient lists are the same. Pauses
    // nest.
    class Pause
    {
    public:
        Pause();

    private:
        ScopedCount<int> m_pause;
    };
    static bool Paused();

private:
    std::vector<CompositionRef> m_items;
};
