// The database utilities window: its step list by the kind of study
// database, and Run as the user drives it: the entries that run nothing,
// the all-steps questions, the backup before a step that writes, a step run
// with Enter, and a step that fails half way.

#include "fooddescriptions/StudyDatabaseFixture.h"

#include "core/GlobalX.h"
#include "postprocessing/DBUtilsFrm.h"
#include "support/FakeClock.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <tuple>

namespace {


const QString kHyphens = QString(55, QLatin1Char('-'));

class DBUtilsFrmTest : public StudyTest::StudyDatabaseTest {
protected:
    void SetUp() override
    {
        StudyTest::StudyDatabaseTest::SetUp();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    void TearDown() override
    {
        delete window.data();
        StudyTest::StudyDatabaseTest::TearDown();
    }
    void OpenWindow(const QString& fileName, const std::function<void(MyDatabase&)>& fill = {}, bool readOnly = false)
    {
        path = MakeDatabase(fileName, fill);
        if (readOnly) {
            db = std::make_shared<DBClass>();
            ASSERT_TRUE(db->OpenDB2(path, true));
        } else {
            ASSERT_NO_FATAL_FAILURE(Open(path));
        }
        window = new DBUtilsFrm(&owner);
        window->Init(db);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < window->List()->count(); ++i)
            entries << window->List()->item(i)->text() + QLatin1Char(',') +
                           window->List()->item(i)->data(Qt::UserRole).toString();
        return entries;
    }
    void Select(int row)
    {
        QListWidget* list = window->List();
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
    }
    void Run() { QTest::mouseClick(window->UtilCmd(), Qt::LeftButton); }
    QByteArray FileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A Vollarn study with one recall and the interview list step 1 reads.
    void OpenVollarnStudy(bool readOnly = false)
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(
            QStringLiteral("Vollarn recalls.kvb"),
            [](MyDatabase& d) { StudyTest::AddRecall(d, {300, "77:5d2", 5, 2, "77", "5d2", {}, StudyTest::At(2009, 1, 1)}); },
            readOnly));
        const QString listPath = QFileInfo(path).absolutePath() + QStringLiteral("/vollarninterviews.mdb");
        DAODBEngine::CreateDatabase(listPath);
        auto list = DAODBEngine::OpenDatabase(listPath);
        list->Execute(QStringLiteral("CREATE TABLE Users (UserName TEXT(50), IsInterviewer BIT)"));
        list->Execute(QStringLiteral("CREATE TABLE Interviews (HHID LONG, DOB DATETIME, w1 DATETIME, w2 DATETIME, "
                                     "w3 DATETIME, w1found BIT, w2found BIT, w3found BIT)"));
        list->CloseDB();
    }
    QStringList Backups() const
    {
        return QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("* Backup *")}, QDir::Files);
    }

    QWidget owner;
    QPointer<DBUtilsFrm> window;
    QString path;
};

QStringList PastrelEntries()
{
    return {QStringLiteral("Import new approved Pastrel24 interviews rollup,210"),
            QStringLiteral("apply new ausnut mappings,441"),
            QStringLiteral("Update DK/Other foods rollup (step 3),220"),
            kHyphens + QStringLiteral(",-1"),
            QStringLiteral("Append DK quantities as common measures,31"),
            QStringLiteral("Generate 'DK' food weightings,30"),
            QStringLiteral("Generate 'Other' food weightings,33"),
            QStringLiteral("Generate DK quantity weights,32"),
            QStringLiteral("- ImportExportCmd,9")};
}

