// Whole interviews in the document window on a copy of the sample
// database: a 24-hour recall from Start Interview to the closing prompt,
// with what each pass shows (the columns, the prompt, the cursor cell) and
// a picture of it, saved and opened again with its analysis; and a diet
// history whose answers are shown again when a food is revisited and kept
// through saving, closing and opening again.

#include "PomraFixture.h"
#include "SampleRecallFixture.h"

#include "controls/DocumentControl.h"
#include "controls/EntryNote.h"
#include "foodlists/FoodList2.h"
#include "grid/recall/RecallPromptEngine.h"
#include "interview/PomraFreqCtl.h"
#include "interview/PomraMeals2.h"
#include "interview/PomraMealsWizard.h"
#include "interview/PomraPromptsCtl.h"
#include "interview/PomraQtyCtl.h"
#include "interview/PomraSummaryCtl.h"
#include "core/GlobalX.h"
#include "nutrition/DocCalc.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/LayoutCheck.h"
#include "support/TestEnvironment.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <cmath>

namespace {

using SampleInterview::SampleInterviewWindow;
using SampleInterview::SampleRecall;
using SampleInterview::SampleRecallByKeyboard;
using SampleInterview::kBread;
using SampleInterview::kEnergyKJ;
using SampleInterview::kTea;

using RecallTest::Screen;

TEST_F(SampleRecall, RunsWholeFromTheIntroductionToTheClosingPromptAndKeepsItsRows)
{
    const QString quickList = QStringLiteral("11,16");
    OpenDocument(SampleInterview::kRecallName);
    ASSERT_TRUE(window->IsInterviewMode());
    QTest::mouseClick(window->ui().StartInterviewCmd, Qt::LeftButton);
    ExpectScreen(QStringLiteral("pass-1"),
                 {quickList, QStringLiteral("First we will make a list of the foods you ate and drank yesterday...."),
                  QString(), QStringLiteral("1,11")});

    Enter(QStringLiteral("toast"));
    Enter(QStringLiteral("tea"));
    ExpectScreen(QStringLiteral("pass-1-entered"),
                 {quickList, QStringLiteral("Did you have anything else?"), QStringLiteral("No"), QStringLiteral("3,11")});
    Press(QStringLiteral("No"));
    ExpectScreen(QStringLiteral("pass-2"),
                 {quickList,
                  QStringLiteral("In addition to the foods you have already told me about did you have any tea, "
                                 "coffee, soft drinks, milk or juice?"),
                  QStringLiteral("No"), QStringLiteral("3,11")});
    for (int32_t pass = 4; pass <= 256; pass *= 2) {
        Press(QStringLiteral("No"));
        ExpectScreen(QStringLiteral("pass-") + QString::number(pass),
                     {quickList, RecallPromptEngine::ForgottenFoodPrompt(pass, true), QStringLiteral("No"),
                      QStringLiteral("3,11")});
    }
    Press(QStringLiteral("No"));
    ExpectScreen(QStringLiteral("pass-512"), {quickList, QStringLiteral("I am now going to ask about the time you ate each food."),
                                              QStringLiteral("Continue"), QStringLiteral("3,11")});

    // The times: the Meal column comes, and each food is asked for its own.
    Press(QStringLiteral("Continue"));
    ExpectScreen(QStringLiteral("pass-1024"), {QStringLiteral("8,11,16"),
                                               QStringLiteral("What time did you start to consume the toast?"),
                                               QString(), QStringLiteral("1,8")});
    // A click elsewhere leaves the question; Resume, named with its keys, comes back to it.
    Click(2, FoodItemsModel::kDescriptionCol);
    ExpectScreen(QStringLiteral("pass-1024-elsewhere"),
                 {QStringLiteral("8,11,16"),
                  QStringLiteral("To resume probing questions click Resume.\r\n\r\nPress Enter or F11 to resume."),
                  QStringLiteral("Resume"), QStringLiteral("2,11")});
    Press(QStringLiteral("Resume"));
    EXPECT_EQ(Shown().cursor, QStringLiteral("1,8"));
    Enter(QStringLiteral("7:30"));
    ExpectScreen(QStringLiteral("pass-1024-tea"), {QStringLiteral("8,11,16"),
                                                   QStringLiteral("What time did you start to consume the tea?"),
                                                   QStringLiteral("Same As Above"), QStringLiteral("3,8")});
    Press(QStringLiteral("Same As Above"));
    Press(QStringLiteral("Continue"));
    ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassDetailIntroduction);
    ExpectScreen(QStringLiteral("pass-2048"),
                 {QStringLiteral("8,11,16"), QStringLiteral("I will now be asking you more detailed questions..."),
                  QStringLiteral("Continue"), QStringLiteral("4,8")});

