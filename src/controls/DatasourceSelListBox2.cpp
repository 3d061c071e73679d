/*
 * Loads the data server's sources into a grid of tickable rows, sorts them and then hides those
 * that do not apply. The id kept as item data leads from a row back to its source, whatever the
 * sort did to its position. Loading has to come before filtering, since the filter decides row by
 * row and spares the ticked ones. A mouse tick takes two events, the press that notes the box and
 * the click that acts on it, and ends in SetSelected, which reports the change.
 */
#include "controls/DatasourceSelListBox2.h"

#include "controls/KVListModule.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QTimer>

namespace {
// The frame takes the colour of inactive window captions.
constexpr int32_t kInactiveCaptionColour = static_cast<int32_t>(0x80000003u);
}  // namespace

DatasourceSelListBox2::DatasourceSelListBox2(QWidget* parent)
    : ListBoxEx(QStringLiteral("DatasourceSelListBox2"),
                Behaviour{.fillerStep = 1, .trimFillerRows = true, .hoverOnMouseMove = false, .clickOnRowChange = true,
                          .checkBoxes = true},
                parent)
{
    SetFrame(true, kInactiveCaptionColour);
    GridView* grid = Grid();
    connect(grid, &GridView::MouseDown, this, [this, grid](MouseArgs& args) {
        Handle("Grid_MouseDown", [&] {
            // Item 0 stands in grid row 1, so a press in row 3 is item 2 and one in row 0 gives
            // -1.
            const int32_t index = grid->MouseRow() - 1;
            const QPoint at(Twips::ToPixels(args.X), Twips::ToPixels(args.Y));
            // Filler rows lie past ListCount and never count as a box, even where the press falls
            // at the same place in the row.
            m_pressedBox = index >= 0 && index < ListCount() && OnCheckBox(index, at) ? index : -1;
        });
    });
    connect(grid, &GridView::Click, this, [this, grid] {
        Handle("Grid_Click", [this, grid] {
            const int32_t index = grid->MouseRow() - 1;
            // The click toggles only if the press was on the box of this same item. With no box
            // pressed and a click in row 0 both sides are -1; the range check below returns before
            // that match counts.
            const bool onBox = index == m_pressedBox;
            // Forgotten before any return, so one press serves one click at most.
            m_pressedBox = -1;
            if (index < 0 || index >= ListCount())
                return;
            if (onBox)
                ToggleItem(index);
            // Raised after the toggle, so a listener already reads the new tick.
            Q_EMIT Click();
        });
    });
}

void DatasourceSelListBox2::SetDB(std::shared_ptr<DBClass> db)
{
    DebugMod::Proc trace(12111101);
    m_db = std::move(db);
    if (!m_db) {
        Clear();
        return;
    }
    FillListWithDataSources();
    RefreshFilter();
}

// A source whose file has no id is left out (and logged) rather than
// stopping the window that lists it.
void DatasourceSelListBox2::FillListWithDataSources()
{
    DebugMod::Proc trace(12111102);
    SetRowCount(0);
    DataSources& sources = Server::Instance().DataSources();
    for (int32_t i = 0; i < sources.Count(); ++i) {
        const std::shared_ptr<kvsdrv> source = sources.items(i);
        if (!KVListModule::IsListableSource(*source))
            continue;
        AddItem(source->name());
        // The id is set before the sort, while newIndex still names the row just added.
        SetItemData(newIndex(), source->ID());
    }
    SortByName();
    RefreshRows();
}

// Items first, by name as the characters compare (capitals before small
// letters), the filler rows after them.
void DatasourceSelListBox2::SortByName()
{
    GridModel& grid = Grid()->Grid();
    grid.Compare = [&grid](int32_t row1, int32_t row2, int32_t& cmp) {
        const QString a = grid.TextMatrix(row1, kItemCol);
        const QString b = grid.TextMatrix(row2, kItemCol);
        // Just one of the two is empty: it goes last, whichever side it is on. Among names, "Zinc"
        // comes before "apple".
        if (a.isEmpty() != b.isEmpty())
            cmp = a.isEmpty() ? 1 : -1;
        else
            cmp = a.compare(b, Qt::CaseSensitive);
    };
    grid.Sort(GridModel::SortOrder::Custom);
    // The comparison was meant for this sort alone and does not stay behind in the grid.
    grid.Compare = nullptr;
}

