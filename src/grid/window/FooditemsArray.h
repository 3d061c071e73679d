#pragma once
// The food-items grid of one document: the pane where its foods, ingredients
// and additions are typed, one row each, with their days, meals, times,
// quantities, frequencies and notes, and the serves-and-yield band under
// them. It binds by name to its document host (DocumentControl), which loads
// and stores it like every bound pane. The window is the view: it keeps the
// grid widget, the cursor and selection, the in-cell editors and lists, the
// interview's prompt bar, the timers and the menus, and hands every rule to
// the classes beside it:
//   OpenDocument          the rows, serves, yield and overrides it shows
//   FoodItemsModel        the rows as grid cells (row 0 the captions) and their row rules
//   FoodItemsCommit       what typing into each column stores
//   CellEditController    the in-cell editor's life (FoodItemsCellEditors holds the boxes)
//   FoodItemsClipboard    the rows' clipboard text, copied and pasted
//   FoodItemsTotals       the sum of the rows (DocCalc finishes the analysis)
//   FoodItemsResolver     each row's composition from its food
//   FoodItemsMoveOn       the cell after an entry; FoodItemsColumnFit the column widths
//   FoodItemsMenuState    what the Edit menu offers
//   InterviewRows, RecallPromptEngine, InterviewNotes, InterviewNextCell,
//   QuantityCellDecider   the recall interview's state, prompts, notes and moves
// Its members are defined by topic over seven files, one for each ==== part
// below: FooditemsArray.cpp (the control, its layout, columns and settings),
// FooditemsArrayDocument.cpp (the rows and their document),
// FooditemsArrayEntry.cpp (a cell's edit), FooditemsArrayEvents.cpp (the
// grid's events), FooditemsArrayCommands.cpp (the menus and their commands),
// FooditemsArrayCalculation.cpp (the recalculation) and
// FooditemsArrayInterview.cpp (the interview and the review).

#include "controls/BoundPane.h"
#include "controls/CellEditController.h"
#include "grid/editing/FoodItemsCellEditors.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "grid/window/FoodItemsColumnFit.h"
#include "grid/rows/FoodItemsCommit.h"
#include "docmodel/OpenDocument.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/editing/FoodItemsMoveOn.h"
#include "grid/rows/FoodItemsOutline.h"
#include "grid/calculation/FoodItemsRecalcPass.h"
#include "grid/calculation/FoodItemsResolver.h"
#include "grid/recall/FoodItemsReviewWarnings.h"
#include "grid/calculation/FoodItemsRowErrors.h"
#include "grid/rows/FoodItemsRowKinds.h"
#include "grid/recall/InterviewAccept.h"
#include "grid/recall/InterviewActions.h"
#include "grid/recall/InterviewNextCell.h"
#include "grid/rows/InterviewRows.h"
#include "grid/rows/QuantityEntry.h"
#include "grid/window/ServesYieldBand.h"
#include "grid/window/Summaries2Sources.h"
#include "nutrition/Composition.h"
#include "nutrition/RetentionFactorProfile.h"
#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QDate>
#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AnalysisBasisValues;
class AppEvents;
class DBCC;
class DocumentClass;
class DocumentDatabaseControl;
class DocumentControl;
class DocumentWindowHost;
class FoodItemsListEntry;
class FoodItemsQuantitySearch;
class FoodItemsRecalcPass;
class FoodSelectionList;
class GridModel;
class GridUndoRedo;
class GridView;
class InterviewPrompt;
class MeasuresListBox;
class NutList;
class QAction;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class QuantityCellDecider;
struct RecallPrompt;
class RecallPromptBar;
class RetentionFactorsDlg;
class SpeechInput;
class TextWidthCtl;

class FooditemsArray : public UserControl, public BoundPane, public AnalysesSource
{
    Q_OBJECT
public:
    static const QString kModule;

    // ==== The control (FooditemsArray.cpp) ===========================================================
    static constexpr int32_t kInitialRows = 250;
    // The colour of the interview's corner mark on a cell that wants its answer.
    static constexpr int32_t kMarkColour = 0x000096;        // RGB(150, 0, 0)

    explicit FooditemsArray(QWidget* parent = nullptr);
    ~FooditemsArray() override;

