// Local food documents from recall food descriptions, and the folders of
// the food description documents.

#include "FoodRowStepsFixture.h"

#include "fooddescriptions/StudySourcesFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The tests fill a database in the callback of MakeDatabase, open it and run one step with
// RunStep, whose result is an error text that is empty on success. What the user was told is read
// separately from Shown().
class LocalFoodSteps : public FoodRowTest::FoodRowSteps {
protected:
    // The name goes into the SQL text as it is, so it must not contain an apostrophe. The inner
    // join finds nothing for a document whose folder does not exist.
    QString FolderOf(const QString& name)
    {
        return Text(QStringLiteral("SELECT Folders.Name FROM Documents INNER JOIN Folders ON Documents.FolderID = "
                                   "Folders.ID WHERE Documents.Name='%1'")
                        .arg(name));
    }
};

TEST_F(LocalFoodSteps, DescriptionsAreLookedUpByTheirTextsInTurn)
{
    struct Case {
        const char* main;
        QStringList texts;
    };
    // Each description yields five texts, in the order they are tried, and a text may repeat when
    // a rewriting does not apply. "rice (boiled)" becomes "rice boiled" in third place and
    // "rice,boiled)" from the fourth on; "chips from takeaway" changes in the fifth alone. The
    // underscore of "fish_cake" turns into a space in second place, while "fish_cake,dk", which
    // already has a comma, stays the same throughout.
    const Case cases[] = {
        {"rice (boiled)",
         {"rice (boiled)", "rice (boiled)", "rice boiled", "rice,boiled)", "rice,boiled)"}},
        {"chips from takeaway",
         {"chips from takeaway", "chips from takeaway", "chips from takeaway", "chips from takeaway",
          "chips,from takeaway"}},
        {"fish_cake", {"fish_cake", "fish cake", "fish_cake", "fish_cake", "fish_cake"}},
        {"fish_cake,dk", {"fish_cake,dk", "fish_cake,dk", "fish_cake,dk", "fish_cake,dk", "fish_cake,dk"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PostInterviewProcessingTasks::LocalFoodLookupTexts(QString::fromUtf8(c.main)), c.texts) << c.main;
}

TEST_F(LocalFoodSteps, EachDescriptionBecomesOneLocalFoodInItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn_Interviews 2009.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        StudyTest::AddRecall(d, {101, "2:1"});
        FoodRowTest::AddFood(d, 50, QStringLiteral("apple"), 1);
        // Six different descriptions in seven rows: "bread,white,DK" comes twice to show that a
        // repeat makes no second document, and "apple" names the existing food 50. The rows start
        // out linked to food 77, so a link left unchanged would be noticed.
        const char* names[] = {"bread,white,DK", "bread,DK,<toasted>", "soup,other", "soup,other,<canned>",
                               "bread,dk,white", "apple", "bread,white,DK"};
        int seqNo = 0;
        for (const char* name : names)
            FoodRowTest::AddRow(d, {100, seqNo++, QString::fromUtf8(name), QStringLiteral("1 slice"), 77, {}, {}, 7});
        FoodRowTest::AddRow(d, {101, 0, QStringLiteral("apple"), QStringLiteral("1"), 50});
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions), QString());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Will set all foodid,fooddsid values to null in docfoods.")});
    // "DK" or "other" as the last term chooses the folder, and a term in angle brackets may follow
    // it. "bread,dk,white" fits neither pattern and waits in "Foods-Pending".
    EXPECT_EQ(FolderOf(QStringLiteral("bread,white,DK")), QStringLiteral("Foods-DK"));
    EXPECT_EQ(FolderOf(QStringLiteral("bread,DK,<toasted>")), QStringLiteral("Foods-DK"));
    EXPECT_EQ(FolderOf(QStringLiteral("soup,other")), QStringLiteral("Foods-Other"));
    EXPECT_EQ(FolderOf(QStringLiteral("soup,other,<canned>")), QStringLiteral("Foods-Other"));
    EXPECT_EQ(FolderOf(QStringLiteral("bread,dk,white")), QStringLiteral("Foods-Pending"));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name='apple'")), 1)
        << "a description that names a document makes none";
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name='bread,white,DK'")), 1);
    // Every row points at the document of its description, without a data source.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods INNER JOIN Documents ON DocFoods.FoodId = "
                                   "Documents.ID WHERE Documents.Name = DocFoods.FoodName AND DocFoods.FoodDSID Is Null")),
              8);
    // One "apple" row began with 77 and the other with 50; both end at the existing document.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodId FROM DocFoods WHERE FoodName='apple'")),
              (QStringList{QStringLiteral("50"), QStringLiteral("50")}));
    // A Vollarn local food has only its name, folder and three values: no rows, no measures.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods INNER JOIN Documents ON DocFoods.Id = Documents.ID "
                                   "WHERE Documents.DocType=1")),
              0);

    // A second run finds the documents by name.
    const int documents = Count(QStringLiteral("SELECT Count(*) FROM Documents"));
    messages.Clear();
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents")), documents);
}

