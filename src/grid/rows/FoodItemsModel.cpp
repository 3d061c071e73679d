/*
 * Reads and writes the food items under the grid's row numbers, where row 0 is the header and row
 * r is row r - 1 of the bound OpenDocument. Text in the document's columns goes to that store,
 * while the columns before them stay in the grid's own cells. Beside the store run two lists by
 * grid row, the compositions and the changed marks. Changes of rows are asked of the store, and
 * its signals then shift both lists, so rows changed by someone else keep them in step too. Bind
 * switches the store, and when a bound store goes away its rows are taken into the model's own
 * document.
 */
#include "grid/rows/FoodItemsModel.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/DocCalc.h"
#include "docmodel/FoodRowText.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "grid/rows/FoodItemCellsView.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "platform/GridModel.h"

#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using GlobalX::SameText;

// The legacy layout's own data source, whose food keys the conversion keeps.
const QString kOldLayoutSourceCode = QStringLiteral("1515151819");
// Rows the changed marks grow by at once.
constexpr int32_t kChangedGrowth = 200;

// Takes off the first character unseen, so it is only for a code known to start with a mark: "-
// flour" gives "flour", but a plain "flour" would give "lour".
QString WithoutMark(const QString& code) { return code.mid(1).trimmed(); }

// Grid column numbers are handed to the store as its field numbers without conversion, so the
// first column and the number of columns must agree on both sides. Adding a column to one side
// alone stops the build here.
static_assert(FoodItemsModel::kStatusCol == OpenDocument::kFirstGridColumn);
static_assert(FoodItemsModel::kColumnCount - FoodItemsModel::kStatusCol == OpenDocument::kColumnCount);

}  // namespace

QString FoodItemsModel::DefaultCaption(int32_t col)
{
    switch (col) {
    case kDayCol: return QStringLiteral("Day");
    case kMealCol: return QStringLiteral("Meal");
    case kTimeCol: return QStringLiteral("Time");
    case kDescriptionCol: return QStringLiteral("Description");
    case kFoodCol: return QStringLiteral("Food");
    case kQuantityCol: return QStringLiteral("Quantity");
    case kFreqCol: return QStringLiteral("Freq");
    case kNoteCol: return QStringLiteral("Note");
    default: return QString();
    }
}

// A column of width 0 is skipped like a hidden one. When no shown column follows, the result is
// Cols(), one past the last column, which the caller has to test before using it.
int32_t FoodItemsModel::ShownColumnAfter(const GridModel& cells, int32_t col)
{
    int32_t next = col + 1;
    while (next < cells.Cols() && (cells.ColWidth(next) == 0 || cells.ColHidden(next)))
        ++next;
    return next;
}

FoodItemsModel::FoodItemsModel(GridModel& cells)
    : mCells(cells), mOwnDocument(std::make_unique<DocumentClass>()), mStore(&mOwnDocument->Open())
{
    Follow();
}

FoodItemsModel::~FoodItemsModel() = default;

// A null store means the model's own document, so mStore always points at a store. Binding the
// store already in use returns early and keeps the compositions and changed marks.
void FoodItemsModel::Bind(OpenDocument* store)
{
    OpenDocument* wanted = store ? store : &mOwnDocument->Open();
    if (wanted == mStore)
        return;
    // The view and the connections belong to the old store, so both go before mStore changes;
    // otherwise the old store's signals would go on shifting lists that now describe other rows.
    mView.reset();
    mFollowing.reset();
    mStore = wanted;
    Follow();
    // The compositions belonged to the old store's rows, so each row starts with an empty slot,
    // the header included. The changed list may be left empty, because IsChanged reads a row
    // beyond its end as unchanged.
    mCompositions.assign(static_cast<size_t>(RowCount()), nullptr);
    mChanged.clear();
}

// Connects the store's row signals to the two lists and makes the view of the cells. It is called
// whenever mStore has been set, by the constructor and by Bind.
void FoodItemsModel::Follow()
{
    // This object is the context of every connection below, so destroying it cuts them all at
    // once.
    mFollowing = std::make_unique<QObject>();
    QObject* context = mFollowing.get();
    // The signal counts store rows from 0 and includes the last one, while the handlers take a
    // grid row and a count: store rows 4 to 6 become RowsInserted(5, 3).
    QObject::connect(mStore, &QAbstractItemModel::rowsInserted, context,
                     [this](const QModelIndex&, int first, int last) { RowsInserted(first + 1, last - first + 1); });
    QObject::connect(mStore, &QAbstractItemModel::rowsRemoved, context,
                     [this](const QModelIndex&, int first, int last) { RowsRemoved(first + 1, last - first + 1); });
    QObject::connect(mStore, &QAbstractItemModel::rowsMoved, context,
                     [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                         RowsMoved(first + 1, last - first + 1, before + 1);
                     });
    // A reset says nothing about which row went where, so only the length of the composition list
    // is fitted; the compositions that remain stay at their row numbers.
    QObject::connect(mStore, &QAbstractItemModel::modelReset, context, [this] { MatchCompositionsToRows(); });
    QObject::connect(mStore, &OpenDocument::Destroying, context, [this] { StoreGoing(); });
    mView = std::make_unique<FoodItemCellsView>(*mStore, mCells);
}

