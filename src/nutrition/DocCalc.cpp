#include "nutrition/DocCalc.h"

#include "core/DebugMod.h"
#include "core/ScopedCount.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "core/WER.h"
#include "nutrition/DocCalcSource.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/ShapeParser.h"
#include "nutrition/UnitSpellings.h"
#include "nutrition/XList.h"

#include <algorithm>
#include <exception>
#include <vector>

using namespace CalcFunctions;

namespace {

using NutrientIds::kWater;

constexpr int32_t kTypeMaskFirstPass = 2 + 8 + 16;
constexpr int32_t kTypeMaskSecondPass = 4 + 32;
constexpr int16_t kMapFound = 3;
constexpr int16_t kSimpleIngredient = 4;
constexpr int16_t kSubRecipe = 5;
constexpr int16_t kCompoundFromIngredients = 6;
constexpr int16_t kCompoundFromOverrides = 7;
constexpr int16_t kReconstituted = 8;

// A stored amount per basis grams, for w grams. The weight of the basis
// itself is the amount as stored: times 100 and divided by 100 again, a
// Single can lose its last digit (51.368 becomes 51.367996).
float ScaledFromBasis(float v, float w, float basis)
{
    return w == basis ? v : DivideValues(MultiplyValues(v, w), basis);
}

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString Text(const QVariant& v)
{
    return GlobalX::NullToEmpty(v);
}

// The text of a cell read by column number; empty for Null, which is known
// without making a variant.
QString TextAt(const DocCalcRows& rows, int32_t row, int32_t column)
{
    double number = 0.0;
    if (rows.NumberAt(row, column, number) == DocCalcRows::Number::Null)
        return QString();
    return Text(rows.valueAt(row, column));
}

// A cell as a float, read without a variant where the rows keep the
// number; false for Null.
bool FloatAt(const DocCalcRows& rows, int32_t row, int32_t column, float& value)
{
    double number = 0.0;
    switch (rows.NumberAt(row, column, number)) {
    case DocCalcRows::Number::Whole:
    case DocCalcRows::Number::Real:
        value = static_cast<float>(number);
        return true;
    case DocCalcRows::Number::Null:
        return false;
    case DocCalcRows::Number::Other:
        break;
    }
    const QVariant cell = rows.valueAt(row, column);
    if (cell.isNull())
        return false;
    value = cell.toFloat();
    return true;
}

// Ratio nutrients: glycemic index, nitrogen factor and the GI range are
// never scaled by weight.
bool IsRatioOverride(int32_t n)
{
    return n == 70 || n == 151 || n == 163 || n == 164;
}

}  // namespace




const std::array<QString, 23>& DocCalc::DocumentRow::Columns()
{
    static const std::array<QString, 23> columns{
        QStringLiteral("name"), QStringLiteral("icon"), QStringLiteral("calcmethod"), QStringLiteral("mapto"),
        QStringLiteral("servetype"), QStringLiteral("servevalue"), QStringLiteral("volumeg"),
        QStringLiteral("volumeml"), QStringLiteral("edibleportion"), QStringLiteral("yieldtype"),
        QStringLiteral("moisturetype"), QStringLiteral("yieldvalue"), QStringLiteral("moisturepercent"),
        QStringLiteral("ilistname"), QStringLiteral("ilistsubingredientstatement"),
        QStringLiteral("ilistsubingredientstatementlt5"), QStringLiteral("additiveclassname"),
        QStringLiteral("reconstitutionratio"), QStringLiteral("declarationgroup"),
        QStringLiteral("ilistadditivecodenumber"), QStringLiteral("ingredienttype"),
        QStringLiteral("donotshowiningredientstatement"), QStringLiteral("foodgroup")};
    return columns;
}

template <typename Cell, typename Text>
DocCalc::DocumentRow DocCalc::DocumentRow::Read(const Cell& cell, const Text& text)
{
    DocumentRow row;
    row.name = cell(0).toString();
    row.icon = static_cast<int16_t>(cell(1).toInt());
    row.calcMethod = GlobalX::NullToInteger(cell(2), 0);
    row.mapTo = text(3);
    row.serveType = text(4);
    row.serveValue = VarToAmount(cell(5));
    row.volumeG = VarToAmount(cell(6));
    row.volumeML = VarToAmount(cell(7));
    row.ediblePortion = VarToAmount(cell(8));
    row.yieldType = text(9);
    row.moistureType = text(10);
    row.yieldValue = VarToAmount(cell(11));
    row.moisturePercent = VarToAmount(cell(12));
    row.ilistName = text(13);
    row.ilistGE5 = text(14);
    row.ilistLT5 = text(15);
    row.additiveClass = text(16);
    row.reconstitutionRatio = VarToAmount(cell(17));
    row.declarationGroup = text(18);
    row.additiveCode = text(19);
    row.ingredientType = GlobalX::NullToInteger(cell(20), 0);
    row.doNotShow = GlobalX::IfError(cell(21), false);
    row.foodGroup = text(22);
    return row;
}

DocCalc::DocumentRow::DocumentRow(DocCalcRows& rows, int32_t r)
{
    const auto column = [&](size_t field) { return rows.ColumnIndex(Columns()[field]); };
    *this = Read([&](size_t field) { return rows.valueAt(r, column(field)); },
                 [&](size_t field) { return TextAt(rows, r, column(field)); });
}

namespace {

// The place among names of each of the columns wanted (case ignored), -1
// for one missing. A run hands the same list of names over read after
// read: it is matched once.
template <size_t N>
std::array<int, N> ColumnPlaces(const QStringList& names, const std::array<QString, N>& wanted)
{
    static thread_local QStringList matched;
    static thread_local std::array<int, N> places{};
    static thread_local const std::array<QString, N>* matchedFor = nullptr;
    if (matchedFor == &wanted && names.constData() == matched.constData() && names.size() == matched.size())
        return places;
    for (size_t w = 0; w < N; ++w) {
        places[w] = -1;
        for (qsizetype c = 0; c < names.size(); ++c)
            if (names[c].compare(wanted[w], Qt::CaseInsensitive) == 0) {
                places[w] = static_cast<int>(c);
                break;
            }
    }
    matched = names;
    matchedFor = &wanted;
    return places;
}

// The stored values of each document of the nutrient rows handed over, made
// as StoredOverrides makes them of the rows a cache holds. A cell of
// another kind than those columns hold (a damaged file's) stops the read:
// the rows are then read by FindStart, as ever.
class OverridesTaker : public DocCalcRows::RowTaker
{
public:
    // In ascending order of the ids, as the rows come.
    using Taken = std::vector<std::pair<int32_t, std::shared_ptr<const DocCalc::StoredOverrides>>>;

    explicit OverridesTaker(std::vector<DocCalc::StoredOverrides::Row>& rows) : m_rows(rows) { m_rows.clear(); }

    void Columns(const QStringList& names) override
    {
        static const std::array<QString, 4> columns{QStringLiteral("nutrient"), QStringLiteral("value"),
                                                    QStringLiteral("status"), QStringLiteral("note")};
        const std::array<int, 4> places = ColumnPlaces(names, columns);
        m_nutrient = places[0];
        m_value = places[1];
        m_status = places[2];
        m_note = places[3];
        m_least = std::min({m_nutrient, m_value, m_status, m_note});
        m_most = std::max({m_nutrient, m_value, m_status, m_note});
    }

    bool Take(int32_t id, const DocCalcRows::Row& row) override
    {
        if (m_least < 0 || m_most >= row.Count())
            return false;
        const DocCalcRows::Cell nutrientCell = row.At(m_nutrient);
        const DocCalcRows::Cell valueCell = row.At(m_value);
        int32_t nutrient = 0;
        if (nutrientCell.kind == DocCalcRows::Number::Whole)
            nutrient = static_cast<int32_t>(nutrientCell.number);
        else if (nutrientCell.kind != DocCalcRows::Number::Null)
            return false;
        if (!m_current || id != m_id) {
            Finish();
            if (valueCell.kind == DocCalcRows::Number::Other)
                return false;
            m_current = std::make_shared<DocCalc::StoredOverrides>();
            m_id = id;
            m_current->firstNutrient = nutrient;
            m_current->firstValueIsNull = valueCell.kind == DocCalcRows::Number::Null;
            m_current->firstAmount =
                VarToAmount(m_current->firstValueIsNull ? QVariant() : QVariant(valueCell.number));
        }
        // A stored value below -32 is a lower bound, kept as one.
        float value = kUnknown;
        if (!FloatOf(valueCell, value)) {
            if (valueCell.kind != DocCalcRows::Number::Null)
                return false;
            // A row of neither a value nor a status gives none.
            const DocCalcRows::Cell statusCell = row.At(m_status);
            float status = 0.0f;
            if (!FloatOf(statusCell, status))
                return statusCell.kind == DocCalcRows::Number::Null;
            value = -status;
        }
        const DocCalcRows::Cell noteCell = row.At(m_note);
        if (noteCell.kind != DocCalcRows::Number::Null) {
            if (!noteCell.text)
                return false;
            if (noteCell.bytes > 0)
                m_notes.push_back(
                    {m_rows.size(), QString::fromUtf8(noteCell.text, static_cast<qsizetype>(noteCell.bytes))});
        }
        m_rows.push_back({nutrient, value});
        return true;
    }

