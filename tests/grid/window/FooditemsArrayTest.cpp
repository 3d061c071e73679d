// The food-items grid as an object: the layout of a loaded grid, its stored
// property, the probe tables, the band under the grid, the keys every
// control inside it passes through first, the row accessors and quick
// codes, days and meals, the display and mouse rules, the settings and the
// Foods value.

#include "docmodel/DocumentDatabase.h"

#include "controls/DocumentControl.h"
#include "controls/Monitor.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/Server.h"
#include "grid/rows/FoodItemsSpokenPhrase.h"
#include "grid/rows/InterviewProbes.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/NutList.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Cells = QList<QPair<int32_t, QString>>;

// A grid that notes the commands its keys and rules ask for, and that is in
// an interview when the test says so.
class RecordingGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    using FooditemsArray::UserControl_AmbientChanged;
    // The answer comes from a plain field that starts false, so a test runs outside an interview
    // until it sets the field and can switch between two calls on the same grid.
    bool InInterviewMode() const override { return interview; }
    // This override and the others that append to calls do nothing but note the name, without
    // calling the base class. A key under test therefore changes no cell, and calls holds the
    // commands in the order they were asked for.
    void EditUndo() override { calls.append(QStringLiteral("EditUndo")); }
    void EditRedo() override { calls.append(QStringLiteral("EditRedo")); }
    void EditCut() override { calls.append(QStringLiteral("EditCut")); }
    void EditCopy() override { calls.append(QStringLiteral("EditCopy")); }
    void EditPaste() override { calls.append(QStringLiteral("EditPaste")); }
    void EditInsert() override { calls.append(QStringLiteral("EditInsert")); }
    void EditDelete() override { calls.append(QStringLiteral("EditDelete")); }
    void GotoNextWarning() override { calls.append(QStringLiteral("GotoNextWarning")); }
    // The index becomes part of the entry, so the two prompt keys leave different text,
    // DoInterviewAction0 and DoInterviewAction1.
    void DoInterviewAction(int32_t index) override { calls.append(QStringLiteral("DoInterviewAction%1").arg(index)); }
    void SetSelectionAsFoods() override { calls.append(QStringLiteral("SetSelectionAsFoods")); }

    bool interview = false;
    QStringList calls;
};

// Gives each test a grid without a parent, loaded from an empty property bag. Rows are numbered
// with the header as row 0, so the tests put their food rows at 1 and above.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the constructor so that the grid is built on the reset runtime.
        // Some tests call SetUp again inside a loop to get a fresh grid per case; the assignment
        // below builds the new grid first and destroys the old one after that.
        TestSupport::ResetRuntime();
        grid = std::make_unique<RecordingGrid>();
        // Loading is what the layout tests rely on: column 0 is 255 wide after this call, but 250
        // after UserControl_InitProperties.
        grid->UserControl_ReadProperties({});
    }
    // The grid still exists during this reset, because the unique_ptr is released with the fixture
    // object, after TearDown has returned.
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Asks the current grid on each call. A reference kept across a second SetUp would belong to
    // the grid that was replaced.
    GridModel& cells() { return grid->Grid(); }
    // Writes the cells of one row: column, text.
    void Fill(int32_t row, const Cells& values)
    {
        // Cells are written in list order, so a column named twice in one list ends with its last
        // text. Cells that are not named keep what they had, also from an earlier Fill of the same
        // row.
        for (const auto& [col, text] : values)
            grid->Items().SetText(row, col, text);
    }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }

    std::unique_ptr<RecordingGrid> grid;
};

// ---- A loaded grid ---------------------------------------------------------------------------

TEST_F(GridTest, ALoadedGridHasTheColumnLayoutOfAFreshDocument)
{
    // The 250 rows include the header row 0, and the 18 columns run from 0 to 17.
    EXPECT_EQ(cells().Rows(), 250);
    EXPECT_EQ(cells().Cols(), 18);
    EXPECT_EQ(cells().ColWidth(0), 255);
    // After loading, no nutrient is chosen and the value is -1; a newly placed instance has 0
    // instead.
    EXPECT_EQ(grid->nutrient(), -1);
    EXPECT_EQ(grid->DataSource(), QString());
    EXPECT_EQ(grid->DocHost(), nullptr);

    struct Width {
        int32_t col;
        int32_t twips;
    };
    for (Width w : {Width{7, 500}, {8, 500}, {9, 500}, {11, 2000}, {12, 2500}, {13, 750}, {17, 550}})
        EXPECT_EQ(cells().ColWidth(w.col), w.twips) << "column " << w.col;
    // Width and the hidden flag are independent: column 17 has a width of 550 and is hidden.
    // Columns 0, 7, 8, 9, 11, 12, 13 and 16 are the ones left showing.
    const QList<int32_t> hidden{1, 2, 3, 4, 5, 6, 10, 14, 15, 17};
    for (int32_t col = 0; col < 18; ++col)
        EXPECT_EQ(cells().ColHidden(col), hidden.contains(col)) << "column " << col;
}

TEST_F(GridTest, OnlyTheDataSourceIsStored)
{
    // The fixture grid has an empty DataSource, which counts as the default, so writing puts no
    // entry in the bag at all.
    QVariantMap bag;
    grid->UserControl_WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());

    FooditemsArray named;
    named.UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
    // Writes into the same bag, which is still empty here. The equality below therefore proves
    // that DataSource is the one entry written, although the grid has other properties.
    named.UserControl_WriteProperties(bag);
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("DataSource"), QStringLiteral("Doc")}}));
    // The name is kept and stored even when no control of that name can be found. This grid has no
    // parent, so there is no host and the pointer stays null.
    EXPECT_EQ(named.DocHost(), nullptr);
}

TEST(FooditemsArrayDesign, ANewInstanceOnAFormHasNoSelectedNutrient)
{
    FooditemsArray placed;
    placed.UserControl_InitProperties();
    EXPECT_EQ(placed.Grid().ColWidth(0), 250);
    EXPECT_EQ(placed.nutrient(), 0);
    EXPECT_EQ(placed.DocHost(), nullptr);
}

TEST_F(GridTest, NextProbeTakesTheFirstProbeOfTheOrderInsideTheMask)
{
    struct Case {
        int32_t mask;
        int32_t probe;
    };
    // The winner is set by the position in the probe order and not by the size of the bit: with
    // all 31 low bits set the answer is 512, although 1 and 2 are in the mask too. The bit 16384
    // alone gives 0, the same answer as an empty mask.
    for (Case c : {Case{2 + 8, 2}, {1 + 4096, 1}, {16384, 0}, {0, 0}, {0x7FFFFFFF, 512}})
        EXPECT_EQ(InterviewProbes::NextPending(c.mask), c.probe) << "mask " << c.mask;
}

TEST_F(GridTest, TheAnythingElseQuestionEndsWithItsDoubleQuote)
{
    const QString question = InterviewProbes::Questions().value(32768);
    EXPECT_EQ(question, QStringLiteral("What else could you tell me about the %food%?\""));
    EXPECT_EQ(InterviewProbes::AgainQuestions().value(32768), question);
    EXPECT_EQ(InterviewProbes::Order().size(), 17u);
}

// ---- Keys --------------------------------------------------------------------------------------

struct KeyCase {
    // Becomes the last part of the test's name, so each name has to be unique in the list and made
    // of letters and digits, without spaces.
    const char* name;
    int16_t shift;
    int16_t key;
    // Whether the cell editor is visible while the key arrives. It decides Ctrl+C: with the editor
    // shown the key is left for the editor's own copy, without it the grid copies rows.
    bool editorShown;
    const char* command;  // empty: none
    // True when the handler must set KeyCode to 0, which is how it tells the caller that the key
    // has been dealt with. A command may run without this, as F9 does.
    bool consumed;
};

