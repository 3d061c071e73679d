// A whole-database step (the data source publisher's, the analyses export)
// calculates its documents without keeping the compositions each was summed
// from, and in one calculation run, which calculates each recipe held in
// others once: on the shipped sample and on a generated database of recipes
// nested five deep, every document's values, derivation codes, messages,
// error code and ingredient statement equal those of the calculation that
// keeps them, and the step's compositions hold no relationships. A recipe
// taken in a run at another amount or measure, or after its rows changed,
// gives what calculating it again gives.

#include "FoodDatabaseTest.h"

#include "db/MyRecordset.h"
#include "db/RSCache.h"
#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"
#include "nutrition/IList.h"
#include "nutrition/XList.h"
#include "support/GeneratedRecipeDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QVariant>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace {

namespace GeneratedRecipes = TestSupport::GeneratedRecipes;

// What a step reads of one document calculated per 100 g.
struct StepResult {
    int16_t errorCode = 0;
    std::vector<float> values;
    std::vector<int32_t> derivations;
    QStringList messages;
    int32_t entries = 0;
    QString statement;
    int32_t relationships = 0;  // the XList of the document and of its entries

    bool operator==(const StepResult& other) const
    {
        return errorCode == other.errorCode && values == other.values && derivations == other.derivations &&
               messages == other.messages && entries == other.entries && statement == other.statement;
    }
};

class WholeDatabaseStepTest : public FoodDatabaseTest
{
protected:
    void TearDown() override
    {
        XList::SetGenAnalyserDataOn(false);
        FoodDatabaseTest::TearDown();
    }

    // By the database's own calculation, or by calc on the database when given.
    StepResult Calculate(int32_t id, const QString& name, DocCalc* calc = nullptr)
    {
        CompositionRef c;
        QString newName, newKey, newMeasure;
        int16_t mapStatus = 0;
        StepResult r;
        if (calc) {
            c = std::make_shared<Composition>();
            c->IList()->SetDeclarationName(IList::basename(name));
            calc->CalcAmt(c, name, QString::number(id), QStringLiteral("100"), QStringLiteral("G"), QStringLiteral("G"),
                          QString(), newName, newKey, newMeasure, mapStatus, r.errorCode, nullptr, false, true);
        } else {
            db.CalcAmount(c, name, QString::number(id), 100.0f, QStringLiteral("G"), QStringLiteral("G"), QString(),
                          newName, newKey, newMeasure, mapStatus, r.errorCode, nullptr, false, true);
        }
        if (!c)
            return r;
        for (int32_t n = 0; n <= Composition::kUpperBound; ++n) {
            r.values.push_back(c->nutrient(n));
            r.derivations.push_back(static_cast<int32_t>(c->NutrientDerivation(n)));
            r.messages << c->NutrientMessage(n);
        }
        const IListRef& list = c->IList();
        r.entries = list->Count();
        r.relationships = c->XList()->Count();
        for (int32_t e = 0; e < list->Count(); ++e)
            if (list->ItemComposition(e))
                r.relationships += list->ItemComposition(e)->XList()->Count();
        r.statement = list->listing(0, false, nullptr, 100.0f, QString());
        return r;
    }
    // As a whole-database step calculates one document.
    StepResult Paused(int32_t id, const QString& name)
    {
        const XList::Pause noRelationships;
        return Calculate(id, name);
    }
};

struct StepDatabase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* documents;  // the step's documents, by id
    bool nests;             // whether recipes of it hold recipes
};

