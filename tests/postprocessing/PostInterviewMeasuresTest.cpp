// Measures and volume factors of local foods: from the recalled units, the
// "cm cubed" measure of the mapped food, the study's working database and
// the edited copy of the measure table.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"
#include "postprocessing/DBUtilsFrm.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Helpers shared by the measure tests. The queries name their columns and sort the measures by
// name, so the expected texts do not depend on the order in which a step inserts its rows.
class MeasureSteps : public FoodRowTest::FoodRowSteps {
protected:
    QStringList MeasuresOf(int32_t id)
    {
        return Rows(QStringLiteral("SELECT Measure, EPWeight, Description FROM DocMeasures WHERE Id=%1 ORDER BY Measure")
                        .arg(id));
    }
    QStringList VolumeOf(int32_t id)
    {
        return Rows(QStringLiteral("SELECT VolumeML, VolumeG, Notes FROM Documents WHERE ID=%1").arg(id));
    }
    // The household measures of the database, with "cups" a volume measure.
    void UseMeasuresWithCups(const QString& databasePath)
    {
        // The definitions are changed in a copy beside the test database, so the file in the build
        // folder, which other tests may read, stays as it is. QFile::copy does not overwrite: it
        // returns false if the target exists.
        const QString copy = QFileInfo(databasePath).absolutePath() + QStringLiteral("/nutrients.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), copy));
        // QFile::copy hands the permissions of the source on to the copy. Without this line a
        // read-only source would give a copy that the INSERT below cannot change.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto definitions = DAODBEngine::OpenDatabase(copy, false, false, false, true, true);
        // Yes/No columns of an Access database hold -1 for true, hence the -1 in isvolume and
        // Enabled.
        definitions->Execute(QStringLiteral("INSERT INTO Measures (measureid, Name, ConvFactor, isvolume, IsWeight, "
                                            "FullName, Enabled, SeqNo) VALUES (90, 'cups', 250, -1, 0, 'cups', -1, 90)"));
        // The copy is closed before its path is set, so the new row is written out by the time the
        // definitions are read from it.
        definitions->CloseDB();
        NutrientDefinitions::SetPath(copy);
    }
};

// The unit is taken from the quantity of a recall row, "1 slice" giving "slice", and looked up for
// the row's food. A volume unit marks the food with VolumeML 1 instead of adding a measure;
// another unit becomes a measure unless the food has it already.
TEST_F(MeasureSteps, RecalledUnitsGiveTheFoodsMeasuresOrAVolumeFlag)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 200, QStringLiteral("milk"));
        // Bread is mapped to food 202, whose "Slice" weighs 30. The weight is expected under the
        // unit as recalled, "slice", so the comparison ignores case.
        FoodRowTest::AddFood(d, 201, QStringLiteral("bread"), 1, QStringLiteral("202"));
        FoodRowTest::AddFood(d, 202, QStringLiteral("bread,reference"));
        FoodRowTest::AddMeasure(d, 202, QStringLiteral("Slice"), 30);
        // "202x" is not a food id. Cake must therefore not borrow the weight of food 202: its
        // slice is added without a weight and marked "Auto:Missing".
        FoodRowTest::AddFood(d, 203, QStringLiteral("cake"), 1, QStringLiteral("202x"));
        FoodRowTest::AddFood(d, 204, QStringLiteral("pie"));
        // The name "slice_" counts as the recalled "slice", so pie gets no second measure. Its
        // rows of "150 g" and "10 %" add nothing either, and the soup row belongs to data source
        // 31, not to a food of this database.
        FoodRowTest::AddMeasure(d, 204, QStringLiteral("slice_"), 80);
        const FoodRowTest::Row rows[] = {
            {100, 0, "milk", "2 cups", 200}, {100, 1, "milk", "1 cups", 200},  {100, 2, "bread", "1 slice", 201},
            {100, 3, "cake", "1 slice", 203}, {100, 4, "pie", "1 slice", 204},  {100, 5, "pie", "150 g", 204},
            {100, 6, "pie", "10 %", 204},     {100, 7, "soup", "1 bowl", 9, {}, {}, 31},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
    });
    ASSERT_NO_FATAL_FAILURE(UseMeasuresWithCups(path));
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::UpdateMeasures), QString());
    EXPECT_EQ(VolumeOf(200), QStringList{QStringLiteral("1|<null>|<null>")});
    EXPECT_TRUE(MeasuresOf(200).isEmpty());
    EXPECT_EQ(MeasuresOf(201), QStringList{QStringLiteral("slice|30|Auto:Default")});
    EXPECT_EQ(MeasuresOf(203), QStringList{QStringLiteral("slice|<null>|Auto:Missing")});
    EXPECT_EQ(MeasuresOf(204), QStringList{QStringLiteral("slice_|80|<null>")});
    EXPECT_EQ(VolumeOf(204), QStringList{QStringLiteral("<null>|<null>|<null>")});
    // The four are the slices of 201, 202, 203 and 204. The total catches a measure added to a
    // food that is not looked at above, or the same measure added twice.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures")), 4);
}

