// The questions and messages of a post-processing step run from the
// utilities window: none is shown while the step's transaction is open, so
// another program can take the file's write lock while the user reads; Yes
// keeps exactly what the question counted, No leaves the file as it was,
// and a file changed under the question keeps nothing of the step.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"
#include "support/SqliteCli.h"
#include "support/UserFileKinds.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>

#include <functional>

namespace {

const QString kStep2b = QStringLiteral("Step 2b: Convert interview food descriptions to local foods");
const QString kStep4b = QStringLiteral("Step 4b: AppendDocMeasuresEditableToMeasures");
const QString kWillSet = QStringLiteral("Will set all foodid,fooddsid values to null in docfoods.");
const QString kEditedQuestion = QStringLiteral("IMPORTANT: WILL DELETE ALL EXISTING MEASURES CONTINUE?");

// Answers as the scripted service does; at the backup question another
// program does what it is given on the file first.
class OtherProgramAtTheQuestion : public ScriptedMessages {
public:
    std::function<void()> atQuestion;
    int Show(const MessageRequest& request) override
    {
        if (request.mainInstruction.endsWith(QStringLiteral("Go on?")) && atQuestion)
            atQuestion();
        return ScriptedMessages::Show(request);
    }
};

// What the sqlite3 tool says taking the file's write lock and letting it go
// at once, waiting a tenth of a second at most: empty when it had it.
QString TakeWriteLock(const QString& path)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-cmd"), QStringLiteral(".timeout 100"),
                                            path, QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")});
    if (!shell.waitForFinished(60000))
        return QStringLiteral("sqlite3 did not finish");
    return shell.exitCode() == 0 ? QString() : QString::fromUtf8(shell.readAllStandardError()).trimmed();
}

class StepQuestions : public FoodRowTest::FoodRowSteps {
protected:
    void SetUp() override
    {
        FoodRowTest::FoodRowSteps::SetUp();
        reader.RefuseInsideTransaction();
    }
    // A Vollarn study database whose recall names two foods not in it and
    // one that is, each row linked to a data-source food.
    void OpenInterviews()
    {
        path = MakeDatabase(QStringLiteral("Vollarn_Interviews 2009.kvb"), FoodRowTest::AddThreeRowRecall);
        ASSERT_NO_FATAL_FAILURE(Open(path));
    }
    void RunEntry(int row, const QString& caption)
    {
        ASSERT_NO_FATAL_FAILURE(ShowUtilities());
        ASSERT_NO_FATAL_FAILURE(SelectEntry(row, caption));
        QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    }
    QStringList ReaderShown() const
    {
        QStringList shown;
        for (const auto& message : reader.Messages())
            shown << TestSupport::Unwrapped(message.text);
        return shown;
    }
    QStringList Backups() const
    {
        const QFileInfo file(path);
        return QDir(file.absolutePath()).entryList({file.completeBaseName() + QStringLiteral(" Backup *")}, QDir::Files);
    }
    // The rows of table now in the file and not in the backup, by the
    // sqlite3 tool: the rows the step added or changed.
    QString NewRows(const QString& table) const
    {
        const QString backup = QFileInfo(path).absolutePath() + QLatin1Char('/') + Backups().value(0);
        return TestSupport::SqliteCli(path, QStringLiteral("ATTACH '%1' AS b; SELECT count(*) FROM (SELECT * FROM main.%2 "
                                                           "EXCEPT SELECT * FROM b.%2);")
                                                .arg(backup, table));
    }
    QString Cli(const QString& sql) const { return TestSupport::SqliteCli(path, sql); }

    OtherProgramAtTheQuestion reader;
};

