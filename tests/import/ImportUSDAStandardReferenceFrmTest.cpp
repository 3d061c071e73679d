// The USDA Standard Reference import of the sample release into a database
// holding only templates: its foods, values, measures and enabled nutrients,
// a second run over the same release, cancels, failures and the checks that
// come before anything is written.

#include "import/ImportUSDAStandardReferenceFrm.h"

#include "CompositionImportFixture.h"
#include "controls/ProgressPane.h"
#include "core/GlobalX.h"
#include "core/WorkBeside.h"
#include "import/UsdaReleaseSource.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Sr28Release.h"
#include "controls/ProgressBarEx.h"
#include "support/FakeClock.h"
#include "support/LongFile.h"
#include "support/NonFileEntries.h"
#include "support/ShownEstimates.h"
#include "support/StoredAmount.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// These labels are both the text of the window's task rows and the keys a row observer receives,
// so a test picks its moment by comparing against them. Taken in this order they are also the full
// list CompletedSteps gives after a run that went through to its end.
const QString kDocuments = QStringLiteral("Importing documents");
const QString kNutrients = QStringLiteral("Importing nutrient profiles");
const QString kMeasures = QStringLiteral("Importing measures");
const QString kEnabled = QStringLiteral("Update enabled nutrients");

// Each test acts through Run and then reads the database, the messages shown and completed. A new
// window is built for each run, so whatever a second run knows of the first it learns from the
// database alone.
class ImportUSDAStandardReferenceFrmTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    void SetUp() override
    {
        CompositionImportFixture::SetUp();
        // The tests that build the window themselves do not need the registration; the one that
        // goes through db->ImportFromUSDAStandardReferenceDB does, since nothing there names the
        // window.
        ImportUSDAStandardReferenceFrm::Register();
    }
    void TearDown() override
    {
        // The opener is set through its class and not on an object, so it would outlive this
        // fixture and be seen by the next test. It is emptied before the base class takes down the
        // rest.
        DatabaseTools::USDAImporterOpener::Set({});
        CompositionImportFixture::TearDown();
    }

    // A recipe of the user's own, id 7000, in a folder "Mine" (id 500).
    void AddMyPie()
    {
        // Both ids matter to the tests. 7000 is no food of the sample release, so the document can
        // never be taken for an imported one, and the bar tests leave it out of their food counts
        // by this id. Its template 2 is the one named "Recipe".
        db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (500, 'Mine')"));
        db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                   "VALUES (7000, 'My pie', 500, 2, 1)"));
    }

    // Runs the window over the release; prepare may set it up first.
    // A text release is read into rows as the File menu reads it; any other
    // file is a release database.
    void Run(const QString& release = ImportTestSupport::kSampleRelease,
             const std::function<void(ImportUSDAStandardReferenceFrm&)>& prepare = {})
    {
        ImportUSDAStandardReferenceFrm window;
        // The hook runs before the import starts, so observers and signal connections made in it
        // also see the first row and the first movement of the bar.
        if (prepare)
            prepare(window);
        // The reader wants the folder, not the file: a path ending in /FOOD_DES.txt is cut to the
        // folder that holds it. Rows that do not parse land in problems, which is dropped here;
        // the tests about such rows call the readers themselves.
        if (UsdaReleaseSource::IsAsciiRelease(release)) {
            QStringList problems;
            window.ImportRelease(nullptr, *db,
                                 std::make_shared<Sr28::ImportRows>(
                                     Sr28::ReadImportRows(QFileInfo(release).absolutePath(), problems)));
        } else {
            window.Import(nullptr, *db, ImportTestSupport::OpenSource(release));
        }
        // This is read while the window still exists and replaces the list of the run before, so a
        // test that runs twice must check completed after each run if it cares about both.
        completed = window.CompletedSteps();
    }
    // What a run may change, as one text to compare before and after.
    QString State() const
    {
        // Each query is ordered, so equal contents give equal texts whatever order the rows were
        // written in. Nz writes an unknown value as the word null, which keeps it apart from a
        // number. Columns not listed here, such as VolumeML, can change without this text showing
        // it.
        QStringList parts;
        for (const char* sql :
             {"SELECT ID & ':' & Name & ':' & FolderID FROM Documents ORDER BY ID",
              "SELECT ID & ':' & Name FROM Folders ORDER BY ID",
              "SELECT Id & ':' & Nutrient & ':' & Nz(Value, 'null') FROM DocNutrients ORDER BY Id, Nutrient",
              "SELECT Id & ':' & Measure & ':' & EPWeight FROM DocMeasures ORDER BY Id, Measure",
              "SELECT id & ':' & IsEnabledForView FROM Nutrients ORDER BY id"})
            parts << Column(QString::fromLatin1(sql)).join(QLatin1Char('\n'));
        return parts.join(QStringLiteral("\n--\n"));
    }
    QStringList Measures(int32_t id) const
    {
        // The order by name decides the expected lists: "@cup" comes before names that begin with
        // a letter, and also before a hidden name such as "_stick".
        return Column(QStringLiteral("SELECT Measure FROM DocMeasures WHERE Id=? ORDER BY Measure"), {id});
    }
    float Weight(int32_t id, const QString& measure) const
    {
        return Scalar(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=? AND Measure=?"), {id, measure})
            .toFloat();
    }
    float Value(int32_t id, int usdaNumber) const
    {
        // DocNutrients is keyed by the catalogue's own ID and not by the USDA number, so the
        // number is translated first. The entry is used without a check: pass only numbers the
        // catalogue carries, as the butter loop does by skipping the others beforehand.
        const NutrientRef entry = db->Nutrients()->NutrienFromUSDANutrientNumber(static_cast<int16_t>(usdaNumber));
        return Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?"), {id, entry->ID})
            .toFloat();
    }

    // The names of the folders the import moves dropped foods into, as
    // stored.
    QStringList DeletedFoodsFolders() const
    {
        // In this pattern the star stands for any run of characters and each bracketed underscore
        // for an underscore itself. Deleted_Foods_1 and Deleted_Foods_2 match, in that order.
        return Column(QStringLiteral("SELECT Name FROM Folders WHERE Name LIKE 'Deleted[_]Foods[_]*' ORDER BY Name"));
    }

    // The steps finished by the latest Run. It is empty after a cancel or a failure even when
    // earlier steps had gone through, because their work is undone with the rest.
    QStringList completed;
};

TEST_F(ImportUSDAStandardReferenceFrmTest, FirstImportFilesEveryFoodInFoodsUnderItsNdbNumber)
{
    Run();
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 108);
    EXPECT_EQ(DeletedFoodsFolders(), QStringList()) << "an empty database has no foods to move aside";
    // The release writes the food as number 01001 and "Butter, salted". The number is stored as
    // the whole number 1001, without its leading zero, and the name loses the space after its
    // comma.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=1001")).toString(), "Butter,salted");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=1012")).toString(),
              "Cheese,cottage,creamed,large or small curd");
    for (const int32_t id : {1001, 1012}) {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=?"), 4, false, {id});
        // A fatal check, because the field reads below need a current row: if the food is missing
        // the test ends here instead of reading from an empty recordset.
        ASSERT_FALSE(rs->IsEOF()) << id;
        EXPECT_EQ(rs->FValue(QStringLiteral("Icon")).toInt(), 2);
        EXPECT_EQ(rs->FValue(QStringLiteral("DocType")).toInt(), 1);
        EXPECT_EQ(rs->FValue(QStringLiteral("YieldType")).toString(), "Percent");
        EXPECT_EQ(rs->FValue(QStringLiteral("ServeType")).toString(), "NumServes");
        // Document 1 is the template named "Food"; the import finds it by that name, as the test
        // that renames it to "Staple" shows.
        EXPECT_EQ(rs->FValue(QStringLiteral("BasedOnTemplateID")).toInt(), 1);
        rs->CloseRS();
    }
    // Only the start is compared, as the list of left-out numbers goes on after these two. The
    // 1178 counts values and not numbers, so one unknown number can add to it once for each food
    // that has it.
    EXPECT_TRUE(Shown().startsWith("Finished importing from sr28-sample. Values of USDA numbers the nutrient catalogue "
                                   "does not carry: 1178 left out (numbers 257 Adjusted Protein, 287 Galactose, "))
        << Shown().toStdString();
    EXPECT_EQ(completed, (QStringList{kDocuments, kNutrients, kMeasures, kEnabled}));
}