// Runs when the bound store announces its end, while its rows can still be taken.
void FoodItemsModel::StoreGoing()
{
    // The rows stay on screen as they are, now in the model's own store.
    std::vector<CompositionRef> compositions = mCompositions;
    std::vector<bool> changed = mChanged;
    OpenDocument& own = mOwnDocument->Open();
    {
        // The own store's signals are held back while the rows arrive, so nothing connected to it
        // reacts before Bind makes it the current store.
        const QSignalBlocker quiet(&own);
        own.RestoreRows(mStore->Take());
    }
    // Bind empties both lists, so the copies made above can go back only after it. The rows are
    // the same ones under the same numbers, which is why the old compositions and marks still fit.
    Bind(nullptr);
    mCompositions = std::move(compositions);
    mChanged = std::move(changed);
    MatchCompositionsToRows();
}

void FoodItemsModel::RowsInserted(int32_t first, int32_t count)
{
    // The list may end before the new rows; it is filled up to them first, since inserting past
    // the end is undefined.
    if (mCompositions.size() < static_cast<size_t>(first))
        mCompositions.resize(static_cast<size_t>(first));
    mCompositions.insert(mCompositions.begin() + first, static_cast<size_t>(count), nullptr);
    // A changed list that ends before the new rows has nothing to shift. With a longer one, two
    // rows inserted at 3 move the mark of row 4 to row 6.
    if (mChanged.size() > static_cast<size_t>(first))
        mChanged.insert(mChanged.begin() + first, static_cast<size_t>(count), false);
}

// Both ends are cut to each list's length, since the changed list may be shorter than the grid:
// with 10 marks, removing 5 rows from row 8 drops only marks 8 and 9.
void FoodItemsModel::RowsRemoved(int32_t first, int32_t count)
{
    const auto drop = [first, count](auto& marks) {
        const size_t from = std::min(marks.size(), static_cast<size_t>(first));
        const size_t to = std::min(marks.size(), static_cast<size_t>(first + count));
        marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(from), marks.begin() + static_cast<std::ptrdiff_t>(to));
    };
    drop(mCompositions);
    drop(mChanged);
}

// The row named by before is counted as the rows stood before the move, and the block goes
// directly above it.
void FoodItemsModel::RowsMoved(int32_t first, int32_t count, int32_t before)
{
    const auto move = [first, count, before](auto& marks) {
        // Each list must reach the far end of the stretch that moves, or the iterators below would
        // point outside it.
        const size_t end = static_cast<size_t>(std::max(first + count, before));
        if (marks.size() < end)
            marks.resize(end);
        const auto at = [&marks](int32_t k) { return marks.begin() + k; };
        // A block moving up turns the stretch from before to its own end: rows 5 and 6 moved
        // before 2 leave 5, 6, 2, 3, 4. A block moving down turns the stretch from its start to
        // before: rows 2 and 3 moved before 6 leave 4, 5, 2, 3.
        if (before < first)
            std::rotate(at(before), at(first), at(first + count));
        else
            std::rotate(at(first), at(first + count), at(before));
    };
    move(mCompositions);
    move(mChanged);
}

// Gives the rows from first on a new order, where order[k] is the grid row that comes to first +
// k. With first 3 and order 5, 3, 4, row 3 takes what row 5 held. The order must name the rows of
// that same stretch, since its numbers index the lists unchecked.
void FoodItemsModel::ReorderRows(int32_t first, const std::vector<int32_t>& order)
{
    WER::Assert(first >= 1, QStringLiteral("FIA98982940"));
    const auto reorder = [first, &order](auto& marks) {
        auto sorted = marks;
        const size_t end = static_cast<size_t>(first) + order.size();
        if (sorted.size() < end)
            sorted.resize(end);
        // Values are read from an untouched copy, because a row written earlier in the loop may
        // still be needed as the source of a later one.
        auto source = sorted;
        for (size_t k = 0; k < order.size(); ++k)
            sorted[static_cast<size_t>(first) + k] = source[static_cast<size_t>(order[k])];
        marks = std::move(sorted);
    };
    reorder(mCompositions);
    // An empty changed list means that no row is marked, and it stays empty.
    if (!mChanged.empty())
        reorder(mChanged);
    std::vector<int32_t> storeOrder;
    storeOrder.reserve(order.size());
    for (const int32_t row : order)
        storeOrder.push_back(row - 1);
    // The store counts without the header, so the start and each row of the order are one less.
    // Both lists are put in order here because Follow connects no handler that would reorder them.
    mStore->ReorderRows(first - 1, storeOrder);
}

// ---- Rows --------------------------------------------------------------------------------------

int32_t FoodItemsModel::RowCount() const { return mStore->RowCount() + 1; }

// The count includes the header, so 1 leaves a grid without data rows and 0 is refused.
void FoodItemsModel::SetRowCount(int32_t rows)
{
    WER::Assert(rows > 0, QStringLiteral("FIA98982938"));
    mStore->SetRowCount(rows - 1);
    mCompositions.resize(static_cast<size_t>(rows));
}

