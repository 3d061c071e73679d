// kv_sampledb: writes the sample food database the program ships, from the
// food database template and the rows of the USDA National Nutrient Database
// for Standard Reference, Release 28 (sample).
//
//   kv_sampledb <template.kvt> <nutrients.mdb> <release folder> <recipes.tsv> <output file>
//
// Every food of the release becomes a food document in the folder of its food
// group, holding its nutrient values per 100 g as stored nutrient values
// under the catalogue's ids (converted between g, mg and ug where the
// catalogue's unit differs) and its household measures; the recipes are
// documents of their own whose items are those foods by weight. The
// database enables the nutrients its foods hold. The rows go
// in through the program's own access layer, in one transaction. Any problem
// stops the build and leaves no file.

#include "Sr28Release.h"

#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

// Ids of the rows written: the template's own folders and documents keep
// theirs (folders -1, 2, 3; documents 1 and 2).
constexpr int kRecipesFolderId = 100;
constexpr int kFirstGroupFolderId = 101;
constexpr int kFirstFoodId = 1001;
constexpr int kFirstRecipeId = 5001;
constexpr int kFoodTemplateId = 1;
constexpr int kRecipeTemplateId = 2;
// The number of the first item row of a document.
constexpr int kFirstSeqNo = 2;

const QString kDescription = QStringLiteral(
    "Sample foods and recipes. Food values: USDA National Nutrient Database for Standard Reference, "
    "Release 28 (sample).");

struct CatalogueTarget {
    int id;
    double factor;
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

// Release nutrient number -> the catalogue entry that holds it. A number
// that two entries claim is left out: nothing says which one holds it.
QHash<QString, CatalogueTarget> CatalogueTargets(const QString& definitionsPath, const Sr28::Release& release,
                                                 QStringList& problems)
{
    auto db = DAODBEngine::OpenDatabase(definitionsPath, false, true, false, true, false);
    if (!db) {
        problems << definitionsPath + QStringLiteral(": ") + DAODBEngine::LastErrorDescription();
        return {};
    }
    QHash<QString, CatalogueTarget> targets;
    QSet<QString> claimedTwice;
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT ID, Units, USDA_NutrientID FROM Nutrients WHERE USDA_NutrientID > 0 ORDER BY ID"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString number = rs->FValue(QStringLiteral("USDA_NutrientID")).toString();
        if (!release.nutrientUnits.contains(number))
            continue;
        const QString units = rs->FValue(QStringLiteral("Units")).toString();
        // An entry without a unit takes the release's value as it stands.
        const double factor = units.trimmed().isEmpty() ? 1.0 : Sr28::UnitFactor(release.nutrientUnits[number], units);
        if (factor == 0.0)
            continue;
        if (targets.contains(number))
            claimedTwice.insert(number);
        targets.insert(number, {rs->FValue(QStringLiteral("ID")).toInt(), factor});
    }
    rs->CloseRS();
    db->CloseDB();
    for (const QString& number : claimedTwice)
        targets.remove(number);
    return targets;
}

// A document of kind 1 based on a template of the template file; its icon
// number is the template's id (1 a food, 2 a recipe), as in the templates.
// The database's nutrient settings: every nutrient its foods hold a value
// of is enabled for viewing and editing, as far as the catalogue lets it
// be; the analysis summary starts with a few of them.
void WriteNutrientSettings(MyDatabase& db, const QString& definitionsPath, const QSet<int>& held)
{
    auto definitions = DAODBEngine::OpenDatabase(definitionsPath, false, true, false, true, false);
    if (!definitions)
        throw std::runtime_error(
            (definitionsPath + QStringLiteral(": ") + DAODBEngine::LastErrorDescription()).toStdString());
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

void InsertDocument(MyDatabase& db, int id, const QString& name, int folderId, int templateId,
                    const QVariant& sourceId, const QDateTime& now)
{
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, SourceID, "
                              "TemplateRanking, Version, CalcMethod, IsPublished, IsIncrementalPublish, "
                              "IsSuperceded, DateCreated, DateLastModified, VersionGUID) "
                              "VALUES (?, ?, ?, ?, 1, ?, ?, 0, 2, 0, False, False, False, ?, ?, ?)"),
               {id, name, folderId, templateId, templateId, sourceId, now, now, QUuid::createUuid()});
}