class GridKeys : public GridTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(GridKeys, PassThroughThePreviewFirst)
{
    const KeyCase& c = GetParam();
    grid->resize(400, 300);
    // In Qt a child is not visible until its parents are shown, so the grid has to be shown before
    // the editor's setVisible can have its full effect.
    grid->show();
    grid->FIGridEditCtrl()->setVisible(c.editorShown);
    KeyArgs key{c.key, c.shift};
    // The handler is called directly and takes the arguments by reference, so the changed KeyCode
    // can be read back from key afterwards.
    grid->UserControl_KeyDown(key);
    // An empty command string begins with its terminating zero, so the test expects an empty list.
    // Comparing the whole list also catches a command that runs twice or a second command beside
    // the expected one.
    EXPECT_EQ(grid->calls, *c.command ? QStringList{QString::fromLatin1(c.command)} : QStringList{});
    EXPECT_EQ(key.KeyCode == 0, c.consumed);
}

// These are constexpr so that the sum kCtrl + kShift, which has type int, can go into an int16_t
// field inside braces. With a value not known at compile time that would be a narrowing error.
constexpr int16_t kShift = ShiftBits::Shift;
constexpr int16_t kCtrl = ShiftBits::Ctrl;
// Keys are given as Windows virtual key codes: 45 is Insert, 46 is Delete, and F6, F9, F11 and F12
// are 117, 120, 122 and 123. Letters use the code of the capital letter.
INSTANTIATE_TEST_SUITE_P(
    FooditemsArray, GridKeys,
    ::testing::Values(KeyCase{"ShiftDeleteCutsRows", kShift, 46, false, "EditCut", true},
                      KeyCase{"ShiftDeleteCutsRowsWhileEditing", kShift, 46, true, "EditCut", true},
                      KeyCase{"ShiftInsertPastes", kShift, 45, false, "EditPaste", true},
                      KeyCase{"CtrlCCopiesRows", kCtrl, 'C', false, "EditCopy", true},
                      KeyCase{"CtrlCReachesTheEditor", kCtrl, 'C', true, "", false},
                      KeyCase{"CtrlZUndoes", kCtrl, 'Z', false, "EditUndo", true},
                      KeyCase{"CtrlIInserts", kCtrl, 'I', false, "EditInsert", true},
                      KeyCase{"CtrlShiftF6MakesFoods", kCtrl + kShift, 117, false, "SetSelectionAsFoods", true},
                      KeyCase{"F9GoesToTheNextWarningAndReachesTheGrid", 0, 120, false, "GotoNextWarning", false},
                      KeyCase{"F11PressesTheFirstPromptButton", 0, 122, false, "DoInterviewAction0", true},
                      KeyCase{"F12PressesTheSecondPromptButton", 0, 123, false, "DoInterviewAction1", true},
                      KeyCase{"AltF11PassesOn", ShiftBits::Alt, 122, false, "", false},
                      KeyCase{"OtherKeysPassOn", 0, 'A', false, "", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(GridTest, AConsumedKeyNeverReachesTheGrid)
{
    grid->resize(400, 300);
    grid->show();
    // Counts the keys that the grid view itself reports, apart from the commands in calls. A key
    // consumed by the preview leaves it unchanged.
    int gridKeys = 0;
    // The test presses Shift on its own first, which passes on like any key.
    QObject::connect(grid->FoodItemsGrid(), &GridView::KeyDown, [&gridKeys](KeyArgs& key) {
        if (key.KeyCode != 16)
            ++gridKeys;
    });
    QTest::keyClick(grid->FoodItemsGrid(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->calls, QStringList{QStringLiteral("EditCut")});
    EXPECT_EQ(gridKeys, 0);
    // F9 runs its command and still passes on, so the count goes from 0 to exactly 1 while the
    // command is noted as well.
    QTest::keyClick(grid->FoodItemsGrid(), Qt::Key_F9);
    EXPECT_EQ(grid->calls.last(), QStringLiteral("GotoNextWarning"));
    EXPECT_EQ(gridKeys, 1);
}

// ---- The band under the grid --------------------------------------------------------------------

TEST_F(GridTest, AControlSmallerThanThePaneLeavesTheGridNoHeight)
{
    // Move takes twips. At 15 twips to a pixel, a height of 300 is 20 pixels, less than the pane
    // needs.
    grid->Move(0, 0, 3000, 300);
    grid->ArrangeControls();
    // When the pane does not fit, its top stops at 0 instead of going negative and it runs out
    // below the control. The grid is then left with a height of 0, not a negative one.
    EXPECT_EQ(grid->Pane()->y(), 0);
    EXPECT_EQ(grid->FoodItemsGrid()->height(), 0);
    EXPECT_GT(grid->Pane()->height(), Twips::SizeToPixels(300));
}

// Puts the grid in a window beside a document control with an open database, for tests that need a
// host. The window stays unshown.
class BoundGrid : public DocModelTest::DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up and Open have to come first, since the host is given the database
        // control a few lines below.
        DocumentDatabaseTest::SetUp();
        Open();
        // The window owns both the host and the grid as child widgets and deletes them when it is
        // destroyed. The fixture's raw pointers must therefore not be deleted.
        host = new DocumentControl(&window);
        // The object name is what DataSource is matched against, so it is set before SetDataSource
        // runs. The grid asks for "doc" and still finds "Doc", because the match ignores case.
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(&control);
        grid = new RecordingGrid(&window);
        grid->UserControl_ReadProperties({});
        grid->SetDataSource(QStringLiteral("doc"));
        window.resize(900, 500);
        grid->Move(0, 0, 12000, 6000);
    }
    // Uses isHidden because the window is not shown: isVisible would be false for each child,
    // while isHidden reports just the widget's own hidden state.
    bool Shown(const QWidget* w) const { return !w->isHidden(); }
    QWidget window;
    DocumentControl* host = nullptr;
    RecordingGrid* grid = nullptr;
};

TEST_F(BoundGrid, StyleOneShrinksThePaneToTheYieldButtonsTopAndHidesServesAndYield)
{
    ASSERT_EQ(grid->DocHost(), host);
    grid->SetStyle(0);
    EXPECT_TRUE(Shown(grid->Serves()) && Shown(grid->ServesPerPackBox()) && Shown(grid->Yield()));
    // The height under style 0 is kept as the measure that style 1 must stay below.
    const int fullHeight = grid->Pane()->height();

    grid->SetStyle(1);
    // Style 1 cuts the pane to the height that lay above Band(), so the band and what follows it
    // no longer take up room.
    EXPECT_EQ(grid->Pane()->height(), grid->Band()->y());
    EXPECT_LT(grid->Pane()->height(), fullHeight);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(grid->Serves()), static_cast<QWidget*>(grid->ServesButton()),
                       static_cast<QWidget*>(grid->ServesPerPackBox()), static_cast<QWidget*>(grid->Yield()),
                       static_cast<QWidget*>(grid->YieldButton())})
        EXPECT_FALSE(Shown(w)) << w->objectName().toStdString();
    // The pane gives up height at its top: its lower edge stays on the lower edge of the control,
    // so the pane has to be moved as well as shrunk.
    EXPECT_EQ(grid->Pane()->y() + grid->Pane()->height(), grid->height());
    EXPECT_TRUE(grid->TakeChangedProperties().contains(QStringLiteral("Style")));
}

// ---- Quick codes and row accessors -----------------------------------------------------------------

