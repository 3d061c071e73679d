// Synchronisation with KitchenHand and CaterWare: the outside ingredients
// and recipes become documents of the linked food database, a run that
// finds nothing changed writes nothing, and Cancel, closing the window or a
// missing template or outside table leave the database as it was.

#include "import/LinkDataForm.h"

#include "LinkedApplicationFixture.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "db/MyTableDefs.h"
#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"

#include "support/OtherProgram.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using namespace LinkTestSupport;

// The command is named as the Tools menu names it.
const QString kNewIngredients = QStringLiteral(
    "New Ingredients have been added: to map each new ingredient to an appropriate food, from the Tools menu click "
    "Map Ingredients To Foods.");

// The tests that run a synchronisation prepare in one order: NewDatabase, then the outside file
// next to it, then Open, and then the run. The ids they look up follow one rule: an outside
// ingredient becomes the document 1000000 plus its id, so ingredient 7 is 1000007, while a recipe
// keeps its own id, so recipe 50 is document 50 unless another document already holds that number.
class LinkDataFormTest : public LinkedDatabaseTest
{
protected:
    // KitchenHand's beef mince and the cottage pie made with 2 kg of it.
    static void BeefMinceAndCottagePie(MyDatabase& d)
    {
        CreateKitchenHandTables(d);
        AddIngredient(d, 7, QStringLiteral("Beef mince"), QStringLiteral("B12"), kMonday, QStringLiteral("kg"), 0.25);
        AddRecipe(d, 50, QStringLiteral("Cottage pie"), QVariant(), kMonday, 4);
        AddRecipeItem(d, 50, 1, 7, 2);
    }
    // A run through the window itself, as the link starts it.
    bool Run(bool isUpdateAll, const LinkDataForm::EventObserver& observer = {}, const QString& file = QString())
    {
        // The window lives just as long as this call, so a test that must ask the window something
        // after the run, such as whether it was cancelled, makes its own instead. The default
        // observer holds a reference to this local window and is called while Synch runs, when the
        // window still exists.
        LinkDataForm window;
        window.SetEventObserver(observer ? observer : [&window](const QString&, int32_t) {
            TestSupport::SaveScreenshot(&window, QStringLiteral("LinkDataForm"));
        });
        window.ShowOnTop();
        bool isUpdated = false;
        // The outside file is looked for in the folder of the test database, where Beside puts it.
        // An empty name means KitchenHand's file; the CaterWare tests pass their own.
        const QString linked = QFileInfo(path).absolutePath() + QLatin1Char('/') +
                               (file.isEmpty() ? QStringLiteral("KHDATA.MDB") : file);
        window.Synch(*dbcc.DBClass(), linked, isUpdateAll, isUpdated);
        // This must be asked before the function returns, because destroying the window would hide
        // it as well and prove nothing about Synch.
        EXPECT_FALSE(window.isVisible()) << "hidden at the end of every run";
        return isUpdated;
    }
    // True as soon as one of the three tables is still attached, so a run that detaches some of
    // them but not all is caught too. It knows KitchenHand's table names and says nothing about a
    // CaterWare run.
    bool LinksRemain() { return dbcc.DB()->TableDefs().Exists(QStringLiteral("KHIngredient")) ||
                                dbcc.DB()->TableDefs().Exists(QStringLiteral("KHRecipe")) ||
                                dbcc.DB()->TableDefs().Exists(QStringLiteral("KHRecipeItem")); }
};

