// Graphs in the published Word document: an inline picture per graph with
// its data sheet in the picture's description, filled by kind from the
// bound document window and drawn again at every update; the sheet's
// reader takes any text.

#include "publishing/Word97PublisherModel.h"

#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "panes/AnalysesClass.h"
#include "panes/RDIS.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/QStringPrinting.h"
#include "support/RecordingProgress.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using PublisherTest::PublisherWindowFixture;

// ---- The data sheet --------------------------------------------------------------------------

TEST(Word97GraphSheetText, WritesAndReadsBackTheKindCategoriesAndValues)
{
    // Covers the layout of the text: a mark line, a line with the kind and the categories, and a
    // line with the series name and the values, all separated by tabs.
    Word97GraphSheet sheet;
    sheet.kind = QStringLiteral("RDIs");
    sheet.Add(QStringLiteral("Selenium"), QStringLiteral("46%"));
    // A tab inside a name would split it into two categories, so it is written as a space. The
    // missing value still takes its place, which is why the expected text ends in a tab.
    sheet.Add(QStringLiteral("Vit.B12\tnew"), QString());
    const QString text = sheet.ToText();
    EXPECT_EQ(text, QStringLiteral("Kalorvane graph data sheet 1\nRDIs\tSelenium\tVit.B12 new\n\t46%\t"));
    const std::optional<Word97GraphSheet> read = Word97GraphSheet::FromText(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->kind, QStringLiteral("RDIs"));
    EXPECT_EQ(read->categories, (QStringList{"Selenium", "Vit.B12 new"}));
    EXPECT_EQ(read->values, (QStringList{"46%", ""}));
    EXPECT_EQ(read->seriesName, QString());
}

// The kind and the number of categories count only where isSheet is true. The name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct SheetCase {
    const char* name;
    QString text;
    bool isSheet;
    QString kind;
    int categories;
};

class Word97GraphSheetReading : public ::testing::TestWithParam<SheetCase> {};

TEST_P(Word97GraphSheetReading, TakesOurSheetsOnly)
{
    const std::optional<Word97GraphSheet> sheet = Word97GraphSheet::FromText(GetParam().text);
    ASSERT_EQ(sheet.has_value(), GetParam().isSheet);
    // A refused text has nothing more to compare, and reading the empty optional would be
    // undefined.
    if (!sheet)
        return;
    EXPECT_EQ(sheet->kind, GetParam().kind);
    EXPECT_EQ(sheet->categories.size(), GetParam().categories);
    // Values are filled up to the number of categories, so index i is valid in both lists even
    // when the text holds fewer values.
    EXPECT_EQ(sheet->values.size(), sheet->categories.size());
}

// Spelled out here and not taken from the publisher, so a change in the mark it writes shows up as
// a failure.
const QString kMark = QStringLiteral("Kalorvane graph data sheet 1");