TEST_F(GridTest, MarkingAnAdditionReplacesTheKindPrefix)
{
    struct Case {
        const char* code;
        const char* marked;
    };
    // An existing "- " is replaced and not added to, and "+ oil" stays as it is, so marking a row
    // twice gives the same text. An empty code becomes the bare prefix "+ ".
    for (Case c : {Case{"- oil", "+ oil"}, {"oil", "+ oil"}, {"+ oil", "+ oil"}, {"", "+ "}}) {
        Fill(1, {{11, QString::fromLatin1(c.code)}});
        grid->Items().MarkAddition(1);
        EXPECT_EQ(At(1, 11), QString::fromLatin1(c.marked)) << c.code;
    }
    Fill(1, {{11, QStringLiteral("+ oil")}});
    grid->Items().MarkIngredient(1);
    EXPECT_EQ(At(1, 11), QStringLiteral("- oil"));
}

TEST_F(GridTest, QuickCodesReadTheirKind)
{
    struct Case {
        const char* code;
        bool addition, ingredient, food;
        const char* plain;
    };
    // The three kinds exclude each other, and a code made of blanks has none of them.
    // QuickCodeText removes both the prefix and the blanks, so "+ sugar" and "sugar" read the
    // same.
    for (Case c : {Case{"+ sugar", true, false, false, "sugar"},
                   {"- flour", false, true, false, "flour"},
                   {"sugar", false, false, true, "sugar"},
                   {"  ", false, false, false, ""}}) {
        Fill(1, {{11, QString::fromLatin1(c.code)}});
        EXPECT_EQ(grid->Items().IsAddition(1), c.addition) << c.code;
        EXPECT_EQ(grid->Items().IsIngredient(1), c.ingredient) << c.code;
        EXPECT_EQ(grid->Items().IsFood(1), c.food) << c.code;
        EXPECT_EQ(grid->Items().QuickCodeText(1), QString::fromLatin1(c.plain)) << c.code;
    }
}

TEST_F(GridTest, FrequencyReadsUpperCaseAndTheCellKeepsItsText)
{
    // The change to capitals is made in the returned value; the cell keeps "daily" as it was
    // typed.
    Fill(1, {{15, QStringLiteral("daily")}});
    EXPECT_EQ(grid->Items().Frequency(1), QStringLiteral("DAILY"));
    EXPECT_EQ(At(1, 15), QStringLiteral("daily"));
    // A width of 0 counts as a hidden column even without the hidden flag. Frequency then returns
    // an empty text, although the cell still holds "daily".
    cells().SetColWidth(15, 0);
    EXPECT_EQ(grid->Items().Frequency(1), QString());
    EXPECT_TRUE(grid->Items().HasNoItemOrNote(1));
}

TEST_F(GridTest, WithTheDescriptionHiddenNoRowHasAKind)
{
    Fill(1, {{11, QStringLiteral("+ oil")}});
    Fill(2, {{11, QStringLiteral("- oil")}});
    Fill(3, {{11, QStringLiteral("oil")}});
    // Each of the three rows has a clear kind until this line. Hiding column 11 makes the
    // accessors treat its text as absent, so even the plain "oil" is no longer a food and the rows
    // count as having no item.
    cells().SetColHidden(11, true);
    for (int32_t row : {1, 2, 3}) {
        EXPECT_FALSE(grid->Items().IsFood(row));
        EXPECT_FALSE(grid->Items().IsAddition(row));
        EXPECT_FALSE(grid->Items().IsIngredient(row));
        EXPECT_TRUE(grid->Items().HasNoItemOrNote(row));
    }
}

TEST_F(GridTest, RowsOutsideTheGrid)
{
    // The accessors differ for a row outside the grid: IsIngredient answers false, while
    // IsAddition ends the program, which the test support turns into an exception. A caller has to
    // check the row before it asks for an addition.
    EXPECT_FALSE(grid->Items().IsIngredient(-1));
    EXPECT_THROW(grid->Items().IsAddition(-1), TestSupport::ProcessEnded);
}

TEST_F(GridTest, RetentionFactorIdOfAnEmptyOrWordCellIsMinusOne)
{
    EXPECT_EQ(grid->Items().RetentionFactorID(1), -1);
    // Text that is not a number reads the same as an empty cell, -1, so the caller needs no
    // separate check for it.
    Fill(1, {{5, QStringLiteral("abc")}});
    EXPECT_EQ(grid->Items().RetentionFactorID(1), -1);
    grid->Items().SetRetentionFactorID(1, 42);
    EXPECT_EQ(At(1, 5), QStringLiteral("42"));
    EXPECT_EQ(grid->Items().RetentionFactorID(1), 42);
    // The id 42 is stored and read back without a check against the profile table. With no such
    // profile the lookup returns null, so a valid id does not promise a profile.
    EXPECT_EQ(grid->RetentionFactor(1), nullptr);
}

TEST_F(GridTest, ATimeNeverKeepsARowFromBeingEmpty)
{
    // Column 9 holds the time. It is ignored by all three emptiness checks, so a row with just
    // "8:00" is even blank.
    Fill(1, {{9, QStringLiteral("8:00")}});
    EXPECT_TRUE(grid->Items().HasNoItemOrNote(1));
    EXPECT_TRUE(grid->Items().HasNoItem(1));
    EXPECT_TRUE(grid->Items().IsBlank(1));
    // A note is where two of the checks part: the row no longer passes HasNoItemOrNote, but it
    // still has no item.
    Fill(1, {{16, QStringLiteral("note")}});
    EXPECT_FALSE(grid->Items().HasNoItemOrNote(1));
    EXPECT_TRUE(grid->Items().HasNoItem(1));
}

TEST_F(GridTest, ColumnHeadersAndShownColumns)
{
    grid->SetColHeader(12, QStringLiteral("Ingredient"));
    EXPECT_EQ(grid->ColHeader(12), QStringLiteral("Ingredient"));
    EXPECT_TRUE(grid->Dirty2());
    // A column can fail to show in two ways, both covered here: 16 through its width of 0 and 15
    // through the hidden flag set at loading.
    cells().SetColWidth(16, 0);
    EXPECT_FALSE(grid->IsColumnShown(16));
    EXPECT_FALSE(grid->IsColumnShown(15));
    EXPECT_TRUE(grid->IsColumnShown(12));
    EXPECT_EQ(FooditemsArray::DefaultColumnCaption(15), QStringLiteral("Freq"));
    EXPECT_EQ(FooditemsArray::DefaultColumnCaption(2), QString());
}

// ---- Meal times ------------------------------------------------------------------------------------------

TEST(MealTimeValue, GivesTheHourOfAMealOrATime)
{
    struct Case {
        const char* text;
        float hour;
    };
    // Minutes follow the decimal point as digits, not as a fraction of an hour: 8:30 gives 8.3 and
    // not 8.5, and 12:10 am gives 0.1. Times still sort correctly within an hour. Text without a
    // known meal or time gives 99, which sorts after each real hour.
    for (Case c : {Case{"Breakfast", 8}, {"BR", 8}, {"morning tea", 10}, {"mid-afternoon", 15}, {"8:30 am", 8.3f},
                   {"12:10 am", 0.1f}, {"12:10 pm", 12.1f}, {"7 pm", 19}, {"8:30pm", 8.3f}, {"brunch", 99}, {"", 99},
                   {"Tea", 18}, {"1:30 pm", 13.3f}})
        EXPECT_FLOAT_EQ(InterviewRows::MealTimeValue(QString::fromLatin1(c.text)), c.hour) << c.text;
}

