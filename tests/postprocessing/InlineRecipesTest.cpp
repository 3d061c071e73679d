// Inline recipes of recalls made into recipe documents: the marked heads
// through the utilities window, the heads by gaps, and the added-fat recipes.

#include "FoodRowStepsFixture.h"
#include "fooddescriptions/StudySourcesFixture.h"

#include "core/GlobalX.h"
#include "postprocessing/InlineRecipesManager.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

// One recall row with its day, meal, quick code and marker.
struct InlineRow {
    // Id of the recall document the row belongs to. It has to exist as a recall, because
    // AddInlineRow adds only the row.
    int32_t doc;
    int32_t seqNo;
    const char* foodName;
    const char* quickCode;  // nullptr for Null
    // The value is written to Qty as text. In a marked head it also decides whether the recipe
    // gets a measure of its own: "1 blob" gives one, "1 cup" and "2 %" give none.
    const char* qty = "1";
    const char* meal = "lunch";
    // True writes the text "MAKERR" to Reserved6, false leaves that column Null. Only the
    // conversions of marked heads depend on it; the tests of the other conversions leave it false.
    bool marked = false;
    // The default 900 is the id of no document or source food these tests add, so a conversion
    // that still finds its food must have found it by another column, such as the name.
    QVariant foodId = 900;
};

// Inserts one row with Day fixed at '1', so rows of one recall can be set apart only by their
// meal. Note is always Null here; a test that needs a note updates the row afterwards.
void AddInlineRow(MyDatabase& d, const InlineRow& r)
{
    // Ten columns but nine placeholders: Day is a literal between Reserved5 and Meal. The list of
    // values must keep this order when a column is added.
    d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodId, Reserved5, Day, Meal, Reserved6, "
                             "Note) VALUES (?, ?, ?, ?, ?, ?, '1', ?, ?, ?)"),
              {r.doc, r.seqNo, QString::fromUtf8(r.foodName), QString::fromUtf8(r.qty), r.foodId,
               r.quickCode ? QVariant(QString::fromUtf8(r.quickCode)) : QVariant(), QString::fromUtf8(r.meal),
               r.marked ? QVariant(QStringLiteral("MAKERR")) : QVariant(), QVariant()});
}

// A data source of foods with their probing questions, ids from 10 on.
std::function<void(kvsdrv&)> QuestionSource(std::vector<std::pair<const char*, const char*>> foods)
{
    // The foods are captured by value because the returned function runs later, when the parameter
    // is gone.
    return [foods](kvsdrv& d) {
        // One counter gives both the record's place and its id: the first food is record 0 with id
        // 10, the third is record 2 with id 12. Tests that name a food by id depend on the order
        // of the list.
        int32_t i = 0;
        for (const auto& [name, questions] : foods) {
            KvsTestFiles::PutFood(d, i, QString::fromUtf8(name), 10 + i);
            // The record must have been put before its Extra can be set, since it is addressed by
            // the same index. The questions are a number written as text, a sum of bits: "2" is
            // R1, "1" is F and "3" is both.
            d.Contents().recsV6[i].Extra =
                TaggedValue::FromTexts(StudyTest::SourceExtra(QLatin1String(questions), QString(), QString()));
            ++i;
        }
    };
}

