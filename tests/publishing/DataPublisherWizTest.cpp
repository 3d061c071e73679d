// The data publisher: compiling a database into a data source, the
// publishing run and its state, driven through the wizard's window.

#include "publishing/DataPublisherWiz.h"

#include "controls/ProgressBarEx.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/StatementCounter.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RecordReads.h"
#include "nutrition/nutrient.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>

namespace {

// Compiles and publishes copies of a small food database and checks what is left behind: the data
// source file, the publishing state in the database and the messages shown. Compiling tests call
// BuildKVS or PublishNow on a wizard directly and inspect the kvsdrv handed back. Tests of the
// whole run go through RunWizard, which works the buttons while PublishData is waiting. Either way
// OpenFoods comes first, since it makes the copy and opens the db that the wizard works on.
// Answers to questions are queued in messages before the click that raises them.
constexpr int32_t kWizProtein = 3;

// The text without its line wrapping, so that whole sentences can be compared.
QString MessageText(const ScriptedMessages::Shown& shown)
{
    return TestSupport::Unwrapped(shown.text);
}

// Runs raw SQL on a closed database file (many rows at once).
void RawSql(const QString& path, const char* sql)
{
    // A second connection outside the program's own engine; callers close db before they come here
    // and open it again afterwards.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    // The food database's column defaults call the engine's GenGUID.
    sqlite3_create_function(
        raw, "GenGUID", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            // SQLITE_TRANSIENT has SQLite copy the text, which is needed because id is gone when
            // the function returns.
            const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithBraces);
            sqlite3_result_text(context, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr);
    char* error = nullptr;
    // sqlite3_exec runs the statements of the text one after another and stops at the first that
    // fails, so one call can hold a folder and its items.
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message was allocated by SQLite and has to go back through its own free; a null pointer,
    // as after success, is allowed.
    sqlite3_free(error);
    sqlite3_close(raw);
}

// Gives a test temporary settings, scripted messages and a database copy of its own, and puts the
// program-wide state back afterwards.
class DataPublisherWizTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        MainModule::SettingsFile().InitFromString(QString());
        // The shared data folder is the test program's: a file an earlier
        // test published there is not this test's.
        QFile::remove(GlobalX::GetSharedDataFolder() + QStringLiteral("/Foods.KVS"));
    }
    void TearDown() override
    {
        // Some tests close the database themselves, so it is closed here if it is still open.
        if (db.DB())
            db.CloseDB();
        // Takes back a publisher that a test registered; the registration test relies on finding
        // none set.
        DatabaseTools::DataPublisherOpener::Set({});
        NutrientDefinitions::SetPath(QString());
        MainModule::SettingsFile().InitFromString(QString());
        TestSupport::ResetRuntime();
    }

    // Flour (a food with its values and measures), Bread (a recipe of
    // flour), a food record, a food in Deleted Items; the folder "Foods"
    // published when folderPublished.
    void OpenFoods(const QString& fileName = QStringLiteral("Foods.kvb"), bool folderPublished = true,
                   const std::function<void(MyDatabase&)>& more = {})
    {
        // The callback fills the new database before the copy is opened through db. Its path is
        // kept, because the output is looked for in the same folder and RawSql needs it.
        path = TestSupport::CopyFoodDatabaseTemplate(
            4, QStringLiteral("publisher"),
            [&](MyDatabase& f) {
                f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (10, 'Foods', %1)")
                              .arg(folderPublished ? QStringLiteral("True") : QStringLiteral("False")));
                // The 30 g serving and the 103 g for 100 mL of Flour are read back from the
                // compiled source. Old flour lies in folder 2, Deleted Items, which keeps it out.
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, Description, FolderID, "
                                         "BasedOnTemplateID, DocType, Icon, CalcMethod, ServeValue, VolumeML, "
                                         "VolumeG, IsLiquid, DefaultMeasure) VALUES "
                                         "(100, 'Flour', '', 10, 1, 1, 1, 0, 30, 100, 103, 0, 'cup'), "
                                         "(101, 'Bread', '', 10, 2, 1, 2, 0, NULL, NULL, NULL, 0, NULL), "
                                         "(102, 'Old flour', '', 2, 1, 1, 1, 0, NULL, NULL, NULL, 0, NULL)"));
                // Diary lies in the published folder but is based on the food record template, so
                // it shows that the folder alone does not make an item publishable.
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                         "VALUES (6, 'Food Record', 3, 6, 2), (103, 'Diary', 10, 6, 2)"));
                f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (100, 3, 10, NULL, NULL)"));
                // Protein is left as the one row of this table, with 10 as Flour's value in the
                // row above.
                f.Execute(QStringLiteral("DELETE FROM Nutrients"));
                f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (3, 'Protein', -1)"));
                // The names with "@" are standard measures. Their weights of 1 and 5 are easy to
                // tell from real cup weights, which shows later whether the database's own values
                // were used.
                f.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES "
                                         "(100, 'slice', 20), (100, '@cup', 1), (100, '@cup (metric)', 1), "
                                         "(100, '@bowl', 5)"));
                // Runs last, so a test can change the rows added above as well as add its own.
                if (more)
                    more(f);
            },
            fileName);
        ASSERT_TRUE(db.OpenDB2(path));
    }

    // Shows the wizard on the database and lets drive work it; the wizard
    // is hidden afterwards whatever drive did.
    void RunWizard(const std::function<void(DataPublisherWiz&)>& drive)
    {
        DataPublisherWiz wizard;
        // PublishData below does not return while the wizard is open, so the work is queued first
        // and starts once its event loop runs. With the wizard as context, the call is dropped if
        // the wizard is destroyed before that.
        QTimer::singleShot(0, &wizard, [&] {
            drive(wizard);
            // A failed ASSERT inside drive returns from drive alone. Hiding the window here still
            // lets PublishData return, so that the test ends instead of hanging.
            if (wizard.isVisible())
                wizard.hide();
        });
        wizard.PublishData(db, false);
    }
    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A check box is ticked on its box.
    static void Tick(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // From the folders page to the ready page.
    static void ToReadyPage(DataPublisherWiz& w)
    {
        // Three steps: folders to nutrients, nutrients to cabinet, cabinet to ready. One more
        // click on the same button starts the publishing.
        for (int i = 0; i < 3; ++i)
            Click(w.NextBtn);
    }

    QVariant Property(const QString& name)
    {
        // Opens a new recordset for each question, so the value is the one stored now and not one
        // read before the run.
        const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Properties"));
        return RecordReads::Value(*rs, name);
    }
    QString Folder() const { return QFileInfo(path).absolutePath(); }
    QString Dated(const QString& name) const
    {
        // Fills the %1 of name with today's date as day, month and year, two digits each, as in
        // the name of a backup file.
        return name.arg(QDate::currentDate().toString(QStringLiteral("ddMMyy")));
    }

    // Members are built in this order and destroyed in reverse, so the temporary settings are
    // there before db and outlast it.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    DBClass db;
    QString path;
};