// The mark alone makes a sheet, with an empty kind. The two oversized texts carry the right mark
// and are refused for size only: one has a 70000-character name, the other 1001 tabs and so 1001
// categories, while staying far below the first one's length.
INSTANTIATE_TEST_SUITE_P(
    Publisher, Word97GraphSheetReading,
    ::testing::Values(SheetCase{"APictureOfTheUsers", QStringLiteral("Company logo"), false, {}, 0},
                      SheetCase{"Empty", QString(), false, {}, 0},
                      SheetCase{"MarkAlone", kMark, true, QString(), 0},
                      SheetCase{"LineEndsOfAnotherWordProcessor", kMark + QStringLiteral("\r\nPMS\tMono\r\n\t12%"), true,
                                QStringLiteral("PMS"), 1},
                      SheetCase{"ValuesShorterThanCategories", kMark + QStringLiteral("\nAIs\tIron\tZinc\n"), true,
                                QStringLiteral("AIs"), 2},
                      SheetCase{"TooLong", kMark + QStringLiteral("\nRDIs\t") + QString(70000, QLatin1Char('x')), false, {}, 0},
                      SheetCase{"TooManyCategories", kMark + QStringLiteral("\nRDIs") + QString(1001, QLatin1Char('\t')), false,
                                {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Graphs of a food record ------------------------------------------------------------------

class Word97PublisherGraphsTest : public PublisherWindowFixture {
protected:
    // The sheet the picture's description holds.
    static Word97GraphSheet SheetOf(const DocxPicture& picture)
    {
        const std::optional<Word97GraphSheet> sheet = Word97GraphSheet::FromText(picture.altText);
        EXPECT_TRUE(sheet.has_value()) << picture.altText.toStdString();
        // A picture without a sheet is recorded as a failure and gives an empty sheet, so the
        // caller can go on without touching an empty optional.
        return sheet.value_or(Word97GraphSheet());
    }
    // Fills a sheet from the window as it stands, with no published document involved. Changes to
    // the catalogue's flags must therefore be made before the call.
    Word97GraphSheet Filled(const QString& kind)
    {
        Word97PublisherModel model;
        model.KVDoc = window;
        Word97GraphSheet sheet;
        sheet.kind = kind;
        model.FillGraphDataSheet(sheet);
        return sheet;
    }
};

TEST_F(Word97PublisherGraphsTest, RDIsGraphListsTheNutrientsWithAnRDIFromTheLastAndReadsBackFromTheFile)
{
    OpenFoodRecord();
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Monday.docx"));
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Button(QStringLiteral("GRAPHS")), Qt::LeftButton);
    ASSERT_TRUE(tool->MenuItem(QStringLiteral("Graph2"))->isEnabled()) << "a diet document's graphs";
    Choose(tool->Graphs(), QStringLiteral("Graph2"));
    ASSERT_EQ(messages.Count(), 0);

    const DocxDocumentPtr document = Document();
    ASSERT_EQ(document->Pictures().size(), 1);
    const Word97GraphSheet sheet = SheetOf(document->Pictures().first());
    EXPECT_EQ(sheet.kind, QStringLiteral("RDIs"));
    // The catalogue's last nutrient with an RDI comes first; a name of 11
    // characters or more shows as the short name.
    ::RDIS& rdis = *window->RDIS();
    QStringList expected;
    QStringList values;
    const auto catalogue = window->GetNutrients();
    // The index is signed, so the loop ends after item 0, and an empty catalogue, which would
    // start at -1, does not enter it.
    for (int16_t i = catalogue->Count() - 1; i >= 0; --i) {
        const nutrient& n = *catalogue->items(i);
        if (n.IsEnabledForView && n.IsEnabledForDB && rdis.IsRDI(n.ID)) {
            expected.append(n.name.size() >= 11 ? n.ShortName : n.name);
            const float percent = rdis.RDIPercent(n.ID, QString());
            // The percentage is rounded to a whole number, so 45.6 becomes "46%". An unknown one
            // gives an empty text and not a zero.
            values.append(CalcFunctions::IsUnknown(percent) ? QString() : QString::number(std::lround(percent)) + QLatin1Char('%'));
        }
    }
    EXPECT_EQ(sheet.categories, expected);
    EXPECT_EQ(sheet.values, values);
    EXPECT_EQ(sheet.categories.first(), QStringLiteral("Selenium"));
    EXPECT_TRUE(sheet.categories.contains(QStringLiteral("Vit.B12"))) << "\"Vitamin B12\" has 11 characters";
    EXPECT_TRUE(sheet.categories.contains(QStringLiteral("Riboflavin"))) << "\"Riboflavin\" has 10";
    // An inline picture takes up one character, so the insertion point stands directly behind it.
    EXPECT_EQ(document->Selection().Start(), document->Pictures().first().position + 1);

    document->Save();
    const DocxDocumentPtr read = DocxDocument::Open(document->FullName());
    ASSERT_EQ(read->Pictures().size(), 1);
    // The description must come back from the file unchanged, tabs and line breaks included, or
    // the sheet could not be read again.
    EXPECT_EQ(read->Pictures().first().altText, sheet.ToText());
    // The image is taken straight from the saved package by its part name, which shows that a real
    // PNG was stored.
    const QImage image = QImage::fromData(Docx::Package::Read(document->FullName()).Part(read->Pictures().first().part), "PNG");
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height());
    image.save(TestSupport::ScreenshotFolder() + QStringLiteral("/Word97PublisherGraph-RDIs.png"));
}

TEST_F(Word97PublisherGraphsTest, SheetsOfTheFatRatiosTheEnergySharesAndAnUnknownKind)
{
    OpenFoodRecord();
    // The sample's fat ratios are shown but not the database's: no category.
    EXPECT_TRUE(Filled(QStringLiteral("PMS")).categories.isEmpty());
    for (const int32_t id : {1016, 1017, 1018})
        Entry(id).IsEnabledForDB = true;
    // View was already on, so enabling the three for the database is enough. Turning view off
    // below empties the graph again: an entry needs both flags.
    EXPECT_EQ(Filled(QStringLiteral("PMS")).categories.size(), 3);
    for (const int32_t id : {1016, 1017, 1018})
        Entry(id).IsEnabledForView = false;
    EXPECT_TRUE(Filled(QStringLiteral("PMS")).categories.isEmpty()) << "disabled for view";

    // Of the shares of energy the sample enables, fat's alone.
    for (const int32_t id : {1011, 1013, 1014, 1015})
        Entry(id).IsEnabledForDB = false;
    Entry(1012).IsEnabledForDB = true;
    // The kind is given in lower case on purpose; the publisher's own spelling is PFCA.
    const Word97GraphSheet shares = Filled(QStringLiteral("pfca"));
    ASSERT_EQ(shares.categories.size(), 1) << "kinds compare without regard to case";
    EXPECT_TRUE(shares.values.first().endsWith(QLatin1Char('%')));

    // A kind the publisher does not know keeps its name in the sheet and gets no categories, and
    // it is not an error.
    const Word97GraphSheet unknown = Filled(QStringLiteral("Vitamins"));
    EXPECT_EQ(unknown.kind, QStringLiteral("Vitamins"));
    EXPECT_TRUE(unknown.categories.isEmpty());
    EXPECT_TRUE(Filled(QStringLiteral("Goals-Min")).categories.isEmpty()) << "no goals set";
}

// The sample's day of eating with 450 g of wine: the energy-shares graph has
// a bar for protein, fat, carbohydrate and alcohol, alcohol's the share the
// table beside it lists, by hand from the stored values (alcohol at 29 kJ/g
// of the day's energy, each row's grams from its measure).
TEST_F(Word97PublisherGraphsTest, TheEnergySharesGraphOfARecordWithWineHasAlcoholsShare)
{
    constexpr int32_t kDayOfEating = 200002;
    constexpr int32_t kWine = 14096;
    MyDatabase& file = *db->DB();
    // The quantity is changed in the database before the document is opened below, so the window
    // loads the 450 g.
    file.Execute(QStringLiteral("UPDATE DocFoods SET Qty='450 g' WHERE Id=%1 AND FoodID=%2").arg(kDayOfEating).arg(kWine));
    const QString path = file.name();
    // The figures come from the database file through a separate SQLite tool and not through the
    // program's own calculation. No matching row gives an empty text and so 0: a nutrient without
    // a value adds nothing, and an unknown measure is caught by the check on grams.
    const auto number = [&path](const QString& sql) { return TestSupport::SqliteCli(path, sql).toDouble(); };
    double energy = 0, alcohol = 0;
    const QStringList rows = TestSupport::SqliteCli(path, QStringLiteral("SELECT FoodID, Qty FROM DocFoods WHERE Id=%1 AND "
                                                                         "FoodID IS NOT NULL")
                                                              .arg(kDayOfEating))
                                 .split(QLatin1Char('\n'));
    // Guards against a query that brought back little or nothing, which would make the sums below
    // meaningless.
    ASSERT_GT(rows.size(), 20);
    for (const QString& row : rows) {
        const QString food = row.section(QLatin1Char('|'), 0, 0);
        // Everything after the first bar is the quantity, even if it holds a bar itself.
        const QString quantity = row.section(QLatin1Char('|'), 1);
        const double amount = quantity.section(QLatin1Char(' '), 0, 0).toDouble();
        // The unit is all that follows the first space: "450 g" splits into 450 and "g", while "2
        // large slices" keeps "large slices" as its unit.
        QString unit = quantity.section(QLatin1Char(' '), 1);
        // Single quotes are doubled because the unit goes into an SQL text literal.
        unit.replace(QLatin1Char('\''), QStringLiteral("''"));
        // Grams are taken as they are. Any other unit is multiplied by the weight of the food's
        // measure of that name, which may be stored with a leading @.
        const double grams = unit == QLatin1String("g")
                                 ? amount
                                 : amount * number(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND "
                                                                  "(Measure='%2' OR Measure='@%2')")
                                                       .arg(food, unit));
        ASSERT_GT(grams, 0) << row.toStdString();
        // Nutrient values are per 100 g, so 450 g of a food with 50 per 100 g adds 225.
        energy += number(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND Nutrient=1").arg(food)) * grams / 100;
        alcohol += number(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND Nutrient=6").arg(food)) * grams / 100;
    }
    // Grams of alcohol times 29 kJ over the day's energy: 36 g in a day of 9500 kJ would be 1044 /
    // 9500, or 10.99 percent, shown as "11%".
    const QString share = QString::number(std::lround(alcohol * 29 / energy * 100)) + QLatin1Char('%');
    EXPECT_EQ(share, QStringLiteral("11%")) << "the day's wine";

    window->OpenDoc(kDayOfEating);
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Day of eating.docx"));
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Button(QStringLiteral("GRAPHS")), Qt::LeftButton);
    Choose(tool->Graphs(), QStringLiteral("Graph9"));
    ASSERT_EQ(messages.Count(), 0);
    ASSERT_EQ(Document()->Pictures().size(), 1);
    const Word97GraphSheet sheet = SheetOf(Document()->Pictures().first());
    EXPECT_EQ(sheet.kind, QStringLiteral("PFCA"));
    ASSERT_EQ(sheet.categories.size(), 4) << sheet.categories.join(QLatin1Char(',')).toStdString();
    // The graph runs through the catalogue backwards, so alcohol comes first and its share is
    // value 0 in the checks that follow.
    EXPECT_EQ(sheet.categories, (QStringList{"Alcohol", "Carbohydrate", "Fat", "Protein"})) << "the catalogue from its end";
    EXPECT_EQ(sheet.values.value(0), share);
    // Entry 1014 is alcohol's share of energy. Rounding it the same way must give the same text,
    // so graph and table cannot disagree.
    EXPECT_EQ(sheet.values.value(0), QStringLiteral("%1%").arg(std::lround(window->GetAnalyses()->NutrientValue(1014, QString()))))
        << "as the table lists it";
}

TEST_F(Word97PublisherGraphsTest, NutrientWhosePercentageIsUnknownKeepsItsCategoryWithoutAValue)
{
    OpenFoodRecord();
    // Iodine has an RDI, and no food of the sample holds a value of it.
    Entry(52).IsEnabledForView = true;
    Entry(52).IsEnabledForDB = true;
    // Both conditions are made sure of first: without an RDI the nutrient would be left out, and
    // with a known percentage the blank value would not be tried.
    ASSERT_TRUE(window->RDIS()->IsRDI(52));
    ASSERT_TRUE(CalcFunctions::IsUnknown(window->RDIS()->RDIPercent(52, QString())));
    const Word97GraphSheet sheet = Filled(QStringLiteral("RDIs"));
    // The search is by full name, which the sheet uses only for names shorter than 11 characters.
    const qsizetype iodine = sheet.categories.indexOf(Entry(52).name);
    ASSERT_GE(iodine, 0) << sheet.categories.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(sheet.values[iodine], QString());
    // The blank keeps its slot, so the values of the nutrients after it stay beside their own
    // names.
    EXPECT_EQ(sheet.values.size(), sheet.categories.size());
    // Drawing has to cope with a category that has no value and still give a readable picture.
    EXPECT_FALSE(QImage::fromData(Word97PublisherModel::GraphPicture(sheet), "PNG").isNull());
}

TEST_F(Word97PublisherGraphsTest, AnEmptyCatalogueLeavesTheKindAloneInTheSheet)
{
    // A window on no database has no catalogue at all.
    QWidget form;
    // The form owns this window and deletes it when the test ends.
    auto* bare = new KalorvaneCC1(&form);
    bare->SetDataSource(QStringLiteral("DB"));
    Word97PublisherModel model;
    model.KVDoc = bare;
    Word97GraphSheet sheet;
    sheet.kind = QStringLiteral("EARs");
    // A row left from an earlier fill. It must be gone afterwards, which shows that filling clears
    // the sheet even when there is no catalogue to read.
    sheet.Add(QStringLiteral("Iron"), QStringLiteral("12%"));
    model.FillGraphDataSheet(sheet);
    // The text ends in a line break because the values line is there but empty.
    EXPECT_EQ(sheet.ToText(), kMark + QStringLiteral("\nEARs\n"));

    // A catalogue whose every entry is switched off for view.
    OpenFoodRecord();
    const auto catalogue = window->GetNutrients();
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsEnabledForView = false;
    EXPECT_EQ(Filled(QStringLiteral("RDIs")).ToText(), kMark + QStringLiteral("\nRDIs\n"));
}

TEST_F(Word97PublisherGraphsTest, UpdateRedrawsEveryGraphOfItsEditedKindAndLeavesOtherPictures)
{
    OpenFoodRecord();
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Monday.docx"));
    ASSERT_NE(tool, nullptr);
    // Graph2 inserts the RDIs graph and Graph0 the EARs graph behind it.
    tool->MenuItem(QStringLiteral("Graph2"))->trigger();
    tool->MenuItem(QStringLiteral("Graph0"))->trigger();
    const DocxDocumentPtr document = Document();
    const QByteArray logo = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    // The logo goes in at the very start of the document, so it becomes picture 0 and the two
    // graphs move to 1 and 2.
    document->AddPicture(document->Range(0, 0), logo, 20, 20, QStringLiteral("Company logo"));
    ASSERT_EQ(document->Pictures().size(), 3);
    // The user renamed the second graph's kind to one the publisher does not know.
    Word97GraphSheet edited = SheetOf(document->Pictures()[2]);
    ASSERT_EQ(edited.kind, QStringLiteral("EARs"));
    ASSERT_FALSE(edited.categories.isEmpty());
    edited.kind = QStringLiteral("My vitamins");
    // SetPicture counts from 1 and the list from 0, so picture 3 here is the graph read as
    // Pictures()[2]. Image and description are replaced together, as a user's edit of the sheet
    // would leave them.
    document->SetPicture(3, Word97PublisherModel::GraphPicture(edited), edited.ToText());

    // Created only now, so it records the update's progress and not that of the insertions.
    RecordingProgress progress;
    QTest::mouseClick(tool->UpdateCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Count(), 0);
    // The list is fetched after the update, since the earlier copies hold the old descriptions.
    const QList<DocxPicture> pictures = document->Pictures();
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_EQ(pictures[0].altText, QStringLiteral("Company logo"));
    document->Save();
    // A picture without a data sheet must come through with its bytes unchanged, not merely look
    // the same.
    EXPECT_EQ(Docx::Package::Read(document->FullName()).Part(pictures[0].part), logo);
    EXPECT_EQ(SheetOf(pictures[1]).kind, QStringLiteral("RDIs"));
    EXPECT_FALSE(SheetOf(pictures[1]).categories.isEmpty());
    EXPECT_EQ(SheetOf(pictures[2]).kind, QStringLiteral("My vitamins"));
    // The edited sheet still had categories before the update, so an empty list shows that it was
    // refilled by its new kind and not passed over.
    EXPECT_TRUE(SheetOf(pictures[2]).categories.isEmpty()) << "an unknown kind refills no nutrient";
    EXPECT_TRUE(progress.calls.contains(QStringLiteral("text Updating Graphs.."))) << progress.calls.join(QLatin1Char('|')).toStdString();
    // The maximum is the number of all pictures, logo included. Each picture must then give one
    // step, or the progress would not reach its end.
    EXPECT_EQ(progress.Calls(QStringLiteral("max ")).value(0), QStringLiteral("max 3"));
    EXPECT_EQ(progress.Calls(QStringLiteral("step -1")).size(), 3) << "the logo steps the progress too";
}

}  // namespace
