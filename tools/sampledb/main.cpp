// kv_sampledb: writes the sample food database the program ships, from the
// food database template and the rows of the USDA National Nutrient Database
// for Standard Reference, Release 28 (sample).
//
//   kv_sampledb <template.kvt> <nutrients.mdb> <release folder> <recipes.tsv> <recipe-serves.tsv>
//               <ingredient-names.tsv> <allergens.tsv> <output file>
//
// Every food of the release becomes a document of the template "Food" in the
// folder "Foods": its id is the NDB number, its name the long description
// tidied ("Apples, raw, with skin" becomes "Apples,raw,with skin"). Its
// values per 100 g go under the catalogue entries that carry the release's
// nutrient numbers; its household weights become measures of one unit in
// grams, named "@" + the name where the name is one of the database's volume
// measures (its own weight of a cup, say), left out where it is a weight
// measure (the measure itself says how much an ounce weighs). Its density is
// the release's weight of a cup, a fluid ounce or a tablespoon of it, so that
// millilitres and litres resolve; its ingredient-list name is the one the
// names TSV gives it, which a label's ingredient statement prints, and its
// allergens those the allergens TSV declares (the sample's own, since the
// release holds none), every other allergen there No. The recipes of
// the TSV are documents of the template "Recipe" in "Recipes" whose items are
// those foods by weight, each with the number of serves it makes and the
// servings per package its label prints. The folder "Documents" holds what a new user opens
// first: the recall document that the 24-hour-recall mode starts on, a food
// record of two days of the sample's foods in household measures, and a
// diet history of the template "Diet History". The database enables the
// nutrients its foods hold and the shares of energy they give.
//
// Dates are the release's date and GUIDs are made from names (UUID version 5
// of the table and the key), so the same inputs always give the same bytes.
// The rows go in through the program's own access layer in one transaction;
// any problem stops the build and leaves no file.

#include "nutrition/Sr28Release.h"

#include "BuildingDatabase.h"

#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// Folder ids from 100 are the user's folders; the template's own are -1
// (the database), 2 (deleted items) and 3 (templates).
constexpr int kFoodsFolderId = 100;
constexpr int kRecipesFolderId = 101;
constexpr int kDocumentsFolderId = 102;
// Foods take their NDB numbers (five digits at most) as ids; the recipes
// come after every one of them.
constexpr int kFirstRecipeId = 100001;
constexpr int kFirstDietDocumentId = 200001;
constexpr int kFoodDocType = 1;
constexpr int kDietDocType = 2;
// The number of the first item row of a document.
constexpr int kFirstSeqNo = 2;
// The characters an ingredient-list name (Documents.IListName) holds.
constexpr qsizetype kIngredientNameSize = 255;

// The release's publication: every document carries it as its dates.
const QDateTime kReleaseDate(QDate(2015, 9, 1), QTime(0, 0));
// The namespace of the sample database's name-based GUIDs.
const QUuid kGuidNamespace(QStringLiteral("{9882d016-6409-44f7-ae4b-6a9c32845611}"));

const QString kDescription = QStringLiteral(
    "Sample foods and recipes. Food values: USDA National Nutrient Database for Standard Reference, "
    "Release 28 (sample).");

QUuid NameGuid(const QString& table, const QVariant& key)
{
    return QUuid::createUuidV5(kGuidNamespace, table + QLatin1Char('/') + key.toString());
}

// How one release nutrient number is stored: under the catalogue entry id,
// its value times factor.
struct CatalogueTarget {
    int id = 0;
    double factor = 1.0;
};

// The columns of the database's own nutrient settings that mirror the
// catalogue (those its open brings into line) and their source columns in
// the nutrient definitions.
const QStringList kSettingsColumns{QStringLiteral("id"),           QStringLiteral("Name"),
                                   QStringLiteral("ShortName"),    QStringLiteral("Units"),
                                   QStringLiteral("DisplayOrder"), QStringLiteral("CanBeEnabled"),
                                   QStringLiteral("IsRDI"),        QStringLiteral("IsEnergy"),
                                   QStringLiteral("CanSetAsGoal"), QStringLiteral("IsEnergyRatio"),
                                   QStringLiteral("IsPMSFatRatio"), QStringLiteral("AltDisplayName"),
                                   QStringLiteral("DecimalPlaces")};
