// The diary app's food database: keywords, rows, the finished file and
// refused foods, read back with the sqlite3 command line.

#include "publishing/PLGdataSource.h"

#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets its own folder and target path. Write drives a complete writer run and Query then
// reads the closed file in a separate step, so the expectations check what reached the disk and
// not the writer's own state.
class PLGdataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        // The folder is made when the fixture is constructed. A fatal failure here makes
        // GoogleTest skip the test body, though TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Foods.sqlite"));
    }
    void TearDown() override
    {
        // SetPath is a static call, so its setting outlives the fixture and has to be cleared for
        // the next test.
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // Builds a composition from id and value pairs. Nutrients that are not listed are never set,
    // which is how a test gives a food an unknown value.
    static CompositionRef Values(std::initializer_list<std::pair<int32_t, float>> values)
    {
        CompositionRef c = Composition::New();
        c->Init();
        for (const auto& [id, value] : values)
            c->SetNutrient(id, value);
        return c;
    }
    // Writes a finished file with the foods that add puts in.
    void Write(const std::function<void(PLGdataSource&)>& add)
    {
        // Identity is set before any food is added. The report is copied after CloseDB and before
        // the writer goes out of scope, since tests have no other access to it.
        PLGdataSource writer;
        writer.Init(path);
        writer.SetID(4711);
        writer.Setversion(3);
        writer.SetCountry(QStringLiteral("AU"));
        add(writer);
        writer.CloseDB();
        report = writer.Report();
    }
    // Columns come back joined by '|' and rows by a newline. NULL prints as nothing, so tests wrap
    // a column in quote() where NULL must differ from empty text.
    QString Query(const QString& sql) { return TestSupport::SqliteCli(path, sql); }
    // Hidden files are listed too, so a temporary file with a dot name would also be noticed. By
    // name, "Foods.sqlite" comes before "Foods_...", because '.' sorts before '_'.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir folder{TestSupport::TempFolder() + QStringLiteral("/plg-XXXXXX")};
    QString path;
    QStringList report;
    // Measure names and weights are parallel lists paired by position. This single blank entry
    // with weight 0 yields no DocMeasures row.
    const QStringList noMeasures{QString()};
    const QVector<float> noWeights{0.0f};
};

struct KeywordCase {
    std::vector<const char*> names;
    const char* documents;  // Name|IsHidden|Keyword|quote(Terms), in Id order
    const char* keywords;   // KeyWords.Word in Id order
};

// The fixture already derives from ::testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class PLGKeywordTest : public PLGdataSourceTest, public ::testing::WithParamInterface<KeywordCase>
{
};

TEST_P(PLGKeywordTest, KeywordsAndTermsComeFromTheCommas)
{
    const KeywordCase& c = GetParam();
    Write([&](PLGdataSource& w) {
        // Ids rise from 1 in list order, so ordering by Id returns the foods as the case lists
        // them.
        int32_t id = 1;
        for (const char* name : c.names)
            w.Add(id++, QString::fromUtf8(name), QString(), false, *Values({{0, 100.0f}}), {}, noMeasures, noWeights);
    });
    EXPECT_EQ(Query(QStringLiteral("SELECT Name, IsHidden, Keyword, quote(Terms) FROM Documents ORDER BY Id")),
              QString::fromUtf8(c.documents));
    EXPECT_EQ(Query(QStringLiteral("SELECT Word FROM KeyWords ORDER BY Id")), QString::fromUtf8(c.keywords));
}

// The first part becomes the keyword, the second follows in brackets untrimmed, and the rest goes
// to Terms: "Bread,white,sliced,toasted" gives "Bread (white)" and "sliced,toasted". A leading
// underscore stays in Name, sets IsHidden and keeps the word out of KeyWords. Equal keywords share
// one row, but "Milk" and "milk" get two despite the NOCASE column.
INSTANTIATE_TEST_SUITE_P(
    Names, PLGKeywordTest,
    ::testing::Values(KeywordCase{{"Apple"}, "Apple|0|Apple|NULL", "Apple"},
                      KeywordCase{{"Apple,raw"}, "Apple,raw|0|Apple (raw)|NULL", "Apple (raw)"},
                      KeywordCase{{"Apple, raw"}, "Apple, raw|0|Apple ( raw)|NULL", "Apple ( raw)"},
                      KeywordCase{{"Bread,white,sliced,toasted"},
                                  "Bread,white,sliced,toasted|0|Bread (white)|'sliced,toasted'", "Bread (white)"},
                      KeywordCase{{"_Apple,raw"}, "_Apple,raw|1|Apple (raw)|NULL", ""},
                      KeywordCase{{"Milk,whole", "Milk,whole"},
                                  "Milk,whole|0|Milk (whole)|NULL\nMilk,whole|0|Milk (whole)|NULL", "Milk (whole)"},
                      KeywordCase{{"Milk", "milk"}, "Milk|0|Milk|NULL\nmilk|0|milk|NULL", "Milk\nmilk"}));

