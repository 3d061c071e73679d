/*
 * Holds the open document's rows, header, serves, yield, overrides, goals and person in mData, and
 * shows the rows as an editable table. Load fills mData from the document's named values and Store
 * writes it back, so edits reach the document only at Store. The stored id and value lists count
 * from 1, with a filler at element 0, and the readers and writers here must agree on that. A
 * change of rows sends Qt's model signals first and Changed afterwards. Held gives the same state
 * to the calculation without storing it, and Analysis runs the calculation on that.
 */
#include "docmodel/OpenDocument.h"

#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/FoodRowText.h"
#include "docmodel/StoredValues.h"
#include "nutrition/DocCalcSource.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>

namespace {

using CalcFunctions::kUnknown;

// Written as element 0 of the stored overrides.
constexpr int16_t kHeldOverridesLayout = 1;
// Layout 1 keeps separate id lists for minima and maxima: ids, minima, ids, maxima.
constexpr int16_t kHeldGoalsLayout1 = 1;
// Layout 2 keeps one id list for both: ids, minima, maxima. GoalsValue writes this one.
constexpr int16_t kHeldGoalsLayout2 = 2;
// Values that describe the food rather than an amount of it.
constexpr int32_t kHeldUnscaledIds[] = {70, 151, 163, 164};

// A member's place here is its grid column less kFirstGridColumn. FoodsValue and SetFoodsValue
// join and split cells in the same order, so moving a member would put stored text under the wrong
// column.
constexpr std::array<QString FoodItemRow::*, OpenDocument::kColumnCount> kRowFields = {
    &FoodItemRow::interviewStatus, &FoodItemRow::dataSource, &FoodItemRow::foodKey,  &FoodItemRow::retentionFactor,
    &FoodItemRow::weight,          &FoodItemRow::day,        &FoodItemRow::meal,     &FoodItemRow::time,
    &FoodItemRow::compound,        &FoodItemRow::quickCode,  &FoodItemRow::food,     &FoodItemRow::quantity,
    &FoodItemRow::oldMeasure,      &FoodItemRow::frequency,  &FoodItemRow::note,     &FoodItemRow::nutrientValue};

// These grid columns must match the places of day, meal and note in kRowFields.
constexpr int32_t kHeldDayColumn = 7;
constexpr int32_t kHeldMealColumn = 8;
constexpr int32_t kHeldNoteColumn = 16;

bool IsScaledOverride(int32_t id, float value)
{
    // Unknown and other negative values are codes, and a ratio does not grow with weight, so none
    // of them may be multiplied by one.
    if (CalcFunctions::IsUnknown(value) || value < 0.0f || CalcFunctions::IsRatioNutrient(id))
        return false;
    return std::find(std::begin(kHeldUnscaledIds), std::end(kHeldUnscaledIds), id) == std::end(kHeldUnscaledIds);
}

bool SameWord(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString NumberText(const QVariant& number) { return number.isNull() ? QString() : QString::number(number.toInt()); }

// The columns the calculation reads of a row, as a save writes them: an
// empty day carries the day above down, and the food key and the profile
// are the whole numbers their columns keep.
DocCalc::DocumentItems::StoredRow StoredItemRow(const FoodItemRow& row, QString& carriedDay)
{
    // The caller keeps carriedDay from row to row. Days "Mon", "" and "Tue" give Mon, Mon and Tue.
    if (!row.day.isEmpty())
        carriedDay = row.day;
    const FoodRowText::StoredFoodKey key = FoodRowText::StoreFoodKey(row.foodKey);
    return {carriedDay,   NumberText(key.sourceId), NumberText(key.foodId),
            row.quantity, row.frequency,            NumberText(FoodRowText::StoredWholeNumber(row.retentionFactor)),
            row.compound};
}

VariantArray HeldArray(const QVariant& value)
{
    // A value that is no array reads as an empty one, so callers loop over nothing instead of
    // testing first.
    return VariantKind::IsArray(value) ? value.value<VariantArray>() : VariantArray();
}

float HeldAmount(const QVariant& value)
{
    // Null and non-numeric values become unknown, not 0, which would be a real amount.
    return value.isNull() || !VariantConvert::IsNumeric(value) ? kUnknown : VariantConvert::ToSingle(value);
}

// An amount as the document stores it: unknown as -32.
QVariant HeldStoredAmount(float value) { return QVariant::fromValue(value); }

// The words the document stores for the kinds of serving and yield.
QString ServeTypeText(const OpenDocument::Serves& serves)
{
    return serves.isNumberOfServes ? QStringLiteral("NumServes") : QStringLiteral("Weight");
}

QString YieldTypeText(const OpenDocument::Yield& yield)
{
    return yield.isPercent ? QStringLiteral("Percent") : QStringLiteral("Weight");
}

QString MoistureTypeText(const OpenDocument::Yield& yield)
{
    return yield.isMoisture ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool RowHoldsEntry(const FoodItemRow& row)
{
    // A row with just a day, a meal or a note is no entry; TypeField may write a heading straight
    // into it.
    return !row.food.trimmed().isEmpty() || !row.quantity.trimmed().isEmpty() || !row.quickCode.trimmed().isEmpty();
}

}  // namespace

OpenDocument::OpenDocument(DocumentClass& document, QObject* parent) : QAbstractTableModel(parent), mDocument(document)
{
}

// Sent from the destructor's body, while the members still exist, so a directly connected listener
// can still read the rows and values.
OpenDocument::~OpenDocument() { Q_EMIT Destroying(); }

// ---- Loading and storing ----------------------------------------------------------------------

void OpenDocument::Load()
{
    // These steps send their own Changed signals, so a listener can run while the later parts
    // still hold their earlier values.
    LoadRows();
    LoadServesAndYield();
    LoadOverrides();
    LoadGoals();
    mData.person = mDocument.DataProperty(u"PersonInfo");
}

void OpenDocument::LoadRows()
{
    // Null elements become empty text instead of being skipped, because an element's position
    // tells the header from the rows.
    QStringList foods;
    for (const QVariant& element : HeldArray(mDocument.DataProperty(u"Foods")).items)
        foods.append(GlobalX::NullToEmpty(element));
    SetFoodsValue(foods);
}

void OpenDocument::LoadServesAndYield()
{
    Serves serves;
    // Any word but NumServes, a missing one included, means a serving given by weight.
    serves.isNumberOfServes = SameWord(GlobalX::NullToEmpty(mDocument.DataProperty(u"ServeType")), "NumServes");
    serves.value = HeldAmount(mDocument.DataProperty(u"ServeValue"));
    serves.perPack = HeldAmount(mDocument.DataProperty(u"ServesPerPack"));
    Yield yield;
    // The default is the other way round from the serving: any word but Weight, a missing one
    // included, means a percentage.
    yield.isPercent = !SameWord(GlobalX::NullToEmpty(mDocument.DataProperty(u"YieldType")), "Weight");
    yield.isMoisture = SameWord(GlobalX::NullToEmpty(mDocument.DataProperty(u"MoistureType")), "TRUE");
    yield.value = HeldAmount(mDocument.DataProperty(u"YieldValue"));
    // Both are filled in locally first, so the one Changed below finds serves and yield already
    // complete.
    mData.serves = serves;
    mData.yield = yield;
    Q_EMIT Changed();
}

void OpenDocument::LoadOverrides()
{
    LoadMoisture();
    SetOverridesValue(mDocument.DataProperty(u"Overrides"));
}

void OpenDocument::LoadMoisture()
{
    const QVariant moisture = mDocument.DataProperty(u"Moisture");
    // Moisture is held as text. A null, non-numeric or unknown value becomes empty text, so the
    // code for unknown never appears as if it had been typed.
    SetMoisture(CalcFunctions::IsUnknown(HeldAmount(moisture)) ? QString() : GlobalX::NullToEmpty(moisture));
}

void OpenDocument::SetOverridesValue(const QVariant& value, const std::function<void(const QString&)>& warn)
{
    // The old overrides and notes go first, so a value that cannot be read leaves the document
    // with none rather than with the earlier ones.
    mData.overrides.clear();
    mData.notes.clear();
    // The guard sends one Changed on whichever return is taken, after the maps have their final
    // content.
    const auto done = qScopeGuard([this] { Q_EMIT Changed(); });
    // No value at all is an ordinary document without overrides, so it gives no warning.
    if (VariantKind::IsNothing(value) || VariantKind::IsEmpty(value))
        return;
    // The warning texts are predicates without a subject, and warn may be left empty.
    const auto tell = [&warn](const QString& what) {
        if (warn)
            warn(what);
    };
    if (!VariantKind::IsArray(value)) {
        tell(QStringLiteral("are no list of values and were not loaded."));
        return;
    }
    const VariantArray outer = value.value<VariantArray>();
    const VariantArray ids = StoredValues::Inner(outer, 1);
    const VariantArray values = StoredValues::Inner(outer, 2);
    // Element 3, the notes, is optional; without it the ids and values are loaded alone.
    const bool hasNotes = outer.UBound() > 2;
    const VariantArray notes = StoredValues::Inner(outer, 3);
    // Entries are read as far as the shortest list goes. With 5 ids, 5 values and 3 notes, last is
    // 3 and longest is 5, so three entries are read and the warning names 3.
    int32_t last = std::min(ids.UBound(), values.UBound());
    if (hasNotes)
        last = std::min(last, notes.UBound());
    const int32_t longest = std::max({ids.UBound(), values.UBound(), hasNotes ? notes.UBound() : 0});
    if (last < longest)
        tell(QStringLiteral("hold lists of unequal length; ") + QString::number(std::max(0, last)) +
             QStringLiteral(" entries were loaded."));
    bool repeated = false;
    // Element 0 of the inner lists is filler, so the entries start at 1.
    for (int32_t k = 1; k <= last; ++k) {
        if (!ids.Has(k) || !values.Has(k))
            continue;
        const int32_t id = VariantConvert::ToLong(ids.At(k));
        repeated = repeated || mData.overrides.count(id) != 0;
        // A later entry of the same id replaces the earlier one.
        mData.overrides[id] = VariantConvert::ToSingle(values.At(k));
        // The earlier entry's note goes with its value. If id 70 is listed first with a note and
        // then without one, the later value must not keep the first note.
        mData.notes.erase(id);
        if (const QString note = hasNotes && notes.Has(k) ? GlobalX::NullToEmpty(notes.At(k)) : QString();
            !note.isEmpty())
            mData.notes[id] = note;
    }
    if (repeated)
        tell(QStringLiteral("list a nutrient more than once; the later entry was taken."));
}

void OpenDocument::LoadGoals() { SetGoalsValue(mDocument.DataProperty(u"Goals")); }

namespace {

// Each listed id once in the set, a repeated id keeping its later value; an
// id without a value has no goal.
void AddListedGoals(OpenDocument::GoalSet& set, const VariantArray& ids, const VariantArray& values, bool amountsOnly)
{
    // Element 0 of both lists is filler. The bound comes from the ids, and the check below skips
    // ids for which the value list is too short.
    for (int32_t i = 1; i <= ids.UBound(); ++i) {
        if (!ids.Has(i) || !values.Has(i) || VariantKind::IsNothing(values.At(i)))
            continue;
        const float goal = values.At(i).toFloat();
        // In a shared id list a negative value means that this side has no goal, so amountsOnly
        // leaves it out. Separate lists name just their own ids, and their values are taken as
        // they stand.
        if (!amountsOnly || goal >= 0.0f)
            set[ids.At(i).toInt()] = goal;
    }
}

}  // namespace

void OpenDocument::SetGoalsValue(const QVariant& value)
{
    const auto done = qScopeGuard([this] { Q_EMIT Changed(); });
    // A value that is no array means a document without goals, so both sets are emptied.
    if (VariantKind::IsNothing(value) || !VariantKind::IsArray(value)) {
        mData.minGoals.clear();
        mData.maxGoals.clear();
        return;
    }
    const VariantArray goals = value.value<VariantArray>();
    // Element 0 chooses how the rest is read. With a number other than the two layouts the held
    // goals stay as they are, though Changed is still sent.
    const int layout = goals.Has(0) ? goals.At(0).toInt() : 0;
    if (layout == kHeldGoalsLayout1) {
        mData.minGoals.clear();
        mData.maxGoals.clear();
        AddListedGoals(mData.minGoals, StoredValues::Inner(goals, 1), StoredValues::Inner(goals, 2), false);
        AddListedGoals(mData.maxGoals, StoredValues::Inner(goals, 3), StoredValues::Inner(goals, 4), false);
    } else if (layout == kHeldGoalsLayout2) {
        mData.minGoals.clear();
        mData.maxGoals.clear();
        // Both sides read the same ids. With ids 5 and 6, minima 10 and -32 and maxima -32 and 20,
        // id 5 gets only a minimum and id 6 only a maximum.
        const VariantArray ids = StoredValues::Inner(goals, 1);
        AddListedGoals(mData.minGoals, ids, StoredValues::Inner(goals, 2), true);
        AddListedGoals(mData.maxGoals, ids, StoredValues::Inner(goals, 3), true);
    }
}

QVariant OpenDocument::GoalsValue(const std::vector<int32_t>& order) const
{
    // A given order also selects: a goal whose id it leaves out is not in the result. An empty
    // order stands for every id with a goal on either side.
    std::vector<int32_t> listed = order;
    if (listed.empty()) {
        // The map joins the ids of both sets without repeats and puts them in ascending order.
        std::map<int32_t, bool> ids;
        for (const auto& [id, goal] : mData.minGoals)
            ids[id] = true;
        for (const auto& [id, goal] : mData.maxGoals)
            ids[id] = true;
        for (const auto& [id, unused] : ids)
            listed.push_back(id);
    }
    // The three lists start with a filler and grow together, so that one index means the same
    // nutrient in each.
    VariantArray ids(VariantKind::Long, 0, {0});
    VariantArray minima(VariantKind::Single, 0, {0.0f});
    VariantArray maxima(VariantKind::Single, 0, {0.0f});
    for (const int32_t id : listed) {
        const Goal goal = GoalOf(id);
        // An id with no amount on either side is left out. With an amount on one side, the other
        // is written as unknown, which SetGoalsValue drops again on reading.
        if (goal.min < 0.0f && goal.max < 0.0f)
            continue;
        ids.items.append(id);
        minima.items.append(goal.min >= 0.0f ? goal.min : kUnknown);
        maxima.items.append(goal.max >= 0.0f ? goal.max : kUnknown);
    }
    // The inner lists are wrapped in variants to sit in one outer array. SetGoalsValue does not
    // read the last, Empty element.
    return QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                            {QVariant::fromValue(kHeldGoalsLayout2), QVariant::fromValue(ids),
                                             QVariant::fromValue(minima), QVariant::fromValue(maxima),
                                             VariantKind::EmptyVariant()}));
}