// Data sources 31 (the matching one) and 32 (the reference foods) beside
// the database: "cake" maps to the recipe "Cake, sponge", "toast" to the
// plain food "Flour".
class LocalFoodsFromSources : public LocalFoodSteps {
protected:
    // The installed sources are reached through Server::Instance(), which outlives a single test.
    // They are forgotten here so that a later test does not find foods of 31 and 32.
    void TearDown() override
    {
        StudyTest::ForgetSources();
        LocalFoodSteps::TearDown();
    }
    static QStringList Extra(const QString& questions, const QString& recipe, const QString& group)
    {
        return StudyTest::SourceExtra(questions, recipe, group);
    }
    // The folder has to be that of the study database, and the tests here call this before Open so
    // that the sources are in place when the database is opened.
    void InstallSources(const QString& folder)
    {
        StudyTest::InstallSources(
            folder,
            {{31, 2,
              [](kvsdrv& d) {
                  KvsTestFiles::PutFood(d, 0, QStringLiteral("cake"), 5);
                  // A map target is written as source and food id: "32:7" is food 7 of source 32,
                  // put there below as "Cake, sponge". That food carries a recipe text, which is
                  // what makes "cake" a recipe.
                  d.Contents().recsV6[0].maptoid = QStringLiteral("32:7");
                  d.Contents().recsV6[0].Extra = TaggedValue::FromTexts(Extra(QStringLiteral("2"), QString(), QString()));
                  KvsTestFiles::PutFood(d, 1, QStringLiteral("toast"), 6);
                  // "32:8" leads to "Flour", which has no recipe text, so "toast" follows the
                  // other path and gets one ingredient row.
                  d.Contents().recsV6[1].maptoid = QStringLiteral("32:8");
                  d.Contents().recsV6[1].Extra =
                      TaggedValue::FromTexts(Extra(QStringLiteral("0"), QString(), QStringLiteral("Bread")));
              }},
             {32, 3, [](kvsdrv& d) {
                  KvsTestFiles::PutFood(d, 0, QStringLiteral("Cake, sponge"), 7);
                  // Carriage returns separate the lines of the recipe text and tabs the fields of
                  // an ingredient. The second line, 85.5, comes back as the YIELDVALUE of the
                  // local recipe. "Egg", "32:9", "2", "12", "beaten" becomes the row with food 9,
                  // source 32, quantity 2, retention factor 12 and note "beaten".
                  d.Contents().recsV6[0].Extra = TaggedValue::FromTexts(
                      Extra(QStringLiteral("0"),
                            QStringLiteral("1\r85.5\r0\r\tFlour\t32:8\t100 g\t\t\t\r\tEgg\t32:9\t2\t12\tbeaten\r"),
                            QStringLiteral("Bakery")));
                  KvsTestFiles::PutFood(d, 1, QStringLiteral("Flour"), 8);
                  KvsTestFiles::PutFood(d, 2, QStringLiteral("Egg"), 9);
              }}});
        // Checks the setup before a test relies on it: "cake" was put into source 31 with id 5, so
        // the lookup must give "31:5".
        ASSERT_EQ(Server::Instance().foodid2(QStringLiteral("cake"), 31), QStringLiteral("31:5"));
    }
};

