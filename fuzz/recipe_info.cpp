// The recipe text of a data-source food: any text loads without a crash,
// with a finite yield; every ingredient line reads off until none is left;
// and the text given back loads again to the same ingredient lines.

#include "FuzzSupport.h"
#include "data/RecipeInfoClass.h"

#include <cmath>

namespace {

// What follows the three header lines of a recipe text.
QString IngredientText(const QString& recipe)
{
    qsizetype at = -1;
    for (int line = 0; line < 3; ++line)
        at = recipe.indexOf(QChar(13), at + 1);
    return at < 0 ? QString() : recipe.mid(at + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    RecipeInfoClass recipe;
    recipe.FromStr(text);
    if (!std::isfinite(recipe.Yield()))
        Fuzz::Violated("the yield is not finite", text);
    const QString back = recipe.ToStr();

    RecipeInfoClass again;
    again.Init(back);
    if (IngredientText(again.ToStr()) != IngredientText(back))
        Fuzz::Violated("the text given back loads to other ingredient lines", back);

    const qsizetype lines = IngredientText(back).count(QChar(13));
    QString quickCode, name, key, quantity, retention, note;
    for (qsizetype n = 0; n < lines; ++n) {
        if (recipe.AtEnd())
            Fuzz::Violated("the ingredient lines ended early", text);
        recipe.GetIngredient(quickCode, name, key, quantity, retention, note);
    }
    if (!recipe.AtEnd())
        Fuzz::Violated("an ingredient line is left after the last", text);
    return 0;
}
