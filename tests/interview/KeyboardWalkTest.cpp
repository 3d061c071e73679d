// The interviews' first screens walked by the keyboard alone in the real
// document window on a copy of the sample: every control of the recall's
// General tab and of the diet history's first page is reached by Tab from
// the first to the last and by Shift+Tab back again, and none keeps the keys.

#include "SampleRecallFixture.h"

#include "controls/KVTabStrip.h"
#include "controls/KvTextBox.h"
#include "core/GlobalX.h"
#include "controls/SmartLabel.h"
#include "interview/PomraFreqCtl.h"
#include "interview/PomraMeals2.h"
#include "interview/PomraPromptsCtl.h"
#include "interview/PomraQtyCtl.h"
#include "interview/PomraTree.h"
#include "interview/PomraMealChecklistCtl.h"
#include "interview/PomraMealsWizard.h"
#include "interview/PomraSummaryCtl.h"
#include "support/TabWalk.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

using SampleInterview::SampleRecallByKeyboard;

TEST_F(SampleRecallByKeyboard, EveryControlOfTheRecallsGeneralTabIsLeftByTabAndShiftTab)
{
    OpenDocument(SampleInterview::kRecallName);
    window->SetView(KalorvaneCC1::kGeneralPane);
    QApplication::processEvents();
    QWidget* general = window->ui().General;
    ASSERT_TRUE(general->isVisible());
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-general-keyboard"));
    const TestSupport::TabWalkResult walk = TestSupport::WalkByTab(general);
    TestSupport::ExpectWalkedWhole(walk, "the recall's General tab");
    EXPECT_TRUE(walk.forward.contains(QStringLiteral("StartInterviewCmd"))) << walk.forward.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(walk.forward.contains(QStringLiteral("Sex"))) << walk.forward.join(QLatin1Char(' ')).toStdString();

    // A woman's Pregnancy box and Lactating check box join the walk, and
    // the Pregnancy box lets Tab and Shift+Tab pass as the Gender box does.
    auto* sex = general->findChild<QWidget*>(QStringLiteral("Sex"));
    ASSERT_NE(sex, nullptr);
    sex->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(sex, QStringLiteral("f"));
    QApplication::processEvents();
    auto* pregnancy = general->findChild<QWidget*>(QStringLiteral("Pregnancy"));
    ASSERT_NE(pregnancy, nullptr);
    ASSERT_TRUE(pregnancy->isEnabled()) << "the first letter chose Female";
    const TestSupport::TabWalkResult woman = TestSupport::WalkByTab(general);
    TestSupport::ExpectWalkedWhole(woman, "the recall's General tab of a woman");
    EXPECT_TRUE(woman.forward.contains(QStringLiteral("Pregnancy"))) << woman.forward.join(QLatin1Char(' ')).toStdString();
}

// Enter on the focused Start Interview button starts the interview, and on
// Resume Interview, once the interviewer went back to the General tab,
// brings it back: the food items show with the interview's question.
TEST_F(SampleRecallByKeyboard, EnterOnTheFocusedStartOrResumeButtonStartsTheInterview)
{
    OpenDocument(SampleInterview::kRecallName);
    for (const char* caption : {"Start Interview", "Resume Interview"}) {
        SCOPED_TRACE(caption);
        window->SetView(KalorvaneCC1::kGeneralPane);
        QApplication::processEvents();
        QPushButton* button = window->ui().StartInterviewCmd;
        ASSERT_TRUE(button->isVisible());
        ASSERT_EQ(button->text(), QString::fromLatin1(caption));
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        QApplication::processEvents();
        Prompted();
        EXPECT_FALSE(window->ui().General->isVisible()) << "the General tab left";
        EXPECT_TRUE(view()->isVisible()) << "the food items show";
        EXPECT_FALSE(Shown().prompt.isEmpty()) << "the interview asks its question";
        if (std::string(caption) == "Start Interview")
            ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("milk")));
    }
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-resumed-by-enter"));
}

