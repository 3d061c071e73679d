#pragma once
// A row of tabs above a set of panes. The control is exactly as tall as its
// row of tabs, so its host places the panes directly under it and shows the
// pane of the tab that Click names. The tabs, their captions and keys and
// the selection are those of every tab strip (TabStripBase).

#include "controls/TabStripBase.h"

class KVTabStrip : public TabStripBase {
    Q_OBJECT
public:
    explicit KVTabStrip(QWidget* parent = nullptr);

    // The area under the tabs, in whole twips: its top is the height of the
    // tab rows; the strip has no body of its own, so its height is 0.
    int32_t Clientleft() const;
    int32_t ClientTop() const;
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

protected:
    // The control takes the height of the tab rows.
    void Layout() override;
};
