// The document report of a long food record against a bare PDF loop.
//
//   BM_PlainPdf       the strings of the finished report drawn at their
//                     places on its pages by QPdfWriter and QPainter,
//                     nothing else (places and fonts taken beforehand)
//   BM_DocumentReport the report of the record built from the document
//                     (every section, the food list and both contributions
//                     tables) and rendered to a PDF file, as File > Save As
//                     PDF does it, without recalculating
//
// The record is generated: thirty days of four meals of five foods each
// (20 foods a day, 750 rows with the day and meal rows) drawn from the
// sample database's foods, stored as a document and calculated once by the
// document window before the runs.
//
// Goal: the report within 4x of the bare loop, the median of the rounds'
// paired ratios in processor time. The report also reads the record's rows
// and its analysis, formats every amount and lays out three tables through
// the report canvas, whose own goal is 3x of such a loop: one more for the
// document's part. A food record of a month is the longest report users
// print often.

#include "controls/DBCC.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"

#include "BenchDatabase.h"
#include "BenchPlainPdf.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDays = 30;
constexpr int kFoodsPerMeal = 5;
constexpr int32_t kRecordId = 100900;
const char* const kMeals[] = {"Breakfast", "Lunch", "Dinner", "Snacks"};

struct ReportBench {
    QTemporaryDir folder;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<QWidget> form;
    KVPrinter* report = nullptr;
    QString pdf;
    BenchSupport::PlainReport plain;
    int pages = 0;
};

ReportBench* gBench = nullptr;

QString Quoted(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Stores the record in the database: a copy of the sample's first recipe
// with the generated rows.
void StoreRecord(DBClass& db)
{
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, CObj) "
                              "SELECT %1, 'Thirty-day food record', FolderID, BasedOnTemplateID, DocType, Icon, CObj "
                              "FROM Documents WHERE Name='Apple pie'")
                   .arg(kRecordId));
    const struct {
        const char* name;
        int32_t id;
    } foods[] = {
        {"Wheat flour,white,all-purpose,unenriched", 20481}, {"Butter,salted", 1001},
        {"Sugars,granulated", 19335},                        {"Apples,raw,with skin", 9003},
        {"Bananas,raw", 9040},                               {"Oranges,raw,all commercial varieties", 9200},
        {"Strawberries,raw", 9316},                          {"Lemon juice,raw", 9152},
        {"Cereals,oats,regular and quick,not fortified,dry", 8120},
        {"Milk,whole,3.25% milkfat,with added vitamin d", 1077},
        {"Honey", 19296},                                    {"Egg,whole,raw,fresh", 1123},
        {"Salt,table", 2047},                                {"Tomatoes,red,ripe,raw,year round average", 11529},
        {"Cucumber,with peel,raw", 11205},                   {"Onions,raw", 11282},
        {"Oil,olive,salad or cooking", 4053},                {"Vinegar,distilled", 2053},
    };
    constexpr int kFoods = static_cast<int>(sizeof(foods) / sizeof(foods[0]));
    int seq = 2;
    int pick = 0;
    const auto row = [&](const QString& day, const QString& meal, const QString& food, const QString& qty, int32_t id) {
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Day, Meal, FoodName, Qty, FoodID) "
                                  "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                       .arg(kRecordId)
                       .arg(seq++)
                       .arg(Quoted(day), Quoted(meal), Quoted(food), Quoted(qty),
                            id ? QString::number(id) : QStringLiteral("NULL")));
    };
    for (int day = 1; day <= kDays; ++day) {
        row(QStringLiteral("Day %1").arg(day), QString(), QString(), QString(), 0);
        for (const char* meal : kMeals) {
            row(QString(), QLatin1String(meal), QString(), QString(), 0);
            for (int f = 0; f < kFoodsPerMeal; ++f, ++pick)
                row(QString(), QString(), QLatin1String(foods[pick % kFoods].name),
                    QStringLiteral("%1 g").arg(20 + (pick * 37) % 180), foods[pick % kFoods].id);
        }
    }
}

