// The phone apps' product databases made from a project: which products a
// run reads and how, what each becomes in the diary app's database, the
// front-of-pack database and the brands data source, the data versions,
// archive and log of a run, and its publishing; the run starts from the
// tools frame's Generate IPhone Database.

#include "PhotoFrmV4Fixture.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "core/WER.h"
#include "data/kvsdrv.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientDefinitions.h"
#include "publishing/SQLite3Module.h"
#include "publishing/SQLiteDatabaseGenerator.h"
#include "support/FakeClock.h"
#include "support/SqliteCli.h"

#include <QPushButton>

namespace {

class NoWindow : public GeneratorHost
{
public:
    QWidget* ProgressOwner() override { return nullptr; }
};

struct ProductRow {
    int id;
    QVariant gtin;
    QString name;
    int status = 3;
    QString country = QStringLiteral("AU");
    QVariant foodGroup = 2;
    QString values = QString();  // further "Column=value" pairs for the UPDATE, or ""
};

class ProductDatabaseGeneratorTest : public ImagingTest::PhotoFrmV4Fixture
{
protected:
    void SetUp() override
    {
        PhotoFrmV4Fixture::SetUp();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        clock.today = QDate(2026, 5, 4);
        clock.timeOfDay = QTime(7, 45);
        project.RunInProject(QStringLiteral("DELETE FROM Products"));
        QDir().mkpath(Outputs());
        messages.SetDefaultAnswer(GlobalX::MsgResult::OK);
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        PhotoFrmV4Fixture::TearDown();
    }
    QString Outputs() const { return project.Path(QStringLiteral("Outputs")); }
    QString Output(const QString& name) const { return Outputs() + QLatin1Char('/') + name; }
    void Add(const ProductRow& row)
    {
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, GTIN, ProductName, Status, Country, FoodGroupId, "
                                            "IsDeleted, Energy, Per100mL) VALUES (?, ?, ?, ?, ?, ?, False, 1000, False)"),
                             {row.id, row.gtin, row.name.isNull() ? QVariant() : QVariant(row.name), row.status,
                              row.country, row.foodGroup});
        if (!row.values.isEmpty())
            project.RunInProject(QStringLiteral("UPDATE Products SET %1 WHERE Id=?").arg(row.values), {row.id});
    }
    // One run of the generator on the project.
    void Run(bool publish = false, const QString& country = QStringLiteral("AU"))
    {
        const std::shared_ptr<MyDatabase> db = project.Project();
        NoWindow host;
        SQLiteDatabaseGenerator generator;
        try {
            generator.CreateDatabase(*db, host, publish, country);
        } catch (const KvError& error) {
            ADD_FAILURE() << "error " << error.Number() << ": " << error.Description().toStdString();
        } catch (const TestSupport::ProcessEnded&) {
            ADD_FAILURE() << "ended: " << WER::Signature().toStdString();
        }
        db->CloseDB();
    }
    QString Query(const QString& file, const QString& sql) const { return TestSupport::SqliteCli(Output(file), sql); }
    QStringList Shown() const
    {
        QStringList texts;
        for (const auto& shown : messages.Messages())
            texts << TestSupport::Unwrapped(shown.text);
        return texts;
    }
    QStringList Files(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    QString LogText() const
    {
        QFile log(Output(QStringLiteral("kalorvane-log-260504.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QStringLiteral("<no log>");
    }
    // The names of the brands source's foods in use.
    QStringList BrandsInUse() const
    {
        kvsdrv brands;
        brands.Init(Output(QStringLiteral("Pellora 2012.KVS")), true);
        QStringList names, ids, folders;
        brands.GetNames(names, ids, folders);
        names.sort();
        return names;
    }

    TestSupport::FakeClock clock;
};

TEST_F(ProductDatabaseGeneratorTest, OnlyThePublishableProductsOfTheCountryAreReadOncePerGtin)
{
    Add({1, 9300000000001.0, QStringLiteral("Oat milk"), 3, QStringLiteral("AU"), QVariant(),
         QStringLiteral("Per100mL=True, IsConcentrate=True")});
    Add({2, QStringLiteral("09300000000001"), QStringLiteral("Oat milk again"), 8});
    Add({3, 9300000000003.0, QStringLiteral("Bread"), 10, QStringLiteral("AU"), 99,
         QStringLiteral("HasSuspectData=True, NutrientProfileScore=12")});
    Add({4, 9300000000004.0, QStringLiteral("Rolls"), 9, QStringLiteral("AU"), 5, QStringLiteral("NutrientProfileScore=12")});
    Add({5, 9300000000005.0, QStringLiteral("Cheese"), 3, QStringLiteral("AU"), QVariant()});
    int id = 20;
    for (int status : {1, 2, 4, 5, 6, 7})
        Add({id++, 9300000000000.0 + id, QStringLiteral("Status %1").arg(status), status});
    Add({30, 9300000000030.0, QStringLiteral("Deleted"), 3, QStringLiteral("AU"), 2, QStringLiteral("IsDeleted=True")});
    Add({31, QVariant(), QStringLiteral("No GTIN")});
    Add({32, 9400000000032.0, QStringLiteral("Kiwi"), 3, QStringLiteral("NZ")});
    Add({33, 9300000000033.0, QString()});
    Add({34, 9300000000034.0, QStringLiteral("")});
    Add({35, 9400000000035.0, QStringLiteral(""), 3, QStringLiteral("NZ")});
    // The engine gives the products of a country in name order.
    Run();
    EXPECT_EQ(Query(QStringLiteral("ShelfscanBrandsAU-1.sqlite"),
                    QStringLiteral("SELECT p.product_index, p.product_gtin, p.product_name, b.base_product_id, "
                                   "quote(b.nutrient_profile_score), b.base_product_attributes FROM products p "
                                   "JOIN base_products b ON b.base_products_index = p.product_index ORDER BY 1")),
              QStringLiteral("1|9300000000003|Bread|3|NULL|20\n2|9300000000005|Cheese|5|NULL|20\n"
                             "3|9300000000001|Oat milk|1|NULL|8\n4|9300000000004|Rolls|4|12|20"));
    EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM Products WHERE ProductName=''")), 0);
    EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM Products WHERE ProductName IS NULL")), 3);
    EXPECT_EQ(Shown().filter(QStringLiteral("no fg for")),
              QStringList{QStringLiteral("no fg for Bread missing food groups...")});
    EXPECT_TRUE(LogText().startsWith(QStringLiteral("4 products. 0 errors.\n"))) << LogText().toStdString();
}

TEST_F(ProductDatabaseGeneratorTest, EachProductIsComposedForTheDiaryAppAndTheBrandsSource)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice"), 3, QStringLiteral("AU"), 2,
         QStringLiteral("Per100mL=True, ServingG=250, ServingML=200, Fat=5, SaturatedFat=5")});
    Add({2, 9300000000002.0, QStringLiteral("Crackers"), 3, QStringLiteral("AU"), 2, QStringLiteral("Fat=5, SaturatedFat=6")});
    Add({3, 9300000000003.0, QStringLiteral("Protein bar"), 3, QStringLiteral("AU"), 2,
         QStringLiteral("Protein=40, Fat=40, Carbohydrate=30")});
    Add({4, 9300000000004.0, QStringLiteral("Muesli"), 3, QStringLiteral("AU"), 2,
         QStringLiteral("ServingG=30, CommonMeasureAmount=1, CommonMeasureName='Serves'")});
    Add({5, 9300000000005.0, QStringLiteral("_Cola"), 3});
    Add({6, 9300000000006.0, QStringLiteral("Plain biscuits"), 3});
    Run();
    const QString plg = QStringLiteral("PLGBrandsAU-1.sqlite");
    EXPECT_EQ(Query(plg, QStringLiteral("SELECT DocId, Name, EPWeight FROM DocMeasures ORDER BY Id")),
              QStringLiteral("1|mL|1.25\n1|tsp|6.25\n1|cup|312.5\n1|serving|250.0\n4|serving|30.0"));
    // Per 100 mL at 1.25 g a mL: 1000 kJ in 125 g, so 800 kJ in 100 g.
    EXPECT_EQ(Query(plg, QStringLiteral("SELECT NutrientId, Value FROM DocNutrients WHERE DocId=1 AND NutrientId IN (0, 112, 4)"
                                        " ORDER BY NutrientId")),
              QStringLiteral("0|100.0\n4|4.0\n112|800.0"));
    // Saturated fat above fat leaves both unknown.
    EXPECT_EQ(Query(plg, QStringLiteral("SELECT count(*) FROM DocNutrients WHERE DocId=2 AND NutrientId IN (4, 8)")),
              QStringLiteral("0"));
    EXPECT_EQ(Query(plg, QStringLiteral("SELECT Id, IsHidden FROM Documents ORDER BY Id")),
              QStringLiteral("1|0\n2|0\n3|0\n4|0\n5|1\n6|0"));
    EXPECT_EQ(Query(QStringLiteral("ShelfscanBrandsAU-1.sqlite"), QStringLiteral("SELECT count(*) FROM base_products")),
              QStringLiteral("6"));
    // Saturated fat above fat, and protein, fat and carbohydrate over
    // 105 g in 100 g, take a product out of use in the brands source.
    EXPECT_EQ(BrandsInUse(), (QStringList{QStringLiteral("Juice"), QStringLiteral("Muesli"),
                                          QStringLiteral("Plain biscuits"), QStringLiteral("_Cola")}));
    EXPECT_EQ(Shown().filter(QStringLiteral("leading")), QStringList{QStringLiteral("name has leading _.")});
}

