// The matching of food descriptions to reference foods: one data source of
// 10,000 generated foods (two to five comma parts from a vocabulary of a few
// hundred terms, plurals and two-word terms among them), 1,000 descriptions
// over the same vocabulary and a matching-terms table of 200 rows.
//
// Measured: the engine's Init (the terms and the food-name index) against
// one full read of the 10,000 names through the data-source driver (the
// file opened and every name read), and the matching of the 1,000
// descriptions against a plain scan: one SQLite LIKE '%term%' query per
// term of each description over a table of the 10,000 names, counting the
// matched terms per food. Goals, the medians of the rounds' paired ratios
// in processor time: Init within 2x the read, since it reads the same names
// once and files each comma part in its index, about as much again; the
// matching within a tenth of the scan, since the index exists so that a
// description is matched without reading every name once per term, which
// the scan does. Matching a study's descriptions runs thousands of them
// while the user waits.

#include "core/Switches.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"
#include "nutrition/NutrientDefinitions.h"

#include "BenchDatabase.h"
#include "data/KvsTestFiles.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kFoods = 10000;
constexpr int kDescriptions = 1000;
constexpr int kTermRows = 200;
constexpr int32_t kSource = 30;

// A few hundred terms: food words, their plurals, two-word terms and
// preparation words.
const QStringList& Vocabulary()
{
    static const QStringList words = [] {
        const char* stems[] = {"apple",  "banana", "bread",  "bun",    "cake",   "carrot", "cheese", "chicken", "cod",
                               "corn",   "cream",  "date",   "egg",    "fig",    "fish",   "grape",  "ham",     "jam",
                               "kiwi",   "lamb",   "leek",   "lemon",  "lime",   "mango",  "melon",  "milk",    "mince",
                               "muffin", "noodle", "oat",    "olive",  "onion",  "orange", "pasta",  "pea",     "peach",
                               "pear",   "pie",    "plum",   "pork",   "potato", "prawn",  "rice",   "roll",    "salad",
                               "salmon", "sauce",  "scone",  "soup",   "squash", "steak",  "tart",   "toast",   "tomato",
                               "tuna",   "veal",   "wafer",  "yam",    "yoghurt", "zucchini"};
        const char* kinds[] = {"raw", "boiled", "baked", "fried", "grilled", "roasted", "steamed", "canned", "dried",
                               "fresh", "frozen", "white", "brown", "wholemeal", "sweet", "salted", "unsalted", "lean",
                               "smoked", "sliced", "diced", "mashed", "peeled", "skin on", "no skin", "full cream",
                               "low fat", "reduced fat", "in brine", "with sauce", "homemade", "commercial",
                               "takeaway", "plain", "spiced", "stewed", "poached", "toasted", "sugar free", "organic"};
        QStringList made;
        for (const char* stem : stems) {
            made << QString::fromLatin1(stem) << GlobalX::Pluralise(QString::fromLatin1(stem));
            made << QString::fromLatin1(stem) + QStringLiteral(" fillet");
        }
        for (const char* kind : kinds)
            made << QString::fromLatin1(kind);
        return made;
    }();
    return words;
}

QString Word(std::mt19937& random)
{
    const QStringList& words = Vocabulary();
    return words[static_cast<int>(random() % static_cast<unsigned>(words.size()))];
}

// A name of two to five comma parts, the food word first.
QString MakeName(std::mt19937& random, int parts)
{
    QStringList terms{Word(random)};
    while (terms.size() < parts)
        terms << Word(random);
    return terms.join(QStringLiteral(", "));
}

struct Data {
    QStringList names;
    QStringList descriptions;
    QString sourcePath;
    QString surveyPath;
    std::shared_ptr<DBClass> db;
};