    // The details: the Food and Quantity columns come, the foods are chosen and measured.
    Press(QStringLiteral("Continue"));
    const QString detail = QStringLiteral("8,11,12,13,16");
    ExpectScreen(QStringLiteral("pass-4096"), {detail,
                  QStringLiteral("Did you have anything to eat or drink between midnight and the toast and tea at "
                                 "7:30 am?"),
                  QStringLiteral("No|Yes"), QStringLiteral("1,8")});
    Press(QStringLiteral("No"));
    ExpectScreen(QStringLiteral("pass-4096-toast"), {detail, QString(), QString(), QStringLiteral("2,12")});
    Pick(QStringLiteral("bread"));
    ExpectScreen(QStringLiteral("pass-4096-toast-probe"),
                 {detail, QStringLiteral("Did you add anything to the toast?"), QStringLiteral("No|DK"),
                  QStringLiteral("3,11")});
    Press(QStringLiteral("No"));
    EXPECT_EQ(Shown().cursor, QStringLiteral("2,13"));
    Amount(QStringLiteral("2 s"), true);
    ExpectScreen(QStringLiteral("pass-4096-tea"), {detail, QString(), QString(), QStringLiteral("3,12")});
    Pick(QStringLiteral("tea"));
    Press(QStringLiteral("No"));
    EXPECT_EQ(Shown().cursor, QStringLiteral("3,13"));
    Amount(QStringLiteral("1 cup (8 fl oz)"), true);
    ExpectScreen(QStringLiteral("pass-4096-review"), {detail, QStringLiteral("At 7:30 am you had toast (2 slice) and tea (1 cup (8 fl oz)).  Is this correct?..."), QStringLiteral("No Changes"),
                                                      QStringLiteral("1,8")});
    Press(QStringLiteral("No Changes"));
    Press(QStringLiteral("No"));
    ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassFinalQuestion);
    ExpectScreen(QStringLiteral("pass-8192"), {detail, QStringLiteral("Do you remember anything else you ate or drank yesterday..."),
                  QStringLiteral("No"), QStringLiteral("5,11")});
    Press(QStringLiteral("No"));
    ExpectScreen(QStringLiteral("pass-16384"), {detail, QStringLiteral("Thank-you."), QStringLiteral("Save"), QStringLiteral("5,11")});
    ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassFinished);

    // Saved, closed and opened again: the interview where it ended, its rows.
    ASSERT_TRUE(Save());
    OpenWindow();
    OpenDocument(SampleInterview::kRecallName);
    EXPECT_EQ(Grid().Interview().Pass(), InterviewRows::kPassFinished);
    struct Row {
        QString food;
        QString quantity;
        double grams;
    };
    const Row rows[] = {{kBread, QStringLiteral("2 slice"), 58}, {kTea, QStringLiteral("1 cup (8 fl oz)"), 237}};
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].food.toStdString());
        EXPECT_EQ(Grid().Items().Food(i + 2), rows[i].food);
        EXPECT_EQ(Grid().Grid().TextMatrix(i + 2, FoodItemsModel::kQuantityCol).toLower(), rows[i].quantity);
    }

    // Opened for its analysis outside the interview: the weights and the energy summed from the foods' values.
    SetIs24HourRecallMode(false);
    OpenWindow();
    OpenDocument(SampleInterview::kRecallName);
    ASSERT_FALSE(window->IsInterviewMode());
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    // The recalculation and the pane's refresh now rather than when their timers fire.
    Grid().RecalcAnalysis(false);
    Summaries2& analysis = *window->ui().Summaries;
    analysis.RefreshTimer_Timer();
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-analysis"));
    const auto shownValue = [&analysis](const QString& caption) {
        for (int32_t row = 0; row + Summaries2::kTop < analysis.Grid().Rows(); ++row)
            if (analysis.CellText(row, Summaries2::kCaptionCol) == caption)
                return analysis.DescribeCell(row).rightText.trimmed();
        return QStringLiteral("no row ") + caption;
    };
    EXPECT_EQ(shownValue(QStringLiteral("Weight")), QStringLiteral("295.000    g"));
    const double energy = (rows[0].grams * Per100g(kBread, kEnergyKJ) + rows[1].grams * Per100g(kTea, kEnergyKJ)) / 100;
    EXPECT_EQ(shownValue(QStringLiteral("Energy")), QString::number(energy, 'f', 3) + QStringLiteral("    kJ"));
}

// ---- As the interviewer meets it ----------------------------------------------------------

TEST_F(SampleRecallByKeyboard, StartInterviewTakesTheKeysIntoTheQuickListAndTheCounterCountsItsRows)
{
    OpenDocument(SampleInterview::kRecallName);
    ASSERT_TRUE(window->IsInterviewMode());
    StartInterview();
    // No click on the cell: the keys typed after the button reach the quick list.
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("milk")));
    EXPECT_EQ(Grid().Items().QuickCode(1), QStringLiteral("milk"));
    for (const char* food : {"toast", "tea", "jam"})
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QString::fromLatin1(food)));
    EXPECT_EQ((QStringList{Grid().Items().QuickCode(2), Grid().Items().QuickCode(3), Grid().Items().QuickCode(4)}),
              (QStringList{QStringLiteral("toast"), QStringLiteral("tea"), QStringLiteral("jam")}));
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-keyboard-quick-list"));

    // The counter of the four rows, as the food-items grid counts them: the
    // row being typed on below the last one counts.
    struct Case {
        int32_t clicked;  // 0: where the interview put the cursor
        const char* counter;
    };
    const Case cases[] = {{0, "5 of 5 rows."}, {4, "4 of 4 rows."}, {2, "2 of 4 rows."}};
    for (const Case& c : cases) {
        if (c.clicked != 0)
            Click(c.clicked, FoodItemsModel::kDescriptionCol);
        Prompted();
        EXPECT_EQ(Grid().Info()->text(), QString::fromLatin1(c.counter)) << c.clicked;
    }

    // A pass moved on by the bar's button keeps the keys in the cell it asks about.
    Press(QStringLiteral("Resume"));
    Press(QStringLiteral("No"));
    ASSERT_EQ(Grid().Interview().Pass(), 2);
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("juice")));
    EXPECT_EQ(Grid().Items().QuickCode(5), QStringLiteral("juice"));
    EXPECT_EQ(Grid().Info()->text(), QStringLiteral("6 of 6 rows."));
}

TEST_F(SampleRecallByKeyboard, ARecallSavedAtTheTimesPassOpensWithItsRowsAndItsCellInView)
{
    OpenDocument(SampleInterview::kRecallName);
    StartInterview();
    ASSERT_NO_FATAL_FAILURE(QuickListToTimes({QStringLiteral("milk"), QStringLiteral("toast"), QStringLiteral("tea")}));
    ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassTimes);
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("8 am")));
    ASSERT_TRUE(Save());

    // Opened again in a window of its own, then resumed.
    OpenWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    OpenDocument(SampleInterview::kRecallName);
    EXPECT_EQ(window->ui().StartInterviewCmd->text(), QStringLiteral("Resume Interview"));
    StartInterview();
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-reopened-at-times"));
    ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassTimes);
    EXPECT_EQ(Grid().Items().Meal(1), QStringLiteral("8 am"));
    EXPECT_EQ(Grid().Items().QuickCode(2), QStringLiteral("milk"));
    EXPECT_TRUE(CellInView(1, FoodItemsModel::kDescriptionCol)) << "the first row shows";
    const int32_t row = Grid().Grid().Row();
    const int32_t col = Grid().Grid().Col();
    EXPECT_EQ(QStringLiteral("%1,%2").arg(row).arg(col), QStringLiteral("3,8")) << "the toast's time is asked";
    EXPECT_TRUE(CellInView(row, col)) << "the cursor cell shows";
    // And the keys go to it.
    // And the keys go to it: the toast's meal starts above it, after the
    // empty row that goes before each meal.
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("10 am")));
    EXPECT_EQ(Grid().Items().Meal(row + 1), QStringLiteral("10 am"));
    EXPECT_EQ(Grid().Items().QuickCode(row + 2), QStringLiteral("toast"));
}

