#include "grid/recall/FoodItemsReviewWarnings.h"

#include "db/AccessFunctions.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewNotes.h"
#include "grid/rows/InterviewProbes.h"

#include <QStringList>

#include <algorithm>

namespace {

struct ReviewWarningText {
    int32_t bit;
    const char16_t* text;
};

// In the order the information box lists them.
constexpr ReviewWarningText kReviewWarningTexts[] = {
    {1, u"Keyword found"},
    {2, u"Note with no associated food name"},
    {4, u"Ingredients (-) not expected"},
    {8, u"Recipe with no HOW_MUCH percentage"},
    {16, u"Expected ingredients (-) but not found"},
    {32, u"Percentage quantity but no ingredients specified"},
    {64, u"Cannot have an ingredient after addition"},
    {128, u"Addition/ingredient has no associated recipe/food"},
    {256, u"Quick list item contains a comma or \"with\" "},
    {512, u"Should this be an addition?"},
    {1024, u"duplicate percentages (%) found"},
    {2048, u"Duplicate foodname"},
    {4096, u"Possible double-up of this ingredient"},
    {8192, u"Special case: check if correct"},
};

// Words of a note that send the reviewer to another row or another reading.
const QString kNoteKeywords =
    QStringLiteral("below|above|next|previous|without|- to|+ to|split|same|whole recipe|by respondent");
const QString kMilkyCoffees = QStringLiteral("Coffee,Cappuccino|coffee,chai latte|coffee,flat white|coffee,latte");
// Probes that ask for rows under the food: added fat, ingredients, spreads, main ingredients, sauce or
// gravy, toppings, cake fillings, Recipe2, fillings, bread and types.
constexpr int32_t kProbesWithRows = 0x105FF;
// Probes whose answers are ingredients: ingredients, main ingredients, bread and types.
constexpr int32_t kProbesOfIngredients = 0x1040A;

bool MatchesAnyPattern(const QString& text, std::initializer_list<const char*> patterns)
{
    for (const char* pattern : patterns)
        if (AccessFunctions::LikeMatches(QString::fromLatin1(pattern), text))
            return true;
    return false;
}

bool IsBread(const QString& food) { return MatchesAnyPattern(food, {"bread roll,*", "toast,*", "bread,*"}); }

}  // namespace

const std::vector<int32_t>& FoodItemsReviewWarnings::WarnedColumns()
{
    static const std::vector<int32_t> columns{FoodItemsModel::kNoteCol, FoodItemsModel::kDescriptionCol,
                                              FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol};
    return columns;
}

// ---- The rules ----------------------------------------------------------------------------------

void FoodItemsReviewWarnings::Check(const FoodItemsModel& rows, const ProbeBits& probes)
{
    mCells = QHash<CellKey, int32_t>();
    bool breadBefore = false;
    for (int32_t row = 1; row < rows.RowCount(); ++row) {
        const bool ingredient = rows.IsIngredient(row);
        if (!ingredient)
            breadBefore = false;
        CheckRow(rows, row, probes, breadBefore);
        if (!ingredient && !rows.IsAddition(row))
            breadBefore = IsBread(rows.Food(row));
    }
}

