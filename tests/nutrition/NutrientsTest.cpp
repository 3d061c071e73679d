// The nutrient catalogue: loading from the definitions database, the overlay
// of a food database's own settings, the derived sets and the write-back.

#include "FakeCatalogue.h"
#include "FoodDatabaseFixture.h"

#include "core/Switches.h"
#include "nutrition/Nutrients.h"

#include <QFile>

#include <set>

using namespace NutritionTest;

namespace {

// Tests the nutrient catalogue in two states: loaded from the definitions file alone, and overlaid
// with the settings of a food database. Loaded gives the first state; FoodDatabaseEnabling builds
// a food database file and Overlaid runs InitFor on it for the second. The file on disk links
// these steps, so a test can alter rows with RawExec before the overlay and read them back with
// RawScalar after the connection is closed. SetUp resets the runtime before each test.
class NutrientsTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }

    // Gives a catalogue with no food database laid over it. A test that needs other definitions
    // passes the path of an altered copy.
    static std::shared_ptr<Nutrients> Loaded(const QString& path = kDefinitionsPath)
    {
        auto nuts = std::make_shared<Nutrients>();
        // Init takes the flag by reference and has to clear it: it goes in as true and must come
        // back false, or the calling test fails.
        bool quickload = true;
        nuts->Init(path, quickload);
        EXPECT_FALSE(quickload);
        return nuts;
    }

    // A food database whose table enables exactly these ids (for view).
    static QString FoodDatabaseEnabling(std::initializer_list<int32_t> ids)
    {
        // InitFor takes no definitions path, unlike Init, so the scope object is created first and
        // lives until the function ends.
        DefinitionsScope definitions;
        const QString path = NewFoodDatabaseFile();
        {
            // The inner block closes the connection and drops the food database object before
            // RawExec goes to the same file by its path.
            auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
            TestFoodDatabase food(db);
            Nutrients().InitFor(food);  // fills the table with the master rows
            db->CloseDB();
        }
        // The UPDATE matches by id, so an id without a row changes nothing and raises no error. An
        // empty list leaves the flags as InitFor wrote them.
        for (const int32_t id : ids)
            RawExec(path, QStringLiteral("UPDATE Nutrients SET IsEnabledForView=-1 WHERE id=%1").arg(id));
        return path;
    }

    // The returned catalogue is used after the connection and the food database object are gone,
    // so lookups on it must not need either. What the overlay wrote stays in the file.
    static std::shared_ptr<Nutrients> Overlaid(const QString& foodPath, bool readOnly = false)
    {
        DefinitionsScope definitions;
        auto db = DAODBEngine::OpenDatabase(foodPath, false, readOnly, false, true, true);
        TestFoodDatabase food(db);
        auto nuts = std::make_shared<Nutrients>();
        nuts->InitFor(food);
        db->CloseDB();
        return nuts;
    }
};

TEST_F(NutrientsTest, LoadsTheDefinitionsAndAnswersLookups)
{
    const auto nuts = Loaded();
    EXPECT_EQ(nuts->Count(), 475);
    // Ids on both sides of the range are probed. exists2 answers false for them, while Item2
    // throws instead of returning an empty reference.
    EXPECT_FALSE(nuts->exists2(-1));
    EXPECT_FALSE(nuts->exists2(5001));
    EXPECT_TRUE(nuts->exists2(0));
    EXPECT_EQ(nuts->Item2(24)->FullName, QStringLiteral("Iron (mg)"));
    EXPECT_EQ(nuts->Item(QStringLiteral("24"))->name, QStringLiteral("Iron"));
    EXPECT_EQ(nuts->items(0)->ID, 0);
    // The two answers are compared with each other, not with a fixed value: a leading zero in the
    // key must not change whether the nutrient is found.
    EXPECT_EQ(nuts->Exists(QStringLiteral("7")), nuts->Exists(QStringLiteral("07")));
    EXPECT_FALSE(nuts->Exists(QStringLiteral("-1")));
    // The error number matters as well as the type, and EXPECT_THROW would check the type alone. A
    // call that returns is recorded by ADD_FAILURE.
    try {
        nuts->Item2(5001);
        ADD_FAILURE() << "Item2(5001) returned";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), ErrNo::SubscriptOutOfRange);
    }
    // Nothing is enabled in the master catalogue but the fixed ids.
    EXPECT_TRUE(nuts->isenablednutrient(0));
    EXPECT_TRUE(nuts->isenablednutrient(159));
    EXPECT_FALSE(nuts->isenablednutrient(-1));
    EXPECT_FALSE(nuts->isenablednutrient(24));
    // Id 159 is enabled too, yet the highest enabled id is expected to be 0, so the fixed id 159
    // does not count towards this maximum.
    EXPECT_EQ(nuts->MaxEnabledNutrientId(), 0);
    EXPECT_EQ(nuts->DefaultEnergyForDB()->ID, 111);
    EXPECT_EQ(nuts->DefaultCHOForDB()->ID, 5);
}