QStringList VollarnEntries()
{
    return {QStringLiteral("Step --: Process VollarnInterviews Rollup (all steps),300"),
            QStringLiteral("Step 1: Fix Vollarn Anomalies in VollarnInterviews Rollup (step 1),101"),
            QStringLiteral("Step 2: Generate Vollarn 'foods' in VollarnFoods rollup (step 2),110"),
            kHyphens + QStringLiteral(",-1"),
            QStringLiteral("Step 3: Update DK/Other foods rollup (step 3),120"),
            QStringLiteral("fix up missing VCF due to invalid volume,219"),
            QStringLiteral("Step 2a: Update FoodNames with QL and Brand,12"),
            QStringLiteral("Step 2b: Convert interview food descriptions to local foods,15"),
            QStringLiteral("Step 2b1: Append Vollarn Nutrient Mappings To DocFoods From Revised Mappings Database,300"),
            QStringLiteral("Step 2c: Patch measures for FDD foods,26"),
            QStringLiteral("Step 2d: Create measures for FDD foods,22"),
            QStringLiteral("Step 2e: Move FDDFoods to specifiedFolder,24"),
            QStringLiteral("Step 2f: Append DK quantities as common measures,31"),
            QStringLiteral("Step 3a: Generate 'DK' food weightings,30"),
            QStringLiteral("Step 3b: Generate 'Other' food weightings,33"),
            QStringLiteral("Step 3a: Generate DK quantity weights,32"),
            QStringLiteral("Step 4a: Convert CmCubed measures to VCFs,21"),
            QStringLiteral("Step 4b: AppendDocMeasuresEditableToMeasures,55"),
            QStringLiteral("Step 5a: Map Vollarn FoodsTo VollarnBaseFoods,41"),
            QStringLiteral("Step 5b: Import Vollarn mappings VCFs and CMs,40"),
            QStringLiteral("Step 6: Convert 'R1' inline recipes to standard recipes,4"),
            QStringLiteral("- ImportExportCmd,9")};
}

TEST_F(DBUtilsFrmTest, TheStepListFollowsTheKindOfStudyDatabase)
{
    struct Case {
        const char* file;
        bool extended;
        QStringList entries;
    };
    const Case cases[] = {
        {"Survey.kvb", true, {QStringLiteral("- ImportExportCmd,9")}},
        {"vollarn recalls.kvb", false, {QStringLiteral("- ImportExportCmd,9")}},
        {"pastrel24-test.kvb", true, PastrelEntries()},
        {"Carrow 2.kvb", true, PastrelEntries()},
        {"Vollarn recalls.kvb", true, VollarnEntries()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SwitchSet switches;
        switches.extendedFeatures = c.extended;
        SwitchFlags::Set(switches);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(QString::fromUtf8(c.file)));
        EXPECT_EQ(Entries(), c.entries);
        window->Init(db);
        EXPECT_EQ(Entries(), c.entries) << "Init again lists each entry once";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Database Utilities"));
        EXPECT_FALSE(window->isModal());
        EXPECT_FALSE(window->ProgressBar()->isVisible());
        EXPECT_EQ(window->StudyHint()->isVisible(), c.entries.size() == 1) << "how the study steps are reached";
        if (c.entries.size() == 1)
            TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm-plain"));
        else if (c.entries.size() > 10)
            TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm-Vollarn"));
        delete window.data();
        db->CloseDB();
        db.reset();
    }
}

TEST_F(DBUtilsFrmTest, TheSeparatorAndTheOtherWeightingsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(QStringLiteral("pastrel24-test.kvb")));
    const QByteArray before = FileBytes();
    Run();
    EXPECT_FALSE(QFile::exists(PostInterviewProcessingTasks::LogPath(path))) << "no entry selected: nothing runs";
    bool progressShown = false;
    for (int row : {3, 6}) {
        Select(row);
        Run();
        progressShown = progressShown || window->ProgressBar()->isVisible();
    }
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_TRUE(QFile::exists(PostInterviewProcessingTasks::LogPath(path))) << "each Run starts its log";
}

