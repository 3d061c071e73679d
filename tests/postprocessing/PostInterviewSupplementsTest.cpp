// Supplements and medicines: their folders, their zero weights and the
// volume flags of foods whose measures were made from a volume.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"

#include <QTest>

namespace {

// Builds a small database for a test, runs post-interview steps on it and compares the tables,
// read back by SQL as text, with the expected rows. The lambda given to MakeDatabase puts in the
// foods, measures and folders; Open has to succeed before a step or a query can work on them. Most
// tests hand a step to RunStep and expect an empty string back, while the last one goes through
// the utilities window, with its answers queued before the click. The folder lookups here are
// shared by more than one test.
class SupplementSteps : public FoodRowTest::FoodRowSteps {
protected:
    // The inner join yields no row for a document whose FolderID matches no folder, so a match
    // shows both that the link is valid and that it leads to the named folder.
    QString FolderOf(int32_t id)
    {
        return Text(QStringLiteral("SELECT Folders.Name FROM Documents INNER JOIN Folders ON Documents.FolderID = "
                                   "Folders.ID WHERE Documents.ID=%1")
                        .arg(id));
    }
    // Returns the number rather than mere existence, so that a folder made twice under one name
    // shows up as 2.
    int FolderCount(const QString& name)
    {
        return Count(QStringLiteral("SELECT Count(*) FROM Folders WHERE Name='%1'").arg(name));
    }
};

struct FolderCase {
    const char* name;
    const char* folder;  // "" keeps the folder "Database"
};

// The parameter is a whole list, not one case: the names share one database and the step sees them
// together in a single run.
class SupplementFolders : public SupplementSteps, public ::testing::WithParamInterface<std::vector<FolderCase>> {};

TEST_P(SupplementFolders, KeywordsInTheNameChooseTheFolderAndAMedicineWins)
{
    const std::vector<FolderCase> cases = GetParam();
    // The wrapper ends the test if Open fails fatally. A fatal assertion inside a helper only
    // leaves that helper, so without it the step would run with no usable database.
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [&cases](MyDatabase& d) {
        int32_t id = 200;
        for (const FolderCase& c : cases)
            FoodRowTest::AddFood(d, id++, QString::fromUtf8(c.name), -1);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::FixFolderForSupplementsAndMedicines), QString());
    // Counts from 200 again in the order of insertion, so each case meets its own document:
    // "aspirin", third in the list, is document 202.
    int32_t id = 200;
    for (const FolderCase& c : cases) {
        // Tests the first character, not the pointer: "" starts with the terminating zero and so
        // selects "Database", the folder expected for foods added with -1 that the step leaves
        // alone.
        const QString expected = *c.folder ? QString::fromUtf8(c.folder) : QStringLiteral("Database");
        EXPECT_EQ(FolderOf(id++), expected) << c.name;
    }
    // A second run makes no second folder.
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::FixFolderForSupplementsAndMedicines), QString());
    EXPECT_EQ(FolderCount(QStringLiteral("Supplements")), 1);
    EXPECT_EQ(FolderCount(QStringLiteral("Medicines")), 1);
    // The total also catches a stray folder under another name: Supplements and Medicines make two
    // of the five, the other three are the rest of the database.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Folders")), 5);
}

// "Vitamin C with aspirin" fits both kinds and must end in Medicines. The cereal shows that a
// keyword before a hyphen counts and that the name alone decides. "Ironbark honey" stays put
// although its first four letters spell a mineral.
INSTANTIATE_TEST_SUITE_P(Names, SupplementFolders,
                         ::testing::Values(std::vector<FolderCase>{{"Multivitamin tablet", "Supplements"},
                                                                   {"Fish oil capsule", "Supplements"},
                                                                   {"aspirin", "Medicines"},
                                                                   {"Vitamin C with aspirin", "Medicines"},
                                                                   {"Magnesium-enriched cereal", "Supplements"},
                                                                   {"Ironbark honey", ""},
                                                                   {"bread,white", ""}}));