void OpenDocument::Store() const
{
    StoreRows();
    StoreServesAndYield();
    StoreOverrides();
    StoreGoals();
    // An invalid person is not written, so a document that had no PersonInfo does not gain an
    // empty one.
    if (mData.person.isValid())
        mDocument.SetDataProperty(QStringLiteral("PersonInfo"), mData.person);
}

void OpenDocument::StoreRows() const
{
    // FoodsValue leaves out blank rows at the end, so a document loaded again can have fewer rows
    // than it had on screen.
    const QStringList foods = FoodsValue();
    mDocument.SetDataProperty(QStringLiteral("Foods"), QVariant::fromValue(VariantArray(
                                                           VariantKind::Text, 0, QVariantList(foods.begin(), foods.end()))));
}

void OpenDocument::StoreServesAndYield() const
{
    // ServeType and ServeValue belong together: the number is a count or a weight depending on the
    // word. The same holds for YieldType and YieldValue.
    mDocument.SetDataProperty(QStringLiteral("ServeType"), ServeTypeText(mData.serves));
    mDocument.SetDataProperty(QStringLiteral("ServeValue"), HeldStoredAmount(mData.serves.value));
    mDocument.SetDataProperty(QStringLiteral("ServesPerPack"), HeldStoredAmount(mData.serves.perPack));
    mDocument.SetDataProperty(QStringLiteral("YieldType"), YieldTypeText(mData.yield));
    mDocument.SetDataProperty(QStringLiteral("MoistureType"), MoistureTypeText(mData.yield));
    mDocument.SetDataProperty(QStringLiteral("YieldValue"), HeldStoredAmount(mData.yield.value));
}