TEST_F(LocalFoodsFromSources, ARecipeMapToMakesALocalRecipeAndAFoodMapToOneRow)
{
    // The path is kept before anything is opened, because the sources are installed in the folder
    // of this database.
    path = MakeDatabase(QStringLiteral("Carrow study.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        const char* names[] = {"cake", "toast", "cake,DK", "mystery"};
        int seqNo = 0;
        for (const char* name : names)
            FoodRowTest::AddRow(d, {100, seqNo++, QString::fromUtf8(name), QStringLiteral("1")});
    });
    ASSERT_NO_FATAL_FAILURE(InstallSources(QFileInfo(path).absolutePath()));
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions), QString());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
    // Four outcomes side by side: a recipe target files the food under recipes, a plain target or
    // none under pending foods, and "cake,DK" goes by its last term.
    EXPECT_EQ(FolderOf(QStringLiteral("cake")), QStringLiteral("Recipes-Pending"));
    EXPECT_EQ(FolderOf(QStringLiteral("toast")), QStringLiteral("Foods-Pending"));
    EXPECT_EQ(FolderOf(QStringLiteral("mystery")), QStringLiteral("Foods-Pending"));
    EXPECT_EQ(FolderOf(QStringLiteral("cake,DK")), QStringLiteral("Foods-DK"));
    const QString cake = Text(QStringLiteral("SELECT ID FROM Documents WHERE Name='cake'"));
    // The ingredients keep the order of the recipe text, numbered from 0. Empty fields arrive as
    // null and not as empty text, as the "Flour" row shows for note and retention factor.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SeqNo, FoodName, FoodID, FoodDSID, Qty, Note, RetentionFactorID FROM DocFoods "
                                  "WHERE Id=%1 ORDER BY SeqNo").arg(cake)),
              (QStringList{QStringLiteral("0|Flour|8|32|100 g|<null>|<null>"),
                           QStringLiteral("1|Egg|9|32|2|beaten|12")}));
    EXPECT_EQ(Text(QStringLiteral("SELECT YIELDTYPE FROM Documents WHERE ID=%1").arg(cake)), QStringLiteral("PERCENT"));
    EXPECT_EQ(Text(QStringLiteral("SELECT YIELDVALUE FROM Documents WHERE ID=%1").arg(cake)), QStringLiteral("85.5"));
    const QString toast = Text(QStringLiteral("SELECT ID FROM Documents WHERE Name='toast'"));
    // A plain food target becomes a single ingredient of 100g, marked "$auto$" in its note, which
    // tells it from rows copied out of a recipe.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SeqNo, FoodName, FoodID, FoodDSID, Qty, Note FROM DocFoods WHERE Id=%1")
                       .arg(toast)),
              QStringList{QStringLiteral("0|Flour|8|32|100g|$auto$")});
    const QString mystery = Text(QStringLiteral("SELECT ID FROM Documents WHERE Name='mystery'"));
    // A description without a target still gets its document, but no ingredient rows.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE Id=%1").arg(mystery)), 0);
    // The ids are given out during the run, so the expected links are put together from the ids
    // just read. No row may still lack its food.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodName, FoodId FROM DocFoods WHERE Id=100 ORDER BY SeqNo")),
              (QStringList{QStringLiteral("cake|") + cake, QStringLiteral("toast|") + toast,
                           QStringLiteral("cake,DK|") + Text(QStringLiteral("SELECT ID FROM Documents WHERE Name='cake,DK'")),
                           QStringLiteral("mystery|") + mystery}));
}