TEST_F(SupplementSteps, AVolumeMeasureFlagsAFoodWithoutAVolume)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("milk"));
        // The volume stands only in the description. The weight of 258 must not find its way into
        // the factor, which is why VolumeG is expected to stay Null below.
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("cup"), 258, QStringLiteral("$VOL=250mL$ cup"));
        // Already has a factor of 100 mL to 104 g, which the marked measure must not overwrite
        // with the flag.
        FoodRowTest::AddFood(d, 201, QStringLiteral("juice"), 1, {}, 100, 104);
        FoodRowTest::AddMeasure(d, 201, QStringLiteral("cup"), 260, QStringLiteral("$VOL=250mL$ cup"));
        FoodRowTest::AddFood(d, 202, QStringLiteral("bread"));
        FoodRowTest::AddMeasure(d, 202, QStringLiteral("slice"), 30, QStringLiteral("slice"));
        // A marked measure of no document flags nothing.
        FoodRowTest::AddMeasure(d, 999, QStringLiteral("cup"), 250, QStringLiteral("$VOL=250mL$ cup"));
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AddVCFFlagsWhereDocMeasuresNoteSpecifiesVolume), QString());
    // The flag is VolumeML 1 with VolumeG Null, not the 250 from the description. Document 202
    // stays Null in both columns because its measure has no volume mark.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, VolumeML, VolumeG FROM Documents WHERE ID>=200 ORDER BY ID")),
              (QStringList{QStringLiteral("200|1|<null>"), QStringLiteral("201|100|104"),
                           QStringLiteral("202|<null>|<null>")}));
    // Guards against a step that inserts a document for the orphan measure instead of only
    // updating those that exist.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE ID=999")), 0);
}

TEST_F(SupplementSteps, TheFoldersAreMadeAndTheOtherStepsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 200, QStringLiteral("milk"), -1);
        FoodRowTest::AddRow(d, {100, 0, "milk", "1 cup", 200});
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::ExtractSupplementsAndMedicines), QString());
    for (const char* folder : {"Supplements", "Medicines", "Vitamins"})
        EXPECT_EQ(FolderCount(QLatin1String(folder)), 1) << folder;
    // This step makes the folders but files nothing; the filing is done by
    // FixFolderForSupplementsAndMedicines.
    EXPECT_EQ(FolderOf(200), QStringLiteral("Database"));
    // Both snapshots are taken after the first run, so the new folders are not mistaken for a
    // change made by the steps in the loop.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM Documents ORDER BY ID"));
    const QStringList measures = Rows(QStringLiteral("SELECT * FROM DocMeasures"));
    // The extracting step is run a second time here on purpose: the total of 6 folders below holds
    // only if it finds its three folders and adds none.
    for (const auto step : {&PostInterviewProcessingTasks::AddVCFFlagsWhereRefMeasureIsVolume,
                            &PostInterviewProcessingTasks::PatchAddedFatFoods,
                            &PostInterviewProcessingTasks::ApplyFixForMeasurePortionsForRecipes,
                            &PostInterviewProcessingTasks::ExtractSupplementsAndMedicines})
        EXPECT_EQ(RunStep(step), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Documents ORDER BY ID")), before);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocMeasures")), measures);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Folders")), 6);
}

