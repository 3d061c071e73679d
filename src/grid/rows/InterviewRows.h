#pragma once
// What a recall interview keeps in the food items, with no window: the pass
// in the header row's cell of column 2, each row's flags in the row's cell
// of the same column (a signed number whose magnitude holds the flag bits
// and whose sign tells a food row which form its current probe takes), and
// the questions the interview asks of the rows' meals and foods. Both
// travel with the rows and are saved with the document; outside an
// interview nothing here writes a cell.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class FoodItemsModel;

class InterviewRows
{
public:
    // ---- The passes, 1 to 16384, each twice the one before ----------------------------------
    static constexpr int32_t kPassQuickList = 1;
    static constexpr int32_t kPassTimesIntroduction = 512;
    static constexpr int32_t kPassTimes = 1024;
    static constexpr int32_t kPassDetailIntroduction = 2048;
    static constexpr int32_t kPassDetail = 4096;
    static constexpr int32_t kPassFinalQuestion = 8192;
    static constexpr int32_t kPassFinished = 16384;
    static bool IsPassCode(int32_t pass);

    // ---- A row's flag bits --------------------------------------------------------------------
    static constexpr int32_t kStatusBeforeMeal = 1;
    static constexpr int32_t kStatusMealReview = 2;
    static constexpr int32_t kStatusAfterLastMeal = 4;
    static constexpr int32_t kStatusFoodChosen = 8192;
    static constexpr int32_t kStatusTimeUnconfirmed = 16384;

    // inInterview answers whether the document is an interview: the state
    // is written only while it is.
    InterviewRows(FoodItemsModel& rows, std::function<bool()> inInterview);

    bool InInterview() const { return mInInterview(); }

    // ---- The pass ---------------------------------------------------------------------------
    // The signed pass: its magnitude the pass code, positive while nothing
    // has been entered in the pass (the prompts' opening wording), negative
    // after (their follow-up wording). An empty, zero or non-numeric header
    // cell reads 1.
    int32_t SignedPass() const;
    void SetSignedPass(int32_t pass);
    int32_t Pass() const;
    bool IsPassStart() const;
    void SetPassStart(bool start);
    // The column where the pass takes its entries: the Description, or -1 for any column.
    int32_t PassEntryColumn() const;

    // ---- A row's flags ----------------------------------------------------------------------
    // The row's stored signed value; row 0 reads 0.
    int32_t FlagsRaw(int32_t row) const;
    void SetFlagsRaw(int32_t row, int32_t value);
    // The flag bits (the magnitude); writing stores them positive, so the
    // next probe of a food row comes back to its first form.
    int32_t Flags(int32_t row) const;
    void SetFlags(int32_t row, int32_t flags);
    // False for row 0 or below.
    bool IsFlagSet(int32_t row, int32_t mask) const;
    void SetFlag(int32_t row, int32_t mask, bool on);
    // The sign alone: negative once an answer to the row's current probe was entered.
    void SetFlagSign(int32_t row, bool positive);
    // True for row 0 or below.
    bool IsTimeConfirmed(int32_t row) const;
    // The time bit alone; the sign (the form of the food's current probe) stays.
    void SetTimeConfirmed(int32_t row, bool confirmed);
    bool AllTimesConfirmed() const;
    // The row must be a data row with a meal name.
    void CheckMealStartRow(int32_t row) const;
    bool HasAskedBetweenMealProbe(int32_t row) const;
    void SetHasAskedBetweenMealProbe(int32_t row, bool asked);
    bool HasAskedMealReviewProbe(int32_t row) const;
    void SetHasAskedMealReviewProbe(int32_t row, bool asked);

    // ---- The probes of a food row -----------------------------------------------------------
    // A food row (a quick code, no meal) with a flag other than its time.
    bool HasPendingProbes(int32_t row) const;
    // A food row whose pending bits hold no probe of the probe order (a food
    // source's or another tool's stray bits) loses them, keeping its time,
    // and the log says so. The row's next pending probe; 0 when none.
    int32_t DropStrayProbeBits(int32_t row);
    // The current probe of the row's food is asked in its first form.
    bool IsProbeFirstForm(int32_t row) const;
    // The row when it is a food row, else the food row its ingredient or addition belongs to; -1.
    int32_t ParentFoodRow(int32_t row) const;
    int32_t ParentFoodProbe(int32_t row) const;

    // ---- Meals ------------------------------------------------------------------------------
    // The quick codes of the meal's food rows, in row order.
    QStringList MealFoodCodes(int32_t mealRow) const;
    int32_t CountMealFoods(int32_t mealRow) const;
    // The quick codes of the meal's food rows, as "toast and tea".
    QString MealFoodList(int32_t mealRow) const;
    // The first used row with a meal or a quick code whose time is open; False when none.
    bool FirstUnconfirmedTimeRow(int32_t& row) const;
    bool NextRowIsIngredient(int32_t row) const;
    // The meals, in row order, are in time order and no meal follows itself.
    bool MealsInTimeOrder() const;
    // The meal that starts at the row gets a between-meal question of its own.
    bool MealNeedsBetweenMealPrompt(int32_t row) const;
    int32_t PreviousPromptedMeal(int32_t row) const;
    // The meal's foods and its name: "toast and tea at 7:30 AM".
    QString MealItem(int32_t mealRow) const;
    QString BetweenMealPrompt(int32_t row) const;

    // ---- Words and times --------------------------------------------------------------------
    // "a", "a and b", "a, b and c".
    static QString JoinAnd(const QStringList& items);
    // The hour of a meal's time ("7:30 am", "Lunch"); 99 when it has none.
    static float MealTimeValue(const QString& text);
    // A time typed in the Meal column as the interview writes it ("7:30 am"),
    // afternoon when the meal above is; a list of times stays a list.
    static QString NormaliseMealTime(const QString& text, const QString& mealAbove);

private:
    FoodItemsModel& mRows;
    std::function<bool()> mInInterview;
};
