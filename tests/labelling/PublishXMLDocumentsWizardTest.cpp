// The XML publishing page inside the wizard frame, moved through its panes
// with the frame's buttons: its choices, the run with the documentor and
// its messages, and what the run refreshes in the open database first.

#include "labelling/PublishXMLDocumentsWizard.h"

#include "labelling/LabellingDialogs.h"

#include "controls/FoldersLB.h"
#include "controls/ProgressBarEx.h"
#include "controls/Wizard.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/MyTableDefs.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "labelling/Documentor.h"
#include "labelling/LabelPublishingFixture.h"
#include "labelling/XmlDocumentsFixture.h"
#include "support/FakeClock.h"
#include "support/KvIni.h"
#include "support/TempSourceFolders.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace LabelPublishingTest {
namespace {

// What the page asked of its documentor.
struct DocumentorLog {
    // IDs in the order the page hands them over. The tests compare this as an ordered list, so a
    // changed order of calls fails them as well as a changed set.
    QList<int32_t> folders;
    // Counts the runs that were started, including those that end in an error.
    int runs = 0;
    // Called inside Run, before the real work. It may stay empty, and most tests leave it so.
    std::function<void(XmlDocumentor&)> onRun;
};

// The program's documentor, recording what it is asked.
class RecordingDocumentor : public Documentor {
public:
    // The opener makes a new documentor whenever the page asks for one. The log is held by
    // reference, so that what each one records ends up in the fixture.
    explicit RecordingDocumentor(DocumentorLog& log) : m_log(log) {}
    void AddFolder(int32_t folderId) override
    {
        m_log.folders << folderId;
        Documentor::AddFolder(folderId);
    }
    void Run() override
    {
        // Counted before the real run, which may fail: the case aDocumentorThatFails expects one
        // run although nothing is published.
        ++m_log.runs;
        // At this point the page is already showing its working state, so a hook can emit the
        // documentor's signals and look at what the page makes of them.
        if (m_log.onRun)
            m_log.onRun(*this);
        Documentor::Run();
    }

private:
    DocumentorLog& m_log;
};

// A progress bar that tells the test of each step.
class SteppingBar : public ProgressBarEx {
public:
    void Increment() override
    {
        // The bar moves first, so onStep sees the step as done. A click made in onStep therefore
        // falls between two steps of the loop that drives the bar.
        ProgressBarEx::Increment();
        if (onStep)
            onStep();
    }
    std::function<void()> onStep;
};

class PublishXMLDocumentsWizardTest : public PublishingPageTestBase<PublishXMLDocumentsWizard> {
protected:
    void SetUp() override
    {
        // Must come first: path and db, used below, belong to the base fixture.
        PublishingPageTestBase::SetUp();
        // The opener is set through a static call and captures this fixture, so it outlasts the
        // test unless TearDown replaces it.
        DBCCToolOpeners::XmlDocumentorOpener::Set([this] { return std::make_unique<RecordingDocumentor>(log); });
        // The program folder, with its documentor folder as the build ships it.
        programFolder = QFileInfo(path).absolutePath() + QStringLiteral("/program");
        QDir().mkpath(programFolder + QStringLiteral("/XMLPublisher"));
        // The documentor needs this schema to run. Working on a copy lets a test delete it without
        // touching the shipped one.
        QFile::copy(XmlDocumentsTest::kShippedSchema, programFolder + QStringLiteral("/XMLPublisher/kalorvane-documents.xsd"));
        // Read before the folder is replaced, because TearDown puts this value back.
        previousProgramFolder = GlobalX::GetAppFolder();
        GlobalX::SetAppFolder(programFolder);
        ReadKvIni(nullptr);
        // Only a path: the folder is not created here. The run has to make it, and one case puts a
        // plain file at this very path.
        output = QFileInfo(path).absolutePath() + QStringLiteral("/web");
        // Gives StoreEarlierRecord its two tables. It leaves kv_labelnutrients2 out, so a test
        // that needs that third table creates it itself.
        db->CreateLabelInfoTables(*db->DB(), false);
    }
    void TearDown() override
    {
        // Drops the settings a test may have read from its kv.ini, so that they do not reach the
        // next test.
        ReadKvIni(nullptr);
        GlobalX::SetAppFolder(previousProgramFolder);
        // The stored lambda points to this fixture, so it has to go before the fixture does.
        DBCCToolOpeners::XmlDocumentorOpener::Set({});
        PublishingPageTestBase::TearDown();
    }

