// The record caches of the open food database and what the document
// calculation reads through them.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "data/DataSources.h"
#include "data/RSCacheInit.h"
#include "data/Server.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/RSCache.h"
#include "nutrition/Measures.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RetentionFactorProfiles.h"

namespace {

// Each query whole, restricted to the rows of one id and to the ids from
// one up: the calculation reads the rows of the documents it meets by id
// (those of the next ids with them when it meets them in order), and holds
// no more of them than the caches' bound.
const QString kNutrientOverridesSql =
    QStringLiteral("SELECT id,Nutrient,Value,Status,Note FROM DocNutrients ORDER BY Id,Nutrient");
const QString kNutrientOverridesOfSql =
    QStringLiteral("SELECT id,Nutrient,Value,Status,Note FROM DocNutrients WHERE Id=? ORDER BY Id,Nutrient");
// The three forms of a query must keep the same columns and the same id order. FindStart describes
// a document's rows as one run with a start, a count and an end, which needs the rows of an id to
// lie next to each other.
const QString kNutrientOverridesFromSql =
    QStringLiteral("SELECT id,Nutrient,Value,Status,Note FROM DocNutrients WHERE Id>=? ORDER BY Id,Nutrient");
// The alias is part of the contract: readers find a column by name, so Reserved4 is reached as
// IsCompoundIngredient. The trailing space lets the WHERE or ORDER BY part be joined on, and this
// constant must stay above the three built from it, since they are initialised in order of
// definition.
const QString kFoodsColumns = QStringLiteral(
    "SELECT id,SeqNo,Day,FoodDSID,FoodID,Qty,Freq,retentionFactorID,Reserved4 as IsCompoundIngredient "
    "FROM DocFoods ");
const QString kFoodsSql = kFoodsColumns + QStringLiteral("ORDER BY Id,SeqNo");
const QString kFoodsOfSql = kFoodsColumns + QStringLiteral("WHERE Id=? ORDER BY Id,SeqNo");
const QString kFoodsFromSql = kFoodsColumns + QStringLiteral("WHERE Id>=? ORDER BY Id,SeqNo");
// Of a document, the columns its calculation and its ingredient groups
// read: a row of every column would hold a hundred cells, dates among them.
const QString kDocumentsColumns = QStringLiteral(
    "SELECT Id,Name,Icon,CalcMethod,MapTo,ServeType,ServeValue,VolumeG,VolumeML,EdiblePortion,YieldType,"
    "MoistureType,YieldValue,MoisturePercent,IListName,IListSubIngredientStatement,IListSubIngredientStatementLT5,"
    "AdditiveClassName,ReconstitutionRatio,DeclarationGroup,IListAdditiveCodeNumber,IngredientType,"
    "DoNotShowInIngredientStatement,FoodGroup,IngredientGroups FROM Documents ");
const QString kDocumentsSql = kDocumentsColumns + QStringLiteral("ORDER BY Id");
const QString kDocumentsOfSql = kDocumentsColumns + QStringLiteral("WHERE Id=? ORDER BY Id");
const QString kDocumentsFromSql = kDocumentsColumns + QStringLiteral("WHERE Id>=? ORDER BY Id");
const QString kOverrideMappingsSql = QStringLiteral("SELECT * FROM DocOverrideMappings ORDER BY DocId");
const QString kOverrideMappingsOfSql = QStringLiteral("SELECT * FROM DocOverrideMappings WHERE DocId=? ORDER BY DocId");
const QString kOverrideMappingsFromSql =
    QStringLiteral("SELECT * FROM DocOverrideMappings WHERE DocId>=? ORDER BY DocId");
const QString kMeasuresSql = QStringLiteral("SELECT * FROM DocMeasures ORDER BY Id;");
const QString kMeasuresOfSql = QStringLiteral("SELECT * FROM DocMeasures WHERE Id=? ORDER BY Id;");
const QString kMeasuresFromSql = QStringLiteral("SELECT * FROM DocMeasures WHERE Id>=? ORDER BY Id;");

// Translated case by case rather than cast, so the two enumerations need not share numeric values.
// A kind not listed here comes out as Other.
DocCalcRows::Number NumberOf(RSCache::Number number)
{
    switch (number) {
    case RSCache::Number::Null: return DocCalcRows::Number::Null;
    case RSCache::Number::Whole: return DocCalcRows::Number::Whole;
    case RSCache::Number::Real: return DocCalcRows::Number::Real;
    case RSCache::Number::Other: break;
    }
    return DocCalcRows::Number::Other;
}

// A record cache as the document calculation reads it.
class CacheRows : public DocCalcRows
{
public:
    CacheRows() = default;
    // Open to the rest of the file because InitCaches binds it and the accessors ending in RS hand
    // it out directly.
    RSCache cache;
    void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow) override
    {
        cache.FindStart(id, startRow, count, endRow);
    }
    void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow, const HeldIds& held) override
    {
        cache.FindStart(id, startRow, count, endRow, held);
    }
    QVariant value(int32_t row, const QString& columnName) const override { return cache.value(row, columnName); }
    int32_t ColumnIndex(const QString& columnName) override { return cache.ColumnIndex(columnName); }
    QVariant valueAt(int32_t row, int32_t column) const override { return cache.valueAt(row, column); }
    Number NumberAt(int32_t row, int32_t column, double& number) const override
    {
        return NumberOf(cache.NumberAt(row, column, number));
    }
    // Rows pass through two callbacks: the cache calls the adapter, and the adapter calls the
    // calculation's taker. The covered range is filled in by the cache and passed back untouched.
    bool StreamFrom(int32_t id, const HeldIds& held, RowTaker& taker, int64_t& coveredFrom,
                    int64_t& coveredEnd) override
    {
        // The cache's cells handed on as the calculation's, row by row.
        class Taker : public RSCache::RowTaker
        {
        public:
            explicit Taker(DocCalcRows::RowTaker& taker) : m_taker(taker) {}
            void Columns(const QStringList& names) override { m_taker.Columns(names); }
            // One Cells object is reused for each row and only points at the cache's row, so a
            // taker must copy what it wants to keep before returning. The taker's answer goes back
            // to the cache unchanged.
            bool Take(int32_t id, const RSCache::StreamRow& row) override
            {
                m_row.row = &row;
                return m_taker.Take(id, m_row);
            }
            void Restart() override { m_taker.Restart(); }

        private:
            struct Cells : DocCalcRows::Row {
                const RSCache::StreamRow* row = nullptr;
                int Count() const override { return row->Count(); }
                Cell At(int column) const override
                {
                    // Only the kind is translated; the number, text and bytes pass through as the
                    // cache gave them.
                    const RSCache::StreamCell cell = row->Cell(column);
                    return {NumberOf(cell.kind), cell.number, cell.text, cell.bytes};
                }
            };
            DocCalcRows::RowTaker& m_taker;
            Cells m_row;
        } adapter(taker);
        // The adapter lives on this stack frame, so the cache may use it only during the call.
        return cache.StreamFrom(id, held, adapter, coveredFrom, coveredEnd);
    }
    uint64_t Generation() const override { return cache.Generation(); }
    void Trim() override { cache.Trim(); }
};

}  // namespace

