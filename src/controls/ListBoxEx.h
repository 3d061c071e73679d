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

#include "platform/UserControl.h"

class GridView;
class QTimer;

class ListBoxEx : public UserControl {
    Q_OBJECT
public:
    // The module name of the control's error reports.
    static const QString kModule;

    explicit ListBoxEx(QWidget* parent = nullptr);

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

    GridView* Grid() const { return m_grid; }
    QTimer* MouseTimer() const { return m_mouseTimer; }
    // 0 none, 2 vertical.
    int32_t ScrollBars() const { return m_scrollBars; }
    // The rows the grid holds, items and filler rows.
    int32_t RowCount() const;
    // The colour of the item under the pointer.
    int32_t HoverColour() const { return m_hoverColour; }

Q_SIGNALS:
    void Click();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetRowCount(int32_t rows);
    // Whether any of the row shows in the grid's view.
    bool RowShows(int32_t row) const;
    void RefreshRows();
    void SetScrollBars(int32_t scrollBars);
    // Every row on the grid's background, the given one (-1: none) on the hover colour.
    void Highlight(int32_t row);
    void CheckIndex(int32_t index) const;

    GridView* m_grid;
    QTimer* m_mouseTimer;
    int32_t m_hoverColour;
    int32_t m_borderColour;
    int32_t m_rowHeight = 0;
    int32_t m_newIndex = -1;
    int32_t m_scrollBars = 0;
};
