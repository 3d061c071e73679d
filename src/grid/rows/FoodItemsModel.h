#pragma once
// The food items of one document, with no window: the rows the food-items
// grid shows, what each row means (its kind, its day and meal), the row
// operations that keep a day or a meal a heading of its own, each row's
// calculated composition, and the Foods value through which the rows are
// saved and loaded.
//
// The rows live in a row store, the open document's (OpenDocument): row 0
// is the header (column captions, and the interview pass in column 2), data
// rows are 1 to RowCount() - 1 (store row r - 1), one field of FoodItemRow
// per column from 2 to 17. The grid's GridModel shows them: its cells of
// those columns are written only by the cells' view (FoodItemCellsView),
// which follows the store; this class reads from the grid only what is the
// grid's own (hidden columns, widths, the cells of columns 0 and 1). Every
// rule of the grid reads and writes the rows through this class; with no
// document bound it keeps the rows in a store of its own, so a test drives
// the rules on a GridModel of its own.

#include "docmodel/FoodItemRow.h"
#include "nutrition/Composition.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class DocumentClass;
class FoodItemCellsView;
class GridModel;
class OpenDocument;
class QObject;

class FoodItemsModel
{
public:
    // ---- The columns, in the grid's numbers ----------------------------------------------
    static constexpr int32_t kColumnCount = 18;
    static constexpr int32_t kStatusCol = 2;
    static constexpr int32_t kDataSourceCol = 3;
    static constexpr int32_t kFoodIdCol = 4;
    static constexpr int32_t kRetentionCol = 5;
    static constexpr int32_t kWeightCol = 6;
    static constexpr int32_t kDayCol = 7;
    static constexpr int32_t kMealCol = 8;
    static constexpr int32_t kTimeCol = 9;
    static constexpr int32_t kCompoundCol = 10;
    static constexpr int32_t kDescriptionCol = 11;
    static constexpr int32_t kFoodCol = 12;
    static constexpr int32_t kQuantityCol = 13;
    static constexpr int32_t kOldMeasureCol = 14;
    static constexpr int32_t kFreqCol = 15;
    static constexpr int32_t kNoteCol = 16;
    static constexpr int32_t kNutrientCol = 17;

    // A column's caption in a new document ("Day", "Quantity"); empty for
    // a column the user never sees named.
    static QString DefaultCaption(int32_t col);

    // A column of the grid as the grid sets it: its width in twips and
    // whether it is hidden (a hidden column keeps its width).
    struct Column {
        int32_t width = 0;
        bool hidden = false;
    };
    // The first column after col the grid shows (neither hidden nor of no
    // width); the grid's column count when none.
    static int32_t ShownColumnAfter(const GridModel& cells, int32_t col);

    // The rows in a store of its own, shown in cells.
    explicit FoodItemsModel(GridModel& cells);
    ~FoodItemsModel();
    FoodItemsModel(const FoodItemsModel&) = delete;
    FoodItemsModel& operator=(const FoodItemsModel&) = delete;

    // The cells that show the rows (the grid widget's model).
    GridModel& Cells() const { return mCells; }
    // The row store: the bound document's, or the model's own.
    OpenDocument& Store() const { return *mStore; }
    // The rows become the store's (null: the model's own); the cells show
    // them. Rows the store held are kept; every composition and changed
    // mark is forgotten. A bound store that goes hands its rows, with their
    // compositions, to the model's own.
    void Bind(OpenDocument* store);
    // The rows from first (1 or more) on in a new order: order[k] is the
    // row that becomes row first + k. Compositions and changed marks go with
    // their rows.
    void ReorderRows(int32_t first, const std::vector<int32_t>& order);

    // ---- Rows --------------------------------------------------------------------------------
    // The rows of the grid, the header row included.
    int32_t RowCount() const;
    // Grows or shrinks the grid to rows; compositions stay with their rows.
    void SetRowCount(int32_t rows);
    // The row after the last one with an entry in a column from Day to Note:
    // the rows a document stores. 1 when there is none.
    int32_t UsedRowCount() const;
    FoodItemRow Row(int32_t row) const;
    void SetRow(int32_t row, const FoodItemRow& value);
    QString Text(int32_t row, int32_t col) const;
    // The cell's text trimmed, in place: passes over every row copy no text.
    QStringView TrimmedText(int32_t row, int32_t col) const;
    void SetText(int32_t row, int32_t col, const QString& text);
    // The cell's text copied into the same column of each row below it
    // down to lastRow (none when lastRow is not below it).
    void FillDown(int32_t row, int32_t lastRow, int32_t col);
    // An empty row at row (at the end when -1); the rows below move down
    // with their compositions and the new row has none.
    void InsertRow(int32_t row);
    // count empty rows at row in one move.
    void InsertRows(int32_t row, int32_t count);
    // Removes the row with its composition.
    void RemoveRow(int32_t row);
    // The cell emptied as the Delete key empties it: a food takes its key
    // and retention profile with it (and a quantity that is only the blank
    // mark " "); a quantity deleted while the food stays leaves that mark.
    void ClearCell(int32_t row, int32_t col);