void OpenDocument::StoreOverrides(const std::vector<int32_t>& overrideOrder) const
{
    // The typed text is parsed only here, so until then the field keeps exactly what the user
    // entered.
    mDocument.SetDataProperty(QStringLiteral("Moisture"), CalcFunctions::ParseCodedValue(mData.moisture));
    mDocument.SetDataProperty(QStringLiteral("Overrides"), OverridesValue(overrideOrder));
}

QVariant OpenDocument::OverridesValue(const std::vector<int32_t>& order) const
{
    // As with the goals, a given order also selects which ids are written, and an empty one takes
    // all that are held.
    std::vector<int32_t> ids = order;
    if (ids.empty())
        for (const auto& [id, value] : mData.overrides)
            ids.push_back(id);
    VariantArray idList(VariantKind::Long, 0, {0});
    VariantArray values(VariantKind::Single, 0, {0.0f});
    VariantArray notes(VariantKind::Text, 0, {QString()});
    // OverrideValue answers kDefaultBasis for a basis that is not held. Without this check an
    // order naming the basis could give a document without overrides a stored entry.
    if (!mData.overrides.empty()) {
        for (const int32_t id : ids) {
            const float value = OverrideValue(id);
            // Ids in the order that have no override are passed over, and so is any note they
            // have, which keeps the three lists in step.
            if (value <= kUnknown)
                continue;
            idList.items.append(id);
            values.items.append(value);
            notes.items.append(OverrideNote(id));
        }
    }
    return QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                            {QVariant::fromValue(kHeldOverridesLayout), QVariant::fromValue(idList),
                                             QVariant::fromValue(values), QVariant::fromValue(notes)}));
}