TEST_F(WholeDatabaseStepTest, DocumentsCalculatedWithoutRelationshipsGiveTheSameResults)
{
    const StepDatabase databases[] = {
        {"sample",
         [](const QString& path) { QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path); },
         "SELECT ID, Name FROM Documents ORDER BY ID", false},
        {"nested recipes", [](const QString& path) { GeneratedRecipes::Create(path); },
         "SELECT ID, Name FROM Documents WHERE ID<=200 OR ID>=100000 ORDER BY ID", true},
    };
    for (const StepDatabase& d : databases) {
        SCOPED_TRACE(d.name);
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/step-") + QString::fromLatin1(d.name);
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/foods.kvb");
        d.make(path);
        ASSERT_TRUE(db.OpenDB2(path));
        std::vector<std::pair<int32_t, QString>> documents;
        {
            const auto rs = db.DB()->OpenRecordset(QString::fromLatin1(d.documents), DAOConst::dbOpenSnapshot, false);
            for (; !rs->IsEOF(); rs->MoveNext())
                documents.emplace_back(rs->FieldValue(0).toInt(), rs->FieldValue(1).toString());
            rs->CloseRS();
        }
        ASSERT_GT(documents.size(), 50u);
        XList::SetGenAnalyserDataOn(true);
        std::vector<StepResult> kept;
        for (const auto& [id, name] : documents)
            kept.push_back(Calculate(id, name));
        int32_t withRelationships = 0;
        int32_t withEntries = 0;
        for (size_t i = 0; i < documents.size(); ++i) {
            const StepResult step = Paused(documents[i].first, documents[i].second);
            SCOPED_TRACE(documents[i].second.toStdString());
            EXPECT_TRUE(step == kept[i]);
            EXPECT_EQ(step.statement, kept[i].statement);
            EXPECT_EQ(step.relationships, 0);
            withRelationships += kept[i].relationships > 0;
            withEntries += kept[i].entries > 1;
        }
        // The documents hold recipes, whose calculation kept what it was
        // summed from.
        EXPECT_GE(withEntries, 5);
        EXPECT_GE(withRelationships, 5);
        EXPECT_FALSE(XList::Paused());
        {
            // In one run, as the step calculates them: the recipes held in
            // others are taken as calculated before, with the same results.
            const DBClass::CalculationRun run(db);
            for (size_t i = 0; i < documents.size(); ++i) {
                const StepResult step = Paused(documents[i].first, documents[i].second);
                SCOPED_TRACE(documents[i].second.toStdString());
                EXPECT_TRUE(step == kept[i]);
                EXPECT_EQ(step.statement, kept[i].statement);
            }
            if (d.nests)
                EXPECT_GE(run.Taken(), 100u);
        }
        db.CloseDB();
    }
}

// Runs one statement on the file at path, its arguments integers or texts.
void Execute(const QString& path, const char* sql, const QVariantList& arguments = {})
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i].typeId() == QMetaType::QString) {
            const QByteArray text = arguments[i].toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(statement, i + 1, arguments[i].toInt());
        }
    }
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(raw);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
}

QString RecipeName(int32_t id)
{
    return QStringLiteral("Recipe %1").arg(id);
}

