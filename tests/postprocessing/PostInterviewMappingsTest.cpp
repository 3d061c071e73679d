// The rows of a study's recipes from its reference foods and from a revised
// mappings database, the repair of rows whose data-source ids name another
// food, and the measures of a second study database.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"
#include "fooddescriptions/StudySourcesFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>

namespace {

// Data source 31, the matching one, and 32, the foods its recipes hold.
void WriteMatchingSource(kvsdrv& d)
{
    // The recipe text is made of lines ended by \r. The second line is the yield in percent, and a
    // line that starts with a tab is an ingredient: name, source and food id, quantity, retention
    // factor id, note. So "\tApple\t32:9\t2\t12\tsliced" is expected back as FoodID 9, FoodDSID
    // 32, Qty 2, RetentionFactorID 12 and Note "sliced". Apple pie has both a mapTo and a recipe,
    // which shows that the recipe wins; the foods with a mapTo alone stand for the plain mapping.
    const struct {
        const char* name;
        int32_t id;
        const char* mapTo;
        const char* recipe;
    } foods[] = {
        {"apple pie", 10, "32:11", "1\r80\r0\r\tFlour\t32:8\t100 g\t\t\t\r\tApple\t32:9\t2\t12\tsliced\r"},
        {"chicken curry", 11, "", "1\r90\r0\r\tChicken\t32:10\t200 g\t\t\t\r"},
        {"fish fried with chips", 12, "32:11", ""},
        {"fish,baked,with chips", 13, "32:11", ""},
        {"x,y:1:2", 14, "32:11", ""},
        {"Milk, cow, fluid", 5, "", ""},
        {"Cheese, cheddar", 57, "", ""},
    };
    int32_t i = 0;
    for (const auto& food : foods) {
        // The index i is the place of the record, so the mapping and the recipe set below must use
        // the same i as PutFood to land on the same food.
        KvsTestFiles::PutFood(d, i, QString::fromUtf8(food.name), food.id);
        d.Contents().recsV6[i].maptoid = QLatin1String(food.mapTo);
        d.Contents().recsV6[i].Extra =
            TaggedValue::FromTexts(StudyTest::SourceExtra(QStringLiteral("0"), QLatin1String(food.recipe), QString()));
        ++i;
    }
}

void WriteIngredientSource(kvsdrv& d)
{
    // The ids run from 8 in the order of the names: Flour 8, Apple 9, Chicken 10, Fish 11. The
    // "32:n" texts of source 31 and the expected rows rely on this order, so a new name belongs at
    // the end.
    const char* names[] = {"Flour", "Apple", "Chicken", "Fish"};
    for (int32_t i = 0; i < 4; ++i)
        KvsTestFiles::PutFood(d, i, QLatin1String(names[i]), 8 + i);
}

class MappingSteps : public FoodRowTest::FoodRowSteps {
protected:
    // This also runs after tests that installed no sources. The base class comes last, as is usual
    // for a teardown that undoes a setup in reverse.
    void TearDown() override
    {
        StudyTest::ForgetSources();
        FoodRowTest::FoodRowSteps::TearDown();
    }
    // The sources go into the folder of the test database, so path must be set before the call.
    // The 7 and the 4 match the number of foods the two writers put in; change them together.
    void InstallSources()
    {
        StudyTest::InstallSources(QFileInfo(path).absolutePath(),
                                  {{31, 7, WriteMatchingSource}, {32, 4, WriteIngredientSource}});
    }
    // Needs path as well. The folder is created on demand, and mkpath also succeeds when it is
    // already there. A test that wants the reference files to be missing simply does not call
    // this.
    QString ReferenceFolder() const
    {
        const QString folder = QFileInfo(path).absolutePath() + QStringLiteral("/referencedata");
        QDir().mkpath(folder);
        return folder;
    }
    // One text per row, the columns joined by "|" and a null written as <null>. SeqNo comes first,
    // so the expected texts also pin down the numbering of the rows.
    QStringList RowsOf(int32_t id)
    {
        return Rows(QStringLiteral("SELECT SeqNo, FoodName, FoodID, FoodDSID, Qty, Note, RetentionFactorID FROM DocFoods "
                                   "WHERE Id=%1 ORDER BY SeqNo")
                        .arg(id));
    }
    QStringList DocumentOf(int32_t id)
    {
        return Rows(QStringLiteral("SELECT CalcMethod, MapTo, YIELDVALUE, YIELDTYPE FROM Documents WHERE ID=%1").arg(id));
    }
};

// The starting state is chosen so that a change can be seen: a recipe that no step touched reads
// "1|32:1|<null>|<null>" from DocumentOf and has the single row "old row". One that took a recipe
// has CalcMethod 0, no MapTo and a yield.
void AddRecipe(MyDatabase& d, int32_t id, const QString& name)
{
    FoodRowTest::AddFood(d, id, name, 1, QStringLiteral("32:1"));
    d.Execute(QStringLiteral("UPDATE Documents SET CalcMethod=1 WHERE ID=?"), QVariantList{id});
    FoodRowTest::AddRow(d, {id, 0, QStringLiteral("old row"), QStringLiteral("1 g"), 1, {}, {}, 32});
}

// The recipes get the ids 200 to 206 in the order of their names, and each stands for one way of
// finding, or not finding, its reference food. The step is run through the utilities window, so
// the question it asks is covered too.
TEST_F(MappingSteps, APastrelStudysRecipesTakeTheIngredientsOfTheirReferenceFoods)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        const char* names[] = {"apple pie", "chicken_curry", "fish (fried) with chips", "fish (baked) with chips",
                               "mystery pie", "x,y:1:2", "dressing"};
        int32_t id = 200;
        for (const char* name : names)
            AddRecipe(d, id++, QString::fromUtf8(name));
    });
    // An ASSERT inside a helper leaves only that helper. The macro makes the test itself stop
    // here, so it does not go on with sources or a database that were not set up.
    ASSERT_NO_FATAL_FAILURE(InstallSources());
    // This reference database serves the last recipe: "dressing" has no namesake in source 31, but
    // "dressing oil" here is mapped to 32:9, which gives recipe 206 the row of Apple.
    ASSERT_FALSE(MakeDatabase(QStringLiteral("delvana2009.mdb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 30, QStringLiteral("dressing oil"), 1, QStringLiteral("32:9"));
    }, ReferenceFolder()).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // Answers are queued before the click, because the step asks while the click is still being
    // handled.
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(1, QStringLiteral("apply new ausnut mappings")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();

    // A recipe found in the source replaces the old row, and its ingredients are numbered from 0.
    // The document changes with it: 80 from the second line of the recipe text becomes YIELDVALUE
    // with the type PERCENT, and the mapping is emptied.
    EXPECT_EQ(RowsOf(200), (QStringList{QStringLiteral("0|Flour|8|32|100 g|<null>|<null>"),
                                        QStringLiteral("1|Apple|9|32|2|sliced|12")}));
    EXPECT_EQ(DocumentOf(200), QStringList{QStringLiteral("0|<null>|80|PERCENT")});
    EXPECT_EQ(RowsOf(201), QStringList{QStringLiteral("0|Chicken|10|32|200 g|<null>|<null>")});
    EXPECT_EQ(DocumentOf(201), QStringList{QStringLiteral("0|<null>|90|PERCENT")});
    // A mapping without a recipe: one row of 100 g, the document as it was.
    for (int32_t id : {202, 203}) {
        EXPECT_EQ(RowsOf(id), QStringList{QStringLiteral("0|Fish|11|32|100g|$auto$|<null>")}) << id;
        EXPECT_EQ(DocumentOf(id), QStringList{QStringLiteral("1|32:1|<null>|<null>")}) << id;
    }
    // "mystery pie" is in no source. "x,y:1:2" is in source 31 under exactly that name and with a
    // mapping, and still keeps its old row.
    for (int32_t id : {204, 205})
        EXPECT_EQ(RowsOf(id), QStringList{QStringLiteral("0|old row|1|32|1 g|<null>|<null>")}) << id;
    EXPECT_EQ(RowsOf(206), QStringList{QStringLiteral("0|Apple|9|32|100g|$auto$|<null>")});
}

// The texts are tried as alternatives, so their order matters and repeats stay in the list. The
// first is the name as given, the second drops what follows "::". Underscores turn into spaces in
// the second text alone, brackets go in the third and become commas in the fourth. Recipes 201,
// 202 and 203 of the test above match their reference foods by the second, third and fourth form.
// The last case shows that a name with a comma and no space keeps its underscore and yields four
// texts, not five.
TEST_F(MappingSteps, TheLookupTextsOfARecipe)
{
    EXPECT_EQ(PostInterviewProcessingTasks::MappingLookupTexts(QStringLiteral("fish (fried) with chips::Acme")),
              (QStringList{QStringLiteral("fish (fried) with chips::Acme"), QStringLiteral("fish (fried) with chips"),
                           QStringLiteral("fish fried with chips"), QStringLiteral("fish,fried,with chips"),
                           QStringLiteral("fish,fried,with chips")}));
    EXPECT_EQ(PostInterviewProcessingTasks::MappingLookupTexts(QStringLiteral("chicken_curry from home")),
              (QStringList{QStringLiteral("chicken_curry from home"), QStringLiteral("chicken curry from home"),
                           QStringLiteral("chicken_curry from home"), QStringLiteral("chicken_curry from home"),
                           QStringLiteral("chicken_curry,from home")}));
    EXPECT_EQ(PostInterviewProcessingTasks::MappingLookupTexts(QStringLiteral("apple_x,dk")),
              (QStringList{QStringLiteral("apple_x,dk"), QStringLiteral("apple_x,dk"), QStringLiteral("apple_x,dk"),
                           QStringLiteral("apple_x,dk")}));
}

// Apple pie would find its recipe in source 31, so the name of the database file is what holds the
// step back. The refusal is a message, while RunStep gives back an empty text; the message names
// the file without its extension.
TEST_F(MappingSteps, ADatabaseOfNoPastrelStudyKeepsItsRecipes)
{
    path = MakeDatabase(QStringLiteral("Carrow study.kvb"), [](MyDatabase& d) { AddRecipe(d, 200, QStringLiteral("apple pie")); });
    ASSERT_NO_FATAL_FAILURE(InstallSources());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase),
              QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The recipes take the mappings of the reference foods only in a "
                                                  "Pastrel study database; Carrow study is none, and nothing was changed.")});
    EXPECT_EQ(RowsOf(200), QStringList{QStringLiteral("0|old row|1|32|1 g|<null>|<null>")});
    EXPECT_EQ(DocumentOf(200), QStringList{QStringLiteral("1|32:1|<null>|<null>")});
}

