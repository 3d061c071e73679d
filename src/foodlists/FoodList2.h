#pragma once
// The food selection list: the control through which every food is chosen,
// in the food-items grid's Food cells, the food picker and the query pane.
// It lists the foods of the open database and of the chosen data sources
// whose names match the text its host puts into Filter, ranked, in one grid
// of 9 columns; it never searches while the user types, but in deferred
// passes on its own timers that give way as soon as input waits, and tells
// its host what happened through its events.
//
// The grid "Foods" (rows from 1; row 0 is the header):
//   col 1 the name, with its icon      col 2 the source (folder, data source)
//   col 3 the food key (never shown)   cols 4-6 one nutrient's values
//   the row data is the row type (kRowFood, kRowKeyword, kRowTyped); the
//   "More..." row and empty rows carry none.
//
// How the fills write rows: they write straight into FoodsGrid() (SetRows,
// SetTextMatrix with the kCol... columns, SetRowData with the kRow...
// types, SetCell(Picture) with IconPicture), cut the grid back with
// CutToHeader, switch drawing with SetRedraw, check fonts with
// CheckCellFonts, empty the value cells with ClearNutrientCells, pick
// entries with IsKindShown and ExcludeDocID, move to the first row with
// SelectFirstRowIfWanted and stop when InputWaiting says so. The search
// steps call the fills through FillFromNames and FillForInterview.
//
// One header; members are defined by topic:
//   FoodList2.cpp          creation, stored properties, layout, events
//   FoodList2Search.cpp    scheduling, the search tick and pass, timers,
//                          clicks, the header sort, the status line
//   FoodList2Items.cpp     accessors of the current food and the list modes
//   FoodList2Binding.cpp   database, data sources, masks, templates, font
//   FoodList2Settings.cpp  settings, keywords, row moves, redraw, fonts
//   FoodList2Filter.cpp    the word filter and ranking
//   FoodList2Fill.cpp      the fills
//   FoodList2Probe.cpp     the interview's probing questions
//   FoodList2Category.cpp  category matching
//   FoodList2Nutrients.cpp the value columns and their deferred refill
//   FoodList2Chosen.cpp    the chosen food's composition and values

#include "core/Publics.h"
#include "core/TextDictionary.h"
#include "foodlists/FoodSearchWords.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/Summaries2Sources.h"
#include "platform/GridModel.h"
#include "platform/InputArgs.h"

#include <QPointF>
#include <QStringList>
#include <QVariantMap>
#include <QStringView>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Composition;
class GridView;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class ClockTimer;
class QTimer;

class FoodList2 : public FoodSelectionList, public AnalysesSource
{
    Q_OBJECT
public:
    // The module name of the list's error reports.
    static const QString kModule;

    // Columns of the grid.
    static constexpr int32_t kColName = 1;
    static constexpr int32_t kColSource = 2;
    static constexpr int32_t kColKey = 3;
    static constexpr int32_t kColPer100g = 4;
    static constexpr int32_t kColPerMJ = 5;
    static constexpr int32_t kColPer100gDW = 6;
    static constexpr int32_t kColCount = 9;
    // Row types, the row data of a row.
    static constexpr int32_t kRowFood = 1;
    static constexpr int32_t kRowKeyword = -1;
    static constexpr int32_t kRowTyped = -2;
    // The last row of a list cut at its page; clicking it lists every match.
    static const QString kMoreRowText;

    explicit FoodList2(QWidget* parent = nullptr);
    ~FoodList2() override;

    // Makes FoodList2 the list the food-items grid creates.
    static void Register();

