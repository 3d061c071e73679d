/*
 * Searches for quantities by trial: a text is written into a row through mTrials, the analysis is
 * recalculated, and only then is its value per 100 g read. The quantity finder changes one row,
 * either halving a bracket or scanning equal steps. The two best-fit searches recurse from the
 * last row up to row 2, give row 1 the remainder and keep the lowest-scoring shares in mBest.
 * Their start methods reset the shared search state first, since the recursive steps read
 * mPercents and mBestScore as earlier steps left them. Trials stay in the document unless a method
 * writes something else back.
 */
#include "grid/calculation/QuantitySolver.h"

#include "core/GlobalX.h"
#include "nutrition/CalcFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kUnknownValues = QStringLiteral("Unable to calculate results: one or more values is unknown.");
// A candidate with an unknown value is never preferred to one without.
constexpr float kUnknownTerm = 100000.0f;
// Steps of the best-fit search narrower than this end it.
constexpr float kNarrowestStep = 0.01f;

// The pattern rounds only what the document sees; mPercents keeps the full share. With "0.00" a
// share of 33.3333 is tried as "33.33%".
QString Percent(float value, const char* pattern)
{
    return CalcFunctions::FormatValue(value, QString(), QString::fromLatin1(pattern), -1) + QLatin1Char('%');
}

}  // namespace

QString QuantitySolver::QuantityText(float quantity, const QString& unit)
{
    auto general = [](float v) { return CalcFunctions::FormatValue(v, QString(), QString(), -1); };
    // 1500 g is written "1.5 kg", while exactly 1000 g stays "1000g". Other units are never
    // converted.
    if (unit == QStringLiteral("g") && CalcFunctions::IsGreater(quantity, 1000.0f))
        return general(CalcFunctions::DivideValues(quantity, 1000.0f)) + QStringLiteral(" kg");
    return general(quantity) + unit;
}

// ---- The quantity finder ------------------------------------------------------------------------

QuantitySolver::Point QuantitySolver::TryQuantity(int32_t nutid, int32_t row, float quantity, const QString& unit)
{
    // The row is left at the tried quantity, so whoever calls this answers for restoring it.
    mTrials.SetQuantity(row, QuantityText(quantity, unit));
    mTrials.Recalculate();
    return {quantity, mTrials.ValuePer100g(nutid)};
}

bool QuantitySolver::FindQuantity(int32_t nutid, float target, int32_t row)
{
    using CalcFunctions::IsUnknown;
    // Has to be read before the first trial overwrites the row; it is what a failed search puts
    // back.
    const QString former = mTrials.Quantity(row);
    const QString unit = mTrials.IsPercentRecipe() ? QStringLiteral("%") : QStringLiteral("g");
    // The low trial must come before the high end is worked out: with the row at 0, AnalysisWeight
    // covers the other rows only. If those weigh 300 g, the high end is 3000 g.
    const Point low = TryQuantity(nutid, row, 0.0f, unit);
    // Up to the first row's share of a percentage recipe, else ten times the rest of the document.
    const float highQuantity = unit == QStringLiteral("%") ? mTrials.FirstRowWeight()
                                                             : CalcFunctions::MultiplyValues(mTrials.AnalysisWeight(), 10.0f);
    // The value starts as unknown so that an unknown end quantity is never written into the row
    // and still stops the search below.
    Point high{highQuantity, CalcFunctions::kUnknown};
    if (!IsUnknown(highQuantity))
        high = TryQuantity(nutid, row, highQuantity, unit);
    // An end without a value gives no bracket, so the halving is not begun and the former quantity
    // returns.
    const bool searchable =
        !IsUnknown(low.value) && !IsUnknown(high.quantity) && !IsUnknown(high.value) && !IsUnknown(target);
    const bool success = searchable && SolveQuantity(nutid, target, row, low, high, unit);
    mTrials.Status(QString());
    if (!success) {
        mTrials.SetQuantity(row, former);
        mTrials.Recalculate();
    }
    return success;
}