void OpenDocument::StoreGoals(const std::vector<int32_t>& order) const
{
    mDocument.SetDataProperty(QStringLiteral("Goals"), GoalsValue(order));
}

// ---- Rows -----------------------------------------------------------------------------------------

QString* OpenDocument::FieldOf(FoodItemRow& row, int32_t gridColumn)
{
    // A column outside the grid's range gives null, which callers use as their test for a valid
    // column.
    const int32_t at = gridColumn - kFirstGridColumn;
    return at < 0 || at >= kColumnCount ? nullptr : &(row.*kRowFields[static_cast<size_t>(at)]);
}

const QString* OpenDocument::FieldOf(const FoodItemRow& row, int32_t gridColumn)
{
    const int32_t at = gridColumn - kFirstGridColumn;
    return at < 0 || at >= kColumnCount ? nullptr : &(row.*kRowFields[static_cast<size_t>(at)]);
}

const FoodItemRow& OpenDocument::Row(int32_t row) const
{
    // The row must exist. Field is the reader for positions that may lie outside the table.
    WER::Assert(row >= 0 && row < RowCount(), QStringLiteral("OD1001"));
    return mData.rows[row];
}

void OpenDocument::SetHeader(const FoodItemRow& header)
{
    mData.header = header;
    // The header row supplies the column captions, so views learn of it through the header signal
    // and not through dataChanged.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    Q_EMIT Changed();
}

void OpenDocument::SetRow(int32_t row, const FoodItemRow& value)
{
    // The rows must exist, with their insert signals sent, before index can give valid cells for
    // dataChanged. Row must not be negative; blank rows fill any gap.
    EnsureRows(row + 1);
    mData.rows[row] = value;
    Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1));
    Q_EMIT Changed();
}

QString OpenDocument::Field(int32_t row, int32_t gridColumn) const
{
    // A row past the end reads as empty text, just like a blank row.
    if (row < 0 || row >= RowCount())
        return QString();
    const QString* field = FieldOf(Row(row), gridColumn);
    return field ? *field : QString();
}

