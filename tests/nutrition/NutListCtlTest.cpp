// The nutrient list control: the rows and groups it builds from a food
// database's catalogue, the marks and filters, the heading rule, the
// information pane, and what Save writes to the catalogue and the file.

#include "FoodDatabaseFixture.h"

#include "core/GlobalX.h"
#include "nutrition/NutListCtl.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"
#include "support/ScriptedMessages.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

using namespace NutritionTest;

namespace {

using Row = NutListCtlModel::Row;

// The food database with its own catalogue, made from the file on first use
// as the program's food database makes it.
class CatalogueFoodDatabase : public TestFoodDatabase
{
public:
    using TestFoodDatabase::TestFoodDatabase;
    // Builds the catalogue on the first call and hands back the same object after that, so flags
    // changed by Save can be read through a later call on this database. A test that wants the
    // flags as the file holds them has to open a new CatalogueFoodDatabase.
    std::shared_ptr<::Nutrients> Nutrients() override
    {
        if (!m_nutrients) {
            m_nutrients = std::make_shared<::Nutrients>();
            // The member is set before InitFor runs, so a call back into Nutrients() from there
            // would get this object and not start another.
            m_nutrients->InitFor(*this);
        }
        return m_nutrients;
    }

private:
    // Null until the first call of Nutrients(). The leading :: is needed because the method hides
    // the class of the same name inside this scope.
    std::shared_ptr<::Nutrients> m_nutrients;
};

// Catalogue ids. The tests that read the file with raw SQL write 14 and 251 out as numbers, so
// those texts must change along with kThiamin and kGluten.
constexpr int32_t kThiamin = 14;
constexpr int32_t kRiboflavin = 15;
constexpr int32_t kNiacin = 16;
using NutrientIds::kNiacinEquivalents;
constexpr int32_t kSodium = 18;
constexpr int32_t kPotassium = 19;
// Labelling entries: an allergen outside the allergen group, a statement, a
// characterising component and an entry of the "Allergens" group.
constexpr int32_t kGluten = 251;
constexpr int32_t kRoyalJelly = 201;
constexpr int32_t kCocoaSolids = 191;
constexpr int32_t kWheat = 204;
// Taken together because the tests enable all four, expect them absent from the ordinary list and
// expect them still enabled after Save.
const std::vector<int32_t> kLabellingIds = {kGluten, kRoyalJelly, kCocoaSolids, kWheat};

class NutListCtlTest : public ::testing::Test
{
protected:
    // A derived fixture that overrides SetUp has to call this one itself, as NutListCtlWidgetTest
    // does.
    void SetUp() override { TestSupport::ResetRuntime(); }

    // A food database whose own table enables exactly these ids (with the
    // energy and carbohydrate every database keeps). Made once per choice:
    // each test works on a copy of its own.
    static QString FoodDatabaseEnabling(const std::vector<int32_t>& ids)
    {
        // Kept for the whole run of the test program. The key is the vector itself, so {14, 15}
        // and {15, 14} would make two files.
        static std::map<std::vector<int32_t>, QString> made;
        auto it = made.find(ids);
        // The lookup comes before emplace because the arguments of emplace are evaluated first,
        // which would build a file even for a key already there.
        if (it == made.end())
            it = made.emplace(ids, MakeFoodDatabaseEnabling(ids)).first;
        // QFile::copy does not write over an existing file, so the new path must name one that
        // does not exist yet. A test may then write to its copy without spoiling the file kept in
        // the map.
        const QString copy = NewFilePath(QStringLiteral("food"));
        EXPECT_TRUE(QFile::copy(it->second, copy));
        return copy;
    }

    // Initialises a catalogue against a new file, closes the database, then sets the flags by SQL.
    // UPDATE adds no rows, so an id without a row in Nutrients would be passed over without an
    // error.
    static QString MakeFoodDatabaseEnabling(const std::vector<int32_t>& ids)
    {
        const QString path = NewFoodDatabaseFile();
        {
            auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
            TestFoodDatabase food(db);
            // A temporary catalogue, gone after this statement; what counts is the state InitFor
            // leaves in the file.
            Nutrients().InitFor(food);
            db->CloseDB();
        }
        // Both flags go off in each row first, so the enabled set is known exactly: the given ids
        // plus 111 and 5. On is written as -1, and IsEnabledForEdit stays 0 throughout.
        RawExec(path, QStringLiteral("UPDATE Nutrients SET IsEnabledForView=0, IsEnabledForEdit=0"));
        for (const int32_t id : ids)
            RawExec(path, QStringLiteral("UPDATE Nutrients SET IsEnabledForView=-1 WHERE id=%1").arg(id));
        for (const int32_t id : {111, 5})
            RawExec(path, QStringLiteral("UPDATE Nutrients SET IsEnabledForView=-1 WHERE id=%1").arg(id));
        return path;
    }