// The release weighs in US customary measures: a cup of 236.59 ml, a fluid
// ounce of 29.57 ml, a tablespoon of 14.79 ml.
TEST_F(ImportUSDAStandardReferenceFrmTest, AFoodsCupFluidOunceOrTablespoonWeightGivesItsDensity)
{
    struct Case {
        int32_t id;
        QVariant millilitres;  // Null: no density
        QVariant grams;
        const char* reason;
    };
    // The volumes are fractions of one cup: 236.5882365 / 8 is the fluid ounce of 29.5735295625
    // and 236.5882365 / 16 the tablespoon of 14.78676478125. Volume and weight are stored as a
    // pair, so milk's 244 g over its cup come to about 1.03 g per ml. Butter has both a cup and a
    // tablespoon and takes the cup. Cups that name a form of the food, as the curd does, give no
    // pair.
    const Case cases[] = {
        {1077, 236.5882365, 244, "milk: its cup of 244 g"},
        {1001, 236.5882365, 227, "butter: its cup before its tablespoon"},
        {14003, 29.5735295625, 29.7, "beer: a fluid ounce alone"},
        {2010, 14.78676478125, 7.8, "cinnamon: a tablespoon alone"},
        {1012, QVariant(), QVariant(), "cottage cheese: cups of curd only"},
    };
    // The first pass files new documents and the second updates existing ones. Both must end at
    // the same densities, and cottage cheese must still have none after the update.
    for (int pass = 1; pass <= 2; ++pass) {
        Run();
        for (const Case& c : cases) {
            const std::string reason = c.reason + std::string(", run ") + std::to_string(pass);
            TestSupport::ExpectStoredAmount(Scalar(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID=?"), {c.id}),
                                            c.millilitres, reason);
            TestSupport::ExpectStoredAmount(Scalar(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=?"), {c.id}),
                                            c.grams, reason);
        }
    }
}

TEST_F(ImportUSDAStandardReferenceFrmTest, ValuesArriveInTheCatalogueUnitsAndOnlyForKnownNumbers)
{
    Run();
    EXPECT_FLOAT_EQ(Value(1001, 203), 0.85f);
    EXPECT_FLOAT_EQ(Value(1001, 204), 81.11f);
    EXPECT_FLOAT_EQ(Value(1001, 268), 2999.0f);

    // Every value row of butter in the release, against what was stored.
    QStringList problems;
    QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/NUT_DATA.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    int known = 0;
    int unsetFactors = 0;
    for (const QStringList& row : Sr28::ReadRows(file.readAll(), QStringLiteral("NUT_DATA.txt"), 18, problems)) {
        // The file keeps the food's number as text of five digits, so it is compared with its
        // leading zero, while the database is asked for 1001.
        if (row[0] != QLatin1String("01001"))
            continue;
        const NutrientRef entry = catalogue->NutrienFromUSDANutrientNumber(static_cast<int16_t>(row[1].toInt()));
        if (!entry)
            continue;
        ++known;
        const float source = row[2].toFloat();
        const float factor = entry->USDANutrientComnversionFactor;
        EXPECT_NE(factor, 0.0f) << "a missing factor reads -32, never 0: nutrient " << row[1].toStdString();
        // -32 marks an entry without a conversion factor, so it must never be multiplied in: a
        // source value of 2 would be stored as -64. Without a factor the value goes in as it
        // stands, unless the units differ; for number 313 a source of 2 micrograms is expected as
        // 0.002 milligrams.
        if (factor == -32.0f) {
            ++unsetFactors;
            // Butter's fluoride comes in micrograms; the catalogue holds it in milligrams.
            const float unit = row[1] == QLatin1String("313") ? 0.001f : 1.0f;
            EXPECT_FLOAT_EQ(Value(1001, row[1].toInt()), source * unit) << row[1].toStdString();
        } else {
            EXPECT_FLOAT_EQ(Value(1001, row[1].toInt()), source * factor) << row[1].toStdString();
        }
    }
    // Without this the test could pass with the branch for missing factors never taken, should the
    // catalogue one day give each of butter's nutrients a factor.
    EXPECT_GT(unsetFactors, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=1001")), known)
        << "a number the catalogue lacks writes nothing";
}

TEST_F(ImportUSDAStandardReferenceFrmTest, WeightAndExactlyTheNutrientsOfTheReleaseAreEnabled)
{
    // The allergens the database declares: the release never carries them,
    // and they stay enabled.
    QSet<int32_t> declared;
    // These are gathered before the run, since the run rewrites the enabled flags. Read
    // afterwards, an allergen the import had wrongly switched off would be missing from both sets
    // and go unnoticed.
    for (int16_t i = 0; i < db->Nutrients()->Count(); ++i)
        if (db->Nutrients()->items(i)->isallergen && db->Nutrients()->items(i)->IsEnabledForDB)
            declared.insert(db->Nutrients()->items(i)->ID);
    Run();
    QStringList problems;
    QFile file(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/NUT_DATA.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Taken after the run, so that the flags compared below are those the import left behind.
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    // The entries that can be enabled: kilocalories (2) and alpha-tocopherol
    // (63) carry numbers of the release but are never shown.
    QSet<int32_t> expected = declared;
    // Entry 0 is expected whatever the rows of the release hold, so it is added by hand and not
    // through the loop over NUT_DATA.
    expected.insert(0);
    for (const QStringList& row : Sr28::ReadRows(file.readAll(), QStringLiteral("NUT_DATA.txt"), 18, problems))
        if (const NutrientRef entry = catalogue->NutrienFromUSDANutrientNumber(static_cast<int16_t>(row[1].toInt())))
            if (entry->CanBeEnabled)
                expected.insert(entry->ID);
    QSet<int32_t> enabled;
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (catalogue->items(i)->IsEnabledForDB)
            enabled.insert(catalogue->items(i)->ID);
    // Comparing the sets whole checks both directions: a nutrient of the release that stayed off
    // fails, and so does one left on that the release does not carry.
    EXPECT_EQ(enabled, expected);
}

TEST_F(ImportUSDAStandardReferenceFrmTest, HouseholdWeightsBecomeMeasuresNamedByTheDatabasesMeasures)
{
    Run();
    // The release's plain "cup" turns into "@cup", the name the database has for that measure,
    // while names such as "stick" go in as they are. Looking up "cup" after an import would
    // therefore find nothing.
    EXPECT_EQ(Measures(1001), (QStringList{QStringLiteral("@cup"), QStringLiteral("pat (1\" sq, 1/3\" high)"),
                                           QStringLiteral("stick"), QStringLiteral("tbsp")}));
    EXPECT_FLOAT_EQ(Weight(1001, QStringLiteral("@cup")), 227.0f);
    EXPECT_FLOAT_EQ(Weight(1001, QStringLiteral("tbsp")), 14.2f);
    EXPECT_FLOAT_EQ(Weight(1001, QStringLiteral("stick")), 113.0f);
    EXPECT_FLOAT_EQ(Weight(1001, QStringLiteral("pat (1\" sq, 1/3\" high)")), 5.0f);
    EXPECT_EQ(Measures(8120), QStringList{QStringLiteral("@cup")}) << "the first of its two cups";
    EXPECT_FLOAT_EQ(Weight(8120, QStringLiteral("@cup")), 81.0f);
}

TEST_F(ImportUSDAStandardReferenceFrmTest, WeightMeasuresWriteNothingLongNamesAreCutAndEmptyAmountsAreCounted)
{
    // Sixty characters are ten more than a measure's name keeps, so the stored name is expected to
    // be the first fifty.
    const QString longName = QString(QStringLiteral("x")).repeated(60);
    ImportTestSupport::AsciiRelease release;
    // The four weight rows each take another path. "g" is a weight itself and is dropped without
    // being counted. The long name has 30 g for an amount of 2, which is stored as 15 g for one.
    // The slice with amount 0 and the pat with no amount cannot be divided that way; these are the
    // 2 in the end message. In this helper a leading # is not part of the value read back: "#0.85"
    // arrives as 0.85.
    release.WriteAll({{QStringLiteral("0100"), QStringLiteral("Dairy")}},
                     {{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")}},
                     {{QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")}},
                     {{QStringLiteral("01001"), QStringLiteral("#1"), QStringLiteral("#1"), QStringLiteral("g"),
                       QStringLiteral("#1")},
                      {QStringLiteral("01001"), QStringLiteral("#2"), QStringLiteral("#2"), longName,
                       QStringLiteral("#30")},
                      {QStringLiteral("01001"), QStringLiteral("#3"), QStringLiteral("#0"), QStringLiteral("slice"),
                       QStringLiteral("#10")},
                      {QStringLiteral("01001"), QStringLiteral("#4"), QString(), QStringLiteral("pat"),
                       QStringLiteral("#5")}});
    Run(release.FoodDes());
    EXPECT_EQ(Measures(1001), QStringList{longName.left(50)});
    EXPECT_FLOAT_EQ(Weight(1001, longName.left(50)), 15.0f);
    EXPECT_EQ(Shown(), "Finished importing from " + QFileInfo(release.Folder()).fileName() +
                           ". Measures without an amount or a weight: 2 left out.");
}

// Running the same release again must be repeatable without leftovers: foods are matched by id and
// updated, no food counts as dropped, and no measure is renamed out of the way as it would be if
// the release had lost it.
TEST_F(ImportUSDAStandardReferenceFrmTest, ASecondRunUpdatesTheSameDocumentsInPlace)
{
    Run();
    const int documents = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    Run();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documents);
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 108);
    EXPECT_EQ(DeletedFoodsFolders(), QStringList()) << "the release still has every food";
    EXPECT_EQ(Measures(1001), (QStringList{QStringLiteral("@cup"), QStringLiteral("pat (1\" sq, 1/3\" high)"),
                                           QStringLiteral("stick"), QStringLiteral("tbsp")}))
        << "no hidden copy of a measure the release still has";
    // A leading underscore marks a measure the import has hidden. It is looked for across all
    // foods here, where the check above covers butter alone.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Measure LIKE '[_]*'")), 0);
    EXPECT_FLOAT_EQ(Value(1001, 203), 0.85f);
}

TEST_F(ImportUSDAStandardReferenceFrmTest, AMeasureTheNextReleaseDropsIsHiddenOnceAndComesBackByName)
{
    ImportTestSupport::AsciiRelease release;
    const QList<QStringList> groups{{QStringLiteral("0100"), QStringLiteral("Dairy")}};
    const QList<QStringList> foods{{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")}};
    const QList<QStringList> values{{QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")}};
    const QStringList stick{QStringLiteral("01001"), QStringLiteral("#1"), QStringLiteral("#1"), QStringLiteral("stick"),
                            QStringLiteral("#113")};
    const QStringList cup{QStringLiteral("01001"), QStringLiteral("#2"), QStringLiteral("#1"), QStringLiteral("cup"),
                          QStringLiteral("#227")};
    // The same folder is rewritten between the runs, so the path stays the same while the contents
    // change from stick and cup to cup alone, and later back to both.
    release.WriteAll(groups, foods, values, {stick, cup});
    Run(release.FoodDes());
    release.WriteAll(groups, foods, values, {cup});
    Run(release.FoodDes());
    // The second run on the release without the stick is the point: the already hidden "_stick"
    // must stay as it is, neither hidden again under a longer name nor removed.
    Run(release.FoodDes());
    EXPECT_EQ(Measures(1001), (QStringList{QStringLiteral("@cup"), QStringLiteral("_stick")}));
    release.WriteAll(groups, foods, values, {stick, cup});
    Run(release.FoodDes());
    // The returning stick takes over its hidden row's place: there is one "stick" and no "_stick"
    // left beside it.
    EXPECT_EQ(Measures(1001), (QStringList{QStringLiteral("@cup"), QStringLiteral("stick")}));
    EXPECT_FLOAT_EQ(Weight(1001, QStringLiteral("stick")), 113.0f);
}

TEST_F(ImportUSDAStandardReferenceFrmTest, CancelInAnyStepLeavesTheDatabaseAsBeforeTheImport)
{
    // A complete import comes first, so that each cancelled run has documents, values and measures
    // to change and then to put back. On an empty database a run that failed to restore old values
    // would not show.
    Run();
    const QString before = State();
    // The later the step, the more has to be undone. When the cancel comes in the measures, the
    // documents and the values have already been worked through, and they must be back as before
    // too.
    for (const QString& step : {kDocuments, kNutrients, kMeasures}) {
        // The first import left its end message. Clearing before each run makes the count of 0
        // mean that a cancel itself shows nothing.
        messages.Clear();
        Run(ImportTestSupport::kSampleRelease, [&step](ImportUSDAStandardReferenceFrm& w) { CancelAt(w, step, 10); });
        EXPECT_EQ(State(), before) << step.toStdString();
        EXPECT_EQ(FolderId(QStringLiteral("Deleted_Foods_2")), -1) << step.toStdString();
        EXPECT_TRUE(completed.isEmpty()) << step.toStdString();
        EXPECT_EQ(messages.Count(), 0);
    }
}

TEST_F(ImportUSDAStandardReferenceFrmTest, CancelInTheFirstImportLeavesAnEmptyDatabaseEmpty)
{
    const QString before = State();
    Run(ImportTestSupport::kSampleRelease, [](ImportUSDAStandardReferenceFrm& w) { CancelAt(w, kNutrients, 10); });
    EXPECT_EQ(State(), before);
    // FolderId gives -1 for a folder that does not exist. The "Foods" folder is made by the import
    // itself, so it has to disappear with the foods.
    EXPECT_EQ(FolderId(QStringLiteral("Foods")), -1);
    EXPECT_TRUE(completed.isEmpty());
}

TEST_F(ImportUSDAStandardReferenceFrmTest, AFailureInTheValuesStepLeavesTheValuesAsBeforeAndSaysSo)
{
    Run();
    const int values = Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients"));
    // The text is taken before the trigger is made, and the trigger changes none of the columns in
    // it. What is compared later is thus the result of the first import against what the failed
    // run left.
    const QString before = State();
    // The insert of the values fails at one food of the release.
    db->DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER FailAtCheese BEFORE INSERT ON DocNutrients "
                                          "WHEN NEW.Id = 1012 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    messages.Clear();
    Run();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients")), values);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(completed.isEmpty());
    const QString shown = Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("The import stopped at \"Importing nutrient profiles\"; nothing of it "
                                              "was stored.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("disk trouble"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The database is as it was before the import."))) << shown.toStdString();
}

TEST_F(ImportUSDAStandardReferenceFrmTest, TheWindowShowsItsTasksWhileItRuns)
{
    // The checks sit inside a callback. If no row 0 of the measures were ever reported they would
    // never run and the test would pass without testing anything, so the flag is checked at the
    // end.
    bool seen = false;
    Run(ImportTestSupport::kSampleRelease, [&seen](ImportUSDAStandardReferenceFrm& w) {
        w.SetRowObserver([&w, &seen](const QString& label, int32_t row) {
            if (label != kMeasures || row != 0)
                return;
            seen = true;
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.windowTitle(), "Import USDA SR Database...");
            EXPECT_EQ(w.Progress()->ProgressLabel(2)->text(), kMeasures);
            // This run has no backup, so the tasks count from 0: documents 0, nutrients 1,
            // measures 2. The tick belongs to task 1, which has just finished. In a run with a
            // backup each step stands one row lower.
            EXPECT_EQ(w.Progress()->CurrentRow(), 2);
            EXPECT_TRUE(w.Progress()->Tick(1)->isVisible());
            TestSupport::SaveScreenshot(&w, QStringLiteral("ImportUSDAStandardReferenceFrm"));
        });
    });
    EXPECT_TRUE(seen);
}

TEST_F(ImportUSDAStandardReferenceFrmTest, ATargetWithoutTheFoodTemplateIsRefusedBeforeAnythingIsWritten)
{
    // Template 1 is the one named "Food", so renaming it leaves the database with its seven
    // templates but none under the name the import looks for.
    db->Execute(QStringLiteral("UPDATE Documents SET Name='Staple' WHERE ID=1"));
    const int folders = Count(QStringLiteral("SELECT COUNT(*) FROM Folders"));
    Run();
    // "Foods" would be the first thing made; an unchanged folder count shows that the template is
    // looked for before that.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders")), folders);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 7) << "the templates alone";
    EXPECT_TRUE(Shown().contains(QStringLiteral("no template named \"Food\""))) << Shown().toStdString();
    EXPECT_TRUE(completed.isEmpty());
}

TEST_F(ImportUSDAStandardReferenceFrmTest, UserDocumentsAreOnlyMovedAfterYesAndABackup)
{
    AddMyPie();
    const QDir folder = QFileInfo(db->databasepath()).dir();
    // The answer has to be set before Run, as the question comes up in the middle of it and the
    // run goes on with what was set.
    messages.Answer(GlobalX::MsgResult::No);
    Run();
    EXPECT_TRUE(Shown().contains(QStringLiteral("holds 1 document that this import would move")))
        << Shown().toStdString();
    EXPECT_EQ(FolderId(QStringLiteral("Foods")), -1) << "No changes nothing";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=7000")).toInt(), 500);
    // A backup is made only once the user has agreed. It lies beside the database file and has "
    // Backup " in its name, which is how these tests find it.
    EXPECT_EQ(folder.entryList({QStringLiteral("* Backup *")}, QDir::Files).size(), 0);

    messages.Answer(GlobalX::MsgResult::Yes);
    Run();
    EXPECT_EQ(folder.entryList({QStringLiteral("* Backup *")}, QDir::Files).size(), 1);
    // The pie did not lie in "Foods", yet it moves as well: documents of the user's anywhere in
    // the database are set aside, not only those among the imported foods.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=7000")).toInt(),
              FolderId(QStringLiteral("Deleted_Foods_1")));
}

// The backup the question names is made once the import's window shows:
// the bar spans the whole run, the backup its first part, filled with the
// bytes copied under the task list's first row (the backup's) before any
// step begins; then each of the four steps fills a part of its own with the
// rows it has done under the row of its own, and the bar draws each part's
// end. The parts are shared by the time each
// takes, so that the bar rises evenly: the sample's 11,441 values take
// longer than its 108 documents, which take longer than their measures.
TEST_F(ImportUSDAStandardReferenceFrmTest, TheBarFillsWithTheBackupThenWithEachStepsRows)
{
    AddMyPie();
    const QDir folder = QFileInfo(db->databasepath()).dir();
    // One look at the bar and the database together, taken at a moment the bar moved. Within this
    // test the name hides the fixture's Shown(), so the messages cannot be read by that name here.
    struct Shown {
        int value;
        int maximum;
        bool visible;
        int task;
        int foods;
        qint64 backups;
    };
    std::vector<Shown> shown;
    messages.Answer(GlobalX::MsgResult::Yes);
    Run(ImportTestSupport::kSampleRelease, [&](ImportUSDAStandardReferenceFrm& w) {
        auto* bar = w.ProgressBar()->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        // Qt emits valueChanged only when the value really changes, so each entry is a movement of
        // the bar. The slot runs inside the import, which lets it see how many foods are stored
        // and how large the backup file has grown at that very moment.
        QObject::connect(bar, &QProgressBar::valueChanged, &w, [this, &shown, &w, &folder, bar](int value) {
            const QFileInfoList backups = folder.entryInfoList({QStringLiteral("* Backup *")}, QDir::Files);
            // Folder 3 holds the templates and 7000 is the user's pie. With both left out the
            // count is 0 until the import files its first food.
            shown.push_back({value, bar->maximum(), w.ProgressBar()->isVisible(), w.Progress()->CurrentRow(),
                             Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID <> 3 AND ID <> 7000")),
                             backups.isEmpty() ? 0 : backups.first().size()});
        });
    });
    EXPECT_EQ(completed, (QStringList{kDocuments, kNutrients, kMeasures, kEnabled}));
    ASSERT_EQ(folder.entryList({QStringLiteral("* Backup *")}, QDir::Files).size(), 1);
    ASSERT_FALSE(shown.empty());
    const int maximum = shown.front().maximum;
    for (auto at = shown.begin(); at != shown.end(); ++at) {
        EXPECT_TRUE(at->visible) << "at " << at->value;
        EXPECT_EQ(at->maximum, maximum);
        if (at != shown.begin())
            EXPECT_GE(at->value, (at - 1)->value) << "the bar only fills";
    }
    EXPECT_EQ(shown.back().value, maximum) << "the bar is full at the end";
    // The backup's part ends where the bar stands once the copy is whole,
    // under the first task, before any food is imported.
    const qint64 copied = folder.entryInfoList({QStringLiteral("* Backup *")}, QDir::Files).first().size();
    // The first look at which the backup on disk had its final size. The bar's value there is
    // taken as the end of the backup's part, and the looks before it must include some that lie
    // between 0 and that value.
    const auto whole = std::find_if(shown.begin(), shown.end(), [copied](const Shown& s) { return s.backups == copied; });
    ASSERT_NE(whole, shown.end()) << "the backup never filled its part";
    const int backedUp = whole->value;
    EXPECT_TRUE(std::any_of(shown.begin(), whole, [backedUp](const Shown& s) { return s.value > 0 && s.value < backedUp; }))
        << "the bar moved as the file was copied";
    for (auto at = shown.begin(); at != whole + 1; ++at) {
        EXPECT_EQ(at->task, 0) << "at " << at->value;
        EXPECT_EQ(at->foods, 0) << "no food imported yet at " << at->value;
    }
    // Each step's part ends where the bar stands as its task is left, drawn
    // before the next task begins; the steps are the rows after the backup's.
    std::vector<int> ends{backedUp};
    for (int task = 1; task <= 4; ++task) {
        // The search runs backwards, so it finds the last look taken under a task, which is where
        // that task left the bar. Task 0 is the backup, whose end is already the first entry of
        // ends.
        const auto last = std::find_if(shown.rbegin(), shown.rend(), [task](const Shown& s) { return s.task == task; });
        ASSERT_NE(last, shown.rend()) << "task " << task;
        ends.push_back(last->value);
    }
    EXPECT_EQ(ends.back(), maximum);
    std::vector<int> parts;
    // The ends are running totals and the parts their differences: ends of 10, 40, 90, 98 and 100
    // would give parts of 10, 30, 50, 8 and 2. The order is backup, documents, values, measures,
    // enabled nutrients, which the index numbers in the checks below rely on.
    for (size_t i = 0; i < ends.size(); ++i)
        parts.push_back(ends[i] - (i == 0 ? 0 : ends[i - 1]));
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_GT(parts[i], 0) << "part " << i;
    // backup, documents, values, measures, enabled nutrients
    EXPECT_GT(parts[2], parts[1]) << "the values take longest";
    EXPECT_GT(parts[1], parts[3]) << "the documents take longer than their measures";
    // The documents' step and the values' step fill their parts row by row.
    for (const int step : {1, 2})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
            // Both bounds are strict: a bar that jumped from one step's end to the next would have
            // looks at the ends but none between them.
            return s.value > ends[step - 1] && s.value < ends[step];
        })) << "step " << step;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=7000")).toInt(),
              FolderId(QStringLiteral("Deleted_Foods_1")));
}

// On a file as large as those whose reads take long, the whole file is
// checked after the backup and before the first write: the bar fills a
// part of its own between the backup's and the first step's with the bytes
// the check has read, before any document moves or any food is imported,
// and only fills. Its part is the time such a read takes beside the rows.
TEST_F(ImportUSDAStandardReferenceFrmTest, OnALargeFileTheBarFillsWhileTheFileIsCheckedBeforeTheFirstWrite)
{
    AddMyPie();
    const QString path = db->databasepath();
    // The file is lengthened from outside the database layer, so it is closed first and opened
    // again under the same path. The size is then checked, because below kLongFileBytes the read
    // of the whole file would have no part of the bar and the rest of the test would look for
    // something that does not happen.
    db->CloseDB();
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
    ASSERT_GE(QFileInfo(path).size(), WorkBeside::kLongFileBytes);
    ASSERT_TRUE(db->OpenDB2(path));
    struct Shown {
        int value;
        int maximum;
        // The user's documents still in folder 500: 1 until the import moves the pie away, then 0.
        // Together with foods it marks the moment of the first write.
        int mine;
        int foods;
        qint64 backups;
    };
    std::vector<Shown> shown;
    const QDir folder = QFileInfo(path).dir();
    messages.Answer(GlobalX::MsgResult::Yes);
    Run(ImportTestSupport::kSampleRelease, [&](ImportUSDAStandardReferenceFrm& w) {
        auto* bar = w.ProgressBar()->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        QObject::connect(bar, &QProgressBar::valueChanged, &w, [this, &shown, &folder, bar](int value) {
            const QFileInfoList backups = folder.entryInfoList({QStringLiteral("* Backup *")}, QDir::Files);
            shown.push_back({value, bar->maximum(),
                             Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID = 500")),
                             Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID <> 3 AND ID <> 7000")),
                             backups.isEmpty() ? 0 : backups.first().size()});
        });
    });
    EXPECT_EQ(completed, (QStringList{kDocuments, kNutrients, kMeasures, kEnabled}));
    ASSERT_FALSE(shown.empty());
    const QFileInfoList backups = folder.entryInfoList({QStringLiteral("* Backup *")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    const qint64 size = backups.first().size();
    for (auto at = shown.begin() + 1; at != shown.end(); ++at)
        EXPECT_GE(at->value, (at - 1)->value) << "the bar only fills";
    EXPECT_EQ(shown.back().value, shown.back().maximum) << "the bar is full at the end";
    // The backup's part ends where the bar stands once the copy is whole,
    // before anything is written.
    const auto backedUp = std::find_if(shown.begin(), shown.end(), [size](const Shown& s) { return s.backups >= size; });
    ASSERT_NE(backedUp, shown.end()) << "the backup never filled its part";
    EXPECT_EQ(backedUp->mine, 1);
    EXPECT_LT(backedUp->value, shown.back().maximum);
    // Then the check moves the bar while nothing is written yet.
    const auto written = std::find_if(backedUp, shown.end(), [](const Shown& s) { return s.mine == 0 || s.foods > 0; });
    ASSERT_NE(written, shown.end());
    EXPECT_TRUE(std::any_of(backedUp + 1, written, [&](const Shown& s) { return s.value > backedUp->value; }))
        << "the bar did not move while the file was checked";
    EXPECT_LT((written - 1)->value, shown.back().maximum) << "the steps have a part of the bar after the check's";
    // The check reads the whole file at least once (half of the most it
    // reads): before its end is drawn, its bytes fill a quarter of its part
    // and more.
    const int checkFrom = backedUp->value;
    const int checkTo = (written - 1)->value;
    // The quarter is tested by multiplying, which keeps whole numbers exact. With a part from 20
    // to 60, a look at 30 is enough, as (30 - 20) * 4 is the part's 40, while 29 is not. The look
    // that draws the end of the part is left out of the range, since it would be there even if no
    // bytes had been shown.
    EXPECT_TRUE(std::any_of(backedUp + 1, written - 1, [&](const Shown& s) {
        return s.value > checkFrom && s.value < checkTo && (s.value - checkFrom) * 4 >= checkTo - checkFrom;
    })) << "the check's bytes read fill its part";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=7000")).toInt(),
              FolderId(QStringLiteral("Deleted_Foods_1")));
}

// A release database with a single food, complete but for its Weight table, which each test adds
// in the form it needs. The order matters: tables come before their rows, and the value of butter
// stands last, so that a test can leave it out by taking the first five entries.
const QStringList kButterSource{
    QStringLiteral("CREATE TABLE NUTR_DEF (Nutr_No TEXT(3), Units TEXT(7))"),
    QStringLiteral("INSERT INTO NUTR_DEF VALUES ('203', 'g')"),
    QStringLiteral("CREATE TABLE FOOD_DES (NDB_No TEXT(5), FdGrp_Cd TEXT(4), Long_Desc TEXT(200))"),
    QStringLiteral("CREATE TABLE NUT_DATA (NDB_No TEXT(5), Nutr_No TEXT(3), Nutr_Val DOUBLE)"),
    QStringLiteral("INSERT INTO FOOD_DES VALUES ('01001', '0100', 'Butter, salted')"),
    QStringLiteral("INSERT INTO NUT_DATA VALUES ('01001', '203', 0.85)")};

TEST_F(ImportUSDAStandardReferenceFrmTest, AReleaseDatabaseIsReadWholeBeforeAnythingIsWritten)
{
    const QString before = State();
    // A Weight table without the weights cannot be read.
    Run(ImportTestSupport::SourceWith(QStringLiteral("no-weights"),
                   kButterSource + QStringList{QStringLiteral("CREATE TABLE Weight (NDB_No TEXT(5), Msre_Desc TEXT(80), "
                                                              "Amount DOUBLE)"),
                                               QStringLiteral("INSERT INTO Weight VALUES ('01001', 'stick', 1)")}));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("The release no-weights cannot be read:"))) << Shown().toStdString();

    // The same source with the Gm_Wgt column goes through, so the refusal above came from that
    // column and not from some other gap in this small release.
    const QString weights = ImportTestSupport::SourceWith(
        QStringLiteral("release-db"),
        kButterSource + QStringList{QStringLiteral("CREATE TABLE Weight (NDB_No TEXT(5), Msre_Desc TEXT(80), "
                                                   "Amount DOUBLE, Gm_Wgt DOUBLE)"),
                                    QStringLiteral("INSERT INTO Weight VALUES ('01001', 'stick', 1, 113)")});
    Run(weights);
    EXPECT_EQ(completed, (QStringList{kDocuments, kNutrients, kMeasures, kEnabled}));
    EXPECT_FLOAT_EQ(Value(1001, 203), 0.85f);
    EXPECT_FLOAT_EQ(Weight(1001, QStringLiteral("stick")), 113.0f);
    EXPECT_EQ(Shown(), "Finished importing from release-db.");
}

// A release database whose NUT_DATA table holds no value of a food it lists
// (emptied, or cut short) would leave the food without the values it had:
// it is refused, naming the table, before anything is written.
TEST_F(ImportUSDAStandardReferenceFrmTest, AReleaseDatabaseWithoutTheValuesOfItsFoodsIsRefused)
{
    // Butter must already have values that could be lost. Run on an empty database, the test could
    // not tell a refusal from an import that emptied them.
    Run();
    const QString before = State();
    Run(ImportTestSupport::SourceWith(
        QStringLiteral("no-values"),
        QStringList{kButterSource[0], kButterSource[1], kButterSource[2], kButterSource[3], kButterSource[4],
                    QStringLiteral("CREATE TABLE Weight (NDB_No TEXT(5), Msre_Desc TEXT(80), Amount DOUBLE, "
                                   "Gm_Wgt DOUBLE)"),
                    QStringLiteral("INSERT INTO Weight VALUES ('01001', 'stick', 1, 113)")}));
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("The release no-values cannot be read: NUT_DATA holds no value of 1 "
                                                  "of the 1 foods FOOD_DES lists (01001)")))
        << Shown().toStdString();
}

