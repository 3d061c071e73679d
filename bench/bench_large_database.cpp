// The program on a food database at the scale of a national food table and
// a company's products, beside the same steps on the sample database:
// 100,091 foods (the sample's 101 foods copied 990 times under new ids,
// their names given a brand and a size, their values scaled by 0.85 to 1.15,
// their measures copied; two in five in a "Company products" folder) and
// 5,000 recipes of 5 to 20 items nesting four levels deep.
//
// Each database is tried in a fresh process of this program (five times,
// the least figure kept), as a user would after starting it:
//   start       processor time from the process's start until the main
//               window shows the database
//   list        the document list's first fill after that, all its rows
//               read and shown
//   names       the food names list the window builds once it has loaded
//   open        the first open of a 20-item recipe (of the top level on the
//               large database) in the main window, its analysis made
//   memory      the process's resident memory after that open
//   keystroke   the main window's document list filtered and filled for
//               "ch", "chi", "chicken" and "chicken breast", one after the
//               other (the worst of the four; the list's own wait after a
//               keystroke left out)
// The recipe's analysis is compared, value by value, with the analysis made
// after every record cache was read whole.
// Goals: keystroke within 30 ms and 3x the sample's; start within 1 s and 3x
// the sample's; the open within 300 ms with every value equal; memory after
// it under 300 MB.
//
// The large database is generated once into the benchmark's folder of the
// build (about 10 seconds; a sample database newer than it makes it again),
// and each run works on a copy of it.

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/RSCache.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/MainWin.h"
#include "shell/OpenSaveAsDialog.h"

#include "core/SettingsStore.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCopies = 990;
constexpr int kRecipes = 4995;  // and the sample's five
constexpr int kRuns = 5;
constexpr int32_t kCopyIdStep = 1000000;
constexpr int32_t kFirstRecipeId = 500000;
constexpr int32_t kFoodsFolder = 100;
constexpr int32_t kCompanyFolder = 110;
const char* const kKeystrokes[] = {"ch", "chi", "chicken", "chicken breast"};

QString BuildFolder() { return QCoreApplication::applicationDirPath(); }
QString SamplePath() { return BuildFolder() + QStringLiteral("/../Databases/Sample.kvb"); }
QString LargePath() { return BuildFolder() + QStringLiteral("/large-100k.kvb"); }

// ---- The generated database ----------------------------------------------------------------

void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "generation failed: %s\n%s\n", error ? error : "", sql.c_str());
        std::exit(2);
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "generation failed: %s\n%s\n", sqlite3_errmsg(db), sql.c_str());
        std::exit(2);
    }
    return stmt;
}

