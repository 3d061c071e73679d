// The inputs of the sample database tool: the input is the release's group,
// nutrient definition, food, value and weight tables and the recipe rows,
// cut at form feeds. Any files give rows or problems, never a crash, and
// every row read keeps the promises the tool relies on.

#include "FuzzSupport.h"
#include "nutrition/Sr28Release.h"

#include <QByteArray>
#include <QFile>

#include <cmath>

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
    return 0;
}
