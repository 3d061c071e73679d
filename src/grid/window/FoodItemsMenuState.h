#pragma once
// What the food-items grid's Edit menu offers for the rows, the cursor and the
// selection as they stand: each item's visibility, whether it can be chosen,
// its check mark and its caption. No widget: the window makes its menu from
// this value and runs the chosen command.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FoodItemsModel;
class GridModel;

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