// On the empty row below the quick list the interview asks whether that is
// all; Tab answers as Enter does, and the interview moves on to its next pass.
class SampleRecallEmptyAnswerRow : public SampleRecallByKeyboard, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(SampleRecallEmptyAnswerRow, TheKeyOnTheEmptyRowAnswersAsEnterDoes)
{
    OpenDocument(SampleInterview::kRecallName);
    StartInterview();
    ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("milk")));
    ASSERT_EQ(Grid().Interview().Pass(), 1);
    ASSERT_NO_FATAL_FAILURE(TypedKey(GetParam()));
    EXPECT_EQ(Grid().Interview().Pass(), 2) << "the quick list is answered: no more foods";
    EXPECT_EQ(Grid().Items().QuickCode(1), QStringLiteral("milk"));
}

INSTANTIATE_TEST_SUITE_P(Keys, SampleRecallEmptyAnswerRow,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             return std::string(info.param == Qt::Key_Return ? "Enter"
                                                : info.param == Qt::Key_Tab  ? "Tab"
                                                                             : "ShiftTab");
                         });

class SampleDietHistoryByKeyboard : public SampleInterview::SampleDietHistoryWindow
{
protected:
    void SetUp() override
    {
        SampleDietHistoryWindow::SetUp();
        if (HasFatalFailure())
            return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(SampleDietHistoryByKeyboard, EveryControlOfTheDietHistorysFirstPageIsLeftByTabAndShiftTab)
{
    OpenDocument(SampleInterview::kUsualDietName);
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    auto* wizard = dynamic_cast<PomraMealsWizard*>(window->ui().DietHistory);
    ASSERT_NE(wizard, nullptr);
    ASSERT_FALSE(wizard->StartCmd()->isHidden());
    // The Start button is taken by the keyboard too.
    wizard->StartCmd()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(wizard->StartCmd(), Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_FALSE(wizard->StartCmd()->isVisible()) << "Space on Start begins the diet history";
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-first-page-keyboard"));
    const TestSupport::TabWalkResult walk = TestSupport::WalkByTab(wizard);
    TestSupport::ExpectWalkedWhole(walk, "the diet history's first page");
}

}  // namespace

namespace DietHistoryGeneral {

using SampleInterview::SampleDietHistoryWindow;

// The diet history's General tab by Tab alone: the person's Age, Gender and
// Activity are each one stop, in the order they read on the tab, and the
// Description box lets Tab go on to the dates and the status below it.
TEST_F(SampleDietHistoryWindow, TheDietHistorysGeneralTabReachesAgeGenderAndActivityInReadingOrder)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    OpenDocument(SampleInterview::kUsualDietName);
    window->SetView(KalorvaneCC1::kGeneralPane);
    QApplication::processEvents();
    QWidget* general = window->ui().General;
    ASSERT_TRUE(general->isVisible());
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-general-keyboard"));
    const TestSupport::TabWalkResult walk = TestSupport::WalkByTab(general);
    TestSupport::ExpectWalkedWhole(walk, "the diet history's General tab");
    const QString walked = walk.forward.join(QLatin1Char(' '));
    const QStringList inOrder = {QStringLiteral("Age"), QStringLiteral("Sex"), QStringLiteral("EENAme"),
                                 QStringLiteral("Text1"), QStringLiteral("StatusBox")};
    qsizetype last = -1;
    for (const QString& control : inOrder) {
        SCOPED_TRACE(control.toStdString());
        EXPECT_EQ(walk.forward.count(control), 1) << walked.toStdString();
        const qsizetype at = walk.forward.indexOf(control);
        EXPECT_GT(at, last) << walked.toStdString();
        last = at;
    }
}

}  // namespace DietHistoryGeneral

namespace DietHistoryByKeys {

class DietHistoryByKeys : public SampleInterview::SampleDietHistoryWindow
{
protected:
    void SetUp() override
    {
        SampleDietHistoryWindow::SetUp();
        if (HasFatalFailure())
            return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A key pressed on the keyboard, delivered by the window system.
    void Pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), key, modifiers);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    static QString Focused()
    {
        return TestSupport::ControlName(QApplication::focusWidget());
    }
};

// The sample's diet history done by the keyboard alone: on the General tab
// Tab reaches Age, where 34 is typed, and Gender, where "f" chooses Female;
// on Foods, Space starts, Tab reaches the checklist, Space ticks Breads and
// cereals, Right opens it, Down and Space tick Rolled oats and Enter asks
// its questions: Down and Enter answer how often, Tab leaving nothing
// behind, then Down and Enter the amount and the measure. Every answer is
// stored with the document.
TEST_F(DietHistoryByKeys, TheGeneralTabAndAMealAreAnsweredByKeysAloneAndStored)
{
    OpenDocument(SampleInterview::kUsualDietName);
    window->SetView(KalorvaneCC1::kGeneralPane);
    QApplication::processEvents();
    window->ui().NameBox->setFocus(Qt::TabFocusReason);
    int tabs = 0;
    for (; tabs < 20 && Focused() != QStringLiteral("Age"); ++tabs)
        Pressed(Qt::Key_Tab);
    ASSERT_EQ(Focused(), QStringLiteral("Age")) << "Tab reaches Age";
    for (const QChar c : QStringLiteral("34"))
        QTest::keyClick(form->windowHandle(), c.toLatin1());
    Pressed(Qt::Key_Tab);
    ASSERT_EQ(Focused(), QStringLiteral("Sex")) << "then Gender";
    QTest::keyClick(form->windowHandle(), 'f');
    QApplication::processEvents();
    Pressed(Qt::Key_Tab);
    Pressed(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Sex")) << "Shift+Tab goes back";

    window->SetView(KalorvaneCC1::kFoodItemsPane);
    QApplication::processEvents();
    auto* wizard = dynamic_cast<PomraMealsWizard*>(window->ui().DietHistory);
    ASSERT_NE(wizard, nullptr);
    wizard->StartCmd()->setFocus(Qt::TabFocusReason);
    Pressed(Qt::Key_Space);
    Pressed(Qt::Key_Tab);
    ASSERT_EQ(Focused(), QStringLiteral("TreeView")) << "the checklist";
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return})
        Pressed(key);
    ASSERT_EQ(Focused(), QStringLiteral("FreqList")) << "question 1's list";
    for (int i = 0; i < 4; ++i)
        Pressed(Qt::Key_Down);
    Pressed(Qt::Key_Return);
    ASSERT_EQ(Focused(), QStringLiteral("QtyList")) << "question 2";
    Pressed(Qt::Key_Down);
    Pressed(Qt::Key_Return);
    ASSERT_EQ(Focused(), QStringLiteral("AltMeasures"));
    Pressed(Qt::Key_Down);
    Pressed(Qt::Key_Return);
    PomraMeals2* meal = wizard->MealCtl().at(0);
    QStringList answered;
    for (PomraNode* node : meal->Summary()->Tree()->Nodes())
        answered << node->Text();
    EXPECT_EQ(answered, (QStringList{QStringLiteral("Breads and cereals"), QStringLiteral("Rolled oats [5W, 2 slice]")}));
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-by-keys"));

