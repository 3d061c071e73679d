/*
 * Gives CaptionPane its name and caption; both goal getters ignore nutid and answer the same
 * constant.
 */
#include "documents/GoalsGrid.h"

GoalsGrid::GoalsGrid(QWidget* parent) : CaptionPane(QStringLiteral("GoalsGrid"), QStringLiteral("Goals"), parent)
{
}

float GoalsGrid::MinGoal(int32_t nutid)
{
    (void)nutid;
    return -32.0f;
}

float GoalsGrid::MaxGoal(int32_t nutid)
{
    (void)nutid;
    return -32.0f;
}
