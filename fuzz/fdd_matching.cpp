// Reference food names and food descriptions as the matching of food
// descriptions reads them: any lines index as food names without a crash,
// every term of every line is looked up, and each line normalises and
// drops nothing it has not got: the normalised description is never longer
// than the description, and the index gives each term's foods in order,
// each once, at a position the food's name can hold.

#include "FuzzSupport.h"
#include "data/kvsdrv.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"

namespace {

// Indexing stops at this many names; the data sources hold tens of
// thousands, the fuzzer's inputs far fewer.
constexpr int kMaxNames = 2000;

void CheckPostings(const MapFDDFoodsBuilder::FoodNameIndex& index, const QString& term, const QStringList& names)
{
    const int32_t foods = static_cast<int32_t>(names.size());
    int32_t previous = -1;
    for (const MapFDDFoodsBuilder::Posting& p : index.Find(term)) {
        if (p.food <= previous || p.food >= foods)
            Fuzz::Violated("the foods of a term are out of order or out of range", term);
        // A part's number counts the separators before it: at most one
        // part per character, and one more for the name without blanks.
        if (p.position < 0 || p.position > names[p.food].size() + 1)
            Fuzz::Violated("a term stands beyond its food's name", term);
        previous = p.food;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList lines = Fuzz::Text(data, size).split(QLatin1Char('\n'));
    if (lines.size() > kMaxNames)
        lines.resize(kMaxNames);
    kvsdrv driver;
    bool version7 = false;
    driver.Init1(version7);
    driver.SetID(30);
    driver.Alloc(static_cast<int32_t>(lines.size()));
    KvsContents& contents = driver.Contents();
    for (int i = 0; i < lines.size(); ++i) {
        contents.foodNames[i] = lines[i];
        contents.foodIDs[i] = i + 1;
        contents.foodFlags[static_cast<size_t>(i)].Hidden = (i % 7 == 3) ? -1 : 0;
    }
    const MapFDDFoodsBuilder::FoodNameIndex index = MapFDDFoodsBuilder::BuildFoodNameIndex(driver);
    for (const QString& line : lines) {
        const QString normalised = MapFDDFoodsBuilder::NormaliseDescription(line);
        if (normalised.size() > line.size())
            Fuzz::Violated("a description grew as it was normalised", line);
        for (const QString& term : normalised.split(QLatin1Char(',')))
            CheckPostings(index, term, lines);
        MapFDDFoodsBuilder::SwapFirstTwoWords(line);
        MapFDDFoodsBuilder::GuardConnectingWords(line);
        MapFDDFoodsBuilder::CommaPart(line, 2);
    }
    return 0;
}
