/*
 * Forwards each pick to one program-wide function, held in a function-local static so that it
 * exists from its first use, however early start-up installs a picker.
 */
#include "panes/FoodPicker.h"

namespace
{
FoodPicker::Picker& Slot()
{
    static FoodPicker::Picker picker;
    return picker;
}
}

void FoodPicker::SetPicker(Picker picker)
{
    Slot() = std::move(picker);
}

bool FoodPicker::IsInstalled()
{
    return static_cast<bool>(Slot());
}

QString FoodPicker::GetFoodID(DBCC* db, const QString& caption, const QString& settingsKey, const QString& filterText,
                              int32_t leftOutId)
{
    if (!Slot())
        return QString();
    return Slot()(db, caption, settingsKey, filterText, leftOutId);
}
