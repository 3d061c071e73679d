// The food list's word filter: how a typed text becomes search words, which
// names hold them at the start of a word, how well each name matches, and
// the reduced texts the smart searches try.

#include "foodlists/FoodList2.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "db/AccessFunctions.h"
#include "platform/GridModel.h"

#include <algorithm>
#include <iterator>

namespace {

using FoodSearchWords::TrimBlanks;

using FoodSearchWords::FindText;

}  // namespace

// ---- words ----

FoodList2::SearchWords FoodList2::SplitSearchWords(const QString& text)
{
    SearchWords result;
    QString rest = TrimBlanks(text);
    // Text up to the first semicolon is dropped, while the interview fill cuts at the last one.
    // "tea;milk low /abc" gives the words "milk" and "low" and the source "abc".
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon >= 0)
        rest = rest.mid(semicolon + 1);
    for (qsizetype blank = rest.indexOf(u' '); blank >= 0; blank = rest.indexOf(u' ')) {
        result.words.append(rest.left(blank));
        rest = TrimBlanks(rest.mid(blank + 1));
    }
    if (!rest.isEmpty()) {
        // Just the last piece can name a source; a "/" before an earlier word stays part of that
        // word.
        if (rest.startsWith(u'/'))
            result.source = TrimBlanks(rest.mid(1));
        else
            result.words.append(rest);
    }
    return result;
}

bool FoodList2::IsWordStartChar(QChar c)
{
    static constexpr char16_t kStarts[] = u" ,~!@#$%^&*()_+=-`{}[]:;'<>.?/";
    const char16_t u = c.unicode();
    if (u >= 128)
        return false;
    // The array also holds the terminating zero of the literal, which must not count as a
    // character that starts a word.
    for (char16_t s : kStarts)
        if (s == u && s != 0)
            return true;
    return false;
}

QString FoodList2::FoldText(QStringView text) { return FoodSearchWords::FoldText(text); }

QString FoodList2::TypedWordPattern(const QString& word) { return FoodSearchWords::TypedWordPattern(word); }

// ---- the word test ----

FoodList2::WordTest::WordTest(const QStringList& words)
{
    mWords.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString word = words[i];
        // A leading "-" on the first word ties it to the beginning of the name and is removed; on
        // later words it is ordinary text.
        if (i == 0 && word.startsWith(u'-')) {
            word.remove(0, 1);
            mAnchored = true;
        }
        Word w;
        w.folded = FoldText(word);
        w.endsWithComma = w.folded.endsWith(u',');
        // "ch*se" gives the head "ch", the prefix pattern "ch*se*" and the comma pattern
        // "ch*se,*". The head is plain text, so it can be searched for quickly before a pattern is
        // tried.
        const qsizetype star = w.folded.indexOf(u'*');
        if (star >= 0) {
            w.isPattern = true;
            w.head = w.folded.left(star);
            w.pattern = TypedWordPattern(w.folded);
            w.prefixPattern = w.pattern + u'*';
            w.commaPattern = w.pattern + QStringLiteral(",*");
        }
        mWords.push_back(std::move(w));
    }
}

// Returns the first position at or after from, or -1. For a pattern, each place where the head
// occurs is a candidate, and the pattern is tried on the rest of the name from there.
qsizetype FoodList2::WordTest::Find(QStringView name, const Word& word, qsizetype from)
{
    if (!word.isPattern)
        return FindText(name, word.folded, from);
    for (qsizetype at = FindText(name, word.head, from); at >= 0; at = FindText(name, word.head, at + 1)) {
        if (AccessFunctions::LikeMatches(QStringView(word.prefixPattern), name.mid(at)))
            return at;
        // A word that begins with "*" has an empty head, which can be found even at the end of the
        // name; the search must not step past it.
        if (at >= name.size())
            break;
    }
    return -1;
}

// The first occurrence may lie inside a word, so later ones are tried too: "oat" in "goat,oat"
// fails at 1, after "g", but succeeds at 5, after the comma.
bool FoodList2::WordTest::IsAtWordStart(QStringView name, const Word& word, qsizetype first)
{
    for (qsizetype at = first; at >= 0; at = Find(name, word, at + 1)) {
        if (at == 0 || IsWordStartChar(name[at - 1]))
            return true;
        if (at >= name.size())
            break;
    }
    return false;
}

