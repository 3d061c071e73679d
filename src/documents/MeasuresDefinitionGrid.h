#pragma once
// The Measures pane of a document: the household measures of a food with their weights.

#include "controls/CaptionPane.h"

class MeasuresDefinitionGrid : public CaptionPane
{
    Q_OBJECT
public:
    explicit MeasuresDefinitionGrid(QWidget* parent = nullptr);
};
