// The state a recall interview keeps in the grid's rows: each row's flags
// in its cell of column 2, a signed number whose magnitude holds the flag
// bits and whose sign tells a food row which form its current probe takes.
// The pass itself lives in the header row's cell of the same column
// (FooditemsArraySettings.cpp). Outside an interview nothing here writes.

#include "grid/FooditemsArray.h"

#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/Server.h"

#include <cstdlib>

bool FooditemsArray::IsPassCode(int32_t pass)
{
    return pass >= kPassQuickList && pass <= kPassFinished && (pass & (pass - 1)) == 0;
}

// ---- The row's stored value --------------------------------------------------------------------

int32_t FooditemsArray::RowInterviewFlagsRaw(int32_t row) const
{
    WER::Assert(row >= 0 && row < RowCount(), QStringLiteral("fia873827387"));
    if (row == 0)
        return 0;
    const QString text = Cell(row, kStatusCol);
    if (!VariantConvert::IsNumeric(text))
        return 0;
    return VariantConvert::ToLong(text);
}

void FooditemsArray::SetRowInterviewFlagsRaw(int32_t row, int32_t value)
{
    WER::Assert(row > 0 && row < RowCount(), QStringLiteral("FIA78378343"));
    if (InInterviewMode())
        SetCell(row, kStatusCol, QString::number(value));
}

int32_t FooditemsArray::RowInterviewFlags(int32_t row) const
{
    WER::Assert(row > 0 && row < RowCount(), QStringLiteral("fia82387387"));
    return std::abs(RowInterviewFlagsRaw(row));
}

void FooditemsArray::SetRowInterviewFlags(int32_t row, int32_t flags)
{
    WER::Assert(row > 0 && row < RowCount(), QStringLiteral("FIA87232837"));
    SetRowInterviewFlagsRaw(row, flags);
}

bool FooditemsArray::IsRowFlagSet(int32_t row, int32_t mask) const
{
    return row > 0 && (RowInterviewFlags(row) & mask) == mask;
}

void FooditemsArray::SetRowFlag(int32_t row, int32_t mask, bool on)
{
    const int32_t flags = RowInterviewFlags(row);
    SetRowInterviewFlags(row, on ? flags | mask : flags & ~mask);
}

void FooditemsArray::SetRowFlagSign(int32_t row, bool positive)
{
    const int32_t flags = RowInterviewFlags(row);
    SetRowInterviewFlagsRaw(row, positive ? flags : -flags);
}

// ---- Times -------------------------------------------------------------------------------------

bool FooditemsArray::IsTimeConfirmed(int32_t row) const { return !IsRowFlagSet(row, kStatusTimeUnconfirmed); }

void FooditemsArray::SetTimeConfirmed(int32_t row, bool confirmed)
{
    const bool negative = RowInterviewFlagsRaw(row) < 0;
    int32_t flags = RowInterviewFlags(row);
    flags = confirmed ? flags & ~kStatusTimeUnconfirmed : flags | kStatusTimeUnconfirmed;
    SetRowInterviewFlagsRaw(row, negative ? -flags : flags);
}

bool FooditemsArray::AllTimesConfirmed() const
{
    for (int32_t row = 1; row < RowCount(); ++row)
        if (IsRowFlagSet(row, kStatusTimeUnconfirmed) && (!RaverEved(row).isEmpty() || !MealName(row).isEmpty()))
            return false;
    return true;
}

// ---- Meal start rows ---------------------------------------------------------------------------

void FooditemsArray::CheckMealStartRow(int32_t row) const
{
    WER::Assert(row > 0 && row < RowCount() && !MealName(row).isEmpty(), QStringLiteral("FIA87382738"));
}

bool FooditemsArray::HasAskedBetweenMealProbe(int32_t row) const
{
    CheckMealStartRow(row);
    return !IsRowFlagSet(row, kStatusBeforeMeal);
}

void FooditemsArray::SetHasAskedBetweenMealProbe(int32_t row, bool asked)
{
    CheckMealStartRow(row);
    SetRowFlag(row, kStatusBeforeMeal, !asked);
}

bool FooditemsArray::HasAskedMealReviewProbe(int32_t row) const
{
    CheckMealStartRow(row);
    return !IsRowFlagSet(row, kStatusMealReview);
}

void FooditemsArray::SetHasAskedMealReviewProbe(int32_t row, bool asked)
{
    CheckMealStartRow(row);
    SetRowFlag(row, kStatusMealReview, !asked);
}

// ---- Probes of a food row ----------------------------------------------------------------------

bool FooditemsArray::HasPendingProbes(int32_t row) const
{
    return !RaverEved(row).isEmpty() && MealName(row).isEmpty() &&
           (RowInterviewFlags(row) & ~kStatusTimeUnconfirmed) != 0;
}

int32_t FooditemsArray::DropStrayProbeBits(int32_t row)
{
    const int32_t flags = RowInterviewFlags(row);
    const int32_t pending = flags & ~kStatusTimeUnconfirmed;
    const int32_t probe = NextPendingProbe(pending);
    if (pending != 0 && probe == 0) {
        DebugMod::WriteLog(QStringLiteral("Warning: row ") + QString::number(row) +
                               QStringLiteral(" of the interview held the flags ") + QString::number(flags) +
                               QStringLiteral(", which name no question of a food; they were cleared."),
                           false, true);
        SetRowInterviewFlags(row, flags & kStatusTimeUnconfirmed);
    }
    return probe;
}

int32_t FooditemsArray::FoodProbeBits(const QString& foodKey) const
{
    return foodKey.isEmpty() ? 0 : Server::Instance().GetQuestions(foodKey);
}