// A copy of the shipped sample in a folder of the test's own.
QString SampleCopy(const QString& folderName)
{
    const QString folder = TestSupport::TempFolder() + QLatin1Char('/') + folderName;
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/foods.kvb");
    EXPECT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A recipe of the items (document ids and quantities), its row a copy of
// the sample's first recipe's.
void AddRecipe(const QString& path, int32_t id, const std::vector<std::pair<int32_t, QString>>& items)
{
    Execute(path, "CREATE TABLE Copied AS SELECT * FROM Documents WHERE ID = 100001");
    Execute(path, "UPDATE Copied SET ID = ?, Name = ?", {id, RecipeName(id)});
    Execute(path, "INSERT INTO Documents SELECT * FROM Copied");
    Execute(path, "DROP TABLE Copied");
    int32_t seq = 0;
    for (const auto& [food, quantity] : items)
        Execute(path, "INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, ?, ?, ?)",
                {id, ++seq, food, quantity});
}

TEST_F(WholeDatabaseStepTest, ARunTakesARecipeAtEveryAmountAndCalculatesItAgainWhenItsRowsChange)
{
    const QString path = SampleCopy(QStringLiteral("step-amounts"));
    // Recipes of the sample's foods: a small one (20 g of butter, 40 g of cottage cheese),
    // the held one (15 g of the small one, 20 g of cheddar, 30 g of
    // mozzarella; a slice of it weighs 40 g), and recipes holding that at
    // several amounts and measures beside 20 g of mozzarella, the last
    // holding it twice.
    constexpr int32_t kSmall = 900000;
    constexpr int32_t kHeld = 900001;
    struct Holder {
        int32_t id;
        QStringList quantities;  // of the held recipe
    };
    const Holder holders[] = {
        {900011, {QStringLiteral("30 G")}},
        {900012, {QStringLiteral("2 slice")}},
        {900013, {QStringLiteral("250 G")}},
        {900014, {QStringLiteral("1 slice"), QStringLiteral("45 G")}},
    };
    const auto addRecipe = [&](int32_t id, const std::vector<std::pair<int32_t, QString>>& items) {
        AddRecipe(path, id, items);
    };
    addRecipe(kSmall, {{1001, QStringLiteral("20 G")}, {1012, QStringLiteral("40 G")}});
    addRecipe(kHeld, {{kSmall, QStringLiteral("15 G")}, {1009, QStringLiteral("20 G")},
                      {1026, QStringLiteral("30 G")}});
    Execute(path, "INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, 'slice', 40)", {kHeld});
    for (const Holder& h : holders) {
        std::vector<std::pair<int32_t, QString>> items;
        for (const QString& quantity : h.quantities)
            items.emplace_back(kHeld, quantity);
        items.emplace_back(1026, QStringLiteral("20 G"));
        addRecipe(h.id, items);
    }
    ASSERT_TRUE(db.OpenDB2(path));
    std::vector<StepResult> alone;
    for (const Holder& h : holders)
        alone.push_back(Paused(h.id, RecipeName(h.id)));

    // Butter's total fat (nutrient 4) gains 50 per 100 g: the held recipe
    // holds 15 * 20 / 60 g of butter in its 65 g, the first holder 30 g of
    // that in its 50 g.
    constexpr int32_t kNutrient = 4;
    const double gain = 50.0 / 100.0 * (15.0 * 20.0 / 60.0) * 30.0 / 65.0 * 100.0 / 50.0;
    std::vector<StepResult> changed;
    {
        const DBClass::CalculationRun run(db);
        for (size_t i = 0; i < std::size(holders); ++i) {
            SCOPED_TRACE(holders[i].id);
            const StepResult step = Paused(holders[i].id, RecipeName(holders[i].id));
            EXPECT_EQ(step.errorCode, 0);
            EXPECT_TRUE(step == alone[i]);
            EXPECT_EQ(step.statement, alone[i].statement);
        }
        // Every holder after the first took the held recipe; the last took
        // it twice.
        EXPECT_EQ(run.Taken(), 4u);
        // Different amounts give different shares of it.
        EXPECT_NE(alone[0].values, alone[1].values);
        EXPECT_NE(alone[1].values, alone[2].values);

        // The rows change between two documents of the run, as a save
        // changes them.
        db.DB()->Execute(QStringLiteral("UPDATE DocNutrients SET Value = Value + 50 WHERE Id = 1001 AND Nutrient = ?"),
                         QVariantList{kNutrient});
        db.RequeryCaches();
        const uint64_t takenBefore = run.Taken();
        for (const Holder& h : holders)
            changed.push_back(Paused(h.id, RecipeName(h.id)));
        EXPECT_EQ(run.Taken(), takenBefore + 4);
    }
    EXPECT_NEAR(changed[0].values[kNutrient] - alone[0].values[kNutrient], gain, 1e-3);
    for (size_t i = 0; i < std::size(holders); ++i) {
        SCOPED_TRACE(holders[i].id);
        // As calculated outside a run, none as before the change.
        const StepResult again = Paused(holders[i].id, RecipeName(holders[i].id));
        EXPECT_TRUE(changed[i] == again);
        EXPECT_EQ(changed[i].statement, again.statement);
        EXPECT_NE(changed[i].values, alone[i].values);
    }
}

// A step that keeps few documents' rows and holds few rows read by id (the
// recipes first, then the foods they hold, as a step meets them in a large
// database) reads each document's rows when it no longer keeps them and
// leaves those it keeps unread: every result equals the calculation's from
// caches that read their whole queries.
TEST_F(WholeDatabaseStepTest, AStepKeepingFewRowsGivesTheResultsOfWholeCaches)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/step-kept");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/foods.kvb");
    GeneratedRecipes::Create(path);
    ASSERT_TRUE(db.OpenDB2(path));
    // The indexes a food database keeps: each document's rows are read by id.
    db.DB()->Execute(QStringLiteral("CREATE INDEX [DocNutrients.IdIdx] ON DocNutrients (Id, Nutrient)"));
    db.DB()->Execute(QStringLiteral("CREATE INDEX [DocFoods.IdIdx] ON DocFoods (Id, SeqNo)"));
    std::vector<std::pair<int32_t, QString>> documents;
    {
        const auto rs = db.DB()->OpenRecordset(
            QStringLiteral("SELECT ID, Name FROM Documents WHERE ID<=1200 OR ID>=%1 ORDER BY ID<%1, ID")
                .arg(GeneratedRecipes::kFirstRecipeId),
            DAOConst::dbOpenSnapshot, false);
        for (; !rs->IsEOF(); rs->MoveNext())
            documents.emplace_back(rs->FieldValue(0).toInt(), rs->FieldValue(1).toString());
        rs->CloseRS();
    }
    ASSERT_GT(documents.size(), 3000u);
    const std::vector<RSCache*> caches = {&db.NutrientOverridesCacheRS(), &db.FoodsCacheRS(), &db.DocumentsCacheRS(),
                                          &db.OverrideMappingsCacheRS(), &db.MeasuresCacheRS()};
    const XList::Pause noRelationships;
    for (RSCache* cache : caches)
        cache->Count();
    std::vector<StepResult> whole;
    for (const auto& [id, name] : documents)
        whole.push_back(Calculate(id, name));

    db.RequeryCaches();
    for (RSCache* cache : caches) {
        EXPECT_FALSE(cache->IsLoadedWhole());
        cache->SetHeldBound(20000, 200);
    }
    DocCalc calc;
    calc.Init(db);
    calc.SetRememberedBound(400);
    int32_t withEntries = 0;
    for (size_t i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(documents[i].second.toStdString());
        const StepResult step = Calculate(documents[i].first, documents[i].second, &calc);
        EXPECT_TRUE(step == whole[i]);
        EXPECT_EQ(step.statement, whole[i].statement);
        withEntries += whole[i].entries > 1;
    }
    EXPECT_GE(withEntries, 1000);
    // The tables of many rows were read by id throughout.
    for (RSCache* cache : {&db.NutrientOverridesCacheRS(), &db.FoodsCacheRS(), &db.DocumentsCacheRS()})
        EXPECT_FALSE(cache->IsLoadedWhole());
    db.CloseDB();
}