TEST_F(PLGdataSourceTest, KnownValuesAndMeasuresGetRows)
{
    Write([&](PLGdataSource& w) {
        // The fractions used here are exact in binary, so a float stored as REAL prints back
        // without rounding digits.
        w.Add(1, QStringLiteral("Bread"), QString(), false, *Values({{0, 100.0f}, {112, 1050.5f}}), {}, noMeasures,
              noWeights);
        // Nutrient 18 is negative, so its row is kept with a NULL value. Of the measures, "zero"
        // is dropped for being first, even with weight 10, and "lump" for its negative weight.
        // "_@cup" becomes the hidden "cup" and "@tsp" the visible "tsp".
        w.Add(2, QStringLiteral("Salt"), QString(), false, *Values({{0, 100.0f}, {18, -4.0f}}), {},
              {QStringLiteral("zero"), QStringLiteral("_@cup"), QStringLiteral("lump"), QStringLiteral("@tsp")},
              {10.0f, 250.0f, -32.0f, 5.5f});
    });
    EXPECT_EQ(Query(QStringLiteral("SELECT DocId, NutrientId, quote(Value), quote(Qualifier) FROM DocNutrients ORDER BY Id")),
              QStringLiteral("1|0|100.0|NULL\n1|112|1050.5|NULL\n2|0|100.0|NULL\n2|18|NULL|NULL"));
    EXPECT_EQ(Query(QStringLiteral("SELECT DocId, quote(Sequence), Name, IsHidden, quote(EPWeight) FROM DocMeasures ORDER BY Id")),
              QStringLiteral("2|NULL|cup|1|250.0\n2|NULL|tsp|0|5.5"));
    // Unknown values and skipped measures are normal input and leave no entry in the report.
    EXPECT_TRUE(report.isEmpty());
}

TEST_F(PLGdataSourceTest, AnEmptyDatabaseHasTheCatalogueThePropertiesAndTheSchema)
{
    Write([](PLGdataSource&) {});
    Nutrients catalogue;
    bool quick = false;
    catalogue.Init(TestSupport::kNutrientDefinitionsPath, quick);
    // An empty catalogue would let the count comparison pass as 0 against 0, and the Item2(112)
    // lookups below need a loaded entry.
    ASSERT_GT(catalogue.Count(), 0);
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM Nutrients")), QString::number(catalogue.Count()));
    EXPECT_EQ(Query(QStringLiteral("SELECT typeof(DisplayOrder), typeof(NumDecimalPlaces), Name, Units "
                                   "FROM Nutrients WHERE Id=112")),
              QStringLiteral("integer|integer|") + catalogue.Item2(112)->name + QLatin1Char('|') +
                  catalogue.Item2(112)->units);
    // The 4711 and 3 set in Write come back here, and country "AU" is stored as 61.
    EXPECT_EQ(Query(QStringLiteral("SELECT * FROM DatabaseProperties")), QStringLiteral("4711|PLG|61|3|1"));
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM KeyWords")), QStringLiteral("0"));
    // Row order is creation order, so DocMeasuresIdx4 before DocMeasuresIdx3 is part of the
    // expectation. The name filter drops the indexes SQLite makes itself for UNIQUE columns.
    EXPECT_EQ(Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite%' ORDER BY rowid")),
              QStringLiteral("DocumentsIdx1\nDocumentsIdx2\nKeywordsIdx1\nDocNutrientsIdx1\nDocMeasuresIdx1\n"
                             "DocMeasuresIdx2\nDocMeasuresIdx4\nDocMeasuresIdx3"));
    // SQLite adds sqlite_sequence because of AUTOINCREMENT, so it is excluded. It keeps the column
    // text as written, so even a spacing change in a CREATE statement fails here.
    EXPECT_EQ(
        Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence' ORDER BY rowid")),
        QStringLiteral(
            "CREATE TABLE DatabaseProperties (DatabaseId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
            "DatabaseName TEXT NOT NULL, CountryCode INTEGER NOT NULL DEFAULT -1, DataVersion INTEGER NOT NULL "
            "DEFAULT -1, SchemaVersion INTEGER NOT NULL DEFAULT -1)\n"
            "CREATE TABLE Documents (Id INTEGER PRIMARY KEY, GTIN INTEGER UNIQUE, IsHidden INTEGER, "
            "Name TEXT COLLATE NOCASE, Keyword TEXT COLLATE NOCASE, Terms TEXT COLLATE NOCASE)\n"
            "CREATE TABLE KeyWords (Id INTEGER PRIMARY KEY, Word TEXT COLLATE NOCASE)\n"
            "CREATE TABLE DocNutrients (Id INTEGER PRIMARY KEY, DocId INTEGER, NutrientId INTEGER, Value REAL, "
            "Qualifier INTEGER)\n"
            "CREATE TABLE DocMeasures (Id INTEGER PRIMARY KEY, DocId INTEGER, Sequence INTEGER, "
            "Name TEXT COLLATE NOCASE, EPWeight REAL, IsHidden INTEGER)\n"
            "CREATE TABLE food_groups (food_group_index INTEGER PRIMARY KEY, food_group_id INTEGER UNIQUE, "
            "message TEXT COLLATE NOCASE, show_traffic_lights INTEGER, show_message INTEGER)\n"
            "CREATE TABLE Nutrients (Id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Units TEXT COLLATE NOCASE, "
            "IsEnabled INTEGER, DisplayOrder INTEGER, NumDecimalPlaces INTEGER)"));
}