TEST_F(LinkDataFormTest, AFirstKitchenHandRunMakesTheDocumentsAndASecondWithNothingChangedWritesNothing)
{
    NewDatabase();
    Beside(QStringLiteral("KHDATA.MDB"), BeefMinceAndCottagePie);
    Open();
    // This first run enters by dbcc.Synchronise, after the link class is registered, where the
    // other tests call Synch on a window of their own. The flag stays false although an ingredient
    // was new, because the news arrives as a message.
    LinkAppClass::Register();
    bool isnewingredient = false;
    dbcc.Synchronise(false, isnewingredient);
    EXPECT_FALSE(isnewingredient) << "the window tells the user itself";

    // Outside ingredient 7 is read back as 1000000 + 7. The offset keeps ingredients apart from
    // recipes, which are stored under their own ids in the same Documents table.
    const auto mince = dbcc.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=1000007"),
                                                DAOConst::dbOpenSnapshot);
    ASSERT_FALSE(mince->IsEOF());
    EXPECT_EQ(mince->FValueStr(QStringLiteral("Name")), QStringLiteral("Beef mince (B12)"));
    EXPECT_EQ(mince->FValueStr(QStringLiteral("Description")), QStringLiteral("** EXTERNALLY LINKED ITEM **"));
    EXPECT_EQ(mince->FValue(QStringLiteral("CalcMethod")).toInt(), 1);
    EXPECT_TRUE(mince->FValue(QStringLiteral("MapTo")).isNull());
    EXPECT_EQ(mince->FValue(QStringLiteral("BasedOnTemplateID")).toInt(), kIngredientTemplate);
    EXPECT_EQ(mince->FValue(QStringLiteral("FolderID")).toInt(),
              dbcc.FolderIdFromName(QStringLiteral("Ingredients")));
    EXPECT_EQ(mince->FValue(QStringLiteral("DateCreated")).toDateTime(), kMonday)
        << "the update of the same run takes the outside date";
    mince->CloseRS();
    // The outside unit is stored with a star before it, and the outside weight in kilograms is
    // stored in grams: 0.25 becomes 250.
    EXPECT_EQ(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=1000007 AND Measure='*kg'")).toDouble(),
              250.0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Id=1000007")), 1);

    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=50")).toString(), QStringLiteral("Cottage pie"));
    EXPECT_EQ(Value(QStringLiteral("SELECT ServeValue FROM Documents WHERE ID=50")).toDouble(), 4.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT ServeType FROM Documents WHERE ID=50")).toString(),
              QStringLiteral("NUMSERVES"));
    // The folder is made by the run itself: in a database whose run was rolled back, the same kind
    // of lookup gives -1.
    EXPECT_EQ(Value(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=50")).toInt(),
              dbcc.FolderIdFromName(QStringLiteral("Recipes")));
    EXPECT_EQ(Value(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE ID=50")).toInt(),
              TestSupport::kRecipeTemplate);
    const auto item = dbcc.DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=50"),
                                               DAOConst::dbOpenSnapshot);
    ASSERT_FALSE(item->IsEOF());
    EXPECT_EQ(item->FValueStr(QStringLiteral("Qty")), QStringLiteral("2 *kg"));
    EXPECT_EQ(item->FValueStr(QStringLiteral("FoodName")), QStringLiteral("Beef mince (B12)"));
    EXPECT_EQ(item->FValueLng(QStringLiteral("FoodID"), 0), 1000007);
    EXPECT_EQ(item->FValueLng(QStringLiteral("SeqNo"), -1), 0);
    item->CloseRS();

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(LastMessage(), kNewIngredients);
    EXPECT_FALSE(LinksRemain()) << "the outside tables are detached after the run";

    // The second run finds the stored dates equal to the outside ones and so reports no update.
    // The message count stays at 1 from the first run, and the row counts below show that nothing
    // was inserted a second time.
    EXPECT_FALSE(Run(false)) << "nothing changed in KitchenHand";
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID IN (50, 1000007)")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=50")), 1);
}

TEST_F(LinkDataFormTest, UpdateAllRewritesEveryLinkedIngredientAndRecipeAndALaterChangeIsTakenWithout)
{
    NewDatabase();
    Beside(QStringLiteral("KHDATA.MDB"), BeefMinceAndCottagePie);
    Open();
    ASSERT_TRUE(Run(false));
    messages.Clear();
    // Damages what a rewrite would restore: both names and the recipe's one line. It runs before
    // each case, so a name that reads "changed here" afterwards proves the run left the document
    // alone, whatever the previous case did.
    const auto spoil = [this] {
        dbcc.DB()->Execute(QStringLiteral("UPDATE Documents SET Name='changed here' WHERE ID IN (50, 1000007)"));
        dbcc.DB()->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id=50"));
    };
    struct Case {
        const char* name;
        bool isUpdateAll;
        std::function<void()> outsideChange;
        bool rewritten;
    };
    const Case cases[] = {
        {"Update Now without a change", false, [] {}, false},
        {"Update All", true, [] {}, true},
        {"a later change in KitchenHand", false,
         [this] {
             // Both dates move two days past the stored Monday, because ingredients and recipes
             // are each judged by their own date and the checks below expect both to be restored.
             // No other column changes, so the newer date alone must bring on the rewrite.
             ChangeBeside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
                 d.Execute(QStringLiteral("UPDATE R_Ingredient SET C_LastModified=?"), {kMonday.addDays(2)});
                 d.Execute(QStringLiteral("UPDATE R_Recipe SET C_LastModified=?"), {kMonday.addDays(2)});
             });
         },
         true},
    };
    for (const Case& c : cases) {
        spoil();
        c.outsideChange();
        // Here the result of the run must agree with what the database shows: true exactly in the
        // cases where the names and the recipe line come back.
        EXPECT_EQ(Run(c.isUpdateAll), c.rewritten) << c.name;
        const QString names = c.rewritten ? QStringLiteral("Beef mince (B12)|Cottage pie")
                                          : QStringLiteral("changed here|changed here");
        EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000007")).toString() + QLatin1Char('|') +
                      Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=50")).toString(),
                  names)
            << c.name;
        // The deleted line returns once when the recipe is rewritten and stays away otherwise. A
        // count of 2 would mean the lines were appended and not replaced.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=50")), c.rewritten ? 1 : 0) << c.name;
    }
    EXPECT_EQ(messages.Count(), 0) << "no ingredient was new";
}