    void Restart() override
    {
        m_taken.clear();
        m_current.reset();
        m_rows.clear();
        m_notes.clear();
    }

    // What the read handed over, each document's values whole.
    Taken Handed()
    {
        Finish();
        return std::move(m_taken);
    }

private:
    static bool FloatOf(const DocCalcRows::Cell& cell, float& value)
    {
        if (cell.kind != DocCalcRows::Number::Whole && cell.kind != DocCalcRows::Number::Real)
            return false;
        value = static_cast<float>(cell.number);
        return true;
    }

    void Finish()
    {
        if (!m_current)
            return;
        // Each document's rows in an array of their own size, made once.
        m_current->rows.assign(m_rows.begin(), m_rows.end());
        m_current->notes.assign(std::make_move_iterator(m_notes.begin()), std::make_move_iterator(m_notes.end()));
        m_rows.clear();
        m_notes.clear();
        m_taken.emplace_back(m_id, std::move(m_current));
    }

    int m_nutrient = -1;
    int m_value = -1;
    int m_status = -1;
    int m_note = -1;
    int m_least = -1;
    int m_most = -1;
    int32_t m_id = 0;
    std::shared_ptr<DocCalc::StoredOverrides> m_current;
    // The rows of the current document, until it ends, in room kept from
    // one read to the next.
    std::vector<DocCalc::StoredOverrides::Row>& m_rows;
    std::vector<DocCalc::StoredOverrides::Note> m_notes;
    Taken m_taken;
};


// The documents' own rows handed over, each made as DocumentRow makes it of
// the row a cache holds. A cell only a cache's variant reads (a damaged
// file's) stops the read: the rows are then read by FindStart, as ever.
class DocumentsTaker : public DocCalcRows::RowTaker
{
public:
    using Taken = std::vector<std::pair<int32_t, std::shared_ptr<const DocCalc::DocumentRow>>>;

    void Columns(const QStringList& names) override
    {
        m_columns = ColumnPlaces(names, DocCalc::DocumentRow::Columns());
        m_hasColumns = std::none_of(m_columns.begin(), m_columns.end(), [](int column) { return column < 0; });
    }

    bool Take(int32_t id, const DocCalcRows::Row& row) override
    {
        // Every column is one of the row's, where the names have them all.
        if (!m_hasColumns)
            return false;
        // A second row of one id: the first is the document's, as FindStart
        // finds it.
        if (!m_taken.empty() && m_taken.back().first == id)
            return true;
        bool readable = true;
        const auto at = [&](size_t field) { return row.At(m_columns[field]); };
        const auto cell = [&](size_t field) {
            const DocCalcRows::Cell c = at(field);
            switch (c.kind) {
            case DocCalcRows::Number::Null: return QVariant();
            case DocCalcRows::Number::Whole: return QVariant(static_cast<int>(c.number));
            case DocCalcRows::Number::Real: return QVariant(c.number);
            case DocCalcRows::Number::Other: break;
            }
            if (!c.text) {
                readable = false;
                return QVariant();
            }
            return QVariant(QString::fromUtf8(c.text, static_cast<qsizetype>(c.bytes)));
        };
        const auto text = [&](size_t field) {
            const DocCalcRows::Cell c = at(field);
            if (c.kind == DocCalcRows::Number::Null)
                return QString();
            if (c.kind != DocCalcRows::Number::Other || !c.text) {
                readable = false;
                return QString();
            }
            return QString::fromUtf8(c.text, static_cast<qsizetype>(c.bytes));
        };
        auto document = std::make_shared<const DocCalc::DocumentRow>(DocCalc::DocumentRow::Read(cell, text));
        if (!readable)
            return false;
        m_taken.emplace_back(id, std::move(document));
        return true;
    }

    void Restart() override { m_taken.clear(); }

    Taken Handed() { return std::move(m_taken); }

private:
    std::array<int, std::tuple_size_v<std::decay_t<decltype(DocCalc::DocumentRow::Columns())>>> m_columns{};
    bool m_hasColumns = false;
    Taken m_taken;
};

}  // namespace

size_t DocCalc::DocumentRow::Bytes() const
{
    size_t chars = 0;
    for (const QString* text : {&name, &mapTo, &serveType, &yieldType, &moistureType, &ilistName, &ilistGE5,
                                &ilistLT5, &additiveClass, &declarationGroup, &additiveCode, &foodGroup})
        chars += static_cast<size_t>(text->capacity());
    return sizeof(*this) + chars * sizeof(QChar);
}

// What the rows hold in memory, about.
size_t DocCalc::StoredOverrides::Bytes() const
{
    size_t bytes = sizeof(*this) + rows.capacity() * sizeof(Row) + notes.capacity() * sizeof(Note);
    for (const Note& note : notes)
        bytes += static_cast<size_t>(note.text.capacity()) * sizeof(QChar);
    return bytes;
}

DocCalc::StoredOverrides::StoredOverrides(DocCalcRows& cache, int32_t first, int32_t last)
{
    const int32_t nutrientColumn = cache.ColumnIndex(QStringLiteral("nutrient"));
    const int32_t valueColumn = cache.ColumnIndex(QStringLiteral("value"));
    const int32_t statusColumn = cache.ColumnIndex(QStringLiteral("status"));
    const int32_t noteColumn = cache.ColumnIndex(QStringLiteral("note"));
    firstNutrient = cache.valueAt(first, nutrientColumn).toInt();
    const QVariant firstValue = cache.valueAt(first, valueColumn);
    firstValueIsNull = firstValue.isNull();
    firstAmount = VarToAmount(firstValue);
    rows.reserve(static_cast<size_t>(last - first + 1));
    // Hundreds of thousands of rows: the numbers are read without
    // variants where the rows keep them apart.
    for (int32_t r = first; r <= last; ++r) {
        // A stored value below -32 is a lower bound, kept as one.
        float value = kUnknown;
        if (!FloatAt(cache, r, valueColumn, value)) {
            float status = 0.0f;
            if (!FloatAt(cache, r, statusColumn, status))
                continue;
            value = -status;
        }
        double number = 0.0;
        const int32_t nutrient = cache.NumberAt(r, nutrientColumn, number) == DocCalcRows::Number::Whole
            ? static_cast<int32_t>(number)
            : cache.valueAt(r, nutrientColumn).toInt();
        QString note = TextAt(cache, r, noteColumn);
        if (!note.isEmpty())
            notes.push_back(Note{rows.size(), std::move(note)});
        rows.push_back(Row{nutrient, value});
    }
    rows.shrink_to_fit();
    notes.shrink_to_fit();
}

DocCalc::DocumentItems::DocumentItems(DocCalcRows& foods, int32_t first, int32_t last)
{
    const int32_t dayColumn = foods.ColumnIndex(QStringLiteral("day"));
    const int32_t dsidColumn = foods.ColumnIndex(QStringLiteral("fooddsid"));
    const int32_t foodIdColumn = foods.ColumnIndex(QStringLiteral("foodid"));
    const int32_t qtyColumn = foods.ColumnIndex(QStringLiteral("qty"));
    const int32_t freqColumn = foods.ColumnIndex(QStringLiteral("freq"));
    const int32_t rfColumn = foods.ColumnIndex(QStringLiteral("retentionfactorid"));
    const int32_t compoundColumn = foods.ColumnIndex(QStringLiteral("iscompoundingredient"));
    items.reserve(static_cast<size_t>(last - first + 1));
    for (int32_t r = first; r <= last; ++r)
        items.push_back(ItemOf({TextAt(foods, r, dayColumn), TextAt(foods, r, dsidColumn),
                                TextAt(foods, r, foodIdColumn), TextAt(foods, r, qtyColumn),
                                TextAt(foods, r, freqColumn), TextAt(foods, r, rfColumn),
                                TextAt(foods, r, compoundColumn)}));
}

