#pragma once
// The texts of the document list's listing, made ready for the search box:
// which rows a filter's words let through, as DocumentsView::FilterMatch
// would tell them one by one (every word found ignoring case; an empty word
// found in any text but the empty one), at the speed of a keystroke over a
// hundred thousand rows.
//
// How: a text of plain ASCII is kept folded to lower case in one buffer, so
// that a word of plain ASCII is a byte search in it; ignoring case comes to
// that for such a text and word. Every pair of bytes of those texts points
// at the rows it occurs in, so a word of two letters or more need only be
// looked for in the rows of its rarest pair. A text or a word with anything
// beyond ASCII goes the general way (QString's search ignoring case, which
// also folds signs such as the Kelvin sign to k), and such rows are always
// looked at.
//
// What it protects: the rows let through are exactly those FilterMatch lets
// through, in row order.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ListingFilter {
public:
    // Forgets every row.
    void Clear();
    // The next row's text (rows are numbered from 0 in the order added).
    void Add(const QString& text);
    // Makes the pairs' row lists once every row is in; Match before it
    // looks at every row.
    void Index();
    // A row's text changed (a rename): from now on it goes the general way.
    void Replace(int32_t row, const QString& text);
    int32_t Count() const { return static_cast<int32_t>(m_texts.size()); }

    // The rows, ascending, whose text the words let through. among, when
    // given, holds (ascending) every row they can let through: the rows an
    // earlier filter let through when these words only lengthen its words.
    std::vector<int32_t> Match(const QStringList& words, const std::vector<int32_t>* among = nullptr) const;

    // True when every row the words now let through passed the words
    // before too (each word before lies within a word now).
    static bool Narrows(const QStringList& before, const QStringList& now);
    // Whether the word is in the text ignoring case; an empty word is in
    // any text but the empty one.
    static bool WordFound(const QString& text, const QString& word);
    // The text in lower case when it is all ASCII; else none.
    static std::optional<std::string> FoldedAscii(const QString& text);

private:
    struct Word {
        QString text;
        std::optional<std::string> folded;
    };
    // A pair of bytes and how many rows hold it.
    struct Pair {
        int32_t key;
        int32_t rows;
    };
    bool RowMatches(int32_t row, const std::vector<Word>& words) const;
    // The rarest few pairs of the words' ASCII spellings, rarest first;
    // none when no word has a pair (or nothing is indexed).
    std::vector<Pair> RarestPairs(const std::vector<Word>& words) const;
    // The rows worth looking at for words holding the pairs: the rows on
    // every pair's list, with the rows of the general way.
    std::vector<int32_t> Candidates(const std::vector<Pair>& pairs) const;
    static int32_t PairKey(char first, char second);

    std::vector<QString> m_texts;
    std::string m_folded;             // the ASCII texts in lower case, one after another
    std::vector<int32_t> m_foldedAt;  // a row's place in m_folded; -1: the general way
    std::vector<int32_t> m_foldedSize;
    std::vector<int32_t> m_general;   // rows that go the general way, ascending
    // The rows of each pair of bytes, ascending: those of pair k lie in
    // m_pairRows from m_pairFirst[k] to m_pairFirst[k + 1].
    std::vector<int32_t> m_pairFirst;
    std::vector<int32_t> m_pairRows;
};
