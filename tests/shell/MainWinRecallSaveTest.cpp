// The end of a recall interview in the main window: "Save" at the end,
// answered Yes, saves the document through the main window. In the
// program's 24-hour-recall mode on a copy of the sample, as an interviewer
// meets it: the saved recall gives way to the next at its first prompt,
// and closing the program asks nothing about the finished one; a recall
// saved at its times pass and opened at the next start shows its rows and
// its cell.

#include "shell/MainWinSampleFixture.h"
#include "StudyUtilities.h"

#include "interview/RecallDriver.h"

#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/window/FooditemsArray.h"
#include "interview/PromptCtl.h"
#include "platform/GridModel.h"
#include "postprocessing/DBUtilsFrm.h"
#include "support/SqliteCli.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

namespace {

class MainWinRecallSave : public MainWinSampleFixture
{
protected:
    void SetUp() override
    {
        PromptCtl::Register();
        MainWinSampleFixture::SetUp();
    }
    void TearDown() override
    {
        MainWinSampleFixture::TearDown();
        InterviewPrompt::Register({});
    }
    int32_t StoredPass(int32_t id)
    {
        const auto rs = window->DB()->DBClass()->DB()->OpenRecordset(
            QStringLiteral("SELECT RecallPass FROM Documents WHERE ID=?"), DAOConst::dbOpenSnapshot, false, {id});
        const int32_t pass = rs->FValueLng(QStringLiteral("RecallPass"), 0);
        rs->CloseRS();
        return pass;
    }
};

TEST_F(MainWinRecallSave, SaveAnsweredYesSavesTheInterviewThroughTheMainWindow)
{
    Open(applePie);
    DocumentControl& host = *Doc().GetDocumentControl();
    host.Doc()->SetIsInterviewMode(true);
    FooditemsArray& grid = *Doc().FoodItemsGrid();
    grid.Update(&host, false, false);
    grid.Interview().SetSignedPass(16384);
    grid.SetDirty(true);
    const int32_t row = grid.Items().UsedRowCount() + 1;
    grid.Grid().SetColHidden(FoodItemsModel::kDescriptionCol, false);
    grid.Grid().Select(row, FoodItemsModel::kDescriptionCol, row, FoodItemsModel::kDescriptionCol);
    grid.UpdatePromptsAction();
    InterviewPrompt& bar = *grid.Prompt();
    ASSERT_FALSE(bar.isHidden());
    ASSERT_EQ(bar.Buttontext(0), QStringLiteral("Save"));

    messages.Answer(GlobalX::MsgResult::Yes);
    int16_t first = 0;
    Q_EMIT bar.ButtonClick(first);
    QApplication::sendPostedEvents();
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save this interview and start next?"));
    EXPECT_EQ(StoredPass(applePie), 16384);
    EXPECT_FALSE(Doc().Dirty());
}

// ---- In the program's recall mode ------------------------------------------------------------

const QString kMilk = QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d");

class MainWinRecallInterview : public MainWinRecallSave, protected RecallTest::RecallDriver
{
protected:
    void SetUp() override
    {
        MainWinRecallSave::SetUp();
        if (HasFatalFailure())
            return;
        RecallTest::ScriptedVerbatim::seen = {};
        recall = window->DB()->docid(QStringLiteral("24 hour recall"), window->DB()->FolderIdFromName(QStringLiteral("Documents")));
        ASSERT_GT(recall, 0);
        milk = window->DB()->docid(kMilk, window->DB()->FolderIdFromName(QStringLiteral("Foods")));
        ASSERT_GT(milk, 0);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override
    {
        window.reset();
        FoodSelectionList::Register({});
        VerbatimDialog::Register(nullptr);
        RegisteredFactory<BrandFinder>::Set(nullptr);
        MainWinRecallSave::TearDown();
    }
    KalorvaneCC1& RecallWindow() override { return Doc(); }

    // The program started in its recall mode on the database, as the start
    // window's tick box starts it: the main window opens the recall before
    // it shows. The food list offers the sample's milk; the verbatim
    // dialog and the brand finder answer as scripted.
    void Start()
    {
        window.reset();
        MainModule::StartRuntime();
        SetIs24HourRecallMode(true);
        RecallTest::RecallFoodList::foods = {{kMilk, QString::number(milk)}};
        FoodSelectionList::Register([](QWidget* parent) { return new RecallTest::RecallFoodList(parent); });
        VerbatimDialog::Register([](QWidget*) { return std::make_unique<RecallTest::ScriptedVerbatim>(); });
        RegisteredFactory<BrandFinder>::Set([] { return std::make_unique<RecallTest::ScriptedBrandFinder>(); });
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(Doc().IsInterviewMode());
    }
    // The interview button shows its caption whole, whichever it shows.
    void ExpectInterviewFrameWhole()
    {
        const QWidget* frame = Doc().ui().InterviewFrame;
        ASSERT_TRUE(frame->isVisible());
        const QList<TestSupport::LayoutFault> faults = TestSupport::LayoutFaults(frame);
        EXPECT_TRUE(faults.isEmpty()) << TestSupport::DescribeFaults(frame, faults).toStdString();
    }
    // A whole interview of one food, milk at 8 am, to its closing prompt.
    void InterviewOfMilk(const QString& quickList = QStringLiteral("milk"))
    {
        StartInterview();
        ASSERT_NO_FATAL_FAILURE(QuickListToTimes({quickList}));
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("8 am")));
        for (const char* caption : {"Continue", "Continue", "No"})
            ASSERT_NO_FATAL_FAILURE(Press(QString::fromLatin1(caption)));
        ASSERT_NO_FATAL_FAILURE(Pick(QStringLiteral("milk")));
        Prompted();
        for (int probes = 0; probes < 5 && bar().isVisible() && bar().Buttontext(0) == QStringLiteral("No"); ++probes)
            ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("No")));
        ASSERT_NO_FATAL_FAILURE(Amount(QStringLiteral("1 cup"), true));
        for (const char* caption : {"No Changes", "No", "No"})
            ASSERT_NO_FATAL_FAILURE(Press(QString::fromLatin1(caption)));
        ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassFinished);
    }
    QString Cli(const QString& sql) const { return TestSupport::SqliteCli(sample, sql).trimmed(); }

    int32_t recall = -1;
    int32_t milk = -1;
};

