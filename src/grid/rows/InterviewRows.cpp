/*
 * Keeps the progress of a recall interview in the status cells of the food rows and derives its
 * questions from it. Row 0 holds the pass and the other rows their flag bits; in both, the sign is
 * a fact of its own. The setters write only during an interview, while the getters read the cells
 * anew each time. A meal runs from the row that names it down to the next such row, and the
 * prompts are built on that. The helpers at the end turn typed times into a common form and into
 * hours to compare.
 */
#include "grid/rows/InterviewRows.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewProbes.h"

#include <QRegularExpression>

#include <cstdlib>
#include <utility>

namespace {

using GlobalX::SameText;
constexpr int32_t kStatusCol = FoodItemsModel::kStatusCol;

struct MealHour {
    const char16_t* words;
    float hour;
};
// Hours of the named meals; the whole trimmed text must be one of the words.
const MealHour kMealHours[] = {
    {u"breakfast;bfast;br;b", 8},
    {u"mid morning;mm;morning tea;mid-morning;morning-tea", 10},
    {u"lunch;L;LU", 12},
    {u"mid afternoon;ma;afternoon tea;mid-afternoon;afternoon-tea", 15},
    {u"Dinner;D;Tea;T", 18},
    {u"Supper;S;SU", 20},
    {u"midnight", 24},
};
// Later than the table's last hour, 24, so a meal that cannot be read sorts to the end.
constexpr float kUnknownHour = 99;

// An optional sign and a decimal number; times use the full stop.
bool ReadDecimal(const QString& text, double& value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch())
        return false;
    value = text.toDouble();
    return true;
}

// "0.00", or "0" when the minutes are nought.
QString FormatHour(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text.endsWith(QStringLiteral(".00")))
        text = QString::number(value, 'f', 0);
    return text;
}

QString ReplaceUntilSettled(QString text)
{
    // The blank before "a" or "p" goes before the other blanks become commas, so "7 am 12 pm"
    // gives "7am,12pm".
    static const std::pair<QString, QString> kRules[] = {
        {QStringLiteral(" a"), QStringLiteral("a")}, {QStringLiteral(" p"), QStringLiteral("p")},
        {QStringLiteral(";"), QStringLiteral(",")},  {QStringLiteral(" "), QStringLiteral(",")},
        {QStringLiteral(",,"), QStringLiteral(",")}};
    // One round may not do: ";;;" is ",," after the first and "," after the second.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [from, to] : kRules) {
            const QString before = text;
            text.replace(from, to, Qt::CaseInsensitive);
            changed = changed || text != before;
        }
    }
    return text;
}

}  // namespace

InterviewRows::InterviewRows(FoodItemsModel& rows, std::function<bool()> inInterview)
    : mRows(rows), mInInterview(std::move(inInterview))
{
}

bool InterviewRows::IsPassCode(int32_t pass)
{
    // A single bit shares nothing with the number below it: 8 & 7 is 0, while 12 & 11 is 8.
    return pass >= kPassQuickList && pass <= kPassFinished && (pass & (pass - 1)) == 0;
}

// ---- The pass ----------------------------------------------------------------------------------

int32_t InterviewRows::SignedPass() const
{
    const QString text = mRows.Text(0, kStatusCol);
    if (!VariantConvert::IsNumeric(text))
        return 1;
    const int32_t pass = VariantConvert::ToInteger(text);
    // Never 0, so the sign, positive at the start of a pass, can always be read; an empty or zero
    // cell counts as the start of pass 1.
    return pass == 0 ? 1 : pass;
}

void InterviewRows::SetSignedPass(int32_t pass)
{
    if (InInterview())
        mRows.SetText(0, kStatusCol, QString::number(pass));
}

int32_t InterviewRows::Pass() const { return std::abs(SignedPass()); }

bool InterviewRows::IsPassStart() const { return SignedPass() > 0; }

