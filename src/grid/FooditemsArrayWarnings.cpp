// The review of a finished interview in a post-interview processing
// database: every row is checked against the rules a reviewer relies on
// (notes that point at other rows, ingredients where none belong, recipes
// without their ingredients, a food twice in one recipe, quick-list entries
// that hold two foods, a few foods that need a second look), the cells that
// break a rule are painted, and the cursor's cell tells its warnings.

#include "grid/FooditemsArray.h"

#include "grid/InterviewNotes.h"
#include "grid/InterviewProbes.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/AccessFunctions.h"
#include "platform/GridModel.h"

#include <iterator>

namespace {

struct WarningText {
    int32_t bit;
    const char16_t* text;
};

// In the order the information box lists them.
constexpr WarningText kWarningTexts[] = {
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

bool MatchesAny(const QString& text, std::initializer_list<const char*> patterns)
{
    for (const char* pattern : patterns)
        if (AccessFunctions::LikeMatches(QString::fromLatin1(pattern), text))
            return true;
    return false;
}

QString WarningCellKey(int32_t row, int32_t col)
{
    return QString::number(row) + QLatin1Char(':') + QString::number(col);
}

}  // namespace

// ---- The rules ---------------------------------------------------------------------------------

void FooditemsArray::UpdatePIPWarnings(int32_t, int32_t& endRow)
{
    if (endRow == -1)
        endRow = RowCount() - 1;
    mCellWarnings = QHash<QString, int32_t>();
    bool breadPrevious = false;
    for (int32_t row = 1; row < RowCount(); ++row) {
        const bool ingredient = mItems->IsIngredient(row);
        const bool addition = mItems->IsAddition(row);
        if (!ingredient)
            breadPrevious = false;
        const QString note = mItems->Note(row);
        const QString food = mItems->Food(row);
        const QString code = mItems->QuickCode(row);
        const bool resolved = InterviewNotes::HasMarker(note, InterviewNotes::kResolvedMarker);
        MarkRowFollowUp(row, InterviewNotes::HasMarker(note, InterviewNotes::kFollowUpMarker));

        if (!note.isEmpty()) {
            if (ContainsAnyWord(note, kNoteKeywords))
                AddCellWarning(row, FoodItemsModel::kNoteCol, kWarningKeyword);
            if (food.isEmpty())
                AddCellWarning(row, FoodItemsModel::kNoteCol, kWarningNoteWithoutFood);
        }
        if (!code.isEmpty()) {
            if (ingredient || addition) {
                if (mItems->IsAddition(row - 1) && ingredient)
                    AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningIngredientAfterAddition);
                else if (mItems->QuickCode(row - 1).isEmpty())
                    AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningNoParentFood);
            } else {
                const int32_t probes = FoodProbeBits(RowFoodIdText(row));
                if (mItems->IsIngredient(row + 1)) {
                    if ((probes & kProbesWithRows) == 0)
                        AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningIngredientsNotExpected);
                } else {
                    if (!AccessFunctions::LikeMatches(QStringLiteral("*INGREDIENTS_DK:*"), note) &&
                        (probes & kProbesOfIngredients) != 0)
                        AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningIngredientsExpected);
                    if (AccessFunctions::LikeMatches(QStringLiteral("*%*"), mItems->Quantity(row)))
                        AddCellWarning(row, FoodItemsModel::kQuantityCol, kWarningPercentWithoutIngredients);
                }
            }
        }
        if (ingredient || addition) {
            int32_t k = row - 1;
            auto compare = [&](int32_t other) {
                if (mItems->QuickCodeText(other).compare(mItems->QuickCodeText(row), Qt::CaseInsensitive) == 0)
                    AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningDuplicate);
                if (mItems->Food(other).compare(food, Qt::CaseInsensitive) == 0)
                    AddCellWarning(row, FoodItemsModel::kFoodCol, kWarningDuplicate);
            };
            for (; k >= 1 && mItems->IsAdditionOrIngredient(k); --k)
                compare(k);
            if (k >= 1)
                compare(k);
        }
        if (MatchesAny(code, {"* with *", "*,*", "* plus *"}))
            AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningTwoFoods);
        if (ingredient && breadPrevious)
            AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningMaybeAddition);
        if (addition && MatchesAny(food, {"soy milk,*", "milk,*"})) {
            int32_t k = row - 1;
            while (k > 0 && mItems->IsAddition(k))
                --k;
            const QString coffee = mItems->Food(k);
            if (AccessFunctions::LikeMatches(QStringLiteral("Coffee,*"), coffee) &&
                ContainsAnyWord(coffee, kMilkyCoffees))
                AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningDoubleUp);
        }
        if (MatchesAny(food, {"Porridge,*", "Pasta,Dish,*"}))
            AddCellWarning(row, FoodItemsModel::kDescriptionCol, kWarningSpecialCase);
        for (int32_t col : {FoodItemsModel::kNoteCol, FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol})
            MarkCellWarning(row, col, CellWarningFlags(row, col) != 0, resolved);
        if (!ingredient && !addition)
            breadPrevious = MatchesAny(food, {"bread roll,*", "toast,*", "bread,*"});
    }
}

