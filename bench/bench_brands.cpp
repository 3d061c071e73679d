// The brand-names source of a recall interview: a "brands.kvp" of 50,000
// generated brand names of one to four words drawn from 5,000 words.
// Measured: loading it with its word index, against reading the file whole
// and decoding every name; 10,000 two-word searches, against the same prefix
// and distance rule applied to the same word list in a plain loop. Goals,
// the medians of the rounds' paired ratios in processor time: the load
// within 2x and the searches within 3x of their plain forms. The load
// builds the word index beside decoding the names, about as much work
// again; a search walks that index by the words' first letters where the
// plain loop tests every word, and may spend its gain on ranking the
// matches, which the plain loop does not do. The interview loads the file
// once and searches at each keystroke of a brand name.

#include "core/GlobalX.h"
#include "data/BinaryCodec.h"
#include "data/BrandDS.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kBrands = 50000;
constexpr int kWords = 5000;
constexpr int kSearches = 10000;

QString BrandsPath()
{
    return BenchSupport::Folder().path() + QStringLiteral("/brands.kvp");
}

// Pronounceable made-up words of 4 to 10 letters, the first a capital.
const QStringList& Vocabulary()
{
    static const QStringList words = [] {
        std::mt19937 random(7);
        const QString consonants = QStringLiteral("bcdfghklmnprstvz");
        const QString vowels = QStringLiteral("aeiou");
        QStringList made;
        while (made.size() < kWords) {
            const int length = 4 + static_cast<int>(random() % 7);
            QString word;
            for (int i = 0; i < length; ++i)
                word.append(i % 2 ? vowels.at(static_cast<qsizetype>(random() % 5))
                                  : consonants.at(static_cast<qsizetype>(random() % 16)));
            word[0] = word.at(0).toUpper();
            if (!made.contains(word))
                made.append(word);
        }
        return made;
    }();
    return words;
}

bool WriteBrands()
{
    std::mt19937 random(11);
    const QStringList& words = Vocabulary();
    QFile::remove(BrandsPath());
    BrandDS brands;
    brands.Init(BrandsPath(), true, false);
    brands.Alloc(kBrands);
    for (int i = 1; i <= kBrands; ++i) {
        QStringList name;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int w = 0; w < count; ++w)
            name.append(words.at(static_cast<qsizetype>(random() % kWords)));
        brands.Add(i, name.join(QLatin1Char(' ')), 100000 + i);
    }
    return brands.SaveToFile(BrandsPath());
}

bool BrandsReady()
{
    static const bool written = WriteBrands();
    return written;
}

// Two words a search: the second often with a letter changed.
QStringList Queries()
{
    std::mt19937 random(13);
    const QStringList& words = Vocabulary();
    QStringList queries;
    for (int i = 0; i < kSearches; ++i) {
        QString second = words.at(static_cast<qsizetype>(random() % kWords));
        if (random() % 2 && second.size() >= 5)
            second[second.size() - 1] = QLatin1Char('x');
        queries.append(words.at(static_cast<qsizetype>(random() % kWords)).toLower() + QLatin1Char(' ') + second);
    }
    return queries;
}

void RequireBrands()
{
    if (!BrandsReady())
        BenchSupport::Fail("the brands file was not written");
}

double LoadPlain()
{
    RequireBrands();
    const double start = BenchSupport::Now();
    QFile file(BrandsPath());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    BinaryReader reader(bytes);
    reader.Seek(14 + 14);
    for (int i = 0; i < 2; ++i)
        reader.SkipText();
    reader.Seek(reader.Position() + 16);
    for (int i = 0; i < 6; ++i)
        reader.SkipText();
    reader.Seek(reader.Position() + 24);
    QStringList names;
    names.reserve(kBrands + 1);
    for (int i = 0; i <= kBrands; ++i)
        names.append(reader.ReadText());
    benchmark::DoNotOptimize(names);
    return BenchSupport::Now() - start;
}

double Load()
{
    RequireBrands();
    const double start = BenchSupport::Now();
    BrandDS brands;
    brands.Init(BrandsPath(), false, true);
    const double seconds = BenchSupport::Now() - start;
    if (brands.Count() != kBrands || !brands.IndexesLoaded())
        BenchSupport::Fail("the brands did not load");
    return seconds;
}

// The word list the source indexes, in its order.
const QStringList& IndexWords()
{
    static const QStringList words = [] {
        QStringList made;
        QSet<QString> seen;
        BrandDS brands;
        brands.Init(BrandsPath(), false, false);
        for (int i = 1; i <= brands.Count(); ++i)
            for (const QString& word : brands.BrandNames(i).split(QLatin1Char(' ')))
                if (!seen.contains(word)) {
                    seen.insert(word);
                    made.append(word);
                }
        return made;
    }();
    return words;
}

double SearchPlain()
{
    RequireBrands();
    const QStringList& words = IndexWords();
    const QStringList queries = Queries();
    const double start = BenchSupport::Now();
    int64_t matches = 0;
    for (const QString& query : queries) {
        for (const QString& term : query.split(QLatin1Char(' '))) {
            const int allowed = term.size() >= 4 ? static_cast<int>(term.size() / 5) : 0;
            const QStringView prefix = QStringView(term).left(2);
            for (const QString& word : words)
                if (QStringView(word).left(2).compare(prefix, Qt::CaseInsensitive) == 0 &&
                    GlobalX::EditDistance(word, term) <= allowed)
                    ++matches;
        }
    }
    benchmark::DoNotOptimize(matches);
    return BenchSupport::Now() - start;
}

double Search()
{
    RequireBrands();
    static BrandDS* brands = [] {
        auto* loaded = new BrandDS;
        loaded->Init(BrandsPath(), false, true);
        return loaded;
    }();
    const QStringList queries = Queries();
    const double start = BenchSupport::Now();
    int64_t hits = 0;
    for (const QString& query : queries) {
        std::vector<int32_t> ids;
        bool found = false;
        brands->FindMatches(query, ids, found, 200);
        hits += found ? static_cast<int64_t>(ids.size()) : 0;
    }
    benchmark::DoNotOptimize(hits);
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("load", {Side{"plain load", LoadPlain, 5}, Side{"load", Load, 5}});
    BenchSupport::RegisterRounds("search", {Side{"plain search", SearchPlain}, Side{"search", Search}});
    BenchSupport::RunInApplication(argc, argv);
    using BenchSupport::Bound;
    BenchSupport::PrintSides("load", "plain load");
    BenchSupport::PrintPairedRatio("load / plain load", "load", "plain load", Bound::AtMost, 2.0);
    BenchSupport::PrintSides("search", "plain search");
    BenchSupport::PrintPairedRatio("searches / plain searches", "search", "plain search", Bound::AtMost, 3.0);
    BenchSupport::PrintProcessor();
    return 0;
}