TEST_F(NutrientsTest, LabelDecimalPlacesGiveTheSmallestLabelAmount)
{
    // The UPDATEs go to a copy, because other tests load the definitions at kDefinitionsPath and
    // count on their values.
    const QString path = CopyOfDefinitions();
    RawExec(path, QStringLiteral("UPDATE Nutrients SET LabelDecimalPlaces=2 WHERE ID=3;"
                                 "UPDATE Nutrients SET LabelDecimalPlaces=0 WHERE ID=4;"
                                 "UPDATE Nutrients SET LabelDecimalPlaces=NULL WHERE ID=8;"));
    const auto nuts = Loaded(path);
    struct Case {
        int32_t id;
        int32_t places;
        float minValue2;
    };
    // Built by two divisions because EXPECT_EQ compares floats exactly, and dividing by 10 twice
    // can round to another last bit than the literal 0.01f. The last check of the test ties the
    // value back to 0.01 with a small tolerance.
    const float twoPlaces = 1.0f / 10.0f / 10.0f;
    // The smallest amount is 1 divided by 10 once per decimal place: 2 places give 0.01 and 0
    // places give 1. NULL is read as -1 places and gives 0.1, as one place would.
    for (const Case& c : {Case{3, 2, twoPlaces}, Case{4, 0, 1.0f}, Case{8, -1, 0.1f}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(nuts->Item2(c.id)->ANZFALabelDecimalPlaces, c.places);
        EXPECT_EQ(nuts->Item2(c.id)->ANZFALabelMinValue2, c.minValue2);
    }
    EXPECT_FLOAT_EQ(twoPlaces, 0.01f);
}

TEST_F(NutrientsTest, IdsFrom500To999AreNoEntriesButStayOnTheLabelList)
{
    const QString path = CopyOfDefinitions();
    // Renumbering an existing row keeps its other columns filled. Afterwards 750 is on the label
    // list but is no catalogue entry, so code that walks LabelNuts cannot assume that exists2
    // holds for an id it finds there.
    RawExec(path, QStringLiteral("UPDATE Nutrients SET ID=750, CanShowInNIP=-1 WHERE ID=267"));
    const auto nuts = Loaded(path);
    EXPECT_FALSE(nuts->exists2(750));
    EXPECT_TRUE(nuts->LabelNuts()->Exists(750));
}

TEST_F(NutrientsTest, DefaultEnergyAndCarbohydrateFollowTheEnabledEntries)
{
    struct Case {
        const char* name;
        std::initializer_list<int32_t> enabled;
        int32_t energy;
        int32_t cho;
    };
    // Energy and carbohydrate are chosen apart from each other. With {1} the energy is 1, while
    // the carbohydrate, none being enabled, stays at its fallback 5.
    const Case cases[] = {
        {"112 off and 111 on gives 111", {111}, 111, 5},
        {"112 on wins", {112, 111, 110}, 112, 110},
        {"only 1 on gives 1", {1}, 1, 5},
        {"none on falls back to 111 and 5", {}, 111, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto nuts = Overlaid(FoodDatabaseEnabling(c.enabled));
        EXPECT_EQ(nuts->DefaultEnergyForDB()->ID, c.energy);
        EXPECT_EQ(nuts->DefaultCHOForDB()->ID, c.cho);
    }
}

TEST_F(NutrientsTest, EnergyEntriesAreRenamedWhenOneKindIsEnabled)
{
    // The UPDATE for 1068 finds no row, since that entry cannot be enabled, so 1 is the energy
    // switched on in the file. All six entries then take the plain name, also those that are off.
    const auto single = Overlaid(FoodDatabaseEnabling({1, 1068}));
    for (const int32_t id : {1, 1068, 111, 1069, 112, 1067})
        EXPECT_EQ(single->Item2(id)->name, QStringLiteral("Energy")) << id;
    EXPECT_EQ(single->Item2(111)->FullName, QStringLiteral("Energy (kJ)"));
    // The rename leaves ORIGINALNAME alone, so the distinguishing name can still be read.
    EXPECT_EQ(single->Item2(111)->ORIGINALNAME, QStringLiteral("EnergyDF"));

    // With 1 and 111 both on, a shared name would make the two impossible to tell apart, so both
    // keep their own.
    const auto mixed = Overlaid(FoodDatabaseEnabling({1, 111}));
    EXPECT_EQ(mixed->Item2(1)->name, QStringLiteral("EnergyNoDF"));
    EXPECT_EQ(mixed->Item2(111)->name, QStringLiteral("EnergyDF"));
}

TEST_F(NutrientsTest, RecommendedForLabellingKeepsItsOrderWithoutRepeats)
{
    const auto nuts = Loaded();
    const NutList list = nuts->RecommendedForLabelling();
    const NutList mandatory = nuts->MandatoryNutrients();
    // Builds the expected list by the rule: mandatory nutrients, then allergens, then the fixed
    // ids in this order. An id already present keeps its earlier place, hence the Exists check
    // before Add.
    NutList expected = mandatory;
    expected.ORMerge(nuts->Allergens());
    for (const int32_t id : {0, 7, 26, 28, 122, 123, 124, 125, 126, 127, 128, 129, 250, 115, 120, 135, 152, 119, 190,
                             191, 192, 150, 9, 10, 107}) {
        if (!expected.Exists(id))
            expected.Add(id);
    }
    EXPECT_EQ(list.Ids(), expected.Ids());
    // Without a mandatory nutrient the loop below would check nothing, so this stops the test.
    ASSERT_GT(mandatory.Count(), 0);
    for (int32_t i = 0; i < mandatory.Count(); ++i)
        EXPECT_EQ(list.nutid(i), mandatory.nutid(i));
    EXPECT_EQ(std::set<int32_t>(list.Ids().begin(), list.Ids().end()).size(), list.Ids().size());
    EXPECT_EQ(nuts->SugarAlcohols().Ids(), (std::vector<int32_t>{122, 123, 124, 125, 126, 127, 128, 129, 250}));
}

TEST_F(NutrientsTest, GroupQuestionsDifferInLetterCase)
{
    const auto nuts = Overlaid(FoodDatabaseEnabling({14}));
    const QString category = nuts->Item2(14)->CategoryName;
    // The capital letter is what gives the next two checks their meaning: IsEnabledForGroup
    // compares the case exactly and says no, IsNutrientGroupEnabled ignores it and says yes.
    ASSERT_EQ(category, QStringLiteral("Vitamins"));
    EXPECT_FALSE(nuts->IsEnabledForGroup(QStringLiteral("vitamins")));
    EXPECT_TRUE(nuts->IsNutrientGroupEnabled(QStringLiteral("vitamins")));
}

TEST_F(NutrientsTest, TheSyncAddsMasterRowsAndKeepsRowsOfUnknownIds)
{
    DefinitionsScope definitions;
    const QString path = NewFoodDatabaseFile();
    // Settings written by newer definitions: ids this file does not know.
    RawExec(path, QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForView) VALUES (750, 'Newer', -1);"
                                 "INSERT INTO Nutrients (id, Name, IsEnabledForView) VALUES (4999, 'Newest', -1)"));
    // The file has not been through InitFor before this call, so the master rows have to come from
    // the sync inside it.
    const auto nuts = Overlaid(path);
    // The expected row count is taken from the catalogue: the entries that can be enabled, plus
    // the two unknown rows inserted above.
    int canBeEnabled = 0;
    for (int16_t i = 0; i < nuts->Count(); ++i)
        canBeEnabled += nuts->items(i)->CanBeEnabled ? 1 : 0;
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT COUNT(*) FROM Nutrients")).toInt(), canBeEnabled + 2);
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForView FROM Nutrients WHERE id=750")), QStringLiteral("-1"));
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT Name FROM Nutrients WHERE id=4999")), QStringLiteral("Newest"));
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT Name FROM Nutrients WHERE id=24")), QStringLiteral("Iron"));
    // The overlay added the publish column; empty rows publish.
    EXPECT_NE(RawScalar(path, QStringLiteral("SELECT COUNT(IsPublished) FROM Nutrients")), QStringLiteral("<no row>"));
}

