// The term analysis over the rows the last build loaded: the document-only
// search, matching typed words against name parts, display names, per-level
// term sets and the word-list tests.

#include "foodlists/SearchTermTables.h"

#include "core/GlobalX.h"
#include "db/MyRecordset.h"

namespace {

// Reads a column as text through NullToEmpty, so the line builders below needn't test for null.
QString TermField(MyRecordset& rs, const char* name) { return GlobalX::NullToEmpty(rs.FValue(QString::fromLatin1(name))); }

QString CapitalisedTerm(QString text) { return GlobalX::CapitaliseFirst(text); }

const QStringList& QualifierWords()
{
    // Split once, on the first call, and kept for the life of the program, so the reference handed
    // out stays valid. The bar separates the words; "&" is itself one of them.
    static const QStringList words = QStringLiteral("base|only|&|removed|not|eaten|with|made").split(u'|');
    return words;
}

const QStringList& ColourWords()
{
    static const QStringList words = QStringLiteral("red|green|orange").split(u'|');
    return words;
}

// True when at is 0 or the character before it is one of breaks. A caller whose indexOf found
// nothing must stop before calling, as a negative index would read outside the text.
bool StartsWord(const QString& text, qsizetype at, const QString& breaks)
{
    return at == 0 || breaks.contains(text[at - 1]);
}

}  // namespace

// Chooses its queries by the number of words: no text lists the level 0 terms, two words are
// looked up as a pair, and anything else is looked up whole as one term. The order of the AddLines
// calls is the order of the result, exact matches before longer ones.
QStringList SearchTermTables::SearchDocumentTermsOnly(const QString& text)
{
    const QString t = text.trimmed();
    QStringList lines;
    const auto term = [](MyRecordset& rs) { return TermField(rs, "Term"); };
    if (t.isEmpty()) {
        AddLines(lines, QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms WHERE Level=0 ORDER BY Term"), {},
                 term, false);
        return lines;
    }
    // Joins the table to itself on Id, so that T and KW are two terms filed under the same Id. The
    // text ends in "AND " and needs a condition after it.
    const QString pairs = QStringLiteral("SELECT DISTINCT A.Term AS T, B.Term AS KW FROM DocumentSearchTerms AS A,"
                                         " DocumentSearchTerms AS B WHERE A.Id=B.Id AND ");
    const QStringList words = t.split(u' ');
    // The split keeps empty pieces, so "a b" is a pair, but "a  b" with two spaces gives three
    // pieces and is looked up as one term.
    if (words.size() == 2) {
        AddLines(lines,
                 pairs + QStringLiteral("A.Term LIKE ? AND B.Term LIKE ? AND A.Level<>99 AND B.Level<>99"
                                        " ORDER BY A.Term, B.Term"),
                 {words[0] + u'*', words[1] + u'*'},
                 [](MyRecordset& rs) { return CapitalisedTerm(TermField(rs, "T")) + u' ' + TermField(rs, "KW"); }, false);
        return lines;
    }
    AddLines(lines, QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms WHERE Level=0 AND Term=? ORDER BY Term"),
             {t}, term, false);
    // Term<>? leaves out the term itself, which the query above has already listed.
    AddLines(lines,
             QStringLiteral("SELECT DISTINCT Term FROM DocumentSearchTerms"
                            " WHERE Level=0 AND Term LIKE ? AND Term<>? ORDER BY Term"),
             {t + u'*', t}, term, false);
    // Here the typed term is of another level than 0 and is followed by the level 0 term of the
    // same Id. The exact term again comes first and the last query excludes it.
    AddLines(lines, pairs + QStringLiteral("A.Level<>0 AND B.Level=0 AND A.Term=? ORDER BY A.Term, B.Term"), {t},
             [](MyRecordset& rs) { return TermField(rs, "T") + u' ' + TermField(rs, "KW"); }, false);
    AddLines(lines,
             pairs + QStringLiteral("A.Level<>0 AND B.Level=0 AND A.Term LIKE ? AND A.Term<>? ORDER BY A.Term, B.Term"),
             {t + u'*', t},
             [](MyRecordset& rs) { return CapitalisedTerm(TermField(rs, "T")) + u' ' + TermField(rs, "KW"); }, false);
    return lines;
}

// Lists each display text once, in three groups: single words, then single parts with an
// underscore, then lines of several parts. The groups exclude each other and together cover every
// line. Empty text still counts as one empty word, which each name's first part matches, so those
// first parts are listed.
QStringList SearchTermTables::SearchLoadedRows(const QString& text) const
{
    TextDictionary shown(TextDictionary::Compare::Text);
    const QString typed = text.trimmed();
    for (int32_t row = 0; row < LoadedRowCount(); ++row) {
        QString display;
        // Spaces within a name become underscores, so that a space in a display text can only
        // stand between two parts. The grouping below depends on that.
        const QString name = mLoadedIds.value(row).toString().replace(u' ', u'_');
        if (MatchNameParts(name, typed, display) && !shown.Exists(display))
            shown.Add(display, display);
    }
    QStringList lines;
    for (const QString& line : shown.Keys())
        if (IsPlainWord(line))
            lines.append(line);
    for (const QString& line : shown.Keys())
        if (!line.contains(u' ') && line.contains(u'_'))
            lines.append(line);
    for (const QString& line : shown.Keys())
        if (line.contains(u' '))
            lines.append(line);
    return lines;
}