// An update that renames or reweighs a linked food changes the database's
// documents, so other copies of the program on the file must see their
// food lists stale: the UpdateID changes. Update All with nothing changed
// leaves it.
TEST_F(LinkDataFormTest, AnUpdateThatRenamesOrReweighsAFoodMarksTheDatabaseChanged)
{
    NewDatabase();
    Beside(QStringLiteral("KHDATA.MDB"), BeefMinceAndCottagePie);
    Open();
    ASSERT_TRUE(Run(false));
    messages.Clear();
    struct Case {
        const char* name;
        const char* outsideChange;
        const char* storedName;
        double storedWeight;
        bool marked;
    };
    // The cases build on each other, as the outside file keeps its changes: the third still
    // expects the lean name from the second, now with 0.5 kg stored as 500 g. They can't be
    // reordered without changing the expected values.
    const Case cases[] = {
        {"nothing changed", "UPDATE R_Ingredient SET C_ID=C_ID", "Beef mince (B12)", 250, false},
        {"renamed", "UPDATE R_Ingredient SET C_Desc='Beef mince lean'", "Beef mince lean (B12)", 250, true},
        {"reweighed", "UPDATE R_Ingredient SET C_EPWt=0.5", "Beef mince lean (B12)", 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeBeside(QStringLiteral("KHDATA.MDB"),
                     [&c](MyDatabase& d) { d.Execute(QString::fromLatin1(c.outsideChange)); });
        // The mark is read anew before each run, so each case is judged by its own run and not by
        // the change the previous one left.
        const QVariant before = Value(QStringLiteral("SELECT UpdateID FROM Properties"));
        // Update All is needed here because these changes leave the outside dates as they were; a
        // plain run would go by the dates and pass them over. The first case shows that rewriting
        // a document with the same values is not enough to change the mark.
        Run(true);
        EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000007")).toString(),
                  QString::fromLatin1(c.storedName));
        EXPECT_EQ(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=1000007 AND Measure='*kg'")).toDouble(),
                  c.storedWeight);
        EXPECT_EQ(Value(QStringLiteral("SELECT UpdateID FROM Properties")) != before, c.marked);
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(LinkDataFormTest, AnIngredientWithoutAMeasureGetsNoMeasureRowAndIsStillUpdated)
{
    NewDatabase();
    Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
        CreateKitchenHandTables(d);
        // An empty unit gives no measure to store, so the weight of 0.001 has no row to go to. The
        // date checked at the end shows that the update step still reaches such an ingredient and
        // does not depend on its having a measure.
        AddIngredient(d, 8, QStringLiteral("  Salt  "), QStringLiteral(" "), kMonday, QString(), 0.001);
    });
    Open();
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Id=1000008")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000008")).toString(), QStringLiteral("Salt"))
        << "trimmed, and a blank code adds no brackets";
    EXPECT_EQ(Value(QStringLiteral("SELECT DateCreated FROM Documents WHERE ID=1000008")).toDateTime(), kMonday);
}

TEST_F(LinkDataFormTest, TheTemplatesTheIngredientsAreMadeFrom)
{
    // The value 0 in madeFrom serves two purposes: it says that the run must report no update, and
    // it equals what the lookup of BasedOnTemplateID reads when there is no document 1000007.
    struct Case {
        const char* name;
        bool ingredientTemplate;
        bool recipeTemplate;
        int32_t madeFrom;  // 0: nothing is made
        const char* message;
    };
    const Case cases[] = {
        {"the Ingredient template", true, true, kIngredientTemplate, "New Ingredients"},
        {"the Recipe template stands in", false, true, TestSupport::kRecipeTemplate, "New Ingredients"},
        {"neither", false, false, 0,
         "The Ingredient template does not exist. It will need to be created before the data can be updated."},
    };
    for (const Case& c : cases) {
        // Each case gets a new database, so the path of the previous one is cleared and its
        // messages dropped first; otherwise the count of exactly one message would include earlier
        // cases.
        dbcc.Setdatabasepath(QString());
        messages.Clear();
        NewDatabase(
            [&](MyDatabase& d) {
                // The Recipe template is an ordinary document and is removed as one, by name and
                // folder. The Ingredient template is instead controlled by the second argument of
                // NewDatabase.
                if (!c.recipeTemplate)
                    d.Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Recipe' AND FolderID=16"));
            },
            c.ingredientTemplate);
        Beside(QStringLiteral("KHDATA.MDB"), BeefMinceAndCottagePie);
        Open();
        const bool updated = Run(false);
        EXPECT_EQ(updated, c.madeFrom != 0) << c.name;
        EXPECT_EQ(Value(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE ID=1000007")).toInt(),
                  c.madeFrom)
            << c.name;
        ASSERT_EQ(messages.Count(), 1) << c.name;
        // Just the beginning is compared, since the table holds the first words of the New
        // Ingredients message but the whole text of the refusal.
        EXPECT_TRUE(LastMessage().startsWith(QString::fromLatin1(c.message))) << c.name;
        // With no template to copy, the run must stop before its first write: no Ingredients
        // folder appears, and the recipe is not made either, although its own data is complete.
        // The outside tables are detached on this path too.
        if (c.madeFrom == 0) {
            EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical) << c.name;
            EXPECT_EQ(dbcc.FolderIdFromName(QStringLiteral("Ingredients")), -1) << c.name;
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID=50")), 0)
                << c.name << ": no recipe step";
        }
        EXPECT_FALSE(LinksRemain()) << c.name;
    }
}

