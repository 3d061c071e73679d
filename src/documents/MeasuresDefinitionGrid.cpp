/*
 * Builds a pane captioned "Measures" on CaptionPane, adding no behaviour here.
 */
#include "documents/MeasuresDefinitionGrid.h"

MeasuresDefinitionGrid::MeasuresDefinitionGrid(QWidget* parent) : CaptionPane(QStringLiteral("MeasuresDefinitionGrid"), QStringLiteral("Measures"), parent)
{
}