class InlineRecipes : public FoodRowTest::FoodRowSteps {
protected:
    // Drops the sources a test installed, then lets the fixture delete the window, close down the
    // database and reset the document opener. It runs for tests without sources too.
    void TearDown() override
    {
        StudyTest::ForgetSources();
        FoodRowTest::FoodRowSteps::TearDown();
    }
    // Gives 0 when no document has the name, so callers assert that the id is above 0 before they
    // use it in further queries. The name is pasted between single quotes and must not contain
    // one.
    int32_t DocId(const QString& name)
    {
        return Text(QStringLiteral("SELECT ID FROM Documents WHERE Name='%1'").arg(name)).toInt();
    }
    // Finds the folder's name through an inner join, so a document whose FolderID matches no
    // folder yields no row at all.
    QString FolderOfDoc(const QString& name)
    {
        return Text(QStringLiteral("SELECT Folders.Name FROM Documents INNER JOIN Folders ON Documents.FolderID = "
                                   "Folders.ID WHERE Documents.Name='%1'")
                        .arg(name));
    }
    // Reads a recall and a recipe alike, since both keep their rows in DocFoods under the
    // document's id. Each line has the form "SeqNo|name|quick code|day|meal".
    QStringList RowsOf(int32_t id)
    {
        return Rows(QStringLiteral("SELECT SeqNo, FoodName, Reserved5, Day, Meal FROM DocFoods WHERE Id=%1 ORDER BY SeqNo")
                        .arg(id));
    }
    // The button is looked up by its object name, not its caption. The assertion leaves only this
    // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Click(const char* button)
    {
        auto* found = window->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_TRUE(found) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
};

TEST_F(InlineRecipes, MarkedHeadsOfTheirQuestionGroupBecomeRecipesThroughTheWindow)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "77:5:1"});
        // The marked cake is the head, and flour and sugar, whose codes start with a dash, are its
        // ingredients. Tea has a Null code and apple a code without a dash, so both must stay in
        // the recall.
        const InlineRow rows[] = {
            {100, 0, "cake", "CK", "1 blob", "lunch", true}, {100, 1, "flour", "- fl"}, {100, 2, "sugar", "- su"},
            {100, 3, "tea", nullptr},                      {100, 4, "apple", "AP"},
        };
        for (const auto& row : rows)
            AddInlineRow(d, row);
        // Brand bit 512 with R1: converted; F with R1: by no call.
        StudyTest::AddRecall(d, {101, "77:6:1"});
        // The source gives scone 514, which is 512 + 2, so the R1 bit is set beside the brand bit
        // and the head still counts as R1.
        AddInlineRow(d, {101, 0, "scone", "SC", "1 cup", "lunch", true});
        AddInlineRow(d, {101, 1, "cream", "- cr"});
        StudyTest::AddRecall(d, {102, "77:7:1"});
        // The source gives pie 3, which is 1 + 2, so both F and R1 are set. Recall 102 must come
        // out unchanged although its head is marked.
        AddInlineRow(d, {102, 0, "pie", "PI", "1 blob", "lunch", true});
        AddInlineRow(d, {102, 1, "pastry", "- pa"});
        // A taken name is numbered.
        FoodRowTest::AddFood(d, 300, QStringLiteral("cake,[R:1:2]"));
        // Both recalls carry the same interview id and the same head, so they ask for the same
        // recipe name, which document 300 already holds. The numbers must then go up from one
        // recall to the next.
        for (int32_t doc : {103, 104}) {
            StudyTest::AddRecall(d, {doc, "R:1:2"});
            AddInlineRow(d, {doc, 0, "cake", "CK", "2 %", "lunch", true});
            AddInlineRow(d, {doc, 1, "egg", "- eg"});
        }
    });
    // The sources are put in the database's folder, so path must be set first, and they are
    // installed before the database is opened. The rows hold food id 900 while these foods have 10
    // to 12, so no id links them.
    ASSERT_NO_FATAL_FAILURE(StudyTest::InstallSources(
        QFileInfo(path).absolutePath(), {{31, 3, QuestionSource({{"cake", "2"}, {"scone", "514"}, {"pie", "3"}})}}));
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // The answer is set before the click, because the click runs the whole step and any message it
    // shows needs its answer by then.
    messages.Answer(GlobalX::MsgResult::Yes);
    // The step is picked by its position, and the caption is checked too, so a reordered list
    // fails here instead of running another step.
    ASSERT_NO_FATAL_FAILURE(SelectEntry(20, QStringLiteral("Step 6: Convert 'R1' inline recipes to standard recipes")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();

    // A recipe is named after its head and the interview: "cake" of "77:5:1" becomes
    // "cake,[77:5:1]".
    const int32_t cake = DocId(QStringLiteral("cake,[77:5:1]"));
    ASSERT_GT(cake, 0);
    EXPECT_EQ(FolderOfDoc(QStringLiteral("cake,[77:5:1]")), QStringLiteral("Recipes-R1"));
    // Ingredients arrive with SeqNo one higher, 1 and 2 becoming 2 and 3. Their codes lose the
    // dash, "- fl" becoming "fl", and day and meal are cleared.
    EXPECT_EQ(RowsOf(cake), (QStringList{QStringLiteral("2|flour|fl|<null>|<null>"),
                                         QStringLiteral("3|sugar|su|<null>|<null>")}));
    // The head keeps its SeqNo, code, day and meal and changes only its name. The rows left behind
    // are not renumbered, so 1 and 2 stay a gap.
    EXPECT_EQ(RowsOf(100), (QStringList{QStringLiteral("0|cake,[77:5:1]|CK|1|lunch"), QStringLiteral("3|tea|<null>|1|lunch"),
                                        QStringLiteral("4|apple|AP|1|lunch")}));
    // The head now points at the recipe document instead of food 900, with no data source.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodId, FoodDSID FROM DocFoods WHERE Id=100 AND SeqNo=0")),
              QStringList{QString::number(cake) + QStringLiteral("|<null>")});
    // The unit of "1 blob" is not a known measure, so the recipe gets a measure of that name with
    // weight 1, which lets the head's quantity be resolved.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Measure, EPWeight FROM DocMeasures WHERE Id=%1").arg(cake)),
              QStringList{QStringLiteral("blob|1")});

    const int32_t scone = DocId(QStringLiteral("scone,[77:6:1]"));
    ASSERT_GT(scone, 0);
    EXPECT_EQ(RowsOf(scone), QStringList{QStringLiteral("2|cream|cr|<null>|<null>")});
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures WHERE Id=%1").arg(scone)), 0) << "cup is a measure";
    // The ingredient still has its dash and its place, which shows that the pie was left alone as
    // a whole and not only its head.
    EXPECT_EQ(RowsOf(102), (QStringList{QStringLiteral("0|pie|PI|1|lunch"), QStringLiteral("1|pastry|- pa|1|lunch")}));

    // The plain name is taken, so the first recall gets "-1". By the time the second is converted
    // "-1" is taken too, and it gets "-2".
    EXPECT_EQ(RowsOf(103).first(), QStringLiteral("0|cake,[R:1:2]-1|CK|1|lunch"));
    EXPECT_EQ(RowsOf(104).first(), QStringLiteral("0|cake,[R:1:2]-2|CK|1|lunch"));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures WHERE Id=%1").arg(DocId(QStringLiteral("cake,[R:1:2]-1")))),
              0)
        << "a % quantity makes no measure";
}