int32_t OpenDocument::TypeField(int32_t row, int32_t gridColumn, const QString& text)
{
    // FieldOf is tried on a temporary row, so a wrong column is caught before any rows are added.
    WER::Assert(row >= 0 && FieldOf(FoodItemRow(), gridColumn) != nullptr, QStringLiteral("OD1002"));
    EnsureRows(row + 1);
    // A day or meal typed on a row that holds an entry becomes a heading above it. With milk in
    // row 3, typing "Lunch" under meal puts Lunch alone in a new row 3 and moves milk to row 4.
    // Blank text inserts nothing, so a heading can be cleared in place.
    const bool heading = gridColumn == kHeldDayColumn || gridColumn == kHeldMealColumn;
    if (heading && !text.trimmed().isEmpty() && RowHoldsEntry(mData.rows[row])) {
        InsertRow(row);
    }
    *FieldOf(mData.rows[row], gridColumn) = text;
    const int32_t column = gridColumn - kFirstGridColumn;
    Q_EMIT dataChanged(index(row, column), index(row, column));
    Q_EMIT Changed();
    // The text is in the row that was asked for even after an insertion; it is the old entry that
    // has moved down.
    return row;
}

void OpenDocument::InsertRow(int32_t row)
{
    // A position past the end appends, and a negative one inserts at the top.
    row = std::clamp(row, 0, RowCount());
    beginInsertRows(QModelIndex(), row, row);
    mData.rows.insert(mData.rows.begin() + row, FoodItemRow());
    endInsertRows();
    Q_EMIT Changed();
}

void OpenDocument::RemoveRow(int32_t row)
{
    // The range is checked before beginRemoveRows, because Qt must not be told of a removal that
    // does not take place.
    if (row < 0 || row >= RowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    mData.rows.erase(mData.rows.begin() + row);
    endRemoveRows();
    Q_EMIT Changed();
}

void OpenDocument::MoveRow(int32_t from, int32_t to)
{
    // Qt refuses a move of a row onto itself, so that case must end before beginMoveRows.
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to)
        return;
    // The model's destination is the row before which the moved row lands.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    // QList::move takes the final position, unlike Qt's model call above. Moving row 1 to 3 in A B
    // C D gives A C D B, while beginMoveRows is told 4.
    mData.rows.move(from, to);
    endMoveRows();
    Q_EMIT Changed();
}

void OpenDocument::SetField(int32_t row, int32_t gridColumn, const QString& text)
{
    // Unlike TypeField, this writes into the row as it is and never inserts a heading row.
    WER::Assert(row >= 0 && FieldOf(FoodItemRow(), gridColumn) != nullptr, QStringLiteral("OD1003"));
    EnsureRows(row + 1);
    *FieldOf(mData.rows[row], gridColumn) = text;
    const int32_t column = gridColumn - kFirstGridColumn;
    Q_EMIT dataChanged(index(row, column), index(row, column));
    Q_EMIT Changed();
}

void OpenDocument::SetHeaderField(int32_t gridColumn, const QString& text)
{
    // The header has the same fields as a row, so the same column lookup serves both.
    QString* field = FieldOf(mData.header, gridColumn);
    WER::Assert(field != nullptr, QStringLiteral("OD1004"));
    *field = text;
    const int32_t column = gridColumn - kFirstGridColumn;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    Q_EMIT Changed();
}

void OpenDocument::SetRowCount(int32_t rows)
{
    // A negative count is taken as 0 and empties the table.
    rows = std::max(0, rows);
    if (rows > RowCount()) {
        // EnsureRows sends the insert signals but not Changed, which follows below for growing and
        // shrinking alike.
        EnsureRows(rows);
    } else if (rows < RowCount()) {
        // Qt takes the first and last row removed, both inclusive: going from 10 rows to 7 removes
        // 7 to 9.
        beginRemoveRows(QModelIndex(), rows, RowCount() - 1);
        mData.rows.resize(rows);
        endRemoveRows();
    } else {
        return;
    }
    Q_EMIT Changed();
}

void OpenDocument::InsertRows(int32_t row, int32_t count)
{
    // Qt needs a last row no smaller than the first, so a count of 0 must not get as far as
    // beginInsertRows.
    if (count <= 0)
        return;
    row = std::clamp(row, 0, RowCount());
    beginInsertRows(QModelIndex(), row, row + count - 1);
    // The block goes in under one pair of signals, so views update once instead of once a row.
    mData.rows.insert(row, count, FoodItemRow());
    endInsertRows();
    Q_EMIT Changed();
}

