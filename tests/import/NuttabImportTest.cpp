// The NUTTAB importers: the 2010 release with its matching table and the
// 2006 layout. Food ids become document ids, values arrive in the
// catalogue's units, recipes get their ingredients and yields, and rows
// that break the layout are left out and counted.

#include "import/NuttabImport.h"

#include "CompositionImportFixture.h"
#include "core/GlobalX.h"
#include "nutrition/Nutrients.h"

namespace {

// Bread (13A10955), milk (01B10236), a food the 2006 release had as
// 13A20001 (13A10999) and three recipes whose weight changes are 0, -12.5
// and 3.
const QStringList kNuttab2010Rows{
    QStringLiteral("INSERT INTO FoodFile VALUES ('13A10955', 'Bread, white, TOASTED', 'Analysed', 'Sliced', "
                   "'Triticum', 'Sydney')"),
    QStringLiteral("INSERT INTO FoodFile VALUES ('01B10236', 'Milk, cow', Null, 'Fluid', Null, Null)"),
    QStringLiteral("INSERT INTO FoodFile VALUES ('13A10999', 'Roll, bread', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO FoodFile VALUES ('13A10956', 'Sandwich, cheese', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO FoodFile VALUES ('13A10958', 'Porridge', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO FoodFile VALUES ('13A10959', 'Custard', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO FoodFile VALUES ('1A10959', 'Short id', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO Nuttab2010Nutrients VALUES ('PROT', 1000)"),
    QStringLiteral("INSERT INTO Nuttab2010Nutrients VALUES ('NA', Null)"),
    QStringLiteral("INSERT INTO Nuttab2010Nutrients VALUES ('Iodine', 1)"),
    QStringLiteral("INSERT INTO NutrientFileAllFoods VALUES ('13A10955', 'PROT', 2.5)"),
    QStringLiteral("INSERT INTO NutrientFileAllFoods VALUES ('13A10955', 'NA', 2.5)"),
    QStringLiteral("INSERT INTO NutrientFileAllFoods VALUES ('13A10955', 'Iodine', 7)"),
    QStringLiteral("INSERT INTO NutrientFileAllFoods VALUES ('13A10955', 'FE', 9)"),
    QStringLiteral("INSERT INTO NutrientFileAllFoods VALUES ('13A10999', 'PROT', 1)"),
    QStringLiteral("INSERT INTO RecipeFile VALUES ('13A10956', '13A10955', 100, 5019, 0)"),
    QStringLiteral("INSERT INTO RecipeFile VALUES ('13A10956', '01B10236', 12.5, 0, -20)"),
    QStringLiteral("INSERT INTO RecipeFile VALUES ('13A10958', '01B10236', 50, 7, -12.5)"),
    QStringLiteral("INSERT INTO RecipeFile VALUES ('13A10959', '13A10955', 20, Null, 3)"),
    QStringLiteral("INSERT INTO RecipeFile VALUES ('13A10959', '01B10236', 30, 0, 3)"),
    QStringLiteral("INSERT INTO matchingfile VALUES ('13A10999', '13A20001')"),
    QStringLiteral("INSERT INTO matchingfile VALUES ('13A10955', 'NEW')"),
    QStringLiteral("INSERT INTO matchingfile VALUES ('01B10236', 'new')"),
};

// A document id is the food id with its third character, upper-cased, replaced by that character's
// decimal code: 13A10955 is 13, then 65 for A, then 10955, joined to 136510955. The ids are
// written out as literals rather than taken from the importer, so a change in the conversion fails
// the tests instead of moving both sides together.
constexpr int32_t kBread = 136510955;
// 01, 66 for B and 10236 join to 016610236, and the leading zero is lost in the number. Ids
// therefore differ in length, and the food id cannot be cut out of them by position.
constexpr int32_t kMilk = 16610236;
// The recipes have FoodFile rows like the plain foods, and RecipeFile refers to them by the same
// food ids, so their document ids follow the same rule.
constexpr int32_t kSandwich = 136510956;
constexpr int32_t kPorridge = 136510958;
constexpr int32_t kCustard = 136510959;
// 13A20001, the 2006 id of the roll.
constexpr int32_t kRoll = 136520001;
// Nutrient ids as DocNutrients holds them. The 2010 source calls the same three PROT, NA and
// Iodine, so the value tests check the mapping of the codes as well as the arithmetic.
constexpr int32_t kProtein = 3;
constexpr int32_t kSodium = 18;
constexpr int32_t kIodine = 52;

struct FoodIdCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    const char* foodId;
    // No value means the food id must be refused, which keeps a refusal apart from an id of 0.
    std::optional<int32_t> docId;
};