// No sources are installed here, so the heads have no questions to go by, and what decides is the
// head together with its ingredients.
TEST_F(InlineRecipes, WithoutAQuestionGroupAnAddedFatIsNoRecipe)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "5:1:1"});
        // Three meals make three separate groups. Bread and potato are both followed by the same
        // butter, so a different outcome comes from the head. Soup is marked, but its code "  - x"
        // reads as an ingredient's, so it cannot be a head.
        const InlineRow rows[] = {
            {100, 0, "bread,white", "BW", "2 slice", "lunch", true}, {100, 1, "butter,salted", "- bu"},
            {100, 2, "potato", "PO", "1", "dinner", true},          {100, 3, "butter,salted", "- bu", "1", "dinner"},
            {100, 4, "soup", "  - x", "1", "supper", true},         {100, 5, "salt", "- sa", "1", "supper"},
        };
        for (const auto& row : rows)
            AddInlineRow(d, row);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(0, QStringLiteral("Import new approved Pastrel24 interviews rollup")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();
    const int32_t bread = DocId(QStringLiteral("bread,white,[5:1:1]"));
    ASSERT_GT(bread, 0);
    EXPECT_EQ(FolderOfDoc(QStringLiteral("bread,white,[5:1:1]")), QStringLiteral("Recipes-StirFry"));
    // The butter moves as in the other conversion: SeqNo 1 becomes 2, and "- bu" becomes "bu".
    EXPECT_EQ(RowsOf(bread), QStringList{QStringLiteral("2|butter,salted|bu|<null>|<null>")});
    // Only the bread group changes. Potato keeps its butter as a row of the recall, and soup and
    // salt stay with their codes untouched.
    EXPECT_EQ(RowsOf(100), (QStringList{QStringLiteral("0|bread,white,[5:1:1]|BW|1|lunch"),
                                        QStringLiteral("2|potato|PO|1|dinner"),
                                        QStringLiteral("3|butter,salted|- bu|1|dinner"),
                                        QStringLiteral("4|soup|  - x|1|supper"), QStringLiteral("5|salt|- sa|1|supper")}));
    // In this pattern "*" stands for any text, and "[[]" for a literal opening bracket, since a
    // bare one would start a set of characters. The count shows that bread's recipe is the only
    // one made from the interview.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name LIKE '*,[[]5:1:1]*'")), 1);
}