// A Pastrel study looks the descriptions that the matching source lacks up
// in its reference database "delvana2009.mdb" by five texts in turn.
TEST_F(LocalFoodsFromSources, APastrelStudyMapsByItsReferenceDatabase)
{
    path = MakeDatabase(QStringLiteral("pastrel24-local.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        const char* names[] = {"fish", "chips (not fried)", "salt and vinegar", "pie (meat)"};
        int seqNo = 0;
        for (const char* name : names)
            FoodRowTest::AddRow(d, {100, seqNo++, QString::fromUtf8(name), QStringLiteral("1")});
    });
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_NO_FATAL_FAILURE(InstallSources(folder));
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions), QString());
    // The first run comes before the reference database exists. The step must name the full path
    // it looked for, beside the study, and stop before it writes.
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The reference database ") + folder +
                                   QStringLiteral("/delvana2009.mdb is missing: nothing was changed.")});
    // Folder 3 is where the "Food" template lies, as the test of the missing template shows. No
    // food document outside it means that no local food was made.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE DocType=1 AND FolderID<>3")), 0);

    // The extra folder argument puts the reference database beside the study, where the step looks
    // for it. Its foods get the ids 30 to 33 and the same target "32:8", so each description that
    // is found ends with one "Flour" row.
    ASSERT_FALSE(MakeDatabase(QStringLiteral("delvana2009.mdb"), [](MyDatabase& d) {
        const char* names[] = {"fish oil", "chips,not fried", "salt & vinegar", "pie,meat"};
        int id = 30;
        for (const char* name : names)
            FoodRowTest::AddFood(d, id++, QString::fromUtf8(name), 1, QStringLiteral("32:8"));
    }, folder).isEmpty());
    messages.Clear();
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions), QString());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
    // The local foods keep the wording of the interview, not that of the reference database: "salt
    // and vinegar" is found through "salt & vinegar" and "fish" through "fish oil", yet neither of
    // those names appears.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Documents.Name, DocFoods.FoodName, DocFoods.Qty FROM Documents INNER JOIN "
                                  "DocFoods ON Documents.ID = DocFoods.Id WHERE Documents.DocType=1 ORDER BY "
                                  "Documents.Name")),
              (QStringList{QStringLiteral("chips (not fried)|Flour|100g"), QStringLiteral("fish|Flour|100g"),
                           QStringLiteral("pie (meat)|Flour|100g"), QStringLiteral("salt and vinegar|Flour|100g")}));
}

// The database refuses the document of one description: it is named once,
// its rows keep their food, and the others go on.
TEST_F(LocalFoodSteps, ADocumentThatCannotBeSavedLeavesItsRowsAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Carrow study.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        // "cursed" comes twice, to tell one message per description from one per row, and
        // "zucchini" after it shows that the work goes on past the failure.
        const char* names[] = {"apple", "cursed", "cursed", "zucchini"};
        int seqNo = 0;
        for (const char* name : names)
            FoodRowTest::AddRow(d, {100, seqNo++, QString::fromUtf8(name), QStringLiteral("1"), 77});
    })));
    // The trigger is created once the test data is in, so it acts on the step alone. RAISE(ABORT)
    // undoes the failing statement and leaves the surrounding transaction in place, so the other
    // documents can still be saved.
    db->DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse_cursed BEFORE INSERT ON Documents WHEN "
                                          "NEW.Name='cursed' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions), QString());
    EXPECT_EQ(Shown().filter(QStringLiteral("Unable to save")), QStringList{QStringLiteral("Unable to save cursed.")});
    // The left join keeps rows whose food matches no document. An inner join would drop both
    // "cursed" rows, and their state would go unseen.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DocFoods.FoodName, Documents.Name FROM DocFoods LEFT JOIN Documents ON "
                                  "DocFoods.FoodId = Documents.ID WHERE DocFoods.Id=100 ORDER BY SeqNo")),
              (QStringList{QStringLiteral("apple|apple"), QStringLiteral("cursed|<null>"),
                           QStringLiteral("cursed|<null>"), QStringLiteral("zucchini|zucchini")}));
    // The rows must hold the old 77 again and not null, although the step clears food links while
    // it works.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodId FROM DocFoods WHERE FoodName='cursed'")),
              (QStringList{QStringLiteral("77"), QStringLiteral("77")}));
}

