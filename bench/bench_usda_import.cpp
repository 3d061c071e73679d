// The USDA Standard Reference import of the whole of Release 28, as the
// user imports it: 8,789 foods, 679,045 nutrient rows and 15,438 household
// weights from the release's ASCII files (tests/data/sr28-full, its
// values unpacked), into a new database of the standard template. Timed in
// processor time: the whole import, from the release folder on disk (read
// into the import's rows) to the committed run; its wall time is printed
// beside it. Baselines in the same run: the very rows the import stored
// (Documents, DocNutrients, DocMeasures) bulk-inserted from memory through
// the raw SQLite C API with prepared statements in one transaction, and a
// plain parse of the three text files (lines split at "^", the numbers
// read). Goal: the import within 1.5x the raw baseline, the median of the
// rounds' paired ratios in processor time. The import also reads and
// parses the release (the plain parse's share, printed beside) and checks
// each row's food, nutrient and unit before the same inserts; a user
// imports the whole release at once and waits for it, and half as much
// again as storing its rows is what reading and checking them may take.

#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "nutrition/Sr28Release.h"
#include "nutrition/NutrientDefinitions.h"

#include "BenchDatabase.h"
#include "support/FullRelease.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <map>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const QString kFullRelease = TestSupport::FullReleaseFolder();

// What the import stores, to be stored again by the raw baseline.
struct Rows {
    struct Document {
        int id;
        QString name;
        int folder;
        int templateId;
    };
    struct Value {
        int food;
        int nutrient;
        QVariant value;
    };
    struct Measure {
        int food;
        QString name;
        double weight;
    };
    std::vector<Document> documents;
    std::vector<Value> values;
    std::vector<Measure> measures;
};

// The release in the benchmark's folder, its values unpacked; empty when
// it cannot be read.
QString UnpackRelease()
{
    const QString target = BenchSupport::Folder().path() + QStringLiteral("/sr28-full");
    QDir().mkpath(target);
    const QStringList files = QDir(kFullRelease).entryList({QStringLiteral("*.txt")}, QDir::Files);
    if (files.isEmpty())
        return QString();
    for (const QString& name : files)
        QFile::copy(kFullRelease + QLatin1Char('/') + name, target + QLatin1Char('/') + name);
    QProcess xz;
    xz.setStandardOutputFile(target + QStringLiteral("/NUT_DATA.txt"));
    xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), kFullRelease + QStringLiteral("/NUT_DATA.txt.xz")});
    return xz.waitForFinished(300000) && xz.exitCode() == 0 ? target : QString();
}

QString NewTarget(const char* kind, int run)
{
    return BenchSupport::Folder().path() + QStringLiteral("/%1-%2/Foods.kvb").arg(QLatin1String(kind)).arg(run);
}

// A new copy of the standard template for one pass; the pass before's is
// removed.
QString NextTarget(const char* kind)
{
    static std::map<std::string, int> runs;
    int& run = runs[kind];
    if (run > 0)
        QDir(QFileInfo(NewTarget(kind, run)).absolutePath()).removeRecursively();
    const QString path = NewTarget(kind, ++run);
    BenchSupport::OpenStandardCopy(path)->CloseDB();
    return path;
}

// Imports the release into a new database of the standard template; the
// database is left open for the caller to read.
void ImportInto(const QString& release, const QString& path, DBClass& db)
{
    BenchSupport::OpenStandardCopy(path)->CloseDB();
    db.OpenDB2(path);
    QStringList problems;
    auto rows = std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(release, problems));
    ImportUSDAStandardReferenceFrm window;
    window.ImportRelease(nullptr, db, rows);
}

// The rows an import of the release stored, read back from its database.
void ReadStoredRows(MyDatabase& db, Rows& rows)
{
    const auto documents = db.OpenRecordset(
        QStringLiteral("SELECT d.ID, d.Name, d.FolderID, d.BasedOnTemplateID FROM Documents AS d INNER JOIN Folders "
                       "AS f ON d.FolderID = f.ID WHERE f.Name='Foods'"),
        DAOConst::dbOpenSnapshot);
    for (; !documents->IsEOF(); documents->MoveNext())
        rows.documents.push_back({documents->FieldValue(0).toInt(), documents->FieldValue(1).toString(),
                                  documents->FieldValue(2).toInt(), documents->FieldValue(3).toInt()});
    documents->CloseRS();
    const auto values = db.OpenRecordset(QStringLiteral("SELECT Id, Nutrient, Value FROM DocNutrients"),
                                         DAOConst::dbOpenSnapshot);
    for (; !values->IsEOF(); values->MoveNext())
        rows.values.push_back({values->FieldValue(0).toInt(), values->FieldValue(1).toInt(), values->FieldValue(2)});
    values->CloseRS();
    const auto measures = db.OpenRecordset(QStringLiteral("SELECT Id, Measure, EPWeight FROM DocMeasures"),
                                           DAOConst::dbOpenSnapshot);
    for (; !measures->IsEOF(); measures->MoveNext())
        rows.measures.push_back(
            {measures->FieldValue(0).toInt(), measures->FieldValue(1).toString(), measures->FieldValue(2).toDouble()});
    measures->CloseRS();
}