// ---- Compiling -------------------------------------------------------------------------

struct NameCase {
    // Both texts are read as UTF-8.
    const char* name;
    const char* published;
};

// Derives from the plain parameter class and not from the wizard fixture: CleanName is static and
// needs no database.
class DataPublisherNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(DataPublisherNameTest, PublishedNamesLoseMarkedParts)
{
    EXPECT_EQ(DataPublisherWiz::CleanName(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().published));
}

// A part between commas is dropped when it starts with "+" or ends with "_", wherever it stands:
// "Ham,smoked_, sliced" becomes "Ham, sliced". In "Ham_ sliced" the underscore does not end the
// part, so the name stays whole.
INSTANTIATE_TEST_SUITE_P(Names, DataPublisherNameTest,
                         ::testing::Values(NameCase{"Soup, tomato,+canned", "Soup, tomato"},
                                           NameCase{"Brand X_,Ham, sliced", "Ham, sliced"},
                                           NameCase{"Ham,smoked_, sliced", "Ham, sliced"},
                                           NameCase{"Ham_ sliced, cooked", "Ham_ sliced, cooked"}));

TEST_F(DataPublisherWizTest, BuildKVSCompilesEveryItemPer100GramsAndChangesNothing)
{
    OpenFoods();
    DataPublisherWiz publisher;
    // Starts out null; BuildKVS hands the result back through this reference.
    std::shared_ptr<kvsdrv> kvs;
    publisher.BuildKVS(db, kvs);
    ASSERT_NE(kvs, nullptr);
    EXPECT_FALSE(publisher.IsCancelled());
    EXPECT_TRUE(kvs->IsFileVersion6());
    // The database has no publishing id yet, so the compiled source gets one from 2048 up, and
    // revision 1.
    EXPECT_GE(kvs->ID(), 2048);
    EXPECT_EQ(kvs->Revision(), 1);
    const QString written = TestSupport::TempFolder() + QStringLiteral("/publisher-built.kvs");
    ASSERT_TRUE(kvs->WriteFile(written));
    // A new driver reads the file back, so the checks below see what was written and not what the
    // compilation still held in memory.
    kvs = std::make_shared<kvsdrv>();
    kvs->Init(written, true);
    EXPECT_EQ(kvs->Count(), 2) << "Flour and Bread: no food record, nothing deleted";
    EXPECT_EQ(kvs->NutVal2(nullptr, 100, kWizProtein), 10.0f);
    // Nutrient 0 is the weight that the values refer to, so Flour's 10 of protein is for 100 g.
    EXPECT_EQ(kvs->NutVal2(nullptr, 100, 0), 100.0f) << "per 100 g";
    EXPECT_EQ(kvs->FoodName(101), QStringLiteral("Bread"));
    EXPECT_FALSE(kvs->Exists(102));
    int32_t position = -1;
    bool found = false;
    // The weights are asked by position in the file and not by food id, so the position has to be
    // found first.
    kvs->FindByID(100, position, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(kvs->ServeWeightAt(position), 30.0f);
    EXPECT_EQ(kvs->VolumeWeightAt(position), 103.0f);
    // Compiling alone does not mark the database as published; that is left to the publishing run.
    EXPECT_FALSE(Property(QStringLiteral("IsPublished")).toBool());
}

TEST_F(DataPublisherWizTest, CancelDuringBuildKVSHandsBackNothing)
{
    OpenFoods();
    DataPublisherWiz publisher;
    // Queued before the build, so it can fire only if BuildKVS lets events through while it works.
    // That is also what keeps the Cancel button alive for a user.
    QTimer::singleShot(0, publisher.CancelCmd, [&publisher] {
        EXPECT_TRUE(publisher.isVisible()) << "the wizard shows as the progress window";
        Click(publisher.CancelCmd);
    });
    std::shared_ptr<kvsdrv> kvs;
    publisher.BuildKVS(db, kvs);
    EXPECT_TRUE(publisher.IsCancelled());
    // A cancelled build gives no half-filled source: the caller can tell by the null pointer.
    EXPECT_EQ(kvs, nullptr);
    EXPECT_FALSE(publisher.isVisible());
}

TEST_F(DataPublisherWizTest, ThirtyTwoThousandItemsCompileAndOneMoreIsRefused)
{
    // The two counts lie on either side of the limit: 32,000 must still pass.
    for (const int32_t count : {32000, 32001}) {
        SCOPED_TRACE(count);
        OpenFoods(QStringLiteral("Foods.kvb"), true, [](MyDatabase&) {});
        // Closed so that RawSql can write the rows over its own connection.
        db.CloseDB();
        // Mapped items of a mapped-ingredient source: nothing to calculate.
        RawSql(path, "DELETE FROM Documents WHERE ID IN (100, 101, 102);");
        // Counts i from 1 to the wanted number, giving ids from 100001 on, all in the published
        // folder and with CalcMethod 1. With the fixture's items deleted above, the number of
        // items is exactly count.
        RawSql(path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                                    "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, CalcMethod) "
                                    "SELECT 100000+i, 'Item ' || i, 10, 1, 1, 1 FROM n;")
                         .arg(count)
                         .toUtf8()
                         .constData());
        ASSERT_TRUE(db.OpenDB2(path));
        messages.Clear();
        DataPublisherWiz publisher;
        publisher.SetDatabase(db);
        // Under id 11 mapped items keep their mapping and are not calculated, as the test of
        // mapped items shows, which keeps this many items quick to compile.
        publisher.PublishID->setText(QStringLiteral("11"));
        std::shared_ptr<kvsdrv> kvs;
        publisher.PublishNow(kvs);
        if (count == 32000) {
            // A source at the limit is handed back without a message.
            ASSERT_NE(kvs, nullptr);
            EXPECT_EQ(kvs->Count(), 32000);
            EXPECT_EQ(messages.Count(), 0);
        } else {
            // The refusal hands back null, and its one message names the number found.
            EXPECT_EQ(kvs, nullptr);
            ASSERT_EQ(messages.Count(), 1);
            EXPECT_EQ(MessageText(messages.Last()),
                      QStringLiteral("This database contains too many items to publish (32001). A data source holds at most "
                                     "32,000 items: publish fewer folders."));
        }
        // The next round makes and opens a new copy through the same db.
        db.CloseDB();
    }
}

