// The post-processing steps on survey databases: the log, the record
// repairs against the interviews list, the recall names and numbers, and
// the import of approved interviews from the study database.

#include "fooddescriptions/StudyDatabaseFixture.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {


// Runs the steps that repair, rename, number and import recall documents, and checks the Documents
// and DocFoods rows, the log and the messages they leave. Each test builds a survey database,
// opens it and starts a step through RunStep, which makes a fresh PostInterviewProcessingTasks and
// binds it to the open database with Init. NameOf, FieldOf and LogText then read the results back.
// Some steps need a second database in the same folder, either the interviews list or the study
// database, which the test creates before the step runs.
class PostInterviewSteps : public StudyTest::StudyDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the line below changes the state that it sets up.
        StudyTest::StudyDatabaseTest::SetUp();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    // A step can end in two bad ways, and both become test failures with the error's description:
    // an error makes Err::Trap return false, and a fatal end arrives as ProcessEnded. A step that
    // is expected to fail therefore has to be called directly. Init starts the log anew, so after
    // two calls LogText shows the lines of the second run.
    void RunStep(void (PostInterviewProcessingTasks::*step)())
    {
        PostInterviewProcessingTasks tasks;
        tasks.Init(db, progress);
        try {
            ASSERT_TRUE(Err::Trap([&] { (tasks.*step)(); })) << Err::Current().description.toStdString();
        } catch (const TestSupport::ProcessEnded&) {
            FAIL() << "fatal: " << WER::Signature().toStdString() << " " << Err::Current().description.toStdString();
        }
    }
    // A log that cannot be opened reads as "<no log>", so that a failed search for a line shows
    // the reason in its output.
    QString LogText() const
    {
        QFile log(PostInterviewProcessingTasks::LogPath(db->Path()));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QStringLiteral("<no log>");
    }
    QString NameOf(int32_t id) { return Text(QStringLiteral("SELECT Name FROM Documents WHERE ID=%1").arg(id)); }
    // The field name goes into the SQL text as it is and must be a column of Documents.
    QString FieldOf(const char* field, int32_t id)
    {
        return Text(QStringLiteral("SELECT %1 FROM Documents WHERE ID=%2").arg(QLatin1String(field)).arg(id));
    }
};

TEST_F(PostInterviewSteps, EachRunStartsItsOwnLogBesideTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Recalls.kvb"), {})));
    const QString log = QFileInfo(db->Path()).absolutePath() + QStringLiteral("/Recalls.log");
    {
        // The block destroys the first tasks object before the log is read and before a second one
        // starts the same file again.
        PostInterviewProcessingTasks tasks;
        tasks.Init(db, progress);
        tasks.WriteLogLine(QStringLiteral("first"), QString(), QStringLiteral("run"));
    }
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    // The empty second text still gets its separator, hence the two blanks between "first" and
    // "run". The day is written in the long format of the current locale.
    EXPECT_EQ(LogText(), date + QStringLiteral(": first  run\n"));
    {
        PostInterviewProcessingTasks tasks;
        tasks.Init(db, progress);
        tasks.WriteLogLine(QStringLiteral("second"), QStringLiteral("b"), QStringLiteral("c"));
        // The reference data folder is looked for beside the database too.
        EXPECT_EQ(tasks.GetReferenceDataFolder(), QFileInfo(db->Path()).absolutePath() + QStringLiteral("/referencedata"));
    }
    EXPECT_EQ(LogText(), date + QStringLiteral(": second b c\n")) << "only the second run's lines";
    EXPECT_TRUE(QFile::exists(log));
}