    // kv.ini beside the program with these lines; none when null.
    void ReadKvIni(const char* contents) { ASSERT_TRUE(TestSupport::ReadKvIni(programFolder, contents)); }

    // The names come in the order of the list, whatever the order in which they were ticked.
    QStringList Ticked() const
    {
        QStringList ticked;
        QListWidget* list = page->FoldersToPublish()->InnerList();
        for (int i = 0; i < list->count(); ++i)
            if (page->FoldersToPublish()->Selected(static_cast<int16_t>(i)))
                ticked << list->item(i)->text();
        return ticked;
    }
    // Finds the folder by its shown text, since the tests know names and not list positions. A
    // name that is not listed changes nothing.
    void Tick(const QString& folderName, bool ticked = true)
    {
        QListWidget* list = page->FoldersToPublish()->InnerList();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == folderName)
                page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), ticked);
    }

    // Opens the page, ticks the folders, types the output folder and goes
    // on to the ready pane.
    void ReadyToPublish(const QStringList& folders, const QString& outputFolder)
    {
        // A fatal assertion leaves only the function it stands in, so callers wrap this helper in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The three calls of Next lead from pane 0 to 3,
        // then 5, then 6.
        ASSERT_NO_FATAL_FAILURE(Open());
        Next();
        for (const QString& folder : folders)
            Tick(folder);
        Next();
        SetText(page->FolderPath(), outputFolder);
        Next();
        ASSERT_EQ(Pane(), 6);
    }

    // The open database's label rows: DocIDs of kv_labels.
    QStringList LabelRows() { return Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels ORDER BY DocID"), QStringLiteral("DocID")); }
    // An earlier publication's record in the open database.
    void StoreEarlierRecord()
    {
        // Document 1 is not among the documents a refill writes (100 and up), so a lone "1" in
        // LabelRows means the tables were left alone, and its absence means they were emptied or
        // refilled.
        Execute(QStringLiteral("INSERT INTO kv_labels (DocID, DocName) VALUES (1, 'Earlier')"));
        Execute(QStringLiteral("INSERT INTO kv_labelnutrients (DocID, NutrientName) VALUES (1, 'Earlier')"));
    }

    DocumentorLog log;
    QString previousProgramFolder;
    QString programFolder;
    QString output;
};

// ---- The panes ------------------------------------------------------------------

TEST_F(PublishXMLDocumentsWizardTest, TheFirstOpeningTicksNoFolderAndShowsAnEmptyOutputFolder)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Screenshot("PublishXMLDocumentsWizard-welcome");
    EXPECT_EQ(Pane(), 0);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Kalorvane XML Publisher"));
    EXPECT_EQ(frame->MainInstruction()->text(), QStringLiteral("Publish Kalorvane recipes data for web deployment."));
    EXPECT_FALSE(frame->BackCmd()->isEnabled());
    QStringList listed;
    for (int i = 0; i < page->FoldersToPublish()->InnerList()->count(); ++i)
        listed << page->FoldersToPublish()->InnerList()->item(i)->text();
    // Checks that these folders are among those listed, not that they are the only ones.
    for (const char* folder : {"Bakery", "Dairy", "Drinks"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(folder))) << folder;
    EXPECT_FALSE(listed.contains(QStringLiteral("Templates")));
    EXPECT_TRUE(Ticked().isEmpty()) << "the folders' label flags are not the page's choice";
    EXPECT_EQ(page->FolderPath()->text(), QString());
}

// Pane numbers count the switched-off panes too: Next goes from 0 to 3 to 5, passing over 1, 2 and
// 4, and Back takes the same way in reverse.
TEST_F(PublishXMLDocumentsWizardTest, NextAndBackStepOverTheSwitchedOffPanes)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Next();
    EXPECT_EQ(Pane(), 3);
    Screenshot("PublishXMLDocumentsWizard-folders");
    Next();
    EXPECT_EQ(Pane(), 5);
    Screenshot("PublishXMLDocumentsWizard-output");
    Back();
    EXPECT_EQ(Pane(), 3);
    Back();
    EXPECT_EQ(Pane(), 0);
    EXPECT_FALSE(frame->BackCmd()->isEnabled());
    EXPECT_EQ(messages.Count(), 0) << Shown();
}

