// The sections of an Orvalin data file read into the open food database:
// the documents, measures, ingredients, values and persons written, the
// names and units logged, the foods the reference data source already has
// left out, the values of the file that do not fit their fields, and the
// linking by name.

#include "import/OrvalinDataImport.h"

#include "OrvalinImportFixture.h"
#include "controls/ProgressBarEx.h"
#include "core/KvError.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "import/OrvalinExportFile.h"

#include <QFileInfo>

namespace {

using OrvalinTestSupport::Food;
using OrvalinTestSupport::OrvalinFile;
using OrvalinTestSupport::Person;
using OrvalinTestSupport::kFoodRecordTemplate;
using OrvalinTestSupport::kFoodTemplate;
using OrvalinTestSupport::kRecipeTemplate;

// The tests build a file in memory, run the reader over it and compare the tables, the log and the
// progress bar. Imported documents go into one folder made for the test, which keeps them apart
// from the templates when they are looked up by name.
class OrvalinDataImportTest : public OrvalinTestSupport::OrvalinImportFixture
{
protected:
    void SetUp() override
    {
        OrvalinImportFixture::SetUp();
        QString name;
        // Fills in the folder id that Import and the lookups use, so it has to come after the base
        // set-up, which provides the control.
        control.FolderAddNew(name, folder, QStringLiteral("Orvalin Foods"));
    }

    // Reads the sections of the file that follow the header into the folder.
    void Import(const OrvalinFile& built)
    {
        // One file object is handed through all the calls and keeps the reading position. The
        // header must be read first, then foods, recipes and persons in the order in which they
        // stand in the file; a section skipped or swapped would leave the next call at the wrong
        // record.
        OrvalinExportFile file(built.Bytes());
        file.ReadHeader();
        // The template ids are given in the order food, recipe, food record. The callback appends
        // to the fixture's log, so lines of several imports in one test add up.
        OrvalinDataImport reader(control, {kFoodTemplate, kRecipeTemplate, kFoodRecordTemplate},
                                 {[this](const QString& line) { log << line; }, &bar, {}, {}});
        // The flag tells the two sections apart: true reads the foods, false the recipes.
        reader.ImportFoodsOrRecipes(file, folder, true);
        reader.ImportFoodsOrRecipes(file, folder, false);
        reader.ImportDiets(file, folder);
    }
    static OrvalinFile Foods(const std::vector<Food>& foods)
    {
        return OrvalinFile::Whole(QStringLiteral("AUS"), foods, {}, {});
    }
    // The value of a column of the imported document of that name.
    QVariant Field(const QString& name, const char* column) const
    {
        // The name must be given as it is stored, "Apple, raw" and not "APPLE, RAW". Binding the
        // folder as well keeps a document of the same name elsewhere from answering.
        return Scalar(QStringLiteral("SELECT %1 FROM Documents WHERE Name=? AND FolderID=?").arg(QLatin1String(column)),
                      {name, folder});
    }
    int32_t IdOf(const QString& name) const { return Field(name, "ID").toInt(); }
    // The food items of a document: "<SeqNo>|<Day>|<Meal>|<FoodName>|<Qty>|<Freq>", Null as "-".
    QStringList Items(int32_t id) const
    {
        // In this Access-style SQL, & joins a Null as if it were empty text, so Nz puts "-" in its
        // place and a Null cannot be mistaken for an empty field.
        return Column(QStringLiteral("SELECT SeqNo & '|' & Nz(Day, '-') & '|' & Nz(Meal, '-') & '|' & Nz(FoodName, '-') "
                                     "& '|' & Nz(Qty, '-') & '|' & Nz(Freq, '-') FROM DocFoods WHERE Id=? ORDER BY SeqNo"),
                      {id});
    }

