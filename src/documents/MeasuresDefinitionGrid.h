#pragma once
// The Measures pane of a document: the household measures of a food with
// their weights. So far it shows its caption.

#include "controls/CaptionPane.h"

class MeasuresDefinitionGrid : public CaptionPane
{
    Q_OBJECT
public:
    explicit MeasuresDefinitionGrid(QWidget* parent = nullptr);

    // Test driver that types measures into the grid; the pane has no cells
    // of its own yet, so it enters nothing.
    void TestModify() {}
};
