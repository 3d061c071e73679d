// The imaging workstation's product list over a project of 50,000 products
// in two countries: a reload with the default filters (the country's pending
// products in name order) and one with a find text. A reload builds the
// statement, runs it through the access layer, reads every row at once and
// binds the list's model to them. The baseline runs the same statement
// through the raw SQLite API (on a connection with the same functions) and
// reads the same two columns. Goal: each reload within 2x its baseline, the
// median of the rounds' paired ratios in processor time. A reload also
// translates the statement, reads its rows into variants through the
// access layer and hands them to the list's model; the list reloads at
// each change of a filter or of the find text, over a project of tens of
// thousands of products.

#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/ProductListModel.h"
#include "imaging/ProductListQuery.h"

#include <QDir>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kProducts = 50000;
const char* const kFindTexts[] = {"", "bread roll"};
const char* const kWords[] = {"bread", "milk", "cheese", "roll", "apple", "juice", "biscuit", "yoghurt",
                              "tart", "lemon", "crisp", "muesli", "soup", "honey", "rice", "pasta"};

struct Project {
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<MyDatabase> db;
};

Project& TheProject()
{
    static Project project = [] {
        Project p;
        p.path = p.folder.path() + QStringLiteral("/ProductImages.MDB");
        DAODBEngine::CreateDatabase(p.path);
        p.db = DAODBEngine::OpenDatabase(p.path, false, false, false, true, false);
        p.db->Execute(QStringLiteral(
            "CREATE TABLE Products (Id COUNTER NOT NULL, GTIN DOUBLE, Country TEXT(10), FoodGroupId LONG, "
            "Status LONG, ProductName TEXT(255), IsPublished BIT, NumPhotos LONG, DateLatestPhoto DATETIME, "
            "DateLastStatusChange DATETIME, CONSTRAINT PrimaryKey PRIMARY KEY (Id))"));
        p.db->Execute(QStringLiteral("CREATE INDEX ProductsCountryName ON Products (Country, ProductName)"));
        p.db->BeginTrans();
        for (int i = 1; i <= kProducts; ++i) {
            const QString name = QStringLiteral("%1 %2 %3 %4")
                                     .arg(QString::fromLatin1(kWords[i % 16]), QString::fromLatin1(kWords[(i / 16) % 16]),
                                          QString::fromLatin1(kWords[(i / 256) % 16]))
                                     .arg(i);
            p.db->Execute(QStringLiteral("INSERT INTO Products (GTIN, Country, Status, ProductName, NumPhotos) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {9300000000000.0 + i, i % 2 ? QStringLiteral("AU") : QStringLiteral("NZ"), 1 + i % 3, name,
                           i % 5});
        }
        p.db->CommitTrans();
        return p;
    }();
    return project;
}

ProductListQuery::Statement Statement(int64_t text)
{
    ProductListQuery::Filters filters;
    filters.status = 1;
    filters.findText = QString::fromLatin1(kFindTexts[text]);
    return ProductListQuery::Filtered(filters, QStringLiteral("AU"));
}

std::string Figure(const char* kind, int64_t text) { return std::string(kind) + "_" + std::to_string(text); }

double Reload(int64_t text)
{
    Project& project = TheProject();
    ProductListModel list;
    const double start = BenchSupport::Now();
    const ProductListQuery::Statement statement = Statement(text);
    const std::shared_ptr<MyRecordset> rs =
        project.db->OpenRecordset(statement.sql, DAOConst::dbOpenSnapshot, false, statement.values);
    list.Bind(rs->IsEOF() ? QList<QVariantList>() : rs->GetRows(-1));
    rs->CloseRS();
    benchmark::DoNotOptimize(list.RowCount());
    return BenchSupport::Now() - start;
}

double RawSqlite(int64_t text)
{
    Project& project = TheProject();
    sqlite3* db = nullptr;
    sqlite3_open_v2(project.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    AccessFunctions::Register(db);
    const ProductListQuery::Statement statement = Statement(text);
    const QByteArray sql = DAODBEngine::TranslateSQL(statement.sql).toUtf8();
    const double start = BenchSupport::Now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    for (int i = 0; i < statement.values.size(); ++i) {
        const QVariant& value = statement.values[i];
        if (value.typeId() == QMetaType::QString) {
            const QByteArray bytes = value.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        }
    }
    int64_t rows = 0;
    int64_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        rows += sqlite3_column_int64(stmt, 0) > 0;
        bytes += sqlite3_column_bytes(stmt, 1) + (sqlite3_column_text(stmt, 1) != nullptr);
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(bytes);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int64_t text = 0; text < 2; ++text)
        BenchSupport::RegisterRounds("reload " + std::to_string(text),
                                     {{Figure("raw", text), [text] { return RawSqlite(text); }},
                                      {Figure("reload", text), [text] { return Reload(text); }}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int64_t text = 0; text < 2; ++text) {
        BenchSupport::PrintSides(Figure("reload", text), Figure("raw", text));
        BenchSupport::PrintPairedRatio("find text \"" + std::string(kFindTexts[text]) + "\": reload / raw SQLite",
                                       Figure("reload", text), Figure("raw", text), BenchSupport::Bound::AtMost, 2.0);
    }
    BenchSupport::PrintProcessor();
    return 0;
}