// Each step hands the next the end whose value lies below (or at) the target as its low end,
// so values that fall as the row grows are found as well as values that rise.
bool QuantitySolver::SolveQuantity(int32_t nutid, float target, int32_t row, Point low, Point high,
                                   const QString& unit)
{
    using CalcFunctions::IsUnknown;
    const QString targetText = CalcFunctions::FormatValueDP(target, QStringLiteral("?"), 2, -1);
    for (int32_t halving = 0; halving < kMaxHalvings; ++halving) {
        // A bracket of 0 to 3000 g tries 1500 g first. The ends may stand in either order of
        // quantity, as the middle is the same.
        const float middle = CalcFunctions::DivideValues(CalcFunctions::AddValues(low.quantity, high.quantity), 2.0f);
        // A value that moves in steps, or not at all, can leave the bracket too narrow to halve.
        if (middle == low.quantity || middle == high.quantity)
            return false;
        const Point mid = TryQuantity(nutid, row, middle, unit);
        const QString valueText = CalcFunctions::FormatValueDP(mid.value, QStringLiteral("?"), 2, -1);
        mTrials.Status(QStringLiteral("Solving: ") + valueText + QStringLiteral(" --> ") + targetText +
                       QStringLiteral(" [") + mTrials.Quantity(row) + QLatin1Char(']'));
        // The ends were known at the start, but a middle trial with an unknown value can have
        // become one of them in the step before.
        if (IsUnknown(low.quantity) || IsUnknown(low.value) || IsUnknown(high.quantity) || IsUnknown(high.value) ||
            IsUnknown(target)) {
            GlobalX::ShowInfo(kUnknownValues);
            return false;
        }
        // Compared as text, so 12.341 meets a target of 12.344: both read "12.34". The unknown
        // test has to come first, because an unknown value and an unknown target would both read
        // "?".
        if (valueText == targetText)
            return true;
        // Values rise from low to high here. When both ends lie below the target there is no
        // crossing to close in on.
        if (low.value < target) {
            if (high.value < target)
                return false;
            if (mid.value < target)
                low = mid;
            else
                high = mid;
        } else {
            if (low.value == target)
                return true;
            if (high.value > target)
                return false;
            // Values fall as the row grows. Say 0 g gives 20, 100 g gives 5 and the target is 10.
            // If 50 g gives 12, the search goes on between 100 g as low and 50 g as high; if it
            // gives 8, between 50 g as low and 0 g as high. Either way the next step takes the
            // rising branch.
            if (mid.value > target) {
                low = high;
                high = mid;
            } else {
                high = low;
                low = mid;
            }
        }
    }
    return false;
}

bool QuantitySolver::ScanQuantity(int32_t nutid, float target, int32_t row, float start, float end, int32_t steps,
                                  const QString& unit)
{
    const QString targetText = CalcFunctions::FormatValueDP(target, QStringLiteral("?"), 2, -1);
    // The lower limit of 1 avoids dividing by zero when steps is 0; the loop then tries start
    // alone.
    const float step = (end - start) / static_cast<float>(std::max(steps, 1));
    QString previous;
    QString nearest;
    float nearestDistance = -1.0f;
    // Both ends are tried: 4 steps from 0 to 100 make five trials, at 0, 25, 50, 75 and 100.
    for (int32_t i = 0; i <= steps; ++i) {
        const QString text =
            CalcFunctions::FormatValue(start + step * static_cast<float>(i), QString(), QStringLiteral("0.000"), -1) +
            unit;
        // The step is constant, so a text that repeats shows it is too small for three decimals.
        // With start equal to end the scan stops after one trial.
        if (text == previous)
            break;
        previous = text;
        mTrials.SetQuantity(row, text);
        mTrials.Recalculate();
        const float value = mTrials.ValuePer100g(nutid);
        const QString valueText = CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 2, -1);
        mTrials.Status(QStringLiteral("Finding solution: ") + valueText + QStringLiteral(" --> ") + targetText +
                       QStringLiteral(" [") + text + QLatin1Char(']'));
        if (valueText == targetText)
            return true;
        // An unknown has no distance to rank, so this quantity cannot become the nearest.
        if (CalcFunctions::IsUnknown(value) || CalcFunctions::IsUnknown(target))
            continue;
        const float distance = std::abs(value - target);
        // A negative distance marks that nothing is ranked yet. Of two equally near quantities the
        // earlier one stays.
        if (nearestDistance < 0.0f || distance < nearestDistance) {
            nearestDistance = distance;
            nearest = text;
        }
    }
    // The row holds the last text tried, so the nearest has to be written again. When no trial
    // could be ranked, the last text stays.
    if (!nearest.isEmpty()) {
        mTrials.SetQuantity(row, nearest);
        mTrials.Recalculate();
    }
    return false;
}

