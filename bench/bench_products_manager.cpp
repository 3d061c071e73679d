// The products manager over a project of 50,000 products with 10 NIP rows
// each: the NIP value clean-up and the score update. Each baseline reads
// the same rows and writes the same fields through the raw SQLite API, in
// the same batches of 1000 rows, without parsing or scoring. Goal: each
// operation within 3x its baseline, the median of the rounds' paired ratios
// in processor time. The clean-up parses each NIP value's text (numbers,
// units, "<" and trace words) and the update scores each product from its
// values, through the access layer's recordsets: twice the rows' own cost
// at most, since the manager runs them over the whole project while the
// workstation waits.

#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "db/MyDatabase.h"
#include "imaging/ProductsManager.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one filled project file and times two passes of the manager over it, each against a raw
// SQLite loop that reads and writes the same rows. The project is made on first use and shared by
// the timed functions, so what one side writes stays in the file for the next. Each timed function
// gets the project before it starts its clock, which keeps the filling out of the figures. After
// the runs, main closes the database and drops the project, then prints each pair's ratio.
constexpr int kProducts = 50000;
// Product i goes to group 1 + i % 40, so each group gets 1250 of the 50,000 products.
constexpr int kGroups = 40;
constexpr int kBatch = 1000;

// Ten keyed rows per product: the nutrients the scores read and one they do not.
struct Keyed {
    int nutrient;
    const char* text;
};
// Nutrient 5 is the one the list in kReadSql leaves out. The filling loop runs to a fixed 10, so a
// row added or removed here needs that bound changed too.
constexpr Keyed kPanel[] = {{112, "1500kJ"}, {3, "8.2g"},  {4, "12.5"}, {8, "<2 g"},   {110, "45"},
                            {27, "350mg"},   {18, "0.4 g"}, {26, "trace"}, {22, "120 mg"}, {5, "max 3.1g"}};

// Answers 1 at once instead of waiting for a person, so a message can't hold up a timed run.
class PrintedMessages : public MessageService {
public:
    int Show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return 1;
    }
    void ShowSelfClosing(const MessageRequest& request, int) override { Show(request); }
};

// A failure is printed and the program goes on. sqlite3_exec stops at the first statement that
// fails, so the later ones in the same string are not run. The error text is allocated by SQLite
// and has to go back through sqlite3_free.
void Run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        sqlite3_free(error);
    }
}

// Members are destroyed in reverse order, so db lets go of the file before folder removes the
// directory that holds it.
struct Project {
    QTemporaryDir folder;
    QString path;
    std::shared_ptr<MyDatabase> db;
    // Stays false when the sample can't be copied or the database doesn't open.
    bool ready = false;
};

// Hands out the holder itself, not the project, so that main can test it without making a project
// and can destroy it at a chosen moment.
std::unique_ptr<Project>& Made()
{
    static std::unique_ptr<Project> project;
    return project;
}