// The second group of the all-steps process: the revised mappings, then the
// repair of the rows' data-source ids.
TEST_F(MappingSteps, AVollarnStudysRecipesTakeTheRevisedRowsAndTheRowsAreRepaired)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        AddRecipe(d, 200, QStringLiteral("cake"));
        AddRecipe(d, 201, QStringLiteral("soup"));
        StudyTest::AddRecall(d, {100, "1:1"});
        // Each row is one case of the repair. The first two point at the right food, one with a
        // "::" part and one in other case; the third has a wrong id but a name known to source 31;
        // the fourth has neither a known id nor a known name; the last belongs to source 40, which
        // is not installed.
        const FoodRowTest::Row rows[] = {
            {100, 0, "Milk, cow, fluid::Acme", "1 cup", 5, {}, {}, 31},
            {100, 1, "milk, cow, fluid", "1 cup", 5, {}, {}, 31},
            {100, 2, "Cheese, cheddar", "20 g", 99, {}, {}, 31},
            {100, 3, "nothing known", "20 g", 98, {}, {}, 31},
            {100, 4, "Milk, cow, fluid::X", "1 cup", 5, {}, {}, 40},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
    });
    ASSERT_FALSE(MakeDatabase(QStringLiteral("Revised-Vollarn-Mappings.KVB"), [](MyDatabase& d) {
        // The name differs from the recipe "cake" in case, and must still be matched.
        FoodRowTest::AddFood(d, 500, QStringLiteral("CAKE"));
        FoodRowTest::AddRow(d, {500, 3, QStringLiteral("Flour"), QStringLiteral("100 g"), 8, {}, QStringLiteral("sifted"), 32});
        // Water has no data-source food. It is left out of the recipe and is the one skipped row
        // that the log reports.
        FoodRowTest::AddRow(d, {500, 4, QStringLiteral("water"), QStringLiteral("50 ml")});
        // The study has no recipe "pie", so its Apple row must not turn up anywhere in DocFoods.
        FoodRowTest::AddFood(d, 501, QStringLiteral("pie"));
        FoodRowTest::AddRow(d, {501, 0, QStringLiteral("Apple"), QStringLiteral("1"), 9, {}, {}, 32});
    }, ReferenceFolder()).isEmpty());
    ASSERT_NO_FATAL_FAILURE(InstallSources());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // The answers are taken in the order the run asks. That none is pending afterwards shows that
    // the run asked for all five; had it stopped early, some would be left over.
    for (int answer : {GlobalX::MsgResult::No, GlobalX::MsgResult::Yes, GlobalX::MsgResult::Yes, GlobalX::MsgResult::No,
                       GlobalX::MsgResult::No})
        messages.Answer(answer);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(8, QStringLiteral("Step 2b1: Append Vollarn Nutrient Mappings To DocFoods From "
                                                          "Revised Mappings Database")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.PendingAnswers(), 0) << Shown().join(QLatin1Char('|')).toStdString();
    // The step tells what it does as it runs; the backup is asked for once it has shown what it changes.
    EXPECT_EQ(Shown().at(2), QStringLiteral("deleting all docfoods rows for rfoods/recipes..."));

    // The revised row keeps its own SeqNo 3 and its note; it is not renumbered from 0.
    EXPECT_EQ(RowsOf(200), QStringList{QStringLiteral("3|Flour|8|32|100 g|sifted|<null>")});
    // Soup has no revised rows, yet its old row is gone: the rows of the recipes are deleted
    // first, whether or not there is something to replace them.
    EXPECT_TRUE(RowsOf(201).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE FoodName='Apple'")), 0);
    QFile log(PostInterviewProcessingTasks::LogPath(path));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Once, though the step ran first to count what it changes.
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.count(
                  QStringLiteral(": AppendVollarnNutrientMappings: 1 revised rows without a data-source food were skipped")),
              1)
        << logged.toStdString();

    // The repair cuts "::Acme" where the rest names the food, but leaves a mere difference in case
    // alone. Cheese gets id 57 in place of 99 through its name. What cannot be matched stays as it
    // was, including its id 98, and so does the row of the source that is not there, brand part
    // and all.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodName, FoodID, FoodDSID FROM DocFoods WHERE Id=100 ORDER BY SeqNo")),
              (QStringList{QStringLiteral("Milk, cow, fluid|5|31"), QStringLiteral("milk, cow, fluid|5|31"),
                           QStringLiteral("Cheese, cheddar|57|31"), QStringLiteral("nothing known|98|31"),
                           QStringLiteral("Milk, cow, fluid::X|5|40")}));
}

