/*
 * Works out and draws the brackets that link derived nutrients to their components. Show walks a
 * derivation depth first and calls Mark for each nutrient once its derived components are done;
 * Mark picks a free slot and stores bit sets in the grid's cells. Draw later paints one cell from
 * the list that Marks reads back. The cells hold the brackets themselves, while the Walk passed
 * down the recursion holds the depth and the nutrients already marked.
 */
#include "panes/DerivationBrackets.h"

#include "controls/DrawFunctions.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/WER.h"
#include "platform/GridModel.h"

#include <algorithm>

namespace DerivationBrackets {

namespace {

constexpr int32_t kSlotWidth = 15;
constexpr int32_t kInset = 4;
constexpr int32_t kTick = 4;

// Each row from 1 on must carry its nutrient id as row data; the assertion names the row that has
// none.
int32_t RowKey(const GridModel& grid, int32_t row)
{
    const QVariant key = grid.RowData(row);
    WER::Assert(key.isValid(), QStringLiteral("OVR235653266-") + QString::number(row));
    return key.toInt();
}

}  // namespace

QList<int32_t> Marks(const GridModel& grid, int32_t row)
{
    // The exact type is checked as well, since canConvert also accepts types that merely convert
    // to a list. The plain 0 that Clear writes therefore reads as no marks.
    const QVariant data = grid.Cell(GridModel::CellProperty::Data, row, kMarksCol);
    return data.canConvert<QList<int32_t>>() && data.metaType() == QMetaType::fromType<QList<int32_t>>()
               ? data.value<QList<int32_t>>()
               : QList<int32_t>();
}

void Clear(GridModel& grid)
{
    // Row 0 is left out. In a grid with that row alone, the range 1 to Rows() - 1 would run
    // backwards.
    if (grid.Rows() > 1)
        grid.SetCell(GridModel::CellProperty::Data, 1, kMarksCol, grid.Rows() - 1, kMarksCol, 0);
}

void Mark(GridModel& grid, int32_t nutid, const NutrientDeps* components)
{
    if (!components)
        return;
    // The bounds start at opposite ends, so the first matching row sets both.
    int32_t first = grid.Rows() - 1;
    int32_t last = 1;
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const int32_t key = RowKey(grid, row);
        if (key == nutid || components->Exists(key)) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    // The slot above every slot in use over the span.
    int32_t slot = 0;
    // The slot only rises: if one row of the span holds {0, 8}, its slot 1 is in use and the
    // bracket goes to slot 2 or higher. Rows between the components count too, because the line
    // passes through them.
    for (int32_t row = first; row <= last; ++row) {
        const QList<int32_t> marks = Marks(grid, row);
        for (int32_t s = static_cast<int32_t>(marks.size()) - 1; s >= slot; --s) {
            if (marks.at(s) != 0) {
                slot = s + 1;
                break;
            }
        }
    }
    for (int32_t row = first; row <= last; ++row) {
        QList<int32_t> marks = Marks(grid, row);
        if (marks.size() <= slot)
            marks.resize(slot + 1, 0);
        const int32_t key = RowKey(grid, row);
        // A derived row at the top of the span gets 1 + 8 = 9, a component in the middle 2 + 4 + 8
        // = 14, and an unrelated row in between 4 + 8 = 12, just the line passing through.
        int32_t bits = 0;
        if (key == nutid) {
            bits = Derived;
        } else if (components->Exists(key)) {
            bits = Component;
            grid.SetCell(GridModel::CellProperty::FontBold, row, kBoldCol, -1, -1, true);
        }
        if (row > first)
            bits |= Up;
        if (row < last)
            bits |= Down;
        marks[slot] = bits;
        grid.SetCell(GridModel::CellProperty::Data, row, kMarksCol, -1, -1, QVariant::fromValue(marks));
    }
}

// Components are marked before their parent because Mark stacks each new bracket above the slots
// in use. A nutrient reached by two paths is bracketed once, thanks to the visited set.
void Show(GridModel& grid, Walk& walk, int32_t nutid, bool clear, const ComponentsOf& componentsOf)
{
    ++walk.depth;
    // This cap is what ends a derivation that leads back to itself, since a nutrient enters
    // visited only after its components have been walked.
    if (walk.depth > kMaxLevels) {
        --walk.depth;
        return;
    }
    const auto restore = [&walk] { --walk.depth; };
    if (clear) {
        Clear(grid);
        walk.visited = std::make_shared<QSet<int32_t>>();
    } else if (!walk.visited) {
        walk.visited = std::make_shared<QSet<int32_t>>();
    }
    if (!walk.visited->contains(nutid)) {
        const NutrientDeps* components = componentsOf(nutid);
        if (components) {
            for (int32_t i = 0; i < components->Count(); ++i) {
                const int32_t id = components->Item(i);
                if (componentsOf(id))
                    Show(grid, walk, id, false, componentsOf);
            }
        }
        Mark(grid, nutid, components);
        if (walk.visited->contains(nutid)) {
            // The depth is put back before the assertion, so the walk stays balanced whatever the
            // assertion does.
            restore();
            WER::Assert(false, QStringLiteral("OVR767364") + QString::number(nutid));
            return;
        }
        walk.visited->insert(nutid);
    }
    restore();
}

int32_t SlotColour(int32_t slot)
{
    static const int32_t kColours[8][3] = {{255, 155, 0},   {255, 0, 150},   {155, 255, 0},   {0, 255, 155},
                                           {155, 0, 255},   {0, 155, 255},   {155, 155, 255}, {155, 255, 155}};
    // The double remainder keeps the index in 0 to 7 for negative slots too: 9 gives 1 and -1
    // gives 7.
    const int32_t* c = kColours[((slot % 8) + 8) % 8];
    return GlobalX::RGB(c[0], c[1], c[2]);
}

void Draw(QPainter* painter, const QList<int32_t>& marks, int32_t left, int32_t top, int32_t bottom,
          const std::function<bool()>& isDerived)
{
    // Halves round to the even number: a height of 17 gives 8, and 19 gives 10. Upper and lower
    // strokes both meet at this point, so the line runs unbroken from row to row.
    const int32_t half = static_cast<int32_t>(Rounding::RoundHalfEven((bottom - top) / 2.0));
    const int32_t middle = top + half;
    for (int32_t slot = static_cast<int32_t>(marks.size()) - 1; slot >= 0; --slot) {
        const int32_t bits = marks.at(slot);
        if (bits == 0)
            continue;
        const int32_t colour = SlotColour(slot);
        // In pixels: slot 2 lies at left + 4 + 30.
        const int32_t x = left + kInset + kSlotWidth * slot;
        if (!(bits & Derived)) {
            if (bits & Up)
                DrawFunctions::FillBox(painter, x, top, top + half, 1, colour);
            if (bits & Component) {
                // Asked only for component rows: the tick points right when the row is itself
                // derived, otherwise left.
                if (isDerived())
                    DrawFunctions::DrawLine(painter, x, top + half, x + kTick, 1, colour, DrawFunctions::PenStyle::Solid);
                else
                    DrawFunctions::DrawLine(painter, x - kTick, top + half, x, 1, colour, DrawFunctions::PenStyle::Solid);
            }
            if (bits & Down)
                DrawFunctions::FillBox(painter, x, top + half, bottom, 1, colour);
        } else {
            DrawFunctions::DrawExpandArrow(painter, x + kTick, top, x + kTick + 6, bottom, colour);
            DrawFunctions::DrawLine(painter, x, middle, x + kTick, 1, colour, DrawFunctions::PenStyle::Solid);
            if (bits & Up)
                DrawFunctions::FillBox(painter, x, top, middle, 1, colour);
            if (bits & Down)
                DrawFunctions::FillBox(painter, x, middle, bottom, 1, colour);
        }
    }
}

}  // namespace DerivationBrackets