TEST_F(ImportUSDAStandardReferenceFrmTest, ASourceWithoutAReleaseTableIsRefusedBeforeAnythingIsWritten)
{
    const int folders = Count(QStringLiteral("SELECT COUNT(*) FROM Folders"));
    // A table that is not there at all gets a message of its own, different from the "cannot be
    // read" of a table that lacks a column.
    Run(ImportTestSupport::SourceWith(QStringLiteral("no-weight-table"), kButterSource));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders")), folders);
    EXPECT_EQ(Shown(),
              "The source no-weight-table has no table \"Weight\", which this import reads. Nothing was imported.");
}

TEST_F(ImportUSDAStandardReferenceFrmTest, AUsersDocumentInFoodsIsListedAndWithNoNothingMoves)
{
    Run();
    // The document is put into "Foods" itself, among the imported foods and on the same template,
    // so neither its folder nor its template tells it apart from them. The question mark is
    // replaced in the SQL text by the folder's number before the statement is run.
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                               "VALUES (7000, 'My own butter', ?, 1, 1)").replace(QLatin1Char('?'),
                                                                                  QString::number(FolderId(QStringLiteral("Foods")))));
    const QString before = State();
    const QDir folder = QFileInfo(db->databasepath()).dir();
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::No);
    Run();
    // The first run's end message was cleared, so the one message left is the question: after No
    // the import ends without a further word.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(Shown().contains(QStringLiteral("holds 1 document that this import would move"))) << Shown().toStdString();
    EXPECT_TRUE(Shown().contains(QStringLiteral(": My own butter."))) << Shown().toStdString();
    EXPECT_FALSE(Shown().contains(QStringLiteral("Butter,salted"))) << "the import's own foods are not asked about";
    EXPECT_EQ(State(), before);
    EXPECT_EQ(folder.entryList({QStringLiteral("* Backup *")}, QDir::Files).size(), 0);

    messages.Answer(GlobalX::MsgResult::Yes);
    Run();
    EXPECT_EQ(folder.entryList({QStringLiteral("* Backup *")}, QDir::Files).size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=7000")).toInt(),
              FolderId(QStringLiteral("Deleted_Foods_1")))
        << "the first import made no folder of its own";
    // Only the user's document moves aside. The 108 foods of the first import are updated where
    // they are, even though the question was answered with Yes.
    EXPECT_EQ(InFolder(QStringLiteral("Deleted_Foods_1")), 1);
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 108);
}