TEST_F(PostInterviewSteps, RecordsAreRepairedAndCheckedAgainstTheInterviewsList)
{
    // Each recall stands for one repair or check. The values after the name are folder, kind, the
    // two source ids, user, date and birth date. Most dates lie around the listed interviews of 10
    // July and 10 August 2007; those of 2008 and 2009 come after them, so that recalls 10 and 13
    // get no date or household marker.
    const QString path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {10, "12731:628", 5, 2, "12731", "628", "ann", StudyTest::At(2009, 1, 1)});
        StudyTest::AddRecall(d, {11, "a:b", 5, 2, {}, {}, "ann", StudyTest::At(2009, 1, 1)});
        StudyTest::AddRecall(d, {12, "Cheese", 5, 1, {}, {}, "ann", StudyTest::At(2009, 1, 1)});
        StudyTest::AddRecall(d, {13, "700:1", 5, 2, "700", "1", "ann", StudyTest::At(2008, 2, 3, 10)});
        StudyTest::AddRecall(d, {14, "12371:1", 5, 2, "12371", "1", "ann", StudyTest::At(2007, 7, 11), QDate(1970, 1, 1)});
        StudyTest::AddRecall(d, {15, "12371:2", 5, 2, "12371", "2", "ann", StudyTest::At(2007, 8, 12), QDate(1970, 1, 1)});
        StudyTest::AddRecall(d, {16, "12371:3", 5, 2, "12371", "3", "ann", StudyTest::At(2007, 7, 10, 9), QDate(1970, 1, 1)});
        StudyTest::AddRecall(d, {17, "d1-500:7", 5, 2, "d1-500", "7", "bob", StudyTest::At(2007, 9, 1), QDate(1980, 1, 1)});
        StudyTest::AddRecall(d, {18, "Soup", 150, 1, {}, {}, "ann", StudyTest::At(2009, 1, 1)});
        StudyTest::AddRecall(d, {19, "<I>99:1", 5, 2, "99", "1", "ann", StudyTest::At(2007, 9, 5)});
        StudyTest::AddRecall(d, {20, "Tea", 16, 2, "12371", "4", "ann", StudyTest::At(2007, 7, 10)});
        StudyTest::AddRecall(d, {21, "800:1", 5, 2, "800", "1", "zed", StudyTest::At(2007, 9, 5)});
    });
    // The study's interviews list, its name spelt as the study spells it.
    const QString interviewsPath = QFileInfo(path).absolutePath() + QStringLiteral("/VollarnInterviews.MDB");
    // The list goes into the folder of the survey database, where the step looks for it.
    DAODBEngine::CreateDatabase(interviewsPath);
    {
        auto list = DAODBEngine::OpenDatabase(interviewsPath, false, false, false, true, true);
        // bob is listed but is no interviewer, and zed, who made recall 21, is not listed. The
        // step has to treat the two differently.
        list->Execute(QStringLiteral("CREATE TABLE Users (UserName TEXT(50), IsInterviewer BIT)"));
        list->Execute(QStringLiteral("INSERT INTO Users VALUES ('ann', True), ('bob', False)"));
        // One row per household, with up to three interview dates and a found flag for each.
        list->Execute(QStringLiteral("CREATE TABLE Interviews (HHID LONG, DOB DATETIME, w1 DATETIME, w2 DATETIME, "
                                     "w3 DATETIME, w1found BIT, w2found BIT, w3found BIT)"));
        // The found flags start as True although nothing has been matched, so a step that merely
        // set flags and never cleared them would be caught at the end.
        list->Execute(QStringLiteral("INSERT INTO Interviews VALUES (?, ?, ?, ?, NULL, True, True, True)"),
                      {12371, QDate(1970, 1, 1), QDate(2007, 7, 10), QDate(2007, 8, 10)});
        // Household 500 has no birth date in the list, which must be logged as missing and not as
        // a mismatch.
        list->Execute(QStringLiteral("INSERT INTO Interviews VALUES (?, NULL, ?, NULL, NULL, False, False, False)"),
                      {500, QDate(2007, 9, 1)});
        // Closed here because the step opens the same file itself.
        list->CloseDB();
    }
    ASSERT_NO_FATAL_FAILURE(Open(path));
    RunStep(&PostInterviewProcessingTasks::FixVollarnHHIDAnomalies);

    // The household number 12731 is corrected to 12371 in the name and in SourceID alike.
    EXPECT_EQ(NameOf(10), QStringLiteral("12371:628"));
    EXPECT_EQ(FieldOf("SourceID", 10), QStringLiteral("12371"));
    // A name without numbers is replaced by one made from the document's own id, so it stays
    // unique.
    EXPECT_EQ(NameOf(11), QStringLiteral("::invalid::11"));
    // Document 12 has kind 1 and is no recall, so its name without numbers is left alone.
    EXPECT_EQ(NameOf(12), QStringLiteral("Cheese"));
    EXPECT_EQ(NameOf(13), QStringLiteral("700:1")) << "3 February 2008 10:00 is after the interviews";
    EXPECT_EQ(NameOf(14), QStringLiteral("12371:1")) << "interviewed the day before";
    // One day after an interview still counts, as for recall 14 on 11 July. Recall 15 was made on
    // 12 August, two days after the second interview, and gets the <D> marker.
    EXPECT_EQ(NameOf(15), QStringLiteral("<D>12371:2")) << "two days after the interview";
    EXPECT_EQ(NameOf(16), QStringLiteral("12371:3"));
    // The day marker "d1-" is removed from the name and from the source id.
    EXPECT_EQ(NameOf(17), QStringLiteral("500:7"));
    EXPECT_EQ(FieldOf("SourceID", 17), QStringLiteral("500"));
    // Folder 150 is what sets this document apart from "Cheese", which has the same kind and keeps
    // its name.
    EXPECT_EQ(NameOf(18), QStringLiteral("##Soup"));
    // Household 99 is not in the list, so the marker is put back. Without the removal first, a
    // second run would give "<I><I>99:1".
    EXPECT_EQ(NameOf(19), QStringLiteral("<I>99:1")) << "the old marker goes before the new one comes";
    // Recall 20 has a listed household and an interview's date, but lies in folder 16 and is
    // passed over.
    EXPECT_EQ(NameOf(20), QStringLiteral("Tea"));
    EXPECT_EQ(NameOf(21), QStringLiteral("800:1")) << "no interviewer of that name: not checked";

    const QString log = LogText();
    const QString day = QLocale().toString(QDate(2007, 7, 10), QLocale::ShortFormat);
    // Recalls 14 and 16 both belong to the interview of 10 July, so the second one is logged as a
    // duplicate. The blanks before the line end come from the unused texts of the log line.
    EXPECT_TRUE(log.contains(QStringLiteral(": dupl: 12371:3 ") + day + QStringLiteral("  \n"))) << log.toStdString();
    // This line still shows the id with its "d1-", whereas the birth date line below has the
    // repaired 500.
    EXPECT_TRUE(log.contains(QStringLiteral(": incorrect interviewer: h2id=d1-500 int=bob   \n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(": missing dob: h2id=500 "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(": warning= username:zed  \n"))) << log.toStdString();
    // Household 12371 has the same birth date in the list and in its recalls, and an absent one is
    // not a wrong one.
    EXPECT_FALSE(log.contains(QStringLiteral("incorrect dob"))) << log.toStdString();
    // What the step finds goes to the log; it shows no message.
    EXPECT_EQ(messages.Count(), 0);

    db->CloseDB();
    auto list = DAODBEngine::OpenDatabase(interviewsPath, false, true, false, true, true);
    // HHID is a number, so household 500 comes before 12371.
    const auto rs = list->OpenRecordset(QStringLiteral("SELECT w1found, w2found FROM Interviews ORDER BY HHID"),
                                        DAOConst::dbOpenSnapshot);
    // The second argument is the opposite of what is expected here and in the two checks below, so
    // a missing value cannot pass as the right answer.
    EXPECT_TRUE(rs->FValueBool(QStringLiteral("w1found"), false)) << "500";
    rs->MoveNext();
    EXPECT_TRUE(rs->FValueBool(QStringLiteral("w1found"), false)) << "12371";
    // The flag was True when the list was made. The one recall near 10 August came two days late,
    // so no recall matches the second interview.
    EXPECT_FALSE(rs->FValueBool(QStringLiteral("w2found"), true)) << "found again from scratch";
    rs->CloseRS();
    list->CloseDB();
}

TEST_F(PostInterviewSteps, WithoutTheInterviewsListTheStepSaysWhatItNeedsAndFails)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), {})));
    PostInterviewProcessingTasks tasks;
    tasks.Init(db, progress);
    // Called directly because RunStep would report the expected error as a failure of the test.
    EXPECT_NE(TestSupport::ErrorOf([&] { tasks.FixVollarnHHIDAnomalies(); }), 0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("requires file "))) << TestSupport::Unwrapped(messages.Last().text).toStdString();
}