    // ---- Fields as the rules read them: trimmed ------------------------------------------------
    QString Day(int32_t row) const;
    // Empty for a row outside the grid.
    QString Meal(int32_t row) const;
    // Empty while the Description column is hidden: the document keeps no quick codes.
    QString QuickCode(int32_t row) const;
    // The quick code without the mark of an ingredient or an addition.
    QString QuickCodeText(int32_t row) const;
    QString Food(int32_t row) const;
    QString Quantity(int32_t row) const;
    // Upper case; empty while the Freq column has no width, which holds no frequency.
    QString Frequency(int32_t row) const;
    QString Note(int32_t row) const;
    // As stored.
    QString FoodKey(int32_t row) const;
    // The row's retention profile number, a whole number the stored column
    // holds (-32768 to 32767); -1 for none, or for words.
    int32_t RetentionFactorID(int32_t row) const;
    void SetRetentionFactorID(int32_t row, int32_t id);
    // The Retention cell read as a number (in the C form the hidden column
    // holds); false when it holds none.
    bool RetentionNumber(int32_t row, double& value) const;

    // The row's food is set as a compound ingredient of the label (its Compound cell).
    bool IsCompound(int32_t row) const;
    // A data row of the grid, the only kind that takes the compound mark.
    bool TakesCompoundMark(int32_t row) const;
    // The mark set or cleared: the Compound cell holds "TRUE" or "FALSE"
    // (the document stores the cell) and the Food cell shows bold while the
    // mark is set. The Edit menu's "Set as Compound Ingredient" turns it over.
    void SetCompound(int32_t row, bool compound);

    // ---- Kinds of rows, by the quick code's mark ---------------------------------------------------
    bool IsAddition(int32_t row) const;
    // False for a row outside the grid.
    bool IsIngredient(int32_t row) const;
    bool IsAdditionOrIngredient(int32_t row) const;
    // A quick code with neither mark.
    bool IsFood(int32_t row) const;
    // The row's quick code under the mark of an addition ("+ ") or an
    // ingredient ("- "): its words stay, the mark it had goes.
    void MarkAddition(int32_t row);
    void MarkIngredient(int32_t row);
    // The kinds of rows among rows a to b, given in either order; False when a or b is -1.
    bool AnyFoodRowIn(int32_t a, int32_t b) const;
    bool AnyIngredientRowIn(int32_t a, int32_t b) const;
    bool AnyAdditionRowIn(int32_t a, int32_t b) const;
    // Rows a to b, each with a quick code, may become ingredients of the
    // food above them (never of an addition), or additions to it (with no
    // ingredient after them).
    bool CanSetRowsAsIngredients(int32_t a, int32_t b) const;
    bool CanSetRowsAsAdditions(int32_t a, int32_t b) const;
    // The nearest food row above the row (the first one from row 1), or below
    // it among the used rows, with the same quick code and a food: what
    // "Same As Above" and "Same As Below" copy. -1 when none, and for an
    // ingredient or an addition.
    int32_t FindSameQuickCodeAbove(int32_t row) const;
    int32_t FindSameQuickCodeBelow(int32_t row) const;

    // ---- Emptiness -------------------------------------------------------------------------------
    // No food, quantity, frequency or quick code.
    bool HasNoItem(int32_t row) const;
    // HasNoItem and no note.
    bool HasNoItemOrNote(int32_t row) const;
    // HasNoItemOrNote, and no day or meal either.
    bool IsBlank(int32_t row) const;
    // A food name, a quantity or a quick code: typing a day, meal or time on
    // the row puts it on a new row above.
    bool HoldsEntry(int32_t row) const;