TEST_F(DBUtilsFrmTest, TheSummarySaysWhatEachStepChangedAndAStepWithNothingToDoMakesNoBackup)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(QStringLiteral("pastrel24-summary.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (500, 'bread', 1, 1)"));
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (501, 'cake', 1, 1)"));
        // Three rows of DK quantities of two foods: one DK measure each.
        for (const auto& [seqNo, food, qty] : {std::tuple{0, 500, "DK"}, {1, 500, "DK"}, {2, 501, "DK"}, {3, 501, "1 slice"}})
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100, ?, 'x', ?, ?)"),
                      {seqNo, QString::fromLatin1(qty), food});
    }));
    const QString entry = QStringLiteral("Append DK quantities as common measures");
    const QString line = QStringLiteral("AppendDKQuantitiesAsCommonMeasures: ");
    messages.Answer(GlobalX::MsgResult::Yes);
    Select(4);
    ASSERT_EQ(window->List()->currentItem()->text(), entry);
    Run();
    ASSERT_EQ(messages.Count(), 1) << "the backup question";
    const QString changes = QStringLiteral("2 rows in 2 documents (DocMeasures: 2 added)");
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(changes))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures WHERE Measure='DK'")), 2);
    EXPECT_EQ(Backups().size(), 1);
    const QString run = QStringLiteral("Run of \"") + entry + QStringLiteral("\" on ") + path + QLatin1Char(':');
    EXPECT_EQ(window->SummaryBox()->toPlainText(), run + QLatin1Char('\n') + line + changes);
    TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm-summary"));

    // Again: the measures are there, nothing is asked and nothing backed up.
    const QByteArray before = FileBytes();
    Run();
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(Backups().size(), 1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(window->SummaryBox()->toPlainText(), run + QLatin1Char('\n') + line + QStringLiteral("nothing to do"));
    QFile log(PostInterviewProcessingTasks::LogPath(path));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Run: ") + line + QStringLiteral("nothing to do")));
}

TEST_F(DBUtilsFrmTest, AnsweringNoToTheFourQuestionsOfAllStepsRunsNoStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(QStringLiteral("Vollarn recalls.kvb")));
    const QByteArray before = FileBytes();
    for (int i = 0; i < 4; ++i)
        messages.Answer(GlobalX::MsgResult::No);
    Select(0);
    Run();
    QStringList asked;
    for (const auto& shown : messages.Messages())
        asked << TestSupport::Unwrapped(shown.text);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("step2: update food names with ql/brand."),
                                  QStringLiteral("step2b: update food names with ql/brand."),
                                  QStringLiteral("integrate latest cm and vcf data."),
                                  QStringLiteral("set folders and map to 0 for supps & meds.")}));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(DBUtilsFrmTest, EnterRunsTheFixesOfStepOneAfterTheBackupQuestion)
{
    ASSERT_NO_FATAL_FAILURE(OpenVollarnStudy());
    messages.Answer(GlobalX::MsgResult::Yes);
    Select(1);
    QTest::keyClick(window->List(), Qt::Key_Return);
    ASSERT_EQ(messages.Count(), 1) << "one question, and no step says more";
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(path)) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral(" Backup "))) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    // The day code goes, the key reads right, and the recall is numbered.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Documents WHERE ID=300")), QStringLiteral("77:5:1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT SourceID2 FROM Documents WHERE ID=300")), QStringLiteral("5"));
    ASSERT_EQ(Backups().size(), 1);
    EXPECT_EQ(QFileInfo(window->LastBackupPath()).absolutePath(), QFileInfo(path).absolutePath());
    auto backup = DAODBEngine::OpenDatabase(window->LastBackupPath(), false, true);
    const auto rs = backup->OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE ID=300"));
    EXPECT_EQ(rs->FValueStr(QStringLiteral("Name")), QStringLiteral("77:5d2"));
    rs->CloseRS();
    backup->CloseDB();
}

// Answers as the scripted service does, and the clock moves on while the
// question is open, as a user's reading takes time.
class SlowReader : public ScriptedMessages {
public:
    explicit SlowReader(TestSupport::FakeClock& clock) : m_clock(clock) {}
    int Show(const MessageRequest& request) override
    {
        m_clock.timeOfDay = m_clock.timeOfDay.addSecs(7);
        return ScriptedMessages::Show(request);
    }

private:
    TestSupport::FakeClock& m_clock;
};