// The wizard counts the items of the folders ticked before it reads any of
// their rows or stores a tick: more than the format holds are refused
// without a row read or written, and items of a folder not ticked do not
// count.
TEST_F(DataPublisherWizTest, TheWizardCountsTheItemsOfTheTickedFoldersBeforeReadingThem)
{
    struct Case {
        const char* ticked;
        bool refused;
    };
    // "Foods" holds the three items of the fixture, "Many" 32,001 more.
    for (const Case& c : {Case{"Many", true}, Case{"Foods", false}}) {
        SCOPED_TRACE(c.ticked);
        // The folder starts unpublished, so the ticks set below decide what is published.
        OpenFoods(QStringLiteral("Foods.kvb"), false);
        db.CloseDB();
        RawSql(path, "INSERT INTO Folders (ID, Name, IsPublished) VALUES (11, 'Many', False);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<32001) "
                     "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, CalcMethod) "
                     "SELECT 200000+i, 'Item ' || i, 11, 1, 1, 1 FROM n;");
        ASSERT_TRUE(db.OpenDB2(path));
        messages.Clear();
        // Empty until just before the last click, so the statements of opening the wizard and
        // turning its pages are not counted.
        std::optional<StatementCounter> counted;
        bool barShown = false;
        QString status;
        RunWizard([&](DataPublisherWiz& w) {
            // Sets each folder either way, so a tick that the list came with cannot slip in.
            for (int16_t i = 0; i < w.FoldersToPublish->ListCount(); ++i)
                w.FoldersToPublish->SetSelected(i, w.FoldersToPublish->List(i) == QLatin1String(c.ticked));
            ToReadyPage(w);
            counted.emplace();
            Click(w.NextBtn);
            // Read while the wizard exists; it is destroyed when RunWizard returns.
            barShown = w.ProgressBar->isVisible();
            status = w.ProgressBar->StatusText();
        });
        if (c.refused) {
            EXPECT_FALSE(barShown) << "no empty bar behind the refusal";
            EXPECT_NE(status, QStringLiteral(".")) << "no lone full stop";
        }
        // Shows that the drive got as far as the last click. Without this, reading an empty
        // optional below would be undefined.
        ASSERT_TRUE(counted);
        ASSERT_GE(messages.Count(), 1);
        if (c.refused) {
            // 32001 is the count of "Many" alone. With the three items of "Foods" counted in, it
            // would be 32004.
            EXPECT_EQ(MessageText(messages.Last()),
                      QStringLiteral("This database contains too many items to publish (32001). A data source holds at most "
                                     "32,000 items: publish fewer folders."));
            // This is the query that reads the item rows: absent after a refusal, and run once in
            // the other case.
            EXPECT_EQ(counted->Containing(QStringLiteral("SELECT d.*")), 0) << counted->Statements().join('\n').toStdString();
            EXPECT_FALSE(Property(QStringLiteral("IsPublished")).toBool());
            // Refused before the ticks are stored: the run wrote nothing.
            EXPECT_EQ(counted->Containing(QStringLiteral("UPDATE")), 0) << counted->Statements().join('\n').toStdString();
            // Asks the file itself whether the tick on "Many" was left unstored.
            const auto many = db.DB()->OpenRecordset(QStringLiteral("SELECT IsPublished FROM Folders WHERE ID=11"),
                                                     DAOConst::dbOpenSnapshot);
            ASSERT_FALSE(many->IsEOF());
            EXPECT_FALSE(many->FieldValue(0).toBool());
            many->CloseRS();
            EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/Foods.KVS")));
        } else {
            EXPECT_EQ(MessageText(messages.Last()), QStringLiteral("Foods successfully published."));
            EXPECT_EQ(counted->Containing(QStringLiteral("SELECT d.*")), 1);
            EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Foods.KVS")));
        }
        // Ends the counting before the database it listens to is closed.
        counted.reset();
        db.CloseDB();
    }
}

