#pragma once
// One row of a document's food items as the document stores it: each field
// is the text its cell of the food-items grid holds, untrimmed, so that a
// row read and written back is the same row to the byte. The row's meaning
// (its kind, its interview flags, its day and meal) is read from these
// texts by FoodItemsModel.

#include <QString>

struct FoodItemRow {
    // The interview's flags of the row, a signed number (the header row:
    // the interview pass).
    QString interviewStatus;
    // The data source of the food in the older layout.
    QString dataSource;
    // The food: a document id of the database, or "source:key" of a data source.
    QString foodKey;
    // The retention-factor profile applied to the food.
    QString retentionFactor;
    QString weight;
    // A day or a meal makes the row a heading of the rows below it.
    QString day;
    QString meal;
    QString time;
    // "TRUE": the food is a compound ingredient of the label.
    QString compound;
    // The interview's quick code (the Description): "- " marks an
    // ingredient of the food above, "+ " an addition to it.
    QString quickCode;
    QString food;
    QString quantity;
    // A measure of the older layout, joined to the quantity on loading.
    QString oldMeasure;
    QString frequency;
    QString note;
    // The selected nutrient's value as last shown.
    QString nutrientValue;

    bool operator==(const FoodItemRow&) const = default;
};