Data& Generated()
{
    static Data data = [] {
        Data d;
        std::mt19937 random(20240601);
        for (int i = 0; i < kFoods; ++i)
            d.names << MakeName(random, 2 + static_cast<int>(random() % 4));
        for (int i = 0; i < kDescriptions; ++i)
            d.descriptions << MakeName(random, 2 + static_cast<int>(random() % 3)).replace(QStringLiteral(", "), QStringLiteral(",")).toLower();
        const QString folder = BenchSupport::Folder().path();
        // The reference data source, installed as the server's.
        d.sourcePath = folder + QStringLiteral("/source30.kvs");
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(kSource);
        drv.SetRevision(1);
        drv.Alloc(kFoods);
        for (int i = 0; i < kFoods; ++i)
            KvsTestFiles::PutFood(drv, i, d.names[i], 1 + i);
        drv.WriteFile(d.sourcePath);
        DataSources::SetFolders(std::make_shared<BenchSupport::BenchFolders>());
        Server::Instance().Refresh();
        Server::Instance().DataSources().Setdbfolder(folder);
        Server::Instance().DataSources().Refresh();
        // The survey database and its matching terms: synonyms between
        // vocabulary words, droppable words, multi-term substitutions.
        d.surveyPath = folder + QStringLiteral("/survey/Vollarn bench.kvb");
        BenchSupport::OpenStandardCopy(d.surveyPath)->CloseDB();
        const QString terms = folder + QStringLiteral("/survey/VollarnFDDMatchingTerms.MDB");
        DAODBEngine::CreateDatabase(terms);
        auto t = DAODBEngine::OpenDatabase(terms, false, false, false, true, true);
        t->Execute(QStringLiteral("CREATE TABLE FDDMatchingTerms (Source TEXT(50), Term TEXT(255), Priority TEXT(10), "
                                  "Synonyms TEXT(255), Keyword TEXT(100), Reversible BOOLEAN)"));
        t->BeginTrans();
        for (int i = 0; i < kTermRows; ++i) {
            const QString term = Word(random);
            QVariant synonyms = Word(random);
            if (i % 10 == 0)
                synonyms = QVariant();
            else if (i % 10 == 1)
                synonyms = Word(random) + QLatin1Char(',') + Word(random);
            t->Execute(QStringLiteral("INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {i % 3 == 0 ? QVariant(QStringLiteral("source30")) : QVariant(), term, QVariant(1 + i % 2),
                        synonyms, i % 4 == 0 ? QVariant(Word(random)) : QVariant(), i % 5 == 0 ? -1 : 0});
        }
        t->CommitTrans();
        t->CloseDB();
        d.db = std::make_shared<DBClass>();
        d.db->OpenDB2(d.surveyPath);
        return d;
    }();
    return data;
}

double ReadNamesThroughTheDriver()
{
    const Data& data = Generated();
    const double start = BenchSupport::Now();
    kvsdrv drv;
    drv.Init(data.sourcePath, true);
    int64_t characters = 0;
    for (int32_t i = 0; i < drv.Count(); ++i)
        characters += drv.FoodNames(i).size();
    benchmark::DoNotOptimize(characters);
    return BenchSupport::Now() - start;
}

double InitTheEngine()
{
    const Data& data = Generated();
    const double start = BenchSupport::Now();
    MapFDDFoodsBuilder engine;
    engine.Init(data.db);
    const double seconds = BenchSupport::Now() - start;
    if (engine.DataSourceIds().empty())
        BenchSupport::Fail("the engine found no data source");
    return seconds;
}

// The two parts of Init on their own: the food-name index of the source,
// and the matching terms read from their file.
double BuildTheIndex()
{
    Generated();
    const auto driver = Server::Instance().DataSources().Item(kSource);
    const double start = BenchSupport::Now();
    const MapFDDFoodsBuilder::FoodNameIndex index = MapFDDFoodsBuilder::BuildFoodNameIndex(*driver);
    benchmark::DoNotOptimize(index.TermCount());
    return BenchSupport::Now() - start;
}

MapFDDFoodsBuilder& Engine()
{
    static MapFDDFoodsBuilder* engine = [] {
        auto* made = new MapFDDFoodsBuilder;
        made->Init(Generated().db);
        return made;
    }();
    return *engine;
}

