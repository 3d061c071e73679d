#pragma once
// The overrides pane of a document window: a recipe's calculation settings
// (the calculation method, the food the analysis may be based on, the final
// moisture) and its nutrient overrides, each with an optional note.
//
// Override values are held by nutrient id as entered, per basis weight: the
// override of nutrient 0 (100 g when none is held). The recalculation reads
// them scaled to the weight of its totals; glycemic values and the nitrogen
// factor (70, 151, 163, 164), ratios and word codes are not scaled. Only
// values above -32 are held: writing -32 removes the override.
//
// The document value "Overrides" as written: element 0 the layout 1,
// 1 the nutrient ids, 2 the values, 3 the notes, each array from index 1
// (element 0 holds no entry), in the catalogue's display order; without a
// catalogue every held override in id order.
//
// The grid lists the catalogue's nutrients under category rows (row data
// -1; a nutrient row's row data is its id) with the value before the
// overrides (Default), the override, the value after them (Result) and the
// note. Overrides and notes are typed into an editor laid over the cell;
// statement nutrients take their word codes from letter keys and from an
// option pane laid under the cell. Moving into the Result cell of a derived
// nutrient draws brackets that join it to the rows it was derived from.
//
// Definitions: Overrides.cpp (held values, document values, analyses, test
// drivers), OverridesGrid.cpp (the grid and its fill), OverridesEditing.cpp
// (editing and the grid's events), OverridesDerivation.cpp (brackets),
// OverridesLayout.cpp (layout and calculation method), OverridesOptions.cpp
// (option panes and moisture).

#include "controls/BoundPane.h"
#include "documents/DerivationBrackets.h"
#include "nutrition/Composition.h"
#include "platform/UserControl.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class DBClass;
class DocumentControl;
class GridModel;
class GridView;
class Nutrients;
class QLineEdit;
class QPainter;
struct KeyArgs;
struct MouseArgs;

class Overrides : public UserControl, public BoundPane
{
    Q_OBJECT
public:
    explicit Overrides(QWidget* parent = nullptr);
    ~Overrides() override;

    // ---- Held values and document values ----
    // The override of the nutrient at the weight (-1: as held); 100 for
    // nutrient 0 and -32 for any other without an override.
    float NutrientValue(int32_t id, float weight) const;
    // Holds the value (the weight plays no part), or removes the override
    // for -32; a value below -32 is an internal error. Marks the pane changed.
    void SetNutrientValue(int32_t id, float weight, float value);
    QString NutrientNote(int32_t id) const;
    // Holds the note unless it is empty (which removes it); marks the pane changed.
    void SetNutrientNote(int32_t id, const QString& text);
    void UpdateRow(int32_t row) { (void)row; }
    QString DataSource() const override { return mDataSource; }
    // Keeps the name and refills the grid.
    void SetDataSource(const QString& name);
    // Refills the grid and binds the base-on rows to the host again.
    void Refresh2();
    // Dirty commits an open edit first; Dirty2 answers the flag alone.
    bool Dirty() override;
    bool Dirty2() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }
    // toDocument: commits an open edit and writes "Overrides" and
    // "Moisture"; otherwise loads them and the calculation method.
    void Update(QObject* host, bool toDocument, bool force) override;
    // Overrides held, the basis weight's included.
    int16_t Count() const { return static_cast<int16_t>(mValues.size()); }
    // Retired: an internal error ("OV442"), -32.
    float Weight() const;
    // The final-moisture text as typed.
    QVariant moisture() const;
    QString IngredientStatement(bool isLT5Percent) const
    {
        (void)isLT5Percent;
        return QString();
    }
    // The analysis before the overrides fills the Default column; the one
    // after them the Result column, and is kept for the brackets.
    void SetDefaultAnalysesA(CompositionRef composition);
    void SetDefaultAnalyses(CompositionRef composition);
    CompositionRef DefaultAnalyses() const { return mResult; }
    // Stress-test drivers: keys typed into the grid.
    void TestModify();
    void TestModifyQuick();
    // The value "Overrides" of the held overrides (writing "Moisture" on
    // the way), and loading one into them.
    QVariant BuildOverridesValue();
    void LoadOverridesValue(const QVariant& value);
    // A "CalcMethod" value that gives the document a base analysis: 0 or 1
    // as a 16- or 32-bit integer.
    static bool IsBaseAnalysisMethod(const QVariant& calcMethod);
    bool IsBaseAnalysisMethod() const;
    // Empties both stores, marks the pane changed and refreshes it.
    void ClearAllOverrides();
    void RefreshGrid() { FillOverridesGrid(); }
    // Moves the cursor to the cell and makes it bold when its number lies
    // below (or above) the limit.
    void MarkCellAgainstLimit(int32_t row, int32_t col, bool below, float limit);
    // Clears every bracket and marks the derivation of every row again.
    void MarkAllDerivations();
    void C_changed() { ShadeReadOnlyColumns(); }

    // ---- Grid ----
    static constexpr int32_t kNameCol = 1;
    static constexpr int32_t kUnitCol = 2;
    static constexpr int32_t kDefaultCol = 3;
    static constexpr int32_t kOverrideCol = 4;
    static constexpr int32_t kResultCol = 5;
    static constexpr int32_t kNoteCol = 6;
    static constexpr int32_t kColCount = 7;
    static constexpr int32_t kCategoryKey = -1;
    static constexpr int32_t kCategoryColour = 0xFF8000;  // RGB(0, 128, 255)
    static constexpr int32_t kReadOnlyShade = 0xFFF0F0;   // RGB(240, 240, 255)
    static constexpr const char* kWidthsSection = "ONGrid";
    static constexpr const char* kOutlineSection = "OverridesTreeNodesExp";

    struct Controls {
        GridView* Grid = nullptr;
        // The grid's cell editor, laid over the cell it edits.
        QLineEdit* CellEditor = nullptr;
        // A separate editor for grid cells that nothing shows.
        QLineEdit* ONEditCtrl = nullptr;
    };
    const Controls& ui() const { return mUi; }
    GridModel& Grid() const;
    // Rebuilds the grid from the catalogue and the held values.
    void FillOverridesGrid();
    void ShadeReadOnlyColumns();
    // The grid row of a nutrient; -1 when it has none.
    int32_t RowOfNutrient(int32_t id) const;
    // The row's key: its nutrient id, -1 for a category row.
    int32_t RowKey(int32_t row) const;

    // ---- Editing ----
    // Whether the cell may be edited as text.
    bool Grid_BeforeEdit(int32_t row, int32_t col);
    // Opens the cell editor on the cursor cell with the text, when allowed.
    void OpenCellEditor(const QString& text);
    bool IsEditing() const;
    // Closes the cell editor, its text written into the cell and committed
    // (cancel: the cell keeps its text and nothing is stored).
    void CloseCellEditor(bool cancel);
    // The grid's key outside the editor, with the pane's answer; false when
    // the pane swallowed it.
    void Grid_KeyDown(KeyArgs& key);
    // Shows the option pane of the current cell or hides them all.
    void PlaceOptionPane();
    // Commits an open edit of the grid's editor and of ONEditCtrl.
    void CommitEdit();
    bool GridHasFocus() const { return mGridHasFocus; }

    // ---- Derivation brackets ----
    // Marks the derivation of the nutrient (clear: every mark first).
    void ShowDerivation(int32_t nutid, bool clear);
    void ClearDerivationMarks();
    // Draws the brackets of a Result cell over the grid's drawing (pixels).
    void DrawDerivationMarks(QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                             int32_t bottom);

    // ---- Layout and calculation method ----
    // The pane's background colour; setting it applies the look again.
    void SetBackColor(int32_t colour);

    // ---- Option panes and moisture ----

