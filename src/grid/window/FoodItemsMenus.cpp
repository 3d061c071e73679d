// The Edit menu's items for the rows, the cursor and the selection.

#include "grid/window/FoodItemsMenus.h"

#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <algorithm>

// Works out what the food grid's Edit and Columns menus offer, and makes the Qt actions that show
// it. The context structs take a snapshot of the grid's cells, to which the caller adds its own
// flags; ForEditMenu and ForColumnsMenu turn that into a list of named item states without
// touching a widget. Build makes the menus from static tables and files the actions by name, and
// Apply looks those names up to put a state on them. The names are the only link between state and
// menu, so both sides must spell them alike. Build comes first, since TagGridLineItems, OnChosen
// and Apply work on its actions.
FoodItemsMenuContext FoodItemsMenuContext::AtCursor(const GridModel& cells)
{
    FoodItemsMenuContext context;
    context.row = cells.Row();
    context.col = cells.Col();
    context.rowSel = cells.RowSel();
    context.colSel = cells.ColSel();
    context.colHidden = cells.ColHidden(context.col);
    context.gridLines = cells.GridLines();
    return context;
}

std::optional<int32_t> FoodItemsMenuContext::RowUnderMouse(const GridModel& cells, int32_t mouseRow)
{
    // Row 0 is the header, so data rows run from 1 to Rows() - 1. With cursor and selection on row
    // 3 of 10 rows, a mouse on row 5 gives 5, while row 0, 3 or 10 gives nothing. A selection of
    // several rows also gives nothing, so opening the menu does not call for a move that would
    // lose it.
    if (cells.Row() != cells.RowSel() || mouseRow == cells.Row() || mouseRow < 1 || mouseRow >= cells.Rows())
        return std::nullopt;
    return mouseRow;
}

bool FoodItemsMenuContext::OpensDocument(const QString& foodId, const std::function<bool(int32_t docId)>& docExists)
{
    bool numeric = false;
    // toInt yields 0 when the text is no number, so numeric has to be tested before docId is used.
    // " 12 " is looked up as 12, while "12a" never reaches docExists.
    const int32_t docId = foodId.trimmed().toInt(&numeric);
    return !foodId.isEmpty() && numeric && docExists(docId);
}

FoodItemsColumnsMenuContext FoodItemsColumnsMenuContext::Of(const GridModel& cells, bool foodRecord, int32_t mouseCol)
{
    FoodItemsColumnsMenuContext context;
    context.foodRecord = foodRecord;
    context.mouseCol = mouseCol;
    // Both lists grow by one entry a column, hidden columns included, so an index into either is
    // the grid's column number.
    for (int32_t col = 0; col < cells.Cols(); ++col) {
        context.colHidden.push_back(cells.ColHidden(col));
        context.titles.append(cells.TextMatrix(0, col));
    }
    return context;
}

