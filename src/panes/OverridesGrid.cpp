// The overrides grid: its columns and the fill that lists the catalogue's
// nutrients under their categories with the held overrides and notes,
// keeping the column widths, the collapsed nodes and the scroll position.

#include "panes/Overrides.h"

#include "core/DebugMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <cmath>

namespace {

// Twips. RestoreColumnWidths puts the name column back to this width on each fill, and
// FitNameColumn then widens it from there, never below it.
constexpr int32_t kNameColWidth = 2500;
// A bare minimum: the last column is set to extend, so the notes get their real room from what the
// other columns leave.
constexpr int32_t kNoteWidth = 10;
// Room beside a value in its cell for the cell's padding and the grid line, in twips.
constexpr int32_t kValueMargin = 180;
constexpr int32_t kOutlineBar = 2;

// One setting per column: column 4 is kept under "Column4". Grid_AfterUserResize builds the same
// key by hand, so the two must stay alike or stored widths are no longer found.
QString WidthKey(int32_t col) { return QStringLiteral("Column") + QString::number(col); }

}  // namespace

void Overrides::CreateGrid()
{
    mUi.Grid = new GridView(this);
    mUi.Grid->setObjectName(QStringLiteral("Grid"));
    // The pane brings its own line edits for typing, CellEditor and ONEditCtrl, both created
    // hidden below.
    mUi.Grid->SetOwnEditors(false);
    mUi.Grid->SetOwnerDraw(true);
    mUi.CellEditor = new QLineEdit(this);
    mUi.CellEditor->setObjectName(QStringLiteral("CellEditor"));
    mUi.CellEditor->setFrame(false);
    mUi.CellEditor->hide();
    mUi.ONEditCtrl = new QLineEdit(this);
    mUi.ONEditCtrl->setObjectName(QStringLiteral("ONEditCtrl"));
    mUi.ONEditCtrl->hide();
    GridModel& grid = Grid();
    grid.SetEditable(0);
    grid.SetAllowUserResizing(1);
    grid.SetCols(kColCount);
    // Row 0 holds the headings. Entries start at row 1, which is why the loops over entries begin
    // there.
    grid.SetRows(1);
    ConnectGridEvents();
}

GridModel& Overrides::Grid() const { return mUi.Grid->Grid(); }

// Never fails: the heading row, a row past the end and a row without data all answer kCategoryKey,
// so callers treat them as rows that hold no nutrient.
int32_t Overrides::RowKey(int32_t row) const
{
    const GridModel& grid = Grid();
    if (row <= 0 || row >= grid.Rows())
        return kCategoryKey;
    const QVariant key = grid.RowData(row);
    return key.isValid() ? key.toInt() : kCategoryKey;
}

// Returns -1 when the nutrient has no row. Category rows all carry kCategoryKey, so asking for
// that key finds nothing instead of the first category.
int32_t Overrides::RowOfNutrient(int32_t id) const
{
    const GridModel& grid = Grid();
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const QVariant key = grid.RowData(row);
        if (key.isValid() && key.toInt() == id && id != kCategoryKey)
            return row;
    }
    return -1;
}

// A column with no stored width keeps the one it has now, because the present width is passed as
// the default. Whoever calls this must therefore have set the wanted defaults before.
void Overrides::RestoreColumnWidths(const std::shared_ptr<::DBClass>& db)
{
    GridModel& grid = Grid();
    if (db) {
        for (int32_t col = 0; col < grid.Cols(); ++col)
            grid.SetColWidth(col, db->GetUserSettingLong(QString::fromLatin1(kWidthsSection), WidthKey(col),
                                                         grid.ColWidth(col)));
    }
    // These three ignore any stored width, even though Grid_AfterUserResize stores every column,
    // so this has to come after the loop.
    grid.SetColWidth(0, 0);
    grid.SetColWidth(kNoteCol, kNoteWidth);
    grid.SetColWidth(kNameCol, kNameColWidth);
    grid.SetExtendLastCol(true);
}

void Overrides::WriteCategoryRow(int32_t row, const QString& caption)
{
    GridModel& grid = Grid();
    // This key is how RowKey, RowOfNutrient and MoveToCategory tell a category from a nutrient.
    grid.SetRowData(row, kCategoryKey);
    grid.SetTextMatrix(row, kNameCol, caption);
    grid.SetCell(GridModel::CellProperty::FontBold, row, kNameCol, -1, -1, true);
    grid.SetCell(GridModel::CellProperty::ForeColor, row, kNameCol, -1, -1, kCategoryColour);
    for (int32_t col = kUnitCol; col <= kResultCol; ++col)
        grid.SetTextMatrix(row, col, QString());
    // Level 0 puts the category above its nutrients, which FillOverridesGrid writes at levels 1
    // and 2; collapsing it folds them away.
    grid.SetRowOutlineLevel(row, 0);
    grid.SetIsSubtotal(row, true);
    // Half as high again as the heading row: a heading of 240 twips gives 360.
    grid.SetRowHeight(row, static_cast<int32_t>(std::lround(grid.RowHeight(0) * 1.5)));
}