// The question of step 2b names what the step changes, counted by a run
// that was rolled back: while it is open another program can write, and
// the answer decides. Yes keeps exactly the rows counted; No leaves the
// file byte for byte.
TEST_F(StepQuestions, TheBackupQuestionIsAskedWithTheFileFreeAndTheAnswerKeepsWhatItCounted)
{
    const QString question = QStringLiteral(
        "The step \"CreateLocalFoodsFromDocFoodDescriptions\" changes 10 rows in 3 documents (Folders: 4 added; "
        "DocFoods: 3 changed; Documents: 2 added; Properties: 1 changed) of the database ");
    for (const int answer : {GlobalX::MsgResult::No, GlobalX::MsgResult::Yes}) {
        SCOPED_TRACE(answer == GlobalX::MsgResult::Yes ? "Yes" : "No");
        delete window.data();
        reader.Clear();
        for (const QString& old : Backups())
            QFile::remove(QFileInfo(path).absolutePath() + QLatin1Char('/') + old);
        ASSERT_NO_FATAL_FAILURE(OpenInterviews());
        const QByteArray before = TestSupport::FileMd5(path);
        QString lockTaken = QStringLiteral("<no question>");
        reader.atQuestion = [&] { lockTaken = TakeWriteLock(path); };
        reader.Answer(answer);
        ASSERT_NO_FATAL_FAILURE(RunEntry(7, kStep2b));
        EXPECT_EQ(lockTaken, QString()) << "another program takes the write lock while the question is open";
        const QStringList shown = ReaderShown();
        ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shown.at(0), kWillSet);
        EXPECT_TRUE(shown.at(1).startsWith(question)) << shown.at(1).toStdString();
        EXPECT_EQ(messages.Count(), 0);
        if (answer == GlobalX::MsgResult::No) {
            EXPECT_EQ(TestSupport::FileMd5(path), before);
            EXPECT_TRUE(Backups().isEmpty());
            continue;
        }
        ASSERT_EQ(Backups().size(), 1);
        EXPECT_EQ(TestSupport::FileMd5(QFileInfo(path).absolutePath() + QLatin1Char('/') + Backups().first()), before)
            << "the backup is the file as it was";
        // The rows the file holds now and the backup does not: as counted.
        EXPECT_EQ(NewRows(QStringLiteral("Folders")), QStringLiteral("4"));
        EXPECT_EQ(NewRows(QStringLiteral("DocFoods")), QStringLiteral("3"));
        EXPECT_EQ(NewRows(QStringLiteral("Documents")), QStringLiteral("2"));
        EXPECT_EQ(NewRows(QStringLiteral("Properties")), QStringLiteral("1"));
        EXPECT_EQ(Cli(QStringLiteral("SELECT count(*) FROM Documents;")).toInt() -
                      TestSupport::SqliteCli(QFileInfo(path).absolutePath() + QLatin1Char('/') + Backups().first(),
                                             QStringLiteral("SELECT count(*) FROM Documents;"))
                          .toInt(),
                  2);
        EXPECT_EQ(Cli(QStringLiteral("SELECT d.Name FROM DocFoods f JOIN Documents d ON d.ID = f.FoodId WHERE f.Id = 100 "
                                     "ORDER BY f.SeqNo;")),
                  QStringLiteral("bread,white,DK\nsoup,other\napple"));
        EXPECT_TRUE(window->SummaryBox()->toPlainText().endsWith(
            QStringLiteral("CreateLocalFoodsFromDocFoodDescriptions: 10 rows in 3 documents (Folders: 4 added; DocFoods: "
                           "3 changed; Documents: 2 added; Properties: 1 changed)")))
            << window->SummaryBox()->toPlainText().toStdString();
    }
}