TEST_F(SampleRecallByKeyboard, TheProbeQuestionReadsTheFoodsKeyAsWords)
{
    // The program's own food list, on the sample's foods.
    FoodList2::Register();
    OpenWindow();
    OpenDocument(SampleInterview::kRecallName);
    StartInterview();
    ASSERT_NO_FATAL_FAILURE(QuickListToTimes({QStringLiteral("juice")}));
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("8 am")));
    Press(QStringLiteral("Continue"));
    Press(QStringLiteral("Continue"));
    Press(QStringLiteral("No"));
    ASSERT_EQ(Shown().cursor, QStringLiteral("2,12"));
    auto* list = Grid().findChild<FoodList2*>();
    ASSERT_NE(list, nullptr);
    // The interviewer types the food's first word and takes the list's first
    // answer: the cell shows it as the list names it, "Orange juice,", the
    // list searches on with its key, "Orange_juice,", and asks on.
    QSignalSpy filled(list, &FoodList2::ListChanged);
    box()->setText(QStringLiteral("orange"));
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    Key(box(), Qt::Key_Down);
    Key(box(), Qt::Key_Return);
    if (filled.count() < 2)
        ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_TRUE(box()->text().startsWith(QStringLiteral("Orange juice,"))) << box()->text().toStdString();
    EXPECT_TRUE(list->Filter().startsWith(QStringLiteral("Orange_juice,"))) << list->Filter().toStdString();
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-probe-words"));
    const QString question = list->Prompt()->text();
    EXPECT_FALSE(question.contains(QLatin1Char('_'))) << question.toStdString();
    EXPECT_EQ(question, QStringLiteral("For the orange juice was it raw or something else?"));
}

TEST_F(SampleRecallByKeyboard, TheAmountsTypedWithTheSamplesHouseholdMeasuresAreTakenOnEnter)
{
    // The sample enables the household measures: "g" and "cup" are in
    // every food's list, beside the food's own measures.
    ASSERT_EQ(Cli(QStringLiteral("SELECT count(*) FROM EnabledMeasures WHERE Enabled<>0 AND Measure IN (1, 5);")).trimmed(),
              QStringLiteral("2"));
    const QString milk = QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d");
    RecallTest::RecallFoodList::foods.append({milk, QString::number(DocumentId(milk, QStringLiteral("Foods")))});
    ASSERT_NO_FATAL_FAILURE(ToTheDetailPass({QStringLiteral("toast"), QStringLiteral("milk"), QStringLiteral("tea")}));

    // Each food picked, its probe answered, its amount typed key by key and
    // Enter: the interview goes on to the next food.
    struct Entry {
        const char* words;
        const char* typed;
    };
    const Entry entries[] = {{"bread", "60 g"}, {"milk", "1 cup"}, {"tea", "2"}};
    int32_t row = 2;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.typed);
        ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(row, QString::fromLatin1(entry.words)));
        ASSERT_EQ(QApplication::focusWidget(), box());
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QString::fromLatin1(entry.typed)));
        EXPECT_NE(Shown().cursor, QStringLiteral("%1,13").arg(row)) << "the amount is taken";
        ++row;
    }
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-household-amounts"));
    EXPECT_EQ(Shown().prompt.left(11), QStringLiteral("At 7:30 am ")) << "the meal's review follows";

    // What the cells and the file hold: grams as typed, the milk's own
    // cup, and the bare amount in the tea's first own measure.
    const double milkCup = Cli(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='@cup';")
                                   .arg(DocumentId(milk, QStringLiteral("Foods"))))
                               .trimmed()
                               .toDouble();
    const double teaFlOz = Cli(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='@fl oz';")
                                   .arg(DocumentId(kTea, QStringLiteral("Foods"))))
                               .trimmed()
                               .toDouble();
    ASSERT_EQ(milkCup, 244);
    const QString expected[] = {QStringLiteral("60g"), QStringLiteral("1 cup"), QStringLiteral("2 fl oz")};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Grid().Items().Quantity(i + 2).toLower(), expected[i]) << "row " << i + 2;
    ASSERT_TRUE(Save());
    const int32_t recall = DocumentId(SampleInterview::kRecallName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT lower(Qty) FROM DocFoods WHERE Id=%1 AND Qty<>'' ORDER BY SeqNo;").arg(recall)),
              QStringLiteral("60g\n1 cup\n2 fl oz"));

    // Outside the interview the weights are the ones typed and measured.
    EXPECT_EQ(SavedRecallsAnalysis(QStringLiteral("Weight")),
              QString::number(60 + milkCup + 2 * teaFlOz, 'f', 3) + QStringLiteral("    g"));
}

// Honey "1 tablespoon" and sugar "2 teaspoons" typed as the respondent says
// them: each is the food's own kitchen measure, "tbsp" (21 g) and "tsp"
// (4.2 g), as the grid stores the same keys, and the day's energy is the
// sum of the two weighed by hand from the stored values, with no ">".
TEST_F(SampleRecallByKeyboard, AKitchenMeasureInWordsIsTheFoodsOwnMeasure)
{
    const QString honey = QStringLiteral("Honey");
    const QString sugar = QStringLiteral("Sugars,granulated");
    RecallTest::RecallFoodList::foods = {{honey, QString::number(DocumentId(honey, QStringLiteral("Foods")))},
                                         {sugar, QString::number(DocumentId(sugar, QStringLiteral("Foods")))}};
    ASSERT_NO_FATAL_FAILURE(ToTheDetailPass({QStringLiteral("honey"), QStringLiteral("sugar")}));

    struct Entry {
        const char* words;
        const char* typed;
    };
    const Entry entries[] = {{"honey", "1 tablespoon"}, {"sugar", "2 teaspoons"}};
    int32_t row = 2;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.typed);
        ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(row, QString::fromLatin1(entry.words)));
        MeasuresListBox& measures = *Grid().FIMeasuresLB();
        measures.RebuildIfPending();
        for (int i = 0; i < measures.Measures()->count(); ++i)
            EXPECT_NE(measures.Measures()->item(i)->text(), QStringLiteral("%")) << "a recall's amounts are no shares";
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QString::fromLatin1(entry.typed)));
        EXPECT_NE(Shown().cursor, QStringLiteral("%1,13").arg(row)) << "the amount is taken";
        ++row;
    }
    // The recall's list names the food's own measures in capitals.
    EXPECT_EQ(Grid().Items().Quantity(2).toLower(), QStringLiteral("1 tbsp"));
    EXPECT_EQ(Grid().Items().Quantity(3).toLower(), QStringLiteral("2 tsp"));
    ASSERT_TRUE(Save());

    const auto measured = [this](const QString& food, const QString& measure) {
        return Cli(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='%2';")
                       .arg(DocumentId(food, QStringLiteral("Foods")))
                       .arg(measure))
            .trimmed()
            .toDouble();
    };
    const double tbsp = measured(honey, QStringLiteral("@tbsp"));
    const double tsp = measured(sugar, QStringLiteral("@tsp"));
    ASSERT_EQ(tbsp, 21);
    ASSERT_NEAR(tsp, 4.2, 1e-6);
    const double energy = (tbsp * Per100g(honey, kEnergyKJ) + 2 * tsp * Per100g(sugar, kEnergyKJ)) / 100;

    EXPECT_EQ(SavedRecallsAnalysis(QStringLiteral("Energy")), QString::number(energy, 'f', 3) + QStringLiteral("    kJ"));
}

