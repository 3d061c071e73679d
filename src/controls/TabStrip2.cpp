/*
 * Stacks the row of tabs above a framed page and reports the page's inner area in twips, read from
 * the geometry Layout last set.
 */
#include "controls/TabStrip2.h"

#include <QFrame>
#include <QTabBar>

#include <algorithm>

TabStrip2::TabStrip2(QWidget* parent) : TabStripBase(QStringLiteral("TabStrip2"), parent), m_page(new QFrame(this))
{
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setFrameShape(QFrame::StyledPanel);
    m_page->lower();
    Layout();
}

QRect TabStrip2::ClientRect() const { return m_page->contentsRect().translated(m_page->pos()); }

int32_t TabStrip2::Clientleft() const { return WholeTwips(ClientRect().left()); }
int32_t TabStrip2::ClientTop() const { return WholeTwips(ClientRect().top()); }
int32_t TabStrip2::ClientWidth() const { return WholeTwips(ClientRect().width()); }
int32_t TabStrip2::ClientHeight() const { return WholeTwips(ClientRect().height()); }

void TabStrip2::Layout()
{
    // The row takes no more than the control has, so 20 pixels with a 30 pixel hint leave the page
    // 0 high, not negative.
    const int rows = std::min(height(), Tabs()->sizeHint().height());
    Tabs()->setGeometry(0, 0, width(), rows);
    m_page->setGeometry(0, rows, width(), height() - rows);
}