// The sample project the build writes, emptied and filled with the products.
Project& TheProject()
{
    // A project that failed to become ready is returned as well, so the copy is tried only once.
    if (Made())
        return *Made();
    Made() = std::make_unique<Project>();
    Project& p = *Made();
    {
        p.path = p.folder.path() + QStringLiteral("/ProductImages.MDB");
        // Relative to the executable's folder, so the working directory of the run doesn't matter.
        const QString sample = QCoreApplication::applicationDirPath() + QStringLiteral("/../Imaging/ProductImages.MDB");
        if (!QFile::copy(sample, p.path)) {
            std::fprintf(stderr, "no sample project at %s\n", qPrintable(sample));
            return p;
        }
        // QFile::copy carries the source's permissions over, and a read-only sample would give a
        // copy that can't be written.
        QFile(p.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* raw = nullptr;
        sqlite3_open(p.path.toUtf8().constData(), &raw);
        // The BEGIN puts the 550,040 inserts that follow into one transaction; without it each
        // would commit on its own.
        Run(raw, "DELETE FROM Products; DELETE FROM ProductNIPs; DELETE FROM FoodGroups; BEGIN");
        sqlite3_stmt* group = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO FoodGroups (ID, Country, FoodGroupCode, NutrientProfileCategory, VPoints, "
                           "IsDrink, IsAddedSugar) VALUES (?1, 'AU', ?2, ?3, ?4, ?5, -1)",
                           -1, &group, nullptr);
        for (int g = 1; g <= kGroups; ++g) {
            // Every tenth group gets the other prefix: group 10 has code "050110", group 11 has
            // "1011".
            const std::string code = (g % 10 == 0 ? "0501" : "10") + std::to_string(g);
            sqlite3_bind_int(group, 1, g);
            // The string dies at the end of each turn while the binding outlives sqlite3_reset, so
            // SQLite is told to take its own copy.
            sqlite3_bind_text(group, 2, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(group, 3, 1 + g % 3);
            sqlite3_bind_int(group, 4, g % 8);
            // True is stored as -1, the form the queries in kReadSql compare with.
            sqlite3_bind_int(group, 5, g % 7 == 0 ? -1 : 0);
            sqlite3_step(group);
            sqlite3_reset(group);
        }
        sqlite3_finalize(group);
        sqlite3_stmt* product = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO Products (Id, Country, FoodGroupId, Status, IsConcentrate, ProductName, Fibre, "
                           "Calcium) VALUES (?1, 'AU', ?2, ?3, ?4, 'Product', ?5, ?6)",
                           -1, &product, nullptr);
        sqlite3_stmt* nip = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, "
                           "Unit, Note) VALUES (?1, ?2, ?3, 'Nutrient', ?4, 'g', 'keyed')",
                           -1, &nip, nullptr);
        for (int i = 1; i <= kProducts; ++i) {
            sqlite3_bind_int(product, 1, i);
            // Product 39 falls in group 40 and product 40 in group 1, so the ids stay within 1 to
            // 40.
            sqlite3_bind_int(product, 2, 1 + i % kGroups);
            // Status 3, which the averages in kReadSql ask for, falls to every third product: 2,
            // 5, 8 and so on.
            sqlite3_bind_int(product, 3, 1 + i % 3);
            sqlite3_bind_int(product, 4, i % 11 == 0 ? -1 : 0);
            // Gives 0 to 8, below the limit of 100 in the fibre averages, so as filled no product
            // is dropped by that test.
            sqlite3_bind_double(product, 5, i % 9);
            sqlite3_bind_double(product, 6, 100 + i % 400);
            sqlite3_step(product);
            sqlite3_reset(product);
            for (int n = 0; n < 10; ++n) {
                sqlite3_bind_int(nip, 1, i);
                sqlite3_bind_int(nip, 2, n);
                sqlite3_bind_int(nip, 3, kPanel[n].nutrient);
                // The panel's texts are literals that live as long as the program, so no copy is
                // needed.
                sqlite3_bind_text(nip, 4, kPanel[n].text, -1, SQLITE_STATIC);
                sqlite3_step(nip);
                sqlite3_reset(nip);
            }
        }
        sqlite3_finalize(product);
        sqlite3_finalize(nip);
        Run(raw, "COMMIT");
        // The rows are committed and this connection is closed before the access layer opens the
        // file.
        sqlite3_close(raw);
        p.db = DAODBEngine::OpenDatabase(p.path, false, false, false, true, false);
        p.ready = p.db != nullptr;
    }
    return p;
}

Project& ReadyProject()
{
    Project& project = TheProject();
    if (!project.ready)
        BenchSupport::Fail("no project");
    return project;
}

// The manager's construction and Init count as part of the measured time.
double CleanUp()
{
    Project& project = ReadyProject();
    const double start = BenchSupport::Now();
    ProductsManager manager;
    manager.Init(project.db);
    manager.UpdateProductsDatabase();
    return BenchSupport::Now() - start;
}

double Scores()
{
    Project& project = ReadyProject();
    // The scores read the cleaned values.
    static const bool cleaned = [&project] {
        ProductsManager manager;
        manager.Init(project.db);
        manager.UpdateProductsDatabase();
        return true;
    }();
    benchmark::DoNotOptimize(cleaned);
    const double start = BenchSupport::Now();
    ProductsManager manager;
    manager.Init(project.db);
    manager.UpdateProductsShelfscanData();
    return BenchSupport::Now() - start;
}

// Commits and begins again after every batch of rows, as the manager does.
class RawBatches {
public:
    explicit RawBatches(sqlite3* db) : m_db(db) { Run(m_db, "BEGIN"); }
    void RowDone()
    {
        // The count rises before the test, so the 1000th row closes the first batch. With 500,000
        // rows the last row also ends a batch, and the destructor then commits an empty
        // transaction.
        if (++m_rows % kBatch == 0)
            Run(m_db, "COMMIT; BEGIN");
    }
    // Commits the rows of an unfinished batch. The object must go out of scope before its
    // connection is closed, hence the inner blocks in the callers.
    ~RawBatches() { Run(m_db, "COMMIT"); }

private:
    sqlite3* m_db;
    int m_rows = 0;
};

double RawCleanUp()
{
    Project& project = ReadyProject();
    sqlite3* db = nullptr;
    sqlite3_open(project.path.toUtf8().constData(), &db);
    // Opening and closing the connection stay outside the clock; preparing and finalizing the
    // statements are inside.
    const double start = BenchSupport::Now();
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, NutrientValue, KalorvaneNutrientID FROM ProductNIPs", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE ProductNIPs SET \"Value\" = ?1, Note = NULL, Unit = NULL, Flag = ?2 WHERE rowid = ?3",
                       -1, &write, nullptr);
    int64_t bytes = 0;
    {
        RawBatches batches(db);
        // The scan stays open while its rows are updated and batches committed, which SQLite
        // allows on one connection. The update leaves rowid alone, so a row keeps its place in the
        // scan.
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Summed only so that both columns are really fetched; DoNotOptimize below keeps the
            // total alive.
            bytes += sqlite3_column_bytes(read, 1) + sqlite3_column_int(read, 2);
            // A constant takes the place of a parsed value, so the baseline pays for the write and
            // not for the parsing.
            sqlite3_bind_double(write, 1, 1.0);
            sqlite3_bind_int(write, 2, 0);
            sqlite3_bind_int64(write, 3, sqlite3_column_int64(read, 0));
            sqlite3_step(write);
            sqlite3_reset(write);
            batches.RowDone();
        }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    benchmark::DoNotOptimize(bytes);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(db);
    return seconds;
}

