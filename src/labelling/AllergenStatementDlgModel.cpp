/*
 * Turns three texts into one list of tickable words and gives the texts back with the ticked words
 * in braces. A setter stores its text unaltered and rebuilds the list from all three, so tick
 * changes made through SetTicked belong after the last setter. Reading goes through Marked, which
 * works on a copy and applies the ticks of the whole list to whichever text it is given.
 */
#include "labelling/AllergenStatementDlgModel.h"

#include "core/GlobalX.h"
#include "nutrition/AllergenKeywordModule.h"

#include <QStringList>

namespace {

// Every occurrence of word (in any letter case) outside the marks already
// in the text becomes "{" + word + "}", in the word's own letters.
QString MarkOutsideMarks(const QString& text, const QString& word)
{
    // word must not be empty, since an empty match would not advance i; SplitWords drops empty
    // words. With "Milk", the text "milk, MILK" becomes "{Milk}, {Milk}".
    QString out;
    out.reserve(text.size() + 2);
    int depth = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (depth == 0 && QStringView(text).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            out += QLatin1Char('{') + word + QLatin1Char('}');
            i += word.size();
            continue;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && depth > 0)
            --depth;
        out += c;
        ++i;
    }
    return out;
}

// One pass turns four blanks into two, hence the repetition until nothing changes.
QString SingleBlanks(const QString& text) {
    return GlobalX::ReplaceUntilStable(text, QStringLiteral("  "), QStringLiteral(" "));
}

}  // namespace

void AllergenStatementDlgModel::SetDeclarationName(const QString& text)
{
    mDeclarationName = text;
    RebuildWords();
}

void AllergenStatementDlgModel::SetStatementGE5(const QString& text)
{
    mStatementGE5 = text;
    RebuildWords();
}

void AllergenStatementDlgModel::SetStatementLT5(const QString& text)
{
    mStatementLT5 = text;
    RebuildWords();
}

void AllergenStatementDlgModel::SetTicked(qsizetype index, bool ticked)
{
    // index is a position in Words() and holds until the next setter call; one outside the list is
    // ignored.
    if (index >= 0 && index < mWords.size())
        mWords[index].ticked = ticked;
}

void AllergenStatementDlgModel::RebuildWords()
{
    // The joining blanks keep the last word of one text from fusing with the first of the next.
    mWords = SplitWords(mDeclarationName + QLatin1Char(' ') + mStatementGE5 + QLatin1Char(' ') + mStatementLT5);
}

QList<AllergenStatementDlgModel::Word> AllergenStatementDlgModel::SplitWords(const QString& text)
{
    QString s = text;
    // "Milk, {Egg} (soy)" becomes "Milk {Egg} soy " after this and SingleBlanks, giving Milk, Egg
    // (ticked) and soy; the empty part after the last blank is dropped.
    for (const QChar c : {u',', u'(', u')', u'[', u']', u'\r', u'\n'})
        s.replace(c, QLatin1Char(' '));
    s = SingleBlanks(s);
    QList<Word> words;
    for (const QString& part : s.split(QLatin1Char(' '))) {
        Word word{part.trimmed(), false};
        if (word.text.isEmpty())
            continue;
        if (word.text.size() >= 2 && word.text.startsWith(QLatin1Char('{')) && word.text.endsWith(QLatin1Char('}'))) {
            word.text = word.text.mid(1, word.text.size() - 2);
            word.ticked = true;
        }
        // "{}" marks nothing: there is no word to tick.
        if (!word.text.isEmpty())
            words.append(word);
    }
    return words;
}

QString AllergenStatementDlgModel::Marked(const QString& text) const
{
    QString marked = text;
    AllergenKeywordModule::RemoveEmphasisMarks(marked);
    marked.replace(QLatin1Char('\r'), QLatin1Char(' '));
    marked.replace(QLatin1Char('\n'), QLatin1Char(' '));
    marked = SingleBlanks(marked);
    // Marking one word covers its occurrences in any letter case, so later entries of the same
    // word are skipped.
    QStringList done;
    for (const Word& word : mWords) {
        // A word that still holds a mark (one of a marked phrase) matches
        // nothing once the marks are out.
        if (!word.ticked || word.text.contains(QLatin1Char('{')) || word.text.contains(QLatin1Char('}')) ||
            done.contains(word.text, Qt::CaseInsensitive))
            continue;
        done.append(word.text);
        marked = MarkOutsideMarks(marked, word.text);
    }
    return marked;
}

QString AllergenStatementDlgModel::PreviewText() const
{
    const QString name = DeclarationName();
    // Name "Bread" with statements "wheat" and "salt" gives "Bread (wheat)", the rule, then
    // "Bread(salt)".
    QString text = name + QStringLiteral(" (") + StatementGE5() + QLatin1Char(')');
    const QString lt5 = StatementLT5();
    if (!lt5.isEmpty())
        text += QStringLiteral("\r\n--------\r\n") + name + QLatin1Char('(') + lt5 + QLatin1Char(')');
    return text;
}