TEST_F(DataPublisherWizTest, MappedItemsOfAMappedIngredientSourceKeepTheirTarget)
{
    OpenFoods(QStringLiteral("Foods.kvb"), true, [](MyDatabase& f) {
        // Bread is mapped to Flour.
        f.Execute(QStringLiteral("UPDATE Documents SET CalcMethod=1, MapTo='100', "
                                 "IlistSubIngredientStatement='wheat flour', IListName='Flour' WHERE ID=101"));
    });
    // The same database under two ids: with 11 the mapping itself is published, with 2048 the
    // mapped item is calculated from its target.
    for (const char* id : {"11", "2048"}) {
        SCOPED_TRACE(id);
        DataPublisherWiz publisher;
        publisher.SetDatabase(db);
        publisher.PublishID->setText(QString::fromLatin1(id));
        std::shared_ptr<kvsdrv> kvs;
        publisher.PublishNow(kvs);
        ASSERT_NE(kvs, nullptr);
        // foodIDs and recsV6 run in parallel, so the index in one is the index in the other. A
        // food that is not there gives -1, which must be caught before it is turned into an
        // unsigned index.
        const qsizetype position = kvs->Contents().foodIDs.indexOf(101);
        ASSERT_GE(position, 0);
        const auto& record = kvs->Contents().recsV6[size_t(position)];
        if (QByteArray(id) == "11") {
            // -32 is the number the source holds where there is no value, here for the serving
            // weight and below for protein.
            EXPECT_EQ(record.servewt, -32.0f);
            EXPECT_EQ(record.CalcMethod, 1);
            EXPECT_EQ(record.maptoid, QStringLiteral("100"));
            EXPECT_EQ(record.IListStr.Text(), QStringLiteral("wheat flour"));
            EXPECT_EQ(kvs->NutVal2(nullptr, 101, kWizProtein), -32.0f) << "no values of its own";
        } else {
            // Once calculated, Bread is an ordinary item: no mapping is left in its record, and
            // its protein is Flour's 10.
            EXPECT_EQ(record.CalcMethod, 0);
            EXPECT_EQ(record.maptoid, QString());
            EXPECT_EQ(kvs->NutVal2(nullptr, 101, kWizProtein), 10.0f) << "computed from Flour";
        }
    }
}

TEST_F(DataPublisherWizTest, TheDevelopmentDatabaseWritesTheDiaryFileWithTheDatabasesMeasuresAndKeepsThem)
{
    OpenFoods(QStringLiteral("Delvana 2012.kvb"));
    SwitchSet switches;
    // The diary file belongs to this database name together with the ide switch, so both are set
    // here.
    switches.ide = true;
    SwitchFlags::Set(switches);
    // 99 has to come first: it must leave no diary file, and one written by the 61 round would
    // hide a failure.
    for (const char* country : {"99", "61"}) {
        SCOPED_TRACE(country);
        messages.Clear();
        DataPublisherWiz publisher;
        publisher.SetDatabase(db);
        publisher.PublishID->setText(QStringLiteral("2048"));
        publisher.CountryID->setText(QString::fromLatin1(country));
        publisher.Revision->setText(QStringLiteral("3"));
        std::shared_ptr<kvsdrv> kvs;
        publisher.PublishNow(kvs);
        ASSERT_NE(kvs, nullptr);
        const QString diary = Folder() + QStringLiteral("/Delvana 2012.Sqlite");
        if (QByteArray(country) == "99") {
            EXPECT_FALSE(QFileInfo::exists(diary));
            ASSERT_EQ(messages.Count(), 1);
            EXPECT_TRUE(MessageText(messages.Last()).contains(QStringLiteral("not 99"))) << qPrintable(MessageText(messages.Last()));
        } else {
            // The id, country and revision typed into the wizard's fields come back as 2048, 61
            // and 3.
            EXPECT_EQ(TestSupport::SqliteCli(diary, QStringLiteral("SELECT * FROM DatabaseProperties")),
                      QStringLiteral("2048|PLG|61|3|1"));
            // The same two items as in the data source: the record and the deleted food are left
            // out here too.
            EXPECT_EQ(TestSupport::SqliteCli(diary, QStringLiteral("SELECT Id, Keyword FROM Documents ORDER BY Id")),
                      QStringLiteral("100|Flour\n101|Bread"));
            // Every measure, the standard cups too, weighs what the
            // database's does: a cup in the app is the program's cup.
            EXPECT_EQ(TestSupport::SqliteCli(diary, QStringLiteral("SELECT Name, EPWeight FROM DocMeasures WHERE "
                                                                   "DocId=100 ORDER BY Name")),
                      QStringLiteral("bowl|5.0\ncup|1.0\ncup (metric)|1.0\nslice|20.0"));
        }
    }
    // The database's own measures as they were.
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT Measure, EPWeight FROM DocMeasures WHERE Id=100 ORDER BY Measure"));
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext())
        rows.append(RecordReads::Str(*rs, QStringLiteral("Measure")) + QLatin1Char('=') +
                    RecordReads::Value(*rs, QStringLiteral("EPWeight")).toString());
    // The names still have their "@" here, while the diary file has them without it, so the
    // renaming was done on the way out and not in the database.
    EXPECT_EQ(rows.join(QLatin1Char(',')), QStringLiteral("@bowl=5,@cup=1,@cup (metric)=1,slice=20"));
}

