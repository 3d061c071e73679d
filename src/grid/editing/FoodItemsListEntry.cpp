/*
 * Ties the signals of the food list, the measure list and the calendar to the edit box and to the
 * grid's callbacks. The constructor makes the connections, and each handler then runs inside
 * grid.handle. A handler changes the box or the focus, and calls commit or accept only when the
 * pick ends the entry. ApplyFoodListValue is not tied to a signal: the owner calls it to copy the
 * list's value into the box.
 */
#include "grid/editing/FoodItemsListEntry.h"

#include "core/WER.h"
#include "grid/editing/FoodItemsLists.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"

#include <QCalendarWidget>
#include <QLineEdit>

namespace {

// Each event runs through the grid's handler under its routine's name.
template <typename Sender, typename Signal, typename Handler>
void ConnectHandled(FoodItemsListEntry* entry, const FoodItemsListEntry::Grid& grid, const char* routine,
                    Sender* sender, Signal signal, Handler handler)
{
    // The outer lambda holds copies of grid and handler, so it outlives the constructor's
    // arguments, while routine stays a bare pointer and must be a literal. The inner lambda refers
    // to this call's arguments, so handle has to run it before returning. With entry as the
    // context object, Qt drops the connection when the entry is destroyed.
    QObject::connect(sender, signal, entry, [grid, routine, handler](auto... args) {
        grid.handle(routine, [&] { handler(args...); });
    });
}

}  // namespace

FoodItemsListEntry::FoodItemsListEntry(QLineEdit& editor, FoodSelectionList* foods, MeasuresListBox& measures,
                                       QCalendarWidget& calendar, Grid grid, QObject* parent)
    : QObject(parent), mEditor(editor), mFoods(foods), mCalendar(calendar), mGrid(std::move(grid))
{
    // FoodClicked uses mFoods without a null check and relies on being connected only inside this
    // block.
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
    // The old length is taken before the text changes, because it marks where the word begins.
    // With "egg" in the box and the word "raw", n is 3, the text becomes "egg raw" and the
    // selection covers 3 characters from position 4, so typing replaces the word.
    mEditor.setText(FoodItemsLists::WithQuickListWord(mEditor.text(), word));
    mEditor.setSelection(n + 1, static_cast<int>(word.size()));
}

void FoodItemsListEntry::SmartFilterComplete(const QString& text)
{
    mEditor.setText(text + QLatin1Char(' '));
    mEditor.deselect();
    mEditor.setCursorPosition(static_cast<int>(mEditor.text().size()));
}

void FoodItemsListEntry::MeasureClicked()
{
    // The focus moves before the blank test, so both outcomes leave the keyboard on the grid.
    mGrid.focus();
    // A click with nothing typed only moves the keyboard.
    if (mEditor.text().trimmed().isEmpty())
        return;
    mGrid.commit();
}

void FoodItemsListEntry::DateClicked(const QDate& date)
{
    // commit takes no argument, so the day has to be in the box first.
    mEditor.setText(FoodItemsLists::CalendarDayText(date));
    mCalendar.hide();
    mGrid.commit();
}

void FoodItemsListEntry::ApplyFoodListValue()
{
    WER::Assert(mFoods != nullptr, QStringLiteral("FIA87872321"));
    const QString value = mFoods->value().trimmed();
    WER::Assert(!value.isEmpty(), QStringLiteral("FIA87872321"));
    // A value "brown rice" with the base "Rice_" gives "Rice_brown_rice " in the box, and the same
    // text, closing blank included, becomes the list's filter.
    mEditor.setText(FoodItemsLists::FoodListEntry(value, mFoods->BaseQName()));
    mEditor.setCursorPosition(static_cast<int>(mEditor.text().size()));
    mFoods->SetFilter(mEditor.text());
}