const QString kDefinitionColumns = QStringLiteral(
    "ID, Name, ShortName, Units, DisplayOrder, CanBeEnabled, IsRDI, IsEnergy, CanSetAsGoal, IsEnergyRatio, "
    "IsPMSFatRatio, AltDisplayName, DecimalPlaces");
// The nutrients the analysis summary shows at first: energy, the
// macronutrients, sugars, fibre and sodium.
const QSet<int> kSummaryNutrients{1, 3, 4, 8, 27, 60, 68, 18};
// The weight in grams, which every database enables.
constexpr int kWeightNutrient = 0;
// The energy from protein, fat, carbohydrate, alcohol and the rest, which
// the program works out from the energy and the macronutrients.
const QList<int> kEnergyRatios{1011, 1012, 1013, 1014, 1015};

// The worked food record: two days of breakfast, lunch and dinner.
struct RecordItem {
    const char* day;
    const char* meal;
    const char* food;  // NDB number
    const char* quantity;
};
const RecordItem kDayOfEating[] = {
    {"Day 1", "Breakfast", "08120", "0.5 cup"},
    {"Day 1", "Breakfast", "01077", "1 cup"},
    {"Day 1", "Breakfast", "09040", "1 medium (7\" to 7-7/8\" long)"},
    {"Day 1", "Lunch", "18075", "2 slice"},
    {"Day 1", "Lunch", "07029", "2 slice"},
    {"Day 1", "Lunch", "11529", "2 slice, medium (1/4\" thick)"},
    {"Day 1", "Lunch", "09003", "1 medium (3\" dia)"},
    {"Day 1", "Dinner", "05064", "1 cup, chopped or diced"},
    {"Day 1", "Dinner", "11365", "1 potato (2-1/2\" dia, sphere)"},
    {"Day 1", "Dinner", "11090", "1 cup chopped"},
    {"Day 1", "Dinner", "14096", "150 g"},
    {"Day 2", "Breakfast", "18069", "2 slice"},
    {"Day 2", "Breakfast", "04610", "2 tsp"},
    {"Day 2", "Breakfast", "19297", "1 tbsp"},
    {"Day 2", "Breakfast", "09206", "1 cup"},
    {"Day 2", "Lunch", "15121", "1 can"},
    {"Day 2", "Lunch", "11252", "1 cup shredded"},
    {"Day 2", "Lunch", "01009", "1 slice (1 oz)"},
    {"Day 2", "Dinner", "20421", "1 cup spaghetti not packed"},
    {"Day 2", "Dinner", "23573", "100 g"},
    {"Day 2", "Dinner", "11124", "1 medium"},
    {"Day 2", "Dinner", "19095", "100 g"},
};

// The second product's worked menu.
const RecordItem kTwoDayMenu[] = {
    {"Day 1", "Breakfast", "08120", "0.5 cup"},
    {"Day 1", "Breakfast", "01077", "1 cup"},
    {"Day 1", "Breakfast", "09050", "100 g"},
    {"Day 1", "Lunch", "18075", "2 slice"},
    {"Day 1", "Lunch", "05064", "1 cup, chopped or diced"},
    {"Day 1", "Lunch", "11252", "1 cup shredded"},
    {"Day 1", "Dinner", "15236", "150 g"},
    {"Day 1", "Dinner", "20444", "75 g"},
    {"Day 1", "Dinner", "11090", "1 cup chopped"},
    {"Day 2", "Breakfast", "18069", "2 slice"},
    {"Day 2", "Breakfast", "16398", "1 tbsp"},
    {"Day 2", "Breakfast", "09200", "150 g"},
    {"Day 2", "Lunch", "11529", "2 slice, medium (1/4\" thick)"},
    {"Day 2", "Lunch", "01026", "50 g"},
    {"Day 2", "Lunch", "20421", "1 cup penne"},
    {"Day 2", "Dinner", "23573", "100 g"},
    {"Day 2", "Dinner", "11365", "1 potato (2-1/2\" dia, sphere)"},
    {"Day 2", "Dinner", "11124", "1 medium"},
};