TEST_F(LinkDataFormTest, CancelOrClosingTheWindowDuringTheIngredientUpdateRollsBackTheNewIngredients)
{
    // Both ways out must end in the same state, so they share one body. The button is clicked
    // through the event system, as a user would, and close() goes by way of the window's close
    // handling.
    const std::pair<const char*, std::function<void(LinkDataForm&)>> stops[] = {
        {"Cancel", [](LinkDataForm& w) { QTest::mouseClick(w.CancelCmd(), Qt::LeftButton); }},
        {"the close box", [](LinkDataForm& w) { w.close(); }},
    };
    for (const auto& [name, stop] : stops) {
        dbcc.Setdatabasepath(QString());
        messages.Clear();
        NewDatabase();
        Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
            BeefMinceAndCottagePie(d);
            // Adds ids 100 to 111, twelve ingredients beside the beef mince, so thirteen new
            // documents are there to be rolled back when the run is stopped.
            for (int32_t id = 100; id < 112; ++id)
                AddIngredient(d, id, QStringLiteral("Spice %1").arg(id), QVariant(), kMonday, QStringLiteral("g"),
                              0.001);
        });
        Open();
        // The count is taken after Open, so it includes the templates and whatever else a new
        // database holds. After the rollback the number must be the same, not zero.
        const int documentsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
        LinkDataForm window;
        QStringList steps;
        // The names come from a structured binding, which a C++17 lambda can't capture directly;
        // the init-captures bind references to them instead. The steps are recorded in order of
        // arrival, and later checks use them to prove how far the run came.
        window.SetEventObserver([&, &name = name, &stop = stop](const QString& step, int32_t) {
            steps << step;
            // The stop comes at the update step, when the new ingredients have already been added,
            // so there is something to roll back. The test for visibility keeps a later event of
            // the same step from acting on a window that has already been closed.
            if (step == QStringLiteral("Updating Ingredients") && window.isVisible()) {
                EXPECT_TRUE(window.Progress()->isVisible()) << name;
                stop(window);
            }
        });
        window.ShowOnTop();
        bool isUpdated = false;
        window.Synch(*dbcc.DBClass(), QFileInfo(path).absolutePath() + QStringLiteral("/KHDATA.MDB"), false,
                     isUpdated);
        EXPECT_TRUE(window.IsCancelRequested()) << name;
        // Without this check the rollback checks below could pass on a run that ended before it
        // wrote anything.
        EXPECT_TRUE(steps.contains(QStringLiteral("Updating Ingredients"))) << name;
        EXPECT_FALSE(steps.contains(QStringLiteral("Updating Recipes"))) << name << ": no recipe step runs";
        // Adding and updating must share one transaction for this to hold: the ingredients were
        // inserted in an earlier step than the one interrupted. The measures and the new folder
        // have to vanish with them.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documentsBefore) << name;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures")), 0) << name;
        EXPECT_EQ(dbcc.FolderIdFromName(QStringLiteral("Ingredients")), -1) << name;
        EXPECT_FALSE(LinksRemain()) << name;
        EXPECT_EQ(messages.Count(), 0) << name << ": no New Ingredients message";
    }
}

