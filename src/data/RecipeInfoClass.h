#pragma once
// The recipe of one data-source food, its yield and ingredient lines, as
// the one text that a data-source file stores with the food: "1", the yield,
// a header number, then one line per ingredient, every line ended by a CR.
//
// This holds what the data-source driver needs: loading the text and giving
// it back.

#include <QString>

#include <cstdint>

class RecipeInfoClass {
public:
    // Loads a recipe text. A first line other than "1" reads as a recipe of
    // unknown yield with no ingredients; a third line that is no whole number
    // raises the type-mismatch error (the overflow error beyond the Integer
    // range). A text missing its header lines leaves what it has read.
    void Init(const QString& text);
    // The recipe text; empty when there are no ingredient lines.
    QString ToStr() const;

private:
    // Takes the text up to the first CR off the ingredient text; all of it
    // when there is no CR.
    QString TakeLine();

    QString m_ingredients;
    float m_yield = 0.0f;
    int32_t m_headerNumber = 0;
};