    // The catalogue is made on first use of the returned object, so opening a path again shows
    // what reached the file and not what an earlier object held in memory.
    static std::unique_ptr<CatalogueFoodDatabase> Open(const QString& path)
    {
        return std::make_unique<CatalogueFoodDatabase>(
            DAODBEngine::OpenDatabase(path, false, false, false, true, true));
    }

    // The usual database of these tests: two vitamins, a mineral and every
    // kind of labelling entry enabled.
    static QString LabellingDatabase()
    {
        // Exactly two vitamins are enabled here, and the heading tests subtract that 2 for rows
        // checked beforehand; adding a vitamin changes their counts. The ids are the same each
        // time, so the source file is built once and copied from then on.
        std::vector<int32_t> ids = {kThiamin, kRiboflavin, kSodium};
        ids.insert(ids.end(), kLabellingIds.begin(), kLabellingIds.end());
        return FoodDatabaseEnabling(ids);
    }

    // Finds a nutrient's row by its id, or gives -1. Headings hold the complement of an id, ~14 =
    // -15 for example, so a search for an id of 0 or more cannot stop at a heading. Callers that
    // index with the result need an id that is listed, because -1 cast to size_t becomes a huge
    // index.
    static int RowOf(const NutListCtlModel& model, int32_t itemData)
    {
        const auto& rows = model.Rows();
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.itemData == itemData; });
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }

    // Compares the whole heading text, so the category must match in spelling and case. The result
    // is -1 when no such heading is in the list.
    static int HeadingOf(const NutListCtlModel& model, const QString& category)
    {
        const auto& rows = model.Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].IsHeading() && rows[i].text == NutListCtlModel::HeadingText(category))
                return static_cast<int>(i);
        }
        return -1;
    }

    // A member and not a local, so it is constructed before SetUp and destroyed after the test
    // body, and after the members of a derived fixture too.
    DefinitionsScope definitions;
};

// Collects the category found below each heading, then holds that list against Groups() position
// by position, which checks both the number of groups and their order.
TEST_F(NutListCtlTest, BuildsAHeadingAndAGroupForEachRunOfAGroup)
{
    auto food = Open(LabellingDatabase());
    NutListCtlModel model;
    model.SetDatabase(food.get());
    const auto& rows = model.Rows();
    ASSERT_FALSE(rows.empty());

    std::vector<QString> headingCategories;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].IsHeading())
            continue;
        // A heading in the last place would have no group below it. Stopping here also keeps
        // rows[i + 1] inside the vector.
        ASSERT_LT(i + 1, rows.size());
        // A heading carries the complement of its group's first id.
        EXPECT_EQ(rows[i].itemData, ~rows[i + 1].itemData) << rows[i].text.toStdString();
        // Two headings in a row would mean a group without nutrients.
        EXPECT_FALSE(rows[i + 1].IsHeading());
        headingCategories.push_back(food->Nutrients()->Item2(rows[i + 1].itemData)->CategoryName);
    }
    // This has to be an ASSERT, because the loop below indexes headingCategories with the
    // positions of Groups().
    ASSERT_EQ(model.Groups().size(), headingCategories.size());
    for (size_t g = 0; g < model.Groups().size(); ++g) {
        EXPECT_EQ(model.Groups()[g].text, headingCategories[g]);
        // A group's itemData is the id of its first nutrient, so the heading stands one row above
        // the row that RowOf finds.
        EXPECT_EQ(rows[static_cast<size_t>(RowOf(model, model.Groups()[g].itemData)) - 1].text,
                  NutListCtlModel::HeadingText(headingCategories[g]));
    }
    EXPECT_EQ(NutListCtlModel::HeadingText(QStringLiteral("Vitamins")),
              QStringLiteral("______________ Vitamins ______________________________________________"));

    struct Expected {
        int32_t id;
        QString text;
        bool checked;
    };
    // Niacin and potassium are not enabled in this database, yet they are expected in the list,
    // unchecked: the ordinary list also offers what is not chosen.
    for (const Expected& e : std::vector<Expected>{{kThiamin, QStringLiteral("Thiamin (mg)"), true},
                                                   {kRiboflavin, QStringLiteral("Riboflavin (mg)"), true},
                                                   {kNiacin, QStringLiteral("Niacin (mg)"), false},
                                                   {kPotassium, QStringLiteral("Potassium (mg)"), false}}) {
        const int row = RowOf(model, e.id);
        ASSERT_GE(row, 0) << e.id;
        EXPECT_EQ(rows[static_cast<size_t>(row)].text, e.text);
        EXPECT_EQ(rows[static_cast<size_t>(row)].checked, e.checked) << e.id;
    }
    // Labelling entries stay out of the list even when enabled.
    for (const int32_t id : kLabellingIds)
        EXPECT_EQ(RowOf(model, id), -1) << id;
    // Wheat belongs to this group and is enabled, but with its entries left out of the list the
    // group gets no heading either.
    EXPECT_EQ(HeadingOf(model, QStringLiteral("Allergens")), -1);
    EXPECT_EQ(model.Description(), QStringLiteral("Click a nutrient for more information."));
    EXPECT_EQ(model.LabelNutsCaption(), QStringLiteral("Nutrients & Components"));
}

