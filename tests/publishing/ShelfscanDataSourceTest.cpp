// The front-of-pack app's product database: the rows of a product, the
// alternative pack sizes and leaf food groups read from an imaging project,
// and the finished file with its indexes, read back with the sqlite3
// command line.

#include "publishing/ShelfscanDataSource.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "publishing/clsBaseProduct.h"
#include "support/FakeClock.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds product database files through ShelfscanDataSource and checks them from outside with the
// sqlite3 command line. SetUp opens a private copy of the imaging project, which supplies pack
// sizes and food groups; products come from the Product helper. Write takes a writer through its
// whole life, from Init to CloseDB, with the test's own step in the middle, and keeps its report.
// Query then reads the file at path, so it belongs after a Write.
class ShelfscanDataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("ShelfscanBrandsAU-1.sqlite"));
        const QString project = folder.filePath(QStringLiteral("ProductImages.MDB"));
        // The tests insert, delete and even drop tables in the project, so they work on a copy and
        // leave the build's file as it was.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Imaging/ProductImages.MDB"), project));
        // QFile::copy carries the permissions over, so a copy of a read-only file would be
        // read-only too and the inserts would fail.
        QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        source = DAODBEngine::OpenDatabase(project);
        ASSERT_TRUE(source);
        // A message box raised while writing is answered with OK, so the run does not wait for a
        // user.
        messages.SetDefaultAnswer(GlobalX::MsgResult::OK);
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp returns early but TearDown still runs, so source may be null
        // here.
        if (source)
            source->CloseDB();
        TestSupport::ResetRuntime();
    }

    // A product as the reader leaves one: every value known, no lights.
    static clsBaseProduct Product(int32_t index, int32_t id, double gtin)
    {
        // A case changes just the fields it is about; the others keep these values, which the
        // expected rows below repeat.
        clsBaseProduct p;
        p.base_product_index = index;
        p.base_product_id = id;
        p.gtin = gtin;
        p.food_group_id = 2;
        p.product_name = QStringLiteral("Product %1").arg(id);
        p.energy = 1500;
        p.total_fat = 10;
        p.saturated_fat = 4;
        p.sugar = 20;
        p.sodium = 300;
        p.salt = 0.75;
        p.nutrient_profile_score = 3;
        p.background_colour = 2;
        // These two attributes together are stored as 20 in base_product_attributes.
        p.Attributes = clsBaseProduct::kPer100g | clsBaseProduct::kNotConcentrate;
        return p;
    }
    // Writes a finished file with what fill puts in.
    void Write(const std::function<void(ShelfscanDataSource&)>& fill, const QString& country = QStringLiteral("AU"))
    {
        // The identity, country and version are set after Init and before any rows are written.
        // The writer is local, so two calls in one test produce two separate files at the same
        // path.
        ShelfscanDataSource writer;
        writer.Init(path);
        writer.SetID(35);
        writer.SetCountry(country);
        writer.Setversion(1);
        fill(writer);
        writer.CloseDB();
        // Read after CloseDB, so that it covers the whole run; each Write replaces the report of
        // the one before.
        report = writer.Report();
    }
    QString Query(const QString& sql) { return TestSupport::SqliteCli(path, sql); }
    // The GTIN is a QVariant so that a test can pass an empty one, which is stored as NULL.
    void AddPackSize(const QVariant& gtin, const QString& name, int32_t baseProduct)
    {
        source->Execute(QStringLiteral("INSERT INTO GS1AlternativePackSizesTbl (GTIN, ProductName, BaseProductId) "
                                       "VALUES (?, ?, ?)"),
                        {gtin, name, baseProduct});
    }

    // Declared before source, so that the database is released before the folder is deleted.
    QTemporaryDir folder{TestSupport::TempFolder() + QStringLiteral("/shelfscan-XXXXXX")};
    QString path;
    std::shared_ptr<MyDatabase> source;
    ScriptedMessages messages;
    QStringList report;
};

// One altered field and one column to look at: change edits an otherwise ordinary product just
// before it is added.
struct RowCase {
    const char* what;
    std::function<void(clsBaseProduct&)> change;
    const char* column;
    const char* expected;  // quote() of the column
};

// Joins the file-writing fixture with a RowCase parameter, so each case gets its own folder,
// project copy and output file.
class ShelfscanRowTest : public ShelfscanDataSourceTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(ShelfscanRowTest, TheBaseProductRowCarriesTheLabelValuesAndLights)
{
    const RowCase& c = GetParam();
    Write([&](ShelfscanDataSource& w) {
        clsBaseProduct p = Product(1, 501, 9300000000001.0);
        c.change(p);
        w.Add(0, p);
    });
    // The file holds a single base product, so the query prints one value. quote() shows a NULL as
    // the word NULL, where plain output would be blank.
    EXPECT_EQ(Query(QStringLiteral("SELECT quote(%1) FROM base_products").arg(QString::fromUtf8(c.column))),
              QString::fromUtf8(c.expected))
        << c.what;
}

