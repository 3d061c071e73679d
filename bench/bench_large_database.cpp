// The program on a food database at the scale of a national food table and
// a company's products, beside the same steps on the sample database:
// 107,028 foods (the sample's 108 foods copied 990 times under new ids,
// their names given a brand and a size, their values scaled by 0.85 to 1.15,
// their measures copied; two in five in a "Company products" folder) and
// 5,000 recipes of 5 to 20 items nesting four levels deep, one food in every
// fifth of them.
//
// Each database is tried in a fresh process of this program (five rounds,
// or --benchmark_repetitions=N, each figure the median of its runs), driven through its
// real main window and event loop, timing what the user waits for:
//   start       from the process's start to the document list as the
//               screen shows it: the first paint from which every later
//               one drew the same rows at the same places (the window left
//               to settle until the list has not painted for 300 ms)
//   first key   a key of the search pressed once the list shows its rows,
//               from the key to the list repainted with the rows it lets
//               through
//   names       from the list's first paint to the food names list built
//   open        the first open of a 20-item recipe (of the top level on the
//               large database) in the main window, its analysis made
//   keystroke   each key of "chicken breast" typed into the search box,
//               from the key to the list repainted (the worst key, and the
//               keys that end "ch", "chi", "chicken" and "chicken breast")
//   where-used  a click on the food the most recipes use, from the click to
//               the where-used pane painted with its tree
//   raw read    every stored value the recalculation reads, once, by its
//               record caches' queries, through SQLite's C API into plain
//               arrays (and the same read in the tables' stored order); and
//               the engine's own read of the same rows in the same order,
//               each value taken and dropped, nothing stored
//   recalculate every food and recipe of the database analysed per 100 g,
//               as a whole-database step (the data source publisher's)
//               does, with the process's peak memory over the step
//   compact     Tools > Compact Database on the run's copy, every question
//               answered Yes, the window asked to repaint every 20 ms from
//               outside its thread (as the window system asks while another
//               window moves over it): from the click to the end, the
//               wall-clock time and the longest time the window went
//               without a paint
//   import      File > Import > USDA Standard Reference of the whole
//               release, last, every question answered Yes (the user's
//               foods it would move aside, after a backup of the whole
//               file): the same from the click to the end, and the time to
//               its first question, and the longest time its bar did not
//               rise
// Then, in processes of their own on fresh copies: Publish As Data Source
// with every folder ticked (refused at 100,000 foods: the time from Next to
// the refusal and the memory it took), and Publish Labelling Information of
// the recipes' folder into a new label database (its time, and checksums
// of the rows it wrote there and into the open database's record), the
// wizard's Show Changes Since Last Published after it, then
// into tab files, and on the large database once more, Stop pressed a
// second after Next: the wizard asked to repaint every 50 ms, the longest
// time it went without a paint and the time from Stop to the run's end. Each
// round runs the window's steps and the publishing steps in turn, in one
// order in even rounds and the other in odd ones. Last, three times, each
// in a fresh process: the first Ctrl+S of a session after an edit of the
// recipe's name, and the first labelling run of a session in each format,
// each with the longest time the window went without a paint.
//
// The goals: the times a user waits at each step are bounded as a person
// notices them (a start under a second, a key's answer within 30 ms past
// the list's own wait, an open or a click's answer within a third); a
// window that goes 200 ms without painting looks hung. Labelling
// publishing reads each recipe's label from the one calculation run it
// makes of them, so it is held to one whole-database recalculation (which
// calculates every food and recipe, the recipes in as one run): at most
// 1.2x, the median of the rounds' paired ratios, the rest being the
// labels' own rows. The recalculation of 112,000 documents within 4 s
// and 300 MB keeps a data source's publication a short wait on a modest
// machine, within 2x of the raw read of the rows it reads and within 1.5x
// of the engine's own read of them (each the median of the rounds):
// reading is the part no calculation can skip, and the engine's read,
// storing nothing, is the least it can cost. The
// data source's refusal comes at once and without reading the database
// into memory; Stop answers within 200 ms, and a bar that does not rise for
// a second looks stuck.
//
// Times are processor time, which measures the work itself on a machine
// busy with other programs; the timers the program waits on (the list's
// wait after a keystroke, the where-used pane's) fire on the wall clock and
// are added as they fired, printed apart. The start is also printed as the
// wall clock saw it, for a quiet machine; the paints are on the wall clock.
// The recipe's analysis and the recalculation's values are compared with
// those made after every record cache was read whole.
//
// The large database is generated into a temporary folder at each run of
// the program (about 15 seconds), and each run works on a copy of it.

#include "controls/DBCC.h"
#include "controls/Wizard.h"
#include "controls/kvObjectsSelListBox.h"
#include "controls/DocWhereUsedCtl.h"
#include "controls/ProgressBarEx.h"
#include "core/Launcher.h"
#include "controls/TextBox2.h"
#include "core/AppEvents.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "core/Publics.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyRecordset.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "db/RSCache.h"
#include "documents/KalorvaneCC1.h"
#include "labelling/PublishLabellingInfoWizard.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/XList.h"
#include "support/FullRelease.h"
#include "publishing/DataPublisherWiz.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/MainWin.h"
#include "shell/OpenSaveAsDialog.h"

#include "core/SettingsStore.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListView>
#include <QRadioButton>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kCopies = 990;
constexpr int kRecipes = 4995;  // and the sample's five
constexpr int32_t kCopyIdStep = 1000000;
constexpr int32_t kFirstRecipeId = 500000;
constexpr int32_t kFoodsFolder = 100;
constexpr int32_t kCompanyFolder = 110;
// The food every fifth recipe holds: the first copy of the sample's first
// food.
constexpr int32_t kWidelyUsedFood = kCopyIdStep + 1001;
constexpr int kWidelyUsedEvery = 5;
const char* const kTyped = "chicken breast";
// The keys whose figures are printed: those that end these texts.
const char* const kCheckpoints[] = {"ch", "chi", "chicken", "chicken breast"};

QString BuildFolder() { return QCoreApplication::applicationDirPath(); }
QString SamplePath() { return BuildFolder() + QStringLiteral("/../Databases/Sample.kvb"); }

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
// to three recipes of the level below; every fifth holds the widely used
// food as its last item. Returns the id of the last 20-item recipe of the
// top level.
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
    const auto widely = std::find_if(foods.begin(), foods.end(), [](const Food& f) { return f.id == kWidelyUsedFood; });
    if (widely == foods.end()) {
        std::fprintf(stderr, "generation failed: no food %d\n", kWidelyUsedFood);
        std::exit(2);
    }
    const auto addItem = [&](int32_t id, int seq, const Food& ingredient) {
        const std::string qty = std::to_string(10 + random() % 290) + " g";
        sqlite3_bind_int(item, 1, id);
        sqlite3_bind_int(item, 2, seq);
        sqlite3_bind_text(item, 3, ingredient.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 4, qty.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(item, 5, ingredient.id);
        Step(db, item);
    };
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
            addItem(id, i + 1, i < nested ? below[random() % below.size()] : foods[random() % foods.size()]);
        }
        if (r % kWidelyUsedEvery == 0)
            addItem(id, items + 1, *widely);
        levels[size_t(level)].push_back({id, name});
        if (level == 3 && items == 20)
            chosen = id;
    }
    sqlite3_finalize(recipe);
    sqlite3_finalize(item);
    return chosen;
}

// Writes the large database at path; returns the chosen recipe's id.
int32_t Generate(const QString& path)
{
    const double start = BenchSupport::Now();
    if (!QFile::copy(SamplePath(), path)) {
        std::fprintf(stderr, "no sample database at %s\n", qPrintable(SamplePath()));
        return 0;
    }
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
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
    std::printf("generated %s in %.1f s of processor time\n", qPrintable(QFileInfo(path).fileName()),
                BenchSupport::Now() - start);
    return chosen;
}

// The food of the database that the most food-item rows use.
int32_t MostUsedFood(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* most = Prepare(db, "SELECT f.FoodID FROM DocFoods f JOIN Documents d ON d.ID = f.FoodID "
                                     "WHERE f.FoodDSID IS NULL AND d.FolderID IN (100, 110) "
                                     "GROUP BY f.FoodID ORDER BY count(*) DESC, f.FoodID LIMIT 1");
    const int32_t food = sqlite3_step(most) == SQLITE_ROW ? sqlite3_column_int(most, 0) : 0;
    sqlite3_finalize(most);
    sqlite3_close(db);
    return food;
}

// ---- One run, in a process of its own -------------------------------------------------------

double Megabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0.0;
}

// The peak resident memory counts from now.
void ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double WallMilliseconds()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch());
}

// Watches a widget's paints and the program's timers that the user waits
// on: each timer's interval is added up as it fires.
class Watcher : public QObject
{
public:
    void WatchPaints(QWidget* widget) { widget->installEventFilter(this); }
    void WatchTimer(QTimer* timer)
    {
        if (timer)
            timer->installEventFilter(this);
    }
    int paints = 0;
    double waited = 0.0;  // seconds
    // When set: the processor time of the first paint that found it true.
    std::function<bool()> settled;
    double paintedAt = 0.0;
    // When set: what each paint draws, kept with its times.
    std::function<QByteArray()> drawn;
    struct Shot {
        double processor;
        double waited;
        double wall;
        QByteArray state;
    };
    std::vector<Shot> shots;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (drawn)
                shots.push_back({BenchSupport::Now(), waited, WallMilliseconds(), drawn()});
            if (settled && paintedAt == 0.0 && settled())
                paintedAt = BenchSupport::Now();
        } else if (event->type() == QEvent::Timer) {
            if (auto* timer = qobject_cast<QTimer*>(watched))
                waited += timer->interval() / 1000.0;
        }
        return false;
    }
};

// What a list shows: each row in its viewport, its place, text and icon,
// and the scroll bar's place.
QByteArray ListDrawn(QListView& view)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << view.verticalScrollBar()->value() << view.viewport()->size();
    QModelIndex last;
    for (int y = 0; y < view.viewport()->height(); y += 2) {
        const QModelIndex index = view.indexAt(QPoint(4, y));
        if (!index.isValid() || index == last)
            continue;
        last = index;
        const QVariant icon = index.data(Qt::DecorationRole);
        out << index.row() << view.visualRect(index) << index.data(Qt::DisplayRole).toString()
            << (icon.canConvert<QIcon>() ? icon.value<QIcon>().cacheKey() : qint64(0));
    }
    return state;
}

