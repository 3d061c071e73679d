// The document window's layout: the analysis pane's width from the user's
// settings, a window too narrow for it, the General pane's rows and
// description box at extreme sizes, the interview arrangement, and the
// splitter's drag stops and the width it stores.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/KvTextBox.h"
#include "controls/KvTitle.h"
#include "controls/ResizerBar.h"
#include "controls/KVTabStrip.h"
#include "core/VariantArray.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/DocInfo.h"
#include "documents/DocStatus.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "panes/PersonInfo.h"
#include "panes/Summaries2.h"
#include "panes/WarningsCtl.h"
#include "nutrition/Composition.h"
#include "platform/ControlPlacement.h"
#include "platform/InputArgs.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"
#include "grid/window/SuiteDatabase.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace Place = ControlPlacement;

using TestSupport::kNutrientDefinitionsPath;
// The splitter stands directly left of the analysis pane, so its left edge is the window's width
// less this and the pane's width. In a window 12000 wide with a pane of no width that is 12000 -
// 75 = 11925.
constexpr double kSplitterWidth = 75;

// One database serves the whole suite, while each test builds its own window on it through
// NewWindow. Windows are laid out without being shown unless a test calls show itself, so places
// are read back from the controls in twips.
class KalorvaneCC1LayoutTest : public ::testing::Test
{
protected:
    // The empty callback adds no rows, since the layout needs a bound database but no documents.
    // GoogleTest runs this once for the plain tests and once more for the parameterized suite
    // derived from this class.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("layout"),
                                                   [](MyDatabase&) {}));
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }
    void SetUp() override { TestSupport::ResetRuntime(); }

    // A window on the suite's database, with or without the analysis pane,
    // made ready by prepare and laid out at the given size.
    static std::unique_ptr<KalorvaneCC1> NewWindow(double width, double height, bool analysis,
                                                   bool interview = false,
                                                   const std::function<void(KalorvaneCC1&)>& prepare = {})
    {
        // Init must come before Move: a window that has not run it places nothing, as
        // BeforeInitTheWindowPlacesNothing shows.
        auto window = std::make_unique<KalorvaneCC1>();
        window->Init();
        window->ui().Doc->SetDB(dbcc);
        window->ui().Doc->Doc()->SetIsInterviewMode(interview);
        window->SetShowSummary(analysis);
        // Runs before the one Move, so a style or a warning set here is already counted in the
        // layout the test reads.
        if (prepare)
            prepare(*window);
        window->Move(0, 0, width, height);
        return window;
    }

    // Every pane of the style visible under its default caption.
    static void ApplyStyle(KalorvaneCC1& window, int32_t style)
    {
        const QVariantList names{QStringLiteral("General"),  QStringLiteral("Ingredients"), QStringLiteral("Method"),
                                 QStringLiteral("Overrides"), QStringLiteral("Measures"), QStringLiteral("Goals"),
                                 QStringLiteral("Description"), QStringLiteral("Notes"), QStringLiteral("Advanced")};
        // The flags run parallel to the captions, so the 9 must grow with the list of names above.
        window.SetTabLists(QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)),
                           QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, QVariantList(9, true))));
        window.SetStyle(style);
    }

    // A single line is enough to bring the strip into the layout; without one it stays hidden.
    static void ShowWarning(KalorvaneCC1& window)
    {
        CompositionWarningLines lines;
        lines.AddLine(-1, QStringLiteral("Energy is not known"));
        window.ui().Warnings->SetWarnings(&lines);
    }

    // Presses at fromX and moves to toX by emitting the bar's own signals, so no real pointer is
    // needed. The button is left down, which lets a test look at the window in the middle of a
    // drag; Release ends it.
    static void Drag(ResizerBar* bar, int16_t button, float fromX, float toX)
    {
        MouseArgs down{button, 0, fromX, 0};
        Q_EMIT bar->MouseDown(down);
        MouseArgs move{button, 0, toX, 0};
        Q_EMIT bar->MouseMove(move);
    }

    // Ends what Drag began. It is this step that stores the width and lays the panes out again.
    static void Release(ResizerBar* bar, int16_t button, float x)
    {
        MouseArgs up{button, 0, x, 0};
        Q_EMIT bar->MouseUp(up);
    }

    // The default of -1 stands for nothing stored, which keeps that apart from a stored width of 0
    // or 20.
    static int32_t StoredAnalysisWidth()
    {
        return Win32API::GetLongSetting(QStringLiteral("Window"), QStringLiteral("AnalysisWidth"), -1);
    }

    // A member, so each test has its own object from before SetUp until after TearDown. The tests
    // that expect no stored width depend on not seeing one saved by another test.
    TestSupport::TempSettings settings;
    // Static because SetUpTestSuite fills these two before any fixture object exists.
    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
};

