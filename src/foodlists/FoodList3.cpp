// The third food selection list's own control behaviour: its captions, the
// filter, the search words and ranked fill of the chosen data sources, the
// header-click sort and the nutrient timer that fills every row.

#include "foodlists/FoodList3.h"

#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "foodlists/FoodList.h"
#include "platform/GridView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

const QString FoodList3::kModule = QStringLiteral("FoodList3");

namespace {

// Rows after which the nutrient timer shows what it has filled so far.
constexpr int32_t kFirstScreenRows = 50;

}  // namespace

FoodList3::FoodList3(QWidget* parent) : FoodList2(parent)
{
    setObjectName(QStringLiteral("FoodList3"));
    // The options menu's items are captioned with their own names.
    for (QAction* toggle : OptionsMenu()->actions())
        toggle->setText(toggle->objectName() == QLatin1String("ShowKeyWordsToggle") ? QStringLiteral("ShowKeywordsToggle")
                                                                                     : toggle->objectName());
}

FoodList3::~FoodList3() = default;

void FoodList3::UserControl_InitProperties()
{
    FoodList2::UserControl_InitProperties();
    SetIsShowBorder(false);
}

void FoodList3::SetFilter(const QString& filter)
{
    CheckCellFonts();
    FoodList2::SetFilter(filter);
    CutToHeader();
}

const TextDictionary* FoodList3::words()
{
    if (!FoodList2::words())
        mWords = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    return mWords.get();
}

// ---- search words ----

void FoodList3::ParseSearchWords(const QString& text, QStringList& words, QString& sourcePrefix)
{
    words = QStringList{QString()};
    sourcePrefix.clear();
    QString rest = FoodSearchWords::TrimBlanks(text);
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon >= 0)
        rest = rest.mid(semicolon + 1);
    for (qsizetype blank = rest.indexOf(u' '); blank >= 0; blank = rest.indexOf(u' ')) {
        words.last() = rest.left(blank);
        words.append(QString());
        rest = FoodSearchWords::TrimBlanks(rest.mid(blank + 1));
    }
    if (rest.isEmpty())
        return;
    if (rest.startsWith(u'/')) {
        sourcePrefix = FoodSearchWords::TrimBlanks(rest.mid(1));
    } else {
        words.last() = rest;
        words.append(QString());
    }
}

namespace {

// The word stands at the start of the name or after a separator; the name
// is folded and wrapped in commas, so its start counts as one.
bool BeginsAWord(const QString& wrapped, const QString& word)
{
    for (qsizetype at = FoodSearchWords::FindText(wrapped, word, 1); at >= 0;
         at = FoodSearchWords::FindText(wrapped, word, at + 1))
        if (FoodList::IsSeparator(wrapped[at - 1]))
            return true;
    return false;
}

}  // namespace

bool FoodList3::MatchesAllWords(const QString& name, const QStringList& words)
{
    const QString wrapped = u',' + FoodSearchWords::FoldText(name) + u',';
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (BeginsAWord(wrapped, FoodSearchWords::FoldText(words[i])))
            continue;
        const QString synonym = FoodSearchWords::SynonymOf(words[i]);
        if (synonym.isEmpty() || !BeginsAWord(wrapped, FoodSearchWords::FoldText(synonym)))
            return false;
    }
    return true;
}

// ---- the data-source fill ----

void FoodList3::FillOwnList(const Publics::FoodNameArrays& foods, bool& moreToDo)
{
    Info()->setText(Filter().isEmpty() ? QStringLiteral(" Loading...") : QStringLiteral(" Searching..."));
    Info()->repaint();
    FillResultList(foods, Filter(), moreToDo);
}

void FoodList3::FillResultList(const Publics::FoodNameArrays& foods, const QString& filter, bool& interrupted)
{
    interrupted = false;
    mChosenFoodID.clear();
    QStringList words;
    QString ignoredPrefix;
    ParseSearchWords(filter.toLower(), words, ignoredPrefix);

    std::vector<int32_t> ranks[3];
    const QString excluded = QString::number(ExcludeDocID());
    for (qsizetype i = 1; i < foods.names.size(); ++i) {
        const QString& name = foods.names[i];
        if (IsKindShown(foods.DocStatus.value(i)) && foods.ids.value(i) != excluded && MatchesAllWords(name, words)) {
            const int32_t rank = std::clamp(FoodList::RankMatch(name, words), 1, 3);
            ranks[rank - 1].push_back(static_cast<int32_t>(i));
        }
        if (i % 100 == 0 && InputWaiting()) {
            interrupted = true;
            return;
        }
    }

    mBaseQName.clear();
    TextDictionary keywords(TextDictionary::Compare::Text);
    const std::vector<int32_t>* best = nullptr;
    for (const std::vector<int32_t>& rank : ranks)
        if (!best && !rank.empty())
            best = &rank;
    if (!best)
        mBaseQName = Filter().trimmed();
    else if (IsShowKeyWords())
        keywords = BuildKeywordRows(foods.names, *best, interrupted);
    if (interrupted)
        return;

    // Cells the rows do not write (the value cells of keyword rows) keep
    // what they held.
    GridModel& grid = FoodsGrid();
    const auto matches = static_cast<int32_t>(ranks[0].size() + ranks[1].size() + ranks[2].size());
    grid.SetRows(1 + matches + keywords.Count());
    SetRedraw(false);
    int32_t row = 1;
    for (const QVariant& keyword : keywords.Items())
        WriteKeywordRow(row++, keyword.toString(), true, false);
    SetRedraw(true);
    if (grid.Row() > 0)
        SelectFirstRowIfWanted(AutoSelectAfter::RowsWritten);
    // Each rank list gives way by itself.
    for (const std::vector<int32_t>& rank : ranks) {
        for (size_t k = 0; k < rank.size(); ++k) {
            WriteFoodRowWithValues(row++, rank[k], foods);
            if ((k + 1) % 100 == 0 && InputWaiting()) {
                interrupted = true;
                break;
            }
        }
    }
    grid.SetRows(row);
}

// ---- the header sort and the nutrient timer ----

void FoodList3::SortByClickedColumn()
{
    if (!IsFilterComplete())
        return;
    const int32_t col = Foods()->MouseCol();
    if (col < 0)
        return;
    FoodsGrid().SetCol(col);
    mHeaderSortOrder = col == mHeaderSortCol && mHeaderSortOrder == kSortAscending ? kSortDescending : kSortAscending;
    mHeaderSortCol = col;
    SortRows(col, mHeaderSortOrder);
}

void FoodList3::FillNutrientColumns(bool& interrupted)
{
    interrupted = false;
    mNutrientTimer->stop();
    SetRedraw(false);
    GridModel& grid = FoodsGrid();
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        // Keyword, answer and echo rows carry no food: their cells stay empty.
        if (!grid.TextMatrix(row, kColKey).isEmpty())
            FillNutrientRow(row);
        if (Win32API::IsUserInputPending()) {
            mNutrientTimer->start();
            SetRedraw(true);
            interrupted = true;
            return;
        }
        if (row == kFirstScreenRows)
            Foods()->Refresh();
    }
    SetRedraw(true);
}
