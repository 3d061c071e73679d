// The USDA-layout import that keeps the source's food groups as folders,
// and its measures and enabled-nutrient steps outside the run.

#include "import/ImportFromImages.h"

#include "CompositionImportFixture.h"
#include "core/GlobalX.h"
#include "import/UsdaReleaseSource.h"
#include "nutrition/Nutrients.h"

namespace {

// Writes a small release in the USDA file layout, imports it into the test database and reads the
// resulting tables back with SQL. SetUp fills the release, Run parses it into a source and hands
// that to the window, and the tests look at db, at the messages shown and at completed, the steps
// the window says it finished.
class ImportFromImagesTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    // The rows are picked for their edge cases: food 02001 has nutrient 204 with an empty amount,
    // expected to be stored as NULL, and food 01001 has three measures, of which the one named g
    // is expected to write nothing. The text keys turn into numbers on import, so 01001 becomes
    // document 1001 and 0100 becomes folder 100.
    void SetUp() override
    {
        CompositionImportFixture::SetUp();
        // Two groups, four foods; the spice group 0300 has no FD_GROUP row.
        release.WriteAll(
            {{QStringLiteral("0100"), QStringLiteral("Dairy and Egg Products")},
             {QStringLiteral("0200"), QStringLiteral("Spices and Herbs")}},
            {{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")},
             {QStringLiteral("02001"), QStringLiteral("0200"), QStringLiteral("Allspice, ground")},
             {QStringLiteral("02002"), QStringLiteral("0200"), QStringLiteral("Anise seed")},
             {QStringLiteral("03001"), QStringLiteral("0300"), QStringLiteral("Baby food, apple")}},
            {{QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")},
             {QStringLiteral("02001"), QStringLiteral("204"), QString()}},
            {{QStringLiteral("01001"), QStringLiteral("#1"), QStringLiteral("#1"), QStringLiteral("cup"),
              QStringLiteral("#227")},
             {QStringLiteral("01001"), QStringLiteral("#2"), QStringLiteral("#1"), QStringLiteral("g"),
              QStringLiteral("#1")},
             {QStringLiteral("01001"), QStringLiteral("#3"), QStringLiteral("#1"), QStringLiteral("stick"),
              QStringLiteral("#113")}});
    }
    // Runs the window; then, when given, the steps outside the run.
    void Run(const std::function<void(ImportFromImages&)>& prepare = {},
             const std::function<void(ImportFromImages&)>& after = {})
    {
        QStringList problems;
        UsdaReleaseSource source(release.FoodDes(), problems);
        ImportFromImages window;
        // Acts on the window before the import starts, which is the time to arrange a cancel. Both
        // callbacks default to an empty std::function, which tests false and is skipped.
        if (prepare)
            prepare(window);
        window.Import(nullptr, *db, source.Database());
        // Copied before the after callback runs, so completed holds the steps of the run itself,
        // whatever is called on the window later.
        completed = window.CompletedSteps();
        if (after)
            after(window);
    }
    int32_t FolderOf(int32_t id) const
    {
        return Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=?"), {id}).toInt();
    }

    ImportTestSupport::AsciiRelease release;
    QStringList completed;
};

TEST_F(ImportFromImagesTest, EachFoodIsFiledInTheFolderOfItsGroup)
{
    Run();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=100")).toString(), "Dairy and Egg Products");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=200")).toString(), "Spices and Herbs");
    EXPECT_EQ(FolderOf(1001), 100);
    EXPECT_EQ(FolderOf(2001), 200);
    EXPECT_EQ(FolderOf(2002), 200);
    EXPECT_EQ(FolderOf(3001), 300) << "a group without its row gets a folder of its own";
    // With no description to name it by, the folder takes the group's code as text. The leading
    // zero stays in the name, although the ID is the number 300.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=300")).toString(), "0300");
    // The release has "Allspice, ground"; the stored name loses the blank after the comma.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=2001")).toString(), "Allspice,ground");
    EXPECT_EQ(FolderId(QStringLiteral("Foods")), -1);
    EXPECT_EQ(completed, (QStringList{QStringLiteral("Creating folders"), QStringLiteral("Importing documents"),
                                      QStringLiteral("Importing nutrient profiles")}));
    // The release numbers nutrients by USDA number, while DocNutrients holds the catalogue's own
    // IDs, so 203 and 204 must be translated before the rows can be looked up.
    const NutrientRef protein = db->Nutrients()->NutrienFromUSDANutrientNumber(203);
    const NutrientRef fat = db->Nutrients()->NutrienFromUSDANutrientNumber(204);
    EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=1001 AND Nutrient=?"), {protein->ID})
                        .toFloat(),
                    0.85f);
    // Counting rows whose Value is NULL tells an empty amount that was stored from a row that was
    // never written, which would count 0.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=2001 AND Nutrient=? AND Value IS NULL"),
                    {fat->ID}),
              1);
}