TEST_F(MainWinRecallInterview, YesToSaveAndStartNextClosesTheRecallAndOpensTheNextAtItsFirstPrompt)
{
    EXPECT_EQ(Doc().ui().StartInterviewCmd->text(), QStringLiteral("Start Interview"));
    ExpectInterviewFrameWhole();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-start"));
    ASSERT_NO_FATAL_FAILURE(InterviewOfMilk());
    ASSERT_EQ(Shown().prompt, QStringLiteral("Thank-you."));
    messages.Answer(GlobalX::MsgResult::Yes);
    const int asked = messages.Count();
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Save")));
    ASSERT_EQ(messages.Count(), asked + 1) << "one question, no dialog to name the recall";
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save this interview and start next?"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-next"));

    // The finished recall is saved with its row and its pass.
    EXPECT_EQ(StoredPass(recall), InterviewRows::kPassFinished);
    EXPECT_EQ(Cli(QStringLiteral("SELECT Reserved5 || '|' || FoodID || '|' || lower(Qty) FROM DocFoods WHERE Id=%1 AND FoodID IS NOT NULL;")
                      .arg(recall)),
              QStringLiteral("milk|%1|1 cup").arg(milk));
    // The window holds a new recall of the same template at its first prompt.
    EXPECT_TRUE(Doc().isnew());
    EXPECT_TRUE(Doc().IsInterviewMode());
    EXPECT_TRUE(Doc().IsRecallTemplateDocument());
    EXPECT_EQ(Doc().View(), KalorvaneCC1::kFoodItemsPane);
    EXPECT_EQ(Grid().Interview().Pass(), InterviewRows::kPassQuickList);
    const RecallTest::Screen first = Shown();
    EXPECT_TRUE(first.prompt.startsWith(QStringLiteral("First we will make a list of the foods"))) << first.prompt.toStdString();
    EXPECT_EQ(first.cursor, QStringLiteral("1,11"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample - ") + GlobalX::GetAppTitle()) << "a new document's caption";
    EXPECT_FALSE(window->IsInterviewRunning());

    // Closing the program asks nothing about an interview.
    const int before = messages.Count();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.Count(), before);
}

