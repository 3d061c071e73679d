// The diet-history interview as the interviewer meets it: the question
// panes a node brings, their numbers and the Next buttons, the meal tabs
// of the frame in and out of the interview mode, and a meal walked with
// Next, saved and read back, with pictures of its steps.

#include "PomraFixture.h"

#include "controls/DragResizer.h"
#include "core/Win32API.h"
#include "controls/SmartLabel.h"
#include "interview/PomraAdditions.h"
#include "interview/PomraFreqCtl.h"
#include "interview/PomraMeals2.h"
#include "interview/PomraMealsWizard.h"
#include "interview/PomraPromptsCtl.h"
#include "interview/PomraQtyCtl.h"
#include "interview/PomraRefineCtl.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/ControlPlacement.h"
#include "platform/GridView.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

namespace {

// Drives the whole frame with simulated mouse clicks, so the path from checklist to prompts to
// summary runs through the controls' own handlers. The click helpers deliver posted events before
// returning, so an expectation sees the finished layout.
class PomraWizardTest : public PomraTest::PomraTestBase
{
protected:
    // Kept apart from opening the document so that a test can set the interview mode before the
    // frame is built.
    void MakeWizard()
    {
        wizard = new PomraMealsWizard(window.get());
        wizard->Move(0, 0, 13000, 8500);
    }
    // The frame on the interview document, its first meal in front.
    void StartOnBreakfast()
    {
        MakeWizard();
        Open(PomraTest::kInterview);
        wizard->Init(host);
        ShowWindow();
        // Tab 0 is the welcome page, so the meal at index n has tab n + 1: tab 1 is Meal(0).
        ClickTab(wizard->TabStrip(), 1);
    }
    PomraMeals2* Meal(int index) { return wizard->MealCtl().at(static_cast<size_t>(index)); }
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        // Delivers events the click has queued, such as layout requests, before the caller looks
        // at the result. It does not run timers.
        QApplication::sendPostedEvents();
    }
    void ClickTab(QTabBar* tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        QApplication::sendPostedEvents();
    }
    void ClickRow(PomraFreqCtl* freq, int32_t row)
    {
        GridView* list = freq->FreqList();
        // The row counts the choices from 0 while the grid has a row above them, hence the 1
        // added. CellRect is relative to the whole grid but the click goes to its viewport, so the
        // viewport's origin is taken off below.
        const QRect cell = list->CellRect(row + 1, 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center() - list->viewport()->geometry().topLeft());
        QApplication::sendPostedEvents();
    }
    void ClickItem(QListWidget* list, int row)
    {
        // visualItemRect is already in viewport coordinates, so unlike the grid this needs no
        // shift. The row must exist, since item gives null for one that does not.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
        QApplication::sendPostedEvents();
    }
    // The step numbers that show, "|"-joined, each with the pane level with it.
    static QString Steps(PomraPromptsCtl* prompts)
    {
        QStringList steps;
        for (int i = 0; i < 4; ++i) {
            QLabel* label = prompts->StepLbl(i);
            // isHidden asks about the widget's own state, so a step still counts while a parent is
            // not shown.
            if (label->isHidden())
                continue;
            QString pane;
            for (QWidget* candidate : {static_cast<QWidget*>(prompts->Freq()), static_cast<QWidget*>(prompts->Qty()),
                                       static_cast<QWidget*>(prompts->Refiner()), static_cast<QWidget*>(prompts->Additions())})
                if (!candidate->isHidden() && ControlPlacement::Top(candidate) == ControlPlacement::Top(label))
                    pane = candidate->objectName();
            steps.append(label->text() + QLatin1Char('=') + pane);
        }
        return steps.join(QLatin1Char('|'));
    }

    // Null until MakeWizard runs, which Meal and the tests rely on having been called.
    PomraMealsWizard* wizard = nullptr;
};

TEST_F(PomraWizardTest, AFoodAsksFrequencyAndQuantityAndNextWaitsForBoth)
{
    StartOnBreakfast();
    PomraMeals2* meal = Meal(0);
    meal->Checklist()->SetNodeCheck(QStringLiteral("K10"), true);
    meal->Checklist()->SetNodeCheck(QStringLiteral("K11"), true);
    PomraPromptsCtl* prompts = meal->Prompts();
    // Checking a food brings no question by itself; the click on its node opens the prompts for
    // it.
    ClickNode(meal->Checklist()->Tree(), meal->Checklist()->getNode(QStringLiteral("K11")));
    EXPECT_TRUE(meal->PromptsShown());
    EXPECT_EQ(Steps(prompts), QStringLiteral("1=Freq|2=Qty"));
    // No additions lists are kept, so the additions question never shows.
    EXPECT_EQ(prompts->Additions()->Count(), 0);
    EXPECT_TRUE(prompts->Additions()->isHidden());
    EXPECT_FALSE(prompts->BNavPane()->isHidden());
    EXPECT_FALSE(prompts->NextCmd()->isEnabled());
    EXPECT_FALSE(prompts->BNextCmd()->isEnabled());
    EXPECT_TRUE(prompts->BackCmd()->isEnabled());

    // Row 0 is twice a day, row 1 daily.
    ClickRow(prompts->Freq(), 1);
    EXPECT_FALSE(prompts->NextCmd()->isEnabled());
    // The frequency alone left Next disabled; the amount completes the pair and enables it. The
    // measure chosen next changes the caption but is not needed for Next. The picks add up to "1D"
    // from row 1, "2" from the amounts and "slice" from the measures.
    ClickItem(prompts->Qty()->QtyList(), 1);
    EXPECT_TRUE(prompts->NextCmd()->isEnabled());
    ClickItem(prompts->Qty()->AltMeasures(), 1);
    EXPECT_TRUE(prompts->NextCmd()->isEnabled());
    EXPECT_TRUE(prompts->BNextCmd()->isEnabled());
    EXPECT_EQ(meal->Summary()->Tree()->Find(QStringLiteral("K11"))->Text(), QStringLiteral("Toast [1D, 2 slice]"));
}