    // -1 until SetUp has made the folder.
    int32_t folder = -1;
    QStringList log;
    ProgressBarEx bar;
};

TEST_F(OrvalinDataImportTest, AnEmptyFoodSectionWritesNothingAndTheProgressGoesToOne)
{
    Import(Foods({}));
    EXPECT_EQ(InFolder(QStringLiteral("Orvalin Foods")), 0);
    // The maximum is 1 and not 0 for a section without records.
    EXPECT_EQ(bar.Max(), 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(OrvalinDataImportTest, NamesAreCleanedAndLoggedAndANamelessFoodTakesItsCode)
{
    Food spaced;
    spaced.name = QStringLiteral("  APPLE, RAW  ");
    Food plain;
    plain.code = QStringLiteral("2");
    plain.name = QStringLiteral("PEAR, RAW");
    Food nameless;
    nameless.code = QStringLiteral("123");
    nameless.name = QString();
    Import(Foods({spaced, plain, nameless}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=? ORDER BY Name"), {folder}),
              (QStringList{QStringLiteral("Apple, raw"), QStringLiteral("Pear, raw"),
                           QStringLiteral("Unknown Food/Recipe (123)")}));
    // The first name loses its blanks, a change beyond case, and so gets a second line. PEAR, RAW
    // differs from its stored form in case alone and gets none. The nameless food logs its name as
    // it came, without a line for the name made from its code.
    EXPECT_EQ(log, (QStringList{QStringLiteral("  APPLE, RAW  "), QStringLiteral("   Renamed to Apple, raw"),
                                QStringLiteral("PEAR, RAW"), QString()}));
    EXPECT_EQ(bar.Max(), 1) << "the recipe section, empty, set the bar last";
}

TEST_F(OrvalinDataImportTest, EveryFoodDocumentIsAFoodOfTheTemplateWithItsCodedNumbers)
{
    Food apple;
    apple.volume = QStringLiteral("250");
    apple.volumeUnit = QStringLiteral("ml");
    apple.referenceWeight = QStringLiteral("240");
    apple.referenceWeightUnit = QStringLiteral("G");
    apple.serveValue = QStringLiteral("2");
    apple.yield = QStringLiteral("85");
    Food litre;
    litre.name = QStringLiteral("MILK");
    litre.volume = QStringLiteral("1");
    litre.volumeUnit = QStringLiteral("L");
    litre.referenceWeight = QStringLiteral("28");
    litre.referenceWeightUnit = QStringLiteral("oz");
    litre.yield = QStringLiteral("100");
    Import(Foods({apple, litre}));
    // Apple's units, ml and G, differ in case and both pass, so the unit is compared without
    // regard to case.
    EXPECT_FLOAT_EQ(Field(QStringLiteral("Apple, raw"), "VolumeML").toFloat(), 250.0f) << "ml is taken as ML";
    EXPECT_FLOAT_EQ(Field(QStringLiteral("Apple, raw"), "VolumeG").toFloat(), 240.0f);
    EXPECT_FLOAT_EQ(Field(QStringLiteral("Apple, raw"), "ServeValue").toFloat(), 2.0f);
    EXPECT_FLOAT_EQ(Field(QStringLiteral("Apple, raw"), "YieldValue").toFloat(), 85.0f);
    // Units other than ML and G are refused, not converted: 1 L does not become 1000, nor 28 oz a
    // number of grams. The document is still written, with both fields Null and a warning for
    // each.
    EXPECT_TRUE(Field(QStringLiteral("Milk"), "VolumeML").isNull());
    EXPECT_TRUE(Field(QStringLiteral("Milk"), "VolumeG").isNull());
    EXPECT_TRUE(Field(QStringLiteral("Milk"), "YieldValue").isNull()) << "a yield of 100 is no yield";
    // The first line, the name of the apple, is dropped, so the comparison also shows that its
    // accepted units caused no warning.
    EXPECT_EQ(log.mid(1), (QStringList{QStringLiteral("MILK"),
                                       QStringLiteral("    Warning: Invalid volume measure L - Volume not defined"),
                                       QStringLiteral("    Warning: Invalid volume reference measure oz - Volume not "
                                                      "defined")}));
    EXPECT_EQ(Field(QStringLiteral("Milk"), "Icon").toInt(), 2);
    EXPECT_EQ(Field(QStringLiteral("Milk"), "DocType").toInt(), 1);
    EXPECT_EQ(Field(QStringLiteral("Milk"), "BasedOnTemplateID").toInt(), kFoodTemplate);
    // The type is set even though the yield itself is Null.
    EXPECT_EQ(Field(QStringLiteral("Milk"), "YieldType").toString(), "Percent");
    EXPECT_EQ(Field(QStringLiteral("Milk"), "ServeType").toString(), "NumServes");
    // The id itself is not fixed by the test, only its range, 1 to 1000000000.
    EXPECT_GE(IdOf(QStringLiteral("Milk")), 1);
    EXPECT_LE(IdOf(QStringLiteral("Milk")), 1000000000);
}

TEST_F(OrvalinDataImportTest, MeasuresIngredientsAndValuesArriveAsTheirRowsAndTheFirstNutrientListNever)
{
    Food apple;
    // The second weight, abc, is no number. The measure is kept all the same, with a Null weight,
    // rather than dropped or stored as 0.
    apple.measures = {{QStringLiteral("CUP"), QStringLiteral("150")}, {QStringLiteral("slice"), QStringLiteral("abc")}};
    apple.nutrients = {{QStringLiteral("3"), QStringLiteral("0.3")}, {QStringLiteral("4"), QStringLiteral("tr")}};
    // Each ingredient is given as number, quantity, unit and name. The second one names the apple
    // imported from the food section of the same file.
    const Food pie = OrvalinTestSupport::Recipe(
        QStringLiteral("APPLE PIE"), {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("TBSP"), QStringLiteral("SUGAR")},
                                      {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("MED"), QStringLiteral("apple, raw")},
                                      {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("CUPS"), QStringLiteral("FLOUR")}});
    Import(OrvalinFile::Whole(QStringLiteral("AUS"), {apple}, {pie}, {}));
    const int32_t appleId = IdOf(QStringLiteral("Apple, raw"));
    EXPECT_EQ(Column(QStringLiteral("SELECT Measure & '=' & Nz(EPWeight, 'Null') FROM DocMeasures WHERE Id=? "
                                    "ORDER BY Measure"),
                     {appleId}),
              (QStringList{QStringLiteral("Cup=150"), QStringLiteral("Slice=Null")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Nutrient & '=' & Nz(Note, 'Null') FROM DocNutrients WHERE Id=? "
                                    "ORDER BY Nutrient"),
                     {appleId}),
              (QStringList{QStringLiteral("3=Null"), QStringLiteral("4=Unknown value: tr")}))
        << "the first nutrient list (9 and 10) is never stored";
    EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=3"), {appleId}).toFloat(),
                    0.3f);
    // An amount that is no number still gets its row: Value holds -32 and the note keeps the text
    // of the file. Code that adds up Value has to reckon with such rows.
    EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=4"), {appleId}).toFloat(),
                    -32.0f);
    const int32_t pieId = IdOf(QStringLiteral("Apple pie"));
    EXPECT_EQ(Field(QStringLiteral("Apple pie"), "BasedOnTemplateID").toInt(), kRecipeTemplate);
    // Ingredients count from 1, whereas the items of a person count from 0. Day, meal and
    // frequency stay Null in a recipe.
    EXPECT_EQ(Items(pieId), (QStringList{QStringLiteral("1|-|-|Sugar|2Tb|-"), QStringLiteral("2|-|-|Apple, raw|2Medium|-"),
                                         QStringLiteral("3|-|-|Flour|2Cup|-")}));
    // The three rows stay unlinked after this reading, even the one whose name equals that of the
    // imported apple, so the reader itself does not link by name.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=? AND FoodID IS NULL AND FoodDSID IS NULL"),
                    {pieId}),
              3);
}