TEST_F(LinkDataFormTest, ACaterWareRunRewritesEverythingEveryTimeAndItsRecipesHaveNoServeCount)
{
    NewDatabase();
    Beside(QStringLiteral("Caterd97.MDB"), [](MyDatabase& d) {
        CreateCaterWareTables(d);
        // CaterWare ties its tables by text: the recipe line finds its recipe by the name 'Bread'
        // and its ingredient by the code 'FL1', not by the ids 60 and 5. The trailing space in
        // 'Flour ' must be trimmed, and the code is not added in brackets as KitchenHand's is.
        d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (5, 'FL1', 'Flour ', 'kg')"));
        d.Execute(QStringLiteral("INSERT INTO RecMain VALUES (60, 'Bread')"));
        d.Execute(QStringLiteral("INSERT INTO RecTran VALUES ('Bread', 'FL1', '0.5')"));
    });
    Open();
    const QVariant updateBefore = Value(QStringLiteral("SELECT UpdateID FROM Properties"));
    EXPECT_TRUE(Run(false, {}, QStringLiteral("Caterd97.MDB")));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000005")).toString(), QStringLiteral("Flour"));
    const QVariant updateAfter = Value(QStringLiteral("SELECT UpdateID FROM Properties"));
    EXPECT_NE(updateAfter, updateBefore) << "new documents mark the database changed for other copies of the program";
    EXPECT_EQ(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=1000005 AND Measure='*kg'")).toDouble(),
              1000.0)
        << "a kilogram weighs its size where CaterWare gives no weight";
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=60")).toString(), QStringLiteral("Bread"));
    // The missing serve count is stored as null and not as zero, while the serve type is still set
    // as for a KitchenHand recipe.
    EXPECT_TRUE(Value(QStringLiteral("SELECT ServeValue FROM Documents WHERE ID=60")).isNull());
    EXPECT_EQ(Value(QStringLiteral("SELECT ServeType FROM Documents WHERE ID=60")).toString(),
              QStringLiteral("NUMSERVES"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=60")).toString(), QStringLiteral("0.5 *kg"));
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodName FROM DocFoods WHERE Id=60")).toString(), QStringLiteral("Flour"));
    EXPECT_EQ(LastMessage(), kNewIngredients);

    // The weight 40 could not come from the unit, which would give 1000, so finding it after the
    // next run shows that the fixed size is used for a measure without a weight and does not
    // overwrite one that has it.
    dbcc.DB()->Execute(QStringLiteral("UPDATE DocMeasures SET EPWeight=40 WHERE Id=1000005"));
    EXPECT_TRUE(Run(false, {}, QStringLiteral("Caterd97.MDB"))) << "CaterWare has no change dates";
    EXPECT_EQ(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=1000005")).toDouble(), 40.0)
        << "CaterWare gives no weight, so the stored one stays";
    // The recipe is rewritten on every CaterWare run, so its old line must be replaced; one row
    // after two runs shows that lines don't pile up.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=60")), 1);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT UpdateID FROM Properties")), updateAfter)
        << "a run that adds no document leaves the list as it was";
}

// CaterWare gives its units no weight: a unit of a fixed size weighs its
// size (resources/nutrients/measures.tsv: kg 1000 g, lb 453.59237 g), so
// the recipe's "0.25 *kg" line weighs 250 g. A litre weighs only by the
// ingredient's density, which CaterWare does not give, and a unit of no
// fixed size has no weight to give.
TEST_F(LinkDataFormTest, CaterWareUnitsOfAFixedSizeWeighTheirSize)
{
    NewDatabase();
    Beside(QStringLiteral("Caterd97.MDB"), [](MyDatabase& d) {
        CreateCaterWareTables(d);
        d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (5, 'FL1', 'Flour', 'kg')"));
        d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (6, 'MK1', 'Milk', 'L')"));
        d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (7, 'BT1', 'Butter', 'lb')"));
        d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (8, 'EG1', 'Eggs', 'dozen')"));
        d.Execute(QStringLiteral("INSERT INTO RecMain VALUES (60, 'Bread')"));
        d.Execute(QStringLiteral("INSERT INTO RecTran VALUES ('Bread', 'FL1', '0.25')"));
        d.Execute(QStringLiteral("INSERT INTO RecTran VALUES ('Bread', 'MK1', '0.5')"));
    });
    Open();
    EXPECT_TRUE(Run(false, {}, QStringLiteral("Caterd97.MDB")));
    const auto weight = [this](const char* id, const char* measure) {
        // Nz turns a null weight into -1. That tells a measure that is stored without a weight
        // from one that has no row at all, which would read as 0.
        return Value(QStringLiteral("SELECT Nz(EPWeight, -1) FROM DocMeasures WHERE Id=%1 AND Measure='%2'")
                         .arg(QLatin1String(id), QLatin1String(measure)))
            .toDouble();
    };
    EXPECT_EQ(weight("1000005", "*kg"), 1000.0);
    EXPECT_EQ(weight("1000006", "*L"), -1.0) << "no density, no weight";
    EXPECT_NEAR(weight("1000007", "*lb"), 453.59237, 1e-4);
    EXPECT_EQ(weight("1000008", "*dozen"), -1.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=60 AND FoodID=1000005")).toString(),
              QStringLiteral("0.25 *kg"));

    // Follows the stored weight into the calculation: 0.25 of a "*kg" that weighs 1000 g must come
    // to 250 g. Without a weight on the measure the line would have nothing to multiply by.
    DocCalc calc;
    calc.Init(*dbcc.DBClass());
    auto line = std::make_shared<Composition>();
    QString name, key, measure;
    int16_t status = 0;
    int16_t code = -1;
    // The unit is passed with its star, as it is stored in DocMeasures. The code starts at -1 so
    // that a value left over from the declaration can't be taken for an answer of the calculation.
    calc.CalcAmt(line, QStringLiteral("Flour"), QStringLiteral("1000005"), QStringLiteral("0.25"),
                 QStringLiteral("*kg"), QString(), QString(), name, key, measure, status, code, nullptr, false, false);
    EXPECT_NE(code, DocCalc::kUnknownUnit);
    EXPECT_FLOAT_EQ(line->Weight(), 250.0f);

    // A density stored with the milk lets its litre weigh on the next run.
    dbcc.DB()->Execute(QStringLiteral("UPDATE Documents SET VolumeG=103, VolumeML=100 WHERE ID=1000006"));
    EXPECT_TRUE(Run(false, {}, QStringLiteral("Caterd97.MDB")));
    // 103 g per 100 ml is 1.03 g per ml, and a litre is 1000 ml, so the measure that had no weight
    // after the first run now weighs 1030 g.
    EXPECT_NEAR(weight("1000006", "*L"), 1030.0, 1e-3);
}

// A unit weighs the same however CaterWare spells it, as the food grid reads
// it: "kgs", "Kilograms" and "kilo" are the kilogram, "lbs" the pound,
// "Litres", "litre" and "ltr" the litre, which weighs by the ingredient's
// density once it has one.
TEST_F(LinkDataFormTest, CaterWareUnitsWeighAsTheGridReadsThemHoweverSpelled)
{
    struct UnitCase {
        int32_t id;
        const char* code;
        const char* unit;
        double grams;      // a unit of a fixed size
        bool byDensity;    // a litre, at 103 g per 100 ml
    };
    // For a litre the grams column holds its millilitres, 1000, which become grams once the
    // density is applied. The ids 5 to 11 lead to documents 1000005 to 1000011.
    const UnitCase cases[] = {
        {5, "KG1", "kgs", 1000, false},       {6, "KG2", "Kilograms", 1000, false}, {7, "KG3", "kilo", 1000, false},
        {8, "LB1", "lbs", 453.59237, false},  {9, "LT1", "Litres", 1000, true},     {10, "LT2", "litre", 1000, true},
        {11, "LT3", "ltr", 1000, true},
    };
    NewDatabase();
    Beside(QStringLiteral("Caterd97.MDB"), [&](MyDatabase& d) {
        CreateCaterWareTables(d);
        // The code does duty as the name too, since the placeholder %2 occurs twice and both are
        // filled.
        for (const UnitCase& c : cases)
            d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (%1, '%2', '%2', '%3')")
                          .arg(c.id)
                          .arg(QLatin1String(c.code), QLatin1String(c.unit)));
    });
    Open();
    EXPECT_TRUE(Run(false, {}, QStringLiteral("Caterd97.MDB")));
    const auto weight = [this](const UnitCase& c) {
        // The measure keeps the spelling of the outside file behind its star, "*kgs" or "*Litres",
        // so the lookup must use the same spelling. The normalising affects the weight, not the
        // stored name.
        return Value(QStringLiteral("SELECT Nz(EPWeight, -1) FROM DocMeasures WHERE Id=? AND Measure=?"),
                     {1000000 + c.id, QStringLiteral("*") + QString::fromLatin1(c.unit)})
            .toDouble();
    };
    // After the first run the litres have a measure row but a null weight, read as -1, because no
    // density is stored yet.
    for (const UnitCase& c : cases)
        EXPECT_NEAR(weight(c), c.byDensity ? -1.0 : c.grams, 1e-4) << c.unit;

    for (const UnitCase& c : cases)
        if (c.byDensity)
            dbcc.DB()->Execute(
                QStringLiteral("UPDATE Documents SET VolumeG=103, VolumeML=100 WHERE ID=%1").arg(1000000 + c.id));
    EXPECT_TRUE(Run(false, {}, QStringLiteral("Caterd97.MDB")));
    // The litres now come to 1000 * 103 / 100 = 1030 g in all three spellings, and the units of a
    // fixed size keep the weight the first run gave them.
    for (const UnitCase& c : cases)
        EXPECT_NEAR(weight(c), c.byDensity ? c.grams * 103 / 100 : c.grams, 1e-3) << c.unit << ", the second run";
}

// A recipe line whose ingredient the outside file lacks is left out, and
// the end message names the recipe, the line and the ingredient; the other
// lines arrive. CaterWare's padded codes find their ingredients.
TEST_F(LinkDataFormTest, ARecipeLineWhoseIngredientTheOutsideFileLacksIsNamedInTheEndMessage)
{
    const struct {
        const char* application;
        const char* file;
        std::function<void(MyDatabase&)> fill;
        int32_t recipe;
        const char* told;
    } cases[] = {
        {"KitchenHand", "KHDATA.MDB",
         [](MyDatabase& d) {
             // The first line refers to the beef mince and is good; the one added after it asks
             // for ingredient 77, which was never inserted. The expected message quotes the
             // outside id 77, not an offset document id.
             BeefMinceAndCottagePie(d);
             AddRecipeItem(d, 50, 2, 77, 0.5);
         },
         50,
         "The recipe \"Cottage pie\" names on its line 2 the ingredient 77, which is no KitchenHand ingredient: that "
         "line was left out."},
        {"CaterWare", "Caterd97.MDB",
         [](MyDatabase& d) {
             CreateCaterWareTables(d);
             d.Execute(QStringLiteral("INSERT INTO STOCK VALUES (5, 'FL1', 'Flour', 'kg')"));
             d.Execute(QStringLiteral("INSERT INTO RecMain VALUES (60, 'Bread')"));
             d.Execute(QStringLiteral("INSERT INTO RecTran VALUES ('Bread', 'FL1  ', '0.5')"));
             d.Execute(QStringLiteral("INSERT INTO RecTran VALUES ('Bread', 'YE9', '0.01')"));
         },
         60,
         "The recipe \"Bread\" names on its line 2 the ingredient YE9, which is no CaterWare ingredient: that line "
         "was left out."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application);
        messages.Clear();
        NewDatabase();
        Beside(QString::fromLatin1(c.file), c.fill);
        Open();
        EXPECT_TRUE(Run(false, {}, QString::fromLatin1(c.file)));
        // One line arrives and one is left out, and the run still counts as an update: a lacking
        // ingredient doesn't undo the rest.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=?"), {c.recipe}), 1)
            << "the line whose ingredient is found arrives, the padded code too";
        // The omission does not bring a second message. It goes into the explanation of the New
        // Ingredients message, whose main text stays as it is on a run without omissions.
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(LastMessage(), kNewIngredients);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation), QString::fromLatin1(c.told));
        dbcc.Setdatabasepath(QString());
    }
}

