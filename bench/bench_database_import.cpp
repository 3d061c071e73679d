// The copy of documents from another food database: a source of 2,000
// documents in 20 folders with 100,000 food rows and 200,000 nutrient rows,
// every folder copied into an empty target through the import run (window
// not shown). Baseline: the same rows copied with the raw SQLite C API, a
// prepared SELECT on the source and one prepared INSERT per row in one
// transaction. Goal: the import within 3x of the baseline, the median of
// the rounds' paired ratios in processor time. The import also gives each
// document a free id and folder, maps the food keys, checks each row
// against the target's columns and goes through the access layer's
// recordsets: that costs about as much as the copy again; more than 3x
// would make an import of a large database a wait the user notices.

#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "nutrition/NutrientDefinitions.h"

#include "BenchDatabase.h"

#include <QDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kFolders = 20;
constexpr int kDocuments = 2000;
constexpr int kFoodRows = 100000;
constexpr int kNutrientRows = 200000;
constexpr int kFirstFolder = 100;
constexpr int kFirstDocument = 5000;

const QString& SourcePath()
{
    static const QString path = [] {
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        const QString p = BenchSupport::Folder().path() + QStringLiteral("/source/Source.kvb");
        auto db = BenchSupport::OpenStandardCopy(p);
        db->BeginTrans();
        for (int f = 0; f < kFolders; ++f)
            db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"),
                        QVariantList{kFirstFolder + f, QStringLiteral("Folder %1").arg(f)});
        for (int d = 0; d < kDocuments; ++d)
            db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) VALUES "
                                       "(?, ?, ?, 1, 1)"),
                        QVariantList{kFirstDocument + d, QStringLiteral("Dish %1").arg(d), kFirstFolder + d % kFolders});
        for (int r = 0; r < kFoodRows; ++r)
            db->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName, Qty) VALUES "
                                       "(?, ?, ?, 9, 'food', '1 cup')"),
                        QVariantList{kFirstDocument + r % kDocuments, r / kDocuments, r});
        for (int r = 0; r < kNutrientRows; ++r)
            db->Execute(QStringLiteral("INSERT INTO DocNutrients (ID, Nutrient, [Value]) VALUES (?, ?, ?)"),
                        QVariantList{kFirstDocument + r % kDocuments, r / kDocuments, (r % 997) / 10.0});
        db->CommitTrans();
        db->CloseDB();
        return p;
    }();
    return path;
}

// A new target of the standard template for one pass; the pass before's
// is removed.
QString NewTarget(const char* kind)
{
    static int run = 0;
    const QString folder = BenchSupport::Folder().path() + QStringLiteral("/%1-").arg(QLatin1String(kind));
    QDir(folder + QString::number(run)).removeRecursively();
    const QString path = folder + QString::number(++run) + QStringLiteral("/Foods.kvb");
    BenchSupport::OpenStandardCopy(path)->CloseDB();
    return path;
}

double Import()
{
    const QString source = SourcePath();
    const QString path = NewTarget("import");
    DBClass db;
    db.OpenDB2(path);
    const auto from = DAODBEngine::OpenDatabase(source, false, true);
    ImportIdList folders;
    for (int f = 0; f < kFolders; ++f)
        folders.Add(kFirstFolder + f, kFirstFolder + f);
    const double start = BenchSupport::Now();
    ImportFromKalorvaneDatabaseProgressDlg window;
    window.Import(nullptr, db, from, folders);
    const double seconds = BenchSupport::Now() - start;
    if (!window.Copied())
        BenchSupport::Fail("the import copied nothing");
    from->CloseDB();
    db.CloseDB();
    return seconds;
}

// Copies the rows of one table: every column by position.
void CopyTable(sqlite3* target, const char* select, const char* insert, int columns)
{
    sqlite3_stmt* in = nullptr;
    sqlite3_stmt* out = nullptr;
    sqlite3_prepare_v2(target, select, -1, &in, nullptr);
    sqlite3_prepare_v2(target, insert, -1, &out, nullptr);
    while (sqlite3_step(in) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(out, c + 1, sqlite3_column_value(in, c));
        sqlite3_step(out);
        sqlite3_reset(out);
    }
    sqlite3_finalize(in);
    sqlite3_finalize(out);
}

double RawSqlite()
{
    const QString source = SourcePath();
    const QString path = NewTarget("raw");
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    AccessFunctions::Register(db);
    const QByteArray attach = "ATTACH DATABASE '" + source.toUtf8() + "' AS src";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    const double start = BenchSupport::Now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    CopyTable(db, "SELECT ID, Name, FolderID, BasedOnTemplateID, DocType FROM src.Documents WHERE ID>=5000",
              "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) VALUES (?, ?, ?, ?, ?)", 5);
    CopyTable(db, "SELECT Id, SeqNo, FoodID, FoodDSID, FoodName, Qty FROM src.DocFoods",
              "INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName, Qty) VALUES (?, ?, ?, ?, ?, ?)", 6);
    CopyTable(db, "SELECT ID, Nutrient, Value FROM src.DocNutrients",
              "INSERT INTO DocNutrients (ID, Nutrient, Value) VALUES (?, ?, ?)", 3);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RegisterRounds("copy", {{"raw", RawSqlite}, {"import", Import}});
    BenchSupport::RunInApplication(argc, argv);
    constexpr int rows = kDocuments + kFoodRows + kNutrientRows;
    if (const double import = BenchSupport::Least("import"); import > 0)
        std::printf("import: %.2f s, %.0f rows per second (the least of its rounds)\n", import, rows / import);
    BenchSupport::PrintSides("import", "raw");
    BenchSupport::PrintPairedRatio("import / raw SQLite copy", "import", "raw", BenchSupport::Bound::AtMost, 3.0);
    BenchSupport::PrintProcessor();
    return 0;
}
