// The readers of a USDA Standard Reference release in its ASCII form: the
// input is the release's group, nutrient definition, food, value and weight
// tables and the sample tool's recipe rows, cut at form feeds. Any files give
// rows or problems, never a crash; every row read keeps the promises the
// sample tool relies on, and the source the USDA importer reads holds only
// whole NDB numbers and finite values.

#include "FuzzSupport.h"
#include "core/GlobalX.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/Sr28Release.h"

#include <QByteArray>
#include <QFile>

#include <cmath>

namespace {

// The release as the USDA importer reads it.
void CheckImportSource(const QString& folder)
{
    static const bool appFolder = [] {
        GlobalX::SetAppFolder(QStringLiteral("/nonexistent/kalorvane"));
        return true;
    }();
    (void)appFolder;
    const QString target = folder + QStringLiteral("/release.sqlite");
    QStringList problems;
    Sr28::WriteSource(folder, target, problems);
    const auto db = DAODBEngine::OpenDatabase(target, false, true, false, true, false);
    if (!db)
        Fuzz::Violated("the source does not open", DAODBEngine::LastErrorDescription());
    for (const char* table : {"FOOD_DES", "NUT_DATA", "WEIGHT"}) {
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT NDB_No FROM ") + QLatin1String(table), 4);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            bool ok = false;
            rs->FieldValue(0).toString().trimmed().toInt(&ok);
            if (!ok)
                Fuzz::Violated("an NDB number that is no whole number", rs->FieldValue(0).toString());
        }
        rs->CloseRS();
    }
    const auto values = db->OpenRecordset(QStringLiteral("SELECT Nutr_Val FROM NUT_DATA WHERE Nutr_Val IS NOT NULL"), 4);
    for (; !values->IsEOF(); values->MoveNext())
        if (!std::isfinite(values->FieldValue(0).toDouble()))
            Fuzz::Violated("a value that is no number");
    values->CloseRS();
    db->CloseDB();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    static const std::vector<std::string> names{"FD_GROUP.txt", "NUTR_DEF.txt", "FOOD_DES.txt",
                                                "NUT_DATA.txt", "WEIGHT.txt",   "recipes.tsv"};
    const std::vector<std::string_view> parts = Fuzz::Parts(data, size);
    scratch.Fill(names, parts);
    QStringList problems;
    const Sr28::Release release = Sr28::ReadRelease(QString::fromStdString(scratch.Folder().string()), problems);
    for (const Sr28::Food& food : release.foods)
        if (!release.groups.contains(food.group) || food.name.isEmpty())
            Fuzz::Violated("a food without its group or name", food.id);
    for (const Sr28::Value& value : release.values)
        if (!release.nutrientUnits.contains(value.nutrient) || !std::isfinite(value.value) || value.value < 0)
            Fuzz::Violated("a value of an unknown nutrient or no amount", value.food);
    for (const Sr28::Weight& weight : release.weights)
        if (!(weight.amount > 0) || !(weight.grams > 0) || !std::isfinite(weight.grams / weight.amount))
            Fuzz::Violated("a measure without an amount and a weight", weight.measure);
    const QByteArray recipes = parts.size() > 5 ? QByteArray(parts[5].data(), static_cast<qsizetype>(parts[5].size()))
                                                : QByteArray();
    for (const Sr28::RecipeItem& item : Sr28::ReadRecipes(recipes, QStringLiteral("recipes.tsv"), release, problems))
        if (item.recipe.isEmpty() || !(item.grams > 0))
            Fuzz::Violated("a recipe item without a name or weight", item.food);
    for (const QString& unit : release.nutrientUnits)
        Sr28::UnitFactor(unit, QStringLiteral("mg"));
    CheckImportSource(QString::fromStdString(scratch.Folder().string()));
    return 0;
}