TEST_F(OrvalinDataImportTest, AFoodTheReferenceDataSourceHasIsReadPastWithoutALogLine)
{
    // Puts a data source with the single food BANANA, RAW into the directory of the database file.
    // The Refresh that follows has to come after the write and before the import, or the server
    // would not know the new source when the foods are looked up.
    ASSERT_TRUE(KvsTestFiles::WriteFoods(QFileInfo(db->databasepath()).path() + QStringLiteral("/nut95.kvs"), false, 1,
                                         1, [](kvsdrv& drv, int32_t i) {
                                             KvsTestFiles::PutFood(drv, i, QStringLiteral("BANANA, RAW"), 4411);
                                         }));
    Server::Instance().DataSources().Refresh();
    Food banana;
    banana.name = QStringLiteral("BANANA, RAW");
    banana.nutrientSet = QStringLiteral("Nut95");
    // The banana gets a measure and a value although it will be left out, because its records
    // still have to be read past. If they were not, the kiwi behind it would be read from the
    // wrong place.
    banana.measures = {{QStringLiteral("cup"), QStringLiteral("100")}};
    banana.nutrients = {{QStringLiteral("3"), QStringLiteral("1")}};
    Food kiwi;
    kiwi.name = QStringLiteral("KIWIFRUIT");
    kiwi.nutrientSet = QStringLiteral("Nut95");
    kiwi.nutrients = {{QStringLiteral("3"), QStringLiteral("1.1")}};
    Import(Foods({banana, kiwi}));
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=?"), {folder}),
              QStringList{QStringLiteral("Kiwifruit")});
    // The banana leaves no trace in the log, not even its name, so the log tells which foods were
    // taken.
    EXPECT_EQ(log, QStringList{QStringLiteral("KIWIFRUIT")}) << "a name that changes only in case is not renamed";
    EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=?"), {IdOf(QStringLiteral("Kiwifruit"))})
                        .toFloat(),
                    1.1f);
}

