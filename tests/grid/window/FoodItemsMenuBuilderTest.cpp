// The grid's menus made from the menu tables on a widget of the test's own,
// and a menu state put on their items.

#include "grid/window/FoodItemsMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// A stand-in for the grid window with its menu commands: each records what
// ran and with what.
class MenuCommandsWindow : public QObject
{
public:
    // Holds one entry per call, in the order of the calls. An entry is the method's own name,
    // followed by its arguments where it takes any, so a test that clears the list before a
    // trigger can tell exactly what that trigger ran.
    QStringList ran;

    // BindCommands is handed a pointer to this class, so a command it calls on its window has to
    // exist here under the same name and with matching parameters.
    void EditOpen_Click() { Ran("EditOpen_Click"); }
    void EditOpenInNewWindow_Click() { Ran("EditOpenInNewWindow_Click"); }
    void EditEditCmd_Click() { Ran("EditEditCmd_Click"); }
    void EditUndo() { Ran("EditUndo"); }
    void EditRedo() { Ran("EditRedo"); }
    void EditCut() { Ran("EditCut"); }
    void EditCopy() { Ran("EditCopy"); }
    void EditPaste() { Ran("EditPaste"); }
    void EditDelete() { Ran("EditDelete"); }
    void EditInsert() { Ran("EditInsert"); }
    void DeleteRowCmd_Click() { Ran("DeleteRowCmd_Click"); }
    void SetAsCompoundIngredForFoodLabel_Click() { Ran("SetAsCompoundIngredForFoodLabel_Click"); }
    void RetentionFactorsCmd_Click() { Ran("RetentionFactorsCmd_Click"); }
    void SelectAllCmd_Click() { Ran("SelectAllCmd_Click"); }
    void SelectWholeRows() { Ran("SelectWholeRows"); }
    void SelectDayCmd_Click() { Ran("SelectDayCmd_Click"); }
    void SelectMealCmd_Click() { Ran("SelectMealCmd_Click"); }
    void SetSelectionAsFoods() { Ran("SetSelectionAsFoods"); }
    void SetSelectionAsIngredients() { Ran("SetSelectionAsIngredients"); }
    void SetSelectionAsAdditions() { Ran("SetSelectionAsAdditions"); }
    void EditScaleCmd_Click() { Ran("EditScaleCmd_Click"); }
    void EditFillDownCmd_Click() { Ran("EditFillDownCmd_Click"); }
    void CreateLocalCopyCmd_Click() { Ran("CreateLocalCopyCmd_Click"); }
    void FindQtyCmd_Click() { Ran("FindQtyCmd_Click"); }
    void AllowFoodSelectionsFromDatasourcesCmd_Click() { Ran("AllowFoodSelectionsFromDatasourcesCmd_Click"); }
    void PIPShowAsResolvedToggle_Click() { Ran("PIPShowAsResolvedToggle_Click"); }
    void PIPFollowupToggle_Click() { Ran("PIPFollowupToggle_Click"); }
    void PIPResolveCmd_Click() { Ran("PIPResolveCmd_Click"); }
    void GotoNextWarning() { Ran("GotoNextWarning"); }
    // Records the position of the item in its group and not a line style, so ShowGridLines2 leaves
    // "ShowGridLines_Click 2".
    void ShowGridLines_Click(int32_t index) { ran.append(QStringLiteral("ShowGridLines_Click %1").arg(index)); }
    // Multiplying and dividing share this method, so the flag is written out as a word. Without it
    // a factor of 2 would leave the same entry both ways and the test for distinct commands would
    // see a repeat. A whole factor prints without decimals, as in "ScaleSelectedQuantities 50
    // multiply".
    void ScaleSelectedQuantities(float factor, bool isDivide)
    {
        ran.append(QStringLiteral("ScaleSelectedQuantities %1 %2").arg(factor).arg(isDivide ? "divide" : "multiply"));
    }

private:
    void Ran(const char* command) { ran.append(QString::fromLatin1(command)); }
};