TEST_F(PostInterviewSteps, DocumentsOfTheDuplicateRecallTemplateMoveToTheStandardOne)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        // Both templates lie in folder 3. They differ in the spelling of their names, by which the
        // step tells the standard one from its duplicate.
        StudyTest::AddRecall(d, {40, "24 hour recall", 3, 2});
        StudyTest::AddRecall(d, {41, "_24hourrecall", 3, 2});
        StudyTest::AddRecall(d, {42, "1:1", 5, 2});
        // The recall starts out based on the duplicate, document 41, and has to end up on 40.
        d.Execute(QStringLiteral("UPDATE Documents SET BasedOnTemplateID=41 WHERE ID=42"));
    })));
    RunStep(&PostInterviewProcessingTasks::FixVollarnTemplatesAnomaly);
    EXPECT_EQ(FieldOf("BasedOnTemplateID", 42), QStringLiteral("40"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("done. you now need to delete the unused template."));
    EXPECT_EQ(NameOf(41), QStringLiteral("_24hourrecall")) << "the template itself stays";
}

TEST_F(PostInterviewSteps, WithOnlyTheStandardRecallTemplateNothingChanges)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {40, "24 hour recall", 3, 2});
        StudyTest::AddRecall(d, {42, "1:1", 5, 2});
        // The id 41 belongs to no document here. Without a duplicate template the step has nothing
        // to move from, so even this reference stays as it is.
        d.Execute(QStringLiteral("UPDATE Documents SET BasedOnTemplateID=41 WHERE ID=42"));
    })));
    RunStep(&PostInterviewProcessingTasks::FixVollarnTemplatesAnomaly);
    EXPECT_EQ(FieldOf("BasedOnTemplateID", 42), QStringLiteral("41"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(PostInterviewSteps, RecallNamesAndSecondIdsLoseTheirDayCodes)
{
    struct Case {
        const char* name;
        const char* source;
        const char* newName;
        const char* newSource;
    };
    // The day code goes with its brackets or the blank before it: "HH12(d2)" becomes "HH12" and
    // "HH7 D1" becomes "HH7". A dash before the code remains as an underscore, giving "HH7_". A
    // code in the middle takes its own underscore along, so "HH9:D2_Lunch" becomes "HH9:Lunch".
    // Source ids follow the same rules, and an empty one stays empty.
    const Case cases[] = {
        {"HH7-d1", "7-d1", "HH7_", "7_"},
        {"HH12(d2)", "12(d2)", "HH12", "12"},
        {"HH9:D2_Lunch", "d2_9", "HH9:Lunch", "9"},
        {"HH7 D1", "7", "HH7", "7"},
        {"HH7 d1", "", "HH7", ""},
        {"Addd", "x-y", "Addd", "x-y"},  // first-stage changes alone are not saved
        {"HH3", "3", "HH3", "3"},
    };
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("vollarn-names.kvb"), [&cases](MyDatabase& d) {
        // Ids count up from 100 in the order of the table, and the checks below count the same
        // way.
        int32_t id = 100;
        for (const Case& c : cases)
            StudyTest::AddRecall(d, {id++, QString::fromUtf8(c.name), 5, 2, {}, QString::fromUtf8(c.source)});
        StudyTest::AddRecall(d, {99, "T-d1", 3, 2});  // a template keeps its name
    })));
    RunStep(&PostInterviewProcessingTasks::FixQuarlNamesAndSourceID2);
    int32_t id = 100;
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(id), QString::fromUtf8(c.newName)) << c.name;
        EXPECT_EQ(FieldOf("SourceID2", id), QString::fromUtf8(c.newSource)) << c.name;
        ++id;
    }
    EXPECT_EQ(NameOf(99), QStringLiteral("T-d1"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(PostInterviewSteps, RecallNamesOfAnotherDatabaseAreLeftAlone)
{
    // The database's file name decides whether the step runs: the test above uses
    // "vollarn-names.kvb", while this one gets a single message and no changes.
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Survey.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "HH7-d1", 5, 2});
    })));
    RunStep(&PostInterviewProcessingTasks::FixQuarlNamesAndSourceID2);
    EXPECT_EQ(NameOf(100), QStringLiteral("HH7-d1"));
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(PostInterviewSteps, RecallsAreNumberedPerSourceIdInTheOrderTheyWereMade)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Survey.kvb"), [](MyDatabase& d) {
        // The date decides the number and the source id decides the group. A:C:9:x gets 3 because
        // its source A already has two earlier recalls, although their names begin with A:B. The
        // first two parts of a name are kept and whatever follows is replaced, so "A:B:7" becomes
        // "A:B:1".
        StudyTest::AddRecall(d, {201, "A:B:7", 5, 2, "A", {}, {}, StudyTest::At(2007, 1, 1)});
        StudyTest::AddRecall(d, {202, "A:B", 5, 2, "A", {}, {}, StudyTest::At(2007, 1, 2)});
        StudyTest::AddRecall(d, {203, "A:C:9:x", 5, 2, "A", {}, {}, StudyTest::At(2007, 1, 3)});
        StudyTest::AddRecall(d, {204, "Z:1", 5, 2, "Z", {}, {}, StudyTest::At(2007, 1, 3)});
        // For source Z the order of the dates is 205, 206, 204, which differs from the order of
        // the ids.
        StudyTest::AddRecall(d, {205, "Z:2", 5, 2, "Z", {}, {}, StudyTest::At(2007, 1, 1)});
        StudyTest::AddRecall(d, {206, "Z:3", 5, 2, "Z", {}, {}, StudyTest::At(2007, 1, 2)});
        // This recall has the earliest date of source A. Were it counted, recall 201 would get 2
        // instead of 1.
        StudyTest::AddRecall(d, {207, "A:B:9", 2, 2, "A", {}, {}, StudyTest::At(2006, 1, 1)});  // deleted items
        StudyTest::AddRecall(d, {208, "Q:R:1", 5, 2, "Q", {}, {}, StudyTest::At(2007, 1, 1)});
        // A recall that has a SourceId3 already keeps it; a step that overwrote it would leave "1"
        // here.
        d.Execute(QStringLiteral("UPDATE Documents SET SourceId3='kept' WHERE ID=208"));
    })));
    RunStep(&PostInterviewProcessingTasks::AppendInterviewNumberToName);
    const struct {
        int32_t id;
        const char* name;
        const char* number;
    } expected[] = {{201, "A:B:1", "1"}, {202, "A:B:2", "2"}, {203, "A:C:3", "3"}, {205, "Z:2:1", "1"},
                    {206, "Z:3:2", "2"}, {204, "Z:1:3", "3"}, {207, "A:B:9", ""},  {208, "Q:R:1", "kept"}};
    for (const auto& e : expected) {
        EXPECT_EQ(NameOf(e.id), QString::fromUtf8(e.name)) << e.id;
        EXPECT_EQ(FieldOf("SourceId3", e.id), QString::fromUtf8(e.number)) << e.id;
    }
}

