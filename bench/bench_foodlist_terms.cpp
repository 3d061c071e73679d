// The third food list's term index over 100,000 generated comma-term food
// names: building the term list and the plural map once, against splitting
// the same names at commas into a hash set; and 1,000 term searches of
// mixed filters (whole terms, beginnings, misspellings, words after a
// blank), against a plain scan of the term list with the same beginning
// test. Goals: the build within 3x its baseline, a search within 3x the scan.

#include "core/Publics.h"
#include "foodlists/SearchTermIndex.h"

#include <QApplication>
#include <QSet>

#include "BenchFoodNames.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNames = 100000;
constexpr int kSearches = 1000;

const QStringList& Names() { return BenchFoodNames::Generated(kNames).names; }

const SearchTermIndex& Index()
{
    static const SearchTermIndex index = [] {
        SearchTermIndex built;
        built.BuildTermList(Names());
        return built;
    }();
    return index;
}

// Whole terms, their first letters, a letter dropped, and nothing found.
const QStringList& Filters()
{
    static const QStringList filters = [] {
        QStringList made;
        const QStringList& terms = Index().Terms();
        for (int i = 0; made.size() < kSearches; ++i) {
            const QString term = terms[(i * 7919) % terms.size()].trimmed();
            if (term.size() < 4)
                continue;
            switch (i % 4) {
            case 0: made.append(term); break;
            case 1: made.append(term.left(3)); break;
            case 2: made.append(term.left(1) + term.mid(2)); break;
            default: made.append(QStringLiteral("zq") + term.left(2)); break;
            }
        }
        return made;
    }();
    return filters;
}

void SplitIntoHashSet(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        QSet<QString> parts;
        const QStringList& names = Names();
        for (qsizetype i = 1; i < names.size(); ++i)
            for (const QString& part : names[i].toLower().split(u','))
                parts.insert(part);
        BenchSupport::KeepLeast("hash set", BenchSupport::Now() - start);
        state.counters["parts"] = static_cast<double>(parts.size());
    }
}

void BuildTermIndex(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        SearchTermIndex index;
        index.BuildTermList(Names());
        TextDictionary plurals;
        SearchTermIndex::BuildPluralMap(Names(), plurals);
        BenchSupport::KeepLeast("index build", BenchSupport::Now() - start);
        state.counters["terms"] = static_cast<double>(index.Terms().size());
    }
}

void ScanTermList(benchmark::State& state)
{
    const QStringList& terms = Index().Terms();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        int64_t found = 0;
        for (const QString& filter : Filters())
            for (const QString& term : terms)
                found += term.startsWith(filter) ? 1 : 0;
        BenchSupport::KeepLeast("term list scans", BenchSupport::Now() - start);
        state.counters["found"] = static_cast<double>(found);
    }
}

void SearchTerms(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        int64_t rows = 0;
        for (const QString& filter : Filters())
            rows += static_cast<int64_t>(Index().Suggest(filter).size());
        BenchSupport::KeepLeast("term searches", BenchSupport::Now() - start);
        state.counters["rows"] = static_cast<double>(rows);
    }
}

BENCHMARK(SplitIntoHashSet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildTermIndex)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanTermList)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchTerms)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchSupport::PrintRatio("index build", "hash set", 3);
    BenchSupport::PrintRatio("term searches", "term list scans", 3);
    return 0;
}
