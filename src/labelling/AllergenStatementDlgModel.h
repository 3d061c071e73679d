#pragma once
// What the allergen bolding dialog works on, without the window: an
// ingredient's declaration name and its two statements (at 5 % or more and
// below 5 %), split into a list of words the user ticks, and the three texts
// given back with every ticked word between emphasis marks ("{" and "}"),
// which the label prints in bold.
//
// Each text that is set rebuilds the word list from all three, one entry per
// word occurrence in text order, a word already marked as a whole ticked.
// The ticks the user changes last until a text is set again. Giving a text
// back takes its old marks out and puts the ticked words' marks in: a word
// that occurs several times, or is ticked in several entries, is marked
// once per occurrence and never inside marks already there, so the label
// never carries nested marks.

#include <QList>
#include <QString>

class AllergenStatementDlgModel
{
public:
    struct Word {
        QString text;
        bool ticked = false;
    };

    // The texts as last set, without the ticks applied.
    const QString& StoredDeclarationName() const { return mDeclarationName; }
    const QString& StoredStatementGE5() const { return mStatementGE5; }
    const QString& StoredStatementLT5() const { return mStatementLT5; }
    // Each set rebuilds the word list from the three texts.
    void SetDeclarationName(const QString& text);
    void SetStatementGE5(const QString& text);
    void SetStatementLT5(const QString& text);

    // The texts with the ticked words marked.
    QString DeclarationName() const { return Marked(mDeclarationName); }
    QString StatementGE5() const { return Marked(mStatementGE5); }
    QString StatementLT5() const { return Marked(mStatementLT5); }

    const QList<Word>& Words() const { return mWords; }
    void SetTicked(qsizetype index, bool ticked);

    // One text with its old marks taken out, its line breaks as blanks,
    // runs of blanks single, and every ticked word marked.
    QString Marked(const QString& text) const;
    // The declaration as the label gives it: the marked name with the 5 %
    // statement in brackets, and, when there is a below-5 % statement, a
    // rule of eight hyphens and the name with that statement on lines of
    // their own.
    QString PreviewText() const;

    // The words of a text, one entry per occurrence: split at blanks, line
    // breaks, commas and brackets; a word enclosed in marks comes ticked,
    // without them.
    static QList<Word> SplitWords(const QString& text);

private:
    void RebuildWords();

    QString mDeclarationName;
    QString mStatementGE5;
    QString mStatementLT5;
    QList<Word> mWords;
};