TEST_F(ProductDatabaseGeneratorTest, EachRunIsANewVersionWithItsFilesArchivedAndTheDiaryDatabaseNot)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    Run();
    EXPECT_EQ(Shown().filter(QStringLiteral("row does not exist")).size(), 1);
    EXPECT_EQ(Shown().first(), QStringLiteral("row does not exist for country in databaseproperties, default version =1."));
    EXPECT_EQ(Files(Outputs()), (QStringList{QStringLiteral("PLGBrandsAU-1.sqlite"), QStringLiteral("Pellora 2012.KVS"),
                                             QStringLiteral("ShelfscanBrandsAU-1.sqlite"),
                                             QStringLiteral("kalorvane-log-260504.log")}));
    for (const QString& file : {QStringLiteral("PLGBrandsAU-1.sqlite"), QStringLiteral("ShelfscanBrandsAU-1.sqlite")})
        EXPECT_EQ(Query(file, QStringLiteral("SELECT DatabaseId, CountryCode, DataVersion FROM DatabaseProperties")),
                  QStringLiteral("35|61|1"))
            << file.toStdString();
    EXPECT_EQ(Files(Output(QStringLiteral("Archive"))),
              (QStringList{QStringLiteral("Pellora 2012.KVS"), QStringLiteral("ShelfscanBrandsAU-1_202605040745.sqlite")}));
    kvsdrv brands;
    brands.Init(Output(QStringLiteral("Pellora 2012.KVS")), true);
    EXPECT_EQ(brands.ID(), 35);
    EXPECT_EQ(brands.Revision(), 1);
    EXPECT_EQ(brands.Count(), 1);

    messages.Clear();
    clock.timeOfDay = QTime(8, 5);
    Run();
    EXPECT_TRUE(Shown().filter(QStringLiteral("row does not exist")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Output(QStringLiteral("ShelfscanBrandsAU-2.sqlite"))));
    EXPECT_EQ(Query(QStringLiteral("PLGBrandsAU-2.sqlite"), QStringLiteral("SELECT DataVersion FROM DatabaseProperties")),
              QStringLiteral("2"));
    EXPECT_EQ(project.Number(QStringLiteral("SELECT Max(DataVersion) FROM Publications WHERE Country='AU'")), 2);
    EXPECT_TRUE(QFileInfo::exists(Output(QStringLiteral("Archive/Pellora 2012_202605040805.KVS"))));
}

