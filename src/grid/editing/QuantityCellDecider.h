#pragma once
// What the open Quantity cell of a food row decides before anything is
// stored, from the row, its document and the food's measures in the food
// database: the rules' picture of the row (QuantityEntry::Context), whether
// Enter holds the entry for a choice or refuses it, and which measure an
// interview's amount takes when the interviewer chose none in the list.
// The window applies what it decides to its edit box and measure list; the
// decisions themselves need no window, so tests reach them directly.
//
// In an interview the list's highlight and the measure Enter stores come
// from one rule (InterviewHighlight): the typed word's measure is the row
// the list shows current, so a pause before Enter changes nothing, and a
// row current only because the edit began on it never stands in for the
// unit typed after it.

#include "grid/rows/QuantityEntry.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class DBCC;
class FoodItemsModel;

class QuantityCellDecider
{
public:
    // style: the document's grid style (0 a recipe or food, 1 a food record,
    // menu or meal plan); db: the document's database control, null while
    // unbound (every food then weighs in grams alone).
    QuantityCellDecider(const FoodItemsModel& rows, DBCC* db, int32_t style);

    // What the quantity rules know of the row's food and of the other rows.
    QuantityEntry::Context Context(int32_t row) const;

    // Enter on the typed quantity: Store when the rules can store it as it
    // stands (the edit commits), Choose when its unit begins several
    // measures (the list stays open), Refuse when the document refuses it.
    QuantityEntry::Result Hold(const QString& typed, const QString& chosen, int32_t row) const;

    // The measure an interview's list highlights for a typed unit, among the
    // rows it shows; empty for none (the interviewer chooses).
    static QString InterviewHighlight(const QString& unit, const QStringList& shown,
                                      const QuantityEntry::Context& context);

    // What an interview's amount takes on Enter when no measure is chosen in
    // the list and no size guide shows: a row of the list made current, or a
    // box text of amount and a unit every food understands that the list
    // does not offer; neither when there is no amount, or its unit names
    // nothing or begins several.
    struct InterviewTake {
        bool taken = false;
        // The row of shown to make current; -1 for none.
        int32_t listRow = -1;
        // The text the box takes instead; empty to leave it.
        QString boxText;
    };
    InterviewTake TakeInterviewMeasure(const QString& typed, const QStringList& shown, int32_t row) const;

    // How the measure list opens under the row's Quantity cell for the text
    // the edit opens with.
    struct Opening {
        // The measure the list is filtered by and highlights: the one typed,
        // or the cell's own when one character is typed over its quantity
        // ("3" over "2 cups" proposes cups).
        QString measure;
        // Outside an interview: shares alone (every other row is one), and
        // shares offered (a recipe with no row in another unit). A recall's
        // amounts are what was eaten, never a share of a recipe.
        bool percentOnly = false;
        bool allowPercents = false;
        // The common measures come before the food's own (a food record, a menu).
        bool commonFirst = false;
        QString foodKey;
        bool interview = false;
        QuantityEntry::Context context;
        // The how-much question, in full and short.
        QString question;
        QString shortQuestion;
        // The caret stands after the one character typed; else all the text is selected.
        bool caretAfterFirst = false;
    };
    Opening Open(const QString& text, int32_t row, bool interview) const;

    // The how-much question of the row: "For the <food> [at <meal>] how much
    // did you have?" (an ingredient's: "... how much was used in the
    // recipe?"); shortForm without the food and the meal.
    QString Question(int32_t row, bool shortForm) const;

private:
    const FoodItemsModel& mRows;
    DBCC* mDb;
    int32_t mStyle;
};