// ---- Best-fit building blocks -----------------------------------------------------------------------

float QuantitySolver::FitScore(const Targets& targets, StatusSet& status) const
{
    float score = 0.0f;
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        const float t = it.value();
        const float v = mTrials.ValuePer100g(it.key());
        QString state = QStringLiteral("0");
        if (CalcFunctions::IsUnknown(v) || CalcFunctions::IsUnknown(t)) {
            // The state stays "0", so an unknown value weighs on the score but never makes
            // TargetsBracketed refuse an interval.
            score += kUnknownTerm;
        } else {
            // A miss counts by its ratio in either direction: for a target of 10, values of 20 and
            // of 5 both add 1.
            if (v > t)
                score += t == 0.0f ? -1.0f : v / t - 1.0f;
            else if (v < t)
                score += v == 0.0f ? -1.0f : t / v - 1.0f;
            // A target of 0 is missed from above by any amount.
            const float ratio = t == 0.0f ? (v > 0.0f ? 2.0f : 1.0f) : v / t;
            // For a target of 10, a value of 11.5 is "1", 8.5 is "-1" and 10.5 stays "0".
            if (ratio > 1.1f)
                state = QStringLiteral("1");
            else if (ratio < 0.9f)
                state = QStringLiteral("-1");
        }
        status.insert(it.key(), state);
    }
    return score;
}

bool QuantitySolver::TargetsBracketed(const StatusSet& a, const StatusSet& b)
{
    // One nutrient that reads "1" in both sets, or "-1" in both, is enough to refuse. "1" against
    // "-1" passes, and so does "0" against anything.
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (it.value() != QStringLiteral("0") && b.value(it.key()) == it.value())
            return false;
    return true;
}

bool QuantitySolver::IsWithinOnePercent(const Targets& targets) const
{
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        const float t = it.value();
        const float v = mTrials.ValuePer100g(it.key());
        // Unknown on both sides counts as met, unknown on one side only as missed.
        if (CalcFunctions::IsUnknown(v) && CalcFunctions::IsUnknown(t))
            continue;
        // A target of 50 accepts about 49.5 to 50.5, while a target of 0 accepts only 0.
        if (CalcFunctions::IsUnknown(v) || CalcFunctions::IsUnknown(t) || v < 0.99f * t || v > 1.01f * t)
            return false;
    }
    return true;
}

float QuantitySolver::RemainingPercent(int32_t first, const std::vector<float>& percents)
{
    float sum = 0.0f;
    // With shares of 20 for row 2 and 10 for row 3, first = 2 leaves 70 for row 1. A first beyond
    // the last row sums nothing and gives 100, which is what the last row's own limit relies on.
    for (size_t row = static_cast<size_t>(std::max(first, 1)); row < percents.size(); ++row)
        sum += percents[row];
    return 100.0f - sum;
}

// ---- The best-fit search ---------------------------------------------------------------------------------