TEST_F(ImportFromImagesTest, EveryOtherDocumentsValuesGoOnlyAfterYes)
{
    // Document 7000 is not in the release, yet it has a nutrient value the import would remove.
    // That one document is what the question counts.
    db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (500, 'Mine')"));
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                               "VALUES (7000, 'My pie', 500, 2, 1)"));
    db->Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (7000, 3, 4)"));
    // The answer has to be waiting before Run, because the question is put while Import is
    // running.
    messages.Answer(GlobalX::MsgResult::Yes);
    Run();
    EXPECT_TRUE(Shown(true).contains(QStringLiteral("holds 1 document that this import would empty of its nutrient values")))
        << Shown(true).toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=7000")), 0);
    // One row for each nutrient row of the release, the empty amount of 02001 included.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients")), 2);
}

TEST_F(ImportFromImagesTest, CancelDuringTheDocumentsKeepsTheFoldersAndTouchesNoValue)
{
    Run([](ImportFromImages& w) { CancelAt(w, QStringLiteral("Importing documents"), 1); });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=200")).toString(), "Spices and Herbs");
    // The release's foods would be stored as 1001, 2001, 2002 and 3001 in folders 100 to 300, so
    // each of them would be counted here. The documents step must leave none behind when it is
    // cancelled.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID>1000 AND FolderID<>3")), 0);
    // A step that was begun and then cancelled is not listed as completed, and the nutrient step
    // after it was never reached.
    EXPECT_EQ(completed, QStringList{QStringLiteral("Creating folders")});
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ImportFromImagesTest, TheStepsOutsideTheRunReplaceMeasuresAndEnableTheSourcesNutrients)
{
    // An old row to be removed: were the measures added instead of replaced, "old" would turn up
    // in the list below.
    db->Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (1, 'old', 3)"));
    // The allergens the database declares stay enabled: no release carries them.
    QSet<int32_t> declared;
    // Gathered before the run, while the flags are still those the database came with.
    for (int16_t i = 0; i < db->Nutrients()->Count(); ++i)
        if (db->Nutrients()->items(i)->isallergen && db->Nutrients()->items(i)->IsEnabledForDB)
            declared.insert(db->Nutrients()->items(i)->ID);
    Run({}, [](ImportFromImages& w) {
        w.ReplaceMeasures();
        w.UpdateEnabledNutrients();
    });
    EXPECT_EQ(Column(QStringLiteral("SELECT Measure FROM DocMeasures ORDER BY Measure")),
              (QStringList{QStringLiteral("cup"), QStringLiteral("stick")}))
        << "under their own names; the weight measure writes nothing";
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    QSet<int32_t> enabled;
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (catalogue->items(i)->IsEnabledForDB)
            enabled.insert(catalogue->items(i)->ID);
    // The sets must match exactly: ID 0, the two nutrients the release has rows for and the
    // declared allergens. Another nutrient left enabled fails the test just as a missing one does.
    const QSet<int32_t> expected = declared + QSet<int32_t>{0, catalogue->NutrienFromUSDANutrientNumber(203)->ID,
                                                            catalogue->NutrienFromUSDANutrientNumber(204)->ID};
    EXPECT_EQ(enabled, expected);
}

}  // namespace