void OpenDocument::ReorderRows(int32_t first, const std::vector<int32_t>& order)
{
    // The order holds the old row numbers, and the row named at place k moves to first + k. It
    // must name each row of the block exactly once.
    const int32_t count = static_cast<int32_t>(order.size());
    WER::Assert(first >= 0 && first + count <= RowCount(), QStringLiteral("OD1005"));
    // This is the inverse of the order, for moving indexes. With first 2 and order 4, 2, 3 it
    // becomes 3, 4, 2: old row 2 goes to 3, row 3 to 4 and row 4 to 2.
    std::vector<int32_t> newRowOf(order.size(), -1);
    for (int32_t k = 0; k < count; ++k) {
        const int32_t from = order[static_cast<size_t>(k)] - first;
        // A -1 marks an old row not yet named. Naming a row twice would duplicate it and lose
        // another, so that fails here, before any change is made.
        WER::Assert(from >= 0 && from < count && newRowOf[static_cast<size_t>(from)] == -1, QStringLiteral("OD1006"));
        newRowOf[static_cast<size_t>(from)] = first + k;
    }
    // This must come before the persistent indexes are read, since views and selections may create
    // theirs in answer to it.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows are read from the untouched list and written to the copy; sorting in place would
    // overwrite rows still to be read.
    RowList sorted = mData.rows;
    for (int32_t k = 0; k < count; ++k)
        sorted[first + k] = mData.rows.at(order[static_cast<size_t>(k)]);
    mData.rows = std::move(sorted);
    // Persistent indexes are moved along with their rows, so that a selection or current cell
    // stays on its food and not on its old position.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& at : before) {
        const int32_t from = at.row() - first;
        const bool moves = from >= 0 && from < count;
        after.append(moves ? index(newRowOf[static_cast<size_t>(from)], at.column()) : at);
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    Q_EMIT Changed();
}

int32_t OpenDocument::UsedRowCount() const
{
    // The search runs from the end, so blank rows between entries count: with text in rows 0 and 3
    // of 5, the answer is 4. Columns before the day are not looked at, so a row with text only
    // there counts as blank.
    for (int32_t row = RowCount() - 1; row >= 0; --row)
        for (int32_t col = kHeldDayColumn; col <= kHeldNoteColumn; ++col)
            if (!QStringView(*FieldOf(mData.rows[row], col)).trimmed().isEmpty())
                return row + 1;
    return 0;
}

QStringList OpenDocument::FoodsValue() const
{
    const auto joined = [](const FoodItemRow& row) {
        QStringList cells;
        for (int32_t col = kFirstGridColumn; col < kFirstGridColumn + kColumnCount; ++col)
            cells.append(*FieldOf(row, col));
        return FoodRowText::JoinCells(cells);
    };
    // Element 0 is an empty filler and element 1 the header, so row r is stored at r + 2.
    // SetFoodsValue relies on the same places.
    QStringList foods{QString(), joined(mData.header)};
    const int32_t used = UsedRowCount();
    for (int32_t row = 0; row < used; ++row)
        foods.append(joined(mData.rows[row]));
    return foods;
}

void OpenDocument::SetFoodsValue(const QStringList& foods)
{
    const auto split = [](const QString& text) {
        FoodItemRow row;
        QStringView rest(text);
        // TakeCell cuts the cell it returns off the front of rest. A text with fewer cells ends
        // the loop early and leaves the remaining fields empty.
        for (int32_t col = kFirstGridColumn; col < kFirstGridColumn + kColumnCount && !rest.isEmpty(); ++col)
            *FieldOf(row, col) = FoodRowText::TakeCell(rest);
        return row;
    };
    // Rows and header are both replaced, so a reset covers them together; indexes held by views
    // are no longer valid after it.
    beginResetModel();
    mData.rows.clear();
    // A list with no element 1 gives a blank header, not the one held before.
    mData.header = foods.size() > 1 ? split(foods[1]) : FoodItemRow();
    for (qsizetype k = 2; k < foods.size(); ++k)
        mData.rows.push_back(split(foods[k]));
    endResetModel();
    Q_EMIT Changed();
}

void OpenDocument::EnsureRows(int32_t count)
{
    // This only adds rows. It leaves Changed to the caller, which sends it once its own change is
    // complete.
    if (count <= RowCount())
        return;
    beginInsertRows(QModelIndex(), RowCount(), count - 1);
    mData.rows.resize(count);
    endInsertRows();
}

// ---- Serves and yield -------------------------------------------------------------------------

void OpenDocument::SetServes(const Serves& serves)
{
    // An equal value sends no signal, so a listener that writes back what it has just read does
    // not start a loop.
    if (serves == mData.serves)
        return;
    mData.serves = serves;
    Q_EMIT Changed();
}

void OpenDocument::SetYield(const Yield& yield)
{
    if (yield == mData.yield)
        return;
    mData.yield = yield;
    Q_EMIT Changed();
}

float OpenDocument::ServeWeight(float totalWeight) const
{
    // The held value is a number of serves or a serve's weight. For 600 g and 4 serves a serve
    // weighs 150 g; if a weight is held, the total plays no part.
    if (mData.serves.isNumberOfServes)
        return CalcFunctions::DivideValues(totalWeight, mData.serves.value);
    return mData.serves.value;
}

float OpenDocument::NumberOfServes(float totalWeight) const
{
    // The reverse of ServeWeight: 600 g with a held serve weight of 150 g makes 4 serves.
    if (mData.serves.isNumberOfServes)
        return mData.serves.value;
    return CalcFunctions::DivideValues(totalWeight, mData.serves.value);
}

// ---- Overrides --------------------------------------------------------------------------------------

