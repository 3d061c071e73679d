/*
 * Stores each opener in the Registered slot of its dialog type and has the same slot make new
 * dialogs, so callers depend on the interfaces alone.
 */
#include "data/DatabaseDialogs.h"

#include "core/Registered.h"

namespace DatabaseDialogs {

void SetPropertiesDialogOpener(PropertiesDialogOpener opener)
{
    Registered<PropertiesDialog>::Set(std::move(opener));
}

void SetSaveToWebDialogOpener(SaveToWebDialogOpener opener)
{
    Registered<SaveToWebDialog>::Set(std::move(opener));
}

std::unique_ptr<PropertiesDialog> OpenPropertiesDialog()
{
    return Registered<PropertiesDialog>::Open();
}

std::unique_ptr<SaveToWebDialog> OpenSaveToWebDialog()
{
    return Registered<SaveToWebDialog>::Open();
}

}  // namespace DatabaseDialogs
