// The third food list's term index over 100,000 generated comma-term food
// names: building the term list and the plural map once, against splitting
// the same names at commas into a hash set; and 1,000 term searches of
// mixed filters (whole terms, beginnings, misspellings, words after a
// blank), against a plain scan of the term list with the same beginning
// test. Goals, the medians of the rounds' paired ratios in processor time:
// the build within 3x its baseline, since it splits the same names and
// also sorts the terms and finds each one's plural; a search within 3x the
// scan, which does not rank or correct misspellings as a search does. The
// list searches at every pause in typing.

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

double SplitIntoHashSet()
{
    const double start = BenchSupport::Now();
    QSet<QString> parts;
    const QStringList& names = Names();
    for (qsizetype i = 1; i < names.size(); ++i)
        for (const QString& part : names[i].toLower().split(u','))
            parts.insert(part);
    benchmark::DoNotOptimize(parts.size());
    return BenchSupport::Now() - start;
}

double BuildTermIndex()
{
    const double start = BenchSupport::Now();
    SearchTermIndex index;
    index.BuildTermList(Names());
    TextDictionary plurals;
    SearchTermIndex::BuildPluralMap(Names(), plurals);
    benchmark::DoNotOptimize(index.Terms().size());
    return BenchSupport::Now() - start;
}

double ScanTermList()
{
    const QStringList& terms = Index().Terms();
    const QStringList& filters = Filters();
    const double start = BenchSupport::Now();
    int64_t found = 0;
    for (const QString& filter : filters)
        for (const QString& term : terms)
            found += term.startsWith(filter) ? 1 : 0;
    benchmark::DoNotOptimize(found);
    return BenchSupport::Now() - start;
}

double SearchTerms()
{
    const SearchTermIndex& index = Index();
    const QStringList& filters = Filters();
    const double start = BenchSupport::Now();
    int64_t rows = 0;
    for (const QString& filter : filters)
        rows += static_cast<int64_t>(index.Suggest(filter).size());
    benchmark::DoNotOptimize(rows);
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    BenchSupport::RegisterRounds("build", {{"hash set", SplitIntoHashSet}, {"index build", BuildTermIndex}});
    BenchSupport::RegisterRounds("searches", {{"term list scans", ScanTermList}, {"term searches", SearchTerms}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using BenchSupport::Bound;
    BenchSupport::PrintSides("index build", "hash set");
    BenchSupport::PrintPairedRatio("index build / hash set", "index build", "hash set", Bound::AtMost, 3.0);
    BenchSupport::PrintSides("term searches", "term list scans");
    BenchSupport::PrintPairedRatio("term searches / term list scans", "term searches", "term list scans",
                                   Bound::AtMost, 3.0);
    BenchSupport::PrintProcessor();
    return 0;
}
