// The term list, its sorted views and the plural map of the third food
// selection list, and the suggested terms of a filter without a comma.

#include "foodlists/SearchTermIndex.h"

#include "core/GlobalX.h"

#include <QSet>

#include <algorithm>

namespace {

bool BeginsWith(QStringView text, QStringView prefix) { return text.startsWith(prefix); }

}  // namespace

void SearchTermIndex::BuildTermList(const QStringList& names)
{
    mTerms.clear();
    mTermIds.clear();
    mNamesOfTerm.clear();
    mSorted.clear();
    mWordStarts.clear();
    mFirstTerm.assign(std::max<qsizetype>(names.size(), 1), -1);
    mSinglePart.assign(mFirstTerm.size(), 0);
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString name = names[i].toLower();
        mSinglePart[i] = !name.contains(u',');
        qsizetype from = 0;
        for (;;) {
            const qsizetype comma = name.indexOf(u',', from);
            const QString part = comma < 0 ? name.mid(from) : name.mid(from, comma - from);
            auto found = mTermIds.constFind(part);
            int32_t id = 0;
            if (found == mTermIds.cend()) {
                id = static_cast<int32_t>(mTerms.size());
                mTermIds.insert(part, id);
                mTerms.append(part);
                mNamesOfTerm.emplace_back();
            } else {
                id = *found;
            }
            // A name that holds a term twice is listed for it once.
            std::vector<int32_t>& holders = mNamesOfTerm[id];
            if (holders.empty() || holders.back() != i)
                holders.push_back(static_cast<int32_t>(i));
            if (mFirstTerm[i] < 0)
                mFirstTerm[i] = id;
            if (comma < 0)
                break;
            from = comma + 1;
        }
    }
    mSorted.resize(mTerms.size());
    for (int32_t id = 0; id < static_cast<int32_t>(mTerms.size()); ++id) {
        mSorted[id] = id;
        const QString& term = mTerms[id];
        for (qsizetype at = term.indexOf(u' '); at >= 0; at = term.indexOf(u' ', at + 1))
            mWordStarts.emplace_back(id, static_cast<int32_t>(at + 1));
    }
    std::sort(mSorted.begin(), mSorted.end(),
              [this](int32_t a, int32_t b) { return QStringView(mTerms[a]).compare(mTerms[b]) < 0; });
    const auto wordAt = [this](const std::pair<int32_t, int32_t>& w) {
        return QStringView(mTerms[w.first]).mid(w.second);
    };
    std::sort(mWordStarts.begin(), mWordStarts.end(),
              [&wordAt](const auto& a, const auto& b) { return wordAt(a).compare(wordAt(b)) < 0; });
    mBuilt = true;
}

void SearchTermIndex::BuildPluralMap(const QStringList& names, TextDictionary& pluralMap)
{
    pluralMap = TextDictionary(TextDictionary::Compare::Text);
    QSet<QString> seen;
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString& name = names[i];
        if (name.startsWith(u':') || name.startsWith(u'.'))
            continue;
        for (const QString& part : name.split(u',')) {
            if (part.isEmpty() || seen.contains(part))
                continue;
            seen.insert(part);
            const QString plural = GlobalX::Pluralise(part);
            if (plural.compare(part, Qt::CaseInsensitive) != 0 && !pluralMap.Exists(plural))
                pluralMap.Add(plural, part);
        }
    }
}

std::vector<int32_t> SearchTermIndex::TermsBeginning(QStringView prefix) const
{
    std::vector<int32_t> ids;
    auto at = std::lower_bound(mSorted.begin(), mSorted.end(), prefix,
                               [this](int32_t id, QStringView p) { return QStringView(mTerms[id]).compare(p) < 0; });
    for (; at != mSorted.end() && BeginsWith(mTerms[*at], prefix); ++at)
        ids.push_back(*at);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int32_t> SearchTermIndex::TermsWithWordBeginning(QStringView prefix) const
{
    std::vector<int32_t> ids;
    const auto wordAt = [this](const std::pair<int32_t, int32_t>& w) {
        return QStringView(mTerms[w.first]).mid(w.second);
    };
    auto at = std::lower_bound(mWordStarts.begin(), mWordStarts.end(), prefix,
                               [&wordAt](const auto& w, QStringView p) { return wordAt(w).compare(p) < 0; });
    for (; at != mWordStarts.end() && BeginsWith(wordAt(*at), prefix); ++at)
        ids.push_back(at->first);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void SearchTermIndex::AddCompletions(int32_t term, std::vector<Suggestion>& rows) const
{
    const QString& s = mTerms[term];
    // A completion is told by the first term of its name alone: a name that
    // begins with the term gives the term (the whole name) or the term and
    // a comma, any other gives the term and that name's first term.
    std::vector<uint8_t> listedAfter(mTerms.size(), 0);
    bool listedAlone = false;
    bool listedWithComma = false;
    for (int32_t position : mNamesOfTerm[term]) {
        const int32_t first = mFirstTerm[position];
        if (first == term) {
            bool& listed = mSinglePart[position] ? listedAlone : listedWithComma;
            if (!listed)
                rows.push_back({mSinglePart[position] ? s : s + u',', true, false});
            listed = true;
        } else if (!listedAfter[first]) {
            listedAfter[first] = 1;
            rows.push_back({s + u' ' + mTerms[first], true, false});
        }
    }
}

std::vector<SearchTermIndex::Suggestion> SearchTermIndex::Suggest(const QString& text) const
{
    std::vector<Suggestion> rows;
    if (text.isEmpty() || !mBuilt)
        return rows;
    const QString s = text.toLower();
    const auto exact = mTermIds.constFind(s);
    if (exact != mTermIds.cend()) {
        AddCompletions(*exact, rows);
        return rows;
    }
    const std::vector<int32_t> beginning = TermsBeginning(s);
    for (int32_t id : beginning)
        rows.push_back({mTerms[id], true, true});
    for (int32_t id : TermsWithWordBeginning(s))
        rows.push_back({mTerms[id], false, true});
    if (!beginning.empty())
        return rows;
    // A near spelling: within a third of the text's length in edits.
    for (int32_t id : TermsBeginning(QStringView(s).left(2)))
        if (3 * GlobalX::EditDistance(mTerms[id], s) <= s.size())
            rows.push_back({mTerms[id], false, true});
    return rows;
}