TEST_F(InlineRecipes, AMissingRecipeTemplateStopsTheConversionAndSaysSo)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        // The new recipe documents depend on this template. Without it the conversion has to fail
        // on the first head it would convert.
        d.Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Recipe'"));
        StudyTest::AddRecall(d, {100, "5:1:1"});
        AddInlineRow(d, {100, 0, "bread,white", "BW", "2 slice", "lunch", true});
        AddInlineRow(d, {100, 1, "butter,salted", "- bu"});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    InlineRecipesManager recipes;
    recipes.Init(db);
    // The depth is taken before the call so that the cleanup below undoes only what the conversion
    // left open.
    const int depth = db->DB()->TransactionDepth();
    bool stopped = false;
    QString error;
    try {
        // Called directly and not through the window, so the error reaches the test as an
        // exception and nothing else rolls back for it.
        recipes.ConvertAllInlineRecipesToStandardRecipes(0, QStringLiteral("Recipes-StirFry"), &progress);
    } catch (const KvError& e) {
        stopped = true;
        // The current exception exists only inside the handler, so the description is taken here
        // and checked after the rollback.
        error = Err::FromException(std::current_exception()).description;
    }
    // Rolls back before the assertions, so that the rows read below are the stored ones and not
    // those of a half-done conversion.
    while (db->DB()->TransactionDepth() > depth)
        db->Rollback(true);
    EXPECT_TRUE(stopped);
    // The message has to name the template in quotes, so that a user can tell which document is
    // absent.
    EXPECT_TRUE(error.contains(QStringLiteral("\"Recipe\""))) << error.toStdString();
    EXPECT_EQ(RowsOf(100).first(), QStringLiteral("0|bread,white|BW|1|lunch"));
}

TEST_F(InlineRecipes, HeadsTakeTheRowsUpToTheirLastIngredientByGaps)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "5:1:1"});
        // None of these rows is marked: here a head is known by the dashed rows that follow it.
        // Soup takes water and salt, while bread has nothing after it and stays a plain food.
        const InlineRow rows[] = {
            {100, 1, "soup", "SP"}, {100, 2, "water", "- wa"}, {100, 3, "salt", "- sa"}, {100, 4, "bread", "BR"},
        };
        for (const auto& row : rows)
            AddInlineRow(d, row);
        StudyTest::AddRecall(d, {101, "5:2:1"});
        AddInlineRow(d, {101, 1, "soup", "SP"});
        // The salt follows the soup directly but belongs to dinner, and a head takes no ingredient
        // from another meal.
        AddInlineRow(d, {101, 2, "salt", "- sa", "1", "dinner"});
        StudyTest::AddRecall(d, {102, "5:3:1"});
        // A food with the head's own name already exists, which is what the CalcMethod and MapTo
        // of the new recipe depend on.
        FoodRowTest::AddFood(d, 300, QStringLiteral("stew"));
        AddInlineRow(d, {102, 1, "stew", "ST"});
        AddInlineRow(d, {102, 2, "carrot", "- ca"});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    InlineRecipesManager recipes;
    recipes.Init(db);
    // This conversion takes no folder or progress bar; its recipes go to the folder "Recipes".
    recipes.ConvertAllInlineRecipesToStandardRecipes2();
    const int32_t soup = DocId(QStringLiteral("soup,[5:1:1]"));
    ASSERT_GT(soup, 0);
    EXPECT_EQ(FolderOfDoc(QStringLiteral("soup,[5:1:1]")), QStringLiteral("Recipes"));
    const QString id = QString::number(soup);
    // SeqNo again goes up by one, but the quick code is replaced by the recipe's id, not by the
    // code without its dash as in the conversion of marked heads.
    EXPECT_EQ(RowsOf(soup), (QStringList{QStringLiteral("3|water|") + id + QStringLiteral("|<null>|<null>"),
                                         QStringLiteral("4|salt|") + id + QStringLiteral("|<null>|<null>")}));
    EXPECT_EQ(RowsOf(100), (QStringList{QStringLiteral("1|soup,[5:1:1]|SP|1|lunch"), QStringLiteral("4|bread|BR|1|lunch")}));
    // No document is called "soup", so the recipe maps to nothing and CalcMethod is 0.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CalcMethod, MapTo FROM Documents WHERE ID=%1").arg(soup)),
              QStringList{QStringLiteral("0|<null>")});
    EXPECT_EQ(RowsOf(101), (QStringList{QStringLiteral("1|soup|SP|1|lunch"), QStringLiteral("2|salt|- sa|1|dinner")}));
    const int32_t stew = DocId(QStringLiteral("stew,[5:3:1]"));
    // Document 300 is called "stew", so the recipe maps to it and CalcMethod is 1. The match comes
    // from the name, as the row's own food id is 900.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CalcMethod, MapTo FROM Documents WHERE ID=%1").arg(stew)),
              QStringList{QStringLiteral("1|300")});
    // A second call finds nothing more to move.
    const QStringList all = Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo"));
    const int documents = Count(QStringLiteral("SELECT Count(*) FROM Documents"));
    // Recalls 100 and 102 have no dashed row left, and the salt of 101 is still of another meal,
    // so no head has anything to take.
    recipes.ConvertAllInlineRecipesToStandardRecipes2();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo")), all);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents")), documents);
}

