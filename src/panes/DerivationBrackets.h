#pragma once
// Derivation brackets of the overrides grid: the marks that join a derived
// nutrient's row with the rows of the nutrients it was derived from.
//
// A row's marks are held as the data of its Result cell: a list of bit sets
// indexed by bracket slot (1 the derived nutrient's own row, 2 a component's
// row, 4 the bracket's line goes on upward, 8 downward; 0 the bracket does
// not touch the row). A bracket takes the lowest slot above every slot in
// use over its span, so a component's bracket, marked first, lies further
// left than its parent's. Component Override cells turn bold and stay bold
// until the grid is filled again.

#include "nutrition/NutrientDeps.h"

#include <QList>
#include <QSet>

#include <cstdint>
#include <functional>
#include <memory>

class GridModel;
class QPainter;

namespace DerivationBrackets {

constexpr int32_t kMarksCol = 5;
constexpr int32_t kBoldCol = 4;
// Nested levels walked at most.
constexpr int16_t kMaxLevels = 9;

enum Bit : int32_t { Derived = 1, Component = 2, Up = 4, Down = 8 };

// The nutrients a nutrient's value was derived from; null when it was not
// derived from others.
using ComponentsOf = std::function<const NutrientDeps*(int32_t id)>;

// The state of one walk: its depth and the nutrients it has marked.
struct Walk {
    int16_t depth = 0;
    std::shared_ptr<QSet<int32_t>> visited;
};

// Marks the derivation of nutid, the derivations of its derived components
// first (clear: every mark removed and the walk begun afresh).
void Show(GridModel& grid, Walk& walk, int32_t nutid, bool clear, const ComponentsOf& componentsOf);
// Adds one bracket over the rows of nutid and its components.
void Mark(GridModel& grid, int32_t nutid, const NutrientDeps* components);
// Removes every mark; bold cells stay bold.
void Clear(GridModel& grid);
// The marks of a row; empty when it has none.
QList<int32_t> Marks(const GridModel& grid, int32_t row);
// The colour value of a slot (eight colours, in turn).
int32_t SlotColour(int32_t slot);
// Draws the marks of a Result cell (pixels); isDerived tells which side of a
// component's line its tick goes.
void Draw(QPainter* painter, const QList<int32_t>& marks, int32_t left, int32_t top, int32_t bottom,
          const std::function<bool()>& isDerived);

}  // namespace DerivationBrackets
