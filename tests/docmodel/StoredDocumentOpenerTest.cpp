// The food database's own work on documents through the document model: a
// food's measures and placeholder recipes for unlinked names.

#include "DocumentDatabase.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"

using namespace DocModelTest;

namespace {

// Holds one food, document 100 'Bread', with two measures and one ingredient row that names a food
// without linking it.
class StoredDocumentOpenerTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        StoredDocumentOpener::Register();
        // The callback fills the database as part of Open, so the folder, the food and its rows
        // are there before a test begins.
        Open(4, [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods')"));
            d.Execute(QStringLiteral(
                "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, DefaultMeasure, "
                "IsLiquid, ServeValue, VolumeML, VolumeG, EdiblePortion) "
                "VALUES (100, 'Bread', 10, 1, 1, 1, 'slice', 0, 60, 100, 40, 1)"));
            d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, 'slice', 30), "
                                     "(100, 'loaf', 600)"));
            // FoodID is left out and so stays Null; this makes 'Rye flour' the unlinked name the
            // second test resolves.
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (100, 1, 'Rye flour')"));
        });
    }
    void TearDown() override
    {
        DatabaseTools::DocumentOpener::Set({});
        DocumentDatabaseTest::TearDown();
    }
};

TEST_F(StoredDocumentOpenerTest, AFoodsMeasuresAreReadFromItsDocument)
{
    QStringList names;
    QVector<float> grams;
    float ml = 0, g = 0, edible = 0;
    QString defaultMeasure;
    // Starts as true, the opposite of the stored IsLiquid of 0, so the check below passes only if
    // GetMeasures writes it.
    bool liquid = true;
    db->GetMeasures(QStringLiteral("100"), names, grams, ml, g, defaultMeasure, edible, liquid);
    // Two measures are stored in DocMeasures, yet three come back: the reading adds one of its
    // own.
    ASSERT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains(QStringLiteral("slice")));
    // names and grams run in parallel, so a measure's position in one finds its weight in the
    // other.
    EXPECT_EQ(grams[names.indexOf(QStringLiteral("loaf"))], 600.0f);
    EXPECT_EQ(defaultMeasure, QStringLiteral("slice"));
    EXPECT_EQ(ml, 100.0f);
    EXPECT_EQ(g, 40.0f);
    EXPECT_FALSE(liquid);
}

TEST_F(StoredDocumentOpenerTest, UnlinkedNamesGetRecipesMadeFromTheRecipeTemplate)
{
    // No folder ID is given, only a name that no folder was inserted under here; the new recipe
    // must end up in a folder of that name.
    db->CreateFoodsForUnlinkedNames(QVariant(), QStringLiteral("Imported foods"), nullptr);
    const int32_t made = db->docid(QStringLiteral("Rye flour"));
    ASSERT_NE(made, -1);
    EXPECT_EQ(db->DocFolderId(made), db->FolderIdFromName(QStringLiteral("Imported foods")));
    // Making the recipe is half the work: the ingredient row of document 100 must now carry the
    // new document's ID as its FoodID.
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=100"), 0);
    EXPECT_EQ(rs->FValue(QStringLiteral("FoodID")).toInt(), made);
    rs->CloseRS();
}

}  // namespace
