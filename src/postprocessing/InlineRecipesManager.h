#pragma once
// Inline recipes of recalls made into recipe documents. A recall records a
// home-made dish as a head row followed, in the same day and meal, by its
// ingredients, rows whose quick code (Reserved5) begins with "- ". The
// conversions make a recipe document of each such group, point the head
// row at it and move the ingredient rows into it. The added-fat conversion
// makes a recipe of a food and the fat added to it.
//
// The database utilities window makes one object per Run, gives it the
// database open in the main window through Init and calls the conversions.
// A conversion that cannot go on (a check below, or no template "Recipe")
// raises an error naming the check; the window rolls back what it had not
// committed. The member definitions are split by topic: the marked and the
// gap conversions here, the added-fat recipes and the fried-foods walk in
// InlineRecipesManagerAddedFat.cpp.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <memory>

class DBClass;
class DocumentClass;
class MyRecordset;
class ProgressReporter;

class InlineRecipesManager {
public:
    void Init(std::shared_ptr<DBClass> db);

    // The groups whose head row is marked "MAKERR" (Reserved6) and whose
    // food's probing questions, without the brand bit, are questions (or,
    // with no questions, whose first ingredient is no added fat) become
    // recipes in folder. progress may be null.
    void ConvertAllInlineRecipesToStandardRecipes(int32_t questions, const QString& folder, ProgressReporter* progress);
    // Each pair of a food and the "- " row after it becomes the recipe
    // "food|addition": a copy of the food's document with its fat replaced
    // by the addition, in folder; the food row points at it.
    void ConvertAddedFatRecipes(const QString& folder, ProgressReporter* progress);
    // A new document from the template, bound to db; null when it does not
    // open.
    static std::unique_ptr<DocumentClass> CreateDoc(int32_t templateId, const std::shared_ptr<DBClass>& db);
    // Every head row (a quick code without "- ") takes the rows up to the
    // last quick-coded row of its day and meal before the next head into a
    // recipe in "Recipes", mapped to the document of the head's name.
    void ConvertAllInlineRecipesToStandardRecipes2();
    // Walks every row, changing nothing, and keeps the rows of fried
    // data-source foods (probing question "F" without "R1", "r2" and "R3")
    // of documents other than foods whose next quick-coded row of their day
    // and meal is no oil, margarine or butter.
    void FriedFoodsCheck(ProgressReporter* progress);

    // Pairs of the last added-fat conversion whose addition had no food
    // name: left as they were.
    int32_t SkippedAdditions() const { return mSkippedAdditions; }
    // A row the fried-foods check found without its fat.
    struct FriedRow {
        int32_t id = 0;
        int32_t seqNo = 0;
        QString foodName;
    };
    // The rows of the last fried-foods check, in document and row order.
    const QList<FriedRow>& FriedWithoutFat() const { return mFriedWithoutFat; }

    // Whether the quick code, trimmed, begins with "- ".
    static bool IsIngredientRaverEved(const QString& quickCode);
    // Cuts a recall food description into its QL, name and brand parts,
    // by the same rule as the post-processing steps.
    static void SplitDescription(const QString& description, QString& ql, QString& name, QString& brand);
    // The name of a description: without brand, QL and ",[" part.
    static QString BaseDescription(const QString& description);
    // 2 (the "R1" questions) for a home-made description, else 0.
    static int32_t HomeMadeQuestions(const QString& description);
    // The text before the first comma; the whole text without one.
    static QString FirstTerm(const QString& text);
    // Moves on past the current row and any rows without a quick code.
    static void NextRaverEvedRow(MyRecordset& rs);

private:
    using RowKey = QPair<int32_t, int32_t>;
    // The id of the template "Recipe"; raises when the database has none.
    int32_t RecipeTemplate() const;
    // Saves the new recipe named name in folder; its id. Raises when it
    // cannot be saved.
    int32_t SaveRecipe(DocumentClass& recipe, const QString& name, int32_t folder) const;
    // Moves the mapped rows into their recipes at their position plus one,
    // without day, meal, time and frequency; quickCode gives each its new
    // quick code.
    void MoveRows(const QHash<RowKey, int32_t>& moves, bool recipeIdAsQuickCode, ProgressReporter* progress,
                  bool inTransaction);

    std::shared_ptr<DBClass> mDB;
    int32_t mSkippedAdditions = 0;
    QList<FriedRow> mFriedWithoutFat;
};