// The product fields the score update writes, but the eight flags; each
// product is written by its key, as the update writes it.
constexpr const char* kWrittenFields[] = {
    "IsDrink", "IsAddedSugar", "FSANZCategoryCode", "NutrientProfileScore", "BackgroundColour", "BaselinePoints",
    "VPoints", "Energy", "Protein", "Fat", "SaturatedFat", "Carbohydrate", "Sugars", "Sodium", "Fibre", "Calcium",
    "Salt", "Rank", "Overall", "FatTL", "SatFatTL", "SugarsTL", "SodiumTL"};
constexpr const char* kWrittenFlags[] = {"EnergyLT", "ProteinLT", "FatLT", "SatFatLT",
                                         "CarbohydrateLT", "SugarsLT", "SodiumLT", "CalciumLT"};

// What the score update reads before its products: the food groups'
// averages, the food groups and the NIP rows of the nutrients it takes.
constexpr const char* kReadSql[] = {
    "SELECT FoodGroups.ID, avg(Products.Calcium) FROM FoodGroups JOIN Products ON FoodGroups.ID = Products.FoodGroupId "
    "WHERE Products.Status = 3 GROUP BY FoodGroups.ID",
    "SELECT FoodGroups.ID, avg(Products.Fibre) FROM FoodGroups JOIN Products ON FoodGroups.ID = Products.FoodGroupId "
    "WHERE Products.Status = 3 AND Products.IsConcentrate = 0 AND Products.Fibre < 100 GROUP BY FoodGroups.ID",
    "SELECT FoodGroups.ID, avg(Products.Fibre) FROM FoodGroups JOIN Products ON FoodGroups.ID = Products.FoodGroupId "
    "WHERE Products.Status = 3 AND Products.IsConcentrate = -1 AND Products.Fibre < 100 GROUP BY FoodGroups.ID",
    "SELECT ID, IsDrink, IsAddedSugar, NutrientProfileCategory FROM FoodGroups",
    "SELECT ProductId, KalorvaneNutrientID, \"Value\", Flag FROM ProductNIPs WHERE (KalorvaneNutrientID IN "
    "(112, 3, 4, 8, 110, 27, 18, 26, 22) OR KalorvaneNutrientID < 0) AND NOT \"Value\" IS NULL AND NOT ProductId IS NULL",
};