// The food documents, each in the folder of its group; returns their ids
// by release number.
QHash<QString, int> WriteFoods(MyDatabase& db, const Sr28::Release& release,
                               const QHash<QString, CatalogueTarget>& targets, const QDateTime& now)
{
    QHash<QString, int> folders;
    for (const Sr28::Food& food : release.foods) {
        if (folders.contains(food.group))
            continue;
        const int folderId = kFirstGroupFolderId + static_cast<int>(folders.size());
        folders.insert(food.group, folderId);
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) "
                                  "VALUES (?, ?, False, False)"),
                   {folderId, release.groups[food.group]});
    }
    QHash<QString, int> ids;
    for (const Sr28::Food& food : release.foods) {
        const int id = kFirstFoodId + static_cast<int>(ids.size());
        ids.insert(food.id, id);
        InsertDocument(db, id, food.name, folders[food.group], kFoodTemplateId, food.id, now);
    }
    for (const Sr28::Value& value : release.values) {
        const auto target = targets.constFind(value.nutrient);
        if (target == targets.constEnd())
            continue;
        db.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, ?)"),
                   {ids[value.food], target->id, static_cast<float>(value.value * target->factor)});
    }
    // One weight per measure name and food: the database compares measure
    // names without case.
    QSet<QString> measures;
    for (const Sr28::Weight& weight : release.weights) {
        const QString measure = weight.measure.left(255);
        const QString key = weight.food + QLatin1Char('\t') + measure.toLower();
        if (measures.contains(key))
            continue;
        measures.insert(key);
        db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)"),
                   {ids[weight.food], measure, static_cast<float>(weight.grams / weight.amount)});
    }
    return ids;
}

void WriteRecipes(MyDatabase& db, const QList<Sr28::RecipeItem>& items, const QHash<QString, int>& foodIds,
                  const QHash<QString, QString>& foodNames, const QDateTime& now)
{
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) "
                              "VALUES (?, 'Recipes', False, False)"),
               QVariantList{kRecipesFolderId});
    QHash<QString, int> recipes;
    QHash<int, int> nextSeqNo;
    for (const Sr28::RecipeItem& item : items) {
        if (!recipes.contains(item.recipe)) {
            const int id = kFirstRecipeId + static_cast<int>(recipes.size());
            recipes.insert(item.recipe, id);
            InsertDocument(db, id, item.recipe, kRecipesFolderId, kRecipeTemplateId, QVariant(), now);
            nextSeqNo.insert(id, kFirstSeqNo);
        }
        const int id = recipes[item.recipe];
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (?, ?, ?, ?, ?)"),
                   {id, nextSeqNo[id]++, foodNames[item.food], QString::number(item.grams) + QStringLiteral(" g"),
                    foodIds[item.food]});
    }
}

void Write(const QStringList& args)
{
    const QString& templatePath = args[1];
    const QString& output = args[5];
    QStringList problems;
    const Sr28::Release release = Sr28::ReadRelease(args[3], problems);
    QFile recipesFile(args[4]);
    if (!recipesFile.open(QIODevice::ReadOnly))
        problems << args[4] + QStringLiteral(": cannot be read");
    const QList<Sr28::RecipeItem> recipes = Sr28::ReadRecipes(recipesFile.readAll(), args[4], release, problems);
    const QHash<QString, CatalogueTarget> targets = CatalogueTargets(args[2], release, problems);
    if (targets.isEmpty())
        problems << QStringLiteral("no nutrient of the release has a catalogue entry");
    if (!problems.isEmpty())
        throw std::runtime_error(problems.join(QLatin1Char('\n')).toStdString());

    const QString building = output + QStringLiteral(".building");
    QFile::remove(building);
    if (!QFile::copy(templatePath, building))
        throw std::runtime_error(("cannot copy " + templatePath).toStdString());
    QFile(building).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    auto db = DAODBEngine::OpenDatabase(building, true, false, false, true, false);
    if (!db)
        throw std::runtime_error(DAODBEngine::LastErrorDescription().toStdString());
    const QDateTime now = QDateTime::currentDateTime();
    QHash<QString, QString> foodNames;
    for (const Sr28::Food& food : release.foods)
        foodNames.insert(food.id, food.name);
    QSet<int> held;
    for (const Sr28::Value& value : release.values)
        if (targets.contains(value.nutrient))
            held.insert(targets[value.nutrient].id);
    db->BeginTrans();
    WriteNutrientSettings(*db, args[2], held);
    const QHash<QString, int> foodIds = WriteFoods(*db, release, targets, now);
    WriteRecipes(*db, recipes, foodIds, foodNames, now);
    db->Execute(QStringLiteral("UPDATE Properties SET Description = ?, DBGuid = ?"),
                {kDescription, QUuid::createUuid()});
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
    if (args.size() != 6) {
        std::fputs("usage: kv_sampledb <template.kvt> <nutrients.mdb> <release folder> <recipes.tsv> <output file>\n",
                   stderr);
        return 2;
    }
    try {
        Write(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_sampledb: %s\n", e.what());
        QFile::remove(args[5] + QStringLiteral(".building"));
        return 1;
    } catch (...) {
        const Err::Info error = Err::FromException(std::current_exception());
        std::fprintf(stderr, "kv_sampledb: %s\n", error.description.toUtf8().constData());
        QFile::remove(args[5] + QStringLiteral(".building"));
        return 1;
    }
    return 0;
}