TEST_F(PublishXMLDocumentsWizardTest, AnEmptyOrBlankOutputFolderIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Next(2);
    // Three spaces must be refused just like no text at all, so the path cannot be tested for
    // emptiness alone.
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        SetText(page->FolderPath(), blank);
        Next();
        EXPECT_EQ(Pane(), 5);
        ASSERT_GE(messages.Count(), 1);
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Path required."));
    }
    // One message for each of the two attempts, so a refusal does not report twice.
    EXPECT_EQ(messages.Count(), 2);
    SetText(page->FolderPath(), output);
    Next();
    EXPECT_EQ(Pane(), 6);
    Screenshot("PublishXMLDocumentsWizard-ready");
}

TEST_F(PublishXMLDocumentsWizardTest, TheChoicesAreStoredOnEveryPaneChangeAndKeptAfterACancel)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Next();
    Tick(QStringLiteral("Dairy"));
    Tick(QStringLiteral("Bakery"));
    Next();
    SetText(page->FolderPath(), output);
    // This pane change is what stores the path typed just before. The Cancel that follows comes
    // from the folder pane and must not undo it.
    Back();
    QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(db->GetUserSetting(QStringLiteral("XMLPublisher"), QStringLiteral("FolderPath"), QString()), output);
    // The ticked folders are kept as one string of folder IDs with a bar between them.
    EXPECT_EQ(db->GetUserSetting(QStringLiteral("XMLPublisher"), QStringLiteral("XMLPublisherFolders"), QString()),
              QStringLiteral("10|11"));
    // A second opening has to fill the page from the stored settings, which shows that they are
    // read back as well as written.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Ticked(), (QStringList{QStringLiteral("Bakery"), QStringLiteral("Dairy")}));
    EXPECT_EQ(page->FolderPath()->text(), output);
    EXPECT_EQ(log.runs, 0);
}

// ---- The run ------------------------------------------------------------------------

TEST_F(PublishXMLDocumentsWizardTest, ARunWithNoFolderTickedClearsTheFlagsEmptiesTheLabelTablesAndWritesAnEmptyIndex)
{
    // Without rows from before, the empty tables checked below would prove nothing.
    StoreEarlierRecord();
    ASSERT_NO_FATAL_FAILURE(ReadyToPublish({}, output));
    Next();
    Screenshot("PublishXMLDocumentsWizard-finished");
    EXPECT_EQ(Pane(), 8);
    EXPECT_EQ(page->FinishedText()->text(), LabellingDialogs::NothingPublished(false)) << "no document was published";
    EXPECT_EQ(frame->CurrentState(), Wizard::Finished);
    for (const int32_t folder : {kBakery, kDairy, kDrinks})
        EXPECT_FALSE(db->FolderIsPublishedForLabels(folder)) << folder;
    EXPECT_TRUE(LabelRows().isEmpty());
    EXPECT_TRUE(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("DocID")).isEmpty());
    EXPECT_TRUE(log.folders.isEmpty());
    // The documentor runs even without a folder, because the run is what writes the empty index.
    EXPECT_EQ(log.runs, 1);
    const QString index = QString::fromUtf8(FileBytes(output + QStringLiteral("/index.xml")));
    EXPECT_TRUE(index.contains(QStringLiteral("<publication"))) << index.toStdString();
    EXPECT_FALSE(index.contains(QStringLiteral("<folder")));
    // An index without any folder element still has to be valid against the schema.
    EXPECT_EQ(XmlDocumentsTest::SchemaErrors(output + QStringLiteral("/index.xml")), QString());
    EXPECT_EQ(messages.Count(), 0) << Shown();
}

