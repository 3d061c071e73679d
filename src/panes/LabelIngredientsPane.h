#pragma once
// The ingredient-statement settings pane of the document window. The pane
// itself lives with the label editors, above the documents; start-up
// registers how to make one, and the window asks for one when it builds its
// General pane (without a registration it keeps a plain placeholder).

#include "controls/CaptionPane.h"

#include <functional>
#include <memory>

class LabelIngredientsPane : public CaptionPane
{
    Q_OBJECT
public:
    using CaptionPane::CaptionPane;

    // Installs how start-up makes the pane; an empty factory takes it away.
    static void SetFactory(std::function<std::unique_ptr<LabelIngredientsPane>()> factory);
    // A new pane; null when no factory is installed.
    static std::unique_ptr<LabelIngredientsPane> Create();

Q_SIGNALS:
    // The pane's height changed: it shows other fields.
    void Resized();
};
