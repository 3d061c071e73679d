/*
 * Works out the composition of a single food row and writes what it learned back to the model.
 * Resolve drops results that depend on the row, has ComputeRowComposition work out the values, and
 * lets WriteBack store names, keys and the error column. Groups and ingredient rows call Resolve
 * again for their members, with mNestingDepth as the limit shared by both paths. The composition
 * slots in the model are the common state: clearing one marks its row for another calculation.
 */
#include "grid/calculation/FoodItemsResolver.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/DocCalc.h"
#include "nutrition/IList.h"
#include "platform/GridModel.h"

namespace {

constexpr float kBlankFoodWeight = 100.0f;

bool BeginsWith(const QString& text, char c) { return text.startsWith(QLatin1Char(c)); }

// A row's composition taken to its quantity: grams of the composition's own
// weight, or a percentage of it; any other measure leaves nothing known.
void ScaleToRowQuantity(Composition& c, float amount, const QString& measure, const QString& freq)
{
    const QString unit = measure.trimmed();
    if (unit.compare(QLatin1String("g"), Qt::CaseInsensitive) != 0 && unit != QLatin1String("%")) {
        c.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    c.SetNut(nullptr, amount, unit, freq);
}

}  // namespace

FoodItemsResolver::FoodItemsResolver(FoodItemsModel& rows, const InterviewRows& interview, Hooks hooks)
    : mRows(rows), mInterview(interview), mHooks(std::move(hooks))
{
}

// Sets the row back to its base colour first, which also removes the marks of an earlier error,
// and then colours the cells of the present one.
void FoodItemsResolver::MarkRow(GridModel& grid, int32_t row, const Outcome& outcome)
{
    using CellProperty = GridModel::CellProperty;
    using M = FoodItemsModel;
    auto setFore = [&grid, row](int32_t col, int32_t colour) {
        grid.SetCell(CellProperty::ForeColor, row, col, row, col, colour);
    };
    const int32_t wanted = outcome.isRelative ? GlobalX::kBlue : GlobalX::kBlack;
    for (int32_t col = M::kFoodCol; col <= M::kNutrientCol; ++col) {
        // One cell of the wrong colour is enough to recolour the whole span in a single call; a
        // row already right is not written.
        if (grid.Cell(CellProperty::ForeColor, row, col).toInt() != wanted) {
            grid.SetCell(CellProperty::ForeColor, row, M::kFoodCol, row, M::kNutrientCol, wanted);
            break;
        }
    }
    const int32_t errorCol = outcome.errorCol;
    if (outcome.errorCode == 0 || errorCol == 0)
        return;
    if (outcome.errorCode == kWebRenameError) {
        setFore(errorCol, GlobalX::kBlue);
    } else {
        setFore(errorCol, GlobalX::kRed);
        setFore(M::kNutrientCol, GlobalX::kRed);
    }
}

// Column 0 stands for no cell to mark, and an abandoned background lookup counts as such. A code
// without a case of its own marks the food cell.
int32_t FoodItemsResolver::ErrorColumn(int16_t code)
{
    switch (code) {
    case 0:
    case kBackgroundAbandoned:
        return 0;
    // A food without an amount cannot be weighed: its row is unknown in
    // every figure, and its Quantity cell says so like any other.
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
        return FoodItemsModel::kQuantityCol;
    case 7:
        return FoodItemsModel::kFreqCol;
    default:
        return FoodItemsModel::kFoodCol;
    }
}

// ---- One row ------------------------------------------------------------------------------------

void FoodItemsResolver::Resolve(int32_t row, bool refreshCell, bool isBackground)
{
    Resolve(mHooks.database(), row, refreshCell, isBackground);
}

void FoodItemsResolver::Resolve(DBCC* db, int32_t row, bool refreshCell, bool isBackground)
{
    // The window's database must be there even when the caller passes another one. A null db
    // beside it goes on to kNoDatabaseError, which is written to the row like other errors.
    DBCC* hostDb = mHooks.database();
    if (!hostDb || !hostDb->DBClass() || row == 0)
        return;
    WER::Assert(row > 0, QStringLiteral("FIA7837434324"));
    WER::Assert(row < mRows.RowCount(), QStringLiteral("FIA783743498982"));
    mRows.MarkChanged(row);
    // Relative rows below take their frequency from the nearest row above that has its own, so
    // their compositions go when this row is resolved. When this row is itself relative, they
    // depend on a row further up and stay.
    if (!IsRelativeFrequency(mRows.Frequency(row)))
        ClearRelativeFollowers(row + 1);

    WER::Assert(mRows.RowCount() == mRows.CompositionCount(), QStringLiteral("FIA923982398"));
    CompositionRef& slot = mRows.CompositionSlot(row);
    if (!slot)
        slot = std::make_shared<Composition>();
    // Holds its own reference, as the slot can be emptied or replaced while c is still in use.
    CompositionRef c = slot;
    c->IList()->SetDeclarationName(IList::basename(mRows.Food(row)));

    Resolution result;
    if (!db) {
        result.errorCode = kNoDatabaseError;
    } else if (!ComputeRowComposition(*db, row, c, isBackground, result)) {
        // An abandoned lookup writes nothing back, so the row's name, key and error column stay as
        // they were.
        return;
    }
    const bool isWeb = mHooks.isWebDatabase && mHooks.isWebDatabase();
    const Outcome outcome = WriteBack(row, result, isWeb, mHooks.isCarrow && mHooks.isCarrow());
    if (mHooks.show)
        mHooks.show(row, outcome);
    // A row drawn here loses its changed mark, which spares it a second drawing through
    // TakeChangedRows.
    if (refreshCell) {
        if (mHooks.refreshCell)
            mHooks.refreshCell(row);
        mRows.UnmarkChanged(row);
    }
}

// Splits the quantity into amount and measure, then takes the first kind that fits: a "!" food, a
// "=" group, a food with ingredient rows below it, or a lookup. False comes only from an abandoned
// background lookup. c can be exchanged for another composition, so the caller goes on with the
// one it gets back.
bool FoodItemsResolver::ComputeRowComposition(DBCC& db, int32_t row, CompositionRef& c, bool isBackground,
                                              Resolution& result)
{
    const QString name = mRows.Food(row);
    const QString quantityCell = mRows.Text(row, FoodItemsModel::kQuantityCol);
    const QString quantity = quantityCell.trimmed();
    const QString key = mRows.Text(row, FoodItemsModel::kFoodIdCol);
    QString freq = mRows.Cells().ColHidden(FoodItemsModel::kFreqCol)
                       ? QString()
                       : mRows.Text(row, FoodItemsModel::kFreqCol).toUpper().trimmed();
    const RetentionFactorProfileRef rf = mHooks.retention ? mHooks.retention(row) : nullptr;
    c->SetFoodid(key);
    if (name.isEmpty() && quantity.isEmpty() && freq.isEmpty()) {
        mRows.CompositionSlot(row) = nullptr;
        return true;
    }
    QString amountText;
    QString measure;
    CalcFunctions::SplitQuantity(quantity, amountText, measure);
    // The quantity "=[A]" takes the group's summed weight: a group of 250 g gives the amount 250
    // with the measure g, in place of what SplitQuantity found.
    if (BeginsWith(quantityCell, '=')) {
        Composition group;
        SumGroup(QuantityGroupTag(quantityCell), group);
        amountText = CalcFunctions::FormatValue(group.Weight(), QString(), QString(), -1);
        measure = QStringLiteral("g");
    }
    // Judged on the text as typed, before a relative frequency is replaced by its worked-out
    // number or by "?".
    const bool unreadableFrequency = IsUnreadableFrequency(freq);
    if (IsRelativeFrequency(freq))
        freq = CalcFunctions::FormatValue(EffectiveFrequency(row), QStringLiteral("?"), QString(), -1);
    // "1/2 cup" and "1 1/2 cup" as typed.
    const float amount = CalcFunctions::ParseRatioValue(amountText);

    if (BeginsWith(name, '!')) {
        c->SetNutrients2Zero();
        c->SetWeight(kBlankFoodWeight);
        ScaleToRowQuantity(*c, amount, measure, freq);
    } else if (BeginsWith(name, '=')) {
        // The name after "=" is the tag of the group. Its summed nutrients become those of c,
        // which is then scaled to this row's own quantity.
        Composition group;
        SumGroup(ReferencedGroupTag(row), group);
        c->SetNutrients(CalcFunctions::ConstValues(group.Nutrients().data(), group.Nutrients().size()));
        ScaleToRowQuantity(*c, amount, measure, freq);
    } else if (!mRows.IsIngredient(row) && row + 1 < mRows.RowCount() && mRows.IsIngredient(row + 1)) {
        // The sum goes into the slot only when complete, because resolving an ingredient makes
        // WriteBack empty the slot of its parent row.
        auto sum = std::make_shared<Composition>();
        SumIngredientRows(row, *sum);
        sum->SetFoodid(key);
        sum->IList()->SetDeclarationName(c->IList()->DeclarationName());
        mRows.CompositionSlot(row) = sum;
        c = sum;
        // Only a percentage changes the weight. With another measure the food keeps the summed
        // weight of its ingredients, and the scaling brings in the frequency alone.
        if (measure == QLatin1String("%"))
            c->ScaleToQuantity(amount, CalcFunctions::kQtyPer100g, freq, CalcFunctions::kDaysPerMonth);
        else
            c->ScaleToQuantity(c->Weight(), CalcFunctions::kQtyGrams, freq, CalcFunctions::kDaysPerMonth);
    } else {
        const FoodLookup lookup{name, key, amount, measure, freq, rf.get(), isBackground};
        // lookUp is called without a test and has to be set, as do mustGiveWay and scheduleAgain
        // for background calls.
        mHooks.lookUp(db, c, lookup, result);
        // Even a finished lookup is given up when the user waits. The slot must be emptied, or the
        // next pass would take the row for resolved.
        if (isBackground && (result.errorCode == kBackgroundAbandoned || mHooks.mustGiveWay())) {
            mHooks.scheduleAgain();
            mRows.CompositionSlot(row) = nullptr;
            return false;
        }
    }
    if (mRows.IsCompound(row) && c->IList()->IngredientType() == IList::kSubRecipe)
        c->IList()->SetIngredientType(IList::kCompoundFromIngredients);
    // A frequency in words ("rarely", "often") gives no number of times: the
    // row is unknown in every figure and says why, never weighed as daily.
    if (unreadableFrequency && result.errorCode == DocCalc::kOK) {
        c->SetNutrients2Unknown(CalcFunctions::kUnknown);
        result.errorCode = DocCalc::kInvalidFrequency;
    }
    return true;
}

bool FoodItemsResolver::IsUnreadableFrequency(const QString& frequency)
{
    return !frequency.isEmpty() && !IsRelativeFrequency(frequency) &&
           CalcFunctions::IsUnknown(CalcFunctions::ParseFrequency(frequency, CalcFunctions::kDaysPerMonth));
}

// Names and keys come first, since a rename can still change the error code from which the outcome
// and the error column are made.
FoodItemsResolver::Outcome FoodItemsResolver::WriteBack(int32_t row, Resolution& result, bool isWebDatabase,
                                                        bool isCarrow)
{
    const QString name = mRows.Food(row);
    auto renamable = [&] {
        return !result.newName.isEmpty() && !result.newName.startsWith(QLatin1String("$$")) &&
               result.newName != mRows.Text(row, FoodItemsModel::kFoodCol);
    };
    auto rename = [&] {
        // With a web database the food cell is left alone and the row reports kWebRenameError, in
        // place of any other code the lookup gave.
        if (isWebDatabase)
            result.errorCode = kWebRenameError;
        else
            mRows.SetText(row, FoodItemsModel::kFoodCol, result.newName);
    };
    auto takeKey = [&] {
        if (!result.newKey.isEmpty() && result.newKey != mRows.Text(row, FoodItemsModel::kFoodIdCol))
            mRows.SetText(row, FoodItemsModel::kFoodIdCol, result.newKey);
    };
    if (!isCarrow) {
        if (result.mapStatus == kFoundByName) {
            takeKey();
        } else if (result.mapStatus == kFoundByKeyRenamed) {
            if (renamable()) {
                if (Win32API::GetBoolSetting(QStringLiteral("Settings"), QStringLiteral("WarnIfFoodRenamed"), false))
                    GlobalX::ShowWarning(QStringLiteral("Food ") + name + QStringLiteral(" has been renamed to ") +
                                         result.newName + QLatin1Char('.'));
                rename();
            }
            takeKey();
        } else if (result.mapStatus == kFoundAsNamed && !result.newKey.isEmpty()) {
            mRows.SetText(row, FoodItemsModel::kFoodIdCol, result.newKey);
        }
        if (renamable())
            rename();
    }

    const Outcome outcome{result.errorCode, ErrorColumn(result.errorCode), IsRelativeFrequency(mRows.Frequency(row))};
    // Column 1 keeps the number of the column at fault, not the error code, and is empty when
    // there is no cell to mark.
    const QString errorText = outcome.errorCol == 0 ? QString() : QString::number(outcome.errorCol);
    if (mRows.Text(row, 1) != errorText)
        mRows.SetText(row, 1, errorText);
    if (!result.newMeasureG.isEmpty())
        mRows.SetText(row, FoodItemsModel::kWeightCol, result.newMeasureG);
    if (mRows.IsIngredient(row)) {
        const int32_t parent = mInterview.ParentFoodRow(row);
        // The parent's sum includes this ingredient, so its composition is dropped to be summed
        // again.
        if (parent > 0) {
            WER::Assert(parent < mRows.RowCount(), QStringLiteral("FIA87328273"));
            WER::Assert(parent < mRows.CompositionCount(), QStringLiteral("FIA9238928"));
            mRows.CompositionSlot(parent) = nullptr;
        }
    }
    return outcome;
}

// ---- Groups ---------------------------------------------------------------------------------------

void FoodItemsResolver::SumGroup(const QString& tag, Composition& comp)
{
    // A group can refer to itself through its members. The depth, raised for the length of this
    // call, ends such a circle with unknown values.
    const ScopedCount nesting(mNestingDepth);
    if (mNestingDepth >= kMaxNesting) {
        comp.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    const int32_t first = FindGroupStart(tag);
    if (first < 0) {
        comp.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    comp.SetNutrients2Zero();
    // A group is an unbroken run of rows with the same tag: with [A] on rows 3, 4 and 7, rows 3
    // and 4 are summed.
    for (int32_t row = first; row < mRows.RowCount() && GroupTagOfRow(row).compare(tag, Qt::CaseInsensitive) == 0;
         ++row) {
        const CompositionRef& slot = mRows.CompositionSlot(row);
        // A reference row is resolved even with a composition in place, as the rows it points to
        // may have changed since. Nested rows are resolved in the foreground so that the sum is
        // not cut short halfway.
        if (!slot || IsReferenceRow(row))
            Resolve(row, true, false);
        if (const CompositionRef resolved = mRows.CompositionSlot(row))
            comp.Add(resolved);
    }
}

void FoodItemsResolver::SumIngredientRows(int32_t row, Composition& comp)
{
    const ScopedCount nesting(mNestingDepth);
    if (mNestingDepth >= kMaxNesting) {
        comp.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    comp.SetNutrients2Zero();
    // The run ends at the first row that is not an ingredient, so the next food's ingredients stay
    // out of this sum.
    for (int32_t i = row + 1; i < mRows.RowCount() && mRows.IsIngredient(i); ++i) {
        if (!mRows.CompositionSlot(i) || BeginsWith(mRows.Text(i, FoodItemsModel::kFoodCol), '='))
            Resolve(i, true, false);
        if (const CompositionRef c = mRows.CompositionSlot(i))
            comp.Add(c);
    }
}

// The time cell holds the tag: "[A]" is one, while "8:00" gives an empty tag, the same as an empty
// cell.
QString FoodItemsResolver::GroupTagOfRow(int32_t row) const
{
    const QString time = mRows.Text(row, FoodItemsModel::kTimeCol).trimmed();
    return time.isEmpty() || time.startsWith(QLatin1Char('[')) ? time : QString();
}

int32_t FoodItemsResolver::FindGroupStart(const QString& tag) const
{
    for (int32_t row = 1; row < mRows.RowCount(); ++row)
        if (GroupTagOfRow(row).compare(tag, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int32_t FoodItemsResolver::FindGroupEnd(const QString& tag) const
{
    const int32_t first = FindGroupStart(tag);
    if (first < 0)
        return -1;
    int32_t row = first;
    while (row + 1 < mRows.RowCount() && GroupTagOfRow(row + 1).compare(tag, Qt::CaseInsensitive) == 0)
        ++row;
    return row;
}

QString FoodItemsResolver::QuantityGroupTag(const QString& quantity)
{
    const qsizetype at = quantity.indexOf(QLatin1Char('='));
    if (at < 0)
        return QString();
    QString rest = quantity.mid(at + 1);
    return GlobalX::PopToken(rest, QStringLiteral("}"));
}

QString FoodItemsResolver::ReferencedGroupTag(int32_t row) const { return mRows.Food(row).mid(1); }

bool FoodItemsResolver::IsReferenceRow(int32_t row) const
{
    return mRows.TrimmedText(row, FoodItemsModel::kFoodCol).startsWith(u'=');
}

bool FoodItemsResolver::IsReferenceFrequency(int32_t row) const
{
    return !mRows.Cells().ColHidden(FoodItemsModel::kFreqCol) &&
           mRows.Cells().TextMatrixRef(row, FoodItemsModel::kFreqCol).startsWith(u'=');
}

QString FoodItemsResolver::GroupFoodKey(const QString& tag) const { return GroupFoodKeyAt(tag, 0); }

// Where the group begins with a reference, the search moves on: if [A] starts with "=[B]", the key
// comes from the first row of [B]. The depth ends circular references, with "-1" as for a missing
// group.
QString FoodItemsResolver::GroupFoodKeyAt(const QString& tag, int32_t depth) const
{
    const int32_t first = FindGroupStart(tag);
    if (first < 0 || depth >= kMaxNesting)
        return QStringLiteral("-1");
    if (IsReferenceRow(first))
        return GroupFoodKeyAt(ReferencedGroupTag(first), depth + 1);
    return mRows.Text(first, FoodItemsModel::kFoodIdCol);
}

QString FoodItemsResolver::GroupFoodFrequency(const QString& tag, const QString& foodName) const
{
    const int32_t first = FindGroupStart(tag);
    if (first < 0)
        return QStringLiteral("-32");
    for (int32_t row = first; row < mRows.RowCount(); ++row) {
        if (GroupTagOfRow(row).compare(tag, Qt::CaseInsensitive) != 0)
            return QStringLiteral("-32");
        if (mRows.Food(row).compare(foodName, Qt::CaseInsensitive) == 0)
            return mRows.Text(row, FoodItemsModel::kFreqCol);
    }
    return QString();
}

bool FoodItemsResolver::IsGroupTagText(const QString& text) { return text.trimmed().startsWith(QLatin1Char('[')); }

// ---- Relative frequencies -------------------------------------------------------------------------

bool FoodItemsResolver::IsRelativeFrequency(const QString& frequency)
{
    return !frequency.isEmpty() && (frequency.startsWith(QLatin1Char('*')) || frequency.contains(QLatin1Char('%')));
}

// Multiplies the nearest frequency above that is not relative. With 4 on row 5, "*3" on row 6 and
// "*2" on row 7, row 7 gets 4 * 2 = 8, as relative rows in between are passed over. A bare "*"
// counts as 1, and a "%" frequency is unknown here.
float FoodItemsResolver::EffectiveFrequency(int32_t row) const
{
    WER::Assert(row > 0, QStringLiteral("FIA9928398"));
    const QString own = mRows.Frequency(row);
    WER::Assert(IsRelativeFrequency(own), QStringLiteral("FIA80992"));
    if (own.contains(QLatin1Char('%')))
        return CalcFunctions::kUnknown;
    const QString times = own.mid(1).trimmed();
    const float factor = times.isEmpty() ? 1.0f : CalcFunctions::ParseCodedValue(times);
    if (CalcFunctions::IsUnknown(factor))
        return CalcFunctions::kUnknown;
    for (int32_t above = row - 1; above >= 0; --above) {
        // A row that names a day or meal ends the search, so a frequency is not taken from another
        // meal.
        if (above == 0 || !mRows.Day(above).isEmpty() || !mRows.Meal(above).isEmpty())
            return CalcFunctions::kUnknown;
        const QString freq = mRows.Frequency(above);
        if (IsRelativeFrequency(freq))
            continue;
        return CalcFunctions::MultiplyValues(CalcFunctions::ParseFrequency(freq, CalcFunctions::kDaysPerMonth),
                                             factor);
    }
    return CalcFunctions::kUnknown;
}

// The run ends at the first frequency that is not relative, an empty one included, because rows
// beyond it do not depend on the row above start.
void FoodItemsResolver::ClearRelativeFollowers(int32_t start)
{
    for (int32_t row = start; row < mRows.RowCount() && IsRelativeFrequency(mRows.Frequency(row)); ++row)
        mRows.CompositionSlot(row) = nullptr;
}

// ---- The nutrient column's texts -------------------------------------------------------------------

QString FoodItemsResolver::FormatRowNutrientValue(int32_t row, int32_t nutrientId) const
{
    WER::Assert(row < mRows.CompositionCount(),
                QStringLiteral("FIA9889832-%1/%2").arg(row).arg(mRows.RowCount() - 1));
    const CompositionRef& c = mRows.CompositionSlot(row);
    if (!c)
        return QString();
    return CalcFunctions::FormatValueDP(c->nutrient(nutrientId), QStringLiteral("?"), 2, -1);
}

QString FoodItemsResolver::IngredientLabelText(int32_t row) const
{
    WER::Assert(row < mRows.CompositionCount(),
                QStringLiteral("FIA9889832-%1/%2").arg(row).arg(mRows.RowCount() - 1));
    const CompositionRef& c = mRows.CompositionSlot(row);
    if (!c)
        return QString();
    const QString statement = c->IList()->listing(0, false, nullptr, 100.0f, QString());
    const QString declaration = c->IList()->DeclarationName();
    // The declaration Bread with the statement "flour, water" reads "xx_Bread [flour, water]"; if
    // one of the two is missing, the other follows "xx_" alone.
    QString text;
    if (statement.isEmpty())
        text = declaration;
    else if (declaration.isEmpty())
        text = statement;
    else
        text = declaration + QStringLiteral(" [") + statement + QLatin1Char(']');
    return QStringLiteral("xx_") + text;
}

QString FoodItemsResolver::RowShareOfTotalText(int32_t row, int32_t nutrientId, const CompositionRef& total) const
{
    const CompositionRef& c = mRows.CompositionSlot(row);
    if (!c || !total)
        return QStringLiteral("?%");
    // 5 out of a total of 20 gives "25%". A share outside 0 to 100 is shown as "?%", like an
    // unknown one.
    const float share = CalcFunctions::MultiplyValues(
        100.0f, CalcFunctions::DivideValues(c->nutrient(nutrientId), total->nutrient(nutrientId)));
    if (CalcFunctions::IsUnknown(share) || share < 0.0f || share > 100.0f)
        return QStringLiteral("?%");
    return CalcFunctions::FormatValueDP(share, QStringLiteral("?"), 0, -1) + QLatin1Char('%');
}

QString FoodItemsResolver::RowPer100gContributionText(int32_t row, int32_t nutrientId,
                                                      const CompositionRef& total) const
{
    const CompositionRef& c = mRows.CompositionSlot(row);
    if (!c || !total)
        return QStringLiteral("?");
    // The row's amount is spread over the whole weight: 12 in a total of 400 g gives 12 * 100 /
    // 400 = 3.
    const float value =
        CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(c->nutrient(nutrientId), 100.0f), total->Weight());
    return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 0, -1);
}