// Runs the event loop, sleeping while it has nothing to do, until the
// condition holds; false when twenty seconds of the wall clock pass first
// (the window's own timers wake the loop now and then).
bool Until(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (clock.elapsed() > 20000)
            return false;
    }
    return true;
}

// The same until a paint of what the watcher watches finds the condition
// true; the watcher keeps the processor time of that paint.
bool UntilPainted(Watcher& watcher, const std::function<bool()>& settled)
{
    watcher.paintedAt = 0.0;
    watcher.settled = settled;
    const bool painted = Until([&] { return watcher.paintedAt != 0.0; });
    watcher.settled = nullptr;
    return painted;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// An FNV-1a hash of the bits of every value, in order.
struct Checksum {
    uint64_t hash = 1469598103934665603ULL;
    void Add(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    }
};

struct ChildArguments {
    QString path;
    int32_t recipe = 0;
    int32_t food = 0;
    QString valuesPath;
    double launched = 0.0;  // ms since the epoch
    bool wholeCaches = false;
};

const char* const kEnginePass = "the engine's read of the recalculation's rows, dropped";

// The rows the whole-database recalculation reads: those its record caches
// hold (each document's values, its items, its own columns, its override
// mappings and measures), by the caches' own queries, each with the order
// of their ids.
const char* const kRecalculationQueries[][2] = {
    {"SELECT id,Nutrient,Value,Status,Note FROM DocNutrients", " ORDER BY Id,Nutrient"},
    {"SELECT id,SeqNo,Day,FoodDSID,FoodID,Qty,Freq,retentionFactorID,Reserved4 FROM DocFoods", " ORDER BY Id,SeqNo"},
    {"SELECT Id,Name,Icon,CalcMethod,MapTo,ServeType,ServeValue,VolumeG,VolumeML,EdiblePortion,YieldType,"
     "MoistureType,YieldValue,MoisturePercent,IListName,IListSubIngredientStatement,IListSubIngredientStatementLT5,"
     "AdditiveClassName,ReconstitutionRatio,DeclarationGroup,IListAdditiveCodeNumber,IngredientType,"
     "DoNotShowInIngredientStatement,FoodGroup,IngredientGroups FROM Documents",
     " ORDER BY Id"},
    {"SELECT * FROM DocOverrideMappings", " ORDER BY DocId"},
    {"SELECT * FROM DocMeasures", " ORDER BY Id"},
};

// Every stored value the whole-database recalculation reads, once, through
// SQLite's C API into plain arrays, numbers as numbers and texts as bytes:
// in the order of the ids, or in the tables' stored order, which no
// calculation by id can use but which shows what the order of the ids costs
// the engine. Returns its processor time; values gets how many it read.
double ReadRows(sqlite3* db, bool inIdOrder, size_t& values)
{
    std::vector<double> numbers;
    std::vector<std::string> texts;
    const double started = BenchSupport::Now();
    for (const auto& query : kRecalculationQueries) {
        sqlite3_stmt* rows = Prepare(db, std::string(query[0]) + (inIdOrder ? query[1] : ""));
        const int columns = sqlite3_column_count(rows);
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(rows, c)) {
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    texts.emplace_back(static_cast<const char*>(sqlite3_column_blob(rows, c)),
                                       static_cast<size_t>(sqlite3_column_bytes(rows, c)));
                    break;
                case SQLITE_NULL:
                    numbers.push_back(std::numeric_limits<double>::quiet_NaN());
                    break;
                default:
                    numbers.push_back(sqlite3_column_double(rows, c));
                    break;
                }
            }
        sqlite3_finalize(rows);
    }
    const double took = BenchSupport::Now() - started;
    values = numbers.size() + texts.size();
    return took;
}

// The engine's own read of the same rows by the same queries in the order
// of the ids, each value taken from the engine and dropped: the least any
// reader of these rows pays, with nothing stored. Returns its processor
// time; sum gets what was read (every number, every text's length), so that
// no read is left out.
double PassRows(sqlite3* db, double& sum)
{
    sum = 0.0;
    const double started = BenchSupport::Now();
    for (const auto& query : kRecalculationQueries) {
        sqlite3_stmt* rows = Prepare(db, std::string(query[0]) + query[1]);
        const int columns = sqlite3_column_count(rows);
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(rows, c)) {
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    sum += sqlite3_column_bytes(rows, c);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sum += sqlite3_column_double(rows, c);
                    break;
                }
            }
        sqlite3_finalize(rows);
    }
    return BenchSupport::Now() - started;
}

// Prints "rawread", the read into arrays in the order of the ids, and
// "rawvalues", how many values it read; "rawscan", the same in the stored
// order; and "enginepass", the engine's read with every value dropped.
void ReadRawRows(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    size_t values = 0;
    std::printf("rawread %.6f\n", ReadRows(db, true, values));
    std::printf("rawvalues %zu\n", values);
    std::printf("rawscan %.6f\n", ReadRows(db, false, values));
    double sum = 0.0;
    std::printf("enginepass %.6f\n", PassRows(db, sum));
    std::fprintf(stderr, "the engine's pass read a sum of %.6g\n", sum);
    sqlite3_close(db);
}

// Every food and recipe of the database analysed per 100 g, as the data
// source publisher analyses them: the documents outside the templates and
// the deleted items, by id.
void Recalculate(DBClass& db, const ChildArguments& arguments)
{
    std::vector<std::pair<int32_t, QString>> documents;
    {
        const auto rs = db.DB()->OpenRecordset(
            QStringLiteral("SELECT ID, Name FROM Documents WHERE FolderID<>? AND FolderID<>? ORDER BY ID"),
            DAOConst::dbOpenSnapshot, false, {db.templatesfolderid(), db.DeletedItemsFolderID()});
        for (; !rs->IsEOF(); rs->MoveNext())
            documents.emplace_back(rs->FieldValue(0).toInt(), rs->FieldValue(1).toString());
        rs->CloseRS();
    }
    ResetPeakMemory();
    const double started = BenchSupport::Now();
    // The totals are hashed a thousand documents at a time, off the clock:
    // the hash checks the figures and is no part of the recalculation.
    Checksum checksum;
    std::vector<float> totals;
    constexpr size_t kHashedDocuments = 1000;
    totals.reserve(kHashedDocuments * (Composition::kUpperBound + 1));
    double hashing = 0.0;
    const auto hash = [&] {
        const double from = BenchSupport::Now();
        for (const float total : totals)
            checksum.Add(total);
        totals.clear();
        hashing += BenchSupport::Now() - from;
    };
    int failed = 0;
    // The documents are met by id: the sample's, the generated recipes,
    // then the copied foods.
    double recipesDone = 0.0;
    // As the step runs them, each document calculated once; the reference
    // run calculates every document alone, from whole caches.
    std::optional<DBClass::CalculationRun> run;
    if (!arguments.wholeCaches)
        run.emplace(db);
    for (const auto& [id, name] : documents) {
        if (recipesDone == 0.0 && id >= kCopyIdStep)
            recipesDone = BenchSupport::Now() - hashing;
        CompositionRef c;
        QString newName;
        QString newKey;
        QString newMeasure;
        int16_t mapStatus = 0;
        int16_t errorCode = 0;
        // As the publisher calculates them, keeping no relationships; the
        // reference run keeps them, as a document window's calculation does.
        std::optional<XList::Pause> noRelationships;
        if (!arguments.wholeCaches)
            noRelationships.emplace();
        db.CalcAmount(c, name, QString::number(id), 100.0f, QStringLiteral("G"), QStringLiteral("G"), QString(),
                      newName, newKey, newMeasure, mapStatus, errorCode, nullptr, false, true);
        failed += errorCode != 0;
        const size_t at = totals.size();
        totals.resize(at + Composition::kUpperBound + 1, 0.0f);
        if (c)
            c->NutrientsInto(std::span<float>(totals).subspan(at));
        if (totals.size() >= kHashedDocuments * (Composition::kUpperBound + 1))
            hash();
    }
    const double ended = BenchSupport::Now() - hashing;
    hash();
    std::printf("recalculate %.6f\n", ended - started);
    std::printf("recalculaterecipes %.6f\n", (recipesDone > 0.0 ? recipesDone : ended) - started);
    std::printf("peak %.1f\n", Megabytes("VmHWM:"));
    std::printf("documents %zu\n", documents.size());
    std::printf("failed %d\n", failed);
    QFile values(arguments.valuesPath + QStringLiteral(".recalculated"));
    if (values.open(QIODevice::WriteOnly))
        values.write(QByteArray::number(static_cast<qulonglong>(checksum.hash), 16));
}

// A person who agrees to the compaction's question; the messages printed.
class AgreeingMessages : public MessageService
{
public:
    int Show(const MessageRequest& request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return GlobalX::MsgResult::Yes;
    }
    void ShowSelfClosing(const MessageRequest& request, int) override { Show(request); }
};

// The window's paints on the wall clock, and the longest time between two.
class PaintGaps : public QObject
{
public:
    explicit PaintGaps(QWidget* window) : m_window(window)
    {
        m_clock.start();
        window->installEventFilter(this);
    }
    ~PaintGaps() override { m_window->removeEventFilter(this); }
    qint64 Longest(qint64 end) const { return std::max(m_longest, end - m_last); }
    qint64 Elapsed() const { return m_clock.elapsed(); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            const qint64 at = m_clock.elapsed();
            m_longest = std::max(m_longest, at - m_last);
            m_last = at;
            ++paints;
        }
        return false;
    }

private:
    QWidget* m_window;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A window asked to repaint every so often from outside its thread, as the
// window system asks while another window moves over it, while a click's
// work runs: from the click to its end, the wall clock's milliseconds and
// the longest time the window went without a paint.
struct Painted {
    qint64 took = 0;
    qint64 longestGap = 0;
    int paints = 0;
};

