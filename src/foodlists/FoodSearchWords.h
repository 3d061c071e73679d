#pragma once
// What the food lists share of reading typed search text and of testing it
// against many food names: the case folding every name test uses, a typed
// word turned into a pattern, the unit and filler words a described amount
// loses, the texts the smart search tries in turn, the look for waiting
// input that lets a long search give way, and the names of a food names
// list folded once for many passes.
//
// Rules protected here: "?", "#" and "[" in a typed word stand for
// themselves (only "*" is a wildcard), so "a#1" never finds "a51" and an
// unclosed "[" finds what holds it instead of nothing.

#include "core/TextDictionary.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace FoodSearchWords {

// The case folding of one UTF-16 unit; surrogates stay as they are.
char16_t FoldUnit(char16_t c);
QString FoldText(QStringView text);
// The first place (from 0) of the text in the name at or after from, or -1;
// an empty text is found at from. Names are short, so a look for the first
// character and a compare of the rest beats any search that studies the text.
qsizetype FindText(QStringView name, QStringView text, qsizetype from);
// Trims blanks only: typed texts are split at blanks, as the user sees them.
QString TrimBlanks(const QString& text);
// A typed word as a pattern of the program's pattern test: "*" stays a
// wildcard, "?", "#" and "[" stand for themselves.
QString TypedWordPattern(const QString& word);
// Reads as a number in the user's or the C locale ("2", "1.5").
bool IsNumberWord(const QString& word);
// The text with numbers and the words cup, tsp, g, kg, of, the, a, piece,
// slice and bottle emptied in place: removed words leave their blanks. A
// blank text is a fatal assertion ("FL8734734").
QString RemoveQuantityWords(const QString& text);
// The texts a smart search tries in turn: the text with a comma, the text,
// then (when the text without amounts has two words or more) "-", its last
// word, a blank and the others each followed by a blank.
QStringList SmartFilterTries(const QString& text);
// Takes the key and its item out of a dictionary; the others keep their
// order. A key that is not present is left alone.
void RemoveEntry(TextDictionary& dictionary, const QString& key);
// Answer categories ready for answering: "Other" entries, and the last one
// beginning "ns" (as "Other,"), moved to the end, then the "NFS" entries
// (as "Don't Know"); each of the two added when missing.
void ArrangeAnswerCategories(TextDictionary& categories);
// The one-way synonym of a word ("aubergine" "eggplant", "cherries"
// "cherry", "hamburger" "burger"), compared exactly; "" when it has none.
QString SynonymOf(const QString& word);
// A long pass gives way: input waits while the pass may be interrupted.
bool InputWaiting(bool interruptible);

}  // namespace FoodSearchWords

// The names of a food names list case-folded in one block; made again only
// when the list changes. Each name is followed by a character no word holds,
// or, for the lists whose word test counts the start and the end of a name
// as commas, stands between two commas.
class FoldedFoodNames
{
public:
    explicit FoldedFoodNames(bool wrapInCommas = false) : mWrapInCommas(wrapInCommas) {}
    void Update(const QStringList& names);
    qsizetype Count() const { return static_cast<qsizetype>(mStart.size()) - 1; }
    // The folded name (with its two commas when wrapped).
    QStringView At(qsizetype index) const
    {
        return QStringView(mText).mid(mStart[index], mStart[index + 1] - mStart[index] - (mWrapInCommas ? 0 : 1));
    }
    // The characters a name holds, one bit for several: a name whose
    // bits lack one of a word's cannot hold the word.
    uint64_t CharBits(qsizetype index) const { return mBits[index]; }
    static uint64_t CharBitsOf(QStringView folded);

private:
    bool mWrapInCommas;
    QStringList mSource;
    QString mText;
    std::vector<qsizetype> mStart;
    std::vector<uint64_t> mBits;
};