// Adds a second database, the study's, from which approved interviews are copied into the open
// one.
class ApprovedInterviewImport : public PostInterviewSteps {
protected:
    // The open database and its study database side by side.
    void MakeStudy(const QString& openName, const QString& studyName,
                   const std::function<void(MyDatabase&)>& fillOpen, const std::function<void(MyDatabase&)>& fillStudy)
    {
        // A folder for each call keeps one test from finding the study database of another.
        folder = TestSupport::TempFolder() + QStringLiteral("/interview/import-") +
                 QString::number(QDateTime::currentMSecsSinceEpoch()) + QString::number(++made);
        QDir().mkpath(folder);
        openPath = MakeDatabase(openName, fillOpen, folder);
        // An empty study name creates no file, for the test in which the study database is
        // missing.
        if (!studyName.isEmpty())
            MakeDatabase(studyName, fillStudy, folder);
    }
    QString folder;
    QString openPath;
    // Static because each test gets a fixture object of its own. A plain member would start again
    // at 0, and two folders made within the same millisecond would share a name.
    static inline int made = 0;
};

TEST_F(ApprovedInterviewImport, NewApprovedInterviewsArriveWithTheirFoodRows)
{
    MakeStudy(
        QStringLiteral("PASTREL24-test.kvb"), QStringLiteral("pastrel24All.KVB"),
        [](MyDatabase& d) {
            // Occupies the id that an approved interview has in the study, so the import has to
            // find another one.
            StudyTest::AddRecall(d, {1002, "Taken", 5, 1});
            // Carries the DocGUID of study interview 1003. It lies in folder 2, the deleted items,
            // and still counts as present, so that a deleted interview does not return.
            StudyTest::AddRecall(d, {77, "Here already", 2, 2, {}, {}, {}, {}, {}, "g3"});
            // The standard template, on which imported interviews are to be based.
            StudyTest::AddRecall(d, {40, "24 hour recall", 3, 2});
        },
        [](MyDatabase& d) {
            // The step finds this folder by its name; the id 50 is what the approved interviews
            // below refer to.
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (50, 'Approved')"));
            StudyTest::AddRecall(d, {1001, "1:1", 50, 2, "1", {}, {}, {}, {}, "g1"});
            StudyTest::AddRecall(d, {1002, "2:1", 50, 2, "2", {}, {}, {}, {}, "g2"});
            StudyTest::AddRecall(d, {1003, "3:1", 50, 2, "3", {}, {}, {}, {}, "g3"});
            // Approved but without a DocGUID, by which a later run would recognise it, so it is
            // reported instead of copied.
            StudyTest::AddRecall(d, {1004, "4:1", 50, 2, "4"});
            StudyTest::AddRecall(d, {1005, "5:1", 5, 2, "5", {}, {}, {}, {}, "g5"});  // not approved
            // Two food rows for the interview whose id is taken, to show that rows move to the new
            // id along with their document.
            for (int seq : {1, 2})
                d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, Note, FoodID, FoodDSID) "
                                         "VALUES (1002, ?, 'Toast', '1 slice', 'BRAND:Acme;', 5, 7)"),
                          QVariantList{seq});
        });
    ASSERT_NO_FATAL_FAILURE(Open(openPath));
    RunStep(&PostInterviewProcessingTasks::ImportNewApprovedInterviews);

    // The open database was made without this folder, so the step itself has to create it.
    // FolderIdFromName gives -1 for a name it does not find.
    const int32_t interviews = db->FolderIdFromName(QStringLiteral("Interviews"));
    ASSERT_NE(interviews, -1);
    // Nothing in the open database uses 1001, so this interview keeps the id it has in the study.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Documents WHERE ID=1001")), QStringLiteral("1:1"));
    // Looked up by DocGUID because the new id is not known beforehand.
    const int32_t moved = Text(QStringLiteral("SELECT ID FROM Documents WHERE DocGUID='g2'")).toInt();
    EXPECT_NE(moved, 1002) << "the study's id is taken";
    EXPECT_EQ(NameOf(1002), QStringLiteral("Taken"));
    EXPECT_EQ(FieldOf("FolderID", moved), QString::number(interviews));
    EXPECT_EQ(FieldOf("BasedOnTemplateID", moved), QStringLiteral("40"));
    // Name, quantity and note arrive unchanged, but FoodID and FoodDSID, which were 5 and 7 in the
    // study, have to be Null in the copy.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE Id=%1 AND FoodName='Toast' AND "
                                   "Qty='1 slice' AND Note='BRAND:Acme;' AND FoodID IS NULL AND FoodDSID IS NULL")
                        .arg(moved)),
              2);
    // The one document counted is the deleted one that was here before.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE DocGUID='g3'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE DocGUID='g5' OR Name='4:1'")), 0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("INvalid source data: 21312."));
    EXPECT_TRUE(LogText().contains(QStringLiteral("not imported, the interview has no DocGUID: id=1004 4:1")))
        << LogText().toStdString();

    // A second run copies nothing.
    messages.Clear();
    RunStep(&PostInterviewProcessingTasks::ImportNewApprovedInterviews);
    // Still the two from the first run, 1001 and the one with a new id. Interviews already copied
    // are recognised by their DocGUID; otherwise there would be four.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE FolderID=%1").arg(interviews)), 2);
}