// Changes the sign and not the pass: pass 8 becomes -8 with start false, and a second such call
// writes nothing.
void InterviewRows::SetPassStart(bool start)
{
    const int32_t pass = SignedPass();
    if (start && pass <= 0)
        SetSignedPass(std::abs(pass));
    else if (!start && pass > 0)
        SetSignedPass(-std::abs(pass));
}

int32_t InterviewRows::PassEntryColumn() const
{
    switch (Pass()) {
    case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256:
    // The time introduction puts the cursor on the Description column too.
    case 512:
    case 8192: case 16384:
        return FoodItemsModel::kDescriptionCol;
    case 1024: case 2048: case 4096:
        return -1;
    default:
        WER::FatalError(QStringLiteral("FIA8934837"), true);
        return -1;
    }
}

// ---- A row's flags -----------------------------------------------------------------------------

int32_t InterviewRows::FlagsRaw(int32_t row) const
{
    WER::Assert(row >= 0 && row < mRows.RowCount(), QStringLiteral("fia873827387"));
    // Row 0's cell holds the pass, which must not be read as flags.
    if (row == 0)
        return 0;
    const QString text = mRows.Text(row, kStatusCol);
    if (!VariantConvert::IsNumeric(text))
        return 0;
    return VariantConvert::ToLong(text);
}

void InterviewRows::SetFlagsRaw(int32_t row, int32_t value)
{
    WER::Assert(row > 0 && row < mRows.RowCount(), QStringLiteral("FIA78378343"));
    if (InInterview())
        mRows.SetText(row, kStatusCol, QString::number(value));
}

int32_t InterviewRows::Flags(int32_t row) const
{
    WER::Assert(row > 0 && row < mRows.RowCount(), QStringLiteral("fia82387387"));
    return std::abs(FlagsRaw(row));
}

void InterviewRows::SetFlags(int32_t row, int32_t flags)
{
    WER::Assert(row > 0 && row < mRows.RowCount(), QStringLiteral("FIA87232837"));
    SetFlagsRaw(row, flags);
}

// Each bit of the mask has to be set. Row 0 answers false before Flags would assert.
bool InterviewRows::IsFlagSet(int32_t row, int32_t mask) const { return row > 0 && (Flags(row) & mask) == mask; }

// Works on the flags without their sign, so the row ends up positive: -514 with 512 taken off is
// stored as 2, and the next question starts in its first form.
void InterviewRows::SetFlag(int32_t row, int32_t mask, bool on)
{
    const int32_t flags = Flags(row);
    SetFlags(row, on ? flags | mask : flags & ~mask);
}

// Zero has no sign, so a row without flags cannot be marked for the again form.
void InterviewRows::SetFlagSign(int32_t row, bool positive)
{
    const int32_t flags = Flags(row);
    SetFlagsRaw(row, positive ? flags : -flags);
}

bool InterviewRows::IsTimeConfirmed(int32_t row) const { return !IsFlagSet(row, kStatusTimeUnconfirmed); }

void InterviewRows::SetTimeConfirmed(int32_t row, bool confirmed)
{
    // The sign tells which form of the question is due, so it is put aside here and given back
    // below; SetFlag would lose it.
    const bool negative = FlagsRaw(row) < 0;
    int32_t flags = Flags(row);
    flags = confirmed ? flags & ~kStatusTimeUnconfirmed : flags | kStatusTimeUnconfirmed;
    SetFlagsRaw(row, negative ? -flags : flags);
}

bool InterviewRows::AllTimesConfirmed() const
{
    for (int32_t row = 1; row < mRows.RowCount(); ++row)
        if (IsFlagSet(row, kStatusTimeUnconfirmed) && (!mRows.QuickCode(row).isEmpty() || !mRows.Meal(row).isEmpty()))
            return false;
    return true;
}

void InterviewRows::CheckMealStartRow(int32_t row) const
{
    WER::Assert(row > 0 && row < mRows.RowCount() && !mRows.Meal(row).isEmpty(), QStringLiteral("FIA87382738"));
}