// Rebuilds the grid from nothing: the rows are dropped, written again in catalogue order, then
// widths, collapsed nodes and scroll position are put back. The category list and tabs are
// refilled in the same pass, so they match the category rows.
void Overrides::FillOverridesGrid()
{
    DebugMod::Proc trace(18102001);
    // An open edit belongs to the rows about to go.
    if (mEditor)
        mEditor->Close();
    GridModel& grid = Grid();
    // Read before the rows are dropped. With the heading alone there is no position to keep, and
    // -1 says so at the end.
    const int32_t topRow = grid.Rows() > 1 ? mUi.Grid->TopRow() : -1;
    grid.SetRows(1);
    grid.SetCols(kColCount);
    const std::shared_ptr<::DBClass> db = GetDatabaseObject();
    RestoreColumnWidths(db);
    grid.SetOutlineCol(kNameCol);
    grid.SetOutlineBar(kOutlineBar);
    // Redraw is switched on before the catalogue is asked for, so that the early return leaves an
    // empty grid that still paints.
    SetGridRedraw(true);
    const std::shared_ptr<::Nutrients> catalogue = GetNutrients();
    if (!catalogue)
        return;

    SetGridRedraw(false);
    ClearCategoryLists();
    // One row per entry and one per category: the rows are added as they
    // are written.
    int32_t row = 1;
    // Starts out empty, so leading entries with an empty category name get no category row above
    // them.
    QString category;
    int32_t lastLevel1 = -1;
    bool haveLevel1 = false;
    const auto nextRow = [&grid, &row] {
        if (grid.Rows() <= row)
            grid.SetRows(row + 1);
    };
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const NutrientRef& entry = catalogue->items(i);
        if (!entry)
            continue;
        const int32_t id = entry->ID;
        const float value = NutrientValue(id, -1.0f);
        const bool overridden = !CalcFunctions::IsUnknown(value);
        // The catalogue's first entry counts as enabled whatever its flags say; any other needs a
        // nonzero id and both flags.
        const bool enabled = i == 0 || (id != 0 && entry->IsEnabledForEdit && entry->IsEnabledForDB);
        // A held value keeps a disabled nutrient in the grid, marked with an asterisk, but nothing
        // brings back an entry that cannot be enabled.
        if (!entry->CanBeEnabled || !(enabled || overridden))
            continue;
        WER::Assert(catalogue->isenablednutrient(id) || i == 0 || overridden, QStringLiteral("OVR7238278"));
        // Compared with the previous listed entry only, so this relies on the catalogue keeping a
        // category's entries together. Should a category turn up again after another one, it would
        // get a second row.
        if (entry->CategoryName.compare(category, Qt::CaseInsensitive) != 0) {
            nextRow();
            WriteCategoryRow(row, entry->CategoryName);
            AddCategory(entry->CategoryName);
            category = entry->CategoryName;
            // Forgets the last level 1 row, so that no nutrient nests under a parent from the
            // category before.
            haveLevel1 = false;
            ++row;
        }
        nextRow();
        grid.SetRowHeight(row, grid.RowHeight(0));
        QString label = entry->name;
        if (!enabled)
            label += QLatin1Char('*');
        if (!entry->units.isEmpty())
            label += QStringLiteral(" (") + entry->units + QLatin1Char(')');
        grid.SetTextMatrix(row, kNameCol, label);
        grid.SetRowData(row, id);
        grid.SetTextMatrix(row, kUnitCol, entry->units);
        grid.SetTextMatrix(row, kOverrideCol,
                           value != CalcFunctions::kUnknown
                               ? CalcFunctions::FormatValue(value, QStringLiteral("?"), QString(), -1)
                               : QString());
        grid.SetCell(GridModel::CellProperty::ForeColor, row, kOverrideCol, -1, -1, GridModel::kNoColour);
        grid.SetTextMatrix(row, kNoteCol, NutrientNote(id));
        // A nutrient nests only while its parent is the latest level 1 row. With 10 listed, then
        // 11 and 12 that name 10 as parent, both go to level 2, since lastLevel1 stays 10. If 10
        // was skipped, 11 and 12 stand at level 1.
        if (entry->ParentNutID != -1 && haveLevel1 && entry->ParentNutID == lastLevel1) {
            grid.SetRowOutlineLevel(row, 2);
        } else {
            grid.SetRowOutlineLevel(row, 1);
            lastLevel1 = id;
            haveLevel1 = true;
        }
        // Outline levels act on subtotal rows, so nutrient rows are marked as such too.
        grid.SetIsSubtotal(row, true);
        ++row;
    }
    // The counter stands one past the last row written, which equals the row count; with nothing
    // listed it is 1 and the heading remains.
    grid.SetRows(row);
    grid.SetCols(kColCount);
    static const int32_t kWidths[][2] = {{0, 0},      {kNameCol, kNameColWidth}, {kDefaultCol, 850}, {kOverrideCol, 800},
                                         {kResultCol, 950}, {kUnitCol, 250},      {kNoteCol, kNoteWidth}};
    // Back to the defaults first: RestoreColumnWidths below then replaces those for which the user
    // has a stored width.
    for (const auto& width : kWidths)
        grid.SetColWidth(width[0], width[1]);
    grid.SetColHidden(kUnitCol, true);
    static const char* const kCaptions[kColCount] = {"", "Nutrient/Component", "Unit", "Default",
                                                      "Override", "Result", "Note"};
    for (int32_t col = 0; col < kColCount; ++col)
        grid.SetTextMatrix(0, col, QString::fromLatin1(kCaptions[col]));
    if (MainModule::IsMenuvale())
        grid.SetTextMatrix(0, kOverrideCol, QStringLiteral("Value"));
    for (int32_t col = kDefaultCol; col <= kResultCol; ++col)
        grid.SetColAlignment(col, GridModel::kRightCentre);
    grid.SetColAlignment(kNoteCol, GridModel::kLeftCentre);
    RestoreColumnWidths(db);
    if (db) {
        for (int32_t r = 1; r < grid.Rows(); ++r) {
            const int32_t key = RowKey(r);
            // A category's state is stored under its caption, a nutrient's under its id, so the
            // states survive a change in row numbers.
            const QString name = key == kCategoryKey ? grid.TextMatrix(r, kNameCol) : QString::number(key);
            // Zero stands for nothing stored and leaves the node as it is; any other value that is
            // not Collapsed is read as expanded.
            const int32_t saved = db->GetUserSettingLong(QString::fromLatin1(kOutlineSection), name, 0);
            if (saved == 0)
                continue;
            const int16_t state = saved == GridModel::Collapsed ? GridModel::Collapsed : GridModel::Expanded;
            if (grid.IsCollapsed(r) != state) {
                // The program's own change: nothing to store again.
                const auto handler = std::exchange(grid.BeforeCollapse, nullptr);
                grid.SetIsCollapsed(r, state);
                grid.BeforeCollapse = handler;
            }
        }
    }
    // The headings show whole before any figure fills their columns.
    FitValueColumns();
    // Comes after FitValueColumns, because the names may take just the room those columns leave.
    FitNameColumn();
    SetGridRedraw(true);
    ShadeReadOnlyColumns();
    // The old position is dropped when the new grid is too short for it: 40 is ignored once there
    // are 30 rows.
    if (topRow != -1 && topRow < grid.Rows() - 1)
        mUi.Grid->SetTopRow(topRow);
}

