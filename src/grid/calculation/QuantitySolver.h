#pragma once
// The searches that change a document's quantities until its analysis
// meets targets: the quantity finder, which halves a bracket of quantities
// of one row until the document's value of a nutrient per 100 g reaches a
// target to two decimals, and the best-fit percentages of a percentage
// recipe, which tries shares for its rows and keeps those whose analysis
// lies nearest a set of targets.
//
// The searches see the document only through QuantityTrials: the food-items
// grid is one, a test's model of a document another. Every trial re-resolves
// a row and recalculates the whole analysis, so the number of trials is what
// costs the time; the halving is bounded, whatever the nutrient does.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// What a search may do to the document whose rows it changes.
class QuantityTrials
{
public:
    virtual ~QuantityTrials() = default;
    // The rows of the recipe (1 to RowCount).
    virtual int32_t RowCount() const = 0;
    virtual QString Quantity(int32_t row) const = 0;
    // Writes the quantity text into the row and resolves the row again.
    virtual void SetQuantity(int32_t row, const QString& text) = 0;
    // Recalculates the analysis of every row in the foreground.
    virtual void Recalculate() = 0;
    // The analysis's value of the nutrient per 100 g; unknown without one.
    virtual float ValuePer100g(int32_t nutid) const = 0;
    // The weight of the analysis in grams.
    virtual float AnalysisWeight() const = 0;
    // The weight of the first row's own composition: its share of a percentage recipe.
    virtual float FirstRowWeight() const = 0;
    // Every quantity that is given is a percentage.
    virtual bool IsPercentRecipe() const = 0;
    // Progress for the status line.
    virtual void Status(const QString& text) = 0;
};

class QuantitySolver
{
public:
    // The halvings the finder tries before it gives up.
    static constexpr int32_t kMaxHalvings = 60;
    // Nutrient id to value per 100 g.
    using Targets = QHash<int32_t, float>;
    // Nutrient id to "1" (above 110 % of its target), "-1" (below 90 %) or "0".
    using StatusSet = QHash<int32_t, QString>;

    explicit QuantitySolver(QuantityTrials& trials) : mTrials(trials) {}

    // The text a found or tried quantity is written as: grams up to 1000 ("250g"), kilograms
    // above (" kg"), or a percentage ("12.5%").
    static QString QuantityText(float quantity, const QString& unit);

    // Finds the quantity of the row that brings the nutrient to the target per 100 g; True when
    // found (the row keeps it), False with the row's former quantity back.
    bool FindQuantity(int32_t nutid, float target, int32_t row);

    // The finder by a scan: steps equal steps from start to end, each written with three decimals;
    // True when a value meets the target to two decimals (the row keeps that quantity), False when
    // none does or a step no longer changes the text (the row then keeps the nearest quantity).
    bool ScanQuantity(int32_t nutid, float target, int32_t row, float start, float end, int32_t steps,
                      const QString& unit);

    // ---- Best-fit percentages ----------------------------------------------------------------
    // How far the analysis lies from the targets (0 when it meets them all; every unknown
    // value counts 100000), recording each nutrient's status.
    float FitScore(const Targets& targets, StatusSet& status) const;
    // False when some nutrient misses its target on the same side in both.
    static bool TargetsBracketed(const StatusSet& a, const StatusSet& b);
    // Every target nutrient lies within 1 % of its target.
    bool IsWithinOnePercent(const Targets& targets) const;
    // 100 less the percentages of rows first to the last; percents[0] is unused.
    static float RemainingPercent(int32_t first, const std::vector<float>& percents);
    // Shares for rows 1 to n (n the number of lower bounds; element i is row i + 1) kept in
    // descending order, the first row taking what remains of 100 %; the best of them, while
    // the rows keep the last candidate written.
    std::vector<float> StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                    const Targets& targets);

    // The depth-first form: each row from the last upwards is tried at its lowest and highest
    // share, and the interval between two tries is halved while they bracket the targets and it
    // is at least tolerance wide; a candidate within 1 % of every target that is not better than
    // the best so far ends the search as the answer. Rows 1 to rows.
    std::vector<float> StartBestFitBisect(int32_t rows, const Targets& targets, float tolerance);

private:
    struct Point {
        float quantity;
        float value;
    };
    Point TryQuantity(int32_t nutid, int32_t row, float quantity, const QString& unit);
    bool SolveQuantity(int32_t nutid, float target, int32_t row, Point low, Point high, const QString& unit);
    void BestFitPercents(int32_t row);
    // Writes row 2's share and row 1's remainder, scores the rows; True when the search at this
    // level should end.
    bool TryRow2(float percent, const char* pattern, StatusSet& status);
    // The depth-first form's steps; each answers True when the whole search ends.
    bool BestFitRow(int32_t row, StatusSet& status);
    bool TryRowPercent(int32_t row, float percent, StatusSet& status);
    bool BestFitBisect(int32_t row, float low, const StatusSet& lowStatus, float high, const StatusSet& highStatus);

    QuantityTrials& mTrials;
    // The best-fit search.
    Targets mTargets;
    std::vector<float> mLower;
    std::vector<float> mUpper;
    std::vector<float> mPercents;
    std::vector<float> mBest;
    float mBestScore = 0.0f;
    bool mHasBest = false;
    float mTolerance = 0.0f;
};