void FoodItemsReviewWarnings::CheckRow(const FoodItemsModel& rows, int32_t row, const ProbeBits& probes,
                                       bool breadBefore)
{
    const bool ingredient = rows.IsIngredient(row);
    const bool addition = rows.IsAddition(row);
    const QString note = rows.Note(row);
    const QString food = rows.Food(row);
    const QString code = rows.QuickCode(row);
    if (!note.isEmpty()) {
        if (ContainsAnyWord(note, kNoteKeywords))
            Add(row, FoodItemsModel::kNoteCol, kKeyword);
        if (food.isEmpty())
            Add(row, FoodItemsModel::kNoteCol, kNoteWithoutFood);
    }
    if (!code.isEmpty()) {
        if (ingredient || addition) {
            if (rows.IsAddition(row - 1) && ingredient)
                Add(row, FoodItemsModel::kDescriptionCol, kIngredientAfterAddition);
            else if (rows.QuickCode(row - 1).isEmpty())
                Add(row, FoodItemsModel::kDescriptionCol, kNoParentFood);
        } else {
            const int32_t bits = probes(rows.FoodKey(row));
            if (rows.IsIngredient(row + 1)) {
                if ((bits & kProbesWithRows) == 0)
                    Add(row, FoodItemsModel::kDescriptionCol, kIngredientsNotExpected);
            } else {
                if (!AccessFunctions::LikeMatches(QStringLiteral("*INGREDIENTS_DK:*"), note) &&
                    (bits & kProbesOfIngredients) != 0)
                    Add(row, FoodItemsModel::kDescriptionCol, kIngredientsExpected);
                if (AccessFunctions::LikeMatches(QStringLiteral("*%*"), rows.Quantity(row)))
                    Add(row, FoodItemsModel::kQuantityCol, kPercentWithoutIngredients);
            }
        }
    }
    if (ingredient || addition) {
        auto compare = [&](int32_t other) {
            if (rows.QuickCodeText(other).compare(rows.QuickCodeText(row), Qt::CaseInsensitive) == 0)
                Add(row, FoodItemsModel::kDescriptionCol, kDuplicate);
            if (rows.Food(other).compare(food, Qt::CaseInsensitive) == 0)
                Add(row, FoodItemsModel::kFoodCol, kDuplicate);
        };
        int32_t k = row - 1;
        for (; k >= 1 && rows.IsAdditionOrIngredient(k); --k)
            compare(k);
        if (k >= 1)
            compare(k);
    }
    if (MatchesAnyPattern(code, {"* with *", "*,*", "* plus *"}))
        Add(row, FoodItemsModel::kDescriptionCol, kTwoFoods);
    if (ingredient && breadBefore)
        Add(row, FoodItemsModel::kDescriptionCol, kMaybeAddition);
    if (addition && MatchesAnyPattern(food, {"soy milk,*", "milk,*"})) {
        int32_t k = row - 1;
        while (k > 0 && rows.IsAddition(k))
            --k;
        const QString coffee = rows.Food(k);
        if (AccessFunctions::LikeMatches(QStringLiteral("Coffee,*"), coffee) && ContainsAnyWord(coffee, kMilkyCoffees))
            Add(row, FoodItemsModel::kDescriptionCol, kDoubleUp);
    }
    if (MatchesAnyPattern(food, {"Porridge,*", "Pasta,Dish,*"}))
        Add(row, FoodItemsModel::kDescriptionCol, kSpecialCase);
}

FoodItemsReviewWarnings::RowMarks FoodItemsReviewWarnings::MarksOf(const FoodItemsModel& rows, int32_t row)
{
    const QString note = rows.Note(row);
    return {InterviewNotes::HasMarker(note, InterviewNotes::kFollowUpMarker),
            InterviewNotes::HasMarker(note, InterviewNotes::kResolvedMarker)};
}

// ---- Warnings of a cell ---------------------------------------------------------------------------

int32_t FoodItemsReviewWarnings::Flags(int32_t row, int32_t col) const
{
    return mCells ? mCells->value(CellKey(row, col), 0) : 0;
}

void FoodItemsReviewWarnings::Add(int32_t row, int32_t col, int32_t bits)
{
    if (!mCells)
        mCells = QHash<CellKey, int32_t>();
    (*mCells)[CellKey(row, col)] |= bits;
}

std::optional<std::pair<int32_t, int32_t>> FoodItemsReviewWarnings::NextAfter(int32_t row, int32_t col,
                                                                               int32_t rowCount) const
{
    int32_t firstCol = col + 1;
    for (int32_t r = row; r < rowCount; ++r, firstCol = FoodItemsModel::kDescriptionCol)
        for (int32_t c = firstCol; c <= FoodItemsModel::kNoteCol; ++c)
            if (Flags(r, c) != 0)
                return std::make_pair(r, c);
    return std::nullopt;
}

