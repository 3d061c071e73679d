#pragma once
// The grid list box with a check box in front of every item: the user ticks
// or clears an item by clicking it or by pressing Space on the current item,
// and each such change raises Click (a change of the current row raises
// nothing). The host reads and writes the ticks through Selected. Filler
// rows are added fifty at a time and never dropped again; the current row
// stands out only while the list has the focus.

#include "controls/ListBoxEx.h"

class KvCheckedListBox : public ListBoxEx {
    Q_OBJECT
public:
    explicit KvCheckedListBox(QWidget* parent = nullptr);

    // The tick of an item; writing True ticks it, False clears it (a filler
    // row thereby gets a box).
    bool Selected(int32_t index) const;
    void SetSelected(int32_t index, bool checked);
    // Writes the current item's text (clearing its tick); nothing without a
    // current item.
    void SetText(const QString& text);
    // Always False; writing does nothing.
    bool Enabled() const { return false; }
    void SetEnabled(bool enabled) { (void)enabled; }
    // Always 0.
    int32_t SelCount() const { return 0; }
    // Disables the grid and the hover timer.
    void DisableUI() override;

protected:
    QRectF GridArea() const override;
    void ToggleItem(int32_t index) override;
};