    // ---- Days and meals ----------------------------------------------------------------------------
    // The day or meal of the heading at or above the row; empty when none.
    QString EffectiveDay(int32_t row) const;
    QString EffectiveMeal(int32_t row) const;
    // The heading row of the meal at or above the row; -1 when none.
    int32_t MealStartAtOrAbove(int32_t row) const;
    // The first meal heading below the row among the used rows; -1 when none.
    int32_t NextMealStart(int32_t row) const;
    // The first used row from start on with a meal; -1 when none.
    int32_t FindNextMealRow(int32_t start) const;
    // The heading row of the meal of that name; -1 when none.
    int32_t FindMealStart(const QString& meal) const;
    int32_t FindMealEnd(const QString& meal) const;
    int32_t FindStartNextMeal(const QString& meal) const;
    int32_t FindFoodInMeal(const QString& meal, const QString& food) const;
    // Every day and meal on a heading row of its own: a repeated one goes,
    // rows open above a heading after an item and below a day before a
    // meal, so that the rows under a heading are its own.
    void NormaliseDayMealRows();
    // Removes the blank rows among the used rows; the cursor row's number
    // as it is after the removal.
    int32_t RemoveBlankRows(int32_t cursorRow);

    // ---- Compositions ----------------------------------------------------------------------------
    // Each row's calculated composition, kept with its row; null until calculated.
    CompositionRef Composition(int32_t row) const;
    CompositionRef& CompositionSlot(int32_t row);
    int32_t CompositionCount() const { return static_cast<int32_t>(mCompositions.size()); }
    // Every row's composition is calculated again.
    void ForgetCompositions();
    // A composition for every row.
    void MatchCompositionsToRows();
    // Rows whose food must be looked up again at the next refresh.
    void MarkChanged(int32_t row);
    bool IsChanged(int32_t row) const;
    void UnmarkChanged(int32_t row);
    int32_t ChangedCount() const { return static_cast<int32_t>(mChanged.size()); }
    void ClearChanged();

    // ---- Saving and loading -------------------------------------------------------------------------
    // Element 0 empty, element 1 the header row, element k row k - 1 of the
    // used rows: the cells of columns 2 to 17 joined by tabs.
    QStringList FoodsValue() const;
    // The rows of a Foods value, with spare empty rows after them; every
    // composition is forgotten.
    void Load(const QStringList& foods, int32_t spareRows);
    // A value written in the older layout: its measures join their
    // quantities, and only its own data source's keys are kept.
    void ConvertOldLayout(int32_t upper, const QString& header);

    // ---- Quantities ------------------------------------------------------------------------------
    // Some used row has a quantity, and every quantity given ends in a percent sign.
    bool IsPercentQuantitiesOnly() const;
    // The kinds of quantity the used rows give, each read trimmed (a blank
    // one is none), leaving out the row exceptRow (-1 leaves out none).
    struct QuantityKinds {
        bool percent = false;
        bool other = false;
    };
    QuantityKinds QuantityKindsBesides(int32_t exceptRow) const;

    // ---- Multiply By and Divide By -------------------------------------------------------------
    // The quantities of rows first to last multiplied: the amount scaled
    // (to kScaledAmountDigits significant digits, zeros after the point
    // dropped), the unit kept. A row without an amount, or whose amount is
    // no plain number (a fraction, a formula), stays as typed. The rows changed.
    static constexpr int16_t kScaledAmountDigits = 5;
    std::vector<int32_t> ScaleQuantities(int32_t first, int32_t last, float multiplier);
    // One quantity so scaled; empty when it stays as typed.
    static QString ScaledQuantity(const QString& quantity, float multiplier);

private:
    // The row under the meal's heading; -1 for no meal name. The meal must
    // have a heading.
    int32_t RowAfterMealHeading(const QString& meal) const;

    // The store's field of a cell of columns 2 to 17; null for another column.
    const QString* RowField(int32_t row, int32_t col) const;
    void Follow();
    // Compositions and changed marks follow rows the store inserts, removes
    // or moves itself.
    void RowsInserted(int32_t first, int32_t count);
    void RowsRemoved(int32_t first, int32_t count);
    void RowsMoved(int32_t first, int32_t count, int32_t before);
    void StoreGoing();

    GridModel& mCells;
    std::unique_ptr<DocumentClass> mOwnDocument;
    std::unique_ptr<OpenDocument> mOwnStore;
    OpenDocument* mStore = nullptr;
    // Holds the connections to the store: they go with it.
    std::unique_ptr<QObject> mFollowing;
    std::unique_ptr<FoodItemCellsView> mView;
    std::vector<CompositionRef> mCompositions;
    std::vector<bool> mChanged;
};