// Without its "Food" template the study gets one made from "Recipe" under
// the id 20; with the id taken the step stops before it saves.
TEST_F(LocalFoodSteps, AMissingFoodTemplateIsMadeFromTheRecipeTemplate)
{
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "id 20 taken" : "id 20 free");
        messages.Clear();
        // Each round has its own file name, so the second does not meet the database the first one
        // left in the folder.
        const QString file = taken ? QStringLiteral("Carrow taken.kvb") : QStringLiteral("Carrow free.kvb");
        ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(file, [taken](MyDatabase& d) {
            d.Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Food'"));
            if (taken)
                FoodRowTest::AddFood(d, 20, QStringLiteral("bread"));
            StudyTest::AddRecall(d, {100, "1:1"});
            FoodRowTest::AddRow(d, {100, 0, QStringLiteral("soup"), QStringLiteral("1")});
        })));
        const QString error = RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions);
        // value(0) gives an empty string when no message was shown, so that case fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(Shown().value(0), QStringLiteral("template is missing."));
        if (taken) {
            EXPECT_TRUE(error.contains(QStringLiteral("PIPT982398"))) << error.toStdString();
            // Neither the template nor the local food may exist after the stop, so the step has to
            // fail before its first save.
            EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name IN ('Food', 'soup')")), 0);
            EXPECT_EQ(Rows(QStringLiteral("SELECT FoodId FROM DocFoods")), QStringList{QStringLiteral("<null>")});
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(Rows(QStringLiteral("SELECT ID, FolderID FROM Documents WHERE Name='Food'")),
                      QStringList{QStringLiteral("20|3")});
            EXPECT_EQ(FolderOf(QStringLiteral("soup")), QStringLiteral("Foods-Pending"));
        }
        // The database is closed and released before the next round opens another one through the
        // same member.
        db->CloseDB();
        db.reset();
    }
}

TEST_F(LocalFoodSteps, ADatabaseOfNoStudyIsLeftAlone)
{
    // The recall is of the same kind as in the tests above; what sets this database apart is its
    // name, which belongs to no study the step knows.
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Survey.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("soup"), QStringLiteral("1"), 77});
    })));
    const QString error = RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions);
    EXPECT_TRUE(error.contains(QStringLiteral("22312"))) << error.toStdString();
    // The folders for local foods must be missing too: the step has to refuse before it prepares
    // anything.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Folders WHERE Name LIKE 'Foods-*'")), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodId FROM DocFoods")), QStringList{QStringLiteral("77")});
}

TEST_F(LocalFoodSteps, AVollarnDatabaseOfAnotherNameStopsBeforeAnyLinkIsCleared)
{
    // The name is close enough to count as Vollarn but is not the "Vollarn_Interviews 2009" used
    // above, which this step accepts. The link to 77 shows whether the check comes before the
    // clearing.
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("bread"), QStringLiteral("1 slice"), 77});
    })));
    const QString error = RunStep(&PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions);
    EXPECT_TRUE(error.contains(QStringLiteral("PIP972372"))) << error.toStdString();
    EXPECT_TRUE(Shown().isEmpty()) << "no warning: nothing is cleared";
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodId FROM DocFoods")), QStringList{QStringLiteral("77")});
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name='bread'")), 0);
}

