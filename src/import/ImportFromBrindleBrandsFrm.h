#pragma once
// Turns the table Brands of the open database (one row per branded product:
// Brand_Name, Product_Title, product_id and one column per nutrient) into
// food documents of the folder "Documents", each with its nutrient values.
// The importer reads and writes that one database.
//
// A product id that a document already has is shifted by 1,000,000,000
// until it is free, and written back into the row so that the nutrients
// follow it; a row whose id would pass the largest 32-bit number is left
// out, and so are its nutrients. The nutrient step empties the nutrient
// rows of every document first: documents of the user's that have such rows
// are counted and the user asked.
//
// ImportFromMongolianDataFrm is the same importer under another name.

#include "import/CompositionImportFrm.h"

#include <QSet>

class ImportFromBrindleBrandsFrm : public CompositionImportFrm
{
    Q_OBJECT
public:
    explicit ImportFromBrindleBrandsFrm(QWidget* parent = nullptr);
    // Start-up makes this the window of DBClass::ImportFromBrindleBrands.
    static void Register();

    // The nutrient id a column of that name holds: the first pattern of the
    // table that matches ("Energy*" 111, "Prot*" 3, ...); 0 for none.
    static int32_t NutrientOfColumn(const QString& name);

    // The steps, in the order the run takes them.
    void ImportBrandDocuments();
    void ImportBrandNutrients();

protected:
    ImportFromBrindleBrandsFrm(const QString& moduleName, const QString& caption, QWidget* parent);

    bool ReadsSource() const override { return false; }
    QString MissingInTarget() override;
    int32_t DocumentsAtRisk() override;
    QString RiskText() const override;
    QString EndMessage() const override { return QStringLiteral("Finished importing"); }

private:
    // The product ids the documents step gave documents in this run.
    QSet<int32_t> m_imported;
};

class ImportFromMongolianDataFrm : public ImportFromBrindleBrandsFrm
{
    Q_OBJECT
public:
    explicit ImportFromMongolianDataFrm(QWidget* parent = nullptr);
};
