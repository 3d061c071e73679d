#pragma once
// What a graph reads of the document it plots: the nutrient catalogue in
// display order, the database's energy nutrient, the document's analysed
// values, and those values as percentages of the person's reference values
// and of the document's goals. The graph windows and the report printer
// hand KVGraph a document window, which KVGraphDocSource reads; the graph
// itself knows only this interface.

#include "nutrition/nutrient.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class KalorvaneCC1;

// The references a graph of percentages can be drawn against.
enum class GraphReference { RDI, EAR, AI, UL, SDTMin, SDTMax, MinGoal, MaxGoal };

class KVGraphSource
{
public:
    virtual ~KVGraphSource() = default;
    // The catalogue's entries in display order; none without a catalogue.
    virtual std::vector<NutrientRef> Catalogue() = 0;
    // The database's energy nutrient; null when it has none.
    virtual NutrientRef DefaultEnergy() = 0;
    // The document's analysed coded value of the nutrient (its totals).
    virtual float NutrientValue(int32_t id) = 0;
    // The analysed value as a coded percentage of the reference, and
    // whether the reference exists for the nutrient.
    virtual float ReferencePercent(GraphReference reference, int32_t id) = 0;
    virtual bool HasReference(GraphReference reference, int32_t id) = 0;
    // The person's energy requirements (kJ) and which one applies.
    virtual bool IsEERM() = 0;
    virtual float EERM() = 0;
    virtual float DEER() = 0;
    // The document's goals; below 0 when not set.
    virtual float MinGoal(int32_t id) = 0;
    virtual float MaxGoal(int32_t id) = 0;
};

// A document window as a graph reads it: its catalogue, its database's
// energy nutrient, its analysed values, reference values and goals. A
// window that is gone, or holds no document, has no catalogue and no
// energy nutrient, and every value reads unknown.
class KVGraphDocSource : public KVGraphSource
{
public:
    explicit KVGraphDocSource(KalorvaneCC1* window);
    KalorvaneCC1* Window() const;

    std::vector<NutrientRef> Catalogue() override;
    NutrientRef DefaultEnergy() override;
    float NutrientValue(int32_t id) override;
    float ReferencePercent(GraphReference reference, int32_t id) override;
    bool HasReference(GraphReference reference, int32_t id) override;
    bool IsEERM() override;
    float EERM() override;
    float DEER() override;
    float MinGoal(int32_t id) override;
    float MaxGoal(int32_t id) override;

private:
    QPointer<KalorvaneCC1> mWindow;
};
