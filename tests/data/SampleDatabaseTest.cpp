// The sample food database the build writes for scripts/run: read as another
// program reads it (the sqlite3 tool), opened as this program opens it, and
// written again by its build tool.

#include "FoodDatabaseTest.h"

#include "KvsTestFiles.h"
#include "nutrition/Sr28Release.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/DocCalc.h"
#include "nutrition/Nutrients.h"
#include "support/FullRelease.h"
#include "support/StoredAmount.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

namespace {

const QString kSample = QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb");

// What the sqlite3 command-line tool reads from the file: rows on lines,
// columns joined by "|".
QString Cli(const QString& file, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-readonly"), file, sql});
    if (!shell.waitForFinished(TestSupport::TimeLimitMs(60000)) || shell.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: ") + QString::fromUtf8(shell.readAllStandardError()) + QLatin1Char('>');
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// Runs the build tool over the shipped inputs, with the recipes of
// recipesFile and the nutrient definitions of definitionsFile, into output.
ToolRun RunTool(const QString& output,
                const QString& recipesFile = QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/recipes.tsv"),
                const QString& definitionsFile = QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"),
                const QString& namesFile = QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/ingredient-names.tsv"))
{
    QProcess tool;
    tool.start(QStringLiteral(KV_BINARY_DIR "/tools/sampledb/kv_sampledb"),
               {QStringLiteral(KV_BINARY_DIR "/Templates/Standard.kvt"), definitionsFile,
                QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample"), recipesFile,
                QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/recipe-serves.tsv"), namesFile,
                QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/allergens.tsv"), output});
    ToolRun run;
    run.finished = tool.waitForFinished(TestSupport::TimeLimitMs(300000));
    run.exitCode = tool.exitCode();
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

QString ToolFolder(const QString& name)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/sampledb-") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

TEST(SampleDatabaseFile, HoldsTheReleaseFoodsInFoodsByTheirNumbers)
{
    EXPECT_EQ(Cli(kSample, QStringLiteral("SELECT count(*) FROM Documents d JOIN Folders f ON d.FolderID = f.ID "
                                          "WHERE f.Name = 'Foods'")),
              QStringLiteral("108"));
    EXPECT_EQ(Cli(kSample, QStringLiteral("SELECT d.Name, t.Name FROM Documents d JOIN Documents t "
                                          "ON d.BasedOnTemplateID = t.ID WHERE d.ID = 9003")),
              QStringLiteral("Apples,raw,with skin|Food"));
}

TEST(SampleDatabaseFile, AppleHoldsItsEnergyInKilojoulesAndItsCupOfSlices)
{
    EXPECT_EQ(Cli(kSample, QStringLiteral("SELECT n.Name, printf('%g', v.Value) FROM DocNutrients v "
                                          "JOIN Nutrients n ON v.Nutrient = n.id WHERE v.Id = 9003 AND v.Nutrient = 1")),
              QStringLiteral("EnergyNoDF|218"))
        << "release row 268";
    EXPECT_EQ(Cli(kSample, QStringLiteral("SELECT printf('%g', EPWeight) FROM DocMeasures "
                                          "WHERE Id = 9003 AND Measure = 'cup slices'")),
              QStringLiteral("109"));
}

// The lines of a file of the whole release (NUT_DATA unpacked from the
// copy the repository keeps), each with its CRLF.
QList<QByteArray> WholeReleaseLines(const QString& name)
{
    const QString folder = TestSupport::FullReleaseFolder();
    QByteArray text;
    if (name == QLatin1String("NUT_DATA.txt")) {
        QProcess xz;
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), folder + QStringLiteral("/NUT_DATA.txt.xz")});
        if (xz.waitForFinished(TestSupport::TimeLimitMs(300000)) && xz.exitCode() == 0)
            text = xz.readAllStandardOutput();
    } else {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            text = file.readAll();
    }
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The sample's foods, their values and their household weights are the
// release's own rows, each byte kept: a food added to the sample comes from
// the same release, whole.
TEST(SampleDatabaseRelease, EveryRowOfTheSampleIsTheWholeReleasesRow)
{
    for (const char* name : {"FOOD_DES.txt", "WEIGHT.txt", "NUT_DATA.txt"}) {
        SCOPED_TRACE(name);
        const QList<QByteArray> whole = WholeReleaseLines(QString::fromLatin1(name));
        ASSERT_FALSE(whole.isEmpty());
        const QSet<QByteArray> release(whole.cbegin(), whole.cend());
        QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> sample = file.readAll().split('\n');
        ASSERT_TRUE(sample.last().isEmpty()) << "the last row ends its line";
        sample.removeLast();
        ASSERT_FALSE(sample.isEmpty());
        for (const QByteArray& row : sample)
            EXPECT_TRUE(release.contains(row)) << row.toStdString();
        // Every row the release has of a food of the sample.
        QSet<QByteArray> foods;
        for (const QByteArray& row : sample)
            foods.insert(row.left(7));
        qsizetype rows = 0;
        for (const QByteArray& row : whole)
            rows += foods.contains(row.left(7)) ? 1 : 0;
        EXPECT_EQ(sample.size(), rows);
    }
}

// The cooked forms a client's day needs, beside the raw ones, in both
// samples: the same folder as the raw form, the release's weight of the
// household measure a dietitian writes (WEIGHT.txt of the whole release)
// and its energy per 100 g (its row 268 in kJ). A cup of cooked rice is the
// release's 158 g, not the 185 g of a cup of raw rice.
TEST(SampleDatabaseFile, HoldsTheCookedRicePastaPotatoesAndMeatBesideTheirRawForms)
{
    struct Case {
        int cooked;
        int raw;
        const char* name;
        const char* measure;   // as stored
        const char* weightKey; // the release's row of that measure
    };
    const Case cases[] = {
        {20045, 20444, "Rice,white,long-grain,regular,enriched,cooked", "@cup", "~20045~^1^"},
        {20445, 20444, "Rice,white,long-grain,regular,unenriched,cooked without salt", "@cup", "~20445~^1^"},
        {20037, 20036, "Rice,brown,long-grain,cooked", "@cup", "~20037~^1^"},
        {20121, 20420, "Pasta,cooked,enriched,without added salt", "cup spaghetti not packed", "~20121~^1^"},
        {11674, 11352, "Potatoes,baked,flesh and skin,without salt", "potato medium", "~11674~^3^"},
        {10027, 10024, "Pork,fresh,loin,whole,separable lean only,cooked,roasted",
         "chop, excluding refuse (yield from 1 raw chop, wit", "~10027~^2^"},
        {23575, 23572, "Beef,ground,80% lean meat / 20% fat,crumbles,cooked,pan-browned", nullptr, nullptr},
    };
    const QList<QByteArray> weights = WholeReleaseLines(QStringLiteral("WEIGHT.txt"));
    const QList<QByteArray> values = WholeReleaseLines(QStringLiteral("NUT_DATA.txt"));
    const auto field = [](const QList<QByteArray>& lines, const QByteArray& key, int index) {
        for (const QByteArray& line : lines)
            if (line.startsWith(key))
                return QString::fromLatin1(line.trimmed().split('^').value(index));
        return QString();
    };
    for (const QString& file : {kSample, QStringLiteral(KV_BINARY_DIR "/Databases/Sample.mvb")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(file.toStdString() + ": " + c.name);
            EXPECT_EQ(Cli(file, QStringLiteral("SELECT c.Name, f.Name FROM Documents c JOIN Documents r "
                                               "ON r.ID = %2 AND r.FolderID = c.FolderID "
                                               "JOIN Folders f ON f.ID = c.FolderID WHERE c.ID = %1")
                                    .arg(c.cooked)
                                    .arg(c.raw)),
                      QString::fromUtf8(c.name) + QStringLiteral("|Foods"))
                << "in the raw form's folder";
            const QString kJ = field(values, QStringLiteral("~%1~^~268~^").arg(c.cooked, 5, 10, QLatin1Char('0')).toLatin1(), 2);
            ASSERT_FALSE(kJ.isEmpty());
            EXPECT_EQ(Cli(file, QStringLiteral("SELECT printf('%g', Value) FROM DocNutrients WHERE Id = %1 AND Nutrient = 1")
                                    .arg(c.cooked)),
                      kJ);
            if (!c.measure)
                continue;
            const QString grams = field(weights, QByteArray(c.weightKey), 4);
            ASSERT_FALSE(grams.isEmpty());
            EXPECT_EQ(Cli(file, QStringLiteral("SELECT printf('%g', EPWeight) FROM DocMeasures WHERE Id = %1 AND Measure = '%2'")
                                    .arg(c.cooked)
                                    .arg(QString::fromUtf8(c.measure))),
                      grams);
        }
    }
    EXPECT_EQ(field(weights, "~20045~^1^", 4), QStringLiteral("158"));
    EXPECT_EQ(field(weights, "~20444~^1^", 4), QStringLiteral("185"));
}

TEST(SampleDatabaseTool, TwoRunsWriteTheSameBytes)
{
    const QString folder = ToolFolder(QStringLiteral("twice"));
    QByteArray written[2];
    for (int i = 0; i < 2; ++i) {
        const QString output = folder + QStringLiteral("/Sample%1.kvb").arg(i);
        const ToolRun run = RunTool(output);
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        written[i] = KvsTestFiles::ReadAll(output);
    }
    ASSERT_FALSE(written[0].isEmpty());
    EXPECT_TRUE(written[0] == written[1]);
}

TEST(SampleDatabaseTool, AProblemInTheInputsStopsItAndLeavesNoFile)
{
    const QString folder = ToolFolder(QStringLiteral("problem"));
    const QString recipes = folder + QStringLiteral("/recipes.tsv");
    QFile file(recipes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Recipe\tNDB_No\tGrams\nApple pie\t09003\t600\nApple pie\t99999\t100\n");
    file.close();
    const QString output = folder + QStringLiteral("/Sample.kvb");
    const ToolRun run = RunTool(output, recipes);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("recipes.tsv:3:"))) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(output + QStringLiteral(".building")));
}

// A food left without an ingredient-list name, or a name for a food the
// release lacks, would print a group word or nothing on a label.
TEST(SampleDatabaseTool, AFoodWithoutAnIngredientListNameStopsIt)
{
    const QString folder = ToolFolder(QStringLiteral("names"));
    QFile shipped(QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/ingredient-names.tsv"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray rows = shipped.readAll();
    rows.replace("08120\tRolled oats\n", "99999\tRolled oats\n");
    const QString names = folder + QStringLiteral("/ingredient-names.tsv");
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rows);
    file.close();
    const QString output = folder + QStringLiteral("/Sample.kvb");
    const ToolRun run = RunTool(output, QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/recipes.tsv"),
                                QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), names);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("ingredient-names.tsv: food 08120 has no ingredient-list name")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("ingredient-names.tsv:31: a food of the release")))
        << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

// Every catalogue entry that carries a nutrient number of the release (the
// mapping the sample's builder, and any importer of SR releases, follows)
// takes the release's values in its own unit: some factor brings the one to
// the other. Vitamin D (37, in ug) reads nutrient 328, vitamin D in ug; the
// release gives 324 in IU.
// A catalogue whose vitamin D takes the release's nutrient 324, in IU,
// would store IU as ug: the tool names the entry and writes nothing.
TEST(SampleDatabaseTool, AnEntryTheReleaseGivesInAnotherUnitStopsIt)
{
    const QString folder = ToolFolder(QStringLiteral("units"));
    const QString definitions = folder + QStringLiteral("/nutrients.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), definitions));
    QFile(definitions).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {definitions, QStringLiteral("UPDATE Nutrients SET USDA_NutrientID = 324 WHERE ID = 37")});
    ASSERT_TRUE(shell.waitForFinished(TestSupport::TimeLimitMs(60000)));
    ASSERT_EQ(shell.exitCode(), 0);
    const QString output = folder + QStringLiteral("/Sample.kvb");
    const ToolRun run = RunTool(output, QStringLiteral(KV_SOURCE_DIR "/resources/sample-database/recipes.tsv"), definitions);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(
        QStringLiteral("catalogue entry 37 \"Vitamin D\" is in ug, but the release gives nutrient 324 in IU")))
        << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(output + QStringLiteral(".building")));
}

