// The grid's two pop-up menus as actions: the Edit menu of the data rows and
// the Columns menu of the header row, each item named as the commands that
// set and answer it refer to it.

#include "documents/FooditemsArray.h"

#include <QAction>
#include <QMenu>

namespace {

// One row of the Edit menu table. BuildMenus reads the table from top to bottom, so the order of
// rows is the order on screen, and a level 1 row lands in the nearest submenu row above it.
struct Item {
    // Nesting: 0 an item of the Edit menu, 1 an item of the submenu above.
    int level;
    // Becomes the action's object name and its key in mMenuItems. It must be unique, since a
    // second insert under the same name would replace the first action there.
    const char* name;
    // "-" for a separator; a submenu's items follow it with level 1.
    const char16_t* caption;
    // Key sequence as QKeySequence parses it, null for none. It is not read for submenu rows.
    const char* shortcut;
    // The state at build time only; PreparePIPMenu, for one, shows or hides three of these items
    // later.
    bool visible;
    bool submenu;
};

// PIPWarningsMenu, for example, opens a submenu, the four level 1 rows after it go inside, and
// PIPSep at level 0 is back in the Edit menu. MultiplyByMenu and DivideByMenu have no level 1 rows
// because BuildMenus fills them from kFactors. A doubled ampersand shows as one character instead
// of marking an access key.
const Item kEditMenu[] = {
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
constexpr int kFactors[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 50};

// Runs parallel to kHeaderShowVisible. The index also ends up in the item's name and data, so a
// new caption in the middle renumbers those after it, and the loop bound of 9 in BuildMenus must
// follow the length.
const char16_t* const kHeaderShowCaptions[] = {u"&Day",      u"&Meal",      u"&Time",   u"D&escription", u"&Food/Ingredient",
                                               u"&Quantity", u"Fre&quency", u"&Weight", u"&Nutrient"};
// Shown in the Columns menu as it is made.
constexpr bool kHeaderShowVisible[] = {true, true, true, false, true, true, true, false, false};

}  // namespace

// Creates both menus as children of the grid and enters their actions in mMenuItems. A second call
// would make new menus and point the map at their actions, while the old menus lived on as
// children.
void FooditemsArray::BuildMenus()
{
    mEditMenu = new QMenu(QStringLiteral("EditMenu"), this);
    mEditMenu->setObjectName(QStringLiteral("EditMenu"));
    // Holds the submenu opened last. It starts null, so a level 1 row needs a submenu row
    // somewhere before it.
    QMenu* submenu = nullptr;
    // Shared by both menus. It returns the action so that the caller can attach a factor or a
    // column index with setData.
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, const char* shortcut, bool visible) {
        // A separator is a QAction too, so it can be named, found and hidden like any other item.
        QAction* action = caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        if (shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setVisible(visible);
        mMenuItems.insert(name, action);
        return action;
    };
    for (const Item& item : kEditMenu) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf16(item.caption);
        if (item.submenu) {
            submenu = mEditMenu->addMenu(caption);
            // A submenu is shown, hidden and enabled through its menuAction, so that action is
            // what the map holds. Menu and action both carry the name.
            submenu->setObjectName(name);
            submenu->menuAction()->setObjectName(name);
            submenu->menuAction()->setVisible(item.visible);
            mMenuItems.insert(name, submenu->menuAction());
            if (name == QStringLiteral("MultiplyByMenu") || name == QStringLiteral("DivideByMenu")) {
                const QString group = name == QStringLiteral("MultiplyByMenu") ? QStringLiteral("MultiplyByCmd")
                                                                                : QStringLiteral("DivideByCmd");
                // Factor 2 gives MultiplyByCmd2 or DivideByCmd2, with the number 2 as its data, so
                // a handler need not parse the caption.
                for (int factor : kFactors)
                    add(submenu, group + QString::number(factor), QString::number(factor), nullptr, true)
                        ->setData(factor);
                // Cutting the last three letters drops "Cmd": MultiplyByCmd becomes MultiplyBy,
                // and the item is named MultiplyByOtherCmd. It starts hidden.
                add(submenu, group.left(group.size() - 3) + QStringLiteral("OtherCmd"), QStringLiteral("&Other..."),
                    nullptr, false);
            }
            // The submenu row is complete here; going on would add it a second time as a plain
            // item.
            continue;
        }
        add(item.level == 1 ? submenu : mEditMenu, name, caption, item.shortcut, item.visible);
    }

    mHeaderMenu = new QMenu(QStringLiteral("Columns"), this);
    mHeaderMenu->setObjectName(QStringLiteral("FoodItemsHeaderMenu"));
    // Index 4, for example, gives FoodItemsHeaderShowCmd4 with the caption "&Food/Ingredient" and
    // the data 4.
    for (int i = 0; i < 9; ++i)
        add(mHeaderMenu, QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i), QString::fromUtf16(kHeaderShowCaptions[i]),
            nullptr, kHeaderShowVisible[i])
            ->setData(i);
    add(mHeaderMenu, QStringLiteral("SEP999"), QStringLiteral("-"), nullptr, true);
    add(mHeaderMenu, QStringLiteral("FoodItemsHeaderRenameCmd"), QStringLiteral("&Rename XXXXXXXXXXX Column"), nullptr,
        true);
}