TEST_F(OrvalinDataImportTest, ValuesThatDoNotFitTheirFieldsFailTheCheckOfTheirRecord)
{
    // The check is the start of the expected error text, which names the kind of record that
    // failed. What follows it is not compared.
    struct Case {
        const char* why;
        Food food;
        const char* check;
    };
    Food longMeasure;
    // The id 3.5 is numeric but not whole. It must be refused, since rounding it would store the
    // amount under a different nutrient.
    longMeasure.nutrients = {{QStringLiteral("3.5"), QStringLiteral("1")}};
    Food hugeAmount;
    // 1e300 reads well as a double, but a single ends near 3.4e38, so the value fails when it is
    // fitted to its field, not when it is parsed.
    hugeAmount.nutrients = {{QStringLiteral("3"), QStringLiteral("1e300")}};
    Food longName;
    longName.name = QString(120, QLatin1Char('x'));
    const std::vector<Case> cases = {{"a nutrient id that is no whole number", longMeasure, "Invalid File: FOOD 03"},
                                     {"an amount beyond a single", hugeAmount, "Invalid File: FOOD 03"},
                                     {"a name longer than the field", longName, "Invalid File: FOOD 02-100:"}};
    // The cases share one database and one log, so each is judged by its exception alone and not
    // by row counts. ADD_FAILURE does not leave the test, so a record wrongly taken in one case
    // does not hide the results of the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            Import(Foods({c.food}));
            ADD_FAILURE() << "the record was taken";
        } catch (const KvError& e) {
            EXPECT_EQ(e.Number(), OrvalinExportFile::kCheckFailed);
            EXPECT_TRUE(e.Description().startsWith(QLatin1String(c.check))) << e.Description().toStdString();
        }
    }
}

