#pragma once
// What a phrase from the speech input makes of the cursor row, with no
// window: the name of a weekday puts a day heading on the row, the name of
// one of the main meals a meal heading, and any other phrase is a food put
// into the Food cell with its key forgotten, so that it is looked up again.
// A heading takes a row of its own: on a row that holds a food or a
// quantity an empty row is inserted for it first. The window takes the
// undo steps, rebuilds the outline and moves the cursor.

#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsModel;

class FoodItemsSpokenPhrase
{
public:
    enum class Kind { Day, Meal, Food };

    explicit FoodItemsSpokenPhrase(const QString& phrase);

    // "Monday" to "Sunday", in any case.
    static bool IsDayName(const QString& text);
    // Breakfast, lunch, dinner, morning and afternoon tea and supper, in any case.
    static bool IsMealName(const QString& text);

    Kind WhatItIs() const { return mKind; }
    bool IsHeading() const { return mKind != Kind::Food; }
    // The undo step a heading takes ("Undo Insert Day"); empty for a food.
    QString UndoCaption() const;
    // The phrase put on the row; insertRow puts an empty row at the row it
    // is given, as the window inserts one, the cursor staying on its number.
    void PutOn(FoodItemsModel& rows, int32_t row, const std::function<void(int32_t)>& insertRow) const;

private:
    QString mPhrase;
    Kind mKind;
};