    // ---- Data model, accessors, modes, binding, settings ----
    // The nutrient id of the value columns, as text; writing a text that is
    // not a number is a type error (13).
    QString nutrient() const;
    void Setnutrient(const QString& id);
    // Sorts the list on a column: descending when asked, else the reverse of
    // the last order (descending after a new filter).
    void Sort(int16_t col, bool descending);
    QString Quantity() const { return mQuantity; }
    void SetQuantity(const QString& quantity) { mQuantity = quantity; }
    // The current row's type; 0 with no current row.
    int32_t TType() const override;
    // The current food's key: the document a template row has just made,
    // else column 3 of the current row (empty on a template row).
    QString foodid() const override;
    // Refuses every write (393): the design-time food is stored, never set.
    void SetXXfoodid(const QString& id);
    // Rows, the header row included.
    int32_t ListCount() const override;
    void CompleteSearch() override;
    // The rows and their values searched again, the filter kept, from what
    // the database holds now: its host calls it when the file changed.
    void SearchAgain();
    int32_t ListIndex() const override;
    // Clamped into the grid.
    void SetListIndex(int32_t index) override;
    bool IsTreeView() const { return mTreeView; }
    void SetIsTreeView(bool on);
    // The grid's numeric reading of its current cell, as text.
    QString ListItem() const;
    // Rows come only from the fills: a fatal assertion.
    void AddItem(const QString& item);
    QString FoodName() const;
    QString value() const override;
    int32_t Mode() const override { return mMode; }
    // Lays the columns out: 0 names only, any other value names, sources
    // and three value columns with the header shown.
    void SetMode(int32_t mode) override;
    QString DataSource() const { return mDataSourceName; }
    // The name of the host's database control, found again at the next search.
    void SetDataSource(const QString& name);
    void SetDatabaseControl(DBCC* dbcc) override;
    DBCC* DatabaseControl() const { return mDBCC; }
    // The list is bound to no document value.
    bool Dirty2() const { return false; }
    bool Dirty() const { return false; }
    void Clear() override;
    // Repaints; nothing is stored or loaded.
    void Update(QObject* document, bool toDocument);
    bool IsFilterComplete() const { return mFilterComplete; }
    int32_t SearchIncludeStatusSettings() const { return mIncludeStatus; }
    void SetSearchIncludeStatusSettings(int32_t settings) override;
    int32_t SearchExcludeStatusSettings() const { return mExcludeStatus; }
    void SetSearchExcludeStatusSettings(int32_t settings) override;
    // Kept for the hosts; no search reads them.
    void SetNutrientFilter(const QVector<int32_t>& nlist, const QVector<float>& firstValues,
                           const QVector<float>& secondValues);
    void ClearNutrientFilter();
    bool NutrientFilterOn() const { return mNutrientFilterOn; }
    bool isShadow() const { return mShadow; }
    void SetisShadow(bool on);
    // The current row offers a template for a new document.
    bool IsWizardSelected() const override;
    bool IsWizardSelected0(int32_t row) const;
    // Makes a document from the current row's template through "Create New",
    // with the typed text as its proposed name; its id, or "" when none.
    QString OpenWizard() override;
    void ResetDataSources();
    void AddDataSource(int32_t dataSourceId);
    bool DocumentsExist() const { return false; }
    // Marks the cursor as not yet having been on a food.
    void Reset();
    // The settings section of the list's options; "FoodList" when none is set.
    QString RegKey() const override;
    void SetRegKey(const QString& key) override { mRegKey = key; }
    // The third list shows its keywords always.
    virtual bool IsShowKeyWords() const;
    void SetIsShowKeyWords(bool show);
    bool IsAutoSelectFirst() const;
    void SetIsAutoSelectFirst(bool on);
    bool IsShowOptionsButton() const override;
    void SetIsShowOptionsButton(bool show) override;
    bool IsSingleClickSelect() const;
    void SetIsSingleClickSelect(bool on);
    // The bare next terms of the last keyword analysis; made empty on first read.
    TextDictionary& xxKeyWords();
    // The first terms of the shared food names list, built once; null while
    // that list is not loaded.
    const TextDictionary* words();
    bool isshowall() const { return mShowAll; }
    void Setisshowall(bool on) { mShowAll = on; }
    bool IsShowBorder() const { return mShowBorder; }
    void SetIsShowBorder(bool on);
    QString BaseQName() const override { return mBaseQName; }
    QString HeaderPrompt() const { return mHeaderPrompt; }
    bool isSetAsAbove() const { return IsSetAsAbove(); }
    bool isSetAsBelow() const { return IsSetAsBelow(); }
    // The width of the name column, in twips.
    int32_t NameColWidth() const;
    bool IsRecalculating() const override { return false; }
    bool IsInterviewMode() const { return mInterviewMode; }
    void DisableUI();
    void MoveDown1();
    void MoveUp1();