// DocIdOfFoodId is called without a window or a database, so these cases run without the import
// fixture and its set-up.
class NuttabFoodIdTest : public ::testing::TestWithParam<FoodIdCase> {};

TEST_P(NuttabFoodIdTest, DocumentIdOfAFoodId)
{
    EXPECT_EQ(NuttabImport::DocIdOfFoodId(QString::fromLatin1(GetParam().foodId)), GetParam().docId);
}

// Without the upper-casing, 13a10955 would use 97 for the letter and give 139710955, a second
// document for the same food. 1XA10955 has the right length but an X in a place that is kept as it
// stands. 99~99999 passes both checks, yet ~ has the code 126, and 99, 126 and 99999 join to
// 9912699999, above the 2147483647 that an int32_t can hold.
INSTANTIATE_TEST_SUITE_P(
    Ids, NuttabFoodIdTest,
    ::testing::Values(FoodIdCase{"LetterCodeInTheMiddle", "13A10955", 136510955},
                      FoodIdCase{"LowerCaseIsUpperCased", "13a10955", 136510955},
                      FoodIdCase{"LeadingZeroIsLost", "01B10236", 16610236},
                      FoodIdCase{"SevenCharactersAreNoId", "1A10955", std::nullopt},
                      FoodIdCase{"NineCharactersAreNoId", "13A109555", std::nullopt},
                      FoodIdCase{"KeptCharactersMustBeDigits", "1XA10955", std::nullopt},
                      FoodIdCase{"TooLargeForAWholeNumber", "99~99999", std::nullopt},
                      FoodIdCase{"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<FoodIdCase>& info) { return std::string(info.param.name); });

// Run2010 drives the window directly, while the entry point test and the 2006 test go through
// methods of the database and so depend on the registrations made in SetUp. Either way the results
// are read back by SQL and from the messages shown, so the tests check what was stored and said,
// not what the window held in memory.
class NuttabImportTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and taken down last, so both registrations lie within
        // its lifetime.
        CompositionImportFixture::SetUp();
        ImportNuttabFrm::Register();
        ImportFeedingGuideFrm::Register();
    }
    void TearDown() override
    {
        // The openers do not belong to the fixture object, so they are emptied here; otherwise a
        // registration could reach into tests that run later.
        DatabaseTools::NuttabImporterOpener::Set({});
        DatabaseTools::FeedingGuideImporterOpener::Set({});
        CompositionImportFixture::TearDown();
    }
    // Runs the 2010 import of a source made of the statements.
    void Run2010(const QStringList& rows = kNuttab2010Rows,
                 const std::function<void(CompositionImportFrm&)>& prepare = {})
    {
        // The table definitions go ahead of the rows, because an INSERT needs its table. Rows that
        // a test appends therefore come last, after the standard ones.
        const auto source = ImportTestSupport::OpenSource(
            ImportTestSupport::SourceWith(QStringLiteral("nuttab2010"), ImportTestSupport::kNuttab2010Tables + rows));
        ImportNuttabFrm window;
        // The hook runs between the building of the window and the start of the import. A cancel
        // has to be planted here, since Import returns when the run is already over.
        if (prepare)
            prepare(window);
        window.Import(nullptr, *db, source);
        // Copied while the window still exists, as it is gone once this method returns. A second
        // run in the same test replaces the list.
        completed = window.CompletedSteps();
        source->CloseDB();
    }
    QVariant Field(int32_t id, const char* field) const
    {
        // A bound parameter cannot stand for a column name, so the name is put into the text and
        // only the id is bound.
        return Scalar(QStringLiteral("SELECT %1 FROM Documents WHERE ID=?").arg(QLatin1String(field)), {id});
    }
    QVariant Value(int32_t id, int32_t nutrient) const
    {
        // A null QVariant turns into 0 in toFloat, so the comparisons with nonzero amounts also
        // fail when nothing was stored.
        return Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?"), {id, nutrient});
    }

    QStringList completed;
};

TEST_F(NuttabImportTest, FoodsBecomeDocumentsUnderTheirFoodIdsOrTheirMatched2006Ids)
{
    Run2010();
    // The blanks after the commas go and the capitals of TOASTED are lowered, while the first
    // letter stays a capital.
    EXPECT_EQ(Field(kBread, "Name").toString(), "Bread,white,toasted");
    EXPECT_EQ(Field(kBread, "SourceID").toString(), "13A10955");
    // The group is the first four characters of the food id, letter included.
    EXPECT_EQ(Field(kBread, "FoodGroup").toString(), "13A1");
    EXPECT_EQ(Field(kBread, "FolderID").toInt(), FolderId(QStringLiteral("Foods")));
    EXPECT_EQ(Field(kBread, "Icon").toInt(), 2);
    // The source's description comes first, then an empty line, then one labelled line for each of
    // the other three columns. Line ends are CR LF, and the comparison is exact.
    EXPECT_EQ(Field(kBread, "Description").toString(),
              "Sliced\r\n\r\nDerivation: Analysed\r\nScientific Name: Triticum\r\nSampling: Sydney");
    EXPECT_EQ(Field(kMilk, "Name").toString(), "Milk,cow") << "\"new\" in the matching table is not loaded";
    EXPECT_EQ(Field(kRoll, "SourceID").toString(), "13A10999");
    EXPECT_TRUE(Field(136510999, "Name").isNull()) << "the matched food takes the 2006 id's document id";
    // Seven FoodFile rows less 1A10959, which has seven characters, make six. Folder 3 holds the
    // templates, which are documents too and must stay out of the count.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID>1000 AND FolderID<>3")), 6);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Rows whose food id is not 8 characters or makes no number: 1 left out.")))
        << Shown().toStdString();
}

TEST_F(NuttabImportTest, ValuesArriveConvertedAndIodineUnderTheCataloguesIodine)
{
    Run2010();
    EXPECT_FLOAT_EQ(Value(kBread, kProtein).toFloat(), 2500.0f) << "2.5 times the factor 1000";
    EXPECT_FLOAT_EQ(Value(kBread, kSodium).toFloat(), 2.5f) << "a Null factor leaves the value";
    EXPECT_FLOAT_EQ(Value(kBread, kIodine).toFloat(), 7.0f);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=?"), {kBread}), 3)
        << "a nutrient the conversion table does not list is not read";
    // The value row names 13A10999, yet the amount, 1 times 1000, has to be found under 136520001:
    // the matching table applies to the values as well as to the documents.
    EXPECT_FLOAT_EQ(Value(kRoll, kProtein).toFloat(), 1000.0f);
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    QSet<int32_t> enabled;
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (catalogue->items(i)->IsEnabledForDB)
            enabled.insert(catalogue->items(i)->ID);
    // The import also switches nutrients on in the catalogue. The three with a conversion row are
    // enabled, next to id 0, which no row of the source names; the comparison of whole sets would
    // show one enabled too many.
    EXPECT_EQ(enabled, (QSet<int32_t>{0, kProtein, kSodium, kIodine}));
}

TEST_F(NuttabImportTest, RecipesGetTheirIngredientsAndYields)
{
    Run2010();
    // The templates have food rows of their own, so they are excluded through the folder named in
    // Properties. Nz makes a missing retention factor visible as the word Null.
    const QStringList items =
        Column(QStringLiteral("SELECT Id & '|' & SeqNo & '|' & FoodID & '|' & Qty & '|' & Nz(RetentionFactorID, 'Null') "
                              "FROM DocFoods WHERE Id NOT IN (SELECT ID FROM Documents WHERE FolderID = "
                              "(SELECT TemplatesFolder FROM Properties)) ORDER BY SeqNo"));
    // SeqNo runs on from recipe to recipe, 1 to 4, instead of starting again, and the row left out
    // uses up no number. The factors 5019 and 0 arrive as Null, while 7 is kept.
    EXPECT_EQ(items, (QStringList{QStringLiteral("136510956|1|136510955|100G|Null"),
                                  QStringLiteral("136510956|2|16610236|12.5G|Null"),
                                  QStringLiteral("136510958|3|16610236|50G|7"),
                                  QStringLiteral("136510959|4|16610236|30G|Null")}))
        << "the custard's bread has no retention factor: left out";
    // The sandwich's rows disagree, 0 in the first and -20 in the second. A change of 0 gives no
    // yield rather than 100, and the -20 is not taken, which would have given 80.
    EXPECT_TRUE(Field(kSandwich, "YieldValue").isNull());
    // The yield is 100 plus the weight change in percent: 100 - 12.5 is 87.5 here, and 100 + 3 is
    // 103 for the custard, which gets its yield although one of its two ingredients was left out.
    EXPECT_FLOAT_EQ(Field(kPorridge, "YieldValue").toFloat(), 87.5f);
    EXPECT_FLOAT_EQ(Field(kCustard, "YieldValue").toFloat(), 103.0f);
    for (const int32_t recipe : {kSandwich, kPorridge, kCustard}) {
        EXPECT_EQ(Field(recipe, "Icon").toInt(), 3) << recipe;
        EXPECT_EQ(Field(recipe, "BasedOnTemplateID").toInt(), TestSupport::kRecipeTemplate) << recipe;
    }
    EXPECT_TRUE(Shown().contains(QStringLiteral("Ingredients without a weight or a retention factor: 1 left out.")))
        << Shown().toStdString();
}

TEST_F(NuttabImportTest, ASecondRunUpdatesTheSameDocumentsInPlace)
{
    const QString templateRows = QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id IN (SELECT ID FROM Documents "
                                                "WHERE FolderID = (SELECT TemplatesFolder FROM Properties))");
    // Taken before the first import, because the later counts cover the whole table, including the
    // rows that the templates bring with them.
    const int ownRows = Count(templateRows);
    ASSERT_GT(ownRows, 0) << "the food record's first day and meals";
    Run2010();
    const int documents = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    Run2010();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documents);
    // The four ingredients of one run must replace those of the other; rows added again would make
    // 8 + ownRows. The same holds for the four values below, three of the bread and one of the
    // roll.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods")), 4 + ownRows);
    EXPECT_EQ(Count(templateRows), ownRows) << "no import changes a template";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients")), 4);
    EXPECT_FLOAT_EQ(Field(kCustard, "YieldValue").toFloat(), 103.0f);
}