class SampleDatabaseMapping : public FoodDatabaseTest {};

TEST_F(SampleDatabaseMapping, EveryCatalogueEntryWithAReleaseNumberTakesItsValuesInItsUnit)
{
    QStringList problems;
    const Sr28::Release release = Sr28::ReadRelease(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample"), problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    Nutrients catalogue;
    bool quickload = false;
    catalogue.Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
    int checked = 0;
    for (int16_t i = 0; i < catalogue.Count(); ++i) {
        const NutrientRef& entry = catalogue.items(i);
        const QString number = QString::number(entry->USDANutrientNumber);
        if (entry->USDANutrientNumber <= 0 || !release.nutrientUnits.contains(number))
            continue;
        ++checked;
        const QString& units = release.nutrientUnits[number];
        EXPECT_NE(Sr28::EntryFactor(entry->USDANutrientComnversionFactor, entry->units, units), 0.0)
            << "entry " << entry->ID << " \"" << entry->name.toStdString() << "\" in " << entry->units.toStdString()
            << ", nutrient " << number.toStdString() << " in " << units.toStdString();
    }
    EXPECT_EQ(checked, 112);
    ASSERT_TRUE(catalogue.NutrienFromUSDANutrientNumber(328));
    EXPECT_EQ(catalogue.NutrienFromUSDANutrientNumber(328)->ID, 37);
    EXPECT_FALSE(catalogue.NutrienFromUSDANutrientNumber(324)) << "vitamin D in IU goes to no entry";
    EXPECT_EQ(Sr28::EntryFactor(-32.0, QStringLiteral("ug"), QStringLiteral("IU")), 0.0) << "the rule that was broken";
}

// The catalogue against the whole release's NUTR_DEF: every nutrient the
// release gives is carried by the catalogue entry for it, and the numbers no
// entry carries are those the catalogue has no entry for, each with why.
TEST_F(SampleDatabaseMapping, EveryReleaseNutrientWithAnEntryIsCarriedByIt)
{
    struct Carried {
        int number;
        int32_t entry;
    };
    // Numbers the catalogue's entries carry that the sample's tables first
    // left out: vitamin K, choline, fluoride, the trans fatty acids and four
    // fatty acids of their own name.
    const Carried carried[] = {{430, 84},  {421, 248}, {313, 197}, {605, 107},
                               {669, 96},  {672, 98},  {853, 99},  {858, 103}};
    // The release's numbers with no entry: adjusted protein, galactose,
    // vitamin D in IU (37 takes 328, in ug) and its D2 and D3, the four
    // tocotrienols, menaquinone-4, dihydrophylloquinone, betaine,
    // hydroxyproline, the added vitamin E and B12, three plant sterols (67
    // takes their total, 636), and fatty acids by isomer for which the
    // catalogue holds the undifferentiated acid (97 takes 619 of 851, 100
    // takes 620 of 855) or none.
    const QSet<int> noEntry{257, 287, 324, 325, 326, 344, 345, 346, 347, 428, 429, 454, 521,
                            573, 578, 638, 639, 641, 664, 665, 666, 670, 671, 673, 674, 675,
                            676, 685, 689, 693, 695, 696, 851, 852, 855, 856, 857, 859};
    Nutrients catalogue;
    bool quickload = false;
    catalogue.Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
    for (const Carried& c : carried) {
        const NutrientRef entry = catalogue.NutrienFromUSDANutrientNumber(static_cast<int16_t>(c.number));
        ASSERT_TRUE(entry) << c.number;
        EXPECT_EQ(entry->ID, c.entry) << c.number;
    }
    QFile file(TestSupport::FullReleaseFolder() + QStringLiteral("/NUTR_DEF.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList problems;
    const QList<QStringList> rows = Sr28::ReadRows(file.readAll(), QStringLiteral("NUTR_DEF.txt"), 6, problems);
    ASSERT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(rows.size(), 150);
    QSet<int> uncarried;
    for (const QStringList& row : rows)
        if (!catalogue.NutrienFromUSDANutrientNumber(static_cast<int16_t>(row[0].toInt())))
            uncarried.insert(row[0].toInt());
    EXPECT_EQ(uncarried, noEntry);
}

class SampleDatabaseTest : public FoodDatabaseTest
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/sample");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(kSample, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.OpenDB2(path));
    }

    QVariant Value(const QString& sql, const QVariantList& values = {})
    {
        const auto rs = db.DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->Fields().Item(0).value();
        rs->CloseRS();
        return value;
    }
    int DocumentId(const QString& name) { return Value(QStringLiteral("SELECT ID FROM Documents WHERE Name = ?"), {name}).toInt(); }

    QString path;
};

TEST_F(SampleDatabaseTest, OpensAsACurrentFoodDatabaseOfEdition4)
{
    EXPECT_TRUE(db.IsCurrentSchemaVersion());
    EXPECT_EQ(db.DBVersion2(path), 19);
    EXPECT_EQ(db.DatabaseApplicationEdition2(path), 4);
    EXPECT_TRUE(Value(QStringLiteral("SELECT Description FROM Properties")).toString().contains(
        QStringLiteral("USDA National Nutrient Database for Standard Reference, Release 28 (sample)")));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM Documents WHERE FolderID = ?"),
                    {db.FolderIdFromName(QStringLiteral("Recipes"))})
                  .toInt(),
              5);
}