// Each word takes the first part that starts with it or has it after an underscore; a word without
// one fails the name. With "Milk,Whole_fat,Raw" and "raw fat" the words take "Raw" and
// "Whole_fat", and display becomes "Raw Whole_fat Milk". Use display only after true: on false it
// may hold what earlier words added.
bool SearchTermTables::MatchNameParts(const QString& name, const QString& text, QString& display)
{
    const QStringList words = text.split(u' ');
    const QStringList parts = name.split(u',');
    display.clear();
    bool tookFirst = false;
    for (const QString& word : words) {
        bool found = false;
        for (qsizetype i = 0; i < parts.size() && !found; ++i) {
            const QString part = QString(parts[i]).replace(u' ', u'_');
            if (part.startsWith(word, Qt::CaseInsensitive) || part.contains(u'_' + word, Qt::CaseInsensitive)) {
                display += u' ' + part;
                tookFirst = tookFirst || i == 0;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    display = display.trimmed();
    // The name's first part closes the line when no word took it, so each line shows what the food
    // is filed under.
    if (!tookFirst)
        display += u' ' + parts[0];
    return true;
}

bool SearchTermTables::IsPlainWord(const QString& text) { return !text.contains(u' ') && !text.contains(u'_'); }

// True when words equals the whole list, or when each space-separated word is an item of the comma
// list, in any order and case. For "red,green", "green red" passes and "gre" does not.
bool SearchTermTables::WordsAreListItems(const QString& list, const QString& words)
{
    if (list.compare(words, Qt::CaseInsensitive) == 0)
        return true;
    // The added outer commas let the first and last items be found by the same ",item," test as
    // the others, and keep part of an item from matching.
    const QString items = u',' + list + u',';
    for (const QString& word : words.split(u' '))
        if (!items.contains(u',' + word + u',', Qt::CaseInsensitive))
            return false;
    return true;
}

// Looks at the place where each word first occurs in the text, which must be the start or just
// after a space, comma or underscore. Empty words are passed over, so a list of nothing else gives
// true.
bool SearchTermTables::WordsAtWordStarts(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
        if (at < 0 || !StartsWord(text, at, QStringLiteral(" ,_")))
            return false;
    }
    return true;
}

// Each non-empty word must match some part, and at least one matched part must be free of "@". A
// lone word must start a part without underscores: "milk" refuses "Milk_powder", while "milk" and
// "powder" together accept it, the second at the word start after the underscore. With exact, a
// part must equal the word.
bool SearchTermTables::PartsMatchWords(const QStringList& parts, const QStringList& words, bool exact)
{
    // Counts empty words too, so a stray space in the typed text already brings in the rules for
    // several words.
    const bool severalWords = words.size() > 1;
    bool result = false;
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        bool matched = false;
        for (const QString& part : parts) {
            bool match = part.startsWith(word, Qt::CaseInsensitive);
            if (!match && severalWords) {
                const qsizetype at = part.indexOf(word, 0, Qt::CaseInsensitive);
                match = at > 0 && StartsWord(part, at, QStringLiteral(" _"));
            }
            if (match && !severalWords && part.contains(u'_'))
                match = false;
            if (match && exact && part.compare(word, Qt::CaseInsensitive) != 0)
                match = false;
            if (!match)
                continue;
            // No early exit here: a later part without "@" may still be needed to set result.
            matched = true;
            if (!part.contains(u'@'))
                result = true;
        }
        if (!matched)
            return false;
    }
    return result;
}

// Adds to names without clearing it, so several calls can gather into one dictionary. mRowParts is
// read with the same index as the row's name, and the two must stay in step.
void SearchTermTables::CollectMatchingRows(const QStringList& words, TextDictionary& names, bool exact) const
{
    for (int32_t row = 0; row < LoadedRowCount(); ++row) {
        const QString name = LoadedRowName(row);
        if (WordsAtWordStarts(name, words) && PartsMatchWords(mRowParts.value(row), words, exact) &&
            !names.Exists(name))
            names.Add(name, name);
    }
}

TextDictionary SearchTermTables::MatchRowNames(const QString& text) const
{
    TextDictionary names(TextDictionary::Compare::Text);
    const QStringList words = text.trimmed().split(u' ');
    for (int32_t row = 0; row < LoadedRowCount(); ++row) {
        QString name = mLoadedIds.value(row).toString().replace(u' ', u'_');
        // Drops everything from the first ",+", so "Bread,White,+Seeds" and "Bread,White" give one
        // entry.
        const qsizetype plus = name.indexOf(QStringLiteral(",+"));
        if (plus >= 0)
            name = name.left(plus);
        if (NameWordsAtWordStarts(name, words) && !names.Exists(name))
            names.Add(name, name);
    }
    return names;
}

// Puts the parts the words select first, in the order of the words, then the skipped parts before
// the furthest match, backwards and in capitals. "Milk,Cow,Whole" with "whole" gives "Whole COW
// MILK". Parts after the furthest match are left out, a word found nowhere is ignored, and without
// any match the result is empty.
QString SearchTermTables::BuildDisplayName(const QString& name, const QStringList& words)
{
    QStringList parts = name.split(u',');
    QStringList shown;
    qsizetype highest = 0;
    for (const QString& word : words) {
        if (word.isEmpty())
            continue;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (parts[i].isEmpty() || !parts[i].contains(word, Qt::CaseInsensitive))
                continue;
            shown.append(parts[i]);
            // Emptied, not removed: no later word can take the part again, and the indexes that
            // highest relies on stay the same.
            parts[i].clear();
            highest = std::max(highest, i);
            break;
        }
    }
    for (qsizetype i = highest - 1; i >= 0; --i)
        if (!parts[i].isEmpty())
            shown.append(parts[i].toUpper());
    return shown.join(u' ');
}

