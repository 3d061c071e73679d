/*
 * Toggles an item's check mark on a grid click and tells the host through Click. The click handler
 * turns the grid row into an item index, and ToggleItem flips the mark, repaints and raises the
 * signal.
 */
#include "controls/KvCheckedListBox.h"

#include "core/GlobalX.h"
#include "platform/GridView.h"

#include <QTimer>

KvCheckedListBox::KvCheckedListBox(QWidget* parent)
    : ListBoxEx(QStringLiteral("KvCheckedListBox"),
                Behaviour{.fillerStep = 50, .trimFillerRows = false, .hoverOnMouseMove = false, .clickOnRowChange = false,
                          .checkBoxes = true},
                parent)
{
    SetFrame(false, 0);
    connect(Grid(), &GridView::Click, this, [this] {
        Handle("Grid_Click", [this] {
            // Grid row 1 is item 0. Row 0 gives -1 and fails the test below, as do filler rows
            // past the last item.
            const int32_t row = Grid()->MouseRow() - 1;
            if (row >= 0 && row < ListCount())
                ToggleItem(row);
        });
    });
}

bool KvCheckedListBox::Selected(int32_t index) const { return CheckMarkOf(index) == CheckMark::Checked; }

void KvCheckedListBox::SetSelected(int32_t index, bool checked)
{
    SetCheckMark(index, checked ? CheckMark::Checked : CheckMark::Unchecked);
}

void KvCheckedListBox::SetText(const QString& text) { SetCurrentText(text); }

void KvCheckedListBox::DisableUI() { DisableGrid(); }

QRectF KvCheckedListBox::GridArea() const
{
    return QRectF(0, 0, GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth())),
                  GlobalX::NonNegative(static_cast<int32_t>(ScaleHeight())));
}

void KvCheckedListBox::ToggleItem(int32_t index)
{
    SetSelected(index, !Selected(index));
    Grid()->viewport()->update();
    // Raised after the mark has changed, so a handler reading Selected gets the new state.
    // SetSelected itself raises nothing here.
    Q_EMIT Click();
}
