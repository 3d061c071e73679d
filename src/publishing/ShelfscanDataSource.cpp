/*
 * Fills one SQLite file from three sources: the products handed to Add one at a time, and two
 * tables of a source database read by WriteAltProductsData and WriteFoodGroupData. Init has to run
 * first, since it opens the connection they all write through and begins the transaction that
 * holds their rows. CloseDB comes last, when the list of left-out rows is complete. The caller's
 * GTIN set ties products and alternatives together: Add does not touch it, so the caller has to
 * enter the products' GTINs before the alternatives are written.
 */
#include "publishing/ShelfscanDataSource.h"

#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "publishing/ProductTables.h"
#include "publishing/clsBaseProduct.h"

#include <cmath>

using SQLite3MOdule::ExecuteSQL;

const QString ShelfscanDataSource::kDatabaseName = QStringLiteral("Shelfscan");
const QString ShelfscanDataSource::kAlternativesNotice =
    QStringLiteral("The products' other pack sizes are added under their own GTINs");
// Building these over the finished rows spares SQLite from updating them at every insert. The name
// index takes the NOCASE collation of its column, so it serves lookups that ignore the case of
// ASCII letters.
const QStringList ShelfscanDataSource::kIndexes = {
    QStringLiteral("CREATE INDEX products_gtin_index ON products (product_gtin)"),
    QStringLiteral("CREATE INDEX products_base_product_id_index ON products (base_product_id)"),
    QStringLiteral("CREATE INDEX base_products_food_group_id_index ON base_products (food_group_id)"),
    QStringLiteral("CREATE INDEX base_products_salt_index ON base_products (salt)"),
    QStringLiteral("CREATE INDEX product_name_index ON products (product_name)"),
};

namespace {

// The INSERT statements below name no columns, so values are bound in the column order given here.
// A column added or moved needs the same change in the statement's question marks and in the
// method that binds it.
const QStringList kTables = {
    QStringLiteral("CREATE TABLE products (product_index INTEGER PRIMARY KEY, product_gtin INTEGER UNIQUE, "
                   "product_name TEXT COLLATE NOCASE, base_product_id INTEGER, product_attributes INTEGER)"),
    QStringLiteral("CREATE TABLE base_products (base_products_index INTEGER PRIMARY KEY, "
                   "base_product_id INTEGER UNIQUE, food_group_id INTEGER, serving_size REAL, energy REAL, "
                   "total_fat REAL, saturated_fat REAL, sugar REAL, sodium REAL, energy_tl INTEGER, "
                   "total_fat_tl INTEGER, saturated_fat_tl INTEGER, sugar_tl INTEGER, sodium_tl INTEGER, "
                   "nutrient_profile_score INTEGER, salt REAL, background_colour INTEGER, "
                   "base_product_attributes INTEGER)"),
    QStringLiteral("CREATE TABLE food_groups (food_group_index INTEGER PRIMARY KEY, food_group_id INTEGER UNIQUE, "
                   "message TEXT COLLATE NOCASE, show_traffic_lights INTEGER, show_message INTEGER, "
                   "message_ht TEXT COLLATE NOCASE, show_traffic_lights_ht INTEGER, show_message_ht INTEGER, "
                   "show_healthier_choices_ht INTEGER)"),
    QStringLiteral("CREATE TABLE test_products (test_product_index INTEGER PRIMARY KEY, test_product_gtin INTEGER, "
                   "test_product_name TEXT COLLATE NOCASE, test_name TEXT COLLATE NOCASE)"),
};

const QString kInsertProduct = QStringLiteral("INSERT INTO products Values ( ?, ?, ?, ?, ? )");
const QString kInsertBaseProduct =
    QStringLiteral("INSERT INTO base_products Values ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )");
const QString kInsertFoodGroup = QStringLiteral("INSERT INTO food_groups Values ( ?, ?, ?, ?, ?, ?, ?, ?, ? )");

// The own GTIN of a product is written as a whole number.
QVariant GtinNumber(double gtin)
{
    // The limit lies under the largest 64-bit integer, about 9.22e18, so llround cannot overflow.
    // 9300000000001.0 becomes the integer 9300000000001; a NaN, an infinity or a larger number is
    // passed on as the double it is.
    if (std::isfinite(gtin) && std::fabs(gtin) < 9.0e18)
        return QVariant(qlonglong(std::llround(gtin)));
    return QVariant(gtin);
}

// A traffic-light code with the "less than" bit of its label value.
int64_t Light(int32_t code, bool lessThan)
{
    // Code 2 gives 66 with the bit and stays 2 without it. Code and bit can be told apart as long
    // as the codes themselves stay below 64.
    return lessThan ? (code | 64) : code;
}

}  // namespace