// GoogleTest constructs a new fixture for each test, so the menus are built afresh and a trigger,
// state or tag in one test cannot show up in another.
class FoodItemsMenuBuilderTest : public ::testing::Test {
protected:
    // Looks in the one hash that holds the items of both menus. An unknown name gives null, so a
    // test that is not sure of a name has to check the result before using it.
    QAction* Item(const char* name) const { return menus.items.value(QString::fromLatin1(name), nullptr); }

    // Declared before the menus because members are initialised in this order and Build needs a
    // live owner. A QWidget also needs a QApplication, which the test program must have created
    // before any fixture is made.
    QWidget owner;
    FoodItemsMenuBuilder::Menus menus = FoodItemsMenuBuilder::Build(&owner);
};

// Follows the table in its own order, because a row of level 1 does not say which submenu it is
// in: it belongs to the one opened by the last row flagged as a submenu.
TEST_F(FoodItemsMenuBuilderTest, EveryItemOfTheTableIsMadeInItsMenuUnderItsName)
{
    ASSERT_NE(menus.edit, nullptr);
    // As a child of the owner the menu is deleted along with it, so the fixture has nothing to
    // free.
    EXPECT_EQ(menus.edit->parent(), &owner);
    EXPECT_EQ(menus.edit->objectName(), QStringLiteral("EditMenu"));
    // Null until a row opens a submenu. A level 1 row must therefore come after such a row, or the
    // holder below would be null.
    const QMenu* submenu = nullptr;
    for (const FoodItemsMenuCommand& command : FoodItemsMenuState::kEditMenu) {
        QAction* action = Item(command.name);
        ASSERT_NE(action, nullptr) << command.name;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(command.name));
        EXPECT_EQ(action->isVisible(), command.visible) << command.name;
        const QMenu* holder = command.level == 1 ? submenu : menus.edit;
        EXPECT_TRUE(holder->actions().contains(action)) << command.name;
        // A caption of "-" is the table's mark for a separator, so it is compared as a kind of
        // item and not as text.
        if (QString::fromUtf16(command.caption) == QStringLiteral("-"))
            EXPECT_TRUE(action->isSeparator()) << command.name;
        else
            EXPECT_EQ(action->text(), QString::fromUtf16(command.caption)) << command.name;
        // A null shortcut in the table means the item has none, and there is then nothing to build
        // a key sequence from.
        if (command.shortcut)
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(command.shortcut))) << command.name;
        // Kept for the level 1 rows that follow, until the next row that opens a submenu replaces
        // it.
        if (command.submenu) {
            ASSERT_NE(action->menu(), nullptr) << command.name;
            submenu = action->menu();
        }
    }
    // The loop compares shortcuts only with the table's own text. This pins one of them to a real
    // key, so a text that does not parse to F9 is noticed.
    EXPECT_EQ(Item("GotoNextWarningCmd")->shortcut(), QKeySequence(Qt::Key_F9));
}

// Each submenu has one item per factor in the order of kFactors, then the item for another factor
// at the end, hence the size of kFactors plus one.
TEST_F(FoodItemsMenuBuilderTest, MultiplyAndDivideHoldTheirFactorsAndAHiddenOther)
{
    for (const char* group : {"MultiplyBy", "DivideBy"}) {
        // Makes "MultiplyByMenu" from "MultiplyBy". The temporary byte array lives until the end
        // of the whole expression, so the pointer is still good while Item reads it.
        const QMenu* submenu = Item(QStringLiteral("%1Menu").arg(QLatin1String(group)).toLatin1().constData())->menu();
        ASSERT_NE(submenu, nullptr) << group;
        const QList<QAction*> actions = submenu->actions();
        // Stops the test on a wrong size, since the loop below indexes the list by position.
        ASSERT_EQ(actions.size(), std::size(FoodItemsMenuState::kFactors) + 1) << group;
        for (size_t i = 0; i < std::size(FoodItemsMenuState::kFactors); ++i) {
            const int factor = FoodItemsMenuState::kFactors[i];
            EXPECT_EQ(actions[i]->objectName(), QStringLiteral("%1Cmd%2").arg(QLatin1String(group)).arg(factor));
            EXPECT_EQ(actions[i]->text(), QString::number(factor));
            // The factor is carried as a number in the item's data as well as in its name and
            // text, so it can be read without parsing either.
            EXPECT_EQ(actions[i]->data().toInt(), factor);
        }
        EXPECT_EQ(actions.last()->objectName(), QStringLiteral("%1OtherCmd").arg(QLatin1String(group)));
        EXPECT_FALSE(actions.last()->isVisible()) << group;
    }
}