TEST(NormaliseMealTime, WritesTypedTimesInOneForm)
{
    struct Case {
        const char* typed;
        const char* above;
        const char* normal;
    };
    // The text above settles a missing am or pm: "12" alone becomes "12 am", but below "Lunch" it
    // becomes "12 pm", and "7" below "6:30 PM" becomes "7 pm". A single digit after the point
    // means tens of minutes, so "14.5" is "2:50 pm". Numbers that are no hour, such as 25 and -1,
    // stay as typed.
    for (Case c : {Case{"25", "", "25"}, {"-1", "", "-1"}, {"12", "", "12 am"}, {"12", "Lunch", "12 pm"},
                   {"13.00", "", "1 pm"}, {"8:30pm", "", "8:30 pm"}, {"8", "", "8 am"}, {"1", "12:30 pm", "1 pm"},
                   {"14.5", "", "2:50 pm"}, {"8.30am", "", "8:30 am"}, {"Breakfast", "", "Breakfast"},
                   {"8am 10am", "", "8am,10am"}, {"7", "6:30 PM", "7 pm"}})
        EXPECT_EQ(InterviewRows::NormaliseMealTime(QString::fromLatin1(c.typed), QString::fromLatin1(c.above)),
                  QString::fromLatin1(c.normal))
            << c.typed << " below " << c.above;
}

// ---- The day and meal outline --------------------------------------------------------------------------

TEST_F(GridTest, TwoDayRowsInARowGetAnEmptyRowBetweenThem)
{
    Fill(1, {{7, QStringLiteral("Monday")}});
    Fill(2, {{7, QStringLiteral("Tuesday")}});
    // The insertion between the two days pushes Tuesday from row 2 to row 3 and makes the grid one
    // row longer, 251 instead of 250. Row numbers noted before this call can therefore be stale
    // after it.
    grid->UpdateTree(1, -1);
    EXPECT_EQ(At(1, 7), QStringLiteral("Monday"));
    EXPECT_EQ(At(2, 7), QString());
    EXPECT_EQ(At(3, 7), QStringLiteral("Tuesday"));
    EXPECT_EQ(cells().RowOutlineLevel(1), 1);
    EXPECT_TRUE(cells().IsSubtotal(3));
    EXPECT_EQ(cells().Rows(), 251);
}

TEST_F(GridTest, ADayRowGetsAnEmptyRowAboveItOnlyBelowAFoodRow)
{
    Fill(1, {{12, QStringLiteral("Apple")}});
    Fill(2, {{7, QStringLiteral("Monday")}});
    // UpdateRow takes the row by reference and moves it along with the row it describes. The empty
    // row goes in at 2, Monday moves to 3, and so does the variable; a caller that loops over rows
    // depends on this.
    int32_t row = 2;
    grid->Outline().UpdateRow(row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(At(3, 7), QStringLiteral("Monday"));
    EXPECT_TRUE(grid->Items().HasNoItemOrNote(2));

    // Row 4 above is already empty, so nothing is inserted and the variable stays at 5.
    Fill(5, {{7, QStringLiteral("Tuesday")}});
    row = 5;
    grid->Outline().UpdateRow(row);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(At(5, 7), QStringLiteral("Tuesday"));
}

TEST_F(GridTest, AMealFollowedByAMealOrADayGetsAnEmptyRowAfterIt)
{
    struct Case {
        int32_t nextCol;
        const char* next;
    };
    for (Case c : {Case{8, "Lunch"}, {7, "Monday"}}) {
        // Starts each case on a fresh grid. Without this, the rows and the inserted gap of the
        // first case would still be there for the second.
        SetUp();
        Fill(1, {{8, QStringLiteral("Breakfast")}});
        Fill(2, {{c.nextCol, QString::fromLatin1(c.next)}});
        int32_t row = 1;
        grid->Outline().UpdateRow(row);
        // Meals sit at outline level 2, one below the days at level 1. The gap goes in after the
        // meal here, so the next name moves from row 2 to row 3.
        EXPECT_EQ(cells().RowOutlineLevel(1), 2);
        EXPECT_TRUE(grid->Items().IsBlank(2)) << c.next;
        EXPECT_EQ(At(3, c.nextCol), QString::fromLatin1(c.next));
    }
}

TEST_F(GridTest, ARowWithinTwoPerCentOfItsTargetHeightKeepsIt)
{
    const int32_t header = cells().RowHeight(0);
    Fill(1, {{7, QStringLiteral("Monday")}});
    // A day row aims at 1.5 times the header height, and this value lies 1.5 per cent above that.
    // With a header of 300 the target is 450 and this gives 456, inside the tolerance of 9, so the
    // height is left alone.
    const int32_t near = static_cast<int32_t>(header * 1.5 * 1.015);
    cells().SetRowHeight(1, near);
    int32_t row = 1;
    grid->Outline().UpdateRow(row);
    EXPECT_EQ(cells().RowHeight(1), near);

    // Three times the header is double the target, far outside the tolerance, so the row is set to
    // the rounded target itself.
    cells().SetRowHeight(1, header * 3);
    grid->Outline().UpdateRow(row);
    EXPECT_EQ(cells().RowHeight(1), static_cast<int32_t>(std::lround(header * 1.5)));
}

TEST_F(GridTest, DayAndMealCellsAreBoldAndBlue)
{
    grid->UpdateTree(1, -1);
    // Row 5 has no text, so the format is applied to the day and meal columns as such and not just
    // to rows that hold a name.
    EXPECT_TRUE(cells().Cell(GridModel::CellProperty::FontBold, 5, 7).toBool());
    // The blue byte comes first in this colour value, so 0xFF8000 is full blue with half green.
    // Read as red, green, blue it would be orange.
    EXPECT_EQ(cells().Cell(GridModel::CellProperty::ForeColor, 5, 8).toInt(), 0xFF8000);
    EXPECT_EQ(cells().OutlineCol(), 7);
}

TEST_F(GridTest, TheTimeSortKeepsEqualHoursInOrderAndPutsRowsAboveTheFirstMealLast)
{
    // Water stands above the first meal and so has no hour to sort by. The Dinner block in rows 2
    // to 4 and the Breakfast block in rows 5 to 7 are in the wrong order on purpose.
    Fill(1, {{11, QStringLiteral("early")}, {12, QStringLiteral("Water")}});
    Fill(2, {{8, QStringLiteral("Dinner")}});
    Fill(3, {{11, QStringLiteral("a")}, {12, QStringLiteral("Steak")}});
    Fill(4, {{11, QStringLiteral("b")}, {12, QStringLiteral("Peas")}});
    Fill(5, {{8, QStringLiteral("Breakfast")}});
    Fill(6, {{11, QStringLiteral("c")}, {12, QStringLiteral("Toast")}});
    Fill(7, {{11, QStringLiteral("d")}, {12, QStringLiteral("Tea")}});
    grid->SortRowsIntoTimeOrder();

    QStringList order;
    // UsedRowCount is one more than the last used row, so the loop stops with "less than". Each
    // row here has text in column 8 or in column 12 but not in both, so joining them gives one
    // name per row.
    for (int32_t row = 1; row < grid->Items().UsedRowCount(); ++row)
        order.append(At(row, 8) + At(row, 12));
    // Foods travel with their meal and keep their order inside it, Steak before Peas. The sort
    // leaves one empty row ahead of the Dinner row, and Water goes to the very end.
    EXPECT_EQ(order, (QStringList{QStringLiteral("Breakfast"), QStringLiteral("Toast"), QStringLiteral("Tea"),
                                  QString(), QStringLiteral("Dinner"), QStringLiteral("Steak"), QStringLiteral("Peas"),
                                  QStringLiteral("Water")}));
}

TEST_F(GridTest, MealSearches)
{
    Fill(1, {{8, QStringLiteral("Breakfast")}});
    Fill(2, {{12, QStringLiteral("Toast")}});
    Fill(3, {{8, QStringLiteral("Lunch")}});
    Fill(4, {{12, QStringLiteral("Soup")}});
    EXPECT_EQ(grid->Items().FindMealStart(QStringLiteral("lunch")), 3);
    EXPECT_EQ(grid->Items().FindStartNextMeal(QStringLiteral("Breakfast")), 3);
    // The end of a meal is the row after its last one. Lunch is the last meal and rows 1 to 4 are
    // used, so both sides are 5.
    EXPECT_EQ(grid->Items().FindMealEnd(QStringLiteral("Lunch")), grid->Items().UsedRowCount());
    EXPECT_EQ(grid->Items().FindFoodInMeal(QStringLiteral("Breakfast"), QStringLiteral("toast")), 2);
    // The search stays inside the named meal: Soup is in the grid, but under Lunch, so the answer
    // is -1.
    EXPECT_EQ(grid->Items().FindFoodInMeal(QStringLiteral("Breakfast"), QStringLiteral("Soup")), -1);
    EXPECT_EQ(grid->Items().EffectiveMeal(4), QStringLiteral("Lunch"));
    // Rows on either side of the grid give an empty name and do not end the program, unlike
    // IsAddition.
    EXPECT_EQ(grid->Items().Meal(-1), QString());
    EXPECT_EQ(grid->Items().Meal(cells().Rows()), QString());
    EXPECT_EQ(grid->Items().FindMealStart(QStringLiteral("BREAKFAST")), 1);
    EXPECT_EQ(grid->Items().FindMealStart(QStringLiteral("Dinner")), -1);
    EXPECT_EQ(grid->Items().FindNextMealRow(2), 3);
    // NextMealStart looks strictly below its row, so from the Lunch row itself there is none and
    // it returns -1. MealStartAtOrAbove includes its own row and gives -1 when it runs out above
    // row 1.
    EXPECT_EQ(grid->Items().NextMealStart(1), 3);
    EXPECT_EQ(grid->Items().NextMealStart(3), -1);
    EXPECT_EQ(grid->Items().MealStartAtOrAbove(2), 1);
    EXPECT_EQ(grid->Items().MealStartAtOrAbove(0), -1);
    grid->Setdayname(6, QStringLiteral("Monday"));
    // Setting the same name in other capitals counts as no change, so the first spelling stays.
    grid->Setdayname(6, QStringLiteral("MONDAY"));
    EXPECT_EQ(At(6, 7), QStringLiteral("Monday"));
}

TEST(DayAndMealNames, SpokenInputKnowsTheDaysAndTheMainMeals)
{
    struct Case {
        const char* text;
        bool day;
        bool meal;
    };
    // Both checks compare whole names without regard to case: "SUNDAY" is a day, while "day" is
    // not, although day names end in it.
    for (Case c : {Case{"Tuesday", true, false}, {"SUNDAY", true, false}, {"morning tea", false, true},
                   {"Lunch", false, true}, {"brunch", false, false}, {"day", false, false}, {"", false, false}}) {
        EXPECT_EQ(FoodItemsSpokenPhrase::IsDayName(QString::fromLatin1(c.text)), c.day) << c.text;
        EXPECT_EQ(FoodItemsSpokenPhrase::IsMealName(QString::fromLatin1(c.text)), c.meal) << c.text;
    }
}

TEST_F(GridTest, RemoveEmptyRowsClosesGapsAndKeepsTheCursorOnItsRow)
{
    Fill(1, {{12, QStringLiteral("Apple")}});
    // A time does not count as content, so row 2 is removed along with the empty rows 3 and 5, and
    // its time goes with it.
    Fill(2, {{9, QStringLiteral("8:00")}});
    Fill(4, {{12, QStringLiteral("Pear")}});
    Fill(6, {{16, QStringLiteral("last")}});
    cells().Select(4, 12, 4, 12);
    grid->RemoveEmptyRows();
    EXPECT_EQ(At(2, 12), QStringLiteral("Pear"));
    EXPECT_EQ(At(3, 16), QStringLiteral("last"));
    // The cursor was on Pear in row 4. Two rows above it were removed, so it has to end on row 2
    // to stay with the same food.
    EXPECT_EQ(cells().Row(), 2);
}

TEST_F(GridTest, TheNutrientColumnIsShaded)
{
    EXPECT_EQ(cells().Cell(GridModel::CellProperty::BackColor, 10, 17).toInt(), 0xF7F7F7);
    EXPECT_FALSE(cells().HasFormat(10, 16));
    // The colour depth is shared by the whole process, so it is put back as soon as the shading is
    // done. With 8 bits the column is white instead of light grey.
    Monitor::SetColourDepth(8);
    grid->ShadeNutrientColumn(-1);
    Monitor::ResetColourDepth();
    EXPECT_EQ(cells().Cell(GridModel::CellProperty::BackColor, 10, 17).toInt(), 0xFFFFFF);
}

TEST_F(GridTest, NormalisingGivesEveryDayAndMealAHeaderRowAndDropsRepeatedNames)
{
    Fill(1, {{7, QStringLiteral("Monday")}, {8, QStringLiteral("Breakfast")}, {12, QStringLiteral("Toast")}});
    Fill(2, {{8, QStringLiteral("breakfast")}, {12, QStringLiteral("Jam")}});
    grid->Items().NormaliseDayMealRows();
    QStringList rows;
    for (int32_t row = 1; row < grid->Items().UsedRowCount(); ++row)
        rows.append(At(row, 7) + QLatin1Char('|') + At(row, 8) + QLatin1Char('|') + At(row, 12));
    // Two rows become six: Monday and Breakfast each get a row of their own with an empty row
    // after it, and the foods follow. The second "breakfast" differs just in case, so it is
    // dropped and Jam stays in the same meal.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Monday||"), QStringLiteral("||"), QStringLiteral("|Breakfast|"),
                                 QStringLiteral("||"), QStringLiteral("||Toast"), QStringLiteral("||Jam")}));
}