bool FoodList2::WordTest::IsAnchoredIn(QStringView name) const
{
    // The name followed by "," begins with the first word.
    const Word& first = mWords.front();
    if (first.isPattern)
        return AccessFunctions::LikeMatches(first.prefixPattern, name.toString() + u',');
    if (name.startsWith(QStringView(first.folded)))
        return true;
    // Covers a word with its comma against a name without one: "milk," has 5 characters, "milk"
    // has 4 and begins it, so they agree without building a new string.
    return first.endsWithComma && first.folded.size() == name.size() + 1 && QStringView(first.folded).startsWith(name);
}

bool FoodList2::WordTest::MatchesAll(QStringView name) const
{
    for (const Word& word : mWords) {
        const qsizetype at = Find(name, word, 0);
        if (at < 0 || (at > 0 && !IsAtWordStart(name, word, at)))
            return false;
    }
    return !mAnchored || mWords.empty() || IsAnchoredIn(name);
}

// Gives the test of MatchesAll for a whole list, one word at a time, so that a name dropped by one
// word is not searched for the next.
void FoodList2::WordTest::MarkMatches(const FoldedNames& names, std::vector<uint8_t>& listed) const
{
    const qsizetype count = names.Count();
    uint64_t bits = 0;
    // A name lacking a character bit that the words need cannot match, so it is dropped without a
    // search. Having all the bits proves nothing yet. For a pattern, the text before the star is
    // what counts.
    for (const Word& word : mWords)
        bits |= FoldedNames::CharBitsOf(word.isPattern ? QStringView(word.head) : QStringView(word.folded));
    listed.resize(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        listed[i] = (names.CharBits(i) & bits) == bits;
    for (const Word& word : mWords) {
        if (word.folded.isEmpty())
            continue;  // found at the start of every name
        for (qsizetype i = 0; i < count; ++i) {
            if (!listed[i])
                continue;
            const QStringView name = names.At(i);
            const qsizetype at = Find(name, word, 0);
            listed[i] = at == 0 || (at > 0 && IsAtWordStart(name, word, at));
        }
    }
    if (mAnchored && !mWords.empty())
        for (qsizetype i = 0; i < count; ++i)
            if (listed[i])
                listed[i] = IsAnchoredIn(names.At(i));
}

// Expects a folded name that already holds all the words. For "milk", "milk,whole" ranks 1,
// "milkshake" 2 and "soy milk" 3.
int32_t FoodList2::WordTest::Rank(QStringView name) const
{
    if (mWords.empty())
        return 3;
    const Word& first = mWords.front();
    if (first.isPattern) {
        if (AccessFunctions::LikeMatches(QStringView(first.pattern), name) ||
            (first.endsWithComma && AccessFunctions::LikeMatches(first.pattern, name.toString() + u',')))
            return 1;
    } else if (name == QStringView(first.folded) ||
               (first.endsWithComma && first.folded.size() == name.size() + 1 &&
                QStringView(first.folded).startsWith(name))) {
        return 1;
    }
    int32_t rank = 3;
    for (const Word& word : mWords) {
        const qsizetype at = Find(name, word, 0);
        if (at != 0)
            continue;  // later in the name (3) or not at all
        bool commaFollows = word.endsWithComma;
        if (!commaFollows) {
            if (word.isPattern)
                commaFollows = AccessFunctions::LikeMatches(QStringView(word.commaPattern), name);
            else
                commaFollows = name.size() > word.folded.size() && name[word.folded.size()] == u',';
        }
        if (commaFollows)
            return 1;
        // The loop goes on because a later word can still give 1: with "mil" and "milk", the name
        // "milk,whole" gets 2 from the first and 1 from the second.
        rank = 2;
    }
    return rank;
}

bool FoodList2::MatchesAllWords(const QString& name, const QStringList& words)
{
    return WordTest(words).MatchesAll(FoldText(name));
}

// With a single word the full test comes down to the word-start test, but a leading "-" still ties
// the word to the beginning of the name.
bool FoodList2::IsAtWordStart(const QString& name, const QString& word)
{
    return WordTest(QStringList{word}).MatchesAll(FoldText(name));
}

int32_t FoodList2::RankMatch(const QString& name, const QStringList& words)
{
    return WordTest(words).Rank(FoldText(name));
}

// ---- smart searches ----

QString FoodList2::DropStopWords(const QString& text) { return FoodSearchWords::RemoveQuantityWords(text); }

QStringList FoodList2::SmartFilterTries(const QString& text) { return FoodSearchWords::SmartFilterTries(text); }

QList<QStringList> FoodList2::FindFilterPasses(const QString& text)
{
    QStringList parts = text.split(u',');
    for (QString& part : parts) {
        const QString trimmed = TrimBlanks(part);
        if (trimmed.size() >= 5) {
            // Dropping the ending lets one text find several forms: "berry" becomes "berr", which
            // also begins "berries". Parts under 5 characters keep their ending.
            if (QStringLiteral("sy./").contains(trimmed.back()))
                part = trimmed.chopped(1);
        } else {
            part = trimmed;
        }
    }
    QList<QStringList> passes;
    do {
        const qsizetype n = parts.size() - 1;
        QStringList pass;
        // The first round leaves nothing out, and the first part is never left out.
        // "bread,white,sliced" gives "bread white sliced", "bread white" and "bread sliced"; the
        // next pass, without the last part, gives "bread white" and "bread". Parts of 1 or 2
        // characters are skipped.
        for (qsizetype left = n + 1; left >= 1; --left) {
            QStringList kept;
            for (qsizetype k = 0; k <= n; ++k)
                if (k != left && parts[k].size() > 2)
                    kept.append(parts[k]);
            const QString candidate = TrimBlanks(kept.join(u' '));
            if (!candidate.isEmpty())
                pass.append(candidate);
        }
        passes.append(pass);
        if (n > 0)
            parts.removeLast();
    } while (parts.size() >= 2);
    return passes;
}

// ---- the filter and the smart searches ----

bool FoodList2::TrySearchNow(const QString& text)
{
    WER::Assert(!text.isEmpty(), QStringLiteral("FL9893883"));
    WER::Assert(mMode == 0, QStringLiteral("FL9838403490"));
    mFilter = text;
    bool interrupted = true;
    RunSearch(interrupted);
    // Events are handled between the attempts because input still waiting would stop the repeated
    // search again.
    while (interrupted) {
        DebugMod::SafeDoEvents();
        RunSearch(interrupted);
    }
    GridModel& grid = FoodsGrid();
    if (grid.Rows() < 2)
        return false;
    // Row 1 has to be current before the question whether the choice is a wizard row or a food.
    grid.SetRow(1);
    return !IsWizardSelected();
}

void FoodList2::SetSmartFilter(const QString& text)
{
    mFilterComplete = false;
    CutToHeader();
    for (const QString& tried : SmartFilterTries(text)) {
        if (TrySearchNow(tried)) {
            QString found = mFilter;
            Q_EMIT SmartFilterComplete(found);
            return;
        }
    }
    // When no reduced text leads to a food, the text as typed becomes the filter after all.
    SetFilter(text);
}

// Returns the typed text when it finds a food or when nothing does, the reduced text that found
// one, or an empty text when input stopped a search. After a stop mFilterComplete stays false, and
// unlike TrySearchNow the search is not repeated.
QString FoodList2::xFindFilter(const QString& text)
{
    mFilterComplete = false;
    mFilter = text.trimmed();
    GridModel& grid = FoodsGrid();
    // Searches the text now: true when row 1 is then a food; interrupted
    // when input stopped the search.
    const auto finds = [&](bool& interrupted) {
        RunSearch(interrupted);
        if (interrupted || grid.Rows() < 2)
            return false;
        grid.SetRow(1);
        return !IsWizardSelected();
    };
    bool interrupted = false;
    if (!mFilter.isEmpty()) {
        WER::Assert(mMode == 0, QStringLiteral("FL98493848"));
        if (finds(interrupted)) {
            mInterruptible = true;
            mFilterComplete = true;
            return text;
        }
        if (interrupted)
            return QString();
    }
    CutToHeader();
    for (const QStringList& pass : FindFilterPasses(text)) {
        for (const QString& candidate : pass) {
            WER::Assert(mMode == 0, QStringLiteral("FL029039"));
            mFilter = candidate;
            if (finds(interrupted)) {
                mInterruptible = true;
                mFilterComplete = true;
                return candidate;
            }
            if (interrupted)
                return QString();
        }
        // Rows left by the last search of a pass end the attempts, even though row 1 is not a
        // food; the shorter passes are for an empty list.
        if (grid.Rows() > 1)
            break;
    }
    mInterruptible = true;
    mFilterComplete = true;
    return text;
}