TEST_F(NutrientsTest, ARowThatDiffersIsRewrittenAndAShortenedShortNameIsNot)
{
    const QString path = FoodDatabaseEnabling({24});
    // The changed name must go back to the master's. Calc passes as a shortened form of the master
    // short name, so the sync lets it stand.
    RawExec(path, QStringLiteral("UPDATE Nutrients SET Name='Old iron' WHERE id=24;"
                                 "UPDATE Nutrients SET ShortName='Calc' WHERE id=22"));
    Overlaid(path);
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT Name FROM Nutrients WHERE id=24")), QStringLiteral("Iron"));
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT ShortName FROM Nutrients WHERE id=22")), QStringLiteral("Calc"));
}

TEST_F(NutrientsTest, AReadOnlyDatabaseIsOverlaidWithoutTheSync)
{
    const QString path = FoodDatabaseEnabling({24, 111});
    // A writable overlay would rewrite the differing name, so its survival shows that the sync did
    // not run. IsPublished can be set here because the first InitFor, in FoodDatabaseEnabling,
    // added the column.
    RawExec(path, QStringLiteral("UPDATE Nutrients SET Name='Old iron', IsPublished=-1 WHERE id=24;"
                                 "INSERT INTO Nutrients (id, Name) VALUES (750, 'Kept')"));
    QFile(path).setPermissions(QFile::ReadOwner);
    std::shared_ptr<Nutrients> nuts;
    // An empty signature means that the lambda ended without a fatal error. If it broke off before
    // the assignment, nuts is still null, which the ASSERT below catches.
    EXPECT_EQ(FatalSignature([&] { nuts = Overlaid(path, true); }), QString());
    // Write permission comes back before that ASSERT, which could leave the test early with the
    // file still locked.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(nuts);
    EXPECT_TRUE(nuts->Item2(24)->IsEnabledForDB);
    EXPECT_TRUE(nuts->Item2(24)->IsPublished);
    EXPECT_FALSE(nuts->Item2(22)->IsPublished);
    EXPECT_EQ(nuts->DefaultEnergyForDB()->ID, 111);
    // Nothing was written: the differing row and the unknown row stand.
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT Name FROM Nutrients WHERE id=24")), QStringLiteral("Old iron"));
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT Name FROM Nutrients WHERE id=750")), QStringLiteral("Kept"));
}