// ---- Display and mouse -----------------------------------------------------------------------------------

class RetentionMark : public BoundGrid
{
protected:
    // Points the nutrient tables at a copy that holds one added profile, so the original database
    // stays unchanged.
    void SetUp() override
    {
        BoundGrid::SetUp();
        original = QStringLiteral(KV_BINARY_DIR "/nutrients.mdb");
        copy = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("nutrients-rf.mdb"));
        // QFile::copy does not overwrite, so a copy left by an earlier run would make it fail.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(original, copy));
        // Needs the sqlite3 program on the path. The call waits until the program has ended, so
        // the added row is in the file before the path is switched.
        QProcess::execute(QStringLiteral("sqlite3"),
                          {copy, QStringLiteral("INSERT INTO RetentionFactorProfiles VALUES (7, 'Boiled Vegetables', "
                                                "'Vegetables', 'Boiled')")});
        // The path has to change before Init, which then loads the profiles from the copy,
        // including number 7.
        NutrientDefinitions::SetPath(copy);
        Server::Instance().RetentionFactorProfiles()->Init();
    }
    void TearDown() override
    {
        // Puts the path back and loads the profiles again before the base class tears down.
        // Otherwise later tests in this process would still find profile 7.
        NutrientDefinitions::SetPath(original);
        Server::Instance().RetentionFactorProfiles()->Init();
        BoundGrid::TearDown();
    }
    QString original;
    QString copy;
};