// The "added fat" button: portion weights, then the recipes of a food and
// the fat added to it.
TEST_F(InlineRecipes, AnAddedFatReplacesTheFatOfTheFoodsOwnRecipe)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        // The potato's own recipe is raw potato and margarine. The margarine is the fat to be
        // replaced, and its note "x" shows what happens to a note that is already there.
        FoodRowTest::AddFood(d, 300, QStringLiteral("potato,boiled"));
        FoodRowTest::AddRow(d, {300, 0, QStringLiteral("potato,raw"), QStringLiteral("100 g"), 310});
        FoodRowTest::AddRow(d, {300, 1, QStringLiteral("margarine,polyunsaturated"), QStringLiteral("5 g"), 311, {},
                                QStringLiteral("x")});
        FoodRowTest::AddFood(d, 301, QStringLiteral("butter,salted"));
        FoodRowTest::AddFood(d, 302, QStringLiteral("bread,white"));
        // The same arrangement with cheese: the processed cheese of the bread's recipe gives way
        // to the cheddar eaten with it.
        FoodRowTest::AddRow(d, {302, 0, QStringLiteral("flour"), QStringLiteral("50 g"), 312});
        FoodRowTest::AddRow(d, {302, 1, QStringLiteral("cheese,processed"), QStringLiteral("10 g"), 313});
        FoodRowTest::AddFood(d, 303, QStringLiteral("cheese,cheddar"));
        StudyTest::AddRecall(d, {100, "5:1:1"});
        // The heads carry the ids of the food documents above, which is how they lead to a recipe
        // whose ingredients can be copied.
        AddInlineRow(d, {100, 5, "potato,boiled", "PB", "1 cup", "lunch", false, 300});
        AddInlineRow(d, {100, 6, "butter,salted", "- bu", "5 g", "lunch", false, 301});
        AddInlineRow(d, {100, 7, "bread,white", "BW", "1 slice", "lunch", false, 302});
        AddInlineRow(d, {100, 8, "cheese,cheddar", "- ch", "20 g", "lunch", false, 303});
        // A second recall with the same pair of food and fat, which must share the first one's
        // recipe and not get a numbered copy.
        StudyTest::AddRecall(d, {101, "5:2:1"});
        AddInlineRow(d, {101, 1, "potato,boiled", "PB", "1 cup", "lunch", false, 300});
        AddInlineRow(d, {101, 2, "butter,salted", "- bu", "5 g", "lunch", false, 301});
        // Gives one head a note, as AddInlineRow stores none, so that the marker's place after
        // existing text can be checked.
        d.Execute(QStringLiteral("UPDATE DocFoods SET Note='large' WHERE Id=101 AND SeqNo=1"));
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Click("AddedFatCmd"));
    EXPECT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();

    // The name joins food and addition with a bar, and the addition's comma becomes a dash:
    // "butter,salted" becomes "butter-salted".
    const int32_t recipe = DocId(QStringLiteral("potato,boiled|butter-salted"));
    ASSERT_GT(recipe, 0);
    EXPECT_EQ(FolderOfDoc(QStringLiteral("potato,boiled|butter-salted")), QStringLiteral("AddedFatFoods"));
    // The butter takes over the margarine's row and place, with its own name and id 301. The
    // marker follows the old note after two blanks, while the untouched potato row gets none.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SeqNo, FoodName, FoodId, FoodDSID, Note FROM DocFoods WHERE Id=%1 ORDER BY "
                                  "SeqNo")
                       .arg(recipe)),
              (QStringList{QStringLiteral("0|potato,raw|310|<null>|<null>"),
                           QStringLiteral("1|butter,salted|301|<null>|x  $ADDEDFATMOD$")}));
    // Only the heads change: they get the recipe's name, id and marker, while the fat stays in the
    // recall as its own row. The names hold a bar themselves, so each head's line has one more
    // than its columns need.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, SeqNo, FoodName, FoodId, Note FROM DocFoods WHERE Id IN (100, 101) ORDER BY "
                                  "Id, SeqNo")),
              (QStringList{QStringLiteral("100|5|potato,boiled|butter-salted|%1|$ADDEDFAT$").arg(recipe),
                           QStringLiteral("100|6|butter,salted|301|<null>"),
                           QStringLiteral("100|7|bread,white|cheese-cheddar|%1|$ADDEDFAT$")
                               .arg(DocId(QStringLiteral("bread,white|cheese-cheddar"))),
                           QStringLiteral("100|8|cheese,cheddar|303|<null>"),
                           QStringLiteral("101|1|potato,boiled|butter-salted|%1|large $ADDEDFAT$").arg(recipe),
                           QStringLiteral("101|2|butter,salted|301|<null>")}));
    // A replaced ingredient without a note gets the marker with its blank.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodName, FoodId, Note FROM DocFoods WHERE Id=%1 ORDER BY SeqNo")
                       .arg(DocId(QStringLiteral("bread,white|cheese-cheddar")))),
              (QStringList{QStringLiteral("flour|312|<null>"), QStringLiteral("cheese,cheddar|303| $ADDEDFATMOD$")}));
    // Three heads were converted but only two different pairs occur, so two recipes exist.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name LIKE '*|*'")), 2);
    // The portion weights ran first.
    EXPECT_EQ(Text(QStringLiteral("SELECT WeightByFMB FROM DocFoods WHERE Id=100 AND SeqNo=7")), QString());
    // Recall 100 has exactly four rows, 5 to 8, so none of them has a weight.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE Id=100 AND WeightByFMB IS NULL")), 4);
}