// "porridge" picked as the sample's porridge recipe, which keeps no volume,
// and "1 cup" taken from the household measures the recall offers every
// food: the row is red with the reason the moment the amount is taken, in
// the interview, as the grid marks it, and again when the saved recall is
// resumed; the toast beside it weighs.
TEST_F(SampleRecallByKeyboard, ACupOfAFoodWithNoVolumeIsMarkedTheMomentItIsTaken)
{
    const QString porridge = QStringLiteral("Porridge with milk and honey");
    const int32_t porridgeId = DocumentId(porridge, QStringLiteral("Recipes"));
    ASSERT_GT(porridgeId, 0);
    ASSERT_EQ(Cli(QStringLiteral("SELECT IFNULL(VolumeML, 'none') || ' ' || count(m.Id) FROM Documents d LEFT JOIN "
                                 "DocMeasures m ON m.Id = d.ID WHERE d.ID = %1;")
                      .arg(porridgeId))
                  .trimmed(),
              QStringLiteral("none 0"))
        << "no volume and no measure of its own";
    RecallTest::RecallFoodList::foods.append({porridge, QString::number(porridgeId)});
    ASSERT_NO_FATAL_FAILURE(ToTheDetailPass({QStringLiteral("toast"), QStringLiteral("porridge")}));

    ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(2, QStringLiteral("bread")));
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("60 g")));
    ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(3, QStringLiteral("porridge")));
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("1 cup")));
    ASSERT_NE(Shown().cursor, QStringLiteral("3,13")) << "the amount is taken";
    ASSERT_EQ(Grid().Items().Quantity(3).toLower(), QStringLiteral("1 cup"));
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-cup-without-volume"));

    GridView* view = Grid().FoodItemsGrid();
    const auto shown = [&](int32_t row) {
        const QModelIndex cell = view->model()->index(row - 1, FoodItemsModel::kQuantityCol - 1);
        return view->model()->data(cell, Qt::ToolTipRole).toString() + QLatin1Char('|') +
               QString::number(Grid().Grid().Cell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kQuantityCol).toInt());
    };
    EXPECT_EQ(shown(3), QStringLiteral("Unknown conversion factor (volume to weight)|") + QString::number(GlobalX::kRed));
    EXPECT_EQ(Grid().RowErrorCode(3), DocCalc::kNoDensity);
    EXPECT_EQ(shown(2), QStringLiteral("|") + QString::number(GlobalX::kBlack)) << "the toast weighs";
    EXPECT_EQ(Grid().RowErrorCode(2), 0);

    // Saved, opened again in a window of its own and resumed: the cup is
    // marked as it was when it was taken.
    ASSERT_TRUE(Save());
    OpenWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    OpenDocument(SampleInterview::kRecallName);
    EXPECT_EQ(window->ui().StartInterviewCmd->text(), QStringLiteral("Resume Interview"));
    StartInterview();
    ASSERT_EQ(Grid().Items().Quantity(3).toLower(), QStringLiteral("1 cup"));
    GridView* resumed = Grid().FoodItemsGrid();
    const QModelIndex cup = resumed->model()->index(2, FoodItemsModel::kQuantityCol - 1);
    EXPECT_EQ(resumed->model()->data(cup, Qt::ToolTipRole).toString(),
              QStringLiteral("Unknown conversion factor (volume to weight)"));
    EXPECT_EQ(Grid().Grid().Cell(GridModel::CellProperty::ForeColor, 3, FoodItemsModel::kQuantityCol).toInt(),
              GlobalX::kRed);
    EXPECT_EQ(Grid().RowErrorCode(3), DocCalc::kNoDensity);
    EXPECT_EQ(Grid().Grid().Cell(GridModel::CellProperty::ForeColor, 2, FoodItemsModel::kQuantityCol).toInt(),
              GlobalX::kBlack)
        << "the toast weighs";
}

// "2 slices" typed for the toast in the detail pass, Enter at once or after
// a pause in which the measures list settles (its rebuild timer run, as the
// pause runs it): both store the bread's slice (58 g for two), never the
// typed words joined to a measure the list offered first ("2 slicesCUP,
// CRUMBS"); after the pause the list shows the slice highlighted, as the
// grid's list highlights the measure a typed word names.
TEST_F(SampleRecallByKeyboard, TwoSlicesAreTheSliceMeasureWhetherEnterComesAtOnceOrAfterAPause)
{
    const QString bread = QStringLiteral("Bread,white,commercially prepared (includes soft bread crumbs)");
    RecallTest::RecallFoodList::foods = {{bread, QString::number(DocumentId(bread, QStringLiteral("Foods")))}};
    ASSERT_NO_FATAL_FAILURE(ToTheDetailPass({QStringLiteral("toast"), QStringLiteral("bread")}));

    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "after a pause" : "at once");
        const int32_t row = pause ? 3 : 2;
        ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(row, QStringLiteral("bread")));
        ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("2 slices")));
        if (pause) {
            MeasuresListBox& measures = *Grid().FIMeasuresLB();
            for (int turn = 0; turn < 20; ++turn) {
                measures.RebuildIfPending();
                QApplication::processEvents();
            }
            ASSERT_EQ(box()->text(), QStringLiteral("2 slices")) << "the pause changes nothing typed";
            // What the interviewer sees before Enter is what Enter stores:
            // the list highlights the measure the word names, not its first row.
            ASSERT_FALSE(measures.Measures()->isHidden());
            const QListWidgetItem* current = measures.Measures()->currentItem();
            ASSERT_NE(current, nullptr) << "no measure highlighted for \"slices\"";
            EXPECT_EQ(current->text().toLower(), QStringLiteral("slice"));
            EXPECT_TRUE(current->isSelected());
        }
        ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
        EXPECT_EQ(Grid().Items().Quantity(row).toLower(), QStringLiteral("2 slice"));
    }
    ASSERT_TRUE(Save());
    const int32_t recall = DocumentId(SampleInterview::kRecallName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT lower(Qty) FROM DocFoods WHERE Id=%1 AND Qty<>'' ORDER BY SeqNo;").arg(recall)),
              QStringLiteral("2 slice\n2 slice"));
    ASSERT_EQ(Cli(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='slice';")
                      .arg(DocumentId(bread, QStringLiteral("Foods"))))
                  .trimmed(),
              QStringLiteral("29"));
}

