// The column header menu (show, hide and rename the optional columns) and
// the selected nutrient's column: its title, its values filled row by row on
// the nutrient timer, giving way to the user's keys and clicks, and the
// highlighting of the rows that hold a chosen ingredient.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "grid/GridRedrawPause.h"
#include "grid/GridUndoRedo.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <cstdlib>

namespace {

// The grid column of each show item of the Columns menu; -1 for the nutrient item.
constexpr int32_t kShowItemCols[] = {7, 8, 9, 11, 12, 13, 15, 16, -1};
constexpr int kShowItems = 9;
constexpr int32_t kDefaultNutrientWidth = 750;
const int32_t kHighlightColour = GlobalX::RGB(200, 200, 150);

// Editing off while the grid is worked on, back as it was at the end.
class EditingPaused
{
public:
    explicit EditingPaused(FooditemsArray& grid) : mGrid(grid), mWasEditable(grid.IsGridEditable())
    {
        grid.SetGridEditable(false);
    }
    ~EditingPaused() { mGrid.SetGridEditable(mWasEditable); }
    EditingPaused(const EditingPaused&) = delete;
    EditingPaused& operator=(const EditingPaused&) = delete;

private:
    FooditemsArray& mGrid;
    bool mWasEditable;
};

}  // namespace

// ---- The Columns menu ------------------------------------------------------------------------------

void FooditemsArray::ConnectHeaderMenu()
{
    for (int i = 0; i < kShowItems; ++i)
        connect(MenuItem(QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i)), &QAction::triggered, this,
                [this, i] { Handle("FoodItemsHeaderShowCmd_Click", [&] { FoodItemsHeaderShowCmd_Click(i); }); });
    connect(MenuItem(QStringLiteral("FoodItemsHeaderRenameCmd")), &QAction::triggered, this,
            [this] { Handle("FoodItemsHeaderRenameCmd_Click", [this] { FoodItemsHeaderRenameCmd_Click(); }); });
    connect(mHeaderMenu, &QMenu::aboutToShow, this,
            [this] { Handle("FoodItemsHeaderMenu_Click", [this] { FoodItemsHeaderMenu_Click(); }); });
}

void FooditemsArray::PrepareColumnsMenu()
{
    mHeaderMenuCol = mGrid->MouseCol();
    const GridModel& grid = Grid();
    const bool foodRecord = mStyle == 1;
    for (int i = 0; i < kShowItems; ++i) {
        QAction* item = MenuItem(QStringLiteral("FoodItemsHeaderShowCmd%1").arg(i));
        const int32_t col = kShowItemCols[i];
        if (col < 0) {
            item->setVisible(false);
            continue;
        }
        const bool shown = !grid.ColHidden(col);
        bool visible = true;
        bool checked = shown;
        bool enabled = true;
        switch (i) {
        case 0:
        case 1:
        case 6:
            visible = foodRecord;
            break;
        case 2:
            visible = foodRecord && shown;
            checked = false;
            break;
        case 4:
        case 7:
            checked = true;
            enabled = false;
            break;
        case 5:
            enabled = false;
            break;
        default:
            break;
        }
        item->setText(grid.TextMatrix(0, col));
        item->setVisible(visible);
        item->setCheckable(checked);
        item->setChecked(checked);
        item->setEnabled(enabled);
    }
    QAction* rename = MenuItem(QStringLiteral("FoodItemsHeaderRenameCmd"));
    const bool renamable = mHeaderMenuCol >= FoodItemsModel::kDayCol && mHeaderMenuCol <= FoodItemsModel::kNoteCol;
    rename->setEnabled(renamable);
    rename->setText(renamable ? QStringLiteral("&Rename ") + grid.TextMatrix(0, mHeaderMenuCol) +
                                    QStringLiteral(" Column")
                              : QStringLiteral("&Rename Column"));
    for (const char* name : {"AfterRowTypesSep", "RowTypeFoods", "RowTypeIngredients", "RowTypeAdditions"})
        if (QAction* item = MenuItem(QString::fromLatin1(name)))
            item->setVisible(false);
}

void FooditemsArray::FoodItemsHeaderMenu_Click() {}

void FooditemsArray::FoodItemsHeaderRenameCmd_Click()
{
    GridModel& grid = Grid();
    {
        const ScopedCount suppress(mSuppressCount);
        grid.SetRow(0);
    }
    ShowRowNeighbours(0);
    {
        const ScopedCount suppress(mSuppressCount);
        grid.SetCol(mHeaderMenuCol);
    }
    QString text = grid.Text();
    bool fromInterview = false;
    BeginCellEdit(text, fromInterview);
}