    // ---- Contained controls ---------------------------------------------------
    GridView* FoodItemsGrid() const { return mGrid; }
    GridModel& Grid() const;
    // The rows the grid shows and the interview's state in them.
    FoodItemsModel& Items() const { return *mItems; }
    InterviewRows& Interview() const { return *mInterview; }
    QLineEdit* FIGridEditCtrl() const { return mEditCtrl; }
    // Null when no food list is registered in this program.
    FoodSelectionList* FIEditLB() const { return mFoodList; }
    MeasuresListBox* FIMeasuresLB() const { return mMeasuresList; }
    QCalendarWidget* Calendar() const { return mCalendar; }
    // What a pick in the lists or the calendar puts into the box.
    FoodItemsListEntry& ListEntry() const { return *mListEntry; }
    QWidget* Pane() const { return mPane; }
    ServesYieldBand* Band() const { return mBand; }
    QLineEdit* Serves() const { return mBand->ServesBox(); }
    QPushButton* ServesButton() const { return mBand->ServesButton(); }
    QLineEdit* ServesPerPackBox() const { return mBand->ServesPerPackBox(); }
    QLabel* ServesPerPackLabel() const { return mBand->ServesPerPackLabel(); }
    QLineEdit* Yield() const { return mBand->YieldBox(); }
    QPushButton* YieldButton() const { return mBand->YieldButton(); }
    QLineEdit* Info() const { return mInfo; }
    // Null when no interview prompt is registered in this program.
    InterviewPrompt* Prompt() const { return mPrompt; }
    QTimer* RecalcTimer() const { return mRecalcTimer; }
    QTimer* NutrientTimer() const { return mNutrientTimer; }
    QTimer* UpdatePromptTimer() const { return mUpdatePromptTimer; }
    QMenu* EditMenu() const { return mEditMenu; }
    QMenu* FoodItemsHeaderMenu() const { return mHeaderMenu; }
    // A menu item by its name ("EditCutCmd", "ShowGridLines0", "FoodItemsHeaderShowCmd3"); null when none.
    QAction* MenuItem(const QString& name) const;

