// The food-items grid's Edit menu and its commands, the in-cell lists'
// events, quantity scaling, local copies, the review commands, the
// retention-factor window's events, the timers and the quantity finder
// reached from the menu.

#include "docmodel/DocumentDatabase.h"

#include "support/ModalWindows.h"
#include "core/AppEvents.h"
#include "core/Win32API.h"
#include "data/DatabaseTools.h"
#include "data/Server.h"
#include "docmodel/StoredDocumentOpener.h"
#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "grid/window/FindQtyFrm.h"
#include "grid/editing/FoodItemsLists.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/window/FooditemsArray.h"
#include "grid/window/ScaleDlg.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/StubFoodList.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Cells = QList<QPair<int32_t, QString>>;

// A food list that answers what the test sets.
using ScriptedFoodList = TestSupport::StubFoodList;

// A grid in an interview when the test says so.
class TestGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    // Switched by plain assignment to the field below, so a test can enter interview mode without
    // a real interview. It starts out false, which leaves the other tests in ordinary editing.
    bool InInterviewMode() const override { return interview; }
    bool interview = false;
};

// Writes just the cells it is given. Columns left out keep what an earlier call put there, so a
// test that fills the same row repeatedly has to name each column it wants reset.
void Fill(FooditemsArray& grid, int32_t row, const Cells& values)
{
    for (const auto& [col, text] : values)
        grid.Items().SetText(row, col, text);
}

// Runs a menu item by its object name without opening the menu. The ASSERT leaves this helper
// only, not the calling test: after a wrong name the failure is recorded, and the caller goes on
// with a grid on which nothing was run.
void Trigger(FooditemsArray& grid, const char* item)
{
    QAction* action = grid.MenuItem(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

class CommandGrid : public ::testing::Test
{
protected:
    // The order matters: the runtime is reset first, the nutrient definitions are in place before
    // the grid exists, and the list factory is registered before the grid is built.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        // The factory stays registered across both construction and UserControl_ReadProperties, so
        // the grid gets a ScriptedFoodList. It is emptied straight afterwards so that it does not
        // outlast this grid.
        FoodSelectionList::Register([](QWidget* parent) { return new ScriptedFoodList(parent); });
        grid = std::make_unique<TestGrid>();
        grid->UserControl_ReadProperties({});
        FoodSelectionList::Register({});
    }
    void TearDown() override
    {
        // The grid goes first, while the definitions path and the runtime it was built on still
        // stand. The host, when a test made one, is still alive here, because it is a member that
        // goes with the fixture.
        grid.reset();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }
    GridModel& cells() { return grid->Grid(); }
    // The cast is unchecked. It holds because SetUp registered a factory that makes a
    // ScriptedFoodList; with another factory this would be undefined behaviour.
    ScriptedFoodList& list() { return *static_cast<ScriptedFoodList*>(grid->FIEditLB()); }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }
    QAction* Item(const char* name) { return grid->MenuItem(QString::fromLatin1(name)); }
    // The grid on a document whose serves and yield have these meanings:
    // the band shows the open document's.
    void SetServesMeaning(bool numberOfServes, bool yieldPercent)
    {
        // Most tests need no document, so the host is made on request. It gets a null database,
        // and the grid is handed a plain pointer to it while ownership stays with the fixture.
        host = std::make_unique<DocumentControl>();
        host->SetDB(nullptr);
        grid->BindDocumentHost(host.get());
        OpenDocument& open = host->Doc()->Open();
        // Only the flags are set; the figures stay kUnknown. The numbers a test works with come
        // from what it types into the Serves and Yield boxes afterwards.
        open.SetServes({numberOfServes, CalcFunctions::kUnknown, CalcFunctions::kUnknown});
        open.SetYield({yieldPercent, false, CalcFunctions::kUnknown});
    }

    // Members are destroyed in reverse order, so the grid would go before the host it points to,
    // and the settings go last. Keep the grid declared after the host.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::unique_ptr<DocumentControl> host;
    std::unique_ptr<TestGrid> grid;
};

// ---- In-cell lists ----------------------------------------------------------------------------------

TEST_F(CommandGrid, AWordOfTheListIsAddedToTheEditorAndSelected)
{
    // The word is appended after a blank, not put in place of the text: "ham" has 3 characters and
    // the blank is the fourth, so the selection starts at 4.
    grid->FIGridEditCtrl()->setText(QStringLiteral("ham"));
    Q_EMIT list().QlistClick(QStringLiteral("sliced"));
    EXPECT_EQ(grid->FIGridEditCtrl()->text(), QStringLiteral("ham sliced"));
    EXPECT_EQ(grid->FIGridEditCtrl()->selectedText(), QStringLiteral("sliced"));
    EXPECT_EQ(grid->FIGridEditCtrl()->selectionStart(), 4);
}