// Of the foods of "Foods", those a later release no longer has move into a
// new folder, numbered after those of earlier runs; the others stay.
TEST_F(ImportUSDAStandardReferenceFrmTest, FoodsALaterReleaseDropsMoveIntoANewNumberedFolder)
{
    ImportTestSupport::AsciiRelease release;
    const QList<QStringList> groups{{QStringLiteral("0100"), QStringLiteral("Dairy")}};
    const QStringList butter{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")};
    const QStringList cheese{QStringLiteral("01009"), QStringLiteral("0100"), QStringLiteral("Cheese, cheddar")};
    const QStringList milk{QStringLiteral("01077"), QStringLiteral("0100"), QStringLiteral("Milk, whole")};
    // Each food with a protein value and a cup of its own.
    const auto write = [&](const QList<QStringList>& foods) {
        // Values and weights are built from the same list as the foods, so a food left out of a
        // call is gone from every table of the release and no row refers to a food that is not
        // listed.
        QList<QStringList> values;
        QList<QStringList> weights;
        for (const QStringList& food : foods) {
            values.append({food[0], QStringLiteral("203"), QStringLiteral("#1.5")});
            weights.append({food[0], QStringLiteral("#1"), QStringLiteral("#1"), QStringLiteral("cup"),
                            QStringLiteral("#240")});
        }
        release.WriteAll(groups, foods, values, weights);
    };
    write({butter, cheese, milk});
    Run(release.FoodDes());
    EXPECT_EQ(DeletedFoodsFolders(), QStringList());

    // Cheddar, 01009 in the release and 1009 in the database, is now missing and is the one
    // document expected in the new folder.
    write({butter, milk});
    Run(release.FoodDes());
    EXPECT_EQ(DeletedFoodsFolders(), QStringList{QStringLiteral("Deleted_Foods_1")});
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM Documents WHERE FolderID=?"),
                     {FolderId(QStringLiteral("Deleted_Foods_1"))}),
              QStringList{QStringLiteral("1009")});
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 2);
    // The end message names what it moved aside, by its stored name.
    const auto endMessage = [this] { return TestSupport::Unwrapped(messages.Last().text); };
    // The name is read back from the database because the message gives the stored form, which is
    // tidied: the release's "Cheese, cheddar" would not match.
    const auto movedLine = [this](const QString& folder, int32_t id) {
        return QStringLiteral("Foods the release no longer has, moved into the folder \"") + folder +
               QStringLiteral("\": ") + Column(QStringLiteral("SELECT Name FROM Documents WHERE ID=?"), {id}).value(0) +
               QLatin1Char('.');
    };
    EXPECT_TRUE(endMessage().contains(movedLine(QStringLiteral("Deleted_Foods_1"), 1009))) << endMessage().toStdString();

    // Butter goes this time. Cheddar has been missing since the run before but already lies in
    // Deleted_Foods_1, so it must not be moved again or be named in this run's message.
    write({milk});
    Run(release.FoodDes());
    EXPECT_EQ(DeletedFoodsFolders(), (QStringList{QStringLiteral("Deleted_Foods_1"), QStringLiteral("Deleted_Foods_2")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM Documents WHERE FolderID=?"),
                     {FolderId(QStringLiteral("Deleted_Foods_2"))}),
              QStringList{QStringLiteral("1001")});
    EXPECT_EQ(InFolder(QStringLiteral("Deleted_Foods_1")), 1) << "an earlier run's folder keeps its foods";
    EXPECT_TRUE(endMessage().contains(movedLine(QStringLiteral("Deleted_Foods_2"), 1001))) << endMessage().toStdString();

    // The third release once more: butter and cheddar are still missing from it, but as neither is
    // in "Foods" there is nothing to move, and a third folder would stand empty.
    Run(release.FoodDes());
    EXPECT_EQ(DeletedFoodsFolders().size(), 2) << "a run that moves nothing makes no folder";
    EXPECT_FALSE(endMessage().contains(QStringLiteral("moved into the folder"))) << endMessage().toStdString();
}