    // ---- Lifecycle (the container's calls) -------------------------------------
    // The stored properties: only "DataSource".
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const QVariantMap& bag);
    void UserControl_WriteProperties(QVariantMap& bag) const;
    void UserControl_KeyDown(KeyArgs& key);

    // ---- Properties of the object -------------------------------------------------
    bool Enabled() const;
    void SetEnabled(bool enabled);
    QString DataSource() const override { return mDataSource; }
    void SetDataSource(const QString& name);
    // The bound document host; null while unbound.
    DocumentControl* DocHost() const { return mDocHost; }
    // The names of properties written since the container last asked.
    QStringList TakeChangedProperties();
    // The days counted by the last summing of the rows.
    int32_t numdays() const { return mDayCount; }
    void ArrangeControls();
    void ApplyGridLook();
    void DisableUI() override;

    // ---- Row accessors and quick codes -----------------------------------------
    int32_t ColWidth(int32_t col) const;
    void SetColWidth(int32_t col, int32_t width);
    bool ColHidden(int32_t col) const;
    QString ColHeader(int32_t col) const;
    void SetColHeader(int32_t col, const QString& text);
    static QString DefaultColumnCaption(int32_t col) { return FoodItemsModel::DefaultCaption(col); }
    bool IsColumnShown(int32_t col) const;
    RetentionFactorProfileRef RetentionFactor(int32_t row) const;

    // ---- Layout helpers -----------------------------------------------------------------------
    int32_t LastColLeft() const;
    bool LastColHidden() const;
    int32_t LastColWidth() const;
    void FindFood(const QString& key);
    void SetGridEditable(bool on);
    bool IsGridEditable() const;
    void SetCalendarDate(const QDate& date);
    void SaveColumnWidths();
    void RestoreColumnWidths();
    // Each shown column at least as wide as its caption, the Food and
    // Quantity columns as a few words (FoodItemsColumnLayout::OpeningWidthFloor).
    void WidenColumnsToCaptions();
    void FocusGrid();
    void SetInfoText(const QString& text, bool warning);

    // ---- Columns on screen --------------------------------------------------------------------
    int32_t nutrient() const { return mSelectedNutrient; }
    void Setnutrient(int32_t id);
    void InitGridColumns();
    QVariant GetColumnWidthsValue() const;
    void ApplyColumnWidths(const QVariant& value);
    void ApplyColumnNames(const QVariant& value);
    void ShowColumn(int32_t col, bool show, int32_t width);
    void FitColumns(int32_t col);
    int32_t FixedColumnsWidth() const;
    // The column's width as the user or the document gave it, before the
    // fitting widened the text columns to their texts: what the document keeps.
    int32_t GivenColWidth(int32_t col) const;
    int32_t NutrientColumnWidth() const;

    // ---- Settings -------------------------------------------------------------------------------
    int32_t Style() const override { return mStyle; }
    void SetStyle(int32_t style);
    bool IsLiquid() const override;
    bool IsModifyDesign() const;
    void SetIsModifyDesign(bool value);
    void CancelSelection();
    bool IsSelectedAnalysis() const override { return mIsSelectedAnalysis; }
    // The rows the analysis sums as the grid's selection stands: the whole
    // rows selected (a day chosen with Select Day), else every row.
    FoodItemsTotals::Rows RowsSummed() const;
    std::shared_ptr<NutList> NutLabelDefs() const override;
    void SetNutLabelDefs(const NutList& list);
    void DeleteGridRow(int32_t row);
    QString RowFoodIdText(int32_t row) const;
    QString RowSourceName(int32_t row) const;
    // True while the bound host is in interview mode; False without a host.
    virtual bool InInterviewMode() const;
    void mAppEvents_MainWindowUnloaded();

    // ==== The rows and the document (FooditemsArrayDocument.cpp) =====================================
    // The host becomes the window's document and the grid shows its open
    // document's rows.
    void BindRowsToDocument(DocumentControl& host);
    // The rows into the host's document, by its open document's own Store.
    void StoreRowsInto(DocumentControl& host) const;

    // ---- Exchange with the document and the modified flags ------------------------------
    void Update(QObject* host, bool toDocument, bool endEdit) override;
    bool Dirty() override;
    bool Dirty2() const { return mDirty; }
    void SetDirty(bool dirty);
    void FillGridFromFoods(const QStringList& foods);
    void LoadServesAndYield(DocumentControl& host);
    // An interview opened again: the rows whose measure cannot be weighed marked.
    void MarkInterviewRows();

    // ---- Days and meals -----------------------------------------------------------
    void Setdayname(int32_t row, const QString& text);
    void SetMealName(int32_t row, const QString& text);
    // The grid's outline over the rows; a heading's empty rows are inserted as Insert inserts.
    FoodItemsOutline Outline();
    void UpdateTree(int32_t first, int32_t last);
    void SortRowsIntoTimeOrder();
    void RemoveEmptyRows();
    void ShadeNutrientColumn(int32_t row);
    void HideCalendar();
    void InsertSpokenPhrase(const QString& phrase);

    // ---- Serves and yield ---------------------------------------------------------------------
    bool IsServes() override;
    float NumServes();
    float ServeWeight();
    float ServeVolume();
    float ServesPerPack() const;
    bool IsNumberOfServes() const { return Figures().Serves().isNumberOfServes; }
    float YieldWeight();
    float YieldPercent();
    bool IsYieldPercent() const { return Figures().Yield().isPercent; }
    // The open document whose serves and yield the band shows; null while none is bound.
    OpenDocument* BandDocument() const;
    // The serves and yield with the recipe's weights as the last calculation left them.
    ServesYield::DocumentFigures Figures() const;
    ServesYield::Weights BandWeights() const;

    // ---- Dropped foods and imported documents ------------------------------------------------
    // Brings document docid of the food database file at path into the open
    // database, into the folder of the shown document (the folder "Documents"
    // when that is the templates folder or no folder of the database): the id
    // it has there; 0 when it did not come (the user has been told why).
    int32_t ImportDocFromDatabase(const QString& path, int32_t docid);
    // A food dragged over or dropped on the grid, at a point of the grid's
    // cells: one food of the open database, or one document of another food
    // database, which is imported first. The row dropped on takes the food;
    // a drop below the used rows fills the row after them.
    Qt::DropAction FoodItemsGrid_OLEDragOver(const QMimeData* data, Qt::DropActions offered);
    void FoodItemsGrid_OLEDragDrop(const QMimeData* data, const QPoint& at);

    // ==== A cell's edit (FooditemsArrayEntry.cpp) ====================================================
    // ---- The in-cell editor ---------------------------------------------------------------------------
    void BeginCellEdit(QString& text, bool& fromInterview);
    // False when the entry was refused: the edit stays open on its cell, as
    // typed, with the reason beside it and on the info line.
    bool EndCellEdit(bool& leaving);
    // Whether the open entry is the text its box opened with, on a row whose
    // entry would store nothing new: the edit then ends without a change.
    bool EntryUnchanged(const QString& typed) const;
    void ShowRefusal(const QString& reason);
    // The info line says why the open entry is held; nothing else replaces
    // it there before the entry ends.
    void ShowHeldReason(const QString& reason);
    // Commits an open edit as a click elsewhere does, for the commands that
    // act on the committed rows; false while an entry Enter would hold
    // stays open.
    bool EndCellEditLeaving();
    void ShowEditBox(const QString& text);
    void ShowCalendar(int32_t row);
    void PlaceListEditor(QWidget* list, int32_t minWidth, int32_t rows, int32_t& width);
    void HideEditors();
    void FIGridEditCtrl_KeyPress(int16_t& keyAscii);
    // What the editors' end of an entry (a key of the box, or leaving it) asks of the window.
    FoodItemsCellEditors::EntryHooks EntryEndHooks();
    // The cursor's move after a key of the box committed the entry.
    void MoveOnAfterEntry(CellEditController::Key key);
    void FIGridEditCtrl_Change();

    // ---- Accepting an entry and the food probes ---------------------------------------------
    // Enter in the cell editor or a double click in the food list; True while the entry is pending.
    bool AcceptEditorEntry();
    // Its steps by where the entry was made: the open food list (a food, the
    // wizard, or "Same As Above" and "Same As Below"), the open measure list
    // (a measure to complete, a quantity, an interview's answer), the
    // interview's quick list, and any other cell.
    bool AcceptFoodListEntry();
    void AcceptFoodListCommand(int32_t row, const QString& text);
    bool AcceptMeasureListEntry();
    // True when the answer is stored; without moveOn the cursor stays (the entry was left).
    bool AcceptInterviewQuantity(const QString& shown, bool moveOn = true);
    void AcceptQuickListEntry();
    // The edit commits and the grid takes the keyboard; and the cursor moves
    // on. False when the entry was refused and its edit stays open.
    bool CommitAndFocus();
    bool CommitAndAdvance();
    // Empties the cursor cell of a one-row selection and what depends on it.
    void ClearCurrentCell();
    // InterviewAccept decides them over the rows, this window's dialogs asking;
    // an answer's note goes into the row, and False keeps the editor open.
    InterviewAccept InterviewAnswers();
    bool TakeInterviewAnswer(int32_t row, const InterviewAccept::Answer& answer);

    // ---- Moving on ------------------------------------------------------------------------------
    // Where the cursor goes after an entry, and the shown columns beside a column.
    FoodItemsMoveOn MoveOn() const { return {*mItems, *mInterview}; }
    // The cursor to the cell MoveOn() gives after an entry in the cursor cell.
    void AdvanceAfterEntry();

    // ---- The in-cell lists ----------------------------------------------------------------------
    void ShowFoodList();
    void ShowMeasuresList();
    // Grows and scrolls the grid so that a list dropped under the edited cell has rows below it.
    void MakeRoomBelowEditedCell();

    // ==== The grid's events (FooditemsArrayEvents.cpp) ===============================================
    // ---- Keys, clicks and moves -----------------------------------------------------
    void FoodItemsGrid_Click();
    void FoodItemsGrid_GotFocus();
    void FoodItemsGrid_KeyDown(KeyArgs& key);
    void FoodItemsGrid_KeyPress(int16_t& keyAscii);
    void FoodItemsGrid_Scroll();
    void FoodItemsGrid_AfterUserResize(int32_t row, int32_t col);
    void FoodItemsGrid_RowColChange();
    void FoodItemsGrid_SelChange();

    // ---- Display and mouse ----------------------------------------------------------
    void FoodItemsGrid_DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                                int32_t bottom, bool& done);
    void FoodItemsGrid_DblClick();
    void FoodItemsGrid_MouseUp(MouseArgs& mouse);
    void FoodItemsGrid_KeyUp(KeyArgs& key);
    void FoodItemsGrid_BeforeMouseDown(MouseArgs& mouse, bool& cancel);
    void FoodItemsGrid_BeforeRowColChange(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol,
                                          bool& cancel);
    void FoodItemsGrid_BeforeUserResize(int32_t row, int32_t col, bool& cancel);
    void FoodItemsGrid_BeforeCollapse(int32_t row, int16_t state, bool& cancel);
    void FoodItemsGrid_BeforeSelChange(int32_t oldRowSel, int32_t oldColSel, int32_t newRowSel, int32_t newColSel,
                                       bool& cancel);
    void FoodItemsGrid_MouseMove(MouseArgs& mouse);
    void SelectWholeRows();
    // The Note cell's retention-factor mark of a row outside an interview ("RF:" and the profile's
    // name); empty when the row has none.
    QString RetentionMarkText(int32_t row) const;

    // ==== The menus and their commands (FooditemsArrayCommands.cpp) ==================================
    // ---- The menus ------------------------------------------------------------------------------
    // The cell edit box is showing.
    bool EditBoxOpen() const;
    void PrepareEditMenu();
    QString CurrentRowFoodID() const;
    // The Edit menu's commands, one per item; the items' triggers run them.
    void EditOpen_Click();
    void EditOpenInNewWindow_Click();
    void EditEditCmd_Click();
    void DeleteRowCmd_Click();
    void SetAsCompoundIngredForFoodLabel_Click();
    void RetentionFactorsCmd_Click();
    void SelectAllCmd_Click();
    void SelectDayCmd_Click();
    void SelectMealCmd_Click();
    void ShowGridLines_Click(int32_t index);
    void EditScaleCmd_Click();
    void EditFillDownCmd_Click();
    void CreateLocalCopyCmd_Click();
    void AllowFoodSelectionsFromDatasourcesCmd_Click();

    // ---- The Columns menu -------------------------------------------------------------------------
    void PrepareColumnsMenu();
    void FoodItemsHeaderRenameCmd_Click();
    void FoodItemsHeaderShowCmd_Click(int32_t index);

    // ---- Insert, delete and the edit command queries -------------------------------------------
    virtual void EditCopy();
    virtual void EditPaste();
    virtual void EditDelete();
    void EditDeleteRow();
    virtual void EditInsert();
    void Insert(int32_t row);
    bool CanCut() const;
    bool CanDelete() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanInsert() const;
    bool CanInsertRow() const;
    bool CanDeleteRow() const;
    bool CanEditSelection() const;
    void InsertRowWithUndo(int32_t row);
    void DeleteSelection();
    // Deletes every row of the selection (the cursor row alone when one is
    // selected), leaving the cursor on the row that took the first's place.
    void DeleteSelectedRows();

    // ---- Clipboard, cut, copy and paste -----------------------------------------------------------
    virtual void EditCut();
    void CopyRows(bool& ok);
    void CopyRowsWithHeader(int32_t firstRow, int32_t lastRow, bool& ok);
    void CopyTextToClipboard(const QString& text, bool& ok);
    void PasteRows(bool withUndo);
    // One line without tabs into the open editor, over its selection.
    void PasteIntoEditBox(const QString& text);
    // The key a row stores for a food taken from the list: a data source's
    // food is copied into the database where the database keeps such copies.
    QString KeyToStore(const QString& key, const QString& name);

    // ---- Undo and redo ----------------------------------------------------------------------------
    virtual void EditUndo();
    virtual void EditRedo();
    void UndoAction();
    void RedoAction();
    QString UndoCaption() const;
    QString RedoCaption() const;
    bool CanUndo() const;
    bool CanRedo() const;
    GridUndoRedo& UndoRedo();

    // ---- Quantities scaled ----------------------------------------------------------------------
    void ScaleSelectedQuantities(float factor, bool isDivide);

    // ---- The quantity finder --------------------------------------------------------------------
    void FindQtyCmd_Click();
    void FindQty(int32_t nutid, float target, int32_t& row, bool& success);
    // The searches on the rows: each try resolves its row and recalculates in the foreground.
    FoodItemsQuantitySearch QuantitySearch();
    // The best-fit percentages of a percentage recipe for the targets (nutrient id to value per
    // 100 g), rows 1 to n with n the number of lower bounds; the rows keep the last candidate.
    std::vector<float> StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                    const QHash<int32_t, float>& targets);

    // ---- The retention-factor window --------------------------------------------------------------
    void ShowRetentionFactorsDialog();
    void CloseRetentionFactorsDialog();
    // The open retention-factor window; null while none is open.
    RetentionFactorsDlg* RFDlg() const { return mRFDlg; }
    void mRFDlg_RetentionFactorChanged();
    void mRFDlg_Scroll();
    void mRFDlg_Unloaded();

    // ==== The recalculation (FooditemsArrayCalculation.cpp) ==========================================
    void Refresh2(bool recalcAll, bool immediate);
    bool IsRecalculating() const override;
    void CancelRefresh();
    void RecalcAnalysis(bool isBackground);
    // Whether the pass may run: not in an interview, not given way, a document bound.
    bool BeginRecalcPass(bool isBackground);
    void RecalcWithProgress(bool isBackground);
    void ScheduleRecalc();
    void RefreshChangedRows();
    CompositionRef CalculatedAnalysis() const;
    void SetCalculatedAnalysis(const CompositionRef& analysis);
    void BindDocumentHost(DocumentControl* host);
    void ShowRowsInfo(const QString& message);
    void RecalcTimer_Timer();

    // ---- Row food resolution --------------------------------------------------------------
    void ResolveRowFood(DBCC* db, int32_t row, bool refreshCell, bool isBackground);
    // Each row's composition from its food, over the rows and the document's food database.
    FoodItemsResolver& Resolver() const;
    QVariant GetRowNutrientCellText(int32_t row, int32_t nutrientId) const;
    void RefreshRowNutrientCell(int32_t row);
    // Whether any node below node, at any depth, carries its check mark.
    static bool AnyNodeChecked(const QTreeWidgetItem* node);

    // ---- Totals and values by basis ----------------------------------------------------------
    double NutrientValue(int32_t nutid, const QString& perunit) override;
    int32_t NutrientDerivation(int32_t nutid);
    IListRef IList() override;
    std::vector<float> Nutrients();
    CompositionRef NutrientsC();
    void RecalcTotals(bool isBackground);

    // ---- The nutrient column -------------------------------------------------------------------
    void FillNutrientColumn();
    void RefreshNutrientColumn();
    void HighlightIngredient(const QString& name);
    void NutrientTimer_Timer();

    // ==== The interview and the review (FooditemsArrayInterview.cpp) =================================
    // ---- The interview's state --------------------------------------------------------------------
    // The pass lives in the header row's cell of column 2 and each row's flags in the row's cell
    // of column 2, so both travel with the rows and are saved with the document. Outside an
    // interview nothing here writes a cell.
    // Stores the value as given (a new pass positive, a loaded one with its stored sign).
    void SetInterviewPass(int32_t pass);
    // Brings the prompt up to date 100 ms from now, in an interview.
    void StartPromptTimer();
    // The probe bits a food source stores for a food; 0 for no food or a food of no source.
    virtual int32_t FoodProbeBits(const QString& foodKey) const;
    void CreateMissingDocuments(QObject* owner, bool& cancelled);
    void ShowDietHistoryWizard();
    bool SpeechEnabled() const;
    void SetSpeechEnabled(bool value);
    void mAppevents_IsInterviewInProgress(bool& inProgress);

    // ---- The prompt bar ---------------------------------------------------------------------------
    // Shows the prompt RecallPromptEngine chooses for the cursor cell; run by the prompt timer.
    void UpdatePromptsAction();
    // In an interview, the one place that decides which columns show: those
    // the pass takes its answers in (the Quick List always, the Meal from the
    // times on, the Food and Quantity from the detail pass on), none of the
    // other entry columns, and a column the cursor is in stays until it leaves.
    void ShowInterviewColumns();
    // In an interview, the cursor on the cell where the pass takes its
    // entries, as the document shows it after opening.
    void PlaceInterviewCursor();
    // The one place that puts the rows in view when a document or an
    // interview shows them: the first row at the top, scrolled on only as
    // far as the cursor cell needs; in an interview the cursor cell takes
    // the keyboard too. The window calls it again once the pane shows,
    // since a hidden view has no size to scroll by.
    void ShowRowsAtCursor();
    void UpdatePromptTimer_Timer();

    // ---- The prompt bar's buttons -----------------------------------------------------------------
    // Runs the action of the prompt bar's button 0 or 1.
    virtual void DoInterviewAction(int32_t index);
    void Prompt_ButtonClick(int16_t& index);

    // ---- The next interview cell ------------------------------------------------------------------
    // Where the interview goes next over the rows and their flags.
    InterviewNextCell NextCell() const { return {*mItems, *mInterview}; }
    // The cursor to the cell NextCell() gives after an answer on startRow.
    void GotoNextInterviewCell(int32_t startRow);

    // ---- The verbatim dialog (InterviewNotes reads the notes) -------------------------------------
    // The note after the interviewer edited the key's item in the verbatim dialog; the note as
    // passed when cancelled, and in a post-interview processing database, where no dialog opens.
    QString AskVerbatimNote(const QString& prompt, const QString& note, const QString& key, bool responseRequired,
                            bool& cancelled);

    // ---- Row error codes, time sort, restart, row types and small operations ------------------------
    int32_t RowErrorCode(int32_t row) const;
    void SetRowErrorCode(int32_t row, int32_t code);
    // Sorts the meals into time order as one undo step, the cursor on the first meal.
    void SortFoodsIntoTimeOrder();
    // Empties the grid and starts the interview again at the quick list, as one undo step.
    void RestartInterview();
    // The row-type commands on the selection (Row to RowSel).
    bool CanSetSelectionAsFoods() const;
    bool CanSetSelectionAsIngredients() const;
    bool CanSetSelectionAsAdditions() const;
    virtual void SetSelectionAsFoods();
    virtual void SetSelectionAsIngredients();
    virtual void SetSelectionAsAdditions();
    // The selection's rows become the kind (FoodItemsRowKinds), as one undo step.
    void SetSelectionKind(FoodItemsRowKinds::Kind kind);
    // Whether the Edit menu shows; any write hides it.
    bool ShowMenuBar() const;
    void SetShowMenuBar(bool show);

    // ---- The review items -------------------------------------------------------------------------
    // The reviewer's marks over the rows and their cells' warnings.
    ReviewMarks Review() const;
    // The review items of the Edit menu for the cursor cell: shown only for a post-interview
    // processing database.
    void PreparePIPMenu();
    void PIPShowAsResolvedToggle_Click();
    void PIPFollowupToggle_Click();
    void PIPResolveCmd_Click();

    // ---- The review's warnings --------------------------------------------------------------------
    // The open database is one whose interviews are reviewed and post-processed.
    bool IsPostInterviewProcessingDatabase() const;
    // Checks every data row and marks its cells; an endRow of -1 becomes the last row.
    void UpdatePIPWarnings(int32_t startRow, int32_t& endRow);
    void UpdatePIPIngredientAndAdditionColourCoding(int32_t startRow, int32_t& endRow);
    // The review's warnings by cell, as the last check left them.
    FoodItemsReviewWarnings& CellWarnings() { return mCellWarnings; }
    virtual void GotoNextWarning();
    // The probe names of the row's food, as "Added_fat, How_made, Anything_Added".
    QString ProbeListText(int32_t row) const;
    // The cursor cell's warnings and the food's questions for the information box; empty when
    // neither; warning True for the bold dark red of warnings.
    QString CellWarningsInfo(int32_t row, int32_t col, bool& warning) const;

