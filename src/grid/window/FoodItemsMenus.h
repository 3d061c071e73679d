#pragma once
// The food-items grid's menus: FoodItemsMenuState, what they offer for the
// rows as they stand; FoodItemsMenuBuilder, the menus made as actions.
//
// What the food-items grid's Edit menu offers for the rows, the cursor and the
// selection as they stand: each item's visibility, whether it can be chosen,
// its check mark and its caption. No widget: the window makes its menu from
// this value and runs the chosen command.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FoodItemsModel;
class GridModel;
class QAction;
class QMenu;
class QObject;
class QWidget;

// What the window knows beside the rows when its Edit menu opens.
struct FoodItemsMenuContext {
    // The cursor's cell and the selection's other corner.
    int32_t row = 0;
    int32_t col = 0;
    int32_t rowSel = 0;
    int32_t colSel = 0;
    bool colHidden = false;
    bool interview = false;
    // The open document's type; -1 when none is open.
    int32_t docType = -1;
    bool kalorvane = false;
    // The cursor row's food is a stored document that can be opened.
    bool canOpen = false;
    bool retentionFactorsOpen = false;

    bool canCut = false;
    bool canCopy = false;
    bool canPaste = false;
    bool canDelete = false;
    bool canInsert = false;
    bool canDeleteRow = false;
    bool canUndo = false;
    bool canRedo = false;
    QString undoCaption;
    QString redoCaption;
    // The selection may be set as foods (the window's own rule).
    bool canSetAsFoods = false;

    bool dayShown = false;
    bool mealShown = false;
    bool servesShown = false;
    // The document's number of serves; none when no document is open.
    std::optional<float> serves;
    // The grid's line style and the style each Show Grid Lines item sets, in order.
    int32_t gridLines = 0;
    std::vector<int32_t> gridLineStyles;

    // The cursor, the selection, the cursor column's hidden flag and the line style of the grid's cells.
    static FoodItemsMenuContext AtCursor(const GridModel& cells);
    // The row the menu opens over when the mouse is on another data row than
    // the cursor's and the selection holds one row; nothing when the cursor stays.
    static std::optional<int32_t> RowUnderMouse(const GridModel& cells, int32_t mouseRow);
    // The cursor row's food id names a document docExists finds (canOpen):
    // an id that is a whole number.
    static bool OpensDocument(const QString& foodId, const std::function<bool(int32_t docId)>& docExists);
};

// One item of the Edit menu as it is made.
struct FoodItemsMenuCommand {
    // Nesting: 0 an item of the Edit menu, 1 an item of the submenu above.
    int level;
    const char* name;
    // "-" for a separator; a submenu's items follow it with level 1.
    const char16_t* caption;
    const char* shortcut;
    bool visible;
    bool submenu;
};

// One Edit menu item's state; what is left unset stays as the item has it.
struct FoodItemsMenuItemState {
    QString name;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> checkable;
    std::optional<QString> text;
};

// What the window knows of its columns when the Columns menu opens.
struct FoodItemsColumnsMenuContext {
    // The grid shows a food record (its day, meal and frequency columns may be offered).
    bool foodRecord = false;
    // The column the header was clicked on.
    int32_t mouseCol = 0;
    // By column: hidden, and the header row's title.
    std::vector<bool> colHidden;
    QStringList titles;

    // The hidden flags and header titles of the grid's cells.
    static FoodItemsColumnsMenuContext Of(const GridModel& cells, bool foodRecord, int32_t mouseCol);
};

