// The food list's fills: the ranked name fill that lists the foods whose
// names hold the typed words, best first, and the interview fill that reads
// the typed text as a described food and lists what narrows it down.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/AccessFunctions.h"
#include "nutrition/CalcFunctions.h"
#include "foodlists/SearchTermIndex.h"
#include "platform/GridView.h"

#include <unordered_set>

namespace {

constexpr int32_t kPageRows = 500;
constexpr int32_t kRepaintRow = 99;
// This limits where a tier may start, not where it ends: a tier begun at row 49 is still listed to
// its end, or to the end of the page.
constexpr int32_t kTierRowLimit = 50;
constexpr int32_t kKeywordRowLimit = 20;

}  // namespace

// ---- the name fill ----

void FoodList2::FillFromNames(const Publics::FoodNameArrays& foods, const QString& filter, bool& cancelled)
{
    mChosenFoodID.clear();
    cancelled = false;
    // Just the words are used here; a trailing "/source" that SplitSearchWords sets apart has no
    // part in the test.
    const WordTest test(SplitSearchWords(filter.toLower().trimmed()).words);
    WER::Assert(!foods.names.isEmpty(), QStringLiteral("FL991"));

    Tiers tiers;
    if (test.IsEmpty())
        CollectAllEntries(foods, tiers, cancelled);
    else
        CollectRankedEntries(foods, test, tiers, cancelled);
    // The grid has not been touched yet, so a stopped search leaves the former rows standing.
    if (cancelled) {
        SetRedraw(true);
        return;
    }

    mBaseQName.clear();
    TextDictionary keywordRows(TextDictionary::Compare::Text);
    if (IsShowKeyWords()) {
        // Keyword rows come from the best tier that holds anything. Weaker matches add no keywords
        // once a stronger tier has entries.
        const std::vector<int32_t>* best = nullptr;
        for (const std::vector<int32_t>& tier : tiers.tier)
            if (!best && !tier.empty())
                best = &tier;
        if (best)
            keywordRows = BuildKeywordRows(foods.names, *best, cancelled);
        else
            mBaseQName = mFilter.trimmed();
    }
    // This is the last point at which a stop keeps the old list, because CutToHeader below removes
    // it.
    if (cancelled || InputWaiting()) {
        cancelled = true;
        return;
    }
    const int32_t keywordCount = keywordRows.Count();

    QWidget* form = window() != this ? window() : nullptr;
    if (form)
        form->setCursor(Qt::BusyCursor);
    else
        DebugMod::MarkLineText(0, QStringLiteral("NO-FORM"));

    GridModel& grid = FoodsGrid();
    CutToHeader();
    CheckCellFonts();
    SetRedraw(false);
    for (const QVariant& text : keywordRows.Items())
        AddKeywordRow(text.toString(), true, false);
    SetRedraw(true);
    // The grid is sized once for the rows the tiers will fill.
    const auto tierWanted = [&](int tier, int32_t row) {
        // With no keyword rows and 60 foods in the first tier, the next free row is 61, so the two
        // weaker tiers are left out. With 20 or more keyword rows the first two tiers are skipped
        // and the third alone can follow.
        return mShowAll || ((tier == 2 || keywordCount < kKeywordRowLimit) && row < kTierRowLimit);
    };
    // Row 0 is the header and the keyword rows follow it, so this is both the next free row and
    // the row count so far. The loop must apply the same test and the same TierRowCount as the
    // writing loop below, or the grid would be sized for other rows than are written.
    int32_t planned = keywordCount + 1;
    for (int tier = 0; tier < 3; ++tier)
        if (tierWanted(tier, planned))
            planned += static_cast<int32_t>(TierRowCount(planned, tiers.tier[tier]));
    grid.SetRows(planned);
    SelectFirstRowIfWanted(AutoSelectAfter::RowsWritten);
    CheckCellFonts();

    int32_t next = keywordCount + 1;
    ClearNutrientCells();
    // AddTierRows sets this flag but does not clear it, so it has to be reset before the tiers are
    // written.
    mListIsPartial = false;
    // The weaker tiers only while the list is short; many keyword rows
    // stand for the first two.
    for (int tier = 0; tier < 3 && !cancelled; ++tier)
        if (tierWanted(tier, next))
            AddTierRows(next, tiers.tier[tier], foods, cancelled);
    // A stop in the middle of a tier leaves planned rows unwritten; next is the first of them, so
    // the grid is cut there.
    if (next < grid.Rows())
        grid.SetRows(next);
    if (form)
        form->unsetCursor();
    // The closing row that stands for the foods held back is added after the trimming, so that it
    // directly follows the last food.
    if (mListIsPartial) {
        const int32_t row = grid.Rows();
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, kColName, kMoreRowText);
    }
    // A request to show all rows holds for one fill; the next one is paged again.
    mShowAllRequested = false;
    if (!cancelled && mMode == 1)
        RestartNutrientFill(200);
}

