// The first food search list's search over 100,000 generated food names (the
// terms of the sample food descriptions recombined). For a two-word text and
// a one-letter text: one complete fill (words read, every name tested and
// ranked into three lists, the rows within the limits written to the grid)
// against a baseline that scans the same names with a plain case-insensitive
// word-start test and writes as many rows. Goal: each fill within 3x its
// baseline, the median of the rounds' paired ratios in processor time: the
// fill tests each word at each of its places in the name as the baseline
// does, and also ranks the names into three lists and looks for waiting
// input; 3x keeps a fill of 100,000 names within a keystroke's wait.
// Typing stays responsive because a fill looks for waiting input every 100
// names and every 100 rows: the time between two looks is printed.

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

// The list for each text, filled once before any round: the names are
// folded once per list, and the rows it wrote are the rows the baseline
// writes.
struct Filled {
    explicit Filled(int64_t t) : text(QString::fromLatin1(kTexts[t]))
    {
        list.resize(400, 600);
        bool interrupted = false;
        list.FillResultList(Names(), text, interrupted);
        rows = list.ListCount() - 1;
    }
    QString text;
    FoodList list;
    int64_t rows = 0;
};

Filled& FilledFor(int64_t t)
{
    static Filled* filled[2] = {nullptr, nullptr};
    if (!filled[t])
        filled[t] = new Filled(t);
    return *filled[t];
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

double FoodListFill(int64_t t)
{
    Filled& filled = FilledFor(t);
    bool interrupted = false;
    const double start = BenchSupport::Now();
    filled.list.FillResultList(Names(), filled.text, interrupted);
    return BenchSupport::Now() - start;
}

double PlainScan(int64_t t)
{
    const Publics::FoodNameArrays& foods = Names();
    const QStringList words = FilledFor(t).text.split(u' ');
    const int64_t rows = FilledFor(t).rows;
    GridModel grid;
    grid.SetCols(FoodList::kColCount);
    const double start = BenchSupport::Now();
    std::vector<int32_t> matches;
    for (qsizetype i = 1; i < foods.names.size(); ++i)
        if (PlainWordStarts(foods.names[i], words))
            matches.push_back(static_cast<int32_t>(i));
    const int32_t written = static_cast<int32_t>(std::min<int64_t>(rows, matches.size()));
    grid.SetRows(1);
    grid.SetRows(written + 1);
    for (int32_t row = 1; row <= written; ++row) {
        const int32_t m = matches[static_cast<size_t>(row - 1)];
        grid.SetTextMatrix(row, FoodList::kColName, foods.names[m]);
        grid.SetTextMatrix(row, FoodList::kColSource, foods.FolderNames[m]);
        grid.SetTextMatrix(row, FoodList::kColKey, foods.ids[m]);
    }
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    for (int64_t t = 0; t < 2; ++t)
        BenchSupport::RegisterRounds(std::string("fill ") + kTexts[t],
                                     {{Figure("plain", t), [t] { return PlainScan(t); }},
                                      {Figure("fill", t), [t] { return FoodListFill(t); }}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int64_t t = 0; t < 2; ++t) {
        const std::string fill = Figure("fill", t);
        const std::string plain = Figure("plain", t);
        const double seconds = BenchSupport::Median(BenchSupport::Sides()[fill].rounds);
        const double checks = kNames / 100.0 + static_cast<double>(FilledFor(t).rows) / 100.0;
        std::printf("\"%s\": %lld rows; %.3f ms between two looks for waiting input\n", kTexts[t],
                    static_cast<long long>(FilledFor(t).rows), 1000.0 * seconds / checks);
        BenchSupport::PrintSides(fill, plain);
        BenchSupport::PrintPairedRatio("\"" + std::string(kTexts[t]) + "\": fill / plain scan", fill, plain,
                                       BenchSupport::Bound::AtMost, 3.0);
    }
    BenchSupport::PrintProcessor();
    return 0;
}