// Release nutrient number -> where its values go: the catalogue entry that
// carries the number (the first in display order when several do), which
// is the mapping an importer of SR releases uses too. The entry's conversion
// factor multiplies the value; without one the value keeps its amount,
// brought from the release's unit to the entry's where the two differ by a
// power of ten (manganese comes in mg, the catalogue holds it in ug). An
// entry whose unit no factor reaches from the release's would store wrong
// values (vitamin D in IU under an entry in ug, which is why that entry
// carries nutrient 328, vitamin D in ug): it is a problem of the catalogue,
// and nothing is written.
QMap<QString, CatalogueTarget> CatalogueTargets(const Nutrients& catalogue, const Sr28::Release& release,
                                                QStringList& problems)
{
    QMap<QString, CatalogueTarget> targets;
    for (auto it = release.nutrientUnits.cbegin(); it != release.nutrientUnits.cend(); ++it) {
        bool ok = false;
        const int number = it.key().trimmed().toInt(&ok);
        if (!ok || number <= 0 || number > 32767)
            continue;
        const NutrientRef entry = catalogue.NutrienFromUSDANutrientNumber(static_cast<int16_t>(number));
        if (!entry)
            continue;
        const double factor = Sr28::EntryFactor(entry->USDANutrientComnversionFactor, entry->units, it.value());
        if (factor == 0.0) {
            problems << QStringLiteral("catalogue entry %1 \"%2\" is in %3, but the release gives nutrient %4 in %5")
                            .arg(entry->ID)
                            .arg(entry->name, entry->units, it.key(), it.value());
            continue;
        }
        targets.insert(it.key(), {entry->ID, factor});
    }
    return targets;
}

// The id of the template of that name, -1 when the template file has none.
int TemplateId(MyDatabase& db, const QString& name)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE Name = ? AND FolderID IN "
                                              "(SELECT TemplatesFolder FROM Properties) ORDER BY ID"),
                               DAOConst::dbOpenSnapshot, false, {name});
    const int id = rs->IsEOF() ? -1 : rs->FValue(QStringLiteral("ID")).toInt();
    rs->CloseRS();
    return id;
}

std::shared_ptr<MyDatabase> OpenOrThrow(const QString& path, bool readOnly)
{
    auto db = DAODBEngine::OpenDatabase(path, !readOnly, readOnly, false, true, false);
    if (!db)
        throw std::runtime_error((path + QStringLiteral(": ") + DAODBEngine::LastErrorDescription()).toStdString());
    return db;
}

// The database's nutrient settings: every nutrient its foods hold a value
// of is enabled for viewing and editing, as far as the catalogue lets it
// be; the analysis summary starts with a few of them. They take the place
// of the template's own.
void WriteNutrientSettings(MyDatabase& db, const QString& definitionsPath, const QSet<int>& held)
{
    db.Execute(QStringLiteral("DELETE FROM Nutrients"));
    const auto definitions = OpenOrThrow(definitionsPath, true);
    QStringList marks;
    for (qsizetype i = 0; i < kSettingsColumns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO Nutrients (%1, IsEnabledForView, IsEnabledForEdit, "
                                          "ShowInSummaryView, IsPublished) VALUES (%2, True, True, ?, True)")
                               .arg(kSettingsColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    auto rs = definitions->OpenRecordset(QStringLiteral("SELECT ") + kDefinitionColumns +
                                         QStringLiteral(" FROM Nutrients WHERE CanBeEnabled ORDER BY ID"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int id = rs->FValue(QStringLiteral("ID")).toInt();
        if (!held.contains(id))
            continue;
        QVariantList values;
        for (int i = 0; i < kSettingsColumns.size(); ++i)
            values << rs->Fields().Item(i).value();
        values << kSummaryNutrients.contains(id);
        db.Execute(insert, values);
    }
    rs->CloseRS();
    definitions->CloseDB();
}

// A document dated by the release; a food has the yield and serve kinds
// of an imported food, a recipe those of its template (none) until its
// serves are written. Its icon is
// its template's, as the program stores it on every save: the lists show a
// document's kind by it.
void InsertDocument(MyDatabase& db, int id, const QString& name, int folderId, int templateId, bool food,
                    int docType = kFoodDocType)
{
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                              "TemplateRanking, Version, CalcMethod, IsPublished, IsIncrementalPublish, "
                              "IsSuperceded, YieldType, ServeType, DateCreated, DateLastModified, VersionGUID) "
                              "VALUES (?, ?, ?, ?, ?, (SELECT Icon FROM Documents WHERE ID = ?), 0, 2, 0, False, "
                              "False, False, ?, ?, ?, ?, ?)"),
               {id, name, folderId, templateId, docType, templateId,
                food ? QVariant(QStringLiteral("Percent")) : QVariant(),
                food ? QVariant(QStringLiteral("NumServes")) : QVariant(), kReleaseDate, kReleaseDate,
                NameGuid(QStringLiteral("Documents"), id)});
}

void InsertFolder(MyDatabase& db, int id, const QString& name)
{
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) "
                              "VALUES (?, ?, False, False)"),
               {id, name});
}

