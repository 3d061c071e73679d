#pragma once
// The nutrient chooser of a document window's tab strip.

#include "controls/CaptionPane.h"

class NutrientTabButton : public CaptionPane
{
    Q_OBJECT
public:
    explicit NutrientTabButton(QWidget* parent = nullptr);
};
