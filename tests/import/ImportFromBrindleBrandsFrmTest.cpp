// The brands-table import: the table Brands of the open database becomes
// documents of "Documents" with their nutrient values; taken product ids
// are shifted and written back, and a cancel takes both back.

#include "import/ImportFromBrindleBrandsFrm.h"

#include "CompositionImportFixture.h"

namespace {

// Checks which nutrient a column name stands for, then imports two products whose ids are already
// taken by documents. SetUp fills Brands so that Acme's id needs one shift and Bell's two. The
// first import test enters through the database object, which depends on the opener set up by
// Register; the others use Run, which can prepare the window beforehand and keeps the steps it
// completed. The results are read from Documents, DocNutrients, the product_id column and the
// messages shown.
constexpr int32_t kDocumentsFolder = 200;

struct ColumnCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* column;
    // The nutrient expected, or 0 for a column that is not imported.
    int32_t nutrient;
};

class BrandColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(BrandColumnTest, NutrientOfAColumn)
{
    EXPECT_EQ(ImportFromBrindleBrandsFrm::NutrientOfColumn(QString::fromLatin1(GetParam().column)),
              GetParam().nutrient);
}

// Case does not matter and the start of a word is enough: Prot_g and PROTEIN both give 3.
// Total_fat_saturated would fit two patterns, and the answer 4 holds only as long as total fat is
// tested first.
INSTANTIATE_TEST_SUITE_P(
    Columns, BrandColumnTest,
    ::testing::Values(ColumnCase{"EnergyInKilojoules", "Energy_kJ", 111}, ColumnCase{"ProteinByPrefix", "Prot_g", 3},
                      ColumnCase{"CaseIgnored", "PROTEIN", 3}, ColumnCase{"SodiumInMilligrams", "sodium_mg", 18},
                      ColumnCase{"TotalFatTestedBeforeSaturated", "Total_fat_saturated", 4},
                      ColumnCase{"NoPattern", "Colour", 0}, ColumnCase{"Water", "Water", 0}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

class ImportFromBrindleBrandsFrmTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    void SetUp() override
    {
        CompositionImportFixture::SetUp();
        ImportFromBrindleBrandsFrm::Register();
        db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (200, 'Documents')"));
        // The first column would read as energy if it were read.
        db->Execute(QStringLiteral("CREATE TABLE Brands (Energy_row LONG, Brand_Name TEXT(50), Product_Title "
                                   "TEXT(100), product_id LONG, Energy_kJ DOUBLE, Energy_kcal DOUBLE, Prot_g DOUBLE, "
                                   "sodium_mg DOUBLE, Colour TEXT(20))"));
        // Id 42 is taken but 1000000042 is free, so one shift is enough. The comma in the title
        // and the Null for sodium are there for the checks of the name and of empty cells.
        db->Execute(QStringLiteral("INSERT INTO Brands VALUES (9, 'Acme', 'Corn flakes, toasted', 42, 1500, 358, 3, "
                                   "Null, 'gold')"));
        // Id 43 is taken and so is 1000000043, so this product ends at 2000000043, still below the
        // 32-bit limit of 2147483647.
        db->Execute(QStringLiteral("INSERT INTO Brands VALUES (9, 'Bell', 'Oats', 43, 1600, 380, 11, 5, 'beige')"));
        // Document 42 is taken, and so are 43 and 1000000043.
        for (const int32_t id : {42, 43, 1000000043})
            db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                             "VALUES (?, 'Taken', 200, 1, 1)"),
                              QVariantList{id});
    }
    void TearDown() override
    {
        // The opener belongs to no fixture object, so it would stay set for later tests if it were
        // not emptied here.
        DatabaseTools::BrindleBrandsImporterOpener::Set({});
        CompositionImportFixture::TearDown();
    }
    void Run(const std::function<void(CompositionImportFrm&)>& prepare = {})
    {
        // The window lives only as long as this call, so its completed steps are copied out before
        // it goes. Preparation has to come before Import, which has finished its work when it
        // returns.
        ImportFromMongolianDataFrm window;
        if (prepare)
            prepare(window);
        window.Import(nullptr, *db, nullptr);
        completed = window.CompletedSteps();
    }
    QVariant Value(int32_t id, int32_t nutrient) const
    {
        return Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?"), {id, nutrient});
    }

    QStringList completed;
};