bool DatasourceSelListBox2::Selected(int32_t index) const { return CheckMarkOf(index) == CheckMark::Checked; }

void DatasourceSelListBox2::SetSelected(int32_t index, bool checked)
{
    // Read before the mark is written, as only a real change raises ItemCheck; writing the same
    // tick again is silent.
    const bool was = Selected(index);
    SetCheckMark(index, checked ? CheckMark::Checked : CheckMark::Unchecked);
    Grid()->viewport()->update();
    if (was != checked)
        Handle("Grid_AfterEdit", [this] { Q_EMIT ItemCheck(); });
}

void DatasourceSelListBox2::SetText(const QString& text) { SetCurrentText(text); }

void DatasourceSelListBox2::SetIsBorder(bool border)
{
    m_border = border;
    SetFrame(border, kInactiveCaptionColour);
    // GridArea depends on the border, so the grid is laid out again at once.
    ArrangeGrid();
}

void DatasourceSelListBox2::SetCountry(int32_t country)
{
    m_country = country;
    RefreshFilter();
}

void DatasourceSelListBox2::DisableUI() { DisableGrid(); }

void DatasourceSelListBox2::RefreshFilter()
{
    // A country set before any database is only kept; SetDB applies it later.
    if (m_db)
        UpdateList(m_db.get(), m_country);
}

void DatasourceSelListBox2::UpdateList(const DBClass* db, int32_t country)
{
    DebugMod::Proc trace(12111103);
    for (int32_t i = 0; i < ListCount(); ++i) {
        const bool hidden = IsDataSourceHidden(i, db, country);
        const bool checked = Selected(i);
        SetRowHiddenAt(i, hidden && !checked);
        // Writing the colour on every run also takes the blue off a row that applies again, for
        // instance after a change of country.
        SetItemForeColor(i, hidden && checked ? kHiddenButTickedColour : GridModel::kNoColour);
    }
    RefreshRows();
}

bool DatasourceSelListBox2::IsDataSourceHidden(int32_t index, const DBClass* db, int32_t country) const
{
    const std::shared_ptr<kvsdrv> source = Server::Instance().DataSources().Item(ItemData(index));
    return source && KVListModule::IsDataSourceHidden(*source, db, country);
}

bool DatasourceSelListBox2::IsItemHidden(int32_t index) const { return Grid()->Grid().RowHidden(GridRow(index)); }

// With the frame the grid is set in two pixels each way; without it, only
// from the top and bottom.
QRectF DatasourceSelListBox2::GridArea() const
{
    const double insetX = m_border ? 2 * Twips::PerPixel() : 0.0;
    const double insetY = 2 * Twips::PerPixel();
    // The inset comes off both sides: at 15 twips to the pixel, a framed width of 3000 starts at
    // 30 and leaves 2940.
    return QRectF(insetX, insetY, GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth() - 2 * insetX)),
                  GlobalX::NonNegative(static_cast<int32_t>(ScaleHeight() - 2 * insetY)));
}

void DatasourceSelListBox2::ToggleItem(int32_t index)
{
    // A source whose foods cannot be read is not chosen: its driver has
    // told the user why.
    if (!Selected(index)) {
        // Asked only when ticking, so a tick can always be cleared. SetSelected does not ask, so a
        // host can still tick such a source from code.
        const std::shared_ptr<kvsdrv> source = Server::Instance().DataSources().Item(ItemData(index));
        if (source && !source->FoodsReadable())
            return;
    }
    SetSelected(index, !Selected(index));
}
