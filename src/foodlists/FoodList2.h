#pragma once
// The food selection list wherever a food is chosen: the foods of the open
// database and its data sources (the program-wide food names list), narrowed
// to the entries whose names hold every word typed into its filter. The
// food-items grid drops it under a Food cell through FoodSelectionList; the
// program registers it as that list when it starts.

#include "documents/FoodSelectionList.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace Publics {
struct FoodNameArrays;
}

class QLabel;
class QListWidget;
class QToolButton;

class FoodList2 : public FoodSelectionList
{
    Q_OBJECT
public:
    explicit FoodList2(QWidget* parent = nullptr);

    // Makes FoodList2 the list the food-items grid creates.
    static void Register();

    int32_t Mode() const override { return mMode; }
    void SetMode(int32_t mode) override { mMode = mode; }
    QString RegKey() const override { return mRegKey; }
    void SetRegKey(const QString& key) override { mRegKey = key; }
    bool IsShowOptionsButton() const override;
    void SetIsShowOptionsButton(bool show) override;
    // The list shows foods only: no entry is a wizard entry.
    bool IsWizardSelected() const override { return false; }
    QString value() const override;
    QString BaseQName() const override { return QString(); }
    QString Filter() const override { return mFilter; }
    void SetFilter(const QString& filter) override;
    int32_t ListIndex() const override;
    void SetListIndex(int32_t index) override;
    int32_t ListCount() const override;
    QString foodid() const override;
    void Clear() override;
    void SetHeaderPrompt(const QString& text) override;
    QString HeaderPrompt() const;
    void SetIsInterviewMode(bool on) override { mIsInterviewMode = on; }
    bool IsInterviewMode() const { return mIsInterviewMode; }
    void SetSearchExcludeStatusSettings(int32_t settings) override;
    void SetSearchIncludeStatusSettings(int32_t settings) override;
    void SetDatabaseControl(DBCC* dbcc) override { mDBCC = dbcc; }
    DBCC* DatabaseControl() const { return mDBCC; }

    // Whether an entry of that name and status passes the filter words and the status filters.
    static bool Matches(const QString& name, int32_t status, const QStringList& words, int32_t include,
                        int32_t exclude);

    // ---- word filter ----
    // The words of a typed text: what follows the first ";", split at
    // blanks; a last word beginning with "/" names a source instead.
    struct SearchWords {
        QStringList words;
        QString source;
    };
    static SearchWords SplitSearchWords(const QString& text);
    // The 30 characters after which a word of a name starts.
    static bool IsWordStartChar(QChar c);
    // Every word occurs in the name at its start or after a word-start character.
    static bool MatchesAllWords(const QString& name, const QStringList& words);
    static bool IsAtWordStart(const QString& name, const QString& word);
    // 1: the name is the first word, or a word begins it and a comma follows;
    // 2: a word begins it; 3: the words stand later in the name.
    static int32_t RankMatch(const QString& name, const QStringList& words);
    // The text with numbers and unit and filler words (cup, tsp, g, kg, of,
    // the, a, piece, slice, bottle) emptied in place.
    static QString DropStopWords(const QString& text);
    // A typed word as a pattern of the program's pattern test: "*" stays a
    // wildcard, "?", "#" and "[" stand for themselves.
    static QString TypedWordPattern(const QString& word);
    // The texts SmartFilter tries, in order.
    static QStringList SmartFilterTries(const QString& text);
    // The texts xFindFilter tries after the whole text, pass by pass.
    static QList<QStringList> FindFilterPasses(const QString& text);
    class FoldedNames;
    // The typed words made ready once for a pass over many names.
    class WordTest
    {
    public:
        // Words as SplitSearchWords gives them; a first word beginning with
        // "-" is anchored: the name followed by "," must begin with it.
        explicit WordTest(const QStringList& words);
        bool IsEmpty() const { return mWords.empty(); }
        // The names are case-folded (FoldedNames).
        bool MatchesAll(QStringView foldedName) const;
        // listed[i] tells whether name i holds every word: MatchesAll over
        // every name, with a scan of the block per word.
        void MarkMatches(const FoldedNames& names, std::vector<uint8_t>& listed) const;
        int32_t Rank(QStringView foldedName) const;

    private:
        struct Word {
            QString folded;
            bool endsWithComma = false;
            // Set when the word holds "*": the text before its first "*",
            // which locates the candidates, and the word as a pattern, alone,
            // followed by anything, and followed by a comma and anything.
            bool isPattern = false;
            QString head;
            QString pattern;
            QString prefixPattern;
            QString commaPattern;
        };
        static qsizetype Find(QStringView name, const Word& word, qsizetype from);
        static bool IsAtWordStart(QStringView name, const Word& word, qsizetype first);
        bool IsAnchoredIn(QStringView name) const;
        std::vector<Word> mWords;
        bool mAnchored = false;
    };
    // The names of a food names list case-folded in one block, each followed
    // by a character no word holds; made again only when the list changes.
    class FoldedNames
    {
    public:
        void Update(const QStringList& names);
        qsizetype Count() const { return static_cast<qsizetype>(mStart.size()) - 1; }
        QStringView At(qsizetype index) const
        {
            return QStringView(mText).mid(mStart[index], mStart[index + 1] - mStart[index] - 1);
        }
        // The characters a name holds, one bit for several: a name whose
        // bits lack one of a word's cannot hold the word.
        uint64_t CharBits(qsizetype index) const { return mBits[index]; }
        static uint64_t CharBitsOf(QStringView folded);

    private:
        QStringList mSource;
        QString mText;
        std::vector<qsizetype> mStart;
        std::vector<uint64_t> mBits;
    };
    // The case folding of every name test.
    static QString FoldText(QStringView text);

private:
    // Fills the list again from the food names list.
    void Search();

    QLabel* mHeader;
    QListWidget* mList;
    QToolButton* mOptions;
    // The food key of each shown entry, in list order.
    QStringList mKeys;
    QString mFilter;
    QString mRegKey;
    int32_t mMode = 0;
    int32_t mInclude = 0;
    int32_t mExclude = 0;
    bool mIsInterviewMode = false;
    DBCC* mDBCC = nullptr;
    // ---- word filter: fields ----
    FoldedNames mFoldedShared;
    FoldedNames mFoldedOwn;
};
