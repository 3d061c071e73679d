#pragma once
// The nutrient goals pane of a document: a minimum and a maximum goal for
// each nutrient the user sets. So far it raises Change for its window and
// shows its caption; it holds no goals yet, so every goal reads -32.

#include "controls/CaptionPane.h"
#include "documents/Summaries2Sources.h"

class GoalsGrid : public CaptionPane, public GoalsSource
{
    Q_OBJECT
public:
    explicit GoalsGrid(QWidget* parent = nullptr);

    // Refreshes the rows of the pane.
    void Refresh2() { update(); }

    float MinGoal(int32_t nutid) override;
    float MaxGoal(int32_t nutid) override;

Q_SIGNALS:
    // The user changed a goal.
    void Change();
};