// Without search words there is nothing to rank: names beginning with "." go to the second tier
// and the others to the first, each in list order. The third tier stays empty.
void FoodList2::CollectAllEntries(const Publics::FoodNameArrays& foods, Tiers& tiers, bool& cancelled)
{
    const QString excluded = QString::number(ExcludeDocID());
    const qsizetype count = foods.names.size();
    for (qsizetype i = 1; i < count; ++i) {
        if (IsKindShown(foods.DocStatus.value(i)) && foods.ids.value(i) != excluded)
            tiers.tier[foods.names[i].startsWith(u'.') ? 1 : 0].push_back(static_cast<int32_t>(i));
        if (i % 100 == 0 && InputWaiting()) {
            cancelled = true;
            return;
        }
    }
}

void FoodList2::CollectRankedEntries(const Publics::FoodNameArrays& foods, const WordTest& test, Tiers& tiers,
                                     bool& cancelled)
{
    // The two food lists keep separate folded names. The list is recognized by its address, so a
    // copy of mOwnFoods would be folded into the shared names instead.
    FoldedNames& folded = &foods == &mOwnFoods ? mFoldedOwn : mFoldedShared;
    folded.Update(foods.names);
    // The words are tested over the whole list at once; the kind and the
    // excluded document only where they matter.
    std::vector<uint8_t> listed;
    // The result is indexed like foods.names, which is why the folded names must be updated from
    // that same list first.
    test.MarkMatches(folded, listed);
    const QString excluded = QString::number(ExcludeDocID());
    const qsizetype count = foods.names.size();
    for (qsizetype i = 1; i < count; ++i) {
        if (listed[i] && IsKindShown(foods.DocStatus.value(i)) && foods.ids.value(i) != excluded) {
            // Rank 1 is the best match and goes to tier 0. The rank has meaning just for names
            // that passed the word test, so it is not asked for the others.
            const int32_t rank = test.Rank(folded.At(i));
            if (rank < 1 || rank > 3)
                WER::FatalError(QStringLiteral("FL30493094"), true);
            else
                tiers.tier[rank - 1].push_back(static_cast<int32_t>(i));
        }
        // The check stands outside the match test, so a search that finds little still reacts to
        // input.
        if (i % 100 == 0 && InputWaiting()) {
            cancelled = true;
            return;
        }
    }
}

qsizetype FoodList2::TierRowCount(int32_t next, const std::vector<int32_t>& tier) const
{
    // The value-column layout lists a page of 500 rows until all are asked for.
    const qsizetype count = static_cast<qsizetype>(tier.size());
    // The last row of a page is 500. With 481 as the next row and 100 foods, 481 + 100 - 1 = 580
    // is too many, so 501 - 481 = 20 are listed, in rows 481 to 500. Past the page end the count
    // is held at 0.
    if (mMode == 1 && !mShowAllRequested && next + count - 1 > kPageRows)
        return qMax<qsizetype>(0, kPageRows + 1 - next);
    return count;
}

