#pragma once
// The food-items grid's in-cell lists and calendar: FoodItemsLists, where
// they lie and what a choice puts in the editor; FoodItemsListEntry, what a
// pick does to the edit box.
//
// What the food-items grid's in-cell lists and calendar decide, with no
// window: the room a list dropped under the edited cell needs and where it
// lies, the lists' widths, the text a choice from a list or the calendar puts
// in the editor, and which foods the food list searches. The window measures
// its fonts and rows, places the lists and sets the editor's text.

#include <QDate>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class FoodSelectionList;
class MeasuresListBox;
class QCalendarWidget;
class QLineEdit;

class FoodItemsLists
{
public:
    // A dropped list shows this many lines of the grid's font.
    static constexpr int32_t kListLines = 25;

    // The rows a list needs below the edited cell while rows first to last
    // are on screen: three quarters of them, rounded half to even, at most a
    // list's lines.
    static int32_t ListRoomLines(int32_t firstShown, int32_t lastShown);

    // How the grid makes room for a list under the edited row.
    struct Room {
        // The grid's rows are to grow to this many; 0 when they are enough.
        int32_t growTo = 0;
        // The grid scrolls to show this row; -1 when the list has room in sight.
        int32_t showRow = -1;
    };
    // For the edited row, the grid's rows and the rows on screen.
    static Room RoomBelow(int32_t editRow, int32_t rows, int32_t topRow, int32_t bottomRow);

    // The widths of the measure list for the width its texts need, in twips.
    struct Widths {
        int32_t preferred = 0;
        int32_t minimum = 0;
    };
    static Widths MeasuresListWidths(int32_t textWidth);
    // The food list's widths for the widths of a small and a capital letter in the grid's font.
    static Widths FoodListWidths(float smallLetterWidth, float capitalWidth);

    // The search status setting of the food list: a document that never
    // allowed foods of data sources (or never stored the choice) searches the
    // database's own foods only.
    static int32_t FoodSearchIncludeStatus(bool allowDataSources);

    // What a choice of the food list types into the editor: the value's
    // blanks as underscores, after the base name unless the value starts with
    // ";" (the value without the base) or "=" (a name of its own); a blank
    // after it for the next word.
    static QString FoodListEntry(const QString& value, const QString& baseName);
    // The same choice as the box shows it: the value's name as stored, after
    // the base as the box shows it.
    static QString ShownFoodListEntry(const QString& value, const QString& shownBase);
    // A quick-list word after what the editor holds.
    static QString WithQuickListWord(const QString& text, const QString& word);
    // A day picked on the calendar, in a form the Day cell reads back whatever the user's locale.
    static QString CalendarDayText(const QDate& date);
};

// The in-cell lists and the calendar as helpers of the grid's edit box: what
// a pick in each of them puts into the box, and when a pick is a whole entry
// that ends the edit. The grid keeps the lists' placing and the edit itself.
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
    // The food list's filter for the box's text: the chosen entries at its
    // start read as the list's keys (blanks as underscores), so that a term
    // of several words stays one term of the search while the box shows the
    // name as stored.
    QString FilterText(const QString& shown) const;

private:
    // The box's form of a filter the list gives back (its base name).
    QString ShownText(const QString& filter) const;
    void FoodClicked();
    void QuickListWord(const QString& word);
    void SmartFilterComplete(const QString& text);
    void MeasureClicked();
    void DateClicked(const QDate& date);

    QLineEdit& mEditor;
    FoodSelectionList* mFoods;
    QCalendarWidget& mCalendar;
    Grid mGrid;
    // The last choice applied, as the box shows it and as the list's filter.
    QString mChosenShown;
    QString mChosenFilter;
};