TEST_F(ProductDatabaseGeneratorTest, TheResultsArePublishedToTheFolderOfTheSettingsFile)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    const QString ini = GlobalX::GetAppFolder() + QStringLiteral("/kalorvane.INI");
    QDir().mkpath(GlobalX::GetAppFolder());
    const QString folder = project.Path(QStringLiteral("Published"));
    const auto setFolder = [&ini](const QString& value) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("PublishingFolder=") + value + QLatin1Char('\n')).toUtf8());
    };
    setFolder(folder);
    Run(false);
    EXPECT_TRUE(Shown().filter(QStringLiteral("publish")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));

    Run(true);
    EXPECT_EQ(Shown().last(), QStringLiteral("Folder not found: ") + folder + QLatin1Char('.'));
    EXPECT_TRUE(QFileInfo::exists(Output(QStringLiteral("ShelfscanBrandsAU-2.sqlite"))));

    QDir().mkpath(folder);
    QFile earlier(folder + QStringLiteral("/Pellora 2012.KVS"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    Run(true);
    EXPECT_EQ(Shown().last(), QStringLiteral("published new database to ") + folder + QLatin1Char('.'));
    EXPECT_EQ(Files(folder), (QStringList{QStringLiteral("PLGBrandsAU-3.sqlite"), QStringLiteral("Pellora 2012.KVS"),
                                          QStringLiteral("Pellora 2012_202605040745.KVS"),
                                          QStringLiteral("ShelfscanBrandsAU-3.sqlite")}));
    QFile kept(folder + QStringLiteral("/Pellora 2012_202605040745.KVS"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    QFile::remove(ini);
}

TEST_F(ProductDatabaseGeneratorTest, AProjectWithoutPublicationsMakesNothingAndACountryWithoutProductsEmptyDatabases)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    Run(false, QStringLiteral("NZ"));
    EXPECT_EQ(Query(QStringLiteral("ShelfscanBrandsNZ-1.sqlite"),
                    QStringLiteral("SELECT (SELECT count(*) FROM products), (SELECT count(*) FROM base_products), "
                                   "CountryCode, DataVersion FROM DatabaseProperties")),
              QStringLiteral("0|0|61|1"));
    EXPECT_EQ(Query(QStringLiteral("PLGBrandsNZ-1.sqlite"), QStringLiteral("SELECT count(*) FROM Documents")),
              QStringLiteral("0"));

    project.RunInProject(QStringLiteral("DROP TABLE Publications"));
    QDir(Outputs()).removeRecursively();
    QDir().mkpath(Outputs());
    messages.Clear();
    Run();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("table databaseproperties does not exist.")});
    EXPECT_EQ(Files(Outputs()), QStringList{QStringLiteral("kalorvane-log-260504.log")});
}

