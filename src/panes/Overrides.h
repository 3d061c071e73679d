#pragma once
// The overrides pane of a document window: a recipe's calculation settings
// (the calculation method, the food the analysis may be based on, the final
// moisture) and its nutrient overrides, each with an optional note.
//
// Override values are the open document's (OpenDocument), which the pane
// shows and changes: by nutrient id as entered, per basis weight: the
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
#include "controls/CellEditController.h"
#include "panes/DerivationBrackets.h"
#include "nutrition/Composition.h"
#include "platform/UserControl.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;
class DocumentControl;
class GridModel;
class GridView;
class ListBoxEx;
class Nutrients;
class OpenDocument;
class OverridesBaseOnSetUC;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QPushButton;
class QTabBar;
class WarningsCtl;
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
    int16_t Count() const;
    // Retired: an internal error ("OV442"), -32.
    float Weight() const;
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
    // Widens the Default, Override and Result columns to their widest value,
    // so that no figure shows cut; a column never narrows here.
    void FitValueColumns();
    // Widens the name column to its widest name (its outline button and
    // indent included) as far as the grid has room beside the value
    // columns; it never narrows here.
    void FitNameColumn();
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
    // The calculation methods, the item data of the method list's entries;
    // the entry that names the chosen food carries 99 and stores method 1.
    static constexpr int16_t kMethodIngredients = 0;
    static constexpr int16_t kMethodOtherItem = 1;
    static constexpr int16_t kMethodZero = 2;
    static constexpr int16_t kMethodUnknown = 3;
    static constexpr int16_t kMethodChosenFood = 99;
    struct MethodControls {
        QWidget* AdvancedPaneTop = nullptr;
        QLabel* BaseAnalysisOnLabel = nullptr;
        QComboBox* CalcMethods = nullptr;
        QPushButton* BrowseFoodsCmd = nullptr;
        ListBoxEx* NutrientCategories = nullptr;
        // The base-on rows below the grid.
        OverridesBaseOnSetUC* AdvancedPaneBottomB = nullptr;
        // The final-moisture row.
        QWidget* AdvancedPaneBottomA = nullptr;
        // Kept hidden: nothing asks for the warnings, the tabs or the view button.
        WarningsCtl* WarningMsg = nullptr;
        QTabBar* CGroups = nullptr;
        QPushButton* ViewButton = nullptr;
        // Asks whether a food dropped with the right button is taken.
        QMenu* DragDropMenu = nullptr;
        QAction* CopyCmd = nullptr;
        QAction* CancelCmd = nullptr;
    };
    const MethodControls& methodUi() const { return mMethodUi; }
    // The pane's background colour; setting it applies the look again.
    void SetBackColor(int32_t colour);
    // Selects the entry of the method; for 1 the entry that names the food
    // (none when the key is empty). Selecting counts as the user's choice.
    void SelectCalcMethod(int16_t method, const QString& foodKey);
    // The food picker's choice; "" when cancelled or without an open database.
    QString PickFood(const QString& filterText, const QString& caption);
    // Handlers of the pane's controls.
    void calcmethods_Click();
    void BrowseFoodsCmd_Click();
    // A copy when the drag carries exactly one food; records the right button.
    Qt::DropAction calcmethods_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons, Qt::DropActions offered);
    // A dropped food becomes the base of the analysis; with the right button
    // only after "Copy" is chosen in the drop menu.
    void calcmethods_OLEDragDrop(const QMimeData* data, const QPoint& at);
    void CopyCmd_Click();
    void CancelCmd_Click();
    void NutrientCategories_Click();
    void CGroups_Click();
    void WarningMsg_Click();
    void ViewButton_Click();
    // Whether the view button hides the rows without a result.
    bool ViewFilter() const { return mViewFilter; }

    // ---- Option panes and moisture ----
    // One option of a statement nutrient: its caption, the tag that names
    // its code, the code and whether it shows.
    struct OptionEntry {
        const char* caption;
        const char* tag;
        float code;
        bool shown;
    };
    struct OptionControls {
        // One pane per statement type: allergens (Datatype 2), yes/no (3)
        // and the alternative yes/no codes (4).
        QWidget* YesNoLFTip = nullptr;
        QWidget* YesNoTip = nullptr;
        QWidget* NoYesTip = nullptr;
        QVector<QLabel*> AllergenOptions;
        QVector<QLabel*> YesNoOptions;
        QVector<QLabel*> YesNoAltOptions;
        QPushButton* SetAllergensToNoCmd = nullptr;
        QLabel* Label5 = nullptr;
        QLineEdit* MoistureTB = nullptr;
        QLabel* Label4 = nullptr;
    };
    const OptionControls& optionUi() const { return mOptionUi; }
    // A click on an option stores its code as the current row's override.
    void AllergenOptions_Click(int32_t index);
    void YesNoOptions_Click(int32_t index);
    void YesNoAltOptions_Click(int32_t index);
    void AllergenOptions_MouseMove(int32_t index);
    void YesNoOptions_MouseMove(int32_t index);
    void YesNoAltOptions_MouseMove(int32_t index);
    // The mouse over the pane's background: no option is under it.
    void UserControl_MouseMove();
    // No for every allergen row without an override.
    void SetAllergensToNoCmd_Click();
    // Discards (sets to 0) a key the moisture box refuses.
    void MoistureTB_KeyPress(int16_t& keyAscii);
    // Stores the typed moisture in the document and raises Changed.
    void MoistureTB_Change();
    // Whether an allergen row still has no override.
    bool AnyAllergenUnknown();
    // Whether the row's nutrient is a statement nutrient of the catalogue.
    bool IsStatementRow(int32_t row);
    void HideOptionPanes();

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
    // The open document of the host, which holds the overrides; null
    // without a document.
    OpenDocument* HeldBy() const;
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
    void ConnectCellEditor();
    void Grid_KeyPressEdit(int16_t& keyAscii);
    // Writes the entry into its cell and commits it; byKey: the box's key
    // ended it, and the grid takes the keyboard back.
    void StoreCellEntry(int32_t row, int32_t col, const QString& text, bool byKey);
    // After a key of the editor committed an edit: Enter to the next
    // nutrient's row below (category rows passed over), so values are typed
    // down the column; Tab to the next cell.
    void MoveOnAfterEdit(CellEditController::Key key);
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
    // The cell editor's life: opening, keys, commit, moving on.
    CellEditController* mEditor = nullptr;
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
    // The host's database control; null without one.
    DBCC* GetDatabaseControl();
    void SetGridRedraw(bool redraw);
    void ApplyLook();
    // Lays the pane out; ignored while it moves the base-on rows, whose own
    // resize comes back here.
    void Resize();
    // The method list's width for its text within the room left of "...".
    double CalcMethodsWidth(double paneWidth) const;
    // The calculation-method list and the moisture box loaded from the host.
    void LoadCalcSettings(DocumentControl* host);
    int32_t SelectedMethodData() const;
    // "Ingredients" when the list offers it, else "Unknown for all nutrients".
    int16_t DefaultCalcMethod() const;
    void SelectMethodEntry(int index);
    // The text of the chosen food's entry.
    QString ChosenFoodText(const QString& foodKey);
    // The food becomes the base of the analysis, shown and stored.
    void TakeFood(const QString& foodKey);
    void AdvancedPaneBottomB_Changed();
    void AdvancedPaneBottomB_Resized();
    // The category lists beside the grid: emptied and filled by each fill.
    void ClearCategoryLists();
    void AddCategory(const QString& caption);
    // Makes the row below the category current and scrolls the category to
    // the top; False when the grid has no such category.
    bool MoveToCategory(const QString& caption, bool expand);
    // The current cell changed; the grid is about to scroll to newTopRow.
    void PlaceViewButton();
    void Grid_ScrollCategories(int32_t newTopRow);
    void Grid_AfterUserResize();

    MethodControls mMethodUi;
    bool mShowWarning = false;
    bool mResizing = false;
    bool mRightButtonDrop = false;
    // The answer for the current drop; False from the moment the drop menu shows.
    bool mDropAccepted = false;
    bool mViewFilter = false;

    // ---- Option panes and moisture ----
    void BuildOptionControls();
    QWidget* BuildOptionPane(const char* name, double height, QVector<QLabel*>& labels, const OptionEntry* options,
                             int count);
    // Clicks and moves over the options, moves over the pane and keys of the
    // moisture box; True when the event is consumed.
    bool OptionEvent(QObject* watched, QEvent* event);
    // The allergen and yes/no options as wide as their panes allow.
    void WidenOptionLabels();
    void StoreOptionCode(float code);
    void HighlightOptions(const QVector<QLabel*>& labels, int32_t index);
    void HighlightAllergenOptions(int32_t index);
    void HighlightYesNoOptions(int32_t index);
    void HighlightAltYesNoOptions(int32_t index);
    // An allergen row whose override cell is empty.
    bool IsUnsetAllergenRow(int32_t row);
    // Shows the option pane of the statement type under the cell whose left,
    // top and bottom (twips of the pane) are given, above it when it would
    // pass the pane's bottom.
    void ShowOptionPane(int32_t datatype, int32_t left, int32_t cellTop, int32_t cellBottom);
    // The final-moisture box's text.
    QString MoistureText() const;
    void LoadMoisture(DocumentControl* host);

    OptionControls mOptionUi;
    QObject* mOptionRelay = nullptr;
};