// Step code 42, which no list offers, run through the window with an entry
// of that code: the revised mappings alone, without the repair.
TEST_F(MappingSteps, CodeFortyTwoRunsTheRevisedMappingsAlone)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        AddRecipe(d, 200, QStringLiteral("cake"));
        StudyTest::AddRecall(d, {100, "1:1"});
        // This is a row the repair would shorten to "Milk, cow, fluid". It serves as the marker:
        // if its name is still whole at the end, the repair did not run.
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("Milk, cow, fluid::Acme"), QStringLiteral("1 cup"), 5, {}, {}, 31});
    });
    ASSERT_FALSE(MakeDatabase(QStringLiteral("Revised-Vollarn-Mappings.KVB"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 500, QStringLiteral("cake"));
        FoodRowTest::AddRow(d, {500, 2, QStringLiteral("Flour"), QStringLiteral("100 g"), 8, {}, {}, 32});
    }, ReferenceFolder()).isEmpty());
    ASSERT_NO_FATAL_FAILURE(InstallSources());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // An item built with the list as its parent is appended to it and owned by it, so it needs no
    // delete, and its row is count() - 1. The step code travels in the item's Qt::UserRole data.
    auto* entry = new QListWidgetItem(QStringLiteral("revised mappings"), window->List());
    entry->setData(Qt::UserRole, 42);
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(window->List()->count() - 1, QStringLiteral("revised mappings")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    // This has to be an ASSERT, since the next line reads the first message and must not run on an
    // empty list.
    ASSERT_EQ(messages.Count(), 2) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Shown().at(0), QStringLiteral("deleting all docfoods rows for rfoods/recipes..."));
    EXPECT_EQ(RowsOf(200), QStringList{QStringLiteral("2|Flour|8|32|100 g|<null>|<null>")});
    EXPECT_EQ(Text(QStringLiteral("SELECT FoodName FROM DocFoods WHERE Id=100")), QStringLiteral("Milk, cow, fluid::Acme"))
        << "the repair is not part of the code";
}

