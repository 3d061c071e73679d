#pragma once
// The descriptions of one interview keyword of a food description database
// as a grid: one description per row in name order, its terms one per column
// from column 7 (the keyword first), its question (the document's
// Description) in column 6, and hidden columns 1 to 5 keeping the row's
// document: its id, its name as loaded, MapTo, SourceID and SourceID2. Each
// row's row data is the id of its stored document. 100 spare rows follow
// for new descriptions. The information box below describes the current
// row: its name, its name as loaded, the food it is based on and its
// original food.
//
// Descriptions of the deleted-items and templates folders and of the "_"
// folders (archived and superseded documents) are never shown.
//
// Edits stay in the grid until a save writes them, in one transaction: new
// rows become documents, renamed rows rename their documents (a published
// one is archived and replaced by a copy), rows struck through move their
// documents out of sight, changed questions are stored; each change is
// logged in the table FDDEditChanges and, for added, deleted and renamed
// descriptions, in the keyword's and the database's text logs in
// "ChangeLogs" beside the database. A save that fails rolls back, keeps the
// edits and says what failed.
//
// Every change takes a whole-grid snapshot into a folder of the grid's own,
// removed with the grid; Undo and Redo step through them. After each, the
// terms are coloured by their place in the tree of descriptions.

#include "platform/UserControl.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>

class ClockTimer;
class DBClass;
class GridView;
class QMenu;
class QPlainTextEdit;
class ReportCanvas;
struct KeyArgs;
struct MouseArgs;

class KeyWordListGrid : public UserControl {
    Q_OBJECT
public:
    static constexpr int32_t kDocIdCol = 1;
    static constexpr int32_t kLoadedNameCol = 2;
    static constexpr int32_t kMapToCol = 3;
    static constexpr int32_t kSourceIdCol = 4;
    static constexpr int32_t kSourceId2Col = 5;
    static constexpr int32_t kQuestionCol = 6;
    static constexpr int32_t kKeywordCol = 7;
    static constexpr int32_t kMinCols = 20;
    static constexpr int32_t kSpareRows = 100;
    // The snapshot slots, 0 to kLastSlot, in a ring.
    static constexpr int16_t kLastSlot = 2000;
    // The term colours.
    static int32_t RepeatedColour();
    static int32_t SuspiciousColour();
    static int32_t OtherOrDKColour();
    static int32_t DeletedColour();
    // The texts the menu types into a cell.
    static const QString kPreparationPreset;
    static const QString kSourcePreset;

    explicit KeyWordListGrid(QWidget* parent = nullptr);
    ~KeyWordListGrid() override;

    std::shared_ptr<DBClass> DB() const { return m_db; }
    // Keeps the database and loads the keyword again; with unsaved changes
    // it asks first as SetBaseKeyWord does, false when the user cancelled.
    bool SetDB(std::shared_ptr<DBClass> db);
    QString BaseKeyWord() const { return m_keyword; }
    // Loads the keyword's descriptions. With unsaved changes it asks
    // "Save changes?": Cancel, or a save that was not made, keeps the grid
    // and its keyword (false).
    bool SetBaseKeyWord(const QString& keyword);
    // Asks about unsaved changes: true when the grid may be left.
    bool MayLeave();
    // Whether the grid changed since it was loaded or saved.
    bool IsChanged() const { return m_changed; }
    // Whether the header row and column stay in place: once a description
    // is listed.
    bool IsHeaderFixed() const { return m_headerFixed; }

    // Reads the keyword's descriptions into the grid.
    void LoadKeywordGrid();

    // ---- Cells and rows ----
    QString GetCellText(int32_t row, int32_t col) const;
    void SetCellText(int32_t row, int32_t col, const QString& text);
    // The stored document of the row; -1 for none.
    int32_t RowDocId(int32_t row) const;
    void SetRowDocId(int32_t row, int32_t id);
    // The row's name: column 7 and each further term that is not empty.
    QString RowDocName(int32_t row) const;
    // The name with the terms it shares with the row above as blanks, for
    // the change logs.
    QString RowDisplayName(int32_t row) const;
    QString DisplayTerm(int32_t row, int32_t col) const;
    QString RowQuestion(int32_t row) const;
    // The document the row was loaded or copied from; -1 for a typed row.
    int32_t RowSourceDocId(int32_t row) const;
    // Moves the texts right of the cell one column left (term columns only).
    void DeleteCell(int32_t row, int32_t col);
    // Moves the texts from the cell on one column right (from column 8 on).
    void InsertCell(int32_t row, int32_t col);

    // The description of the current row, as the information box shows it.
    QString RowInformation(int32_t row) const;

    // ---- Cell and row operations (KeyWordListGridOps.cpp) ----------------------------
    int32_t SelTopRow() const;
    int32_t SelBottomRow() const;
    int32_t SelLeftCol() const;
    int32_t SelRightCol() const;
    void InsertCells();
    void DeleteCells();
    void MoveCellsLeft();
    void MoveCellsRight();
    // Copies rows first to last: one row (last -1 or first) right below
    // itself, a range after the last row that holds text; col and text, when
    // col is not -1, go into the copies.
    void CopyRows(int32_t first, int32_t last, int32_t col, const QString& text);
    void TrimEmptyRows();
    void AddSpareRows();
    void InsertEmptyRow();
    void MarkRowDeleted(int32_t row);
    void UnmarkRowDeleted(int32_t row);
    bool IsRowDeleted(int32_t row) const;
    // Strikes the selected rows through (or clears the marks), adding as
    // many spare rows.
    void MarkSelectedRows(bool deleted);
    void ClearSelectedCells();
    void PasteIntoSelection();
    void SortRows();
    bool IsDKDescription(int32_t row) const;
    void DeleteDKDescriptions();
    // Splits a term typed as alternatives separated by backslashes into one row per
    // alternative (with "-ide"; otherwise it only warns).
    void SplitBackslashTerms();
    // Not called by any operation: the leading characters text shares with
    // other as blanks.
    static QString BlankCommonPrefix(const QString& text, const QString& other);