void FooditemsArray::UpdatePIPIngredientAndAdditionColourCoding(int32_t, int32_t& endRow)
{
    if (endRow == -1)
        endRow = RowCount() - 1;
    GridModel& grid = Grid();
    for (int32_t row = 1; row < RowCount(); ++row) {
        const int32_t colour = mItems->IsAddition(row)     ? GlobalX::RGB(0, 150, 0)
                               : mItems->IsIngredient(row) ? GlobalX::RGB(100, 0, 0)
                                                           : GlobalX::RGB(0, 0, 0);
        const QVariant current = grid.Cell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kDescriptionCol);
        if (!current.isValid() || current.toInt() != colour)
            grid.SetCell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kDescriptionCol, row, FoodItemsModel::kDescriptionCol, colour);
    }
}

void FooditemsArray::UpdateFindWordCases(int32_t, int32_t) {}

// ---- Warnings of a cell ------------------------------------------------------------------------

QString FooditemsArray::CollectPIPWarnings(int32_t bits)
{
    QStringList texts;
    for (const WarningText& warning : kWarningTexts)
        if (HasAllFlags(bits, warning.bit))
            texts.append(QString::fromUtf16(warning.text));
    return texts.join(QStringLiteral("; "));
}

int32_t FooditemsArray::CellWarningFlags(int32_t row, int32_t col) const
{
    return mCellWarnings ? mCellWarnings->value(WarningCellKey(row, col), 0) : 0;
}

void FooditemsArray::AddCellWarning(int32_t row, int32_t col, int32_t bits)
{
    if (!mCellWarnings)
        mCellWarnings = QHash<QString, int32_t>();
    (*mCellWarnings)[WarningCellKey(row, col)] |= bits;
}

bool FooditemsArray::HasAllFlags(int32_t flags, int32_t flag) { return (flag & flags) == flag; }

void FooditemsArray::MarkCellWarning(int32_t row, int32_t col, bool hasWarning, bool resolved)
{
    GridModel& grid = Grid();
    const int32_t back = !hasWarning ? GlobalX::RGB(255, 255, 255)
                         : resolved  ? GlobalX::RGB(240, 240, 235)
                                     : GlobalX::RGB(222, 222, 222);
    grid.SetCell(GridModel::CellProperty::FontBold, row, col, row, col, hasWarning && !resolved);
    grid.SetCell(GridModel::CellProperty::BackColor, row, col, row, col, back);
}

void FooditemsArray::MarkRowFollowUp(int32_t row, bool followUp)
{
    GridModel& grid = Grid();
    QVariant back = grid.Cell(GridModel::CellProperty::BackColor, 0, 0);
    if (!back.isValid())
        back = grid.BackColorFixed();
    grid.SetCell(GridModel::CellProperty::BackColor, row, 0, row, 0,
                 followUp ? QVariant(GlobalX::RGB(255, 255, 0)) : back);
}

void FooditemsArray::GotoNextWarning()
{
    if (!mCellWarnings) {
        QString message = QStringLiteral("No warnings.");
        Q_EMIT StatusMsgChanged(message);
        return;
    }
    GridModel& grid = Grid();
    int32_t firstCol = grid.Col() + 1;
    for (int32_t row = grid.Row(); row < grid.Rows(); ++row, firstCol = FoodItemsModel::kDescriptionCol) {
        for (int32_t col = firstCol; col <= FoodItemsModel::kNoteCol; ++col) {
            if (CellWarningFlags(row, col) == 0)
                continue;
            grid.SetRow(row);
            grid.SetCol(col);
            WER::Assert(grid.Row() == row && grid.Col() == col, QStringLiteral("FIA98329828"));
            return;
        }
    }
    QString message = QStringLiteral("No more warnings.");
    Q_EMIT StatusMsgChanged(message);
}

// ---- Texts for the reviewer --------------------------------------------------------------------

QString FooditemsArray::ProbeListText(int32_t row) const
{
    const int32_t bits = row < 1 ? 0 : FoodProbeBits(RowFoodIdText(row));
    QString list;
    for (int32_t probe : InterviewProbes::Order()) {
        if (!HasAllFlags(bits, probe))
            continue;
        QString name = InterviewProbes::Words().value(probe).toLower();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        list += name.replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(", ");
    }
    if (row >= 1 && !mItems->Food(row).isEmpty() && !mItems->QuickCode(row).isEmpty() &&
        !mItems->IsAdditionOrIngredient(row))
        list += QStringLiteral("Anything_Added");
    else if (list.endsWith(QStringLiteral(", ")))
        list.chop(2);
    return list;
}

bool FooditemsArray::ContainsAnyWord(const QString& text, const QString& words)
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

QString FooditemsArray::CellWarningsInfo(int32_t row, int32_t col, bool& warning) const
{
    const int32_t bits = CellWarningFlags(row, col);
    const QString questions = ProbeListText(row);
    warning = bits != 0;
    if (bits != 0) {
        QString text = CollectPIPWarnings(bits);
        if (col == FoodItemsModel::kDescriptionCol && !questions.isEmpty())
            text += QStringLiteral(" [Questions: ") + questions + QLatin1Char(']');
        return text;
    }
    return questions.isEmpty() ? QString() : QStringLiteral("Questions: ") + questions;
}