// Folders ticked that hold no recipe to publish: the last pane says there
// was nothing to publish, not that publishing finished.
TEST_F(PublishXMLDocumentsWizardTest, TickedFoldersWithoutARecipeSayThereWasNothingToPublish)
{
    QString name;
    int32_t spices = -1;
    // The new folder's ID comes back through the second argument. It starts at -1, so the
    // assertion below notices if none was given.
    db->FolderAddNew(name, spices, QStringLiteral("Spices"), true);
    ASSERT_GT(spices, 0);
    ASSERT_NO_FATAL_FAILURE(ReadyToPublish({QStringLiteral("Spices")}, output));
    Next();
    EXPECT_EQ(Pane(), 8);
    EXPECT_EQ(page->FinishedText()->text(), LabellingDialogs::NoRecipeToPublish());
    EXPECT_TRUE(page->FinishedText()->text().startsWith(
        QStringLiteral("Nothing to publish: the ticked folders hold no recipe.")));
    // The folder is still handed to the documentor. That it holds no recipe shows only in the
    // result, where no document file is written.
    EXPECT_EQ(log.folders, (QList<int32_t>{spices}));
    EXPECT_EQ(QDir(output).entryList({QStringLiteral("document-*.xml")}, QDir::Files), QStringList());
    Screenshot("PublishXMLDocumentsWizard-nothing-to-publish");
    EXPECT_EQ(messages.Count(), 0) << Shown();
}

TEST_F(PublishXMLDocumentsWizardTest, AFinishedRunPublishesTheTickedFoldersAndStoresItsTwoSettings)
{
    ASSERT_NO_FATAL_FAILURE(ReadyToPublish({QStringLiteral("Bakery"), QStringLiteral("Drinks")}, output));
    // The documentor's progress is the bar's value, of 100.
    int32_t value = -1;
    // Both numbers start at -1, a value the bar should not show, so the checks after the run also
    // fail if the hook was never called.
    int32_t maximum = -1;
    QString status;
    log.onRun = [&](XmlDocumentor& documentor) {
        Q_EMIT documentor.ProgressPercent(40);
        // The values are copied here and compared after the run, because by then the page has
        // moved on to its last pane and its own progress.
        value = page->Progress()->value();
        maximum = page->Progress()->Max();
        status = page->Msg()->text();
    };
    Next();
    EXPECT_EQ(value, 40);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(status, QStringLiteral("Publishing..."));
    // The expected number is counted from the files in the output folder, so the text has to agree
    // with what was really written.
    EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Published %1 documents as XML into %2.")
                                                .arg(QDir(output).entryList({QStringLiteral("document-*.xml")}, QDir::Files).size())
                                                .arg(output))
        << "what was published, and where";
    EXPECT_EQ(log.folders, (QList<int32_t>{kBakery, kDrinks}));
    EXPECT_TRUE(db->FolderIsPublishedForLabels(kBakery));
    // Dairy carries the label flag in the test database, so this shows that the run also takes the
    // flag away from folders that are not ticked. Milk (102) is therefore missing from the rows
    // below.
    EXPECT_FALSE(db->FolderIsPublishedForLabels(kDairy));
    // Drinks is now marked for labels too: Cola is published with them.
    EXPECT_EQ(LabelRows(), (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("103")}));
    EXPECT_EQ(page->documentor()->PublisherFolder(), programFolder + QStringLiteral("/XMLPublisher"));
    EXPECT_EQ(page->documentor()->OutputFolder(), output);
    EXPECT_EQ(page->documentor()->DatabasePath(), db->databasepath());
    EXPECT_TRUE(QFileInfo(output + QStringLiteral("/document-100.xml")).isFile());
    EXPECT_EQ(db->GetUserSetting(QStringLiteral("XMLPublisherWizard"), QStringLiteral("LabelPublishingDestPath"),
                                 QStringLiteral("<none>")),
              QString());
    EXPECT_EQ(db->GetUserSetting(QStringLiteral("XMLPublisherWizard"), QStringLiteral("LabelPublishingFolderPath"),
                                 QString()),
              output);
    EXPECT_EQ(messages.Count(), 0) << Shown();
}

// Each message ends the run on the last pane, which says that nothing was
// published.
struct RunMessageCase {
    // Also becomes the name of the test, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char* name;
    // Sets the scene; returns the text expected.
    std::function<QString(PublishXMLDocumentsWizardTest&, QString& outputFolder)> scene;
    // Together with the next field this tells how far the run got. Output path and missing
    // documentor are found before the tables are refilled, the documentor's folder after that, and
    // a missing schema only by the documentor itself.
    bool documentorRuns;
    // True when the label tables were refilled before the run ended: the rows are then 100 and 101
    // of Bakery instead of the earlier record's 1.
    bool tablesRefreshed;
};

