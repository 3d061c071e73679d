#pragma once
// The nutrient values and notes a user typed over a document's calculated
// analysis, as the grid's recalculation applies them. The overrides pane,
// in the layer above the grid, implements this; the grid finds it among
// its window's panes by the document host both are bound to.

#include <QString>

#include <cstdint>

class NutrientOverrides
{
public:
    virtual ~NutrientOverrides() = default;
    // The document host the overrides belong to.
    virtual QString DataSource() const = 0;
    // Overrides held, the basis weight's included.
    virtual int16_t Count() const = 0;
    // The override of the nutrient at the weight; -32 for a nutrient
    // without one.
    virtual float NutrientValue(int32_t id, float weight) const = 0;
    virtual QString NutrientNote(int32_t id) const = 0;
};