TEST_F(NuttabImportTest, ARepeated2010IdInTheMatchingTableRefusesTheRun)
{
    // 13A10999 already stands for 13A20001 in the standard rows, so this row offers it a second
    // document id.
    Run2010(kNuttab2010Rows + QStringList{QStringLiteral("INSERT INTO matchingfile VALUES ('13A10999', '13A20002')")});
    EXPECT_EQ(Shown(), "The matching table of the source names the NUTTAB 2010 food \"13A10999\" twice. "
                       "Nothing was imported.");
    // FolderId gives -1 for a folder that does not exist. With no completed step either, the
    // refusal must come before the first write.
    EXPECT_EQ(FolderId(QStringLiteral("Foods")), -1);
    EXPECT_TRUE(completed.isEmpty());
}

TEST_F(NuttabImportTest, CancelDuringTheValuesLeavesThemEmptyAndTheCatalogueAsItWas)
{
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    // A function rather than a set, because the flags have to be read twice, before and after the
    // run, and compared.
    const auto enabled = [&catalogue] {
        QSet<int32_t> ids;
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            if (catalogue->items(i)->IsEnabledForDB)
                ids.insert(catalogue->items(i)->ID);
        return ids;
    };
    const QSet<int32_t> before = enabled();
    Run2010(kNuttab2010Rows,
            [](CompositionImportFrm& w) { CancelAt(w, QStringLiteral("Importing nutrient profiles"), 2); });
    // The cancel falls inside the values step, so none of that step's rows may stay behind. The
    // two steps before it remain listed as completed.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients")), 0);
    EXPECT_EQ(enabled(), before);
    EXPECT_EQ(completed, (QStringList{QStringLiteral("Creating folders"), QStringLiteral("Importing documents")}));
    // A cancelled run ends silently, without the closing message that a finished one shows.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(NuttabImportTest, DocumentsOfTheUsersLoseNothingWithoutYes)
{
    db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (500, 'Mine')"));
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                               "VALUES (7000, 'My pie', 500, 2, 1)"));
    db->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID) VALUES (7000, 2, 1)"));
    // Has to be in place before the run, because the question comes up during the import. No must
    // end it before the Foods folder is made.
    messages.Answer(GlobalX::MsgResult::No);
    Run2010();
    EXPECT_TRUE(Shown().contains(
        QStringLiteral("holds 1 document that this import would empty of its nutrient values and ingredients")))
        << Shown().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=7000")), 1);
    EXPECT_EQ(FolderId(QStringLiteral("Foods")), -1);
}