// The order of the setters matters and is part of each case. Asking for only the selected
// nutrients before SetDatabase lists what the database enables, labelling entries included; asking
// afterwards narrows the list to the rows that were checked at that moment, where gluten had no
// row.
TEST_F(NutListCtlTest, MarksWhatIsNotAvailableAndFiltersWhatIsShown)
{
    struct Case {
        const char* name;
        std::function<void(NutListCtlModel&, FoodDatabase*)> build;
        // Expected text per id; empty means not listed.
        std::vector<std::pair<int32_t, QString>> rows;
        // One flag stands for three expectations: each nutrient row is checked,
        // OnlyShowSelectedNutrients() is on, and AvailableNutrients() is null. When it is false,
        // all three are expected the other way round.
        bool everyRowChecked;
    };
    // Thiamin is enabled in the database but absent from this list, which earns it the asterisk.
    // Niacin is the reverse: available, so listed without a mark, but not enabled, so unchecked.
    // The cases share this one list.
    auto available = std::make_shared<NutList>();
    for (const int32_t id : {111, 5, kRiboflavin, kNiacin, kSodium})
        available->Add(id);
    const std::vector<Case> cases = {
        {"a selected nutrient outside the available list is marked",
         [&](NutListCtlModel& m, FoodDatabase* db) {
             // Niacin equivalents are neither enabled nor available, and with this available list
             // in force they are expected to have no row.
             m.SetDatabase(db);
             m.SetAvailableNutrients(available);
         },
         {{kThiamin, QStringLiteral("*Thiamin (mg)")},
          {kRiboflavin, QStringLiteral("Riboflavin (mg)")},
          {kNiacin, QStringLiteral("Niacin (mg)")},
          {kNiacinEquivalents, QString()},
          {kGluten, QString()}},
         false},
        {"only the selected nutrients: all checked, none marked, labelling entries too",
         [&](NutListCtlModel& m, FoodDatabase* db) {
             // Set only to be displaced: by the end of this case AvailableNutrients() must be null
             // and thiamin must carry no asterisk.
             m.SetAvailableNutrients(available);
             m.SetOnlyShowSelectedNutrients(true);
             m.SetDatabase(db);
         },
         {{kThiamin, QStringLiteral("Thiamin (mg)")},
          {kNiacin, QString()},
          {kGluten, QStringLiteral("Gluten")},
          {kRoyalJelly, QStringLiteral("Royal jelly")},
          {kCocoaSolids, QStringLiteral("Cocoa solids (g)")},
          {kWheat, QStringLiteral("Wheat")}},
         true},
        {"only-selected after the database keeps to the checks shown",
         [&](NutListCtlModel& m, FoodDatabase* db) {
             // The rows built here hold no labelling entries, so the narrowing on the next line
             // cannot bring gluten in.
             m.SetDatabase(db);
             m.SetOnlyShowSelectedNutrients(true);
         },
         {{kThiamin, QStringLiteral("Thiamin (mg)")}, {kNiacin, QString()}, {kGluten, QString()}},
         true},
        {"an available list clears only-selected",
         [&](NutListCtlModel& m, FoodDatabase* db) {
             // The two settings exclude each other and the later one wins. After the last call
             // niacin is back, unchecked, and thiamin is marked.
             m.SetDatabase(db);
             m.SetOnlyShowSelectedNutrients(true);
             m.SetAvailableNutrients(available);
         },
         {{kThiamin, QStringLiteral("*Thiamin (mg)")}, {kNiacin, QStringLiteral("Niacin (mg)")}, {kGluten, QString()}},
         false},
    };
    // The cases can share one file because none of them calls Save; each still opens it anew to
    // get a catalogue of its own.
    const QString path = LabellingDatabase();
    for (const Case& c : cases) {
        auto food = Open(path);
        NutListCtlModel model;
        c.build(model, food.get());
        // An id that is not listed gives row -1 and so a null QString, which compares equal to the
        // empty text expected for it.
        for (const auto& [id, text] : c.rows) {
            const int row = RowOf(model, id);
            EXPECT_EQ(row >= 0 ? model.Rows()[static_cast<size_t>(row)].text : QString(), text) << c.name << " " << id;
        }
        // Headings pass whatever their own box shows. A single unchecked nutrient turns the result
        // false for good.
        bool allChecked = true;
        for (const Row& row : model.Rows())
            allChecked = allChecked && (row.IsHeading() || row.checked);
        EXPECT_EQ(allChecked, c.everyRowChecked) << c.name;
        EXPECT_EQ(model.OnlyShowSelectedNutrients(), c.everyRowChecked) << c.name;
        EXPECT_EQ(model.AvailableNutrients() != nullptr, !c.everyRowChecked) << c.name;
    }
}