TEST_F(DBUtilsFrmTest, TheBackupMadeHasTheNameTheQuestionShowed)
{
    TestSupport::FakeClock clock;
    clock.today = QDate(2026, 12, 28);
    clock.timeOfDay = QTime(12, 4, 16);
    SlowReader reader(clock);
    ASSERT_NO_FATAL_FAILURE(OpenVollarnStudy());
    reader.Answer(GlobalX::MsgResult::Yes);
    Select(1);
    Run();
    ASSERT_EQ(reader.Count(), 1);
    const QString asked = TestSupport::Unwrapped(reader.Last().text);
    EXPECT_EQ(Backups(), QStringList{QStringLiteral("Vollarn recalls Backup 20261228_120416.kvb")});
    EXPECT_TRUE(asked.contains(QStringLiteral("Vollarn recalls Backup 20261228_120416.kvb"))) << asked.toStdString();
    // The question and the backup's path are paragraphs of their own.
    EXPECT_TRUE(reader.Last().mainInstruction.endsWith(QStringLiteral("Go on?")))
        << reader.Last().mainInstruction.toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(reader.Last().explanation)
                    .startsWith(QStringLiteral("A backup of the database as it was is made first:")))
        << reader.Last().explanation.toStdString();
}

TEST_F(DBUtilsFrmTest, AStepWhoseReferenceDatabaseIsMissingMakesNoBackup)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(QStringLiteral("pastrel24-e.kvb")));
    const QByteArray before = FileBytes();
    Select(1);
    ASSERT_EQ(window->List()->currentItem()->text(), QStringLiteral("apply new ausnut mappings"));
    Run();
    ASSERT_EQ(messages.Count(), 1) << "no question: nothing will be written";
    const QString told = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(told.contains(QStringLiteral("delvana2009.mdb is missing: nothing was changed"))) << told.toStdString();
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(FileBytes(), before);
}

// Step 1 reads the study's interviews list beside the database: without it
// the step is told, by the file's path, before any question, and the run
// goes on with the parts that need no list (it once asked for a backup and
// then failed on the missing file).
TEST_F(DBUtilsFrmTest, StepOnesInterviewsListIsCheckedBeforeAnyQuestion)
{
    ASSERT_NO_FATAL_FAILURE(OpenVollarnStudy());
    const QString list = QFileInfo(path).absolutePath() + QStringLiteral("/vollarninterviews.mdb");
    ASSERT_TRUE(QFile::remove(list));
    messages.Answer(GlobalX::MsgResult::Yes);
    Select(1);
    ASSERT_TRUE(window->List()->currentItem()->text().startsWith(QStringLiteral("Step 1:")));
    Run();
    ASSERT_GE(messages.Count(), 1);
    const auto& shown = messages.Messages();
    const QString first = TestSupport::Unwrapped(shown.front().mainInstruction + shown.front().text);
    EXPECT_TRUE(first.contains(QStringLiteral("The interviews list ") + list +
                               QStringLiteral(" is missing: nothing was changed.")))
        << first.toStdString();
    for (const auto& message : shown)
        EXPECT_FALSE(TestSupport::Unwrapped(message.mainInstruction + message.text).contains(QStringLiteral("failed")))
            << message.text.toStdString();
}

