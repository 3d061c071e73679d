#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "docmodel/DocumentClass.h"
#include "documents/DocumentControl.h"
#include "documents/FooditemsArray.h"

KalorvaneCC1::KalorvaneCC1(QWidget* parent) : QWidget(parent)
{
    mDoc = new DocumentControl(this);
    mDoc->setObjectName(QStringLiteral("Doc"));
    connect(mDoc, &DocumentControl::RequestAnalysis, this, [this](DocumentClass*, CompositionRef& analysis) {
        if (FooditemsArray* grid = FoodItemsGrid())
            analysis = grid->NutrientsC();
    });
}

KalorvaneCC1::~KalorvaneCC1() = default;

DBCC* KalorvaneCC1::GetDBCC() const
{
    return mDoc->Doc() ? dynamic_cast<DBCC*>(mDoc->DB()) : nullptr;
}

FooditemsArray* KalorvaneCC1::FoodItemsGrid() const
{
    return findChild<FooditemsArray*>(QString(), Qt::FindDirectChildrenOnly);
}
