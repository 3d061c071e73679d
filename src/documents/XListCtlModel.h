#pragma once
// The rows of the food/ingredient tree, with no window: a root row for an
// analysis, under it a row for each composition that was summed into it
// (its item list), under each sub-recipe its own items, and so on, with one
// nutrient's value, the declaration name or nothing beside each row.
//
// Values shown are scaled to the row's share of the row above; the stored
// compositions are never changed. Once a value was overridden or taken from
// another food, the rows below it no longer explain it and read "na". The
// tree stops at level 20, whatever the input, so a deep or cyclic nesting
// cannot run away.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>

class Composition;
class DBCC;
class GridModel;

using CompositionRef = std::shared_ptr<Composition>;

class XListCtlModel
{
public:
    // Column 0 is the grid's row-selector column, kept hidden: the tree
    // has no fixed column.
    static constexpr int32_t kTreeCol = 1;
    static constexpr int32_t kValueCol = 2;
    // The deepest level shown; the root is level 0.
    static constexpr int32_t kMaxDepth = 20;
    // Display modes besides nutrient ids (0 and more, 0 the weight in grams).
    static constexpr int32_t kNamesOnly = -1;
    static constexpr int32_t kDeclarationNames = -2;
    // Twips the tree column leaves beside the value column.
    static constexpr int32_t kValueColMargin = 400;

    explicit XListCtlModel(GridModel& grid);

    // The display mode the next rows are made in.
    int32_t DisplayMode() const { return mMode; }
    void SetDisplayMode(int32_t mode) { mMode = mode; }
    // Where names, pictures and nutrient abbreviations are read; none: the
    // compositions' own labels only.
    void SetDBCC(DBCC* dbcc) { mDBCC = dbcc; }

    // The tree and value columns, the fixed header row "Food/Recipe" and
    // "NUT" alone, the
    // area outside the cells in the back colour, no border.
    void ResetLayout(int32_t backColour);
    // The header row alone, then the tree of root when there is one.
    void Build(const CompositionRef& root);
    // The node's row and, unless na or the depth stops them, its children's.
    void AddNode(const CompositionRef& c, int32_t depth, float scale, bool na);

    // The composition of a node row; none for the header or a row without.
    CompositionRef RowComposition(int32_t row) const;
    // The picture number of a node (1 food, 2 recipe, 3 other document,
    // 4 food of a data source; other numbers show none).
    int32_t PictureNumber(const Composition& c);
    // The row picture of that number; null outside 1 to 4.
    QVariant Picture(int32_t number) const;
    // The value column's text colour below the root, by depth.
    static int32_t DepthColour(int32_t depth);

private:
    QString NodeName(const Composition& c, bool isRoot);
    QString ValueText(const Composition& c, int32_t depth, float scale, bool na) const;
    QString DeclarationText(const Composition& c) const;
    void ApplyModeLayout();
    float ChildScale(const Composition& c, float scale) const;
    bool ChildrenNotApplicable(const Composition& c, bool na) const;

    GridModel& mGrid;
    DBCC* mDBCC = nullptr;
    int32_t mMode = kNamesOnly;
    std::array<QVariant, 4> mPictures;
};