Q_SIGNALS:
    void AnalysisChanged();
    void AnalysisChangedA();
    void BeforeRecalc(bool& cancel);
    void RequestOpenDocument(QString& docid, bool& newWindow);
    void GridChanged();
    void RequestSaveAndClose();
    void StatusMsgChanged(QString& text);
    void SelectedNutrientChanged(int32_t& nutrientId);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Contained controls.
    GridView* mGrid = nullptr;
    std::unique_ptr<FoodItemsModel> mItems;
    std::unique_ptr<InterviewRows> mInterview;
    QLineEdit* mEditCtrl = nullptr;
    // The box, the lists and the calendar over the current cell, and the
    // box's life: opening, keys, commit, moving on, leaving.
    std::unique_ptr<FoodItemsCellEditors> mEditors;
    FoodSelectionList* mFoodList = nullptr;
    MeasuresListBox* mMeasuresList = nullptr;
    QCalendarWidget* mCalendar = nullptr;
    FoodItemsListEntry* mListEntry = nullptr;
    QWidget* mPane = nullptr;
    ServesYieldBand* mBand = nullptr;
    QLineEdit* mInfo = nullptr;
    InterviewPrompt* mPrompt = nullptr;
    QTimer* mRecalcTimer = nullptr;
    QTimer* mNutrientTimer = nullptr;
    QTimer* mUpdatePromptTimer = nullptr;
    std::unique_ptr<TextWidthCtl> mTextWidthCtl;
    // The text columns the fitting widened to their texts: for each, the
    // width it was given (by the user or the document) and the width it was left.
    FoodItemsColumnFit::FittedWidths mFittedTextWidths;
    // The grid as the last fitting left it.
    struct FittedState {
        uint64_t revision = 0;
        int32_t clientWidth = -1;
        bool operator==(const FittedState&) const = default;
    };
    std::optional<FittedState> mLastFit;
    QMenu* mEditMenu = nullptr;
    QMenu* mHeaderMenu = nullptr;
    QHash<QString, QAction*> mMenuItems;
    AppEvents* mappevents = nullptr;
    SpeechInput* mSpeech = nullptr;
    RetentionFactorsDlg* mRFDlg = nullptr;

    // Binding and state.
    QString mDataSource;
    DocumentControl* mDocHost = nullptr;
    // Where the last drag event over the grid's cells stood.
    QPoint mDragPoint;
    // When the analysis is worked out again; made on first use, over mRecalcTimer.
    mutable std::unique_ptr<FoodItemsRecalcSchedule> mRecalcSchedule;
    FoodItemsRecalcSchedule& RecalcSchedule() const;
    float mWeightBeforeYield = 0.0f;
    bool mIsBackgroundRecalc = false;
    int32_t mStyle = 0;
    int32_t mSelectedNutrient = -1;
    std::unique_ptr<GridUndoRedo> mUndoRedo;
    bool mDirty = false;
    // While above 0 the serves and yield boxes' change handlers and the grid's row-and-column
    // and selection handling do nothing.
    int32_t mSuppressCount = 0;
    int32_t mDayCount = 0;
    // The days of the last sum under which no row names a food.
    QStringList mDaysWithoutFoods;
    bool mIsSelectedAnalysis = false;
    bool mIsModifyDesign = false;
    bool mIsDesignTime = false;

    // The in-cell edit.
    bool mEditInProgress = false;
    // Why the open entry was not taken, while it waits to be put right: the
    // info line keeps it until the entry ends.
    QString mHeldReason;
    int32_t mEditRow = 0;
    int32_t mEditCol = 0;
    // The box's text as it opened: an entry ended with it changes nothing.
    QString mEditOpenedText;
    bool mIsEndingEdit = false;
    int32_t mClickedRow = 0;
    int32_t mClickedCol = 0;
    // After the interview inserted an answer row, moving down from an accepted entry inserts
    // another (mInsertMode); mInterviewRowAdded marks the row so inserted.
    bool mInsertMode = false;
    bool mSelectionInLeadingCols = false;
    int32_t mHeaderMenuCol = 0;

    // Interview state.
    bool mInterviewRowAdded = false;
    std::shared_ptr<RecallPromptBar> mPromptBar;
    // Post-interview warnings of the cells; none until the first check runs.
    FoodItemsReviewWarnings mCellWarnings;


    QStringList mChangedProperties;

    // The composition of one food row from the food database; a test stands
    // in a food source of its own here.
    virtual void CalcRowAmount(DBCC& db, CompositionRef& c, const QString& name, const QString& key, float amount,
                               const QString& measure, const QString& freq, QString& newName, QString& newKey,
                               QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                               const RetentionFactorProfile* rf, bool isBackground);