// Includes the header as well, so a loop over the used data rows runs from 1 to below this number.
int32_t FoodItemsModel::UsedRowCount() const { return mStore->UsedRowCount() + 1; }

FoodItemRow FoodItemsModel::Row(int32_t row) const
{
    WER::Assert(row >= 0 && row < RowCount(), QStringLiteral("FIA98982941"));
    return row == 0 ? mStore->Header() : mStore->Row(row - 1);
}

void FoodItemsModel::SetRow(int32_t row, const FoodItemRow& value)
{
    if (row == 0) {
        mStore->SetHeader(value);
        return;
    }
    mStore->SetRow(row - 1, value);
}

QString FoodItemsModel::Text(int32_t row, int32_t col) const
{
    const QString* field = RowField(row, col);
    return field ? *field : mCells.TextMatrix(row, col);
}

// The view points into the stored text without copying it, so it is good only until that text is
// written or its row goes. Use it at once and do not keep it.
QStringView FoodItemsModel::TrimmedText(int32_t row, int32_t col) const
{
    const QString* field = RowField(row, col);
    return QStringView(field ? *field : mCells.TextMatrixRef(row, col)).trimmed();
}

// Null means that the column is not one of the store's and that the caller must read the grid's
// own cell instead.
const QString* FoodItemsModel::RowField(int32_t row, int32_t col) const
{
    if (col < kStatusCol || col >= kColumnCount)
        return nullptr;
    if (row < 0 || row >= RowCount()) [[unlikely]]
        mCells.TextMatrixRef(row, col);  // raises the grid's error for a row outside it
    return OpenDocument::FieldOf(row == 0 ? mStore->Header() : mStore->Row(row - 1), col);
}

// The text is stored as given, with no trimming; that is left to the methods that read it, and
// ClearCell relies on it to store a single blank.
void FoodItemsModel::SetText(int32_t row, int32_t col, const QString& text)
{
    if (col < kStatusCol || col >= kColumnCount) {
        // Columns 0 and 1 show marks of the grid's own.
        mCells.SetTextMatrix(row, col, text);
        return;
    }
    if (row == 0)
        mStore->SetHeaderField(col, text);
    else
        mStore->SetField(row - 1, col, text);
}

// The last row is included. When lastRow is not below row, nothing is written.
void FoodItemsModel::FillDown(int32_t row, int32_t lastRow, int32_t col)
{
    const QString text = Text(row, col);
    for (int32_t below = row + 1; below <= lastRow; ++below)
        SetText(below, col, text);
}

// Row -1 appends at the end. Any other number is the one the new row will have, with the row that
// held it moving down; 0 is refused, as nothing may stand above the header.
void FoodItemsModel::InsertRow(int32_t row)
{
    WER::Assert(row == -1 || row >= 1, QStringLiteral("FIA98982942"));
    mStore->InsertRow(row < 0 ? mStore->RowCount() : row - 1);
}

void FoodItemsModel::InsertRows(int32_t row, int32_t count)
{
    WER::Assert(row == -1 || row >= 1, QStringLiteral("FIA98982943"));
    mStore->InsertRows(row < 0 ? mStore->RowCount() : row - 1, count);
}

void FoodItemsModel::RemoveRow(int32_t row)
{
    if (row < 1 || row >= RowCount()) {
        mCells.RemoveItem(row);  // raises the grid's error for a row outside it
        return;
    }
    mStore->RemoveRow(row - 1);
}

// A food without an amount keeps a single blank in its Quantity cell. Clearing the food therefore
// takes that blank away along with the food's key and retention factor, and clearing the quantity
// of a row that has a food puts the blank back.
void FoodItemsModel::ClearCell(int32_t row, int32_t col)
{
    static const QString kBlankQuantity = QStringLiteral(" ");
    SetText(row, col, QString());
    if (col == kFoodCol) {
        SetText(row, kFoodIdCol, QString());
        SetText(row, kRetentionCol, QString());
        // Compared with the untrimmed text on purpose: Quantity() would trim the blank away and
        // make it look like an empty cell. A real amount stays when only the food is cleared.
        if (Text(row, kQuantityCol) == kBlankQuantity)
            SetText(row, kQuantityCol, QString());
    } else if (col == kQuantityCol && !Food(row).isEmpty()) {
        SetText(row, kQuantityCol, kBlankQuantity);
    }
}

// ---- Fields ------------------------------------------------------------------------------------

QString FoodItemsModel::Day(int32_t row) const { return Text(row, kDayCol).trimmed(); }

// A row outside the grid has no meal and raises no error, unlike the other columns' readers, which
// pass the row on to Text.
QString FoodItemsModel::Meal(int32_t row) const
{
    if (row < 0 || row >= RowCount())
        return QString();
    return Text(row, kMealCol).trimmed();
}