    ASSERT_TRUE(Save());
    const int32_t id = DocumentId(SampleInterview::kUsualDietName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT Age || '|' || Gender FROM Documents WHERE ID=%1;").arg(id)).trimmed(),
              QStringLiteral("34|Female"));
    EXPECT_EQ(Cli(QStringLiteral("SELECT Name FROM DocPomraResponsesD WHERE DocID=%1 ORDER BY Meal, SeqNo;").arg(id))
                  .trimmed(),
              QStringLiteral("Breads and cereals\nRolled oats [5W, 2 slice]"));
}



// The whole diet history by the keyboard alone, from the General tab to the
// Notes: Tab and Shift+Tab go from box to box, the first letter picks from
// a list, Space ticks, Right opens a checklist group and Left and Right
// change tab on a tab strip; on each meal one food is ticked and Enter asks
// its questions, which name the food and that meal, Down and Enter
// answering each. Saved, every answer is in the file as typed.
class WholeDietHistoryByKeys : public DietHistoryByKeys
{
protected:
    // The reference values beside the program, where they ship, so that
    // the Activity box lists its levels.
    void SetUp() override
    {
        QDir().mkpath(GlobalX::GetDataFolder());
        const QString references = GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX");
        QFile::remove(references);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX"), references));
        DietHistoryByKeys::SetUp();
    }
    // Tab (or Shift+Tab) until the focus is on the widget; false when a
    // dozen presses do not reach it.
    bool TabTo(const QWidget* target, bool back = false)
    {
        const auto on = [target] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == target || target->isAncestorOf(focus));
        };
        for (int i = 0; i < 40 && !on(); ++i)
            Pressed(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return on();
    }
    // The question as it reads on the screen, its lines joined.
    static QString Question(const SmartLabel* label)
    {
        QStringList words;
        for (const QLabel* segment : label->Labels())
            if (segment->isVisibleTo(label))
                words << segment->text();
        return words.join(QLatin1Char(' ')).simplified().replace(QStringLiteral(" ?"), QStringLiteral("?"));
    }
    void Typed(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(form->windowHandle(), c.toLatin1());
        QApplication::processEvents();
    }
};

