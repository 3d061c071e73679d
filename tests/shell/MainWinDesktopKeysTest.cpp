// The keys every text box takes on the desktop (Home, End, Delete,
// Backspace, Shift+Tab) reach the box in the main window, whatever shortcut
// a menu of the window holds: a key a focused box uses is never a menu's.
// The keys go to the window as the window system delivers them, through
// the window's shortcut map first, never straight to the box.

#include "shell/MainWinSampleFixture.h"

#include "interview/RecallDriver.h"

#include "controls/DocumentControl.h"
#include "documents/Word97Publisher.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/window/FooditemsArray.h"
#include "interview/PromptCtl.h"
#include "grid/editing/MeasuresListBox.h"
#include "nutrition/DocCalc.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace DesktopKeys {

const QString kMilk = QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d");
const QString kBroccoli = QStringLiteral("Broccoli,raw");
constexpr int32_t kBroccoliId = 11090;

class MainWinDesktopKeys : public MainWinSampleFixture, protected RecallTest::RecallDriver
{
protected:
    void SetUp() override
    {
        PromptCtl::Register();
        MainWinSampleFixture::SetUp();
        if (HasFatalFailure())
            return;
        milk = window->DB()->docid(kMilk, window->DB()->FolderIdFromName(QStringLiteral("Foods")));
        ASSERT_GT(milk, 0);
        window.reset();
        MainModule::StartRuntime();
        SetIs24HourRecallMode(true);
        RecallTest::RecallFoodList::foods = {{kMilk, QString::number(milk)},
                                             {kBroccoli, QString::number(kBroccoliId)}};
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
    void TearDown() override
    {
        window.reset();
        SetIs24HourRecallMode(false);
        FoodSelectionList::Register({});
        VerbatimDialog::Register(nullptr);
        RegisteredFactory<BrandFinder>::Set(nullptr);
        InterviewPrompt::Register({});
        // The start-up's Word publisher would open its dialog in a later test.
        Word97Publisher::SetFactory({});
        MainWinSampleFixture::TearDown();
    }
    KalorvaneCC1& RecallWindow() override { return Doc(); }

    // A key pressed on the keyboard: delivered to the window, which hands
    // it to its shortcuts first and then to the control with the focus.
    void Pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::keyClick(handle, key, modifiers);
        QApplication::sendPostedEvents();
        Prompted();
    }
    void PressedText(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        QApplication::sendPostedEvents();
    }

    // The recall of one food at 8 am, to its amount's open box.
    void ToTheAmountOf(const QString& food)
    {
        StartInterview();
        ASSERT_NO_FATAL_FAILURE(QuickListToTimes({food}));
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("8 am")));
        for (const char* caption : {"Continue", "Continue", "No"})
            ASSERT_NO_FATAL_FAILURE(Press(QString::fromLatin1(caption)));
        ASSERT_NO_FATAL_FAILURE(Pick(food));
        Prompted();
        for (int probes = 0; probes < 5 && bar().isVisible() && bar().Buttontext(0) == QStringLiteral("No"); ++probes)
            ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("No")));
        ASSERT_FALSE(box()->isHidden()) << "the amount is asked";
        ASSERT_EQ(QApplication::focusWidget(), box());
    }

    int32_t milk = -1;

    // A recall begun, milk listed at 8 am and picked: its amount is asked.
    void MilkAt8AmPicked()
    {
        StartInterview();
        ASSERT_NO_FATAL_FAILURE(QuickListToTimes({QStringLiteral("milk")}));
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("8 am")));
        for (const char* caption : {"Continue", "Continue", "No"})
            ASSERT_NO_FATAL_FAILURE(Press(QString::fromLatin1(caption)));
        ASSERT_NO_FATAL_FAILURE(Pick(QStringLiteral("milk")));
        Prompted();
    }
};