// Less-than is bit 64 on top of the light: 3 with the flag gives 67 and 1 gives 65. The bit is set
// and not added, so 64 stays 64. Energy has no light in these cases, just 0 or 64. Negative lights
// and colours become 0, while -32 for sodium, -999 for the score and -1 for the food group become
// NULL; a score of -1 is a real score. Salt is rounded to three decimals.
INSTANTIATE_TEST_SUITE_P(
    Values, ShelfscanRowTest,
    ::testing::Values(
        RowCase{"a light with its less-than bit", [](clsBaseProduct& p) { p.total_fat_tl = 3; p.total_fat_lt = true; },
                "total_fat_tl", "67"},
        RowCase{"a light that has the bit already", [](clsBaseProduct& p) { p.total_fat_tl = 64; p.total_fat_lt = true; },
                "total_fat_tl", "64"},
        RowCase{"a light without its flag", [](clsBaseProduct& p) { p.sugar_tl = 2; }, "sugar_tl", "2"},
        RowCase{"energy without less-than", [](clsBaseProduct& p) { p.energy_lt = false; }, "energy_tl", "0"},
        RowCase{"energy less than", [](clsBaseProduct& p) { p.energy_lt = true; }, "energy_tl", "64"},
        RowCase{"a saturated fat less than", [](clsBaseProduct& p) { p.saturated_fat_tl = 1; p.saturated_fat_lt = true; },
                "saturated_fat_tl", "65"},
        RowCase{"a negative light", [](clsBaseProduct& p) { p.sodium_tl = -3; }, "sodium_tl", "0"},
        RowCase{"unknown sodium", [](clsBaseProduct& p) { p.sodium = -32; }, "sodium", "NULL"},
        RowCase{"known sodium", [](clsBaseProduct& p) { p.sodium = 412.25; }, "sodium", "412.25"},
        RowCase{"no score", [](clsBaseProduct& p) { p.nutrient_profile_score = -999; }, "nutrient_profile_score", "NULL"},
        RowCase{"a negative score", [](clsBaseProduct& p) { p.nutrient_profile_score = -1; }, "nutrient_profile_score",
                "-1"},
        RowCase{"a negative colour", [](clsBaseProduct& p) { p.background_colour = -5; }, "background_colour", "0"},
        RowCase{"no food group", [](clsBaseProduct& p) { p.food_group_id = -1; }, "food_group_id", "NULL"},
        RowCase{"per 100 mL", [](clsBaseProduct& p) { p.Attributes = clsBaseProduct::kPer100mL; },
                "base_product_attributes", "8"},
        RowCase{"the salt", [](clsBaseProduct& p) { p.salt = 1.2346; }, "salt", "1.235"}));

TEST_F(ShelfscanDataSourceTest, EveryProductGetsAProductsRowOfItsOwnGtin)
{
    Write([&](ShelfscanDataSource& w) {
        w.Add(0, Product(1, 501, 9300000000001.0));
        w.Add(0, Product(2, 502, 9421000000002.0));
        // The GTIN is taken already: product 503 gets its base_products row but no products row,
        // so product_index goes from 2 to 4.
        clsBaseProduct sameGtin = Product(3, 503, 9300000000001.0);
        w.Add(0, sameGtin);
        // The reverse case: a new GTIN for product 501, which is already written. It gets a
        // products row, and base_products keeps the one row for 501.
        clsBaseProduct sameProduct = Product(4, 501, 9300000000004.0);
        w.Add(0, sameProduct);
    });
    EXPECT_EQ(Query(QStringLiteral("SELECT product_index, product_gtin, product_name, base_product_id, "
                                   "product_attributes FROM products ORDER BY product_index")),
              QStringLiteral("1|9300000000001|Product 501|501|1\n2|9421000000002|Product 502|502|1\n"
                             "4|9300000000004|Product 501|501|1"));
    EXPECT_EQ(Query(QStringLiteral("SELECT base_products_index, base_product_id, food_group_id, serving_size, energy, "
                                   "total_fat, saturated_fat, sugar, sodium, nutrient_profile_score, salt, "
                                   "background_colour, base_product_attributes FROM base_products "
                                   "ORDER BY base_products_index")),
              QStringLiteral("1|501|2|0.0|1500.0|10.0|4.0|20.0|300.0|3|0.75|2|20\n"
                             "2|502|2|0.0|1500.0|10.0|4.0|20.0|300.0|3|0.75|2|20\n"
                             "3|503|2|0.0|1500.0|10.0|4.0|20.0|300.0|3|0.75|2|20"));
    // AU is stored as 61.
    EXPECT_EQ(Query(QStringLiteral("SELECT DatabaseName, CountryCode, DataVersion, SchemaVersion FROM DatabaseProperties")),
              QStringLiteral("Shelfscan|61|1|1"));
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM test_products")), QStringLiteral("0"));
}

