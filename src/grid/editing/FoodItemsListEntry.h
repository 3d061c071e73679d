#pragma once
// The in-cell lists and the calendar as helpers of the grid's edit box: what
// a pick in each of them puts into the box, and when a pick is a whole entry
// that ends the edit. The grid keeps the lists' placing and the edit itself.

#include <QObject>
#include <QString>

#include <functional>

class FoodSelectionList;
class MeasuresListBox;
class QCalendarWidget;
class QDate;
class QLineEdit;

class FoodItemsListEntry : public QObject
{
public:
    // What the entry asks of the grid.
    struct Grid {
        // Runs an event's handler the way the grid runs its own, by the routine's name.
        std::function<void(const char* routine, const std::function<void()>& handler)> handle;
        // The keyboard back to the grid's cells.
        std::function<void()> focus;
        // Ends the edit and moves to the cell after the entry.
        std::function<void()> commit;
        // A double-clicked food: the entry as Enter takes it.
        std::function<void()> accept;
    };

    // The food list may be null: a grid made with no kind of list registered has none.
    FoodItemsListEntry(QLineEdit& editor, FoodSelectionList* foods, MeasuresListBox& measures,
                       QCalendarWidget& calendar, Grid grid, QObject* parent = nullptr);

    // The food list's selected entry, as the box's text and the list's filter.
    void ApplyFoodListValue();

private:
    void FoodClicked();
    void QuickListWord(const QString& word);
    void SmartFilterComplete(const QString& text);
    void MeasureClicked();
    void DateClicked(const QDate& date);

    QLineEdit& mEditor;
    FoodSelectionList* mFoods;
    QCalendarWidget& mCalendar;
    Grid mGrid;
};