TEST_F(ImportUSDAStandardReferenceFrmTest, AUsersDocumentWithTheIdOfAFoodIsAskedAbout)
{
    db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (500, 'Mine')"));
    // 1001 is butter's number in the release, so importing it would write over this document. That
    // makes it one to ask about by its id alone, wherever it lies. The doubled quote is SQL for a
    // single one.
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                               "VALUES (1001, 'Grandma''s butter', 500, 1, 1)"));
    messages.Answer(GlobalX::MsgResult::No);
    Run();
    EXPECT_TRUE(Shown().contains(QStringLiteral(": Grandma's butter."))) << Shown().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=1001")).toString(), "Grandma's butter");
}

TEST_F(ImportUSDAStandardReferenceFrmTest, NamesEqualInTheirFirstHundredCharactersStayApart)
{
    const QString head = QStringLiteral("Beef, australian, imported, wagyu, loin, steak/roast, boneless, separable lean "
                                        "only, trimmed to 0\" fat, aust. mar");
    // Tidying shortens the text by the spaces after its commas. This makes sure that what is left
    // still fills the 100 characters of a name, so the foods below differ only past the cut.
    ASSERT_GE(Sr28::TidyName(head).size(), 100);
    const QString shortName = QStringLiteral("Butter, salted");
    ImportTestSupport::AsciiRelease release;
    // Three foods share the long beginning and the short butter does not. Of the values, 9999 is
    // there twice and 9998 once, which the end message must report as 3 values but only two
    // numbers. Food 23323 has no value under a known number and is imported all the same.
    release.WriteAll({{QStringLiteral("1300"), QStringLiteral("Beef")}},
                     {{QStringLiteral("23304"), QStringLiteral("1300"), head + QStringLiteral("ble score 5/6, raw")},
                      {QStringLiteral("23323"), QStringLiteral("1300"), head + QStringLiteral("ble score 9, raw")},
                      {QStringLiteral("23400"), QStringLiteral("1300"), head + QStringLiteral("x")},
                      {QStringLiteral("01001"), QStringLiteral("1300"), shortName}},
                     {{QStringLiteral("23304"), QStringLiteral("203"), QStringLiteral("#20")},
                      {QStringLiteral("23304"), QStringLiteral("9999"), QStringLiteral("#1")},
                      {QStringLiteral("23323"), QStringLiteral("9999"), QStringLiteral("#1")},
                      {QStringLiteral("23323"), QStringLiteral("9998"), QStringLiteral("#1")},
                      {QStringLiteral("23400"), QStringLiteral("203"), QStringLiteral("#21")},
                      {QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")}},
                     {{QStringLiteral("01001"), QStringLiteral("1"), QStringLiteral("#1"), QStringLiteral("pat"),
                       QStringLiteral("#5")}});
    Run(release.FoodDes());
    const QString first = Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=23304")).toString();
    const QString second = Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=23323")).toString();
    const QString third = Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=23400")).toString();
    // Compared in lower case, so that names differing in case alone would count as equal and fail.
    EXPECT_NE(first.toLower(), second.toLower());
    EXPECT_NE(first.toLower(), third.toLower());
    for (const QString& name : {first, second, third})
        EXPECT_LE(name.size(), 100) << name.toStdString();
    // The food's number makes the cut name unique. " (23304)" takes 8 characters, so at most 92 of
    // the name itself remain if the whole is to stay within 100.
    EXPECT_TRUE(first.endsWith(QStringLiteral(" (23304)"))) << first.toStdString();
    EXPECT_TRUE(second.endsWith(QStringLiteral(" (23323)"))) << second.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=1001")).toString(), "Butter,salted");
    const QString shown = Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("Names longer than the 100 characters of a name: 3 cut"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Values of USDA numbers the nutrient catalogue does not carry: 3 left "
                                              "out (numbers 9998, 9999).")))
        << shown.toStdString();
}