void Step(sqlite3* db, sqlite3_stmt* stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        std::fprintf(stderr, "generation failed: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    sqlite3_reset(stmt);
}

// The columns of a table, each as a select list names it, with the
// replacements given by name (case ignored).
std::string SelectList(sqlite3* db, const char* table, const std::map<std::string, std::string>& replaced)
{
    sqlite3_stmt* info = Prepare(db, std::string("PRAGMA table_info(") + table + ")");
    std::string list;
    while (sqlite3_step(info) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        const auto found = replaced.find(upper);
        list += list.empty() ? "" : ", ";
        list += found != replaced.end() ? found->second : "d.\"" + name + "\"";
    }
    sqlite3_finalize(info);
    return list;
}

struct Food {
    int32_t id;
    std::string name;
};

std::vector<Food> Foods(sqlite3* db)
{
    std::vector<Food> foods;
    sqlite3_stmt* select = Prepare(db, "SELECT ID, Name FROM Documents WHERE FolderID IN (100, 110) ORDER BY ID");
    while (sqlite3_step(select) == SQLITE_ROW)
        foods.push_back({sqlite3_column_int(select, 0), reinterpret_cast<const char*>(sqlite3_column_text(select, 1))});
    sqlite3_finalize(select);
    return foods;
}

// The recipes: level 0 of foods alone, each level above of foods and one
// to three recipes of the level below. Returns the id of the last 20-item
// recipe of the top level.
int32_t AddRecipes(sqlite3* db)
{
    const std::vector<Food> foods = Foods(db);
    const std::string documentColumns = SelectList(db, "Documents", {{"ID", "?1"}, {"NAME", "?2"}});
    sqlite3_stmt* recipe =
        Prepare(db, "INSERT INTO Documents SELECT " + documentColumns + " FROM Documents d WHERE d.ID = 100001");
    sqlite3_stmt* item =
        Prepare(db, "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (?1, ?2, ?3, ?4, ?5)");
    static const char* const dishes[] = {"bake", "soup", "salad", "stew", "pie", "curry", "roll", "bowl"};
    std::mt19937 random(20261228);
    std::vector<std::vector<Food>> levels(4);
    int32_t chosen = 0;
    for (int r = 0; r < kRecipes; ++r) {
        const int level = r % 4;
        const int items = 5 + (r / 4 * 7) % 16;
        const int32_t id = kFirstRecipeId + r;
        const Food& main = foods[random() % foods.size()];
        const std::string name = main.name.substr(0, main.name.find(',')) + " " + dishes[r % 8] + " " +
                                 std::to_string(r + 1);
        sqlite3_bind_int(recipe, 1, id);
        sqlite3_bind_text(recipe, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        Step(db, recipe);
        const int nested = level == 0 || levels[size_t(level - 1)].empty() ? 0 : 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < items; ++i) {
            const std::vector<Food>& below = levels[size_t(std::max(level - 1, 0))];
            const Food& ingredient = i < nested ? below[random() % below.size()] : foods[random() % foods.size()];
            const std::string qty = std::to_string(10 + random() % 290) + " g";
            sqlite3_bind_int(item, 1, id);
            sqlite3_bind_int(item, 2, i + 1);
            sqlite3_bind_text(item, 3, ingredient.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(item, 4, qty.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(item, 5, ingredient.id);
            Step(db, item);
        }
        levels[size_t(level)].push_back({id, name});
        if (level == 3 && items == 20)
            chosen = id;
    }
    sqlite3_finalize(recipe);
    sqlite3_finalize(item);
    return chosen;
}

bool Generate()
{
    const QString sample = SamplePath();
    const QString large = LargePath();
    if (QFileInfo::exists(large) && QFileInfo(large).lastModified() >= QFileInfo(sample).lastModified())
        return true;
    const double start = BenchSupport::Now();
    const QString working = large + QStringLiteral(".part");
    QFile::remove(working);
    if (!QFile::copy(sample, working)) {
        std::fprintf(stderr, "no sample database at %s\n", qPrintable(sample));
        return false;
    }
    QFile(working).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(working.toUtf8().constData(), &db);
    Exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144; BEGIN");
    Exec(db, "INSERT INTO Folders (ID, Name) VALUES (110, 'Company products')");
    Exec(db, "CREATE TEMP TABLE Copies (K INTEGER PRIMARY KEY, Factor REAL, Brand TEXT, Size TEXT, Folder INTEGER)");
    static const char* const brands[] = {"Acme", "Brindle", "Corvo", "Dunmore", "Elkin", "Farrow", "Gantry",
                                         "Holt", "Ivel", "Juno", "Kestrel"};
    static const char* const sizes[] = {"0.75 kg", "250 g", "500 g", "1 kg", "2 kg", "375 ml", "1 L", "150 g", "12 pack"};
    sqlite3_stmt* copy = Prepare(db, "INSERT INTO Copies VALUES (?, ?, ?, ?, ?)");
    for (int k = 1; k <= kCopies; ++k) {
        sqlite3_bind_int(copy, 1, k);
        sqlite3_bind_double(copy, 2, 0.85 + 0.30 * ((k * 7919) % 1000) / 999.0);
        sqlite3_bind_text(copy, 3, brands[k % 11], -1, SQLITE_STATIC);
        sqlite3_bind_text(copy, 4, sizes[(k / 11) % 9], -1, SQLITE_STATIC);
        sqlite3_bind_int(copy, 5, k % 5 < 2 ? kCompanyFolder : kFoodsFolder);
        Step(db, copy);
    }
    sqlite3_finalize(copy);
    const std::string newId = std::to_string(kCopyIdStep) + " * c.K + ";
    const std::string sampleFoods = "(SELECT ID FROM Documents WHERE FolderID = 100)";
    Exec(db, "INSERT INTO DocNutrients SELECT " + newId + "d.Id, d.Nutrient, d.Value * c.Factor, d.Status, d.Note "
             "FROM Copies c, DocNutrients d WHERE d.Id IN " + sampleFoods + " ORDER BY c.K, d.Id, d.Nutrient");
    Exec(db, "INSERT INTO DocMeasures SELECT " + newId + "d.Id, d.Measure, d.EPWeight, d.Description "
             "FROM Copies c, DocMeasures d WHERE d.Id IN " + sampleFoods + " ORDER BY c.K, d.Id");
    Exec(db, "INSERT INTO Documents SELECT " +
                 SelectList(db, "Documents",
                            {{"ID", newId + "d.ID"},
                             {"NAME", "substr(d.Name || ',' || c.Brand || ',' || c.Size, 1, 100)"},
                             {"FOLDERID", "c.Folder"}}) +
                 " FROM Copies c, Documents d WHERE d.FolderID = 100 ORDER BY c.K, d.ID");
    const int32_t chosen = AddRecipes(db);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    QFile::remove(large);
    QFile::rename(working, large);
    QFile marker(large + QStringLiteral(".recipe"));
    if (marker.open(QIODevice::WriteOnly))
        marker.write(QByteArray::number(chosen));
    std::printf("generated %s in %.1f s of processor time\n", qPrintable(QFileInfo(large).fileName()),
                BenchSupport::Now() - start);
    return true;
}

int32_t ChosenRecipe(bool large)
{
    if (!large)
        return 100001;  // Apple pie
    QFile marker(LargePath() + QStringLiteral(".recipe"));
    return marker.open(QIODevice::ReadOnly) ? marker.readAll().toInt() : 0;
}

// ---- One run, in a process of its own -------------------------------------------------------

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Runs the steps on the database at path, printing "figure value" lines and
// writing the recipe's values to valuesPath.
int RunChild(const QString& path, int32_t recipe, const QString& valuesPath, bool wholeCaches)
{
    // Settings of the run's own, beside its copy of the database.
    const QString folder = QFileInfo(path).absolutePath();
    SettingsStore::SetFilePath(SettingsStore::Scope::User, folder + QStringLiteral("/user.ini"));
    SettingsStore::SetFilePath(SettingsStore::Scope::Machine, folder + QStringLiteral("/machine.ini"));
    BenchSupport::PrintedMessages messages;
    MessageService::SetInstance(&messages);
    QDir().mkpath(GlobalX::GetDataFolder());
    NutrientDefinitions::SetPath(BuildFolder() + QStringLiteral("/../nutrients.mdb"));
    OpenSaveAsDialog::Register();
    AppEvents::Instance();
    Server::Instance();
    auto window = std::make_unique<MainWin>();
    window->Init(path);
    if (window->DB()->iserror()) {
        std::fprintf(stderr, "the database did not open\n");
        return 2;
    }
    window->show();
    QCoreApplication::processEvents();
    std::printf("start %.6f\n", BenchSupport::Now());
    // The document list fills in the moments after the window shows.
    DocumentsView& list = *window->NavigationPane()->Documents();
    double started = BenchSupport::Now();
    if (list.IsRefreshScheduled())
        list.Timer_Timer();
    while (list.IsLoading())
        list.LoadDocListTimer_Timer();
    std::printf("list %.6f\n", BenchSupport::Now() - started);
    // The food names list the window builds once it has finished loading,
    // before the open (whose figure it would otherwise join).
    started = BenchSupport::Now();
    bool refreshed = false;
    window->DB()->DBClass()->RefreshFoodNamesList(false, refreshed);
    std::printf("names %.6f\n", BenchSupport::Now() - started);
    Settle();

    if (wholeCaches) {
        DBClass& db = *window->DB()->DBClass();
        for (RSCache* cache : {&db.NutrientOverridesCacheRS(), &db.FoodsCacheRS(), &db.DocumentsCacheRS(),
                               &db.OverrideMappingsCacheRS(), &db.MeasuresCacheRS()})
            cache->Count();
    }
    started = BenchSupport::Now();
    bool success = false;
    window->OpenDocument(recipe, success);
    Settle();
    const double opened = BenchSupport::Now() - started;
    if (!success || !window->DocWindow()) {
        std::fprintf(stderr, "the recipe did not open\n");
        return 2;
    }
    std::printf("open %.6f\n", opened);
    std::printf("memory %.1f\n", ResidentMegabytes());
    {
        const auto totals = window->DocWindow()->GetTotalsComposition();
        QFile values(valuesPath);
        if (totals && values.open(QIODevice::WriteOnly))
            for (int32_t n = 0; n <= Composition::kUpperBound; ++n)
                values.write(QByteArray::number(totals->nutrient(n), 'g', 9) + '\n');
    }

    double worst = 0.0;
    int keystroke = 0;
    for (const char* text : kKeystrokes) {
        started = BenchSupport::Now();
        list.SetFilter(QString::fromLatin1(text));
        list.Timer_Timer();
        while (list.IsLoading())
            list.LoadDocListTimer_Timer();
        const double took = BenchSupport::Now() - started;
        worst = std::max(worst, took);
        std::printf("keystroke%d %.6f\n", keystroke, took);
        std::printf("shown%d %d\n", keystroke++, list.Count());
    }
    std::printf("keystroke %.6f\n", worst);
    std::printf("shown %d\n", list.Count());
    window.reset();
    MessageService::SetInstance(nullptr);
    return 0;
}

// ---- The runs, side by side ------------------------------------------------------------------

struct Figures {
    std::map<std::string, double> least;
    QList<QByteArray> values;
    bool ok = true;
};

void RunOnce(const QString& database, int32_t recipe, bool wholeCaches, Figures& figures)
{
    QTemporaryDir folder;
    const QString copy = folder.path() + QStringLiteral("/") + QFileInfo(database).fileName();
    QFile::copy(database, copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString valuesPath = folder.path() + QStringLiteral("/values.txt");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--child"), copy, QString::number(recipe), valuesPath};
    if (wholeCaches)
        arguments << QStringLiteral("--whole-caches");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    if (child.exitCode() != 0) {
        figures.ok = false;
        return;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const std::string name = parts[0].toStdString();
        const double value = parts[1].toDouble();
        if (!figures.least.count(name) || value < figures.least[name])
            figures.least[name] = value;
    }
    QFile values(valuesPath);
    if (values.open(QIODevice::ReadOnly))
        figures.values = values.readAll().split('\n');
}

int RunAll()
{
    BenchSupport::PrintProcessor();
    if (!Generate())
        return 2;
    Figures sample, large, reference;
    for (int run = 0; run < kRuns; ++run) {
        RunOnce(SamplePath(), ChosenRecipe(false), false, sample);
        RunOnce(LargePath(), ChosenRecipe(true), false, large);
    }
    RunOnce(LargePath(), ChosenRecipe(true), true, reference);
    if (!sample.ok || !large.ok || !reference.ok) {
        std::printf("a run failed\n");
        return 1;
    }
    std::printf("%-12s %12s %14s\n", "figure", "sample", "100,000 foods");
    const auto row = [&](const char* name, double scale, const char* unit) {
        std::printf("%-12s %9.1f %s %11.1f %s\n", name, sample.least[name] * scale, unit, large.least[name] * scale,
                    unit);
    };
    row("start", 1e3, "ms");
    row("list", 1e3, "ms");
    row("names", 1e3, "ms");
    row("open", 1e3, "ms");
    row("keystroke", 1e3, "ms");
    row("memory", 1.0, "MB");
    for (int i = 0; i < static_cast<int>(std::size(kKeystrokes)); ++i) {
        const std::string name = "keystroke" + std::to_string(i);
        const std::string shown = "shown" + std::to_string(i);
        std::printf("  \"%s\": %.1f ms (%.0f rows) / %.1f ms (%.0f rows)\n", kKeystrokes[i], sample.least[name] * 1e3,
                    sample.least[shown], large.least[name] * 1e3, large.least[shown]);
    }
    std::printf("rows shown after the last keystroke: %.0f / %.0f\n", sample.least["shown"], large.least["shown"]);
    const auto goal = [&](const char* what, double ours, double limit, double sampleFigure, double times) {
        const bool ok = ours <= limit && (sampleFigure <= 0 || ours <= times * sampleFigure);
        std::printf("%s: %.1f (goal: at most %.0f%s) %s\n", what, ours, limit,
                    times > 0 ? qPrintable(QStringLiteral(" and %1x the sample's").arg(times)) : "",
                    ok ? "OK" : "OVER");
    };
    goal("keystroke, ms", large.least["keystroke"] * 1e3, 30, sample.least["keystroke"] * 1e3, 3);
    goal("start, ms", large.least["start"] * 1e3, 1000, sample.least["start"] * 1e3, 3);
    goal("first open, ms", large.least["open"] * 1e3, 300, -1, 0);
    goal("memory after the open, MB", large.least["memory"], 300, -1, 0);
    const bool equal = !large.values.empty() && large.values == reference.values;
    std::printf("the recipe's %lld values equal those made from whole caches: %s\n",
                static_cast<long long>(large.values.size()), equal ? "yes" : "NO");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 5 && arguments[1] == QLatin1String("--child"))
        return RunChild(arguments[2], arguments[3].toInt(), arguments[4],
                        arguments.contains(QStringLiteral("--whole-caches")));
    return RunAll();
}