TEST_F(ShelfscanDataSourceTest, AlternativePackSizesTakeTheGtinsNotWrittenYet)
{
    // Four rows for two results: the second has the GTIN of the product itself, and the fourth
    // repeats the third's, where the first one met wins and its name and product are kept.
    AddPackSize(QStringLiteral("9300000000101"), QStringLiteral("Oats 1 kg"), 501);
    AddPackSize(QStringLiteral("9300000000001"), QStringLiteral("Oats again"), 501);
    AddPackSize(QStringLiteral("9300000000102"), QStringLiteral("Oats 2 kg"), 501);
    AddPackSize(QStringLiteral("9300000000102"), QStringLiteral("Oats 2 kg twice"), 502);
    // The set goes in with the GTINs already written and comes back with those that were added;
    // the caller has to fill it, here with product 501's.
    QSet<QString> gtins{QStringLiteral("9300000000001")};
    Write([&](ShelfscanDataSource& w) {
        w.Add(0, Product(1, 501, 9300000000001.0));
        w.WriteAltProductsData(gtins, *source);
    });
    // Pack sizes are numbered from 1000000, apart from the ordinary products, and carry attribute
    // 2 where those have 1. A skipped row uses up no number, so the second one written is 1000001.
    EXPECT_EQ(Query(QStringLiteral("SELECT product_index, product_gtin, product_name, base_product_id, "
                                   "product_attributes FROM products ORDER BY product_index")),
              QStringLiteral("1|9300000000001|Product 501|501|1\n1000000|9300000000101|Oats 1 kg|501|2\n"
                             "1000001|9300000000102|Oats 2 kg|501|2"));
    EXPECT_EQ(gtins, (QSet<QString>{QStringLiteral("9300000000001"), QStringLiteral("9300000000101"),
                                    QStringLiteral("9300000000102")}));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), ShelfscanDataSource::kAlternativesNotice + QLatin1Char('.'));
    // Skipping a GTIN that is already there is normal and leaves no line in the report.
    EXPECT_TRUE(report.isEmpty()) << report.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShelfscanDataSourceTest, APackSizeWithoutGtinIsLeftOutAndNamed)
{
    // No GTIN at all: the row is passed over but named in the report, unlike a duplicate.
    AddPackSize(QVariant(), QStringLiteral("Oats 1 kg"), 501);
    // Blanks around the GTIN and its leading zero are dropped, so it is stored as 9300000000103.
    AddPackSize(QStringLiteral(" 09300000000103 "), QStringLiteral("Oats 3 kg"), 501);
    QSet<QString> gtins;
    Write([&](ShelfscanDataSource& w) { w.WriteAltProductsData(gtins, *source); });
    // The row that was left out came first, yet the one written still has the first number,
    // 1000000.
    EXPECT_EQ(Query(QStringLiteral("SELECT product_index, product_gtin, product_name FROM products")),
              QStringLiteral("1000000|9300000000103|Oats 3 kg"));
    EXPECT_EQ(report, QStringList{QStringLiteral(
                          "The alternative pack size 'Oats 1 kg' of product 501 was left out: it has no GTIN.")});
}

TEST_F(ShelfscanDataSourceTest, AnEmptyPackSizeTableAddsNoRowsAndAMissingOneEndsThroughTheFatalReport)
{
    // An empty table is an ordinary case: the call completes and the set of GTINs stays empty.
    QSet<QString> gtins;
    Write([&](ShelfscanDataSource& w) { w.WriteAltProductsData(gtins, *source); });
    EXPECT_EQ(Query(QStringLiteral("SELECT count(*) FROM products")), QStringLiteral("0"));
    EXPECT_TRUE(gtins.isEmpty());

    // Without the table the read itself fails, which ends the program through the fatal report and
    // not through a line in Report().
    source->Execute(QStringLiteral("DROP TABLE GS1AlternativePackSizesTbl"));
    ShelfscanDataSource writer;
    // A file of its own, so the finished one at path is not replaced.
    writer.Init(folder.filePath(QStringLiteral("Other.sqlite")));
    EXPECT_THROW(writer.WriteAltProductsData(gtins, *source), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("A-SQLL92378217837"))) << WER::Signature().toStdString();
}