// Milk at 8 am, its amount answered "half a cup": no number, so the box
// stays open asking how many. Every editing key of the desktop edits the
// box where its caret stands, though the Edit menu holds Delete, and the
// amount retyped is stored as typed.
TEST_F(MainWinDesktopKeys, DeleteAndTheEditingKeysEditTheRecallsRefusedAmountBox)
{
    ASSERT_EQ(window->Command(QStringLiteral("DeleteCmd"))->shortcut(), QKeySequence(Qt::Key_Delete));
    ASSERT_NO_FATAL_FAILURE(MilkAt8AmPicked());
    for (int probes = 0; probes < 5 && bar().isVisible() && bar().Buttontext(0) == QStringLiteral("No"); ++probes)
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("No")));
    ASSERT_FALSE(box()->isHidden()) << "the amount is asked";
    ASSERT_EQ(QApplication::focusWidget(), box());
    ASSERT_EQ(box()->text(), QString());
    // The Edit menu's Delete is live, as once the menu has shown with a row chosen.
    window->Command(QStringLiteral("DeleteCmd"))->setEnabled(true);
    ASSERT_NO_FATAL_FAILURE(PressedText(QStringLiteral("half a cup")));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    ASSERT_FALSE(box()->isHidden()) << "no amount: the box stays open";
    ASSERT_EQ(QApplication::focusWidget(), box());
    const int32_t row = Grid().Grid().Row();
    const QString start = box()->text();
    ASSERT_TRUE(start.startsWith(QStringLiteral("half a cup"))) << start.toStdString();
    struct Step {
        Qt::Key key;
        const char* typed;  // then typed where the caret stands
        const char* text;
        int caret;
    };
    for (const Step& s : {Step{Qt::Key_Home, "", "half a cup", 0}, Step{Qt::Key_Delete, "", "alf a cup", 0},
                          Step{Qt::Key_Delete, "", "lf a cup", 0}, Step{Qt::Key_End, "", "lf a cup", 8},
                          Step{Qt::Key_Backspace, "", "lf a cu", 7}, Step{Qt::Key_End, "p", "lf a cup", 8},
                          Step{Qt::Key_Home, "1 ha", "1 half a cup", 4}}) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString() + " " + s.typed);
        if (s.key == Qt::Key_Home && box()->text().endsWith(QLatin1Char(' ')))
            box()->setText(box()->text().trimmed());
        ASSERT_NO_FATAL_FAILURE(Pressed(s.key));
        if (*s.typed)
            ASSERT_NO_FATAL_FAILURE(PressedText(QString::fromLatin1(s.typed)));
        ASSERT_EQ(QApplication::focusWidget(), box());
        EXPECT_EQ(box()->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(box()->cursorPosition(), s.caret);
    }
    // Edit > Delete itself, with the box holding the keyboard, deletes in the box.
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Home));
    window->Command(QStringLiteral("DeleteCmd"))->trigger();
    QApplication::sendPostedEvents();
    ASSERT_EQ(QApplication::focusWidget(), box());
    EXPECT_EQ(box()->text(), QStringLiteral(" half a cup"));
    ASSERT_NO_FATAL_FAILURE(PressedText(QStringLiteral("1")));
    EXPECT_EQ(box()->text(), QStringLiteral("1 half a cup"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-refused-amount-keys"));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    EXPECT_EQ(Grid().Items().Quantity(row), QStringLiteral("1 half a cup")) << "stored as typed";
}

// Broccoli's amount "1 cup" typed and Enter pressed at once: "cup" begins
// both of broccoli's cup measures, and broccoli has no density to weigh a
// household cup, so both are offered and nothing is stored until one is
// chosen; then the row weighs what was chosen.
TEST_F(MainWinDesktopKeys, OneCupOfBroccoliWithEnterAtOnceOffersBothCupMeasuresAndStoresNothingRed)
{
    ASSERT_NO_FATAL_FAILURE(ToTheAmountOf(QStringLiteral("broccoli")));
    const int32_t row = Grid().Grid().Row();
    ASSERT_EQ(Grid().Items().FoodKey(row), QString::number(kBroccoliId));
    ASSERT_NO_FATAL_FAILURE(PressedText(QStringLiteral("1 cup")));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    EXPECT_FALSE(box()->isHidden()) << "the entry waits for the choice";
    EXPECT_EQ(Grid().Items().Quantity(row), QString()) << "nothing stored";
    const QStringList shown = Grid().FIMeasuresLB()->Shown();
    EXPECT_TRUE(Grid().FIMeasuresLB()->isVisible());
    // The interview's list shows the food's own measures in capitals.
    EXPECT_TRUE(shown.contains(QStringLiteral("cup chopped"), Qt::CaseInsensitive))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("cup, chopped or diced"), Qt::CaseInsensitive))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Grid().FIMeasuresLB()->Text(), QString()) << "none taken for the interviewer";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-unit-prefix-offered"));

    // Down takes the first offered; the row weighs it.
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Down));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    EXPECT_EQ(Grid().Items().Quantity(row).toLower(), QStringLiteral("1 cup chopped"));
    EXPECT_EQ(Grid().RowErrorCode(row), DocCalc::kOK) << "nothing red";
}