TEST_F(SampleDatabaseTest, FoodValuesAreTheReleaseRowsPer100gInTheCatalogueUnits)
{
    struct Case {
        int food;
        int nutrient;
        QVariant value;
        const char* reason;
    };
    const Case cases[] = {
        {9003, 2, 52.0f, "energy in kcal, row 208"},
        {9003, 3, 0.26f, "protein, row 203"},
        {9003, 44, 35.0f, "manganese: 0.035 mg in the row, ug in the catalogue"},
        {9003, 37, 0.0f, "vitamin D in ug, row 328 (row 324 holds it in IU)"},
        {1077, 37, 1.3f, "whole milk's vitamin D, row 328, not the 51 IU of row 324"},
        {1123, 37, 2.0f, "egg's vitamin D, row 328, not the 82 IU of row 324"},
        {9040, 2, 89.0f, "bananas, energy in kcal"},
    };
    for (const Case& c : cases) {
        const QVariant value =
            Value(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id = ? AND Nutrient = ?"), {c.food, c.nutrient});
        TestSupport::ExpectStoredAmount(value, c.value, c.reason);
    }
}

TEST_F(SampleDatabaseTest, HouseholdWeightsBecomeMeasuresOfOneUnit)
{
    struct Case {
        int food;
        const char* measure;
        QVariant grams;
        const char* reason;
    };
    const Case cases[] = {
        {1001, "@cup", 227.0f, "a volume measure of the database: the food's own weight of it"},
        {1001, "cup", QVariant(), "... and not a measure of the food's own"},
        {1012, "oz", QVariant(), "a weight measure of the database says itself what it weighs"},
        {1012, "cup, large curd (not packed)", 210.0f, "a measure of the food's own"},
        {10024, "chop, excluding refuse (yield from 1 raw chop, wit", 106.0f, "a name cut to 50 characters"},
    };
    for (const Case& c : cases) {
        const QVariant grams = Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id = ? AND Measure = ?"),
                                     {c.food, QString::fromUtf8(c.measure)});
        TestSupport::ExpectStoredAmount(grams, c.grams, c.reason);
    }
}