TEST_F(NutListCtlTest, ARebuildWithoutADatabaseKeepsTheChecksShown)
{
    auto food = Open(LabellingDatabase());
    NutListCtlModel model;
    model.SetDatabase(food.get());
    // Both changes go against the file's flags, where thiamin is on and niacin is off, so a
    // rebuild that read the catalogue again would show up as a failure.
    model.SetChecked(RowOf(model, kThiamin), false);
    model.SetChecked(RowOf(model, kNiacin), true);
    model.SetOnlyShowSelectedNutrients(false);
    // The rows are looked up again after the rebuild, since their positions need not be the same
    // as before.
    EXPECT_FALSE(model.Rows()[static_cast<size_t>(RowOf(model, kThiamin))].checked);
    EXPECT_TRUE(model.Rows()[static_cast<size_t>(RowOf(model, kNiacin))].checked);
    // The database's own flags are untouched until Save.
    EXPECT_TRUE(food->Nutrients()->Item2(kThiamin)->IsEnabledForDB);
}

// Checks two ways for a group to end: at the next heading, tried with Vitamins, and at the end of
// the list, tried with the last heading.
TEST_F(NutListCtlTest, AHeadingCarriesItsStateDownToTheNextHeading)
{
    auto food = Open(LabellingDatabase());
    NutListCtlModel model;
    model.SetDatabase(food.get());
    const int vitamins = HeadingOf(model, QStringLiteral("Vitamins"));
    ASSERT_GE(vitamins, 0);
    // Gives the row of the next heading, or the number of rows when there is none, so the result
    // works as an exclusive upper bound.
    const auto nextHeading = [&](int from) {
        int row = from + 1;
        while (row < static_cast<int>(model.Rows().size()) && !model.Rows()[static_cast<size_t>(row)].IsHeading())
            ++row;
        return row;
    };
    const int minerals = nextHeading(vitamins);
    // Sodium lies beyond the Vitamins group and shows whether the change ran past the next
    // heading.
    const bool sodiumBefore = model.Rows()[static_cast<size_t>(RowOf(model, kSodium))].checked;

    // SetChecked returns the nutrient rows it changed besides the row it was given. With the
    // heading in row 10 and the next one in row 20, the group has 20 - 10 - 1 = 9 rows, and less
    // the 2 already checked that leaves 7.
    const std::vector<int> carried = model.SetChecked(vitamins, true);
    // Thiamin and Riboflavin were checked already: only the others change.
    EXPECT_EQ(static_cast<int>(carried.size()), minerals - vitamins - 1 - 2);
    for (int row = vitamins + 1; row < minerals; ++row)
        EXPECT_TRUE(model.Rows()[static_cast<size_t>(row)].checked) << row;
    EXPECT_EQ(model.Rows()[static_cast<size_t>(RowOf(model, kSodium))].checked, sodiumBefore);

    // The walk backwards needs at least one heading to stop at; the ASSERT on the Vitamins heading
    // above guarantees it.
    const int last = [&] {
        int row = static_cast<int>(model.Rows().size()) - 1;
        while (!model.Rows()[static_cast<size_t>(row)].IsHeading())
            --row;
        return row;
    }();
    model.SetChecked(last, true);
    // Starts at the heading itself, so its own box is checked along with the group below it.
    for (size_t row = static_cast<size_t>(last); row < model.Rows().size(); ++row)
        EXPECT_TRUE(model.Rows()[row].checked) << row;
}