DocCalc::DocumentItems::Item DocCalc::DocumentItems::ItemOf(StoredRow row)
{
    Item item;
    item.day = row.day.trimmed();
    item.qty = row.qty.trimmed();
    item.freq = row.freq.trimmed();
    item.retentionProfileId = row.retentionFactorId.trimmed().toInt(&item.hasRetentionProfile);
    item.isCompound = IsCompoundMark(row.compound);
    item.isBlank = item.qty.isEmpty() && row.foodId.isEmpty() && item.freq.isEmpty();
    item.fromDataSource = !row.foodDsId.isEmpty();
    item.key = item.fromDataSource ? row.foodDsId + QLatin1Char(':') + row.foodId : std::move(row.foodId);
    return item;
}

bool DocCalc::DocumentItems::IsCompoundMark(QStringView mark)
{
    return mark.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

namespace {

// What the kept rows of one document hold in memory, where a bound of bytes
// counts them; 0 for the other kinds (and for a document without rows).
template <typename Rows>
size_t RowBytes(const Rows* rows)
{
    if constexpr (requires { rows->Bytes(); })
        return rows ? rows->Bytes() : 0;
    return 0;
}

}  // namespace

template <typename Rows, typename Read>
std::shared_ptr<const Rows> DocCalc::Remembered(ReadRows<Rows>& kept, DocCalcRows& cache, int32_t id,
                                                bool outermost, Read read)
{
    // A calculation over a whole database keeps the rows of the documents
    // it met last: past half the bound the older half goes (a caller still
    // reading an entry holds it), and an entry of it asked for again stays.
    const auto keep = [&](std::shared_ptr<const Rows> rows) {
        // A run meets each document at the outermost level once: keeping it
        // would only take the room of the foods its recipes hold.
        if (outermost && m_inRun)
            return rows;
        const size_t bytes = RowBytes(rows.get());
        if (kept.byId.size() >= std::max<size_t>(kept.ids / 2, 1) || kept.byIdBytes + bytes > kept.bytes / 2) {
            if (outermost)
                return rows;
            kept.before = std::move(kept.byId);
            kept.byId.clear();
            kept.byIdBytes = 0;
        }
        if (kept.byId.emplace(id, rows).second)
            kept.byIdBytes += bytes;
        return rows;
    };
    if (const uint64_t generation = cache.Generation(); generation != 0 && generation == kept.generation) {
        if (const auto* found = kept.byId.find(id))
            return *found;
        if (const auto* found = kept.before.find(id))
            return keep(*found);
    }
    // Reading loads the rows when they are not loaded yet, which gives them
    // their generation. The rows read ahead leave the documents kept here.
    const DocCalcRows::HeldIds held = [&kept, &cache](int32_t other) {
        const uint64_t generation = cache.Generation();
        return generation != 0 && generation == kept.generation &&
               (kept.byId.contains(other) || kept.before.contains(other));
    };
    std::shared_ptr<const Rows> rows = read(held);
    const uint64_t generation = cache.Generation();
    if (generation == 0)
        return rows;
    if (generation != kept.generation) {
        kept.Forget();
        kept.generation = generation;
    }
    return keep(std::move(rows));
}

void DocCalc::Init(DocCalcSource& db)
{
    DebugMod::Proc trace(4131001);
    EndRunRead();
    m_db = &db;
    m_documentRows.Forget();
    m_storedOverrides.Forget();
    m_streamedOverrides = {};
    m_streamedDocuments = {};
    m_documentItems.Forget();
    EndRun();
}

// Between the start and the end of a calculation of the outermost level.
class DocCalc::OutermostLevel
{
public:
    // errorCode, when given, is the calculation's: one that ends with an
    // error ends the read, as its caller may now tell the user and wait.
    explicit OutermostLevel(DocCalc& calc, const int16_t* errorCode = nullptr)
        : m_calc(calc)
        , m_source(calc.m_nestingDepth == 0 && calc.m_db ? calc.m_db : nullptr)
        , m_errorCode(errorCode)
        , m_exceptions(std::uncaught_exceptions())
    {
        if (!m_source)
            return;
        calc.m_ratioIds = UnknownRatios();
        calc.TrimCaches();
        if (!calc.m_runRead.held) {
            m_source->BeginReads();
            calc.m_runRead.begun = std::chrono::steady_clock::now();
            calc.m_runRead.documents = 0;
        }
        calc.m_runRead.held = false;
    }
    ~OutermostLevel()
    {
        if (!m_source)
            return;
        RunRead& read = m_calc.m_runRead;
        // A run's next document goes on in the same read, within its slice.
        if (m_calc.m_inRun && std::uncaught_exceptions() == m_exceptions && (!m_errorCode || *m_errorCode == kOK) &&
            ++read.documents < kRunReadDocuments && std::chrono::steady_clock::now() - read.begun < kRunReadSlice) {
            read.held = true;
            return;
        }
        m_source->EndReads();
    }
    OutermostLevel(const OutermostLevel&) = delete;
    OutermostLevel& operator=(const OutermostLevel&) = delete;

private:
    DocCalc& m_calc;
    DocCalcSource* m_source;
    const int16_t* m_errorCode;
    int m_exceptions;
};

void DocCalc::EndRunRead()
{
    if (!m_runRead.held)
        return;
    m_runRead.held = false;
    if (m_db)
        m_db->EndReads();
}

// The nesting levels a calculation reaches below the level it starts at.
class DocCalc::Reach
{
public:
    explicit Reach(DocCalc& calc) : m_calc(calc), m_outer(calc.m_deepest), m_start(calc.m_nestingDepth)
    {
        // The nesting steps count this level.
        calc.m_deepest = static_cast<int16_t>(m_start + 1);
    }
    ~Reach() { m_calc.m_deepest = std::max(m_outer, m_calc.m_deepest); }
    Reach(const Reach&) = delete;
    Reach& operator=(const Reach&) = delete;
    int16_t Height() const { return static_cast<int16_t>(m_calc.m_deepest - m_start); }

private:
    DocCalc& m_calc;
    int16_t m_outer;
    int16_t m_start;
};

void DocCalc::TrimCaches()
{
    DocCalcSource& source = Source();
    for (DocCalcRows* rows : {&source.NutrientOverridesCache(), &source.FoodsCache(), &source.DocumentsCache(),
                              &source.OverrideMappingsCache(), &source.MeasuresCache()})
        rows->Trim();
}

DocCalcSource& DocCalc::Source() const
{
    WER::Assert(m_db != nullptr, QStringLiteral("DC0000001"));
    return *m_db;
}

bool DocCalc::InputPending(bool isBackground) const
{
    return isBackground && Win32API::IsUserInputPending();
}

void DocCalc::SetAllUnknown(Composition& c, float weight)
{
    c.SetNutrients2Unknown(weight);
    c.SetDerivations(Derivation::Missing);
}

void DocCalc::ParseAmount(const QString& foodKey, const QString& text, float& amount, QString& unit,
                          int16_t& errorCode) const
{
    errorCode = kOK;
    if (text.isEmpty()) {
        amount = kUnknown;
        unit = QStringLiteral("g");
        errorCode = kNoQuantity;
        return;
    }
    ParseQuantity(text, amount, unit);
    if (unit.trimmed().isEmpty()) {
        amount = kUnknown;
        unit = QStringLiteral("g");
        errorCode = kNoUnit;
        return;
    }
    unit = unit.toUpper();
    if (unit == QLatin1String("ML") || unit == QLatin1String("G"))
        return;
    float factor = kUnknown;
    bool isVolume = false;
    if (Source().FindMeasure(unit, factor, isVolume)) {
        // A food's own weight of a cup is better than the density rule:
        // foods imported with household weights have no density.
        if (const QString own = isVolume ? OwnVolumeMeasure(foodKey, unit) : QString(); !own.isEmpty()) {
            unit = own;
            return;
        }
        amount = MultiplyValues(amount, factor);
        unit = isVolume ? QStringLiteral("ml") : QStringLiteral("g");
        return;
    }
    if (ShapeParser shape; shape.IsShape(unit)) {
        shape.SetMeasure(unit);
        const float v = shape.Volume();
        const float product = IsUnknown(v) ? kUnknown : MultiplyValues(amount, v);
        if (!IsUnknown(product)) {
            amount = product;
            unit = QStringLiteral("mL");
        }
    }
}

QString DocCalc::OwnVolumeMeasure(const QString& foodKey, const QString& unit) const
{
    bool isNumber = false;
    const int32_t id = foodKey.trimmed().toInt(&isNumber);
    if (!isNumber)
        return QString();
    DocCalcRows& measures = Source().MeasuresCache();
    const auto [first, last] = DocumentMeasureRows(id);
    if (first < 0)
        return QString();
    const QStringList spellings = UnitSpellings::Spellings(unit);
    QStringList begun;
    for (int32_t r = first; r <= last; ++r) {
        const QString stored = measures.value(r, QStringLiteral("measure")).toString();
        if (IsUnknown(VarToAmount(measures.value(r, QStringLiteral("epweight")))))
            continue;
        QString name = stored.trimmed();
        if (name.startsWith(QLatin1Char('@')) || name.startsWith(QLatin1Char('_')))
            name = name.mid(1).trimmed();
        if (UnitSpellings::SameUnit(unit, name))
            return stored;
        for (const QString& spelling : spellings)
            if (name.size() > spelling.size() && name.startsWith(spelling, Qt::CaseInsensitive) &&
                !name.at(spelling.size()).isLetter()) {
                begun.append(stored);
                break;
            }
    }
    return begun.size() == 1 ? begun.first() : QString();
}

void DocCalc::CalcAmt(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                      const QString& amount, const QString& measure, const QString& measureG, const QString& freq,
                      QString& newFoodName, QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus,
                      int16_t& errorCode, const RetentionFactorProfile* rf, bool isBackground, bool isTopLevel)
{
    DebugMod::Proc trace(4131002);
    const OutermostLevel outermost(*this, &errorCode);
    mapStatus = kMapFound;
    errorCode = kOK;
    WER::Assert(c != nullptr, QStringLiteral("34324"));
    c->SetDoctype(0);
    c->SetFoodid(foodKey);
    if (foodKey.isEmpty() && foodName.isEmpty()) {
        SetAllUnknown(*c, kUnknown);
        errorCode = kNoFood;
        return;
    }
    const QString qtyText = measure.isEmpty()
        ? amount
        : amount + QLatin1Char(' ') + measure.trimmed();
    if (ParseFrequency(freq, kDaysPerMonth) == 0.0f) {
        c->SetNutrients2Zero();
        errorCode = kOK;
        return;
    }
    float qty = kUnknown;
    QString unit;
    int16_t parseError = kOK;
    ParseAmount(foodKey, qtyText, qty, unit, parseError);
    if (parseError != kOK) {
        SetAllUnknown(*c, kUnknown);
        errorCode = parseError;
        return;
    }
    if (unit == QLatin1String("%%"))
        unit = QStringLiteral("%");
    else if (unit == QLatin1String("%"))
        unit = QStringLiteral("G");
    newFoodKey.clear();

    const QString amountText = FormatValue(qty, QString(), QString(), -1);
    int16_t inner = kOK;
    if (foodKey.contains(QLatin1Char(':'))) {
        QString sourceName;
        Source().CalcDataSourceAmount(c, foodName, foodKey, amountText, unit, measureG, freq, newFoodName,
                                      newFoodKey, newMeasureG, mapStatus, inner, sourceName);
        c->SetDerivations(Derivation::Reference);
        c->SetSourceName(sourceName);
        c->SetDoctype(4);
        c->AttemptToDeriveMissingValues();
    } else {
        CalcDocument(c, foodName, foodKey, amountText, unit, freq, newFoodName, newFoodKey, mapStatus, inner,
                     isBackground);
        if (InputPending(isBackground) || inner == kInterrupted) {
            errorCode = kInterrupted;
            return;
        }
    }
    if (rf)
        c->ApplyRetentionFactors(rf);
    if (isTopLevel)
        ApplyLabelTransforms(*c, foodKey);
    c->SetFoodid(foodKey);
    c->SetQty(qtyText);
    errorCode = inner;
}

// The ingredient list of a food asked for as a whole, reshaped as its label
// declares it: reconstitution with the food's water; and for a document of
// this database its declaration groups, additive classes and single
// compound ingredient.
void DocCalc::ApplyLabelTransforms(Composition& c, const QString& foodKey)
{
    IList& list = *c.IList();
    list.ApplyReconstitutedIngredientTransform();
    // An empty list has nothing to regroup: the database is not asked.
    if (foodKey.contains(QLatin1Char(':')) || list.Count() == 0)
        return;
    ApplyLabelGrouping(c, Source().DocIngredientGroups(foodKey.trimmed().toInt()));
}

void DocCalc::ApplyLabelGrouping(Composition& c, const QString& ingredientGroups)
{
    IList& list = *c.IList();
    list.ApplyGroupingTransform(IList::GroupNamesToDictionary(ingredientGroups));
    list.ApplyAdditiveGroupingTransform();
    list.ApplySingleCompoundIngredientTransform();
}

void DocCalc::ApplyOverrideSteps(const DocumentRow& doc, const std::vector<OverrideMapping>& mappings,
                                 const StoredOverrides* stored, Composition& c)
{
    bool waterOverridden = false;
    ApplyOverrideRows(stored, c, waterOverridden);
    ApplyOverrideMappings(mappings, c, kTypeMaskSecondPass, false, true);
    c.AttemptToDeriveMissingValues();
    if (!IsUnknown(doc.moisturePercent))
        c.ApplyMoistureFactor(doc.moisturePercent,
                              doc.calcMethod == Composition::kMethodIngredients && !waterOverridden);
}

// ---- A document held in memory -------------------------------------------------------------

// A stored document without DocNutrients rows has no overrides to apply:
// so has a held one without any.
const DocCalc::StoredOverrides* DocCalc::HeldOverrides(const HeldDocument& doc)
{
    return doc.overrides.rows.empty() && doc.overrides.firstValueIsNull ? nullptr : &doc.overrides;
}

void DocCalc::CalcHeldDocument(const CompositionRef& c, const HeldDocument& doc, int16_t& errorCode)
{
    DebugMod::Proc trace(4131006);
    WER::Assert(c != nullptr, QStringLiteral("34324"));
    const OutermostLevel outermost(*this, &errorCode);
    errorCode = kOK;
    const QString key = doc.id != 0 ? QString::number(doc.id) : QString();
    c->Init();
    c->SetDerivations(Derivation::Missing);
    c->SetDoctype(doc.row.icon);
    c->SetLabel(doc.row.name);
    {
        const ScopedCount<int16_t> nesting(m_nestingDepth);
        if (m_nestingDepth >= kMaxNesting) {
            SetAllUnknown(*c, kUnknown);
            errorCode = kCircular;
            return;
        }
        int16_t mapStatus = kMapFound;
        if (!SumHeldItemsOrFail(doc, c, mapStatus, errorCode))
            return;
        ApplyYieldAndMethod(doc.row, c, doc.row.name, kUnknown, mapStatus, errorCode, false);
        if (errorCode != kOK)
            return;
        ApplyOverrideMappings(doc.mappings, *c, kTypeMaskFirstPass, false, false);
        ApplyOverrideSteps(doc.row, doc.mappings, HeldOverrides(doc), *c);
    }
    ScaleToAmount(*c, 100.0f, QStringLiteral("%"), QString());
    ApplyLabelling(doc, c);
    c->SetFoodid(key);
    c->SetQty(QStringLiteral("100 %%"));
}

bool DocCalc::SumHeldItemsOrFail(const HeldDocument& doc, const CompositionRef& c, int16_t& mapStatus,
                                 int16_t& errorCode)
{
    errorCode = kOK;
    SumItems(doc.items.items.empty() ? nullptr : &doc.items, c, errorCode, false);
    if (errorCode == kOK)
        return true;
    SetAllUnknown(*c, kUnknown);
    mapStatus = kMapFound;
    if (errorCode != kCircular && errorCode != kNotMapped)
        errorCode = kNestedFailed;
    return false;
}

void DocCalc::ApplyStepsBeforeOverrides(const HeldDocument& doc, const CompositionRef& c, int16_t& errorCode)
{
    const OutermostLevel outermost(*this);
    const ScopedCount<int16_t> nesting(m_nestingDepth);
    errorCode = kOK;
    int16_t mapStatus = kMapFound;
    // A food that cannot be calculated leaves the weight summed.
    ApplyYieldAndMethod(doc.row, c, doc.row.name, c->Weight(), mapStatus, errorCode, false);
    if (errorCode != kOK)
        return;
    ApplyOverrideMappings(doc.mappings, *c, kTypeMaskFirstPass, false, false);
}

void DocCalc::ApplyOverridesAndMoisture(const HeldDocument& doc, const CompositionRef& c)
{
    const OutermostLevel outermost(*this);
    const ScopedCount<int16_t> nesting(m_nestingDepth);
    ApplyOverrideSteps(doc.row, doc.mappings, HeldOverrides(doc), *c);
}

void DocCalc::ApplyLabelling(const HeldDocument& doc, const CompositionRef& c)
{
    SetLabellingFields(doc.row, *c, Labelling::Declared);
    c->SetFoodgroup(doc.row.foodGroup);
    c->IList()->ApplyReconstitutedIngredientTransform();
    if (c->IList()->Count() > 0)
        ApplyLabelGrouping(*c, doc.ingredientGroups);
}

float DocCalc::CalcNutrient(int32_t nutId, const QString& foodKey, const QString& qtyText, const QString& freq)
{
    DebugMod::Proc trace(4131003);
    if (foodKey.isEmpty())
        return kUnknown;
    const OutermostLevel outermost(*this);
    float amount = kUnknown;
    QString unit;
    int16_t parseError = kOK;
    ParseAmount(foodKey, qtyText, amount, unit, parseError);
    if (Same(unit, "g") && nutId == 0 && freq.isEmpty())
        return amount;
    auto c = std::make_shared<Composition>();
    QString newName;
    QString newKey;
    QString newMeasure;
    QString sourceName;
    int16_t mapStatus = kMapFound;
    int16_t code = kOK;
    const QString amountText = FormatValue(amount, QString(), QString(), -1);
    if (foodKey.contains(QLatin1Char(':')))
        Source().CalcDataSourceAmount(c, QString(), foodKey, amountText, unit, QString(), freq, newName, newKey,
                                      newMeasure, mapStatus, code, sourceName);
    else
        CalcDocument(c, QString(), foodKey, amountText, unit, freq, newName, newKey, mapStatus, code, false);
    return c->nutrient(nutId);
}

// A stored document of the open database as a food: found by its key,
// its unit converted, its items summed (each again by CalcAmt, so recipes
// nest, up to kMaxNesting deep), its yield and calculation method, its
// overrides, then its moisture and the amount asked for.
void DocCalc::CalcDocument(const CompositionRef& c, const QString& foodName, const QString& key,
                           const QString& amountText, QString unit, const QString& freq, QString& newFoodName,
                           QString& newFoodKey, int16_t& mapStatus, int16_t& errorCode, bool isBackground)
{
    DebugMod::Proc trace(4131004);
    WER::Assert(c != nullptr, QStringLiteral("34324"));
    c->Init();
    c->SetDerivations(Derivation::Missing);
    mapStatus = kMapFound;
    errorCode = kOK;
    newFoodKey.clear();

    const Kept* kept = TakeKept(key, isBackground);
    const float typedGrams = Same(unit, "G") && freq.isEmpty() ? ParseCodedValue(amountText) : kUnknown;
    const std::shared_ptr<const DocumentRow> docRow =
        kept ? kept->doc : FindDocument(*c, foodName, key, typedGrams, errorCode);
    if (!docRow)
        return;
    const DocumentRow& doc = *docRow;
    c->SetDoctype(doc.icon);
    newFoodName = doc.name;
    c->SetLabel(doc.name);

    DocumentAmount asked{ParseCodedValue(amountText), unit};
    const int32_t id = key.trimmed().toInt();
    if (kept) {
        c->ShareNutrients(kept->values);
        if (kept->list)
            c->IList()->Thaw(*kept->list);
        ConvertUnit(doc, id, asked.amount, asked.unit, asked.unitError);
    } else {
        const Reach reach(*this);
        if (!CalcNestedSteps(doc, id, c, foodName, asked, mapStatus, errorCode, isBackground))
            return;
        if (KeepsNow(isBackground))
            Keep(id, docRow, *c, reach.Height());
    }
    if (errorCode == kOK)
        errorCode = asked.unitError;
    ScaleToAmount(*c, asked.amount, asked.unit, freq);
    SetLabellingFields(doc, *c, Labelling::Declared);
    c->SetFoodgroup(doc.foodGroup);
}

std::shared_ptr<const DocCalc::DocumentRow> DocCalc::FindDocument(Composition& c, const QString& foodName,
                                                                  const QString& key, float typedGrams,
                                                                  int16_t& errorCode)
{
    bool isNumber = false;
    const int32_t id = key.trimmed().toInt(&isNumber);
    if (key.isEmpty() || !isNumber) {
        SetAllUnknown(c, typedGrams);
        errorCode = kNoFood;
        c.IList()->Add(foodName, QString(), c.Nutrients(), c.Weight());
        return nullptr;
    }
    DocCalcRows& documents = Source().DocumentsCache();
    std::shared_ptr<const DocumentRow> docRow =
        Remembered(m_documentRows, documents, id, m_nestingDepth == 0,
                   [&](const DocCalcRows::HeldIds& held) -> std::shared_ptr<const DocumentRow> {
            if (auto streamed = StreamedOf(m_streamedDocuments, documents, id, held, [] { return DocumentsTaker(); }))
                return std::move(*streamed);
            int32_t row = -1;
            int32_t count = 0;
            int32_t last = -1;
            documents.FindStart(id, row, count, last, held);
            return row < 0 ? nullptr : std::make_shared<const DocumentRow>(documents, row);
        });
    if (!docRow) {
        SetAllUnknown(c, typedGrams);
        errorCode = kNoFood;
        c.IList()->Add(foodName, QString(), c.Nutrients(), c.Weight());
    }
    return docRow;
}

void DocCalc::BeginRun(bool wholeKept)
{
    if (m_inRun)
        return;
    ForgetKept();
    m_keptTaken = 0;
    m_inRun = true;
    m_wholeKept = wholeKept;
}

void DocCalc::EndRun()
{
    EndRunRead();
    m_inRun = false;
    m_wholeKept = false;
    ForgetKept();
}

void DocCalc::ForgetKept()
{
    m_kept.clear();
    m_keptBefore.clear();
    m_keptBytes = 0;
    m_keptBeforeBytes = 0;
    m_keptFrom = {};
}

DocCalc::KeptFrom DocCalc::CurrentKeptFrom() const
{
    DocCalcSource& source = Source();
    return {{source.NutrientOverridesCache().Generation(), source.FoodsCache().Generation(),
             source.DocumentsCache().Generation(), source.OverrideMappingsCache().Generation(),
             source.MeasuresCache().Generation()},
            CurrentNutrients().get(),
            Composition::SumRulesVersion(),
            IList::GenISDataOn()};
}

// A record cache of no generation was not read since its rows were last let
// go: nothing kept rests on its rows, which the generation they are first
// read at names from then on.
bool DocCalc::KeptStillHolds()
{
    const KeptFrom now = CurrentKeptFrom();
    if (m_kept.empty() && m_keptBefore.empty())
        m_keptFrom = now;
    if (now.catalogue != m_keptFrom.catalogue || now.sumRules != m_keptFrom.sumRules ||
        now.ingredientData != m_keptFrom.ingredientData)
        return false;
    for (size_t i = 0; i < now.generations.size(); ++i) {
        if (m_keptFrom.generations[i] == 0)
            m_keptFrom.generations[i] = now.generations[i];
        else if (now.generations[i] != m_keptFrom.generations[i])
            return false;
    }
    return true;
}

// Only a calculation that keeps no relationships and gives way to no input
// is kept or taken: what is kept holds neither.
bool DocCalc::KeepsNow(bool isBackground) const
{
    return m_inRun && !isBackground && !XList::Collecting();
}

const DocCalc::Kept* DocCalc::TakeKept(const QString& key, bool isBackground)
{
    // A document asked for as a whole is calculated as always, unless the
    // run reads no more of it than was kept: its derivation codes, records
    // and messages, which nothing kept holds, are read.
    if ((m_nestingDepth == 0 && !m_wholeKept) || !KeepsNow(isBackground) || (m_kept.empty() && m_keptBefore.empty()))
        return nullptr;
    bool isNumber = false;
    const int32_t id = key.trimmed().toInt(&isNumber);
    if (!isNumber)
        return nullptr;
    auto found = m_kept.find(id);
    if (found == m_kept.end()) {
        const auto before = m_keptBefore.find(id);
        if (before == m_keptBefore.end())
            return nullptr;
        // Asked for again: it stays when the older half goes.
        m_keptBeforeBytes -= before->second.bytes;
        m_keptBytes += before->second.bytes;
        found = m_kept.emplace(id, std::move(before->second)).first;
        m_keptBefore.erase(before);
    }
    // Calculated here it would reach the deepest nesting allowed: it is
    // calculated, and fails as before.
    if (m_nestingDepth + found->second.height >= kMaxNesting)
        return nullptr;
    if (!KeptStillHolds()) {
        ForgetKept();
        return nullptr;
    }
    m_deepest = std::max(m_deepest, static_cast<int16_t>(m_nestingDepth + found->second.height));
    ++m_keptTaken;
    // Read before anything is kept again.
    return &found->second;
}

void DocCalc::Keep(int32_t id, std::shared_ptr<const DocumentRow> doc, const Composition& c, int16_t height)
{
    // Most documents of a step are held by no other: one is kept once a
    // recipe held it, or, where the run takes whole documents from what was
    // kept, once it was calculated at all.
    if (m_nestingDepth == 0 && !m_wholeKept)
        return;
    // A calculation that met the deepest nesting allowed gave what it gave
    // at this nesting only.
    if (m_nestingDepth + height >= kMaxNesting)
        return;
    // A food of no items and no other food's values is read again as
    // cheaply as it is kept; thousands are met once.
    if (height <= 1 && c.IList()->Count() == 0)
        return;
    if (!KeptStillHolds()) {
        ForgetKept();
        m_keptFrom = CurrentKeptFrom();
    }
    Kept kept{std::move(doc), c.SharedNutrients(), c.IList()->Freeze(), height, 0};
    // The entry, its node in the map and its values; the row is the one
    // the calculation remembers anyway.
    kept.bytes = sizeof(Kept) + 4 * sizeof(void*) + sizeof(Composition::ValueArray) +
                 (kept.list ? IList::FrozenBytes(*kept.list) : 0);
    if (m_keptBytes + kept.bytes > (m_wholeKept ? kWholeKeptBytes : kKeptBytes) / 2) {
        m_keptBefore = std::move(m_kept);
        m_kept.clear();
        m_keptBeforeBytes = m_keptBytes;
        m_keptBytes = 0;
    }
    if (const auto before = m_keptBefore.find(id); before != m_keptBefore.end()) {
        m_keptBeforeBytes -= before->second.bytes;
        m_keptBefore.erase(before);
    }
    const size_t bytes = kept.bytes;
    auto [at, added] = m_kept.try_emplace(id, std::move(kept));
    if (!added) {
        m_keptBytes -= at->second.bytes;
        at->second = std::move(kept);
    }
    m_keptBytes += bytes;
}

bool DocCalc::CalcNestedSteps(const DocumentRow& doc, int32_t id, const CompositionRef& c, const QString& foodName,
                              DocumentAmount& asked, int16_t& mapStatus, int16_t& errorCode, bool isBackground)
{
    const ScopedCount<int16_t> nesting(m_nestingDepth);
    if (m_nestingDepth >= kMaxNesting) {
        SetAllUnknown(*c, kUnknown);
        errorCode = kCircular;
        mapStatus = kMapFound;
        return false;
    }
    ConvertUnit(doc, id, asked.amount, asked.unit, asked.unitError);
    const float fallbackWeight = asked.unit == QLatin1String("G") ? asked.amount : kUnknown;
    if (!SumItemsOrFail(id, c, fallbackWeight, mapStatus, errorCode, isBackground))
        return false;
    ApplyYieldAndMethod(doc, c, foodName, fallbackWeight, mapStatus, errorCode, isBackground);
    if (errorCode != kOK)
        return false;
    const std::vector<OverrideMapping> mappings = StoredMappings(id);
    ApplyOverrideMappings(mappings, *c, kTypeMaskFirstPass, false, false);
    ApplyOverrideSteps(doc, mappings, StoredOverridesOf(id).get(), *c);
    return true;
}

bool DocCalc::SumItemsOrFail(int32_t id, const CompositionRef& c, float fallbackWeight, int16_t& mapStatus,
                             int16_t& errorCode, bool isBackground)
{
    errorCode = kOK;
    SumDocumentItems(id, c, errorCode, isBackground);
    if (isBackground && (errorCode == kInterrupted || Win32API::IsUserInputPending())) {
        errorCode = kInterrupted;
        return false;
    }
    if (errorCode == kOK)
        return true;
    SetAllUnknown(*c, fallbackWeight);
    mapStatus = kMapFound;
    if (errorCode != kCircular && errorCode != kNotMapped)
        errorCode = kNestedFailed;
    return false;
}

void DocCalc::ConvertUnit(const DocumentRow& doc, int32_t id, float& amount, QString& unit,
                          int16_t& errorCode) const
{
    if (Same(unit, "SERVES") || Same(unit, "SERVE")) {
        const float serves = amount;
        if (doc.serveType.isEmpty() || Same(doc.serveType, "WEIGHT")) {
            amount = MultiplyValues(amount, doc.serveValue);
            unit = QStringLiteral("G");
        } else if (Same(doc.serveType, "NUMSERVES")) {
            amount = MultiplyValues(DivideValues(amount, doc.serveValue), 100.0f);
            unit = QStringLiteral("%");
        } else {
            amount = kUnknown;
            unit = QStringLiteral("G");
        }
        // A document with no serve weight cannot weigh its serves: the row
        // says so as any other unit that cannot be weighed.
        if (IsUnknown(amount) && !IsUnknown(serves))
            errorCode = kUnknownUnit;
    } else if (Same(unit, "ml")) {
        const float density = DivideValues(doc.volumeG, doc.volumeML);
        if (IsUnknown(density))
            errorCode = kNoDensity;
        amount = MultiplyValues(amount, density);
        unit = QStringLiteral("g");
    } else if (Same(unit, "G")) {
        if (!IsUnknown(doc.ediblePortion))
            amount = MultiplyValues(amount, DivideValues(doc.ediblePortion, 100.0f));
        unit = QStringLiteral("G");
    } else if (unit == QLatin1String("%")) {
    } else if (const float w = DocumentMeasureWeight(id, unit); !IsUnknown(w)) {
        amount = MultiplyValues(amount, w);
        unit = QStringLiteral("G");
    } else if (IsBracketedMeasure(unit)) {
        amount = MultiplyValues(amount, MeasureWeight(unit, DivideValues(doc.volumeG, doc.volumeML)));
        if (IsUnknown(amount))
            errorCode = kUnknownUnit;
        unit = QStringLiteral("G");
    } else {
        amount = kUnknown;
        errorCode = kUnknownUnit;
        unit = QStringLiteral("G");
    }
}

void DocCalc::ApplyYieldAndMethod(const DocumentRow& doc, const CompositionRef& c, const QString& foodName,
                                  float fallbackWeight, int16_t& mapStatus, int16_t& errorCode, bool isBackground)
{
    if (!IsUnknown(doc.yieldValue)) {
        if (Same(doc.yieldType, "Percent")) {
            const float w = c->NutrientVal(0, 100.0f, kQtyPer100g);
            c->ApplyYield(DivideValues(MultiplyValues(w, doc.yieldValue), 100.0f));
        } else if (Same(doc.moistureType, "TRUE")) {
            c->ApplyMoistureFactor(doc.yieldValue, true);
        } else {
            c->ApplyYield(doc.yieldValue);
        }
    }
    switch (doc.calcMethod) {
    case Composition::kMethodOtherItem: {
        // Mapped to no food yet: the user is told so, not that a nested
        // recipe failed.
        if (doc.mapTo.trimmed().isEmpty()) {
            SetAllUnknown(*c, fallbackWeight);
            mapStatus = kMapFound;
            c->IList()->Add(foodName, QString(), c->Nutrients(), c->Weight());
            errorCode = kNotMapped;
            return;
        }
        // The other food's values for the document's own weight (100 g
        // when it has none): the document weighs what its items weigh.
        float weight = c->Weight();
        if (weight == 0.0f || IsUnknown(weight))
            weight = 100.0f;
        auto m = std::make_shared<Composition>();
        QString name;
        QString newKey;
        QString newMeasure;
        int16_t status = kMapFound;
        CalcAmt(m, QString(), doc.mapTo, QString::number(static_cast<double>(weight), 'g', 9), QStringLiteral("G"),
                QString(), QString(), name, newKey, newMeasure, status, errorCode, nullptr, isBackground, true);
        if (errorCode != kOK) {
            SetAllUnknown(*c, fallbackWeight);
            mapStatus = kMapFound;
            c->IList()->Add(foodName, QString(), c->Nutrients(), c->Weight());
            if (errorCode != kCircular)
                errorCode = kNestedFailed;
            return;
        }
        c->SetNutrients2Zero();
        c->ResetXList();
        c->Add2(m->Nutrients());
        c->SetDerivations(Derivation::Mapped);
        break;
    }
    case Composition::kMethodZero:
        c->ResetXList();
        c->SetNutrients2Zero();
        c->SetDerivations(Derivation::Mapped);
        c->SetWeight(100.0f);
        break;
    case Composition::kMethodUnknown:
        c->ResetXList();
        c->SetNutrients2Unknown(kUnknown);
        c->SetDerivations(Derivation::Missing);
        c->SetWeight(100.0f);
        break;
    default:
        break;
    }
}

void DocCalc::SumDocumentItems(int32_t id, const CompositionRef& c, int16_t& errorCode, bool isBackground)
{
    DebugMod::Proc trace(4131005);
    errorCode = kOK;
    DocCalcRows& foods = Source().FoodsCache();
    // Inside the nested steps, depth 1 is the document asked for itself.
    const std::shared_ptr<const DocumentItems> rows =
        Remembered(m_documentItems, foods, id, m_nestingDepth == 1,
                   [&](const DocCalcRows::HeldIds& held) -> std::shared_ptr<const DocumentItems> {
            int32_t first = -1;
            int32_t count = 0;
            int32_t last = -1;
            foods.FindStart(id, first, count, last, held);
            return first < 0 ? nullptr : std::make_shared<const DocumentItems>(foods, first, last);
        });
    SumItems(rows.get(), c, errorCode, isBackground);
}

void DocCalc::SumItems(const DocumentItems* rows, const CompositionRef& c, int16_t& errorCode, bool isBackground)
{
    errorCode = kOK;
    if (!rows) {
        SetAllUnknown(*c, 0.0f);
        c->SetWeight(0.0f);
        c->IList()->Reset();
        return;
    }
    c->SetNutrients2Zero();
    c->IList()->Reset();
    // An empty day carries the day above down, as a save writes it: a
    // heading that repeats the day it stands in continues that day.
    int32_t days = 0;
    const QString* currentDay = nullptr;
    // Every item summed marks the whole vector a sum: marked once, when the
    // items end or the sum stops.
    bool summed = false;
    const auto markSum = [&] {
        if (summed)
            c->SetDerivations(Derivation::Sum);
    };
    for (const DocumentItems::Item& row : rows->items) {
        if (InputPending(isBackground)) {
            markSum();
            errorCode = kInterrupted;
            return;
        }
        const RetentionFactorProfile* rf =
            row.hasRetentionProfile ? Source().RetentionProfile(row.retentionProfileId) : nullptr;

        if (!row.day.isEmpty() && (!currentDay || row.day != *currentDay)) {
            ++days;
            currentDay = &row.day;
        }
        if (row.isBlank)
            continue;

        auto item = std::make_shared<Composition>();
        QString newName;
        QString newKey;
        QString newMeasure;
        int16_t status = kMapFound;
        int16_t itemError = kOK;
        if (row.fromDataSource) {
            CalcAmt(item, QString(), row.key, row.qty, QString(), QString(), row.freq, newName, newKey, newMeasure,
                    status, itemError, rf, false, false);
            if (itemError != kOK)
                errorCode = itemError;
        } else {
            CalcAmt(item, QString(), row.key, row.qty, QString(), QString(), row.freq, newName, newKey, newMeasure,
                    status, itemError, rf, isBackground, false);
            if (itemError != kOK) {
                SetAllUnknown(*c, kUnknown);
                c->ResetXList();
                c->IList()->Reset();
                errorCode = (itemError == kInterrupted || itemError == kCircular || itemError == kNotMapped)
                                ? itemError
                                : kNestedFailed;
                return;
            }
        }
        if (row.isCompound && item->IList()->IngredientType() == kSubRecipe)
            item->IList()->SetIngredientType(kCompoundFromIngredients);
        c->Add(item);
        summed = true;
    }
    markSum();
    if (days > 1)
        c->Div(static_cast<float>(days));
}

std::pair<int32_t, int32_t> DocCalc::DocumentMeasureRows(int32_t id) const
{
    int32_t first = -1;
    int32_t count = 0;
    int32_t last = -1;
    Source().MeasuresCache().FindStart(id, first, count, last);
    return {first, last};
}

float DocCalc::DocumentMeasureWeight(int32_t id, const QString& unit) const
{
    DocCalcRows& measures = Source().MeasuresCache();
    const auto [first, last] = DocumentMeasureRows(id);
    if (first < 0)
        return kUnknown;
    const QString underscored = QLatin1Char('_') + unit;
    for (int32_t r = first; r <= last; ++r) {
        const QString m = measures.value(r, QStringLiteral("measure")).toString();
        if (m.compare(unit, Qt::CaseInsensitive) == 0 || m.compare(underscored, Qt::CaseInsensitive) == 0)
            return VarToAmount(measures.value(r, QStringLiteral("epweight")));
    }
    return kUnknown;
}

void DocCalc::ScaleToAmount(Composition& c, float amount, const QString& unit, const QString& freq) const
{
    int16_t qtyType = 0;
    if (Same(unit, "G"))
        qtyType = kQtyGrams;
    else if (unit == QLatin1String("%"))
        qtyType = kQtyPer100g;
    c.ScaleToQuantity(amount, qtyType, freq.trimmed(), kDaysPerMonth);
}

namespace {

// The types a document may hold. One held in its window may hold the
// list's own entry types; one declared holds 0 for a type not chosen, which
// the declaration works out.
bool IsLabellingType(int32_t type, DocCalc::Labelling labelling)
{
    if (labelling == DocCalc::Labelling::AsHeld)
        return type == IList::kNotSet || (type >= IList::kAdditive && type <= IList::kAdditiveClassEntry);
    return type >= IList::kNotSet && type <= kReconstituted;
}

}  // namespace

void DocCalc::SetLabellingFields(const DocumentRow& doc, Composition& c, Labelling labelling)
{
    IList& list = *c.IList();
    const bool declared = labelling == Labelling::Declared;
    QString declarationName = doc.ilistName;
    QString ge5 = doc.ilistGE5;
    QString lt5 = doc.ilistLT5;
    QString additiveClass = doc.additiveClass;
    QString group = doc.declarationGroup;
    QString additiveCode = doc.additiveCode;
    int32_t type = doc.ingredientType;
    // A stored type that is none of the types is damage: it is reported and
    // taken as not set, and never reaches the list's checks of its types.
    if (!IsLabellingType(type, labelling)) {
        c.AddWarning(IList::StoredTypeWarning(type, doc.name));
        type = IList::kNotSet;
    }
    if (declared) {
        if (type != 0) {
            if (type == kSimpleIngredient && list.Count() > 0)
                type = kSubRecipe;
        } else if (doc.doNotShow) {
            type = IList::kProcessingAid;
        } else if (!additiveCode.isEmpty()) {
            type = IList::kAdditive;
            declarationName = additiveClass;
            group.clear();
            ge5.clear();
            lt5.clear();
        } else if (!ge5.isEmpty() || (!lt5.isEmpty() && lt5 != QLatin1String("-"))) {
            type = kCompoundFromOverrides;
        } else {
            type = list.Count() > 0 ? kSubRecipe : kSimpleIngredient;
        }
        if (!IList::GenISDataOn())
            return;
        if (declarationName.isEmpty())
            declarationName = IList::basename(doc.name);
        if (type == IList::kAdditive) {
            if (additiveClass.isEmpty())
                additiveClass = QStringLiteral("?class?");
            if (additiveClass != QLatin1String("Enzyme") && additiveCode.isEmpty())
                additiveCode = QStringLiteral("?code?");
            declarationName = additiveCode;
        }
        WER::Assert(type != IList::kDeclarationGroupEntry && type != IList::kAdditiveClassEntry,
                    QStringLiteral("DC4783747"));
    }
    list.SetIngredientType(type);
    list.SetDeclarationName(declarationName);
    list.SetDeclarationGroup(group);
    list.SetAdditiveCode(additiveCode);
    list.SetAdditiveClass(additiveClass);
    list.SetCompoundIngredientListGE5(ge5);
    list.SetCompoundIngredientListLT5(lt5);
    list.SetReconstitutionRatio(!declared || type == kReconstituted ? doc.reconstitutionRatio : 0.0f);
    // A document shown as one ingredient loses its entries; a declared
    // simple ingredient with entries became a sub-recipe above.
    const bool keepsEntries = type == kSimpleIngredient || type == kSubRecipe || type == kCompoundFromIngredients ||
                              (type == kCompoundFromOverrides && ge5.isEmpty());
    if (list.Count() > 0 && !keepsEntries)
        list.ClearIngredients();
    if (!declared)
        list.FixPropertiesBasedOnIngredientType();
}

void DocCalc::WeightFix(Composition& c)
{
    if (c.Weight() != 0.0f)
        return;
    c.SetNutrients2Unknown(kUnknown);
    c.SetWeight(100.0f);
    c.SetDerivations(Derivation::Missing);
    c.SetNutrientDerivation(0, Derivation::Base);
}

std::vector<DocCalc::OverrideMapping> DocCalc::StoredMappings(int32_t docId) const
{
    std::vector<OverrideMapping> mappings;
    DocCalcRows& rows = Source().OverrideMappingsCache();
    int32_t first = -1;
    int32_t count = 0;
    int32_t last = -1;
    rows.FindStart(docId, first, count, last);
    if (first < 0)
        return mappings;
    for (int32_t r = first; r <= last; ++r)
        mappings.push_back({GlobalX::NullToInteger(rows.value(r, QStringLiteral("type")), 0),
                            GlobalX::NullToInteger(rows.value(r, QStringLiteral("calculationmethod")), 0),
                            Text(rows.value(r, QStringLiteral("mapfoodid")))});
    return mappings;
}

void DocCalc::ApplyOverrideMappings(const std::vector<OverrideMapping>& mappings, Composition& c, int32_t typeMask,
                                    bool onlyMapped, bool ignoreIfDefined)
{
    DebugMod::Proc trace(4134001);
    for (const OverrideMapping& mapping : mappings) {
        const int32_t type = mapping.type;
        if ((type & typeMask) != type)
            continue;
        WeightFix(c);
        const int32_t method = mapping.method;
        const QString& key = mapping.foodKey;
        CompositionRef m;
        if (method == Composition::kMethodOtherItem && !key.isEmpty()) {
            m = std::make_shared<Composition>();
            QString name;
            QString newKey;
            QString newMeasure;
            int16_t status = kMapFound;
            int16_t code = kOK;
            CalcAmt(m, QString(), key, QStringLiteral("100G"), QString(), QString(), QString(), name, newKey,
                    newMeasure, status, code, nullptr, false, true);
            if (code != kOK)
                SetAllUnknown(*m, kUnknown);
        }
        WER::Assert(m == nullptr || method == Composition::kMethodOtherItem, QStringLiteral("DC8347683748"));
        if (onlyMapped && method != Composition::kMethodOtherItem)
            continue;
        c.ApplyOverride(Source().NutrientEntries(), type, method, m, ignoreIfDefined);
    }
}

std::shared_ptr<const DocCalc::StoredOverrides> DocCalc::StoredOverridesOf(int32_t docId)
{
    DebugMod::Proc trace(4134002);
    DocCalcRows& cache = Source().NutrientOverridesCache();
    // Inside the nested steps, depth 1 is the document asked for itself.
    return Remembered(m_storedOverrides, cache, docId, m_nestingDepth == 1,
                   [&](const DocCalcRows::HeldIds& held) -> std::shared_ptr<const StoredOverrides> {
            int32_t first = -1;
            int32_t count = 0;
            int32_t last = -1;
            if (auto streamed = StreamedOf(m_streamedOverrides, cache, docId, held,
                                           [this] { return OverridesTaker(m_streamedValues); }))
                return std::move(*streamed);
            cache.FindStart(docId, first, count, last, held);
            return first < 0 ? nullptr : std::make_shared<const StoredOverrides>(cache, first, last);
        });
}


template <typename Rows, typename MakeTaker>
std::optional<std::shared_ptr<const Rows>> DocCalc::StreamedOf(StreamedRows<Rows>& streamed, DocCalcRows& cache,
                                                               int32_t docId, const std::function<bool(int32_t)>& held,
                                                               const MakeTaker& makeTaker)
{
    const uint64_t generation = cache.Generation();
    if (generation != 0 && generation == streamed.emptyGeneration && docId >= streamed.emptyFrom &&
        docId < streamed.emptyEnd)
        return std::shared_ptr<const Rows>();
    const bool covered = generation != 0 && generation == streamed.generation && docId >= streamed.from &&
                         docId < streamed.end;
    if (!covered) {
        auto taker = makeTaker();
        int64_t from = 0;
        int64_t end = 0;
        if (!cache.StreamFrom(docId, held, taker, from, end))
            return std::nullopt;
        streamed.byId = taker.Handed();
        streamed.generation = cache.Generation();
        streamed.from = from;
        streamed.end = end;
        const int64_t firstWithRows = streamed.byId.empty() ? end : streamed.byId.front().first;
        if (firstWithRows > from) {
            streamed.emptyGeneration = streamed.generation;
            streamed.emptyFrom = from;
            streamed.emptyEnd = firstWithRows;
        }
    }
    // The ids come in ascending order, as the rows do.
    const auto found = std::lower_bound(streamed.byId.begin(), streamed.byId.end(), docId,
                                        [](const auto& entry, int32_t id) { return entry.first < id; });
    if (found == streamed.byId.end() || found->first != docId)
        return std::shared_ptr<const Rows>();
    return found->second;
}

void DocCalc::ApplyOverrideRows(const StoredOverrides* stored, Composition& c, bool& waterOverridden)
{
    waterOverridden = false;
    if (!stored)
        return;
    WeightFix(c);
    const float w = c.Weight();
    float basis = 100.0f;
    if (stored->firstNutrient == 0) {
        basis = stored->firstAmount;
    } else if (!stored->firstValueIsNull) {
        // Only a known amount is pre-set; a word code, unknown or lower
        // bound is left to the row itself.
        const float v = stored->firstAmount;
        if (!IsUnknown(v) && v >= 0.0f) {
            c.SetNutrientDerivation(stored->firstNutrient, Derivation::Override);
            c.SetNutrient(stored->firstNutrient, ScaledFromBasis(v, w, 100.0f));
        }
    }
    // A food holds a hundred rows or so and a database calculation applies
    // them millions of times: ids of the vector are read and written in
    // place, a disabled one read as unknown as every reader reads it.
    Composition::ValueArray* values = nullptr;
    Composition::DerivationArray* derivations = nullptr;
    const NutrientCatalogue::EnabledFlags* flags = CurrentEnabledFlags();
    const bool* enabled = flags ? flags->data() : nullptr;
    const auto read = [&](int32_t n) {
        if (n >= NutrientCatalogue::kStoredIdCount || (enabled && !enabled[n]))
            return kUnknown;
        return (*values)[static_cast<size_t>(n)];
    };
    auto note = stored->notes.begin();
    for (size_t at = 0; at < stored->rows.size(); ++at) {
        const StoredOverrides::Row& row = stored->rows[at];
        const int32_t n = row.nutrient;
        const float v = row.value;
        if (n > 300 && !DevEnvSwitch()) {
            WER::FatalError(QStringLiteral("DC989389283"), true);
            return;
        }
        const bool inVector = n >= 0 && n <= Composition::kUpperBound;
        if (inVector && !values) {
            values = &c.ValuesToWrite();
            derivations = &c.DerivationsToWrite();
        }
        const float x = inVector ? read(n) : c.nutrient(n);
        float result = kUnknown;
        // A word code, a ratio, a glycemic value or the nitrogen factor
        // stands as given; an amount is scaled from the basis weight.
        if (x > kUnknown && x < 0.0f)
            result = MergeFlagValues(x, v);
        else if (v < 0.0f || IsRatioOverride(n) || IsRatio(n))
            result = v;
        else
            result = ScaledFromBasis(v, w, basis);
        if (inVector) {
            c.KeepReplacedValue(n, x);
            (*values)[static_cast<size_t>(n)] = result;
            (*derivations)[static_cast<size_t>(n)] = Derivation::Override;
        } else {
            c.SetNutrient(n, result);
            c.SetNutrientDerivation(n, Derivation::Override);
        }
        if (note != stored->notes.end() && note->row == at) {
            c.SetNutrientMessage(n, note->text);
            ++note;
        }
        if (n == kWater)
            waterOverridden = true;
    }
}

bool DocCalc::IsRatio(int32_t n)
{
    if (n < 0 || static_cast<size_t>(n) >= kRatioIds)
        return IsRatioNutrient(n);
    int8_t& known = m_ratioIds[static_cast<size_t>(n)];
    if (known < 0)
        known = IsRatioNutrient(n) ? 1 : 0;
    return known == 1;
}

float DocCalc::LookupPairValue(const QStringList& keys, const QStringList& values, const QString& key)
{
    const QString wanted = key.toUpper();
    for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i].toUpper() == wanted)
            return values[i].toFloat();
    }
    return kUnknown;
}

void DocCalc::SplitLeadingNumber(const QString& text, float& amount, QString& rest)
{
    qsizetype i = 0;
    while (i < text.size() && QStringLiteral("1234567890.").contains(text[i]))
        ++i;
    amount = VarToAmount(text.left(i));
    rest = text.mid(i).trimmed();
}
