#pragma once
// The first food search list: a control any host window places to find
// foods by words in the open food database (and in data sources the host
// chooses), show one nutrient's values beside each food, and let the user
// pick one, drag it out, or start a new document from a template row. The
// host puts its text into Filter; the list searches on its own timer, ranks
// what it finds into three lists, optionally asks a question that narrows
// the choice, and tells the host through its signals.
//
// What it protects: a search over a large database never freezes typing
// (the fill looks for waiting input every 100 names and 100 rows and gives
// way; the timer runs it again); the ranking decides which food a user sees
// first, so its rules are kept exactly; a blank smart search lists nothing
// instead of ending the program; a row's icon that names no picture shows
// none.
//
// The grid "Foods" (row 0 the header, foods from row 1):
//   col 1 the name      col 2 the source (folder, data source)
//   col 3 the food key  cols 4-6 one nutrient per 100 g, per MJ, per 100 g dry
//   row data: kRowFood for food and template rows, kRowKeyword for keywords.
//
// One header; members are defined by topic:
//   FoodList.cpp           creation, stored properties, options, layout
//   FoodListSearch.cpp     the filter, the search run, the smart searches
//   FoodListWords.cpp      search words, the word tests and the ranking
//   FoodListFill.cpp       the result list: rank lists, rows, sources, sorting
//   FoodListSelection.cpp  the current food, the status line, mouse, drag,
//                          the template wizard
//   FoodListValues.cpp     the value columns and the chosen food's values
//   FoodListPrompt.cpp     keywords and the question that narrows the choice

#include "core/Publics.h"
#include "core/TextDictionary.h"
#include "foodlists/FoodSearchWords.h"
#include "platform/UserControl.h"

#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Composition;
class DBCC;
class GridModel;
class GridView;
class IList;
class NutList;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QTimer;

