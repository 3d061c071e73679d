// The first food search list's result list: which names a search run
// selects, how it ranks them into three lists, which rows it writes (keyword
// rows, food rows within the row limits, template rows), the list members,
// the chosen data sources, the word index and sorting.

#include "foodlists/FoodList.h"

#include "controls/DBCC.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "foodlists/FoodListRows.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLineEdit>
#include <QTimer>

#include <cmath>

namespace {

// Row colours: keywords blue, foods black (colour values).
constexpr int32_t kKeywordColour = 255 * 65536;
constexpr int32_t kFoodColour = 0;
// Sort orders of the grid: generic ascending and descending.
constexpr int32_t kGridAscending = 1;
constexpr int32_t kGridDescending = 2;

// The name inside its two commas.
QStringView Unwrapped(QStringView wrapped) { return wrapped.mid(1, wrapped.size() - 2); }

}  // namespace

// ---- selection ----

bool FoodList::PassesStatusFilter(int32_t status) const
{
    // An include mask of 0 lets every status in, and the exclude mask wins over the include mask.
    // With include 6 and exclude 4, status 2 passes, 4 is included but then refused, and 1 is not
    // included.
    return ((status & mIncludeStatus) != 0 || mIncludeStatus == 0) && (status & mExcludeStatus) == 0;
}

bool FoodList::IsExcluded(const QString& key) const
{
    // Keys are text, so the number is compared in its plain decimal form; -1 means that no
    // document is excluded.
    return mExcludeDocID != -1 && key == QString::number(mExcludeDocID);
}

// Used when the filter has no words. Without a prefix the status masks decide; with one, the
// folder or source name decides and the masks are not consulted.
void FoodList::CollectWithoutWords(RankLists& ranks, const Publics::FoodNameArrays& foods, const QString& prefix,
                                   bool& interrupted)
{
    const qsizetype n = foods.names.size() - 1;
    for (qsizetype t = 1; t <= n; ++t) {
        const bool taken = prefix.isEmpty()
                               ? PassesStatusFilter(foods.DocStatus[t]) && !IsExcluded(foods.ids[t])
                               : (StartsWithOrEmpty(foods.FolderNames[t], prefix) ||
                                  StartsWithOrEmpty(foods.DSNames[t], prefix)) &&
                                     !IsExcluded(foods.ids[t]);
        // Names with a leading dot go to the second list, which puts them behind the others when
        // the lists are written in order.
        if (taken)
            ranks.rank[foods.names[t].startsWith(u'.') ? 1 : 0].push_back(static_cast<int32_t>(t));
        if (t % kInputCheckEvery == 0 && InputWaiting()) {
            interrupted = true;
            return;
        }
    }
}

// Scans the names once and calls take for each match, in list order. The name is handed over as a
// view without its commas, not as a copy, so take must not keep it beyond the call.
void FoodList::SelectByWords(const Publics::FoodNameArrays& foods, const QString& filter,
                             const std::function<void(int32_t, QStringView, const WordTest&)>& take,
                             bool& interrupted)
{
    QStringList words;
    QString prefix;
    ParseSearchWords(words, filter.toLower(), prefix);
    QString start;
    // A leading "-" on the first word asks for names that start with it: "-bread" becomes the word
    // "bread" plus the start rule. The sign has to go before WordTest is built, or it would be
    // searched for as well.
    if (words.size() > 1 && words[0].startsWith(u'-')) {
        words[0].remove(0, 1);
        start = FoodSearchWords::FoldText(words[0]);
    }
    const WordTest test(words);
    // The folded names are cached separately for the chosen sources and the shared list, picked by
    // the address of the array. A copy of mSourceNames would therefore use the shared cache.
    FoldedFoodNames& folded = &foods == &mSourceNames ? mFoldedSources : mFoldedShared;
    folded.Update(foods.names);
    const uint64_t needed = test.NeededBits();
    const qsizetype n = foods.names.size() - 1;
    for (qsizetype t = 1; t <= n; ++t) {
        if (!PassesStatusFilter(foods.DocStatus[t]))
            continue;
        const QStringView wrapped = folded.At(t);
        // The bit test is a cheap way to discard names lacking a needed character before the word
        // search runs. The start rule skips position 0 because that is the wrapping comma.
        if ((folded.CharBits(t) & needed) == needed && !IsExcluded(foods.ids[t]) && test.Matches(wrapped) &&
            (start.isEmpty() || wrapped.mid(1).startsWith(start)))
            take(static_cast<int32_t>(t), Unwrapped(wrapped), test);
        if (t % kInputCheckEvery == 0 && InputWaiting()) {
            SetListRedraw(true);
            interrupted = true;
            return;
        }
    }
}