struct RecipeServes {
    double serves = 0;
    double perPackage = 0;
};

// The allergens the sample's foods declare: the catalogue's allergen
// entries the TSV names, and by food the word each of them declares where it
// is not No.
struct SampleAllergens {
    QList<int> entries;
    QMap<QString, QMap<int, float>> declared;
};

struct Contents {
    Sr28::Release release;
    QList<Sr28::RecipeItem> recipes;
    QMap<QString, QString> ingredientNames;  // NDB_No -> ingredient-list name
    QMap<QString, RecipeServes> serves;      // recipe -> its serves
    QMap<QString, CatalogueTarget> targets;
    QList<Sr28::MeasureRow> measures;
    SampleAllergens allergens;
    int foodTemplate = -1;
    int recipeTemplate = -1;
    int recordTemplate = -1;
    int menuTemplate = -1;
    int recallTemplate = -1;
    int dietHistoryTemplate = -1;
};

// Every food's word for each allergen of the sample: a word code is stored
// as its number in Status, with no amount.
void WriteAllergens(MyDatabase& db, const Contents& contents)
{
    for (const Sr28::Food& food : contents.release.foods) {
        const QMap<int, float> declared = contents.allergens.declared.value(food.id);
        for (const int entry : contents.allergens.entries)
            db.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value, Status) VALUES (?, ?, NULL, ?)"),
                       {food.id.toInt(), entry, -declared.value(entry, CalcFunctions::Code::No)});
    }
}

// The food documents in "Foods" with their values and measures.
void WriteFoods(MyDatabase& db, const Contents& contents)
{
    InsertFolder(db, kFoodsFolderId, QStringLiteral("Foods"));
    const QHash<QString, Sr28::ReferenceVolume> volumes = Sr28::ReferenceVolumes(contents.release.weights);
    for (const Sr28::Food& food : contents.release.foods) {
        const int id = food.id.toInt();
        InsertDocument(db, id, Sr28::TidyName(food.name), kFoodsFolderId, contents.foodTemplate, true);
        const Sr28::ReferenceVolume volume = volumes.value(food.id);
        db.Execute(QStringLiteral("UPDATE Documents SET IListName = ?, VolumeML = ?, VolumeG = ? WHERE ID = ?"),
                   {contents.ingredientNames.value(food.id),
                    volume.IsKnown() ? QVariant(static_cast<float>(volume.millilitres)) : QVariant(),
                    volume.IsKnown() ? QVariant(static_cast<float>(volume.grams)) : QVariant(), id});
    }
    for (const Sr28::Value& value : contents.release.values) {
        const auto target = contents.targets.constFind(value.nutrient);
        if (target == contents.targets.constEnd())
            continue;
        db.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, ?)"),
                   {value.food.toInt(), target->id, static_cast<float>(value.value * target->factor)});
    }
    for (const Sr28::MeasureRow& row : contents.measures)
        db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)"),
                   {row.food, row.name, row.weight});
    WriteAllergens(db, contents);
}