struct Setup {
    QString release;
    Rows rows;
};

Setup& TheSetup()
{
    static Setup setup = [] {
        Setup s;
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        s.release = UnpackRelease();
        if (s.release.isEmpty()) {
            std::fprintf(stderr, "the whole release is not in %s\n", kFullRelease.toLocal8Bit().constData());
            std::exit(1);
        }
        DBClass db;
        ImportInto(s.release, NewTarget("reference", 0), db);
        ReadStoredRows(*db.DB(), s.rows);
        db.CloseDB();
        return s;
    }();
    return setup;
}

double Import()
{
    Setup& setup = TheSetup();
    DBClass db;
    db.OpenDB2(NextTarget("import"));
    QElapsedTimer wall;
    wall.start();
    const double start = BenchSupport::Now();
    QStringList problems;
    auto rows = std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(setup.release, problems));
    BenchSupport::KeepRound("rows", BenchSupport::Now() - start);
    ImportUSDAStandardReferenceFrm window;
    window.ImportRelease(nullptr, db, rows);
    const double seconds = BenchSupport::Now() - start;
    BenchSupport::KeepRound("import wall", static_cast<double>(wall.nsecsElapsed()) / 1e9);
    db.CloseDB();
    return seconds;
}

// The plain parse: each file read whole, each line split at "^" and its
// numbers read with strtod; nothing is kept but a sum, so that the work is
// not optimised away.
double PlainParse()
{
    Setup& setup = TheSetup();
    const double start = BenchSupport::Now();
    double sum = 0;
    for (const char* name : {"NUTR_DEF.txt", "FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"}) {
        QFile file(setup.release + QLatin1Char('/') + QLatin1String(name));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const char* at = bytes.constData();
        const char* end = at + bytes.size();
        while (at < end) {
            const char* line = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
            if (!line)
                line = end;
            for (const char* field = at; field < line;) {
                const char* caret = static_cast<const char*>(std::memchr(field, '^', static_cast<size_t>(line - field)));
                if (!caret)
                    caret = line;
                if (*field != '~' && field < caret)
                    sum += std::strtod(field, nullptr);
                field = caret + 1;
            }
            at = line + 1;
        }
    }
    benchmark::DoNotOptimize(sum);
    return BenchSupport::Now() - start;
}

void Bind(sqlite3_stmt* stmt, int i, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, i, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

double RawSqlite()
{
    Setup& setup = TheSetup();
    const QString path = NextTarget("raw");
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    AccessFunctions::Register(db);
    const double start = BenchSupport::Now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, Icon, DocType, YieldType, "
                       "ServeType) VALUES (?, ?, ?, ?, 2, 1, 'Percent', 'NumServes')",
                       -1, &doc, nullptr);
    for (const Rows::Document& d : setup.rows.documents) {
        sqlite3_bind_int(doc, 1, d.id);
        Bind(doc, 2, d.name);
        sqlite3_bind_int(doc, 3, d.folder);
        sqlite3_bind_int(doc, 4, d.templateId);
        sqlite3_step(doc);
        sqlite3_reset(doc);
    }
    sqlite3_finalize(doc);
    sqlite3_stmt* value = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, ?)", -1, &value, nullptr);
    for (const Rows::Value& v : setup.rows.values) {
        sqlite3_bind_int(value, 1, v.food);
        sqlite3_bind_int(value, 2, v.nutrient);
        if (v.value.isNull())
            sqlite3_bind_null(value, 3);
        else
            sqlite3_bind_double(value, 3, v.value.toDouble());
        sqlite3_step(value);
        sqlite3_reset(value);
    }
    sqlite3_finalize(value);
    sqlite3_stmt* measure = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)", -1,
                       &measure, nullptr);
    for (const Rows::Measure& m : setup.rows.measures) {
        sqlite3_bind_int(measure, 1, m.food);
        Bind(measure, 2, m.name);
        sqlite3_bind_double(measure, 3, m.weight);
        sqlite3_step(measure);
        sqlite3_reset(measure);
    }
    sqlite3_finalize(measure);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RegisterRounds("release", {{"parse", PlainParse}, {"raw", RawSqlite}, {"import", Import}});
    BenchSupport::RunInApplication(argc, argv);
    BenchSupport::PrintProcessor();
    const auto& figures = BenchSupport::Figures();
    const auto median = [](const char* name) { return BenchSupport::Median(BenchSupport::Sides()[name].rounds); };
    std::printf("processor time, medians of the rounds: import %.2f s, raw SQLite %.2f s, plain text parse %.2f s; "
                "the release read into rows %.2f s (median)\n",
                median("import"), median("raw"), median("parse"), figures.count("rows") ? figures.at("rows") : 0.0);
    if (figures.count("import wall") && median("import") > 0)
        std::printf("import wall time: %.2f s (median), %.0f nutrient rows per processor second\n",
                    figures.at("import wall"), static_cast<double>(TheSetup().rows.values.size()) / median("import"));
    BenchSupport::PrintPairedRatio("import / raw SQLite", "import", "raw", BenchSupport::Bound::AtMost, 1.5);
    return 0;
}
