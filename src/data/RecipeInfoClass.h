#pragma once
// The recipe of one data-source food, its yield and ingredient lines, as
// the one text that a data-source file stores with the food: "1", the yield,
// a header number, then one line per ingredient of six TAB-ended fields,
// every line ended by a CR alone.
//
// The publisher builds one (Init with "", SetYield, AddIngredient per row,
// ToStr); the driver and the interview steps read one back (Init, Yield,
// GetIngredient while !AtEnd). Numbers are written in the C form so that a
// file reads the same under every locale. The text comes from files: a
// damaged recipe reads as far as it can, logs what was wrong and never stops
// the program.

#include <QString>

#include <cstdint>

class RecipeInfoClass {
public:
    // The food the text belongs to, named when a damaged text is logged.
    void SetFood(const QString& food) { m_food = food; }

    // Appends one ingredient line; the fields are taken as they are and must
    // hold no TAB and no CR.
    void AddIngredient(const QString& quickCode, const QString& foodName, const QString& foodKey,
                       const QString& quantity, const QString& retentionId, const QString& note);
    // Takes the first ingredient line off and returns its first six fields;
    // missing fields read empty (logged). Only while AtEnd is false: a call
    // without a line left fails the assertion.
    void GetIngredient(QString& quickCode, QString& foodName, QString& foodKey, QString& quantity,
                       QString& retentionId, QString& note);

    // Loads a recipe text. An empty text clears the ingredients and keeps the
    // yield and header number. A first line other than "1", or a text without
    // its three CR-ended header lines, reads as a recipe of unknown yield
    // (-32) with no ingredients. A yield that is no number reads 0; a header
    // number that is no whole number in Integer range reads 0 (logged).
    void Init(const QString& text);
    void FromStr(const QString& text) { Init(text); }
    // True when no ingredient line is left to read.
    bool AtEnd() const { return m_ingredients.isEmpty(); }

    // The yield as a percentage.
    float Yield() const { return m_yield; }
    void SetYield(float value) { m_yield = value; }

    // The recipe text; empty when there are no ingredient lines, whatever
    // the yield.
    QString ToStr() const;

private:
    // Takes the text up to the first CR off the ingredient text.
    QString TakeLine();
    int32_t HeaderNumberOf(const QString& line) const;
    void LogDamage(const QString& what) const;

    QString m_ingredients;
    float m_yield = 0.0f;
    int32_t m_headerNumber = 0;
    QString m_food;
};