// The shipped sample, named as the phone app's development database and
// published as a data source under "-ide" with the wizard: its catalogue
// marks the ratio nutrients itself, and the run goes to its end, writing the
// data source, with no fatal report and no copy left beside it.
TEST_F(DataPublisherWizTest, TheSampleNamedAsThePhoneAppsDatabasePublishesToItsEnd)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("delvana-sample"));
    path = folder + QStringLiteral("/Delvana 2012.kvb");
    // Works on a copy, because publishing writes into the database.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
    // QFile::copy takes over the permissions of its source, so the copy of a read-only sample
    // could not be written to.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    ASSERT_TRUE(db.OpenDB2(path));
    // The folder of the sample's foods, ticked for publishing before.
    db.DB()->Execute(QStringLiteral("UPDATE Folders SET IsPublished=True WHERE Name='Foods'"));
    const QString foods = TestSupport::SqliteCli(
        path, QStringLiteral("SELECT COUNT(*) FROM Documents AS d JOIN Documents AS t ON d.BasedOnTemplateID = t.ID "
                             "WHERE t.DocType = 1 AND d.FolderID >= 100"));
    // Without foods in the sample the run would prove little, so the test stops here if there are
    // none.
    ASSERT_GT(foods.toInt(), 0) << foods.toStdString();
    messages.Clear();
    // The sample may raise questions that are not scripted one by one; Yes lets the run go on.
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    // The development note of the new id shows once the publishing's
    // transaction has ended: the file holds that id while it is read.
    QString idTold;
    QString idInTheFile;
    messages.onShow = [&](const ScriptedMessages::Shown& shown) {
        const QString text = MessageText(shown);
        // Other messages of the run pass by without touching the two texts.
        if (!text.startsWith(QStringLiteral("updating db id to ")))
            return;
        // Cuts off the 18 characters of the opening words and the mark at the end, so that
        // "updating db id to 2100." leaves "2100".
        idTold = text.mid(18).chopped(1);
        // Read by another program with no waiting time. If the publishing still held the file
        // locked or had not committed, the new id would not come back, and the comparison below
        // would fail.
        idInTheFile = TestSupport::SqliteCli(path, QStringLiteral("SELECT PublishID FROM Properties"),
                                             {QStringLiteral("-cmd"), QStringLiteral(".timeout 0")});
    };
    RunWizard([&](DataPublisherWiz& w) {
        ToReadyPage(w);
        Click(w.NextBtn);
    });
    // The callback refers to local variables of this test, while messages lives on until the
    // fixture is torn down.
    messages.onShow = nullptr;
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
    EXPECT_FALSE(WER::AssertionFailed()) << WER::Signature().toStdString();
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(MessageText(messages.Last()), QStringLiteral("Delvana 2012 successfully published."));
    EXPECT_FALSE(idTold.isEmpty()) << "the sample's publishing id is new to it";
    EXPECT_EQ(idInTheFile, idTold);
    const QFileInfo source(folder + QStringLiteral("/Delvana 2012.KVS"));
    EXPECT_TRUE(source.isFile());
    EXPECT_GT(source.size(), 0);
    // Temporary files beside the source would show that a copy was written but not cleared away.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList()) << "no copy left beside it";
}

// ---- The publishing run ------------------------------------------------------------------

TEST_F(DataPublisherWizTest, TheFirstAndSecondPublicationAdvanceTheRevision)
{
    OpenFoods();
    RunWizard([&](DataPublisherWiz& w) {
        // Outside developer mode the wizard opens on the folders page, and the introduction lies
        // one page back.
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kFoldersPage);
        // A database that has not been published is offered revision 1.
        EXPECT_EQ(w.Revision->text(), QStringLiteral("1"));
        ToReadyPage(w);
        TestSupport::SaveScreenshot(&w, QStringLiteral("DataPublisherWiz-ready"));
        Click(w.NextBtn);
    });
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(MessageText(messages.Last()), QStringLiteral("Foods successfully published."));
    EXPECT_TRUE(Property(QStringLiteral("IsPublished")).toBool());
    EXPECT_EQ(Property(QStringLiteral("PublishRevision")).toInt(), 1);
    const int32_t id = Property(QStringLiteral("PublishID")).toInt();
    EXPECT_GE(id, 2048);
    const QDateTime first = Property(QStringLiteral("FirstPublished")).toDateTime();
    EXPECT_TRUE(first.isValid());
    // The first publication sets both times to the same moment; the later run must leave the first
    // one alone.
    EXPECT_EQ(Property(QStringLiteral("LastPublished")).toDateTime(), first);
    {
        const auto rs = db.DB()->OpenRecordset(
            QStringLiteral("SELECT ID, IsPublished, LastPublishRevisionNo FROM Documents WHERE ID>=100 AND FolderID<>3 ORDER BY ID"));
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext())
            rows.append(QStringLiteral("%1:%2:%3")
                            .arg(RecordReads::Lng(*rs, QStringLiteral("ID"), 0))
                            .arg(RecordReads::BoolOr(*rs, QStringLiteral("IsPublished"), false))
                            .arg(RecordReads::Value(*rs, QStringLiteral("LastPublishRevisionNo")).toString()));
        // Reads as id, published, revision. Flour and Bread are marked with revision 1, while the
        // deleted food and the diary stay at 0 with no revision.
        EXPECT_EQ(rows.join(QLatin1Char(',')), QStringLiteral("100:1:1,101:1:1,102:0:,103:0:"));
    }
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Foods.KVS")));
    // The run leaves a second copy in the shared data folder; SetUp removes an older one, so this
    // file comes from this run.
    EXPECT_TRUE(QFileInfo::exists(GlobalX::GetSharedDataFolder() + QStringLiteral("/Foods.KVS")));

    messages.Clear();
    RunWizard([&](DataPublisherWiz& w) {
        // The wizard offers the stored revision plus one, 1 + 1 = 2, and keeps the id, so the new
        // file counts as a later issue of the same source.
        EXPECT_EQ(w.Revision->text(), QStringLiteral("2"));
        EXPECT_EQ(w.PublishID->text(), QString::number(id));
        ToReadyPage(w);
        Click(w.NextBtn);
    });
    EXPECT_EQ(Property(QStringLiteral("PublishRevision")).toInt(), 2);
    EXPECT_EQ(Property(QStringLiteral("FirstPublished")).toDateTime(), first);
    EXPECT_EQ(Property(QStringLiteral("PublishID")).toInt(), id);
}

