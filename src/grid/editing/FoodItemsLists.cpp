// The in-cell lists' room, widths and entries.

#include "grid/editing/FoodItemsLists.h"

#include "core/Rounding.h"
#include "core/WER.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace {

// Rows kept below the list's last row when the grid grows for a list.
constexpr int32_t kRowsAfterTarget = 10;
// The rows in sight under an edited cell that give its list room enough.
constexpr int32_t kListRoomRows = 10;
// The status setting that leaves the foods of data sources out of a search.
constexpr int32_t kExcludeDataSourceFoods = 128;
// Measure list widths, in twips.
constexpr int32_t kMeasuresNarrowest = 2000;
constexpr int32_t kMeasuresExtra = 1440;
constexpr int32_t kMeasuresMargin = 400;
// The food list's widths, in letters of the grid's font.
constexpr int32_t kFoodListLetters = 125;
constexpr int32_t kFoodListMinimumLetters = 40;

}  // namespace

int32_t FoodItemsLists::ListRoomLines(int32_t firstShown, int32_t lastShown)
{
    const double lines = Rounding::RoundHalfEven((lastShown - firstShown) * 3.0 / 4.0);
    return std::min(static_cast<int32_t>(lines), kListLines);
}

FoodItemsLists::Room FoodItemsLists::RoomBelow(int32_t editRow, int32_t rows, int32_t topRow, int32_t bottomRow)
{
    Room room;
    const int32_t lines = ListRoomLines(topRow, bottomRow);
    const int32_t target = editRow + lines;
    if (target >= rows)
        room.growTo = target + kRowsAfterTarget;
    // The list opens over the rows under the cell: where enough of them are
    // in sight it opens there, and the rows typed above stay in sight.
    if (editRow + std::min(lines, kListRoomRows) > bottomRow)
        room.showRow = target;
    return room;
}

FoodItemsLists::Widths FoodItemsLists::MeasuresListWidths(int32_t textWidth)
{
    return {std::max(textWidth, kMeasuresNarrowest) + kMeasuresExtra, textWidth + kMeasuresMargin};
}

FoodItemsLists::Widths FoodItemsLists::FoodListWidths(float smallLetterWidth, float capitalWidth)
{
    return {static_cast<int32_t>(kFoodListLetters * smallLetterWidth),
            static_cast<int32_t>(kFoodListMinimumLetters * capitalWidth)};
}

int32_t FoodItemsLists::FoodSearchIncludeStatus(bool allowDataSources)
{
    return allowDataSources ? 0 : kExcludeDataSourceFoods;
}

namespace {

// A choice after its base: ";" in front drops the base, "=" in front keeps
// the value alone; a blank after it for the next word.
QString AfterBase(const QString& value, const QString& baseName)
{
    QString text = value;
    if (!baseName.isEmpty()) {
        if (text.startsWith(QLatin1Char(';')))
            text = text.mid(1);
        else if (!text.startsWith(QLatin1Char('=')))
            text = baseName + text;
    }
    return text + QLatin1Char(' ');
}

}  // namespace

QString FoodItemsLists::FoodListEntry(const QString& value, const QString& baseName)
{
    QString text = value;
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    return AfterBase(text, baseName);
}

QString FoodItemsLists::ShownFoodListEntry(const QString& value, const QString& shownBase)
{
    return AfterBase(value, shownBase);
}

QString FoodItemsLists::WithQuickListWord(const QString& text, const QString& word)
{
    return text + QLatin1Char(' ') + word;
}

QString FoodItemsLists::CalendarDayText(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("d MMM yyyy"));
}

namespace {

// Each event runs through the grid's handler under its routine's name.
template <typename Sender, typename Signal, typename Handler>
void ConnectHandled(FoodItemsListEntry* entry, const FoodItemsListEntry::Grid& grid, const char* routine,
                    Sender* sender, Signal signal, Handler handler)
{
    QObject::connect(sender, signal, entry, [grid, routine, handler](auto... args) {
        grid.handle(routine, [&] { handler(args...); });
    });
}

}  // namespace

