#pragma once
// A tab strip that fills its whole area: the row of tabs along the top and,
// under it, the framed page on which the host places what the selected tab
// shows (the analysis pane puts its grid there and reads the basis from the
// selected tab's key). The tabs, their captions and keys and the selection
// are those of every tab strip (TabStripBase).

#include "controls/TabStripBase.h"

class QFrame;

class TabStrip2 : public TabStripBase {
    Q_OBJECT
public:
    explicit TabStrip2(QWidget* parent = nullptr);

    // The page under the tabs, inside its frame, in whole twips of the control.
    int32_t Clientleft() const;
    int32_t ClientTop() const;
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    QFrame* Page() const { return m_page; }

protected:
    // The row of tabs and the page together fill the control.
    void Layout() override;

private:
    QRect ClientRect() const;

    QFrame* m_page;
};