TEST_F(MeasureSteps, CmCubedOfTheMappedFoodFillsAnEmptyVolumeFactor)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        // Honey has a VolumeML of 1 but a VolumeG of 0, which counts as empty and may be filled.
        // Its note "old" is there to show that the source text replaces the note and is not
        // appended to it.
        FoodRowTest::AddFood(d, 210, QStringLiteral("honey"), 1, QStringLiteral("211"), 1, 0, QStringLiteral("old"));
        FoodRowTest::AddFood(d, 211, QStringLiteral("honey,reference"));
        // Written in capitals, so the measure must be found whatever its case.
        FoodRowTest::AddMeasure(d, 211, QStringLiteral("CM CUBED"), 0.92);
        FoodRowTest::AddFood(d, 212, QStringLiteral("jam"), 1, QStringLiteral("211"), 1, 1.03);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::PatchCmCubed), QString());
    const QStringList honey = VolumeOf(210);
    // Stops the test before first(), which must not be called on an empty list.
    ASSERT_EQ(honey.size(), 1);
    const QStringList parts = honey.first().split(QLatin1Char('|'));
    EXPECT_EQ(parts.at(0), QStringLiteral("1"));
    // The factor went through a database column and a text, so it is compared as a float within a
    // small tolerance and not as a literal text.
    EXPECT_FLOAT_EQ(parts.at(1).toFloat(), 0.92f);
    EXPECT_EQ(parts.at(2), QStringLiteral("Source:CmCubed"));
    // value(0) gives an empty text if there is no row, and its split has one part. The size check
    // below then fails cleanly before at(1) is reached.
    const QStringList jam = VolumeOf(212).value(0).split(QLatin1Char('|'));
    ASSERT_EQ(jam.size(), 3);
    EXPECT_FLOAT_EQ(jam.at(1).toFloat(), 1.03f) << "a factor of its own stays";
    EXPECT_EQ(jam.at(2), QStringLiteral("<null>"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("done.")}) << Shown().join(QLatin1Char('|')).toStdString();
}

// Step 2d in the window over a row that points at no food: the step stops,
// names the row's recall and step 2b, and its measures are rolled back.
TEST_F(MeasureSteps, ARowWithoutAFoodStopsTheMeasuresAndRollsThemBack)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "12731:628"});
        FoodRowTest::AddFood(d, 201, QStringLiteral("apple"));
        // The apple row comes first and is sound: its unit "zork" gives a measure before the next
        // row, which has no food id, stops the step. Without that first row there would be nothing
        // to roll back, and the count of 0 below would prove nothing.
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("apple"), QStringLiteral("1 zork"), 201});
        FoodRowTest::AddRow(d, {100, 1, QStringLiteral("bun"), QStringLiteral("1 bun")});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_NO_FATAL_FAILURE(SelectEntry(10, QStringLiteral("Step 2d: Create measures for FDD foods")));
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("DBP8347837"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("12731:628"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Step 2b"))) << shown.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures")), 0) << "the apple's measure went back";
    // The rollback must also end the transaction. One left open would enclose whatever is done to
    // the database next.
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
}

