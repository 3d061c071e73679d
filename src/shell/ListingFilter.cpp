/*
 * Finds the rows of a list whose text contains all the words of a search, ignoring case. Texts are
 * added first, then Index lists for each pair of neighbouring ASCII characters the rows that hold
 * it; an ASCII text added later needs a new Index to be found through those lists. Match takes the
 * rarest pairs of the words, intersects their rows and checks what is left against the texts. Rows
 * with other characters, and replaced rows, stay outside the pair lists' reach in m_general and
 * are candidates in every such search. Without an index or a usable pair, Match reads the rows one
 * by one.
 */
#include "shell/ListingFilter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// Bytes of ASCII texts are below 0x80, so a pair takes 14 bits.
constexpr int32_t kPairs = 0x80 * 0x80;
}  // namespace

void ListingFilter::Clear()
{
    *this = ListingFilter();
}

// A row's number is its place in the order of adding, so m_general grows in ascending order by
// itself. The folded copies lie end to end in m_folded; an offset of -1 marks a row that must be
// compared through its original text.
void ListingFilter::Add(const QString& text)
{
    const std::optional<std::string> folded = FoldedAscii(text);
    const auto row = static_cast<int32_t>(m_texts.size());
    m_texts.push_back(text);
    m_foldedAt.push_back(folded ? static_cast<int32_t>(m_folded.size()) : -1);
    m_foldedSize.push_back(folded ? static_cast<int32_t>(folded->size()) : 0);
    if (folded)
        m_folded += *folded;
    else
        m_general.push_back(row);
}

// Both characters must be below 0x80, or the key would leave the tables. For "ab" it is 97 * 128 +
// 98 = 12514.
int32_t ListingFilter::PairKey(char first, char second)
{
    return (static_cast<int32_t>(first) << 7) | static_cast<int32_t>(second);
}

void ListingFilter::Index()
{
    // Two passes over the texts: count each pair once per row, then place
    // the rows, which come in ascending order.
    std::vector<int32_t> lastRow(kPairs, -1);
    // lastRow holds the last row seen for each pair, so "banana" counts once for "an" although it
    // holds it twice.
    std::vector<int32_t> counts(kPairs, 0);
    const auto forEachPair = [&](auto&& take) {
        for (int32_t row = 0; row < Count(); ++row) {
            const int32_t at = m_foldedAt[static_cast<size_t>(row)];
            const int32_t size = m_foldedSize[static_cast<size_t>(row)];
            for (int32_t i = 0; at >= 0 && i + 1 < size; ++i) {
                const int32_t key = PairKey(m_folded[static_cast<size_t>(at + i)], m_folded[static_cast<size_t>(at + i + 1)]);
                if (lastRow[static_cast<size_t>(key)] != row) {
                    lastRow[static_cast<size_t>(key)] = row;
                    take(key, row);
                }
            }
        }
    };
    forEachPair([&](int32_t key, int32_t) { ++counts[static_cast<size_t>(key)]; });
    // Running totals give each pair its stretch of m_pairRows: counts of 2, 0 and 3 become 0, 2,
    // 2, 5, so the third pair's rows stand at 2 to 4. The extra last entry closes the final
    // stretch.
    m_pairFirst.assign(kPairs + 1, 0);
    for (int32_t key = 0; key < kPairs; ++key)
        m_pairFirst[static_cast<size_t>(key + 1)] = m_pairFirst[static_cast<size_t>(key)] + counts[static_cast<size_t>(key)];
    m_pairRows.assign(static_cast<size_t>(m_pairFirst.back()), 0);
    // A moving copy of the starts, so that m_pairFirst itself stays intact for the searches.
    std::vector<int32_t> next(m_pairFirst.begin(), m_pairFirst.end() - 1);
    // Without this reset the second pass would take the marks of the first for its own and leave
    // out, for one, every pair that occurs in a single row.
    std::fill(lastRow.begin(), lastRow.end(), -1);
    forEachPair([&](int32_t key, int32_t row) { m_pairRows[static_cast<size_t>(next[static_cast<size_t>(key)]++)] = row; });
}

