#include "labelling/LabelIngredientsCtl.h"

LabelIngredientsCtl::LabelIngredientsCtl(QWidget* parent)
    : LabelIngredientsPane(QStringLiteral("LabelIngredientsCtl"), QStringLiteral("Ingredient statement"), parent)
{
}

void LabelIngredientsCtl::Register()
{
    LabelIngredientsPane::SetFactory([] { return std::make_unique<LabelIngredientsCtl>(); });
}

void LabelIngredientsCtl::UserControl_Resize()
{
    if (height() == mLastHeight)
        return;
    mLastHeight = height();
    Q_EMIT Resized();
}