// Another program adds a row the step would change while the question is
// open: the step would now change more than the user agreed to, so it keeps
// nothing and says why; the other program's row stays.
TEST_F(StepQuestions, AFileChangedUnderTheQuestionKeepsNothingOfTheStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenInterviews());
    QString written = QStringLiteral("<no question>");
    reader.atQuestion = [&] {
        written = TestSupport::SqliteCliChange(path, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, "
                                                                    "FoodId, FoodDSID) VALUES (100, 9, 'pear', '1', 77, 7);"));
    };
    reader.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(RunEntry(7, kStep2b));
    EXPECT_EQ(written, QString());
    const QStringList shown = ReaderShown();
    ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.at(0), kWillSet);
    EXPECT_TRUE(shown.at(2).startsWith(QStringLiteral("The database ") + path +
                                       QStringLiteral(" was changed by another program while the question was open: the "
                                                      "step \"CreateLocalFoodsFromDocFoodDescriptions\" would now change "
                                                      "12 rows in 4 documents (Folders: 4 added; DocFoods: 4 changed; "
                                                      "Documents: 3 added; Properties: 1 changed)")))
        << shown.at(2).toStdString();
    EXPECT_TRUE(shown.at(2).endsWith(QStringLiteral(" instead of 10 rows in 3 documents (Folders: 4 added; DocFoods: 3 "
                                                    "changed; Documents: 2 added; Properties: 1 changed). Nothing of the "
                                                    "step was kept; run it again to be asked with what it changes now.")))
        << shown.at(2).toStdString();
    EXPECT_EQ(Cli(QStringLiteral("SELECT FoodName || '|' || FoodId || '|' || FoodDSID FROM DocFoods ORDER BY SeqNo;")),
              QStringLiteral("bread,white,DK|77|7\nsoup,other|77|7\napple|77|7\npear|77|7"));
    EXPECT_EQ(Cli(QStringLiteral("SELECT count(*) FROM Documents WHERE Name IN ('bread,white,DK', 'soup,other', 'pear');")),
              QStringLiteral("0"));
    EXPECT_EQ(Cli(QStringLiteral("SELECT count(*) FROM Folders WHERE Name LIKE 'Foods-%';")), QStringLiteral("0"));
    EXPECT_TRUE(window->SummaryBox()->toPlainText().contains(
        QStringLiteral("CreateLocalFoodsFromDocFoodDescriptions: not kept, nothing was changed: The database ")))
        << window->SummaryBox()->toPlainText().toStdString();
}

// Step 4b asks a question of its own before it deletes: it is asked with no
// transaction open, once, before the backup question, and its answer holds
// for the run that is kept.
TEST_F(StepQuestions, AStepsOwnQuestionIsAskedOnceWithTheFileFree)
{
    struct Case {
        int edited;
        QStringList shown;
        QString measures;
    };
    const QString question = QStringLiteral("The step \"AppendDocMeasuresEditableToMeasures\" changes ");
    const QString before = QStringLiteral("800|cup|240|old\n800|slice|30|");
    const Case cases[] = {
        {GlobalX::MsgResult::Yes,
         {kEditedQuestion, QStringLiteral("done."), question},
         QStringLiteral("800|cup|250|edited\n800|glass|312.5|$VOL=250mL$ tall\n800|jug||j\n800|mug|310|m\n"
                        "800|slice|30|\n801|pot||$VOL=100mL$ p")},
        {GlobalX::MsgResult::No, {kEditedQuestion}, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited == GlobalX::MsgResult::Yes ? "Yes" : "No");
        delete window.data();
        reader.Clear();
        path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
            FoodRowTest::AddMilkWithEditedMeasures(d);
        });
        ASSERT_NO_FATAL_FAILURE(Open(path));
        const QByteArray md5 = TestSupport::FileMd5(path);
        reader.Answer(c.edited);
        reader.Answer(GlobalX::MsgResult::Yes);
        ASSERT_NO_FATAL_FAILURE(RunEntry(17, kStep4b));
        const QStringList shown = ReaderShown();
        ASSERT_EQ(shown.size(), c.shown.size()) << shown.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown.at(i).startsWith(c.shown.at(i))) << shown.at(i).toStdString();
        EXPECT_EQ(Cli(QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure;")),
                  c.measures);
        if (c.edited == GlobalX::MsgResult::No) {
            EXPECT_EQ(TestSupport::FileMd5(path), md5);
            EXPECT_EQ(reader.PendingAnswers(), 1) << "no backup question";
        } else {
            EXPECT_EQ(reader.PendingAnswers(), 0);
        }
    }
}

}  // namespace