TEST_F(RetentionMark, AProfileWithAnEmptyNoteIsMarkedGreyAtTheLeftOfTheNoteCell)
{
    // Column 5 holds the profile id, so this links row 1 to the added profile while its note stays
    // empty.
    grid->Items().SetText(1, 5, QStringLiteral("7"));
    ASSERT_NE(grid->RetentionFactor(1), nullptr);
    // The mark is "RF:" followed by the profile's name in small letters. Row 2 has no id and
    // therefore no mark.
    EXPECT_EQ(grid->RetentionMarkText(1), QStringLiteral("RF:boiled vegetables"));
    EXPECT_EQ(grid->RetentionMarkText(2), QString());

    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter's life, and with it the painting, before the image is
        // read.
        QPainter painter(&image);
        bool done = false;
        grid->FoodItemsGrid_DrawCell(&painter, 1, 16, 10, 0, 200, 20, done);
    }
    // The cell starts at x = 10, so the pixel there is already the light grey of the mark, while
    // the pixel at 9 shows that nothing is painted outside the cell.
    EXPECT_EQ(image.pixelColor(10, 1), QColor(240, 240, 240));
    EXPECT_EQ(image.pixelColor(9, 1), QColor(Qt::white));
    // One pixel in the exact text colour is enough. This keeps the test independent of the font,
    // whose smoothed edges come out in other shades.
    bool greyText = false;
    for (int x = 10; x < 200 && !greyText; ++x)
        for (int y = 0; y < 20 && !greyText; ++y)
            greyText = image.pixelColor(x, y) == QColor(100, 100, 100);
    EXPECT_TRUE(greyText);
}

TEST_F(GridTest, APressOnAColumnHeaderIsCancelled)
{
    grid->resize(600, 300);
    grid->show();
    QList<bool> cancels;
    QObject::connect(grid->FoodItemsGrid(), &GridView::BeforeMouseDown,
                     [&cancels](MouseArgs&, bool& cancel) { cancels.append(cancel); });
    // The grid's own handler runs first and decides; later listeners see its answer.
    auto press = [&](int32_t row, int32_t col) {
        GridView* view = grid->FoodItemsGrid();
        const QPoint at = view->CellRect(row, col).center();
        // The mouse event has to go to the child widget under the point, so the position is
        // converted from the view's coordinates to those of that child.
        QWidget* target = view->childAt(at);
        // A failed ASSERT inside the lambda leaves just the lambda. The size checks after each
        // press then stop the test before last() could be called on an empty list.
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view, at));
    };
    press(0, 12);
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_TRUE(cancels.last());
    press(3, 12);
    ASSERT_EQ(cancels.size(), 2);
    EXPECT_FALSE(cancels.last());
}

TEST_F(GridTest, ASelectionOfSeveralCellsBecomesWholeRows)
{
    MouseArgs left{MouseButtons::Left, 0, 0, 0};
    // Three cells in one row are enough for the rule: the selection grows to columns 0 to 17 and
    // stays on row 2.
    cells().Select(2, 11, 2, 13);
    grid->FoodItemsGrid_MouseUp(left);
    EXPECT_EQ(cells().Col(), 0);
    EXPECT_EQ(cells().ColSel(), 17);
    EXPECT_EQ(cells().RowSel(), 2);

    cells().Select(3, 12, 5, 12);
    // Releasing Shift, key 16, ends a selection made with the keyboard, so it has to apply the
    // same rule as releasing the mouse button. Cells in one column over several rows count as
    // well.
    KeyArgs shiftReleased{16, 0};
    grid->FoodItemsGrid_KeyUp(shiftReleased);
    EXPECT_EQ(cells().Col(), 0);
    EXPECT_EQ(cells().ColSel(), 17);

    // A single cell is no selection of several, so the cursor stays on column 12 and editing can
    // go on there.
    cells().Select(4, 12, 4, 12);
    grid->FoodItemsGrid_MouseUp(left);
    EXPECT_EQ(cells().Col(), 12);
}

TEST_F(GridTest, TheRightButtonOpensTheMenuOfWhereItIsReleased)
{
    grid->resize(900, 400);
    grid->show();
    GridView* view = grid->FoodItemsGrid();
    auto rightClick = [&](int32_t row, int32_t col) {
        const QPoint at = view->CellRect(row, col).center();
        QWidget* target = view->childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::RightButton, {}, target->mapFrom(view, at));
    };
    struct Case {
        int32_t row;
        int32_t col;
        bool interview;
        bool editMenu;
        bool columnsMenu;
    };
    // A body cell opens the edit menu and a header cell the columns menu, except in an interview,
    // where the header opens nothing. Column 0 of a body row opens neither.
    for (Case c : {Case{3, 12, false, true, false}, {0, 12, false, false, true}, {0, 12, true, false, false},
                   {3, 0, false, false, false}}) {
        grid->interview = c.interview;
        rightClick(c.row, c.col);
        // The menus must open without waiting for a choice. If opening one blocked, the click
        // would not return and this check would not be reached.
        EXPECT_EQ(grid->EditMenu()->isVisible(), c.editMenu) << c.row << "," << c.col;
        EXPECT_EQ(grid->FoodItemsHeaderMenu()->isVisible(), c.columnsMenu) << c.row << "," << c.col;
        if (c.editMenu)
            EXPECT_FALSE(grid->MenuItem(QStringLiteral("CreateLocalCopyCmd"))->isVisible());
        // Closes both menus so that the next case cannot pass or fail on one left open.
        grid->EditMenu()->hide();
        grid->FoodItemsHeaderMenu()->hide();
    }
}

TEST(FooditemsArrayAmbient, ThePaneTakesTheContainersBackColour)
{
    QWidget container;
    QPalette palette = container.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    container.setPalette(palette);
    // The container is declared first and the grid second, so the grid is destroyed first and
    // leaves its parent. The other way round, the container would try to delete an object on the
    // stack.
    RecordingGrid grid(&container);
    grid.UserControl_ReadProperties({});
    grid.ArrangeControls();
    // A property name the grid does not know leaves the colours alone, so the pane keeps its own
    // light grey. The name "backcolor" in small letters is recognised.
    grid.UserControl_AmbientChanged(QStringLiteral("Colour"));
    EXPECT_EQ(grid.Pane()->palette().color(QPalette::Window), QColor(245, 245, 245));
    grid.UserControl_AmbientChanged(QStringLiteral("backcolor"));
    EXPECT_EQ(grid.Pane()->palette().color(QPalette::Window), QColor(10, 20, 30));
    // The info box shows its background through the palette's Base role, the pane through Window,
    // so the container's colour has to be set in both.
    EXPECT_EQ(grid.Info()->palette().color(QPalette::Base), QColor(10, 20, 30));
}

TEST_F(GridTest, EnabledIsTheGridsAndMarksItselfChanged)
{
    // Reading the list also empties it. Doing so first removes what loading noted, and the
    // comparison below then shows Enabled alone.
    grid->TakeChangedProperties();
    grid->SetEnabled(false);
    EXPECT_FALSE(grid->Enabled());
    EXPECT_FALSE(grid->FoodItemsGrid()->isEnabled());
    EXPECT_EQ(grid->TakeChangedProperties(), QStringList{QStringLiteral("Enabled")});
    grid->SetEnabled(true);
    EXPECT_TRUE(grid->Enabled());
}

TEST_F(GridTest, ResizingColumnZeroIsRefused)
{
    struct Case {
        int32_t col;
        bool refused;
    };
    for (Case c : {Case{0, true}, {12, false}}) {
        bool cancel = false;
        grid->FoodItemsGrid_BeforeUserResize(-1, c.col, cancel);
        EXPECT_EQ(cancel, c.refused) << "column " << c.col;
    }
    // With more than one cell selected, column 12 is refused too, although the loop above could
    // resize it with a single cell selected.
    cells().Select(1, 11, 1, 12);
    bool cancel = false;
    grid->FoodItemsGrid_BeforeUserResize(-1, 12, cancel);
    EXPECT_TRUE(cancel);
}