TEST_F(KalorvaneCC1LayoutTest, BeforeInitTheWindowPlacesNothing)
{
    // Built by hand, as NewWindow would call Init. The size is an ordinary one, so the zeros below
    // come from the missing Init and not from a lack of room.
    KalorvaneCC1 w;
    w.ui().Doc->SetDB(dbcc);
    w.Move(0, 0, 12000, 8000);
    EXPECT_EQ(w.ui().MoveSlider->Left(), 0);
    EXPECT_EQ(w.ui().Label->Width(), 0);
}

TEST_F(KalorvaneCC1LayoutTest, WithoutAStoredWidthTheAnalysisPaneFitsItsColumnsRightOfTheSplitter)
{
    auto w = NewWindow(12000, 8000, true, false, [](KalorvaneCC1& window) { ApplyStyle(window, 1); });
    const KalorvaneCC1::Ui& ui = w->ui();
    // Asked of the pane instead of written as a number; only the lower bound below is fixed. The
    // splitter, its 75 twips and this width must together reach exactly to 12000.
    const int32_t fitting = ui.Summaries->FittingWidth();
    EXPECT_GT(fitting, 2300) << "wider than the design's 2300 twips, which cut the values";
    EXPECT_EQ(w->AnalysisWidth(), fitting);
    EXPECT_EQ(ui.MoveSlider->Left(), 12000 - kSplitterWidth - fitting);
    EXPECT_FALSE(ui.MoveSlider->isHidden());
    EXPECT_FALSE(ui.Summaries->isHidden());
    EXPECT_EQ(ui.Summaries->Left(), 12000 - fitting);
    EXPECT_EQ(ui.Summaries->Width(), fitting);
    EXPECT_EQ(ui.Summaries->Height(), 8000);
    TestSupport::SaveScreenshot(w.get(), QStringLiteral("KalorvaneCC1Layout-analysis"));
}

TEST_F(KalorvaneCC1LayoutTest, AStoredNegativeWidthCountsAsNone)
{
    // Saved before the window is made, so its layout finds it. A negative number does not mean the
    // same as no setting: without one the pane fits its columns, with -500 it gets no width and
    // the splitter stands at 12000 - 75 = 11925.
    Win32API::SaveSetting(QStringLiteral("Window"), QStringLiteral("AnalysisWidth"), -500);
    auto w = NewWindow(12000, 8000, true);
    EXPECT_EQ(w->ui().MoveSlider->Left(), 12000 - kSplitterWidth);
    EXPECT_EQ(w->ui().Summaries->Width(), 0);
}

TEST_F(KalorvaneCC1LayoutTest, AWindowNarrowerThanSplitterAndAnalysisPaneLeavesThePanesNoWidth)
{
    // With a pane of 2300 twips the splitter would belong at 2000 - 75 - 2300 = -375. It is held
    // at 0 instead, and the panes to its left get a width of 0, not a negative one.
    auto w = NewWindow(2000, 8000, true);
    const KalorvaneCC1::Ui& ui = w->ui();
    EXPECT_EQ(ui.MoveSlider->Left(), 0);
    EXPECT_EQ(Place::Width(ui.rect), 0);
    EXPECT_EQ(Place::Width(ui.General), 0);
    EXPECT_EQ(ui.FoodItemsGrid->Width(), 0);
    EXPECT_EQ(ui.Label->Width(), 0);
}