TEST_F(LocalFoodSteps, FoodDescriptionDocumentsAreFiledByTheirTerms)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        // Two source folders with different spelling of the prefix: documents in "FddFoods" have
        // to be found just like those in "FDDFoods-Std".
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, 'FddFoods')"));
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (41, 'FDDFoods-Std')"));
        // Terms are compared whole: "dk" counts at the end or in the middle, but "dkx" does not
        // and falls to "FDDFoods-Std". "plum,dk" has a fitting term but lies in folder 1, so it
        // must stay there.
        FoodRowTest::AddFood(d, 60, QStringLiteral("apple,dk"), 40);
        FoodRowTest::AddFood(d, 61, QStringLiteral("apple,dk,red"), 40);
        FoodRowTest::AddFood(d, 62, QStringLiteral("apple,other"), 40);
        FoodRowTest::AddFood(d, 63, QStringLiteral("apple,dkx"), 40);
        FoodRowTest::AddFood(d, 64, QStringLiteral("pear"), 41);
        FoodRowTest::AddFood(d, 65, QStringLiteral("plum,dk"), 1);
    })));
    // A document already in its folder is not written: the database refuses it.
    db->DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse_pear BEFORE UPDATE ON Documents WHEN OLD.ID=64 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::MoveFDDFoodsToSpecifiedFolder), QString());
    EXPECT_EQ(FolderOf(QStringLiteral("apple,dk")), QStringLiteral("FDDFoods-DK"));
    EXPECT_EQ(FolderOf(QStringLiteral("apple,dk,red")), QStringLiteral("FDDFoods-DK"));
    EXPECT_EQ(FolderOf(QStringLiteral("apple,other")), QStringLiteral("FDDFoods-Other"));
    EXPECT_EQ(FolderOf(QStringLiteral("apple,dkx")), QStringLiteral("FDDFoods-Std"));
    EXPECT_EQ(FolderOf(QStringLiteral("pear")), QStringLiteral("FDDFoods-Std"));
    EXPECT_EQ(Text(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=65")), QStringLiteral("1"))
        << "documents of other folders are not read";
    EXPECT_TRUE(Shown().isEmpty());
}

}  // namespace

namespace {

// Lists the files in the database's own folder that have the word "Backup" between spaces in their
// names, so the database itself is not counted as long as its name lacks that word.
QStringList BackupsBeside(const QString& database)
{
    return QDir(QFileInfo(database).absolutePath()).entryList({QStringLiteral("* Backup *")}, QDir::Files);
}

}  // namespace

// Step 2b run again over its own results clears and sets every row's food
// again to what it was: it changes nothing, says so and makes no backup (it
// said "210 rows changed" and copied the whole study database).
TEST_F(LocalFoodSteps, Step2bRunASecondTimeHasNothingToDoAndMakesNoBackup)
{
    path = MakeDatabase(QStringLiteral("Vollarn_Interviews 2009.kvb"), FoodRowTest::AddThreeRowRecall);
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const QString step = QStringLiteral("Step 2b: Convert interview food descriptions to local foods");
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_NO_FATAL_FAILURE(SelectEntry(7, step));
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    // The step is run through the window's button and not through RunStep, because the summary and
    // the backup path checked below are read from the window.
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    ASSERT_EQ(BackupsBeside(path).size(), 1) << "the first run changes the database and backs it up";
    // Without this check, a first run that did nothing would make the second one look right for
    // the wrong reason.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name='soup,other'")), 1);
    // The second run gets a fresh window, so its summary and backup path cannot be left over from
    // the first.
    delete window.data();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is kept for a comparison byte for byte, which also notices a change that
    // leaves the row counts as they were.
    const QByteArray before = file.readAll();
    file.close();
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_NO_FATAL_FAILURE(SelectEntry(7, step));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_TRUE(window->SummaryBox()->toPlainText().endsWith(QStringLiteral("nothing to do")))
        << window->SummaryBox()->toPlainText().toStdString();
    EXPECT_TRUE(window->LastBackupPath().isEmpty());
    EXPECT_EQ(BackupsBeside(path).size(), 1) << "no second backup";
    // The run must not mention a backup either, so the main instruction of each message is
    // searched for the word.
    for (const auto& shown : messages.Messages())
        EXPECT_FALSE(shown.mainInstruction.contains(QStringLiteral("backup"))) << shown.mainInstruction.toStdString();
    // The file was closed before the run, and opening it again starts the reading at its first
    // byte.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