TEST_F(ApprovedInterviewImport, WithoutTheStudyDatabaseNothingIsCopied)
{
    MakeStudy(QStringLiteral("Survey.kvb"), QString(), {}, {});
    ASSERT_NO_FATAL_FAILURE(Open(openPath));
    RunStep(&PostInterviewProcessingTasks::ImportNewApprovedInterviews);
    ASSERT_EQ(messages.Count(), 1);
    // The message gives the full path, so the user can see where the file was expected.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("The study database ") + folder +
                                        QStringLiteral("/SurveyAll.KVB is missing: no interviews were imported."));
    // The target folder must not be created before the study database has been found.
    EXPECT_EQ(db->FolderIdFromName(QStringLiteral("Interviews")), -1);
}

TEST_F(ApprovedInterviewImport, WithoutTheApprovedFolderNothingIsCopied)
{
    // The file is written in lower case while the derived name is "SurveyAll.KVB". It has to be
    // found all the same, since the message expected below is about the folder and not about a
    // missing file.
    MakeStudy(QStringLiteral("Survey.kvb"), QStringLiteral("surveyall.kvb"), {}, [](MyDatabase& d) {
        StudyTest::AddRecall(d, {1001, "1:1", 5, 2, "1", {}, {}, {}, {}, "g1"});
    });
    ASSERT_NO_FATAL_FAILURE(Open(openPath));
    RunStep(&PostInterviewProcessingTasks::ImportNewApprovedInterviews);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).endsWith(QStringLiteral("has no folder \"Approved\": no interviews were imported.")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Documents WHERE DocGUID='g1'")), 0);
}

}  // namespace