TEST_F(PLGdataSourceTest, AReplacedFileIsKeptUnderItsTimeStamp)
{
    {
        // The inner scope closes the file, which flushes its bytes before the writer touches the
        // path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old file");
    }
    // The stamp has minute precision and the run may cross a minute: started at 10:59 and ended at
    // 11:00, either name is right.
    const QDateTime before = QDateTime::currentDateTime();
    Write([](PLGdataSource&) {});
    const QDateTime after = QDateTime::currentDateTime();
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 2) << qPrintable(files.join(QLatin1Char(',')));
    EXPECT_EQ(files[0], QStringLiteral("Foods.sqlite"));
    const QString first = QStringLiteral("Foods_") + before.toString(QStringLiteral("yyyyMMddHHmm")) + QStringLiteral(".sqlite");
    const QString last = QStringLiteral("Foods_") + after.toString(QStringLiteral("yyyyMMddHHmm")) + QStringLiteral(".sqlite");
    EXPECT_TRUE(files[1] == first || files[1] == last) << qPrintable(files[1]);
    QFile archive(folder.filePath(files[1]));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_EQ(archive.readAll(), QByteArray("old file"));
    EXPECT_EQ(Query(QStringLiteral("SELECT DatabaseName FROM DatabaseProperties")), QStringLiteral("PLG"));
}

TEST_F(PLGdataSourceTest, ARunStoppedBeforeCloseLeavesTheTargetAndNoTemporaryFile)
{
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old file");
    }
    {
        // This writer is destroyed without CloseDB, which stands for a run that broke off.
        PLGdataSource writer;
        writer.Init(path);
        writer.Add(1, QStringLiteral("Apple"), QString(), false, *Values({{0, 100.0f}}), {}, noMeasures, noWeights);
        EXPECT_GE(Files().size(), 2);  // the file being built beside the target
    }
    // No time-stamped copy exists either, so the old file is not moved aside before closing.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("Foods.sqlite")});
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old file"));
}

TEST_F(PLGdataSourceTest, AFoodWithAnIdAlreadyWrittenIsLeftOutWholeAndReported)
{
    Write([&](PLGdataSource& w) {
        w.Add(5, QStringLiteral("Apple"), QString(), false, *Values({{0, 100.0f}}), {},
              {QString(), QStringLiteral("whole")}, {0.0f, 150.0f});
        // Pear differs from Apple in keyword, nutrient 112 and measure, so a row left by a partial
        // insert would show in one of the queries below.
        w.Add(5, QStringLiteral("Pear"), QString(), false, *Values({{0, 100.0f}, {112, 200.0f}}), {},
              {QString(), QStringLiteral("slice")}, {0.0f, 20.0f});
    });
    EXPECT_EQ(Query(QStringLiteral("SELECT Id, Name FROM Documents")), QStringLiteral("5|Apple"));
    EXPECT_EQ(Query(QStringLiteral("SELECT DocId, NutrientId FROM DocNutrients")), QStringLiteral("5|0"));
    EXPECT_EQ(Query(QStringLiteral("SELECT Name FROM DocMeasures")), QStringLiteral("whole"));
    EXPECT_EQ(Query(QStringLiteral("SELECT Word FROM KeyWords")), QStringLiteral("Apple"));
    // Fatal, because report[0] is read next. Only the prefix is compared, which leaves the wording
    // of the reason free.
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report[0].startsWith(QStringLiteral("Food 5 'Pear' was left out: "))) << qPrintable(report[0]);
}

}  // namespace