// Opens the record in a document window on a copy of the sample database,
// calculates it and lays its report out once.
bool Prepare(ReportBench& bench)
{
    const QString build = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    NutrientDefinitions::SetPath(build + QStringLiteral("/nutrients.mdb"));
    const QString path = bench.folder.path() + QStringLiteral("/Sample.kvb");
    if (!QFile::copy(build + QStringLiteral("/Databases/Sample.kvb"), path))
        return false;
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bench.db = std::make_shared<DBClass>();
    if (!bench.db->OpenDB2(path))
        return false;
    StoreRecord(*bench.db);
    bench.form = std::make_unique<QWidget>();
    bench.form->resize(900, 900);
    auto* dbcc = new DBCC(bench.form.get());
    dbcc->setObjectName(QStringLiteral("DB"));
    dbcc->SetDBClass(bench.db);
    auto* window = new KalorvaneCC1(bench.form.get());
    window->setObjectName(QStringLiteral("Doc"));
    window->SetDataSource(QStringLiteral("DB"));
    window->Init();
    window->Move(0, 0, 12000, 6000);
    window->OpenDoc(kRecordId);
    // The foods layout: day and meal headings, the food list and the
    // contributions by day and meal.
    window->SetStyle(2);
    bench.report = new KVPrinter(bench.form.get());
    bench.report->SetDataSource(QStringLiteral("Doc"));
    bench.report->SetDoc(window);
    bench.report->SetTitle(window->DocName());
    // The tables show the nutrients of the current profile, as a record's
    // report usually does.
    bench.report->SaveReportSetting(QString(), QStringLiteral("Nutrients"), QStringLiteral("0"));
    bench.report->SaveReportSetting(QString(), QStringLiteral("IncludeRDIsGoals"), QStringLiteral("False"));
    bench.report->PreviewDoc(true, true);
    bench.pdf = bench.folder.path() + QStringLiteral("/record.pdf");
    bench.pages = bench.report->Canvas().PageCount();
    bench.plain = BenchSupport::PlainOf(bench.report->Canvas());
    std::printf("record: %d days of %d foods, %d rows; report: %d pages\n", kDays, 4 * kFoodsPerMeal,
                kDays * (1 + 4 * (1 + kFoodsPerMeal)), bench.pages);
    // The sections the figures stand for.
    int sections = 0;
    for (int page = 1; page <= bench.pages; ++page)
        for (const ReportCanvas::PlacedText& t : bench.report->Canvas().PageTexts(page))
            if (t.text == QLatin1String("FOOD LIST") || t.text == QLatin1String("CONTRIBUTIONS BY DAY/MEAL") ||
                t.text == QLatin1String("CONTRIBUTIONS BY FOOD"))
                ++sections;
    if (sections != 3)
        std::fprintf(stderr, "the report lacks the food list or a contributions table\n");
    return bench.pages > 0 && sections == 3;
}

double PlainPdf()
{
    const double start = BenchSupport::Now();
    benchmark::DoNotOptimize(BenchSupport::DrawPlainPdf(gBench->plain));
    return BenchSupport::Now() - start;
}

double DocumentReport()
{
    const double start = BenchSupport::Now();
    gBench->report->SaveAsPDFFile(gBench->pdf);
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings go to a folder of its own.
    QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString path = home.path() + QLatin1Char('/') + QLatin1String(variable);
        QDir().mkpath(path);
        qputenv(variable, path.toUtf8());
    }
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    BenchSupport::PrintedMessages messages;
    MessageService::SetInstance(&messages);
    ReportBench bench;
    gBench = &bench;
    if (!Prepare(bench)) {
        std::fprintf(stderr, "the food record could not be prepared\n");
        return 1;
    }
    BenchSupport::RegisterRounds("report", {{"BM_PlainPdf", PlainPdf}, {"BM_DocumentReport", DocumentReport}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchSupport::PrintSides("BM_DocumentReport", "BM_PlainPdf");
    BenchSupport::PrintPairedRatio("BM_DocumentReport / BM_PlainPdf", "BM_DocumentReport", "BM_PlainPdf",
                                   BenchSupport::Bound::AtMost, 4.0);
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    bench.form.reset();
    bench.db->CloseDB();
    MessageService::SetInstance(nullptr);
    return 0;
}
