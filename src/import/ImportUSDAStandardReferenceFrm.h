#pragma once
// Imports a release of the USDA National Nutrient Database for Standard
// Reference into the open food database: every food becomes a document of
// the template "Food" in the folder "Foods", whose id is the food's NDB
// number, with its nutrient values in the catalogue's units, its household
// weights as measures, and the database shows exactly the nutrients the
// release holds. A later release updates the same documents in place; the
// foods it no longer has are moved into a new folder "Deleted_Foods_" + n.
//
// The source is the release's tables FOOD_DES, NUT_DATA and Weight (an
// Access release converted, or the ASCII release read by Sr28::WriteSource).
//
// The folder "Foods" and the "Deleted_Foods_" folders are the importer's
// own. A document elsewhere that the run would move (every document of the
// user's folders when "Foods" is missing) or replace (one whose id is an
// NDB number of the release) is the user's: the run asks first and leaves
// a backup.

#include "import/CompositionImportFrm.h"

#include "nutrition/nutrient.h"

#include <QSet>

#include <optional>

class Nutrients;

class ImportUSDAStandardReferenceFrm : public CompositionImportFrm
{
    Q_OBJECT
public:
    explicit ImportUSDAStandardReferenceFrm(QWidget* parent = nullptr);

    // Start-up makes this the window of DBClass::ImportFromUSDAStandardReferenceDB.
    static void Register();

    // The steps, in the order the run takes them.
    void ImportFoodDocuments();
    void ImportNutrientProfiles();
    void ImportMeasures();
    void UpdateEnabledNutrients();

protected:
    ImportUSDAStandardReferenceFrm(const QString& moduleName, const QString& caption, QWidget* parent);

    // One row per food and measure name, with the first amount and weight.
    static const QString kWeightQuery;
    // The reason a measure row is left out when its name is a household
    // measure that is neither a volume nor a weight.
    static const QString kNeitherVolumeNorWeight;

    QStringList SourceTables() const override;
    QString MissingInTarget() override;
    int32_t DocumentsAtRisk() override;
    QString RiskText() const override;
    // Makes sure the folder "Foods" exists; when it has to be made, every
    // document of the user's folders moves into it and the emptied folders go.
    void Prepare() override;

    // A document per FOOD_DES row, added or found by its NDB number, with
    // the fields of an imported food, in the folder folderOf gives the row
    // (-1: the row is left out).
    void WriteFoodDocuments(int32_t templateId, const std::function<int32_t(MyRecordset&)>& folderOf);
    // The food's id: the text of the NDB number as a whole number; false,
    // counted as left out, when it is none.
    bool ReadFoodId(MyRecordset& source, int32_t& id);
    bool ReadFoodId(const QVariant& number, int32_t& id);
    // The catalogue entry of a USDA nutrient number; null for a number the
    // catalogue does not carry.
    static NutrientRef NutrientOfNumber(const QVariant& number, const Nutrients& catalogue);
    // The grams of one unit of the measure (EPWeight / Amt); false,
    // counted as left out, without an amount or a weight.
    bool ReadMeasureWeight(MyRecordset& source, float& weight);
    // Writes the measure row (Id, name) with the weight: the row of that
    // name is edited when the food has it, else added.
    void WriteMeasure(int32_t id, const QString& name, float weight);
    // The NDB numbers of the release's foods.
    QSet<int32_t> SourceFoodIds();

private:
    // The catalogue ids of the USDA numbers of NUT_DATA: those the values
    // step of this run met while it read every row, or else those a query
    // of the release finds.
    QSet<int32_t> NutrientsOfTheRelease();

    std::optional<QSet<int32_t>> m_numbersMet;
};