// "Step 5b" in the window: a step with nothing to do asks nothing, shows
// nothing and leaves the file as it was.
TEST_F(MeasureSteps, TheStepsWithNothingToDoLeaveTheDatabaseAlone)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), {});
    ASSERT_NO_FATAL_FAILURE(Open(path));
    // The whole file is compared byte for byte, so even a write that leaves the tables equal would
    // be noticed. It is read after Open, which keeps changes made by opening the database out of
    // the comparison.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // open() fails on a QFile that is already open, and the same object is used again after the
    // step.
    file.close();
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_NO_FATAL_FAILURE(SelectEntry(19, QStringLiteral("Step 5b: Import Vollarn mappings VCFs and CMs")));
    // The step is started with Return in the list here, where the other window tests click the
    // button.
    QTest::keyClick(window->List(), Qt::Key_Return);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(window->LastBackupPath().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Two more steps with nothing to do, called directly and not through the window. They must be
    // just as silent.
    for (auto step : {&PostInterviewProcessingTasks::ImportVollarnMappingRecipes,
                      &PostInterviewProcessingTasks::PrepareTestDatabase})
        EXPECT_EQ(RunStep(step), QString());
    EXPECT_EQ(messages.Count(), 0);
}

class WorkingDatabaseSteps : public MeasureSteps {
protected:
    // The open database and its working copy "dunmore/pastrel24.kvb".
    void MakeBoth(const std::function<void(MyDatabase&)>& open, const std::function<void(MyDatabase&)>& working)
    {
        // Both files are written before the first is opened. The working copy needs its own
        // folder, "dunmore" beside the study database, and mkpath must come first because
        // MakeDatabase is given that folder to write in.
        path = MakeDatabase(QStringLiteral("pastrel24-study.kvb"), open);
        const QString folder = QFileInfo(path).absolutePath() + QStringLiteral("/dunmore");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_FALSE(MakeDatabase(QStringLiteral("pastrel24.kvb"), working, folder).isEmpty());
        ASSERT_NO_FATAL_FAILURE(Open(path));
    }
};

// The food is found although its name carries more than that of the working one:
// "milk,whole,{cup}::Acme" is matched to "milk,whole" without the brace and "::" parts. Its six
// measures then each show a different outcome.
TEST_F(WorkingDatabaseSteps, MeasuresTakeTheWorkingWeightsAndDescriptions)
{
    ASSERT_NO_FATAL_FAILURE(MakeBoth(
        [](MyDatabase& d) {
            FoodRowTest::AddFood(d, 600, QStringLiteral("milk,whole,{cup}::Acme"));
            // "%" keeps its own values. Cup has no weight and takes 250 with "w-cup". Glass keeps
            // 30, as the working glass of 25 has no description. Mug has the same weight on both
            // sides and takes the new description, while bowl, also equal in weight, keeps
            // "Auto:Default". Jug loses its weight of 30, because the working one has a
            // description but no weight.
            FoodRowTest::AddMeasure(d, 600, QStringLiteral("%"), 5, QStringLiteral("a"));
            FoodRowTest::AddMeasure(d, 600, QStringLiteral("cup"), {}, QStringLiteral("a"));
            FoodRowTest::AddMeasure(d, 600, QStringLiteral("glass"), 30);
            FoodRowTest::AddMeasure(d, 600, QStringLiteral("mug"), 300, QStringLiteral("x"));
            FoodRowTest::AddMeasure(d, 600, QStringLiteral("bowl"), 400, QStringLiteral("Auto:Default"));
            FoodRowTest::AddMeasure(d, 600, QStringLiteral("jug"), 30, QStringLiteral("j"));
        },
        [](MyDatabase& d) {
            FoodRowTest::AddFood(d, 700, QStringLiteral("milk,whole"));
            FoodRowTest::AddMeasure(d, 700, QStringLiteral("%"), 9, QStringLiteral("w"));
            FoodRowTest::AddMeasure(d, 700, QStringLiteral("cup"), 250, QStringLiteral("w-cup"));
            FoodRowTest::AddMeasure(d, 700, QStringLiteral("glass"), 25);
            FoodRowTest::AddMeasure(d, 700, QStringLiteral("mug"), 300, QStringLiteral("big"));
            FoodRowTest::AddMeasure(d, 700, QStringLiteral("bowl"), 400, QStringLiteral("other"));
            FoodRowTest::AddMeasure(d, 700, QStringLiteral("jug"), {}, QStringLiteral("unknown now"));
        }));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MatchCMDataFromWorkingDatabase), QString());
    EXPECT_EQ(MeasuresOf(600), (QStringList{QStringLiteral("%|5|a"), QStringLiteral("bowl|400|Auto:Default"),
                                            QStringLiteral("cup|250|w-cup"), QStringLiteral("glass|30|<null>"),
                                            QStringLiteral("jug|<null>|unknown now"), QStringLiteral("mug|300|big")}));
}