TEST_F(SupplementSteps, SupplementsAndMedicinesWeighNothingOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        // The folders are inserted with fixed IDs so that the foods below can be placed in them by
        // number, without running the filing step first.
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (60, 'Supplements')"));
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (61, 'Medicines')"));
        // Has VolumeML 1 and no VolumeG, the flagged state; the step is expected to complete it
        // with 0 grams.
        FoodRowTest::AddFood(d, 200, QStringLiteral("vitamin c"), 60, {}, 1);
        // A CalcMethod other than Null shows that the step replaces an existing value, and the
        // description is there to be copied to the measure.
        d.Execute(QStringLiteral("UPDATE Documents SET Description='chewable', CalcMethod=0 WHERE ID=200"));
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("tablet"), 5);
        // A weight that is 0 beforehand must keep its own description, and the unknown weight of
        // the next measure must stay Null rather than become 0.
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("capsule"), 0, QStringLiteral("kept"));
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("spoon"), {}, QStringLiteral("unknown"));
        FoodRowTest::AddFood(d, 201, QStringLiteral("fish oil"), 60);
        // A complete factor of 10 mL to 12 g stays as it is; only CalcMethod and the measure
        // change.
        FoodRowTest::AddFood(d, 202, QStringLiteral("aspirin"), 61, {}, 10, 12);
        FoodRowTest::AddMeasure(d, 202, QStringLiteral("tablet"), 0.3);
        // The control: flagged and weighed like the others, but in folder 1, so nothing about it
        // may change.
        FoodRowTest::AddFood(d, 203, QStringLiteral("bread"), 1, {}, 1);
        FoodRowTest::AddMeasure(d, 203, QStringLiteral("slice"), 30);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::SetSupplementAndMedicineTo0), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, CalcMethod, VolumeML, VolumeG FROM Documents WHERE ID>=200 ORDER BY ID")),
              (QStringList{QStringLiteral("200|2|1|0"), QStringLiteral("201|2|<null>|<null>"),
                           QStringLiteral("202|2|10|12"), QStringLiteral("203|<null>|1|<null>")}));
    // The tablet of 200 goes from 5 to 0 and gets the mark, a space and the document's "chewable".
    // Document 202 has no description, so its mark stands without a trailing space.
    const QStringList measures{QStringLiteral("200|capsule|0|kept"), QStringLiteral("200|spoon|<null>|unknown"),
                               QStringLiteral("200|tablet|0|$AUTO0$ chewable"), QStringLiteral("202|tablet|0|$AUTO0$"),
                               QStringLiteral("203|slice|30|<null>")};
    const QString sql = QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure");
    EXPECT_EQ(Rows(sql), measures);
    // A second run finds every weight at 0 already.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Description='changed' WHERE ID=200"));
    // The document's description was changed just before, so a tablet marked anew would read
    // "$AUTO0$ changed" and break the comparison.
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::SetSupplementAndMedicineTo0), QString());
    EXPECT_EQ(Rows(sql), measures);
}

// The last group of the all-steps process files the supplements and sets
// them to zero, through the window.
TEST_F(SupplementSteps, TheLastGroupOfAllStepsFilesAndZeroesTheSupplements)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        // Starts in folder 1, not in Supplements, so it can be zeroed only if the filing comes
        // first.
        FoodRowTest::AddFood(d, 200, QStringLiteral("Fish oil capsule"), 1, {}, 1);
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("capsule"), 1.5);
        FoodRowTest::AddFood(d, 201, QStringLiteral("bread"), 1, {}, 1);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // The answers are used in this order and must be queued before the click, because the click
    // runs the whole process before it returns.
    for (int answer : {GlobalX::MsgResult::No, GlobalX::MsgResult::No, GlobalX::MsgResult::No,
                       GlobalX::MsgResult::Yes, GlobalX::MsgResult::Yes})
        messages.Answer(answer);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(0, QStringLiteral("Step --: Process VollarnInterviews Rollup (all steps)")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    // Nothing pending and five messages shown means one answer for each message: no question was
    // skipped and no extra message appeared.
    EXPECT_EQ(messages.PendingAnswers(), 0) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Shown().size(), 5) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FolderOf(200), QStringLiteral("Supplements"));
    // The 2 and the 0 grams prove the order of the steps, since a food outside the two folders,
    // like the bread, keeps its Nulls.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, CalcMethod, VolumeML, VolumeG FROM Documents WHERE ID>=200 ORDER BY ID")),
              (QStringList{QStringLiteral("200|2|1|0"), QStringLiteral("201|<null>|1|<null>")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT EPWeight, Description FROM DocMeasures WHERE Id=200")),
              QStringList{QStringLiteral("0|$AUTO0$")});
    EXPECT_FALSE(window->LastBackupPath().isEmpty());
}

}  // namespace