void SearchTermTables::BuildDisplayNames(const TextDictionary& names, const QStringList& words, TextDictionary& result)
{
    // Emptied before names is read, so the two must be different dictionaries.
    result = TextDictionary(TextDictionary::Compare::Text);
    for (const QVariant& name : names.Items()) {
        const QString display = BuildDisplayName(name.toString(), words);
        if (!result.Exists(display))
            result.Add(display, display);
    }
}

// Builds one set of distinct parts per level from the loaded rows, so it must run again after the
// rows change. Each old set is replaced, and a pointer LevelTerms gave out earlier must not be
// kept across the call.
void SearchTermTables::BuildLevelTerms()
{
    for (int32_t level = 0; level < kLevelCount; ++level) {
        auto terms = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
        for (int32_t row = 0; row < LoadedRowCount(); ++row) {
            const QString part = RowPart(row, level);
            if (!part.isEmpty() && !terms->Exists(part))
                terms->Add(part, part);
        }
        mLevelTerms[level] = std::move(terms);
    }
}

const TextDictionary* SearchTermTables::LevelTerms(int32_t level) const
{
    // Null for a level out of range, and also before BuildLevelTerms has run.
    return level >= 0 && level < kLevelCount ? mLevelTerms[level].get() : nullptr;
}

// levels is a count, not a level number: 2 searches levels 0 and 1. A larger count than there are
// levels is cut down, and 0 finds nothing.
bool SearchTermTables::IsTermInLevels(const QString& term, int32_t levels) const
{
    for (int32_t level = 0; level < std::min(levels, kLevelCount); ++level)
        if (mLevelTerms[level] && mLevelTerms[level]->Exists(term))
            return true;
    return false;
}

// Asks whether the rows holding term at this level agree on their earlier levels. If "Raw" stands
// under both "Apple" and "Pear", the answer is false. It is true when no row holds the term, and
// at level 0, which has nothing before it.
bool SearchTermTables::HasSameEarlierParts(const QString& term, int32_t level) const
{
    level = std::min(level, kLevelCount - 1);
    QStringList reference(kLevelCount);
    for (int32_t row = 0; row < LoadedRowCount(); ++row) {
        const QString part = RowPart(row, level);
        if (part.isEmpty() || part.compare(term, Qt::CaseInsensitive) != 0)
            continue;
        for (int32_t lower = level - 1; lower >= 0; --lower) {
            QString rest = RowPart(row, lower);
            const QString before = GlobalX::PopToken(rest, QStringLiteral("@"));
            // An empty reference means no text has been met yet for that level.
            if (reference[lower].isEmpty())
                reference[lower] = before;
            else if (before.compare(reference[lower], Qt::CaseInsensitive) != 0)
                return false;
        }
    }
    return true;
}

// The word must follow a space or underscore, but may run on: "Pizza_base" counts, "Base" alone
// does not.
bool SearchTermTables::HasQualifierWord(const QString& text)
{
    for (const QString& word : QualifierWords())
        if (text.contains(u' ' + word, Qt::CaseInsensitive) || text.contains(u'_' + word, Qt::CaseInsensitive))
            return true;
    return false;
}

// Unlike HasQualifierWord, takes a colour wherever it stands, the start of the text included.
bool SearchTermTables::HasColourWord(const QString& text)
{
    for (const QString& word : ColourWords())
        if (text.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}