TEST_F(MainWinRecallInterview, TheNextRecallIsSavedUnderItsOwnNameAndAFinishedSavedOneIsNoInterviewInProgress)
{
    ASSERT_NO_FATAL_FAILURE(InterviewOfMilk());
    // Saved with File > Save and not closed: finished and kept, nothing is in progress.
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_FALSE(window->IsInterviewRunning());

    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Save")));
    ASSERT_TRUE(Doc().isnew());
    const QString name = Doc().DocName();
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("tea")));
    EXPECT_TRUE(window->IsInterviewRunning()) << "the next recall has a row";
    const int before = messages.Count();
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    EXPECT_EQ(messages.Count(), before) << "no dialog asks for a name";
    ASSERT_FALSE(Doc().isnew());
    EXPECT_EQ(Cli(QStringLiteral("SELECT d.Name || '|' || f.Name FROM Documents d JOIN Folders f ON f.ID = d.FolderID "
                                 "WHERE d.ID = %1;")
                      .arg(Doc().docid())),
              name + QStringLiteral("|Documents"));
}

TEST_F(MainWinRecallInterview, ARecallSavedAtTheTimesPassOpensAgainWithItsRowsAndItsCellInView)
{
    StartInterview();
    ASSERT_NO_FATAL_FAILURE(QuickListToTimes({QStringLiteral("milk"), QStringLiteral("toast"), QStringLiteral("tea")}));
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("8 am")));
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().Dirty());

    // The program started again on the database opens the recall; Resume.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Doc().ui().StartInterviewCmd->text(), QStringLiteral("Resume Interview"));
    ExpectInterviewFrameWhole();
    StartInterview();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-resumed"));
    ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassTimes);
    EXPECT_EQ(Grid().Items().Meal(1), QStringLiteral("8 am"));
    EXPECT_EQ(Grid().Items().QuickCode(2), QStringLiteral("milk"));
    EXPECT_TRUE(CellInView(1, FoodItemsModel::kMealCol)) << "the first row shows";
    EXPECT_TRUE(CellInView(2, FoodItemsModel::kDescriptionCol)) << "milk shows";
    const int32_t row = Grid().Grid().Row();
    const int32_t col = Grid().Grid().Col();
    EXPECT_EQ(QStringLiteral("%1,%2").arg(row).arg(col), QStringLiteral("3,8")) << "the toast's time is asked";
    EXPECT_TRUE(CellInView(row, col)) << "the cursor cell shows";

    // Scrolled down the grid's empty rows and opened again from the
    // database: resumed, the rows and the cell show again.
    view()->verticalScrollBar()->setValue(view()->verticalScrollBar()->maximum());
    ASSERT_FALSE(CellInView(1, FoodItemsModel::kMealCol));
    bool opened = false;
    window->OpenDocument(recall, opened);
    ASSERT_TRUE(opened);
    StartInterview();
    EXPECT_TRUE(CellInView(1, FoodItemsModel::kMealCol)) << "the first row shows";
    EXPECT_TRUE(CellInView(Grid().Grid().Row(), Grid().Grid().Col())) << "the cursor cell shows";
}

// The quick-list words the interviewer typed are stored with the row where
// the post-processing steps read them (Reserved5), and nowhere else: step 2a
// of a Vollarn study adds the words the food's name does not say yet to it.
TEST_F(MainWinRecallInterview, TheQuickListWordsOfARecallMadeInTheWindowReachTheNamesOfStep2a)
{
    ASSERT_NO_FATAL_FAILURE(InterviewOfMilk(QStringLiteral("hot milk")));
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Save")));
    ASSERT_EQ(StoredPass(recall), InterviewRows::kPassFinished);
    window.reset();
    const QString row = QStringLiteral("FROM DocFoods WHERE Id=%1 AND FoodID IS NOT NULL;").arg(recall);
    EXPECT_EQ(Cli(QStringLiteral("SELECT Reserved5 || '|' || FoodName || '|' || ifnull(Description, '-') ") + row),
              QStringLiteral("hot milk|") + kMilk + QStringLiteral("|-"));

    const QString folder = QFileInfo(sample).absolutePath();
    const QString study = folder + QStringLiteral("/vollarn-recalls.kvb");
    QFile::remove(study);
    for (const QString& old : QDir(folder).entryList({QStringLiteral("vollarn-recalls Backup *")}))
        QFile::remove(folder + QLatin1Char('/') + old);
    ASSERT_TRUE(QFile::copy(sample, study));
    SetIs24HourRecallMode(false);
    DBUtilsFrm* utilities = StudyUtilities::ShowOn(window, study);
    ASSERT_NE(utilities, nullptr);
    // No message is shown while the step's transaction is open.
    messages.RefuseInsideTransaction();
    ASSERT_NO_FATAL_FAILURE(StudyUtilities::ClickStep(*utilities, QStringLiteral("Step 2a: Update FoodNames with QL and Brand")));
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(utilities->UtilCmd(), Qt::LeftButton);
    window.reset();
    // "hot" is no word of the name: the name takes the quick-list text in braces.
    const QString named = TestSupport::SqliteCli(study, QStringLiteral("SELECT FoodName || '|' || FDDName ") + row).trimmed();
    EXPECT_EQ(named, kMilk + QStringLiteral(",{hot milk}|") + kMilk);
}