// "toast" typed into the quick list after "milk", then a click on the milk's
// row instead of Enter: the words are stored as Enter stores them (read back
// with sqlite3 after the save), and the interview asks what it asks after
// Enter and the same click.
TEST_F(SampleRecallByKeyboard, AFoodTypedInTheQuickListAndLeftByAClickIsStoredAndAskedOnAsAfterEnter)
{
    Screen screens[2];
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter, then the click" : "the click alone");
        OpenWindow();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        OpenDocument(SampleInterview::kRecallName);
        StartInterview();
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("milk")));
        ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("toast")));
        if (byEnter)
            ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
        Click(1, FoodItemsModel::kDescriptionCol);
        QApplication::processEvents();
        EXPECT_TRUE(box()->isHidden());
        EXPECT_EQ(Grid().Items().QuickCode(2), QStringLiteral("toast"));
        screens[byEnter ? 0 : 1] = Shown();
    }
    EXPECT_EQ(screens[1], screens[0]);
    EXPECT_EQ(screens[1].cursor, QStringLiteral("1,%1").arg(FoodItemsModel::kDescriptionCol));
    ASSERT_TRUE(Save());
    const int32_t recall = DocumentId(SampleInterview::kRecallName, SampleInterview::kDocumentsFolder);
    // The quick-list words are stored in Reserved5.
    EXPECT_EQ(Cli(QStringLiteral("SELECT Reserved5 FROM DocFoods WHERE Id=%1 AND Reserved5<>'' ORDER BY SeqNo;")
                      .arg(recall)),
              QStringLiteral("milk\ntoast"));
}

// "2 slices" typed for the toast in the detail pass, then the grid scrolled
// instead of Enter: stored as Enter stores it, the bread's slice; the
// interview goes on with the next food, no question skipped. A unit that
// names no single measure ("2 c": cup, crumbs and cup, cubes) stays open in
// its cell when left, as typed, with its reason.
TEST_F(SampleRecallByKeyboard, TwoSlicesLeftByAScrollAreStoredAsTheSliceAndAHeldAmountStaysOpen)
{
    const QString bread = QStringLiteral("Bread,white,commercially prepared (includes soft bread crumbs)");
    RecallTest::RecallFoodList::foods = {{bread, QString::number(DocumentId(bread, QStringLiteral("Foods")))}};
    ASSERT_NO_FATAL_FAILURE(ToTheDetailPass({QStringLiteral("toast"), QStringLiteral("bread")}));
    ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(2, QStringLiteral("bread")));
    QScrollBar* bar = view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the grid scrolls";
    const auto scroll = [bar] {
        bar->triggerAction(bar->value() < bar->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                          : QAbstractSlider::SliderSingleStepSub);
        QApplication::processEvents();
    };

    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("2 slices")));
    scroll();
    EXPECT_TRUE(box()->isHidden());
    EXPECT_EQ(Grid().Items().Quantity(2).toLower(), QStringLiteral("2 slice"));
    // The interview's next question is the next food's.
    view()->setFocus();
    ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
    ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(3, QStringLiteral("bread")));

    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("2 c")));
    ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
    const bool enterHolds = !box()->isHidden();
    ASSERT_TRUE(enterHolds) << "Enter holds \"2 c\" for a choice";
    const QString held = box()->text();
    scroll();
    EXPECT_FALSE(box()->isHidden());
    EXPECT_EQ(box()->text(), held);
    EXPECT_EQ(Shown().cursor, QStringLiteral("3,13"));
    EXPECT_EQ(Grid().Items().Quantity(3).trimmed(), QString());
    EXPECT_FALSE(Grid().Info()->text().isEmpty()) << "the reason shows";
    ASSERT_TRUE(Save());
    const int32_t recall = DocumentId(SampleInterview::kRecallName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT lower(Qty) FROM DocFoods WHERE Id=%1 AND trim(Qty)<>'' ORDER BY SeqNo;")
                      .arg(recall)),
              QStringLiteral("2 slice"));
}

// The toast's Food cell opens on its quick-list words, which name no food
// of the sample: the program's own food list offers its categories,
// "Recipe," first and highlighted. Ctrl+A and the bread's words typed
// faster than the list searches, then Enter at once: the words typed find
// the food, never the category the list showed for the words replaced
// ("toast,Recipe,"), and the saved row holds the bread under its key
// beside the quick-list words.
TEST_F(SampleRecallByKeyboard, AFoodNameRetypedFastInTheFoodCellIsTakenAsTyped)
{
    FoodList2::Register();
    OpenWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_NO_FATAL_FAILURE(ToTheDetailPass({QStringLiteral("toast"), QStringLiteral("tea")}));
    ASSERT_EQ(Shown().cursor, QStringLiteral("2,12"));
    auto* list = dynamic_cast<FoodList2*>(Grid().FIEditLB());
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(box()->text().trimmed(), QStringLiteral("toast"));
    // The interviewer looks at the list the quick-list words gave.
    list->CompleteSearch();
    ASSERT_GT(list->ListCount(), 1);
    ASSERT_EQ(list->value(), QStringLiteral("Recipe,"));

    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box(), QStringLiteral("Bread,white,commercially"));
    ASSERT_EQ(box()->text(), QStringLiteral("Bread,white,commercially"));
    // Enter takes the one description the words lead to into the box, as
    // the list's drill-down does after a pause; Enter again takes its food.
    TypedKey(Qt::Key_Return);
    EXPECT_FALSE(box()->text().contains(QStringLiteral("Recipe"), Qt::CaseInsensitive)) << box()->text().toStdString();
    EXPECT_EQ(box()->text().trimmed().replace(QLatin1Char('_'), QLatin1Char(' ')), kBread);
    TypedKey(Qt::Key_Return);
    EXPECT_EQ(Grid().Items().Food(2), kBread);
    const QString key = QString::number(DocumentId(kBread, QStringLiteral("Foods")));
    EXPECT_EQ(Grid().Items().FoodKey(2), key);

    ASSERT_TRUE(Save());
    const int32_t recall = DocumentId(SampleInterview::kRecallName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT Reserved5 || '|' || FoodName || '|' || FoodID FROM DocFoods "
                                 "WHERE Id=%1 AND FoodName<>'' ORDER BY SeqNo;")
                      .arg(recall))
                  .trimmed(),
              QStringLiteral("toast|") + kBread + QLatin1Char('|') + key);
}

// ---- The diet history ------------------------------------------------------------------------

class SampleDietHistory : public SampleInterview::SampleDietHistoryWindow
{
protected:
    // "Usual diet" in the window, its first meal in front.
    PomraMeals2* OpenUsualDiet()
    {
        OpenDocument(SampleInterview::kUsualDietName);
        window->SetView(KalorvaneCC1::kFoodItemsPane);
        auto* wizard = dynamic_cast<PomraMealsWizard*>(window->ui().DietHistory);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return nullptr;
        EXPECT_FALSE(wizard->isHidden());
        if (!wizard->StartCmd()->isHidden())
            Click(wizard->StartCmd());
        return wizard->MealCtl().front();
    }
    static void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::sendPostedEvents();
    }
    static void ClickTab(QTabBar* tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        QApplication::sendPostedEvents();
    }
    static void ClickFrequency(PomraFreqCtl* freq, const QString& label)
    {
        int32_t row = 0;
        while (row < freq->RowCount() && freq->RowLabel(row) != label)
            ++row;
        ASSERT_LT(row, freq->RowCount()) << label.toStdString();
        GridView* list = freq->FreqList();
        const QRect cell = list->CellRect(row + 1, 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center() - list->viewport()->geometry().topLeft());
        QApplication::sendPostedEvents();
    }
    static void ClickItem(QListWidget* list, const QString& text)
    {
        QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
        QApplication::sendPostedEvents();
    }
    // The answers the prompts show: frequency, amount, measure.
    static QString Answer(PomraPromptsCtl* prompts)
    {
        return prompts->Freq()->value() + QLatin1Char('|') + prompts->Qty()->QtyBox()->text() + QLatin1Char('|') +
               prompts->Qty()->MeasBox()->text();
    }
};