// The pair lists are not rebuilt. The row moves to m_general instead, so it is always a candidate
// and is compared by its new text; its old entries in the lists can do no more than propose it
// again.
void ListingFilter::Replace(int32_t row, const QString& text)
{
    m_texts[static_cast<size_t>(row)] = text;
    if (m_foldedAt[static_cast<size_t>(row)] < 0)
        return;
    m_foldedAt[static_cast<size_t>(row)] = -1;
    // Inserted in order, because Candidates merges this list and needs it ascending.
    m_general.insert(std::lower_bound(m_general.begin(), m_general.end(), row), row);
}

// Tells whether a new search only tightens the earlier one, each old word lying inside some new
// word. Going from "re" to "report" does; going back does not, as rows dropped before may match
// again.
bool ListingFilter::Narrows(const QStringList& before, const QStringList& now)
{
    for (const QString& old : before) {
        const bool within = old.isEmpty() || std::any_of(now.begin(), now.end(), [&](const QString& word) {
                                return word.contains(old, Qt::CaseInsensitive);
                            });
        if (!within)
            return false;
    }
    return true;
}

// Gives one lower-case byte per character, or nothing as soon as a character lies outside ASCII.
// Such texts and words are left to Qt's case folding.
std::optional<std::string> ListingFilter::FoldedAscii(const QString& text)
{
    std::string folded(static_cast<size_t>(text.size()), '\0');
    auto out = folded.begin();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return std::nullopt;
        *out++ = static_cast<char>(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
    }
    return folded;
}

bool ListingFilter::RowMatches(int32_t row, const std::vector<Word>& words) const
{
    const QString& text = m_texts[static_cast<size_t>(row)];
    const int32_t at = m_foldedAt[static_cast<size_t>(row)];
    for (const Word& word : words) {
        // The byte search is bounded by the row's own size, or it would run on into the next row's
        // text. An empty word goes to WordFound, since memmem would find it even in an empty text,
        // which WordFound does not allow.
        const bool found = at >= 0 && word.folded && !word.text.isEmpty()
                               ? memmem(m_folded.data() + at, static_cast<size_t>(m_foldedSize[static_cast<size_t>(row)]),
                                        word.folded->data(), word.folded->size()) != nullptr
                               : WordFound(text, word.text);
        if (!found)
            return false;
    }
    return true;
}

bool ListingFilter::WordFound(const QString& text, const QString& word)
{
    return word.isEmpty() ? !text.isEmpty() : text.contains(word, Qt::CaseInsensitive);
}

// Words of one character or with characters outside ASCII yield no pair. If no word yields one, or
// Index has not run, the result is empty and Match goes without the lists.
std::vector<ListingFilter::Pair> ListingFilter::RarestPairs(const std::vector<Word>& words) const
{
    std::vector<Pair> pairs;
    if (m_pairFirst.empty())
        return pairs;
    for (const Word& word : words) {
        if (!word.folded)
            continue;
        const std::string& folded = *word.folded;
        for (size_t i = 0; i + 1 < folded.size(); ++i) {
            const int32_t key = PairKey(folded[i], folded[i + 1]);
            if (std::none_of(pairs.begin(), pairs.end(), [key](const Pair& pair) { return pair.key == key; }))
                pairs.push_back({key, m_pairFirst[static_cast<size_t>(key + 1)] - m_pairFirst[static_cast<size_t>(key)]});
        }
    }
    // Rarest first: Match weighs the first pair's count and Candidates starts from its list, which
    // keeps the intersections short.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.rows < b.rows; });
    // Past the rarest few, another pair's list costs more to go through
    // than it takes away.
    constexpr size_t kPairsUsed = 3;
    if (pairs.size() > kPairsUsed)
        pairs.resize(kPairsUsed);
    return pairs;
}