TEST_F(WholeDietHistoryByKeys, AWholeInterviewIsDoneByKeysAloneAndEveryAnswerStored)
{
    OpenDocument(SampleInterview::kUsualDietName);
    window->SetView(KalorvaneCC1::kGeneralPane);
    QApplication::processEvents();
    window->ui().NameBox->setFocus(Qt::TabFocusReason);

    // The General tab: each box one Tab on from the one before, as they read.
    for (int tabs = 0; tabs < 20 && Focused() != QStringLiteral("Age"); ++tabs)
        Pressed(Qt::Key_Tab);
    ASSERT_EQ(Focused(), QStringLiteral("Age"));
    struct Box {
        const char* name;
        const char* typed;
    };
    const Box person[] = {{"Age", "34"},         {"Sex", "f"},         {"Weight", "62"},
                          {"PHeight", "168"},    {"Pregnancy", ""},    {"IsLactating", ""},
                          {"EENAme", "m"},       {"EnergyCalculationMethod", ""}, {"Text1", "A usual week"}};
    for (const Box& box : person) {
        SCOPED_TRACE(box.name);
        ASSERT_EQ(Focused(), QLatin1String(box.name));
        Typed(QLatin1String(box.typed));
        if (std::string(box.name) != "Text1")
            Pressed(Qt::Key_Tab);
    }
    Pressed(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("EnergyCalculationMethod")) << "Shift+Tab goes back one box";

    // Foods, by the document's tab strip: the interview comes first, above
    // the grid, and its Start button begins it.
    QWidget* documentTabs = window->ui().TabStrip;
    ASSERT_TRUE(TabTo(documentTabs)) << Focused().toStdString();
    Pressed(Qt::Key_Right);
    auto* wizard = dynamic_cast<PomraMealsWizard*>(window->ui().DietHistory);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->isAncestorOf(QApplication::focusWidget())) << "on " << Focused().toStdString();
    ASSERT_TRUE(TabTo(wizard->StartCmd())) << Focused().toStdString();
    Pressed(Qt::Key_Space);
    ASSERT_EQ(wizard->TabStrip()->currentIndex(), 1) << "Breakfast";

    // Each meal: a group ticked and opened, one of its foods ticked, Enter;
    // how often, how much and the measure, each by Down and Enter.
    struct MealAnswer {
        int group;  // Downs to the group in the checklist
        int downs;  // Downs to the food in the open group
        int often;
        int much;
        int measure;
        const char* food;
        const char* at;  // how the questions name the meal
        const char* answered;
    };
    const MealAnswer meals[] = {
        {0, 2, 4, 1, 1, "Rolled oats", "at breakfast", "Breads and cereals\nRolled oats [5W, 2 slice]"},
        {1, 1, 1, 0, 0, "Cheddar cheese", "at lunch", "Dairy\nCheddar cheese [2D, 1 serve]"},
        {3, 1, 1, 1, 0, "Carrot", "at dinner", "Vegetables\nCarrot [2D, 2 serve]"},
        {2, 1, 2, 0, 0, "Banana", "as a snack", "Fruit\nBanana [1D, 1 serve]"},
        {6, 1, 3, 2, 0, "Coffee", "as a drink", "Drinks\nCoffee [6W, 3 serve]"},
    };
    QStringList stored;
    for (size_t m = 0; m < std::size(meals); ++m) {
        SCOPED_TRACE(wizard->TabStrip()->tabText(static_cast<int>(m) + 1).toStdString());
        PomraMeals2* meal = wizard->MealCtl().at(m);
        if (m > 0) {
            // Back to the meals' tab strip and on to the next meal.
            ASSERT_TRUE(TabTo(wizard->TabStrip(), true)) << Focused().toStdString();
            Pressed(Qt::Key_Right);
            ASSERT_EQ(wizard->TabStrip()->currentIndex(), static_cast<int>(m) + 1);
        }
        ASSERT_TRUE(TabTo(meal->Checklist())) << Focused().toStdString();
        ASSERT_EQ(Focused(), QStringLiteral("TreeView"));
        for (int i = 0; i < meals[m].group; ++i)
            Pressed(Qt::Key_Down);
        Pressed(Qt::Key_Space);
        Pressed(Qt::Key_Right);
        for (int i = 0; i < meals[m].downs; ++i)
            Pressed(Qt::Key_Down);
        Pressed(Qt::Key_Space);
        Pressed(Qt::Key_Return);
        ASSERT_EQ(Focused(), QStringLiteral("FreqList")) << "question 1";
        // Each question names the food and the meal it asks about.
        EXPECT_EQ(Question(meal->Prompts()->Freq()->Question()),
                  QStringLiteral("How often do you eat %1 %2?").arg(QLatin1String(meals[m].food), QLatin1String(meals[m].at)));
        EXPECT_EQ(Question(meal->Prompts()->Qty()->Question()),
                  QStringLiteral("How much %1 would you usually have %2?")
                      .arg(QLatin1String(meals[m].food), QLatin1String(meals[m].at)));
        for (int i = 0; i < meals[m].often; ++i)
            Pressed(Qt::Key_Down);
        Pressed(Qt::Key_Return);
        ASSERT_EQ(Focused(), QStringLiteral("QtyList")) << "question 2";
        for (int i = 0; i < meals[m].much; ++i)
            Pressed(Qt::Key_Down);
        Pressed(Qt::Key_Return);
        ASSERT_EQ(Focused(), QStringLiteral("AltMeasures"));
        for (int i = 0; i < meals[m].measure; ++i)
            Pressed(Qt::Key_Down);
        Pressed(Qt::Key_Return);
        EXPECT_EQ(Focused(), QStringLiteral("NextCmd")) << "every question answered";
        QStringList answered;
        for (PomraNode* node : meal->Summary()->Tree()->Nodes())
            answered << node->Text();
        EXPECT_EQ(answered.join(QLatin1Char('\n')), QString::fromLatin1(meals[m].answered));
    }
    TestSupport::SaveScreenshot(window, QStringLiteral("diet-history-whole-by-keys"));

    // The Notes tab, by the document's tab strip again.
    ASSERT_TRUE(TabTo(documentTabs, true)) << Focused().toStdString();
    Pressed(Qt::Key_Right);
    ASSERT_TRUE(TabTo(window->ui().NotesBox)) << Focused().toStdString();
    Typed(QStringLiteral("Eats late"));

    ASSERT_TRUE(Save());
    const int32_t id = DocumentId(SampleInterview::kUsualDietName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT Age || '|' || Gender || '|' || Weight || '|' || Height || '|' || Pregnancy || '|' "
                                 "|| Lactation || '|' || Activity || '|' || Description || '|' || Notes "
                                 "FROM Documents WHERE ID=%1;")
                      .arg(id))
                  .trimmed(),
              QStringLiteral("34|Female|62|168|Not Pregnant|0|Moderate|A usual week|Eats late"));
    // Each meal's answers under its key (the first meal's keeps its old
    // spelling), the group first.
    EXPECT_EQ(Cli(QStringLiteral("SELECT Meal || ': ' || Name FROM DocPomraResponsesD WHERE DocID=%1 "
                                 "ORDER BY Meal, SeqNo;")
                      .arg(id))
                  .trimmed(),
              QStringLiteral("Beverages: Drinks\nBeverages: Coffee [6W, 3 serve]\n"
                             "Brekfast: Breads and cereals\nBrekfast: Rolled oats [5W, 2 slice]\n"
                             "Dinner: Vegetables\nDinner: Carrot [2D, 2 serve]\n"
                             "Lunch: Dairy\nLunch: Cheddar cheese [2D, 1 serve]\n"
                             "Snacks: Fruit\nSnacks: Banana [1D, 1 serve]"));
}

}  // namespace DietHistoryByKeys
