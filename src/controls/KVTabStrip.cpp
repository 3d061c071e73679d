/*
 * Keeps a tab strip exactly as tall as its tab row and reports the area below it in twips. Layout
 * sets the geometry that the Client methods then read, so they hold good only after it has run.
 */
#include "controls/KVTabStrip.h"

#include "platform/Twips.h"

#include <QTabBar>

KVTabStrip::KVTabStrip(QWidget* parent) : TabStripBase(QStringLiteral("MyTabStrip"), parent) { Layout(); }

int32_t KVTabStrip::Clientleft() const { return WholeTwips(Tabs()->x()); }
int32_t KVTabStrip::ClientTop() const { return WholeTwips(Tabs()->y() + Tabs()->height()); }
int32_t KVTabStrip::ClientWidth() const { return WholeTwips(Tabs()->width()); }
int32_t KVTabStrip::ClientHeight() const { return 0; }

void KVTabStrip::Layout()
{
    // Without tabs the row counts as 0 pixels high, so the strip collapses.
    const int rows = Tabs()->count() > 0 ? Tabs()->sizeHint().height() : 0;
    Tabs()->setGeometry(0, 0, width(), rows);
    if (height() != rows)
        SetHeight(Twips::FromPixels(rows));
}