TEST_F(OrvalinDataImportTest, PersonsBecomeFoodRecordsWithTheirItemsNumberedAcrossTheirDays)
{
    Person one;
    one.name = QStringLiteral("ONE DAY");
    one.pregnancy = QStringLiteral("1");
    one.activity = QStringLiteral("7");
    // Each item is meal, food, quantity, unit and frequency. The tea has a blank meal and no
    // quantity, which must end as Nulls and not as empty texts.
    one.days = {{QStringLiteral("Monday"),
                 {{QStringLiteral("Breakfast"), QStringLiteral("BREAD"), QStringLiteral("2"), QStringLiteral("SLICES"),
                   QStringLiteral("daily")},
                  {QStringLiteral(" "), QStringLiteral("TEA"), QString(), QString(), QString()}}}};
    Person two;
    two.name = QStringLiteral("TWO DAYS");
    two.pregnancy = QStringLiteral("4");
    two.activity = QStringLiteral("9");
    two.days = {{QStringLiteral("Monday"),
                 {{QStringLiteral("Lunch"), QStringLiteral("MILK"), QStringLiteral("1"), QStringLiteral("c"), QString()},
                  {QStringLiteral("Lunch"), QStringLiteral("APPLE"), QStringLiteral("1"), QStringLiteral("AV"), QString()}}},
                {QStringLiteral("Tuesday"),
                 {{QStringLiteral("Dinner"), QStringLiteral("RICE"), QStringLiteral("100"), QStringLiteral("Gm"), QString()}}}};
    Person nameless;
    nameless.name = QString();
    Import(OrvalinFile::Whole(QStringLiteral("AUS"), {}, {}, {one, two, nameless}));

    const int32_t oneId = IdOf(QStringLiteral("One day"));
    EXPECT_EQ(Items(oneId), (QStringList{QStringLiteral("0|-|Breakfast|Bread|2Slice|daily"),
                                         QStringLiteral("1|-|-|Tea|-|-")}))
        << "one day: no day label";
    // The number goes on from Monday's 0 and 1 to 2 on Tuesday instead of starting again, so it
    // orders the items of the whole record. With more than one day, every item carries its day's
    // label.
    EXPECT_EQ(Items(IdOf(QStringLiteral("Two days"))),
              (QStringList{QStringLiteral("0|Monday|Lunch|Milk|1Cup|-"), QStringLiteral("1|Monday|Lunch|Apple|1Average|-"),
                           QStringLiteral("2|Tuesday|Dinner|Rice|100G|-")}));
    EXPECT_EQ(Field(QStringLiteral("One day"), "Pregnancy").toString(), "Trimester 1");
    // Person two is read straight after a person with a valid code, so a text kept from the
    // previous record would show up here as Trimester 1.
    EXPECT_EQ(Field(QStringLiteral("Two days"), "Pregnancy").toString(), "") << "code 4, after a person with code 1";
    EXPECT_EQ(Field(QStringLiteral("One day"), "Activity").toString(), "Light-Moderate");
    // An unknown activity code is kept visible in the text, unlike an unknown pregnancy code,
    // which leaves the field empty.
    EXPECT_EQ(Field(QStringLiteral("Two days"), "Activity").toString(), "Unknown (9)");
    EXPECT_EQ(Field(QStringLiteral("One day"), "Icon").toInt(), 4);
    EXPECT_EQ(Field(QStringLiteral("One day"), "DocType").toInt(), 2);
    EXPECT_EQ(Field(QStringLiteral("One day"), "BasedOnTemplateID").toInt(), kFoodRecordTemplate);
    // Age, gender and weight are not set in this test; the expected values are those that the
    // fixture's Person starts with.
    EXPECT_FLOAT_EQ(Field(QStringLiteral("One day"), "Age").toFloat(), 34.0f);
    EXPECT_EQ(Field(QStringLiteral("One day"), "Gender").toString(), "F");
    EXPECT_FLOAT_EQ(Field(QStringLiteral("One day"), "Weight").toFloat(), 61.5f);
    // The name contains the document's id, which the test cannot know beforehand. The document is
    // therefore found by its prefix, with * as the wildcard of Access, and its id then goes into
    // the expected name. The size is asserted first, because front needs an entry.
    const QStringList names = Column(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=? AND Name LIKE 'PERSON-*'"),
                                     {folder});
    ASSERT_EQ(names.size(), 1);
    const int32_t id = IdOf(names.front());
    EXPECT_EQ(names.front(), QStringLiteral("PERSON-%1(Name Missing)").arg(id));
}

TEST_F(OrvalinDataImportTest, APersonItemThatDoesNotFitFailsTheCheckOfTheFoodItems)
{
    Person longMeal;
    // The other parts of the item are ordinary, so the length of the meal is the one reason left
    // for the check to fail.
    longMeal.days = {{QStringLiteral("Monday"),
                      {{QString(60, QLatin1Char('m')), QStringLiteral("MILK"), QStringLiteral("1"), QStringLiteral("c"),
                        QString()}}}};
    try {
        Import(OrvalinFile::Whole(QStringLiteral("AUS"), {}, {}, {longMeal}));
        FAIL() << "a meal of 60 characters was stored in a field of 50";
    } catch (const KvError& e) {
        EXPECT_TRUE(e.Description().startsWith(QLatin1String("Invalid File: PERSON 06"))) << e.Description().toStdString();
    }
}

// The quantity is 2 in each case, so qty is that digit with the stored form of the word right
// behind it.
struct MeasureWordCase {
    const char* word;
    const char* qty;
};

class OrvalinMeasureWordTest : public ::testing::TestWithParam<MeasureWordCase>
{
};