// The node of the tree whose caption is the name or starts with it and its answers.
PomraNode* Named(const PomraTree* tree, const QString& name)
{
    for (PomraNode* node : tree->Nodes())
        if (node->Text() == name || node->Text().startsWith(name + QStringLiteral(" [")))
            return node;
    return nullptr;
}

struct DietAnswer {
    const char* food;
    const char* frequency;
    const char* amount;
    const char* measure;
    const char* caption;
};

const DietAnswer kAnswers[] = {
    {"White bread", "3 x Week", "2", "slice", "White bread [3W, 2 slice]"},
    {"Milk", "Daily", "1", "serve", "Milk [1D, 1 serve]"},
    {"Tea", "2 x Week", "3", "cup", "Tea [2W, 3 cup]"},
};
// Kinds of food of the sample's checklist, each with one of its foods.
const char* const kTicked[] = {"Breads and cereals", "White bread", "Dairy", "Milk", "Drinks", "Tea"};

QString Expected(const DietAnswer& answer)
{
    return QString::fromLatin1(answer.frequency) + QLatin1Char('|') + QString::fromLatin1(answer.amount) +
           QLatin1Char('|') + QString::fromLatin1(answer.measure);
}

TEST_F(SampleDietHistory, TheWelcomeTextAndItsStartButtonShowWhole)
{
    OpenDocument(SampleInterview::kUsualDietName);
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    auto* wizard = dynamic_cast<PomraMealsWizard*>(window->ui().DietHistory);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->Welcome()->isVisible());
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-welcome"));
    // The text keeps all its lines, and the button covers none of them.
    const QList<TestSupport::LayoutFault> faults = TestSupport::LayoutFaults(wizard->Welcome());
    EXPECT_TRUE(faults.isEmpty()) << TestSupport::DescribeFaults(wizard->Welcome(), faults).toStdString();
    EXPECT_FALSE(wizard->WelcomeText()->text().isEmpty());
    EXPECT_FALSE(wizard->StartCmd()->isHidden());
}

TEST_F(SampleDietHistory, EveryAnswerShowsAgainOnItsNodeAndOutlivesSavingAndOpeningAgain)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    const QString mealName = meal->Checklist()->MealName();
    PomraTree* checklist = meal->Checklist()->Tree();
    for (const char* name : kTicked) {
        PomraNode* node = Named(checklist, QString::fromLatin1(name));
        ASSERT_NE(node, nullptr) << name;
        PomraTest::ClickCheckBox(checklist, node);
    }
    ClickTab(meal->TabStrip(), 1);
    PomraTree* summary = meal->Summary()->Tree();
    PomraPromptsCtl* prompts = meal->Prompts();
    PomraTest::ClickNode(summary, Named(summary, QStringLiteral("White bread")));
    for (const DietAnswer& answer : kAnswers) {
        SCOPED_TRACE(answer.food);
        ASSERT_EQ(summary->SelectedNode(), Named(summary, QString::fromLatin1(answer.food)));
        ClickFrequency(prompts->Freq(), QString::fromLatin1(answer.frequency));
        ClickItem(prompts->Qty()->QtyList(), QString::fromLatin1(answer.amount));
        ClickItem(prompts->Qty()->AltMeasures(), QString::fromLatin1(answer.measure));
        EXPECT_EQ(summary->SelectedNode()->Text(), QString::fromLatin1(answer.caption));
        TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-") + QString::fromLatin1(answer.food));
        if (&answer != &kAnswers[2])
            Click(prompts->NextCmd());
    }

    // Back to the bread: each food shows its own answer, and Next may go on.
    Click(prompts->BackCmd());
    EXPECT_EQ(Answer(prompts), Expected(kAnswers[1]));
    Click(prompts->BackCmd());
    ASSERT_EQ(summary->SelectedNode(), Named(summary, QStringLiteral("White bread")));
    EXPECT_EQ(Answer(prompts), Expected(kAnswers[0]));
    EXPECT_TRUE(prompts->NextCmd()->isEnabled());
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-back-to-toast"));

    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Name FROM DocPomraResponsesD WHERE Meal='%1' ORDER BY SeqNo;").arg(mealName)),
              QStringLiteral("Breads and cereals\nWhite bread [3W, 2 slice]\nDairy\nMilk [1D, 1 serve]\n"
                             "Drinks\nTea [2W, 3 cup]"));

    // Closed and opened again: every node keeps its tick and its answers.
    OpenWindow();
    meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    for (const char* name : kTicked)
        EXPECT_TRUE(Named(meal->Checklist()->Tree(), QString::fromLatin1(name))->Checked()) << name;
    ClickTab(meal->TabStrip(), 1);
    summary = meal->Summary()->Tree();
    prompts = meal->Prompts();
    for (const DietAnswer& answer : kAnswers) {
        SCOPED_TRACE(answer.food);
        PomraNode* node = Named(summary, QString::fromLatin1(answer.food));
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->Checked());
        EXPECT_EQ(node->Text(), QString::fromLatin1(answer.caption));
        PomraTest::ClickNode(summary, node);
        EXPECT_EQ(Answer(prompts), Expected(answer));
    }
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-reopened"));
}


// ---- Reopening, typed frequencies, the keyboard ----------------------------------------------

PomraMealsWizard* WizardOf(KalorvaneCC1* window) { return dynamic_cast<PomraMealsWizard*>(window->ui().DietHistory); }

// The meal step of the wizard's tab (1 for the first meal), brought to the front.
PomraMeals2* MealOnTab(KalorvaneCC1* window, int tab)
{
    PomraMealsWizard* wizard = WizardOf(window);
    QTest::mouseClick(wizard->TabStrip(), Qt::LeftButton, Qt::NoModifier, wizard->TabStrip()->tabRect(tab).center());
    QApplication::sendPostedEvents();
    return wizard->MealCtl().at(static_cast<size_t>(tab - 1));
}