TEST_F(LinkDataFormTest, AnOutsideDatabaseThatCannotBeReadIsNamedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(LinkDataFormTest&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](LinkDataFormTest& t) {
             QFile file(QFileInfo(t.path).absolutePath() + QStringLiteral("/KHDATA.MDB"));
             // A failing ASSERT in here leaves this lambda and not the test, so the case would go
             // on and be judged by the checks in the loop.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("KitchenHand was here");
         }},
        {"without the recipe table",
         [](LinkDataFormTest& t) {
             t.Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
                 CreateKitchenHandTables(d);
                 // The ingredient table is still there and readable, yet nothing may be written
                 // from it: a run needs all of its outside tables, not just those of its first
                 // step.
                 d.Execute(QStringLiteral("DROP TABLE R_Recipe"));
             });
         }},
        {"a column missing",
         [](LinkDataFormTest& t) {
             t.Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
                 CreateKitchenHandTables(d);
                 d.Execute(QStringLiteral("DROP TABLE R_Ingredient"));
                 // The table exists under its right name but lacks columns such as C_LastModified
                 // and C_EPWt. A check that goes by table names alone would not notice, so the
                 // failure must also be handled when the columns are read.
                 d.Execute(QStringLiteral("CREATE TABLE R_Ingredient (C_ID LONG, C_Desc TEXT(100))"));
                 d.Execute(QStringLiteral("INSERT INTO R_Ingredient VALUES (7, 'Beef mince')"));
             });
         }},
    };
    for (const Case& c : cases) {
        dbcc.Setdatabasepath(QString());
        messages.Clear();
        NewDatabase();
        c.make(*this);
        Open();
        const int documentsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
        Run(false);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documentsBefore) << c.name;
        EXPECT_EQ(dbcc.FolderIdFromName(QStringLiteral("Ingredients")), -1) << c.name;
        ASSERT_EQ(messages.Count(), 1) << c.name;
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical) << c.name;
        // The whole path has to be in the message, so that the user can tell which file could not
        // be read.
        EXPECT_TRUE(LastMessage().contains(QFileInfo(path).absolutePath() + QStringLiteral("/KHDATA.MDB")))
            << c.name << ": " << LastMessage().toStdString();
        EXPECT_FALSE(LinksRemain()) << c.name;
        // A transaction left open would take in whatever the program wrote next, and that work
        // would be lost if it were never committed.
        EXPECT_EQ(dbcc.DB()->TransactionDepth(), 0) << c.name;
    }
}

