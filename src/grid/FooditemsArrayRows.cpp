// The row accessors: one property per cell of a row, the quick code and the
// row kinds it marks, the emptiness tests and the grid-wide readers, as the
// grid's users name them; the rows' model reads them.

#include "grid/FooditemsArray.h"

#include "docmodel/DocumentDatabaseControl.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "controls/DocumentControl.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "platform/GridModel.h"

namespace {

QString Tag(const char* tag) { return QString::fromLatin1(tag); }

// A cell's text as a number, in the C form the grid's hidden columns hold.
bool ReadNumber(const QString& text, double& value)
{
    return VariantConvert::ParseNumberOrCForm(text.trimmed(), QLocale::c(), value);
}

}  // namespace

// ---- Grid-wide readers -----------------------------------------------------------

int32_t FooditemsArray::ColWidth(int32_t col) const { return Grid().ColWidth(col); }

void FooditemsArray::SetColWidth(int32_t col, int32_t width) { Grid().SetColWidth(col, width); }

bool FooditemsArray::ColHidden(int32_t col) const { return Grid().ColHidden(col); }

QString FooditemsArray::ColHeader(int32_t col) const { return Cell(0, col); }

void FooditemsArray::SetColHeader(int32_t col, const QString& text)
{
    SetCell(0, col, text);
    SetDirty(true);
}

QString FooditemsArray::DefaultColumnCaption(int32_t col)
{
    switch (col) {
    case FoodItemsModel::kDayCol: return QStringLiteral("Day");
    case FoodItemsModel::kMealCol: return QStringLiteral("Meal");
    case FoodItemsModel::kTimeCol: return QStringLiteral("Time");
    case FoodItemsModel::kDescriptionCol: return QStringLiteral("Description");
    case FoodItemsModel::kFoodCol: return QStringLiteral("Food");
    case FoodItemsModel::kQuantityCol: return QStringLiteral("Quantity");
    case FoodItemsModel::kFreqCol: return QStringLiteral("Freq");
    case FoodItemsModel::kNoteCol: return QStringLiteral("Note");
    default: return QString();
    }
}

bool FooditemsArray::IsColumnShown(int32_t col) const
{
    return ColWidth(col) >= 1 && !ColHidden(col);
}

// ---- Cells of a row ----------------------------------------------------------------

int32_t FooditemsArray::RetentionFactorID(int32_t row) const
{
    WER::Assert(row > 0, Tag("FIA983989298"));
    WER::Assert(row < mItems->RowCount(), Tag("FIA9839892098"));
    double value = 0;
    if (!ReadNumber(Cell(row, FoodItemsModel::kRetentionCol), value) || value < -32768.5 || value > 32767.5)
        return -1;
    return Rounding::CInt(value);
}

void FooditemsArray::SetRetentionFactorID(int32_t row, int32_t id)
{
    WER::Assert(row > 0, Tag("FIA983989234"));
    WER::Assert(row < mItems->RowCount(), Tag("FIA9383989234"));
    SetCell(row, FoodItemsModel::kRetentionCol, QString::number(id));
}

RetentionFactorProfileRef FooditemsArray::RetentionFactor(int32_t row) const
{
    double value = 0;
    if (!ReadNumber(Cell(row, FoodItemsModel::kRetentionCol), value) || !mDocHost || !mDocHost->Doc())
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

// ---- Quick codes and row kinds --------------------------------------------------------

// The quick code keeps its text under the new mark.
void FooditemsArray::SetIsAddition(int32_t row, bool value)
{
    if (value)
        mItems->SetText(row, FoodItemsModel::kDescriptionCol, QStringLiteral("+ ") + mItems->QuickCodeText(row));
}

void FooditemsArray::SetIsIngredient(int32_t row, bool value)
{
    if (value)
        mItems->SetText(row, FoodItemsModel::kDescriptionCol, QStringLiteral("- ") + mItems->QuickCodeText(row));
}