void FooditemsArray::FoodItemsHeaderShowCmd_Click(int32_t index)
{
    if (index == 7) {
        WER::FatalError(QStringLiteral("FIA9239823"), true);
        return;
    }
    if (index < 0 || index >= kShowItems - 1) {
        WER::FatalError(QStringLiteral("FIA9239826"), true);
        return;
    }
    GridModel& grid = Grid();
    const int32_t col = kShowItemCols[index];
    const bool hidden = grid.ColHidden(col);
    UndoRedo().SaveState(grid, (hidden ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + ColHeader(col), -1, -1);
    grid.SetColHidden(col, !hidden);
    if (!hidden) {
        // Hiding a column discards its contents; the undo step brings them back.
        {
            GridRedrawPause paused(grid);
            for (int32_t row = 1; row < grid.Rows(); ++row)
                SetCell(row, col, QString());
        }
        UpdateTree(1, -1);
    } else if (grid.ColWidth(col) < 100) {
        grid.SetColWidth(col, 100);
    }
    FitColumns(col);
    SetDirty(true);
}

// ---- The nutrient column ----------------------------------------------------------------------------

void FooditemsArray::FillNutrientColumn()
{
    GridModel& grid = Grid();
    DBCC* db = mDocHost ? dynamic_cast<DBCC*>(mDocHost->DB()) : nullptr;
    QString title = QStringLiteral("?");
    if (db && db->DBClass()) {
        const std::shared_ptr<::Nutrients> catalogue = db->Nutrients();
        const QString key = QString::number(mSelectedNutrient);
        if (!catalogue) {
            title.clear();
        } else if (catalogue->Exists(key)) {
            const NutrientRef& entry = catalogue->Item(key);
            title = entry->Abbreviation + (entry->IsRatio ? QStringLiteral("%") : QString()) + QLatin1Char(' ');
            grid.SetColAlignment(FoodItemsModel::kNutrientCol, GridModel::kRightCentre);
        }
    }
    SetCell(0, FoodItemsModel::kNutrientCol, title);
    if (mSelectedNutrient == -1)
        return;

    EditingPaused paused(*this);
    const int32_t used = UsedRowCount();
    for (int32_t row = 1; row < used; ++row) {
        if (Win32API::IsUserInputPending()) {
            // The user comes first: the next tick starts over from row 1.
            mNutrientTimer->start();
            return;
        }
        SetCell(row, FoodItemsModel::kNutrientCol, GetRowNutrientCellText(row, mSelectedNutrient).toString());
    }
    const int32_t width = db && db->DBClass()
        ? std::abs(db->GetUserSettingLong(QStringLiteral("FIA"), QStringLiteral("NutCol"), kDefaultNutrientWidth))
        : kDefaultNutrientWidth;
    ShowColumn(FoodItemsModel::kNutrientCol, true, width);
    FitColumns(-1);
}

void FooditemsArray::RefreshNutrientColumn()
{
    // Hiding a hidden column would lay out every row of the grid again.
    if (mSelectedNutrient < 0) {
        if (!Grid().ColHidden(FoodItemsModel::kNutrientCol))
            Grid().SetColHidden(FoodItemsModel::kNutrientCol, true);
        // The texts typed or recalculated may want room the Note column can
        // give; a Note column the user or the document gave no width is not
        // brought back for it.
        if (!Grid().ColHidden(FoodItemsModel::kNoteCol) && Grid().ColWidth(FoodItemsModel::kNoteCol) > 0)
            FitColumns(-1);
    } else
        FillNutrientColumn();
}

// ---- Ingredient highlighting ----------------------------------------------------------------------------

void FooditemsArray::Setiname(const QString& name) { HighlightIngredient(name); }

void FooditemsArray::HighlightIngredient(const QString& name)
{
    GridModel& grid = Grid();
    EditingPaused paused(*this);
    const QString base = name.isEmpty() ? QString() : name.section(QLatin1Char('['), 0, 0).trimmed();
    ShadeNutrientColumn(-1);
    int32_t firstMatch = -1;
    bool matchVisible = false;
    const int32_t used = UsedRowCount();
    for (int32_t row = 1; row < used; ++row) {
        const CompositionRef comp =
            mItems->Composition(row);
        if (!comp)
            continue;
        const IListRef& list = comp->IList();
        bool match = false;
        // An empty name clears the highlighting.
        if (list && !name.isEmpty()) {
            const QString declaration = list->DeclarationName();
            match = declaration.startsWith(name, Qt::CaseInsensitive) ||
                    (!base.isEmpty() && (declaration.startsWith(base, Qt::CaseInsensitive) ||
                                         list->listing(0, false, nullptr, 100.0f, QString())
                                             .contains(base, Qt::CaseInsensitive) ||
                                         list->exists2(base))) ||
                    list->exists2(name);
        }
        if (match) {
            grid.SetCell(GridModel::CellProperty::BackColor, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kNutrientCol, kHighlightColour);
            if (firstMatch == -1)
                firstMatch = row;
            matchVisible = matchVisible || mGrid->RowIsVisible(row);
        } else {
            grid.SetCell(GridModel::CellProperty::BackColor, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kNoteCol,
                         GlobalX::GetBandedRowColor(mGrid, static_cast<int16_t>(row)));
        }
    }
    if (!matchVisible)
        mGrid->SetTopRow(GlobalX::NonNegative(firstMatch - 6) + 1);
}