    // The stored properties of a host's form: "DataSource", "Nutrient",
    // "Quantity", "FoodID", "Filter", "Mode".
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const QVariantMap& bag);
    void UserControl_WriteProperties(QVariantMap& bag) const;

    // What a drag of the cursor row carries: the database path and the row's
    // food key under the format "KalorvaneFoodID"; null when the payload
    // cannot be carried.
    QMimeData* FoodDragData() const;

    // The grid, for hosts that place their own controls over it and for tests.
    GridView* Foods() const { return mFoods; }
    QLineEdit* Info() const { return mInfo; }
    // The status line of a list with no food to search: how to bring foods in.
    static const QString kNoFoodsStatus;
    QLabel* Prompt() const { return mPrompt; }
    QPushButton* OptionsCmd() const { return mOptionsCmd; }
    QMenu* OptionsMenu() const { return mOptionsMenu; }

    // ---- Word filter, fills, probing and category matching ----
    QString Filter() const override { return mFilter; }
    // Stores the text and searches 150 ms later (1 ms for a blank text).
    void SetFilter(const QString& filter) override;

    // The words of a typed text: what follows the first ";", split at
    // blanks; a last word beginning with "/" names a source instead.
    struct SearchWords {
        QStringList words;
        QString source;
    };
    static SearchWords SplitSearchWords(const QString& text);
    // The 30 characters after which a word of a name starts.
    static bool IsWordStartChar(QChar c);
    // Every word occurs in the name at its start or after a word-start
    // character; a first word beginning with "-" must begin the name.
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
    // Tries the text with a comma, the text, then its last word first and
    // anchored; reports the text that found foods through SmartFilterComplete,
    // else searches the text as typed.
    void SetSmartFilter(const QString& text);
    // Searches the text, then ever shorter forms of its comma-separated parts;
    // returns the text that found foods, or the text given when none did.
    QString xFindFilter(const QString& text);

    using FoldedNames = FoldedFoodNames;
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
    // The case folding of every name test.
    static QString FoldText(QStringView text);

    // Fills the list at once from the food names list given with the current
    // filter, as a search pass does (the interview fill when keywords are
    // shown or in interview mode), and puts up the probing question; false
    // when input interrupted it.
    bool SearchList(const Publics::FoodNameArrays& foods);
    // Column 2 of a food row: the folder and the data source, as far as given.
    static QString SourceLabel(const QString& folderName, const QString& sourceName);
    // The interview fill's text: runs of blanks and commas made single,
    // brackets made braces, "*" a blank, trimmed.
    static QString CleanSearchText(const QString& text);
    // "bread, white toast": the path "bread," and the words "white toast".
    static void SplitAtLastComma(const QString& text, QString& path, QString& words);
    static int32_t CountCommas(const QString& text);
    // Kept for hosts that show a busy sign: "/", "--", a backslash and " |" in turn.
    QString NextSpinnerText();
    bool FilterHasComma() const { return mFilter.contains(u','); }

    // The keyword rows after a search: the first level of the matched
    // descriptions whose terms the typed text does not name yet; sets the
    // bare terms (xxKeyWords).
    TextDictionary BuildKeywordRows(const QStringList& names, const std::vector<int32_t>& matches, bool& cancelled);
    // The keyword rows when nothing matched by name: the next term after
    // what every match shares; sets BaseQName and the bare terms.
    TextDictionary BuildNextTermRows(const QStringList& names, const std::vector<int32_t>& matches, bool& cancelled);
    // Puts the probing question (or the last notice) above the grid.
    void UpdateProbePrompt();
    static QString ProbeQuestion(const QString& typed, const TextDictionary* keyWords, const QString& notice,
                                 bool& highlight);
    static QString ProbeFoodPhrase(const QString& typed);
    static QString FirstTerm(const QString& text);
    static QString ChoiceListText(const TextDictionary& choices);
    // Appends a keyword row (selectable), a typed-text row (not selectable)
    // or a category row.
    void AddKeywordRow(const QString& text, bool selectable, bool category);
    // The same row written into a row the grid already has.
    void WriteKeywordRow(int32_t row, const QString& text, bool selectable, bool category);
    void AddCategoryRows();
    static const QStringList& CategoryRowTexts();

    // The position (from 1) of the last occurrence of the part; 0 when none.
    static int32_t LastPosition(const QString& text, const QString& part);
    // The trimmed text after the last separator; the text when it has none.
    static QString TextAfterLast(const QString& text, const QString& separator);
    // One test over every name (mode 0 the whole name, 1 the keyword and a
    // comma, 2 the start, 4 a later term, 6 a near spelling of the keyword),
    // appending the index of each name that passes; true when input stopped it.
    bool CategoryMatch(const QString& text, int32_t mode, const QStringList& names, std::vector<int32_t>& hits);
    // The names that begin with the path and hold each word after a comma or a blank.
    bool PathAndWordsMatch(const QString& path, const QString& words, const QStringList& names,
                           std::vector<int32_t>& hits);

    // ---- Interview probing ----
    void SetHeaderPrompt(const QString& text) override;
    void SetIsInterviewMode(bool on) override;

    // ---- Value columns and the chosen food ----
    // Where the value columns begin and end in the grid, in twips: 1 for a
    // single-line border, then the widths of columns 0 to 2 (0 to 6).
    int32_t NutrientColLeft() const;
    int32_t NutrientColRight() const;
    // The data-source ids the list searches, from index 1 (index 0 is 0).
    const QVector<int32_t>& DataSourceIDs() const { return mDataSourceIDs; }
    // The food on the current row answers as an analysis: one composition
    // of 100 g, made on the first question and dropped on every click,
    // cursor move and search. Bases: "Per100g" and "PerDay" per 100 g,
    // "Per100ML", "PerServe", "Total" (the 100 g), "1MJ" per megajoule of
    // the database's energy nutrient (-32 without one), "EERM" -32 (a single
    // food has no energy requirement); any other basis 0.
    double NutrientValue(int32_t nutid, const QString& perunit) override;
    // The derivation code of a nutrient; 4 (missing) with no current row.
    int32_t NutrientDerivation(int32_t nutid);
    // False with no current row.
    bool IsLiquid() const override;
    bool IsServes() override;
    // Null with no current row.
    IListRef IList() override;
    int32_t Style() const override { return 0; }
    bool IsSelectedAnalysis() const override { return false; }
    std::shared_ptr<NutList> NutLabelDefs() const override { return nullptr; }
    // One tick of NutrientTimer: empties the value cells and, unless input
    // waits, fills them row by row from row 1, giving way after the row at
    // which input waits (the timer then starts again); the handler of the
    // timer's timeout.
    void NutrientTimer_Timer();