// Selection finishes before the grid's rows are touched, so input that arrives during the scan
// leaves the previous rows standing. Writing starts only once the ranks and keywords are complete.
void FoodList::FillResultList(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted)
{
    mCreatedDocID.clear();
    interrupted = false;
    QStringList words;
    QString prefix;
    ParseSearchWords(words, filter.toLower(), prefix);
    WER::Assert(!foods.names.isEmpty(), QStringLiteral("FL991"));
    RankLists ranks;
    // The parsed words end in an extra element, so a count of 1 means that no word was typed.
    if (words.size() == 1) {
        CollectWithoutWords(ranks, foods, prefix, interrupted);
    } else if (!prefix.isEmpty()) {
        CollectWithPrefix(ranks, foods, words, prefix, interrupted);
    } else {
        mFoods->Refresh();
        SelectByWords(
            foods, filter,
            [&ranks](int32_t t, QStringView name, const WordTest& test) {
                // Rank() counts from 1 while the lists count from 0; its result must lie between 1
                // and 3.
                ranks.rank[test.Rank(name) - 1].push_back(t);
            },
            interrupted);
    }
    if (interrupted)
        return;

    TextDictionary keywords(TextDictionary::Compare::Text);
    if (IsShowKeyWords()) {
        // Keywords come from the best list that has a match and from no other, hence the break
        // after the first one that is not empty.
        for (const std::vector<int32_t>& list : ranks.rank) {
            if (list.empty())
                continue;
            CollectKeywords(keywords, foods.names, list, interrupted);
            break;
        }
    }
    if (interrupted || InputWaiting()) {
        interrupted = true;
        return;
    }
    WriteRows(ranks, keywords, foods, interrupted);
}

// The words are taken by value because the leading "-" is removed from this copy only.
void FoodList::CollectWithPrefix(RankLists& ranks, const Publics::FoodNameArrays& foods, QStringList words,
                                 const QString& prefix, bool& interrupted)
{
    // Both passes fill the first list: the names that begin with the first
    // word come first. The status masks and the start rule do not apply.
    if (words[0].startsWith(u'-'))
        words[0].remove(0, 1);
    const QString first = words[0];
    const WordTest test(words);
    FoldedFoodNames& folded = &foods == &mSourceNames ? mFoldedSources : mFoldedShared;
    folded.Update(foods.names);
    const qsizetype n = foods.names.size() - 1;
    for (int pass = 1; pass <= 2; ++pass) {
        for (qsizetype t = 1; t <= n; ++t) {
            const QStringView wrapped = folded.At(t);
            // Each name qualifies in exactly one pass, so none is listed twice. For "bread",
            // "Bread, white" is taken in pass 1 and "Rye bread" in pass 2.
            const bool beginsWithFirst =
                Unwrapped(wrapped).left(first.size()).compare(first, Qt::CaseInsensitive) == 0;
            if ((StartsWithOrEmpty(foods.FolderNames[t], prefix) || StartsWithOrEmpty(foods.DSNames[t], prefix)) &&
                beginsWithFirst == (pass == 1) && test.Matches(wrapped) && !IsExcluded(foods.ids[t]))
                ranks.rank[0].push_back(static_cast<int32_t>(t));
            if (t % kInputCheckEvery == 0 && InputWaiting()) {
                interrupted = true;
                return;
            }
        }
    }
}

// ---- writing the rows ----

