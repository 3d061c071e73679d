// The chosen nutrient's column: heading, figures and width.

#include "grid/window/FoodItemsNutrientColumn.h"

#include "controls/DBCC.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"

#include <cstdlib>

FoodItemsNutrientColumn::Heading FoodItemsNutrientColumn::HeadingFor(bool database, const Nutrients* catalogue,
                                                                     int32_t nutrient)
{
    // This answer stands both for a missing database and for a nutrient the catalogue lacks; only
    // the branches below change it.
    Heading heading{QStringLiteral("?"), false};
    if (!database)
        return heading;
    const QString key = QString::number(nutrient);
    if (!catalogue) {
        heading.title.clear();
    } else if (catalogue->Exists(key)) {
        const NutrientRef& entry = catalogue->Item(key);
        // An entry abbreviated "Fe" gives "Fe ", and a ratio abbreviated "P:S" gives "P:S% ".
        heading.title = entry->Abbreviation + (entry->IsRatio ? QStringLiteral("%") : QString()) + QLatin1Char(' ');
        heading.rightAligned = true;
    }
    return heading;
}

bool FoodItemsNutrientColumn::Fill(FoodItemsModel& rows, const std::function<QString(int32_t row)>& rowText,
                                   const std::function<bool()>& inputPending)
{
    const int32_t used = rows.UsedRowCount();
    for (int32_t row = 1; row < used; ++row) {
        // Asked before each row, the first included, so a false result can mean that no row was
        // written; rows already written keep their new figures.
        if (inputPending())
            return false;
        rows.SetText(row, FoodItemsModel::kNutrientCol, rowText(row));
    }
    return true;
}

bool FoodItemsNutrientColumn::Hide(GridModel& cells)
{
    if (!cells.ColHidden(FoodItemsModel::kNutrientCol))
        cells.SetColHidden(FoodItemsModel::kNutrientCol, true);
    // Answered from the Note column alone, whether or not the nutrient column was hidden already.
    return !cells.ColHidden(FoodItemsModel::kNoteCol) && cells.ColWidth(FoodItemsModel::kNoteCol) > 0;
}

int32_t FoodItemsNutrientColumn::Width(std::optional<int32_t> setting)
{
    // A setting of -600 gives 600; a stored 0 stays 0, since only a missing setting falls back to
    // the default.
    return setting ? std::abs(*setting) : kDefaultWidth;
}

int32_t FoodItemsNutrientColumn::Width(DBCC* db)
{
    if (!db || !db->DBClass())
        return Width(std::nullopt);
    return Width(db->GetUserSettingLong(kWidthSection, kWidthKey, kDefaultWidth));
}

void FoodItemsNutrientColumn::KeepWidth(DBCC* db, int32_t width)
{
    if (db && db->DBClass())
        db->SaveUserSetting(kWidthSection, kWidthKey, width);
}