const FoodItemsMenuItemState* FoodItemsMenuState::Item(const QString& name) const
{
    // The pointer returned points into items, so it holds only while this state lives and its list
    // is not changed.
    for (const FoodItemsMenuItemState& item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

FoodItemsMenuState FoodItemsMenuState::ForEditMenu(const FoodItemsModel& rows, const FoodItemsMenuContext& c)
{
    FoodItemsMenuState state;
    // Finds the entry of that name or appends a blank one, so later lines add to the same entry
    // instead of making a second. The reference is into a vector that the next append may move:
    // use it within the statement and do not keep it across another call.
    auto named = [&state](const QString& key) -> FoodItemsMenuItemState& {
        for (FoodItemsMenuItemState& known : state.items)
            if (known.name == key)
                return known;
        state.items.push_back({key, {}, {}, {}, {}, {}});
        return state.items.back();
    };
    auto item = [&named](const char* name) -> FoodItemsMenuItemState& { return named(QString::fromLatin1(name)); };
    const bool interview = c.interview;
    const bool singleRow = c.row == c.rowSel;
    const bool foodsDocument = c.docType == 1;
    const int32_t row = c.row;
    const int32_t col = c.col;

    state.headerMenuVisible = !interview;
    const bool findQty = !interview && singleRow && foodsDocument && c.kalorvane;
    item("FindQtyCmd").visible = findQty;
    item("AllowQuantitySep").visible = findQty;
    // The header row, a hidden column and the columns past the note column cannot be edited in
    // place.
    item("EditEditCmd").enabled = row != 0 && col <= FoodItemsModel::kNoteCol && !c.colHidden;
    item("EditOpen").enabled = c.canOpen;
    item("RetentionFactorsCmd").checked = c.retentionFactorsOpen;
    item("RetentionFactorsCmd").visible = foodsDocument && !interview;
    item("SetAsCompoundIngredForFoodLabel").enabled = c.canOpen;
    item("EditOpenInNewWindow").visible = false;
    item("EditOpenInNewWindow").enabled = c.canOpen;

    item("EditCutCmd").enabled = c.canCut;
    item("EditCopyCmd").enabled = c.canCopy;
    item("EditPasteCmd").enabled = c.canPaste;
    item("EditDeleteCmd").enabled = c.canDelete;
    item("EditInsertCmd").enabled = c.canInsert;
    item("DeleteRowCmd").enabled = c.canDeleteRow;
    item("EditUndoCmd").enabled = c.canUndo;
    item("EditRedoCmd").enabled = c.canRedo;
    // The captions are set even when empty, so an empty undoCaption blanks the item's text instead
    // of leaving the one it was made with.
    item("EditUndoCmd").text = c.undoCaption;
    item("EditRedoCmd").text = c.redoCaption;

    // The used count serves as an exclusive bound that takes in the header row: with 4, rows 1 to
    // 3 can be selected, and with 1 there is nothing to select.
    const int32_t used = rows.UsedRowCount();
    item("SelectAllCmd").enabled = used > 1;
    item("SelectRowCmd").enabled = row > 0 && row < used;
    item("SelectMealCmd").enabled = !rows.EffectiveMeal(row).isEmpty();
    item("SelectDayCmd").enabled = !rows.EffectiveDay(row).isEmpty();
    item("SelectMealCmd").visible = c.mealShown;
    item("SelectDayCmd").visible = c.dayShown;
    item("AfterSelectSep").visible = !interview;
    for (const char* name : {"ModifyFoodSelectionsCmd", "AllowFoodSelectionsFromDatasourcesCmd", "AfterFodSelectionsSep"})
        item(name).visible = false;
    for (const char* name : {"MultiplyByMenu", "DivideByMenu", "SelectAllCmd", "EditOpen"})
        item(name).visible = !interview;

    // Scaling needs a number of serves to scale from.
    item("EditScaleCmd").enabled = c.servesShown && c.serves && !CalcFunctions::IsUnknown(*c.serves);
    // Filling needs a source and a target in one column, so the selection must be one column wide
    // and more than one row high. Visibility is left unset here and stays as the action has it.
    item("EditFillDownCmd").enabled = col == c.colSel && row != c.rowSel;
    item("AfterFillSep").visible = false;
    // The cursor may be at either end of the selection, hence min and max. A selection dragged
    // from column 7 back to column 3 spans 3 to 7, and scaling is offered when the quantity column
    // lies in that span.
    const bool quantitySelected = std::min(col, c.colSel) <= FoodItemsModel::kQuantityCol &&
                                  std::max(col, c.colSel) >= FoodItemsModel::kQuantityCol;
    item("MultiplyByMenu").enabled = quantitySelected;
    item("DivideByMenu").enabled = quantitySelected;

    item("ShowGridlinesMenu").visible = true;
    // The position in gridLineStyles is the number in the item's name. At most the items whose
    // style equals the grid's are checked; with an empty list the marks are left as they were.
    for (size_t i = 0; i < c.gridLineStyles.size(); ++i)
        named(QStringLiteral("ShowGridLines%1").arg(i)).checked = c.gridLineStyles[i] == c.gridLines;

    // The row range is put in ascending order for the three questions below: cursor on row 7 and
    // other corner on row 3 give 3 to 7. A mixed selection can check several row kinds at once, as
    // each is asked for separately.
    const int32_t first = std::min(row, c.rowSel);
    const int32_t last = std::max(row, c.rowSel);
    item("RowTypeFoods").checked = rows.AnyFoodRowIn(first, last);
    item("RowTypeIngredients").checked = rows.AnyIngredientRowIn(first, last);
    item("RowTypeAdditions").checked = rows.AnyAdditionRowIn(first, last);
    item("RowTypeFoods").enabled = c.canSetAsFoods;
    item("RowTypeIngredients").enabled = rows.CanSetRowsAsIngredients(row, c.rowSel);
    item("RowTypeAdditions").enabled = rows.CanSetRowsAsAdditions(row, c.rowSel);
    return state;
}

int32_t FoodItemsMenuState::HeaderShowColumn(int index)
{
    using M = FoodItemsModel;
    // The order must match kHeaderShowCaptions and kHeaderShowVisible, which share the same index.
    // An entry left out at the end would become 0, a real column number, and not -1, so a new item
    // needs its column written here.
    static constexpr int32_t kCols[kHeaderShowItems] = {M::kDayCol,         M::kMealCol, M::kTimeCol,
                                                        M::kDescriptionCol, M::kFoodCol, M::kQuantityCol,
                                                        M::kFreqCol,        M::kNoteCol, -1};
    return index >= 0 && index < kHeaderShowItems ? kCols[index] : -1;
}

FoodItemsMenuState FoodItemsMenuState::ForColumnsMenu(const FoodItemsColumnsMenuContext& c)
{
    FoodItemsMenuState state;
    // A column outside the snapshot counts as hidden. The range tests come first, so the list is
    // not indexed out of bounds: with 5 columns known, column 7 is hidden and its title below is
    // empty.
    auto hidden = [&c](int32_t col) { return col < 0 || col >= static_cast<int32_t>(c.colHidden.size()) || c.colHidden[col]; };
    auto title = [&c](int32_t col) { return col >= 0 && col < c.titles.size() ? c.titles[col] : QString(); };
    for (int i = 0; i < kHeaderShowItems; ++i) {
        FoodItemsMenuItemState item{QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i), {}, {}, {}, {}, {}};
        const int32_t col = HeaderShowColumn(i);
        // An item with no column is only hidden; its caption, check mark and enabled state stay
        // unset.
        if (col < 0) {
            item.visible = false;
            state.items.push_back(item);
            continue;
        }
        const bool shown = !hidden(col);
        bool visible = true;
        bool checked = shown;
        bool enabled = true;
        switch (i) {
        case 0:  // day
        case 1:  // meal
        case 6:  // frequency
            visible = c.foodRecord;
            break;
        case 2:  // time: only hidden from a food record that shows it
            visible = c.foodRecord && shown;
            checked = false;
            break;
        // These columns may not be switched off, so their items show a fixed check mark, whatever
        // the hidden flag says, and cannot be chosen.
        case 4:  // food
        case 7:  // weight
            checked = true;
            enabled = false;
            break;
        // The check mark still follows the column here, but the user cannot change it.
        case 5:  // quantity
            enabled = false;
            break;
        // The description item keeps the defaults: visible, enabled and checked by its column. It
        // is made hidden by kHeaderShowVisible, so it appears once this state is applied.
        default:
            break;
        }
        item.text = title(col);
        item.visible = visible;
        // An item is checkable just while it is checked, so a hidden column's item is a plain
        // entry without a box. Apply therefore has to set checkable before checked.
        item.checkable = checked;
        item.checked = checked;
        item.enabled = enabled;
        state.items.push_back(item);
    }
    // Columns outside day to note have no name of the user's to change, so the item is hidden and
    // falls back to its general caption. A clicked column titled "Food" gives "&Rename Food
    // Column".
    const bool renamable = c.mouseCol >= FoodItemsModel::kDayCol && c.mouseCol <= FoodItemsModel::kNoteCol;
    FoodItemsMenuItemState rename{QStringLiteral("FoodItemsHeaderRenameCmd"), {}, renamable, {}, {}, {}};
    rename.text = renamable ? QStringLiteral("&Rename ") + title(c.mouseCol) + QStringLiteral(" Column")
                            : QStringLiteral("&Rename Column");
    state.items.push_back(rename);
    for (const char* name : {"AfterRowTypesSep", "RowTypeFoods", "RowTypeIngredients", "RowTypeAdditions"})
        state.items.push_back({QString::fromLatin1(name), false, {}, {}, {}, {}});
    return state;
}

// The grid's menus made from the menu tables and a menu state put on them.
namespace {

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

// Adds actions to menus and files each under its name in the Menus it was given. It keeps a
// reference, so that Menus must outlive it.
class MenuMaker
{
public:
    explicit MenuMaker(FoodItemsMenuBuilder::Menus& menus) : mMenus(menus) {}

    QAction* Add(QMenu* menu, const QString& name, const QString& caption, const char* shortcut, bool visible)
    {
        // A separator is an action too, named and filed like the others, which lets a state hide
        // it together with the items it sets apart.
        QAction* action = caption == kSeparator ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        if (shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setVisible(visible);
        // Inserting a name again replaces the earlier action, which Apply and the bindings could
        // then no longer reach, so names must be unique across both menus.
        mMenus.items.insert(name, action);
        return action;
    }

    QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption, bool visible)
    {
        QMenu* submenu = menu->addMenu(caption);
        submenu->setObjectName(name);
        submenu->menuAction()->setObjectName(name);
        // A submenu is shown or hidden in its parent through its menuAction, so that action, not
        // the QMenu, is the one filed by name.
        submenu->menuAction()->setVisible(visible);
        mMenus.items.insert(name, submenu->menuAction());
        return submenu;
    }

    // The factor items of Multiply By or Divide By, and the hidden Other item after them.
    void AddFactors(QMenu* submenu, const QString& group)
    {
        // The group and factor make the name the command bindings look up: "MultiplyBy" and 50
        // give "MultiplyByCmd50".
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
    // Holds the submenu made last, to which the level 1 entries after it go. A level 1 entry
    // placed before any submenu entry in kEditMenu would pass a null menu to Add.
    QMenu* submenu = nullptr;
    for (const FoodItemsMenuCommand& item : FoodItemsMenuState::kEditMenu) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf16(item.caption);
        if (!item.submenu) {
            maker.Add(item.level == 1 ? submenu : menus.edit, name, caption, item.shortcut, item.visible);
            continue;
        }
        submenu = maker.AddSubmenu(menus.edit, name, caption, item.visible);
        // The factor items are not in kEditMenu; they come from kFactors, so a new factor gets its
        // items and its bindings from that one list.
        if (name == QStringLiteral("MultiplyByMenu"))
            maker.AddFactors(submenu, QStringLiteral("MultiplyBy"));
        else if (name == QStringLiteral("DivideByMenu"))
            maker.AddFactors(submenu, QStringLiteral("DivideBy"));
    }

    menus.header = new QMenu(QStringLiteral("Columns"), owner);
    menus.header->setObjectName(QStringLiteral("FoodItemsHeaderMenu"));
    for (int i = 0; i < FoodItemsMenuState::kHeaderShowItems; ++i)
        maker.Add(menus.header, QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i),
                  QString::fromUtf16(FoodItemsMenuState::kHeaderShowCaptions[i]), nullptr,
                  FoodItemsMenuState::kHeaderShowVisible[i])
            ->setData(i);
    maker.Add(menus.header, QStringLiteral("SEP999"), kSeparator, nullptr, true);
    maker.Add(menus.header, QStringLiteral("FoodItemsHeaderRenameCmd"), QStringLiteral("&Rename Column"),
              nullptr, true);

    // This runs after both menus are filled, because value returns null for a name not yet filed
    // and the call goes through that pointer. Each name in kCheckableItems must therefore exist in
    // the tables.
    for (const char* name : kCheckableItems)
        menus.items.value(QString::fromLatin1(name))->setCheckable(true);
    // Warnings show as resolved until the user says otherwise.
    menus.items.value(QStringLiteral("PIPShowAsResolvedToggle"))->setChecked(true);
    return menus;
}

void FoodItemsMenuBuilder::OnChosen(QAction* item, QObject* context, const std::function<void()>& command)
{
    // Qt flips a checkable action before it emits triggered. For an item that was checked, the
    // click unchecks it, the handler checks it again, and command then sees the state from before
    // the click. setChecked emits toggled but not triggered, so the handler does not call itself.
    QObject::connect(item, &QAction::triggered, context, [item, command] {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        command();
    });
}

void FoodItemsMenuBuilder::TagGridLineItems(const QHash<QString, QAction*>& items)
{
    // The position is the item's number and the tag is stored as text, so ShowGridLines0 carries
    // "4" and a reader has to convert it to compare it with a line style.
    const char* tags[] = {"4", "1", "0"};
    for (int i = 0; i < 3; ++i)
        if (QAction* item = items.value(QStringLiteral("ShowGridLines%1").arg(i), nullptr))
            item->setData(QString::fromLatin1(tags[i]));
}

void FoodItemsMenuBuilder::Apply(const FoodItemsMenuState& state, const QHash<QString, QAction*>& items)
{
    // Only items are put on the actions; headerMenuVisible is not read here. An unset value leaves
    // the action as an earlier state left it, so whatever one menu's state changes lasts until
    // another state sets it.
    for (const FoodItemsMenuItemState& entry : state.items) {
        QAction* action = items.value(entry.name, nullptr);
        if (!action)
            continue;
        if (entry.visible)
            action->setVisible(*entry.visible);
        if (entry.enabled)
            action->setEnabled(*entry.enabled);
        // Checkable goes before checked, since Qt shows a check mark only on a checkable action.
        if (entry.checkable)
            action->setCheckable(*entry.checkable);
        if (entry.checked)
            action->setChecked(*entry.checked);
        if (entry.text)
            action->setText(*entry.text);
    }
}