Q_SIGNALS:
    // A search pass has filled the list to its end.
    void ListChanged();
    void ColResize();
    // 200 ms after the last cursor move.
    void Change();
    // Declared for the hosts; never raised.
    void Scroll();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

protected:
    // Sort orders a Sort call or a header click remembers.
    static constexpr int32_t kSortNone = -99;
    static constexpr int32_t kSortAscending = 1;
    static constexpr int32_t kSortDescending = 2;

    // ---- What the third food selection list does its own way ----
    // The module name of the list's error reports.
    virtual QString ModuleName() const { return kModule; }
    // The fill of a search over the shared food names list, and over the
    // list of the chosen data sources.
    virtual void FillSharedList(const Publics::FoodNameArrays& foods, bool& moreToDo);
    virtual void FillOwnList(const Publics::FoodNameArrays& foods, bool& moreToDo);
    // The fore colour of a keyword, typed-text or category row.
    virtual int32_t AnswerRowColour(bool selectable, bool category) const;
    // The typed text the probing step's endings are tested on.
    virtual QString ProbeTestText() const;
    // A food that several matching tests find is listed once for each.
    virtual bool ListsRepeatedMatches() const { return false; }
    virtual void FillNutrientColumns(bool& interrupted);
    // A click on the header row.
    virtual void SortByClickedColumn();
    // The first row the mouse highlights (the third list highlights the header too).
    virtual int32_t FirstHoverRow() const { return 1; }

    // ---- Data model, layout, timers, selection (model owner) ----
    // Situations of the first-row selection rule.
    enum class AutoSelectAfter {
        RowsWritten,    // a pass of the name fill, or one row written with values
        BlockAppended,  // a block of matched rows appended
    };

    void Handle(const char* routine, const std::function<void()>& body);
    void FindDBCC();
    void LayoutControls();
    GridModel& FoodsGrid() const;
    // Empties the grid down to its header row.
    void CutToHeader();
    // The cell picture of icon 1 to 4.
    QVariant IconPicture(int32_t iconId) const;
    // A fill should give way: input waits while the pass may be interrupted.
    bool InputWaiting() const;
    // The status bits pass the include and exclude masks.
    bool IsKindShown(int32_t status) const;

    void ScheduleSearch(int32_t interval, bool dropOwnList);
    void SearchTick();
    void RunSearch(bool& moreToDo);
    void SearchSharedList(bool& moreToDo);
    void SearchOwnList(bool& moreToDo);
    bool HasOwnDataSources() const;
    void AppendTemplateRows();
    void ShowStatus(const QString& text);
    // Sorts the data rows on a column: 1 and 2 generic ascending and
    // descending (numbers as numbers, texts without case), 3 and 4 numeric.
    void SortRows(int32_t col, int32_t order);
    void SelectFirstRowIfWanted(AutoSelectAfter situation);
    void ClearNutrientCells();
    void AddTemplateRow(int32_t row, int32_t templateId);

    void Foods_AfterUserResize();
    void Foods_GotFocus();
    void Foods_MouseDown(const MouseArgs& args);
    void Foods_MouseMove(const MouseArgs& args);
    void Foods_OLEStartDrag();
    void Foods_RowColChange();
    void Foods_Scroll();
    void Foods_Click();
    void Foods_DblClick();
    void OptionsCmd_Click();
    void UserControl_AmbientChanged(const QString& propertyName);

    void SetRedraw(bool on);
    bool GetRedraw() const;
    void CheckCellFonts();
    // The last row that is not a template row; 0 when none.
    int32_t ItemCount() const;
    void BuildWordList();

    // ---- Word filter and fills ----
    void FillFromNames(const Publics::FoodNameArrays& foods, const QString& filter, bool& cancelled);
    void FillForInterview(const Publics::FoodNameArrays& foods, const QString& filter, bool& cancelled);
    struct Tiers {
        std::vector<int32_t> tier[3];
    };
    void CollectAllEntries(const Publics::FoodNameArrays& foods, Tiers& tiers, bool& cancelled);
    void CollectRankedEntries(const Publics::FoodNameArrays& foods, const WordTest& test, Tiers& tiers,
                              bool& cancelled);
    // The rows a tier fills from the next row on.
    qsizetype TierRowCount(int32_t next, const std::vector<int32_t>& tier) const;
    void AddTierRows(int32_t& next, const std::vector<int32_t>& tier, const Publics::FoodNameArrays& foods,
                     bool& cancelled);
    void WriteFoodRow(int32_t row, int32_t index, const Publics::FoodNameArrays& foods);
    void WriteFoodRowWithValues(int32_t row, int32_t index, const Publics::FoodNameArrays& foods);
    void FindOneWordMatches(const QString& word, std::vector<int32_t>& matches, const QStringList& names,
                            bool& cancelled);
    void FindManyWordMatches(const QString& words, std::vector<int32_t>& matches, const QStringList& names,
                             bool& cancelled);
    void ShowInterviewMatches(const std::vector<int32_t>& matches, const Publics::FoodNameArrays& foods,
                              bool& cancelled);
    void AddMatchedRows(int32_t& next, const std::vector<int32_t>& matches, const Publics::FoodNameArrays& foods,
                        bool& cancelled);
    void BuildNameParts(const QStringList& names);
    // Every 400 names: input waits while the pass may be interrupted.
    bool CheckStopRequest(qsizetype counter) const;
    // Searches the text at once; true when row 1 is then a food.
    bool TrySearchNow(const QString& text);
    void ShowPrompt(const QString& text, bool highlight);

    // ---- Fields of the data model ----
    GridView* mFoods;
    QLineEdit* mInfo;
    QLabel* mPrompt;
    QFrame* mBottomFrame;
    QPushButton* mOptionsCmd;
    QMenu* mOptionsMenu;
    QAction* mShowKeyWordsToggle;
    QAction* mAutoSelectFirstToggle;
    QAction* mSingleClickSelectToggle;
    std::array<QVariant, 4> mIcons;
    // Kept on the program's clock, so a test times the wait after the last
    // key without waiting.
    ClockTimer* mFilterTimer;
    QTimer* mNutrientTimer;
    QTimer* mRowChangeTimer;
    QTimer* mScrollTimer;

    DBCC* mDBCC = nullptr;
    QString mDataSourceName;
    // Data-source ids of the list's own food names list, from index 1.
    QVector<int32_t> mDataSourceIDs{0};
    QString mFilter;
    int32_t mMode = 0;
    int32_t mNutrient = 0;
    QString mQuantity;
    QString mDesignFoodID;
    int32_t mSort = 0;
    int32_t mIncludeStatus = 0;
    int32_t mExcludeStatus = 0;
    bool mShadow = false;
    bool mTreeView = false;
    bool mShowBorder = true;
    bool mShowAll = false;
    bool mShowOptionsButton = false;
    QString mRegKey;
    bool mInterviewMode = false;
    QString mHeaderPrompt;
    QString mBaseQName;
    std::unique_ptr<TextDictionary> mKeyWords;
    std::unique_ptr<TextDictionary> mWords;
    bool mFilterComplete = false;
    // The last fill stopped at its page; the last row is the "More..." row.
    bool mListIsPartial = false;
    // The next fill lists every match.
    bool mShowAllRequested = false;
    // A search fill or a header sort has completed since the last scheduled search.
    bool mListReady = false;
    // The last search found no food to search at all: the database and its
    // data sources hold none, and the status line says how to bring some in.
    bool mNoFoodsToSearch = false;
    bool mAutoSelectPending = false;
    // The cursor has been on a data row since the last Clear or Reset.
    bool mSelectionMade = false;
    bool mInterruptible = false;
    // Seconds since midnight when the running fill started.
    double mSearchStartTime = 0;
    QString mChosenFoodID;
    mutable std::shared_ptr<Composition> mChosenComposition;
    QString mProbeQuestion;
    // The list's own food names list, for the data sources it was given,
    // and the database's UpdateID it was read at: read again when another
    // change of documents or folders, here or in another copy, moved it.
    Publics::FoodNameArrays mOwnFoods;
    double mOwnFoodsUpdateID = 0;
    QVector<int32_t> mNutrientFilterIds;
    QVector<float> mNutrientFilterFirstValues;
    QVector<float> mNutrientFilterSecondValues;
    bool mNutrientFilterOn = false;
    // Seconds since midnight of the last refresh of the shared list.
    double mLastSearchTime = 0;
    // The shared food names list is refreshed at the next search, however
    // soon: SearchAgain asks it after a change of the file.
    bool mNamesRefreshDue = false;
    int32_t mLastSortCol = 0;
    int32_t mLastSortOrder = 0;
    int32_t mHoverRow = 0;
    int32_t mHoverCol = 0;
    // Where a press on a data row may start a drag, in twips; x < 0: none.
    QPointF mDragFrom{-1, -1};

    // ---- Word filter, fills, probing: fields ----
    // The shared list's, the own list's and the interview fill's names, folded.
    FoldedNames mFoldedShared;
    FoldedNames mFoldedOwn;
    FoldedNames mFoldedInterview;
    // The interview fill's word tables, built on its first fill.
    bool mNamePartsBuilt = false;
    TextDictionary mSingularOf{TextDictionary::Compare::Text};
    int32_t mSpinnerStep = 0;

    // ---- Value columns and the chosen food: private ----
    // Empties the value cells and re-arms NutrientTimer with the interval.
    void RestartNutrientFill(int32_t interval);
    // Writes the three value cells of a row from its key in column 3.
    void FillNutrientRow(int32_t row);
    // True when the grid has a current data row.
    bool HasChosenRow() const;
    void ComputeChosenComposition() const;
};
