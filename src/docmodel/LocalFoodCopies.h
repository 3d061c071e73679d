#pragma once
// The local documents a food database makes of foods: a recipe the user asks
// for in place of a row's food (Create Local Copy), and the document a
// data-source food becomes when the database keeps local documents of the
// foods chosen in it. One food under one name is one document: an earlier
// copy is used again rather than made twice. What cannot be made (no
// template, no folder, a failed save) is said to the user and answered -1,
// so the row stays on the food it had.

#include <QString>

#include <cstdint>

class DocumentDatabaseControl;

class LocalFoodCopies
{
public:
    explicit LocalFoodCopies(DocumentDatabaseControl& control);

    // The recipe named name mapped to the food mapTo, in the local
    // documents' folder (made when missing), from the "Recipe" template.
    int32_t RecipeFor(const QString& mapTo, const QString& name);
    // The document named name that stands for the data-source food foodKey,
    // made from the database's template for local documents in its folder
    // for them; the database's caches then know it.
    int32_t DocumentFor(const QString& foodKey, const QString& name);

    // The key a food chosen for a row is stored under: in a database that
    // keeps local documents of the foods of data sources, a data-source
    // food's ("source:food") becomes its local document's id, the document
    // named after the entry with " *"; a failed copy leaves the row on the
    // data-source food rather than on no food. Any other key as it is.
    QString KeyToStore(const QString& key, const QString& name);

    // The template and folder of the recipes Create Local Copy makes.
    static const QString kRecipeTemplate;
    static const QString kRecipeFolder;

private:
    int32_t RecipeFolder();
    int32_t EarlierRecipe(int32_t folderId, const QString& mapTo, const QString& name);
    int32_t Save(int32_t templateId, int32_t folderId, const QString& name, const QString& mapTo);

    DocumentDatabaseControl& mControl;
};