// The recipes in "Recipes", each with its items in the order of the rows.
void WriteRecipes(MyDatabase& db, const Contents& contents)
{
    InsertFolder(db, kRecipesFolderId, QStringLiteral("Recipes"));
    QMap<QString, QString> foodNames;
    for (const Sr28::Food& food : contents.release.foods)
        foodNames.insert(food.id, Sr28::TidyName(food.name));
    QMap<QString, int> recipes;
    QMap<int, int> nextSeqNo;
    for (const Sr28::RecipeItem& item : contents.recipes) {
        if (!recipes.contains(item.recipe)) {
            const int id = kFirstRecipeId + static_cast<int>(recipes.size());
            recipes.insert(item.recipe, id);
            InsertDocument(db, id, item.recipe, kRecipesFolderId, contents.recipeTemplate, false);
            const RecipeServes serves = contents.serves.value(item.recipe);
            db.Execute(QStringLiteral("UPDATE Documents SET ServeType = 'NumServes', ServeValue = ?, ServesPerPack = ? "
                                      "WHERE ID = ?"),
                       {static_cast<float>(serves.serves), static_cast<float>(serves.perPackage), id});
            nextSeqNo.insert(id, kFirstSeqNo);
        }
        const int id = recipes[item.recipe];
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (?, ?, ?, ?, ?)"),
                   {id, nextSeqNo[id]++, foodNames[item.food], QString::number(item.grams) + QStringLiteral(" g"),
                    item.food.toInt()});
    }
}

// A document's items by day and meal: a header row for each day and each
// meal, then that meal's foods.
template <size_t N>
void WriteDayMealItems(MyDatabase& db, int id, const RecordItem (&items)[N], const QMap<QString, QString>& foodNames)
{
    int seqNo = kFirstSeqNo;
    QString day;
    QString meal;
    for (const RecordItem& item : items) {
        const QString itemDay = QString::fromLatin1(item.day);
        const QString itemMeal = QString::fromLatin1(item.meal);
        if (itemDay != day) {
            day = itemDay;
            meal.clear();
            db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Day) VALUES (?, ?, ?)"), {id, seqNo++, day});
        }
        if (itemMeal != meal) {
            meal = itemMeal;
            db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (?, ?, ?)"), {id, seqNo++, meal});
        }
        const QString food = QString::fromLatin1(item.food);
        if (!foodNames.contains(food))
            throw std::runtime_error(("a worked document names food " + food + ", which the release lacks").toStdString());
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (?, ?, ?, ?, ?)"),
                   {id, seqNo++, foodNames[food], QString::fromLatin1(item.quantity), food.toInt()});
    }
}

QMap<QString, QString> FoodNames(const Contents& contents)
{
    QMap<QString, QString> names;
    for (const Sr28::Food& food : contents.release.foods)
        names.insert(food.id, Sr28::TidyName(food.name));
    return names;
}

// The documents a new user starts from, in "Documents": the recall the
// 24-hour-recall mode opens (the template's settings, no items yet), the
// worked food record with a header row for each day and meal, and a diet
// history, which shows the interview and the checklist of its template.
void WriteDietDocuments(MyDatabase& db, const Contents& contents)
{
    InsertFolder(db, kDocumentsFolderId, QStringLiteral("Documents"));
    const QMap<QString, QString> foodNames = FoodNames(contents);
    const int recall = kFirstDietDocumentId;
    const int record = kFirstDietDocumentId + 1;
    const int dietHistory = kFirstDietDocumentId + 2;
    InsertDocument(db, recall, QStringLiteral("24 hour recall"), kDocumentsFolderId, contents.recallTemplate,
                   false, kDietDocType);
    db.Execute(QStringLiteral("UPDATE Documents SET RecallPass = 1 WHERE ID = ?"), QVariantList{recall});
    InsertDocument(db, record, QStringLiteral("Day of eating"), kDocumentsFolderId, contents.recordTemplate,
                   false, kDietDocType);
    db.Execute(QStringLiteral("UPDATE Documents SET Description = ?, Gender = 'Female', Age = 35, Weight = 65, "
                              "Height = 165 WHERE ID = ?"),
               {QStringLiteral("Two days of a food record, as a person wrote them down"), record});
    InsertDocument(db, dietHistory, QStringLiteral("Usual diet"), kDocumentsFolderId, contents.dietHistoryTemplate,
                   false, kDietDocType);
    db.Execute(QStringLiteral("UPDATE Documents SET IsShowPomra = True WHERE ID = ?"), QVariantList{dietHistory});
    WriteDayMealItems(db, record, kDayOfEating, foodNames);
}