TEST_F(DataPublisherWizTest, ThePublishedNutrientsKeepTheirCompanionsAndNeverTheCost)
{
    // Gives Flour values for the four nutrients, so a missing value in the published file comes
    // from the choice and not from an empty database.
    OpenFoods(QStringLiteral("Foods.kvb"), true, [](MyDatabase& f) {
        f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (100, 70, 55, NULL, NULL), (100, 159, 20, NULL, NULL), "
                                 "(100, 160, 11, NULL, NULL), (100, 190, 2.5, NULL, NULL)"));
    });
    const std::shared_ptr<Nutrients> catalogue = db.Nutrients();
    // The items are dereferenced below without a check, so they have to exist in the catalogue.
    for (const int32_t id : {3, 70, 159, 160, 190})
        ASSERT_TRUE(catalogue->exists2(id)) << id;
    // The choice holds 70 and the cost, not 159, 160 or protein.
    catalogue->Item2(70)->IsPublished = true;
    // The cost is chosen on purpose, to show that the choice does not get it published.
    catalogue->Item2(190)->IsPublished = true;
    for (const int32_t id : {3, 159, 160})
        catalogue->Item2(id)->IsPublished = false;
    RunWizard([&](DataPublisherWiz& w) {
        ToReadyPage(w);
        Click(w.NextBtn);
    });
    // Checked in the file on disk, as a reader of the data source would see it.
    kvsdrv published;
    published.Init(Folder() + QStringLiteral("/Foods.KVS"), true);
    EXPECT_EQ(published.NutVal2(nullptr, 100, 0), 100.0f) << "the weight";
    // 70 itself is the calculation's (a glycemic index it derives); its
    // companions keep their values because it is chosen.
    EXPECT_EQ(published.NutVal2(nullptr, 100, 159), 20.0f);
    EXPECT_EQ(published.NutVal2(nullptr, 100, 160), 11.0f);
    // Flour has 2.5 stored for 190, yet the file holds -32, the mark for no value.
    EXPECT_EQ(published.NutVal2(nullptr, 100, 190), -32.0f) << "the cost";
    EXPECT_EQ(published.NutVal2(nullptr, 100, kWizProtein), -32.0f) << "not chosen";
}

TEST_F(DataPublisherWizTest, WithTheCabinetOptionTheRunPacksTheDataSourceIntoACabinet)
{
    OpenFoods();
    const QString cabinet = Folder() + QStringLiteral("/Foods.KVC");
    RunWizard([&](DataPublisherWiz& w) {
        Click(w.NextBtn);
        Click(w.NextBtn);
        Tick(w.CreateCABFile);
        // The box may come with a proposed name, and typing adds to what is there.
        w.CABFileName->clear();
        QTest::keyClicks(w.CABFileName, cabinet);
        Click(w.NextBtn);
        // A refused cabinet name would keep the wizard on its page, and the next click would then
        // not be the one that publishes.
        ASSERT_EQ(w.CurrentPage(), DataPublisherWiz::kReadyPage);
        Click(w.NextBtn);
    });
    // On failure this prints the last message of the run, which is likely to name the reason.
    ASSERT_TRUE(QFileInfo(cabinet).size() > 0) << qPrintable(messages.Count() ? MessageText(messages.Last()) : QString());
    // cabextract, another program, lists what the cabinet holds.
    QProcess list;
    list.start(QStringLiteral("cabextract"), {QStringLiteral("-l"), cabinet});
    ASSERT_TRUE(list.waitForFinished(TestSupport::TimeLimitMs(60000)));
    EXPECT_TRUE(QString::fromLocal8Bit(list.readAllStandardOutput()).contains(QStringLiteral("Foods.KVS")));
    // With a cabinet, the file remembered as published is the cabinet and not the data source
    // packed into it.
    EXPECT_EQ(Property(QStringLiteral("LastPublishFileName")).toString(), cabinet);
}

// One publishing id with the mode it is used in, and which files the run should leave: the source
// itself, and the dated backup beside it.
struct PublishIdCase {
    const char* label;
    int32_t id;
    bool devenv;
    bool written;
    bool backup;
};

// The wizard fixture is already a test class, so the parameter comes in through the interface
// class and not through TestWithParam, which would bring in a second test base.
class DataPublisherIdTest : public DataPublisherWizTest, public ::testing::WithParamInterface<PublishIdCase>
{
};

TEST_P(DataPublisherIdTest, ThePublishIdDecidesWhatIsWritten)
{
    const PublishIdCase& c = GetParam();
    OpenFoods(QStringLiteral("Foods.kvb"), true, [&](MyDatabase& f) {
        // Published before, but at revision 0, so this run makes revision 1: the "Rev1" in the
        // backup's name.
        f.Execute(QStringLiteral("UPDATE Properties SET IsPublished=True, PublishID=%1, PublishRevision=0").arg(c.id));
    });
    SwitchSet switches;
    switches.devEnv = c.devenv;
    SwitchFlags::Set(switches);
    const QString program = GlobalX::GetDataFolder();
    RunWizard([&](DataPublisherWiz& w) {
        // The introduction page first in developer mode, where the status
        // pane shows the ID.
        Click(w.NextBtn);
        // Goes by the current page and not by a fixed number of clicks, since the opening page
        // depends on the mode.
        while (w.CurrentPage() < DataPublisherWiz::kReadyPage)
            Click(w.NextBtn);
        Click(w.NextBtn);
    });
    EXPECT_EQ(QFileInfo::exists(Folder() + QStringLiteral("/Foods.KVS")), c.written);
    EXPECT_EQ(QFileInfo::exists(GlobalX::GetSharedDataFolder() + QStringLiteral("/Foods.KVS")), c.written);
    // The name holds the date of the check, so a run across midnight would look for a different
    // file.
    EXPECT_EQ(QFileInfo::exists(Folder() + Dated(QStringLiteral("/Foods_Rev1_%1.KVSBackup"))), c.backup);
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/Foods.KVS"))) << "nothing beside the program";
    if (!c.written) {
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(MessageText(messages.Last()),
                  QStringLiteral("The Publish ID value (500) is not valid: please contact Tarvo Software."));
        // A refused id leaves the stored revision at 0, so the refusal uses up no number.
        EXPECT_EQ(Property(QStringLiteral("PublishRevision")).toInt(), 0);
    }
}

// 500 is accepted in developer mode, where a backup is written too, and refused otherwise. 1500
// passes without that mode and gets no backup.
INSTANTIATE_TEST_SUITE_P(Ids, DataPublisherIdTest,
                         ::testing::Values(PublishIdCase{"500 developer", 500, true, true, true},
                                           PublishIdCase{"500", 500, false, false, false},
                                           PublishIdCase{"1500", 1500, false, true, false}));