// On entry next is the first free row, and it is moved past each row written, so the next tier
// continues there. The grid must already have the rows, since none are added here.
void FoodList2::AddTierRows(int32_t& next, const std::vector<int32_t>& tier, const Publics::FoodNameArrays& foods,
                            bool& cancelled)
{
    const qsizetype count = TierRowCount(next, tier);
    if (count < static_cast<qsizetype>(tier.size()))
        mListIsPartial = true;
    for (qsizetype k = 0; k < count; ++k) {
        WriteFoodRow(next, tier[k], foods);
        // Showing the list once at this row lets the user see the first foods while a long fill
        // goes on.
        if (next == kRepaintRow)
            mFoods->Refresh();
        ++next;
        // next has already moved on, so after a stop it still names the first unwritten row, which
        // FillFromNames relies on to trim the grid.
        if ((k + 1) % 100 == 0 && InputWaiting()) {
            cancelled = true;
            return;
        }
    }
    if (FoodsGrid().Rows() > 1)
        SelectFirstRowIfWanted(AutoSelectAfter::RowsWritten);
}

// Joins both names as "folder.source"; when one is empty the other stands alone without the dot,
// and two empty names give an empty label.
QString FoodList2::SourceLabel(const QString& folderName, const QString& sourceName)
{
    if (!folderName.isEmpty() && !sourceName.isEmpty())
        return folderName + u'.' + sourceName;
    return folderName.isEmpty() ? sourceName : folderName;
}

// Row 0 is the header and must not be overwritten. The arrays are read with value(), so an index
// beyond a shorter array yields an empty text or 0 instead of a failed access.
void FoodList2::WriteFoodRow(int32_t row, int32_t index, const Publics::FoodNameArrays& foods)
{
    WER::Assert(row != 0, QStringLiteral("FL985948598"));
    // An entry whose template has no icon shows none: a missing picture
    // is no reason to end the program.
    const int32_t icon = foods.IconIds.value(index);
    GridModel& grid = FoodsGrid();
    const QString key = foods.ids.value(index);
    grid.SetTextMatrix(row, kColName, foods.names.value(index));
    grid.SetCell(GridModel::CellProperty::Picture, row, kColName, -1, -1, IconPicture(icon));
    grid.SetTextMatrix(row, kColSource, SourceLabel(foods.FolderNames.value(index), foods.DSNames.value(index)));
    grid.SetTextMatrix(row, kColKey, key);
    grid.SetCell(GridModel::CellProperty::Data, row, kColKey, -1, -1, key);
    grid.SetRowData(row, kRowFood);
    if (mMode == 1 && !mDBCC)
        grid.SetTextMatrix(row, kColPer100g, QStringLiteral("?"));
}

// Unlike the plain row writer, this fills the nutrient cells of the row at once, so each row costs
// more to add.
void FoodList2::WriteFoodRowWithValues(int32_t row, int32_t index, const Publics::FoodNameArrays& foods)
{
    WriteFoodRow(row, index, foods);
    GridModel& grid = FoodsGrid();
    grid.SetCell(GridModel::CellProperty::ForeColor, row, kColName, -1, -1, 0);
    // Without a database the row writer has put "?" into the first value cell.
    if (mDBCC)
        FillNutrientRow(row);
    SelectFirstRowIfWanted(AutoSelectAfter::RowsWritten);
}

// ---- the interview fill ----