// Recipes that keep no stored values of their own, below the foods they
// hold (as recipes made before a food table was copied in are numbered),
// one among them with a stored value: in a run, met in the order of the
// ids, each gives what the calculation from caches that read their whole
// queries gives, the one with the stored value with it, and a value stored
// for another of them between two documents of the run is seen.
TEST_F(WholeDatabaseStepTest, ARunOfRecipesBelowTheirFoodsSeesEveryStoredValue)
{
    const QString path = SampleCopy(QStringLiteral("step-below-foods"));
    // Two foods past the recipes: copies of the sample's butter and
    // cheddar, their values changed so that they are their own.
    constexpr int32_t kFoods[] = {950001, 950002};
    constexpr int32_t kSampleFoods[] = {1001, 1009};
    for (size_t f = 0; f < std::size(kFoods); ++f) {
        Execute(path, "CREATE TABLE Copied AS SELECT * FROM Documents WHERE ID = ?", {kSampleFoods[f]});
        Execute(path, "UPDATE Copied SET ID = ?, Name = ?", {kFoods[f], QStringLiteral("Copied food %1").arg(f)});
        Execute(path, "INSERT INTO Documents SELECT * FROM Copied");
        Execute(path, "DROP TABLE Copied");
        Execute(path,
                "INSERT INTO DocNutrients (Id, Nutrient, Value, Status, Note) "
                "SELECT ?, Nutrient, Value * 1.5 + 1, Status, Note FROM DocNutrients WHERE Id = ?",
                {kFoods[f], kSampleFoods[f]});
    }
    constexpr int32_t kFirstRecipe = 940001;
    constexpr int32_t kRecipes = 6;
    constexpr int32_t kWithValue = kFirstRecipe + 3;
    constexpr int32_t kValueLater = kFirstRecipe + 1;
    constexpr int32_t kNutrient = 4;
    for (int32_t r = 0; r < kRecipes; ++r)
        AddRecipe(path, kFirstRecipe + r,
                  {{kFoods[r % 2], QStringLiteral("%1 G").arg(20 + r)},
                   {1026, QStringLiteral("30 G")},
                   {kFoods[(r + 1) % 2], QStringLiteral("15 G")}});
    Execute(path, "INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, 12.5)", {kWithValue, kNutrient});
    ASSERT_TRUE(db.OpenDB2(path));
    std::vector<std::pair<int32_t, QString>> documents;
    for (int32_t r = 0; r < kRecipes; ++r)
        documents.emplace_back(kFirstRecipe + r, RecipeName(kFirstRecipe + r));
    documents.emplace_back(kFoods[0], QStringLiteral("Copied food 0"));
    documents.emplace_back(kFoods[1], QStringLiteral("Copied food 1"));
    const std::vector<RSCache*> caches = {&db.NutrientOverridesCacheRS(), &db.FoodsCacheRS(), &db.DocumentsCacheRS(),
                                          &db.OverrideMappingsCacheRS(), &db.MeasuresCacheRS()};
    const auto fromWholeCaches = [&](int32_t id, const QString& name) {
        db.RequeryCaches();
        for (RSCache* cache : caches)
            cache->Count();
        const StepResult whole = Paused(id, name);
        db.RequeryCaches();
        return whole;
    };
    std::vector<StepResult> whole;
    for (const auto& [id, name] : documents)
        whole.push_back(fromWholeCaches(id, name));
    // The stored value is the recipe's own.
    EXPECT_FLOAT_EQ(whole[kWithValue - kFirstRecipe].values[kNutrient], 12.5f);
    EXPECT_NE(whole[kValueLater - kFirstRecipe].values[kNutrient], 7.0f);

    const DBClass::CalculationRun run(db);
    for (size_t i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(documents[i].first);
        const StepResult step = Paused(documents[i].first, documents[i].second);
        EXPECT_EQ(step.errorCode, 0);
        EXPECT_TRUE(step == whole[i]);
    }
    for (RSCache* cache : {&db.NutrientOverridesCacheRS(), &db.DocumentsCacheRS()})
        EXPECT_FALSE(cache->IsLoadedWhole());
    // A value stored for a recipe the run has met, as a save stores it.
    db.DB()->Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, 7)"),
                     QVariantList{kValueLater, kNutrient});
    db.RequeryCaches();
    for (int32_t id : {kFirstRecipe, kValueLater, kWithValue}) {
        SCOPED_TRACE(id);
        const StepResult step = Paused(id, RecipeName(id));
        EXPECT_FLOAT_EQ(step.values[kNutrient], id == kValueLater ? 7.0f : whole[id - kFirstRecipe].values[kNutrient]);
    }
    db.CloseDB();
}

