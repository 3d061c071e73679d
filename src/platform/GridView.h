#pragma once
// The grid widget: shows a GridModel and turns the user's keys, clicks,
// drags and scrolling into the model's cursor moves and the grid's events.
//
// Row 0 is shown as the column header and column 0 as the row header, so
// both stay in place while the data scrolls; the widget paints them itself,
// as cells: their texts, formats, grid lines and the cursor when it stands on
// them, and they are edited like any cell. Events are delivered
// synchronously; key and mouse arguments are passed by reference, and a key
// whose code a handler sets to 0 never reaches the grid. A press or a click
// on the fixed cells raises the same mouse events, with MouseRow 0 or
// MouseCol 0. A handler's error goes to the central error handler under the
// grid's name.
//
// Order of the events: a press raises BeforeMouseDown (which may cancel it),
// then the cursor's BeforeRowColChange, BeforeSelChange, RowColChange and
// SelChange, then MouseDown, so that MouseDown sees the cell the press made
// current; the release MouseUp and Click. The second
// press of a double click raises DblClick in place of MouseDown, and its
// release MouseUp alone. A key raises KeyDown, KeyPress for a character,
// then the grid's own move, then KeyUp. Scrolling raises BeforeScroll,
// AfterScroll and Scroll.
//
// Choosing cells: a plain click or key move makes the cell the cursor (Row,
// Col) and the whole selection; Shift with a click or a move key, and a drag,
// keep the cursor as the anchor and move the selection's far corner (RowSel,
// ColSel). A press on a row's or a column's fixed cell selects it whole, with
// Shift the rows or columns from the cursor's, and a drag along the header
// the ones dragged over. A right press inside the selection keeps it.

#include "platform/GridModel.h"
#include "platform/InputArgs.h"

#include <QTableView>

#include <cstdint>
#include <functional>
#include <optional>

class GridTableModel;
class GridHeader;
class QAbstractButton;
class QHeaderView;
class QLineEdit;

class GridView : public QTableView {
    Q_OBJECT
public:
    // An editor placed over the current cell is this much narrower and lower
    // than the cell, in twips.
    static constexpr int32_t kEditorInset = 10;

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // The lines a cell's text takes when the grid wraps it at that width of
    // text in that font: at its spaces, and a word wider than a line within
    // the word, so no part of the text is cut.
    static int WrappedLineCount(const QString& text, const QFont& font, int width);
    // The lines a wrapping cell shows the text on at that width: broken at
    // its blanks, and a word wider than a line carried over with a hyphen.
    static QStringList WrappedLines(const QString& text, const QFont& font, int width);

    GridModel& Grid() { return m_grid; }
    const GridModel& Grid() const { return m_grid; }

    // The row and column under the mouse at its last event; -1 outside the cells.
    int32_t MouseRow() const { return m_mouseRow; }
    int32_t MouseCol() const { return m_mouseCol; }
    // The first and last data rows in view.
    int32_t TopRow() const;
    void SetTopRow(int32_t row);
    int32_t BottomRow() const;
    bool RowIsVisible(int32_t row) const;
    // The current cell's rectangle, in twips of the grid; reading its top
    // brings it into view.
    int32_t CellLeft() const;
    int32_t CellTop();
    int32_t CellWidth() const;
    int32_t CellHeight() const;
    // The area the cells can use, headers included, in twips.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    // Cells are handed to DrawCell after their normal paint.
    bool OwnerDraw() const { return m_ownerDraw; }
    void SetOwnerDraw(bool ownerDraw);
    // The grid's place and size in its container, in twips.
    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    // The grid's font: the cells' font unless a cell has its own.
    QString FontName() const;
    void SetFontName(const QString& name);
    double FontSize() const;
    void SetFontSize(double points);
    // Repaints the grid now.
    void Refresh();
    // Opens the editor on the cursor cell, a fixed cell as well, when the
    // grid is editable.
    void EditCell();
    bool IsEditing() const;
    // Whether the widget opens its own editors (true at first). A host that
    // lays editors of its own over the cells turns them off, so that a
    // double click or a key never opens a second editor under its own.
    bool OwnEditors() const { return m_ownEditors; }
    void SetOwnEditors(bool on) { m_ownEditors = on; }
    // An edit of the widget's own ended by Enter moves the cursor a row down,
    // in its column, as a keyer types a column of values (off at first: the
    // cursor stays on the cell).
    bool EnterMovesDown() const { return m_enterMovesDown; }
    void SetEnterMovesDown(bool on) { m_enterMovesDown = on; }
    using QTableView::edit;
    // Each column from col1 to col2 as wide as its widest content.
    void AutoSize(int32_t col1, int32_t col2);
    // The pixels a cell's content needs to show whole: its text within the
    // margins, and before it the node's button with its level's indent and
    // the cell's picture where it has them.
    int ContentWidth(int32_t row, int32_t col) const;
    // The text a cell's tooltip shows when the mouse rests on it, asked of
    // the host each time; an empty text shows none.
    void SetCellToolTip(std::function<QString(int32_t row, int32_t col)> tip);