private:
    // ---- The control (FooditemsArray.cpp) -----------------------------------------------------------
    void CreateControls();
    void CreatePane();
    void PlacePaneRow();
    void ConnectGridEvents();
    void PropertyChanged(const QString& name);
    void CheckRowRange(int32_t row, const char* lowTag, const char* highTag) const;
    QString Cell(int32_t row, int32_t col) const;
    void SetItemText(int32_t row, int32_t col, const QString& text);

    // ---- The rows and the document (FooditemsArrayDocument.cpp) -------------------------------------
    void StoreIntoDocument(DocumentControl& host, bool endEdit);
    void LoadFromDocument(DocumentControl& host);
    void ConnectServesAndYield();

    // ---- A cell's edit (FooditemsArrayEntry.cpp) ----------------------------------------------------
    void ConnectEditorEvents();
    void ConnectListEvents();
    // Sends a key to the widget that has the focus (fallback when none has), handled after this handler.
    void PostKey(int qtKey, QWidget* fallback);
    void BeginFoodEdit(QString& text);
    void BeginQuantityEdit(QString& text);
    void CloseEdit();
    // The bound document's database control; null while unbound.
    DBCC* HostDatabase() const;
    // What the commit rules ask of the window: the food chosen in the list
    // (a local copy of a data-source food where the database keeps them),
    // the measure chosen, and the window's follow-ups of a stored entry.
    FoodItemsCommit::Hooks CommitHooks();
    // What the open Food cell searches: the box's text, else the row's
    // description.
    QString FoodSearchText() const;
    // The food list's search of the box's text run to its end now, so that
    // a commit reads the foods of what was typed, at any speed of typing.
    void CompleteFoodSearch();
    // The Quantity cell's decisions over the rows and the bound database.
    QuantityCellDecider Quantities() const;
    // Enter on a quantity the decider holds: a unit that begins several
    // measures (the list stays open for the choice) or a percentage the
    // document refuses (the user is told). True while the edit stays open.
    bool HoldQuantityEntry();
    // A letter typed straight after a quantity that Enter held for its
    // measure to be chosen belongs to the next entry, never to the unit:
    // the quantity is stored as the cell keeps an unchosen one, the cursor
    // moves on as Enter moves it and the letter starts the next cell. True
    // when the key was passed on.
    bool PassHeldQuantityKey(int16_t& keyAscii);
    void FinishAcceptedEntry();

    // ---- The grid's events (FooditemsArrayEvents.cpp) -----------------------------------------------
    bool EnterOnGrid();
    // Whether Tab (or Shift+Tab) on the grid's cursor cell moves on as Enter does.
    bool TabMovesOnAsEnter(bool shift);
    // Shift+Tab on a time question of the interview's times pass (the
    // question asked on that cell): the question before it is asked again.
    // False off such a question.
    bool BackToPreviousTimeQuestion(int32_t row, int32_t col);
    void FeedRetentionFactorsWindow();
    // The rows' error words over each row's code and mark (FoodItemsRowErrors).
    FoodItemsRowErrors RowErrors() const;
    // The reason a row cannot be calculated, on the cell its error marks
    // (the food, the quantity or the frequency): the cell's tooltip.
    QString CellToolTip(int32_t row, int32_t col) const;
    void ShowCurrentRowStatus(bool singleCell);
    void RestartPromptTimerIfBound();

    // ---- The menus and their commands (FooditemsArrayCommands.cpp) ----------------------------------
    void BuildMenus();
    // The Columns menu's items to their handlers.
    void ConnectHeaderMenu();
    void ConnectMenuCommands();

    // ---- The recalculation (FooditemsArrayCalculation.cpp) ------------------------------------------
    // Row resolution: the resolver made on first use.
    mutable std::unique_ptr<FoodItemsResolver> mResolver;
    // Totals and values by basis.
    AnalysisBasisValues BasisValues();
    // The recalculation pass.
    FoodItemsRecalcPass RecalcPass();

    // ---- The interview and the review (FooditemsArrayInterview.cpp) ---------------------------------
    // Y or N on the grid while the prompt bar asks a yes-or-no question
    // (it shows a "Yes" button) presses the button of that answer, as F11
    // and F12 press the first and the second. True when a button was pressed.
    bool AnswerPromptByKey(char16_t character);
    // The bar that shows the engine's prompt beside the cursor cell.
    RecallPromptBar& PromptBar();
    void MoveInterviewCursor(int32_t row, int32_t col);
    // What the prompt bar's buttons do, acting on this window where they must.
    InterviewActions PromptActions();
};
