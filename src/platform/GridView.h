#pragma once
// The grid widget: shows a GridModel and turns the user's keys, clicks,
// drags and scrolling into the model's cursor moves and the grid's events.
//
// Row 0 is shown as the column header and column 0 as the row header, so
// both stay in place while the data scrolls. Events are delivered
// synchronously; key and mouse arguments are passed by reference, and a key
// whose code a handler sets to 0 never reaches the grid. A handler's error
// goes to the central error handler under the grid's name.

#include "platform/GridModel.h"
#include "platform/InputArgs.h"

#include <QTableView>

#include <cstdint>

class GridTableModel;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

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

    // The pixel rectangle of a cell in the grid's coordinates (headers included).
    QRect CellRect(int32_t row, int32_t col) const;
    // Whether the cell shows an outline button, and where within the cell.
    bool HasOutlineButton(int32_t row, int32_t col) const;
    QRect OutlineButton(const QRect& cell, int32_t row) const;

Q_SIGNALS:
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
    void BeforeUserResize(int32_t row, int32_t col, bool& cancel);
    void AfterUserResize(int32_t row, int32_t col);
    // left, top, right, bottom in pixels of the painter; done is the host's.
    void DrawCell(QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, bool& done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridCellPainter;

    void ApplyLayout();
    void ApplyLook();
    void ShowCursor();
    void ScrollToCell(int32_t row, int32_t col);
    bool ViewportMouse(QMouseEvent* event);
    bool HeaderMouse(QObject* header, QMouseEvent* event);
    void HeaderSectionResized(int logical, int oldSize, int newSize);
    void PaintedCell(QPainter* painter, const QRect& rect, int32_t row, int32_t col);
    int32_t LeftCol() const;
    void Handle(const char* routine, const std::function<void()>& body);

    GridModel m_grid;
    GridTableModel* m_model;
    InputRelay* m_keys;
    int32_t m_mouseRow = -1;
    int32_t m_mouseCol = -1;
    bool m_ownerDraw = false;
    // Set while the widget moves its own selection to follow the model.
    bool m_following = false;
    // A header drag in progress, and whether its resize was refused.
    bool m_userResizing = false;
    bool m_resizeRefused = false;
    bool m_resizeAnnounced = false;
    int m_resizedSection = -1;
    int m_resizeStartSize = 0;
    int32_t m_scrollTop = 1;
    int32_t m_scrollLeft = 1;
};
