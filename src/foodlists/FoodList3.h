#pragma once
// The third food selection list: the list a computer-assisted recall needs.
// It is the food selection list (FoodList2) with its own search: a typed
// text without a comma lists the comma terms of the food names it may
// become (suggested terms), a text with commas matches the names term by
// term and ends in one probing step: answer rows, category rows and the
// question above the list ("For the bread was it white, wholemeal, or
// something else?"). A host reads the chosen row's type (TType), its text
// and BaseQName to form its next text.
//
// What it protects: every search gives way to waiting input and runs again
// on the next tick; positions are counted in 32 bits, so name lists beyond
// 32,767 work; rows without a food key (keyword, answer and echo rows)
// keep empty value cells instead of ending the program; a food row whose
// icon number is 0 shows no picture.
//
// What differs from the food selection list (the rest is shared):
//   FoodList3.cpp        keywords always shown, the option captions, the
//                        header-click sort, the hover row, the data-source
//                        fill and its search words, the nutrient timer
//   FoodList3Terms.cpp   the term search, the name matching modes and the
//                        probing step's colours and endings

#include "foodlists/FoodList2.h"
#include "foodlists/SearchTermIndex.h"

class FoodList3 : public FoodList2
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit FoodList3(QWidget* parent = nullptr);
    ~FoodList3() override;

    // A newly placed list draws no border until IsShowBorder is set; a
    // loaded one (UserControl_ReadProperties) does.
    void UserControl_InitProperties();
    // The superseded write of the food key is not offered.
    void SetXXfoodid(const QString& id) = delete;

    // Reads True whatever the stored setting holds.
    bool IsShowKeyWords() const override { return true; }

    // Every write starts a new search, the same text too, and empties the
    // list at once; the text is kept as written.
    void SetFilter(const QString& filter) override;
    // Sets Filter; SmartFilterComplete is never raised.
    void SetSmartFilter(const QString& text) { SetFilter(text); }
    // The third list has no synchronous search.
    QString xFindFilter(const QString& text) = delete;

    // The first terms of the shared food names list, built once; an empty
    // dictionary (kept from then on) when that list is not loaded yet.
    const TextDictionary* words();

    // ---- Search words of the data-source fill ----
    // The words of a filter (what follows the first ";", split at blanks),
    // then one empty element; a last word beginning with "/" is the source
    // prefix instead. "~" and a "/" elsewhere have no meaning.
    static void ParseSearchWords(const QString& text, QStringList& words, QString& sourcePrefix);
    // Every word begins the name or follows a separator in it; "[", "?",
    // "#" and "*" stand for themselves; "aubergine", "cherries" and
    // "hamburger" are tried again as "eggplant", "cherry" and "burger".
    static bool MatchesAllWords(const QString& name, const QStringList& words);
    // The ranked fill over a name list (the chosen data sources): keyword
    // rows first, then the foods, best rank first; the source prefix of the
    // filter is ignored.
    void FillResultList(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted);

    // ---- The term search ----
    // Suggested terms for a filter without a comma; for one with a comma,
    // the names matched term by term and the probing step (FinishSearch).
    void SearchByTerms(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted);
    // The plural map of the names; an empty list is a fatal assertion.
    void BuildTermIndex(const QStringList& names);
    const SearchTermIndex& TermIndex() const { return mTermIndex; }
    static QString CleanSearchText(const QString& text) { return FoodList2::CleanSearchText(text); }
    static void SplitAfterLastComma(const QString& text, QString& head, QString& tail)
    {
        SplitAtLastComma(text, head, tail);
    }
    static int32_t CommaCount(const QString& text) { return CountCommas(text); }
    // Every 400 names: input waits while the search may give way.
    bool ShouldInterrupt(qsizetype position) const { return CheckStopRequest(position); }

    // ---- Interview probing ----
    // Appends the positions of the names that pass the test of the mode:
    // 0 the whole name, 1 the leading comma terms, 2 the start, 3 each word
    // after a comma or blank behind the first comma, 4 right after a comma,
    // 6 a near spelling of the first term, 7 none; any other mode is fatal
    // ("FL438478347"). With skip set, modes 1 to 4 test nothing. True when
    // input stopped it.
    bool MatchNames(const QString& text, int32_t mode, const QStringList& names, std::vector<int32_t>& hits,
                    bool skip = false);
    // The names that begin with the first term and hold each further word
    // after a comma or a blank.
    bool MatchFirstTermAndWords(const QString& firstTerm, const QString& words, const QStringList& names,
                                std::vector<int32_t>& hits)
    {
        return PathAndWordsMatch(firstTerm, words, names, hits);
    }
    // The probing step of the matches: answer rows, foods or what nothing
    // found gives; false when input stopped it before the grid changed.
    bool FinishSearch(const std::vector<int32_t>& matches, const Publics::FoodNameArrays& foods);
    // BaseQName and the answer terms of the matches, as category rows.
    TextDictionary CollectKeywords(const QStringList& names, const std::vector<int32_t>& matches, bool& cancelled)
    {
        return BuildNextTermRows(names, matches, cancelled);
    }
    void AddPromptRow(const QString& text, bool canChoose, bool category) { AddKeywordRow(text, canChoose, category); }
    // "For the " and the food of the search text, capitalised.
    QString ProbeLeadIn() const { return ProbeFoodPhrase(Filter()); }
    static QString OptionsPhrase(const TextDictionary& terms) { return ChoiceListText(terms); }

protected:
    QString ModuleName() const override { return kModule; }
    void FillSharedList(const Publics::FoodNameArrays& foods, bool& moreToDo) override;
    void FillOwnList(const Publics::FoodNameArrays& foods, bool& moreToDo) override;
    int32_t AnswerRowColour(bool selectable, bool category) const override;
    QString ProbeTestText() const override { return Filter().trimmed(); }
    bool ListsRepeatedMatches() const override { return true; }
    // Fills the value cells of every row from row 1, giving way after the
    // row at which input waits (the next tick starts again at row 1).
    void FillNutrientColumns(bool& interrupted) override;
    // Toggles between ascending and descending on the same column.
    void SortByClickedColumn() override;
    // A header cell the mouse has passed keeps the hover colour.
    int32_t FirstHoverRow() const override { return 0; }

private:
    // Mode 3: each word starts, after a comma or a blank, behind the first comma.
    bool MatchWordsAfterFirstTerm(const QString& text, const QStringList& names, std::vector<int32_t>& hits);

    SearchTermIndex mTermIndex;
    int32_t mHeaderSortCol = 0;
    int32_t mHeaderSortOrder = 0;
};
