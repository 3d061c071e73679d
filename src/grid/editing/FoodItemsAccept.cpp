/*
 * Chooses what an accepted entry leads to and changes nothing itself. ForEntry names the step; for
 * an open food list ForFoodListLine then reads its line, and a Command goes on through
 * ListCommandOf to SameAsRows. The static choices rest on their arguments alone, while the row
 * questions read the model.
 */
#include "grid/editing/FoodItemsAccept.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"

using GlobalX::SameText;
using M = FoodItemsModel;

FoodItemsAccept::FoodItemsAccept(const FoodItemsModel& rows) : mRows(rows) {}

FoodItemsAccept::Step FoodItemsAccept::ForEntry(int32_t col, bool interview, OpenEditors open)
{
    if (col == M::kFoodCol && open.foodList)
        return Step::FoodList;
    // The open list is asked for before HoldQuantity, since the cell's edit can be open at the
    // same time and the pick would otherwise be held as a bare quantity.
    if (col == M::kQuantityCol && open.measuresList)
        return Step::MeasureList;
    if (col == M::kDescriptionCol && interview)
        return Step::QuickList;
    if (col == M::kQuantityCol && !interview && open.edit)
        return Step::HoldQuantity;
    return Step::Commit;
}

bool FoodItemsAccept::GoesToNextInterviewCell(int32_t col, bool interview) { return interview && col != M::kDayCol; }

std::optional<QString> FoodItemsAccept::CompletedMeasure(const QString& shown, const QString& typed)
{
    const bool ellipsis = shown.endsWith(QChar(0x2026));
    if (!ellipsis && !shown.endsWith(QStringLiteral("...")))
        return std::nullopt;
    // The sign is one character and the dots are three. With "cup..." listed and an amount of 2
    // typed, the box gets "2 cup " and waits for the rest.
    const QString start = shown.left(shown.size() - (ellipsis ? 1 : 3));
    QString amount;
    QString measure;
    CalcFunctions::SplitQuantity(typed, amount, measure);
    return (amount.isEmpty() ? QString() : amount + QLatin1Char(' ')) + start + QLatin1Char(' ');
}

FoodItemsAccept::Pick FoodItemsAccept::ForFoodListLine(FoodListLine line, bool interview, bool devEnv)
{
    if (line.wizard)
        return Pick::Wizard;
    // With no food picked an interview waits for one; outside it the typed text stands.
    if (line.index <= 0)
        return interview || devEnv ? Pick::Hold : Pick::CommitTyped;
    // A line without a key that is not the list's own still counts as a food.
    if (!line.hasFoodKey && line.listOwn)
        return Pick::Command;
    return Pick::Food;
}

FoodItemsAccept::ListCommand FoodItemsAccept::ListCommandOf(const QString& text)
{
    if (SameText(text, QStringLiteral("Same As Above")))
        return ListCommand::SameAsAbove;
    if (SameText(text, QStringLiteral("Same As Below")))
        return ListCommand::SameAsBelow;
    // A Command pick can end here too, when the line is a word the list offers.
    return ListCommand::None;
}

QString FoodItemsAccept::ListCommandName(ListCommand command)
{
    // None would be named "Copy As Below" as well, so ask only for a real command.
    return command == ListCommand::SameAsAbove ? QStringLiteral("Copy As Above") : QStringLiteral("Copy As Below");
}

int32_t FoodItemsAccept::FoodGroupEnd(int32_t row) const
{
    int32_t last = row;
    // With a food on row 4, ingredients on 5 and 6 and a food on 7, the answer is 6; a food with
    // nothing below it gives its own row.
    while (last < mRows.RowCount() - 1 && mRows.IsAdditionOrIngredient(last + 1))
        ++last;
    return last;
}

FoodItemsAccept::CopiedRows FoodItemsAccept::SameAsRows(int32_t row, ListCommand command) const
{
    const int32_t source =
        command == ListCommand::SameAsAbove ? mRows.FindSameQuickCodeAbove(row) : mRows.FindSameQuickCodeBelow(row);
    // A source of -1 names no row to copy, so the caller must know that the search in this
    // direction finds one.
    WER::Assert(source != -1, QStringLiteral("FIA8723872"));
    return {source, FoodGroupEnd(source)};
}

bool FoodItemsAccept::OpensFoodPick(int32_t row, int32_t col) const
{
    return col == M::kFoodCol && mRows.FoodKey(row).isEmpty() &&
           (!mRows.Food(row).isEmpty() || !mRows.QuickCode(row).isEmpty());
}