class PublishXMLDocumentsRunMessageTest : public PublishXMLDocumentsWizardTest,
                                          public ::testing::WithParamInterface<RunMessageCase> {
public:
    // The scenes are lambdas outside the class and cannot reach the fixture's protected members,
    // so these three public methods pass them on.
    const QString& Output() const { return output; }
    const QString& ProgramFolder() const { return programFolder; }
    void Kv(const char* contents) { ReadKvIni(contents); }
};

TEST_P(PublishXMLDocumentsRunMessageTest, EndsTheRunSayingWhyAndPublishesNothing)
{
    const RunMessageCase& c = GetParam();
    StoreEarlierRecord();
    QString outputFolder = output;
    // The scene is set before the page is opened. It may change outputFolder, which is then the
    // path typed into the page and the one checked for an index.
    const QString expected = c.scene(*this, outputFolder);
    ASSERT_NO_FATAL_FAILURE(ReadyToPublish({QStringLiteral("Bakery")}, outputFolder));
    Next();
    EXPECT_EQ(Pane(), 8);
    EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("XML documents were not published."));
    ASSERT_EQ(messages.Count(), 1) << Shown();
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), expected);
    EXPECT_EQ(log.runs, c.documentorRuns ? 1 : 0);
    EXPECT_EQ(LabelRows(), c.tablesRefreshed ? (QStringList{QStringLiteral("100"), QStringLiteral("101")})
                                             : QStringList{QStringLiteral("1")});
    EXPECT_TRUE(db->FolderIsPublishedForLabels(kBakery)) << "the flags are stored first";
    EXPECT_FALSE(QFileInfo(outputFolder + QStringLiteral("/index.xml")).exists());
    // Getting the default back means the setting was not written: the path is recorded only by a
    // run that finishes.
    EXPECT_EQ(db->GetUserSetting(QStringLiteral("XMLPublisherWizard"), QStringLiteral("LabelPublishingFolderPath"),
                                 QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PublishXMLDocumentsRunMessageTest,
    ::testing::Values(
        RunMessageCase{"aFileAtTheOutputPath",
                       [](PublishXMLDocumentsWizardTest&, QString& folder) {
                           QFile file(folder);
                           // Opening for writing creates the empty file, and the QFile closes it
                           // when the scene returns.
                           file.open(QIODevice::WriteOnly);
                           return QStringLiteral("A file with this name already exists: ") + folder + QLatin1Char('.');
                       },
                       false, false},
        RunMessageCase{"aMissingParentOfTheOutputFolder",
                       [](PublishXMLDocumentsWizardTest&, QString& folder) {
                           // The run makes the last folder of the path but not its parents. Here
                           // neither "web" nor "missing" exists, so the path is refused.
                           folder += QStringLiteral("/missing/web");
                           return QStringLiteral("No such file or directory: ") + folder + QLatin1Char('.');
                       },
                       false, false},
        RunMessageCase{"aKvIniNamingAMissingFolder",
                       [](PublishXMLDocumentsWizardTest& test, QString&) {
                           // The cast holds because these scenes are called only from the
                           // parameterized test above, which passes itself.
                           auto& t = static_cast<PublishXMLDocumentsRunMessageTest&>(test);
                           t.Kv("XmlPublisher=True\r\nXmlPublisherPath=/nowhere/XMLPublisher\r\n");
                           return QStringLiteral("Folder /nowhere/XMLPublisher does not exist.");
                       },
                       false, true},
        RunMessageCase{"aDocumentorThatFails",
                       [](PublishXMLDocumentsWizardTest& test, QString&) {
                           auto& t = static_cast<PublishXMLDocumentsRunMessageTest&>(test);
                           // Removes the copy made by SetUp. The documentor is started and finds
                           // the gap itself, so a run is counted and its error text is put behind
                           // "Error running Documentor: ".
                           QFile::remove(t.ProgramFolder() + QStringLiteral("/XMLPublisher/kalorvane-documents.xsd"));
                           return QStringLiteral("Error running Documentor: The XML Schema of the documents is missing: ") +
                                  t.ProgramFolder() + QStringLiteral("/XMLPublisher/kalorvane-documents.xsd.");
                       },
                       true, true},
        RunMessageCase{"noDocumentor",
                       [](PublishXMLDocumentsWizardTest&, QString&) {
                           // Takes back the opener that SetUp installed, so the page has nothing
                           // to create a documentor from.
                           DBCCToolOpeners::XmlDocumentorOpener::Set({});
                           return QStringLiteral("Unable to publish data: The XML documentor component "
                                                 "(Tarvo_Kalorvane_Interop) is not installed with this version of "
                                                 "Kalorvane.");
                       },
                       false, false}),
    [](const ::testing::TestParamInfo<RunMessageCase>& info) { return info.param.name; });

TEST_F(PublishXMLDocumentsWizardTest, TheDocumentorsFolderIsTheProgramFoldersXMLPublisherUnlessKvIniNamesOne)
{
    const QString shipped = programFolder + QStringLiteral("/XMLPublisher");
    EXPECT_EQ(PublishXMLDocumentsWizard::DocumentorFolder(), shipped) << "without kv.ini";
    ReadKvIni("XmlPublisher=True\r\nXmlPublisherPath=\r\n");
    EXPECT_EQ(PublishXMLDocumentsWizard::DocumentorFolder(), shipped) << "with an empty XmlPublisherPath";
    ReadKvIni("XmlPublisher=True\r\nXmlPublisherPath=/srv/xml\r\n");
    // The path is returned as written, and nothing here creates that folder. Whether it exists is
    // a question for the run, as the case aKvIniNamingAMissingFolder shows.
    EXPECT_EQ(PublishXMLDocumentsWizard::DocumentorFolder(), QStringLiteral("/srv/xml"));
}

TEST_F(PublishXMLDocumentsWizardTest, StopWhileTheLabelTablesAreRefilledEndsTheRunAndKeepsTheirRecord)
{
    StoreEarlierRecord();
    TestSupport::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(ReadyToPublish({QStringLiteral("Bakery")}, output));
    bool stopped = false;
    // Stop is pressed as the open database is being updated; the refill of
    // its label tables notices it before its first document.
    StopWhenStatusReads(QStringLiteral("Updating current database..."), clock, stopped);
    Next();
    // Makes sure the stop was really pressed; the checks below mean something only then.
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(LabelRows(), QStringList{QStringLiteral("1")});
    // The label tables are refilled before the documentor starts, so a stop during the refill must
    // keep it from running at all.
    EXPECT_EQ(log.runs, 0);
}

// ---- The open database's food names ------------------------------------------------

struct FoodNameCase {
    const char* name;
    // With a null source this is the ID of a document in the open database, otherwise the ID of a
    // food in that source.
    QVariant foodId;
    QVariant sourceId;
    QVariant stored;
    // A null value here expects the stored name to be null still.
    QVariant expected;
};

class DocFoodNamesTest : public PublishXMLDocumentsWizardTest, public ::testing::WithParamInterface<FoodNameCase> {
protected:
    void SetUp() override
    {
        PublishXMLDocumentsWizardTest::SetUp();
        DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(QFileInfo(path).path()));
        // Lets the server take up the temporary folder before the source file is written into it.
        Server::Instance().Refresh();
        Server::Instance().DataSources().Setdbfolder(QFileInfo(path).path());
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(kSource);
        drv.SetRevision(1);
        // Room for a single food: index 0, stored below with ID 7.
        drv.Alloc(1);
        KvsTestFiles::PutFood(drv, 0, QStringLiteral("Butter, salted"), 7);
        ASSERT_TRUE(drv.WriteFile(QFileInfo(path).path() + QStringLiteral("/source40.kvs")));
        // The file was written after the first refresh, so the server learns of source 40 only
        // through this one.
        Server::Instance().DataSources().Refresh();
        ASSERT_EQ(Server::Instance().DSRevision(kSource), 1);
    }
    void TearDown() override
    {
        // The folders are reset before the refresh, so that the server does not read the temporary
        // folder again and keep source 40 for later tests.
        DataSources::SetFolders(nullptr);
        Server::Instance().Refresh();
        PublishXMLDocumentsWizardTest::TearDown();
    }
    static constexpr int32_t kSource = 40;
};

