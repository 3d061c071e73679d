#pragma once
// The tables of a USDA National Nutrient Database for Standard Reference
// release in its ASCII form (fields split by "^", text fields enclosed in
// "~", Latin-1, CR LF) and the rules by which its foods and household
// weights become documents and measures: one reader and one naming for the
// USDA importer, the sample database tool (which also reads the recipe rows
// of resources/sample-database) and the release's fuzz target. Every problem
// found is gathered as "file:line: message"; the row is left out.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Measures;

namespace Sr28 {

// Hands each row of one table with exactly `fields` fields (text fields
// without their "~", views valid during the call) to take, with its line
// number; a row with another count is a problem and left out. Rows are read
// one at a time, so a table of any size costs the memory of one row.
void ForEachRow(const QByteArray& bytes, const QString& file, int fields, QStringList& problems,
                const std::function<void(const QList<QStringView>& row, int line)>& take);
// The rows of one table, as ForEachRow reads them.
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

// The tables FD_GROUP, NUTR_DEF, FOOD_DES, NUT_DATA and WEIGHT of the
// release folder written into a new SQLite database at target, under the
// release's own table and column names (FD_GROUP: FdGrp_CD, FdGrp_Desc;
// NUTR_DEF: Nutr_No, Units, NutrDesc; FOOD_DES: NDB_No,
// FdGrp_Cd, Long_Desc, Shrt_Desc; NUT_DATA: NDB_No, Nutr_No, Nutr_Val;
// WEIGHT: NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt), so that queries written
// for the published Access release run on it unchanged. A row whose number
// does not parse, or whose NDB number is not a whole number, is a problem
// and left out; an empty number is Null. Texts keep at most 255 characters.
// The file appears only when whole; a file that cannot be read or written
// raises the engine's error.
void WriteSource(const QString& folder, const QString& target, QStringList& problems);

// What the USDA importer reads of a release, straight from its text files:
// the units of its nutrients, the foods, their values and their household
// weights, numbers already read. Memory is a few bytes per value row, so the whole release (679,045
// values) stays small.
struct ImportRows {
    struct Food {
        int32_t id = 0;  // the NDB number
        QString name;    // Long_Desc as the release gives it
    };
    struct Value {
        int32_t food = 0;
        int32_t number = 0;  // Nutr_No
        double value = 0;
        bool known = false;  // false for an empty Nutr_Val
    };
    struct Weight {
        int32_t food = 0;
        QString measure;  // Msre_Desc
        double amount = 0;
        double grams = 0;
        bool hasAmount = false;
        bool hasGrams = false;
    };
    QString name;  // the release folder's name, which the end message names
    QHash<int32_t, QString> units;  // Nutr_No -> Units, as NUTR_DEF gives them
    QHash<int32_t, QString> names;  // Nutr_No -> NutrDesc, what the importer's notes call a number
    std::vector<Food> foods;
    std::vector<Value> values;
    std::vector<Weight> weights;
    // The NDB numbers named by rows that were left out: these foods keep
    // what the release could not give them.
    QSet<int32_t> foodsOfBadRows;
    // The rows left out whose food cannot be told, each "file:line: " and
    // the row's text, by the file they are in: every food keeps what that
    // table of the release could not give it.
    QMap<QString, QStringList> untiedRows;
    // Whether a row of the file (one of ImportFiles) was left out whose
    // food cannot be told.
    bool HasUntiedRows(const QString& file) const { return !untiedRows.value(file).isEmpty(); }
};

// The release's files the importer reads, each a table it cannot do without.
QStringList ImportFiles();
// Reads NUTR_DEF, FOOD_DES, NUT_DATA and WEIGHT of the release folder (file
// names in any case). A row whose NDB number is no whole number, or whose number does
// not parse, is a problem ("file:line: message") and left out; an empty
// number is unknown. A table that is missing, cannot be read, is empty or
// ends inside a row, and a release whose tables do not cover each other's
// foods, raise PathFileAccess naming the file, before the caller has
// written anything.
ImportRows ReadImportRows(const QString& folder, QStringList& problems);
// Raises PathFileAccess when the rows cannot be a whole release: a food the
// food table lists (or a left-out row of it names) without a value, or data
// of a food the food table does not list. The tables are named as given, in
// the order of ImportFiles.
void CheckWhole(const ImportRows& rows, const QSet<int32_t>& badFoodRows, const QSet<int32_t>& badValueRows,
                const QStringList& tables = ImportFiles());

// A description as a food's name: no blank after a comma, trimmed, only the
// first letter in upper case ("  Milk, cow, FLUID " is "Milk,cow,fluid").
QString TidyName(const QString& description);

// Measure names of a food are kept to this many characters.
constexpr int kMeasureNameSize = 50;

// How a release measure of a food is stored, by the database's household
// measures: a measure of the food's own under its name; a volume household
// measure as "@" + its name, the food's own weight of that volume; a weight
// household measure not at all (the measure itself says what it weighs).
struct MeasureName {
    enum class Kind { Own, Volume, Weight, Neither };
    Kind kind = Kind::Own;
    QString name;  // the stored name, cut to kMeasureNameSize; empty for Weight and Neither
};
MeasureName NameMeasure(const Measures& measures, const QString& measure);

struct MeasureRow {
    int food = 0;
    QString name;
    float weight = 0;
};

// A food's reference volume and its weight, the pair a document keeps as
// VolumeML and VolumeG (the food's density).
struct ReferenceVolume {
    double millilitres = 0;
    double grams = 0;
    double unit = 0;  // the millilitres of one unit of the measure that gave it
    bool IsKnown() const { return millilitres > 0 && grams > 0; }
};

// The millilitres of one release measure that names a volume of the food
// itself, in the US customary units the release weighs in: "cup" (and "cup
// (8 fl oz)"), "fl oz", "tbsp" or "tablespoon"; 0 for every other measure. A
// cup of something chopped, sliced or diced weighs its pieces with the air
// between them, which is no density of the food.
double PlainVolume(const QString& measure);

// Takes one release weight of a food into the food's reference volume: a
// cup before a fluid ounce before a tablespoon (the larger the volume the
// fewer figures the release's rounding takes), the first of a kind kept. A
// weight without an amount or grams is no volume.
void OfferVolume(ReferenceVolume& volume, const QString& measure, double amount, double grams);

// The reference volumes of the release's foods, by NDB number; a food none
// of whose weights is a plain volume has none.
QHash<QString, ReferenceVolume> ReferenceVolumes(const QList<Weight>& weights);
QHash<int32_t, ReferenceVolume> ReferenceVolumes(const std::vector<ImportRows::Weight>& weights);

// The measure rows of the foods: one per food and measure name, from the
// first weight the release gives for that name (names compared without
// case, as the database compares them). A household measure that is neither
// a volume nor a weight is a problem.
QList<MeasureRow> MeasureRows(const Release& release, const Measures& measures, QStringList& problems);

}  // namespace Sr28
