#pragma once
// Makes the food-items grid's two pop-up menus as actions, from the tables of
// FoodItemsMenuState, and puts a menu state on them. Every item carries the
// name the commands that set and answer it know it by; no command is bound
// here, the window connects what each item runs.

#include <QHash>
#include <QString>

#include <functional>

struct FoodItemsMenuState;
class QAction;
class QMenu;
class QObject;
class QWidget;

class FoodItemsMenuBuilder
{
public:
    // The menus made, owned by the widget they were made for, and every item
    // (a submenu by its own action) under its name.
    struct Menus {
        QMenu* edit = nullptr;
        QMenu* header = nullptr;
        QHash<QString, QAction*> items;
    };

    // The Edit menu of the data rows (with its Multiply By and Divide By
    // factors, each item's data its factor) and the Columns menu of the header
    // row (each show item's data its index), the check-mark items checkable.
    static Menus Build(QWidget* owner);

    // Runs command when the item is chosen. A check mark is the command's to
    // set: the one the choice has just turned over is turned back first.
    // The connection lasts while context does.
    static void OnChosen(QAction* item, QObject* context, const std::function<void()>& command);

    // Each Show Grid Lines item carries the grid's line style it sets, in
    // menu order: flat lines between the rows only, flat lines between the
    // rows and the columns, no lines.
    static void TagGridLineItems(const QHash<QString, QAction*>& items);

    // Each item the state touches takes what the state sets; an item the
    // state names that the menus lack is passed over.
    static void Apply(const FoodItemsMenuState& state, const QHash<QString, QAction*>& items);
};
