/*
 * Init works out the four lights once and stores them, and the other public methods read only that
 * store. Colour compares one nutrient with the row of the drink or food table, LightPoints turns a
 * colour into points, Rank adds the points and Overall grades the sum. Before Init, the stored
 * lights have no colour, so the rank is 20 and the overall colour red.
 */
#include "imaging/TrafficLights.h"

#include "imaging/ProfileCodes.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"

#include <iterator>

using namespace ProfileCodes;

namespace {

struct CutOffs {
    int32_t nutrient;
    float portionRed;  // foods only: red above this per portion
    float red;         // per 100
    float amber;       // per 100
};

// A portion can turn a light red that the value per 100 g would not: 10 g of fat per 100 g is
// amber, but a 250 g portion holds 25 g, above 21.
constexpr CutOffs kFoods[] = {
    {kFat, 21, 20, 3},
    {kSaturatedFat, 6, 5, 1.5f},
    {kSugars, 15, 12.5f, 5},
    {kSodium, 960, 600, 120},
};

// The portion cut-offs are 0 as placeholders, since Colour does not read them for a drink.
constexpr CutOffs kDrinks[] = {
    {kFat, 0, 10, 1.5f},
    {kSaturatedFat, 0, 2.5f, 0.75f},
    {kSugars, 0, 6.3f, 2.5f},
    {kSodium, 0, 600, 120},
};

// The parameter takes a table of exactly four rows, so a table of another length does not compile.
// A nutrient without a row gives nullptr.
const CutOffs* Find(const CutOffs (&table)[4], int32_t nutrient)
{
    for (const CutOffs& row : table)
        if (row.nutrient == nutrient)
            return &row;
    return nullptr;
}

// The lit nutrients in the order of the rank.
constexpr int32_t kLitNutrients[] = {kFat, kSaturatedFat, kSugars, kSodium};

}  // namespace

// The members must be set before the loop, because Colour reads them. Later changes to the
// composition do not reach the stored lights until Init runs again.
void TrafficLights::Init(const Composition& comp, bool isdrink, bool isaddedsugar, float portionsize)
{
    m_comp = &comp;
    m_isDrink = isdrink;
    m_isAddedSugar = isaddedsugar;
    m_portionSize = portionsize;
    for (size_t i = 0; i < std::size(kLitNutrients); ++i)
        m_lights[i] = Colour(kLitNutrients[i]);
}

int32_t TrafficLights::TrafficLight(int32_t nutrient) const
{
    for (size_t i = 0; i < std::size(kLitNutrients); ++i)
        if (kLitNutrients[i] == nutrient)
            return m_lights[i];
    return kNoColour;
}

int32_t TrafficLights::Colour(int32_t nutrient) const
{
    using CalcFunctions::IsGreater;
    const CutOffs* row = Find(m_isDrink ? kDrinks : kFoods, nutrient);
    if (!row || !m_comp)
        return kNoColour;
    // The panel's value as stored, whatever a food database's catalogue enables.
    const float v = m_comp->Nutrients()[static_cast<size_t>(nutrient)];
    if (CalcFunctions::IsUnknown(v))
        return kNoColour;
    int32_t colour = kGreen;
    if (m_isDrink) {
        if (IsGreater(v, row->red))
            colour = kRed;
        else if (IsGreater(v, row->amber))
            colour = kAmber;
    } else {
        // An unknown p skips the portion test and leaves the cut-offs per 100 g to decide.
        const float p = CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(m_portionSize, v), 100.0f);
        if ((!CalcFunctions::IsUnknown(p) && IsGreater(p, row->portionRed)) || IsGreater(v, row->red))
            colour = kRed;
        else if (IsGreater(v, row->amber))
            colour = kAmber;
    }
    // Sugars are red only where sugar was added.
    if (nutrient == kSugars && colour == kRed && !m_isAddedSugar)
        colour = kAmber;
    return colour;
}

// The -999 for a colour outside the four codes outweighs the 15 points the other three lights can
// add, so the sum stays negative and Rank reports -1.
int32_t TrafficLights::LightPoints(int32_t colour)
{
    switch (colour) {
    case kGreen: return 0;
    case kAmber: return 1;
    case kRed:
    case kNoColour: return 5;
    default: return -999;
    }
}

int32_t TrafficLights::Rank() const
{
    int32_t rank = 0;
    for (int32_t light : m_lights)
        rank += LightPoints(light);
    return rank < 0 ? -1 : rank;
}

int32_t TrafficLights::Overall() const
{
    const int32_t rank = Rank();
    if (rank < 0)
        return kNoColour;
    if (rank == 0)
        return kGreen;
    // Four ambers add up to 4 and stay amber; a single red or unknown light brings 5 and makes the
    // whole red.
    return rank <= 4 ? kAmber : kRed;
}