std::vector<float> QuantitySolver::StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                                const Targets& targets)
{
    const size_t n = lower.size();
    mTargets = targets;
    // Element 0 is a filler so that row numbers index the bounds and shares directly.
    mLower.assign(1, 0.0f);
    mLower.insert(mLower.end(), lower.begin(), lower.end());
    mUpper.assign(1, 0.0f);
    mUpper.insert(mUpper.end(), upper.begin(), upper.end());
    // Rows without an upper bound get 100, and bounds beyond the last row are dropped.
    mUpper.resize(n + 1, 100.0f);
    mPercents.assign(n + 1, 0.0f);
    mBest.clear();
    mBestScore = 0.0f;
    mHasBest = false;
    // A single row is the whole recipe.
    if (n < 2)
        return std::vector<float>(n, 100.0f);
    BestFitPercents(static_cast<int32_t>(n));
    // No candidate was scored when a row above the second had no room for its steps. With three
    // rows and a lower bound of 50 for row 3, its highest share is 33.33, so the search ends
    // before row 2 is reached.
    if (!mHasBest)
        return {};
    return std::vector<float>(mBest.begin() + 1, mBest.end());
}

bool QuantitySolver::TryRow2(float percent, const char* pattern, StatusSet& status)
{
    mTrials.SetQuantity(2, Percent(percent, pattern));
    mPercents[2] = percent;
    // Row 2's share must already be stored, as the remainder is taken over rows 2 to the last.
    mPercents[1] = RemainingPercent(2, mPercents);
    mTrials.SetQuantity(1, Percent(mPercents[1], pattern));
    mTrials.Recalculate();
    const float score = FitScore(mTargets, status);
    // A new best answers False even when it lies within 1 %, so the search goes on for a better
    // one; only a candidate that brings no improvement can end the level.
    if (!mHasBest || score < mBestScore) {
        mHasBest = true;
        mBestScore = score;
        mBest = mPercents;
        return false;
    }
    return IsWithinOnePercent(mTargets);
}

void QuantitySolver::BestFitPercents(int32_t row)
{
    const int32_t n = static_cast<int32_t>(mPercents.size()) - 1;
    float start = mLower[static_cast<size_t>(row)];
    // A row never gets less than the row after it, which keeps the shares in descending order.
    if (row < n)
        start = std::max(start, mPercents[static_cast<size_t>(row + 1)]);
    // Rows 1 to this one share what is left and none may be smaller than this one, so an equal
    // split is its highest share. With 10 % in row 3, row 2 runs from 10 to 45 in steps of 8.75.
    float end = RemainingPercent(row + 1, mPercents) / static_cast<float>(row);
    end = std::min(end, mUpper[static_cast<size_t>(row)]);
    const float step = (end - start) / 4.0f;

    StatusSet atEnd;
    // Only row 2 completes a recipe that can be scored, so its two ends are tried first; when they
    // miss a target on the same side, the shares between are skipped.
    if (row == 2) {
        StatusSet atStart;
        if (TryRow2(start, "0.00", atStart) || TryRow2(end, "0.00", atEnd))
            return;
        if (!TargetsBracketed(atStart, atEnd))
            return;
    }
    // This also keeps the loop below from running forever on a step of 0.
    if (step < kNarrowestStep)
        return;
    for (float x = row == 2 ? start + step : start; x <= end; x += step) {
        mTrials.SetQuantity(row, Percent(x, "0.0000"));
        // Has to be stored before the recursion, which reads it as the next row's lowest share and
        // takes it off the remainder.
        mPercents[static_cast<size_t>(row)] = x;
        const double best = mHasBest ? mBestScore : -1.0;
        mTrials.Status(QStringLiteral(" best=") + QStringLiteral("%1").arg(best, 6, 'f', 3, QLatin1Char('0')));
        if (row >= 3) {
            BestFitPercents(row - 1);
            continue;
        }
        StatusSet candidate;
        // Once a share and the upper end miss a target on the same side, the shares still between
        // them are not tried.
        if (TryRow2(x, "0.0000", candidate) || !TargetsBracketed(candidate, atEnd))
            return;
    }
}