// Update All while another program holds the food database: its refusal
// shows with no progress window of the run over or behind it, and that
// window's title reads whole.
TEST_F(LinkDataFormTest, ARefusalShowsWithNoProgressWindowAndTheWindowsTitleIsWhole)
{
    NewDatabase();
    Beside(QStringLiteral("KHDATA.MDB"), BeefMinceAndCottagePie);
    Open();
    // The messages as the user meets them: which windows of the run show
    // at the time, and whether one stays above every other.
    struct Watching : ScriptedMessages {
        int Show(const MessageRequest& request) override
        {
            // The windows are looked at while the message is being asked for, since by the end of
            // Run the form is gone and could no longer be observed. Other top-level widgets are
            // passed over; just a visible LinkDataForm counts.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<LinkDataForm*>(window) && window->isVisible())
                    shownOver << request.mainInstruction;
            return ScriptedMessages::Show(request);
        }
        QStringList shownOver;
    } watching;
    TestSupport::OtherProgram holder(path);
    // The hold has to be in place before the run starts, so that the run meets the refusal.
    // Reading still works meanwhile, as the count just below is taken while the other program
    // holds the file.
    ASSERT_TRUE(holder.Started() && holder.Hold());
    const int documentsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    Run(true);
    ASSERT_TRUE(holder.Release());
    ASSERT_EQ(watching.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(watching.Last().text).contains(QStringLiteral("Updating from the linked database")))
        << TestSupport::Unwrapped(watching.Last().text).toStdString();
    EXPECT_TRUE(watching.shownOver.isEmpty()) << "the run's window showed with: " << watching.shownOver.join('|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documentsBefore);

    // A fresh window is used for the title and flags because Run destroyed its own. Waiting until
    // it is exposed comes before the width is measured, so that the size is that of a window
    // really shown.
    LinkDataForm window;
    window.ShowOnTop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "no window above its own messages";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Updating Linked Data"));
    EXPECT_GE(window.width(), GlobalX::CaptionWidth(&window)) << "the title bar shows the title whole";
}

TEST_F(LinkDataFormTest, DocumentsAnEarlierRunMadeBeforeTheyWereMarkedAreTakenUpNotDoubled)
{
    NewDatabase([](MyDatabase& d) {
        // Document 1000007 carries the external-link description and the id that ingredient 7
        // leads to, so the run recognises it as its own. The document 50 that follows has the id
        // of the cottage pie but no such description, and must not be overwritten.
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (200, 'Ingredients')"));
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Description) "
                                 "VALUES (1000007, 'Old mince', 200, 3, 1, '** EXTERNALLY LINKED ITEM **')"));
        // A document of the user's with a recipe's id stays the user's.
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                 "VALUES (50, 'My pie', 200, 2, 1)"));
    });
    Beside(QStringLiteral("KHDATA.MDB"), BeefMinceAndCottagePie);
    Open();
    Run(true);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=1000007")).toString(), "Beef mince (B12)");
    // The star is the wildcard of Access's LIKE. One hit means the old document was renamed in
    // place and no second one was made beside it.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name LIKE 'Beef mince*'")), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Documents WHERE ID=50")).toString(), "My pie");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=50")), 0);
    // The recipe has to be found by name, as its usual id 50 is taken and it gets another. If it
    // were not there, the lookup would read 0, and the last check would fail for want of a recipe
    // line under that id.
    const int32_t pie = Value(QStringLiteral("SELECT ID FROM Documents WHERE Name='Cottage pie'")).toInt();
    EXPECT_NE(pie, 50);
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {pie}).toInt(), 1000007);
}

TEST_F(LinkDataFormTest, DisableUIDisablesTheWindowAndCancel)
{
    LinkDataForm window;
    // The window is never shown or run here, so the title checked below must already be set when
    // the window is constructed.
    window.DisableUI();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(window.CancelCmd()->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Updating Linked Data"));
}

TEST_F(LinkDataFormTest, TheNameOfALinkedDocument)
{
    struct Case {
        QVariant name;
        QVariant code;
        const char* expected;
    };
    // Both parts are trimmed before they are joined, and brackets appear just when something is
    // left of the code: two spaces count as no code. A null name with a null code gives an empty
    // string and not stray brackets.
    const Case cases[] = {
        {QStringLiteral("Beef mince"), QStringLiteral("B12"), "Beef mince (B12)"},
        {QStringLiteral(" Beef mince "), QStringLiteral(" B12 "), "Beef mince (B12)"},
        {QStringLiteral("Flour"), QVariant(), "Flour"},
        {QStringLiteral("Flour"), QStringLiteral("  "), "Flour"},
        {QVariant(), QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkDataForm::FormatLinkedName(c.name, c.code), QString::fromLatin1(c.expected)) << c.expected;
}

}  // namespace