TEST_F(DBUtilsFrmTest, AReadOnlyDatabaseIsToldByNameBeforeAnyBackupOrStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenVollarnStudy(true));
    const QByteArray before = FileBytes();
    Select(1);
    Run();
    ASSERT_EQ(messages.Count(), 1) << "told at once, asked nothing";
    const QString told = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(told.contains(path + QStringLiteral(" is read-only"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("no backup was made"))) << told.toStdString();
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(DBUtilsFrmTest, AStepThatIsNotBuiltYetSaysSoAndAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(QStringLiteral("Vollarn recalls.kvb")));
    // Every step of the lists is built: one is taken away for the test.
    DBUtilsFrm::RegisterOperation(QStringLiteral("UpdateUnknownVCFs"), {});
    Select(5);
    Run();
    DBUtilsFrm::RegisterOperation(QStringLiteral("UpdateUnknownVCFs"), [](DBUtilsFrm::StepContext& c, const DBUtilsFrm::Step&) {
        c.tasks.UpdateUnknownVCFs();
    });
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("\"fix up missing VCF due to invalid volume\" "
                                                   "(UpdateUnknownVCFs) is not available yet."));
    EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(DBUtilsFrmTest, AStepThatFailsIsRolledBackWholeAsksNothingAndTheWindowGoesOn)
{
    const QString name = QStringLiteral("pastrel24-run.kvb");
    path = MakeDatabase(name, [](MyDatabase& d) {
        d.Execute(QStringLiteral("CREATE UNIQUE INDEX FoodRow ON DocFoods (Id, SeqNo)"));
    });
    MakeDatabase(QStringLiteral("pastrel24All.KVB"), [](MyDatabase& d) {
        d.Execute(QStringLiteral("UPDATE Documents SET DocGUID='template' & ID"));
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (50, 'Approved')"));
        d.BeginTrans();
        for (int i = 0; i < 230; ++i)
            StudyTest::AddRecall(d, {5000 + i, QStringLiteral("%1:1").arg(i), 50, 2, {}, {}, {}, {}, {}, QStringLiteral("g%1").arg(i)});
        // The 230th interview's two rows collide in the open database's index.
        for (int i = 0; i < 2; ++i)
            d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (5229, 1, 'Toast')"));
        d.CommitTrans();
    }, QFileInfo(path).absolutePath());
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const QByteArray before = FileBytes();
    window = new DBUtilsFrm(&owner);
    window->Init(db);
    window->show();
    // A step of a later part stands in: the import, which commits every 200.
    bool progressShown = false;
    DBUtilsFrm::RegisterOperation(QStringLiteral("GenerateDKAndOtherFoodWeightings"),
                                  [&progressShown](DBUtilsFrm::StepContext& c, const DBUtilsFrm::Step&) {
                                      progressShown = c.progress.isVisible();
                                      c.tasks.ImportNewApprovedInterviews();
                                  });
    messages.Answer(GlobalX::MsgResult::Yes);
    Select(2);
    Run();
    DBUtilsFrm::RegisterOperation(QStringLiteral("GenerateDKAndOtherFoodWeightings"),
                                  [](DBUtilsFrm::StepContext& c, const DBUtilsFrm::Step&) {
                                      c.tasks.GenerateDKAndOtherFoodWeightings();
                                  });

    // The step runs in a transaction of its own: its commits every 200
    // interviews are kept only with the step, which failed.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE DocGUID LIKE 'g*'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE FoodName='Toast'")), 0);
    ASSERT_EQ(messages.Count(), 1) << "no backup question before a step that kept nothing, and one message";
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral(
        "The step \"GenerateDKAndOtherFoodWeightings\" of \"Update DK/Other foods rollup (step 3)\" failed: ")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_TRUE(progressShown) << "shown while the step ran";
    EXPECT_FALSE(window->ProgressBar()->isVisible());
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    EXPECT_TRUE(window->LastBackupPath().isEmpty());
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_TRUE(window->SummaryBox()->toPlainText().contains(
        QStringLiteral("GenerateDKAndOtherFoodWeightings: failed, nothing of it was kept.")))
        << window->SummaryBox()->toPlainText().toStdString();
    EXPECT_EQ(FileBytes(), before) << "the file as it was";

    // The window goes on.
    messages.Clear();
    Select(3);
    Run();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
}

}  // namespace