TEST_P(DocFoodNamesTest, AFoodRowTakesTheCurrentNameOfItsFoodWhereThereIsOne)
{
    const FoodNameCase& c = GetParam();
    // This becomes the pie's only food row, which is why the check below expects a list of exactly
    // one name.
    Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName) VALUES (?, 1, ?, ?, ?)"),
            {kPie, c.foodId, c.sourceId, c.stored});
    ASSERT_NO_FATAL_FAILURE(Open());
    page->UpdateDocFoodNames(page->Progress());
    const QStringList names =
        Column(*db->DB(), QStringLiteral("SELECT * FROM DocFoods WHERE Id=101"), QStringLiteral("FoodName"));
    EXPECT_EQ(names, QStringList{c.expected.isNull() ? QStringLiteral("NULL") : c.expected.toString()});
}

// Traced for food 7 of source 40, now "Butter, salted": "Butter" is replaced, "BUTTER, SALTED"
// stays because case is ignored, and a null name stays null. Food 8 and source 41 are unknown, so
// the stored name stands, as it does for the missing document 999.
INSTANTIATE_TEST_SUITE_P(
    Rows, DocFoodNamesTest,
    ::testing::Values(
        FoodNameCase{"aDocumentOfTheDatabase", kScone, QVariant(), QStringLiteral("Scone"), QStringLiteral("Cheese scone")},
        FoodNameCase{"noSuchDocument", 999, QVariant(), QStringLiteral("Old name"), QStringLiteral("Old name")},
        FoodNameCase{"aFoodOfTheLoadedSource", 7, 40, QStringLiteral("Butter"), QStringLiteral("Butter, salted")},
        FoodNameCase{"differsInCaseOnly", 7, 40, QStringLiteral("BUTTER, SALTED"), QStringLiteral("BUTTER, SALTED")},
        FoodNameCase{"aNullName", 7, 40, QVariant(), QVariant()},
        FoodNameCase{"aFoodTheSourceDoesNotKnow", 8, 40, QStringLiteral("Margarine"), QStringLiteral("Margarine")},
        FoodNameCase{"aSourceThatIsNotLoaded", 7, 41, QStringLiteral("Lard"), QStringLiteral("Lard")}),
    [](const ::testing::TestParamInfo<FoodNameCase>& info) { return info.param.name; });