// The bit means still to be asked, so it is read and written inverted; a meal row without flags
// counts as asked. The meal review probe works the same way.
bool InterviewRows::HasAskedBetweenMealProbe(int32_t row) const
{
    CheckMealStartRow(row);
    return !IsFlagSet(row, kStatusBeforeMeal);
}

void InterviewRows::SetHasAskedBetweenMealProbe(int32_t row, bool asked)
{
    CheckMealStartRow(row);
    SetFlag(row, kStatusBeforeMeal, !asked);
}

bool InterviewRows::HasAskedMealReviewProbe(int32_t row) const
{
    CheckMealStartRow(row);
    return !IsFlagSet(row, kStatusMealReview);
}

void InterviewRows::SetHasAskedMealReviewProbe(int32_t row, bool asked)
{
    CheckMealStartRow(row);
    SetFlag(row, kStatusMealReview, !asked);
}

// ---- The probes of a food row ------------------------------------------------------------------

bool InterviewRows::HasPendingProbes(int32_t row) const
{
    // Meal rows are left out because their bits can stand for the meal's own prompts, and the time
    // bit because it is no question about a food.
    return !mRows.QuickCode(row).isEmpty() && mRows.Meal(row).isEmpty() &&
           (Flags(row) & ~kStatusTimeUnconfirmed) != 0;
}

int32_t InterviewRows::DropStrayProbeBits(int32_t row)
{
    const int32_t flags = Flags(row);
    const int32_t pending = flags & ~kStatusTimeUnconfirmed;
    const int32_t probe = InterviewProbes::NextPending(pending);
    // Clears only when no known question is left; beside a known one, stray bits stay until it is
    // done. The time bit is kept.
    if (pending != 0 && probe == 0) {
        DebugMod::WriteLog(QStringLiteral("Warning: row ") + QString::number(row) +
                               QStringLiteral(" of the interview held the flags ") + QString::number(flags) +
                               QStringLiteral(", which name no question of a food; they were cleared."),
                           false, true);
        SetFlags(row, flags & kStatusTimeUnconfirmed);
    }
    return probe;
}

// Positive is the first form and negative the again form; a row without flags gives false as well.
bool InterviewRows::IsProbeFirstForm(int32_t row) const { return FlagsRaw(row) > 0; }

int32_t InterviewRows::ParentFoodRow(int32_t row) const
{
    if (!mRows.QuickCode(row).isEmpty() && !mRows.IsAdditionOrIngredient(row))
        return row;
    int32_t r = row - 1;
    // Climbs over additions and ingredients but not past a row that names a meal, so that no food
    // of an earlier meal is taken. With a food in row 4 and its additions in 5 and 6, row 6 leads
    // to 4.
    while (r > 0 && mRows.IsAdditionOrIngredient(r) && mRows.Meal(r).isEmpty())
        --r;
    if (r > 0 && (!mRows.QuickCode(r).isEmpty() || !mRows.Food(r).isEmpty()))
        return r;
    return -1;
}

int32_t InterviewRows::ParentFoodProbe(int32_t row) const
{
    const int32_t parent = ParentFoodRow(row);
    return parent == -1 ? 0 : InterviewProbes::NextPending(Flags(parent));
}

// ---- Meals -------------------------------------------------------------------------------------

QStringList InterviewRows::MealFoodCodes(int32_t mealRow) const
{
    CheckMealStartRow(mealRow);
    QStringList codes;
    // Starts below the row that names the meal and ends at the next meal; additions and
    // ingredients do not count as foods of their own.
    for (int32_t row = mealRow + 1; row < mRows.RowCount() && mRows.Meal(row).isEmpty(); ++row)
        if (!mRows.QuickCode(row).isEmpty() && !mRows.IsAdditionOrIngredient(row))
            codes.append(mRows.QuickCode(row));
    return codes;
}

int32_t InterviewRows::CountMealFoods(int32_t mealRow) const
{
    return static_cast<int32_t>(MealFoodCodes(mealRow).size());
}