    // ---- Undo store and colours (KeyWordListGridUndo.cpp) ------------------------------
    QString UndoFilePath(int16_t slot) const;
    static int16_t PrevUndoSlot(int16_t slot);
    static int16_t NextUndoSlot(int16_t slot);
    int16_t UndoSlot() const { return m_slot; }
    void ClearUndoFiles();
    void SaveUndoState();
    void UndoGrid();
    void RedoGrid();
    void UndoCommand() { UndoGrid(); }
    // Not called by any command: Redo as a command of its own.
    void RedoCommand() { RedoGrid(); }
    bool IsNewBranch(int32_t row, int32_t col) const;
    void ColourTerms();
    void ScheduleColouring();
    ClockTimer* ColourTimer() const { return m_colourTimer; }

    // ---- Commands (KeyWordListGridCommands.cpp) -------------------------------------------
    QMenu* ContextMenu() const { return m_menu; }
    void DeleteCommand();
    void DeleteRowsCommand();
    void UndeleteRowsCommand();
    // Types a preset into the current cell's editor.
    void TypePreset(const QString& preset);

    // ---- Saving and the change logs (KeyWordListGridSave.cpp) -----------------------------
    // Saves the grid's changes; true when the user cancelled at the comment.
    bool SaveKeywordDescriptions();
    // A new document named newName copied from the source document, or from
    // the "Recipe" template (else "Food") when sourceDocId is -1, in the
    // folder (made when missing); its id.
    int32_t CreateDoc(const QString& newName, const QString& description, int32_t sourceDocId, const QString& folderName);
    void EnsureKeywordEditChangesTable();
    void LogKeywordEditChange(const QString& action, const QString& comment, int32_t docId, const QString& docName,
                              int32_t oldDocId, const QString& oldDocName, const QString& newQ, const QString& oldQ,
                              const QString& folderName);
    void LogNewDescription(int32_t docId, const QString& docName, int32_t oldDocId, const QString& oldDocName,
                           const QString& folderName, const QString& comment);
    void LogRenamedDescription(int32_t docId, const QString& docName, int32_t oldDocId, const QString& oldDocName,
                               const QString& folderName, const QString& comment);
    void LogDeletedDescription(int32_t docId, const QString& docName, const QString& folderName, const QString& comment);
    void LogChangedQuestion(int32_t docId, const QString& docName, const QString& oldQ, const QString& newQ,
                            const QString& comment);
    bool HasStructuralChanges() const;
    void WriteKeywordChangeLog(const QString& comment);
    // The keyword's text log and the database's master log.
    QString KeywordLogPath() const;
    QString MasterLogPath() const;

    // ---- Printing (KeyWordListGridPrint.cpp) ----------------------------------------------
    // Prints the grid's visible columns and its rows down to the last one
    // in use, after the printer dialog, titled with the keyword and the
    // time; the grid gets its spare rows and at least 20 columns back.
    void PrintGrid();
    // Removes the empty columns at the right (the header row does not
    // count), keeping one.
    void TrimEmptyColumns();
    void ResetColumnCount();
    // What the last print laid out; null before the first.
    const ReportCanvas* Printout() const { return m_printout.get(); }

    GridView* Grid() const { return m_grid; }
    QPlainTextEdit* sbox() const { return m_sbox; }

Q_SIGNALS:
    // A save has finished.
    void Saved();

protected:
    void UserControl_Resize() override;

private:
    void Grid_RowColChange();
    // Formats the term area bold and the rows' strike-through as loaded.
    void FormatTermArea();
    void BuildMenu();
    void AddMenuCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                        const std::function<void()>& command);
    void Grid_KeyDown(KeyArgs& args);
    void Grid_MouseDown(MouseArgs& args);
    void Grid_AfterEdit();
    void ReplaceTermInColumn();
    void CopyCurrentRow();
    // A snapshot keeps every cell's text, each row's document id and its
    // strike-through; false when the file cannot be read.
    void WriteSnapshot(const QString& path) const;
    bool ReadSnapshot(const QString& path);
    // Runs a command: an error is shown, naming the command.
    void Command(const char* what, const std::function<void()>& body);

    std::shared_ptr<DBClass> m_db;
    QString m_keyword;
    bool m_changed = false;
    bool m_headerFixed = false;
    // The text the current cell held before an edit; null when none.
    QString m_preEdit;
    int16_t m_slot = 0;
    // Made on the first snapshot; removed with the grid.
    mutable std::unique_ptr<QTemporaryDir> m_undoFolder;
    GridView* m_grid;
    QWidget* m_bframe;
    QPlainTextEdit* m_sbox;
    QMenu* m_menu = nullptr;
    ClockTimer* m_colourTimer;
    std::unique_ptr<ReportCanvas> m_printout;
};
