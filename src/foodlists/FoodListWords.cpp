// The first food search list's search words: how a filter becomes words and
// a source prefix, when a food name holds them, how well it matches, and the
// other word tests of the same family.

#include "foodlists/FoodList.h"

#include "db/AccessFunctions.h"

namespace {

using FoodSearchWords::FindText;
using FoodSearchWords::FoldText;
using FoodSearchWords::SynonymOf;
using FoodSearchWords::TrimBlanks;
using FoodSearchWords::TypedWordPattern;

// The words before the last, empty element.
qsizetype WordCount(const QStringList& words) { return words.isEmpty() ? 0 : words.size() - 1; }

// Where a plain word test finds a word start: after these, or at the start.
bool IsPlainWordStart(QChar c) { return QStringLiteral(" ,()[]{};:.'-/\\<>").contains(c); }

// A leading star asks for the rest anywhere in the name. Otherwise each hit is checked for a word
// start: in "pineapple apple" the word "apple" is refused at 4, after an "e", and accepted at 10,
// after a blank.
bool FindsWordStart(const QString& name, const QString& word)
{
    if (word.startsWith(u'*'))
        return name.contains(word.mid(1), Qt::CaseInsensitive);
    for (qsizetype at = name.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(word, at + 1, Qt::CaseInsensitive))
        if (at == 0 || IsPlainWordStart(name[at - 1]))
            return true;
    return false;
}

// An empty part is found only in a text that is not empty, where a plain contains would accept an
// empty text too.
bool ContainsPart(const QString& text, const QString& part)
{
    return part.isEmpty() ? !text.isEmpty() : text.contains(part, Qt::CaseInsensitive);
}

}  // namespace

// This set has the double quote and lacks the closing square bracket, while IsPlainWordStart has
// it the other way round, so the two families of word tests can disagree on such names.
bool FoodList::IsSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'-': case u',': case u'(': case u')': case u'{': case u'}': case u';': case u':':
    case u'.': case u'\'': case u'"': case u'[': case u'/': case u'\\': case u'<': case u'>':
        return true;
    default:
        return false;
    }
}

// The list ends with an empty element, which WordCount leaves out. For example "x;red~apple /uk"
// gives "red apple" and the empty element, with "uk" as source prefix.
void FoodList::ParseSearchWords(QStringList& words, const QString& text, QString& sourcePrefix)
{
    words = QStringList{QString()};
    sourcePrefix.clear();
    QString rest = TrimBlanks(text);
    // Everything up to the first semicolon is dropped before the words are read.
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon >= 0)
        rest = rest.mid(semicolon + 1);
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(u' ');
        const QString word = blank < 0 ? rest : rest.left(blank);
        if (word.startsWith(u'/')) {
            // A later word with a slash replaces the prefix of an earlier one.
            sourcePrefix = TrimBlanks(word.mid(1));
        } else {
            // The tilde becomes a blank only after the split, so a phrase joined by it stays one
            // word.
            words.last() = QString(word).replace(u'~', u' ');
            words.append(QString());
        }
        // Trimming the rest swallows runs of blanks, which would otherwise each add an empty word.
        rest = blank < 0 ? QString() : TrimBlanks(rest.mid(blank + 1));
    }
}

// ---- the word test ----

FoodList::WordTest::WordTest(const QStringList& words)
{
    const qsizetype count = WordCount(words);
    mWords.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        Word w;
        // Names are folded the same way before the test, so the comparisons can be exact.
        w.folded = FoldText(words[i]);
        w.anywhere = w.folded.startsWith(u'*');
        w.isPattern = w.folded.contains(u'*');
        if (w.isPattern)
            w.pattern = TypedWordPattern(w.folded) + u'*';
        w.synonym = SynonymOf(w.folded);
        // A word with a synonym can match a name that lacks its own letters, and a pattern holds a
        // star that no name needs to hold. Neither may add to the bits a name must have.
        if (!w.isPattern && w.synonym.isEmpty())
            mBits |= FoldedFoodNames::CharBitsOf(w.folded);
        mWords.push_back(std::move(w));
    }
}

// The text must start with a separator, since the search begins at 1 and looks one character back.
// A plain word is searched directly; a pattern is tried on the tail after each separator, and its
// closing star takes up what follows.
bool FoodList::WordTest::BeginsPart(QStringView wrapped, const QString& word, bool isPattern, const QString& pattern)
{
    if (!isPattern) {
        for (qsizetype at = FindText(wrapped, word, 1); at >= 0; at = FindText(wrapped, word, at + 1))
            if (IsSeparator(wrapped[at - 1]))
                return true;
        return false;
    }
    for (qsizetype at = 1; at <= wrapped.size(); ++at)
        if (IsSeparator(wrapped[at - 1]) && AccessFunctions::LikeMatches(QStringView(pattern), wrapped.mid(at)))
            return true;
    return false;
}

// Expects a folded name between two commas, as MatchesAllWords builds it. The commas let a word
// match at the very start and let "apple," match a name that ends in "apple".
bool FoodList::WordTest::Matches(QStringView wrapped) const
{
    for (const Word& word : mWords) {
        if (word.folded.isEmpty())
            continue;  // the added commas count as separators
        if (word.anywhere) {
            // A word with a leading star is tested once against the whole name, with the two added
            // commas cut off.
            if (!AccessFunctions::LikeMatches(QStringView(word.pattern), wrapped.mid(1, wrapped.size() - 2)))
                return false;
            continue;
        }
        if (BeginsPart(wrapped, word.folded, word.isPattern, word.pattern))
            continue;
        // The synonym is tried only after the word itself fails, and as plain text.
        if (word.synonym.isEmpty() || !BeginsPart(wrapped, word.synonym, false, QString()))
            return false;
    }
    return true;
}