// The window in front, so that focus and keys reach its widgets.
void Activate(QWidget* form)
{
    form->activateWindow();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

void Key(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
    QApplication::sendPostedEvents();
}

// Down (at most 60 times) until the tree's current node is the one named.
void KeyDownTo(PomraTree* tree, const QString& name)
{
    for (int i = 0; i < 60 && (!tree->currentItem() || tree->currentItem() != Named(tree, name)); ++i)
        Key(tree, Qt::Key_Down);
    ASSERT_EQ(tree->currentItem(), Named(tree, name)) << name.toStdString();
}

TEST_F(SampleDietHistory, ReopenedAfterAnotherDocumentEveryClickStillAnswers)
{
    ASSERT_NE(OpenUsualDiet(), nullptr);
    PomraMeals2* lunch = MealOnTab(window, 2);
    const QString mealName = lunch->Checklist()->MealName();
    for (const char* name : {"Breads and cereals", "White bread"})
        PomraTest::ClickCheckBox(lunch->Checklist()->Tree(), Named(lunch->Checklist()->Tree(), QString::fromLatin1(name)));
    ClickTab(lunch->TabStrip(), 1);
    PomraTest::ClickNode(lunch->Summary()->Tree(), Named(lunch->Summary()->Tree(), QStringLiteral("White bread")));
    ClickFrequency(lunch->Prompts()->Freq(), QStringLiteral("3 x Week"));
    ASSERT_TRUE(Save());

    OpenDocument(QStringLiteral("Day of eating"));
    OpenDocument(SampleInterview::kUsualDietName);
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    lunch = MealOnTab(window, 2);
    PomraPromptsCtl* prompts = lunch->Prompts();
    // The questions of the node shown before the reload are gone with it.
    EXPECT_TRUE(prompts->Freq()->isHidden());
    EXPECT_TRUE(prompts->Qty()->isHidden());
    ClickTab(lunch->TabStrip(), 1);
    PomraTree* summary = lunch->Summary()->Tree();
    PomraTest::ClickNode(summary, Named(summary, QStringLiteral("White bread")));
    ASSERT_FALSE(prompts->Freq()->isHidden());
    EXPECT_EQ(prompts->Freq()->value(), QStringLiteral("3 x Week"));
    // Five clicks on the rows of the two questions.
    ClickFrequency(prompts->Freq(), QStringLiteral("Daily"));
    ClickItem(prompts->Qty()->QtyList(), QStringLiteral("2"));
    ClickItem(prompts->Qty()->AltMeasures(), QStringLiteral("slice"));
    ClickFrequency(prompts->Freq(), QStringLiteral("2 x Daily"));
    ClickItem(prompts->Qty()->QtyList(), QStringLiteral("3"));
    EXPECT_EQ(Named(summary, QStringLiteral("White bread"))->Text(), QStringLiteral("White bread [2D, 3 slice]"));
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-reopened-and-answered"));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Name FROM DocPomraResponsesD WHERE Meal='%1' ORDER BY SeqNo;").arg(mealName)),
              QStringLiteral("Breads and cereals\nWhite bread [2D, 3 slice]"));
}

TEST_F(SampleDietHistory, BeforeAFoodIsChosenNoEmptyQuestionShows)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    ASSERT_NO_FATAL_FAILURE(Activate(form.get()));
    PomraTest::ClickNode(meal->Checklist()->Tree(), Named(meal->Checklist()->Tree(), QStringLiteral("Dairy")));
    PomraPromptsCtl* prompts = meal->Prompts();
    ASSERT_TRUE(prompts->isVisible());
    for (QWidget* pane : {static_cast<QWidget*>(prompts->Freq()), static_cast<QWidget*>(prompts->Qty())})
        EXPECT_TRUE(pane->isHidden()) << pane->objectName().toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(prompts->StepLbl(i)->isHidden()) << i;
    EXPECT_TRUE(prompts->StartHint()->isVisible());
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-before-a-food"));
}

TEST_F(SampleDietHistory, ADigitTypedOnTheChecklistIsStoredAsTheFoodsFrequency)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    const QString mealName = meal->Checklist()->MealName();
    PomraTree* checklist = meal->Checklist()->Tree();
    PomraTest::ClickCheckBox(checklist, Named(checklist, QStringLiteral("Dairy")));
    PomraTest::ClickNode(checklist, Named(checklist, QStringLiteral("Milk")));
    Key(checklist, Qt::Key_2);
    EXPECT_EQ(Named(checklist, QStringLiteral("Milk"))->Text(), QStringLiteral("Milk [2 per week]"));
    EXPECT_EQ(Named(meal->Summary()->Tree(), QStringLiteral("Milk"))->Text(), QStringLiteral("Milk [2W]"));
    EXPECT_TRUE(window->Dirty());
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Name FROM DocPomraResponsesD WHERE Meal='%1' ORDER BY SeqNo;").arg(mealName)),
              QStringLiteral("Dairy\nMilk [2W]"));

    // The database closed and opened again, in a new window.
    delete window;
    window = nullptr;
    db->CloseDB();
    db = std::make_shared<DBClass>();
    ASSERT_TRUE(db->OpenDB2(path));
    dbcc->SetDBClass(db);
    OpenWindow();
    meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    EXPECT_TRUE(Named(meal->Checklist()->Tree(), QStringLiteral("Dairy"))->Checked());
    PomraTree* summary = meal->Summary()->Tree();
    ClickTab(meal->TabStrip(), 1);
    PomraTest::ClickNode(summary, Named(summary, QStringLiteral("Milk")));
    EXPECT_EQ(meal->Summary()->cln(Named(summary, QStringLiteral("Milk"))).Fq, QStringLiteral("2W"));
    EXPECT_EQ(meal->Prompts()->Freq()->value(), QStringLiteral("2 x Week"));
}