QString FoodItemsModel::QuickCode(int32_t row) const
{
    // The tag's text is made only for a report: every read passes here.
    if (row < 0)
        WER::Assert(false, QStringLiteral("FIA983989278"));
    if (row >= RowCount())
        WER::Assert(false, QStringLiteral("FIA983989223"));
    // While the Description column is hidden each row reads as having no quick code, whatever is
    // stored there, so no row counts as a food, addition or ingredient.
    if (mCells.ColHidden(kDescriptionCol))
        return QString();
    return Text(row, kDescriptionCol).trimmed();
}

QString FoodItemsModel::QuickCodeText(int32_t row) const
{
    const QString code = QuickCode(row);
    return IsAdditionOrIngredient(row) ? WithoutMark(code) : code;
}

QString FoodItemsModel::Food(int32_t row) const { return Text(row, kFoodCol).trimmed(); }

QString FoodItemsModel::Quantity(int32_t row) const { return Text(row, kQuantityCol).trimmed(); }

// A Freq column of no width reads as empty, even where the store holds a frequency. Otherwise the
// text is given in capitals, "2w" as "2W", though the stored text keeps its case.
QString FoodItemsModel::Frequency(int32_t row) const
{
    if (mCells.ColWidth(kFreqCol) < 1)
        return QString();
    return Text(row, kFreqCol).trimmed().toUpper();
}

QString FoodItemsModel::Note(int32_t row) const { return Text(row, kNoteCol).trimmed(); }

QString FoodItemsModel::FoodKey(int32_t row) const { return Text(row, kFoodIdCol); }

int32_t FoodItemsModel::RetentionFactorID(int32_t row) const
{
    WER::Assert(row > 0, QStringLiteral("FIA983989298"));
    WER::Assert(row < RowCount(), QStringLiteral("FIA9839892098"));
    double value = 0;
    // Text that does not read as a number and a value such as 40000, outside the 16-bit range,
    // both give -1, so CInt is not asked to round a number far too large for it.
    if (!RetentionNumber(row, value) || value < -32768.5 || value > 32767.5)
        return -1;
    return Rounding::CInt(value);
}

void FoodItemsModel::SetRetentionFactorID(int32_t row, int32_t id)
{
    WER::Assert(row > 0, QStringLiteral("FIA983989234"));
    WER::Assert(row < RowCount(), QStringLiteral("FIA9383989234"));
    SetText(row, kRetentionCol, QString::number(id));
}

bool FoodItemsModel::RetentionNumber(int32_t row, double& value) const
{
    // Read with the C locale, which matches the plain digits SetRetentionFactorID writes, so the
    // stored text means the same under any language setting.
    return VariantConvert::ParseNumberOrCForm(Text(row, kRetentionCol).trimmed(), QLocale::c(), value);
}

// ---- Kinds -------------------------------------------------------------------------------------

void FoodItemsModel::MarkAddition(int32_t row)
{
    // The old mark is taken off before the new one is set, so "- milk" becomes "+ milk", and
    // marking an addition again does not pile up marks.
    SetText(row, kDescriptionCol, QStringLiteral("+ ") + QuickCodeText(row));
}

void FoodItemsModel::MarkIngredient(int32_t row)
{
    SetText(row, kDescriptionCol, QStringLiteral("- ") + QuickCodeText(row));
}

bool FoodItemsModel::IsAddition(int32_t row) const { return QuickCode(row).startsWith(QLatin1Char('+')); }

bool FoodItemsModel::IsCompound(int32_t row) const
{
    return row >= 0 && row < RowCount() && DocCalc::DocumentItems::IsCompoundMark(TrimmedText(row, kCompoundCol));
}

bool FoodItemsModel::TakesCompoundMark(int32_t row) const { return row >= 1 && row <= RowCount() - 1; }