// Widens the three figure columns to their longest text, heading included, and never narrows them,
// so a width the user made larger stays. At 15 twips a pixel, a text of 60 pixels needs 900 + 180
// = 1080 twips.
void Overrides::FitValueColumns()
{
    GridModel& grid = Grid();
    // The grid's font names and sizes are its widget font's own.
    const QFontMetrics metrics(mUi.Grid->font());
    for (const int32_t col : {kDefaultCol, kOverrideCol, kResultCol}) {
        int widest = 0;
        for (int32_t row = 0; row < grid.Rows(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.TextMatrix(row, col)));
        const int32_t needed = static_cast<int32_t>(std::lround(Twips::FromPixels(widest))) + kValueMargin;
        if (grid.ColWidth(col) < needed)
            grid.SetColWidth(col, needed);
    }
}

// Widens the name column up to its longest entry or the free room, whichever is less. With names
// needing 4000 and a view of 6000 less 2600 for the figures, it becomes 3400. If the room is below
// the present width, nothing changes. Resize calls this again, since the room follows the view.
void Overrides::FitNameColumn()
{
    GridModel& grid = Grid();
    int widest = 0;
    for (int32_t row = 1; row < grid.Rows(); ++row)
        widest = std::max(widest, mUi.Grid->ContentWidth(row, kNameCol));
    const auto twips = [](int pixels) { return static_cast<int32_t>(std::lround(Twips::FromPixels(pixels))); };
    // One pixel over, so that no rounding of twips to pixels cuts the last letter.
    const int32_t needed = twips(widest + 1);
    // The figures stay in sight: the names take only the room the value columns leave.
    int32_t room = twips(mUi.Grid->viewport()->width());
    for (const int32_t col : {kDefaultCol, kOverrideCol, kResultCol})
        if (!grid.ColHidden(col))
            room -= grid.ColWidth(col);
    const int32_t width = std::min(needed, room);
    if (grid.ColWidth(kNameCol) < width)
        grid.SetColWidth(kNameCol, width);
}

void Overrides::ShadeReadOnlyColumns()
{
    GridModel& grid = Grid();
    // With the heading alone, the cell range below would start past the last row.
    if (grid.Rows() < 2)
        return;
    const int32_t last = grid.Rows() - 1;
    // The range covers the name, unit and default columns in one go; the override column between
    // it and the result keeps its normal background.
    grid.SetCell(GridModel::CellProperty::BackColor, 1, kNameCol, last, kDefaultCol, kReadOnlyShade);
    grid.SetCell(GridModel::CellProperty::BackColor, 1, kResultCol, last, kResultCol, kReadOnlyShade);
}
