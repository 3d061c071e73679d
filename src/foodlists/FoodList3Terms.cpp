// The third list's term search over the shared food names: suggested terms
// for a text without a comma, and for one with commas the name matching
// that ends in a probing step; the matching modes and the answer colours.

#include "foodlists/FoodList3.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/AccessFunctions.h"

void FoodList3::FillSharedList(const Publics::FoodNameArrays& foods, bool& moreToDo)
{
    SearchByTerms(foods, Filter(), moreToDo);
}

// The term list and the name parts are each built on first need, so the first search of either
// kind costs more. "Bread" goes to the suggestions, while "bread," already goes to name matching
// because the comma alone decides.
void FoodList3::SearchByTerms(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted)
{
    if (!mTermIndex.HasTermList())
        mTermIndex.BuildTermList(foods.names);
    const QString text = filter.toLower().trimmed();
    if (!text.contains(u',')) {
        // Suggestions never give way: they come from the term list alone.
        for (const SearchTermIndex::Suggestion& row : mTermIndex.Suggest(CleanSearchText(text)))
            AddPromptRow(row.text, row.canChoose, row.category);
        return;
    }
    if (!mNamePartsBuilt)
        BuildTermIndex(foods.names);
    FillForInterview(foods, filter, interrupted);
}

void FoodList3::BuildTermIndex(const QStringList& names)
{
    // The flag is set only after the parts are built, since SearchByTerms() skips the build once
    // it is true.
    WER::Assert(!names.isEmpty(), QStringLiteral("FL991232"));
    BuildNameParts(names);
    mNamePartsBuilt = true;
}

bool FoodList3::FinishSearch(const std::vector<int32_t>& matches, const Publics::FoodNameArrays& foods)
{
    bool cancelled = false;
    ShowInterviewMatches(matches, foods, cancelled);
    return !cancelled;
}

int32_t FoodList3::AnswerRowColour(bool selectable, bool category) const
{
    // Category is tested first, so a category row has this colour whether or not it can be chosen.
    if (category)
        return GlobalX::RGB(50, 155, 155);
    return selectable ? GlobalX::RGB(50, 50, 255) : GlobalX::RGB(0, 0, 255);
}

// Hits are appended, so the caller must pass an empty list to get only this run's matches. False
// means the run was not interrupted, not that nothing matched.
bool FoodList3::MatchNames(const QString& text, int32_t mode, const QStringList& names, std::vector<int32_t>& hits,
                           bool skip)
{
    QString typed = text;
    typed.replace(u'_', u' ');
    WER::Assert(!names.isEmpty(), QStringLiteral("FL991232"));
    if (typed.isEmpty() || mode == 7)
        return false;
    // Empty text and mode 7 have already left, so the fatal error is raised only for a bad mode
    // that comes with text.
    if (mode < 0 || mode > 7 || mode == 5) {
        WER::FatalError(QStringLiteral("FL438478347"), true);
        return false;
    }
    if (skip && mode >= 1 && mode <= 4)
        return false;
    if (mode == 3)
        return MatchWordsAfterFirstTerm(typed, names, hits);
    return CategoryMatch(typed, mode, names, hits);
}

bool FoodList3::MatchWordsAfterFirstTerm(const QString& text, const QStringList& names, std::vector<int32_t>& hits)
{
    QStringList patterns;
    for (const QString& word : text.split(u' '))
        patterns.append(QStringLiteral("*,*[, ]") + TypedWordPattern(FoldText(word)) + u'*');
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString name = FoldText(names[i]);
        bool hit = true;
        // Words are tested independently, so their order in the name does not matter; the first
        // miss ends the test.
        for (qsizetype w = 0; hit && w < patterns.size(); ++w)
            hit = AccessFunctions::LikeMatches(patterns[w], name);
        if (hit)
            hits.push_back(static_cast<int32_t>(i));
        if (CheckStopRequest(i))
            return true;
    }
    return false;
}