TEST_P(OrvalinMeasureWordTest, TheUnitWordIsMappedThenCapitalised)
{
    // Number and unit are joined without a blank, the form in which DocFoods holds them, as in
    // 2Slice.
    EXPECT_EQ(OrvalinDataImport::QuantityText(QStringLiteral("2"), QString::fromLatin1(GetParam().word)),
              QString::fromLatin1(GetParam().qty));
}

// Listed words are found whatever their case: CLOVES, cubes and Shells each lose their s. Most are
// brought to the singular, but HALF becomes Halves. A word outside the list, such as BOWL, only
// has its case changed, which gives Bowl.
INSTANTIATE_TEST_SUITE_P(
    Words, OrvalinMeasureWordTest,
    ::testing::Values(MeasureWordCase{"AV", "2Average"}, MeasureWordCase{"c", "2Cup"}, MeasureWordCase{"CLOVES", "2Clove"},
                      MeasureWordCase{"cubes", "2Cube"}, MeasureWordCase{"CUPS", "2Cup"}, MeasureWordCase{"HALF", "2Halves"},
                      MeasureWordCase{"MED", "2Medium"}, MeasureWordCase{"Shells", "2Shell"},
                      MeasureWordCase{"SLICES", "2Slice"}, MeasureWordCase{"TBSP", "2Tb"}, MeasureWordCase{"Gm", "2G"},
                      MeasureWordCase{"GRAMS", "2G"}, MeasureWordCase{"pieces", "2Piece"},
                      MeasureWordCase{"BOWL", "2Bowl"}, MeasureWordCase{"", "2"}),
    [](const ::testing::TestParamInfo<MeasureWordCase>& info) {
        // GoogleTest does not accept an empty name, so the case without a word gets one of its
        // own. The other words serve as names themselves and must stay distinct and free of blanks
        // and punctuation.
        return std::string(*info.param.word ? info.param.word : "None");
    });

TEST(OrvalinTextRulesTest, NamesCodesAndBlanks)
{
    // The first character is a blank here, so the capital is spent on it and the a stays small.
    // CleanName trims before it capitalises, and that order is what gives Apple in the next check.
    EXPECT_EQ(OrvalinDataImport::CapFirst(QStringLiteral("  aPPLE")), "  apple") << "blanks are kept";
    EXPECT_EQ(OrvalinDataImport::CleanName(QStringLiteral("  aPPLE, RAW ")), "Apple, raw");
    EXPECT_TRUE(OrvalinDataImport::NullIfBlank(QStringLiteral("   ")).isNull());
    EXPECT_EQ(OrvalinDataImport::NullIfBlank(QStringLiteral(" x ")), QVariant(QStringLiteral("x")));
    // The code may arrive as a number or as a text. The double 1.0 turns into the text "1", not
    // "1.0", and so matches the same entry as a text code would.
    EXPECT_EQ(OrvalinDataImport::ActivityText(QVariant(1.0)), "Bed Rest");
    EXPECT_EQ(OrvalinDataImport::ActivityText(QVariant(QStringLiteral("8"))), "Very heavy") << "codes compare as text";
    EXPECT_EQ(OrvalinDataImport::PregnancyText(QVariant(3.0)), "Trimester 3");
    EXPECT_EQ(OrvalinDataImport::PregnancyText(QVariant()), "");
    // Case does not matter for the country codes. The loop asks only for a result other than 0,
    // which is the answer for an unlisted code such as UK.
    for (const char* code : {"aus", "NZ", "Spc", "MAL"})
        EXPECT_NE(OrvalinDataImport::DataSourceOfCountry(QString::fromLatin1(code)), 0) << code;
    EXPECT_EQ(OrvalinDataImport::DataSourceOfCountry(QStringLiteral("UK")), 0);
    // The small letters and the x at the end do not prevent the match, so the set's name is not
    // compared as a whole.
    EXPECT_EQ(OrvalinDataImport::DataSourceOfNutrientSet(QStringLiteral("nut92x")), 1);
    EXPECT_EQ(OrvalinDataImport::DataSourceOfNutrientSet(QStringLiteral("OCNZ97")), 2);
    EXPECT_EQ(OrvalinDataImport::DataSourceOfNutrientSet(QStringLiteral("SPC95")), 3);
    EXPECT_EQ(OrvalinDataImport::DataSourceOfNutrientSet(QStringLiteral("USDA")), 0);
}

}  // namespace