// The order is fixed: the show items from index 0, a separator at index kHeaderShowItems, then
// Rename. The last two account for the + 2 in the size.
TEST_F(FoodItemsMenuBuilderTest, TheColumnsMenuHoldsAShowItemPerColumnAndRename)
{
    ASSERT_NE(menus.header, nullptr);
    EXPECT_EQ(menus.header->objectName(), QStringLiteral("FoodItemsHeaderMenu"));
    const QList<QAction*> actions = menus.header->actions();
    ASSERT_EQ(actions.size(), FoodItemsMenuState::kHeaderShowItems + 2);
    for (int i = 0; i < FoodItemsMenuState::kHeaderShowItems; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i));
        EXPECT_EQ(actions[i]->text(), QString::fromUtf16(FoodItemsMenuState::kHeaderShowCaptions[i]));
        EXPECT_EQ(actions[i]->isVisible(), FoodItemsMenuState::kHeaderShowVisible[i]) << i;
        // The data is the item's index and not a grid column; HeaderShowColumn turns the one into
        // the other.
        EXPECT_EQ(actions[i]->data().toInt(), i);
    }
    EXPECT_TRUE(actions[FoodItemsMenuState::kHeaderShowItems]->isSeparator());
    // Finding the same action by name shows that the Columns menu's items share the hash with
    // those of the Edit menu.
    EXPECT_EQ(actions.last(), Item("FoodItemsHeaderRenameCmd"));
}

// Checks the items as Build leaves them, before any state has been applied.
TEST_F(FoodItemsMenuBuilderTest, TogglesAreCheckableAndWarningsShowAsResolved)
{
    for (const char* name : {"SetAsCompoundIngredForFoodLabel", "RetentionFactorsCmd", "RowTypeFoods",
                             "RowTypeIngredients", "RowTypeAdditions", "ShowGridLines0", "ShowGridLines1",
                             "ShowGridLines2", "PIPShowAsResolvedToggle", "PIPFollowupToggle",
                             "AllowFoodSelectionsFromDatasourcesCmd"})
        EXPECT_TRUE(Item(name)->isCheckable()) << name;
    for (const char* name : {"EditCutCmd", "EditUndoCmd", "SelectAllCmd", "MultiplyByCmd2"})
        EXPECT_FALSE(Item(name)->isCheckable()) << name;
    EXPECT_TRUE(Item("PIPShowAsResolvedToggle")->isChecked());
    EXPECT_FALSE(Item("PIPFollowupToggle")->isChecked());
}

// The fields of an item state after its name are optional, and Apply changes only those that hold
// a value.
TEST_F(FoodItemsMenuBuilderTest, AStateSetsWhatItTouchesAndLeavesTheRest)
{
    FoodItemsMenuState state;
    // Only enabled and the text are given; the empty braces leave visible and the check fields of
    // the item as they were.
    state.items.push_back({QStringLiteral("EditUndoCmd"), {}, true, {}, {}, QStringLiteral("&Undo Typing")});
    state.items.push_back({QStringLiteral("FoodItemsHeaderShowCmd3"), true, false, true, true, QStringLiteral("Code")});
    // No item has this name, so Apply has to pass it over and carry on instead of using a null
    // action.
    state.items.push_back({QStringLiteral("NoSuchItem"), false, false, true, true, QStringLiteral("x")});
    // Moved away from its default before Apply, so that the check at the end can tell an item left
    // alone from one reset to enabled.
    Item("EditCutCmd")->setEnabled(false);
    FoodItemsMenuBuilder::Apply(state, menus.items);

    EXPECT_TRUE(Item("EditUndoCmd")->isEnabled());
    EXPECT_EQ(Item("EditUndoCmd")->text(), QStringLiteral("&Undo Typing"));
    EXPECT_TRUE(Item("EditUndoCmd")->isVisible()) << "left as made";
    QAction* show = Item("FoodItemsHeaderShowCmd3");
    EXPECT_TRUE(show->isVisible());
    EXPECT_FALSE(show->isEnabled());
    EXPECT_TRUE(show->isCheckable());
    EXPECT_TRUE(show->isChecked());
    EXPECT_EQ(show->text(), QStringLiteral("Code"));
    EXPECT_FALSE(Item("EditCutCmd")->isEnabled()) << "untouched";
}