// The second product's worked example: a menu of two days in "Menus".
void WriteMenu(MyDatabase& db, const Contents& contents)
{
    InsertFolder(db, kDocumentsFolderId, QStringLiteral("Menus"));
    const int menu = kFirstDietDocumentId;
    InsertDocument(db, menu, QStringLiteral("Two-day menu"), kDocumentsFolderId, contents.menuTemplate,
                   false, kDietDocType);
    db.Execute(QStringLiteral("UPDATE Documents SET Description = ? WHERE ID = ?"),
               {QStringLiteral("Breakfast, lunch and dinner for two days"), menu});
    WriteDayMealItems(db, menu, kTwoDayMenu, FoodNames(contents));
}

// The template's own documents take name-based GUIDs too, so that nothing
// of the template's making differs between two builds.
void RenameTemplateVersions(MyDatabase& db)
{
    QList<int> ids;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM Documents ORDER BY ID"), DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        ids << rs->FValue(QStringLiteral("ID")).toInt();
    rs->CloseRS();
    for (const int id : ids)
        db.Execute(QStringLiteral("UPDATE Documents SET VersionGUID = ? WHERE ID = ?"),
                   {NameGuid(QStringLiteral("Documents"), id), id});
}

// Hands each row of a tab-separated table under its header to take, with
// "file:line: " to name it by; lines beginning with "#" are comments. A
// file that cannot be read or a header other than the columns is a problem.
void ForEachTableRow(const QString& path, const QStringList& columns, QStringList& problems,
                     const std::function<void(const QStringList& cells, const QString& where)>& take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << path + QStringLiteral(": cannot be read");
        return;
    }
    bool header = true;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = path + QLatin1Char(':') + QString::number(i + 1) + QStringLiteral(": ");
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (header) {
            header = false;
            if (cells != columns)
                problems << where + QStringLiteral("the header must be ") + columns.join(QStringLiteral(", "));
            continue;
        }
        take(cells, where);
    }
    if (header)
        problems << path + QStringLiteral(": no header");
}

// Tab-separated rows "NDB_No, Ingredient name": one name for each food of
// the release and none for a food it lacks.
QMap<QString, QString> ReadIngredientNames(const QString& path, const Sr28::Release& release, QStringList& problems)
{
    QSet<QString> foods;
    for (const Sr28::Food& food : release.foods)
        foods.insert(food.id);
    QMap<QString, QString> names;
    ForEachTableRow(path, {QStringLiteral("NDB_No"), QStringLiteral("Ingredient name")}, problems,
                    [&](const QStringList& cells, const QString& where) {
                        if (cells.size() != 2 || !foods.contains(cells[0]) || cells[1].trimmed().isEmpty() ||
                            cells[1].size() > kIngredientNameSize || names.contains(cells[0])) {
                            problems << where + QStringLiteral("a food of the release, once, and its ingredient-list "
                                                               "name belong here");
                            return;
                        }
                        names.insert(cells[0], cells[1].trimmed());
                    });
    for (const QString& food : foods)
        if (!names.contains(food))
            problems << path + QStringLiteral(": food ") + food + QStringLiteral(" has no ingredient-list name");
    return names;
}