// Completed only in this file, as its members use a class from the unnamed namespace above. Other
// files reach the caches through the accessors below.
struct DBClass::RecordCaches {
    CacheRows nutrientOverrides;
    CacheRows foods;
    CacheRows documents;
    CacheRows overrideMappings;
    CacheRows measures;
};

void DBClass::InitCaches()
{
    DebugMod::Proc trace(6201001);
    // Binding reads nothing: each cache reads its query on first use.
    auto caches = std::make_shared<RecordCaches>();
    // The flag and the three query forms go to InitRSCache in a fixed order: whole, of one id,
    // from an id up. Swapping the last two would still compile, since both take one parameter, but
    // would return the wrong rows.
    InitRSCache(caches->nutrientOverrides.cache, *this, kNutrientOverridesSql, true, kNutrientOverridesOfSql,
                kNutrientOverridesFromSql);
    InitRSCache(caches->foods.cache, *this, kFoodsSql, true, kFoodsOfSql, kFoodsFromSql);
    InitRSCache(caches->documents.cache, *this, kDocumentsSql, true, kDocumentsOfSql, kDocumentsFromSql);
    InitRSCache(caches->overrideMappings.cache, *this, kOverrideMappingsSql, true, kOverrideMappingsOfSql,
                kOverrideMappingsFromSql);
    InitRSCache(caches->measures.cache, *this, kMeasuresSql, true, kMeasuresOfSql, kMeasuresFromSql);
    // The set is stored only once all five caches are bound, so a failure halfway leaves m_caches
    // as it was. Storing it lets go of the previous set, and with it references handed out
    // earlier.
    m_caches = std::move(caches);
    // Taken before any row has been read. If another copy changes the file between now and the
    // first read, the number no longer matches and CatchUpWithFile merely reads again.
    m_cachesUpdateID = CurrentUpdateID();
}

// References obtained from the accessors must not be used after this. The next accessor call
// builds a new, unread set.
void DBClass::TerminateCaches()
{
    DebugMod::Proc trace(6201002);
    m_caches.reset();
}

// Makes the caches on first need, so the accessors below work without a prior InitCaches.
DBClass::RecordCaches& DBClass::Caches()
{
    if (!CachesExist())
        InitCaches();
    return *m_caches;
}

