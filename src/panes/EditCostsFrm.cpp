/*
 * Builds a window of its own, even when it is given a parent, and places one costs grid in it, a
 * little smaller than the window.
 */
#include "panes/EditCostsFrm.h"

#include "panes/CostsGrid.h"
#include "platform/ControlPlacement.h"

namespace Place = ControlPlacement;

EditCostsFrm::EditCostsFrm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("EditCostsFrm"));
    setWindowTitle(QStringLiteral("Costs"));
    mGrid = new CostsGrid(this);
    mGrid->setObjectName(QStringLiteral("CostsGrid"));
    mGrid->Move(0, 0, 4605, 2000);
    Place::Move(this, 0, 0, 4800, 2300);
}