// ---- The open database's label tables ----------------------------------------------

TEST_F(PublishXMLDocumentsWizardTest, WithNoDocumentSelectedTheThreeLabelTablesAreEmptied)
{
    StoreEarlierRecord();
    // Added by hand because SetUp does not create it: where the table exists, it has to be emptied
    // with the other two.
    Execute(QStringLiteral("CREATE TABLE kv_labelnutrients2 (DocID LONG)"));
    Execute(QStringLiteral("INSERT INTO kv_labelnutrients2 (DocID) VALUES (1)"));
    // Without a flagged folder no document is selected, and the fill still counts as completed.
    Execute(QStringLiteral("UPDATE Folders SET IsPublishedForLabels=False"));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(page->FillLabelTables(db->DB().get(), nullptr, page->Progress()), LabellingRun::Outcome::Completed);
    for (const char* table : {"kv_labels", "kv_labelnutrients", "kv_labelnutrients2"})
        EXPECT_TRUE(Column(*db->DB(), QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table),
                           QStringLiteral("DocID"))
                        .isEmpty())
            << table;
    // The bar has to end full even though there was no document to step through.
    EXPECT_EQ(page->Progress()->value(), page->Progress()->Max());
}

TEST_F(PublishXMLDocumentsWizardTest, TheLabelRowsLeaveTheColumnsThisPublisherDoesNotFill)
{
    ASSERT_FALSE(db->DB()->TableDefs().Exists(QStringLiteral("kv_labelnutrients2")));
    // Milk made of the scone: known values its panel rows do not keep.
    ASSERT_NO_FATAL_FAILURE(GiveMilkKnownValues());
    // Milk gets values for these columns, so a NULL in the published row shows that the publisher
    // leaves the column out and not that there was nothing to copy.
    Execute(QStringLiteral("UPDATE Documents SET IsShowPer100mlInNIP=True, SourceId3='R3', CountryOfOrigin='AU', "
                           "NetWeight=250 WHERE ID=?"),
            QVariantList{kMilk});
    // Drinks is published, but not for labels.
    Execute(QStringLiteral("UPDATE Folders SET IsPublished=True WHERE ID=?"), QVariantList{kDrinks});
    ASSERT_NO_FATAL_FAILURE(Open());
    QListWidget list;
    EXPECT_EQ(page->FillLabelTables(db->DB().get(), &list, page->Progress()), LabellingRun::Outcome::Completed);
    EXPECT_EQ(LabelRows(), (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    ASSERT_EQ(list.count(), 3);
    // The list follows the document names: the pie (101) comes before the scone (100), while
    // LabelRows sorts by ID.
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Apple pie:"));
    MyDatabase& d = *db->DB();
    const QString milk = QStringLiteral("SELECT * FROM kv_labels WHERE DocID=102");
    for (const char* column : {"DatePublished", "RefID3", "RefID4", "CountryOfOrigin", "CountryOfOriginStatement",
                               "ShelfLifeWords", "NetWeight", "NetWeightStatement"})
        EXPECT_EQ(Column(d, milk, QString::fromLatin1(column)), QStringList{QStringLiteral("NULL")}) << column;
    EXPECT_EQ(Column(d, milk, QStringLiteral("Folder")), QStringList{QStringLiteral("Dairy")});
    const QString panel = QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=102 ORDER BY SeqNo");
    // Also fixes the number of panel rows at three. Milk shows its values per 100 ml, so the
    // column per 100 g stays NULL and the other is filled.
    EXPECT_EQ(Column(d, panel, QStringLiteral("Per100g")), QStringList(3, QStringLiteral("NULL")));
    EXPECT_NE(Column(d, panel, QStringLiteral("Per100ml")).value(0), QStringLiteral("NULL"));
    for (const char* column : {"RefID3", "PerServeValue", "Per100gValue", "Per100mlValue", "DailyIntakePercentValue"})
        EXPECT_EQ(Column(d, panel, QString::fromLatin1(column)), QStringList(3, QStringLiteral("NULL"))) << column;
}

TEST_F(PublishXMLDocumentsWizardTest, AStopAfterTwoOfFiveDocumentsLeavesTheTablesAsTheyWere)
{
    auto product = [&](int32_t id, const char* name) {
        Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                               "VALUES (?, ?, ?, 1, 1, 1)"),
                {id, QString::fromLatin1(name), kBakery});
    };
    // Five documents are now selected: these two, the pie and the scone in Bakery, and Milk in
    // Dairy.
    product(107, "Date loaf");
    product(108, "Egg tart");
    StoreEarlierRecord();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The test calls the fill directly instead of going through the wizard's run, so it has to set
    // the state in which Cancel acts as a stop.
    page->SetCurrentState(Wizard::WorkingStoppable);
    SteppingBar bar;
    int steps = 0;
    bar.onStep = [&] {
        // Compares for equality, so the button is clicked once only, after the second document.
        if (++steps == 2)
            QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton);
    };
    EXPECT_EQ(page->FillLabelTables(db->DB().get(), nullptr, &bar), LabellingRun::Outcome::Stopped);
    // The stop is noticed before a third document is stepped past.
    EXPECT_EQ(steps, 2);
    // The rows of the two documents already handled must not remain, and the emptying of the
    // tables must be taken back too.
    EXPECT_EQ(LabelRows(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("NutrientName")),
              QStringList{QStringLiteral("Earlier")});
}

TEST_F(PublishXMLDocumentsWizardTest, FillingFromThePublishedFoldersIsAFatalReportBeforeAnythingIsRead)
{
    StoreEarlierRecord();
    ASSERT_NO_FATAL_FAILURE(Open());
    // In the tests the end of the process that follows a fatal report arrives as this exception,
    // so the state left behind can be checked.
    EXPECT_THROW(page->FillLabelTablesFromPublishedFolders(*db->DB()), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("F-PLI7364763476"))) << WER::Signature().toStdString();
    // The earlier record still stands, so the report comes before the tables are emptied.
    EXPECT_EQ(LabelRows(), QStringList{QStringLiteral("1")});
}

}  // namespace
}  // namespace LabelPublishingTest
