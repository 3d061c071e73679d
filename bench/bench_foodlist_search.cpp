// The food list's search over 100,000 generated food names (the terms of the
// sample food descriptions recombined, with commas as the descriptions have
// them). For each text: one complete search pass in the value-column layout
// (word split, word-start test, ranking into tiers, the first 500 rows
// written to the grid and the "More..." row), the word test alone, and the
// same names searched in an in-memory SQLite table with one LIKE '%word%'
// per word. Goals, the medians of the rounds' paired ratios in processor
// time: every pass within 1x its LIKE scan, the word test within 0.5x. The
// LIKE scan tests each name once per word, as any search must; the word
// test works on names folded once and kept, so it should need half of the
// scan's time, and the whole pass, ranking and grid included, no more than
// the scan: the list searches at every pause in typing.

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

double LikeScan(int64_t t)
{
    const QStringList words = FoodList2::SplitSearchWords(QString::fromLatin1(kTexts[t])).words;
    std::string sql = "SELECT id FROM foods WHERE ";
    for (qsizetype w = 0; w < words.size(); ++w)
        sql += w == 0 ? "name LIKE ?" : " AND name LIKE ?";
    sqlite3* db = Table();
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
    benchmark::DoNotOptimize(rows);
    return BenchSupport::Now() - start;
}

double WordTest(int64_t t)
{
    static FoodList2::FoldedNames* folded = [] {
        auto* made = new FoodList2::FoldedNames;
        made->Update(Names().names);
        return made;
    }();
    const QString text = QString::fromLatin1(kTexts[t]);
    const double start = BenchSupport::Now();
    const FoodList2::WordTest test(FoodList2::SplitSearchWords(text.toLower().trimmed()).words);
    std::vector<uint8_t> listed;
    test.MarkMatches(*folded, listed);
    int64_t matches = 0;
    for (size_t i = 1; i < listed.size(); ++i)
        matches += listed[i];
    benchmark::DoNotOptimize(matches);
    return BenchSupport::Now() - start;
}

// The list of each text, searched once before any round: the names are
// folded once per list.
FoodList2& ListFor(int64_t t)
{
    static FoodList2* lists[4] = {};
    if (!lists[t]) {
        lists[t] = new FoodList2;
        lists[t]->resize(400, 600);
        lists[t]->SetMode(1);
        lists[t]->SetFilter(QString::fromLatin1(kTexts[t]));
        lists[t]->SearchList(Names());
    }
    return *lists[t];
}

double SearchPass(int64_t t)
{
    FoodList2& list = ListFor(t);
    const double start = BenchSupport::Now();
    list.SearchList(Names());
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    for (int64_t t = 0; t < 4; ++t)
        BenchSupport::RegisterRounds(std::string("search ") + kTexts[t],
                                     {{Figure("like", t), [t] { return LikeScan(t); }},
                                      {Figure("words", t), [t] { return WordTest(t); }},
                                      {Figure("pass", t), [t] { return SearchPass(t); }}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using BenchSupport::Bound;
    for (int64_t t = 0; t < 4; ++t) {
        const std::string text = std::string("\"") + kTexts[t] + "\": ";
        BenchSupport::PrintSides(Figure("pass", t), Figure("like", t));
        BenchSupport::PrintPairedRatio(text + "pass / LIKE scan", Figure("pass", t), Figure("like", t), Bound::AtMost,
                                       1.0);
        BenchSupport::PrintSides(Figure("words", t), Figure("like", t));
        BenchSupport::PrintPairedRatio(text + "word test / LIKE scan", Figure("words", t), Figure("like", t),
                                       Bound::AtMost, 0.5);
    }
    BenchSupport::PrintProcessor();
    return 0;
}
