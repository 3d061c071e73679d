// The option panes of statement nutrients and the final-moisture box.

#include "documents/Overrides.h"

#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

void Overrides::BuildOptionControls() {}

bool Overrides::IsStatementRow(int32_t row)
{
    const int32_t key = RowKey(row);
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    if (key < 0 || !catalogue || !catalogue->exists2(key))
        return false;
    return catalogue->Item2(key)->Datatype != 1;
}

void Overrides::HideOptionPanes() {}

void Overrides::HighlightAllergenOptions(int32_t index) { (void)index; }

void Overrides::HighlightYesNoOptions(int32_t index) { (void)index; }

bool Overrides::AnyAllergenUnknown() { return false; }

void Overrides::ShowOptionPane(int32_t datatype, int32_t left, int32_t cellTop, int32_t cellBottom)
{
    (void)datatype;
    (void)left;
    (void)cellTop;
    (void)cellBottom;
}

QString Overrides::MoistureText() const { return QString(); }