// Read to the respondent: each quick code's words as words.
QString InterviewRows::MealFoodList(int32_t mealRow) const
{
    QStringList words = MealFoodCodes(mealRow);
    for (QString& code : words)
        code = GlobalX::SpokenWords(code);
    return JoinAnd(words);
}

bool InterviewRows::FirstUnconfirmedTimeRow(int32_t& row) const
{
    const int32_t used = mRows.UsedRowCount();
    for (int32_t r = 1; r < used; ++r) {
        if ((!mRows.Meal(r).isEmpty() || !mRows.QuickCode(r).isEmpty()) && !IsTimeConfirmed(r)) {
            row = r;
            return true;
        }
    }
    row = -1;
    return false;
}

bool InterviewRows::NextRowIsIngredient(int32_t row) const
{
    const int32_t used = mRows.UsedRowCount();
    int32_t r = row + 1;
    while (r < used && mRows.IsBlank(r) && mRows.Meal(r).isEmpty())
        ++r;
    return r < used && mRows.Meal(r).isEmpty() && mRows.IsIngredient(r);
}

bool InterviewRows::MealsInTimeOrder() const
{
    // Below hour 0, so a first meal at midnight passes.
    float previousTime = -1;
    QString previousMeal;
    const int32_t used = mRows.UsedRowCount();
    for (int32_t row = 1; row < used; ++row) {
        const QString meal = mRows.Meal(row);
        if (meal.isEmpty())
            continue;
        const float time = MealTimeValue(meal);
        if (time < previousTime)
            return false;
        // The same time may stand twice under different texts, as "lunch" and then "12 pm", but
        // not under the same one.
        if (meal.compare(previousMeal, Qt::CaseInsensitive) == 0 && time == previousTime)
            return false;
        previousMeal = meal;
        previousTime = time;
    }
    return true;
}

bool InterviewRows::MealNeedsBetweenMealPrompt(int32_t row) const
{
    if (row < 1 || row > mRows.RowCount() - 1 || mRows.Meal(row).isEmpty() || !IsFlagSet(row, kStatusBeforeMeal))
        return false;
    // A meal of one food between two others is not asked about by itself; BetweenMealPrompt takes
    // it into the question of a later meal.
    return CountMealFoods(row) >= 2 || mRows.MealStartAtOrAbove(row - 1) == -1 || mRows.NextMealStart(row + 1) == -1;
}

int32_t InterviewRows::PreviousPromptedMeal(int32_t row) const
{
    int32_t meal = mRows.MealStartAtOrAbove(row - 1);
    while (meal != -1 && !MealNeedsBetweenMealPrompt(meal))
        meal = mRows.MealStartAtOrAbove(meal - 1);
    return meal;
}

QString InterviewRows::MealItem(int32_t mealRow) const
{
    return MealFoodList(mealRow) + QStringLiteral(" at ") + mRows.Meal(mealRow);
}

QString InterviewRows::BetweenMealPrompt(int32_t row) const
{
    int32_t previous = mRows.MealStartAtOrAbove(row - 1);
    if (previous == -1)
        return QStringLiteral("Did you have anything to eat or drink between midnight and the ") + MealItem(row) +
               QStringLiteral("?");
    // The meals of one food each just above, asked about together.
    QString list;
    int32_t count = 0;
    while (previous != -1) {
        if (mRows.MealStartAtOrAbove(previous - 1) == -1 || CountMealFoods(previous) != 1 ||
            !IsFlagSet(previous, kStatusBeforeMeal))
            break;
        // The walk goes upwards, so each meal is put in front to keep the list in the order of the
        // rows.
        list = list.isEmpty() ? MealItem(previous) : MealItem(previous) + QStringLiteral(" and ") + list;
        ++count;
        previous = mRows.MealStartAtOrAbove(previous - 1);
    }
    if (count > 2)
        list.replace(QStringLiteral(" and "), QStringLiteral(", "));
    // Always a meal here: the loop stops before it would step to -1.
    const QString meal = mRows.Meal(previous);
    if (list.isEmpty())
        return QStringLiteral("Did you have anything to eat or drink between ") + meal + QStringLiteral(" and the ") +
               MealItem(row) + QStringLiteral("?");
    // With milk at 8 am, an apple at 10 am still flagged and soup in this row at 12 pm, it reads
    // "You had milk at 8 am, apple at 10 am. Did you have anything else between 8 am and the soup
    // at 12 pm?"
    return QStringLiteral("You had ") + MealItem(previous) + QStringLiteral(", ") + list +
           QStringLiteral(". Did you have anything else between ") + meal + QStringLiteral(" and the ") +
           MealItem(row) + QStringLiteral("?");
}

