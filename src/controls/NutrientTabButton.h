#pragma once
// The nutrient chooser of a document window's tab strip. So far it shows
// its caption and the nutrient it was given; none (-1) at first.

#include "controls/CaptionPane.h"

#include <cstdint>

class NutrientTabButton : public CaptionPane
{
    Q_OBJECT
public:
    explicit NutrientTabButton(QWidget* parent = nullptr);

    // The id of the nutrient the button shows; -1 for none.
    int32_t NutrientId() const { return mNutrientId; }

Q_SIGNALS:
    // The user picked a nutrient from the button's menus.
    void NutrientChanged();

private:
    int32_t mNutrientId = -1;
};
