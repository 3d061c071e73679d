#pragma once
// The nutrient goals pane of a document: a minimum and a maximum goal for
// each nutrient the user sets. So far it raises Change for its window and
// shows its caption.

#include "controls/CaptionPane.h"

class GoalsGrid : public CaptionPane
{
    Q_OBJECT
public:
    explicit GoalsGrid(QWidget* parent = nullptr);

    // Refreshes the rows of the pane.
    void Refresh2() { update(); }

Q_SIGNALS:
    // The user changed a goal.
    void Change();
};