void FoodList2::FillForInterview(const Publics::FoodNameArrays& foods, const QString& filter, bool& cancelled)
{
    // The table made here maps words to their singular and is used below to reduce the typed
    // words. While the flag stays set, later fills reuse it even when they are given another list.
    if (!mNamePartsBuilt) {
        BuildNameParts(foods.names);
        mNamePartsBuilt = true;
    }
    mChosenFoodID.clear();
    cancelled = false;
    QString text = filter.toLower().trimmed();
    // The text is cut at "{" before the last ";" is looked for, so a ";" inside the braces has no
    // effect: "tea; soup {a;b}" becomes "soup".
    const qsizetype brace = text.indexOf(u'{');
    if (brace >= 0)
        text = text.left(brace);
    if (text.contains(u';'))
        text = TextAfterLast(text, QStringLiteral(";"));
    text = CleanSearchText(text);

    std::vector<int32_t> matches;
    matches.reserve(64);
    // An exact name ends the search here; the looser tests below run only when there is none.
    cancelled = CategoryMatch(text, 0, foods.names, matches);
    if (cancelled)
        return;
    if (matches.empty()) {
        QString path;
        QString words;
        SplitAtLastComma(text, path, words);
        if (!words.isEmpty()) {
            QStringList list = words.split(u' ');
            for (QString& word : list) {
                word.remove(u',');
                word = word.trimmed();
                if (mSingularOf.Exists(word))
                    word = mSingularOf.Item(word).toString();
            }
            words = list.join(u' ');
        }
        if (!path.isEmpty()) {
            if (words.isEmpty()) {
                cancelled = CategoryMatch(path, 0, foods.names, matches);
                if (cancelled)
                    return;
            }
            if (matches.empty()) {
                cancelled = PathAndWordsMatch(path, words, foods.names, matches);
                if (cancelled)
                    return;
            }
        } else {
            // Underscores are still in place here, so "sour_cream" counts as one word.
            // FindOneWordMatches then turns it into "sour cream" and tests it as one phrase.
            const qsizetype wordCount = words.split(u' ', Qt::SkipEmptyParts).size();
            if (wordCount == 1)
                FindOneWordMatches(words.trimmed(), matches, foods.names, cancelled);
            else if (wordCount > 1)
                FindManyWordMatches(words, matches, foods.names, cancelled);
            if (cancelled)
                return;
        }
    }
    if (ListsRepeatedMatches()) {
        ShowInterviewMatches(matches, foods, cancelled);
        return;
    }
    // A food that several tests find is listed once, where it was found first.
    std::vector<int32_t> unique;
    // insert reports true for the first sight of an index only, so the order of the tests, and
    // with it the order of the list, is kept.
    unique.reserve(matches.size());
    std::unordered_set<int32_t> seen;
    for (int32_t index : matches)
        if (seen.insert(index).second)
            unique.push_back(index);
    ShowInterviewMatches(unique, foods, cancelled);
}

void FoodList2::FindOneWordMatches(const QString& word, std::vector<int32_t>& matches, const QStringList& names,
                                   bool& cancelled)
{
    QString text = word;
    text.replace(u'_', u' ');
    const size_t before = matches.size();
    cancelled = CategoryMatch(text, 0, names, matches);
    if (cancelled || matches.size() > before)
        return;
    // All four tests run and append in this order: whole keyword, near spelling, beginning of the
    // name, beginning of a later part. A name can pass several of them, as "soup,chicken" does for
    // "soup" with modes 1 and 2, so the list can hold repeats.
    for (int32_t mode : {1, 6, 2, 4}) {
        cancelled = CategoryMatch(text, mode, names, matches);
        if (cancelled)
            return;
    }
}

void FoodList2::FindManyWordMatches(const QString& words, std::vector<int32_t>& matches, const QStringList& names,
                                    bool& cancelled)
{
    QString text = words;
    // Underscores become blanks before the split further down, so the parts of a joined phrase are
    // tried there as separate words.
    text.replace(u'_', u' ');
    const size_t before = matches.size();
    cancelled = CategoryMatch(text, 0, names, matches);
    if (cancelled || matches.size() > before)
        return;
    for (int32_t mode : {1, 6, 2}) {
        cancelled = CategoryMatch(text, mode, names, matches);
        if (cancelled)
            return;
    }
    const QStringList list = GlobalX::ReplaceUntilStable(text, QStringLiteral("  "), QStringLiteral(" "))
                                 .trimmed()
                                 .split(u' ', Qt::SkipEmptyParts);
    // Each word in turn is taken as the beginning of the name, with the rest required later,
    // starting from the last word. "chicken soup" first tries "soup" with "chicken", which finds
    // "soup,chicken", then "chicken" with "soup".
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        QStringList others = list;
        others.removeAt(i);
        const QString rest = GlobalX::ReplaceUntilStable(others.join(u' '), QStringLiteral("  "), QStringLiteral(" "))
                                 .trimmed();
        cancelled = PathAndWordsMatch(list[i], rest, names, matches);
        if (cancelled)
            return;
    }
    // As the weakest result, names whose keyword is the last word are added even if they lack the
    // other words.
    if (!list.isEmpty())
        cancelled = CategoryMatch(list.last(), 1, names, matches);
}