void FoodList::WriteRows(const RankLists& ranks, const TextDictionary& keywords, const Publics::FoodNameArrays& foods,
                         bool& interrupted)
{
    // Rows are written in the order captions, keywords, then the three rank lists. The caller has
    // to hand over complete lists, because the grid is sized from their lengths.
    GridModel& grid = Grid();
    const int32_t d = keywords.Count();
    // The rows the limits let through, known before writing: the grid is
    // sized once and no prepared row is left over.
    int32_t planned = 1 + d;
    bool write[3] = {false, false, false};
    for (int32_t i = 0; i < 3; ++i) {
        // The limit is tested before a list is added, so a list is written whole or not at all and
        // the total may pass the limit. With 3 keywords and 10 names in the first list, planned
        // goes from 4 to 14, and 14 is what the second list is tested with. The third list ignores
        // the keyword limit.
        write[i] = mShowAll || (i < 2 ? d < kKeywordLimit && planned < kRowLimit : planned < kRowLimit);
        if (write[i])
            planned += static_cast<int32_t>(ranks.rank[i].size());
    }
    SetListRedraw(false);
    // Cutting back to the caption row first drops the rows of the previous search before the grid
    // grows to its new size.
    grid.SetRows(1);
    grid.SetRows(planned);
    int32_t row = 1;
    for (int32_t i = 0; i < d; ++i) {
        grid.SetRowData(row, kRowKeyword);
        grid.SetTextMatrix(row, kColName, keywords.Items()[i].toString());
        grid.SetCell(GridModel::CellProperty::ForeColor, row, kColName, -1, -1, kKeywordColour);
        ++row;
        if (row % kInputCheckEvery == 0 && InputWaiting()) {
            SetListRedraw(true);
            interrupted = true;
            return;
        }
    }
    SetListRedraw(true);
    if ((grid.Row() == 0 || mNewSearchPending) && grid.Row() > 0 && (mRowChosen || IsAutoSelectFirst())) {
        grid.SetRow(1);
        mFoods->SetTopRow(1);
        mNewSearchPending = false;
    }
    SetListRedraw(false);
    for (int32_t i = 0; i < 3; ++i) {
        if (!write[i])
            continue;
        // The row counter is passed by reference, so each list continues where the one before it
        // stopped.
        AddRankRows(row, ranks.rank[i], foods, interrupted);
        if (interrupted) {
            SetListRedraw(true);
            return;
        }
    }
    if (row < grid.Rows())
        grid.SetRows(row);
    SetListRedraw(true);
    // If no row is current by now, the first data row becomes it; a grid with captions only is
    // left alone.
    if (grid.Row() <= 0 && grid.Rows() > 1) {
        grid.SetRow(1);
        mFoods->SetTopRow(0);
    }
    // The rows written while the grid did not draw get their values now
    // that it shows them.
    if (mMode == 1)
        FillValues(false);
}

// Goes through the list twice, first for plain names and then for those with a leading dot.
// ".Mix", "Apple", "Bread" are written as "Apple", "Bread", ".Mix". On an interruption row already
// points behind the last row written.
void FoodList::AddRankRows(int32_t& row, const std::vector<int32_t>& list, const Publics::FoodNameArrays& foods,
                           bool& interrupted)
{
    for (const bool dotted : {false, true}) {
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t t = list[i];
            if (foods.names[t].startsWith(u'.') == dotted) {
                AddFoodRow(row, t, foods);
                ++row;
                // The first screen of results shows while the rest is written.
                if (row == kInputCheckEvery)
                    mFoods->Refresh();
            }
            // Counts list positions rather than rows written, so input is noticed even through a
            // long stretch of names that this pass skips.
            if ((i + 1) % kInputCheckEvery == 0 && InputWaiting()) {
                interrupted = true;
                return;
            }
        }
    }
}

// The row must already exist in the grid, and row 0 is refused because it holds the captions.
void FoodList::AddFoodRow(int32_t row, int32_t index, const Publics::FoodNameArrays& foods)
{
    WER::Assert(row != 0, QStringLiteral("FL985948598"));
    GridModel& grid = Grid();
    grid.SetRowData(row, kRowFood);
    grid.SetTextMatrix(row, kColName, foods.names[index]);
    grid.SetTextMatrix(row, kColSource, JoinWithDot(foods.FolderNames[index], foods.DSNames[index]));
    grid.SetTextMatrix(row, kColKey, foods.ids[index]);
    const QVariant picture = IconPicture(foods.IconIds[index]);
    if (picture.isValid())
        grid.SetCell(GridModel::CellProperty::Picture, row, kColName, -1, -1, picture);
    grid.SetCell(GridModel::CellProperty::ForeColor, row, kColName, -1, -1, kFoodColour);
    // In mode 1 the nutrient values are filled at once only for rows on screen, which keeps a long
    // fill quick.
    if (mMode == 1 && mFoods->RowIsVisible(row))
        FillRowValues(row);
}