TEST_F(NutListCtlTest, TheInformationPaneDescribesTheClickedRow)
{
    auto food = Open(LabellingDatabase());
    NutListCtlModel model;
    model.SetDatabase(food.get());
    // A heading is refused with false and brings up a prompt. Its wording, "Click on a nutrient",
    // differs from the "Click a nutrient" shown before the first click, and both are compared
    // exactly.
    EXPECT_FALSE(model.NutrientClick(HeadingOf(model, QStringLiteral("Vitamins"))));
    EXPECT_EQ(model.Description(), QStringLiteral("Click on a nutrient for more information."));
    EXPECT_TRUE(model.NutrientClick(RowOf(model, kThiamin)));
    EXPECT_EQ(model.Description(),
              QStringLiteral("Name: Thiamin\n\nSynonyms: Vitamin B-1; aneurin; thiamine\n\nTagName: THIA"));

    struct Case {
        const char* label;
        QString name, original, shortName, description, tag;
        QString expected;
    };
    // The expected texts show the layout. The name lines come first, and an original or short name
    // gets a line only when it differs from the name. A blank line closes them, a description is
    // followed by a blank line of its own, and the tag name comes last with nothing after it.
    // Empty parts leave no label behind.
    const std::vector<Case> cases = {
        {"names that match give one line", QStringLiteral("Iron"), QStringLiteral("Iron"), QStringLiteral("Iron"),
         QString(), QString(), QStringLiteral("Name: Iron\n\n")},
        {"a renamed entry shows its original name", QStringLiteral("Energy"), QStringLiteral("EnergyDF"),
         QStringLiteral("Energy"), QString(), QStringLiteral("ENERGYDF"),
         QStringLiteral("Name: Energy\nOriginal Name: EnergyDF\n\nTagName: ENERGYDF")},
        {"a short name of its own", QStringLiteral("Energy"), QStringLiteral("Energy"), QStringLiteral("Enrg"),
         QStringLiteral("kJ."), QString(), QStringLiteral("Name: Energy\nShort Name: Enrg\n\nkJ.\n\n")},
    };
    for (const Case& c : cases) {
        // A new entry for each case, so nothing carries over from the case before.
        nutrient n;
        n.name = c.name;
        n.ORIGINALNAME = c.original;
        n.ShortName = c.shortName;
        n.Description = c.description;
        n.InFoodsId = c.tag;
        EXPECT_EQ(NutListCtlModel::DescriptionText(n), c.expected) << c.label;
    }
}