Painted ClickWhilePainting(QWidget* shown, std::chrono::milliseconds every, const std::function<void()>& click,
                           const std::function<void()>& look = {})
{
    std::atomic<bool> over{false};
    std::thread uncover([&over, &look, shown, every] {
        while (!over) {
            QMetaObject::invokeMethod(shown, [shown, &look] {
                shown->update();
                if (look)
                    look();
            }, Qt::QueuedConnection);
            std::this_thread::sleep_for(every);
        }
    });
    Settle();
    // The clock starts at the click: what the command does before its
    // first window shows is counted too.
    PaintGaps gaps(shown);
    click();
    Painted painted;
    painted.took = gaps.Elapsed();
    painted.longestGap = gaps.Longest(painted.took);
    painted.paints = gaps.paints;
    over = true;
    uncover.join();
    Settle();
    return painted;
}

// The main window asked to repaint every 20 ms while a command runs; look,
// when given, is called each time on the window's thread.
Painted RunWhilePainting(MainWin& window, const QString& command, const std::function<void()>& look = {})
{
    return ClickWhilePainting(
        &window, std::chrono::milliseconds(20), [&] { window.Command(command)->trigger(); }, look);
}

// The progress bar shown in the window shown over the main window; null
// while there is none.
const ProgressBarEx* ShownBar()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->inherits("MainWin"))
            continue;
        for (const ProgressBarEx* bar : window->findChildren<ProgressBarEx*>())
            if (bar->isVisible())
                return bar;
    }
    return nullptr;
}

// The value of the progress bar of the window shown over the others, as
// the window's thread sees it every 20 ms: the longest time it did not
// rise, from the first look to the last.
class BarRises
{
public:
    BarRises() { m_clock.start(); }
    void Look()
    {
        const qint64 at = m_clock.elapsed();
        if (m_first < 0)
            m_first = m_last = at;
        m_end = at;
        const ProgressBarEx* bar = ShownBar();
        if (!bar)
            return;
        // A bar's new run (a new maximum) starts from its own value.
        const double share = double(bar->value()) / std::max(bar->Max(), 1);
        if (bar->Max() != m_max)
            m_max = bar->Max();
        else if (share > m_share) {
            m_longest = std::max(m_longest, at - m_last);
            m_last = at;
        }
        m_share = share;
        m_seen = true;
    }
    // The longest time without a rise, the end included.
    qint64 Longest() const { return std::max(m_longest, m_end - m_last); }
    bool Seen() const { return m_seen; }

private:
    QElapsedTimer m_clock;
    qint64 m_first = -1;
    qint64 m_last = 0;
    qint64 m_end = 0;
    qint64 m_longest = 0;
    int32_t m_max = -1;
    double m_share = 0.0;
    bool m_seen = false;
};

// The line beneath the progress bar of the window shown over the others,
// as the window's thread sees it every 20 ms: how far the estimate it
// shows at 20, 40, 60 and 80 % of the bar is from the time truly left (the
// run ending at the first look that saw the bar full, or the last that saw
// it), in per cent of that time.
class EstimateWatch
{
public:
    EstimateWatch() { m_clock.start(); }
    void Look()
    {
        if (const ProgressBarEx* bar = ShownBar())
            m_looks.push_back({double(bar->BarPosition()) / std::max(bar->Max(), 1), bar->StatusText(),
                               m_clock.elapsed() / 1000.0});
    }
    // "<name>estimate20 -12.5" for each mark at which an estimate showed,
    // and "<name>left20 6.2", the seconds truly left then.
    void Print(const char* name) const
    {
        if (m_looks.empty())
            return;
        static const QRegularExpression remaining(QStringLiteral(R"((?:(\d+) minutes? )?(\d+) seconds remaining)"));
        // The run ends where the bar is first seen full (the window may show
        // it full while the database opens again), or at the last look.
        const auto full =
            std::find_if(m_looks.begin(), m_looks.end(), [](const Seen& seen) { return seen.share >= 1.0; });
        const double end = full != m_looks.end() ? full->at : m_looks.back().at;
        double next = 0.2;
        for (const Seen& seen : m_looks) {
            if (next > 0.9 || seen.share < next)
                continue;
            const QRegularExpressionMatch m = remaining.match(seen.text);
            const double left = end - seen.at;
            if (m.hasMatch() && left > 0) {
                std::printf("%sestimate%d %.1f\n", name, qRound(next * 100),
                            ((m.captured(1).toDouble() * 60 + m.captured(2).toDouble()) - left) / left * 100);
                std::printf("%sleft%d %.3f\n", name, qRound(next * 100), left);
            }
            while (next <= 0.9 && seen.share >= next)
                next += 0.2;
        }
    }

private:
    struct Seen {
        double share;
        QString text;
        double at;
    };
    QElapsedTimer m_clock;
    std::vector<Seen> m_looks;
};

// Tools > Compact Database on the run's copy, every question answered Yes;
// false when it did not compact.
bool CompactWhilePainting(MainWin& window)
{
    CompactAndRepairDlg::Register();
    AgreeingMessages agreeing;
    MessageService* before = &MessageService::Instance();
    MessageService::SetInstance(&agreeing);
    const qint64 sizeBefore = QFileInfo(window.DB()->databasepath()).size();
    EstimateWatch estimates;
    const Painted painted =
        RunWhilePainting(window, QStringLiteral("ToolsCompactDatabase"), [&estimates] { estimates.Look(); });
    MessageService::SetInstance(before);
    if (window.DB()->iserror())
        return false;
    estimates.Print("compact");
    std::printf("compact %.6f\n", painted.took / 1000.0);
    std::printf("compactgap %.6f\n", painted.longestGap / 1000.0);
    std::printf("compactpaints %d\n", painted.paints);
    std::printf("compactbefore %.1f\n", sizeBefore / 1048576.0);
    std::printf("compactafter %.1f\n", QFileInfo(window.DB()->databasepath()).size() / 1048576.0);
    return true;
}

// The release's text files picked in the import's dialog.
class ReleaseDialogs : public FileDialogService
{
public:
    QString Show(const FileDialogRequest&) override { return ReleaseFolder() + QStringLiteral("/FOOD_DES.txt"); }
    // The whole release, its values unpacked (RunAll does it).
    static QString ReleaseFolder() { return qEnvironmentVariable("KV_BENCH_RELEASE"); }
};

// Answers Yes to every question, noting the wall clock of the first.
class FirstQuestion : public AgreeingMessages
{
public:
    int Show(const MessageRequest& request) override
    {
        if (at == 0.0)
            at = WallMilliseconds();
        return AgreeingMessages::Show(request);
    }
    double at = 0.0;
};

// File > Import > USDA Standard Reference of the whole release into the
// run's copy, every question answered Yes: the user's foods the release
// has moved aside after the backup of the whole file, the release's
// foods, values and measures stored. From the click: the time to the first
// question (the release read meanwhile), the whole import and the longest
// time the window went without a paint; the backup and its size.
void ImportWhilePainting(MainWin& window)
{
    if (!QFileInfo::exists(ReleaseDialogs::ReleaseFolder() + QStringLiteral("/NUT_DATA.txt")))
        return;
    ReleaseDialogs dialogs;
    FileDialogService::SetInstance(&dialogs);
    FirstQuestion question;
    MessageService* before = &MessageService::Instance();
    MessageService::SetInstance(&question);
    const QDir folder = QFileInfo(window.DB()->databasepath()).dir();
    const double started = WallMilliseconds();
    BarRises rises;
    EstimateWatch estimates;
    const Painted painted = RunWhilePainting(window, QStringLiteral("ImportUSDACmd"), [&rises, &estimates] {
        rises.Look();
        estimates.Look();
    });
    MessageService::SetInstance(before);
    FileDialogService::SetInstance(nullptr);
    const QStringList backups = folder.entryList({QStringLiteral("* Backup *")}, QDir::Files);
    if (question.at == 0.0 || backups.isEmpty()) {
        std::fprintf(stderr, "the import asked nothing or made no backup\n");
        return;
    }
    std::printf("releaseread %.6f\n", (question.at - started) / 1000.0);
    std::printf("import %.6f\n", painted.took / 1000.0);
    std::printf("importgap %.6f\n", painted.longestGap / 1000.0);
    std::printf("importstill %.6f\n", rises.Seen() ? rises.Longest() / 1000.0 : 1e9);
    std::printf("importbackup %.1f\n", QFileInfo(folder.filePath(backups.first())).size() / 1048576.0);
    estimates.Print("import");
}

// Runs the steps on the database, printing "figure value" lines and writing
// the recipe's values beside.
// What every child process sets up before it opens the database: settings
// of its own beside its copy of the database (files named after stem), the
// message service, the data folder, the nutrient definitions and the
// program's shared objects.
void PrepareChild(const QString& path, const QString& stem, MessageService& messages)
{
    const QString folder = QFileInfo(path).absolutePath();
    SettingsStore::SetFilePath(SettingsStore::Scope::User, folder + QLatin1Char('/') + stem + QStringLiteral("user.ini"));
    SettingsStore::SetFilePath(SettingsStore::Scope::Machine,
                               folder + QLatin1Char('/') + stem + QStringLiteral("machine.ini"));
    MessageService::SetInstance(&messages);
    QDir().mkpath(GlobalX::GetDataFolder());
    NutrientDefinitions::SetPath(BuildFolder() + QStringLiteral("/../nutrients.mdb"));
    OpenSaveAsDialog::Register();
    AppEvents::Instance();
    Server::Instance();
}

// Opens the database in the main window once and closes it, as its user
// opened it before: what the program writes at the first open of a new file
// (the catalogue's rows it lacks) is in the file before the timed runs,
// which would otherwise pay for the check of the whole file made before
// that first write.
int RunSettleChild(const QString& path)
{
    BenchSupport::PrintedMessages messages;
    PrepareChild(path, QStringLiteral("settle-"), messages);
    auto window = std::make_unique<MainWin>();
    window->Init(path);
    const bool opened = !window->DB()->iserror();
    window->close();
    window.reset();
    return opened ? 0 : 2;
}