class FoodList : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;

    static constexpr int32_t kColName = 1;
    static constexpr int32_t kColSource = 2;
    static constexpr int32_t kColKey = 3;
    static constexpr int32_t kColPer100g = 4;
    static constexpr int32_t kColPerMJ = 5;
    static constexpr int32_t kColPer100gDW = 6;
    static constexpr int32_t kColCount = 9;
    // Column widths of the layouts, in twips.
    static constexpr int32_t kNameColWidth = 2880;
    static constexpr int32_t kSourceColWidth = 1440;
    static constexpr int32_t kValueColWidth = 750;
    static constexpr int32_t kRowFood = 1;
    static constexpr int32_t kRowKeyword = -1;
    // The rows after which the second and third rank lists are not started,
    // and the keywords after which the first two are not.
    static constexpr int32_t kRowLimit = 50;
    static constexpr int32_t kKeywordLimit = 20;
    // Names or rows between two looks for waiting input.
    static constexpr int32_t kInputCheckEvery = 100;
    static const QString kNoItemsText;

    explicit FoodList(QWidget* parent = nullptr);
    ~FoodList() override;

    // ---- Control, options, binding (FoodList.cpp) ----
    // The stored properties of a host's form: "DataSource", "Nutrient",
    // "Quantity", "FoodID", "Filter", "Mode". A new list is as newly placed.
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const QVariantMap& bag);
    void UserControl_WriteProperties(QVariantMap& bag) const;
    QString DataSource() const { return mDataSourceName; }
    // Names the host's database control; drops the bound one.
    void SetDataSource(const QString& name);
    void SetDatabaseControl(DBCC* dbcc);
    DBCC* DatabaseControl() const { return mDBCC; }
    // Accepted and ignored.
    void SetIsSearchDataSources(bool on) { (void)on; }
    bool Dirty2() const { return false; }
    bool Dirty() const { return false; }
    bool DocumentsExist() const { return false; }
    int32_t Style() const { return 0; }
    bool IsRecalculating() const { return false; }
    // Repaints; nothing is stored or loaded.
    void Update(QObject* document, int32_t direction);
    bool isShadow() const { return mShadow; }
    void SetisShadow(bool on);
    bool IsShowBorder() const { return mShowBorder; }
    void SetIsShowBorder(bool on);
    bool IsShowOptionsButton() const { return mShowOptionsButton; }
    // Takes effect at the next layout.
    void SetIsShowOptionsButton(bool show) { mShowOptionsButton = show; }
    // The settings section of the options; "FoodList" while none is set.
    QString RegKey() const;
    void SetRegKey(const QString& key) { mRegKey = key; }
    // Per-user options, read from and written to the settings each time.
    bool IsShowKeyWords() const;
    void SetIsShowKeyWords(bool show);
    bool IsAutoSelectFirst() const;
    void SetIsAutoSelectFirst(bool on);
    bool IsSingleClickSelect() const;
    void SetIsSingleClickSelect(bool on);
    // The width of the name column, in twips.
    int32_t NameColWidth() const;

    // ---- Search (FoodListSearch.cpp) ----
    QString Filter() const { return mFilter; }
    // Stores the trimmed text and searches 150 ms later (1 ms for an empty
    // one); the same text again (letter case aside) keeps the search planned.
    void SetFilter(const QString& filter);
    // Tries the text with a comma, the text, then its last word first and
    // anchored, and raises SmartFilterComplete with the try that found foods.
    // A blank text lists nothing.
    void SetSmartFilter(const QString& text);
    int32_t Mode() const { return mMode; }
    // 0 names only; any other value names, sources and three value columns.
    void SetMode(int32_t mode);
    bool IsFilterComplete() const { return mFilterComplete; }
    int32_t SearchIncludeStatusSettings() const { return mIncludeStatus; }
    void SetSearchIncludeStatusSettings(int32_t mask);
    int32_t SearchExcludeStatusSettings() const { return mExcludeStatus; }
    void SetSearchExcludeStatusSettings(int32_t mask);
    // A document the search leaves out; -1 for none. Starts no search.
    void SetExcludeDocID(int32_t id) { mExcludeDocID = id; }
    // Whether the search lists template rows.
    void SetisShowWizards(bool on) { mShowWizards = on; }

    // ---- Search words and word tests (FoodListWords.cpp) ----
    // The words of a filter, each followed by the words after it, with one
    // empty element after the last; "~" is a blank inside a word; a word
    // beginning with "/" gives the source prefix instead; what precedes the
    // first ";" is ignored.
    static void ParseSearchWords(QStringList& words, const QString& text, QString& sourcePrefix);
    // Every word (before the last, empty element) begins a part of the name
    // (the name between two commas, after a separator); a word beginning
    // with "*" may stand anywhere; "aubergine", "cherries" and "hamburger"
    // are tried again as "eggplant", "cherry" and "burger".
    static bool MatchesAllWords(const QString& name, const QStringList& words);
    // 1: the first term of the name is a search word; 2: the name begins
    // with one in another way or holds one as a whole later term; 3 the rest.
    static int32_t RankMatch(const QString& name, const QStringList& words);
    static bool MatchesAllWordsPlain(const QString& name, const QStringList& words);
    static bool FindsAllWordStarts(const QString& name, const QStringList& words);
    static bool FindsAllWordStartsSkipSource(const QString& name, const QStringList& words);
    static bool ContainsAllWords(const QString& name, const QStringList& words);
    static bool TextContainsAllWords(const QString& text, const QStringList& words);
    static bool ListHoldsWord(const QStringList& words, const QString& word);
    // The n-th comma-separated field, from 0; empty past the last.
    static QString CommaField(const QString& text, int32_t n);
    static bool StartsWithOrEmpty(const QString& text, const QString& prefix);
    // "a.b", or the one of the two that is not empty.
    static QString JoinWithDot(const QString& a, const QString& b);
    // The character after which a part of a name starts.
    static bool IsSeparator(QChar c);

    // The search words made ready once for a pass over many names.
    class WordTest
    {
    public:
        // Words as ParseSearchWords gives them (the last, empty one is not a word).
        explicit WordTest(const QStringList& words);
        // MatchesAllWords over a name folded and wrapped in commas.
        bool Matches(QStringView wrapped) const;
        // RankMatch over a folded name.
        int32_t Rank(QStringView folded) const;
        // The characters the literal words need (FoldedFoodNames::CharBits).
        uint64_t NeededBits() const { return mBits; }

    private:
        struct Word {
            QString folded;
            // Begins with "*": may stand anywhere in the name.
            bool anywhere = false;
            // Holds "*": tested as a pattern followed by anything.
            bool isPattern = false;
            QString pattern;
            // The word tried when this one does not match.
            QString synonym;
        };
        static bool BeginsPart(QStringView wrapped, const QString& word, bool isPattern, const QString& pattern);
        std::vector<Word> mWords;
        uint64_t mBits = 0;
    };

    // ---- Result list (FoodListFill.cpp) ----
    // Rows, the header row included.
    int32_t ListCount() const;
    // The grid's numeric reading of its current cell, as text.
    QString ListItem() const;
    // Rows come only from the search: a fatal assertion ("FL0924099").
    void AddItem();
    // Empties the grid to its header row; no row counts as chosen.
    void Clear();
    void ResetDataSources();
    void AddDataSource(int32_t dataSourceId);
    // The data sources searched besides the database, from index 1.
    const QVector<int32_t>& DataSourceIDs() const { return mDataSourceIDs; }
    // The distinct first terms of the shared food names, built on first read;
    // reading it before that list exists is an error (5).
    const TextDictionary& words();
    bool isshowall() const { return mShowAll; }
    void Setisshowall(bool on) { mShowAll = on; }
    // Sorts on a column: descending when asked, else the reverse of the last
    // order (descending after a new filter).
    void Sort(int16_t col, bool isdescending);
    // The fill of one search run over a name list with a filter text; hosts
    // set Filter instead. interrupted tells that input stopped it.
    void FillResultList(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted);
    // Kept for hosts that show a busy sign: "/", "--", "\" and " |" in turn.
    QString NextSpinnerText();
    // Writes each match as a row while it scans, without ranks or keywords.
    void FillAsScanned(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted);
    // Writes the matches in one list, in the order of the names.
    void FillSingleRank(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted);
    // The item of the name, or of the name without its trailing comma, in a
    // category dictionary; empty when neither is a key.
    static QString CategoryLookup(const TextDictionary& categories, const QString& name);

    // ---- Selection, mouse, drag, wizard (FoodListSelection.cpp) ----
    // The chosen food's key: the document the wizard just made, else column
    // 3 of the current row (empty on a template row).
    QString foodid() const;
    // Always refused (393).
    void Setfoodid(const QString& id);
    int32_t ListIndex() const;
    // Beyond the last row: the last row; below 0: row 0.
    void SetListIndex(int32_t index);
    QString FoodName() const;
    QVariant value() const { return FoodName(); }
    QString Quantity() const { return mQuantity; }
    void SetQuantity(const QString& quantity) { mQuantity = quantity; }
    bool IsTreeView() const { return mTreeView; }
    void SetIsTreeView(bool on);
    // The current row is a template of the open database.
    bool IsWizardSelected() const;
    // Makes a document from the current template row through "Create New",
    // with the filter as its proposed name; its id, or "" when none.
    QString OpenWizard();
    // No row counts as chosen by the user.
    void Reset() { mRowChosen = false; }
    // What a drag of the current row carries: the database path and the
    // row's key under "KalorvaneFoodID"; null when there is nothing to carry.
    QMimeData* FoodDragData() const;

    // ---- Values (FoodListValues.cpp) ----
    QString nutrient() const { return QString::number(mNutrient); }
    // A text that is not a number is a type error (13).
    void Setnutrient(const QString& id);
    // The chosen food (100 g of it) on a basis: "Per100g" and "PerDay" per
    // 100 g, "Per100ML", "PerServe", "Total", "1MJ" (-32 without an energy
    // nutrient); "EERM" is a fatal assertion; any other basis 0.
    double NutrientValue(int32_t nutid, const QString& basis);
    bool IsLiquid();
    bool IsServes();
    std::shared_ptr<::IList> IList();
    // The derivation code; 4 (missing) with no current row.
    int32_t NutrientDerivation(int32_t nutid);
    std::shared_ptr<NutList> NutLabelDefs() const { return nullptr; }
    // The value columns' edges, in twips from the control's left edge.
    int32_t NutrientColLeft() const;
    int32_t NutrientColRight() const;
    // Kept for the hosts; no search reads it.
    void SetNutrientFilter(const QVector<int32_t>& ids, const QVector<float>& low, const QVector<float>& high);
    void ClearNutrientFilter();
    bool IsNutrientFilterSet() const { return mNutrientFilterSet; }

    // ---- Keywords and the question (FoodListPrompt.cpp) ----
    QString BaseQName() const { return mBaseQName; }
    // The keyword table of the last keyword step; an empty one is made and
    // kept when there is none.
    TextDictionary& xxKeyWords();
    // The keywords of the matches of one rank list: what follows the terms
    // all of them share and the filter holds (BaseQName).
    void CollectKeywords(TextDictionary& keywords, const QStringList& names, const std::vector<int32_t>& list,
                         bool& interrupted);
    // The question above the grid from the keyword table and the filter.
    void BuildDisambiguationPrompt();
    static QString DisambiguationQuestion(const TextDictionary* table, const QString& filter);
    // The answer categories of the matches, level by level.
    void CollectAnswerCategories(TextDictionary& categories, const QStringList& names,
                                 const std::vector<int32_t>& list, bool& interrupted);

    // ---- The parts of the control, for hosts and tests ----
    GridView* Foods() const { return mFoods; }
    QLineEdit* Info() const { return mInfo; }
    QLabel* Label() const { return mLabel; }
    QFrame* TopFrame() const { return mTopFrame; }
    QFrame* Frame() const { return mFrame; }
    QLineEdit* NotifyMsg() const { return mNotifyMsg; }
    QPushButton* OptionsCmd() const { return mOptionsCmd; }
    QMenu* OptionsMenu() const { return mOptionsMenu; }