// These five give the record cache itself; the five after them give the same objects through the
// calculation's interface. Both views share the same rows, so a requery through one shows in the
// other.
RSCache& DBClass::NutrientOverridesCacheRS() { return Caches().nutrientOverrides.cache; }
RSCache& DBClass::FoodsCacheRS() { return Caches().foods.cache; }
RSCache& DBClass::DocumentsCacheRS() { return Caches().documents.cache; }
RSCache& DBClass::OverrideMappingsCacheRS() { return Caches().overrideMappings.cache; }
RSCache& DBClass::MeasuresCacheRS() { return Caches().measures.cache; }

DocCalcRows& DBClass::NutrientOverridesCache() { return Caches().nutrientOverrides; }
DocCalcRows& DBClass::FoodsCache() { return Caches().foods; }
DocCalcRows& DBClass::DocumentsCache() { return Caches().documents; }
DocCalcRows& DBClass::OverrideMappingsCache() { return Caches().overrideMappings; }
DocCalcRows& DBClass::MeasuresCache() { return Caches().measures; }

void DBClass::RequeryCaches()
{
    DebugMod::Proc trace(6201003);
    // Creates the caches when there are none, which is why CatchUpWithFile asks CachesExist first.
    RecordCaches& caches = Caches();
    caches.nutrientOverrides.cache.Requery();
    caches.foods.cache.Requery();
    caches.documents.cache.Requery();
    caches.overrideMappings.cache.Requery();
    caches.measures.cache.Requery();
    // Remembering the number here keeps the next CatchUpWithFile from reading everything a second
    // time for the same change.
    m_cachesUpdateID = CurrentUpdateID();
}

void DBClass::Requery()
{
    DebugMod::Proc trace(6201004);
    RequeryCaches();
    // The document recordset that DocVCF and GetQuestions seek in is kept apart from the caches
    // and has to be refreshed separately; it may not be open.
    if (m_documentsRS)
        m_documentsRS->Requery();
}

// Returns true when the file's UpdateID differs from the remembered one. With 5 remembered and 5
// in the file nothing happens; once another copy has written 9, the rows are read again and the
// result is true, and the next call finds 9 on both sides and returns false.
bool DBClass::CatchUpWithFile()
{
    DebugMod::Proc trace(6201005);
    if (!m_db)
        return false;
    const double now = CurrentUpdateID();
    if (now == m_cachesUpdateID)
        return false;
    // Stored even when no caches exist, so one change is reported once.
    m_cachesUpdateID = now;
    // The rows the calculation reads, and with them what it kept of the
    // recipes it met (kept only while the caches hold the same rows). The
    // food names list compares the UpdateID itself at its next refresh.
    if (CachesExist())
        RequeryCaches();
    if (m_documentsRS)
        m_documentsRS->Requery();
    return true;
}

// Without a nutrient catalogue the result is an empty set of entries rather than an error.
Composition::CatalogueEntries DBClass::NutrientEntries()
{
    const auto nuts = Nutrients();
    return nuts ? Composition::EntriesOf(*nuts) : Composition::CatalogueEntries();
}

// On false, convFactor and isVolume keep what the caller put in them, so they may be read only
// after true.
bool DBClass::FindMeasure(const QString& name, float& convFactor, bool& isVolume)
{
    const auto measures = Measures();
    if (!measures)
        return false;
    // Index 0 is a valid measure; only a negative result means the name was not found.
    const int16_t at = measures->FindSpelled(name);
    if (at < 0)
        return false;
    convFactor = measures->convfactor(at);
    isVolume = measures->isvolume(at);
    return true;
}

// Null stands both for no profile list and for an id the list lacks. The pointer is borrowed: the
// caller must not delete it, nor keep it beyond the life of the profile.
const RetentionFactorProfile* DBClass::RetentionProfile(int32_t id)
{
    const auto profiles = RetentionFactorProfiles();
    if (!profiles || !profiles->Exists(id))
        return nullptr;
    return profiles->Item(id).get();
}

// Does nothing when no database is open, so callers need not test for one. Each call is meant to
// be matched by EndReads, which has the same guard.
void DBClass::BeginReads()
{
    if (m_db && m_db->Connection())
        m_db->Connection()->BeginReads();
}

void DBClass::EndReads()
{
    if (m_db && m_db->Connection())
        m_db->Connection()->EndReads();
}

// Passes straight through to the shared data sources and uses nothing of this database. The
// results come back through the reference parameters from newFoodName on.
void DBClass::CalcDataSourceAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                                   const QString& amount, const QString& unit, const QString& measureG,
                                   const QString& freq, QString& newFoodName, QString& newFoodKey,
                                   QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode, QString& sourceName)
{
    Server::Instance().DataSources().CalcAmount(c, foodName, foodKey, amount, unit, measureG, freq, newFoodName,
                                                newFoodKey, newMeasureG, mapStatus, errorCode, sourceName);
}