// The project as shipped and as the window sets it up.
class FreshProjectGeneratorTest : public ImagingTest::PhotoFrmV4Fixture
{
protected:
    FreshProjectGeneratorTest() : PhotoFrmV4Fixture(TestSupport::ImagingProjectFolder::Panels::Shipped) {}
    TestSupport::FakeClock clock;
};

TEST_F(FreshProjectGeneratorTest, GenerateIPhoneDatabaseWritesItsFilesIntoTheOutputsTheWindowMade)
{
    NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
    clock.today = QDate(2026, 12, 28);
    const QString outputs = project.Path(QStringLiteral("Outputs"));
    ASSERT_FALSE(QFileInfo::exists(outputs));
    auto frm = Open(true, true);
    frm->show();
    EXPECT_TRUE(QFileInfo(outputs).isDir());
    messages.Clear();
    messages.SetDefaultAnswer(GlobalX::MsgResult::OK);
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->GenerateIPHoneDatabaseCmd(), Qt::LeftButton);
    QStringList shown;
    for (const auto& message : messages.Messages())
        shown << TestSupport::Unwrapped(message.text);
    EXPECT_EQ(shown.filter(QStringLiteral("Error")), QStringList()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QDir(outputs).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("PLGBrandsAU-1.sqlite"), QStringLiteral("Pellora 2012.KVS"),
                           QStringLiteral("ShelfscanBrandsAU-1.sqlite"), QStringLiteral("kalorvane-log-261228.log")}));
    NutrientDefinitions::SetPath(QString());
}

TEST_F(ProductDatabaseGeneratorTest, GenerateIPhoneDatabaseAsksAndRunsForTheSessionsCountry)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    Add({2, 9400000000002.0, QStringLiteral("Kiwi juice"), 3, QStringLiteral("NZ")});
    auto frm = Open(true, true, QStringLiteral("NZ"));
    frm->show();
    messages.Clear();
    ASSERT_TRUE(frm->GenerateIPHoneDatabaseCmd()->isVisible());
    messages.Answer(GlobalX::MsgResult::No);
    QTest::mouseClick(frm->GenerateIPHoneDatabaseCmd(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Generate IPhone SQLite database?")});
    EXPECT_TRUE(Files(Outputs()).isEmpty());

    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->GenerateIPHoneDatabaseCmd(), Qt::LeftButton);
    EXPECT_EQ(Query(QStringLiteral("ShelfscanBrandsNZ-1.sqlite"), QStringLiteral("SELECT product_name FROM products")),
              QStringLiteral("Kiwi juice"));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-generate-phone-database"));
}