double LoadTheMatchingTerms()
{
    MapFDDFoodsBuilder& engine = Engine();
    const double start = BenchSupport::Now();
    engine.LoadMatchingTerms();
    return BenchSupport::Now() - start;
}

double MatchByTheEngine()
{
    const Data& data = Generated();
    MapFDDFoodsBuilder& engine = Engine();
    const double start = BenchSupport::Now();
    int64_t good = 0;
    for (const QString& description : data.descriptions) {
        engine.ProcessFoodDescription(description);
        good += engine.Matches1.Count() + engine.Matches1A.Count();
    }
    benchmark::DoNotOptimize(good);
    return BenchSupport::Now() - start;
}

// The names in an in-memory table, and the LIKE query prepared on it.
struct LikeTable {
    LikeTable()
    {
        const Data& data = Generated();
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "CREATE TABLE names (id INTEGER PRIMARY KEY, name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO names (id, name) VALUES (?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < data.names.size(); ++i) {
            const QByteArray name = data.names[i].toUtf8();
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT id FROM names WHERE name LIKE ?", -1, &query, nullptr);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
};

double MatchByLikeQueries()
{
    const Data& data = Generated();
    static LikeTable table;
    std::vector<int32_t> counts(static_cast<size_t>(data.names.size()), 0);
    const double start = BenchSupport::Now();
    int64_t candidates = 0;
    for (const QString& description : data.descriptions) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const QString& term : description.split(QLatin1Char(','))) {
            const QByteArray pattern = (QLatin1Char('%') + term + QLatin1Char('%')).toUtf8();
            sqlite3_bind_text(table.query, 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(table.query) == SQLITE_ROW)
                ++counts[static_cast<size_t>(sqlite3_column_int(table.query, 0))];
            sqlite3_reset(table.query);
        }
        for (const int32_t count : counts)
            candidates += count > 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(candidates);
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    SwitchSet switches;
    switches.extendedFeatures = true;
    SwitchFlags::Set(switches);
    int qtArgc = 1;
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(qtArgc, argv);
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    BenchSupport::PrintedMessages messages;
    MessageService::SetInstance(&messages);
    QDir().mkpath(GlobalX::GetDataFolder());
    QDir().mkpath(BenchSupport::Folder().path() + QStringLiteral("/program"));
    QDir().mkpath(BenchSupport::Folder().path() + QStringLiteral("/shared"));
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("init", {Side{"driver read", ReadNamesThroughTheDriver, 5},
                                          Side{"engine init", InitTheEngine, 5}, Side{"index build", BuildTheIndex, 5},
                                          Side{"matching terms", LoadTheMatchingTerms, 5}});
    BenchSupport::RegisterRounds("matching", {{"like queries", MatchByLikeQueries}, {"engine matching", MatchByTheEngine}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using BenchSupport::Bound;
    BenchSupport::PrintSides("engine init", "driver read");
    BenchSupport::PrintPairedRatio("engine init / driver read", "engine init", "driver read", Bound::AtMost, 2.0);
    std::printf("of init: index build %.2f ms, matching terms %.2f ms (the medians of their rounds)\n",
                BenchSupport::Median(BenchSupport::Sides()["index build"].rounds) * 1e3,
                BenchSupport::Median(BenchSupport::Sides()["matching terms"].rounds) * 1e3);
    BenchSupport::PrintSides("engine matching", "like queries");
    BenchSupport::PrintPairedRatio("engine matching / like queries", "engine matching", "like queries", Bound::AtMost,
                                   0.1);
    if (const double match = BenchSupport::Least("engine matching"); match > 0)
        std::printf("descriptions per second: %.0f\n", kDescriptions / match);
    BenchSupport::PrintProcessor();
    // The database and the sources go before the application does.
    Data& data = Generated();
    data.db->CloseDB();
    data.db.reset();
    DataSources::SetFolders(nullptr);
    Server::Instance().Refresh();
    MessageService::SetInstance(nullptr);
    return 0;
}