TEST_F(InlineRecipes, AnAdditionWithoutAFoodNameIsSkippedAndCounted)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 300, QStringLiteral("potato,boiled"));
        // The potato has a margarine to replace, so the missing name of the addition is the only
        // thing that keeps a recipe from being made.
        FoodRowTest::AddRow(d, {300, 0, QStringLiteral("margarine,polyunsaturated"), QStringLiteral("5 g"), 311});
        StudyTest::AddRecall(d, {100, "5:1:1"});
        AddInlineRow(d, {100, 5, "potato,boiled", "PB", "1 cup", "lunch", false, 300});
        AddInlineRow(d, {100, 6, "butter", "- bu", "5 g"});
        // The row keeps its code "- bu" and so still counts as an addition, but it has no name to
        // build the recipe's name from.
        d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName=NULL WHERE Id=100 AND SeqNo=6"));
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const QStringList rows = Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo"));
    InlineRecipesManager recipes;
    recipes.Init(db);
    recipes.ConvertAddedFatRecipes(QStringLiteral("AddedFatFoods"), &progress);
    // The skip is reported through this counter and not as an error, so the conversion carries on
    // past such a row.
    EXPECT_EQ(recipes.SkippedAdditions(), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo")), rows);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE Name LIKE '*|*'")), 0);
}

// A check that stops a conversion ends the Run with a message that names
// it, and the conversion goes back whole: no backup was asked for.
TEST_F(InlineRecipes, NoFreeRecipeNameStopsTheRunByItsCheckAndRollsBack)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "R:1:2"});
        AddInlineRow(d, {100, 0, "bread,white", "BW", "1 blob", "lunch", true});
        AddInlineRow(d, {100, 1, "butter,salted", "- bu"});
        FoodRowTest::AddFood(d, 300, QStringLiteral("bread,white,[R:1:2]"));
        // Together with document 300 this takes the plain name and the numbers 1 to 99, one
        // hundred documents with ids 300 to 399, which leaves the conversion no name to use.
        for (int32_t n = 1; n <= 99; ++n)
            FoodRowTest::AddFood(d, 300 + n, QStringLiteral("bread,white,[R:1:2]-%1").arg(n));
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // The state is read after opening and before the click, so any change by the run shows up in
    // the comparison below.
    const QStringList rows = Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo"));
    const int documents = Count(QStringLiteral("SELECT Count(*) FROM Documents"));
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(0, QStringLiteral("Import new approved Pastrel24 interviews rollup")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    // The single message is the check's own, so the run stopped without reporting success. The
    // fixture refuses messages inside a transaction, so the rollback has to come before it is
    // shown.
    ASSERT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Shown().at(0).contains(QStringLiteral("(IRM37483)"))) << Shown().at(0).toStdString();
    // The message also names the recipe it could not number, without a number at its end.
    EXPECT_TRUE(Shown().at(0).contains(QStringLiteral("bread,white,[R:1:2]"))) << Shown().at(0).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo")), rows);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents")), documents);
    // Equal rows alone would not show a transaction left open, so the depth is checked as well.
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
}