// The whole-database recalculation alone (after the raw reads with
// withReads), on the database as the main window opened it: for a
// profiler's run.
int RunRecalculateChild(const QString& path, bool withReads)
{
    BenchSupport::PrintedMessages messages;
    PrepareChild(path, QStringLiteral("recalculate-"), messages);
    auto window = std::make_unique<MainWin>();
    window->Init(path);
    if (window->DB()->iserror())
        return 2;
    ChildArguments arguments;
    arguments.path = path;
    arguments.valuesPath = QFileInfo(path).absolutePath() + QStringLiteral("/recalculate");
    if (withReads)
        ReadRawRows(path);
    Recalculate(*window->DB()->DBClass(), arguments);
    window->close();
    window.reset();
    return 0;
}

int RunChild(const ChildArguments& arguments)
{
    BenchSupport::PrintedMessages messages;
    PrepareChild(arguments.path, QString(), messages);
    auto window = std::make_unique<MainWin>();
    window->resize(1000, 700);
    DocumentsView& list = *window->NavigationPane()->Documents();
    Watcher listWatcher;
    listWatcher.WatchPaints(list.Docs()->viewport());
    listWatcher.WatchTimer(list.findChild<QTimer*>(QStringLiteral("Timer")));
    listWatcher.WatchTimer(list.findChild<QTimer*>(QStringLiteral("LoadDocListTimer")));
    window->Init(arguments.path);
    if (window->DB()->iserror()) {
        std::fprintf(stderr, "the database did not open\n");
        return 2;
    }
    window->show();
    const auto listSettled = [&] {
        return !list.IsRefreshScheduled() && !list.IsLoading() && list.Docs()->isVisible() &&
               list.Docs()->model()->rowCount() > 0;
    };
    listWatcher.drawn = [&] { return ListDrawn(*list.Docs()); };
    if (!UntilPainted(listWatcher, listSettled)) {
        std::fprintf(stderr, "the document list never showed its rows\n");
        return 2;
    }
    std::printf("firstpaint %.6f\n", listWatcher.paintedAt);
    // The list as the screen shows it: the paints go on until the list and
    // the work the window does after its first paint have settled, with no
    // paint of the list for 300 ms; the start ends at the first paint from
    // which every later one drew the rows at their final places.
    {
        QElapsedTimer quiet;
        quiet.start();
        int paints = listWatcher.paints;
        double namesAt = 0.0;
        const bool calm = Until([&] {
            if (namesAt == 0.0 && !Publics::FoodNamesList().names.isEmpty())
                namesAt = BenchSupport::Now();
            if (listWatcher.paints != paints || !listSettled() || Publics::FoodNamesList().names.isEmpty()) {
                paints = listWatcher.paints;
                quiet.restart();
            }
            return quiet.elapsed() >= 300;
        });
        listWatcher.drawn = nullptr;
        const QByteArray final = ListDrawn(*list.Docs());
        if (!calm || listWatcher.shots.empty() || listWatcher.shots.back().state != final) {
            std::fprintf(stderr, "the document list never settled\n");
            return 2;
        }
        size_t first = listWatcher.shots.size() - 1;
        while (first > 0 && listWatcher.shots[first - 1].state == final)
            --first;
        const Watcher::Shot& shot = listWatcher.shots[first];
        std::printf("start %.6f\n", shot.processor);
        std::printf("startwait %.6f\n", shot.waited);
        std::printf("startwall %.6f\n", (shot.wall - arguments.launched) / 1000.0);
        std::printf("startpaints %zu\n", first + 1);
        std::printf("names %.6f\n", namesAt - listWatcher.paintedAt);
    }

    // A key of the search pressed once the list shows its rows: from the
    // key to the list repainted with the rows its text lets through.
    double started = BenchSupport::Now();
    TextBox2& search = *window->NavigationPane()->SearchBox();
    search.InnerBox()->setFocus();
    const QString firstKey = QString(QLatin1Char(kTyped[0]));
    listWatcher.waited = 0.0;
    QTest::keyClick(search.InnerBox(), kTyped[0]);
    if (!UntilPainted(listWatcher, [&] { return listSettled() && list.Filter() == firstKey; })) {
        std::fprintf(stderr, "the list never showed the rows of the first key\n");
        return 2;
    }
    std::printf("firstkey %.6f\n", listWatcher.paintedAt - started);
    std::printf("firstkeywait %.6f\n", listWatcher.waited);

    search.SetText(QString());
    if (!Until([&] { return listSettled() && list.Filter().isEmpty() && list.Count() > 1; })) {
        std::fprintf(stderr, "the list never showed every row again\n");
        return 2;
    }
    Settle();

    DBClass& db = *window->DB()->DBClass();
    if (arguments.wholeCaches)
        for (RSCache* cache : {&db.NutrientOverridesCacheRS(), &db.FoodsCacheRS(), &db.DocumentsCacheRS(),
                               &db.OverrideMappingsCacheRS(), &db.MeasuresCacheRS()})
            cache->Count();
    started = BenchSupport::Now();
    bool success = false;
    window->OpenDocument(arguments.recipe, success);
    Settle();
    const double opened = BenchSupport::Now() - started;
    if (!success || !window->DocWindow()) {
        std::fprintf(stderr, "the recipe did not open\n");
        return 2;
    }
    std::printf("open %.6f\n", opened);
    std::printf("memory %.1f\n", Megabytes("VmRSS:"));
    {
        const auto totals = window->DocWindow()->GetTotalsComposition();
        QFile values(arguments.valuesPath);
        if (totals && values.open(QIODevice::WriteOnly))
            for (int32_t n = 0; n <= Composition::kUpperBound; ++n)
                values.write(QByteArray::number(totals->nutrient(n), 'g', 9) + '\n');
    }

    // Each key of the search, from the key to the list repainted.
    search.InnerBox()->setFocus();
    QString typed;
    double worstWork = 0.0;
    double worstWait = 0.0;
    for (const char* key = kTyped; *key; ++key) {
        typed += QLatin1Char(*key);
        listWatcher.waited = 0.0;
        started = BenchSupport::Now();
        QTest::keyClick(search.InnerBox(), *key);
        if (search.Text() != typed) {
            std::fprintf(stderr, "the search box shows \"%s\"\n", qPrintable(search.Text()));
            return 2;
        }
        if (!UntilPainted(listWatcher, [&] { return listSettled() && list.Filter() == typed.trimmed(); })) {
            std::fprintf(stderr, "the list never showed the rows of \"%s\"\n", qPrintable(typed));
            return 2;
        }
        const double work = listWatcher.paintedAt - started;
        if (work + listWatcher.waited > worstWork + worstWait) {
            worstWork = work;
            worstWait = listWatcher.waited;
        }
        for (size_t i = 0; i < std::size(kCheckpoints); ++i) {
            if (typed != QLatin1String(kCheckpoints[i]))
                continue;
            std::printf("keystroke%zu %.6f\n", i, work);
            std::printf("keywait%zu %.6f\n", i, listWatcher.waited);
            std::printf("shown%zu %d\n", i, list.Count());
        }
    }
    std::printf("keystroke %.6f\n", worstWork);
    std::printf("keywait %.6f\n", worstWait);

    // The food the most recipes use: searched for by its name, its row
    // clicked.
    const QString foodName = db.DocName(arguments.food);
    search.SetText(foodName);
    if (!Until([&] {
            return listSettled() && list.Filter() == foodName.trimmed() && list.RowOfDocument(arguments.food) >= 0;
        })) {
        std::fprintf(stderr, "the list never showed the food %d\n", arguments.food);
        return 2;
    }
    Settle();
    DocWhereUsedCtl& whereUsed = *window->NavigationPane()->WhereUsedCtl();
    Watcher paneWatcher;
    paneWatcher.WatchPaints(whereUsed.Docs()->viewport());
    paneWatcher.WatchTimer(whereUsed.findChild<QTimer*>(QStringLiteral("Timer")));
    double filled = 0.0;
    QObject::connect(&whereUsed, &DocWhereUsedCtl::UpdateComplete, &whereUsed,
                     [&] { filled = BenchSupport::Now(); });
    const int row = list.RowOfDocument(arguments.food);
    list.ScrollToItem(row);
    Settle();
    const QPoint at = list.ItemRect(row).center();
    started = BenchSupport::Now();
    QTest::mouseClick(list.Docs()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const double clicked = BenchSupport::Now();
    const bool shown = UntilPainted(paneWatcher, [&] {
        return !whereUsed.IsRefreshScheduled() && whereUsed.isVisible() && whereUsed.Count() > 1;
    });
    if (!shown || whereUsed.SearchFoodID() != QString::number(arguments.food)) {
        std::fprintf(stderr, "the where-used pane never showed the users of %d (it shows %d nodes for %s%s%s)\n",
                     arguments.food, whereUsed.Count(), qPrintable(whereUsed.SearchFoodID()),
                     whereUsed.isVisible() ? "" : ", hidden", whereUsed.IsRefreshScheduled() ? ", waiting" : "");
        return 2;
    }
    std::printf("whereused %.6f\n", paneWatcher.paintedAt - started);
    std::printf("whereusedwait %.6f\n", paneWatcher.waited);
    std::printf("whereusedclick %.6f\n", clicked - started);
    std::printf("whereusedfill %.6f\n", filled > 0 ? filled - clicked : 0.0);
    std::printf("whereusednodes %d\n", whereUsed.Count());

    ReadRawRows(arguments.path);
    Recalculate(db, arguments);
    if (!CompactWhilePainting(*window)) {
        std::fprintf(stderr, "Compact Database left the window without its database\n");
        return 2;
    }
    // Last: the import adds the release's foods to the database. It starts
    // from the window as the compaction left it once settled: its document
    // list read again.
    if (!Until([&] { return listSettled(); })) {
        std::fprintf(stderr, "the document list never showed its rows after Compact Database\n");
        return 2;
    }
    Settle();
    ImportWhilePainting(*window);
    window.reset();
    MessageService::SetInstance(nullptr);
    return 0;
}

// ---- Publishing, in a process of its own ------------------------------------------------------

// Keeps the messages the program shows, each with the processor time it was
// shown at.
class KeptMessages : public MessageService
{
public:
    int Show(const MessageRequest& request) override
    {
        shown.push_back({request.text, BenchSupport::Now()});
        return 1;
    }
    void ShowSelfClosing(const MessageRequest& request, int) override { Show(request); }
    struct Shown {
        QString text;
        double at;
    };
    std::vector<Shown> shown;
};

// An FNV-1a hash of a table's rows, in the order given, each column's name
// and value as the engine gives it as text; the publication's date, which
// each run stamps anew, is left out. The rows' count and the hash.
std::pair<long long, uint64_t> TableChecksum(const QString& path, const char* table, const char* order)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = Prepare(db, std::string("SELECT * FROM ") + table + " ORDER BY " + order);
    uint64_t hash = 1469598103934665603ULL;
    const auto add = [&hash](const char* text, int size) {
        for (int i = 0; i < size; ++i) {
            hash ^= static_cast<unsigned char>(text[i]);
            hash *= 1099511628211ULL;
        }
        hash ^= 0xFF;
        hash *= 1099511628211ULL;
    };
    long long count = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        ++count;
        for (int c = 0; c < sqlite3_column_count(rows); ++c) {
            const char* column = sqlite3_column_name(rows, c);
            if (QByteArray(column).compare("DatePublished", Qt::CaseInsensitive) == 0)
                continue;
            add(column, static_cast<int>(std::strlen(column)));
            const bool null = sqlite3_column_type(rows, c) == SQLITE_NULL;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, c));
            add(null ? "\x01NULL" : text, null ? 5 : sqlite3_column_bytes(rows, c));
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return {count, hash};
}