void ShelfscanDataSource::Init(const QString& path)
{
    DebugMod::Proc trace(33134001);
    // CloseDB hands this list to WriteProperties, so lines kept from an earlier file would end up
    // with the new one.
    m_report.clear();
    m_file.Open(path);
    CreateSchema();
    // Outside a transaction SQLite commits each INSERT by itself, which is slow over many rows.
    ExecuteSQL(m_file.Connection(), QStringLiteral("BEGIN TRANSACTION"));
}

void ShelfscanDataSource::CreateSchema()
{
    SQLiteConnection& db = m_file.Connection();
    SQLite3MOdule::CreateDatabasePropertiesTable(db);
    // The statements carry no IF NOT EXISTS, so they count on a file that does not have these
    // tables yet.
    for (const QString& sql : kTables)
        ExecuteSQL(db, sql);
}

void ShelfscanDataSource::Add(int32_t ID, const clsBaseProduct& f)
{
    Q_UNUSED(ID);
    using namespace SQLite3MOdule;
    SQLiteConnection& db = m_file.Connection();
    // base_product_index is the primary key of both rows, so each product needs its own, and it
    // must stay below kFirstAlternativeIndex to keep clear of the alternatives. The last value,
    // product_attributes, is 1 here and 2 for an alternative pack size.
    ExecuteSQL(db, kInsertProduct,
               {SQLLong(f.base_product_index), GtinNumber(f.gtin), SQLText(f.product_name),
                SQLLong(f.base_product_id), SQLLong(1)});
    // Energy has no traffic-light code to combine, so energy_tl holds the "less than" bit alone:
    // 64 or 0.
    ExecuteSQL(db, kInsertBaseProduct,
               {SQLLong(f.base_product_index), SQLLong(f.base_product_id), SQLLong(f.food_group_id),
                SQLSingle(f.serving_size), SQLDouble(f.energy), SQLDouble(f.total_fat), SQLDouble(f.saturated_fat),
                SQLDouble(f.sugar), SQLDouble(f.sodium), SQLNonNegative(f.energy_lt ? 64 : 0),
                SQLNonNegative(Light(f.total_fat_tl, f.total_fat_lt)),
                SQLNonNegative(Light(f.saturated_fat_tl, f.saturated_fat_lt)),
                SQLNonNegative(Light(f.sugar_tl, f.sugar_lt)), SQLNonNegative(Light(f.sodium_tl, f.sodium_lt)),
                SQLScore(f.nutrient_profile_score), SQLDouble(f.salt), SQLNonNegative(f.background_colour),
                SQLLong(f.Attributes)});
}

