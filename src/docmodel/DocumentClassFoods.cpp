// The food-item rows: the `Foods` value (element 0 the layout marker,
// element 1 the grid's header row, each further element one row's cells
// of grid columns 2 and up joined by tabs) against the document's DocFoods
// rows, one per element, ordered by SeqNo.
//
// The food key of cell 4 is split into FoodID and fooddsid ("12:345" a
// food of data source 12, "678" a document of this database), with the
// revision of the data source at the time of the save beside it, which the
// database compares with the installed sources when it opens. Rows in the
// legacy layout (marker "1") name foods of the reference data source of the
// user's country.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/FoodRowText.h"

#include <QHash>

using namespace GlobalDBFunctions;

namespace {

// Elements 2 to 32767: SeqNo is a 16-bit column.
constexpr int32_t kFirstRow = 2;
constexpr int32_t kLastRow = 32767;
// Cells 2 to 16 are stored; the open writes one empty cell after them.
constexpr int kStoredCells = 15;
// An element's first cell, the interview marks, and the weight worked out.
constexpr int32_t kFirstCell = 2;
constexpr int32_t kStatusCell = 2;
constexpr int32_t kWeightCell = 6;

const QString& LegacyLayout()
{
    static const QString marker = QStringLiteral("1");
    return marker;
}

// The legacy layout's data-source cell for a food of the reference data
// source of the user's country.
const QString& ReferenceSourceMark()
{
    static const QString mark = QStringLiteral("1515151819");
    return mark;
}

// Positions of the DocFoods columns in a recordset, found once for all rows.
struct FoodColumns {
    explicit FoodColumns(MyRecordset& rs)
        : id(Find(rs, u"Id")), seqNo(Find(rs, u"SeqNo")), reserved1(Find(rs, u"Reserved1")),
          reserved2(Find(rs, u"Reserved2")), retentionFactorId(Find(rs, u"RetentionFactorID")),
          weight(Find(rs, u"Weight")), day(Find(rs, u"Day")), meal(Find(rs, u"Meal")), time(Find(rs, u"time")),
          reserved4(Find(rs, u"Reserved4")), reserved5(Find(rs, u"reserved5")), foodName(Find(rs, u"FoodName")),
          qty(Find(rs, u"Qty")), reserved6(Find(rs, u"Reserved6")), freq(Find(rs, u"Freq")), note(Find(rs, u"Note")),
          foodId(Find(rs, u"FoodID")), foodDsId(Find(rs, u"fooddsid")), foodDsRevision(Find(rs, u"FoodDSRevision"))
    {
    }

    // A column the table lacks raises the engine's error naming it.
    static int Find(MyRecordset& rs, const char16_t* name)
    {
        const QString column = QString::fromUtf16(name);
        const int index = rs.FieldIndex(column);
        if (index < 0)
            rs.Fields().Item(column);
        return index;
    }

    int id, seqNo, reserved1, reserved2, retentionFactorId, weight, day, meal, time, reserved4, reserved5, foodName,
        qty, reserved6, freq, note, foodId, foodDsId, foodDsRevision;
};

// Writes a new row's columns by position. A text the text writer would
// store as it is (no trailing blank, within the column's size) goes
// straight in; any other through the writer, which trims and cuts it.
class RowWriter
{
public:
    explicit RowWriter(MyRecordset& rs) : m_rs(rs) {}
    void Value(int column, const QVariant& value) { m_rs.SetFieldValue(column, value); }
    void Text(int column, const QString& text)
    {
        if (text.isEmpty())
            m_rs.SetFieldValue(column, QVariant());
        else if (!text.endsWith(QLatin1Char(' ')) && text.size() <= m_rs.FieldAt(column).size)
            m_rs.SetFieldValue(column, text);
        else
            SetStrField(m_rs.Fields()[column], text);
    }
    QString Stored(int column) { return GlobalX::NullToEmpty(m_rs.Fields()[column].value()); }

private:
    MyRecordset& m_rs;
};

void WarnUnreadableFoodKey(int32_t docId, int32_t seqNo, const QString& cell)
{
    DebugMod::WriteLog(QStringLiteral("Warning: The food key \"") + cell + QStringLiteral("\" of row ") +
                           QString::number(seqNo) + QStringLiteral(" of document ") + QString::number(docId) +
                           QStringLiteral(" is not a food key; the row was saved without its food."),
                       false, true);
}

// What a save needs beyond the rows: the revisions asked of the data
// server, once per data source, and the user's reference data source.
struct FoodSaveContext {
    int32_t docId = 0;
    bool isLegacy = false;
    QVariant countrySource;
    QHash<int32_t, int32_t> revisions;