// Prints "<name>rows" and "<name>hash" of the table.
void PrintTableChecksum(const QString& path, const char* table, const char* order, const char* name)
{
    const auto [count, hash] = TableChecksum(path, table, order);
    std::printf("%srows %lld\n", name, count);
    std::printf("%shash %llu\n", name, static_cast<unsigned long long>(hash));
}

// Publish As Data Source with every folder ticked, from Next on the ready
// page to the message that refuses it (a database beyond the format's
// limit), and the memory it took above what the program held before.
int RunDataSourceRefusal(DBClass& db, KeptMessages& messages)
{
    DataPublisherWiz::Register();
    DataPublisherWiz wizard;
    double clicked = 0.0;
    double before = 0.0;
    QTimer::singleShot(0, &wizard, [&] {
        for (int16_t i = 0; i < wizard.FoldersToPublish->ListCount(); ++i)
            wizard.FoldersToPublish->SetSelected(i, true);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
        Settle();
        messages.shown.clear();
        before = Megabytes("VmRSS:");
        ResetPeakMemory();
        clicked = BenchSupport::Now();
        QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
        if (wizard.isVisible())
            wizard.hide();
    });
    wizard.PublishData(db, false);
    if (messages.shown.empty() || !messages.shown.front().text.contains(QStringLiteral("too many items"))) {
        std::fprintf(stderr, "the data source was not refused (%s)\n",
                     messages.shown.empty() ? "no message" : qPrintable(messages.shown.front().text));
        return 2;
    }
    std::printf("refusal %.6f\n", messages.shown.front().at - clicked);
    std::printf("refusalmemory %.1f\n", Megabytes("VmHWM:") - before);
    return 0;
}

// Publish Labelling Information of the recipes' folder through the
// wizard's pages to the ready pane, in the format asked, the window asked
// to repaint every 50 ms; then Next, and with stopAt, Stop that many
// milliseconds after it. From Next to the finished pane: the processor
// time, the wall clock's and the longest time the window went without a
// paint; with a stop, the wall clock's time from Stop to the run's end.
struct LabellingPainted {
    double processor = 0.0;
    Painted painted;
    double stopAnswer = -1.0;
    QString finished;
};

// From the labelling wizard's first page to the one whose Next starts the
// run, choosing tab files on the way where asked.
void StepToTheRun(Wizard& frame, PublishLabellingInfoWizard& page, bool tabFiles)
{
    QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
    if (tabFiles)
        QTest::mouseClick(page.OptionTabFiles(), Qt::LeftButton, {}, QPoint(8, page.OptionTabFiles()->height() / 2));
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
    Settle();
}

std::optional<LabellingPainted> PublishLabelsWhilePainting(const std::shared_ptr<DBClass>& db, bool tabFiles,
                                                           int stopAt = 0)
{
    for (const int32_t folder : {100, 101, 102, kCompanyFolder})
        db->SetFolderIsPublishedForLabels(folder, folder == 101);
    PublishLabellingInfoWizard::Register();
    Wizard frame;
    auto* page = qobject_cast<PublishLabellingInfoWizard*>(
        frame.Init(QString::fromLatin1(PublishLabellingInfoWizard::staticMetaObject.className())));
    if (!page) {
        std::fprintf(stderr, "no labelling page\n");
        return std::nullopt;
    }
    page->Init(db.get(), false);
    frame.show();
    Settle();
    StepToTheRun(frame, *page, tabFiles);
    LabellingPainted run;
    std::atomic<double> stopped{0.0};
    std::atomic<bool> over{false};
    std::thread stopper;
    const double started = BenchSupport::Now();
    run.painted = ClickWhilePainting(&frame, std::chrono::milliseconds(50), [&] {
        const double clicked = WallMilliseconds();
        if (stopAt > 0)
            stopper = std::thread([&, clicked] {
                while (!over && WallMilliseconds() < clicked + stopAt)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (!over)
                    QMetaObject::invokeMethod(&frame, [&] {
                        stopped = WallMilliseconds();
                        QTest::mouseClick(frame.CancelCmd(), Qt::LeftButton);
                    }, Qt::QueuedConnection);
            });
        QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
        if (stopped > 0.0)
            run.stopAnswer = WallMilliseconds() - stopped;
        over = true;
    });
    run.processor = BenchSupport::Now() - started;
    if (stopper.joinable())
        stopper.join();
    run.finished = page->FinishedText()->text();
    frame.close();
    return run;
}

// The desktop of the bench opens nothing: the change report is only counted.
class CountingLauncher : public Launcher
{
public:
    CountingLauncher() { Launcher::SetInstance(this); }
    ~CountingLauncher() override { Launcher::SetInstance(nullptr); }
    bool StartProgram(const QString&, const QStringList&) override { return true; }
    bool OpenDocument(const QString&) override
    {
        ++opened;
        return true;
    }
    int opened = 0;
};

// The wizard's Show Changes Since Last Published on the recipes' folder,
// the wizard asked to repaint every 50 ms: from the click to the report,
// the wall clock's time and the longest time it went without a paint.
std::optional<Painted> ShowChangesWhilePainting(const std::shared_ptr<DBClass>& db)
{
    PublishLabellingInfoWizard::Register();
    Wizard frame;
    auto* page = qobject_cast<PublishLabellingInfoWizard*>(
        frame.Init(QString::fromLatin1(PublishLabellingInfoWizard::staticMetaObject.className())));
    if (!page)
        return std::nullopt;
    page->Init(db.get(), false);
    frame.show();
    Settle();
    QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
    Settle();
    CountingLauncher launcher;
    const Painted painted = ClickWhilePainting(&frame, std::chrono::milliseconds(50), [&] {
        QTest::mouseClick(page->CommandShowChanges(), Qt::LeftButton);
    });
    frame.close();
    if (launcher.opened != 1) {
        std::fprintf(stderr, "the change report was not opened\n");
        return std::nullopt;
    }
    return painted;
}

// Publish Labelling Information of the recipes' folder into a new label
// database, then into tab files; on a large file, a third run stopped
// after a second. Prints the runs' times, the longest times without a
// paint, the stop's answer, and the checksums of the rows written.
int RunLabelling(const std::shared_ptr<DBClass>& db, const QString& path, bool stop)
{
    const std::optional<LabellingPainted> access = PublishLabelsWhilePainting(db, false);
    if (!access || access->finished != QStringLiteral("Finished publishing data.")) {
        std::fprintf(stderr, "the labelling run ended with \"%s\"\n", access ? qPrintable(access->finished) : "");
        return 2;
    }
    std::printf("labelling %.6f\n", access->processor);
    std::printf("labellingwall %.6f\n", access->painted.took / 1000.0);
    std::printf("labellinggap %.6f\n", access->painted.longestGap / 1000.0);
    // What changed since that publication, as the wizard reports it.
    const std::optional<Painted> changes = ShowChangesWhilePainting(db);
    if (!changes)
        return 2;
    std::printf("changeswall %.6f\n", changes->took / 1000.0);
    std::printf("changesgap %.6f\n", changes->longestGap / 1000.0);
    const QString destination = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                                QStringLiteral(" labels.MDB");
    const auto record = TableChecksum(path, "kv_labelnutrients", "DocID, SeqNo");
    PrintTableChecksum(path, "kv_labels", "DocID", "recordlabels");
    PrintTableChecksum(path, "kv_labelnutrients", "DocID, SeqNo", "recordnutrients");
    PrintTableChecksum(destination, "kv_labels", "DocID", "labels");
    PrintTableChecksum(destination, "kv_labelnutrients", "DocID, SeqNo", "nutrients");

    const std::optional<LabellingPainted> tabs = PublishLabelsWhilePainting(db, true);
    if (!tabs || tabs->finished != QStringLiteral("Finished publishing data.")) {
        std::fprintf(stderr, "the tab files' run ended with \"%s\"\n", tabs ? qPrintable(tabs->finished) : "");
        return 2;
    }
    std::printf("tabfiles %.6f\n", tabs->processor);
    std::printf("tabfileswall %.6f\n", tabs->painted.took / 1000.0);
    std::printf("tabfilesgap %.6f\n", tabs->painted.longestGap / 1000.0);
    if (TableChecksum(path, "kv_labelnutrients", "DocID, SeqNo") != record) {
        std::fprintf(stderr, "the tab files' run recorded other rows than the label database's\n");
        return 2;
    }
    if (!stop)
        return 0;
    const auto published = TableChecksum(destination, "kv_labelnutrients", "DocID, SeqNo");
    const std::optional<LabellingPainted> stopped = PublishLabelsWhilePainting(db, false, 1000);
    if (!stopped || stopped->stopAnswer < 0) {
        std::fprintf(stderr, "the labelling run was not stopped (it ended with \"%s\")\n",
                     stopped ? qPrintable(stopped->finished) : "");
        return 2;
    }
    if (TableChecksum(path, "kv_labelnutrients", "DocID, SeqNo") != record ||
        TableChecksum(destination, "kv_labelnutrients", "DocID, SeqNo") != published) {
        std::fprintf(stderr, "the stopped run changed the publication or its record\n");
        return 2;
    }
    std::printf("stopanswer %.6f\n", stopped->stopAnswer / 1000.0);
    std::printf("stopgap %.6f\n", stopped->painted.longestGap / 1000.0);
    return 0;
}