TEST_F(NutrientsTest, TwoRowsWithOneIdStopTheOverlayWithAnError)
{
    const QString path = FoodDatabaseEnabling({});
    // Row 24 is there already from the fill in FoodDatabaseEnabling, so this makes a second one,
    // which the table accepts.
    RawExec(path, QStringLiteral("INSERT INTO Nutrients (id, Name) VALUES (24, 'Iron again')"));
    DefinitionsScope definitions;
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    TestFoodDatabase food(db);
    Nutrients nuts;
    // Two rows for one id could hold different settings, so the overlay gives up instead of
    // picking one.
    EXPECT_THROW(nuts.InitFor(food), KvError);
    db->CloseDB();
}

TEST_F(NutrientsTest, CommitWritesTheEnableChoices)
{
    const QString path = FoodDatabaseEnabling({});
    RawExec(path, QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit) "
                                 "VALUES (4999, 'Unknown', -1, -1)"));
    DefinitionsScope definitions;
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    TestFoodDatabase food(db);
    Nutrients nuts;
    nuts.InitFor(food);
    // 1068 is calculated and has no row (it cannot be enabled); 24 has one.
    nuts.Item2(24)->IsEnabledForDB = true;
    nuts.Item2(1068)->IsEnabledForDB = true;
    EXPECT_TRUE(nuts.Commit(food));
    db->CloseDB();

    // A row the definitions do not know keeps its flags.
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForEdit||','||IsEnabledForView FROM Nutrients WHERE id=4999")),
              QStringLiteral("-1,-1"));
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForEdit||','||IsEnabledForView FROM Nutrients WHERE id=24")),
              QStringLiteral("-1,-1"));
    // Commit has to add this row, since the sync made none. The calculated entry is enabled for
    // view alone, where 24 gets both flags from the same IsEnabledForDB.
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForEdit||','||IsEnabledForView FROM Nutrients WHERE id=1068")),
              QStringLiteral("0,-1"));
    // Commit clears the modified mark of an entry it saved, and 2, which it did not save, still
    // carries the mark.
    EXPECT_FALSE(nuts.Item2(24)->IsModified);
    EXPECT_TRUE(nuts.Item2(2)->IsModified);  // neither in the table nor enabled
}