float OpenDocument::OverrideValue(int32_t id, float weight) const
{
    const auto found = mData.overrides.find(id);
    // The basis has a default where other nutrients are unknown, because the scaling below divides
    // by it.
    if (found == mData.overrides.end())
        return id == kBasisNutrient ? kDefaultBasis : kUnknown;
    const float value = found->second;
    // A weight of -1 asks for the value as held, without scaling.
    if (weight == -1.0f || !IsScaledOverride(id, value))
        return value;
    // Values are held per basis amount. With a basis of 100, a value of 12 for a weight of 250
    // gives 250 * 12 / 100 = 30.
    return CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(weight, value), OverrideValue(kBasisNutrient));
}

void OpenDocument::SetOverrideValue(int32_t id, float value)
{
    // Unknown is the lowest value accepted. Setting it removes the override, so the map never gets
    // an unknown from here; the id's note is left in place.
    WER::Assert(value >= kUnknown, QStringLiteral("OV34324736743"));
    if (value > kUnknown)
        mData.overrides[id] = value;
    else
        mData.overrides.erase(id);
    Q_EMIT Changed();
}

QString OpenDocument::OverrideNote(int32_t id) const
{
    const auto found = mData.notes.find(id);
    return found == mData.notes.end() ? QString() : found->second;
}

void OpenDocument::SetOverrideNote(int32_t id, const QString& note)
{
    // Empty notes are removed and not held, so a note found in the map has text.
    if (note.isEmpty())
        mData.notes.erase(id);
    else
        mData.notes[id] = note;
    Q_EMIT Changed();
}

void OpenDocument::ClearOverrides()
{
    // The moisture text is held apart from the overrides and stays.
    mData.overrides.clear();
    mData.notes.clear();
    Q_EMIT Changed();
}

void OpenDocument::SetMoisture(const QString& text)
{
    if (text == mData.moisture)
        return;
    mData.moisture = text;
    Q_EMIT Changed();
}

// ---- Goals and person -----------------------------------------------------------------------------

OpenDocument::Goal OpenDocument::GoalOf(int32_t id) const
{
    const auto min = mData.minGoals.find(id);
    const auto max = mData.maxGoals.find(id);
    // A side without a goal reads as unknown, which is negative; GoalsValue tests for that sign.
    return {min == mData.minGoals.end() ? kUnknown : min->second,
            max == mData.maxGoals.end() ? kUnknown : max->second};
}

void OpenDocument::SetMinGoal(int32_t id, float goal)
{
    // An unknown goal is held, not erased; GoalsValue leaves the id out once neither side has an
    // amount.
    mData.minGoals[id] = goal;
    Q_EMIT Changed();
}

void OpenDocument::SetMaxGoal(int32_t id, float goal)
{
    mData.maxGoals[id] = goal;
    Q_EMIT Changed();
}

void OpenDocument::SetGoal(int32_t id, const Goal& goal)
{
    // Setting both sides here sends one Changed, so no listener sees a new minimum beside an old
    // maximum.
    mData.minGoals[id] = goal.min;
    mData.maxGoals[id] = goal.max;
    Q_EMIT Changed();
}

void OpenDocument::ClearGoals()
{
    mData.minGoals.clear();
    mData.maxGoals.clear();
    Q_EMIT Changed();
}

QVariant OpenDocument::PersonValue(int32_t element) const
{
    // With no person array or no such element the answer is an invalid QVariant.
    const VariantArray person = HeldArray(mData.person);
    return person.Has(element) ? person.At(element) : QVariant();
}

void OpenDocument::SetPersonValue(int32_t element, const QVariant& value)
{
    VariantArray person = HeldArray(mData.person);
    // Only an element the array already has can be set. Otherwise nothing changes and no signal is
    // sent, so the array never grows here.
    if (!person.Has(element))
        return;
    person.Set(element, value);
    // The array was taken out as a copy, so the change counts only once it is put back.
    mData.person = QVariant::fromValue(person);
    Q_EMIT Changed();
}

// ---- Snapshots --------------------------------------------------------------------------------------

void OpenDocument::Restore(const Snapshot& snapshot)
{
    // The number of rows may differ from the snapshot's, so views are reset rather than told of
    // single changes.
    beginResetModel();
    mData = snapshot;
    endResetModel();
    Q_EMIT Changed();
}

void OpenDocument::RestoreRows(const Snapshot& snapshot)
{
    beginResetModel();
    // Just the rows and header go back; serves, yield, overrides, goals and person keep their
    // present values.
    mData.rows = snapshot.rows;
    mData.header = snapshot.header;
    endResetModel();
    Q_EMIT Changed();
}

// ---- The analysis ---------------------------------------------------------------------------------