TEST_F(InlineRecipes, TheFriedFoodsCheckChangesNothing)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "5:1:1"});
        AddInlineRow(d, {100, 0, "chips", "CH"});
        AddInlineRow(d, {100, 1, "oil,olive", "- oi"});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const QStringList rows = Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo"));
    const QStringList documents = Rows(QStringLiteral("SELECT * FROM Documents ORDER BY ID"));
    InlineRecipesManager recipes;
    recipes.Init(db);
    recipes.FriedFoodsCheck(&progress);
    // The bar moves one step for each food row, and the recall has two.
    EXPECT_EQ(progress.value(), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id, SeqNo")), rows);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Documents ORDER BY ID")), documents);
}

}  // namespace

namespace {

// Step code 13, which no list offers, run through the window with an entry
// of that code: the fried foods of recalls without their fat go into the
// task log, and no table changes.
TEST_F(InlineRecipes, TheFriedFoodsCheckLogsFriedFoodsWithoutTheirFat)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "5:1:1"});
        // Row 0 has its oil after it and row 2 has only tea, so only row 2 is a finding. Row 5 is
        // asked R1 as well, and row 6 has a dashed code and is no head, so neither is reported
        // although no fat follows.
        const FoodRowTest::Row rows[] = {
            {100, 0, "chips", "1 cup", 10, "CH", {}, 31},
            {100, 1, "oil,olive", "5 g", 1, "- oi"},
            {100, 2, "potato,fried", "1", 12, "PF", {}, 31},
            {100, 3, "tea", "1", 2},
            {100, 4, "salt", "1 g", 3, "- sa"},
            {100, 5, "fish", "100 g", 11, "FI", {}, 31},
            {100, 6, "chips", "1", 10, "- ch", {}, 31},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
        // The rows of a food document are no recall's.
        FoodRowTest::AddFood(d, 300, QStringLiteral("fish and chips"));
        FoodRowTest::AddRow(d, {300, 0, QStringLiteral("chips"), QStringLiteral("100 g"), 10, QStringLiteral("CH"), {}, 31});
    });
    // Chips and a fried potato are fried ("F"), fish is asked "R1" too.
    ASSERT_NO_FATAL_FAILURE(StudyTest::InstallSources(
        QFileInfo(path).absolutePath(),
        {{31, 3, QuestionSource({{"chips", "1"}, {"fish", "3"}, {"potato,fried", "1"}})}}));
    // The ids 10, 11 and 12 in the rows match chips, fish and potato,fried in the order of the
    // source's list, and 31 is the number of the source itself.
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    QStringList before;
    for (const char* table : {"Documents", "DocFoods", "DocMeasures", "Folders"})
        before << Rows(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
    // The list is the item's parent and so owns it; it is added as the last entry.
    auto* entry = new QListWidgetItem(QStringLiteral("fried foods check"), window->List());
    // The window takes the step code from this role, so an added entry can start a step the list
    // does not offer.
    entry->setData(Qt::UserRole, 13);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(window->List()->count() - 1, QStringLiteral("fried foods check")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    // The step shows no message at all, neither a question nor a closing one, so no answer was
    // prepared.
    EXPECT_EQ(messages.Count(), 0) << Shown().join(QLatin1Char('|')).toStdString();
    QStringList after;
    for (const char* table : {"Documents", "DocFoods", "DocMeasures", "Folders"})
        after << Rows(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
    EXPECT_EQ(after, before);
    QFile log(PostInterviewProcessingTasks::LogPath(path));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Empty parts are dropped, as the newline that ends the log would otherwise count as a third
    // line.
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The finding, then the Run's line of the check.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    // Only the end of the line is compared. The finding names the interview, the row's SeqNo and
    // the food, so it can be traced back to one row.
    EXPECT_TRUE(lines.at(0).endsWith(
        QStringLiteral(": Fried food without oil, margarine or butter after it: \"5:1:1\" row 2 potato,fried")))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("FriedFoodsCheck: done, the database unchanged ")))
        << lines.at(1).toStdString();
    // Seven rows of the recall and one of the food document make 8, so the bar counts rows that
    // the check does not report on.
    EXPECT_EQ(window->ProgressBar()->Max(), 8) << "a step a row";
}

}  // namespace

