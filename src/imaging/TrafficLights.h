#pragma once
// The front-of-pack traffic lights of one product: total fat, saturated
// fat, sugars and sodium each green, amber or red by fixed cut-offs, one set
// for drinks (per 100 mL) and one for foods (per 100 g, and per portion when
// the portion is known), with a rank and an overall colour from the four.
//
// A value must be strictly greater than a cut-off to pass it. An unknown
// value has no colour and ranks as heavily as red, so a product with one
// unknown value is red overall: shoppers are never shown green for a value
// nobody read.

#include <cstdint>

class Composition;

class TrafficLights {
public:
    // Keeps the two flags and the portion size (-32 when unknown) and lights
    // the composition's four nutrients; the composition must outlive the
    // object.
    void Init(const Composition& comp, bool isdrink, bool isaddedsugar, float portionsize);
    // 8 when the rank is negative, 1 for rank 0, 2 for 1 to 4, 4 for 5 or more.
    int32_t Overall() const;
    // The rank points of fat, saturated fat, sugars and sodium added: green 0,
    // amber 1, red and no colour 5; -1 when the sum is negative.
    int32_t Rank() const;
    // The colour of nutrient 4, 8, 27 or 18; 8 for any other id or an unknown value.
    int32_t TrafficLight(int32_t nutrient) const;

    static int32_t LightPoints(int32_t colour);

private:
    int32_t Colour(int32_t nutrient) const;

    const Composition* m_comp = nullptr;
    bool m_isDrink = false;
    bool m_isAddedSugar = false;
    float m_portionSize = -32.0f;
    // The lights of fat, saturated fat, sugars and sodium, worked out at Init.
    int32_t m_lights[4] = {8, 8, 8, 8};
};