double RawScores()
{
    Project& project = ReadyProject();
    std::string update = "UPDATE Products SET ";
    // Counts the placeholders and also decides the comma. After 23 fields and 8 flags it is 31,
    // and the key becomes ?32.
    int parameter = 0;
    for (const char* field : kWrittenFields) {
        // The number is appended in a statement of its own, so the comma test sees the count
        // before it rises: "IsDrink" = ?1 comes without a comma, the next field with one.
        update += std::string(parameter ? ", " : "") + "\"" + field + "\" = ?";
        update += std::to_string(++parameter);
    }
    for (const char* field : kWrittenFlags)
        update += std::string(", \"") + field + "\" = ?" + std::to_string(++parameter);
    update += " WHERE Id = ?" + std::to_string(++parameter);
    sqlite3* db = nullptr;
    sqlite3_open(project.path.toUtf8().constData(), &db);
    const double start = BenchSupport::Now();
    double sum = 0;
    for (const char* sql : kReadSql) {
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &read, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(read); ++i)
                sum += sqlite3_column_double(read, i);
        sqlite3_finalize(read);
    }
    sqlite3_stmt* products = nullptr;
    sqlite3_stmt* write = nullptr;
    // Id is selected twice: column 0 supplies the key for the write, column 1 is read as an
    // ordinary field.
    sqlite3_prepare_v2(db, "SELECT Id, Id, FoodGroupId, IsConcentrate FROM Products", -1, &products, nullptr);
    sqlite3_prepare_v2(db, update.c_str(), -1, &write, nullptr);
    {
        RawBatches batches(db);
        while (sqlite3_step(products) == SQLITE_ROW) {
            sum += sqlite3_column_int(products, 1) + sqlite3_column_int(products, 2) + sqlite3_column_int(products, 3);
            // Stops short of the last placeholder, which is the key and is bound on its own below.
            for (int i = 1; i < parameter; ++i)
                sqlite3_bind_int(write, i, 1);
            sqlite3_bind_int64(write, parameter, sqlite3_column_int64(products, 0));
            sqlite3_step(write);
            sqlite3_reset(write);
            batches.RowDone();
        }
    }
    sqlite3_finalize(products);
    sqlite3_finalize(write);
    benchmark::DoNotOptimize(sum);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(db);
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before the project is made, since applicationDirPath needs the application
    // object.
    QCoreApplication app(argc, argv);
    PrintedMessages messages;
    MessageService::SetInstance(&messages);
    // The printing calls at the end look the sides up by these names, so both places must spell
    // them alike.
    BenchSupport::RegisterRounds("clean-up", {{"raw clean-up", RawCleanUp}, {"clean-up", CleanUp}});
    BenchSupport::RegisterRounds("scores", {{"raw scores", RawScores}, {"scores", Scores}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed before the program's own statics (the trace) go.
    if (Made() && Made()->db)
        Made()->db->CloseDB();
    // Also deletes the temporary folder. If the chosen benchmarks never made a project, the holder
    // is empty and this does nothing.
    Made().reset();
    using BenchSupport::Bound;
    BenchSupport::PrintSides("clean-up", "raw clean-up");
    BenchSupport::PrintPairedRatio("clean-up / raw clean-up", "clean-up", "raw clean-up", Bound::AtMost, 3.0);
    BenchSupport::PrintSides("scores", "raw scores");
    BenchSupport::PrintPairedRatio("scores / raw scores", "scores", "raw scores", Bound::AtMost, 3.0);
    BenchSupport::PrintProcessor();
    return 0;
}