struct FoodItemsMenuState {
    // The Edit menu's items in their order, each with the state it is made with.
    static constexpr FoodItemsMenuCommand kEditMenu[] = {
        {0, "CreateLocalCopyCmd", u"Create Local Copy", nullptr, true, false},
        {0, "PIPWarningsMenu", u"PIP Warnings", nullptr, true, true},
        {1, "PIPShowAsResolvedToggle", u"Resolved", nullptr, true, false},
        {1, "PIPFollowupToggle", u"Follow-up Required", nullptr, true, false},
        {1, "PIPResolveCmd", u"Resolve", nullptr, true, false},
        {1, "GotoNextWarningCmd", u"Goto Next Warning", "F9", true, false},
        {0, "PIPSep", u"-", nullptr, true, false},
        {0, "EditOpen", u"&Open", "F4", true, false},
        {0, "EditEditCmd", u"&Edit", "F2", true, false},
        {0, "EditOpenInNewWindow", u"Open in &New Window", nullptr, false, false},
        {0, "SetAsCompoundIngredForFoodLabel", u"Set as Compound Ingredient", nullptr, true, false},
        {0, "RetentionFactorsCmd", u"Set Retention &Factors", nullptr, false, false},
        {0, "AfterOpenEditSep", u"-", nullptr, true, false},
        {0, "EditUndoCmd", u"Can't &Undo", "Ctrl+Z", true, false},
        {0, "EditRedoCmd", u"Can't &Redo", "Ctrl+Y", true, false},
        {0, "AfterUndoRedoSep", u"-", nullptr, true, false},
        {0, "EditCutCmd", u"Cu&t", "Ctrl+X", true, false},
        {0, "EditCopyCmd", u"&Copy", "Ctrl+C", true, false},
        {0, "EditPasteCmd", u"&Paste", "Ctrl+V", true, false},
        {0, "EditDeleteCmd", u"&Delete", "Del", true, false},
        {0, "AfterCutCopyPasteSep", u"-", nullptr, true, false},
        {0, "EditInsertCmd", u"&Insert Row", "Ctrl+I", true, false},
        {0, "DeleteRowCmd", u"Delete Row", nullptr, true, false},
        {0, "AfterInsertDeleteSep", u"-", nullptr, true, false},
        {0, "RowTypeFoods", u"Foods", "Ctrl+Shift+F6", true, false},
        {0, "RowTypeIngredients", u"Ingredients", "Ctrl+Shift+F7", true, false},
        {0, "RowTypeAdditions", u"Additions", "Ctrl+Shift+F8", true, false},
        {0, "AfterRowTypesSep", u"-", nullptr, true, false},
        {0, "SelectMenu", u"&Select", nullptr, true, true},
        {1, "SelectAllCmd", u"&All", nullptr, true, false},
        {1, "SelectRowCmd", u"&Row", nullptr, true, false},
        {1, "SelectDayCmd", u"&Day", nullptr, true, false},
        {1, "SelectMealCmd", u"&Meal", nullptr, true, false},
        {0, "AfterSelectSep", u"-", nullptr, true, false},
        {0, "EditPrintCmd", u"Print...", nullptr, false, false},
        {0, "EditScaleCmd", u"&Scale To...", nullptr, false, false},
        {0, "MultiplyByMenu", u"&Multiply By", nullptr, true, true},
        {0, "DivideByMenu", u"&Divide By", nullptr, true, true},
        {0, "EditFillDownCmd", u"Fill", nullptr, false, false},
        {0, "AfterFillSep", u"-", nullptr, false, false},
        {0, "FindQtyCmd", u"Find Quantity...", nullptr, true, false},
        {0, "AllowQuantitySep", u"-", nullptr, false, false},
        {0, "AllowFoodSelectionsFromDatasourcesCmd", u"Allow Food Selections from Data Sources", nullptr, false, false},
        {0, "ModifyFoodSelectionsCmd", u"Modify Food Selection Data Sources...", nullptr, false, false},
        {0, "AfterFodSelectionsSep", u"-", nullptr, true, false},
        {0, "ShowGridlinesMenu", u"Show &Grid Lines", nullptr, false, true},
        {1, "ShowGridLines0", u"Horizontal Lines Only", nullptr, true, false},
        {1, "ShowGridLines1", u"Horizontal && Vertical Lines", nullptr, true, false},
        {1, "ShowGridLines2", u"No Grid Lines", nullptr, true, false},
    };

    // The factors of the Multiply By and Divide By items, which are their indexes.
    static constexpr int kFactors[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 50};

    // The Columns menu's items, one a column the user may show or hide.
    static constexpr const char16_t* kHeaderShowCaptions[] = {u"&Day",      u"&Meal",      u"&Time",
                                                              u"D&escription", u"&Food/Ingredient", u"&Quantity",
                                                              u"Fre&quency",   u"&Weight",         u"&Nutrient"};
    // Shown in the Columns menu as it is made.
    static constexpr bool kHeaderShowVisible[] = {true, true, true, false, true, true, true, false, false};
    static constexpr int kHeaderShowItems = 9;
    // The grid column a show item of the Columns menu shows or hides; -1 for
    // the nutrient item and for an index past the items.
    static int32_t HeaderShowColumn(int index);

    bool headerMenuVisible = true;
    std::vector<FoodItemsMenuItemState> items;

    // The item of that name; null when the menu's state does not touch it.
    const FoodItemsMenuItemState* Item(const QString& name) const;

    static FoodItemsMenuState ForEditMenu(const FoodItemsModel& rows, const FoodItemsMenuContext& context);
    // The Columns menu: each show item titled, shown and checked by its
    // column, the Rename item for the clicked column, and the Edit menu's
    // row-kind items put away (the header row has no kind).
    static FoodItemsMenuState ForColumnsMenu(const FoodItemsColumnsMenuContext& context);
};

// Makes the food-items grid's two pop-up menus as actions, from the tables of
// FoodItemsMenuState, and puts a menu state on them. Every item carries the
// name the commands that set and answer it know it by, and the Edit menu's
// items are bound here to the window's command each runs; the window runs
// them through its handler guard.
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
