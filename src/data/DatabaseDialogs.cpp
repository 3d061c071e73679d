#include "data/DatabaseDialogs.h"

namespace DatabaseDialogs {

namespace {

PropertiesDialogOpener& PropertiesOpener()
{
    static PropertiesDialogOpener opener;
    return opener;
}

SaveToWebDialogOpener& SaveToWebOpener()
{
    static SaveToWebDialogOpener opener;
    return opener;
}

}  // namespace

void SetPropertiesDialogOpener(PropertiesDialogOpener opener)
{
    PropertiesOpener() = std::move(opener);
}

void SetSaveToWebDialogOpener(SaveToWebDialogOpener opener)
{
    SaveToWebOpener() = std::move(opener);
}

std::unique_ptr<PropertiesDialog> OpenPropertiesDialog()
{
    return PropertiesOpener() ? PropertiesOpener()() : nullptr;
}

std::unique_ptr<SaveToWebDialog> OpenSaveToWebDialog()
{
    return SaveToWebOpener() ? SaveToWebOpener()() : nullptr;
}

}  // namespace DatabaseDialogs