TEST_F(GridTest, LeavingARowEmptiesItsSingleBlankCellsOfColumnsEightToSixteen)
{
    Fill(3, {{7, QStringLiteral(" ")}, {8, QStringLiteral(" ")}, {12, QStringLiteral(" ")}, {16, QStringLiteral(" ")},
             {13, QStringLiteral("  ")}});
    // The cursor has to stand on row 3 first, because the cleaning happens when the next Select
    // leaves that row.
    cells().Select(3, 12, 3, 12);
    cells().Select(4, 12, 4, 12);
    // Column 7 lies outside the cleaned range, so its blank stays. In column 13 the text is two
    // blanks, and just a single blank is emptied.
    EXPECT_EQ(At(3, 7), QStringLiteral(" "));
    EXPECT_EQ(At(3, 8), QString());
    EXPECT_EQ(At(3, 12), QString());
    EXPECT_EQ(At(3, 16), QString());
    EXPECT_EQ(At(3, 13), QStringLiteral("  "));
}

// ---- The Foods value --------------------------------------------------------------------------------------

TEST_F(GridTest, TheFoodsValueEndsAtTheLastUsedRow)
{
    // The list starts with an empty entry and then holds one entry per row from the header on, so
    // an unused grid gives 2 and row n is found at entry n + 1.
    EXPECT_EQ(grid->Items().FoodsValue().size(), 2);

    Fill(1, {{12, QStringLiteral("Apple")}});
    Fill(2, {{13, QStringLiteral("100g")}});
    Fill(5, {{11, QStringLiteral("A")}});
    const QStringList foods = grid->Items().FoodsValue();
    ASSERT_EQ(foods.size(), 7);
    EXPECT_EQ(foods[0], QString());
    // Fifteen tabs separate sixteen fields, columns 2 to 17. Rows 3 and 4 are empty but lie above
    // the last used row, so they are kept and row positions survive.
    EXPECT_EQ(foods[4], QString(15, QLatin1Char('\t')));
    EXPECT_EQ(foods[5], QString(15, QLatin1Char('\t')));
    // Entry 2 is row 1, and the fields begin with column 2, so column 12 is at index 10.
    EXPECT_EQ(foods[2].split(QLatin1Char('\t')).value(10), QStringLiteral("Apple"));
}

TEST_F(GridTest, WhatMakesARowUsed)
{
    struct Case {
        const char* name;
        Cells cells;
        bool used;
    };
    const Case cases[] = {
        {"nutrient value only", {{17, QStringLiteral("12.5")}}, false},
        {"hidden columns only", {{2, QStringLiteral("1")}, {3, QStringLiteral("7")}, {6, QStringLiteral("100")}}, false},
        {"blank note", {{16, QStringLiteral("   ")}}, false},
        {"note of text", {{16, QStringLiteral("fresh")}}, true},
    };
    for (const Case& c : cases) {
        // A fresh grid per case, since text left in row 3 by one case would make the row used in
        // the next.
        SetUp();
        Fill(3, c.cells);
        // The count is the last used row plus one: 4 when row 3 is used, and 1 when just the
        // header remains.
        EXPECT_EQ(grid->Items().UsedRowCount(), c.used ? 4 : 1) << c.name;
    }
}

TEST_F(GridTest, FillingFromABuiltFoodsValueGivesBackTheSameCells)
{
    Fill(0, {{2, QStringLiteral("4")}, {12, QStringLiteral("Ingredient")}});
    Fill(1, {{3, QStringLiteral("12")}, {4, QStringLiteral("12:345")}, {7, QStringLiteral("Monday")}});
    // The leading blank in the quantity has to come back, so neither direction may trim a cell.
    Fill(2, {{11, QStringLiteral("+ oil")}, {12, QStringLiteral("Olive oil")}, {13, QStringLiteral(" 5 ml")},
             {17, QStringLiteral("3.2")}});
    // A tab separates the fields of a row, so a tab inside a note would shift the columns after
    // it. Tabs and line breaks are turned into blanks, which the expected text below copies.
    Fill(4, {{16, QStringLiteral("with tab\tand line\nbreak")}});
    const QStringList foods = grid->Items().FoodsValue();

    FooditemsArray other;
    other.UserControl_ReadProperties({});
    other.FillGridFromFoods(foods);
    // The list less its first entry is the number of rows including the header, here 5, and 50
    // spare rows are added below them, 55 in all.
    EXPECT_EQ(other.Grid().Rows(), static_cast<int32_t>(foods.size()) - 1 + 50);
    // The header row keeps its names; an empty one takes the column's default.
    EXPECT_EQ(other.Grid().TextMatrix(0, 12), QStringLiteral("Ingredient"));
    EXPECT_EQ(other.Grid().TextMatrix(0, 16), QStringLiteral("Note"));
    for (int32_t row = 1; row < foods.size() - 1; ++row)
        for (int32_t col = 2; col <= 17; ++col) {
            QString expected = At(row, col);
            expected.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            EXPECT_EQ(other.Grid().TextMatrix(row, col), expected) << row << "," << col;
        }
}

// ---- Settings and interview state ---------------------------------------------------------------------

TEST_F(GridTest, RecallPassReadsOneForAnEmptyZeroOrWordHeader)
{
    for (const char* text : {"", "0", "abc"}) {
        Fill(0, {{2, QString::fromLatin1(text)}});
        EXPECT_EQ(grid->Interview().SignedPass(), 1) << text;
    }
    // The sign is kept beside the pass number in the same header cell: SignedPass returns it as
    // stored, Pass drops it.
    Fill(0, {{2, QStringLiteral("-8")}});
    EXPECT_EQ(grid->Interview().SignedPass(), -8);
    EXPECT_EQ(grid->Interview().Pass(), 8);
}

TEST_F(GridTest, ThePassSignChangesOnlyInAnInterview)
{
    Fill(0, {{2, QStringLiteral("4")}});
    grid->Interview().SetPassStart(false);
    EXPECT_EQ(grid->Interview().SignedPass(), 4);

    grid->interview = true;
    grid->Interview().SetPassStart(false);
    EXPECT_EQ(grid->Interview().SignedPass(), -4);
    // The sign is set and not flipped, so a second call with the same value leaves -4 alone.
    grid->Interview().SetPassStart(false);
    EXPECT_EQ(grid->Interview().SignedPass(), -4);
    EXPECT_EQ(grid->Interview().Pass(), 4);
    grid->Interview().SetPassStart(true);
    EXPECT_EQ(grid->Interview().SignedPass(), 4);
}

TEST_F(GridTest, PassEntryColumn)
{
    grid->interview = true;
    struct Case {
        int32_t pass;
        int32_t col;
    };
    // The sign plays no part, as -8192 shows. The value -1 means that the pass has no column to
    // enter text in, so a caller has to check for it before moving the cursor.
    for (Case c : {Case{2048, -1}, {16384, 11}, {512, 11}, {1, 11}, {1024, -1}, {-8192, 11}}) {
        grid->Interview().SetSignedPass(c.pass);
        EXPECT_EQ(grid->Interview().PassEntryColumn(), c.col) << "pass " << c.pass;
    }
    // A pass is one value out of a fixed set and not a mask; 3 combines two of them, so it is not
    // known and the program ends.
    grid->Interview().SetSignedPass(3);
    EXPECT_THROW(grid->Interview().PassEntryColumn(), TestSupport::ProcessEnded);
}

TEST_F(GridTest, CancelSelectionMovesOffHiddenColumns)
{
    struct Case {
        int32_t from;
        int32_t to;
    };
    // Column 3 is hidden, so the cursor goes right to 7, the first shown column after 6. Column 17
    // has no column to its right and stays.
    for (Case c : {Case{3, 7}, {12, 12}, {17, 17}}) {
        // Starts from a block of three rows and two columns, or one column at the right edge. The
        // call must reduce it to a single cell in its top row.
        cells().Select(2, c.from, 4, c.from + (c.from < 17 ? 1 : 0));
        grid->CancelSelection();
        EXPECT_EQ(cells().Col(), c.to) << "from " << c.from;
        EXPECT_EQ(cells().RowSel(), 2);
        EXPECT_EQ(cells().ColSel(), c.to);
    }
}

