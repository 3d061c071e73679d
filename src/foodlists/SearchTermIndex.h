#pragma once
// The term index of the third food selection list: every comma term of the
// food names (lower-cased, not trimmed, each once in order of first
// appearance), the names each term stands in, and the map from a term's
// plural back to the term. A filter without a comma is answered from it
// with suggested terms instead of foods; a filter with one has its plural
// words turned back into terms before the names are matched.
//
// What it protects: a suggestion is answered from sorted views of the
// terms, never by walking every name, so typing stays quick on a list of
// 100,000 names; the rows keep the order of the term list (or of the
// names), whatever order the sorted views hold.

#include "core/TextDictionary.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

class SearchTermIndex
{
public:
    // One suggested row: its text, whether it can be chosen, and whether it
    // shows in the category colour.
    struct Suggestion {
        QString text;
        bool canChoose = false;
        bool category = false;
    };

    bool HasTermList() const { return mBuilt; }
    // The term list of the names at positions 1 to N (position 0 holds none).
    void BuildTermList(const QStringList& names);
    // The plural of every comma term of the names (those beginning ":" or
    // "." aside) to the term, each term looked at once.
    static void BuildPluralMap(const QStringList& names, TextDictionary& pluralMap);

    // The rows of a cleaned, lower-cased search text without a comma: when
    // it is a term, its completions (the text alone, the text and a comma,
    // or the text after the first term of a name that holds it later);
    // otherwise the terms that begin with it (can be chosen), those with a
    // blank before it (cannot), and only when no term begins with it, the
    // terms that begin with its first two characters within length / 3
    // edits (cannot).
    std::vector<Suggestion> Suggest(const QString& text) const;

    const QStringList& Terms() const { return mTerms; }

private:
    // Term ids of the sorted view whose text begins with the prefix, in
    // term-list order.
    std::vector<int32_t> TermsBeginning(QStringView prefix) const;
    std::vector<int32_t> TermsWithWordBeginning(QStringView prefix) const;
    void AddCompletions(int32_t term, std::vector<Suggestion>& rows) const;

    bool mBuilt = false;
    QStringList mTerms;
    QHash<QString, int32_t> mTermIds;
    // The name positions each term stands in, ascending, each name once.
    std::vector<std::vector<int32_t>> mNamesOfTerm;
    // The first term of each name position, and whether it is the whole name.
    std::vector<int32_t> mFirstTerm;
    std::vector<uint8_t> mSinglePart;
    // Term ids sorted by their text.
    std::vector<int32_t> mSorted;
    // Every place after a blank inside a term, as (term id, offset), sorted
    // by the text from there on.
    std::vector<std::pair<int32_t, int32_t>> mWordStarts;
};