TEST_F(ProductDatabaseGeneratorTest, TheNipRowsOverlayTheValuesOfTheProductsRead)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    Add({2, 9300000000002.0, QStringLiteral("Kiwi"), 3, QStringLiteral("NZ")});
    const QString nip = QStringLiteral("INSERT INTO ProductNIPs (ProductId, KalorvaneNutrientID, [Value]) VALUES (?, ?, ?)");
    for (const auto& [product, nutrient, value] :
         std::vector<std::tuple<int, int, double>>{{1, 4, 3.5}, {1, 27, 9}, {1, 112, 180}, {1, 18, 12}, {1, 3, 1}, {2, 4, 7}})
        project.RunInProject(nip, {product, nutrient, value});
    const std::shared_ptr<MyDatabase> db = project.Project();
    SQLiteDatabaseGenerator generator;
    ProductRecords products;
    generator.ReadProducts(products, *db, QStringLiteral("AU"));
    generator.ReadNIPValues(products, *db);
    db->CloseDB();
    const clsBaseProduct* juice = products.Find(QStringLiteral("K9300000000001"));
    ASSERT_NE(juice, nullptr);
    EXPECT_DOUBLE_EQ(juice->total_fat, 3.5);
    EXPECT_DOUBLE_EQ(juice->sugar, 9);
    EXPECT_DOUBLE_EQ(juice->energy, 180);
    EXPECT_DOUBLE_EQ(juice->sodium, 12);
    EXPECT_DOUBLE_EQ(juice->protein, -32) << "protein rows are not taken";
    EXPECT_EQ(LogText(), QStringLiteral("1 products. 0 errors.\nNutrients updated: Carb:[0] Pro[0] Sug[1] Energy[1] Sat[0] "
                                        "Fat[1]\n1 nutrient with out matching product ids\n"));
    EXPECT_EQ(SQLiteDatabaseGenerator::NullToText(QVariant()), QString());
    EXPECT_EQ(SQLiteDatabaseGenerator::NullToText(QVariant(12)), QStringLiteral("12"));
    EXPECT_EQ(SQLiteDatabaseGenerator::NullToDouble(QVariant()), 0.0);
    EXPECT_EQ(SQLiteDatabaseGenerator::NullToDouble(QVariant(QStringLiteral("abc"))), 0.0);
    EXPECT_EQ(SQLiteDatabaseGenerator::NullToDouble(QVariant(QStringLiteral("2.5"))), 2.5);
}

TEST_F(ProductDatabaseGeneratorTest, FatThatIsAllSaturatedHasNoOtherFatsInTheBrandsSource)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice"), 3, QStringLiteral("AU"), 2, QStringLiteral("Fat=5, SaturatedFat=5")});
    Add({2, 9300000000002.0, QStringLiteral("Water"), 3, QStringLiteral("AU"), 2, QStringLiteral("Fat=5, SaturatedFat=2")});
    Run();
    kvsdrv brands;
    brands.Init(Output(QStringLiteral("Pellora 2012.KVS")), true);
    // The foods lie in the order the products were read: by name.
    const Composition& juice = brands.LoadComposition7(0);
    EXPECT_FLOAT_EQ(juice.nutrient(4), 5.0f);
    EXPECT_FLOAT_EQ(juice.nutrient(10), 0.0f);
    EXPECT_FLOAT_EQ(juice.nutrient(9), 0.0f);
    const Composition& water = brands.LoadComposition7(1);
    EXPECT_FLOAT_EQ(water.nutrient(8), 2.0f);
    EXPECT_FLOAT_EQ(water.nutrient(10), CalcFunctions::kUnknown);
    EXPECT_FLOAT_EQ(water.nutrient(9), CalcFunctions::kUnknown);
}

