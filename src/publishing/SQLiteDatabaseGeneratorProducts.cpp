// Reading the publishable products of a run into records, and composing
// each into the food the three writers take.

#include "publishing/SQLiteDatabaseGenerator.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/kvsdrv.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "publishing/PLGdataSource.h"
#include "publishing/ProductTables.h"
#include "publishing/SQLite3Module.h"
#include "publishing/ShelfscanDataSource.h"

#include <QHash>

#include <cmath>

using CalcFunctions::kUnknown;

namespace {

// The products a run publishes: approved, or approved with their panel
// under check or review.
const QString kSelection = QStringLiteral(
    "SELECT * FROM Products WHERE IsDeleted= FALSE AND NOT GTIN IS NULL "
    "AND (Status=3 OR Status=8 OR Status=10 or Status=9 ) AND Country=? "
    "AND NOT ProductName IS NULL AND ProductName<>''");

// The columns ReadProducts takes from the query by name. They are checked before the first row is
// read, so a column newly read there belongs in this list too.
const QStringList kProductColumns = {
    QStringLiteral("id"),           QStringLiteral("FoodGroupId"),     QStringLiteral("GTIN"),
    QStringLiteral("ProductName"),  QStringLiteral("Energy"),          QStringLiteral("Protein"),
    QStringLiteral("fat"),          QStringLiteral("saturatedfat"),    QStringLiteral("carbohydrate"),
    QStringLiteral("sugars"),       QStringLiteral("sodium"),          QStringLiteral("salt"),
    QStringLiteral("calcium"),      QStringLiteral("fattl"),           QStringLiteral("satfattl"),
    QStringLiteral("sugarstl"),     QStringLiteral("sodiumtl"),        QStringLiteral("energylt"),
    QStringLiteral("proteinlt"),    QStringLiteral("fatlt"),           QStringLiteral("satfatlt"),
    QStringLiteral("carbohydratelt"), QStringLiteral("sugarslt"),      QStringLiteral("sodiumlt"),
    QStringLiteral("calciumlt"),    QStringLiteral("FatError"),        QStringLiteral("satfatError"),
    QStringLiteral("sugarsError"),  QStringLiteral("sodiumError"),     QStringLiteral("NutrientProfileScore"),
    QStringLiteral("HasDataErrors"), QStringLiteral("HasSuspectData"), QStringLiteral("ExcludeFromHealthierChoices"),
    QStringLiteral("backgroundColour"), QStringLiteral("Per100mL"),    QStringLiteral("IsConcentrate"),
    QStringLiteral("ServingG"),     QStringLiteral("ServingML"),       QStringLiteral("CommonMeasureAmount"),
    QStringLiteral("CommonMeasureName")};

// The two factors of a food group; a product takes one of them, depending on its IsConcentrate
// flag. Both start as unknown, so that a missing value isn't mistaken for 0.
struct GroupFactors {
    float concentrate = kUnknown;
    float madeUp = kUnknown;
};

bool Flag(MyRecordset& rs, const char* column)
{
    return rs.FValueBool(QString::fromLatin1(column), false);
}

float Amount(MyRecordset& rs, const char* column)
{
    return rs.FValueKvNum(QString::fromLatin1(column));
}

// A value of the label, 0 when the label gave "less than" it.
float LabelValue(double value, bool lessThan)
{
    // The flag wins over the number: 0.5 marked "less than" gives 0, and so does an unknown value
    // with the flag set.
    return lessThan ? 0.0f : float(value);
}

bool SameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString SQLiteDatabaseGenerator::NullToText(const QVariant& value)
{
    if (value.isNull() || !value.canConvert<QString>())
        return QString();
    return value.toString();
}

double SQLiteDatabaseGenerator::NullToDouble(const QVariant& value)
{
    // Text that is no number gives 0 just as null does, so a caller can't tell either from a real
    // zero.
    if (value.isNull() || !VariantConvert::IsNumeric(value))
        return 0.0;
    return VariantConvert::ToDouble(value);
}

QString SQLiteDatabaseGenerator::ProductKey(const QVariant& gtin)
{
    // Going through a number drops leading zeros, so "0012345" and "12345" both give "K12345" and
    // count as the same product. A double holds whole numbers exactly up to 2^53, about 9 * 10^15,
    // which is enough for the 14 digits of the longest GTIN.
    const QString digits = ProductTables::GtinText(gtin);
    double number = 0.0;
    if (digits.isEmpty() || !VariantConvert::ParseNumber(digits, number) || !std::isfinite(number))
        return QString();
    return QStringLiteral("K") + QString::number(static_cast<qint64>(number));
}

void SQLiteDatabaseGenerator::ReadProducts(ProductRecords& products, MyDatabase& sourcedb, const QString& country)
{
    DebugMod::Proc trace(33122001);
    // Lets the method be called without CreateDatabase: WriteLog builds its path from this folder.
    if (m_outputFolder.isEmpty())
        m_outputFolder = OutputFolderOf(sourcedb);
    // This changes the source database itself, not just the result of the query: empty names are
    // stored as NULL from here on.
    sourcedb.Execute(QStringLiteral("UPDATE Products SET ProductName=NULL WHERE ProductName='' "));
    QHash<int32_t, GroupFactors> groups;
    {
        const std::shared_ptr<MyRecordset> rows =
            sourcedb.OpenRecordset(QStringLiteral("SELECT * FROM FoodGroups"), DAOConst::dbOpenSnapshot, false);
        ProductTables::RequireColumns(*rows, QStringLiteral("FoodGroups"),
                                      {QStringLiteral("ID"), QStringLiteral("ConcentrateVCF"), QStringLiteral("MadeUpVCF")});
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const int32_t id = rows->FValueLng(QStringLiteral("ID"), 0);
            // The first row of an ID counts; a repeated one is ignored.
            if (!groups.contains(id))
                groups.insert(id, {Amount(*rows, "ConcentrateVCF"), Amount(*rows, "MadeUpVCF")});
        }
        rows->CloseRS();
    }
    const std::shared_ptr<MyRecordset> rs = sourcedb.OpenRecordset(kSelection, DAOConst::dbOpenSnapshot, false, {country});
    ProductTables::RequireColumns(*rs, QStringLiteral("Products"), kProductColumns);
    const int32_t count = rs->RecordCount2();
    ProgressMod::ShowProgress(count, QStringLiteral("Reading product data"));
    bool limited = false;
    if (IDESwitch())
        limited = GlobalX::AskQuestion(QStringLiteral("test, limit output?"));
    // The limit counts rows read, not products kept. With i running from 0, a limited run handles
    // at most 501 rows, including those left out below, since "continue" still advances both i and
    // the recordset.
    for (int32_t i = 0; !rs->IsEOF() && !(limited && i > 500); ++i, rs->MoveNext()) {
        MyRecordset& r = *rs;
        const QString key = ProductKey(r.FValue(QStringLiteral("GTIN")));
        const QString name = r.FValueStr(QStringLiteral("ProductName"));
        if (key.isEmpty()) {
            WriteLog(QStringLiteral("The product '%1' (id %2) was left out: its GTIN '%3' is no number.")
                         .arg(name)
                         .arg(r.FValueLng(QStringLiteral("id"), 0))
                         .arg(NullToText(r.FValue(QStringLiteral("GTIN")))));
            continue;
        }
        clsBaseProduct f;
        // Numbered from 1 by the records kept so far. A product that is later dropped as a
        // duplicate uses up no number, so the indexes have no gaps.
        f.base_product_index = products.Count() + 1;
        f.base_product_id = r.FValueLng(QStringLiteral("id"), 0);
        f.food_group_id = r.FValueLng(QStringLiteral("FoodGroupId"), -1);
        // Taken from the key without its "K", so that the number and the key can't disagree.
        f.gtin = double(key.mid(1).toLongLong());
        f.product_name = name.isEmpty() ? QStringLiteral("Unknown product name") : name;
        f.serving_size = 0;
        f.energy = Amount(r, "Energy");
        f.protein = Amount(r, "Protein");
        f.total_fat = Amount(r, "fat");
        f.saturated_fat = Amount(r, "saturatedfat");
        f.carbohydrate = Amount(r, "carbohydrate");
        f.sugar = Amount(r, "sugars");
        f.sodium = Amount(r, "sodium");
        f.salt = Amount(r, "salt");
        f.calcium = Amount(r, "calcium");
        f.total_fat_tl = r.FValueLng(QStringLiteral("fattl"), 0);
        f.saturated_fat_tl = r.FValueLng(QStringLiteral("satfattl"), 0);
        f.sugar_tl = r.FValueLng(QStringLiteral("sugarstl"), 0);
        f.sodium_tl = r.FValueLng(QStringLiteral("sodiumtl"), 0);
        f.energy_lt = Flag(r, "energylt");
        f.protein_lt = Flag(r, "proteinlt");
        f.total_fat_lt = Flag(r, "fatlt");
        f.saturated_fat_lt = Flag(r, "satfatlt");
        f.carbohydrate_lt = Flag(r, "carbohydratelt");
        f.sugar_lt = Flag(r, "sugarslt");
        f.sodium_lt = Flag(r, "sodiumlt");
        f.calcium_lt = Flag(r, "calciumlt");
        f.total_fat_error = Flag(r, "FatError");
        f.saturated_fat_error = Flag(r, "satfatError");
        f.sugar_error = Flag(r, "sugarsError");
        f.sodium_error = Flag(r, "sodiumError");
        f.nutrient_profile_score = r.FValueLng(QStringLiteral("NutrientProfileScore"), clsBaseProduct::kNoScore);
        f.has_errors = Flag(r, "HasDataErrors");
        f.has_suspect_data = Flag(r, "HasSuspectData");
        f.background_colour = r.FValueLng(QStringLiteral("backgroundColour"), 0);
        // Doubtful data or an explicit exclusion removes both scores, whatever the row holds, so
        // no rating is derived from such a product.
        if (f.has_suspect_data || f.has_errors || Flag(r, "ExcludeFromHealthierChoices")) {
            f.nutrient_profile_score = clsBaseProduct::kNoScore;
            f.ruredururi_score = clsBaseProduct::kNoScore;
        }
        const bool concentrate = Flag(r, "IsConcentrate");
        float factor = kUnknown;
        const auto group = groups.constFind(f.food_group_id);
        // A product whose group isn't found is kept, with its factor left unknown. The message
        // appears once per generator object, however many products are affected.
        if (group == groups.cend()) {
            if (!m_foodGroupWarned) {
                m_foodGroupWarned = true;
                GlobalX::ShowError(QStringLiteral("no fg for ") + f.product_name + QStringLiteral(" missing food groups..."));
            }
        } else {
            factor = concentrate ? group->concentrate : group->madeUp;
        }
        // Exactly one of the two basis bits is set, and WriteProduct relies on that: it tests
        // kPer100g and takes its absence to mean per 100 mL.
        f.Attributes = Flag(r, "Per100mL") ? clsBaseProduct::kPer100mL : clsBaseProduct::kPer100g;
        if (!concentrate)
            f.Attributes |= clsBaseProduct::kNotConcentrate;
        f.FGVCF = factor;
        f.ServingG = Amount(r, "ServingG");
        f.ServingML = Amount(r, "ServingML");
        f.CommonMeasureAmount = Amount(r, "CommonMeasureAmount");
        f.CommonMeasureName = r.FValueStr(QStringLiteral("CommonMeasureName"));
        // The first product with a GTIN is kept and later ones are dropped without a log line. Add
        // itself wouldn't refuse them.
        if (!products.Contains(key))
            products.Add(key, f);
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
    rs->CloseRS();
    WriteLog(QString::number(products.Count()) + QStringLiteral(" products. ") + QLatin1Char('0') +
             QStringLiteral(" errors."));
}

// Changes records that are already there and adds none, so ReadProducts has to come first. Rows
// are matched by the GTIN of their product. If a product has several rows for one nutrient, the
// last one read stays.
void SQLiteDatabaseGenerator::ReadNIPValues(ProductRecords& products, MyDatabase& sourcedb)
{
    DebugMod::Proc trace(33122002);
    const std::shared_ptr<MyRecordset> rs = sourcedb.OpenRecordset(
        QStringLiteral("Select ProductNIPS.*,Products.GTIN FROM Products,ProductNips WHERE Products.ID=ProductNIPS.ProductId"),
        DAOConst::dbOpenSnapshot, false);
    ProgressMod::ShowProgress(rs->RecordCount2(), QStringLiteral("Reading NIP data"));
    int32_t sugars = 0, energy = 0, saturated = 0, fat = 0, unmatched = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString key = ProductKey(QVariant(NullToText(rs->FValue(QStringLiteral("GTIN")))));
        if (!key.isEmpty()) {
            if (clsBaseProduct* f = products.Find(key)) {
                const float value = rs->FValueKvNum(QStringLiteral("Value"));
                // The ids are the ones WriteProduct passes to SetNutrient for the same fields.
                // Rows with another id are skipped without being counted as unmatched.
                switch (rs->FValueLng(QStringLiteral("kalorvanenutrientid"), 0)) {
                case 4: f->total_fat = value; ++fat; break;
                case 8: f->saturated_fat = value; ++saturated; break;
                case 18: f->sodium = value; break;
                case 27: f->sugar = value; ++sugars; break;
                case 112: f->energy = value; ++energy; break;
                default: break;
                }
            } else {
                // Counts rows, not products: a missing product with five nutrient rows adds 5.
                ++unmatched;
            }
        }
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
    rs->CloseRS();
    WriteLog(QStringLiteral("Nutrients updated: Carb:[0] Pro[0] Sug[%1] Energy[%2] Sat[%3] Fat[%4]")
                 .arg(sugars)
                 .arg(energy)
                 .arg(saturated)
                 .arg(fat));
    WriteLog(QString::number(unmatched) + QStringLiteral(" nutrient with out matching product ids"));
}

// Turns the label values into a composition per 100 g, works out the household measures in grams,
// judges whether the product is usable and then hands it to the three writers. It changes f on the
// way, as the name of the common measure is normalised or cleared, so a second call with the same
// record could give another result.
void SQLiteDatabaseGenerator::WriteProduct(int32_t i, clsBaseProduct& f)
{
    using namespace CalcFunctions;
    DebugMod::Proc trace(33123001);
    const bool per100g = (f.Attributes & clsBaseProduct::kPer100g) != 0;
    // Grams per mL, from the best source at hand. A serving of 206 g and 200 mL gives 1.03.
    // Without both figures the factor of the food group is used, and failing that 1, provided the
    // serving has a volume. Otherwise the density stays unknown, and the measures based on volume
    // are left out.
    float density = DivideValues(f.ServingG, f.ServingML);
    if (IsUnknown(density) && !IsUnknown(f.FGVCF))
        density = f.FGVCF;
    if (IsUnknown(density) && !IsUnknown(f.ServingML))
        density = 1.0f;
    // The weight in grams that the label values refer to. It is 100 for a label per 100 g; for one
    // per 100 mL with density 1.03 it is 103. An unknown density falls back to 100, which treats
    // 100 mL as 100 g.
    float basis = 100.0f;
    if (!per100g) {
        basis = MultiplyValues(density, 100.0f);
        if (IsUnknown(basis))
            basis = 100.0f;
    }

    const CompositionRef c = Composition::New();
    c->Init();
    c->SetNutrient(0, basis);
    const float energy = LabelValue(f.energy, f.energy_lt);
    // Energy is stored under two ids, as is carbohydrate further down, so both of a pair must be
    // set together.
    c->SetNutrient(112, energy);
    c->SetNutrient(111, energy);
    c->SetNutrient(3, LabelValue(f.protein, f.protein_lt));
    c->SetNutrient(4, LabelValue(f.total_fat, f.total_fat_lt));
    c->SetNutrient(8, LabelValue(f.saturated_fat, f.saturated_fat_lt));
    // If all the fat is saturated, nothing is left for ids 10 and 9, so they become a known 0
    // instead of staying unset. Equal numbers prove this only when they are real: two unknown
    // values are equal as well, and "less than" values are no exact amounts. Testing one of them
    // for unknown is enough, as they are equal.
    if (f.total_fat == f.saturated_fat && !IsUnknown(float(f.saturated_fat)) && !f.total_fat_lt && !f.saturated_fat_lt) {
        c->SetNutrient(10, 0.0f);
        c->SetNutrient(9, 0.0f);
    }
    const float carbohydrate = LabelValue(f.carbohydrate, f.carbohydrate_lt);
    c->SetNutrient(110, carbohydrate);
    c->SetNutrient(5, carbohydrate);
    c->SetNutrient(27, LabelValue(f.sugar, f.sugar_lt));
    // The same reasoning for carbohydrate that consists entirely of sugar, as with 12 g of each:
    // id 28 is then 0.
    if (f.sugar == f.carbohydrate && !IsUnknown(float(f.sugar)) && !f.carbohydrate_lt && !f.sugar_lt)
        c->SetNutrient(28, 0.0f);
    c->SetNutrient(18, LabelValue(f.sodium, f.sodium_lt));
    // Brings a label per 100 mL to 100 g. With a basis of 103 the factor is about 0.971, so 10.3 g
    // of sugar per 100 mL become 10 g per 100 g. It has to follow the last label value set, or
    // that value would stay on the old basis.
    if (basis != 100.0f)
        c->Mult(100.0f / basis);

    // Grams of a single common measure: a serving of 30 g described as 2 biscuits gives 15 g for
    // one. Products labelled by volume can get there from the mL instead: 250 mL at density 1.03,
    // as 1 bottle, gives 257.5 g.
    float measure = DivideValues(f.ServingG, f.CommonMeasureAmount);
    if (IsUnknown(measure) && !IsUnknown(density) && !per100g)
        measure = DivideValues(MultiplyValues(f.ServingML, density), f.CommonMeasureAmount);
    // Brings these spellings to the one word that the two comparisons below look for.
    if (SameText(f.CommonMeasureName, "servings") || SameText(f.CommonMeasureName, "serves") ||
        SameText(f.CommonMeasureName, "serve"))
        f.CommonMeasureName = QStringLiteral("serving");
    // The serving in grams: the stated weight first, then volume times density, and last the
    // common measure if that is itself a serving. The last case needs the name, so it must be
    // decided before the name is cleared.
    float serve = kUnknown;
    if (!IsUnknown(f.ServingG))
        serve = f.ServingG;
    else if (!IsUnknown(f.ServingML) && !IsUnknown(density))
        serve = MultiplyValues(f.ServingML, density);
    else if (f.CommonMeasureName == QLatin1String("serving"))
        serve = measure;
    // A serving is passed on as a weight of its own, so it must not appear a second time among the
    // named measures.
    if (f.CommonMeasureName == QLatin1String("serving"))
        f.CommonMeasureName.clear();

    // Names and weights are parallel lists, entry by entry, and both begin with a blank entry of
    // weight 0. Whatever is added to one needs its partner in the other.
    QStringList brandNames{QString()};
    QVector<float> brandWeights{0.0f};
    if (!f.CommonMeasureName.isEmpty() && !IsUnknown(measure)) {
        brandNames << f.CommonMeasureName;
        brandWeights << measure;
    }
    QStringList diaryNames = brandNames;
    QVector<float> diaryWeights = brandWeights;
    // Volume measures need a density. At 1.03 they weigh 1.03 g for the mL, 5.15 g for the
    // teaspoon and 257.5 g for the cup. They go to the diary lists alone.
    if (!IsUnknown(density)) {
        diaryNames << QStringLiteral("mL") << QStringLiteral("tsp") << QStringLiteral("cup");
        diaryWeights << density << 5.0f * density << 250.0f * density;
    }
    if (!IsUnknown(serve)) {
        diaryNames << QStringLiteral("serving");
        diaryWeights << serve;
    }

    if (f.product_name.startsWith(QLatin1Char('_')))
        GlobalX::ShowInfo(QStringLiteral("name has leading _"));
    // The first product with a name claims it for the run. Later ones with the same name are still
    // written, but as not in use for the brands and marked as repeated for the diary database. The
    // name stays claimed even if its first product turns out unusable.
    const bool newName = !m_productNames.contains(f.product_name);
    if (newName)
        m_productNames.insert(f.product_name);
    bool inUse = newName;
    // A usable product needs a known energy and weight basis and no recorded data errors.
    if (newName)
        inUse = !IsUnknown(c->nutrient(112)) && !IsUnknown(c->nutrient(0)) && !f.has_errors;

    // Read after the scaling, so that the nutrients and the weight are on the same basis. They are
    // copies: the corrections below don't change what is compared.
    const float p = c->nutrient(3);
    const float fat = c->nutrient(4);
    const float carb = c->nutrient(110);
    const float sugar = c->nutrient(27);
    const float saturated = c->nutrient(8);
    const float weight = c->Weight();
    // Protein, fat and carbohydrate together may exceed the weight by 5 percent, which leaves room
    // for rounding on the label. With 100 g, a sum of 104 passes and 106 doesn't. A single
    // nutrient gets no such margin.
    bool implausible = IsGreater(DivideValues(AddValues(AddValues(p, fat), carb), weight), 1.05f) ||
                       IsGreater(sugar, weight) || IsGreater(p, weight) || IsGreater(carb, weight) ||
                       IsGreater(fat, weight) || IsGreater(saturated, weight);
    // A part can't be larger than its whole, and the figures don't show which of the two is wrong,
    // so both are made unknown. Sugar and carbohydrate are treated alike below.
    if (IsGreater(saturated, fat)) {
        c->SetNutrient(8, kUnknown);
        c->SetNutrient(4, kUnknown);
        implausible = true;
    }
    if (IsGreater(sugar, carb)) {
        c->SetNutrient(27, kUnknown);
        c->SetNutrient(110, kUnknown);
        implausible = true;
    }
    // An implausible product is not dropped: it still goes to all three writers, and the brands
    // data source gets it marked as not in use.
    if (implausible)
        inUse = false;

    // Copied after the corrections above, so the withdrawn values reach the brands as unknown. The
    // composition must hold at least kStoredIds values.
    const auto& values = c->Nutrients();
    const std::vector<float> vector(values.begin(), values.begin() + kvsdrv::kStoredIds);
    // The foods are placed by their position in the run, and the food group travels as text in the
    // last argument. The weight of 100 mL is passed along, 103 g at density 1.03.
    m_brands->Add(i, f.product_name, f.base_product_id, QString(), QString(), QString(), inUse, 100.0f,
                  MultiplyValues(density, 100.0f), serve, vector, QString(), QString(), brandNames, brandWeights,
                  QString(), !per100g, 0, QString(), 0, nullptr, QString::number(f.food_group_id));
    // Takes the composition per 100 g and the longer diary lists. The GTIN is cast to a whole
    // number first, because a double of that size would be printed with an exponent.
    m_plg->Add(f.base_product_id, f.product_name, QString::number(static_cast<qint64>(f.gtin)), !newName, *c, {},
               diaryNames, diaryWeights);
    // Gets the record and not the composition, so the label's own figures and "less than" flags
    // arrive here without the scaling and corrections made above.
    m_shelfscan->Add(f.base_product_id, f);
}

// Adds one row per GTIN not yet in gtins and records it there. Sharing the set with
// WriteAltPackSizes, and calling this first, lets a product's own row win over an alternative pack
// with the same GTIN.
void SQLiteDatabaseGenerator::WriteImagedProducts(SQLiteConnection& db, QWidget* owner, ProductRecords& products,
                                                  QSet<QString>& gtins)
{
    using namespace SQLite3MOdule;
    ProgressMod::ShowProgress(products.Count(), QStringLiteral("Writing imaged products data to SQLite database"), owner);
    for (const clsBaseProduct& f : products) {
        const QString gtin = QString::number(static_cast<qint64>(f.gtin));
        if (!gtins.contains(gtin)) {
            // The values go in by position, so the table must have exactly these five columns in
            // this order. The last one is 1 for a product's own GTIN and 2 for an alternative pack
            // size.
            ExecuteSQL(db, QStringLiteral("INSERT INTO products Values ( ?, ?, ?, ?, ? )"),
                       {SQLLong(f.base_product_index), SQLText(gtin), SQLText(f.product_name), SQLLong(f.base_product_id),
                        SQLLong(1)});
            gtins.insert(gtin);
        }
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
}

void SQLiteDatabaseGenerator::WriteAltPackSizes(SQLiteConnection& db, QWidget* owner, QSet<QString>& gtins,
                                                MyDatabase& sourcedb)
{
    using namespace SQLite3MOdule;
    static const QString table = QStringLiteral("GS1AlternativePackSizesTbl");
    WER::Assert(GlobalDBFunctions::TableExists(sourcedb, table), QStringLiteral("SQLL92378217837"));
    const std::shared_ptr<MyRecordset> rows =
        sourcedb.OpenRecordset(QStringLiteral("SELECT * FROM ") + table, DAOConst::dbOpenSnapshot, false);
    ProgressMod::ShowProgress(rows->RecordCount2(), QStringLiteral("Writing alt data to SQLite database"), owner);
    // Starts far above the indexes of the products, which count from 1, so the two ranges stay
    // apart in the same table. It moves on only when a row is written, so skipped packs leave no
    // gaps.
    int32_t index = ShelfscanDataSource::kFirstAlternativeIndex;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const QString gtin = ProductTables::GtinText(rows->FValue(QStringLiteral("GTIN")));
        // A pack size without a GTIN has no row to point from.
        if (!gtin.isEmpty() && !gtins.contains(gtin)) {
            ExecuteSQL(db, QStringLiteral("INSERT INTO products Values ( ?, ?, ?, ?, ? )"),
                       {SQLLong(index), SQLText(gtin), SQLText(rows->FValueStr(QStringLiteral("ProductName"))),
                        SQLLong(rows->FValueLng(QStringLiteral("BaseProductId"), 0)), SQLLong(2)});
            gtins.insert(gtin);
            ++index;
        }
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
    rows->CloseRS();
}

// Writes the leaf groups in the order of their codes, numbered from 1. The source stores "do not
// show" flags while the target wants "show", so both are inverted: a group without the flag shows
// its message. Traffic lights are switched on for every group.
void SQLiteDatabaseGenerator::WriteFoodGroups(SQLiteConnection& db, QWidget* owner, MyDatabase& sourcedb)
{
    using namespace SQLite3MOdule;
    const std::shared_ptr<MyRecordset> rows = sourcedb.OpenRecordset(
        QStringLiteral("SELECT * FROM FoodGroups WHERE IsLeaf=TRUE ORDER BY FoodGroupCode"), DAOConst::dbOpenSnapshot,
        false);
    ProgressMod::ShowProgress(rows->RecordCount2(), QStringLiteral("Writing food group data to SQLite database"), owner);
    int32_t index = 0;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        // The table's columns are named: it has a ninth, which keeps its NULL.
        ExecuteSQL(db,
                   QStringLiteral("INSERT INTO food_groups (food_group_index, food_group_id, message, "
                                  "show_traffic_lights, show_message, message_ht, show_traffic_lights_ht, "
                                  "show_message_ht) Values ( ?, ?, ?, ?, ?, ?, ?, ? )"),
                   {SQLLong(++index), SQLLong(rows->FValueLng(QStringLiteral("ID"), 0)),
                    SQLText(rows->FValueStr(QStringLiteral("HealthierChoicesMessageGeneral"))), SQLBoolean(true),
                    SQLBoolean(!rows->FValueBool(QStringLiteral("DoNotShowHealthierChoicesGeneral"), false)),
                    SQLText(rows->FValueStr(QStringLiteral("HealthierChoicesMessageHT"))), SQLBoolean(true),
                    SQLBoolean(!rows->FValueBool(QStringLiteral("DoNotShowHealthierChoicesHT"), false))});
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
    rows->CloseRS();
}