TEST_F(CommandGrid, ACompletedFilterEndsWithABlankAndTheCaretAfterIt)
{
    // Here the typed text is replaced: "app" becomes "apple" plus a blank, 5 + 1 = 6 characters,
    // and the caret sits at 6 with nothing selected.
    grid->FIGridEditCtrl()->setText(QStringLiteral("app"));
    Q_EMIT list().SmartFilterComplete(QStringLiteral("apple"));
    EXPECT_EQ(grid->FIGridEditCtrl()->text(), QStringLiteral("apple "));
    EXPECT_FALSE(grid->FIGridEditCtrl()->hasSelectedText());
    EXPECT_EQ(grid->FIGridEditCtrl()->cursorPosition(), 6);
}

TEST_F(CommandGrid, TheListsValueGoesIntoTheEditorWithItsBase)
{
    struct Case {
        const char* name;
        const char* value;
        const char* base;
        const char* text;
        const char* filter;
    };
    // Text and filter differ only where the entry itself holds blanks: "white bread" shows as
    // typed, but filters as "white_bread". The closing blank stays a blank in both.
    for (Case c : {Case{"the name as stored, blanks as underscores in the filter", "white bread", "", "white bread ",
                        "white_bread "},
                   {"the base goes first", "ham", "sandwich_", "sandwich_ham ", "sandwich_ham "},
                   {"a semicolon drops the base", ";x", "sandwich_", "x ", "x "},
                   {"an equals sign ignores the base", "=toast", "sandwich_", "=toast ", "=toast "}}) {
        // The entry and base are what the grid reads from the list, and the filter is what it
        // writes back. The editor is not cleared between cases, so each case also shows that the
        // former text is replaced.
        list().entry = QString::fromLatin1(c.value);
        list().base = QString::fromLatin1(c.base);
        grid->ListEntry().ApplyFoodListValue();
        EXPECT_EQ(grid->FIGridEditCtrl()->text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(list().filter, QString::fromLatin1(c.filter)) << c.name;
        // The caret is expected at the end, after the closing blank. Counting bytes with strlen
        // works because the expected texts are plain ASCII.
        EXPECT_EQ(grid->FIGridEditCtrl()->cursorPosition(), static_cast<int>(strlen(c.text))) << c.name;
    }
    // A base the list gives back from an earlier choice shows as that choice showed.
    list().entry = QStringLiteral("regular and quick,");
    list().base = QStringLiteral("oats,");
    // This first call turns "regular and quick," into an earlier choice. The second base holds it
    // in filter form, with underscores, and the editor must still show blanks, whereas "sandwich_"
    // above, which came from no earlier choice, keeps its underscore.
    grid->ListEntry().ApplyFoodListValue();
    list().entry = QStringLiteral("not fortified");
    list().base = QStringLiteral("oats,regular_and_quick,");
    grid->ListEntry().ApplyFoodListValue();
    EXPECT_EQ(grid->FIGridEditCtrl()->text(), QStringLiteral("oats,regular and quick,not fortified "));
    EXPECT_EQ(list().filter, QStringLiteral("oats,regular_and_quick,not_fortified "));
}

TEST_F(CommandGrid, ThePickedMeasureReplacesTheEditorsText)
{
    // The picked measure already contains the amount, so "2" is overwritten; appending as for a
    // food word would give "2 2 cups".
    grid->FIGridEditCtrl()->setText(QStringLiteral("2"));
    Q_EMIT grid->FIMeasuresLB()->AmountChanged(QStringLiteral("2 cups"));
    EXPECT_EQ(grid->FIGridEditCtrl()->text(), QStringLiteral("2 cups"));
}

// ---- Multiply By and Divide By ----------------------------------------------------------------------------

TEST_F(CommandGrid, MultiplyAndDivideScaleTheAmountsOfTheSelectedQuantities)
{
    struct Case {
        const char* item;
        const char* quantity;
        const char* scaled;
    };
    // The number in the item's name is the factor. Results keep at most four decimals and drop
    // closing zeros: 5 / 3 gives 1.6667 and 12.50% doubled gives 25%. The unit is left as written,
    // hence "5 cup". A fraction such as 1/2, the word "dk" and an empty quantity are left
    // unchanged.
    for (Case c : {Case{"MultiplyByCmd2", "2 cups", "4 cups"},
                   {"MultiplyByCmd2", "12 g", "24 g"},
                   {"DivideByCmd50", "150", "3"},
                   {"DivideByCmd3", "5 g", "1.6667 g"},
                   {"MultiplyByCmd2", "12.50%", "25%"},
                   {"MultiplyByCmd5", "1 cup", "5 cup"},
                   {"MultiplyByCmd2", "1/2 cup", "1/2 cup"},
                   {"DivideByCmd2", "dk", "dk"},
                   {"MultiplyByCmd10", "", ""}}) {
        Fill(*grid, 1, {{12, QStringLiteral("milk")}, {13, QString::fromLatin1(c.quantity)}});
        // The arguments are cursor row and column, then the row and column of the selection's
        // other end. Here both ends are the same quantity cell.
        cells().Select(1, 13, 1, 13);
        Trigger(*grid, c.item);
        EXPECT_EQ(At(1, 13), QString::fromLatin1(c.scaled)) << c.item << " " << c.quantity;
    }
}

TEST_F(CommandGrid, RowsSelectedUpwardsAreScaledFromTheTopRow)
{
    for (int32_t row = 2; row <= 6; ++row)
        Fill(*grid, row, {{12, QStringLiteral("food")}, {13, QStringLiteral("10g")}});
    // The cursor is on row 5 and the selection reaches up to row 3. Rows 2 and 6 are filled too,
    // so that scaling one row too many at either end would show as 30g.
    cells().Select(5, 13, 3, 13);
    Trigger(*grid, "MultiplyByCmd3");
    const QStringList expected{"10g", "30g", "30g", "30g", "10g"};
    for (int32_t row = 2; row <= 6; ++row)
        EXPECT_EQ(At(row, 13), expected.at(row - 2)) << "row " << row;
    EXPECT_TRUE(grid->Dirty2());
}

// ---- Scale To ----------------------------------------------------------------------------------------

TEST_F(CommandGrid, ScaleToNewServesScalesTheServesAndTheFinalWeight)
{
    // With these flags the serves box holds a number of serves and the yield box a weight, not a
    // percentage. Both therefore scale by the same factor.
    SetServesMeaning(true, false);
    grid->Serves()->setText(QStringLiteral("4"));
    grid->Yield()->setText(QStringLiteral("800"));
    // The handler has to be in place before the command is triggered, since the dialog is answered
    // while the command runs. Going from 4 to 6 serves is a factor of 1.5, so 800 becomes 1200,
    // written with three decimals.
    TestSupport::WhenShown<ScaleDlg>([](ScaleDlg& dialog) {
        dialog.ServesBox()->setText(QStringLiteral("6"));
        dialog.OKButton()->click();
    });
    Trigger(*grid, "EditScaleCmd");
    EXPECT_EQ(grid->Serves()->text(), QStringLiteral("6"));
    EXPECT_EQ(grid->Yield()->text(), QStringLiteral("1200.000"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(CommandGrid, ScaleToWithoutAKnownNumberOfServesSaysSo)
{
    SetServesMeaning(true, false);
    // An empty box leaves nothing to scale from. No handler waits for a ScaleDlg here, because the
    // command is expected to give its message and stop.
    grid->Serves()->setText(QString());
    Trigger(*grid, "EditScaleCmd");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Cannot scale: number of serves is not known."));
}

// ---- The Edit menu --------------------------------------------------------------------------------------

TEST_F(CommandGrid, MultiplyAndDivideNeedTheQuantityColumnInTheSelection)
{
    struct Case {
        int32_t fromCol;
        int32_t toCol;
        bool enabled;
    };
    Fill(*grid, 1, {{12, QStringLiteral("bread")}});
    // The quantity is column 13. 12 to 14 spans it and 14 to 16 does not, while 15 to 11 spans it
    // from right to left, so the check must not assume that the first column is the smaller one.
    for (Case c : {Case{12, 14, true}, {14, 16, false}, {15, 11, true}}) {
        cells().Select(1, c.fromCol, 1, c.toCol);
        // The enabled states are worked out here, not when the selection changes, so it has to be
        // called again after each Select.
        grid->PrepareEditMenu();
        EXPECT_EQ(Item("MultiplyByMenu")->isEnabled(), c.enabled) << c.fromCol << " to " << c.toCol;
        EXPECT_EQ(Item("DivideByMenu")->isEnabled(), c.enabled) << c.fromCol << " to " << c.toCol;
    }
}

TEST_F(CommandGrid, AnInterviewHidesTheColumnMenuScalingSelectAllOpenAndTheDocumentCommands)
{
    // The mode must be set before PrepareEditMenu, which is where the items are shown or hidden.
    grid->interview = true;
    grid->PrepareEditMenu();
    // A submenu's presence in its parent menu is that of its menuAction; the QMenu itself is
    // invisible whenever it is not open.
    EXPECT_FALSE(grid->FoodItemsHeaderMenu()->menuAction()->isVisible());
    for (const char* name :
         {"MultiplyByMenu", "DivideByMenu", "SelectAllCmd", "EditOpen", "FindQtyCmd", "RetentionFactorsCmd"})
        EXPECT_FALSE(Item(name)->isVisible()) << name;
}

TEST_F(CommandGrid, TheGridLineStyleIsStoredAsWhetherThereAreLines)
{
    struct Case {
        const char* item;
        int32_t style;
        bool stored;
    };
    // The item's number is not the style: 2 gives style 0, 0 gives 4 and 1 gives 1. ShowGridLines2
    // comes twice so that both line styles are reached from a grid without lines.
    for (Case c : {Case{"ShowGridLines2", 0, false}, {"ShowGridLines0", 4, true}, {"ShowGridLines2", 0, false},
                   {"ShowGridLines1", 1, true}}) {
        Trigger(*grid, c.item);
        EXPECT_EQ(cells().GridLines(), c.style) << c.item;
        // The default passed is the opposite of the expected value, so a setting that was not
        // written makes the check fail instead of passing by luck.
        EXPECT_EQ(Win32API::GetBoolSetting(QStringLiteral("General"), QStringLiteral("GridLines"), !c.stored), c.stored)
            << c.item;
        grid->PrepareEditMenu();
        EXPECT_TRUE(Item(c.item)->isChecked()) << c.item;
    }
}

TEST_F(CommandGrid, SetAsCompoundIngredientTogglesTheMarkAndTheBoldFood)
{
    Fill(*grid, 1, {{12, QStringLiteral("pastry")}});
    cells().Select(1, 12, 1, 12);
    // The mark is kept as text in column 10, and the bold type of the food in column 12 follows
    // it. Switching it off writes "FALSE" and does not empty the cell.
    Trigger(*grid, "SetAsCompoundIngredForFoodLabel");
    EXPECT_EQ(At(1, 10), QStringLiteral("TRUE"));
    EXPECT_TRUE(cells().Cell(GridModel::CellProperty::FontBold, 1, 12).toBool());
    EXPECT_TRUE(Item("SetAsCompoundIngredForFoodLabel")->isChecked());
    Trigger(*grid, "SetAsCompoundIngredForFoodLabel");
    EXPECT_EQ(At(1, 10), QStringLiteral("FALSE"));
    EXPECT_FALSE(cells().Cell(GridModel::CellProperty::FontBold, 1, 12).toBool());
    EXPECT_TRUE(grid->Dirty2());
}

TEST_F(CommandGrid, SetAsCompoundIngredientTwiceLeavesTwoUndoStates)
{
    Fill(*grid, 1, {{12, QStringLiteral("pastry")}});
    cells().Select(1, 12, 1, 12);
    Trigger(*grid, "SetAsCompoundIngredForFoodLabel");
    Trigger(*grid, "SetAsCompoundIngredForFoodLabel");
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo option change"));
    // The mark went from empty to TRUE to FALSE. Each undo takes back one step, so the second ends
    // at the empty cell the row began with, not at FALSE.
    grid->EditUndo();
    EXPECT_EQ(At(1, 10), QStringLiteral("TRUE"));
    grid->EditUndo();
    EXPECT_EQ(At(1, 10), QString());
}

TEST_F(CommandGrid, TheRowKindItemsMarkTheSelectedRowsQuickCodes)
{
    Fill(*grid, 1, {{11, QStringLiteral("sandwich")}, {12, QStringLiteral("bread")}});
    Fill(*grid, 2, {{11, QStringLiteral("butter")}, {12, QStringLiteral("butter")}});
    Fill(*grid, 3, {{11, QStringLiteral("jam")}, {12, QStringLiteral("jam")}});
    // Row 1 stays outside the selection, to show that its quick code is not touched.
    cells().Select(2, 12, 3, 12);
    struct Case {
        const char* item;
        const char* second;
        const char* third;
        const char* undo;
    };
    // The cases build on each other: "- butter" becomes "+ butter", not "+ - butter", so the old
    // mark is replaced. The last case takes the mark off and brings back the plain code.
    for (Case c : {Case{"RowTypeIngredients", "- butter", "- jam", "&Undo Set As Ingredients"},
                   {"RowTypeAdditions", "+ butter", "+ jam", "&Undo Set As Additions"},
                   {"RowTypeFoods", "butter", "jam", "&Undo Set As Foods"}}) {
        Trigger(*grid, c.item);
        EXPECT_EQ(At(1, 11), QStringLiteral("sandwich")) << c.item;
        EXPECT_EQ(At(2, 11), QString::fromLatin1(c.second)) << c.item;
        EXPECT_EQ(At(3, 11), QString::fromLatin1(c.third)) << c.item;
        EXPECT_EQ(grid->UndoCaption(), QString::fromLatin1(c.undo)) << c.item;
    }
}

TEST_F(CommandGrid, SelectDayAndMealSelectTheRowsUnderTheirHeader)
{
    // Column 7 holds the day and column 8 the meal, written only where they begin; a row with a
    // blank there belongs to the nearest header above. Monday is thus rows 1 to 3, its breakfast
    // rows 1 and 2, and Tuesday rows 4 and 5.
    Fill(*grid, 1, {{7, QStringLiteral("Monday")}, {8, QStringLiteral("Breakfast")}, {12, QStringLiteral("toast")}});
    Fill(*grid, 2, {{12, QStringLiteral("tea")}});
    Fill(*grid, 3, {{8, QStringLiteral("Lunch")}, {12, QStringLiteral("soup")}});
    Fill(*grid, 4, {{7, QStringLiteral("Tuesday")}, {12, QStringLiteral("egg")}});
    Fill(*grid, 5, {{12, QStringLiteral("juice")}});
    struct Case {
        const char* item;
        int32_t cursor;
        int32_t first;
        int32_t last;
    };
    for (Case c : {Case{"SelectDayCmd", 1, 1, 3}, {"SelectDayCmd", 2, 1, 3}, {"SelectMealCmd", 2, 1, 2},
                   {"SelectDayCmd", 5, 4, 5}, {"SelectAllCmd", 3, 1, 5}}) {
        // The cursor is placed anew for each case because the previous command left a selection of
        // its own. From row 2, which has no header, the search must go up to row 1.
        cells().Select(c.cursor, 12, c.cursor, 12);
        Trigger(*grid, c.item);
        // The selection may run either way, so its ends are compared as the smaller and the larger
        // row.
        EXPECT_EQ(std::min(cells().Row(), cells().RowSel()), c.first) << c.item << " from " << c.cursor;
        EXPECT_EQ(std::max(cells().Row(), cells().RowSel()), c.last) << c.item << " from " << c.cursor;
    }
}

TEST_F(CommandGrid, TheEditMenuOpensOverASelectedRow)
{
    Fill(*grid, 1, {{12, QStringLiteral("bread")}, {13, QStringLiteral("2 slices")}});
    Fill(*grid, 2, {{12, QStringLiteral("butter")}, {13, QStringLiteral("10g")}});
    grid->resize(800, 400);
    grid->ArrangeControls();
    grid->show();
    cells().Select(2, 13, 2, 13);
    grid->PrepareEditMenu();
    grid->PreparePIPMenu();
    // Hidden by hand after both menus are prepared, so the check below tells whether opening the
    // menu leaves that alone.
    Item("CreateLocalCopyCmd")->setVisible(false);
    QMenu* menu = grid->EditMenu();
    // popup returns at once, unlike exec, so the test can wait for the window, look at the items
    // and close the menu itself.
    menu->popup(grid->mapToGlobal(QPoint(100, 60)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(Item("SelectRowCmd")->isEnabled());
    EXPECT_TRUE(Item("MultiplyByMenu")->isEnabled());
    EXPECT_FALSE(Item("CreateLocalCopyCmd")->isVisible());
    EXPECT_FALSE(Item("PIPWarningsMenu")->isVisible());
    TestSupport::SaveScreenshot(menu, QStringLiteral("FooditemsArray-edit-menu"));
    menu->close();
}

// ---- Review ------------------------------------------------------------------------------------------------

TEST_F(CommandGrid, ResolvedTogglesTheOkMarkOfTheCursorRowsNote)
{
    struct Case {
        const char* note;
        const char* after;
    };
    // The mark is found in either case but written in small letters. Removing it takes the blanks
    // around it and repeated marks too, so "$$ok  $$ok" ends empty; adding it puts a blank in
    // front even when the note was empty.
    for (Case c : {Case{"fried $$OK", "fried"}, {"", " $$ok"}, {"fried", "fried $$ok"}, {"$$ok  $$ok", ""}}) {
        Fill(*grid, 1, {{12, QStringLiteral("chips")}, {16, QString::fromLatin1(c.note)}});
        cells().Select(1, 12, 1, 12);
        Trigger(*grid, "PIPShowAsResolvedToggle");
        EXPECT_EQ(At(1, 16), QString::fromLatin1(c.after)) << c.note;
    }
}

TEST_F(CommandGrid, FollowUpRequiredFollowsTheCursorRowOverTheSelection)
{
    struct Case {
        const char* name;
        QStringList notes;
        QStringList after;
    };
    // The cursor row alone decides the direction. In the first case row 1 holds the mark, so it is
    // removed; in the second row 1 lacks it, so it is added, and row 2, which has it already, does
    // not get a second one.
    for (const Case& c :
         {Case{"removed from the rows that hold it", {"$$resolve", "a", "b"}, {"", "a", "b"}},
          Case{"added to the rows without it", {"", "a $$resolve", "b"}, {" $$resolve", "a $$resolve", "b $$resolve"}}}) {
        for (int32_t i = 0; i < 3; ++i)
            Fill(*grid, i + 1, {{12, QStringLiteral("food")}, {16, c.notes.at(i)}});
        // Row 1 comes first and is therefore the cursor row, which both cases depend on.
        cells().Select(1, 12, 3, 12);
        Trigger(*grid, "PIPFollowupToggle");
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(At(i + 1, 16), c.after.at(i)) << c.name << " row " << i + 1;
    }
}

TEST_F(CommandGrid, GotoNextWarningPastTheLastWarningSaysSo)
{
    Fill(*grid, 1, {{12, QStringLiteral("cake")}});
    Fill(*grid, 2, {{12, QStringLiteral("tea")}});
    grid->CellWarnings().Add(1, 12, 3);
    // The only warning is on row 1, so a search starting from the grid's last row finds nothing
    // ahead. The message and the unmoved cursor show that it does not wrap round to the top.
    const int32_t last = cells().Rows() - 1;
    cells().Select(last, 16, last, 16);
    QStringList status;
    QObject::connect(grid.get(), &FooditemsArray::StatusMsgChanged, [&status](QString& text) { status.append(text); });
    Trigger(*grid, "GotoNextWarningCmd");
    EXPECT_EQ(status, QStringList{QStringLiteral("No more warnings.")});
    EXPECT_EQ(cells().Row(), last);
}

// ---- Events and timers ---------------------------------------------------------------------------------

TEST_F(CommandGrid, ARetentionFactorChosenInTheWindowGoesIntoEverySelectedRow)
{
    // The shipped definitions have no profiles: a copy gets one.
    const QString copy = TestSupport::TempFolder() + QStringLiteral("/nutrients-rf.mdb");
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), copy));
    // The profile is added by the sqlite3 command-line program, which must be installed where the
    // tests run. Its ID, 7, is the one chosen in the window below.
    QProcess::execute(QStringLiteral("sqlite3"), {copy, QStringLiteral("INSERT INTO RetentionFactorProfiles VALUES "
                                                                       "(7, 'Boiled Vegetables', 'Vegetables', 'Boiled')")});
    NutrientDefinitions::SetPath(copy);
    // The profiles are held by the shared Server, so they are loaded again once the path points to
    // the copy.
    Server::Instance().RetentionFactorProfiles()->Init();
    for (int32_t row = 1; row <= 8; ++row)
        Fill(*grid, row, {{12, QStringLiteral("food %1").arg(row)}});
    struct Case {
        int32_t from;
        int32_t to;
    };
    for (Case c : {Case{4, 7}, {7, 4}}) {
        // Empties the factor column, so that values from the downward selection cannot pass for
        // results of the upward one.
        for (int32_t row = 1; row <= 8; ++row)
            Fill(*grid, row, {{5, QString()}});
        cells().Select(c.from, 12, c.to, 12);
        Trigger(*grid, "RetentionFactorsCmd");
        RetentionFactorsDlg* dialog = grid->RFDlg();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Item("RetentionFactorsCmd")->isChecked());
        // Setting the ID and emitting the signal stand in for the user's choice. Rows 4 to 7 must
        // get it in either direction, and rows 3 and 8 show that it goes no further.
        dialog->SetRetentionFactorID(7);
        Q_EMIT dialog->RetentionFactorChanged();
        for (int32_t row = 1; row <= 8; ++row)
            EXPECT_EQ(At(row, 5), row >= 4 && row <= 7 ? QStringLiteral("7") : QString())
                << c.from << " to " << c.to << ", row " << row;
        EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Retention Factor Change"));
        // The same item closes the window again: the grid drops its dialog and the check mark
        // goes, ready for the next case to open a new one.
        Trigger(*grid, "RetentionFactorsCmd");
        EXPECT_EQ(grid->RFDlg(), nullptr);
        EXPECT_FALSE(Item("RetentionFactorsCmd")->isChecked());
    }
    // The Server outlives this test, so the shipped definitions are put back and its profiles
    // reloaded before the next test uses them.
    NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    Server::Instance().RetentionFactorProfiles()->Init();
}

TEST_F(CommandGrid, TheWindowsScrollBarMovesTheCursorRowAndItsUnloadForgetsIt)
{
    for (int32_t row = 1; row <= 5; ++row)
        Fill(*grid, row, {{12, QStringLiteral("food")}});
    cells().Select(1, 12, 1, 12);
    grid->ShowRetentionFactorsDialog();
    RetentionFactorsDlg* dialog = grid->RFDlg();
    ASSERT_NE(dialog, nullptr);
    // The bar's upper end is the last row with food: five rows were filled, so it is 5 and its
    // value is a grid row number.
    EXPECT_EQ(dialog->ScrollBarMax(), 5);
    // The value is set before the signal is emitted, because the grid learns the new row from the
    // dialog once Scroll arrives.
    dialog->SetScrollbarValue(4);
    Q_EMIT dialog->Scroll();
    EXPECT_EQ(cells().Row(), 4);
    // After this announcement the grid must no longer hold the dialog, or RFDlg would hand out a
    // pointer to a window that is gone.
    AppEvents::Instance().AdviseMainWindowUnloaded();
    EXPECT_EQ(grid->RFDlg(), nullptr);
}

TEST_F(CommandGrid, ChoosingNoNutrientHidesItsColumnAndSaysSoOnce)
{
    // Shown first, so that finding the column hidden at the end is the work of Setnutrient.
    cells().SetColHidden(17, false);
    QList<int32_t> changed;
    QObject::connect(grid.get(), &FooditemsArray::SelectedNutrientChanged,
                     [&changed](int32_t& id) { changed.append(id); });
    // Two changes in a row, before the event loop runs, must be reported once and with the later
    // value, -1. The report comes from a timer, so the test has to wait for it.
    grid->Setnutrient(5);
    grid->Setnutrient(-1);
    EXPECT_TRUE(QTest::qWaitFor([&changed] { return !changed.isEmpty(); }, 5000));
    // Nothing is left to say it again.
    EXPECT_FALSE(grid->findChild<QTimer*>(QStringLiteral("NutrientTimer"))->isActive());
    EXPECT_EQ(changed, QList<int32_t>{-1});
    EXPECT_TRUE(cells().ColHidden(17));
}

TEST_F(CommandGrid, AGridWithRowsAnswersThatAnInterviewIsInProgress)
{
    // A grid exists already but has no rows, and that alone must not count as an interview. The
    // mode flag stays false throughout; filling a row is what changes the answer.
    EXPECT_FALSE(AppEvents::Instance().IsInterviewInProgress());
    Fill(*grid, 1, {{12, QStringLiteral("toast")}});
    EXPECT_TRUE(AppEvents::Instance().IsInterviewInProgress());
}

// ---- With a database --------------------------------------------------------------------------------------

class BoundCommandGrid : public DocModelTest::DocumentDatabaseTest
{
protected:
    // The base fixture is set up first and the database opened before the host is given its
    // control. Host and grid are children of the window, which deletes them, so plain pointers are
    // enough.
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // A local copy's measures are read through the document model.
        StoredDocumentOpener::Register();
        Open();
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(&control);
        grid = new TestGrid(&window);
        grid->UserControl_ReadProperties({});
        // There is no BindDocumentHost call here, unlike in the other fixture: the grid gets a
        // data source name, the same word as the host's object name except for its capital.
        grid->SetDataSource(QStringLiteral("doc"));
    }
    // The window is a member, so grid and host are still alive while this runs and go only with
    // the fixture. The opener is taken out before the base fixture is torn down.
    void TearDown() override
    {
        DatabaseTools::DocumentOpener::Set({});
        DocumentDatabaseTest::TearDown();
    }
    QString At(int32_t row, int32_t col) { return grid->Grid().TextMatrix(row, col); }
    QWidget window;
    DocumentControl* host = nullptr;
    TestGrid* grid = nullptr;
};

TEST_F(BoundCommandGrid, LocalCopiesOfOneFoodUnderOneNameAreOneDocument)
{
    AddDocument(50, QStringLiteral("Apple pie"), 1, 1);
    // Both rows refer to the same stored food by its document ID in column 4 and carry the same
    // name.
    for (int32_t row : {1, 2})
        Fill(*grid, row, {{4, QStringLiteral("50")}, {12, QStringLiteral("Apple pie")}});
    // The first row's command makes the copy. The second must find that copy and use it, which is
    // why a single document of this name is expected in the folder and both rows end with the same
    // ID.
    for (int32_t row : {1, 2}) {
        grid->Grid().Select(row, 12, row, 12);
        Trigger(*grid, "CreateLocalCopyCmd");
    }
    const int32_t folder = db->FolderIdFromName(QStringLiteral("Foods&Recipes"));
    ASSERT_NE(folder, -1);
    EXPECT_EQ(Count(QStringLiteral("Documents"), QStringLiteral("FolderID=? AND Name=?"),
                    {folder, QStringLiteral("Apple pie")}),
              1);
    const QString copy = At(1, 4);
    EXPECT_NE(copy, QStringLiteral("50"));
    EXPECT_EQ(At(2, 4), copy);
    // The copy records the document it was made from in MapTo, so the link to 50 survives although
    // the rows no longer hold that ID.
    EXPECT_EQ(Stored(copy.toInt(), QStringLiteral("MapTo")).toString(), QStringLiteral("50"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(BoundCommandGrid, ALocalCopyNeedsTheRecipeTemplate)
{
    // A local copy is built on the stored document named Recipe. Without it the command reports
    // the missing template and leaves the row on its former ID, with no half-made copy in its
    // place.
    Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Recipe'"));
    Fill(*grid, 1, {{4, QStringLiteral("50")}, {12, QStringLiteral("Apple pie")}});
    grid->Grid().Select(1, 12, 1, 12);
    Trigger(*grid, "CreateLocalCopyCmd");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Template does not exist: Recipe")))
        << messages.Last().text.toStdString();
    EXPECT_EQ(At(1, 4), QStringLiteral("50"));
}

TEST_F(BoundCommandGrid, AChosenRetentionFactorSchedulesABackgroundPass)
{
    for (int32_t row = 1; row <= 3; ++row)
        Fill(*grid, row, {{12, QStringLiteral("carrot")}});
    grid->Grid().Select(1, 12, 3, 12);
    grid->ShowRetentionFactorsDialog();
    RetentionFactorsDlg* dialog = grid->RFDlg();
    ASSERT_NE(dialog, nullptr);
    // Filling the rows may have started the timer already. It is stopped so that finding it active
    // afterwards proves that the chosen factor started it.
    grid->RecalcTimer()->stop();
    Q_EMIT dialog->RetentionFactorChanged();
    EXPECT_TRUE(grid->RecalcTimer()->isActive());
    // No factor is picked in this test, so the cells are compared with whatever ID the dialog
    // itself reports.
    for (int32_t row = 1; row <= 3; ++row)
        EXPECT_EQ(At(row, 5), QString::number(dialog->RetentionFactorID())) << "row " << row;
    grid->CloseRetentionFactorsDialog();
    EXPECT_EQ(grid->RFDlg(), nullptr);
}

TEST_F(BoundCommandGrid, FindQuantityAsksTheDocumentAndKeepsTheRowWhenNoQuantityIsFound)
{
    bool opened = false;
    // The finder works through the open document, so one is opened first; success comes back
    // through the third argument.
    host->OpenDoc(2, true, opened);
    ASSERT_TRUE(opened);
    Fill(*grid, 1, {{12, QStringLiteral("flour")}, {13, QStringLiteral("250g")}});
    grid->Grid().Select(1, 12, 1, 12);
    // Find gives its message and leaves the form open, so Cancel is needed to end it and let the
    // command return. The quantity must then still be 250g.
    TestSupport::WhenShown<FindQtyFrm>([](FindQtyFrm& form) {
        form.findChild<QLineEdit*>(QStringLiteral("NutVal"))->setText(QStringLiteral("12"));
        form.findChild<QPushButton*>(QStringLiteral("FindCmd"))->click();
        form.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
    });
    Trigger(*grid, "FindQtyCmd");
    // At least one message is required before Last is read; the last one is what tells the outcome
    // of the search.
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Unable to find a solution."));
    EXPECT_EQ(At(1, 13), QStringLiteral("250g"));
}

}  // namespace
