#pragma once
// Tooltips for the items of a list or tree whose text the view shows cut:
// a narrow pane or a column past the view's right edge hides the end of a
// name ("Client B day [1 c"), and the pointer resting on it reads it whole.

class QAbstractItemView;
class QModelIndex;
class QString;

namespace ItemTextTips {

// Whether the view shows the item's text cut: its icon and text need more
// room than the item has between its left edge and the nearer of its own
// right edge and the view's.
bool IsCut(const QAbstractItemView& view, const QModelIndex& index);

// The item's whole text where the view cuts it, else "".
QString CutText(const QAbstractItemView& view, const QModelIndex& index);

// From now on the pointer resting on an item the view shows cut shows its
// whole text; over any other item the view's own tooltip stands.
void Install(QAbstractItemView* view);

}  // namespace ItemTextTips
