#pragma once
// Makes the food-items grid's two pop-up menus as actions, from the tables of
// FoodItemsMenuState, and puts a menu state on them. Every item carries the
// name the commands that set and answer it know it by, and the Edit menu's
// items are bound here to the window's command each runs; the window runs
// them through its handler guard.

#include "grid/window/FoodItemsMenuState.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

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

    // Runs a chosen item's command under the routine named for the item.
    using Handler = std::function<void(const char* routine, const std::function<void()>& run)>;

    // Every command item of the Edit menu runs its command on window (the grid
    // window, or a test's stand-in with the same commands) through handle,
    // each under the routine named after its item: "EditOpen_Click"; the
    // factors under "MultiplyByCmd_Click" and "DivideByCmd_Click", the line
    // styles under "ShowGridLines_Click". The Columns menu's items are bound apart.
    template <class Window>
    static void BindCommands(const QHash<QString, QAction*>& items, Window* window, const Handler& handle)
    {
        using Command = void (Window::*)();
        struct Binding {
            const char* item;
            Command command;
        };
        static const Binding kBindings[] = {
            {"EditOpen", &Window::EditOpen_Click},
            {"EditOpenInNewWindow", &Window::EditOpenInNewWindow_Click},
            {"EditEditCmd", &Window::EditEditCmd_Click},
            {"EditUndoCmd", &Window::EditUndo},
            {"EditRedoCmd", &Window::EditRedo},
            {"EditCutCmd", &Window::EditCut},
            {"EditCopyCmd", &Window::EditCopy},
            {"EditPasteCmd", &Window::EditPaste},
            {"EditDeleteCmd", &Window::EditDelete},
            {"EditInsertCmd", &Window::EditInsert},
            {"DeleteRowCmd", &Window::DeleteRowCmd_Click},
            {"SetAsCompoundIngredForFoodLabel", &Window::SetAsCompoundIngredForFoodLabel_Click},
            {"RetentionFactorsCmd", &Window::RetentionFactorsCmd_Click},
            {"SelectAllCmd", &Window::SelectAllCmd_Click},
            {"SelectRowCmd", &Window::SelectWholeRows},
            {"SelectDayCmd", &Window::SelectDayCmd_Click},
            {"SelectMealCmd", &Window::SelectMealCmd_Click},
            {"RowTypeFoods", &Window::SetSelectionAsFoods},
            {"RowTypeIngredients", &Window::SetSelectionAsIngredients},
            {"RowTypeAdditions", &Window::SetSelectionAsAdditions},
            {"EditScaleCmd", &Window::EditScaleCmd_Click},
            {"EditFillDownCmd", &Window::EditFillDownCmd_Click},
            {"CreateLocalCopyCmd", &Window::CreateLocalCopyCmd_Click},
            {"FindQtyCmd", &Window::FindQtyCmd_Click},
            {"AllowFoodSelectionsFromDatasourcesCmd", &Window::AllowFoodSelectionsFromDatasourcesCmd_Click},
            {"PIPShowAsResolvedToggle", &Window::PIPShowAsResolvedToggle_Click},
            {"PIPFollowupToggle", &Window::PIPFollowupToggle_Click},
            {"PIPResolveCmd", &Window::PIPResolveCmd_Click},
            {"GotoNextWarningCmd", &Window::GotoNextWarning},
        };
        for (const Binding& binding : kBindings) {
            const Command command = binding.command;
            const QByteArray routine = QByteArray(binding.item) + "_Click";
            OnChosen(items.value(QString::fromLatin1(binding.item)), window, [window, handle, routine, command] {
                handle(routine.constData(), [&] { (window->*command)(); });
            });
        }
        for (int i = 0; i < 3; ++i)
            OnChosen(items.value(QStringLiteral("ShowGridLines%1").arg(i)), window,
                     [window, handle, i] { handle("ShowGridLines_Click", [&] { window->ShowGridLines_Click(i); }); });
        for (int factor : FoodItemsMenuState::kFactors) {
            const float by = static_cast<float>(factor);
            OnChosen(items.value(QStringLiteral("MultiplyByCmd%1").arg(factor)), window, [window, handle, by] {
                handle("MultiplyByCmd_Click", [&] { window->ScaleSelectedQuantities(by, false); });
            });
            OnChosen(items.value(QStringLiteral("DivideByCmd%1").arg(factor)), window, [window, handle, by] {
                handle("DivideByCmd_Click", [&] { window->ScaleSelectedQuantities(by, true); });
            });
        }
    }
};