// ---- Words and times ---------------------------------------------------------------------------

QString InterviewRows::JoinAnd(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

float InterviewRows::MealTimeValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Looked for before the blanks go, and with its own blank, as NormaliseMealTime writes it.
    const bool afternoon = trimmed.contains(QStringLiteral(" pm"), Qt::CaseInsensitive);
    QString time = trimmed;
    time.remove(QLatin1Char(' '));
    time.replace(QLatin1Char(':'), QLatin1Char('.'));
    double value = 0;
    // Cuts from the end until a number is left: "7:30 pm" is "7.30pm" here, then 7.3, and 19.3
    // once the afternoon is added. A named meal is cut to nothing.
    while (!time.isEmpty() && !ReadDecimal(time, value))
        time.chop(1);
    if (!time.isEmpty()) {
        // Twelve is the odd hour: "12:15 pm" stays 12.15 and "12:15 am" becomes 0.15.
        if (afternoon && value < 12)
            value += 12;
        else if (!afternoon && value >= 12 && value < 13)
            value -= 12;
        return static_cast<float>(value);
    }
    for (const MealHour& meal : kMealHours)
        for (const QString& word : QString::fromUtf16(meal.words).split(QLatin1Char(';')))
            if (SameText(word, trimmed))
                return meal.hour;
    return kUnknownHour;
}

QString InterviewRows::NormaliseMealTime(const QString& text, const QString& mealAbove)
{
    const QString list = ReplaceUntilSettled(text);
    // Several times in one text go back as a comma list, with no am or pm worked out.
    if (list.contains(QLatin1Char(',')))
        return list;
    const QString typed = text.trimmed();
    auto endsWith = [&typed](const char* ending) { return typed.endsWith(QLatin1String(ending), Qt::CaseInsensitive); };
    const bool morningGiven = endsWith("am") || endsWith("a");
    const bool afternoonGiven = endsWith("pm") || endsWith("p");
    QString number = typed;
    if (endsWith("p") || endsWith("a"))
        number.chop(1);
    else if (endsWith("pm") || endsWith("am"))
        number.chop(2);
    number = number.replace(QLatin1Char(':'), QLatin1Char('.')).trimmed();
    double value = 0;
    // Names such as "lunch" and numbers outside 0 to 24 go back as typed.
    if (!ReadDecimal(number, value) || value < 0 || value > 24)
        return text;
    bool afternoon = afternoonGiven;
    // Without am or pm, the hour and the meal above decide. 19.30 becomes 7:30 pm; 12 is am for a
    // first meal and pm after another; 7.30 is pm only when the meal above ends in " PM".
    if (!morningGiven && !afternoonGiven) {
        if (value >= 13) {
            afternoon = true;
            value -= 12;
        } else if (value >= 12) {
            afternoon = !mealAbove.trimmed().isEmpty();
        } else {
            afternoon = mealAbove.endsWith(QStringLiteral(" PM"), Qt::CaseInsensitive);
        }
    }
    QString result = FormatHour(value) + (afternoon ? QStringLiteral(" pm") : QStringLiteral(" am"));
    return result.replace(QLatin1Char('.'), QLatin1Char(':'));
}