TEST_F(ProductDatabaseGeneratorTest, UnderTheDevelopmentSwitchARunPublishesToTheDevelopmentShareAndComparesItsBrands)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    Add({2, 9300000000002.0, QStringLiteral("Water")});
    const QString share = project.Path(QStringLiteral("Share"));
    QDir().mkpath(share);
    Win32API::SaveSetting(QStringLiteral("Imaging"), SQLiteDatabaseGenerator::kDevelopmentShareKey, share);
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    messages.Answer(GlobalX::MsgResult::No);
    Run(false);
    EXPECT_EQ(Shown().filter(QStringLiteral("limit")), QStringList{QStringLiteral("test, limit output?")});
    EXPECT_EQ(Shown().last(), QStringLiteral("published new database to ") + share + QLatin1Char('.'));
    EXPECT_EQ(Files(share), (QStringList{QStringLiteral("PLGBrandsAU-1.sqlite"), QStringLiteral("Pellora 2012.KVS"),
                                         QStringLiteral("ShelfscanBrandsAU-1.sqlite")}));

    ASSERT_TRUE(QFile::copy(Output(QStringLiteral("Pellora 2012.KVS")), Output(QStringLiteral("Pellora 2012.KVS2"))));
    messages.Answer(GlobalX::MsgResult::Yes);
    Run(false);
    SwitchFlags::Set(SwitchSet());
    EXPECT_TRUE(LogText().contains(QStringLiteral("The brands data source matches ") + Output(QStringLiteral("Pellora 2012.KVS2"))))
        << LogText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("/ShelfscanBrandsAU-2.sqlite")));
}

TEST_F(ProductDatabaseGeneratorTest, TheStatementWritersFillTheFrontOfPackTablesOfTheirOwn)
{
    Add({1, 9300000000001.0, QStringLiteral("Juice")});
    Add({2, 9300000000002.0, QStringLiteral("Water")});
    project.RunInProject(QStringLiteral("INSERT INTO GS1AlternativePackSizesTbl (GTIN, ProductName, BaseProductId) "
                                        "VALUES ('9300000000002', 'Water again', 2), ('9300000000102', 'Water 2L', 2), "
                                        "(Null, 'No GTIN', 2)"));
    project.RunInProject(QStringLiteral("UPDATE FoodGroups SET HealthierChoicesMessageGeneral='Choose plain', "
                                        "DoNotShowHealthierChoicesHT=True WHERE ID=8"));
    const QString path = Output(QStringLiteral("statements.sqlite"));
    {
        SQLiteConnection sqlite;
        ASSERT_EQ(modSQLite3::SQLiteOpen(path, sqlite), 0);
        SQLite3MOdule::ExecuteSQL(sqlite, QStringLiteral("CREATE TABLE products (product_index INTEGER PRIMARY KEY, "
                                                         "product_gtin INTEGER UNIQUE, product_name TEXT, "
                                                         "base_product_id INTEGER, product_attributes INTEGER)"));
        SQLite3MOdule::ExecuteSQL(sqlite, QStringLiteral("CREATE TABLE food_groups (food_group_index INTEGER PRIMARY KEY, "
                                                         "food_group_id INTEGER UNIQUE, message TEXT, "
                                                         "show_traffic_lights INTEGER, show_message INTEGER, "
                                                         "message_ht TEXT, show_traffic_lights_ht INTEGER, "
                                                         "show_message_ht INTEGER, show_healthier_choices_ht INTEGER)"));
        const std::shared_ptr<MyDatabase> db = project.Project();
        SQLiteDatabaseGenerator generator;
        ProductRecords products;
        generator.ReadProducts(products, *db, QStringLiteral("AU"));
        QSet<QString> gtins;
        SQLiteDatabaseGenerator::WriteImagedProducts(sqlite, nullptr, products, gtins);
        SQLiteDatabaseGenerator::WriteAltPackSizes(sqlite, nullptr, gtins, *db);
        SQLiteDatabaseGenerator::WriteFoodGroups(sqlite, nullptr, *db);
        db->CloseDB();
        EXPECT_EQ(gtins.size(), 3);
    }
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT * FROM products ORDER BY product_index")),
              QStringLiteral("1|9300000000001|Juice|1|1\n2|9300000000002|Water|2|1\n1000000|9300000000102|Water 2L|2|2"));
    // The leaf groups of both countries, in code order.
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT food_group_id, quote(message), show_message_ht, "
                                                          "quote(show_healthier_choices_ht) FROM food_groups "
                                                          "ORDER BY food_group_index")),
              QStringLiteral("3|NULL|1|NULL\n2|NULL|1|NULL\n8|'Choose plain'|0|NULL\n5|NULL|1|NULL\n6|NULL|1|NULL"));
}

}  // namespace
