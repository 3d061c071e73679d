#pragma once
// The search-term index of a food database: the names of its documents cut
// at commas and the names of its products cut at blanks, one row per part
// with the part's position, in the tables DocumentSearchTerms and
// ProductSearchTerms (Term Text(20), Id Long, Level Long; unique index
// "PrimaryKey" on Term;Id;Level). A table is built only when it is missing;
// the term search test window searches them.
//
// What it protects: each table is created and filled in one transaction,
// so a build that fails leaves no table and the next build makes it whole;
// typed words reach the queries as bound values and never change them; a
// database without a Products table gets no product table, and the product
// steps of a search list nothing.
//
// The rows a build selected stay in memory (LoadedRows, RowParts).

#include "core/TextDictionary.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>

class MyDatabase;
class MyRecordset;

class SearchTermTables
{
public:
    static const QString kDocumentTable;
    static const QString kProductTable;
    // The longest term a table holds; longer parts are cut.
    static constexpr int16_t kTermSize = 20;

    explicit SearchTermTables(std::shared_ptr<MyDatabase> db);

    // The progress text of a build ("analysing 100 of 2450"), formed at rows
    // 0, 100, 200 and so on.
    void SetProgress(std::function<void(const QString&)> progress) { mProgress = std::move(progress); }
    // Builds the table when it is missing; true when it was built.
    bool UpateDocumentSearchTerms();
    bool UpateProductSearchTerms();

    // The lines the typed text selects (the window's result list).
    QStringList SearchTerms(const QString& text);
    // The cleaned words of a typed text: blank pairs made single once,
    // commas and semicolons made blanks, trimmed, split at every blank.
    static QStringList SearchWords(const QString& text);

    // ---- The rows the last build selected ----
    int32_t LoadedRowCount() const { return static_cast<int32_t>(mLoadedIds.size()); }
    QString LoadedRowName(int32_t row) const { return mLoadedNames.value(row); }
    // Field 0: the ID, or after the document build the name joined again
    // from its parts.
    QVariant LoadedRowField0(int32_t row) const { return mLoadedIds.value(row); }
    int32_t LoadedRowId(int32_t row) const { return mLoadedIds.value(row).toInt(); }
    QString RowPart(int32_t row, int32_t level) const;
    int32_t RowPartCount(int32_t row) const;

    // ---- Term analysis over the loaded rows ----
    // The document-only search of the text: no product lines, no shown-line set.
    QStringList SearchDocumentTermsOnly(const QString& text);
    // The display lines the words select from the loaded names: plain words
    // first, then those joined by "_", then those with blanks.
    QStringList SearchLoadedRows(const QString& text) const;
    // Each word takes the first part (blanks as "_") that it begins, or
    // that holds "_" and the word; the display text is those parts, then
    // the first part when no word took it. False when a word takes none.
    static bool MatchNameParts(const QString& name, const QString& text, QString& display);
    // Neither a blank nor "_".
    static bool IsPlainWord(const QString& text);
    static bool HasNoBlank(const QString& text) { return !text.contains(u' '); }
    // The texts are equal, or every word is an item of the comma list.
    static bool WordsAreListItems(const QString& list, const QString& words);
    // The first occurrence of every non-empty word starts the text or
    // follows a blank, a comma or "_".
    static bool WordsAtWordStarts(const QString& text, const QStringList& words);
    static bool NameWordsAtWordStarts(const QString& text, const QStringList& words)
    {
        return WordsAtWordStarts(text, words);
    }
    // Every word is matched by a part (its start; with several words also
    // after a blank or "_"; a lone word never by a "_" phrase; with exact,
    // only by an equal part), and some match comes from a part without "@".
    static bool PartsMatchWords(const QStringList& parts, const QStringList& words, bool exact);
    void CollectMatchingRows(const QStringList& words, TextDictionary& names, bool exact) const;
    TextDictionary MatchRowNames(const QString& text) const;
    // The parts holding the words, in word order, then the unused earlier
    // parts upper-cased, from the last to the first.
    static QString BuildDisplayName(const QString& name, const QStringList& words);
    static void BuildDisplayNames(const TextDictionary& names, const QStringList& words, TextDictionary& result);
    // The distinct non-empty parts of each level 0 to 50 of the loaded rows.
    void BuildLevelTerms();
    // The levels set before BuildLevelTerms are null.
    const TextDictionary* LevelTerms(int32_t level) const;
    bool IsTermInLevels(const QString& term, int32_t levels) const;
    // Every loaded row that has the term at the level has the same parts
    // (up to an "@") at each lower level.
    bool HasSameEarlierParts(const QString& term, int32_t level) const;
    // " base", "_only" and the like: a qualifier word after a blank or "_".
    static bool HasQualifierWord(const QString& text);
    static bool HasColourWord(const QString& text);
    static bool HasAtSign(const QString& text) { return text.contains(u'@'); }

    static constexpr int32_t kLevelCount = 51;

private:
    void BuildTable(const QString& table, const QString& selection, QChar separator);
    void CreateTermTable(const QString& table);
    void Progress(int32_t row, int32_t count) const;
    // Adds the query's lines to the list; with once, a line already shown
    // (any case) is left out and every line added is remembered.
    using LineOf = std::function<QString(MyRecordset& rs)>;
    int32_t AddLines(QStringList& lines, const QString& sql, const QVariantList& values, const LineOf& line,
                     bool once, int32_t maxRows = 0);
    void SearchOneWord(QStringList& lines, const QString& w);
    void SearchTwoWords(QStringList& lines, const QString& w1, const QString& w2);
    void SearchThreeWords(QStringList& lines, const QStringList& w);
    bool HasProducts();

    std::shared_ptr<MyDatabase> mDB;
    std::function<void(const QString&)> mProgress;
    QVariantList mLoadedIds;
    QStringList mLoadedNames;
    QList<QStringList> mRowParts;
    TextDictionary mShown{TextDictionary::Compare::Text};
    std::array<std::unique_ptr<TextDictionary>, kLevelCount> mLevelTerms;
};