TEST_F(NutListCtlTest, SaveWritesTheListedChecksAndKeepsTheLabellingEntriesAndUnknownRows)
{
    // The row is added to this test's own copy of the file, before the catalogue is first made
    // from it.
    const QString path = LabellingDatabase();
    // A row the definitions file lacks keeps its flags.
    RawExec(path, QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit) "
                                 "VALUES (4999, 'From a newer release', -1, -1)"));
    {
        // The block ends the model and its database before the file is opened again. The model is
        // given a plain pointer to the database, so it is declared after it and goes first.
        auto food = Open(path);
        NutListCtlModel model;
        model.SetDatabase(food.get());
        model.SetChecked(RowOf(model, kThiamin), false);
        model.SetChecked(RowOf(model, kNiacin), true);
        EXPECT_TRUE(model.Save());
        // The same catalogue object the model worked on: this part checks the flags in memory, and
        // the part after the block checks the file.
        const auto nuts = food->Nutrients();
        EXPECT_FALSE(nuts->Item2(kThiamin)->IsEnabledForDB);
        EXPECT_TRUE(nuts->Item2(kNiacin)->IsEnabledForDB);
        EXPECT_TRUE(nuts->Item2(kRiboflavin)->IsEnabledForDB);
        for (const int32_t id : kLabellingIds)
            EXPECT_TRUE(nuts->Item2(id)->IsEnabledForDB) << id;
        food->DB()->CloseDB();
    }
    // Written to the file: a fresh catalogue over it sees the same choice.
    auto reopened = Open(path);
    const auto nuts = reopened->Nutrients();
    EXPECT_FALSE(nuts->Item2(kThiamin)->IsEnabledForDB);
    EXPECT_TRUE(nuts->Item2(kNiacin)->IsEnabledForDB);
    for (const int32_t id : kLabellingIds)
        EXPECT_TRUE(nuts->Item2(id)->IsEnabledForDB) << id;
    // RawScalar gives the value as text, so the stored flags are compared with "0" and "-1".
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForView FROM Nutrients WHERE id=14")),
              QStringLiteral("0"));
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForView FROM Nutrients WHERE id=251")),
              QStringLiteral("-1"));
    // Both flags are joined into one text, so a change to either of them fails the comparison.
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT IsEnabledForView||','||IsEnabledForEdit FROM Nutrients "
                                             "WHERE id=4999")),
              QStringLiteral("-1,-1"));
}

TEST_F(NutListCtlTest, ASaveThatFailsHalfWayLeavesEveryFlagAsItWas)
{
    const QString path = LabellingDatabase();
    // The disk refuses the last row's write, after the rows before it were
    // written (thiamin's among them).
    RawExec(path, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Nutrients "
                                 "WHEN OLD.rowid = (SELECT max(rowid) FROM Nutrients) "
                                 "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    // Puts the flags of the whole table into one text in rowid order; thiamin's part reads
    // "14:-1:0" before the save. Comparing two such texts finds a changed flag in any row.
    const QString allFlags = QStringLiteral(
        "SELECT group_concat(id || ':' || IsEnabledForView || ':' || IsEnabledForEdit, ' ') "
        "FROM (SELECT * FROM Nutrients ORDER BY rowid)");
    const QString before = RawScalar(path, allFlags);
    const QString rowCount = RawScalar(path, QStringLiteral("SELECT count(*) FROM Nutrients"));

    // Set up before Save, so that the message about the failed save is recorded here.
    ScriptedMessages messages;
    auto food = Open(path);
    NutListCtlModel model;
    model.SetDatabase(food.get());
    model.SetChecked(RowOf(model, kThiamin), false);
    model.SetChecked(RowOf(model, kNiacin), true);
    EXPECT_FALSE(model.Save());
    ASSERT_EQ(messages.Count(), 1);
    // Carriage returns become blanks so that the sentence can be searched for in one piece. The
    // text is copied first because replace changes the string it is called on.
    const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("The choice of nutrients could not be saved"))) << shown.toStdString();
    // Nothing waits to commit: the next write on the database reaches the file.
    EXPECT_EQ(food->DB()->TransactionDepth(), 0);
    // Row 14 is not the last row, so the trigger lets this write through. An open transaction left
    // by the failed save would hold it back from the file.
    food->DB()->Execute(QStringLiteral("UPDATE Nutrients SET Name='Thiamine' WHERE id=14"));
    food->DB()->CloseDB();

    // The flags can still be compared after the write above, because the name is not part of this
    // text.
    EXPECT_EQ(RawScalar(path, allFlags), before);
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT count(*) FROM Nutrients")), rowCount);
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT Name FROM Nutrients WHERE id=14")), QStringLiteral("Thiamine"));
}