TEST_F(WholeDatabaseStepTest, ARunCalculatesARecipeAgainWhereItWouldNestTooDeep)
{
    const QString path = SampleCopy(QStringLiteral("step-depth"));
    // A chain of twelve recipes, each holding the one before and butter,
    // the first butter alone; and two recipes holding each other.
    constexpr int32_t kFirst = 900100;
    constexpr int32_t kChain = 12;
    AddRecipe(path, kFirst, {{1001, QStringLiteral("20 G")}});
    for (int32_t i = 1; i < kChain; ++i)
        AddRecipe(path, kFirst + i, {{kFirst + i - 1, QStringLiteral("50 G")}, {1001, QStringLiteral("10 G")}});
    AddRecipe(path, 900200, {{900201, QStringLiteral("50 G")}, {1001, QStringLiteral("10 G")}});
    AddRecipe(path, 900201, {{900200, QStringLiteral("50 G")}, {1009, QStringLiteral("10 G")}});
    ASSERT_TRUE(db.OpenDB2(path));
    std::vector<int32_t> documents;
    for (int32_t i = 0; i < kChain; ++i)
        documents.push_back(kFirst + i);
    documents.insert(documents.end(), {900200, 900201, kFirst + kChain - 1, kFirst + 3});
    std::vector<StepResult> alone;
    for (int32_t id : documents)
        alone.push_back(Paused(id, RecipeName(id)));
    {
        const DBClass::CalculationRun run(db);
        for (size_t i = 0; i < documents.size(); ++i) {
            SCOPED_TRACE(documents[i]);
            const StepResult step = Paused(documents[i], RecipeName(documents[i]));
            EXPECT_TRUE(step == alone[i]);
            EXPECT_EQ(step.statement, alone[i].statement);
        }
        EXPECT_GT(run.Taken(), 0u);
    }
    // The chain calculates eight recipes deep and no deeper (the ninth
    // holds the first's butter at the tenth level); the pair holding each
    // other never ends.
    EXPECT_EQ(alone[7].errorCode, 0);
    EXPECT_NE(alone[8].errorCode, 0);
    EXPECT_NE(alone[kChain].errorCode, 0);
    EXPECT_NE(alone[kChain + 1].errorCode, 0);
}

}  // namespace