// A food's density is the release's weight of its largest plain volume: a
// cup (236.59 ml) before a fluid ounce (29.57 ml) before a tablespoon
// (14.79 ml), US customary measures as the release weighs them.
TEST_F(SampleDatabaseTest, FoodsCarryTheDensitiesTheirCupFluidOunceOrTablespoonWeightsGive)
{
    struct Case {
        int food;
        QVariant millilitres;  // Null: no density
        QVariant grams;
        const char* reason;
    };
    const Case cases[] = {
        {1077, 236.5882365, 244, "whole milk: its cup, not its fluid ounce (30.5 g) or tablespoon (15 g)"},
        {19296, 236.5882365, 339, "honey: its cup before its tablespoon of 21 g"},
        {1053, 29.5735295625, 29.8, "cream: a fluid ounce, having no cup"},
        {19297, 14.78676478125, 20, "jam: a tablespoon alone"},
        {14209, 236.5882365, 237, "coffee: \"cup (8 fl oz)\" is a cup too"},
        {8120, 236.5882365, 81, "oats: the first of its two cups (1 cup, 0.333 cup)"},
        {9003, QVariant(), QVariant(), "apples: a cup of slices weighs pieces and air"},
    };
    for (const Case& c : cases) {
        TestSupport::ExpectStoredAmount(Value(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID = ?"), {c.food}),
                                        c.millilitres, c.reason);
        TestSupport::ExpectStoredAmount(Value(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID = ?"), {c.food}),
                                        c.grams, c.reason);
    }
}

TEST_F(SampleDatabaseTest, EveryFoodHasAnIngredientListNameALabelCanPrint)
{
    struct Case {
        int food;
        const char* name;
    };
    const Case cases[] = {{8120, "Rolled oats"}, {1077, "Milk"}, {19296, "Honey"}, {20481, "Wheat flour"},
                          {9003, "Apples"}};
    for (const Case& c : cases)
        EXPECT_EQ(Value(QStringLiteral("SELECT IListName FROM Documents WHERE ID = ?"), {c.food}).toString(),
                  QString::fromUtf8(c.name));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM Documents WHERE FolderID = ? AND "
                                   "(IListName IS NULL OR IListName = '')"),
                    {db.FolderIdFromName(QStringLiteral("Foods"))})
                  .toInt(),
              0);
}

