#include "documents/GoalsGrid.h"

GoalsGrid::GoalsGrid(QWidget* parent) : CaptionPane(QStringLiteral("GoalsGrid"), QStringLiteral("Goals"), parent)
{
}