// Entry 0 is never handed out: with 5 images, icons 1 to 4 have a picture. The invalid result
// tells AddFoodRow() to leave the picture unset.
QVariant FoodList::IconPicture(int32_t icon) const
{
    // An icon number that names no picture (a template's stored icon may)
    // shows none.
    return icon >= 1 && icon < static_cast<int32_t>(mImages.size()) ? mImages[static_cast<size_t>(icon)] : QVariant();
}

// The row is marked as a food row and carries the template's number in the key column, so its row
// type does not tell it from a food. The grid is enlarged if the row lies beyond its end.
void FoodList::AddTemplateRow(int32_t row, int32_t templateId)
{
    WER::Assert(mDBCC && mDBCC->DocExists(templateId), QStringLiteral("FL7378723"));
    GridModel& grid = Grid();
    if (row >= grid.Rows())
        grid.SetRows(row + 1);
    grid.SetRowData(row, kRowFood);
    grid.SetTextMatrix(row, kColName, QStringLiteral("New ") + mDBCC->DocName(templateId) + QStringLiteral("..."));
    grid.SetTextMatrix(row, kColSource, QString());
    grid.SetTextMatrix(row, kColKey, QString::number(templateId));
}

// ---- the fills nothing in the list calls ----

QString FoodList::NextSpinnerText()
{
    static const char* const kSteps[] = {"/", "--", "\\", " |"};
    const QString text = QString::fromLatin1(kSteps[mSpinnerStep]);
    mSpinnerStep = (mSpinnerStep + 1) % 4;
    return text;
}

// The grid grows by one row per match, so foods stand in list order without ranking, and an
// interrupted run keeps the rows found so far.
void FoodList::FillAsScanned(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted)
{
    interrupted = false;
    mCreatedDocID.clear();
    GridModel& grid = Grid();
    grid.SetRows(1);
    int32_t row = 1;
    SelectByWords(
        foods, filter,
        [&](int32_t t, QStringView, const WordTest&) {
            grid.SetRows(row + 1);
            AddFoodRow(row++, t, foods);
        },
        interrupted);
}

void FoodList::FillSingleRank(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted)
{
    interrupted = false;
    mCreatedDocID.clear();
    RankLists ranks;
    // All matches share one list regardless of rank; AddRankRows() still moves the dotted names to
    // the end.
    SelectByWords(
        foods, filter, [&ranks](int32_t t, QStringView, const WordTest&) { ranks.rank[0].push_back(t); },
        interrupted);
    if (interrupted)
        return;
    GridModel& grid = Grid();
    SetListRedraw(false);
    grid.SetRows(1);
    grid.SetRows(1 + static_cast<int32_t>(ranks.rank[0].size()));
    int32_t row = 1;
    AddRankRows(row, ranks.rank[0], foods, interrupted);
    SetListRedraw(true);
}

QString FoodList::CategoryLookup(const TextDictionary& categories, const QString& name)
{
    WER::Assert(!name.isEmpty(), QStringLiteral("FL4873847"));
    if (categories.Exists(name))
        return categories.Item(name).toString();
    // An exact entry wins. Otherwise one trailing comma is dropped, so "bread," finds the entry
    // "bread"; with neither present the result is empty.
    if (name.endsWith(u',') && categories.Exists(name.chopped(1)))
        return categories.Item(name.chopped(1)).toString();
    return QString();
}

// ---- list members ----

int32_t FoodList::ListCount() const { return Grid().Rows(); }

QString FoodList::ListItem() const
{
    double number = 0;
    // Text that is not a number reads as 0, so the result is always a number in text form.
    if (!VariantConvert::ParseNumber(Grid().Text().trimmed(), number))
        number = 0;
    return QString::number(number);
}

void FoodList::AddItem() { WER::Assert(false, QStringLiteral("FL0924099")); }

void FoodList::Clear()
{
    // The captions are written again after the clear, so row 0 is labelled whatever the clear left
    // in it.
    Grid().Clear();
    Grid().SetRows(1);
    WriteCaptions();
    mRowChosen = false;
}