TEST_F(PomraWizardTest, ACutoffGroupAsksOnlyForItsKinds)
{
    StartOnBreakfast();
    PomraMeals2* meal = Meal(0);
    meal->Checklist()->SetNodeCheck(QStringLiteral("K10"), true);
    ClickNode(meal->Checklist()->Tree(), meal->Checklist()->getNode(QStringLiteral("K10")));
    PomraPromptsCtl* prompts = meal->Prompts();
    EXPECT_EQ(Steps(prompts), QStringLiteral("1=Refiner"));
    // The refine question can be left without an answer, so Next is enabled at once, unlike for a
    // food.
    EXPECT_TRUE(prompts->NextCmd()->isEnabled());
    EXPECT_EQ(Texts(prompts->Refiner()->Tree()), QStringLiteral("Toast|Roll|Cake[x]"));

    // A kind checked in the refine tree becomes a food of the meal.
    ClickCheckBox(prompts->Refiner()->Tree(), prompts->Refiner()->Tree()->Find(QStringLiteral("K12")));
    EXPECT_TRUE(meal->Checklist()->getNode(QStringLiteral("K12"))->Checked());
    EXPECT_NE(meal->Summary()->Tree()->Find(QStringLiteral("K12")), nullptr);
}

TEST_F(PomraWizardTest, TheDesignModeAddsOneAdditionsMeal)
{
    MakeWizard();
    Open(PomraTest::kInterview);
    wizard->Init(host);
    EXPECT_EQ(wizard->MealCtl().size(), 5u);
    wizard->SetIsDesignMode(true);
    // Five meals become six, and leaving the mode takes the extra one away again.
    EXPECT_EQ(wizard->MealCtl().size(), 6u);
    EXPECT_EQ(Meal(5)->Checklist()->MealName(), QStringLiteral("Additions"));
    wizard->SetIsDesignMode(false);
    EXPECT_EQ(wizard->MealCtl().size(), 5u);
    wizard->SetIsDesignMode(true);
    // Setting the mode twice must not add a second meal. The count of 7 is the welcome tab and six
    // meals, which puts Additions on tab 6.
    wizard->SetIsDesignMode(true);
    EXPECT_EQ(wizard->TabStrip()->count(), 7);
    EXPECT_EQ(wizard->TabStrip()->tabText(6), QStringLiteral("Additions"));
    EXPECT_EQ(Meal(1)->Checklist()->MealName(), QStringLiteral("Lunch"));
}

TEST_F(PomraWizardTest, OutsideTheInterviewModeNoMealStarts)
{
    // The mode is set before the frame is made and initialised, so a single meal control exists
    // and is never given a document.
    SetPomraMode(false);
    MakeWizard();
    Open(PomraTest::kInterview);
    wizard->Init(host);
    EXPECT_EQ(wizard->Doc(), host);
    ASSERT_EQ(wizard->MealCtl().size(), 1u);
    EXPECT_EQ(Meal(0)->Doc(), nullptr);
    wizard->SetDirty(true);
    // The update must neither start that meal nor clear the dirty flag set just before.
    wizard->Update(host->Doc(), false, false);
    EXPECT_TRUE(wizard->Dirty2());
    EXPECT_EQ(Meal(0)->Doc(), nullptr);
}

TEST_F(PomraWizardTest, TheRightPaneKeepsTheWidthTheBarLeavesIt)
{
    StartOnBreakfast();
    PomraMeals2* meal = Meal(0);
    // The stored width is far beyond the frame's 13000, and it is saved before the tab click
    // because that click brings the layout which uses it. The bar stops at the left edge, the
    // summary shrinks to nothing and the help begins where the bar ends.
    Win32API::SaveSetting(PomraMeals2::kSettingsSection, PomraMeals2::kRightPaneWidthKey, 99999);
    ClickTab(meal->TabStrip(), 1);
    EXPECT_EQ(meal->Resizer()->Left(), 0);
    EXPECT_EQ(meal->Summary()->Width(), 0);
    EXPECT_EQ(ControlPlacement::Left(meal->Help()), meal->Resizer()->right());
}