TEST_F(ImportUSDAStandardReferenceFrmTest, TheDatabaseEntryPointOpensTheRegisteredWindow)
{
    QStringList problems;
    UsdaReleaseSource source(ImportTestSupport::kSampleRelease, problems);
    // The source stays in scope until the import is over, because the database passed in is the
    // one it holds.
    db->ImportFromUSDAStandardReferenceDB(nullptr, source.Database());
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 108);
    EXPECT_TRUE(Shown().startsWith("Finished importing from sr28-sample.")) << Shown().toStdString();
    EXPECT_FALSE(Shown().contains(QStringLiteral("not available")));
}

TEST_F(ImportUSDAStandardReferenceFrmTest, TheSharedRoutines)
{
    ImportUSDAStandardReferenceFrm window;
    // Spaces at the ends and after commas go, and the word written in capitals becomes lower case
    // while "Milk" keeps its first letter.
    EXPECT_EQ(CompositionImportFrm::TidyName(QStringLiteral("  Milk, cow, FLUID ")), "Milk,cow,fluid");
    EXPECT_EQ(CompositionImportFrm::TidyName(QString()), "");
    QStringList problems;
    UsdaReleaseSource source(ImportTestSupport::kSampleRelease, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    window.SetRowObserver({});
    // TemplateIdByName reads the target the window was given.
    db->Execute(QStringLiteral("UPDATE Documents SET Name='Staple' WHERE ID=1"));
    // With its "Food" template renamed this import is refused before it writes. It serves to give
    // the window its target, while the database keeps just its templates for the id checks that
    // follow.
    window.Import(nullptr, *db, source.Database());
    EXPECT_EQ(window.TemplateIdByName(QStringLiteral("No such template")), -1);
    EXPECT_EQ(window.TemplateIdByName(QStringLiteral("Recipe")), 2);
    QString name = QStringLiteral("  bREAD ");
    // The name is changed in place through the reference: the spaces around it go, the first
    // letter becomes a capital and the rest lower case.
    CompositionImportFrm::CapitaliseName(name);
    EXPECT_EQ(name, "Bread");
    const int32_t random = CompositionImportFrm::RandomLongFrom(0);
    EXPECT_GE(random, 0);
    EXPECT_EQ(TestSupport::ErrorOf([] { CompositionImportFrm::RandomLongFrom(-1); }), 6);

    // Ids: a source id the target has (the template 1) gets a new one; a free one stays.
    window.SetIdMapEntry(1, 1);
    window.SetIdMapEntry(5000, 5000);
    // Id 1 is taken in the target, so its entry is moved to a number that is both at least 1024
    // and unused. 5000 is free there and keeps its place; renumbering it too would change ids for
    // no need.
    window.RenumberClashingIds();
    EXPECT_GE(window.IdMapEntry(1), 1024);
    EXPECT_FALSE(db->DocExists(window.IdMapEntry(1)));
    EXPECT_EQ(window.IdMapEntry(5000), 5000);

    // Food keys.
    window.SetIdMapEntry(12, 9001);
    // Only a plain number is looked up in the id map, where 12 leads to 9001. An empty key, one
    // with a colon and one that is not a number come back unchanged, and with -1 as the first
    // argument even the plain 12 does.
    EXPECT_EQ(window.MapFoodKey(5, QString()), "");
    EXPECT_EQ(window.MapFoodKey(5, QStringLiteral("3:12")), "3:12");
    EXPECT_EQ(window.MapFoodKey(-1, QStringLiteral("12")), "12");
    EXPECT_EQ(window.MapFoodKey(5, QStringLiteral("12")), "9001");
    EXPECT_EQ(window.MapFoodKey(5, QStringLiteral("apple")), "apple");

    // Fields: a field the source lacks gives Null.
    const auto from = db->DB()->OpenRecordset(QStringLiteral("SELECT ID, Name FROM Documents WHERE ID=2"), 2);
    const auto to = db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=1"), 2);
    // The row has to be opened for editing before its fields are set. No Update follows, so the
    // checks read the fields of the row being edited.
    to->Edit();
    CompositionImportFrm::CopyFieldValue(*to, *from, QStringLiteral("Name"));
    CompositionImportFrm::CopyFieldValue(*to, *from, QStringLiteral("SourceID"));
    EXPECT_EQ(to->Fields().Item(QStringLiteral("Name")).value().toString(), "Recipe");
    EXPECT_TRUE(to->Fields().Item(QStringLiteral("SourceID")).value().isNull());
    from->CloseRS();
    to->CloseRS();

    window.DisableUI();
    EXPECT_FALSE(window.CancelCmd()->isEnabled());
}

TEST_F(ImportUSDAStandardReferenceFrmTest, ClosingTheWindowDuringAStepIsCancel)
{
    Run(ImportTestSupport::kSampleRelease, [](ImportUSDAStandardReferenceFrm& w) {
        w.SetRowObserver([&w](const QString& label, int32_t row) {
            // The window closes from inside the import's own loop, at row 5 of the documents. The
            // import must notice this and undo the foods already written, just as it does for the
            // Cancel button.
            if (label == kDocuments && row == 5)
                w.close();
        });
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID>1000 AND FolderID<>3")), 0);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace

namespace {

// name becomes part of the test's name, so it must consist of letters and digits. In expected, %1
// is replaced by the release's folder, which is known only once the test has made it.
struct MissingTableCase {
    const char* name;
    const char* file;       // removed, or made unreadable
    bool unreadable;
    const char* expected;   // the start of the error
};

class ReleaseTableTest : public testing::TestWithParam<MissingTableCase>
{
};

TEST_P(ReleaseTableTest, AReleaseWithoutATableIsRefusedNamingTheFile)
{
    const MissingTableCase& c = GetParam();
    ImportTestSupport::AsciiRelease release;
    release.WriteAll({{QStringLiteral("0100"), QStringLiteral("Dairy")}},
                     {{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")}},
                     {{QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")}}, {});
    const QString path = release.Folder() + QLatin1Char('/') + QLatin1String(c.file);
    // Empty permissions take away every right to the file, so it still exists but cannot be
    // opened. That is the other case beside a file that is not there.
    if (c.unreadable)
        QFile::setPermissions(path, QFileDevice::Permissions());
    else
        QFile::remove(path);
    QStringList problems;
    const int error = TestSupport::ErrorOf([&] { Sr28::ReadImportRows(release.Folder(), problems); });
    // An account that may read any file opens it despite the missing rights, and then no error can
    // be expected. The test is skipped before the checks instead of failing on such a machine.
    if (c.unreadable && QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the tests run with rights that read any file";
    EXPECT_EQ(error, ErrNo::PathFileAccess);
    // Only the start is compared, so the description may go on with more detail after the part
    // that names the file.
    EXPECT_TRUE(Err::Current().description.startsWith(QString::fromLatin1(c.expected).arg(release.Folder())))
        << Err::Current().description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    UsdaRelease, ReleaseTableTest,
    testing::Values(MissingTableCase{"NoValues", "NUT_DATA.txt", false, "The release has no NUT_DATA.txt (in %1)"},
                    MissingTableCase{"NoWeights", "WEIGHT.txt", false, "The release has no WEIGHT.txt (in %1)"},
                    MissingTableCase{"FoodsUnreadable", "FOOD_DES.txt", true, "%1/FOOD_DES.txt cannot be read"}),
    [](const testing::TestParamInfo<MissingTableCase>& info) { return info.param.name; });

// A release whose FOOD_DES.txt is no file of the release: a link to an
// endless device, a named pipe, a folder or an outsize sparse file. Both
// readers of a release refuse it at once, by what it is, naming the file.
class ReleaseNonFileTest : public testing::TestWithParam<TestSupport::NonFileCase>
{
};

TEST_P(ReleaseNonFileTest, FoodDescriptionsThatAreNoFileAreRefusedAtOnceByWhatTheyAre)
{
    ImportTestSupport::AsciiRelease release;
    release.WriteAll({{QStringLiteral("0100"), QStringLiteral("Dairy")}},
                     {{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")}},
                     {{QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")}}, {});
    const QString path = release.Folder() + QStringLiteral("/FOOD_DES.txt");
    // The ordinary file has to go first, because a link, a pipe or a folder cannot be made under a
    // name that is taken.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(TestSupport::MakeNonFile(GetParam().kind, path));
    const QString sentence =
        TestSupport::NonFileSentence(GetParam().kind, path, QStringLiteral("release file"), QStringLiteral("256 MB"));
    QStringList problems;
    int error = 0;
    // The read runs under measurement because a wrong reader would not return a wrong answer here:
    // it would wait on the pipe or read from the device without end. Being refused in little time
    // and memory is part of what is tested.
    TestSupport::ExpectQuickAndSmall(TestSupport::Measure(
        [&] { error = TestSupport::ErrorOf([&] { Sr28::ReadImportRows(release.Folder(), problems); }); }));
    EXPECT_EQ(error, ErrNo::PathFileAccess);
    EXPECT_EQ(Err::Current().description, sentence);
    // The reader the build's sample is made with lists the file among its
    // problems and goes on without it.
    problems.clear();
    TestSupport::ExpectQuickAndSmall(TestSupport::Measure([&] { Sr28::ReadRelease(release.Folder(), problems); }));
    EXPECT_TRUE(problems.contains(sentence)) << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(UsdaRelease, ReleaseNonFileTest, testing::ValuesIn(TestSupport::NonFileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A release with rows of each kind that cannot be read.
void WriteReleaseWithBadRows(const ImportTestSupport::AsciiRelease& release)
{
    // The position of each row counts, as both reader tests expect problems by file and line:
    // inserting a row above another changes their expected texts. "8l.11" has the letter l where a
    // digit belongs. The last value row is empty and not wrong, and is kept as unknown.
    release.WriteAll({{QStringLiteral("0100"), QStringLiteral("Dairy")}},
                     {{QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")},
                      {QStringLiteral("0A001"), QStringLiteral("0100"), QStringLiteral("Not a food")}},
                     {{QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")},
                      {QStringLiteral("01001"), QStringLiteral("204"), QStringLiteral("#8l.11")},
                      {QStringLiteral("01001"), QStringLiteral("2x5"), QStringLiteral("#1")},
                      {QStringLiteral("01001"), QStringLiteral("205"), QString()}},
                     {{QStringLiteral("01001"), QStringLiteral("#1"), QStringLiteral("#one"), QStringLiteral("cup"),
                       QStringLiteral("#227")},
                      {QStringLiteral("01001"), QStringLiteral("#2"), QStringLiteral("#1"), QStringLiteral("stick"),
                       QStringLiteral("#113")}});
}

// An import of the whole release as it ran on a target: the target's bytes
// and documents, and the seconds each part of the run took (the documents
// step's move of the target's foods apart from its rows).
struct MeasuredImport {
    const char* target;
    // The bytes and documents go into the layout of the bar, the seconds further down only into
    // the clock. The estimates are therefore judged against times the layout was not told.
    qint64 bytes;
    qint64 documents;
    double backup;
    double check;
    // The next two make up one step of the import and share one part of the bar, in proportion to
    // the time each is expected to take.
    double documentsMove;
    double documentsRows;
    double values;
    double measures;
    double enabling;
    // The times taken so many times longer, as on a slower disk: a run of
    // a second shows few estimates.
    double slower = 1;
};

// The bar of the import's window laid out by the target's own bytes and
// documents and the release's rows, as a run with a backup and the check
// before the first write lays it out, and filled as the run's parts fill it
// (the documents step's move of the foods its share of the step by the
// target's documents, the estimate measured from the backup's end) with
// the test's clock going by their measured times,
// looked at every 50 ms: the bar's share, the line and the clock at each
// look. end gets the run's end.
std::vector<TestSupport::ShownEstimate> ShownThroughImport(const MeasuredImport& run, double& end)
{
    // Declared before the window, so it is still there when the window and its bar are destroyed.
    TestSupport::FakeClock clock;
    ImportUSDAStandardReferenceFrm window;
    ProgressBarEx& bar = *window.ProgressBar();
    const ImportUSDAStandardReferenceFrm::Sizes sizes{8789, 679045, run.documents};
    const ImportUSDAStandardReferenceFrm::Sizes noTarget{8789, 679045, 0};
    const double documents =
        ImportUSDAStandardReferenceFrm::ExpectedStepSeconds(QStringLiteral("ImportFoodDocuments"), sizes);
    // The step is estimated once with the target's documents and once with none. What the
    // documents add is the move: if 1.0 s were expected with them and 0.2 s without, the move
    // would get 0.8 of the step's part.
    const double moveShare =
        1 - ImportUSDAStandardReferenceFrm::ExpectedStepSeconds(QStringLiteral("ImportFoodDocuments"), noTarget) /
                documents;
    // The expected seconds become running ends on the bar, the last of them being its maximum. The
    // order must be that of parts below, since the loop uses one index for both.
    const std::vector<int32_t> ends = CompositionImportFrm::PartEnds({
        CompositionImportFrm::BackupSeconds(run.bytes),
        CompositionImportFrm::CheckSeconds(run.bytes, true),
        documents,
        ImportUSDAStandardReferenceFrm::ExpectedStepSeconds(QStringLiteral("ImportNutrientProfiles"), sizes),
        ImportUSDAStandardReferenceFrm::ExpectedStepSeconds(QStringLiteral("ImportMeasures"), sizes),
        ImportUSDAStandardReferenceFrm::ExpectedStepSeconds(QStringLiteral("UpdateEnabledNutrients"), sizes),
    });
    const double s = run.slower;
    // Each part: its stretches, each filling a share of the part's bar in
    // its time.
    const std::vector<std::vector<std::pair<double, double>>> parts{
        {{1, s * run.backup}},
        {{1, s * run.check}},
        {{moveShare, s * run.documentsMove}, {1 - moveShare, s * run.documentsRows}},
        {{1, s * run.values}},
        {{1, s * run.measures}},
        {{1, s * run.enabling}},
    };
    bar.SetActionName(QStringLiteral("Importing documents"));
    bar.SetMax(ends.back());
    bar.SetValue(0);
    bar.BeginPart(ends.front());
    const double begun = clock.Now();
    std::vector<TestSupport::ShownEstimate> shown;
    const auto look = [&] {
        // The cast makes this a division of real numbers; between whole numbers the share would be
        // 0 until the bar is full.
        shown.push_back({double(bar.BarPosition()) / bar.Max(), bar.StatusText(), clock.Now() - begun});
    };
    constexpr double kTick = 0.05;
    for (size_t part = 0; part < parts.size(); ++part) {
        const int32_t from = part == 0 ? 0 : ends[part - 1];
        double filled = 0;
        for (const auto& [share, seconds] : parts[part]) {
            for (double at = 0; at < seconds; at += kTick) {
                // The last tick is cut to what is left: a stretch of 0.144 s goes by in ticks of
                // 0.05, 0.05 and 0.044. The clock thus advances by the measured time and not by
                // the next full tick.
                const double tick = std::min(kTick, seconds - at);
                clock.Advance(tick);
                // filled is what earlier stretches of the part have done. With 0.8 filled, a share
                // of 0.2 and half its time gone, done is 0.9, and a part from 100 to 300 then
                // stands at 280. The limit of 1.0 keeps rounding in the sum of the ticks from
                // pushing the bar past the stretch's end.
                const double done = filled + share * std::min(1.0, (at + tick) / seconds);
                bar.SetValue(from + static_cast<int32_t>(done * (ends[part] - from)));
                look();
            }
            filled += share;
        }
        // The step above cuts fractions off, so the part's end is set outright and the next part
        // starts from its exact value.
        bar.SetValueShown(ends[part]);
        // The estimate is measured from the backup's end.
        if (part == 0)
            bar.Start();
        if (part + 1 < parts.size())
            bar.BeginPart(ends[part + 1]);
        look();
    }
    // Counted from the same start as the times in the looks, so that end minus a look's time is
    // the time truly left at that look.
    end = clock.Now() - begun;
    return shown;
}

// The import's bar is shared by the target's own bytes and documents and
// the release's rows, and the estimate learns each part's pace: on the
// large file's sizes with its parts' measured times (three runs on 505 MB,
// 112,038 documents, 64,260 of them foods the release moves aside), and on
// the sample's, every estimate from the first is within half of the time
// truly left (to the last two seconds) and so is the one at 20, 40, 60 and
// 80 % of the bar.
TEST(UsdaImportEstimateTest, TheEstimateFromTheTargetsOwnSizesIsWithinHalfOfTheTimeLeft)
{
    // After the target come the bytes, the documents and the seconds in the order of the fields.
    // The fourth entry repeats the third at three times the length: its parts add up to 3.109 s
    // and so run for about 9.3 s. The sample's 1.010 s become about 10.1 s. Entries without a last
    // number run at their measured length.
    const MeasuredImport runs[] = {
        {"112,038 documents, first run", 505356288, 112038, 0.608, 0.925, 0.810, 0.144, 0.668, 0.089, 0.008},
        {"112,038 documents, second run", 505356288, 112038, 0.291, 0.974, 1.100, 0.130, 0.720, 0.096, 0.009},
        {"112,038 documents, third run", 505356288, 112038, 0.276, 1.018, 0.860, 0.136, 0.725, 0.086, 0.008},
        {"112,038 documents, on a disk three times slower", 505356288, 112038, 0.276, 1.018, 0.860, 0.136, 0.725,
         0.086, 0.008, 3},
        {"the sample", 679936, 123, 0.004, 0.002, 0.001, 0.141, 0.776, 0.076, 0.010, 10},
    };
    for (const MeasuredImport& run : runs) {
        SCOPED_TRACE(run.target);
        std::printf("%s:\n", run.target);
        double end = 0;
        const std::vector<TestSupport::ShownEstimate> shown = ShownThroughImport(run, end);
        TestSupport::ExpectEstimatesWithinHalf(shown, end, 1.0);
    }
}

TEST(UsdaReleaseRowsTest, RowsThatDoNotParseAreNamedByFileAndLineAndLeftOut)
{
    ImportTestSupport::AsciiRelease release;
    WriteReleaseWithBadRows(release);
    QStringList problems;
    const Sr28::ImportRows rows = Sr28::ReadImportRows(release.Folder(), problems);
    // Each problem names the line within its own file, and the reading goes on after it: two bad
    // rows of NUT_DATA.txt are both reported, and the good rows around them still arrive.
    EXPECT_EQ(problems, (QStringList{QStringLiteral("FOOD_DES.txt:2: the NDB number \"0A001\" is not a whole number"),
                                     QStringLiteral("NUT_DATA.txt:2: Nutr_Val \"8l.11\" is not a number"),
                                     QStringLiteral("NUT_DATA.txt:3: Nutr_No \"2x5\" is not a number"),
                                     QStringLiteral("WEIGHT.txt:1: Amount \"one\" is not a number")}));
    ASSERT_EQ(rows.foods.size(), 1u);
    EXPECT_EQ(rows.foods[0].id, 1001);
    EXPECT_EQ(rows.foods[0].name, "Butter, salted");
    // Of the four value rows the misspelt number and the misspelt nutrient are left out. The 0.85
    // and the empty value remain, the latter marked as not known so that it is not taken for 0.
    ASSERT_EQ(rows.values.size(), 2u) << "an empty value is kept as unknown";
    EXPECT_DOUBLE_EQ(rows.values[0].value, 0.85);
    EXPECT_FALSE(rows.values[1].known);
    ASSERT_EQ(rows.weights.size(), 1u);
    EXPECT_EQ(rows.weights[0].measure, "stick");
    EXPECT_EQ(rows.name, QFileInfo(release.Folder()).fileName());
    // The question counts the problems and strings them together with semicolons, so its 4 is the
    // length of the list checked above.
    EXPECT_EQ(UsdaReleaseSource::ProblemsQuestion(problems),
              "4 rows of the release cannot be read and will be left out. Go on with the import?\r\n\r\n"
              "FOOD_DES.txt:2: the NDB number \"0A001\" is not a whole number; NUT_DATA.txt:2: Nutr_Val \"8l.11\" is "
              "not a number; NUT_DATA.txt:3: Nutr_No \"2x5\" is not a number; WEIGHT.txt:1: Amount \"one\" is not a "
              "number.");
}

TEST(UsdaReleaseSourceTest, RowsWithNumbersThatDoNotParseAreNamedByFileAndLineAndLeftOut)
{
    ImportTestSupport::AsciiRelease release;
    WriteReleaseWithBadRows(release);
    QStringList problems;
    UsdaReleaseSource source(release.FoodDes(), problems);
    // The same rows as in the test before give three problems and not four, because this reader
    // does not parse Nutr_No: the row with "2x5" is accepted. Hence also three rows in NUT_DATA,
    // the four written less the one with "8l.11".
    EXPECT_EQ(problems, (QStringList{QStringLiteral("FOOD_DES.txt:2: the NDB number \"0A001\" is not a whole number"),
                                     QStringLiteral("NUT_DATA.txt:2: Nutr_Val \"8l.11\" is not a number"),
                                     QStringLiteral("WEIGHT.txt:1: Amount \"one\" is not a number")}));
    const auto rs = source.Database()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM NUT_DATA"), 4);
    EXPECT_EQ(rs->FieldValue(0).toInt(), 3) << "an empty value is kept as Null; the source keeps Nutr_No as text";
    rs->CloseRS();
}

}  // namespace