TEST_F(SampleDietHistory, TheWholeInterviewGoesByKeys)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    const QString mealName = meal->Checklist()->MealName();
    PomraTree* checklist = meal->Checklist()->Tree();
    PomraMealsWizard* wizard = WizardOf(window);
    ASSERT_NO_FATAL_FAILURE(Activate(form.get()));
    wizard->TabStrip()->setFocus();
    // Tab from the wizard's tabs reaches the checklist.
    for (int i = 0; i < 12 && QApplication::focusWidget() != checklist; ++i)
        Key(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), checklist)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + " " +
                                              QApplication::focusWidget()->metaObject()->className()
                                        : std::string("none"));

    for (const char* name : {"Breads and cereals", "White bread", "Dairy", "Milk"}) {
        ASSERT_NO_FATAL_FAILURE(KeyDownTo(checklist, QString::fromLatin1(name)));
        Key(checklist, Qt::Key_Space);
        ASSERT_TRUE(Named(checklist, QString::fromLatin1(name))->Checked()) << name;
    }
    Key(checklist, Qt::Key_Home);
    ASSERT_NO_FATAL_FAILURE(KeyDownTo(checklist, QStringLiteral("White bread")));
    Key(checklist, Qt::Key_Return);
    PomraPromptsCtl* prompts = meal->Prompts();
    PomraTree* summary = meal->Summary()->Tree();
    ASSERT_EQ(summary->SelectedNode(), Named(summary, QStringLiteral("White bread")));

    struct Keyed {
        const char* food;
        const char* frequency;
        int amountDowns;  // from the first entry, which the list starts on
        int measureDowns;
        const char* caption;
    };
    for (const Keyed& k : {Keyed{"White bread", "3 x Week", 1, 1, "White bread [3W, 2 slice]"},
                           Keyed{"Milk", "2 x Daily", 0, 0, "Milk [2D, 1 serve]"}}) {
        SCOPED_TRACE(k.food);
        ASSERT_EQ(summary->SelectedNode(), Named(summary, QString::fromLatin1(k.food)));
        GridView* rows = prompts->Freq()->FreqList();
        ASSERT_EQ(QApplication::focusWidget(), rows);
        for (int i = 0; i < 12 && prompts->Freq()->RowLabel(prompts->Freq()->CurrentRow()) != QLatin1String(k.frequency); ++i)
            Key(rows, Qt::Key_Down);
        Key(rows, Qt::Key_Return);
        EXPECT_EQ(prompts->Freq()->value(), QString::fromLatin1(k.frequency));
        ASSERT_EQ(QApplication::focusWidget(), prompts->Qty()->QtyList());
        for (int i = 0; i < k.amountDowns; ++i)
            Key(prompts->Qty()->QtyList(), Qt::Key_Down);
        Key(prompts->Qty()->QtyList(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), prompts->Qty()->AltMeasures());
        for (int i = 0; i < k.measureDowns; ++i)
            Key(prompts->Qty()->AltMeasures(), Qt::Key_Down);
        Key(prompts->Qty()->AltMeasures(), Qt::Key_Return);
        EXPECT_EQ(Named(summary, QString::fromLatin1(k.food))->Text(), QString::fromLatin1(k.caption));
        ASSERT_EQ(QApplication::focusWidget(), prompts->NextCmd());
        Key(prompts->NextCmd(), Qt::Key_Return);
    }
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-by-keys"));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Name FROM DocPomraResponsesD WHERE Meal='%1' ORDER BY SeqNo;").arg(mealName)),
              QStringLiteral("Breads and cereals\nWhite bread [3W, 2 slice]\nDairy\nMilk [2D, 1 serve]"));
}

// A word typed as a frequency in the diet history's grid, under its
// questions, where foods typed are analysed: Enter keeps "rarely" in its
// cell and closes the edit, with no note beside it; the row keeps the word
// as typed. A frequency typed over it is then taken.
TEST_F(SampleDietHistory, AFrequencyInWordsStaysInItsCellMarked)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    ASSERT_NO_FATAL_FAILURE(Activate(form.get()));
    FooditemsArray& grid = *window->FoodItemsGrid();
    const int32_t row = 1;
    const QString stored = grid.Items().Text(row, FoodItemsModel::kFreqCol);
    GridView* view = grid.FoodItemsGrid();
    ASSERT_FALSE(view->isColumnHidden(FoodItemsModel::kFreqCol - 1));
    RecallTest::ClickCell(view, row, FoodItemsModel::kFreqCol);
    QTest::keyClicks(view, QStringLiteral("r"));
    QLineEdit* box = grid.FIGridEditCtrl();
    ASSERT_FALSE(box->isHidden());
    QTest::keyClicks(box, QStringLiteral("arely"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(!box->isHidden() && grid.Grid().Row() == row && grid.Grid().Col() == FoodItemsModel::kFreqCol)
        << "the edit is closed";
    EXPECT_EQ(EntryNote::Text(box), QString()) << "no note";
    EXPECT_EQ(grid.Items().Text(row, FoodItemsModel::kFreqCol), QStringLiteral("rarely"));
    EXPECT_NE(stored, QStringLiteral("rarely"));
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-frequency-in-words"));
    if (!box->isHidden())
        QTest::keyClick(box, Qt::Key_Escape);

    // Put right, the frequency is taken and the mark goes.
    RecallTest::ClickCell(view, row, FoodItemsModel::kFreqCol);
    QTest::keyClicks(view, QStringLiteral("1"));
    ASSERT_FALSE(box->isHidden());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1M"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.Items().Text(row, FoodItemsModel::kFreqCol), QStringLiteral("1M"));
    EXPECT_EQ(EntryNote::Text(box), QString());
}

TEST_F(SampleDietHistory, TheAnalysisSaysADietHistoryGivesNoIntakeInsteadOfZeros)
{
    ASSERT_NE(OpenUsualDiet(), nullptr);
    Summaries2* analysis = window->ui().Summaries;
    EXPECT_TRUE(analysis->IsNoNRVsMessageShown());
    EXPECT_TRUE(analysis->NoNRVsMessageText().startsWith(QStringLiteral("A diet history gives no intake")))
        << analysis->NoNRVsMessageText().toStdString();
    const auto* figures = analysis->findChild<QWidget*>(QStringLiteral("Analyses"));
    ASSERT_NE(figures, nullptr);
    EXPECT_TRUE(figures->isHidden()) << "no column of zeros beside the note";
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-no-intake"));

    // A food record analyses its foods again.
    OpenDocument(QStringLiteral("Day of eating"));
    EXPECT_FALSE(analysis->IsNoNRVsMessageShown());
    EXPECT_FALSE(figures->isHidden());
}

TEST_F(SampleDietHistory, BothQuestionsShowWholeAboveTheGrid)
{
    PomraMeals2* meal = OpenUsualDiet();
    ASSERT_NE(meal, nullptr);
    ASSERT_NO_FATAL_FAILURE(Activate(form.get()));
    PomraTree* checklist = meal->Checklist()->Tree();
    PomraTest::ClickCheckBox(checklist, Named(checklist, QStringLiteral("Dairy")));
    PomraTest::ClickCheckBox(checklist, Named(checklist, QStringLiteral("Milk")));
    ClickTab(meal->TabStrip(), 1);
    PomraTest::ClickNode(meal->Summary()->Tree(), Named(meal->Summary()->Tree(), QStringLiteral("Milk")));
    PomraPromptsCtl* prompts = meal->Prompts();
    ASSERT_TRUE(prompts->Qty()->isVisible());
    QWidget* grid = window->FoodItemsGrid();
    const int gridTop = grid->mapTo(window, QPoint(0, 0)).y();
    for (QWidget* pane : {static_cast<QWidget*>(prompts->Freq()), static_cast<QWidget*>(prompts->Qty())}) {
        const QRect shown(pane->mapTo(window, QPoint(0, 0)), pane->size());
        EXPECT_LE(shown.bottom(), gridTop) << pane->objectName().toStdString();
        EXPECT_LE(shown.right(), prompts->mapTo(window, QPoint(prompts->width(), 0)).x()) << pane->objectName().toStdString();
    }
    EXPECT_FALSE(prompts->Freq()->geometry().intersects(prompts->Qty()->geometry()));
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-both-questions"));
}

}  // namespace
