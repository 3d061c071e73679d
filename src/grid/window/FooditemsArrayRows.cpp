// The row accessors: the grid-wide readers and a row's retention profile,
// as the grid's users name them; the rows' model reads and marks the rows
// themselves.

#include "grid/window/FooditemsArray.h"

#include "docmodel/DocumentDatabaseControl.h"
#include "core/Rounding.h"
#include "data/DBClass.h"
#include "controls/DocumentControl.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "platform/GridModel.h"

// ---- Grid-wide readers -----------------------------------------------------------

int32_t FooditemsArray::ColWidth(int32_t col) const { return Grid().ColWidth(col); }

void FooditemsArray::SetColWidth(int32_t col, int32_t width) { Grid().SetColWidth(col, width); }

bool FooditemsArray::ColHidden(int32_t col) const { return Grid().ColHidden(col); }

QString FooditemsArray::ColHeader(int32_t col) const { return Cell(0, col); }

void FooditemsArray::SetColHeader(int32_t col, const QString& text)
{
    SetItemText(0, col, text);
    SetDirty(true);
}

bool FooditemsArray::IsColumnShown(int32_t col) const
{
    return ColWidth(col) >= 1 && !ColHidden(col);
}

// ---- Cells of a row ----------------------------------------------------------------

RetentionFactorProfileRef FooditemsArray::RetentionFactor(int32_t row) const
{
    double value = 0;
    if (!mItems->RetentionNumber(row, value) || !mDocHost || !mDocHost->Doc())
        return nullptr;
    DocumentDatabaseControl* control = mDocHost->DB();
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        return nullptr;
    const std::shared_ptr<RetentionFactorProfiles> profiles = db->RetentionFactorProfiles();
    const int32_t id = Rounding::CLng(value);
    if (!profiles || !profiles->Exists(id))
        return nullptr;
    return profiles->Item(id);
}