    // The pixel rectangle of a cell in the grid's coordinates (headers included).
    QRect CellRect(int32_t row, int32_t col) const;
    // Whether the cell shows an outline button, and where within the cell.
    bool HasOutlineButton(int32_t row, int32_t col) const;
    QRect OutlineButton(const QRect& cell, int32_t row) const;

Q_SIGNALS:
    // Sent first thing in the destructor, while the children (an editor's box among
    // them) still stand and can still send their focus events.
    void Destroying();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    void BeforeMouseDown(MouseArgs& args, bool& cancel);
    void MouseDown(MouseArgs& args);
    void MouseMove(MouseArgs& args);
    void MouseUp(MouseArgs& args);
    void Click();
    void DblClick();
    void BeforeScroll(int32_t oldTopRow, int32_t oldLeftCol, int32_t newTopRow, int32_t newLeftCol, bool& cancel);
    void AfterScroll(int32_t oldTopRow, int32_t oldLeftCol, int32_t newTopRow, int32_t newLeftCol);
    void Scroll();
    void GotFocus();
    // The column (row -1) or the row (col -1) whose edge the user drags.
    void BeforeUserResize(int32_t row, int32_t col, bool& cancel);
    void AfterUserResize(int32_t row, int32_t col);
    // An editor is about to open on the cell; cancel keeps it closed.
    void BeforeEdit(int32_t row, int32_t col, bool& cancel);
    // The user's edit of the cell ended and kept its text, or the user
    // ticked or cleared the cell's check box.
    void AfterEdit(int32_t row, int32_t col);
    // left, top, right, bottom in pixels of the painter; done is the host's.
    void DrawCell(QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, bool& done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridCellPainter;
    friend class GridHeader;

    // Asks the host (BeforeEdit) whether an editor may open on the cell.
    bool EditAllowed(int32_t row, int32_t col);
    void ApplyLayout();
    void ApplyLook();
    void ShowCursor();
    // The grid's cursor and selection after the view moved its current cell.
    void FollowCurrent(const QModelIndex& cell);
    // Runs the view's own handling of a key or mouse event, extending the
    // selection or not, then shows the grid's cursor and selection.
    void UserMove(bool extending, const std::function<void()>& viewHandling);
    bool InSelection(int32_t row, int32_t col) const;
    void ScrollToCell(int32_t row, int32_t col);
    void ScrollToCursorAfterKey();
    bool Mouse(QObject* source, QMouseEvent* event);
    bool OutlineButtonPressed(QMouseEvent* event);
    // Raises the MouseDown a press on the cells left waiting, if any.
    void RaisePendingMouseDown();
    bool OnResizeHandle(const QHeaderView* header, QPoint at) const;
    bool FixedCellMouse(QMouseEvent* event, int32_t row, int32_t col);
    void HeaderResizeMouse(QHeaderView* header, QMouseEvent* event);
    // Whole rows (rows true) or whole columns from one to another, both included.
    void SelectLines(bool rows, int32_t from, int32_t to);
    void DragHeader(QPoint at);
    void PaintFixedCell(QPainter* painter, const QRect& rect, int32_t row, int32_t col);
    void DrawGridLines(QPainter* painter, const QRect& rect, int32_t style, bool right, bool bottom) const;
    QRect MergedRect(const QRect& cell, int32_t row, int32_t col, int32_t& originRow, int32_t& originCol) const;
    int SectionSize(bool column, int32_t index) const;
    QFont CellFont(int32_t row, int32_t col) const;
    bool HighlightsSelection() const;
    void OpenFixedEditor(const QString& text);
    void CloseFixedEditor(bool keep);
    bool MoveFixedCursor(int key, bool extends);
    void HeaderSectionResized(QHeaderView* header, int logical, int oldSize, int newSize);
    void PaintedCell(QPainter* painter, const QRect& rect, int32_t row, int32_t col);
    int32_t LeftCol() const;
    void Handle(const char* routine, const std::function<void()>& body);

    GridModel m_grid;
    GridTableModel* m_model;
    GridHeader* m_columnHeader;
    GridHeader* m_rowHeader;
    // The top-left fixed cell (0, 0).
    QAbstractButton* m_corner = nullptr;
    InputRelay* m_keys;
    // The editor of a fixed cell, and the cell it edits.
    QLineEdit* m_fixedEditor = nullptr;
    int32_t m_editRow = -1;
    int32_t m_editCol = -1;
    // The release after a double click raises no Click.
    bool m_afterDblClick = false;
    int32_t m_mouseRow = -1;
    int32_t m_mouseCol = -1;
    bool m_ownerDraw = false;
    bool m_ownEditors = true;
    bool m_enterMovesDown = false;
    // Set while the widget moves its own selection to follow the model.
    bool m_following = false;
    // Set while a key or mouse event extends the selection from the cursor.
    bool m_extending = false;
    // Set when the view's current cell moved during the event being handled.
    bool m_currentMoved = false;
    // A left press reached the cells: a drag selects from its cell.
    bool m_leftPressed = false;
    // A press on the cells whose MouseDown waits for the view to move the cursor.
    std::optional<MouseArgs> m_pendingMouseDown;
    // A scroll to the cursor waits for the end of a key's handling.
    bool m_cursorScrollPending = false;
    // The header a press started on, and the row or column the drag along it
    // selects from.
    QHeaderView* m_headerDrag = nullptr;
    int32_t m_headerAnchor = 1;
    // A drag of a column's or a row's edge in progress, and whether its
    // resize was refused.
    QHeaderView* m_resizing = nullptr;
    bool m_resizeRefused = false;
    bool m_resizeAnnounced = false;
    int m_resizedSection = -1;
    int m_resizeStartSize = 0;
    int32_t m_scrollTop = 1;
    int32_t m_scrollLeft = 1;
};