TEST_F(NutListCtlTest, AnotherDatabasesChoiceIsCopiedAndSaved)
{
    auto food = Open(LabellingDatabase());
    // This choice shares no listed vitamin or mineral with the first database, so each of the five
    // rows below either changes or shows that nothing was switched on by mistake.
    auto other = Open(FoodDatabaseEnabling({kNiacin, kPotassium}));
    NutListCtlModel model;
    model.SetDatabase(food.get());
    model.UpdateSettingsFrom(other.get());
    for (const auto& [id, checked] : std::vector<std::pair<int32_t, bool>>{
             {kThiamin, false}, {kRiboflavin, false}, {kNiacin, true}, {kPotassium, true}, {kSodium, false}})
        EXPECT_EQ(model.Rows()[static_cast<size_t>(RowOf(model, id))].checked, checked) << id;
    // Save writes to the database given to SetDatabase; the other one only supplied the checks.
    model.Save();
    const auto nuts = food->Nutrients();
    EXPECT_FALSE(nuts->Item2(kThiamin)->IsEnabledForDB);
    EXPECT_TRUE(nuts->Item2(kPotassium)->IsEnabledForDB);
    // Gluten is not enabled in the other database and has no row in the list, so it keeps its own
    // flag: copying a choice does not reach the labelling entries.
    EXPECT_TRUE(nuts->Item2(kGluten)->IsEnabledForDB);
}

TEST_F(NutListCtlTest, SaveWithoutADatabaseIsRefused)
{
    NutListCtlModel model;
    // A null source is accepted and leaves the list empty; the error comes only with Save, which
    // has no database to write to.
    model.UpdateSettingsFrom(nullptr);
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_EQ(TestSupport::ErrorOf([&] { model.Save(); }), ErrNo::ObjectNotSet);
}

// ---- The control -------------------------------------------------------------------