// The times pass of milk and broccoli: the milk's time answered, Shift+Tab
// on the broccoli's question goes back to the milk's, as Shift+Tab goes
// back everywhere; Enter there keeps the milk's time and the broccoli's
// question comes again.
TEST_F(MainWinDesktopKeys, ShiftTabInTheTimeCellGoesBackToTheQuestionBefore)
{
    StartInterview();
    ASSERT_NO_FATAL_FAILURE(QuickListToTimes({QStringLiteral("milk"), QStringLiteral("broccoli")}));
    ASSERT_EQ(Shown().prompt, QStringLiteral("What time did you start to consume the milk?"));
    ASSERT_NO_FATAL_FAILURE(PressedText(QStringLiteral("8 am")));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Tab));
    const RecallTest::Screen broccoli = Shown();
    ASSERT_EQ(broccoli.prompt, QStringLiteral("What time did you start to consume the broccoli?"));
    ASSERT_EQ(broccoli.cursor, QStringLiteral("3,8")) << "below the milk's 8 am heading";
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Backtab, Qt::ShiftModifier));
    const RecallTest::Screen back = Shown();
    EXPECT_EQ(back.prompt, QStringLiteral("What time did you start to consume the milk?"));
    EXPECT_EQ(back.cursor, QStringLiteral("2,8"));
    EXPECT_EQ(Grid().Items().Meal(1), QStringLiteral("8 am")) << "the answer given is kept";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-time-shift-tab"));

    // Enter keeps the milk at 8 am, and the broccoli is asked again.
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    const RecallTest::Screen again = Shown();
    EXPECT_EQ(again.prompt, QStringLiteral("What time did you start to consume the broccoli?"));
    EXPECT_EQ(again.cursor, QStringLiteral("3,8"));
    EXPECT_EQ(Grid().Items().Meal(1), QStringLiteral("8 am"));

    // A time typed for the broccoli and left by Shift+Tab is kept, and the
    // milk's question comes again.
    ASSERT_NO_FATAL_FAILURE(PressedText(QStringLiteral("9 am")));
    ASSERT_FALSE(box()->isHidden());
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Backtab, Qt::ShiftModifier));
    const RecallTest::Screen typedBack = Shown();
    EXPECT_EQ(typedBack.prompt, QStringLiteral("What time did you start to consume the milk?"));
    EXPECT_EQ(typedBack.cursor, QStringLiteral("2,8"));
    int32_t broccoliRow = -1;
    for (int32_t r = 1; r < Grid().Items().UsedRowCount() && broccoliRow < 0; ++r)
        if (Grid().Items().QuickCode(r) == QStringLiteral("broccoli"))
            broccoliRow = r;
    ASSERT_GT(broccoliRow, 1);
    EXPECT_EQ(Grid().Items().Meal(broccoliRow - 1), QStringLiteral("9 am")) << "the broccoli's own heading";
}

// Under -tarvoex the recall's grid shows its extra columns, and the Food
// column still opens wide enough for its caption and a few words.
TEST_F(MainWinDesktopKeys, TheRecallsFoodColumnOpensWideEnoughUnderExtendedFeatures)
{
    window.reset();
    SwitchSet switches = SwitchFlags::Current();
    switches.extendedFeatures = true;
    SwitchFlags::Set(switches);
    window = std::make_unique<MainWin>();
    window->Init(sample);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_NO_FATAL_FAILURE(MilkAt8AmPicked());
    const QFontMetrics metrics(view()->font());
    const int food = view()->columnWidth(FoodItemsModel::kFoodCol - 1);
    EXPECT_FALSE(view()->isColumnHidden(FoodItemsModel::kFoodCol - 1));
    EXPECT_GE(food, metrics.horizontalAdvance(QStringLiteral("Food  Milk, whole"))) << food << " px";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-recall-extended-columns"));
}

}  // namespace DesktopKeys