TEST_F(PomraWizardTest, AMealIsWalkedWithNextSavedAndReadBack)
{
    MakeWizard();
    Open(PomraTest::kInterview);
    wizard->Init(host);
    ShowWindow();
    EXPECT_FALSE(wizard->Welcome()->isHidden());
    Click(wizard->StartCmd());
    PomraMeals2* meal = Meal(0);
    ASSERT_FALSE(meal->isHidden());
    // The sample document spells the meal this way, and the same text is the Meal value of the
    // saved rows, so it must be matched as it stands.
    EXPECT_EQ(meal->Checklist()->MealName(), QStringLiteral("Brekfast"));
    PomraTree* checklist = meal->Checklist()->Tree();
    // Bread, Toast and Tea are checked in this order, which becomes SeqNo 0, 1 and 2 in the saved
    // rows.
    ClickCheckBox(checklist, meal->Checklist()->getNode(QStringLiteral("K10")));
    ClickCheckBox(checklist, meal->Checklist()->getNode(QStringLiteral("K11")));
    ClickCheckBox(checklist, meal->Checklist()->getNode(QStringLiteral("K40")));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("pomra-meal-checklist"));

    ClickTab(meal->TabStrip(), 1);
    PomraTree* summary = meal->Summary()->Tree();
    ClickNode(summary, summary->Find(QStringLiteral("K11")));
    PomraPromptsCtl* prompts = meal->Prompts();
    ASSERT_FALSE(prompts->isHidden());
    // Row 4 gives "4W", the second amount "2" and the third measure "cup". The caption joins both
    // answers, while Qty keeps just "2 cup".
    ClickRow(prompts->Freq(), 4);
    ClickItem(prompts->Qty()->QtyList(), 1);
    ClickItem(prompts->Qty()->AltMeasures(), 2);
    EXPECT_EQ(summary->Find(QStringLiteral("K11"))->Text(), QStringLiteral("Toast [4W, 2 cup]"));
    EXPECT_EQ(meal->Summary()->cln(summary->Find(QStringLiteral("K11"))).Qty, QStringLiteral("2 cup"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("pomra-meal-prompts"));

    // Toast has no additions and Roll was not checked, so the next question is Tea. Tea has no
    // answers yet, which disables Next again.
    Click(prompts->NextCmd());
    EXPECT_EQ(summary->SelectedNode(), summary->Find(QStringLiteral("K40")));
    EXPECT_FALSE(prompts->NextCmd()->isEnabled());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("pomra-meal-summary"));

    wizard->Save();
    EXPECT_EQ(Cli(QStringLiteral("SELECT Meal, SeqNo, NodeID, ParentNodeID, Name FROM DocPomraResponsesD "
                                 "WHERE DocID=700 ORDER BY Meal, SeqNo;")),
              QStringLiteral("Brekfast|0|K10|NULL|Bread\nBrekfast|1|K11|K10|Toast [4W, 2 cup]\nBrekfast|2|K40|NULL|Tea"));

    // Reads the meals again from the table. The Name column holds the full caption, so the
    // brackets return with it, and Tea, saved without answers, returns as its bare name. Lunch has
    // no rows and stays empty.
    wizard->Update(host->Doc(), false, false);
    EXPECT_EQ(Texts(Meal(0)->Summary()->Tree()), QStringLiteral("Bread|Toast [4W, 2 cup]|Tea"));
    EXPECT_EQ(Meal(1)->Summary()->Tree()->Count(), 0);
    EXPECT_TRUE(Meal(0)->Checklist()->getNode(QStringLiteral("K40"))->Checked());
}

TEST_F(PomraWizardTest, AKindClickedInTheChecklistKeepsTheBranchAndNamesTheKind)
{
    StartOnBreakfast();
    PomraMeals2* meal = Meal(0);
    PomraMealChecklistCtl* checklist = meal->Checklist();
    PomraRefineCtl* refiner = meal->Prompts()->Refiner();
    checklist->SetNodeCheck(QStringLiteral("K10"), true);
    ClickNode(checklist->Tree(), checklist->getNode(QStringLiteral("K10")));
    // Roll lies under Bread, whose kinds are already listed. The tree must stay on that branch
    // while the question above it changes to name Roll.
    ClickNode(checklist->Tree(), checklist->getNode(QStringLiteral("K12")));
    EXPECT_EQ(Texts(refiner->Tree()), QStringLiteral("Toast|Roll|Cake[x]"));
    QStringList pieces;
    // The question is built from several labels, so the visible ones are trimmed and joined to
    // compare it as one text.
    for (const QLabel* piece : refiner->Question()->Labels())
        if (!piece->isHidden())
            pieces.append(piece->text().trimmed());
    EXPECT_EQ(pieces.join(QLatin1Char('|')), QStringLiteral("What types of|Roll|would you eat most often at|breakfast|?"));
    EXPECT_EQ(refiner->NodeID(refiner->Tree()->Find(QStringLiteral("K12"))), 0);
}

}  // namespace