// The label's energy and carbohydrate come from what the database enables:
// a database of imported foods has energy 1 and carbohydrate 68 where the
// label names 112 and 110. In both products no such database ends the
// program; sugars hang under the carbohydrate the label shows.
TEST_F(NutrientsTest, TheLabelTakesTheEnergyAndCarbohydrateTheDatabaseEnables)
{
    struct Case {
        const char* name;
        std::initializer_list<int32_t> enabled;
        bool secondProduct;
        int32_t energy;  // -1: the label has none
        int32_t carbohydrate;
    };
    // In the label's own case 1 and 68 are enabled beside 112 and 110. The label has to choose,
    // and the losing pair must not count as mandatory and enabled.
    const Case cases[] = {
        {"imported foods", {1, 3, 4, 8, 68, 27, 18}, false, 1, 68},
        {"imported foods, second product", {1, 3, 4, 8, 68, 27, 18}, true, 1, 68},
        {"the label's own", {112, 110, 1, 68, 27}, false, 112, 110},
        {"the label's own, second product", {112, 110, 27}, true, 112, 110},
        {"energy with dietary fibre", {111, 5, 27}, true, 111, 5},
        {"no energy at all", {3, 68, 27}, true, -1, 68},
    };
    for (const Case& c : cases) {
        // The product string is global, so it is set for the overlay and put back straight after
        // it. The checks below therefore read choices that were made during the overlay.
        SetProductString(c.secondProduct ? QStringLiteral("MV") : QString());
        const auto nuts = Overlaid(FoodDatabaseEnabling(c.enabled));
        SetProductString(QString());
        // -1 means none found yet. It also lets the loops catch a second hit, because the value
        // must still be -1 when a candidate matches.
        int32_t energy = -1;
        int32_t carbohydrate = -1;
        for (const int32_t id : {1, 111, 112}) {
            const NutrientRef& n = nuts->Item2(id);
            if (n->IsMandatoryNutrient && n->IsEnabledForDB) {
                EXPECT_EQ(energy, -1) << c.name << ": a second energy " << id;
                energy = id;
                EXPECT_EQ(n->LabelName, QStringLiteral("Energy")) << c.name;
            }
        }
        for (const int32_t id : {5, 68, 110}) {
            const NutrientRef& n = nuts->Item2(id);
            if (n->IsMandatoryNutrient && n->IsEnabledForDB) {
                EXPECT_EQ(carbohydrate, -1) << c.name << ": a second carbohydrate " << id;
                carbohydrate = id;
                EXPECT_EQ(n->LabelName, QStringLiteral("Carbohydrate")) << c.name;
                // Sugars (27) hang under the carbohydrate, so their place on the label has to come
                // after it.
                EXPECT_LT(n->LabelDisplayOrder, nuts->Item2(27)->LabelDisplayOrder) << c.name;
            }
        }
        EXPECT_EQ(energy, c.energy) << c.name;
        EXPECT_EQ(carbohydrate, c.carbohydrate) << c.name;
        EXPECT_EQ(nuts->Item2(27)->LabelParentNutID, c.carbohydrate) << c.name;
        if (c.secondProduct) {
            // Holds the whole label order. Without an enabled energy, 111 still takes the first
            // place: {3, 68, 27} gives 111, 3, 4, 8, 68, 27, 18. The list thus also names entries
            // that are not enabled.
            const std::vector<int32_t> expected{c.energy == -1 ? 111 : c.energy, 3, 4, 8, c.carbohydrate, 27, 18};
            EXPECT_EQ(nuts->LabelNuts()->Ids(), expected) << c.name;
        }
    }
}

}  // namespace
