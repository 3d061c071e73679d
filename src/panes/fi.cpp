/*
 * Answers each question by asking the bound grid afresh, so no figures are stored here that could
 * go stale. Nearly all getters reach the grid through Bound, which asserts that it exists;
 * FoodNutVal tests the pointer itself.
 */
#include "panes/fi.h"

#include "core/KvError.h"
#include "core/WER.h"
#include "grid/window/FooditemsArray.h"

namespace {

constexpr int16_t kItemNutrient = 9999;

}  // namespace

void fi::SetFoodItems(FooditemsArray* grid) { mGrid = grid; }

FooditemsArray* fi::FoodItems() const { return mGrid.data(); }

// The guarded pointer becomes null when the grid is destroyed, so the assertion covers a grid that
// has gone as well as one never set. The tag tells which check failed.
FooditemsArray* fi::Bound(const char* tag) const
{
    WER::Assert(!mGrid.isNull(), QString::fromLatin1(tag));
    return mGrid.data();
}

int16_t fi::Count() const { return static_cast<int16_t>(Bound()->Items().UsedRowCount()); }

QVariant fi::Cell(int16_t row, int16_t col) const { return Bound()->Items().Text(row, col); }

QString fi::FoodNutVal(int16_t row, int32_t nutid) const
{
    // Raising here, before the pointer is used, lets the caller handle an unbound view as an
    // ordinary error.
    if (mGrid.isNull())
        Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("fi"), QStringLiteral("Object variable not set"));
    return mGrid->Resolver().FormatRowNutrientValue(row, nutid);
}

QVariant fi::ItemNutrient(const QVariant& unused) const
{
    (void)unused;
    // Called for its check alone: the answer is constant, but an unbound view must still fail.
    Bound();
    return QVariant::fromValue(kItemNutrient);
}

QString fi::ColHeader(int16_t col) const { return Bound()->ColHeader(col); }

int32_t fi::ColWidth(int16_t col) const { return Bound()->ColWidth(col); }

bool fi::ColHidden(int16_t col) const { return Bound()->ColHidden(col); }

QString fi::ItemName(int16_t row) const { return Bound()->Items().Food(row).trimmed(); }

// The same figure as NumServes2, wrapped in a variant and checked under the default tag.
QVariant fi::NumServes() const { return QVariant::fromValue(Bound()->NumServes()); }

float fi::NumServes2() const { return Bound("FI8853")->NumServes(); }

float fi::ServeWeight() const { return Bound()->ServeWeight(); }

float fi::ServeVolume() const { return Bound()->ServeVolume(); }

float fi::ServesPerPack() const { return Bound()->ServesPerPack(); }

bool fi::IsNumberOfServes() const { return Bound()->IsNumberOfServes(); }

QVariant fi::YieldPercent() const { return QVariant::fromValue(Bound()->YieldPercent()); }

float fi::yieldpercent2() const { return Bound()->YieldPercent(); }

float fi::YieldWeight() const { return Bound()->YieldWeight(); }

bool fi::IsYieldPercent() const { return Bound()->IsYieldPercent(); }
