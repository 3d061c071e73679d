#pragma once
// A one-column list box drawn in the program's grid: the members of a
// standard list box, with a one-pixel frame in the theme's border colour,
// empty filler rows down to the bottom of the view (never current), a
// vertical scroll bar only while items run past the view, the item under
// the pointer shaded light grey and the current item on mid grey.
//
// Item i is data row i of the grid, in its one data column; the grid's
// header row and column are hidden. The items live in the grid: an item is
// a row with text or any row before the last such row, so ListCount is the
// last row with text plus one.
//
// The hover shading follows a 100 ms timer that runs from the pointer's
// first move over the grid until a tick finds the pointer off the items.
//
// The checked lists are built on this one: they keep its row store, its
// filler rows and its hover timer, and add a check box in front of each
// item (see Behaviour and the check marks below).

#include "platform/UserControl.h"

#include <functional>

class GridView;
class QPainter;
class QTimer;

class ListBoxEx : public UserControl {
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;

    explicit ListBoxEx(QWidget* parent = nullptr);

    // What an item's row carries in front of its text.
    enum class CheckMark { None, Unchecked, Checked };

    // The text of an item; reading a row that does not exist fails with the
    // grid's error. Writing past the end adds rows up to the index; it does
    // not add filler rows.
    QString List(int32_t index) const;
    void SetList(int32_t index, const QString& text);
    // The current item, -1 for none. A row at or past ListCount is never
    // made current; any other change raises Click.
    int32_t ListIndex() const;
    void SetListIndex(int32_t index);
    int32_t ItemData(int32_t index) const;
    void SetItemData(int32_t index, int32_t value);
    // Empties every item's text; item data, colours, ListIndex and newIndex stay.
    void Clear();
    // The text goes to the first row after the last item.
    void AddItem(const QString& text);
    int32_t ListCount() const;
    // The row of the last AddItem; -1 before the first.
    int32_t newIndex() const { return m_newIndex; }
    // The current item's text; "" without one.
    QString Text() const;
    // This list has no check boxes: always False.
    bool IsCheckedLBStyle() const { return false; }
    void SetIsCheckedLBStyle(bool checked) { (void)checked; }

    // One tick of the hover timer: shades the item under the pointer, or
    // clears the shading and stops the timer when the pointer is off the items.
    void MouseTimer_Timer();

    // The text an item's tooltip shows when the mouse rests on it (an
    // abbreviation's words, say), asked each time; "" shows none.
    void SetItemToolTip(std::function<QString(int32_t index)> tip);

    GridView* Grid() const { return m_grid; }
    QTimer* MouseTimer() const { return m_mouseTimer; }
    // 0 none, 2 vertical.
    int32_t ScrollBars() const { return m_scrollBars; }
    // The rows the grid holds, items and filler rows.
    int32_t RowCount() const;
    // The colour of the item under the pointer.
    int32_t HoverColour() const { return m_hoverColour; }
    // The box in front of an item (None in a list without check boxes).
    CheckMark CheckMarkOf(int32_t index) const;
    // The text colour of an item: the grid's own (GridModel::kNoColour) or its own.
    int32_t ItemForeColor(int32_t index) const;

Q_SIGNALS:
    void Click();

protected:
    // What a list built on this one does its own way.
    struct Behaviour {
        // Rows added at a time while the filler rows do not reach below the view.
        int32_t fillerStep = 1;
        // Filler rows past the first one below the view are dropped again.
        bool trimFillerRows = true;
        // A move of the pointer over the grid starts the hover timer again.
        bool hoverOnMouseMove = true;
        // A change of the current row raises Click.
        bool clickOnRowChange = true;
        // Items carry check boxes, and the current row stands out only
        // while the grid has the focus.
        bool checkBoxes = false;
    };
    ListBoxEx(const QString& module, const Behaviour& behaviour, QWidget* parent);

    // Writing a text in a list with check boxes gives the row an empty box,
    // or none for the empty text.
    void SetCheckMark(int32_t index, CheckMark mark);
    // Writes the current item's text (in a list with check boxes clearing
    // its tick); nothing without a current item.
    void SetCurrentText(const QString& text);
    // Disables the grid and stops the hover timer.
    void DisableGrid();
    // The user toggles an item's box; Space on the current item calls it in
    // a list with check boxes (with no current item Space does nothing).
    virtual void ToggleItem(int32_t index) { (void)index; }
    void SetItemForeColor(int32_t index, int32_t colour);
    // Whether the grid's view point (in its viewport's pixels) lies on the
    // check box of a row.
    bool OnCheckBox(int32_t index, QPoint at) const;
    // The grid's place in the control, in twips: set in by the frame.
    virtual QRectF GridArea() const;
    // The frame round the control: shown or not, and its colour.
    void SetFrame(bool shown, int32_t colour);
    void SetRowCount(int32_t rows);
    void RefreshRows();
    // Whether any of the row shows in the grid's view.
    bool RowShows(int32_t row) const;
    void SetRowHiddenAt(int32_t index, bool hidden);
    // Lays the grid out again.
    void ArrangeGrid();

    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Grid row and column of an item; row 0 and column 0 are the grid's hidden headers.
    static int32_t GridRow(int32_t index) { return index + 1; }
    static constexpr int32_t kItemCol = 1;

private:
    void SetScrollBars(int32_t scrollBars);
    // Every row on the grid's background, the given one (-1: none) on the hover colour.
    void Highlight(int32_t row);
    void CheckIndex(int32_t index) const;
    void DrawCheckedCell(QPainter* painter, int32_t row, const QRect& cell);
    // The selection colours of the focused grid, or its plain colours (those
    // an unselected item is drawn in).
    void ShowFocusColours(bool focused);

    Behaviour m_behaviour;
    GridView* m_grid;
    QTimer* m_mouseTimer;
    int32_t m_hoverColour;
    int32_t m_borderColour;
    int32_t m_rowHeight = 0;
    int32_t m_newIndex = -1;
    int32_t m_scrollBars = 0;
    bool m_frameShown = true;
    // The selection colours the grid shows while it has the focus.
    int32_t m_focusedBackSel = 0;
    int32_t m_focusedForeSel = 0;
};