// A step reads each food's stored values and its own row as they are read,
// straight into the calculation's own form; rows of every kind a file holds
// (a note, a status and no value, neither, a value stored as text, a note
// stored as a number; of a document's own row a yes, a whole number in a
// column of singles, a number in a text column, a text in a column of whole
// numbers, a name stored as bytes) give what the whole caches give, foods
// of odd cells and the recipe holding them included.
TEST_F(WholeDatabaseStepTest, StoredValuesOfEveryKindGiveTheResultsOfWholeCaches)
{
    const QString path = SampleCopy(QStringLiteral("step-cells"));
    {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &file), SQLITE_OK);
        const char* const edits[] = {
            "UPDATE DocNutrients SET Note='Analysed 2019, lab A' WHERE Id=1001 AND Nutrient IN (1, 208)",
            "UPDATE DocNutrients SET Value=NULL, Status=3 WHERE Id=1009 AND Nutrient=4",
            "UPDATE DocNutrients SET Value=NULL, Status=NULL WHERE Id=1009 AND Nutrient=7",
            "UPDATE DocNutrients SET Value='about 12' WHERE Id=1012 AND Nutrient=1",
            "UPDATE DocNutrients SET Note=42 WHERE Id=1012 AND Nutrient=2",
            // Butter, Apple pie's, as a processing aid; its other foods' rows.
            "UPDATE Documents SET DoNotShowInIngredientStatement=1 WHERE ID=1001",
            "UPDATE Documents SET YieldValue=90, MoisturePercent=70 WHERE ID=19335",
            "UPDATE Documents SET IListName=7 WHERE ID=20481",
            "UPDATE Documents SET Icon='x' WHERE ID=9003",
            "UPDATE Documents SET Name=X'4368656464' WHERE ID=1009",
        };
        for (const char* edit : edits)
            ASSERT_EQ(sqlite3_exec(file, edit, nullptr, nullptr, nullptr), SQLITE_OK) << edit;
        sqlite3_close(file);
    }
    ASSERT_TRUE(db.OpenDB2(path));
    std::vector<std::pair<int32_t, QString>> documents;
    {
        const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT ID, Name FROM Documents ORDER BY ID"),
                                               DAOConst::dbOpenSnapshot, false);
        for (; !rs->IsEOF(); rs->MoveNext())
            documents.emplace_back(rs->FieldValue(0).toInt(), rs->FieldValue(1).toString());
        rs->CloseRS();
    }
    for (RSCache* cache : {&db.NutrientOverridesCacheRS(), &db.FoodsCacheRS(), &db.DocumentsCacheRS(),
                           &db.OverrideMappingsCacheRS(), &db.MeasuresCacheRS()})
        cache->Count();
    std::vector<StepResult> whole;
    for (const auto& [id, name] : documents)
        whole.push_back(Paused(id, name));
    const StepResult noted = whole[static_cast<size_t>(
        std::find_if(documents.begin(), documents.end(), [](const auto& d) { return d.first == 1001; }) -
        documents.begin())];
    EXPECT_EQ(noted.messages[1], QStringLiteral("Analysed 2019, lab A"));
    const auto applePie =
        std::find_if(documents.begin(), documents.end(), [](const auto& d) { return d.first == 100001; });
    ASSERT_NE(applePie, documents.end());
    const QString statement = whole[static_cast<size_t>(applePie - documents.begin())].statement;
    EXPECT_FALSE(statement.contains(QStringLiteral("Butter"), Qt::CaseInsensitive)) << qPrintable(statement);
    EXPECT_TRUE(statement.contains(QStringLiteral("7"))) << qPrintable(statement);

    db.RequeryCaches();
    DocCalc calc;
    calc.Init(db);
    // In the order a step meets them, and in another, as recipes meet foods.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        for (size_t k = 0; k < documents.size(); ++k) {
            const size_t i = reversed ? documents.size() - 1 - k : k;
            SCOPED_TRACE(documents[i].second.toStdString());
            const XList::Pause noRelationships;
            const StepResult step = Calculate(documents[i].first, documents[i].second, &calc);
            EXPECT_TRUE(step == whole[i]);
        }
        db.RequeryCaches();
    }
    EXPECT_FALSE(db.NutrientOverridesCacheRS().IsLoadedWhole());
    EXPECT_FALSE(db.DocumentsCacheRS().IsLoadedWhole());
    db.CloseDB();
}
