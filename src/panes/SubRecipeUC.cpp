#include "panes/SubRecipeUC.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "grid/window/FooditemsArray.h"

SubRecipeUC::SubRecipeUC(QWidget* parent) : UserControl(QStringLiteral("SubRecipeUC"), parent)
{
    mDoc = new DocumentControl(this);
    mDoc->setObjectName(QStringLiteral("Doc"));
    // The document host does its work unseen.
    mDoc->hide();
    mFoodItemsGrid = new FooditemsArray(this);
    mFoodItemsGrid->setObjectName(QStringLiteral("FoodItemsGrid"));
    mFoodItemsGrid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
}

void SubRecipeUC::Init(DBCC* db)
{
    Handle("Init", [this, db] {
        mAppEvents = &AppEvents::Instance();
        mDB = db;
        mDoc->SetDB(db);
    });
}

bool SubRecipeUC::OpenDoc(int32_t docid, bool isnew)
{
    // A document deleted since its id was handed out is the user's case:
    // say so and keep what the pane shows.
    if (!mDB || !mDB->DocExists(docid)) {
        GlobalX::ShowError(QStringLiteral("This document does not exist."));
        return false;
    }
    bool success = false;
    mDoc->OpenDoc(docid, isnew, success);
    mFoodItemsGrid->CancelRefresh();
    if (!success)
        return false;
    mFoodItemsGrid->SetIsModifyDesign(false);
    mFoodItemsGrid->CancelRefresh();
    mFoodItemsGrid->SetStyle(0);
    return true;
}

void SubRecipeUC::UserControl_Resize()
{
    mFoodItemsGrid->Move(0, 0, ScaleWidth(), ScaleHeight());
}