// Milk takes the factor 1.25 and the description. Egg keeps its factor of 1, since the description
// "Flag: Whole" marks a food counted by the piece, for which 0.5 would not be a factor per volume.
// Tea has no factor of its own and stays empty, although the working database has one.
TEST_F(WorkingDatabaseSteps, VolumeFactorsTakeTheWorkingOnesUnlessCountedWhole)
{
    ASSERT_NO_FATAL_FAILURE(MakeBoth(
        [](MyDatabase& d) {
            FoodRowTest::AddFood(d, 600, QStringLiteral("milk,whole,{cup}::Acme"), 1, {}, 1, 1.0);
            FoodRowTest::AddFood(d, 601, QStringLiteral("egg"), 1, {}, 1, 1.0);
            FoodRowTest::AddFood(d, 602, QStringLiteral("tea"));
        },
        [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, VolumeML, VolumeG, Description) "
                                     "VALUES (700, 'milk,whole', 1, 1, 1, 1.25, 'measured'), "
                                     "(701, 'egg', 1, 1, 1, 0.5, 'Flag: Whole'), (702, 'tea', 1, 1, 1, 1, 'tea')"));
        }));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MatchVCFDataFromWorkingDatabase), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, VolumeML, VolumeG, Description FROM Documents WHERE ID>=600 ORDER BY ID")),
              (QStringList{QStringLiteral("600|1|1.25|measured"), QStringLiteral("601|1|1|<null>"),
                           QStringLiteral("602|<null>|<null>|<null>")}));
}

TEST_F(WorkingDatabaseSteps, WithoutTheWorkingDatabaseNothingChanges)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 600, QStringLiteral("milk"), 1, {}, 1, 1.0);
        FoodRowTest::AddMeasure(d, 600, QStringLiteral("cup"), {});
    })));
    const QString working = QFileInfo(db->Path()).absolutePath() + QStringLiteral("/dunmore/pastrel24.kvb");
    // The three steps look for the same file and must refuse with the same words. The list can be
    // looped over with auto because the member pointers have one common type.
    for (auto step : {&PostInterviewProcessingTasks::MatchCMDataFromWorkingDatabase,
                      &PostInterviewProcessingTasks::MatchVCFDataFromWorkingDatabase,
                      &PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase}) {
        // The messages of the step before have to go, or Shown() would hold more than the one
        // expected text.
        messages.Clear();
        EXPECT_EQ(RunStep(step), QString());
        EXPECT_EQ(Shown(), QStringList{QStringLiteral("The working database ") + working +
                                       QStringLiteral(" is missing: nothing was changed.")});
    }
    EXPECT_EQ(MeasuresOf(600), QStringList{QStringLiteral("cup|<null>|<null>")});
}

// The unit comes from the recalled quantities and the weight from the volume factor of the working
// food: "1 cup" and "2 cup" together give one measure "cup" of 55, and "2" has no unit and gives
// none. The flag is recognized in small letters too, and the original text is kept behind the
// "$FLAG:Whole$" mark.
TEST_F(WorkingDatabaseSteps, FoodsCountedWholeGetAMeasureOfTheirVolumeUnit)
{
    ASSERT_NO_FATAL_FAILURE(MakeBoth(
        [](MyDatabase& d) {
            StudyTest::AddRecall(d, {100, "1:1"});
            FoodRowTest::AddFood(d, 600, QStringLiteral("egg"));
            FoodRowTest::AddRow(d, {100, 0, QStringLiteral("egg,{boiled}"), QStringLiteral("1 cup"), 600});
            FoodRowTest::AddRow(d, {100, 1, QStringLiteral("egg"), QStringLiteral("2 cup"), 600});
            FoodRowTest::AddRow(d, {100, 2, QStringLiteral("egg"), QStringLiteral("2"), 600});
        },
        [](MyDatabase& d) {
            FoodRowTest::AddFood(d, 700, QStringLiteral("egg"), 1, {}, 1, 55, QStringLiteral("flag: whole"));
        }));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase), QString());
    EXPECT_EQ(MeasuresOf(600), QStringList{QStringLiteral("cup|55|$FLAG:Whole$ flag: whole")});
}