void FoodList::WriteCaptions()
{
    // Indexed by column number, so the table needs an entry for every column below kColCount and
    // must follow any change in column order.
    static const char* const kCaptions[] = {"", "Food", "Source", "Per100g", "100g", "1MJ", "100gDW", "", ""};
    for (int32_t col = 0; col < kColCount; ++col)
        Grid().SetTextMatrix(0, col, QString::fromLatin1(kCaptions[col]));
}

void FoodList::ResetDataSources()
{
    // The list is reset to a single 0, not to empty, and AddDataSource() appends behind it: adding
    // 7 gives 0, 7.
    mDataSourceIDs = QVector<int32_t>{0};
    RestartSearch(100, true);
}

void FoodList::AddDataSource(int32_t dataSourceId)
{
    // Duplicates are not checked, so adding the same number twice leaves two entries.
    mDataSourceIDs.append(dataSourceId);
    RestartSearch(100, true);
}

const TextDictionary& FoodList::words()
{
    // Built once and kept; later calls return the same index without looking at the names again.
    if (mWords)
        return *mWords;
    const Publics::FoodNameArrays& foods = Publics::FoodNamesList();
    if (foods.names.isEmpty())
        Err::Raise(5, kModule, QStringLiteral("The food names list is not loaded."));
    auto index = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    static const QString kBlanked = QStringLiteral("-[]/*,.()");
    for (qsizetype i = 1; i < foods.names.size(); ++i) {
        QString term = foods.names[i].section(u',', 0, 0).trimmed();
        // "Milk-shake, vanilla" is cut at the comma and gives the key "Milk shake". The second
        // trim removes blanks that replaced signs at either end.
        for (QChar& c : term)
            if (kBlanked.contains(c))
                c = u' ';
        term = term.trimmed();
        if (!term.isEmpty() && !index->Exists(term))
            index->Add(term, term);
    }
    mWords = std::move(index);
    return *mWords;
}

// ---- sorting ----

void FoodList::Sort(int16_t col, bool isdescending)
{
    // With isdescending set the order is always descending. Without it the order alternates with
    // the previous call, whichever column that call sorted.
    const int32_t order = !isdescending && mSortOrder == kGridDescending ? kGridAscending : kGridDescending;
    mSortOrder = order;
    SortRows(col, order);
}

void FoodList::SortByHeaderClick()
{
    // Clicks outside the caption row do not sort.
    if (mFoods->MouseRow() != 0)
        return;
    const int32_t col = mFoods->MouseCol();
    if (col < 0)
        return;
    // A second click on the same column reverses the order; another column starts ascending. This
    // state is separate from the mSortOrder that Sort() keeps.
    if (col == mHeaderSortCol) {
        mHeaderSortOrder = mHeaderSortOrder == kGridAscending ? kGridDescending : kGridAscending;
    } else {
        mHeaderSortCol = col;
        mHeaderSortOrder = kGridAscending;
    }
    mInfo->setText(QStringLiteral("Sorting..."));
    mInfo->repaint();
    // Columns behind the source column may hold values that have not been filled yet, so they are
    // filled under a progress display before the sort reads them.
    if (col > kColSource) {
        ProgressMod::ShowProgress(100, QString());
        FillValues(true);
        ProgressMod::HideProgress();
    }
    SortRows(col, mHeaderSortOrder);
    FillValues(false);
    mInfo->clear();
}

void FoodList::SortRows(int32_t col, int32_t order)
{
    GridModel& grid = Grid();
    // Has to come before the comparison, which reads the cell text: a value not yet filled in
    // would be sorted as a blank.
    Foods_BeforeSort();
    // Fewer than three rows means the captions and at most one data row, so there is nothing to
    // order.
    if (grid.Rows() < 3)
        return;
    const bool descending = order == kGridDescending;
    // Selects the sort column while keeping the current row.
    grid.Select(grid.Row(), col, grid.Row(), col);
    grid.Compare = [&grid, col, descending](int32_t row1, int32_t row2, int32_t& cmp) {
        cmp = FoodListRows::CompareGeneric(grid.TextMatrix(row1, col), grid.TextMatrix(row2, col));
        // Changing the sign reverses the order and leaves equal cells equal.
        if (descending)
            cmp = -cmp;
    };
    grid.Sort(GridModel::SortOrder::Custom);
    // The comparison refers to this call's column and order, so it is removed once the sort is
    // done and cannot affect a later one.
    grid.Compare = nullptr;
}

void FoodList::Foods_BeforeSort() { FillValues(true); }