void FoodList2::ShowInterviewMatches(const std::vector<int32_t>& matches, const Publics::FoodNameArrays& foods,
                                     bool& cancelled)
{
    TextDictionary rows(TextDictionary::Compare::Text);
    mBaseQName.clear();
    mKeyWords.reset();
    if (IsShowKeyWords()) {
        if (!matches.empty()) {
            rows = BuildNextTermRows(foods.names, matches, cancelled);
        } else {
            // With no match the typed text itself becomes the base, ending in exactly one added
            // comma at most: "soup" gives "soup," and "soup," stays as it is.
            mBaseQName = mFilter.trimmed();
            if (!mBaseQName.endsWith(u','))
                mBaseQName += u',';
        }
    }
    // Waiting input counts as a stop here too, since from CutToHeader on the old list is gone.
    if (!cancelled && InputWaiting())
        cancelled = true;
    if (cancelled)
        return;

    CutToHeader();
    CheckCellFonts();
    SetRedraw(false);
    SetRedraw(true);
    SelectFirstRowIfWanted(AutoSelectAfter::RowsWritten);

    if (mInterviewMode && CountCommas(mFilter) == 0) {
        if (IsSetAsAbove())
            AddKeywordRow(QStringLiteral("Same As Above"), true, false);
        else if (IsSetAsBelow())
            AddKeywordRow(QStringLiteral("Same As Below"), true, false);
    }
    const QString typed = ProbeTestText();
    const auto isLike = [&typed](const char* pattern) {
        return AccessFunctions::LikeMatches(QString::fromLatin1(pattern), typed);
    };
    if (rows.Count() > 0) {
        // The list's own "Other" and "DK" entries are held back so that they can be put last, in
        // the spelling found, with or without the comma. The plain texts serve when the list has
        // none.
        QString other = QStringLiteral("Other");
        QString dontKnow = QStringLiteral("DK");
        for (const QVariant& value : rows.Items()) {
            const QString text = value.toString();
            if (text.compare(QStringLiteral("Other"), Qt::CaseInsensitive) == 0 ||
                text.compare(QStringLiteral("Other,"), Qt::CaseInsensitive) == 0)
                other = text;
            else if (text.compare(QStringLiteral("DK"), Qt::CaseInsensitive) == 0 ||
                     text.compare(QStringLiteral("DK,"), Qt::CaseInsensitive) == 0)
                dontKnow = text;
            else
                AddKeywordRow(text, true, false);
        }
        if (mInterviewMode || DevEnvSwitch()) {
            if (isLike("*,Commercial*") || isLike("*,homemade*")) {
                AddKeywordRow(QStringLiteral("Other"), true, false);
                AddKeywordRow(QStringLiteral("DK"), true, false);
            } else if (isLike("*,*")) {
                AddKeywordRow(other, true, false);
                AddKeywordRow(dontKnow, true, false);
            } else {
                AddKeywordRow(other, true, false);
            }
        }
    } else if (!matches.empty()) {
        // Rows are counted afresh because a "Same As" row may already stand below the header.
        int32_t next = FoodsGrid().Rows();
        AddMatchedRows(next, matches, foods, cancelled);
    } else {
        // These patterns have no closing "*", so the text must end with the word: "soup,homemade"
        // fits "*,HOMEMADE" in wording, while "soup,homemade,thick" does not.
        static const char* const kPlainEndings[] = {"*,COMMERCIAL", "*,HOMEMADE", "*,PACKAGED",
                                                    "*,OTHER",      "*,DK",       "*,TAKEAWAY"};
        bool plainEnding = false;
        for (const char* ending : kPlainEndings)
            plainEnding = plainEnding || isLike(ending);
        if (mInterviewMode && plainEnding) {
            mProbeQuestion = QStringLiteral("Was that...");
            AddKeywordRow(mFilter, false, false);
        } else if (typed.contains(u',')) {
            mProbeQuestion = QStringLiteral("Not found. Check spelling.");
            if (mInterviewMode)
                AddKeywordRow(QStringLiteral("Other"), true, false);
        } else if (mInterviewMode) {
            AddCategoryRows();
            mProbeQuestion = QStringLiteral(
                "Not found. Check spelling, or ask questions to determine the category below, or type name of food "
                "category:");
        } else {
            mProbeQuestion = QStringLiteral("Not found.");
        }
    }
    SelectFirstRowIfWanted(AutoSelectAfter::RowsWritten);
}

