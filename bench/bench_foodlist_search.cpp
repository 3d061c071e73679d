// The food list's search over 100,000 generated food names (the terms of the
// sample food descriptions recombined, with commas as the descriptions have
// them). For each text: one complete search pass in the value-column layout
// (word split, word-start test, ranking into tiers, the first 500 rows
// written to the grid and the "More..." row), the word test alone, and the
// same names searched in an in-memory SQLite table with one LIKE '%word%'
// per word. Goals: every pass within 1x its LIKE scan, the word test within
// 0.5x. The ratios are printed at the end.

#include "core/Publics.h"
#include "foodlists/FoodList2.h"

#include <QApplication>

#include "BenchFoodNames.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kNames = 100000;
const char* const kTexts[] = {"apple", "apple raw", "raw", "zzz"};

const Publics::FoodNameArrays& Names() { return BenchFoodNames::Generated(kNames); }

sqlite3* Table()
{
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        sqlite3_exec(opened, "CREATE TABLE foods (id INTEGER PRIMARY KEY, name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(opened, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(opened, "INSERT INTO foods (id, name) VALUES (?, ?)", -1, &insert, nullptr);
        const Publics::FoodNameArrays& foods = Names();
        for (qsizetype i = 1; i < foods.names.size(); ++i) {
            const QByteArray name = foods.names[i].toUtf8();
            sqlite3_bind_int64(insert, 1, i);
            sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(opened, "COMMIT", nullptr, nullptr, nullptr);
        return opened;
    }();
    return db;
}

std::string Figure(const char* kind, int64_t text) { return std::string(kind) + "_" + kTexts[text]; }

void LikeScan(benchmark::State& state)
{
    const QStringList words = FoodList2::SplitSearchWords(QString::fromLatin1(kTexts[state.range(0)])).words;
    std::string sql = "SELECT id FROM foods WHERE ";
    for (qsizetype w = 0; w < words.size(); ++w)
        sql += w == 0 ? "name LIKE ?" : " AND name LIKE ?";
    sqlite3* db = Table();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        for (qsizetype w = 0; w < words.size(); ++w) {
            const QByteArray like = ('%' + words[w] + '%').toUtf8();
            sqlite3_bind_text(stmt, static_cast<int>(w) + 1, like.constData(), static_cast<int>(like.size()),
                              SQLITE_TRANSIENT);
        }
        int64_t rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows += sqlite3_column_int64(stmt, 0) > 0;
        sqlite3_finalize(stmt);
        BenchSupport::KeepLeast(Figure("like", state.range(0)).c_str(), BenchSupport::Now() - start);
        state.counters["rows"] = static_cast<double>(rows);
    }
}

void WordTest(benchmark::State& state)
{
    const Publics::FoodNameArrays& foods = Names();
    FoodList2::FoldedNames folded;
    folded.Update(foods.names);
    const QString text = QString::fromLatin1(kTexts[state.range(0)]);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        const FoodList2::WordTest test(FoodList2::SplitSearchWords(text.toLower().trimmed()).words);
        std::vector<uint8_t> listed;
        test.MarkMatches(folded, listed);
        int64_t matches = 0;
        for (size_t i = 1; i < listed.size(); ++i)
            matches += listed[i];
        BenchSupport::KeepLeast(Figure("words", state.range(0)).c_str(), BenchSupport::Now() - start);
        state.counters["matches"] = static_cast<double>(matches);
    }
}

void SearchPass(benchmark::State& state)
{
    const Publics::FoodNameArrays& foods = Names();
    FoodList2 list;
    list.resize(400, 600);
    list.SetMode(1);
    list.SetFilter(QString::fromLatin1(kTexts[state.range(0)]));
    list.SearchList(foods);  // the names are folded once per list
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        list.SearchList(foods);
        BenchSupport::KeepLeast(Figure("pass", state.range(0)).c_str(), BenchSupport::Now() - start);
        state.counters["rows"] = static_cast<double>(list.ListCount() - 1);
    }
}

BENCHMARK(LikeScan)->DenseRange(0, 3)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(WordTest)->DenseRange(0, 3)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchPass)->DenseRange(0, 3)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& figures = BenchSupport::Figures();
    for (int64_t t = 0; t < 4; ++t) {
        const std::string like = Figure("like", t);
        const std::string words = Figure("words", t);
        const std::string pass = Figure("pass", t);
        if (!figures.count(like))
            continue;
        std::printf("\"%s\": LIKE scan %.6f s", kTexts[t], figures[like]);
        if (figures.count(pass))
            std::printf(", pass %.6f s = %.2fx (goal: at most 1.00)", figures[pass], figures[pass] / figures[like]);
        if (figures.count(words))
            std::printf(", word test %.6f s = %.2fx (goal: at most 0.50)", figures[words],
                        figures[words] / figures[like]);
        std::printf("\n");
    }
    return 0;
}