TEST_F(ImportFromBrindleBrandsFrmTest, EachProductBecomesADocumentWithItsNutrients)
{
    db->ImportFromBrindleBrands(nullptr);
    const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=1000000042"), 4);
    ASSERT_FALSE(rs->IsEOF());
    // The name is the brand and the title in capitals, joined by a comma, and the blank after the
    // title's own comma is dropped.
    EXPECT_EQ(rs->FValue(QStringLiteral("Name")).toString(), "ACME,CORN FLAKES,TOASTED");
    EXPECT_EQ(rs->FValue(QStringLiteral("FolderID")).toInt(), kDocumentsFolder);
    EXPECT_EQ(rs->FValue(QStringLiteral("CalcMethod")).toInt(), 3);
    EXPECT_EQ(rs->FValue(QStringLiteral("Icon")).toInt(), 2);
    rs->CloseRS();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=42")).toString(), "Taken");
    // The shifted id is written back to the brands table, so that product and document still
    // match.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT product_id FROM Brands WHERE Brand_Name='Acme'")).toInt(), 1000000042);
    EXPECT_FLOAT_EQ(Value(1000000042, 111).toFloat(), 1500.0f);
    EXPECT_FLOAT_EQ(Value(1000000042, 3).toFloat(), 3.0f);
    // The count proves that there is a row for sodium, so the Null read next is a stored one and
    // not a missing row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=1000000042 AND Nutrient=18")), 1);
    EXPECT_TRUE(Value(1000000042, 18).isNull()) << "an empty cell is stored as Null";
    // The three rows are nutrients 111, 3 and 18. Both energy columns stand for energy, and the
    // first one in kilojoules is used.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=1000000042")), 3)
        << "neither the first column nor Colour nor the second energy column is read";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT product_id FROM Brands WHERE Brand_Name='Bell'")).toInt(), 2000000043)
        << "a shifted id that is taken too is shifted again";
    EXPECT_FLOAT_EQ(Value(2000000043, 18).toFloat(), 5.0f);
    const QString shown = Shown();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Finished importing. The column \"Energy_kcal\""))) << shown.toStdString();
}

TEST_F(ImportFromBrindleBrandsFrmTest, AnIdThatCannotBeShiftedIsLeftOutWithItsNutrients)
{
    // 1500000000 plus 1000000000 is 2500000000, more than a 32-bit id can hold, so this product
    // has nowhere to go.
    db->Execute(QStringLiteral("INSERT INTO Brands VALUES (9, 'Cray', 'Big', 1500000000, 1, 1, 1, 1, Null)"));
    db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (1500000000, 'Big one', 200, 1, 1)"));
    Run();
    // Without this check the nutrients could land on the document that already holds the id.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=1500000000")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=1500000000")).toString(), "Big one");
    EXPECT_TRUE(Shown().contains(
        QStringLiteral("Products whose id is taken and cannot be shifted past 2,147,483,647: 1 left out.")))
        << Shown().toStdString();
}

TEST_F(ImportFromBrindleBrandsFrmTest, CancelDuringTheDocumentsTakesBackTheDocumentsAndTheIdWriteBacks)
{
    Run([](CompositionImportFrm& w) { CancelAt(w, QStringLiteral("Importing documents"), 1); });
    // The one document counted is 1000000043, which SetUp added; Acme's 1000000042 must be gone
    // again.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID>=1000000042")), 1)
        << "only the document that was there";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT product_id FROM Brands WHERE Brand_Name='Acme'")).toInt(), 42);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ImportFromBrindleBrandsFrmTest, ADatabaseWithoutTheDocumentsFolderIsRefused)
{
    // The folder keeps its id 200 and loses only its name, which shows that the import looks it up
    // by name.
    db->Execute(QStringLiteral("UPDATE Folders SET Name='Papers' WHERE ID=200"));
    Run();
    EXPECT_EQ(Shown(), "The database has no folder named \"Documents\", which receives the brands' documents. "
                       "Nothing was imported.");
    // The three are the documents that SetUp added as Taken.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID<>3")), 3);
}

}  // namespace