class EditedMeasureSteps : public MeasureSteps {
protected:
    // The base class sets up first, since MakeDatabase and Open belong to it. If the ASSERT fails
    // here, GoogleTest does not run the body of the test.
    void SetUp() override
    {
        MeasureSteps::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
            FoodRowTest::AddMilkWithEditedMeasures(d);
        })));
    }
};

TEST_F(EditedMeasureSteps, EditedMeasuresReplaceTheirNamesakesOnly)
{
    // Some of the edited descriptions carry a volume: glass has 312.5 for "$VOL=250mL$", which is
    // 1.25 for each mL, while pot has its "$VOL=100mL$" but stays without a weight.
    const QStringList expected{QStringLiteral("800|cup|250|edited"),
                               QStringLiteral("800|glass|312.5|$VOL=250mL$ tall"),
                               QStringLiteral("800|jug|<null>|j"),
                               QStringLiteral("800|mug|310|m"),
                               QStringLiteral("800|slice|30|<null>"),
                               QStringLiteral("801|pot|<null>|$VOL=100mL$ p")};
    const QString all = QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure");
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendDocMeasuresEditableToMeasures), QString());
    EXPECT_EQ(Rows(all), expected);
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("IMPORTANT: WILL DELETE ALL EXISTING MEASURES CONTINUE?"),
                                    QStringLiteral("done.")}));
    // The first answer was used up by the first run, so the second needs its own. Running the step
    // again must neither add the edited measures a second time nor work out a weight anew from one
    // already replaced.
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendDocMeasuresEditableToMeasures), QString());
    EXPECT_EQ(Rows(all), expected) << "twice is once";
}

TEST_F(EditedMeasureSteps, AnsweringNoChangesNothing)
{
    const QString all = QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure");
    // The rows are read before the step and compared as a whole, so this test needs no knowledge
    // of what the fixture put in. That "done." is missing from the messages shows that the step
    // ended at the question.
    const QStringList before = Rows(all);
    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendDocMeasuresEditableToMeasures), QString());
    EXPECT_EQ(Rows(all), before);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("IMPORTANT: WILL DELETE ALL EXISTING MEASURES CONTINUE?")});
}

TEST_F(MeasureSteps, TheBaseFoodPassKeepsEveryRowAndNeedsItsMappingDatabase)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 600, QStringLiteral("cake"));
        // One row belongs to a recipe and points at food 601, which has no document here; the
        // other belongs to a recall. Both kinds must survive the pass, which is why the count at
        // the end covers the whole table.
        FoodRowTest::AddRow(d, {600, 0, QStringLiteral("flour"), QStringLiteral("100g"), 601});
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("cake"), QStringLiteral("1 slice"), 600});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    // The path is only put together here. The folder is created after the first run, so that the
    // same open database meets first the missing file and then the present one.
    const QString folder = QFileInfo(path).absolutePath() + QStringLiteral("/referencedata");
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MapFDDFoodsToBaseFoods), QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The mapping database ") + folder +
                                   QStringLiteral("/RevisedMappinsWithCategoriesAndbrandNameFoods.KVB is missing: "
                                                  "nothing was changed.")});
    ASSERT_TRUE(QDir().mkpath(folder));
    // The mapping database is there but holds no foods of the test. The pass then has nothing to
    // map to, and must still end with "done." and leave both rows in place.
    ASSERT_FALSE(MakeDatabase(QStringLiteral("RevisedMappinsWithCategoriesAndbrandNameFoods.KVB"), {}, folder).isEmpty());
    messages.Clear();
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MapFDDFoodsToBaseFoods), QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("done.")});
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods")), 2);
}

}  // namespace