// Tab-separated rows "NDB_No, NutrientId, Allergen, Presence": a food of
// the release, an allergen entry of the catalogue under its own name, and
// Yes or Maybe, each food and allergen once.
SampleAllergens ReadAllergens(const QString& path, const Sr28::Release& release, const Nutrients& catalogue,
                              QStringList& problems)
{
    QSet<QString> foods;
    for (const Sr28::Food& food : release.foods)
        foods.insert(food.id);
    const QMap<QString, float> words{{QStringLiteral("Yes"), CalcFunctions::Code::Yes},
                                     {QStringLiteral("Maybe"), CalcFunctions::Code::Maybe}};
    SampleAllergens allergens;
    ForEachTableRow(path, {QStringLiteral("NDB_No"), QStringLiteral("NutrientId"), QStringLiteral("Allergen"),
                           QStringLiteral("Presence")},
                    problems, [&](const QStringList& cells, const QString& where) {
                        bool ok = false;
                        const int id = cells.value(1).toInt(&ok);
                        const bool entry = ok && catalogue.exists2(id) && catalogue.Item2(id)->isallergen &&
                                           catalogue.Item2(id)->name == cells.value(2);
                        if (cells.size() != 4 || !foods.contains(cells[0]) || !entry || !words.contains(cells[3]) ||
                            allergens.declared.value(cells[0]).contains(id)) {
                            problems << where + QStringLiteral("a food of the release, an allergen entry of the "
                                                               "catalogue with its name, and Yes or Maybe, each food "
                                                               "and allergen once, belong here");
                            return;
                        }
                        if (!allergens.entries.contains(id))
                            allergens.entries.append(id);
                        allergens.declared[cells[0]].insert(id, words[cells[3]]);
                    });
    std::sort(allergens.entries.begin(), allergens.entries.end());
    return allergens;
}

// Tab-separated rows "Recipe, Serves, Servings per package" under that
// header, lines beginning with "#" comments: one row for each recipe, each
// number above 0.
QMap<QString, RecipeServes> ReadRecipeServes(const QString& path, const QList<Sr28::RecipeItem>& recipes,
                                             QStringList& problems)
{
    QSet<QString> names;
    for (const Sr28::RecipeItem& item : recipes)
        names.insert(item.recipe);
    QMap<QString, RecipeServes> serves;
    ForEachTableRow(path, {QStringLiteral("Recipe"), QStringLiteral("Serves"), QStringLiteral("Servings per package")},
                    problems, [&](const QStringList& cells, const QString& where) {
                        bool servesOk = false;
                        bool packageOk = false;
                        const RecipeServes row{cells.value(1).toDouble(&servesOk), cells.value(2).toDouble(&packageOk)};
                        if (cells.size() != 3 || !names.contains(cells[0]) || serves.contains(cells[0]) || !servesOk ||
                            !packageOk || !(row.serves > 0) || !(row.perPackage > 0)) {
                            problems << where + QStringLiteral("a recipe, once, its serves and its servings per "
                                                               "package belong here");
                            return;
                        }
                        serves.insert(cells[0], row);
                    });
    for (const QString& name : names)
        if (!serves.contains(name))
            problems << path + QStringLiteral(": the recipe \"") + name + QStringLiteral("\" has no serves");
    return serves;
}