class NutListCtlWidgetTest : public NutListCtlTest
{
protected:
    // Places the control in a real dialog and lets it show a database. A failed ASSERT in SetUp
    // makes GoogleTest skip the test body, so the tests can use the child pointers without
    // checking them.
    void SetUp() override
    {
        NutListCtlTest::SetUp();
        food = Open(LabellingDatabase());
        host.setWindowTitle(QStringLiteral("Database Properties"));
        auto* layout = new QVBoxLayout(&host);
        control = new NutListCtl(&host);
        layout->addWidget(control);
        control->SetRegKey(QStringLiteral("DBProperties"));
        control->SetDatabase(food.get());
        // The parts are found by object name. findChild gives null for a name it does not know,
        // which the ASSERT below catches.
        list = control->findChild<QListWidget*>(QStringLiteral("NutListbox"));
        groups = control->findChild<QListWidget*>(QStringLiteral("NGroups"));
        description = control->findChild<QPlainTextEdit*>(QStringLiteral("Description"));
        ASSERT_TRUE(list && groups && description);
        host.show();
        // The geometry checks need the sizes the layout gives once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Declared before host on purpose: members are destroyed in reverse order, so the control, a
    // child of host, is gone before the database it points to.
    std::unique_ptr<CatalogueFoodDatabase> food;
    QDialog host;
    // Owned by host through Qt's parent and child tree, as are the three parts below; none of them
    // may be deleted here.
    NutListCtl* control = nullptr;
    QListWidget* list = nullptr;
    QListWidget* groups = nullptr;
    QPlainTextEdit* description = nullptr;
};

TEST_F(NutListCtlWidgetTest, ShowsItsListsLaidOutAndReadable)
{
    control->SetBackColor(GlobalX::kLightPageColour);
    control->SetNGroup(QStringLiteral("Vitamins"));
    // Comes after SetNGroup, which moves the current row to the group's heading; the description
    // must then be that of thiamin.
    list->setCurrentRow(RowOf(control->Model(), kThiamin));
    TestSupport::SaveScreenshot(&host, QStringLiteral("NutListCtl"));

    EXPECT_EQ(control->Model().RegKey(), QStringLiteral("DBProperties"));
    EXPECT_EQ(control->BackColor(), GlobalX::kLightPageColour);
    EXPECT_TRUE(description->toPlainText().startsWith(QStringLiteral("Name: Thiamin\n")));
    EXPECT_EQ(list->count(), static_cast<int>(control->Model().Rows().size()));
    EXPECT_EQ(groups->count(), static_cast<int>(control->Model().Groups().size()));
    for (const char* name : {"NGroupLabel", "LabelNuts"}) {
        auto* label = control->findChild<QLabel*>(QString::fromLatin1(name));
        // The label must be at least as wide as its text on one line, or the text would be cut
        // off.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
        EXPECT_GE(label->height(), label->fontMetrics().height()) << name;
        EXPECT_LE(label->geometry().bottom(), groups->y()) << name;
    }
    EXPECT_EQ(control->findChild<QLabel*>(QStringLiteral("LabelNuts"))->text(),
              QStringLiteral("Nutrients & Components"));
    // The widest group name must fit without sideways scrolling.
    EXPECT_GE(groups->viewport()->width(), groups->sizeHintForColumn(0));
    // Every nutrient's name fits beside its box; headings may run on.
    const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    for (int row = 0; row < list->count(); ++row) {
        if (control->Model().Rows()[static_cast<size_t>(row)].IsHeading())
            continue;
        EXPECT_LE(box + list->fontMetrics().horizontalAdvance(list->item(row)->text()), list->viewport()->width())
            << list->item(row)->text().toStdString();
    }
    // From left to right the order is groups, nutrients, description, with no overlap.
    EXPECT_GT(list->x(), groups->geometry().right());
    EXPECT_GT(description->x(), list->geometry().right());
    EXPECT_LE(description->geometry().right(), control->width());
    EXPECT_GT(list->width(), 0);
}

TEST_F(NutListCtlWidgetTest, ClearingAHeadingRaisesChangedForItAndEachRowItChanged)
{
    QSignalSpy changed(control, &NutListCtl::Changed);
    const int vitamins = HeadingOf(control->Model(), QStringLiteral("Vitamins"));
    // Counts the rows from the heading to the next one or to the end of the list.
    int groupRows = 0;
    for (int row = vitamins + 1; row < list->count() && !control->Model().Rows()[static_cast<size_t>(row)].IsHeading();
         ++row)
        ++groupRows;

    // The change is made on the list item, as a click on its box would make it. With 9 rows in the
    // group, checking gives 1 + 9 - 2 = 8 signals and clearing afterwards gives 1 + 9 = 10.
    list->item(vitamins)->setCheckState(Qt::Checked);
    EXPECT_EQ(changed.count(), 1 + groupRows - 2);  // Thiamin and Riboflavin were checked
    changed.clear();
    list->item(vitamins)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(changed.count(), 1 + groupRows);
    for (int row = vitamins + 1; row <= vitamins + groupRows; ++row)
        EXPECT_EQ(list->item(row)->checkState(), Qt::Unchecked) << row;
    EXPECT_EQ(list->item(RowOf(control->Model(), kSodium))->checkState(), Qt::Checked);

    changed.clear();
    // Selecting a nutrient raises Changed as well, though no box changes; selecting a heading does
    // not, so the count stays at 1.
    list->setCurrentRow(RowOf(control->Model(), kSodium));
    EXPECT_EQ(changed.count(), 1);
    list->setCurrentRow(vitamins);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Click on a nutrient for more information."));
}

TEST_F(NutListCtlWidgetTest, NGroupSelectsOnlyAnExactName)
{
    control->SetNGroup(QStringLiteral("Minerals"));
    const int minerals = control->Model().FindGroup(QStringLiteral("Minerals"));
    ASSERT_GE(minerals, 0);
    EXPECT_EQ(groups->currentRow(), minerals);
    EXPECT_EQ(list->currentRow(), HeadingOf(control->Model(), QStringLiteral("Minerals")));

    // The case differs, so nothing is selected and the groups list stays on Minerals.
    control->SetNGroup(QStringLiteral("vitamins"));
    EXPECT_EQ(groups->currentRow(), minerals);
    control->SetNGroup(QStringLiteral("Vitamins"));
    EXPECT_EQ(groups->currentRow(), control->Model().FindGroup(QStringLiteral("Vitamins")));
}

TEST_F(NutListCtlWidgetTest, LockedDiscardsKeysAndDisableUIDisablesEveryPart)
{
    list->setCurrentRow(1);
    control->SetLocked(true);
    // Locked must discard the key before the list sees it; the same key moves the row once the
    // lock is off.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    control->SetLocked(false);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);

    EXPECT_TRUE(control->Enabled());
    control->DisableUI();
    EXPECT_FALSE(control->Enabled());
    // isEnabledTo(control) leaves the control's own state out of account. Plain isEnabled() would
    // be false for each child of a disabled control and would prove nothing about the part itself.
    for (const char* name : {"NGroupLabel", "NGroups", "LabelNuts", "NutListbox", "Description"})
        EXPECT_FALSE(control->findChild<QWidget*>(QString::fromLatin1(name))->isEnabledTo(control)) << name;
}

}  // namespace