// The publishing steps on the database: the data source's refusal where
// asked, then the labelling run.
int RunPublishingChild(const QString& path, bool refusal)
{
    KeptMessages messages;
    PrepareChild(path, QString(), messages);
    const auto db = std::make_shared<DBClass>();
    if (!db->OpenDB2(path)) {
        std::fprintf(stderr, "the database did not open\n");
        return 2;
    }
    int result = refusal ? RunDataSourceRefusal(*db, messages) : 0;
    if (result == 0)
        result = RunLabelling(db, path, refusal);
    for (const auto& shown : messages.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(shown.text));
    db->CloseDB();
    MessageService::SetInstance(nullptr);
    return result;
}

// ---- The first write of a session, in a process of its own ------------------------------------

// Each "name value" line a child run printed.
template <typename Take>
void ForEachPrintedFigure(const QByteArray& printed, Take take)
{
    for (const QByteArray& line : printed.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            take(parts[0].toStdString(), parts[1]);
    }
}

// "--committer path": another program on the file, committing one row
// every 3 ms until its input ends, then printing the longest any of its
// commits waited (from its BEGIN to its COMMIT's end).
int RunCommitterChild(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(db, 60000);
    Exec(db, "CREATE TABLE IF NOT EXISTS BenchCommits (ID INTEGER PRIMARY KEY, At REAL)");
    sqlite3_stmt* insert = Prepare(db, "INSERT INTO BenchCommits (At) VALUES (?1)");
    std::atomic<bool> ended{false};
    std::thread input([&ended] {
        char c;
        while (std::fread(&c, 1, 1, stdin) == 1) {
        }
        ended.store(true);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    double longest = 0;
    int commits = 0;
    while (!ended.load()) {
        const auto start = std::chrono::steady_clock::now();
        Exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_double(insert, 1, WallMilliseconds());
        Step(db, insert);
        Exec(db, "COMMIT");
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++commits;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    input.join();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::printf("commitwait %.6f\ncommits %d\n", longest, commits);
    return 0;
}

// That program run beside a step: started before it, ended after it, and
// its longest wait printed under the step's name.
class Committer
{
public:
    explicit Committer(const QString& path)
    {
        m_child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--committer"), path});
        while (m_child.waitForReadyRead(30000) || m_child.state() == QProcess::Running) {
            if (m_child.canReadLine() && m_child.readLine().startsWith("ready"))
                return;
            if (m_child.state() != QProcess::Running)
                break;
        }
    }
    void End(const char* step)
    {
        m_child.closeWriteChannel();
        m_child.waitForFinished(60000);
        ForEachPrintedFigure(m_child.readAllStandardOutput(), [&](const std::string& name, const QByteArray& value) {
            if (name == "commitwait")
                std::printf("%scommitwait %s\n", step, value.constData());
        });
    }

private:
    QProcess m_child;
};

// The first Publish Labelling Information of a session on the database, in
// the format asked: opened anew, the recipes' folder ticked on the wizard's
// own list, and from Next on the ready pane to the finished pane the wizard
// asked to repaint every 50 ms. The folders' ticks are the run's first
// write, which reads the whole file first.
std::optional<Painted> FirstLabellingOfASession(const QString& path, bool tabFiles)
{
    const auto db = std::make_shared<DBClass>();
    if (!db->OpenDB2(path))
        return std::nullopt;
    PublishLabellingInfoWizard::Register();
    std::optional<Painted> painted;
    {
        Wizard frame;
        auto* page = qobject_cast<PublishLabellingInfoWizard*>(
            frame.Init(QString::fromLatin1(PublishLabellingInfoWizard::staticMetaObject.className())));
        if (page) {
            page->Init(db.get(), false);
            frame.show();
            Settle();
            kvObjectsSelListBox& folders = *page->FoldersToPublish();
            for (int16_t i = 0; i < folders.ListCount(); ++i)
                folders.SetSelected(i, folders.ItemData(i).toInt() == 101);
            StepToTheRun(frame, *page, tabFiles);
            Committer committer(path);
            painted = ClickWhilePainting(&frame, std::chrono::milliseconds(50),
                                         [&] { QTest::mouseClick(frame.NextCmd(), Qt::LeftButton); });
            committer.End(tabFiles ? "firsttabfiles" : "firstlabelling");
            if (page->FinishedText()->text() != QStringLiteral("Finished publishing data.")) {
                std::fprintf(stderr, "the first labelling run ended with \"%s\"\n",
                             qPrintable(page->FinishedText()->text()));
                painted.reset();
            }
            frame.close();
        }
    }
    db->CloseDB();
    return painted;
}

// The first Ctrl+S of a session after one edit of the recipe's name, in
// the main window asked to repaint every 20 ms.
std::optional<Painted> FirstSaveOfASession(const QString& path, int32_t recipe)
{
    auto window = std::make_unique<MainWin>();
    window->resize(1000, 700);
    window->Init(path);
    if (window->DB()->iserror())
        return std::nullopt;
    window->show();
    Settle();
    bool success = false;
    window->OpenDocument(recipe, success);
    Settle();
    if (!success || !window->DocWindow())
        return std::nullopt;
    QLineEdit* name = window->DocWindow()->ui().NameBox;
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral(" (edited)"));
    Settle();
    window->activateWindow();
    Committer committer(path);
    const Painted painted = ClickWhilePainting(window.get(), std::chrono::milliseconds(20), [&] {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    });
    committer.End("firstsave");
    bool saved = !window->DocWindow()->Dirty();
    // The same save once more, the file checked: what the save itself takes.
    QTest::keyClicks(name, QStringLiteral("!"));
    Settle();
    const Painted again = ClickWhilePainting(window.get(), std::chrono::milliseconds(20), [&] {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    });
    saved = saved && !window->DocWindow()->Dirty();
    std::printf("secondsavegap %.6f\n", again.longestGap / 1000.0);
    window->close();
    window.reset();
    if (!saved) {
        std::fprintf(stderr, "the first save left the recipe unsaved\n");
        return std::nullopt;
    }
    return painted;
}

// "--first-writes path recipe": the first write of three sessions on the
// database, each with its longest time without a paint: the save, then
// the labelling run into a label database, then into tab files.
int RunFirstWritesChild(const QString& path, int32_t recipe)
{
    KeptMessages messages;
    PrepareChild(path, QStringLiteral("first-"), messages);
    int result = 0;
    if (const std::optional<Painted> save = FirstSaveOfASession(path, recipe)) {
        std::printf("firstsavewall %.6f\n", save->took / 1000.0);
        std::printf("firstsavegap %.6f\n", save->longestGap / 1000.0);
    } else {
        result = 2;
    }
    for (const bool tabFiles : {false, true}) {
        const std::optional<Painted> run = FirstLabellingOfASession(path, tabFiles);
        if (!run) {
            result = 2;
            continue;
        }
        const char* name = tabFiles ? "firsttabfiles" : "firstlabelling";
        std::printf("%swall %.6f\n", name, run->took / 1000.0);
        std::printf("%sgap %.6f\n", name, run->longestGap / 1000.0);
    }
    for (const auto& shown : messages.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(shown.text));
    MessageService::SetInstance(nullptr);
    return result;
}

// ---- The runs, side by side ------------------------------------------------------------------

// A copy of the database in the folder, on the disk before the run, as a
// user's database lies there: the program's first commit would otherwise
// write the whole copy back to the disk, at a cost that grows with the file.
QString CopyOnDisk(const QString& database, const QTemporaryDir& folder)
{
    const QString copy = folder.path() + QStringLiteral("/") + QFileInfo(database).fileName();
    QFile::copy(database, copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile written(copy);
    if (written.open(QIODevice::ReadOnly))
        ::fsync(written.handle());
    return copy;
}

// This program run again with the arguments: what it printed, or nothing
// when it did not end with 0.
std::optional<QByteArray> RunItself(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return child.readAllStandardOutput();
}

// A figure's value of one run, kept beside those of the earlier runs.
void KeepRound(std::map<std::string, std::vector<double>>& rounds, const std::string& name, double value)
{
    rounds[name].push_back(value);
}

// The median of each figure's runs: a run that met a burst of other work,
// or hung once, moves it by one place, as the goal's user would meet it.
std::map<std::string, double> Medians(const std::map<std::string, std::vector<double>>& rounds)
{
    std::map<std::string, double> medians;
    for (const auto& [name, values] : rounds)
        medians[name] = BenchSupport::Median(values);
    return medians;
}

struct Figures {
    std::map<std::string, std::vector<double>> rounds;
    // The figures of the latest run.
    std::map<std::string, double> last;
    QList<QByteArray> values;
    QByteArray recalculated;
    bool ok = true;
};

void RunOnce(const QString& database, int32_t recipe, int32_t food, bool wholeCaches, Figures& figures)
{
    QTemporaryDir folder;
    const QString copy = CopyOnDisk(database, folder);
    const QString valuesPath = folder.path() + QStringLiteral("/values.txt");
    QStringList arguments{QStringLiteral("--child"), copy, QString::number(recipe), QString::number(food), valuesPath,
                          QString::number(WallMilliseconds(), 'f', 0)};
    if (wholeCaches)
        arguments << QStringLiteral("--whole-caches");
    const std::optional<QByteArray> printed = RunItself(arguments);
    if (!printed) {
        figures.ok = false;
        return;
    }
    ForEachPrintedFigure(*printed, [&](const std::string& name, const QByteArray& value) {
        KeepRound(figures.rounds, name, value.toDouble());
        figures.last[name] = value.toDouble();
    });
    QFile values(valuesPath);
    if (values.open(QIODevice::ReadOnly))
        figures.values = values.readAll().split('\n');
    QFile recalculated(valuesPath + QStringLiteral(".recalculated"));
    if (recalculated.open(QIODevice::ReadOnly))
        figures.recalculated = recalculated.readAll();
}

// The publishing steps in a fresh process on a copy of the database: the
// rounds of each figure, and the checksums as printed.
struct PublishingFigures {
    std::map<std::string, std::vector<double>> rounds;
    // The most of each figure: a pause the window makes in one run is
    // what its user meets.
    std::map<std::string, double> most;
    // The figures of the latest run.
    std::map<std::string, double> last;
    std::map<std::string, std::string> checksums;
    bool ok = true;
};

void RunPublishingOnce(const QString& database, bool refusal, PublishingFigures& figures)
{
    QTemporaryDir folder;
    QStringList arguments{QStringLiteral("--publishing"), CopyOnDisk(database, folder)};
    if (refusal)
        arguments << QStringLiteral("--refusal");
    const std::optional<QByteArray> printed = RunItself(arguments);
    if (!printed) {
        figures.ok = false;
        return;
    }
    ForEachPrintedFigure(*printed, [&](const std::string& name, const QByteArray& printedValue) {
        if (name.find("hash") != std::string::npos || name.find("rows") != std::string::npos) {
            const std::string value = printedValue.toStdString();
            if (figures.checksums.count(name) && figures.checksums[name] != value)
                figures.ok = false;
            figures.checksums[name] = value;
            return;
        }
        KeepRound(figures.rounds, name, printedValue.toDouble());
        if (!figures.most.count(name) || printedValue.toDouble() > figures.most[name])
            figures.most[name] = printedValue.toDouble();
        figures.last[name] = printedValue.toDouble();
    });
}

// The first writes of a session (the save, the labelling run in each
// format) in processes of their own on fresh copies of the database, three
// times: the median longest time without a paint of each, against the
// 200 ms after which a window looks hung, and the median longest wait of
// another program committing every 3 ms beside them.
bool RunFirstWrites(const QString& database, int32_t recipe)
{
    std::map<std::string, std::vector<double>> rounds;
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir folder;
        const std::optional<QByteArray> printed = RunItself(
            {QStringLiteral("--first-writes"), CopyOnDisk(database, folder), QString::number(recipe)});
        if (!printed)
            return false;
        ForEachPrintedFigure(*printed, [&](const std::string& name, const QByteArray& value) {
            KeepRound(rounds, name, value.toDouble());
        });
        // The longest wait of the committing program beside any of the three.
        double wait = 0;
        ForEachPrintedFigure(*printed, [&](const std::string& name, const QByteArray& value) {
            if (name.size() > 10 && name.compare(name.size() - 10, 10, "commitwait") == 0)
                wait = std::max(wait, value.toDouble());
        });
        KeepRound(rounds, "commitwait", wait);
    }
    std::map<std::string, double> median = Medians(rounds);
    std::printf("%-34s %12.1f ms\n", "first Ctrl+S of a session, wall", median["firstsavewall"] * 1e3);
    std::printf("%-34s %12.1f ms\n", "  the second Ctrl+S's longest gap", median["secondsavegap"] * 1e3);
    std::printf("%-34s %12.1f ms\n", "first labelling run of a session", median["firstlabellingwall"] * 1e3);
    std::printf("%-34s %12.1f ms\n", "  into tab files", median["firsttabfileswall"] * 1e3);
    std::printf("%-34s %12.1f ms\n", "a commit beside the first Ctrl+S", median["firstsavecommitwait"] * 1e3);
    std::printf("%-34s %12.1f ms\n", "  beside the first labelling run", median["firstlabellingcommitwait"] * 1e3);
    std::printf("%-34s %12.1f ms\n", "  beside it into tab files", median["firsttabfilescommitwait"] * 1e3);
    using BenchSupport::Bound;
    bool met = BenchSupport::PrintGoal(
        "longest wait of another program committing every 3 ms beside the first Ctrl+S and the first labelling runs "
        "of a session",
        median["commitwait"] * 1e3, Bound::AtMost, 250, " ms", 0);
    for (const auto& [what, name] :
         {std::pair{"longest time without a paint from the first Ctrl+S of a session", "firstsavegap"},
          std::pair{"longest time without a paint from Next of the first labelling run of a session",
                    "firstlabellinggap"},
          std::pair{"longest time without a paint from Next of the first labelling run into tab files",
                    "firsttabfilesgap"}})
        met = BenchSupport::PrintGoal(what, median[name] * 1e3, Bound::AtMost, 200, " ms", 0) && met;
    return met;
}

int RunAll(int runs)
{
    BenchSupport::PrintProcessor();
    QTemporaryDir generated;
    const QString large = generated.path() + QStringLiteral("/large-100k.kvb");
    const int32_t largeRecipe = Generate(large);
    if (largeRecipe == 0)
        return 2;
    if (!RunItself({QStringLiteral("--settle"), large}))
        return 2;
    {
        // The whole USDA release, its values unpacked, for the import's read.
        const QString release = generated.path() + QStringLiteral("/sr28-full");
        const QString shared = TestSupport::FullReleaseFolder();
        QDir().mkpath(release);
        for (const QString& name : QDir(shared).entryList({QStringLiteral("*.txt")}, QDir::Files))
            QFile::copy(shared + QLatin1Char('/') + name, release + QLatin1Char('/') + name);
        QProcess xz;
        xz.setStandardOutputFile(release + QStringLiteral("/NUT_DATA.txt"));
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), shared + QStringLiteral("/NUT_DATA.txt.xz")});
        if (xz.waitForFinished(300000) && xz.exitCode() == 0)
            qputenv("KV_BENCH_RELEASE", release.toUtf8());
    }
    const int32_t sampleRecipe = 100001;  // Apple pie
    const int32_t sampleFood = MostUsedFood(SamplePath());
    const int32_t largeFood = MostUsedFood(large);
    Figures sample, big, reference;
    PublishingFigures samplePublishing, bigPublishing;
    // Each round runs the window's steps and the publishing steps on both
    // databases, in one order in even rounds and in the other in odd ones:
    // the labelling run and the recalculation it is held to are measured
    // minutes apart at most, in turn.
    const auto windowSteps = [&] {
        RunOnce(SamplePath(), sampleRecipe, sampleFood, false, sample);
        RunOnce(large, largeRecipe, largeFood, false, big);
    };
    const auto publishingSteps = [&] {
        RunPublishingOnce(SamplePath(), false, samplePublishing);
        RunPublishingOnce(large, true, bigPublishing);
    };
    for (int round = 0; round < runs; ++round) {
        if (BenchSupport::Reversed(round)) {
            publishingSteps();
            windowSteps();
        } else {
            windowSteps();
            publishingSteps();
        }
        if (!big.ok || !bigPublishing.ok)
            break;
        BenchSupport::Record("labelling", "recalculation", big.last["recalculate"]);
        BenchSupport::Record("labelling", "labelling publishing", bigPublishing.last["labelling"]);
        BenchSupport::Record("labelling", "raw read of the recalculation's rows", big.last["rawread"]);
        BenchSupport::Record("labelling", kEnginePass, big.last["enginepass"]);
    }
    RunOnce(large, largeRecipe, largeFood, true, reference);
    RunFirstWrites(large, largeRecipe);
    if (!samplePublishing.ok || !bigPublishing.ok) {
        std::printf("a publishing run failed, or its rows differed between runs\n");
        return 1;
    }
    if (!sample.ok || !big.ok || !reference.ok) {
        std::printf("a run failed\n");
        return 1;
    }
    std::map<std::string, double> s = Medians(sample.rounds);
    std::map<std::string, double> l = Medians(big.rounds);
    // Figures with the wall clock's waits the program makes on the way.
    for (auto* figures : {&s, &l}) {
        auto& f = *figures;
        f["startwithwait"] = f["start"] + f["startwait"];
        f["firstkeywithwait"] = f["firstkey"] + f["firstkeywait"];
        f["keystrokewithwait"] = f["keystroke"] + f["keywait"];
        f["whereusedwithwait"] = f["whereused"] + f["whereusedwait"];
    }
    const std::string median = "figure (median of " + std::to_string(runs) + ")";
    std::printf("%-34s %12s %14s\n", median.c_str(), "sample", "100,000 foods");
    const auto row = [&](const char* label, const char* name, double scale, const char* unit) {
        std::printf("%-34s %9.1f %s %11.1f %s\n", label, s[name] * scale, unit, l[name] * scale, unit);
    };
    row("start to the list shown, final rows", "startwithwait", 1e3, "ms");
    row("  the list's first paint", "firstpaint", 1e3, "ms");
    row("  the list's paints up to then", "startpaints", 1.0, "  ");
    row("  of which the list's waits", "startwait", 1e3, "ms");
    row("  wall clock", "startwall", 1e3, "ms");
    row("first key once shown, with the wait", "firstkeywithwait", 1e3, "ms");
    row("  the list's wait", "firstkeywait", 1e3, "ms");
    row("after the first paint: food names", "names", 1e3, "ms");
    row("first recipe open", "open", 1e3, "ms");
    row("memory after the open", "memory", 1.0, "MB");
    row("keystroke, worst, with the wait", "keystrokewithwait", 1e3, "ms");
    row("  without the wait", "keystroke", 1e3, "ms");
    row("  the list's wait", "keywait", 1e3, "ms");
    for (size_t i = 0; i < std::size(kCheckpoints); ++i) {
        const std::string work = "keystroke" + std::to_string(i);
        const std::string wait = "keywait" + std::to_string(i);
        const std::string shown = "shown" + std::to_string(i);
        std::printf("  \"%s\": %.1f + %.0f ms (%.0f rows) / %.1f + %.0f ms (%.0f rows)\n", kCheckpoints[i],
                    s[work] * 1e3, s[wait] * 1e3, s[shown], l[work] * 1e3, l[wait] * 1e3, l[shown]);
    }
    row("where-used, click to pane painted", "whereusedwithwait", 1e3, "ms");
    row("  the pane's wait", "whereusedwait", 1e3, "ms");
    row("  the click (the food's open)", "whereusedclick", 1e3, "ms");
    row("  the pane's fill", "whereusedfill", 1e3, "ms");
    row("  nodes", "whereusednodes", 1.0, "  ");
    row("raw read of the recalculation's rows", "rawread", 1e3, "ms");
    row("  values", "rawvalues", 1.0, "  ");
    row("  in the tables' stored order", "rawscan", 1e3, "ms");
    row("the engine's read of them, dropped", "enginepass", 1e3, "ms");
    row("whole-database recalculation", "recalculate", 1e3, "ms");
    row("  of which up to the copied foods", "recalculaterecipes", 1e3, "ms");
    row("  documents", "documents", 1.0, "  ");
    row("  peak memory", "peak", 1.0, "MB");
    row("Compact Database, wall clock", "compact", 1e3, "ms");
    row("  longest time without a paint", "compactgap", 1e3, "ms");
    row("  the file before", "compactbefore", 1.0, "MB");
    row("  the file after", "compactafter", 1.0, "MB");
    // The estimate's error at 20, 40, 60 and 80 % of the bar, in per cent of
    // the time truly left, and that time ("-" where the line showed none: a
    // run of a moment shows no estimate; with under two seconds left the
    // whole seconds it shows cannot be within half).
    const auto estimates = [&](const char* label, const std::string& name) {
        for (auto* figures : {&s, &l}) {
            std::string shown;
            for (int mark = 20; mark <= 80; mark += 20) {
                const auto error = figures->find(name + "estimate" + std::to_string(mark));
                const auto left = figures->find(name + "left" + std::to_string(mark));
                char figure[48] = "-";
                if (error != figures->end() && left != figures->end())
                    std::snprintf(figure, sizeof figure, "%+.0f %% of %.1f s", error->second, left->second);
                shown += (shown.empty() ? "" : ", ") + std::string(figure);
            }
            std::printf("%-34s %s: %s\n", label, figures == &s ? "sample" : "100,000 foods", shown.c_str());
        }
    };
    estimates("  estimate's error at 20/40/60/80 %", "compact");
    row("USDA import of the release, wall", "import", 1e3, "ms");
    row("  its first question", "releaseread", 1e3, "ms");
    row("  longest time without a paint", "importgap", 1e3, "ms");
    row("  longest time the bar did not rise", "importstill", 1e3, "ms");
    row("  the backup", "importbackup", 1.0, "MB");
    estimates("  estimate's error at 20/40/60/80 %", "import");
    using BenchSupport::Bound;
    const auto most = [](const char* what, double figure, double limit, const char* unit, int decimals = 1) {
        BenchSupport::PrintGoal(what, figure, Bound::AtMost, limit, unit, decimals);
    };
    {
        const double ours = l["startwithwait"] * 1e3;
        const double twice = 2 * s["startwithwait"] * 1e3;
        BenchSupport::PrintVerdict("start to the list shown", BenchSupport::Number(ours, 1) + " ms",
                                   "at most 1000 ms and 2x the sample's " + BenchSupport::Number(twice / 2, 1) + " ms",
                                   ours <= 1000 && ours <= twice);
    }
    {
        // A typist does not notice 30 ms past the list's own pause, whatever
        // that pause is set to.
        const double ours = l["keystrokewithwait"] * 1e3;
        const double bound = l["keywait"] * 1e3 + 30;
        BenchSupport::PrintVerdict("keystroke with the wait", BenchSupport::Number(ours, 1) + " ms",
                                   "at most the list's " + BenchSupport::Number(l["keywait"] * 1e3, 0) +
                                       " ms wait and 30 ms, " + BenchSupport::Number(bound, 0) + " ms",
                                   ours <= bound);
    }
    most("keystroke without the wait", l["keystroke"] * 1e3, 30, " ms");
    most("first recipe open", l["open"] * 1e3, 300, " ms");
    most("where-used", l["whereusedwithwait"] * 1e3, 300, " ms");
    most("whole-database recalculation", l["recalculate"], 4, " s");
    BenchSupport::PrintSides("recalculation", "raw read of the recalculation's rows", 1.0, "s");
    BenchSupport::PrintPairedRatio("whole-database recalculation / raw read of the rows it reads", "recalculation",
                                   "raw read of the recalculation's rows", Bound::AtMost, 2.0);
    BenchSupport::PrintSides("recalculation", kEnginePass, 1.0, "s");
    BenchSupport::PrintPairedRatio("whole-database recalculation / the engine's read of the rows it reads, dropped",
                                   "recalculation", kEnginePass, Bound::AtMost, 1.5);
    most("its peak memory", l["peak"], 300, " MB");
    most("longest time without a paint from the click to the end of Compact Database", l["compactgap"] * 1e3, 200,
         " ms");
    if (l.count("importgap"))
        most("longest time without a paint from the click to the end of the USDA import", l["importgap"] * 1e3, 200,
             " ms");
    if (l.count("importstill"))
        most("longest time the USDA import's bar did not rise", l["importstill"] * 1e3, 1000, " ms");
    std::map<std::string, double> ps = Medians(samplePublishing.rounds);
    std::map<std::string, double> pl = Medians(bigPublishing.rounds);
    std::printf("publishing, median of %d                sample  100,000 foods\n", runs);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "labelling publishing of the recipes", ps["labelling"] * 1e3,
                pl["labelling"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "  wall clock", ps["labellingwall"] * 1e3, pl["labellingwall"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "  longest time without a paint", ps["labellinggap"] * 1e3,
                pl["labellinggap"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "Show Changes Since Last Published", ps["changeswall"] * 1e3,
                pl["changeswall"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "  longest time without a paint", ps["changesgap"] * 1e3,
                pl["changesgap"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "the same into tab files", ps["tabfiles"] * 1e3, pl["tabfiles"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "  wall clock", ps["tabfileswall"] * 1e3, pl["tabfileswall"] * 1e3);
    std::printf("%-34s %9.1f ms %11.1f ms\n", "  longest time without a paint", ps["tabfilesgap"] * 1e3,
                pl["tabfilesgap"] * 1e3);
    std::printf("%-34s %9s    %11.1f ms\n", "Stop at 1 s to the run's end", "", pl["stopanswer"] * 1e3);
    std::printf("%-34s %9s    %11.1f ms\n", "  longest time without a paint", "", pl["stopgap"] * 1e3);
    std::printf("%-34s %9s    %11.1f ms\n", "  worst of the runs", "", bigPublishing.most["stopanswer"] * 1e3);
    std::printf("%-34s %9s    %11.1f ms\n", "data source refused", "", pl["refusal"] * 1e3);
    std::printf("%-34s %9s    %11.1f MB\n", "  memory above that before it", "", pl["refusalmemory"]);
    for (const auto* checksums : {&samplePublishing.checksums, &bigPublishing.checksums})
        for (const auto& [name, value] : *checksums)
            std::printf("  %s %s: %s\n", checksums == &samplePublishing.checksums ? "sample" : "large", name.c_str(),
                        value.c_str());
    BenchSupport::PrintSides("labelling publishing", "recalculation", 1.0, "s");
    BenchSupport::PrintPairedRatio("labelling publishing / whole-database recalculation", "labelling publishing",
                                   "recalculation", Bound::AtMost, 1.2);
    // The pauses and the stop's answer are the worst of the runs.
    auto& pw = bigPublishing.most;
    most("longest time without a paint from Next to the end of labelling publishing (label database), worst run",
         pw["labellinggap"] * 1e3, 200, " ms");
    most("longest time without a paint from Next to the end of labelling publishing (tab files), worst run",
         pw["tabfilesgap"] * 1e3, 200, " ms");
    most("longest time without a paint from the click to the report of Show Changes Since Last Published, worst run",
         pw["changesgap"] * 1e3, 200, " ms");
    most("labelling publishing stopped at 1 s: from Stop to the run's end, worst run", pw["stopanswer"] * 1e3, 200,
         " ms");
    most("data source refused", pl["refusal"] * 1e3, 200, " ms");
    most("  its memory", pl["refusalmemory"], 50, " MB");
    const bool equal = !big.values.empty() && big.values == reference.values;
    std::printf("the recipe's %lld values equal those made from whole caches: %s\n",
                static_cast<long long>(big.values.size()), equal ? "yes" : "NO");
    const bool same = !big.recalculated.isEmpty() && big.recalculated == reference.recalculated;
    std::printf("the recalculation's values equal those made from whole caches: %s (%s)\n", same ? "yes" : "NO",
                big.recalculated.constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 7 && arguments[1] == QLatin1String("--child")) {
        ChildArguments child;
        child.path = arguments[2];
        child.recipe = arguments[3].toInt();
        child.food = arguments[4].toInt();
        child.valuesPath = arguments[5];
        child.launched = arguments[6].toDouble();
        child.wholeCaches = arguments.contains(QStringLiteral("--whole-caches"));
        return RunChild(child);
    }
    // "--settle path" opens the database once, as its user opened it before.
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--settle"))
        return RunSettleChild(arguments[2]);
    // "--recalculate path [--reads]" recalculates the database alone (after
    // the raw reads), for a profiler.
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--recalculate"))
        return RunRecalculateChild(arguments[2], arguments.contains(QStringLiteral("--reads")));
    // "--publishing path [--refusal]" runs the publishing steps on a copy
    // the caller made, printing their figures and the labelling's checksums.
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--publishing"))
        return RunPublishingChild(arguments[2], arguments.contains(QStringLiteral("--refusal")));
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--committer"))
        return RunCommitterChild(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--first-writes"))
        return RunFirstWritesChild(arguments[2], arguments[3].toInt());
    // "--generate path" writes the large database there and prints the
    // chosen recipe and the most used food, for a profiler's run of one
    // child ("--child path recipe food values-path 0").
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--generate")) {
        const int32_t recipe = Generate(arguments[2]);
        if (recipe == 0)
            return 2;
        std::printf("recipe %d food %d\n", recipe, MostUsedFood(arguments[2]));
        return 0;
    }
    // Five rounds unless told: each takes about two minutes.
    return RunAll(BenchSupport::Repetitions(argc, argv, 5));
}
