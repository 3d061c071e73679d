#pragma once
// The nutrient goals pane of a document: a minimum and a maximum goal for each nutrient the user sets.

#include "controls/CaptionPane.h"

class GoalsGrid : public CaptionPane
{
    Q_OBJECT
public:
    explicit GoalsGrid(QWidget* parent = nullptr);
};