// Needs at least one pair. Lists 1, 4, 7 and 4, 7, 9 leave 4, 7; merged with general rows 2, 4
// that makes 2, 4, 4, 7, and the repeat is then removed. The result is ascending.
std::vector<int32_t> ListingFilter::Candidates(const std::vector<Pair>& pairs) const
{
    const auto rowsOf = [this](const Pair& pair) {
        const auto first = m_pairRows.begin() + m_pairFirst[static_cast<size_t>(pair.key)];
        return std::make_pair(first, first + pair.rows);
    };
    auto [first, last] = rowsOf(pairs.front());
    std::vector<int32_t> ascii(first, last);
    for (size_t i = 1; i < pairs.size(); ++i) {
        const auto [from, to] = rowsOf(pairs[i]);
        std::vector<int32_t> both;
        std::set_intersection(ascii.begin(), ascii.end(), from, to, std::back_inserter(both));
        ascii = std::move(both);
    }
    std::vector<int32_t> rows;
    rows.reserve(ascii.size() + m_general.size());
    std::merge(ascii.begin(), ascii.end(), m_general.begin(), m_general.end(), std::back_inserter(rows));
    // A renamed row may be in both.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The rows in among must be ascending and must include each row the words can match, as the result
// of a search that Narrows accepts; null means the whole list. Matches come out in ascending
// order.
std::vector<int32_t> ListingFilter::Match(const QStringList& words, const std::vector<int32_t>* among) const
{
    std::vector<Word> prepared;
    for (const QString& word : words)
        prepared.push_back({word, FoldedAscii(word)});
    std::vector<int32_t> matched;
    // ASCII rows may be checked against a shortened word list, but the others did not come through
    // the pairs and need all the words.
    const auto lookAt = [&](const std::vector<int32_t>& rows, const std::vector<Word>& asciiWords) {
        for (const int32_t row : rows)
            if (RowMatches(row, m_foldedAt[static_cast<size_t>(row)] >= 0 ? asciiWords : prepared))
                matched.push_back(row);
    };
    const std::vector<Pair> pairs = RarestPairs(prepared);
    // A few rows among many holding the pair are looked at as they are.
    constexpr size_t kFewer = 8;
    // With 800 rows holding the rarest pair, 99 rows in among are read directly (792 is below
    // 800), while 100 go through the lists.
    if (pairs.empty() || (among && among->size() * kFewer < static_cast<size_t>(pairs.front().rows))) {
        if (among) {
            lookAt(*among, prepared);
        } else {
            for (int32_t row = 0; row < Count(); ++row)
                if (RowMatches(row, prepared))
                    matched.push_back(row);
        }
        return matched;
    }
    std::vector<int32_t> rows = Candidates(pairs);
    // The rows among hold every row the words let through, so they narrow
    // the pairs' rows only when they are fewer.
    if (among && among->size() < rows.size()) {
        std::vector<int32_t> both;
        std::set_intersection(rows.begin(), rows.end(), among->begin(), among->end(), std::back_inserter(both));
        rows = std::move(both);
    }
    // An ASCII row of the pairs' lists holds every word that is one of the
    // pairs itself: only the other words need looking for there.
    std::vector<Word> others;
    std::copy_if(prepared.begin(), prepared.end(), std::back_inserter(others), [&](const Word& word) {
        // "ab" can be dropped when its pair was used, but "abc" stays, since holding "ab" and "bc"
        // does not prove they adjoin. A two-letter word whose pair was cut from the rarest few
        // stays too.
        return !word.folded || word.folded->size() != 2 ||
               std::none_of(pairs.begin(), pairs.end(), [&](const Pair& pair) {
                   return pair.key == PairKey((*word.folded)[0], (*word.folded)[1]);
               });
    });
    lookAt(rows, others);
    return matched;
}