void ShelfscanDataSource::WriteAltProductsData(QSet<QString>& gtindict, MyDatabase& sourcedb)
{
    DebugMod::Proc trace(33134002);
    static const QString table = QStringLiteral("GS1AlternativePackSizesTbl");
    GlobalX::ShowInfo(kAlternativesNotice);
    WER::Assert(GlobalDBFunctions::TableExists(sourcedb, table), QStringLiteral("SQLL92378217837"));
    const std::shared_ptr<MyRecordset> rows = sourcedb.OpenRecordset(table, DAOConst::dbOpenSnapshot, false);
    ProductTables::RequireColumns(*rows, table,
                                  {QStringLiteral("GTIN"), QStringLiteral("ProductName"), QStringLiteral("BaseProductId")});
    SQLiteConnection& db = m_file.Connection();
    // Only rows that reach the insert use up a number: a new GTIN, a missing one, a known one and
    // another new one give 1000000 and 1000001. The count restarts at each call, so a second call
    // on the same file would meet keys already taken.
    int32_t next = kFirstAlternativeIndex;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const QString name = rows->FValueStr(QStringLiteral("ProductName"));
        const int32_t baseProduct = rows->FValueLng(QStringLiteral("BaseProductId"), 0);
        const QString gtin = ProductTables::GtinText(rows->FValue(QStringLiteral("GTIN")));
        // Tested before the set is consulted, so an empty text never becomes an entry of gtindict.
        if (gtin.isEmpty()) {
            m_report.append(QStringLiteral("The alternative pack size '%1' of product %2 was left out: it has no GTIN.")
                                .arg(name)
                                .arg(baseProduct));
            continue;
        }
        if (gtindict.contains(gtin))
            continue;
        using namespace SQLite3MOdule;
        // The INTEGER affinity of product_gtin turns a text of digits into a number, so it falls
        // under the same UNIQUE rule as the GTINs Add writes. No base_products row is added; the
        // label values are reached through base_product_id.
        ExecuteSQL(db, kInsertProduct, {SQLLong(next), SQLText(gtin), SQLText(name), SQLLong(baseProduct), SQLLong(2)});
        ++next;
        gtindict.insert(gtin);
    }
    rows->CloseRS();
}

void ShelfscanDataSource::WriteFoodGroupData(MyDatabase& sourcedb)
{
    DebugMod::Proc trace(33134003);
    // The leaf groups of Australia serve either country's app.
    const std::shared_ptr<MyRecordset> rows = sourcedb.OpenRecordset(
        QStringLiteral("SELECT * FROM FoodGroups WHERE Country='AU' AND IsLeaf=TRUE ORDER BY FoodGroupCode"),
        DAOConst::dbOpenSnapshot, false);
    ProductTables::RequireColumns(
        *rows, QStringLiteral("FoodGroups"),
        {QStringLiteral("ID"), QStringLiteral("HealthierChoicesMessageGeneral"),
         QStringLiteral("DoNotShowHealthierChoicesGeneral"), QStringLiteral("HealthierChoicesMessageHT"),
         QStringLiteral("DoNotShowHealthierChoicesHT")});
    SQLiteConnection& db = m_file.Connection();
    int32_t index = 0;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        using namespace SQLite3MOdule;
        // The source flags say "do not show" and the app's columns say "show", so they are turned
        // round; the default false thus means shown. This one flag fills both show_message_ht and
        // show_healthier_choices_ht.
        const bool showHT = !rows->FValueBool(QStringLiteral("DoNotShowHealthierChoicesHT"), false);
        ExecuteSQL(db, kInsertFoodGroup,
                   {SQLLong(++index), SQLLong(rows->FValueLng(QStringLiteral("ID"), 0)),
                    SQLText(rows->FValueStr(QStringLiteral("HealthierChoicesMessageGeneral"))), SQLBoolean(true),
                    SQLBoolean(!rows->FValueBool(QStringLiteral("DoNotShowHealthierChoicesGeneral"), false)),
                    SQLText(rows->FValueStr(QStringLiteral("HealthierChoicesMessageHT"))), SQLBoolean(true),
                    SQLBoolean(showHT), SQLBoolean(showHT)});
    }
    rows->CloseRS();
}

void ShelfscanDataSource::CloseDB()
{
    DebugMod::Proc trace(33134004);
    // Needs the open connection and the complete report, so it follows every row-writing call and
    // precedes Finish.
    WriteProperties(m_file.Connection(), kDatabaseName, m_report);
    m_file.Finish(Clock::Current(), kIndexes);
}