// One window height with the description height expected from it, in twips.
struct DescriptionCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    double windowHeight;
    double descriptionHeight;
};

// Takes NewWindow and the shared database from the layout fixture and adds the parameter. It is a
// suite of its own to GoogleTest, kept apart so that the plain tests need no parameter.
class DescriptionHeight : public KalorvaneCC1LayoutTest, public ::testing::WithParamInterface<DescriptionCase>
{
};

// The description box starts 2482 twips into the General pane, below the
// template row and the ingredient statement.
TEST_P(DescriptionHeight, StaysBetween500And3000Twips)
{
    auto w = NewWindow(12000, GetParam().windowHeight, false);
    const KalorvaneCC1::Ui& ui = w->ui();
    EXPECT_EQ(ui.DescriptionBox->Top(), 2482);
    EXPECT_EQ(ui.DescriptionBox->Height(), GetParam().descriptionHeight);
    // The information row moves with the limited height, not with the room there was: 2482 + 500 =
    // 2982 in the short window and 2482 + 3000 = 5482 in the tall one.
    EXPECT_EQ(ui.Information->Top(), 2482 + GetParam().descriptionHeight);
}

// At 3000 the rows leave less than nothing, 3000 - 2482 - 50 - 708 = -240 before the status row is
// taken off, so the lower limit applies. At 20000 the same sum gives 16760, far above the upper
// one.
INSTANTIATE_TEST_SUITE_P(KalorvaneCC1LayoutTest, DescriptionHeight,
                         ::testing::Values(DescriptionCase{"ShortWindowRaisedTo500", 3000, 500},
                                           DescriptionCase{"TallWindowLoweredTo3000", 20000, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KalorvaneCC1LayoutTest, BetweenTheLimitsTheDescriptionBoxTakesTheRoomAboveTheInformationAndTheStatus)
{
    auto w = NewWindow(12000, 6000, false);
    const KalorvaneCC1::Ui& ui = w->ui();
    // What is left of the pane after the 2482 twips above the box, the information row of 708, the
    // status row and a margin of 50 at the bottom.
    const double room = Place::Height(ui.General) - 2482 - 50 - 708 - ui.Status->Height();
    // These two keep the case between the limits. Outside them the box would have a limit's height
    // and the comparison with room would mean nothing.
    ASSERT_GT(room, 500);
    ASSERT_LT(room, 3000);
    EXPECT_EQ(ui.DescriptionBox->Height(), room);
    EXPECT_EQ(ui.Information->Top(), 2482 + room);
    EXPECT_EQ(ui.Status->Top(), 2482 + room + 708);
    EXPECT_EQ(ui.Status->Top() + ui.Status->Height(), Place::Height(ui.General) - 50) << "the last row ends the pane";
}

// The status row follows the information row under the description, the
// person pane's rows above them as tall as they are.
TEST_F(KalorvaneCC1LayoutTest, TheStatusRowLiesUnderTheDescriptionAndTheInformationWithThePersonPane)
{
    // In style 2 the box starts at 4831, so a height of 6000 leaves at most 6000 - 4831 - 50 - 708
    // = 411 twips, less than the lower limit, and 20000 leaves more than the upper one. The rows
    // must follow each other in both cases.
    for (const double height : {6000.0, 9000.0, 20000.0}) {
        SCOPED_TRACE(height);
        auto w = NewWindow(12000, height, false, false, [](KalorvaneCC1& window) { ApplyStyle(window, 2); });
        const KalorvaneCC1::Ui& ui = w->ui();
        EXPECT_EQ(ui.Information->Top(), ui.DescriptionBox->Top() + ui.DescriptionBox->Height());
        EXPECT_EQ(ui.Status->Top(), ui.Information->Top() + ui.Information->Height());
    }
}

// The second product has no template row: what follows the folder row
// stands where the template row would have begun.
TEST_F(KalorvaneCC1LayoutTest, WithoutTheTemplateRowTheRowsBelowCloseUpUnderTheFolder)
{
    // Set before the window is made and put back right after its layout, so that later tests run
    // with the usual product string. The finished window keeps the places it was given.
    SetProductString(QStringLiteral("MV"));
    auto w = NewWindow(12000, 8000, false);
    SetProductString(QString());
    const KalorvaneCC1::Ui& ui = w->ui();
    EXPECT_TRUE(ui.BasedOnBox->isHidden());
    const double folderBottom = Place::Bottom(ui.FolderBox);
    // The hidden box still has a place below the folder row. This makes sure there is a gap to
    // close, without which the next checks would prove little.
    ASSERT_LT(folderBottom, Place::Top(ui.BasedOnBox));
    EXPECT_EQ(Place::Top(ui.IListPane), folderBottom + 20);
    // A gap of 20, the ingredient statement's 876 and a gap of 50. With the template row the same
    // sum starts from that row's end: 1248 + 288 + 20 + 876 + 50 = 2482, the usual top of the box.
    EXPECT_EQ(ui.DescriptionBox->Top(), folderBottom + 20 + 876 + 50);
}

TEST_F(KalorvaneCC1LayoutTest, AboveAGeneralWidthOf7320TheRowsStay7320Wide)
{
    auto w = NewWindow(20000, 8000, false);
    const KalorvaneCC1::Ui& ui = w->ui();
    // The pane itself takes the window's width less 30, and the information row follows it to
    // 19970 - 50 = 19920. The other rows stop at 7320, and boxes that start at 1200 and end 50
    // short of that are 6070 wide.
    EXPECT_EQ(Place::Width(ui.General), 20000 - 30);
    EXPECT_EQ(Place::Width(ui.NameBox), 7320 - 1200 - 50);
    EXPECT_EQ(Place::Width(ui.IListPane), 7320);
    EXPECT_EQ(ui.Person->Width(), 7320);
    EXPECT_EQ(ui.DescriptionBox->Width(), 7320 - 1200 - 50);
    EXPECT_EQ(ui.Information->Width(), 20000 - 30 - 50);
}

TEST_F(KalorvaneCC1LayoutTest, Style2PutsThePersonPaneWhereTheIngredientStatementWouldBe)
{
    auto w = NewWindow(12000, 8000, false, false, [](KalorvaneCC1& window) { ApplyStyle(window, 2); });
    const KalorvaneCC1::Ui& ui = w->ui();
    EXPECT_TRUE(ui.IListPane->isHidden());
    EXPECT_FALSE(ui.Person->isHidden());
    EXPECT_EQ(ui.Person->Top(), 1248 + 288 + 20);
    // The person pane is 3225 tall where the statement has 876, so the box moves down from 2482 to
    // 4831.
    EXPECT_EQ(ui.DescriptionBox->Top(), 1248 + 288 + 20 + 3225 + 50);
}

TEST_F(KalorvaneCC1LayoutTest, AWarningsStripWithWarningsTakesItsHeightFromThePanes)
{
    // The same size without warnings gives the height to compare with, so the only difference
    // between the two windows is the strip.
    auto quiet = NewWindow(12000, 8000, false);
    EXPECT_TRUE(quiet->ui().Warnings->isHidden());
    auto warned = NewWindow(12000, 8000, false, false, ShowWarning);
    const KalorvaneCC1::Ui& ui = warned->ui();
    EXPECT_FALSE(ui.Warnings->isHidden());
    EXPECT_EQ(ui.FoodItemsGrid->Height(), quiet->ui().FoodItemsGrid->Height() - ui.Warnings->Height());
    EXPECT_EQ(ui.Warnings->Top(), ui.FoodItemsGrid->Top() + ui.FoodItemsGrid->Height());
}

TEST_F(KalorvaneCC1LayoutTest, WhileTheWindowShowsAHiddenPaneKeepsItsPlace)
{
    auto w = NewWindow(12000, 8000, false);
    // Needed for the effect: in a window that is not shown, hidden panes are placed too, which is
    // what lets the other tests read the grid's size.
    w->show();
    const KalorvaneCC1::Ui& ui = w->ui();
    ASSERT_TRUE(ui.FoodItemsGrid->isHidden());
    const double gridWidth = ui.FoodItemsGrid->Width();
    w->Move(0, 0, 14000, 8000);
    // The grid keeps the width it got at 12000, while the visible General pane follows the window
    // to 13970.
    EXPECT_EQ(ui.FoodItemsGrid->Width(), gridWidth);
    EXPECT_EQ(Place::Width(ui.General), 14000 - 30);
}

TEST_F(KalorvaneCC1LayoutTest, InInterviewModeTheWindowShowsTheInterviewBoxAndHidesTheRest)
{
    // Asks for the analysis pane and gives the window a warning on purpose: interview mode must
    // hide both all the same.
    auto w = NewWindow(12000, 8000, true, true, ShowWarning);
    const KalorvaneCC1::Ui& ui = w->ui();
    EXPECT_FALSE(w->ShowSummary());
    // The list's type is spelled out because the controls are of different classes, and a plain
    // braced list of their pointers has no common type to deduce.
    for (const QWidget* hidden : std::initializer_list<const QWidget*>{
             ui.Label, ui.rect, ui.MoveSlider, ui.Summaries, ui.BLabel, ui.BasedOnBox, ui.ChangeTemplateCmd,
             ui.Warnings})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(ui.InterviewFrame->isHidden());
    // Under the id row and the ingredient statement.
    EXPECT_EQ(Place::Top(ui.IListPane), 480 + 288 + 20);
    // The id row ends at 480 + 288 = 768, the statement starts 20 below at 788, and its 876 twips
    // bring the interview box to 1664.
    EXPECT_EQ(Place::Top(ui.InterviewFrame), 480 + 288 + 20 + 876);
    TestSupport::SaveScreenshot(w.get(), QStringLiteral("KalorvaneCC1Layout-interview"));
}

TEST_F(KalorvaneCC1LayoutTest, ADragLeftStopsTheSplitterAt20Twips)
{
    auto w = NewWindow(12000, 8000, true);
    // The move goes far beyond the left edge, so the place checked below can only be the stop and
    // not the pointer's own position.
    Drag(w->ui().MoveSlider, MouseButtons::Left, 30, -20000);
    EXPECT_EQ(w->ui().MoveSlider->Left(), 20);
    // The panes wait for the release.
    EXPECT_EQ(w->ui().Summaries->Width(), w->ui().Summaries->FittingWidth());
}

TEST_F(KalorvaneCC1LayoutTest, ADragRightStops20TwipsShortOfTheEdgeAndTheReleaseStoresWhatIsLeft)
{
    auto w = NewWindow(12000, 8000, true);
    ResizerBar* bar = w->ui().MoveSlider;
    Drag(bar, MouseButtons::Left, 30, 20000);
    // The stop is at 12000 - 75 - 20 = 11905, which leaves the analysis pane the 20 twips that the
    // release then stores and gives it.
    EXPECT_EQ(bar->Left(), 12000 - kSplitterWidth - 20);
    Release(bar, MouseButtons::Left, 20000);
    EXPECT_EQ(StoredAnalysisWidth(), 20);
    EXPECT_EQ(w->ui().Summaries->Width(), 20);
}

TEST_F(KalorvaneCC1LayoutTest, TheRightButtonNeitherMovesTheSplitterNorStores)
{
    auto w = NewWindow(12000, 8000, true);
    ResizerBar* bar = w->ui().MoveSlider;
    Drag(bar, MouseButtons::Right, 30, 2000);
    Release(bar, MouseButtons::Right, 2000);
    // Both checks are needed: the bar must still stand where the layout put it, and the release
    // must not have written even that unchanged width.
    EXPECT_EQ(bar->Left(), 12000 - kSplitterWidth - w->ui().Summaries->FittingWidth());
    EXPECT_EQ(StoredAnalysisWidth(), -1);
}

}  // namespace