Q_SIGNALS:
    // Declared for the hosts; never raised.
    void QlistClick();
    void ListChanged();
    void ColResize();
    void click();
    void DblClick();
    // 200 ms after the current row last changed.
    void Change();
    void MouseUp();
    // Declared for the hosts; never raised.
    void Scroll();
    void AfterScroll();
    void SmartFilterComplete(QString& filter);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void paintEvent(QPaintEvent* event) override;

private:
    GridModel& Grid() const;
    void BindDatabaseControl();
    void RestartSearch(int32_t delay, bool dropSourceNames);
    void OptionsCmd_Click();
    void ToggleOption(bool (FoodList::*read)() const, void (FoodList::*write)(bool));
    void ApplyListStyle();
    void SetListRedraw(bool on);
    bool IsListRedraw() const;
    // Input waits while the run may be interrupted.
    bool InputWaiting() const;

    // Search
    void FilterTimer_Timer();
    void RunSearch(bool& interrupted);
    void SearchFoodNamesList(bool& interrupted);
    void SearchChosenDataSources(bool& interrupted);
    void AppendTemplateRows();
    void ShowNotice();
    bool HasDataSources() const { return mDataSourceIDs.size() > 1; }
    bool TrySearch(const QString& text);

    // Fill
    struct RankLists {
        std::vector<int32_t> rank[3];
    };
    void CollectWithoutWords(RankLists& ranks, const Publics::FoodNameArrays& foods, const QString& prefix,
                             bool& interrupted);
    void CollectWithPrefix(RankLists& ranks, const Publics::FoodNameArrays& foods, QStringList words,
                           const QString& prefix, bool& interrupted);
    // Hands each name that passes the masks, the excluded document, the
    // words and the start rule of the filter to take, looking for waiting
    // input every 100 names.
    void SelectByWords(const Publics::FoodNameArrays& foods, const QString& filter,
                       const std::function<void(int32_t, QStringView, const WordTest&)>& take, bool& interrupted);
    void WriteRows(const RankLists& ranks, const TextDictionary& keywords, const Publics::FoodNameArrays& foods,
                   bool& interrupted);
    void WriteCaptions();
    void AddRankRows(int32_t& row, const std::vector<int32_t>& list, const Publics::FoodNameArrays& foods,
                     bool& interrupted);
    void AddFoodRow(int32_t row, int32_t index, const Publics::FoodNameArrays& foods);
    void AddTemplateRow(int32_t row, int32_t templateId);
    bool PassesStatusFilter(int32_t status) const;
    bool IsExcluded(const QString& key) const;
    void SortByHeaderClick();
    void SortRows(int32_t col, int32_t order);
    void Foods_BeforeSort();
    QVariant IconPicture(int32_t icon) const;

    // Selection
    void Foods_RowColChange();
    void Foods_AfterSelChange();
    void UpdateStatusLine();
    void Foods_Click();
    void Foods_DblClick();
    bool RunWizardIfTemplate();
    void Foods_MouseDown(int32_t button);
    void Foods_MouseMove(int32_t button);
    void Foods_OLEStartDrag();
    void Foods_AfterScroll();

    // Values
    void NutrientTimer_Timer();
    void FillRowValues(int32_t row);
    void FillValues(bool allRows);
    void ClearValues();
    Composition& LoadChosenFood();
    bool HasCurrentRow() const;

    GridView* mFoods;
    QFrame* mTopFrame;
    QLabel* mLabel;
    QLineEdit* mNotifyMsg;
    QFrame* mFrame;
    QLineEdit* mInfo;
    QPushButton* mOptionsCmd;
    QMenu* mOptionsMenu;
    QAction* mShowKeyWordsToggle;
    QAction* mAutoSelectFirstToggle;
    QAction* mSingleClickSelectToggle;
    QTimer* mFilterTimer;
    QTimer* mNutrientTimer;
    QTimer* mRowChangeTimer;
    QTimer* mScrollTimer;
    std::vector<QVariant> mImages;

    DBCC* mDBCC = nullptr;
    QString mDataSourceName;
    int32_t mMode = 0;
    QString mFilter;
    QString mQuantity;
    QString mStoredFoodID;
    int32_t mNutrient = -1;
    QString mRegKey;
    bool mShowOptionsButton = false;
    bool mShowAll = false;
    bool mShadow = false;
    bool mTreeView = false;
    bool mShowWizards = false;
    bool mShowBorder = false;
    int32_t mExcludeDocID = -1;
    QVector<int32_t> mDataSourceIDs{0};
    QString mCreatedDocID;
    bool mNewSearchPending = false;
    bool mRowChosen = false;
    bool mFilterComplete = false;
    bool mInterruptible = false;
    int32_t mIncludeStatus = 0;
    int32_t mExcludeStatus = 0;
    int32_t mSortOrder = -99;
    int32_t mHeaderSortCol = 0;
    int32_t mHeaderSortOrder = 0;
    double mLastSearchTime = 0;
    // The names of the chosen data sources, loaded on first need.
    Publics::FoodNameArrays mSourceNames;
    // The names of the list being searched, folded once while it stays.
    FoldedFoodNames mFoldedShared{true};
    FoldedFoodNames mFoldedSources{true};
    std::unique_ptr<TextDictionary> mWords;
    std::unique_ptr<TextDictionary> mKeyWords;
    QString mBaseQName;
    std::shared_ptr<Composition> mChosen;
    QVector<int32_t> mNutrientFilterIds{0};
    QVector<float> mNutrientFilterLow{0};
    QVector<float> mNutrientFilterHigh{0};
    bool mNutrientFilterSet = false;
    int32_t mSpinnerStep = 0;
    bool mRightButtonDown = false;
    // The end row of the selection as the last selection change left it.
    int32_t mLastRowSel = 0;
};