void FoodItemsModel::SetCompound(int32_t row, bool compound)
{
    // The stored text is what IsCompound reads and the cell mark is what the grid shows; both
    // change here so that they agree.
    SetText(row, kCompoundCol, compound ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    FoodItemsCellMarks(mCells).CompoundFood(row, compound);
}

// Answers false for a row outside the grid, where IsAddition would fail an assertion through
// QuickCode. A caller may therefore ask about a neighbouring row without testing it first.
bool FoodItemsModel::IsIngredient(int32_t row) const
{
    if (row < 0 || row >= RowCount() || mCells.ColHidden(kDescriptionCol))
        return false;
    return TrimmedText(row, kDescriptionCol).startsWith(u'-');
}

bool FoodItemsModel::IsAdditionOrIngredient(int32_t row) const
{
    const QString code = QuickCode(row);
    return code.startsWith(QLatin1Char('+')) || code.startsWith(QLatin1Char('-'));
}

bool FoodItemsModel::IsFood(int32_t row) const
{
    return !QuickCode(row).isEmpty() && !IsAddition(row) && !IsIngredient(row);
}

bool FoodItemsModel::AnyFoodRowIn(int32_t a, int32_t b) const
{
    // A row of -1 means that there is no range, and the answer is no. Otherwise the two ends may
    // come in either order and both are included.
    if (a == -1 || b == -1)
        return false;
    for (int32_t row = std::min(a, b); row <= std::max(a, b); ++row)
        if (!QuickCode(row).isEmpty() && !IsAdditionOrIngredient(row))
            return true;
    return false;
}

bool FoodItemsModel::AnyIngredientRowIn(int32_t a, int32_t b) const
{
    if (a == -1 || b == -1)
        return false;
    for (int32_t row = std::min(a, b); row <= std::max(a, b); ++row)
        if (IsIngredient(row))
            return true;
    return false;
}

bool FoodItemsModel::AnyAdditionRowIn(int32_t a, int32_t b) const
{
    if (a == -1 || b == -1)
        return false;
    for (int32_t row = std::min(a, b); row <= std::max(a, b); ++row)
        if (IsAddition(row))
            return true;
    return false;
}

// An ingredient needs something above it to belong to, so the range cannot start at row 1, and the
// row above must be a food or another ingredient, not an addition. Each row in the range needs a
// quick code and must not be an ingredient yet; additions may be turned into ingredients.
bool FoodItemsModel::CanSetRowsAsIngredients(int32_t a, int32_t b) const
{
    if (a == -1 || b == -1)
        return false;
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    if (lo < 2 || QuickCode(lo - 1).isEmpty() || IsAddition(lo - 1))
        return false;
    for (int32_t row = lo; row <= hi; ++row)
        if (QuickCode(row).isEmpty() || IsIngredient(row))
            return false;
    return true;
}

// The row above only needs a quick code, so additions may follow a food, an ingredient or another
// addition, and rows that are additions already are accepted. With a food in row 3 and ingredients
// in rows 4 and 5, row 4 alone is refused, because row 5 would follow an addition; rows 4 to 5
// together are allowed.
bool FoodItemsModel::CanSetRowsAsAdditions(int32_t a, int32_t b) const
{
    if (a == -1 || b == -1)
        return false;
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    if (lo < 2 || QuickCode(lo - 1).isEmpty())
        return false;
    for (int32_t row = lo; row <= hi; ++row)
        if (QuickCode(row).isEmpty())
            return false;
    // An ingredient may not follow an addition.
    return hi + 1 >= RowCount() || !IsIngredient(hi + 1);
}

int32_t FoodItemsModel::FindSameQuickCodeAbove(int32_t row) const
{
    if (IsAdditionOrIngredient(row))
        return -1;
    const QString code = QuickCode(row);
    // The search runs down from row 1, so it finds the topmost match and not the nearest. Only a
    // row that has its food filled in counts.
    for (int32_t r = 1; r < row; ++r)
        if (SameText(QuickCode(r), code) && !Food(r).isEmpty() && !IsAdditionOrIngredient(r))
            return r;
    return -1;
}

int32_t FoodItemsModel::FindSameQuickCodeBelow(int32_t row) const
{
    if (IsAdditionOrIngredient(row))
        return -1;
    const QString code = QuickCode(row);
    const int32_t used = UsedRowCount();
    // Starts just below the row, so here the nearest match is the one found.
    for (int32_t r = row + 1; r < used; ++r)
        if (SameText(QuickCode(r), code) && !Food(r).isEmpty() && !IsAdditionOrIngredient(r))
            return r;
    return -1;
}

// ---- Emptiness ---------------------------------------------------------------------------------

bool FoodItemsModel::HasNoItem(int32_t row) const
{
    // A column the user cannot see counts as empty, so hidden text does not make a row look
    // filled. The trimmed texts also let the lone blank of an amount still to come count as
    // nothing. Day, meal, time and note are not looked at.
    return TrimmedText(row, kFoodCol).isEmpty() && TrimmedText(row, kQuantityCol).isEmpty() &&
           (mCells.ColWidth(kFreqCol) < 1 || TrimmedText(row, kFreqCol).isEmpty()) &&
           (mCells.ColHidden(kDescriptionCol) || TrimmedText(row, kDescriptionCol).isEmpty());
}

bool FoodItemsModel::HasNoItemOrNote(int32_t row) const
{
    return HasNoItem(row) && TrimmedText(row, kNoteCol).isEmpty();
}

bool FoodItemsModel::IsBlank(int32_t row) const
{
    WER::Assert(row > 0 && row < RowCount(), QStringLiteral("FIA98982982"));
    return Day(row).isEmpty() && Meal(row).isEmpty() && HasNoItemOrNote(row);
}

bool FoodItemsModel::HoldsEntry(int32_t row) const
{
    // A frequency alone is no entry here, whereas HasNoItem does count it as content.
    return !Food(row).isEmpty() || !Quantity(row).isEmpty() || !QuickCode(row).isEmpty();
}

// ---- Days and meals ----------------------------------------------------------------------------

QString FoodItemsModel::EffectiveDay(int32_t row) const
{
    // A heading holds for the rows below it until the next one, so the search goes upwards and the
    // row's own day comes first. A row past the end starts from the last row, and the header's
    // caption is never reached.
    for (int32_t r = std::min(row, RowCount() - 1); r >= 1; --r)
        if (!Day(r).isEmpty())
            return Day(r);
    return QString();
}

QString FoodItemsModel::EffectiveMeal(int32_t row) const
{
    const int32_t start = MealStartAtOrAbove(row);
    return start == -1 ? QString() : Meal(start);
}

int32_t FoodItemsModel::MealStartAtOrAbove(int32_t row) const
{
    for (int32_t r = std::min(row, RowCount() - 1); r >= 1; --r)
        if (!Meal(r).isEmpty())
            return r;
    return -1;
}

// Starts one row below, so a meal standing on the row itself is not its own next meal.
int32_t FoodItemsModel::NextMealStart(int32_t row) const { return FindNextMealRow(row + 1); }

int32_t FoodItemsModel::FindNextMealRow(int32_t start) const
{
    const int32_t used = UsedRowCount();
    // A start above row 1 is raised to 1, or the header's caption would be taken for a meal.
    for (int32_t row = std::max(start, 1); row < used; ++row)
        if (!Meal(row).isEmpty())
            return row;
    return -1;
}

// Gives the first heading of that name only; when the same meal occurs on several days, the later
// ones are not found here.
int32_t FoodItemsModel::FindMealStart(const QString& meal) const
{
    if (meal.trimmed().isEmpty())
        return -1;
    const int32_t used = UsedRowCount();
    for (int32_t row = 1; row < used; ++row)
        if (SameText(Meal(row), meal.trimmed()))
            return row;
    return -1;
}

// An empty name gives -1, but a name that stands nowhere in the rows fails the assertion.
// FindMealEnd and FindStartNextMeal go through here, so they too must be asked only about a meal
// that exists.
int32_t FoodItemsModel::RowAfterMealHeading(const QString& meal) const
{
    if (meal.trimmed().isEmpty())
        return -1;
    const int32_t start = FindMealStart(meal);
    WER::Assert(start != -1, QStringLiteral("FIA9398298398"));
    return start + 1;
}

int32_t FoodItemsModel::FindMealEnd(const QString& meal) const
{
    const int32_t from = RowAfterMealHeading(meal);
    if (from == -1)
        return -1;
    const int32_t used = UsedRowCount();
    for (int32_t row = from; row < used; ++row) {
        const bool noContent =
            Food(row).isEmpty() && Quantity(row).isEmpty() && Frequency(row).isEmpty() && Note(row).isEmpty();
        const QString name = Meal(row);
        // The meal ends above the first row without content that has no meal name or repeats this
        // one. With the heading in row 4, foods in 5 and 6 and an empty row 7, the result is 6; an
        // empty row 5 gives 4, the heading itself.
        if (noContent && (name.isEmpty() || SameText(name, meal.trimmed())))
            return row - 1;
    }
    return used;
}

// A repeated heading of the same meal continues it and is passed over. The result is -1 when no
// other meal follows.
int32_t FoodItemsModel::FindStartNextMeal(const QString& meal) const
{
    const int32_t from = RowAfterMealHeading(meal);
    if (from == -1)
        return -1;
    const int32_t used = UsedRowCount();
    for (int32_t row = from; row < used; ++row) {
        const QString name = Meal(row);
        if (!name.isEmpty() && !SameText(name, meal.trimmed()))
            return row;
    }
    return -1;
}

int32_t FoodItemsModel::FindFoodInMeal(const QString& meal, const QString& food) const
{
    if (food.trimmed().isEmpty())
        return -1;
    bool inside = false;
    for (int32_t row = 1; row < RowCount(); ++row) {
        const QString name = Meal(row);
        // The heading's own row is searched as well, since a food may stand beside its meal. The
        // first heading of another meal ends the search, so a later block of the same meal is not
        // reached.
        if (!inside)
            inside = SameText(name, meal.trimmed()) && !name.isEmpty();
        else if (!name.isEmpty() && !SameText(name, meal.trimmed()))
            return -1;
        if (inside && SameText(Food(row), food.trimmed()))
            return row;
    }
    return -1;
}

namespace {

// The repeated day or meal of the heading above goes from a row: a save
// carries them down onto every row, and a day heading that repeats the day
// it stands in continues that day, as the stored document's calculation
// counts days (the text as it stands, case and all).
void DropRepeatedHeadings(FoodItemsModel& rows)
{
    QString lastDay;
    QString lastMeal;
    for (int32_t row = 1; row < rows.RowCount(); ++row) {
        const QString day = rows.Day(row);
        // The last heading is remembered across rows without one, so a repeat goes even when other
        // rows lie between: "1", nothing, "1", "2" becomes "1", nothing, nothing, "2".
        if (!day.isEmpty() && day == lastDay)
            rows.SetText(row, FoodItemsModel::kDayCol, QString());
        else if (!day.isEmpty())
            lastDay = day;
        const QString meal = rows.Meal(row);
        if (!meal.isEmpty() && SameText(meal, lastMeal))
            rows.SetText(row, FoodItemsModel::kMealCol, QString());
        else if (!meal.isEmpty())
            lastMeal = meal;
    }
}

}  // namespace

// Puts each day and meal on a heading row of its own. A row 1 holding day "1", meal "Lunch" and a
// food becomes the day in row 1, the meal in row 3 and the food in row 5, with rows 2 and 4 empty.
// Repeats are dropped first, so that no rows are opened for headings that would then vanish.
// RowCount is read anew on each pass because the rows grow.
void FoodItemsModel::NormaliseDayMealRows()
{
    DropRepeatedHeadings(*this);
    for (int32_t row = 1; row < RowCount(); ++row) {
        const bool isDay = !Day(row).isEmpty();
        const bool isMeal = !isDay && !Meal(row).isEmpty();
        if (!isDay && !isMeal)
            continue;
        // An item directly above would touch the heading, so an empty row goes between them; row
        // then steps down to stay on the heading.
        if (row > 1 && !HasNoItem(row - 1)) {
            InsertRow(row);
            ++row;
        }
        int32_t count = 0;
        if ((isDay && !Meal(row).isEmpty()) || !HasNoItem(row)) {
            InsertRow(row);
            count = 1;
        }
        // When a row was just opened, row + 1 is the heading's old place and still holds its text,
        // so this holds too and a second row is opened; that one stays empty beneath the heading.
        // A meal directly under a day needs no such gap.
        const bool belowIsHeading = row + 1 < RowCount() && (!Day(row + 1).isEmpty() || (isMeal && !Meal(row + 1).isEmpty()));
        if (belowIsHeading) {
            InsertRow(row);
            ++count;
        }
        if (count > 0) {
            // The heading moves up onto the first of the rows opened.
            const int32_t col = isDay ? kDayCol : kMealCol;
            // Only the heading's own column moves. A meal that shared the row with its day stays
            // at row + count, where a later pass of the loop gives it its own heading row.
            SetText(row, col, Text(row + count, col));
            SetText(row + count, col, QString());
        }
    }
}

// Returns where the cursor belongs after the removals: with the cursor on row 6 and blank rows 2
// and 4, it comes back as 4. The last used row is not examined.
int32_t FoodItemsModel::RemoveBlankRows(int32_t cursorRow)
{
    for (int32_t row = 1; row < UsedRowCount() - 1;) {
        if (!IsBlank(row)) {
            ++row;
            continue;
        }
        // The next row moves up into this number, so row is not advanced. A cursor on the removed
        // row keeps its number and so lands on the row that followed.
        RemoveRow(row);
        if (row < cursorRow)
            --cursorRow;
    }
    return cursorRow;
}

// ---- Compositions ------------------------------------------------------------------------------

CompositionRef FoodItemsModel::Composition(int32_t row) const
{
    return row >= 0 && static_cast<size_t>(row) < mCompositions.size() ? mCompositions[static_cast<size_t>(row)]
                                                                       : nullptr;
}

// Unlike Composition, which gives null for a row outside the list, this insists on a valid row.
// The reference holds only until the list changes its length, so do not keep it while rows are
// inserted or removed.
CompositionRef& FoodItemsModel::CompositionSlot(int32_t row)
{
    WER::Assert(row >= 0 && row < CompositionCount(), QStringLiteral("FIA923982398"));
    return mCompositions[static_cast<size_t>(row)];
}

void FoodItemsModel::ForgetCompositions() { mCompositions.assign(static_cast<size_t>(RowCount()), nullptr); }

// Keeps the compositions that still have a row, cuts those beyond the end and adds empty slots,
// where ForgetCompositions empties them all.
void FoodItemsModel::MatchCompositionsToRows() { mCompositions.resize(static_cast<size_t>(RowCount())); }

void FoodItemsModel::MarkChanged(int32_t row)
{
    // The list grows past the row by a reserve, so marking rows one after another does not resize
    // it each time: marking row 10 in an empty list makes 211 entries. The row must not be
    // negative.
    if (ChangedCount() <= row)
        mChanged.resize(static_cast<size_t>(row + kChangedGrowth + 1), false);
    mChanged[static_cast<size_t>(row)] = true;
}

bool FoodItemsModel::IsChanged(int32_t row) const
{
    return row >= 0 && row < ChangedCount() && mChanged[static_cast<size_t>(row)];
}

void FoodItemsModel::UnmarkChanged(int32_t row)
{
    // A row beyond the list's end reads as unchanged, so the test also keeps the write inside the
    // list.
    if (IsChanged(row))
        mChanged[static_cast<size_t>(row)] = false;
}

void FoodItemsModel::ClearChanged() { mChanged.assign(static_cast<size_t>(RowCount()), false); }

// ---- Saving and loading ------------------------------------------------------------------------

QStringList FoodItemsModel::FoodsValue() const { return mStore->FoodsValue(); }

// Element 0 is no row, so the last index equals the number of rows with the header: 5 elements are
// the header and 3 data rows, and 10 spare rows make 14. There must be at least the header.
void FoodItemsModel::Load(const QStringList& foods, int32_t spareRows)
{
    const int32_t upper = static_cast<int32_t>(foods.size()) - 1;
    WER::Assert(upper >= 1, QStringLiteral("FIA453232099"));
    // Element 1 is the header row and element k row k - 1.
    mStore->SetFoodsValue(foods);
    SetRowCount(upper + spareRows);
    // Done after the row count is final, so that each row, spare ones included, has an empty slot
    // and nothing is left of the rows held before.
    ForgetCompositions();
}

// Joins the old measure column to the quantity and settles the food keys, for the rows below
// upper, header included. Both old columns are emptied as they are read, so running it again finds
// nothing to convert and neither measure nor prefix is added twice.
void FoodItemsModel::ConvertOldLayout(int32_t upper, const QString& header)
{
    for (int32_t row = 0; row < upper; ++row) {
        const QString measure = Text(row, kOldMeasureCol);
        if (!measure.isEmpty()) {
            SetText(row, kQuantityCol, Text(row, kQuantityCol) + measure);
            SetText(row, kOldMeasureCol, QString());
            // Joining the two captions would leave a meaningless title, so the header row takes
            // the given one instead.
            if (row == 0)
                SetText(row, kQuantityCol, header);
        }
        const QString source = Text(row, kDataSourceCol);
        if (!source.isEmpty()) {
            // A key means something only within its source: "123" from the layout's own source
            // becomes "1:123", and a key from any other source is dropped, leaving the food's name
            // without a key.
            if (!Text(row, kFoodIdCol).isEmpty())
                SetText(row, kFoodIdCol,
                        source == kOldLayoutSourceCode ? QStringLiteral("1:") + Text(row, kFoodIdCol) : QString());
            SetText(row, kDataSourceCol, QString());
        }
    }
}

// ---- Quantities ----------------------------------------------------------------------------------------

bool FoodItemsModel::IsPercentQuantitiesOnly() const
{
    // Stays false when no row has a quantity, so an empty document is not taken for one in
    // percent.
    bool any = false;
    for (int32_t row = 1; row < UsedRowCount(); ++row) {
        const QStringView quantity = TrimmedText(row, kQuantityCol);
        if (quantity.isEmpty())
            continue;
        if (!quantity.endsWith(QLatin1Char('%')))
            return false;
        any = true;
    }
    return any;
}

FoodItemsModel::QuantityKinds FoodItemsModel::QuantityKindsBesides(int32_t exceptRow) const
{
    QuantityKinds kinds;
    for (int32_t row = 1; row < UsedRowCount(); ++row) {
        const QStringView quantity = TrimmedText(row, kQuantityCol);
        // The excepted row is left out, so a new quantity can be compared with the others without
        // its own old one counting. Both kinds may come back true, or neither.
        if (row == exceptRow || quantity.isEmpty())
            continue;
        (quantity.endsWith(QLatin1Char('%')) ? kinds.percent : kinds.other) = true;
    }
    return kinds;
}

// ---- Multiply By and Divide By -------------------------------------------------------------------

QString FoodItemsModel::ScaledQuantity(const QString& quantity, float multiplier)
{
    QString amountText;
    QString unit;
    CalcFunctions::SplitQuantity(quantity, amountText, unit);
    // An empty result tells ScaleQuantities to leave the row as it is.
    if (amountText.isEmpty())
        return QString();
    // Fractions and other texts that are no plain number read as unknown and stay as typed.
    const float product = CalcFunctions::MultiplyValues(CalcFunctions::StrToAmount(amountText), multiplier);
    if (CalcFunctions::IsUnknown(product))
        return QString();
    // Five significant digits, however large or small the amount: the row's
    // weight is worked out from this text, so a third of a medium banana
    // (118 g) must weigh 39.33 g, never the 38.94 g of "0.33 medium", and a
    // third of 50 g stays 16.667 g rather than a whole 17 g.
    QString amount = CalcFunctions::FormatValue(product, QString(), QString(), kScaledAmountDigits);
    // The scaled quantity reads as one typed: "5 cup", not "5.00cup".
    const QChar point = QLocale().decimalPoint().front();
    // Zeros are taken off only behind a decimal point: "2.5000" becomes "2.5" and "5.0000" becomes
    // "5", but a whole "50" must not shrink to "5".
    if (amount.contains(point)) {
        while (amount.endsWith(QLatin1Char('0')))
            amount.chop(1);
        if (amount.endsWith(point))
            amount.chop(1);
    }
    // The blank between amount and unit is kept as typed: times 2.5, "2 cup" becomes "5 cup" and
    // "2cup" becomes "5cup".
    const bool blank = !unit.isEmpty() && quantity.trimmed().mid(amountText.size()).startsWith(QLatin1Char(' '));
    return amount + (blank ? QStringLiteral(" ") : QString()) + unit;
}

// Both ends are included, and first must not be greater than last or nothing is scaled. The result
// lists, from top to bottom, just the rows whose quantity was written, so the caller can tell them
// from rows left as typed.
std::vector<int32_t> FoodItemsModel::ScaleQuantities(int32_t first, int32_t last, float multiplier)
{
    std::vector<int32_t> changed;
    for (int32_t row = first; row <= last; ++row) {
        const QString scaled = ScaledQuantity(Quantity(row), multiplier);
        if (scaled.isEmpty())
            continue;
        SetText(row, kQuantityCol, scaled);
        changed.push_back(row);
    }
    return changed;
}