TEST_F(ShelfscanDataSourceTest, TheLeafGroupsOfAustraliaAreWrittenWithTheirMessagesForEitherCountry)
{
    // Clears the groups that come with the project, so that just the four below can reach the
    // output.
    source->Execute(QStringLiteral("DELETE FROM FoodGroups"));
    const QString insert = QStringLiteral(
        "INSERT INTO FoodGroups (ID, Country, FoodGroupCode, IsLeaf, HealthierChoicesMessageGeneral, "
        "DoNotShowHealthierChoicesGeneral, HealthierChoicesMessageHT, DoNotShowHealthierChoicesHT) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Inserted first but written second: the output runs 0501, 0502. Its second message is stored
    // although its flag says not to show it.
    source->Execute(insert, {7, QStringLiteral("AU"), QStringLiteral("0502"), true, QStringLiteral("Pick lower fat"),
                             false, QStringLiteral("Try plain"), true});
    // The opposite mix: no texts, the general one hidden and the HT one shown. show_message_ht is
    // still 1 with a NULL message, so the show columns follow the flags and not the presence of a
    // text.
    source->Execute(insert, {3, QStringLiteral("AU"), QStringLiteral("0501"), true, QVariant(), true, QVariant(),
                             false});
    // Not a leaf, so it is left out despite its message.
    source->Execute(insert, {1, QStringLiteral("AU"), QStringLiteral("05"), false, QStringLiteral("Dairy"), false,
                             QVariant(), false});
    // A leaf, but of NZ: it is missing from the file even when the writer's country is NZ.
    source->Execute(insert, {9, QStringLiteral("NZ"), QStringLiteral("0401"), true, QStringLiteral("Kia ora"), false,
                             QVariant(), false});
    // The expected rows are the same for both countries. The second pass replaces the file of the
    // first at the same path, so each query sees its own country's file.
    for (const QString& country : {QStringLiteral("AU"), QStringLiteral("NZ")}) {
        Write([&](ShelfscanDataSource& w) { w.WriteFoodGroupData(*source); }, country);
        EXPECT_EQ(Query(QStringLiteral("SELECT food_group_index, food_group_id, quote(message), show_traffic_lights, "
                                       "show_message, quote(message_ht), show_traffic_lights_ht, show_message_ht, "
                                       "show_healthier_choices_ht FROM food_groups ORDER BY food_group_index")),
                  QStringLiteral("1|3|NULL|1|0|NULL|1|1|1\n2|7|'Pick lower fat'|1|1|'Try plain'|1|0|0"))
            << country.toStdString();
    }
}

TEST_F(ShelfscanDataSourceTest, TheFinishedFileHasTheFiveIndexesAndKeepsTheFileItReplaces)
{
    // The name of the replaced file carries the date and time, so the clock is fixed before
    // anything is written: 14 March 2026, 15:09 gives 202603141509.
    TestSupport::FakeClock clock;
    clock.today = QDate(2026, 3, 14);
    clock.timeOfDay = QTime(15, 9);
    Write([&](ShelfscanDataSource& w) { w.Add(0, Product(1, 501, 9300000000001.0)); });
    // The constraints' own indexes have no statement; these five have.
    EXPECT_EQ(Query(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                   "ORDER BY rowid")),
              QStringLiteral("products_gtin_index|products\nproducts_base_product_id_index|products\n"
                             "base_products_food_group_id_index|base_products\nbase_products_salt_index|base_products\n"
                             "product_name_index|products"));
    // Ordered by rowid, the names come in the order of creation. sqlite_sequence is SQLite's own
    // table, which it adds along with the first AUTOINCREMENT table.
    EXPECT_EQ(Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")),
              QStringLiteral("DatabaseProperties\nsqlite_sequence\nproducts\nbase_products\nfood_groups\ntest_products"));
    // The same path again, with another product, so that the old and the new file can be told
    // apart by their content.
    Write([&](ShelfscanDataSource& w) { w.Add(0, Product(1, 777, 9300000000777.0)); });
    // The earlier file is renamed and not overwritten: there are two files now, the new one under
    // the plain name.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("ShelfscanBrandsAU-1.sqlite"),
                           QStringLiteral("ShelfscanBrandsAU-1_202603141509.sqlite")}));
    EXPECT_EQ(Query(QStringLiteral("SELECT base_product_id FROM base_products")), QStringLiteral("777"));
    EXPECT_EQ(TestSupport::SqliteCli(folder.filePath(QStringLiteral("ShelfscanBrandsAU-1_202603141509.sqlite")),
                                     QStringLiteral("SELECT base_product_id FROM base_products")),
              QStringLiteral("501"));
}

}  // namespace