TEST_F(GridTest, StyleZeroAtRunTimeHidesTheFoodRecordColumns)
{
    // Shows the columns first, so that it is SetStyle and not the loaded layout that hides them.
    for (int32_t col : {7, 8, 9, 15})
        cells().SetColHidden(col, false);
    grid->SetStyle(0);
    for (int32_t col : {7, 8, 9, 15}) {
        EXPECT_TRUE(cells().ColHidden(col)) << col;
        // The columns are hidden by flag and keep their width, so showing them again needs no new
        // width.
        EXPECT_GT(cells().ColWidth(col), 0) << col;
    }
    grid->SetStyle(1);
    EXPECT_TRUE(cells().ColHidden(7));
}

TEST_F(GridTest, DeletingARowMarksTheGridChanged)
{
    int changed = 0;
    // Connected before the two Fill calls. The total is still 1, so writing cells through Items
    // does not raise the signal and one deletion raises it once.
    QObject::connect(grid.get(), &FooditemsArray::GridChanged, [&changed] { ++changed; });
    Fill(1, {{12, QStringLiteral("Apple")}});
    Fill(2, {{12, QStringLiteral("Pear")}});
    grid->DeleteGridRow(1);
    EXPECT_EQ(At(1, 12), QStringLiteral("Pear"));
    EXPECT_TRUE(grid->Dirty2());
    EXPECT_EQ(changed, 1);
}

TEST_F(GridTest, InAnInterviewDeletingAMealStartMarksItsRowsUntimed)
{
    grid->interview = true;
    Fill(1, {{8, QStringLiteral("Breakfast")}});
    Fill(2, {{11, QStringLiteral("t")}, {12, QStringLiteral("Toast")}});
    Fill(3, {{11, QStringLiteral("j")}, {12, QStringLiteral("Jam")}});
    Fill(4, {{8, QStringLiteral("Lunch")}});
    Fill(5, {{11, QStringLiteral("s")}});
    grid->DeleteGridRow(1);
    // The deletion moves the rows up: Toast is now 1, Jam 2, Lunch 3 and the last food 4. The
    // foods that lost their meal get the flag, while the row under Lunch still has a meal and gets
    // none.
    EXPECT_TRUE(grid->Interview().IsFlagSet(1, 16384));
    EXPECT_TRUE(grid->Interview().IsFlagSet(2, 16384));
    EXPECT_FALSE(grid->Interview().IsFlagSet(4, 16384));
    EXPECT_FALSE(grid->Interview().IsTimeConfirmed(2));
}

TEST_F(GridTest, SpeechStaysOff)
{
    EXPECT_FALSE(grid->SpeechEnabled());
    grid->SetSpeechEnabled(false);
    EXPECT_FALSE(grid->SpeechEnabled());
    // Switching speech on ends the program, while switching it off is accepted and changes
    // nothing.
    EXPECT_THROW(grid->SetSpeechEnabled(true), TestSupport::ProcessEnded);
}

TEST_F(GridTest, ContainerCommandsKeptWithoutEffect)
{
    // Starts as true, so the false below proves that the call wrote the argument.
    bool cancelled = true;
    grid->CreateMissingDocuments(nullptr, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_THROW(grid->SetNutLabelDefs(NutList()), TestSupport::ProcessEnded);
}

TEST_F(BoundGrid, ASpokenDayOnAFoodRowInsertsARowForTheDay)
{
    GridModel& cells = grid->Grid();
    grid->Items().SetText(2, 12, QStringLiteral("Apple"));
    cells.Select(2, 12, 2, 12);
    // A day name goes into a row of its own, inserted at the cursor, so Apple moves from row 2 to
    // row 3 and is not overwritten.
    grid->InsertSpokenPhrase(QStringLiteral("Tuesday"));
    EXPECT_EQ(cells.TextMatrix(2, 7), QStringLiteral("Tuesday"));
    EXPECT_EQ(cells.TextMatrix(3, 12), QStringLiteral("Apple"));
    EXPECT_TRUE(grid->Dirty2());

    cells.Select(6, 12, 6, 12);
    // Column 4 holds the id of the row's food. Speaking a new food over it has to clear the id, or
    // the row would show banana and still refer to the old document.
    grid->Items().SetText(6, 4, QStringLiteral("12"));
    grid->InsertSpokenPhrase(QStringLiteral("banana"));
    EXPECT_EQ(cells.TextMatrix(6, 12), QStringLiteral("banana"));
    EXPECT_EQ(cells.TextMatrix(6, 4), QString());
}

TEST_F(BoundGrid, RowSourceNameIsTheFolderOfADocumentOrTheDataSource)
{
    AddDocument(20, QStringLiteral("Apple"), kTemplatesFolder, 1);
    // The id in column 4 is the one link between the row and the document added above; the name of
    // its folder is looked up through it.
    grid->Items().SetText(1, 4, QStringLiteral("20"));
    EXPECT_EQ(grid->RowSourceName(1), db->FolderName(kTemplatesFolder));
    // Makes sure that the equality above did not hold just because both names were empty.
    EXPECT_FALSE(grid->RowSourceName(1).isEmpty());
    EXPECT_EQ(grid->RowSourceName(2), QString());
    EXPECT_EQ(grid->RowFoodIdText(0), QString());
}

// ---- A picture of a loaded grid ----------------------------------------------------------------------------

TEST_F(GridTest, ALoadedGridWithDaysMealsAndFoods)
{
    grid->resize(900, 420);
    for (int32_t col = 7; col <= 9; ++col)
        cells().SetColHidden(col, false);
    Fill(0, {{7, QStringLiteral("Day")}, {8, QStringLiteral("Meal")}, {9, QStringLiteral("Time")},
             {11, QStringLiteral("Description")}, {12, QStringLiteral("Food")}, {13, QStringLiteral("Quantity")},
             {16, QStringLiteral("Note")}});
    Fill(1, {{7, QStringLiteral("Monday")}});
    Fill(2, {{8, QStringLiteral("Breakfast")}});
    Fill(3, {{11, QStringLiteral("oats")}, {12, QStringLiteral("Porridge oats")}, {13, QStringLiteral("40g")}});
    Fill(4, {{11, QStringLiteral("+ milk")}, {12, QStringLiteral("Milk, reduced fat")}, {13, QStringLiteral("125 ml")}});
    Fill(5, {{8, QStringLiteral("Lunch")}});
    Fill(6, {{11, QStringLiteral("sandwich")}, {12, QStringLiteral("Ham sandwich")}, {13, QStringLiteral("1")},
             {16, QStringLiteral("wholemeal")}});
    Fill(7, {{7, QStringLiteral("Tuesday")}});
    Fill(8, {{8, QStringLiteral("Dinner")}});
    Fill(9, {{11, QStringLiteral("- rice")}, {12, QStringLiteral("Rice, boiled")}, {13, QStringLiteral("150g")}});
    // Normalising inserts rows, so it has to come before UpdateTree, which gives the final rows
    // their levels and heights.
    grid->Items().NormaliseDayMealRows();
    grid->UpdateTree(1, -1);
    grid->SetInfoText(QStringLiteral("9 of 12 rows."), false);
    grid->show();
    // Laying out again once the grid is shown gives the controls their places for the picture, and
    // the grid a height above 0.
    grid->ArrangeControls();
    EXPECT_EQ(At(1, 7), QStringLiteral("Monday"));
    EXPECT_GT(grid->FoodItemsGrid()->height(), 0);
    TestSupport::SaveScreenshot(grid.get(), QStringLiteral("FooditemsArray-days-meals"));
}

}  // namespace