// A lower rank is better, from 1 to 3, and the best word decides. For the word "apple", "apple,
// raw" ranks 1, "apple pie" 2, "pie, apple, hot" 2 and "pineapple" 3. The name must be folded but
// not wrapped in commas, since a hit at its first character counts more.
int32_t FoodList::WordTest::Rank(QStringView name) const
{
    if (mWords.empty())
        return 3;
    const QString& first = mWords.front().folded;
    // A name equal to the first word has no comma after it and would score only 2 below, so it is
    // settled here. The typed word "apple," also counts as equal to the name "apple".
    if (name == QStringView(first) ||
        (first.size() == name.size() + 1 && first.endsWith(u',') && QStringView(first).startsWith(name)))
        return 1;
    // The character at a position from 1 of the name; empty past its end.
    const auto charAt = [&name](qsizetype position) {
        return position >= 1 && position <= name.size() ? name[position - 1] : QChar();
    };
    int32_t rank = 3;
    for (const Word& word : mWords) {
        const QString& x = word.folded;
        const qsizetype found = name.isEmpty() ? -1 : FindText(name, x, 0);
        const qsizetype i = found + 1;
        const bool endsWithComma = x.endsWith(u',');
        int32_t score = 0;
        if (i == 1)
            score = (charAt(x.size() + 1) == u',' || endsWithComma) ? 1 : 2;
        else
            score = (charAt(i + x.size()) == u',' || endsWithComma) ? 2 : 3;
        rank = std::min(rank, score);
        if (rank == 1)
            break;
    }
    return rank;
}

// Builds the word test anew on each call; for many names with the same words, one WordTest can be
// kept and used again.
bool FoodList::MatchesAllWords(const QString& name, const QStringList& words)
{
    return WordTest(words).Matches(FoldText(u',' + name + u','));
}

int32_t FoodList::RankMatch(const QString& name, const QStringList& words)
{
    return WordTest(words).Rank(FoldText(name));
}

// ---- the other word tests ----

bool FoodList::MatchesAllWordsPlain(const QString& name, const QStringList& words)
{
    // The name gets no added commas here, so "apple," does not match a name that ends in "apple".
    // Synonyms are not tried either.
    const QString folded = FoldText(name);
    for (qsizetype i = 0; i < WordCount(words); ++i) {
        const QString word = FoldText(words[i]);
        const QString pattern = TypedWordPattern(word) + u'*';
        if (word.startsWith(u'*')) {
            if (!AccessFunctions::LikeMatches(pattern, folded))
                return false;
            continue;
        }
        // The start of the name has no separator before it and needs its own try; the loop then
        // covers the tail after each separator.
        bool found = AccessFunctions::LikeMatches(pattern, folded);
        for (qsizetype at = 1; !found && at <= folded.size(); ++at)
            found = IsSeparator(folded[at - 1]) && AccessFunctions::LikeMatches(QStringView(pattern), QStringView(folded).mid(at));
        if (!found)
            return false;
    }
    return true;
}

bool FoodList::FindsAllWordStarts(const QString& name, const QStringList& words)
{
    for (qsizetype i = 0; i < WordCount(words); ++i)
        if (!FindsWordStart(name, words[i]))
            return false;
    return true;
}

// Words that begin with a slash are passed over, so a source prefix left in the list does not rule
// a name out.
bool FoodList::FindsAllWordStartsSkipSource(const QString& name, const QStringList& words)
{
    for (qsizetype i = 0; i < WordCount(words); ++i)
        if (!words[i].startsWith(u'/') && !FindsWordStart(name, words[i]))
            return false;
    return true;
}

bool FoodList::ContainsAllWords(const QString& name, const QStringList& words)
{
    for (qsizetype i = 0; i < WordCount(words); ++i)
        if (!ContainsPart(name, words[i]))
            return false;
    return true;
}

// Unlike ContainsAllWords this goes through the last element as well, so a list from
// ParseSearchWords, with its empty end, never matches an empty text.
bool FoodList::TextContainsAllWords(const QString& text, const QStringList& words)
{
    for (const QString& word : words)
        if (!ContainsPart(text, word))
            return false;
    return true;
}

// Compares whole elements, so the empty end of a parsed list makes an empty word count as held.
bool FoodList::ListHoldsWord(const QStringList& words, const QString& word)
{
    return words.contains(word, Qt::CaseInsensitive);
}

// Fields count from 0 and keep their blanks: field 1 of "a, b" is " b". A number out of range
// gives the same empty result as an empty field.
QString FoodList::CommaField(const QString& text, int32_t n)
{
    const QStringList fields = text.split(u',');
    return n >= 0 && n < fields.size() ? fields[n] : QString();
}

bool FoodList::StartsWithOrEmpty(const QString& text, const QString& prefix)
{
    return prefix.isEmpty() || text.startsWith(prefix, Qt::CaseInsensitive);
}

// The dot appears only between two texts that are both present, so no result gains a stray dot
// from an empty side.
QString FoodList::JoinWithDot(const QString& a, const QString& b)
{
    if (!a.isEmpty() && !b.isEmpty())
        return a + u'.' + b;
    return a.isEmpty() ? b : a;
}
