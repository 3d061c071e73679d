// The first food search list's search over 100,000 generated food names (the
// terms of the sample food descriptions recombined). For a two-word text and
// a one-letter text: one complete fill (words read, every name tested and
// ranked into three lists, the rows within the limits written to the grid)
// against a baseline that scans the same names with a plain case-insensitive
// word-start test and writes as many rows. Goal: each fill within 3x its
// baseline. Typing stays responsive because a fill looks for waiting input
// every 100 names and every 100 rows: the time between two looks is printed.

#include "core/Publics.h"
#include "foodlists/FoodList.h"
#include "platform/GridModel.h"

#include <QApplication>

#include "BenchFoodNames.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kNames = 100000;
const char* const kTexts[] = {"chicken soup", "c"};

const Publics::FoodNameArrays& Names() { return BenchFoodNames::Generated(kNames); }

std::string Figure(const char* kind, int64_t text) { return std::string(kind) + "_" + kTexts[text]; }

// The rows the list's fill wrote for each text, for the baseline to write.
int64_t& RowsOf(int64_t text)
{
    static int64_t rows[2] = {-1, -1};
    return rows[text];
}

// Every word stands at the start of the name or after a character that is
// not a letter or a digit.
bool PlainWordStarts(const QString& name, const QStringList& words)
{
    for (const QString& word : words) {
        bool found = false;
        for (qsizetype at = name.indexOf(word, 0, Qt::CaseInsensitive); at >= 0 && !found;
             at = name.indexOf(word, at + 1, Qt::CaseInsensitive))
            found = at == 0 || !name[at - 1].isLetterOrNumber();
        if (!found)
            return false;
    }
    return true;
}

void FoodListFill(benchmark::State& state)
{
    const Publics::FoodNameArrays& foods = Names();
    FoodList list;
    list.resize(400, 600);
    const QString text = QString::fromLatin1(kTexts[state.range(0)]);
    bool interrupted = false;
    list.FillResultList(foods, text, interrupted);  // the names are folded once per list
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        list.FillResultList(foods, text, interrupted);
        BenchSupport::KeepLeast(Figure("fill", state.range(0)).c_str(), BenchSupport::Now() - start);
    }
    RowsOf(state.range(0)) = list.ListCount() - 1;
    state.counters["rows"] = static_cast<double>(list.ListCount() - 1);
}

void PlainScan(benchmark::State& state)
{
    const Publics::FoodNameArrays& foods = Names();
    const QStringList words = QString::fromLatin1(kTexts[state.range(0)]).split(u' ');
    const int64_t rows = RowsOf(state.range(0));
    GridModel grid;
    grid.SetCols(FoodList::kColCount);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        std::vector<int32_t> matches;
        for (qsizetype i = 1; i < foods.names.size(); ++i)
            if (PlainWordStarts(foods.names[i], words))
                matches.push_back(static_cast<int32_t>(i));
        const int32_t written = static_cast<int32_t>(std::min<int64_t>(rows, matches.size()));
        grid.SetRows(1);
        grid.SetRows(written + 1);
        for (int32_t row = 1; row <= written; ++row) {
            const int32_t t = matches[static_cast<size_t>(row - 1)];
            grid.SetTextMatrix(row, FoodList::kColName, foods.names[t]);
            grid.SetTextMatrix(row, FoodList::kColSource, foods.FolderNames[t]);
            grid.SetTextMatrix(row, FoodList::kColKey, foods.ids[t]);
        }
        BenchSupport::KeepLeast(Figure("plain", state.range(0)).c_str(), BenchSupport::Now() - start);
        state.counters["rows"] = static_cast<double>(written);
    }
}

BENCHMARK(FoodListFill)->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainScan)->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& figures = BenchSupport::Figures();
    for (int64_t t = 0; t < 2; ++t) {
        const std::string fill = Figure("fill", t);
        const std::string plain = Figure("plain", t);
        if (!figures.count(fill) || !figures.count(plain))
            continue;
        const double checks = kNames / 100.0 + static_cast<double>(RowsOf(t)) / 100.0;
        std::printf("\"%s\": fill %.6f s (%lld rows), plain scan %.6f s = %.2fx (goal: at most 3.00); "
                    "%.3f ms between two looks for waiting input\n",
                    kTexts[t], figures[fill], static_cast<long long>(RowsOf(t)), figures[plain],
                    figures[fill] / figures[plain], 1000.0 * figures[fill] / checks);
    }
    return 0;
}