void Write(const QStringList& args)
{
    const QString& templatePath = args[1];
    const QString& definitionsPath = args[2];
    const QString& output = args[8];
    Contents contents;
    QStringList problems;
    contents.release = Sr28::ReadRelease(args[3], problems);
    QFile recipesFile(args[4]);
    if (!recipesFile.open(QIODevice::ReadOnly))
        problems << args[4] + QStringLiteral(": cannot be read");
    contents.recipes = Sr28::ReadRecipes(recipesFile.readAll(), args[4], contents.release, problems);
    contents.serves = ReadRecipeServes(args[5], contents.recipes, problems);
    contents.ingredientNames = ReadIngredientNames(args[6], contents.release, problems);
    if (!problems.isEmpty())
        throw std::runtime_error(problems.join(QLatin1Char('\n')).toStdString());

    // The catalogue and the household measures read the definitions
    // database: a file that does not open is said here, not by them.
    OpenOrThrow(definitionsPath, true)->CloseDB();
    NutrientDefinitions::SetPath(definitionsPath);
    Nutrients catalogue;
    bool quickload = false;
    catalogue.Init(definitionsPath, quickload);
    contents.targets = CatalogueTargets(catalogue, contents.release, problems);
    contents.allergens = ReadAllergens(args[7], contents.release, catalogue, problems);
    if (contents.targets.isEmpty())
        problems << QStringLiteral("no nutrient of the release has a catalogue entry");

    const QString building = output + QStringLiteral(".building");
    QFile::remove(building);
    if (!QFile::copy(templatePath, building))
        throw std::runtime_error(("cannot copy " + templatePath).toStdString());
    QFile(building).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto db = OpenOrThrow(building, false);
    contents.foodTemplate = TemplateId(*db, QStringLiteral("Food"));
    contents.recipeTemplate = TemplateId(*db, QStringLiteral("Recipe"));
    // A database of the second product (".mvb") is a menu planner's: its
    // template has menus and meal plans, and its example is a menu.
    const bool menuvale = output.endsWith(QStringLiteral(".mvb"), Qt::CaseInsensitive);
    contents.recordTemplate = TemplateId(*db, QStringLiteral("Food Record"));
    contents.menuTemplate = TemplateId(*db, QStringLiteral("Menu"));
    contents.recallTemplate = TemplateId(*db, QStringLiteral("24 hour recall"));
    contents.dietHistoryTemplate = TemplateId(*db, QStringLiteral("Diet History"));
    const QList<int> needed = menuvale ? QList<int>{contents.foodTemplate, contents.recipeTemplate, contents.menuTemplate}
                                       : QList<int>{contents.foodTemplate, contents.recipeTemplate,
                                                    contents.recordTemplate, contents.recallTemplate,
                                                    contents.dietHistoryTemplate};
    if (needed.contains(-1))
        problems << templatePath +
                        (menuvale ? QStringLiteral(": the templates \"Food\", \"Recipe\" and \"Menu\" belong in its "
                                                   "templates folder")
                                  : QStringLiteral(": the templates \"Food\", \"Recipe\", \"Food Record\", \"24 hour "
                                                   "recall\" and \"Diet History\" belong in its templates folder"));
    BuildingDatabase target(db);
    Measures measures;
    measures.Init(target);
    contents.measures = Sr28::MeasureRows(contents.release, measures, problems);
    if (!problems.isEmpty())
        throw std::runtime_error(problems.join(QLatin1Char('\n')).toStdString());

    QSet<int> held{kWeightNutrient};
    for (const Sr28::Value& value : contents.release.values)
        if (const auto target = contents.targets.constFind(value.nutrient); target != contents.targets.constEnd())
            held.insert(target->id);
    held.unite(QSet<int>(kEnergyRatios.cbegin(), kEnergyRatios.cend()));
    held.unite(QSet<int>(contents.allergens.entries.cbegin(), contents.allergens.entries.cend()));
    db->BeginTrans();
    WriteNutrientSettings(*db, definitionsPath, held);
    WriteFoods(*db, contents);
    WriteRecipes(*db, contents);
    if (menuvale)
        WriteMenu(*db, contents);
    else
        WriteDietDocuments(*db, contents);
    RenameTemplateVersions(*db);
    db->Execute(QStringLiteral("UPDATE Properties SET Description = ?, DBGuid = ?"),
                {kDescription, NameGuid(QStringLiteral("Properties"), QStringLiteral("DBGuid"))});
    db->CommitTrans();
    db->CloseDB();
    QFile::remove(output);
    if (!QFile::rename(building, output))
        throw std::runtime_error(("cannot write " + output).toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 9) {
        std::fputs("usage: kv_sampledb <template.kvt> <nutrients.mdb> <release folder> <recipes.tsv> "
                   "<recipe-serves.tsv> <ingredient-names.tsv> <allergens.tsv> <output file>\n",
                   stderr);
        return 2;
    }
    try {
        Write(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_sampledb: %s\n", e.what());
        QFile::remove(args[8] + QStringLiteral(".building"));
        return 1;
    } catch (...) {
        const Err::Info error = Err::FromException(std::current_exception());
        std::fprintf(stderr, "kv_sampledb: %s\n", error.description.toUtf8().constData());
        QFile::remove(args[8] + QStringLiteral(".building"));
        return 1;
    }
    return 0;
}