// The interviewer's database, named as a Pastrel study's, post-processed
// from Tools > DBUtils with the extended features on: the steps of its own
// DK and other foods find nothing to do in the program's finished recalls.
TEST_F(MainWinRecallInterview, PostProcessingStepsWithNothingToDoOnFinishedRecallsMakeNoBackupAndSaySo)
{
    ASSERT_NO_FATAL_FAILURE(InterviewOfMilk());
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Save")));
    ASSERT_EQ(StoredPass(recall), InterviewRows::kPassFinished);
    window.reset();

    const QString folder = QFileInfo(sample).absolutePath();
    const QString study = folder + QStringLiteral("/pastrel24-recalls.kvb");
    QFile::remove(study);
    QFile::remove(folder + QStringLiteral("/pastrel24-recalls.log"));
    for (const QString& old : QDir(folder).entryList({QStringLiteral("pastrel24-recalls Backup *")}))
        QFile::remove(folder + QLatin1Char('/') + old);
    ASSERT_TRUE(QFile::copy(sample, study));
    SetIs24HourRecallMode(false);
    DBUtilsFrm* utilities = StudyUtilities::ShowOn(window, study);
    ASSERT_NE(utilities, nullptr);
    EXPECT_FALSE(utilities->StudyHint()->isVisible());

    const auto bytes = [&study] {
        QFile file(study);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    struct Case {
        const char* entry;
        QStringList lines;
    };
    const QString nothing = QStringLiteral(": nothing to do");
    const Case cases[] = {
        {"Update DK/Other foods rollup (step 3)", {QStringLiteral("GenerateDKAndOtherFoodWeightings") + nothing}},
        {"Append DK quantities as common measures", {QStringLiteral("AppendDKQuantitiesAsCommonMeasures") + nothing}},
        {"Generate 'DK' food weightings", {QStringLiteral("GenerateDKAndOtherFoodWeightings") + nothing}},
        {"Generate 'Other' food weightings", {QStringLiteral("Generate 'Other' food weightings") + nothing}},
        {"Generate DK quantity weights", {QStringLiteral("GenerateDKQuantityEPWeights") + nothing}},
    };
    const int asked = messages.Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QListWidget* list = utilities->List();
        const QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(c.entry), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        QTest::mouseClick(utilities->UtilCmd(), Qt::LeftButton);
        const QStringList shown = utilities->SummaryBox()->toPlainText().split(QLatin1Char('\n'));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QStringLiteral("Run of \"") + QString::fromLatin1(c.entry) + QStringLiteral("\" on ") +
                                     study + QLatin1Char(':'));
        EXPECT_EQ(shown.mid(1), c.lines);
        // The task log of the Run holds the same lines.
        QFile log(folder + QStringLiteral("/pastrel24-recalls.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        for (const QString& line : c.lines)
            EXPECT_TRUE(logged.contains(QStringLiteral("Run: ") + line)) << logged.toStdString();
    }
    TestSupport::SaveScreenshot(utilities, QStringLiteral("DBUtilsFrm-nothing-to-do"));
    EXPECT_EQ(messages.Count(), asked) << "nothing asked";
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("pastrel24-recalls Backup *")}).isEmpty()) << "no backup";
    EXPECT_EQ(bytes(), before);
}

}  // namespace