DocCalc::HeldDocument OpenDocument::Held(bool withItems) const
{
    const DocumentClass& doc = mDocument;
    const auto text = [&doc](const char16_t* name) { return GlobalX::NullToEmpty(doc.DataProperty(QStringView(name))); };
    // Amounts by the stored calculation's own rule, so the open and the saved document read alike.
    const auto amount = [&doc](const char16_t* name) {
        return CalcFunctions::VarToAmount(doc.DataProperty(QStringView(name)));
    };
    DocCalc::HeldDocument held;
    // A document not yet saved has no id of its own, so 0 stands in for it.
    held.id = doc.isnew() ? 0 : doc.docid();
    DocCalc::DocumentRow& row = held.row;
    row.name = doc.DocName();
    row.icon = static_cast<int16_t>(GlobalX::NullToInteger(doc.DataProperty(u"Icon"), 0));
    row.calcMethod = static_cast<int16_t>(GlobalX::NullToInteger(doc.DataProperty(u"CalcMethod"), 0));
    row.mapTo = text(u"MapToID");
    // Serves, yield, moisture, rows and overrides come from mData, with edits not yet stored; the
    // other fields come from the document's named values.
    row.serveType = ServeTypeText(mData.serves);
    row.serveValue = mData.serves.value;
    row.volumeG = amount(u"VolumeG");
    row.volumeML = amount(u"VolumeML");
    row.ediblePortion = amount(u"EdiblePortion");
    row.yieldType = YieldTypeText(mData.yield);
    row.moistureType = MoistureTypeText(mData.yield);
    row.yieldValue = mData.yield.value;
    row.moisturePercent = CalcFunctions::VarToAmount(mData.moisture);
    row.ilistName = text(u"IlistName");
    row.ilistGE5 = text(u"IListSubIngredientStatement");
    row.ilistLT5 = text(u"IListSubIngredientStatementLT5");
    row.additiveClass = text(u"AdditiveClassName");
    row.reconstitutionRatio = amount(u"ReconstitutionRatio");
    row.declarationGroup = text(u"DeclarationGroup");
    row.additiveCode = text(u"IlistAdditiveCodeNumber");
    row.ingredientType = static_cast<int16_t>(GlobalX::NullToInteger(doc.DataProperty(u"IngredientType"), 0));
    // The stored flag says to show the ingredient and the row's flag says to hide it, hence the
    // negation.
    row.doNotShow = !GlobalX::IfError(doc.DataProperty(u"IsShowInIngredientStatement"), true);
    row.foodGroup = text(u"FoodGroup");

    // The rows as a save stores them and the calculation reads them back.
    const int32_t used = withItems ? UsedRowCount() : 0;
    // Declared outside the loop so that a day carries over to the rows below it.
    QString carriedDay;
    for (int32_t r = 0; r < used; ++r)
        held.items.items.push_back(DocCalc::DocumentItems::ItemOf(StoredItemRow(mData.rows[r], carriedDay)));

    // The overrides as a save stores them: the basis first when held.
    DocCalc::StoredOverrides& overrides = held.overrides;
    // Copied to a vector so that the first entry can be told by its position.
    std::vector<std::pair<int32_t, float>> ordered(mData.overrides.begin(), mData.overrides.end());
    for (size_t at = 0; at < ordered.size(); ++at) {
        const auto [id, value] = ordered[at];
        // The first override is recorded apart as well as in the rows below, so it appears in both
        // places.
        if (at == 0) {
            overrides.firstNutrient = id;
            overrides.firstValueIsNull = false;
            overrides.firstAmount = value;
        }
        // A note refers to its override by position in rows, so it must be added before the row
        // is: the third override's note gets 2.
        if (const QString note = OverrideNote(id); !note.isEmpty())
            overrides.notes.push_back({overrides.rows.size(), note});
        overrides.rows.push_back({id, value});
    }

    for (const int32_t group : {2, 4, 8, 16, 32}) {
        const int32_t method = doc.CalcMethod2(group);
        // A method of 0 means no mapping for the group. The target id is read only for method 1,
        // and stays empty for the others.
        if (method != 0)
            held.mappings.push_back({group, method, method == 1 ? doc.MappedToID2(group) : QString()});
    }
    held.ingredientGroups = text(u"IngredientGroups");
    return held;
}

CompositionRef OpenDocument::Analysis(DocCalcSource& db, int16_t& errorCode) const
{
    // A new calculation and a new composition are made on each call, so results do not share
    // state, and the document is not written to.
    DocCalc calc;
    calc.Init(db);
    auto analysis = std::make_shared<Composition>();
    calc.CalcHeldDocument(analysis, Held(), errorCode);
    return analysis;
}

// ---- The table model ----------------------------------------------------------------------------

int OpenDocument::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

// The table is flat: a valid parent is a cell, and cells have no children.
int OpenDocument::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant OpenDocument::data(const QModelIndex& index, int role) const
{
    // An index kept from before rows were removed can point past the end, so the row is checked
    // before Row is called.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= RowCount())
        return QVariant();
    return *FieldOf(Row(index.row()), index.column() + kFirstGridColumn);
}

bool OpenDocument::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Editing in a view follows the typing rule, so a day or meal can insert a row. TypeField
    // sends dataChanged itself, so it is not sent again here.
    TypeField(index.row(), index.column() + kFirstGridColumn, value.toString());
    return true;
}

QVariant OpenDocument::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row numbers are shown from 1, though rows count from 0.
    if (orientation == Qt::Vertical)
        return section + 1;
    // A section outside the grid gives no caption instead of failing.
    const QString* caption = FieldOf(mData.header, section + kFirstGridColumn);
    return caption ? QVariant(*caption) : QVariant();
}

Qt::ItemFlags OpenDocument::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be edited, including those UsedRowCount does not look at.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