QString FoodItemsReviewWarnings::Texts(int32_t bits)
{
    QStringList texts;
    for (const ReviewWarningText& warning : kReviewWarningTexts)
        if (HasAllFlags(bits, warning.bit))
            texts.append(QString::fromUtf16(warning.text));
    return texts.join(QStringLiteral("; "));
}

QString FoodItemsReviewWarnings::CellInfo(int32_t row, int32_t col, const QString& questions, bool& warning) const
{
    const int32_t bits = Flags(row, col);
    warning = bits != 0;
    if (bits != 0) {
        QString text = Texts(bits);
        if (col == FoodItemsModel::kDescriptionCol && !questions.isEmpty())
            text += QStringLiteral(" [Questions: ") + questions + QLatin1Char(']');
        return text;
    }
    return questions.isEmpty() ? QString() : QStringLiteral("Questions: ") + questions;
}

QString FoodItemsReviewWarnings::ProbeListText(const FoodItemsModel& rows, int32_t row, int32_t bits)
{
    QString list;
    for (int32_t probe : InterviewProbes::Order()) {
        if (!HasAllFlags(bits, probe))
            continue;
        QString name = InterviewProbes::Words().value(probe).toLower();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        list += name.replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(", ");
    }
    if (row >= 1 && !rows.Food(row).isEmpty() && !rows.QuickCode(row).isEmpty() && !rows.IsAdditionOrIngredient(row))
        list += QStringLiteral("Anything_Added");
    else if (list.endsWith(QStringLiteral(", ")))
        list.chop(2);
    return list;
}

bool FoodItemsReviewWarnings::ContainsAnyWord(const QString& text, const QString& words)
{
    const QString padded = QLatin1Char(' ') + text + QLatin1Char(' ');
    for (const QString& word : words.split(QLatin1Char('|'))) {
        if (text.contains(word, Qt::CaseInsensitive) &&
            AccessFunctions::LikeMatches(QStringLiteral("*[();:<>,.? ]") + word + QStringLiteral("[[();:<>,.? ]*"),
                                         padded))
            return true;
    }
    return false;
}

using InterviewNotes::HasMarker;
using InterviewNotes::kFollowUpMarker;
using InterviewNotes::kResolvedMarker;

namespace {

QString Toggled(const QString& note, const QString& marker)
{
    return HasMarker(note, marker) ? InterviewNotes::WithoutMarker(note, marker)
                                   : InterviewNotes::WithMarker(note, marker);
}

}  // namespace

ReviewMarks::ReviewMarks(const FoodItemsModel& rows, std::function<int32_t(int32_t row, int32_t col)> warningFlags)
    : mRows(rows), mWarningFlags(std::move(warningFlags))
{
}

ReviewMarks::MenuState ReviewMarks::Menu(int32_t row, int32_t col) const
{
    const QString note = mRows.Note(row);
    const bool resolved = HasMarker(note, kResolvedMarker);
    bool warned = false;
    for (const int32_t c : FoodItemsReviewWarnings::WarnedColumns())
        warned = warned || mWarningFlags(row, c) != 0;
    return {.resolveEnabled = mWarningFlags(row, col) != 0,
            .resolvedEnabled = resolved || warned,
            .resolvedChecked = resolved,
            .followUpChecked = HasMarker(note, kFollowUpMarker)};
}

QString ReviewMarks::ToggledResolved(int32_t row) const { return Toggled(mRows.Note(row), kResolvedMarker); }

std::vector<ReviewMarks::NoteChange> ReviewMarks::ToggledFollowUp(int32_t cursor, int32_t other) const
{
    const bool remove = HasMarker(mRows.Note(cursor), kFollowUpMarker);
    std::vector<NoteChange> changes;
    for (int32_t row = std::min(cursor, other); row <= std::max(cursor, other); ++row) {
        const QString note = mRows.Note(row);
        if (HasMarker(note, kFollowUpMarker) == remove)
            changes.emplace_back(row, Toggled(note, kFollowUpMarker));
    }
    return changes;
}
