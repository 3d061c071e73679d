// The grid's menus made from the menu tables and a menu state put on them.

#include "grid/window/FoodItemsMenuBuilder.h"

#include "grid/window/FoodItemsMenuState.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

// The caption that makes MenuMaker::Add put in a separator instead of a command; the menu tables
// use the same text.
const QString kSeparator = QStringLiteral("-");

// Items whose check mark shows a setting or a toggle.
constexpr const char* kCheckableItems[] = {"SetAsCompoundIngredForFoodLabel",
                                           "RetentionFactorsCmd",
                                           "RowTypeFoods",
                                           "RowTypeIngredients",
                                           "RowTypeAdditions",
                                           "ShowGridLines0",
                                           "ShowGridLines1",
                                           "ShowGridLines2",
                                           "PIPShowAsResolvedToggle",
                                           "PIPFollowupToggle",
                                           "AllowFoodSelectionsFromDatasourcesCmd"};

// Makes actions and enters each in the items of the Menus it was given. It holds only a reference,
// so that Menus must outlive it.
class MenuMaker
{
public:
    explicit MenuMaker(FoodItemsMenuBuilder::Menus& menus) : mMenus(menus) {}

    // The name is both the action's object name and its key in items. Names must be unique over
    // both menus, since a second insert under one name would replace the first. Separators are
    // entered as well, so that Apply can show or hide them by name.
    QAction* Add(QMenu* menu, const QString& name, const QString& caption, const char* shortcut, bool visible)
    {
        QAction* action = caption == kSeparator ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        if (shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setVisible(visible);
        mMenus.items.insert(name, action);
        return action;
    }

    QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption, bool visible)
    {
        QMenu* submenu = menu->addMenu(caption);
        submenu->setObjectName(name);
        // A submenu is shown, hidden and retitled through its menu action, so it is that action,
        // not the QMenu, that carries the visibility and goes into items.
        submenu->menuAction()->setObjectName(name);
        submenu->menuAction()->setVisible(visible);
        mMenus.items.insert(name, submenu->menuAction());
        return submenu;
    }

    // The factor items of Multiply By or Divide By, and the hidden Other item after them.
    void AddFactors(QMenu* submenu, const QString& group)
    {
        // Group "MultiplyBy" and factor 2 make "MultiplyByCmd2", the name BindCommands looks up;
        // another spelling here would leave the item unbound.
        for (int factor : FoodItemsMenuState::kFactors)
            Add(submenu, group + QStringLiteral("Cmd") + QString::number(factor), QString::number(factor), nullptr, true)
                ->setData(factor);
        Add(submenu, group + QStringLiteral("OtherCmd"), QStringLiteral("&Other..."), nullptr, false);
    }

private:
    FoodItemsMenuBuilder::Menus& mMenus;
};

}  // namespace

FoodItemsMenuBuilder::Menus FoodItemsMenuBuilder::Build(QWidget* owner)
{
    Menus menus;
    MenuMaker maker(menus);
    menus.edit = new QMenu(QStringLiteral("EditMenu"), owner);
    menus.edit->setObjectName(QStringLiteral("EditMenu"));
    QMenu* submenu = nullptr;
    // The order of the table matters: a level 1 item goes into the submenu made last, so a
    // submenu's row must come before its items. Level 0 items go straight into the Edit menu, even
    // after a submenu.
    for (const FoodItemsMenuCommand& item : FoodItemsMenuState::kEditMenu) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf16(item.caption);
        if (!item.submenu) {
            maker.Add(item.level == 1 ? submenu : menus.edit, name, caption, item.shortcut, item.visible);
            continue;
        }
        submenu = maker.AddSubmenu(menus.edit, name, caption, item.visible);
        // The table has no rows for the factors, so these two submenus are filled as soon as they
        // are made.
        if (name == QStringLiteral("MultiplyByMenu"))
            maker.AddFactors(submenu, QStringLiteral("MultiplyBy"));
        else if (name == QStringLiteral("DivideByMenu"))
            maker.AddFactors(submenu, QStringLiteral("DivideBy"));
    }

    menus.header = new QMenu(QStringLiteral("Columns"), owner);
    menus.header->setObjectName(QStringLiteral("FoodItemsHeaderMenu"));
    // The index ties name, caption, visibility and data together: item 1 is
    // "FoodItemsHeaderShowCmd1", captioned "&Meal", with data 1. Both tables must hold at least
    // kHeaderShowItems entries.
    for (int i = 0; i < FoodItemsMenuState::kHeaderShowItems; ++i)
        maker.Add(menus.header, QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i),
                  QString::fromUtf16(FoodItemsMenuState::kHeaderShowCaptions[i]), nullptr,
                  FoodItemsMenuState::kHeaderShowVisible[i])
            ->setData(i);
    maker.Add(menus.header, QStringLiteral("SEP999"), kSeparator, nullptr, true);
    maker.Add(menus.header, QStringLiteral("FoodItemsHeaderRenameCmd"), QStringLiteral("&Rename XXXXXXXXXXX Column"),
              nullptr, true);

    // This runs after the menus are filled and uses each looked-up action without a null test, so
    // every name in kCheckableItems must also be in kEditMenu.
    for (const char* name : kCheckableItems)
        menus.items.value(QString::fromLatin1(name))->setCheckable(true);
    // Warnings show as resolved until the user says otherwise.
    menus.items.value(QStringLiteral("PIPShowAsResolvedToggle"))->setChecked(true);
    return menus;
}

void FoodItemsMenuBuilder::OnChosen(QAction* item, QObject* context, const std::function<void()>& command)
{
    // Qt flips a checkable action before it emits triggered. An unchecked item therefore arrives
    // checked, is unchecked again, and the command sees the mark as it was before the choice.
    // setChecked does not emit triggered, so this does not call itself.
    QObject::connect(item, &QAction::triggered, context, [item, command] {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        command();
    });
}

void FoodItemsMenuBuilder::TagGridLineItems(const QHash<QString, QAction*>& items)
{
    // The position is the item's number: ShowGridLines0 gets "4", ShowGridLines1 "1" and
    // ShowGridLines2 "0". They are stored as text, so a reader has to convert them; a missing item
    // is skipped.
    const char* tags[] = {"4", "1", "0"};
    for (int i = 0; i < 3; ++i)
        if (QAction* item = items.value(QStringLiteral("ShowGridLines%1").arg(i), nullptr))
            item->setData(QString::fromLatin1(tags[i]));
}

void FoodItemsMenuBuilder::Apply(const FoodItemsMenuState& state, const QHash<QString, QAction*>& items)
{
    // Entries are applied in list order, so if a name occurs twice the later one wins wherever
    // both set a value. An empty optional differs from false: it leaves that property as it was.
    for (const FoodItemsMenuItemState& entry : state.items) {
        QAction* action = items.value(entry.name, nullptr);
        if (!action)
            continue;
        if (entry.visible)
            action->setVisible(*entry.visible);
        if (entry.enabled)
            action->setEnabled(*entry.enabled);
        // Set before the check mark, so that the mark goes onto an action that can already show
        // it.
        if (entry.checkable)
            action->setCheckable(*entry.checkable);
        if (entry.checked)
            action->setChecked(*entry.checked);
        if (entry.text)
            action->setText(*entry.text);
    }
}
