#pragma once
// The importers of NUTTAB food composition tables, the 2010 release
// (ImportNuttabFrm) and the 2006 layout (ImportFeedingGuideFrm): every food
// becomes a document whose id is made from its 8-character NUTTAB food id,
// with its nutrient values in the catalogue's units; the recipe foods get
// their ingredient rows and yields; the database then shows exactly the
// nutrients that have values.
//
// These importers are meant for a database that holds only the table: they
// empty the nutrient and ingredient rows of every document. Documents of
// the user's (outside "Foods" and not foods of the table) that have such
// rows are counted and the user asked first.
//
// A row that breaks the layout is left out and counted, never stored under
// a wrong id or as an amount: a food id that is not 8 characters or whose
// kept characters are no number, a Null weight or retention factor, a
// recipe food without its document, a 2006 value that reads as unknown or
// a lower bound.

#include "import/CompositionImportFrm.h"

#include <QHash>
#include <QSet>

#include <optional>

class NuttabImport : public CompositionImportFrm
{
    Q_OBJECT
public:
    // Where a layout keeps its rows: each statement renames the columns to
    // COFACode, Name, Derivation, Description, ScientificName,
    // SamplingDetails (foods); COFACode, NutrientID, Val, ConvFactor
    // (values); DocID, IngredientDocId, Weight, RetentionFactorID
    // (ingredients); DocID, Yield (yields).
    struct Layout {
        QStringList tables;
        QString foods;
        QString values;
        QString ingredients;
        QString yields;
        // The 2006 layout holds values as text: numbers or word codes.
        bool codedValues = false;
        // The 2010 release names each food's group in foodgroup.
        bool foodGroups = false;
    };


    // The document id of a food id: its first two characters, the decimal
    // character code of its third upper-cased, its last five ("13A10955" is
    // 136510955); none for an id that is not 8 characters or whose kept
    // characters do not make a 32-bit whole number.
    static std::optional<int32_t> DocIdOfFoodId(const QString& foodId);
    // The document id of a food of the table; the 2010 release takes the
    // 2006 id's document id for a food the matching table pairs with one.
    std::optional<int32_t> DocIdFromCOFACode(const QString& foodId) const;

    // The steps, in the order the run takes them.
    void ImportFoodDocuments();
    void ImportNutrientProfiles();
    void ImportRecipeIngredients();
    void UpdateRecipeYields();
    void UpdateEnabledNutrients();

protected:
    NuttabImport(const QString& moduleName, const QString& caption, Layout layout, QWidget* parent);

    // The seven tasks, the first done by firstStep.
    void SetNuttabSteps(const QString& firstRoutine, std::function<void()> firstStep);

    QStringList SourceTables() const override { return m_layout.tables; }
    QString MissingInTarget() override { return FoodTemplateMissing(); }
    int32_t DocumentsAtRisk() override;
    QString RiskText() const override;

    // The 2010 release's pairs of 2010 and 2006 food ids.
    QHash<QString, QString> m_nuttab2006Codes;

private:
    // The food's document id; none, counted as left out, for a food id
    // that breaks the layout.
    std::optional<int32_t> DocIdOrSkip(const QString& foodId);
    // The document ids of the table's foods.
    QSet<int32_t> SourceDocIds();

    Layout m_layout;
};

// The NUTTAB 2010 release (FoodFile, NutrientFileAllFoods,
// Nuttab2010Nutrients, RecipeFile and matchingfile).
class ImportNuttabFrm : public NuttabImport
{
    Q_OBJECT
public:
    explicit ImportNuttabFrm(QWidget* parent = nullptr);
    // Start-up makes this the window of DBClass::ImportFromNuttabDB.
    static void Register();

    // Reads the matching table; a 2010 id it names twice refuses the run.
    void LoadNuttabMatching();
    // The 2006 id the matching table pairs with the 2010 id; "" for none.
    QString GetNuttab2006Code(const QString& foodId) const;
    // Adds the folder "Foods" when the database has none.
    void CreateFoodsFolder();

protected:
    QString SourceRefusal() override;

private:
    // Why the matching table refuses the run; empty when it does not.
    QString m_refusal;
};

// A table in the NUTTAB 2006 layout (Folders, Food File, Nutrient File,
// Nuttab2006Nutrients and Recipes).
class ImportFeedingGuideFrm : public NuttabImport
{
    Q_OBJECT
public:
    explicit ImportFeedingGuideFrm(QWidget* parent = nullptr);
    // Start-up makes this the window of DBClass::ImportFromImportFeedingGuide.
    static void Register();

    // The source's folders, by id and name; the database's own folders
    // (ids below 100) are never written.
    void CopyFolders();
};