// Two conditions are checked before any row is deleted: the name of the database, then the
// presence of the revised file. In both cases the recipe must still have its one row, because a
// deletion without a replacement would lose the old ingredients.
TEST_F(MappingSteps, RevisedMappingsNeedAVollarnDatabaseAndTheirFile)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) { AddRecipe(d, 200, QStringLiteral("cake")); });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase),
              QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The recipes take the revised mappings only in a Vollarn study "
                                                  "database; pastrel24-test is none, and nothing was changed.")});
    EXPECT_EQ(RowsOf(200).size(), 1);
    // The first database is closed before the fixture opens another, and the messages are cleared
    // so that Shown() holds those of the second run alone.
    db->CloseDB();

    messages.Clear();
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) { AddRecipe(d, 200, QStringLiteral("cake")); });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase),
              QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The revised mappings database ") + QFileInfo(path).absolutePath() +
                                   QStringLiteral("/referencedata/Revised-Vollarn-Mappings.KVB is missing: nothing was "
                                                  "changed.")});
    EXPECT_EQ(RowsOf(200).size(), 1);
}

// A measure takes weight and description together from the PastrelRecipes row of its food and
// measure name. The foods and measures that surround the one good match, the slice of cake, are
// each a reason to leave a measure as it is.
TEST_F(MappingSteps, MeasuresTakeTheWeightsOfTheSecondStudyDatabase)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        // The part in braces does not count for the match: "cake,{iced}" finds the document "cake"
        // of the second database.
        FoodRowTest::AddFood(d, 200, QStringLiteral("cake,{iced}"));
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("slice"), {});
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("piece"), {});
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("%"), {});
        FoodRowTest::AddFood(d, 201, QStringLiteral("pie"));
        FoodRowTest::AddMeasure(d, 201, QStringLiteral("slice"), 30, QStringLiteral("Auto:Default"));
        // A name part that ends with "]" is skipped, and so is a food the
        // second database has no document of.
        FoodRowTest::AddFood(d, 202, QStringLiteral("tart[x]"));
        FoodRowTest::AddMeasure(d, 202, QStringLiteral("slice"), {});
        FoodRowTest::AddFood(d, 203, QStringLiteral("bun"));
        FoodRowTest::AddMeasure(d, 203, QStringLiteral("slice"), {});
    });
    const QString second = QFileInfo(path).absolutePath() + QStringLiteral("/dunmore");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_FALSE(MakeDatabase(QStringLiteral("pastrel24dunmoreaccess.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 700, QStringLiteral("cake"));
        FoodRowTest::AddFood(d, 701, QStringLiteral("pie"));
        FoodRowTest::AddFood(d, 702, QStringLiteral("tart[x]"));
        d.Execute(QStringLiteral("CREATE TABLE PastrelRecipes (Id LONG, Measure TEXT(255), EPWeight SINGLE, "
                                 "Description TEXT(255), FoodNamee2 TEXT(255))"));
        // The rows that must have no effect: "piece" because its FoodNamee2 is "- cake" and not
        // the food's name, "%" although it has a weight, and the slice of pie because its weight
        // is already 30, so "Auto:Default" is not replaced by "other words".
        const char* rows[] = {"(700, 'slice', 80, 'from dunmore', 'cake')", "(700, 'piece', 50, 'x', '- cake')",
                              "(700, '%', 5, 'y', 'cake')", "(701, 'slice', 30, 'other words', 'pie')",
                              "(702, 'slice', 70, 'z', 'tart')"};
        for (const char* row : rows)
            d.Execute(QStringLiteral("INSERT INTO PastrelRecipes VALUES ") + QLatin1String(row));
    }, second).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MoveRecipesToCorrectFolders), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure")),
              (QStringList{QStringLiteral("200|%|<null>|<null>"), QStringLiteral("200|piece|<null>|<null>"),
                           QStringLiteral("200|slice|80|from dunmore"), QStringLiteral("201|slice|30|Auto:Default"),
                           QStringLiteral("202|slice|<null>|<null>"), QStringLiteral("203|slice|<null>|<null>")}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
    // The second database is closed again: it can be replaced.
    EXPECT_TRUE(QFile::remove(second + QStringLiteral("/pastrel24dunmoreaccess.kvb")));
}

}  // namespace

namespace {

// The data would otherwise match, cake with slice and a weight of 80, so the weight that stays
// null shows that the columns are checked before anything is written. The message must name both
// table and column, here Description, the one column left out of the CREATE TABLE.
TEST_F(MappingSteps, ASecondStudyTableWithoutAColumnIsNamedAndNothingChanges)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("cake"));
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("slice"), {});
    });
    const QString second = QFileInfo(path).absolutePath() + QStringLiteral("/dunmore");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_FALSE(MakeDatabase(QStringLiteral("pastrel24dunmoreaccess.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 700, QStringLiteral("cake"));
        d.Execute(QStringLiteral("CREATE TABLE PastrelRecipes (Id LONG, Measure TEXT(255), EPWeight SINGLE, "
                                 "FoodNamee2 TEXT(255))"));
        d.Execute(QStringLiteral("INSERT INTO PastrelRecipes VALUES (700, 'slice', 80, 'cake')"));
    }, second).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MoveRecipesToCorrectFolders), QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The second study database ") + second +
                                   QStringLiteral("/pastrel24dunmoreaccess.kvb has no PastrelRecipes.Description: nothing "
                                                  "was changed.")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=200")), QStringList{QStringLiteral("<null>")});
}

}  // namespace