TEST_F(NuttabImportTest, TheDatabaseEntryPointOpensTheNuttabWindow)
{
    const auto source = ImportTestSupport::OpenSource(
        ImportTestSupport::SourceWith(QStringLiteral("entry2010"), ImportTestSupport::kNuttab2010Tables + kNuttab2010Rows));
    db->ImportFromNuttabDB(nullptr, source);
    source->CloseDB();
    EXPECT_EQ(Field(kBread, "Name").toString(), "Bread,white,toasted");
    // 24 is the length of the expected phrase with its closing blank. The name of the source
    // follows it and is left out of the comparison.
    EXPECT_EQ(messages.Messages().front().text.left(24), "Finished importing from ");
}

// ---- The 2006 layout ---------------------------------------------------------------------

const QStringList kNuttab2006Tables{
    QStringLiteral("CREATE TABLE Folders (ID LONG, Name TEXT(100))"),
    QStringLiteral("CREATE TABLE [Food File] ([Food ID] TEXT(8), Name TEXT(255), Derivation TEXT(255), Description "
                   "TEXT(255), [Scientific Name] TEXT(255), [Sampling Details] TEXT(255))"),
    QStringLiteral("CREATE TABLE [Nutrient File] ([Food ID] TEXT(8), [Nutrient ID] TEXT(20), [Value] TEXT(50))"),
    QStringLiteral("CREATE TABLE Nuttab2006Nutrients (NuttabNutrientID TEXT(20), ConvFactor DOUBLE)"),
    QStringLiteral("CREATE TABLE Recipes ([Recipe Food ID] TEXT(8), [Ingredient ID] TEXT(8), [Ingredient Weight (G)] "
                   "DOUBLE, [Ingredient Retention Factor] LONG, [Recipe Weight Change (%)] DOUBLE)"),
    QStringLiteral("INSERT INTO Folders VALUES (3, 'Not the templates')"),
    QStringLiteral("INSERT INTO Folders VALUES (500, 'Cereals')"),
    QStringLiteral("INSERT INTO [Food File] VALUES ('13A10955', 'Bread', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO [Food File] VALUES ('13A10956', 'Toast', Null, Null, Null, Null)"),
    QStringLiteral("INSERT INTO Nuttab2006Nutrients VALUES ('PROT', 1000)"),
    QStringLiteral("INSERT INTO Nuttab2006Nutrients VALUES ('NA', Null)"),
    QStringLiteral("INSERT INTO Nuttab2006Nutrients VALUES ('FE', 1)"),
    QStringLiteral("INSERT INTO [Nutrient File] VALUES ('13A10955', 'PROT', '2.5')"),
    QStringLiteral("INSERT INTO [Nutrient File] VALUES ('13A10955', 'NA', 'Tr')"),
    QStringLiteral("INSERT INTO [Nutrient File] VALUES ('13A10955', 'FE', '')"),
    QStringLiteral("INSERT INTO Recipes VALUES ('13A10956', '13A10955', 100, 5019, -20)"),
};

