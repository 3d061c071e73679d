// The grid's menus made from the menu tables on a widget of the test's own,
// and a menu state put on their items.

#include "grid/FoodItemsMenuBuilder.h"
#include "grid/FoodItemsMenuState.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FoodItemsMenuBuilderTest : public ::testing::Test {
protected:
    QAction* Item(const char* name) const { return menus.items.value(QString::fromLatin1(name), nullptr); }

    QWidget owner;
    FoodItemsMenuBuilder::Menus menus = FoodItemsMenuBuilder::Build(&owner);
};

TEST_F(FoodItemsMenuBuilderTest, EveryItemOfTheTableIsMadeInItsMenuUnderItsName)
{
    ASSERT_NE(menus.edit, nullptr);
    EXPECT_EQ(menus.edit->parent(), &owner);
    EXPECT_EQ(menus.edit->objectName(), QStringLiteral("EditMenu"));
    const QMenu* submenu = nullptr;
    for (const FoodItemsMenuCommand& command : FoodItemsMenuState::kEditMenu) {
        QAction* action = Item(command.name);
        ASSERT_NE(action, nullptr) << command.name;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(command.name));
        EXPECT_EQ(action->isVisible(), command.visible) << command.name;
        const QMenu* holder = command.level == 1 ? submenu : menus.edit;
        EXPECT_TRUE(holder->actions().contains(action)) << command.name;
        if (QString::fromUtf16(command.caption) == QStringLiteral("-"))
            EXPECT_TRUE(action->isSeparator()) << command.name;
        else
            EXPECT_EQ(action->text(), QString::fromUtf16(command.caption)) << command.name;
        if (command.shortcut)
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(command.shortcut))) << command.name;
        if (command.submenu) {
            ASSERT_NE(action->menu(), nullptr) << command.name;
            submenu = action->menu();
        }
    }
    EXPECT_EQ(Item("GotoNextWarningCmd")->shortcut(), QKeySequence(Qt::Key_F9));
}

TEST_F(FoodItemsMenuBuilderTest, MultiplyAndDivideHoldTheirFactorsAndAHiddenOther)
{
    for (const char* group : {"MultiplyBy", "DivideBy"}) {
        const QMenu* submenu = Item(QStringLiteral("%1Menu").arg(QLatin1String(group)).toLatin1().constData())->menu();
        ASSERT_NE(submenu, nullptr) << group;
        const QList<QAction*> actions = submenu->actions();
        ASSERT_EQ(actions.size(), std::size(FoodItemsMenuState::kFactors) + 1) << group;
        for (size_t i = 0; i < std::size(FoodItemsMenuState::kFactors); ++i) {
            const int factor = FoodItemsMenuState::kFactors[i];
            EXPECT_EQ(actions[i]->objectName(), QStringLiteral("%1Cmd%2").arg(QLatin1String(group)).arg(factor));
            EXPECT_EQ(actions[i]->text(), QString::number(factor));
            EXPECT_EQ(actions[i]->data().toInt(), factor);
        }
        EXPECT_EQ(actions.last()->objectName(), QStringLiteral("%1OtherCmd").arg(QLatin1String(group)));
        EXPECT_FALSE(actions.last()->isVisible()) << group;
    }
}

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
        EXPECT_EQ(actions[i]->data().toInt(), i);
    }
    EXPECT_TRUE(actions[FoodItemsMenuState::kHeaderShowItems]->isSeparator());
    EXPECT_EQ(actions.last(), Item("FoodItemsHeaderRenameCmd"));
}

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

TEST_F(FoodItemsMenuBuilderTest, AStateSetsWhatItTouchesAndLeavesTheRest)
{
    FoodItemsMenuState state;
    state.items.push_back({QStringLiteral("EditUndoCmd"), {}, true, {}, {}, QStringLiteral("&Undo Typing")});
    state.items.push_back({QStringLiteral("FoodItemsHeaderShowCmd3"), true, false, true, true, QStringLiteral("Code")});
    state.items.push_back({QStringLiteral("NoSuchItem"), false, false, true, true, QStringLiteral("x")});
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

TEST_F(FoodItemsMenuBuilderTest, AChosenItemRunsItsCommandAndLeavesItsCheckMarkToIt)
{
    QAction* resolved = Item("PIPShowAsResolvedToggle");
    int runs = 0;
    bool checkedAsRun = false;
    FoodItemsMenuBuilder::OnChosen(resolved, &owner, [&] {
        ++runs;
        checkedAsRun = resolved->isChecked();
    });
    resolved->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(checkedAsRun) << "the mark as it was before the choice";
    EXPECT_TRUE(resolved->isChecked()) << "the command set none";

    QAction* cut = Item("EditCutCmd");
    FoodItemsMenuBuilder::OnChosen(cut, &owner, [&] { ++runs; });
    cut->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(cut->isChecked());
}

TEST_F(FoodItemsMenuBuilderTest, AChosenItemRunsNothingOnceItsContextIsGone)
{
    int runs = 0;
    auto context = std::make_unique<QObject>();
    FoodItemsMenuBuilder::OnChosen(Item("EditCopyCmd"), context.get(), [&] { ++runs; });
    context.reset();
    Item("EditCopyCmd")->trigger();
    EXPECT_EQ(runs, 0);
}

TEST_F(FoodItemsMenuBuilderTest, TheGridLineItemsCarryTheStyleEachSets)
{
    const struct {
        const char* item;
        int style;
    } cases[] = {{"ShowGridLines0", 4}, {"ShowGridLines1", 1}, {"ShowGridLines2", 0}};
    for (const auto& c : cases)
        EXPECT_FALSE(Item(c.item)->data().isValid()) << c.item << " untagged as made";
    FoodItemsMenuBuilder::TagGridLineItems(menus.items);
    for (const auto& c : cases)
        EXPECT_EQ(Item(c.item)->data().toInt(), c.style) << c.item;

    QHash<QString, QAction*> partial{{QStringLiteral("ShowGridLines1"), Item("ShowGridLines1")}};
    FoodItemsMenuBuilder::TagGridLineItems(partial);
    EXPECT_EQ(Item("ShowGridLines1")->data().toInt(), 1) << "missing items are passed over";
}

}  // namespace
