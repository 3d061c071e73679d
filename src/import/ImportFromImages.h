#pragma once
// Imports a source laid out like the USDA Standard Reference tables
// (FD_Group, FOOD_DES, NUT_DATA) keeping its food groups as folders: one
// folder per group (its code read as a number is the folder's id), one food
// document per food in the folder of its group, and the foods' values as
// the source holds them. Unlike the USDA importer it keeps no "Foods" or
// "Deleted_Foods_" folders and replaces every nutrient value of the
// database; documents of the user's that have values are counted and the
// user asked first.
//
// A food whose group code has no FD_Group row is filed in a folder made for
// that code. The measures step and the enabled-nutrients step are carried
// outside the run, for callers that want them.

#include "import/ImportUSDAStandardReferenceFrm.h"

class ImportFromImages : public ImportUSDAStandardReferenceFrm
{
    Q_OBJECT
public:
    explicit ImportFromImages(QWidget* parent = nullptr);

    // The steps of the run, in order (CreateFoldersFromGroups first).
    void ImportFoodDocumentsByGroup();
    void ReplaceNutrientProfiles();
    // Outside the run: every measure row of the database replaced by the
    // source's, each under its own name (cut to 50 characters); a weight
    // household measure writes nothing.
    void ReplaceMeasures();

protected:
    QStringList SourceTables() const override;
    int32_t DocumentsAtRisk() override;
    QString RiskText() const override;
    void Prepare() override {}
};