namespace {

// One text is put through four routines, whether or not it is a sensible input for each, so every
// case also shows what a routine does with text meant for another.
struct RoutineCase {
    const char* text;
    bool ingredient;    // IsIngredientRaverEved of the text as a quick code
    // 2 when the text tells of a home-made food, 0 when it does not. 2 is also the R1 bit of a
    // source's questions.
    int32_t homeMade;   // HomeMadeQuestions of the text as a description
    const char* base;   // BaseDescription
    const char* first;  // FirstTerm
};

class InlineRoutines : public ::testing::TestWithParam<RoutineCase> {};

// The routines are static and work on text alone, so this suite needs neither a database nor the
// fixture.
TEST_P(InlineRoutines, ReadQuickCodesAndDescriptions)
{
    const RoutineCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(InlineRecipesManager::IsIngredientRaverEved(text), c.ingredient);
    EXPECT_EQ(InlineRecipesManager::HomeMadeQuestions(text), c.homeMade);
    EXPECT_EQ(InlineRecipesManager::BaseDescription(text), QString::fromUtf8(c.base));
    EXPECT_EQ(InlineRecipesManager::FirstTerm(text), QString::fromUtf8(c.first));
}

// The base description ends before a brace or bracket part, and it is trimmed, while the first
// term ends at the first comma and keeps its blanks. A dash marks an ingredient only with a blank
// after it. Home-made is found in either case and anywhere after a comma, but "homemaker" does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Texts, InlineRoutines,
    ::testing::Values(RoutineCase{"- fl", true, 0, "- fl", "- fl"},
                      // Blanks before the dash still mark an ingredient; a dash inside does not.
                      RoutineCase{"  - x", true, 0, "- x", "  - x"}, RoutineCase{"x - y", false, 0, "x - y", "x - y"},
                      RoutineCase{"-x", false, 0, "-x", "-x"},
                      RoutineCase{"stew,homemade", false, 2, "stew,homemade", "stew"},
                      RoutineCase{"stew,HOMEMADE,{beef}::Acme", false, 2, "stew,HOMEMADE", "stew"},
                      RoutineCase{"stew,homemade,beef", false, 2, "stew,homemade,beef", "stew"},
                      RoutineCase{"soup,home recipe", false, 2, "soup,home recipe", "soup"},
                      RoutineCase{"soup,home_prepared,thick", false, 2, "soup,home_prepared,thick", "soup"},
                      RoutineCase{"soup,homemaker", false, 0, "soup,homemaker", "soup"},
                      RoutineCase{"cake,[R:1:2]-1", false, 0, "cake", "cake"}, RoutineCase{"", false, 0, "", ""}));

TEST_F(InlineRecipes, NextRaverEvedRowStopsAtTheNextRowWithAQuickCode)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "5:1:1"});
        // Row 1 has a Null code and row 2 an empty one, and both must be passed over. Row 3 has an
        // ingredient's code, which is still a code, and so ends the search.
        const InlineRow rows[] = {{100, 0, "soup", "SP"}, {100, 1, "tea", nullptr}, {100, 2, "water", ""},
                                  {100, 3, "salt", "- sa"}, {100, 4, "cup", nullptr}};
        for (const auto& row : rows)
            AddInlineRow(d, row);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods ORDER BY SeqNo"));
    // The current row is left before the search starts, so soup's own code does not hold the
    // recordset at row 0.
    InlineRecipesManager::NextRaverEvedRow(*rs);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FValueLng(QStringLiteral("SeqNo"), -1), 3);
    // Only row 4 remains and its code is Null, so the search runs off the end.
    InlineRecipesManager::NextRaverEvedRow(*rs);
    EXPECT_TRUE(rs->IsEOF());
    // A call at the end of the recordset is allowed and leaves it there, so callers may loop until
    // IsEOF.
    InlineRecipesManager::NextRaverEvedRow(*rs);
    EXPECT_TRUE(rs->IsEOF());
    rs->CloseRS();
}

}  // namespace