TEST_F(NuttabImportTest, The2006LayoutCopiesItsFoldersAndLeavesOutUnknownValues)
{
    const auto source = ImportTestSupport::OpenSource(ImportTestSupport::SourceWith(QStringLiteral("nuttab2006"),
                                                                                    kNuttab2006Tables));
    // The 2006 layout is opened through this entry point, not through the one for the 2010
    // release.
    db->ImportFromImportFeedingGuide(nullptr, source);
    source->CloseDB();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=500")).toString(), "Cereals");
    // The source has a folder 3 as well, but that id is taken by the database's own templates
    // folder. The folder keeps its name, and the source's row is counted as left out, while 500 is
    // copied with its id.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=3")).toString(), "Templates");
    EXPECT_EQ(Field(kBread, "Name").toString(), "Bread");
    EXPECT_EQ(Field(kBread, "SourceID").toString(), "13A10955");
    // The 2006 layout stores amounts as text, so '2.5' has to be read as a number before it is
    // multiplied by 1000.
    EXPECT_FLOAT_EQ(Value(kBread, kProtein).toFloat(), 2500.0f);
    // Of the three value rows only the protein is stored. The sodium amount 'Tr' is no number and
    // goes into the count of 2 left out that the closing message gives.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients")), 1);
    // 13A10956 is the toast in this source, under the id that the 2010 rows give the sandwich. Its
    // yield is 100 - 20.
    EXPECT_FLOAT_EQ(Field(kSandwich, "YieldValue").toFloat(), 80.0f);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=?"), {kSandwich}).toString(), "100G");
    const QString shown = Shown();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Finished importing from nuttab2006."))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Values that read as unknown or as a lower bound: 2 left out.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Folders whose id belongs to the database's own folders: 1 left out.")))
        << shown.toStdString();
}

}  // namespace