FoodItemsListEntry::FoodItemsListEntry(QLineEdit& editor, FoodSelectionList* foods, MeasuresListBox& measures,
                                       QCalendarWidget& calendar, Grid grid, QObject* parent)
    : QObject(parent), mEditor(editor), mFoods(foods), mCalendar(calendar), mGrid(std::move(grid))
{
    if (mFoods) {
        ConnectHandled(this, mGrid, "FIEditLB_AfterScroll", mFoods, &FoodSelectionList::AfterScroll,
                       [this] { mEditor.setFocus(); });
        ConnectHandled(this, mGrid, "FIEditLB_Click", mFoods, &FoodSelectionList::Click, [this] { FoodClicked(); });
        ConnectHandled(this, mGrid, "FIEditLB_DblClick", mFoods, &FoodSelectionList::DblClick,
                       [this] { mGrid.accept(); });
        ConnectHandled(this, mGrid, "FIEditLB_MouseUp", mFoods, &FoodSelectionList::MouseUp,
                       [this] { mGrid.focus(); });
        ConnectHandled(this, mGrid, "FIEditLB_QlistClick", mFoods, &FoodSelectionList::QlistClick,
                       [this](const QString& word) { QuickListWord(word); });
        ConnectHandled(this, mGrid, "FIEditLB_SmartFilterComplete", mFoods, &FoodSelectionList::SmartFilterComplete,
                       [this](const QString& text) { SmartFilterComplete(text); });
    }
    ConnectHandled(this, mGrid, "FIMeasuresLB_AmountChanged", &measures, &MeasuresListBox::AmountChanged,
                   [this](const QString& text) { mEditor.setText(text); });
    ConnectHandled(this, mGrid, "FIMeasuresLB_Click", &measures, &MeasuresListBox::Click,
                   [this] { MeasureClicked(); });
    ConnectHandled(this, mGrid, "FIMeasuresLB_DblClick", &measures, &MeasuresListBox::DblClick,
                   [this] { MeasureClicked(); });
    ConnectHandled(this, mGrid, "Calendar_DateClick", &mCalendar, &QCalendarWidget::clicked,
                   [this](QDate date) { DateClicked(date); });
}

void FoodItemsListEntry::FoodClicked()
{
    mEditor.setFocus();
    // An ordinary entry leaves the user typing; a wizard entry is a choice by itself.
    if (!mFoods->IsWizardSelected())
        return;
    mGrid.focus();
    mGrid.commit();
}

void FoodItemsListEntry::QuickListWord(const QString& word)
{
    const int n = static_cast<int>(mEditor.text().size());
    mEditor.setText(FoodItemsLists::WithQuickListWord(mEditor.text(), word));
    mEditor.setSelection(n + 1, static_cast<int>(word.size()));
}

void FoodItemsListEntry::SmartFilterComplete(const QString& text)
{
    // The list's filter, shown as the box shows a chosen term: blanks and all.
    mEditor.setText(ShownText(text) + QLatin1Char(' '));
    mEditor.deselect();
    mEditor.setCursorPosition(static_cast<int>(mEditor.text().size()));
}

void FoodItemsListEntry::MeasureClicked()
{
    mGrid.focus();
    // A click with nothing typed only moves the keyboard.
    if (mEditor.text().trimmed().isEmpty())
        return;
    mGrid.commit();
}

void FoodItemsListEntry::DateClicked(const QDate& date)
{
    mEditor.setText(FoodItemsLists::CalendarDayText(date));
    mCalendar.hide();
    mGrid.commit();
}

void FoodItemsListEntry::ApplyFoodListValue()
{
    WER::Assert(mFoods != nullptr, QStringLiteral("FIA87872321"));
    const QString value = mFoods->value().trimmed();
    WER::Assert(!value.isEmpty(), QStringLiteral("FIA87872321"));
    const QString base = mFoods->BaseQName();
    const QString filter = FoodItemsLists::FoodListEntry(value, base);
    const QString shown = FoodItemsLists::ShownFoodListEntry(value, ShownText(base));
    mChosenShown = shown.trimmed();
    mChosenFilter = filter.trimmed();
    mEditor.setText(shown);
    mEditor.setCursorPosition(static_cast<int>(mEditor.text().size()));
    mFoods->SetFilter(filter);
}

QString FoodItemsListEntry::FilterText(const QString& shown) const
{
    if (mChosenShown.isEmpty() || !shown.startsWith(mChosenShown))
        return shown;
    return mChosenFilter + shown.mid(mChosenShown.size());
}

QString FoodItemsListEntry::ShownText(const QString& filter) const
{
    if (mChosenFilter.isEmpty() || !filter.startsWith(mChosenFilter))
        return filter;
    return mChosenShown + filter.mid(mChosenFilter.size());
}
