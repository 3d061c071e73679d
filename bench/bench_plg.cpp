// The diary app's food database: 40,000 foods (8 nutrient values and 3
// measures each) written through PLGdataSource into a fresh file, set
// against a baseline that inserts the same rows with prepared statements
// through the raw SQLite API in one transaction and builds the same
// indexes. Goal: within 1.5x of the baseline, the median of the rounds'
// paired ratios in processor time. The writer is given each food as the
// publisher holds it (a composition and its measures) and picks out the
// app's nutrients and measures before the same inserts: half as much again
// as the inserts at most, for a publication the user waits for.

#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "publishing/PLGdataSource.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Both sides loop over this count, so a change keeps them comparable. Each run inserts 40,000
// documents and, in the baseline, 120,000 measures, with ids running from 1 because the loops pass
// i + 1.
constexpr int32_t kPlgFoods = 40000;

// The folder is created on the first call and deleted, with the databases in it, when the static
// is destroyed at program exit. Both sides write here, so they share one file system.
QTemporaryDir& PlgFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The brand number makes every name distinct, while the text before the first comma repeats across
// six kinds. For i = 614 the result is "Apple,variety 1,brand 614", since 614 % 6 is 2 and 614 %
// 613 is 1.
QString PlgName(int32_t i)
{
    static const char* const kinds[] = {"Bread", "Cheese", "Apple", "Yoghurt", "Beef", "Rice"};
    return QStringLiteral("%1,variety %2,brand %3").arg(QLatin1String(kinds[i % 6])).arg(i % 613).arg(i);
}

// Positions pair with those in PlgWeights. Entry 0 is an empty name that the baseline skips, which
// leaves three measures per food.
const QStringList kPlgMeasureNames{QString(), QStringLiteral("cup"), QStringLiteral("_slice"), QStringLiteral("@tsp")};

// Must stay as long as kPlgMeasureNames. The last weight cycles from 5 to 11, so i = 9 gives 7.
QVector<float> PlgWeights(int32_t i)
{
    return {0.0f, 250.0f, 30.0f, float(5 + i % 7)};
}

void WriteThroughWriter(const QString& path)
{
    PLGdataSource writer;
    writer.Init(path);
    writer.SetID(4711);
    writer.Setversion(1);
    writer.SetCountry(QStringLiteral("AU"));
    CompositionRef c = Composition::New();
    for (int32_t i = 0; i < kPlgFoods; ++i) {
        c->Init();
        // This formula has to match the one bound in WriteBaseline, or the two files hold
        // different values. For i = 100 and an id of 4 it gives 3 + 1 = 4.
        for (const int32_t id : PLGdataSource::kNutrientIds)
            c->SetNutrient(id, float(i % 97) + float(id) * 0.25f);
        writer.Add(i + 1, PlgName(i), QString(), false, *c, {}, kPlgMeasureNames, PlgWeights(i));
    }
    // Closing falls inside the timed span, just as the baseline's commit and close do.
    writer.CloseDB();
}

