// The pane's layout and the routines its controls share: the refresh of the
// food-items grids, the database object, the grid's redrawing and look, and
// the column widths the user sets.

#include "documents/Overrides.h"

#include "controls/BoundPane.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/AppColours.h"
#include "data/DBClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "documents/DocumentControl.h"
#include "documents/FooditemsArray.h"
#include "platform/GridView.h"

void Overrides::BuildLayoutControls() {}

void Overrides::InitBaseOnRows(DocumentControl* host) { (void)host; }

void Overrides::RefreshBoundFoodItems()
{
    if (mLoading)
        return;
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    for (FooditemsArray* grid : owner->findChildren<FooditemsArray*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (grid->DataSource().compare(mDataSource, Qt::CaseInsensitive) == 0)
            grid->Refresh2(false, false);
    }
}

std::shared_ptr<::DBClass> Overrides::GetDatabaseObject()
{
    DocumentControl* host = GetDocumentControl();
    if (!host || !host->Doc())
        return nullptr;
    DocumentDatabaseControl* dbcc = host->DB();
    return dbcc ? dbcc->DBClass() : nullptr;
}

void Overrides::SetGridRedraw(bool redraw)
{
    if (Grid().Redraw() != redraw)
        Grid().SetRedraw(redraw);
}

void Overrides::ApplyLook() { vsFlexArrayFunctions::ApplyGridStyle(Grid(), MainModule::ProgramGridStyle, false); }

void Overrides::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    ApplyLook();
}

void Overrides::Resize() { mUi.Grid->setGeometry(0, 0, width(), height()); }

void Overrides::LoadCalcSettings(DocumentControl* host) { (void)host; }

void Overrides::ClearCategoryLists() {}

void Overrides::AddCategory(const QString& caption) { (void)caption; }

void Overrides::PlaceViewButton() {}

void Overrides::Grid_ScrollCategories(int32_t newTopRow) { (void)newTopRow; }

void Overrides::Grid_AfterUserResize()
{
    const std::shared_ptr<::DBClass> db = GetDatabaseObject();
    if (!db)
        return;
    for (int32_t col = 0; col < Grid().Cols(); ++col)
        db->SaveUserSetting(QString::fromLatin1(kWidthsSection), QStringLiteral("Column") + QString::number(col),
                            Grid().ColWidth(col));
}

void Overrides::UserControl_Resize() { Handle("UserControl_Resize", [this] { Resize(); }); }

void Overrides::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}