    int32_t Revision(int32_t sourceId)
    {
        const auto found = revisions.constFind(sourceId);
        if (found != revisions.cend())
            return *found;
        const int32_t revision = DocumentClass::DataSourceRevision(sourceId);
        revisions.insert(sourceId, revision);
        return revision;
    }
};

// The three food columns of a row in the grid layout.
void WriteGridFoodKey(RowWriter& row, const FoodColumns& c, const QString& foodCell, int32_t seqNo,
                      FoodSaveContext& context)
{
    const FoodRowText::StoredFoodKey key = FoodRowText::StoreFoodKey(foodCell);
    if (key.unreadable)
        WarnUnreadableFoodKey(context.docId, seqNo, foodCell);
    row.Value(c.foodId, key.foodId);
    row.Value(c.foodDsId, key.sourceId);
    row.Value(c.foodDsRevision, key.sourceId.isNull() ? QVariant() : QVariant(context.Revision(key.sourceId.toInt())));
}

// The food columns of a row in the legacy layout: the food of the
// reference data source by its id when the row is marked so, otherwise by
// the row's food name in that source.
void WriteLegacyFoodKey(RowWriter& row, const FoodColumns& c, const QString& foodCell, const QVariant& sourceCell,
                        const FoodSaveContext& context)
{
    QVariant foodId, sourceId;
    if (VariantConvert::IsNumeric(foodCell) && GlobalX::NullToEmpty(sourceCell) == ReferenceSourceMark()) {
        foodId = FoodRowText::StoredWholeNumber(foodCell);
        sourceId = context.countrySource;
    }
    if (foodId.isNull()) {
        sourceId = QVariant();
        if (!context.countrySource.isNull()) {
            const QString source = QString::number(context.countrySource.toInt());
            const QString found = Server::Instance().foodid(row.Stored(c.foodName), source);
            if (const auto id = FoodRowText::WholeNumber(found)) {
                foodId = *id;
                sourceId = context.countrySource;
            }
        }
    }
    row.Value(c.foodId, foodId);
    row.Value(c.foodDsId, sourceId);
    row.Value(c.foodDsRevision, QVariant());
}

// A row that holds nothing the user typed: no day, meal, time, food, key,
// quantity, frequency or note, and no interview mark. Its weight cell is
// worked out again when the document is shown, so it does not count; a
// cell of blanks is not empty.
bool IsEmptyElement(const QString& element)
{
    QStringView rest(element);
    for (int32_t cell = kFirstCell; !rest.isEmpty(); ++cell) {
        const QString text = FoodRowText::TakeCell(rest);
        if (cell == kWeightCell || text.isEmpty() || (cell == kStatusCell && text == QLatin1String("0")))
            continue;
        return false;
    }
    return true;
}

}  // namespace

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveFoodRows(int32_t id)
{
    DebugMod::Proc trace(8106001);
    const QVariant stored = DataProperty(u"Foods");
    if (!VariantKind::IsArray(stored))
        return;
    const VariantArray foods = stored.value<VariantArray>();
    if (foods.UBound() < kFirstRow)
        return;
    if (foods.UBound() > kLastRow)
        Err::Raise(ErrNo::Overflow, QStringLiteral("DocumentClass"),
                   QStringLiteral("The document has %1 food items; a document holds at most %2.")
                       .arg(foods.UBound() - kFirstRow + 1)
                       .arg(kLastRow - kFirstRow + 1));

    FoodSaveContext context;
    context.docId = id;
    context.isLegacy = foods.Has(0) && GlobalX::NullToEmpty(foods.At(0)) == LegacyLayout();
    if (context.isLegacy)
        context.countrySource = DataSourceIdForCountry(Win32API::GetCountryCode());

    const auto rs = mDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
    rs->SetLockEdits(false);
    const FoodColumns c(*rs);
    QString carriedDay;
    QString carriedMeal;
    RowWriter row(*rs);
    // The rows the grid shows are stored, one after the other; a row left
    // empty between them is not (the document opens without the gap).
    int32_t seqNo = kFirstRow - 1;
    for (int32_t k = kFirstRow; k <= foods.UBound(); ++k) {
        const QString element = GlobalX::NullToEmpty(foods.At(k));
        if (IsEmptyElement(element))
            continue;
        rs->AddNew();
        row.Value(c.id, id);
        row.Value(c.seqNo, QVariant::fromValue<int16_t>(static_cast<int16_t>(++seqNo)));

        QStringView rest(element);
        // Cells 2 to 16 in order; a cell past the element's end is "".
        const auto next = [&rest]() { return FoodRowText::CellText(FoodRowText::TakeCell(rest)); };
        row.Text(c.reserved1, next());
        const QVariant sourceCell = GlobalX::BlankToNull(next());
        const QString foodCell = next();
        row.Value(c.retentionFactorId, FoodRowText::StoredWholeNumber(next()));
        next();  // the weight is worked out again when the document is shown
        row.Value(c.weight, QVariant());

        // An empty day or meal carries the row above's down; a cell of
        // blanks is not empty and is carried as it is (stored as Null).
        QString day = next();
        if (day.isEmpty())
            day = carriedDay;
        else
            carriedDay = day;
        QString meal = next();
        if (meal.isEmpty())
            meal = carriedMeal;
        else
            carriedMeal = meal;
        row.Text(c.day, day);
        row.Text(c.meal, meal);

        row.Text(c.time, next());
        row.Text(c.reserved4, next());
        row.Text(c.reserved5, next());
        row.Text(c.foodName, next());
        row.Text(c.qty, next());
        const QString unitCell = next();
        // The legacy layout keeps the unit beside the quantity.
        if (context.isLegacy)
            row.Text(c.qty, row.Stored(c.qty) + unitCell);
        row.Text(c.freq, next());
        row.Text(c.note, next());

        if (context.isLegacy)
            WriteLegacyFoodKey(row, c, foodCell, sourceCell, context);
        else
            WriteGridFoodKey(row, c, foodCell, k, context);
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::LoadFoodRows(int32_t docid, bool isLoadFoodRows)
{
    DebugMod::Proc trace(8106002);
    VariantArray foods(VariantKind::Text, 0, {QString(), QString()});
    if (isLoadFoodRows) {
        const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=? ORDER BY SeqNo ASC;"),
                                           DAOConst::dbOpenSnapshot, {docid});
        const FoodColumns c(*rs);
        // The columns of cells 2 to 16, cell 4 (the food key) apart.
        const int columns[kStoredCells] = {c.reserved1, c.reserved2, -1,           c.retentionFactorId, c.weight,
                                           c.day,       c.meal,      c.time,       c.reserved4,         c.reserved5,
                                           c.foodName,  c.qty,       c.reserved6,  c.freq,              c.note};
        QStringList cells;
        cells.reserve(kStoredCells + 1);
        while (!rs->IsEOF()) {
            cells.clear();
            for (const int column : columns) {
                if (column >= 0) {
                    cells.append(GlobalX::NullToEmpty(rs->FieldValue(column)));
                    continue;
                }
                const QVariant source = rs->FieldValue(c.foodDsId);
                const QString food = GlobalX::NullToEmpty(rs->FieldValue(c.foodId));
                cells.append(source.isNull() ? food : GlobalX::NullToEmpty(source) + QLatin1Char(':') + food);
            }
            cells.append(QString());
            foods.items.append(FoodRowText::JoinCells(cells));
            rs->MoveNext();
        }
        rs->CloseRS();
    }
    SetDataProperty(QStringLiteral("Foods"), QVariant::fromValue(foods));
}
