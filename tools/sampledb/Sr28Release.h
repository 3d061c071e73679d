#pragma once
// The readers of kv_sampledb's inputs: the tables of a USDA National Nutrient
// Database for Standard Reference release in its ASCII form (fields split by
// "^", text fields enclosed in "~", Latin-1) and the recipe rows of
// resources/sample-database. Every problem found is gathered as
// "file:line: message"; nothing is written while any is there.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Sr28 {

// The rows of one table, each with exactly `fields` fields (text fields
// without their "~"). A row with another count is a problem and left out.
QList<QStringList> ReadRows(const QByteArray& bytes, const QString& file, int fields, QStringList& problems);

struct Food {
    QString id;     // NDB_No
    QString group;  // FdGrp_Cd
    QString name;   // Long_Desc
};

struct Value {
    QString food;      // NDB_No
    QString nutrient;  // Nutr_No
    double value = 0;  // per 100 g of edible portion
};

struct Weight {
    QString food;  // NDB_No
    double amount = 0;
    QString measure;
    double grams = 0;
};

struct Release {
    QMap<QString, QString> groups;         // FdGrp_Cd -> description
    QMap<QString, QString> nutrientUnits;  // Nutr_No -> units
    QList<Food> foods;                     // in the release's order
    QList<Value> values;
    QList<Weight> weights;
};

// The four tables of the folder that the sample database needs, checked:
// numbers are numbers, every food's group and every value's food and
// nutrient are defined.
Release ReadRelease(const QString& folder, QStringList& problems);

struct RecipeItem {
    QString recipe;
    QString food;  // NDB_No
    double grams = 0;
};

// Tab-separated rows "Recipe, NDB_No, Grams" under that header; lines
// beginning with "#" are comments. Foods are checked against the release.
QList<RecipeItem> ReadRecipes(const QByteArray& bytes, const QString& file, const Release& release,
                              QStringList& problems);

// Units as one spelling, case ignored: "µg" and "mcg" are "ug", "Cals"
// (Calories) is "kcal".
QString NormalUnit(const QString& units);
// The factor that turns an amount in `from` into one in `to`: 1 for the
// same unit, the ratio between g, mg and ug; 0 when the two do not convert.
double UnitFactor(const QString& from, const QString& to);
// The factor that brings a release value in releaseUnits to the catalogue
// entry that carries its nutrient number: the entry's own conversion factor
// when it has one (above 0), 1 when the entry states no unit, else
// UnitFactor; 0 when nothing turns the one unit into the other (a value in
// IU for an entry in ug).
double EntryFactor(double conversionFactor, const QString& entryUnits, const QString& releaseUnits);

}  // namespace Sr28