// QAction::trigger flips the mark of a checkable item before it signals the choice. OnChosen
// undoes that flip before it runs the command, so the command sees the old mark and alone decides
// on the new one.
TEST_F(FoodItemsMenuBuilderTest, AChosenItemRunsItsCommandAndLeavesItsCheckMarkToIt)
{
    QAction* resolved = Item("PIPShowAsResolvedToggle");
    int runs = 0;
    bool checkedAsRun = false;
    // The mark starts checked, is flipped to unchecked by the trigger and must be checked again
    // when this lambda reads it. The lambda holds references to locals, so the item must not be
    // triggered after the test body ends.
    FoodItemsMenuBuilder::OnChosen(resolved, &owner, [&] {
        ++runs;
        checkedAsRun = resolved->isChecked();
    });
    resolved->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(checkedAsRun) << "the mark as it was before the choice";
    EXPECT_TRUE(resolved->isChecked()) << "the command set none";

    // An item that cannot be checked takes the same route and must come out without a mark.
    QAction* cut = Item("EditCutCmd");
    FoodItemsMenuBuilder::OnChosen(cut, &owner, [&] { ++runs; });
    cut->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(cut->isChecked());
}

// The context bounds the life of the connection: once that object is destroyed, choosing the item
// must no longer reach the lambda, which could otherwise use things that went with it.
TEST_F(FoodItemsMenuBuilderTest, AChosenItemRunsNothingOnceItsContextIsGone)
{
    int runs = 0;
    auto context = std::make_unique<QObject>();
    FoodItemsMenuBuilder::OnChosen(Item("EditCopyCmd"), context.get(), [&] { ++runs; });
    context.reset();
    Item("EditCopyCmd")->trigger();
    EXPECT_EQ(runs, 0);
}

// BindCommands does not call the window directly but hands the routine's name and the command to
// the given runner. The runner has to call run itself, or nothing happens.
TEST_F(FoodItemsMenuBuilderTest, EachCommandItemRunsItsWindowsCommandUnderTheRoutineNamedForIt)
{
    MenuCommandsWindow window;
    QStringList routines;
    FoodItemsMenuBuilder::BindCommands(menus.items, &window,
                                       [&routines](const char* routine, const std::function<void()>& run) {
                                           routines.append(QString::fromLatin1(routine));
                                           run();
                                       });
    // The routine is named for the item, the command for the window's method, and the two may
    // differ: EditUndoCmd reports EditUndoCmd_Click and runs EditUndo. Numbered items share one
    // routine and pass their number on, so MultiplyByCmd50 reports MultiplyByCmd_Click and runs
    // the scaling with 50.
    const struct {
        const char* item;
        const char* routine;
        const char* command;
    } cases[] = {
        {"EditOpen", "EditOpen_Click", "EditOpen_Click"},
        {"EditUndoCmd", "EditUndoCmd_Click", "EditUndo"},
        {"EditPasteCmd", "EditPasteCmd_Click", "EditPaste"},
        {"SelectRowCmd", "SelectRowCmd_Click", "SelectWholeRows"},
        {"RowTypeAdditions", "RowTypeAdditions_Click", "SetSelectionAsAdditions"},
        {"SetAsCompoundIngredForFoodLabel", "SetAsCompoundIngredForFoodLabel_Click",
         "SetAsCompoundIngredForFoodLabel_Click"},
        {"GotoNextWarningCmd", "GotoNextWarningCmd_Click", "GotoNextWarning"},
        {"ShowGridLines0", "ShowGridLines_Click", "ShowGridLines_Click 0"},
        {"ShowGridLines2", "ShowGridLines_Click", "ShowGridLines_Click 2"},
        {"MultiplyByCmd2", "MultiplyByCmd_Click", "ScaleSelectedQuantities 2 multiply"},
        {"MultiplyByCmd50", "MultiplyByCmd_Click", "ScaleSelectedQuantities 50 multiply"},
        {"DivideByCmd3", "DivideByCmd_Click", "ScaleSelectedQuantities 3 divide"},
    };
    for (const auto& c : cases) {
        // Both lists are emptied for each case, so comparing with a one-entry list also proves
        // that the item ran once.
        routines.clear();
        window.ran.clear();
        Item(c.item)->trigger();
        EXPECT_EQ(routines, QStringList{QString::fromLatin1(c.routine)}) << c.item;
        EXPECT_EQ(window.ran, QStringList{QString::fromLatin1(c.command)}) << c.item;
    }
}