TEST_F(DataPublisherWizTest, AMissingKvstFolderIsReportedAndTheOtherFilesAreWritten)
{
    OpenFoods();
    const QString missing = Folder() + QStringLiteral("/no such folder");
    // Points the setting at a folder that is not there, which makes one of the run's targets fail.
    MainModule::SettingsFile().SetValue(QStringLiteral("PublishKVSTFolder"), missing);
    RunWizard([&](DataPublisherWiz& w) {
        ToReadyPage(w);
        Click(w.NextBtn);
    });
    ASSERT_GE(messages.Count(), 2);
    // The error is the message before the last one, because the run goes on and shows another
    // after it. The check above keeps the index from going below zero.
    const QString error = MessageText(messages.Messages()[messages.Messages().size() - 2]);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot publish to "))) << qPrintable(error);
    EXPECT_TRUE(error.endsWith(QStringLiteral("Folder does not exist."))) << qPrintable(error);
    // One failed target does not stop the others: the file beside the database and the shared copy
    // are both written.
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Foods.KVS")));
    EXPECT_TRUE(QFileInfo::exists(GlobalX::GetSharedDataFolder() + QStringLiteral("/Foods.KVS")));
}

TEST_F(DataPublisherWizTest, CancelDuringTheCompilationChangesNothingButTheChoices)
{
    OpenFoods(QStringLiteral("Foods.kvb"), false);
    // Chosen beforehand, so that leaving protein out in the wizard is a real change to look for
    // afterwards.
    db.Nutrients()->Item2(kWizProtein)->IsPublished = true;
    RunWizard([&](DataPublisherWiz& w) {
        // Tick the folder "Foods"; leave protein out.
        for (int i = 0; i < w.NutrientsList->count(); ++i)
            if (w.NutrientsList->item(i)->data(Qt::UserRole).toInt() == kWizProtein)
                w.NutrientsList->item(i)->setSelected(false);
        for (int16_t i = 0; i < w.FoldersToPublish->ListCount(); ++i)
            if (w.FoldersToPublish->List(i) == QStringLiteral("Foods"))
                w.FoldersToPublish->SetSelected(i, true);
        ToReadyPage(w);
        // Queued before the click that starts the run, so it fires while the compilation lets
        // events through, with the progress page showing.
        QTimer::singleShot(0, w.CancelCmd, [&w] {
            EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kProgressPage);
            // Next is off during the run, so a second run cannot be started from inside the first.
            EXPECT_FALSE(w.NextBtn->isEnabled());
            TestSupport::SaveScreenshot(&w, QStringLiteral("DataPublisherWiz-progress"));
            Click(w.CancelCmd);
        });
        Click(w.NextBtn);
    });
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(Property(QStringLiteral("IsPublished")).toBool());
    // Still null: the id proposed for a first publication is not stored when the run is cancelled.
    EXPECT_TRUE(Property(QStringLiteral("PublishID")).isNull());
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/Foods.KVS")));
    // The choices are stored before the compilation starts, so they outlive the cancelling.
    EXPECT_TRUE(db.FolderIsPublished(10)) << "the folder choice is stored";
    EXPECT_FALSE(db.Nutrients()->Item2(kWizProtein)->IsPublished) << "so is the nutrient choice";
}

// ---- The window ----------------------------------------------------------------------------

TEST_F(DataPublisherWizTest, TheCabinetNameIsCheckedBeforeTheReadyPage)
{
    OpenFoods();
    const QString existing = Folder() + QStringLiteral("/Foods.KVC");
    // Opening for writing creates an empty file, enough for the question about replacing it; the
    // temporary QFile closes it at the end of the statement.
    QFile(existing).open(QIODevice::WriteOnly);
    struct CabinetCase {
        QString name;
        QString message;
    };
    // One name for each way to be turned back: blank, in a folder that is missing, a folder
    // without a file name, and a file that exists. The existing file comes last, because the steps
    // after the loop go on with it.
    const CabinetCase cases[] = {
        {QStringLiteral("   "), QStringLiteral("Kalorvane cabinet file name required.")},
        {Folder() + QStringLiteral("/missing/Foods.KVC"), QStringLiteral("Folder does not exist.")},
        {Folder() + QStringLiteral("\\"), QStringLiteral("Cabinet file name required.")},
        {existing, QStringLiteral("A file with this name already exists. Replace?")},
    };
    RunWizard([&](DataPublisherWiz& w) {
        Click(w.NextBtn);
        Click(w.NextBtn);
        ASSERT_EQ(w.CurrentPage(), DataPublisherWiz::kCabinetPage);
        TestSupport::SaveScreenshot(&w, QStringLiteral("DataPublisherWiz-cabinet"));
        Tick(w.CreateCABFile);
        EXPECT_TRUE(w.CABFileName->isEnabled());
        for (const CabinetCase& c : cases) {
            messages.Clear();
            // Needed for the question about replacing the file, where No must keep the wizard on
            // this page; the other three are plain refusals.
            messages.Answer(GlobalX::MsgResult::No);
            w.CABFileName->clear();
            QTest::keyClicks(w.CABFileName, c.name);
            Click(w.NextBtn);
            // Exactly one message: the check stops at the first thing it finds wrong.
            ASSERT_EQ(messages.Count(), 1) << qPrintable(c.name);
            EXPECT_EQ(MessageText(messages.Last()), c.message);
            EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kCabinetPage);
            EXPECT_EQ(w.NextBtn->text(), QStringLiteral("&Next"));
        }
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        // The existing name is still in the box from the last case, so the answer is all that
        // differs from the refusal before.
        Click(w.NextBtn);
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kReadyPage);
        EXPECT_EQ(w.NextBtn->text(), QStringLiteral("&Finish"));
        // Leaves without publishing, as this test is about the pages only.
        Click(w.CancelCmd);
    });
}