// ---- The depth-first best fit ------------------------------------------------------------------------

std::vector<float> QuantitySolver::StartBestFitBisect(int32_t rows, const Targets& targets, float tolerance)
{
    const size_t n = static_cast<size_t>(std::max(rows, 0));
    mTargets = targets;
    mPercents.assign(n + 1, 0.0f);
    mBest.clear();
    mBestScore = 0.0f;
    mHasBest = false;
    // Halving below the narrowest step a share is written with gains nothing.
    mTolerance = std::max(tolerance, kNarrowestStep);
    // One row gives a single share of 100, and zero or fewer rows give an empty result.
    if (n < 2)
        return std::vector<float>(n, 100.0f);
    StatusSet status;
    BestFitRow(static_cast<int32_t>(n), status);
    if (mBest.empty())
        return {};
    return std::vector<float>(mBest.begin() + 1, mBest.end());
}

bool QuantitySolver::BestFitRow(int32_t row, StatusSet& status)
{
    const int32_t n = static_cast<int32_t>(mPercents.size()) - 1;
    // The last row may fall to 0; the others start at the share of the row after them. With three
    // rows, row 3 runs from 0 to 33.33, and at 33.33 row 2 has no interval left and gets a single
    // try.
    const float low = row < n ? mPercents[static_cast<size_t>(row + 1)] : 0.0f;
    const float high = RemainingPercent(row + 1, mPercents) / static_cast<float>(row);
    StatusSet lowStatus;
    if (TryRowPercent(row, low, lowStatus))
        return true;
    status = lowStatus;
    if (high - low < kNarrowestStep)
        return false;
    StatusSet highStatus;
    if (TryRowPercent(row, high, highStatus))
        return true;
    // The caller is handed the status of this row's highest share, or of the lowest when the
    // interval is too narrow; the halving below does not change it. The row after this one is
    // bracketed by that status.
    status = highStatus;
    return BestFitBisect(row, low, lowStatus, high, highStatus);
}

bool QuantitySolver::TryRowPercent(int32_t row, float percent, StatusSet& status)
{
    mTrials.SetQuantity(row, Percent(percent, "0.00"));
    mPercents[static_cast<size_t>(row)] = percent;
    // A share for row 3 or later cannot be scored alone, so the rows before it are searched with
    // this share held fixed.
    if (row >= 3)
        return BestFitRow(row - 1, status);
    mPercents[1] = RemainingPercent(2, mPercents);
    mTrials.SetQuantity(1, Percent(mPercents[1], "0.00"));
    mTrials.Recalculate();
    const float score = FitScore(mTargets, status);
    if (!mHasBest || score < mBestScore) {
        mHasBest = true;
        mBestScore = score;
        mBest = mPercents;
        return false;
    }
    if (!IsWithinOnePercent(mTargets))
        return false;
    // The answer replaces the better-scoring shares kept so far, so that mBest agrees with what
    // the rows now hold.
    mBest = mPercents;
    return true;
}

bool QuantitySolver::BestFitBisect(int32_t row, float low, const StatusSet& lowStatus, float high,
                                   const StatusSet& highStatus)
{
    // The tolerance is at least 0.01, which bounds the recursion. With a tolerance of 1, an
    // interval 1.5625 wide is halved once more and one of 0.78125 is left.
    if (high - low < mTolerance || !TargetsBracketed(lowStatus, highStatus))
        return false;
    const float middle = (low + high) / 2.0f;
    StatusSet middleStatus;
    if (TryRowPercent(row, middle, middleStatus))
        return true;
    // The lower half is searched to its end first; a True from it skips the upper half and passes
    // up through all the levels.
    return BestFitBisect(row, low, lowStatus, middle, middleStatus) ||
           BestFitBisect(row, middle, middleStatus, high, highStatus);
}