// Repeating the replacement removes a run of blanks after a comma: "soup,  dk" becomes "soup, dk"
// and then "soup,dk". Blanks before a comma stay.
QString FoodList2::ProbeTestText() const
{
    // "soup, homemade" reads as "soup,homemade".
    return GlobalX::ReplaceUntilStable(mFilter.trimmed(), QStringLiteral(", "), QStringLiteral(","));
}

void FoodList2::AddMatchedRows(int32_t& next, const std::vector<int32_t>& matches,
                               const Publics::FoodNameArrays& foods, bool& cancelled)
{
    GridModel& grid = FoodsGrid();
    grid.SetRows(next + static_cast<int32_t>(matches.size()));
    // The count runs on through both passes, so input is checked after every 100 rows written,
    // whichever group they belong to.
    qsizetype done = 0;
    // Names beginning "." come after the others.
    for (bool dotted : {false, true}) {
        for (int32_t index : matches) {
            if (foods.names.value(index).startsWith(u'.') != dotted)
                continue;
            WriteFoodRowWithValues(next, index, foods);
            if (next == kRepaintRow)
                mFoods->Refresh();
            ++next;
            if (++done % 100 == 0 && InputWaiting()) {
                cancelled = true;
                return;
            }
        }
    }
    SelectFirstRowIfWanted(AutoSelectAfter::BlockAppended);
}

// ---- word tables and text helpers of the interview fill ----

void FoodList2::BuildNameParts(const QStringList& names) { SearchTermIndex::BuildPluralMap(names, mSingularOf); }

QString FoodList2::CleanSearchText(const QString& text)
{
    QString cleaned = GlobalX::ReplaceUntilStable(text, QStringLiteral("  "), QStringLiteral(" "));
    cleaned = GlobalX::ReplaceUntilStable(cleaned, QStringLiteral(",,"), QStringLiteral(","));
    cleaned.replace(u'[', u'{');
    cleaned.replace(u']', u'}');
    // A typed star becomes a blank, so it cannot act as a wildcard in the interview's pattern
    // tests.
    cleaned.replace(u'*', u' ');
    return cleaned.trimmed();
}

void FoodList2::SplitAtLastComma(const QString& text, QString& path, QString& words)
{
    const qsizetype comma = text.lastIndexOf(u',');
    if (comma < 0) {
        path.clear();
        words = text.trimmed();
        return;
    }
    // The split is at the first blank after the last comma, not at the comma. "milk,whole fresh"
    // gives the path "milk,whole" and the words "fresh"; "milk, whole" gives "milk," and "whole";
    // "milk,whole" is all path, with no words.
    const qsizetype blank = text.indexOf(u' ', comma);
    if (blank < 0) {
        path = text;
        words.clear();
    } else {
        path = text.left(blank + 1).trimmed();
        words = text.mid(blank + 1).trimmed();
    }
}

int32_t FoodList2::CountCommas(const QString& text) { return static_cast<int32_t>(text.count(u',')); }

// ---- a fill at once ----

bool FoodList2::SearchList(const Publics::FoodNameArrays& foods)
{
    bool cancelled = false;
    if (IsShowKeyWords() || IsInterviewMode())
        FillForInterview(foods, mFilter, cancelled);
    else
        FillFromNames(foods, mFilter, cancelled);
    // The prompt is brought up to date only after a completed fill; a stopped one returns false
    // and leaves it alone.
    if (!cancelled)
        UpdateProbePrompt();
    return !cancelled;
}

QString FoodList2::NextSpinnerText()
{
    static const char* const kSteps[] = {"/", "--", "\\", " |"};
    const QString text = QString::fromLatin1(kSteps[mSpinnerStep]);
    // The step must stay within 0 to 3, the indexes of the four texts above, so the divisor has to
    // follow the length of that array.
    mSpinnerStep = (mSpinnerStep + 1) % 4;
    return text;
}