void Run(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The same tables, rows and indexes through prepared statements.
void WriteBaseline(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    Run(db, "CREATE TABLE DatabaseProperties (DatabaseId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, DatabaseName "
            "TEXT NOT NULL, CountryCode INTEGER NOT NULL DEFAULT -1, DataVersion INTEGER NOT NULL DEFAULT -1, "
            "SchemaVersion INTEGER NOT NULL DEFAULT -1)");
    Run(db, "CREATE TABLE Documents (Id INTEGER PRIMARY KEY, GTIN INTEGER UNIQUE, IsHidden INTEGER, Name TEXT COLLATE "
            "NOCASE, Keyword TEXT COLLATE NOCASE, Terms TEXT COLLATE NOCASE)");
    Run(db, "CREATE TABLE KeyWords (Id INTEGER PRIMARY KEY, Word TEXT COLLATE NOCASE)");
    Run(db, "CREATE TABLE DocNutrients (Id INTEGER PRIMARY KEY, DocId INTEGER, NutrientId INTEGER, Value REAL, "
            "Qualifier INTEGER)");
    Run(db, "CREATE TABLE DocMeasures (Id INTEGER PRIMARY KEY, DocId INTEGER, Sequence INTEGER, Name TEXT COLLATE "
            "NOCASE, EPWeight REAL, IsHidden INTEGER)");
    // The indexes exist before the first row goes in, so every insert pays for updating them.
    // Creating them after the load would change the cost being compared.
    Run(db, "CREATE INDEX DocumentsIdx1 ON Documents (IsHidden)");
    Run(db, "CREATE INDEX DocumentsIdx2 ON Documents (Keyword)");
    // SQLite matches table names without regard to case, so Keywords finds the KeyWords table.
    Run(db, "CREATE INDEX KeywordsIdx1 ON Keywords (Word)");
    Run(db, "CREATE INDEX DocNutrientsIdx1 ON DocNutrients (DocId)");
    Run(db, "CREATE INDEX DocMeasuresIdx1 ON DocMeasures (DocId)");
    Run(db, "CREATE INDEX DocMeasuresIdx2 ON DocMeasures (IsHidden)");
    Run(db, "CREATE INDEX DocMeasuresIdx4 ON DocMeasures (DocId, IsHidden)");
    Run(db, "CREATE INDEX DocMeasuresIdx3 ON DocMeasures (Name)");
    // Without an explicit transaction SQLite would commit after every single insert, and the disk
    // work of those commits would swamp the measurement.
    Run(db, "BEGIN TRANSACTION");
    sqlite3_stmt* document = nullptr;
    sqlite3_stmt* value = nullptr;
    sqlite3_stmt* measure = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Documents (Id,Name,GTIN,IsHidden,Keyword,Terms) Values (?,?,?,?,?,?)", -1,
                       &document, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DocNutrients (DocId,NutrientId,Value) Values (?,?,?)", -1, &value, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DocMeasures (DocId,Name,IsHidden,EPWeight) Values (?,?,?,?)", -1, &measure,
                       nullptr);
    for (int32_t i = 0; i < kPlgFoods; ++i) {
        const QByteArray name = PlgName(i).toUtf8();
        sqlite3_bind_int64(document, 1, i + 1);
        sqlite3_bind_text(document, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        // A UNIQUE column accepts any number of nulls, so all foods can go without a GTIN.
        sqlite3_bind_null(document, 3);
        sqlite3_bind_int64(document, 4, 0);
        // The keyword is the name up to its first comma, passed as a byte length: 5 for
        // "Bread,variety 0,brand 0". The names from PlgName always contain a comma.
        sqlite3_bind_text(document, 5, name.constData(), int(name.indexOf(',')), SQLITE_TRANSIENT);
        sqlite3_bind_text(document, 6, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(document);
        // A stepped statement must be reset before new values can be bound to it for the next
        // food.
        sqlite3_reset(document);
        for (const int32_t id : PLGdataSource::kNutrientIds) {
            sqlite3_bind_int64(value, 1, i + 1);
            sqlite3_bind_int64(value, 2, id);
            // The sum is computed in float and only then widened, so it equals the float handed to
            // the writer.
            sqlite3_bind_double(value, 3, double(float(i % 97) + float(id) * 0.25f));
            sqlite3_step(value);
            sqlite3_reset(value);
        }
        const QVector<float> weights = PlgWeights(i);
        for (int m = 1; m < 4; ++m) {
            const QByteArray measureName = kPlgMeasureNames[m].toUtf8();
            sqlite3_bind_int64(measure, 1, i + 1);
            sqlite3_bind_text(measure, 2, measureName.constData(), int(measureName.size()), SQLITE_TRANSIENT);
            // Only measure 2, "_slice", is stored as hidden; its name keeps the underscore.
            sqlite3_bind_int64(measure, 3, m == 2 ? 1 : 0);
            sqlite3_bind_double(measure, 4, double(weights[m]));
            sqlite3_step(measure);
            sqlite3_reset(measure);
        }
    }
    // Statements go before the connection: sqlite3_close refuses to close while any are
    // unfinalized.
    sqlite3_finalize(document);
    sqlite3_finalize(value);
    sqlite3_finalize(measure);
    Run(db, "INSERT INTO DatabaseProperties (DatabaseId,DatabaseName,CountryCode,DataVersion,SchemaVersion) "
            "Values (4711,'PLG',61,1,1)");
    Run(db, "COMMIT TRANSACTION");
    sqlite3_close(db);
}

double PlgWriter()
{
    const QString path = PlgFolder().filePath(QStringLiteral("Writer.sqlite"));
    // Each round starts from a fresh file, and the removal stays outside the timed span. In the
    // first round there is nothing to remove, which does no harm.
    QFile::remove(path);
    const double start = BenchSupport::Now();
    WriteThroughWriter(path);
    return BenchSupport::Now() - start;
}

double PlgBaseline()
{
    const QString path = PlgFolder().filePath(QStringLiteral("Baseline.sqlite"));
    // A file left from an earlier round would already hold these tables and ids, so the creates
    // and the document inserts would fail instead of doing the work.
    QFile::remove(path);
    const double start = BenchSupport::Now();
    WriteBaseline(path);
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before applicationDirPath is called on the next line.
    QCoreApplication app(argc, argv);
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    // The two labels are repeated in the print calls below, so rename them together.
    BenchSupport::RegisterRounds("write", {{"raw SQLite baseline", PlgBaseline}, {"PLGdataSource", PlgWriter}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchSupport::PrintSides("PLGdataSource", "raw SQLite baseline");
    // The writer is the numerator: 1.2 s against a baseline of 1.0 s gives 1.2, within the bound
    // of 1.5.
    BenchSupport::PrintPairedRatio("PLGdataSource / baseline", "PLGdataSource", "raw SQLite baseline",
                                   BenchSupport::Bound::AtMost, 1.5);
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