TEST_F(SampleDatabaseTest, RecipesCarryTheirServesAndTheServingsTheirPackageHolds)
{
    EXPECT_EQ(Cli(path, QStringLiteral("SELECT Name, ServeType, ServeValue, ServesPerPack FROM Documents "
                                       "WHERE FolderID = (SELECT ID FROM Folders WHERE Name = 'Recipes') ORDER BY ID")),
              QStringLiteral("Apple pie|NumServes|8|8\nFruit salad|NumServes|4|4\n"
                             "Porridge with milk and honey|NumServes|1|1\nScrambled eggs|NumServes|1|1\n"
                             "Tomato and cucumber salad|NumServes|2|2"));
}

TEST_F(SampleDatabaseTest, ApplePieIsCalculatedFromItsFoods)
{
    DocCalc calc;
    calc.Init(db);
    auto c = std::make_shared<Composition>();
    QString name, key, measure;
    int16_t status = 0;
    int16_t code = -1;
    calc.CalcAmt(c, QString(), QString::number(DocumentId(QStringLiteral("Apple pie"))), QStringLiteral("100"),
                 QStringLiteral("%%"), QString(), QString(), name, key, measure, status, code, nullptr, false, false);
    ASSERT_EQ(code, DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 980.0f);
    // 200 g flour at 1523, 100 g butter at 2999, 80 g sugar at 1618 and
    // 600 g apples at 218 kJ per 100 g.
    EXPECT_NEAR(c->nutrient(1), 8647.4f, 0.05f);
}

}  // namespace