TEST_F(FoodItemsMenuBuilderTest, EveryItemButSeparatorsSubmenusAndTheUnofferedRunsOneCommandOfItsOwn)
{
    MenuCommandsWindow window;
    FoodItemsMenuBuilder::BindCommands(menus.items, &window,
                                       [](const char*, const std::function<void()>& run) { run(); });
    // The Columns menu's items are the window's to bind; these items offer nothing to run.
    const std::set<QString> unbound = {QStringLiteral("EditPrintCmd"), QStringLiteral("ModifyFoodSelectionsCmd"),
                                       QStringLiteral("MultiplyByOtherCmd"), QStringLiteral("DivideByOtherCmd")};
    // Gathers the distinct entries. The 29 in the count at the end is the number of recorder
    // methods without arguments, so with ten factors the sum is 29 + 3 + 20 = 52, and a command
    // that no item reaches makes it fall short.
    std::set<QString> commands;
    for (auto it = menus.items.cbegin(); it != menus.items.cend(); ++it) {
        QAction* action = it.value();
        // Separators and submenu openers have no command of their own.
        if (action->isSeparator() || action->menu() || menus.header->actions().contains(action))
            continue;
        window.ran.clear();
        action->trigger();
        // These are triggered like the rest, so the test proves that they run nothing instead of
        // merely skipping them.
        if (unbound.count(it.key())) {
            EXPECT_TRUE(window.ran.isEmpty()) << it.key().toStdString();
            continue;
        }
        // Has to stop the test here, because first() below needs a list that is not empty.
        ASSERT_EQ(window.ran.size(), 1) << it.key().toStdString();
        EXPECT_TRUE(commands.insert(window.ran.first()).second)
            << it.key().toStdString() << " runs " << window.ran.first().toStdString() << " as another item does";
    }
    // 29 commands of their own, three line styles and ten factors each way.
    EXPECT_EQ(commands.size(), 29u + 3u + 2u * std::size(FoodItemsMenuState::kFactors));
}

// The style is not the item's number: items 0, 1 and 2 carry styles 4, 1 and 0.
TEST_F(FoodItemsMenuBuilderTest, TheGridLineItemsCarryTheStyleEachSets)
{
    const struct {
        const char* item;
        int style;
    } cases[] = {{"ShowGridLines0", 4}, {"ShowGridLines1", 1}, {"ShowGridLines2", 0}};
    // Needed because toInt on an empty QVariant gives 0, which is also the style of
    // ShowGridLines2. Without this check an item that was never tagged would look right.
    for (const auto& c : cases)
        EXPECT_FALSE(Item(c.item)->data().isValid()) << c.item << " untagged as made";
    FoodItemsMenuBuilder::TagGridLineItems(menus.items);
    for (const auto& c : cases)
        EXPECT_EQ(Item(c.item)->data().toInt(), c.style) << c.item;

    // Holds one of the three names, so the tagging has to cope with finding no action for the
    // other two.
    QHash<QString, QAction*> partial{{QStringLiteral("ShowGridLines1"), Item("ShowGridLines1")}};
    FoodItemsMenuBuilder::TagGridLineItems(partial);
    EXPECT_EQ(Item("ShowGridLines1")->data().toInt(), 1) << "missing items are passed over";
}

}  // namespace
