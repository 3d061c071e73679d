// The food-items grid's recalculation of a food record of 2,000 rows, each
// row a food of a food source of fixed cost (a stored 100 g composition
// scaled to the row's quantity):
//
//   BM_ColdPass   every row resolved, then summed into the analysis
//   BM_WarmPass   a pass after an edit of none of the rows: nothing to
//                 resolve, the rows summed into the analysis
//   BM_PlainSum   the same 2,000 row compositions summed with
//                 Composition::Add into one composition directly
//
// Goal (the ratio is printed at the end): a warm pass within 2x of the plain
// sum. Each figure is the least processor time of one pass.

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "db/MyDatabase.h"
#include "documents/DocumentControl.h"
#include "documents/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"

#include "BenchCatalogue.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 2000;

// One composition per food, as a food source keeps them.
const CompositionRef& StoredFood()
{
    static const CompositionRef food = [] {
        auto c = std::make_shared<Composition>();
        c->SetNutrients2Zero();
        c->SetWeight(100.0f);
        for (int32_t id = 1; id < 200; ++id)
            c->SetNutrient(id, static_cast<float>(id) / 10.0f);
        return c;
    }();
    return food;
}

class SourcedGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    std::vector<CompositionRef> RowCompositions() const { return mRowComps; }

protected:
    void CalcRowAmount(DBCC&, CompositionRef& c, const QString&, const QString&, float amount, const QString& measure,
                       const QString& freq, QString&, QString&, QString&, int16_t& mapStatus, int16_t& errorCode,
                       const RetentionFactorProfile*, bool) override
    {
        const Composition& food = *StoredFood();
        c->SetNutrients(CalcFunctions::ConstValues(food.Nutrients().data(), food.Nutrients().size()));
        c->SetNut(nullptr, amount, measure, freq);
        mapStatus = 3;
        errorCode = 0;
    }
};

// Data-source folders of the benchmark's own, empty: no data source is read.
class EmptyFolders : public DataSourceFolders
{
public:
    explicit EmptyFolders(const QString& root) : m_root(root) {}
    QString DefaultFolder() const override { return QString(); }
    QString ProgramDataFolder() const override { return m_root + QStringLiteral("/program"); }
    QString SharedDataFolder() const override { return m_root + QStringLiteral("/shared"); }

private:
    QString m_root;
};

// A document window over a copy of the shipped template, its grid holding
// the food record.
struct Record {
    Record()
    {
        path = folder.path() + QStringLiteral("/recalc.kvb");
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Templates/Labelling.kvt"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto file = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        file->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (57, 'Food record', 3, 57, 3)"));
        file->CloseDB();
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        QDir(folder.path()).mkpath(QStringLiteral("program"));
        QDir(folder.path()).mkpath(QStringLiteral("shared"));
        DataSources::SetFolders(std::make_shared<EmptyFolders>(folder.path()));
        db->OpenDB2(path);
        SetCurrentNutrients(std::make_shared<BenchCatalogue>(112));
        dbcc.SetDBClass(db);
        window.GetDocumentControl()->SetDB(&dbcc);
        grid = new SourcedGrid(&window);
        grid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        bool success = false;
        window.GetDocumentControl()->OpenDoc(57, true, success);
        grid->SetRows(kRows + 50);
        GridModel& cells = grid->Grid();
        for (int32_t row = 1; row <= kRows; ++row) {
            cells.SetTextMatrix(row, FooditemsArray::kDescriptionCol, QStringLiteral("x"));
            cells.SetTextMatrix(row, FooditemsArray::kFoodCol, QStringLiteral("Food %1").arg(row));
            cells.SetTextMatrix(row, FooditemsArray::kQuantityCol, QStringLiteral("%1 g").arg(50 + row % 100));
        }
        grid->CancelRefresh();
    }
    ~Record()
    {
        dbcc.SetDBClass(nullptr);
        db->CloseDB();
    }

    QTemporaryDir folder;
    QString path;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    DBCC dbcc;
    KalorvaneCC1 window;
    SourcedGrid* grid = nullptr;
};

// Made on first use, gone before the application object.
std::unique_ptr<Record>& Held()
{
    static std::unique_ptr<Record> record;
    return record;
}

Record& TheRecord()
{
    if (!Held())
        Held() = std::make_unique<Record>();
    return *Held();
}

void BM_ColdPass(benchmark::State& state)
{
    Record& record = TheRecord();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        record.grid->Refresh2(true, true);
        BenchSupport::KeepLeast("BM_ColdPass", BenchSupport::Now() - start);
    }
    // The grams the pass summed: every row resolved.
    state.counters["grams"] = record.grid->CalculatedAnalysis()->Weight();
}
BENCHMARK(BM_ColdPass)->Unit(benchmark::kMillisecond);

void BM_WarmPass(benchmark::State& state)
{
    Record& record = TheRecord();
    record.grid->Refresh2(true, true);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        record.grid->RecalcAnalysis(false);
        BenchSupport::KeepLeast("BM_WarmPass", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_WarmPass)->Unit(benchmark::kMillisecond);

void BM_PlainSum(benchmark::State& state)
{
    Record& record = TheRecord();
    record.grid->Refresh2(true, true);
    const std::vector<CompositionRef> rows = record.grid->RowCompositions();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        auto total = std::make_shared<Composition>();
        total->SetNutrients2Zero();
        for (const CompositionRef& row : rows)
            if (row)
                total->Add(row);
        benchmark::DoNotOptimize(total.get());
        BenchSupport::KeepLeast("BM_PlainSum", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_PlainSum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& figures = BenchSupport::Figures();
    if (figures.count("BM_WarmPass") && figures.count("BM_PlainSum") && figures.at("BM_PlainSum") > 0) {
        std::printf("cold pass %.2f ms, warm pass %.2f ms, plain sum %.2f ms\n", figures.at("BM_ColdPass") * 1e3,
                    figures.at("BM_WarmPass") * 1e3, figures.at("BM_PlainSum") * 1e3);
        std::printf("warm pass / plain sum: %.2f (goal: at most 2)\n",
                    figures.at("BM_WarmPass") / figures.at("BM_PlainSum"));
    }
    Held().reset();
    benchmark::Shutdown();
    return 0;
}
