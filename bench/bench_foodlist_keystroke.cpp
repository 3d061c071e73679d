// From a key typed into a Food cell to the food list under it repainted,
// on a food database holding every food of the whole USDA Standard
// Reference, Release 28 (8,789 names of FOOD_DES.txt; the folder is
// $KV_SR28_FULL, else the repository's tests/data/sr28-full). The
// list waits 150 ms after the last key for more typing, then searches once:
// the goal is the list repainted within 150 ms + 30 ms of the last key.
// Each word is typed at once, as a quick typist does, and timed on the wall
// clock from its last key to the list's first paint after it filled; the
// median of its runs (15, or --benchmark_repetitions=N) is kept, so that a
// run that met other work on a shared machine moves it by one place only. The search's own share (the
// time past the wait) is printed beside it. The 30 ms past the wait are
// what a typist does not notice as a delay after the pause the list makes
// on purpose; the whole release is the largest list users search this way.

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "foodlists/FoodList2.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridView.h"

#include "BenchDatabase.h"
#include "support/FullRelease.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <limits>

namespace {

constexpr double kWaitMs = 150.0;
constexpr double kGoalMs = kWaitMs + 30.0;
const char* const kWords[] = {"egg", "milk", "apple", "chicken breast", "beef"};

// The release's food descriptions, as the sample names its foods.
QStringList ReleaseNames(const QString& folder)
{
    QStringList names;
    QFile file(folder + QStringLiteral("/FOOD_DES.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromLatin1(file.readLine()).split(QLatin1Char('^'));
        if (fields.size() > 2)
            names << QString(fields[2]).remove(QLatin1Char('~')).replace(QStringLiteral(", "), QStringLiteral(","));
    }
    return names;
}

// The keys of the text typed into the box, as the keyboard delivers them.
void Type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &release);
    }
}

// Notes the first paint of the watched widget after it is armed.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (armed && event->type() == QEvent::Paint) {
            painted = true;
            armed = false;
        }
        return QObject::eventFilter(watched, event);
    }
    bool armed = false;
    bool painted = false;
};

}  // namespace

int main(int argc, char** argv)
{
    const int runs = BenchSupport::Repetitions(argc, argv);
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    BenchSupport::PrintedMessages messages;
    MessageService::SetInstance(&messages);
    const QString folder = TestSupport::FullReleaseFolder();
    const QStringList names = ReleaseNames(folder);
    if (names.size() < 8000) {
        std::printf("the whole release's FOOD_DES.txt was not found (set KV_SR28_FULL): nothing measured\n");
        return 1;
    }
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    QDir().mkpath(GlobalX::GetDataFolder());
    const QString path = BenchSupport::Folder().path() + QStringLiteral("/release.kvb");
    {
        const std::shared_ptr<MyDatabase> file = BenchSupport::OpenStandardCopy(path);
        if (!file) {
            std::printf("the Standard template was not found: nothing measured\n");
            return 1;
        }
        file->BeginTrans();
        int32_t id = 100000;
        for (const QString& name : names)
            file->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                         "CalcMethod) VALUES (?, ?, -1, 1, 1, 2, 0)"),
                          {id++, name.left(100)});
        file->CommitTrans();
        file->CloseDB();
    }
    auto db = std::make_shared<DBClass>();
    if (!db->OpenDB2(path)) {
        std::printf("the database could not be opened: nothing measured\n");
        return 1;
    }
    FoodList2::Register();
    QWidget window;
    window.resize(900, 500);
    auto* dbcc = new DBCC(&window);
    dbcc->setObjectName(QStringLiteral("DB"));
    dbcc->SetDBClass(db);
    auto* host = new DocumentControl(&window);
    host->setObjectName(QStringLiteral("Doc"));
    host->SetDB(dbcc);
    auto* grid = new FooditemsArray(&window);
    grid->UserControl_ReadProperties({});
    grid->SetDataSource(QStringLiteral("doc"));
    grid->CancelRefresh();
    grid->Move(0, 0, 13000, 7000);
    window.show();
    auto* list = qobject_cast<FoodList2*>(grid->FIEditLB());
    if (!list) {
        std::printf("no food list under the Food cell: nothing measured\n");
        return 1;
    }
    PaintWatch watch;
    list->Foods()->viewport()->installEventFilter(&watch);

    double worst = 0.0;
    int32_t row = 1;
    for (const char* word : kWords) {
        std::vector<double> times;
        int32_t rows = 0;
        for (int run = 0; run < runs; ++run) {
            grid->Grid().Select(row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol);
            QString opened;
            bool fromInterview = false;
            grid->BeginCellEdit(opened, fromInterview);
            QLineEdit* box = grid->FIGridEditCtrl();
            box->clear();
            QCoreApplication::processEvents();
            bool filled = false;
            const auto connection = QObject::connect(list, &FoodList2::ListChanged, [&] {
                filled = true;
                watch.painted = false;
                watch.armed = true;
                list->Foods()->viewport()->update();
            });
            Type(box, QString::fromLatin1(word));
            QElapsedTimer clock;
            clock.start();
            while (!(filled && watch.painted) && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const double took = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            QObject::disconnect(connection);
            times.push_back(took);
            rows = list->ListCount() - 1;
            bool leaving = true;
            grid->EndCellEdit(leaving);
        }
        // Each word's median of its runs.
        const double median = BenchSupport::Median(times);
        worst = std::max(worst, median);
        std::printf("\"%s\": %.1f ms from the last key to the list repainted (%d rows), the search %.1f ms past the "
                    "wait\n",
                    word, median, rows, median - kWaitMs);
    }
    std::printf("on %d foods, the list's wait %.0f ms\n", static_cast<int>(names.size()), kWaitMs);
    BenchSupport::PrintGoal("worst word, from its last key to the list repainted", worst, BenchSupport::Bound::AtMost,
                            kGoalMs, " ms", 1);
    window.hide();
    MessageService::SetInstance(nullptr);
    return 0;
}