Q_SIGNALS:
    // ---- Layout and calculation method ----
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Held values and document values ----
    DocumentControl* GetDocumentControl();
    std::shared_ptr<::Nutrients> GetNutrients();
    // Loads the arrays of a stored value as far as they agree.
    void LoadArrays(const QVariant& value);

    QString mDataSource;
    QPointer<DocumentControl> mHost;
    QHash<int32_t, float> mValues;
    QHash<int32_t, QString> mNotes;
    CompositionRef mResult;
    bool mDirty = false;
    bool mLoading = false;

    // ---- Grid ----
    void CreateGrid();
    void RestoreColumnWidths(const std::shared_ptr<::DBClass>& db);
    void WriteCategoryRow(int32_t row, const QString& caption);

    Controls mUi;

    // ---- Editing ----
    void ConnectGridEvents();
    void Grid_KeyPressEdit(int16_t& keyAscii);
    void Grid_KeyDownEdit(KeyArgs& key);
    void Grid_AfterEdit(int32_t row, int32_t col);
    void Grid_KeyPress(int16_t& keyAscii);
    void grid_RowColChange();
    void Grid_LeaveCell();
    void grid_GotFocus();
    void Grid_LostFocus();
    void Grid_BeforeScroll(int32_t newTopRow);
    void Grid_AfterCollapse(int32_t row, int16_t state);
    bool LetterCode(int16_t keyCode);
    void DeleteCell();
    void ONEditCtrl_KeyDown(KeyArgs& key);
    void ONEditCtrl_KeyPress(int16_t& keyAscii);
    void FocusGrid();
    // Writes a key script to the grid for the stress test.
    void SendToGrid(const QString& keys);

    bool mGridHasFocus = false;
    // The last key outside the editor came with Ctrl or Alt.
    bool mCtrlAltKey = false;
    bool mEditCancelled = false;
    int32_t mEditRow = 0;
    int32_t mEditCol = 0;
    // The cell ONEditCtrl edits; nothing sets it.
    int16_t mONEditRow = 0;
    int16_t mONEditCol = 0;

    // ---- Derivation brackets ----
    DerivationBrackets::Walk mDerivationWalk;

    // ---- Layout and calculation method ----
    void BuildLayoutControls();
    // Binds the base-on rows to the host (also when there is none).
    void InitBaseOnRows(DocumentControl* host);
    // Makes the food-items grids bound to the same host recalculate.
    void RefreshBoundFoodItems();
    std::shared_ptr<::DBClass> GetDatabaseObject();
    void SetGridRedraw(bool redraw);
    void ApplyLook();
    void Resize();
    // The calculation-method list and the moisture box loaded from the host.
    void LoadCalcSettings(DocumentControl* host);
    // The category lists beside the grid: emptied and filled by each fill.
    void ClearCategoryLists();
    void AddCategory(const QString& caption);
    // The current cell changed; the grid is about to scroll to newTopRow.
    void PlaceViewButton();
    void Grid_ScrollCategories(int32_t newTopRow);
    void Grid_AfterUserResize();

    bool mShowWarning = false;

    // ---- Option panes and moisture ----
    void BuildOptionControls();
    bool IsStatementRow(int32_t row);
    void HideOptionPanes();
    void HighlightAllergenOptions(int32_t index);
    void HighlightYesNoOptions(int32_t index);
    bool AnyAllergenUnknown();
    // Shows the option pane of the statement type under the cell whose left,
    // top and bottom (twips of the pane) are given, above it when it would
    // pass the pane's bottom.
    void ShowOptionPane(int32_t datatype, int32_t left, int32_t cellTop, int32_t cellBottom);
    // The final-moisture box's text.
    QString MoistureText() const;
};