TEST_F(DataPublisherWizTest, PagesMoveWithNextAndPrevious)
{
    OpenFoods();
    RunWizard([&](DataPublisherWiz& w) {
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kFoldersPage);
        TestSupport::SaveScreenshot(&w, QStringLiteral("DataPublisherWiz-folders"));
        Click(w.PreviousBtn);  // disabled at opening
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kFoldersPage);
        Click(w.NextBtn);
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kNutrientsPage);
        EXPECT_TRUE(w.PreviousBtn->isEnabled());
        TestSupport::SaveScreenshot(&w, QStringLiteral("DataPublisherWiz-nutrients"));
        Click(w.PreviousBtn);
        // The second click goes from the folders page back to the introduction, the first page,
        // where Previous is off.
        Click(w.PreviousBtn);
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kIntroductionPage);
        EXPECT_FALSE(w.PreviousBtn->isEnabled());
        TestSupport::SaveScreenshot(&w, QStringLiteral("DataPublisherWiz-introduction"));
        Click(w.NextBtn);
        EXPECT_EQ(w.CurrentPage(), DataPublisherWiz::kFoldersPage);
        // Escape does what Cancel does: it closes the window and marks the wizard as cancelled.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.IsCancelled());
    });
}

TEST_F(DataPublisherWizTest, IncludeAllSelectsEveryNutrientRowAndNoHeading)
{
    OpenFoods();
    RunWizard([&](DataPublisherWiz& w) {
        Click(w.NextBtn);
        ASSERT_GT(w.NutrientsList->count(), 1);
        // Makes row 1 current without selecting it, so that the check below can tell whether
        // ticking the box moves the current row.
        w.NutrientsList->setCurrentRow(1, QItemSelectionModel::NoUpdate);
        Tick(w.IncludeAll);
        int headings = 0;
        for (int i = 0; i < w.NutrientsList->count(); ++i) {
            const QListWidgetItem* row = w.NutrientsList->item(i);
            // A heading carries -1 where a nutrient row carries its id.
            const bool heading = row->data(Qt::UserRole).toInt() == -1;
            headings += heading ? 1 : 0;
            EXPECT_EQ(row->isSelected(), !heading) << qPrintable(row->text());
        }
        // Without a heading in the list, the check that none was selected would be empty.
        EXPECT_GT(headings, 0);
        EXPECT_EQ(w.NutrientsList->currentRow(), 1);
        // The second tick takes the selection off again.
        Tick(w.IncludeAll);
        EXPECT_TRUE(w.NutrientsList->selectedItems().isEmpty());
        Click(w.CancelCmd);
    });
}

TEST_F(DataPublisherWizTest, ShowChangesOnAnUnpublishedDatabaseSaysSo)
{
    OpenFoods();
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    RunWizard([&](DataPublisherWiz& w) {
        // These three clicks end on the introduction from either opening page. From the folders
        // they go forward, back and back again; from the introduction they go forward and back,
        // and the last one meets a disabled button.
        Click(w.NextBtn);
        Click(w.PreviousBtn);
        Click(w.PreviousBtn);
        ASSERT_EQ(w.CurrentPage(), DataPublisherWiz::kIntroductionPage);
        ASSERT_TRUE(w.CommandShowChanges->isVisible());
        Click(w.CommandShowChanges);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(MessageText(messages.Last()), QStringLiteral("This database has not been published."));
        Click(w.CancelCmd);
    });
}

TEST_F(DataPublisherWizTest, UnpublishInDeveloperModeForgetsThePublishingState)
{
    OpenFoods(QStringLiteral("Foods.kvb"), true, [](MyDatabase& f) {
        // With revision 4 stored, the wizard has to offer 5.
        f.Execute(QStringLiteral("UPDATE Properties SET IsPublished=True, PublishID=5000, PublishRevision=4"));
        f.Execute(QStringLiteral("UPDATE Documents SET IsPublished=True WHERE ID=100"));
    });
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    RunWizard([&](DataPublisherWiz& w) {
        EXPECT_EQ(w.PublishID->text(), QStringLiteral("5000"));
        EXPECT_EQ(w.Revision->text(), QStringLiteral("5"));
        EXPECT_FALSE(w.PublishID->isReadOnly()) << "editable in developer mode";
        Click(w.NextBtn);
        Click(w.PreviousBtn);
        Click(w.PreviousBtn);
        ASSERT_TRUE(w.UnpublishCmd->isVisible());
        messages.Answer(GlobalX::MsgResult::Yes);
        Click(w.UnpublishCmd);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("unpublish data. are you sure!!!?"));
        // The fields start over at once, with revision 1 and a newly proposed id in place of 5000.
        EXPECT_EQ(w.Revision->text(), QStringLiteral("1"));
        EXPECT_GE(w.PublishID->text().toInt(), 2048);
        Click(w.CancelCmd);
    });
    // The wizard was cancelled after the click, so it is the click itself that cleared the stored
    // state, the folder's tick included.
    EXPECT_FALSE(Property(QStringLiteral("IsPublished")).toBool());
    EXPECT_TRUE(Property(QStringLiteral("PublishID")).isNull());
    EXPECT_FALSE(db.FolderIsPublished(10));
}

TEST_F(DataPublisherWizTest, StartUpRegistersItAsTheFoodDatabasesPublisher)
{
    EXPECT_FALSE(DatabaseTools::DataPublisherOpener::IsSet());
    DataPublisherWiz::Register();
    // The opener hands over the wizard it made; the temporary owner keeps it alive until the cast
    // has been checked.
    EXPECT_NE(dynamic_cast<DataPublisherWiz*>(DatabaseTools::DataPublisherOpener::Open().get()), nullptr);
}

TEST_F(DataPublisherWizTest, TheFoodDatabaseOpensTheWizard)
{
    OpenFoods();
    DataPublisherWiz::Register();
    bool shown = false;
    // The database creates the wizard itself, so the test has no pointer to it. The queued call
    // looks it up as the active modal window once the window's event loop runs.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<DataPublisherWiz*>(QApplication::activeModalWidget());
        shown = w != nullptr;
        if (w)
            Click(w->CancelCmd);
    });
    // Returns after the queued call has cancelled the wizard, so shown is set by then.
    db.PublishData();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
