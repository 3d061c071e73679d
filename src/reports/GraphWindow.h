#pragma once
// What the graph windows share: the settings section of their placement
// (the last one closed decides where the next one opens), the keys that
// close them, and the placement of the two smaller ones.

#include <QSizeF>
#include <QString>

class KalorvaneCC1;
class QKeyEvent;
class QWidget;

namespace GraphWindow {

// "Graphs\Window": "Width", "Height", "Left", "Top", "CurrentTabKey" and
// "CurrentTab".
extern const QString kPlacementSection;

// F7 without Shift, Ctrl or Alt (the main window's key for its graph
// window), or Escape.
bool IsCloseKey(const QKeyEvent& event);
// Closes the window when the key is one of those (the module's
// "Form_KeyDown" reports what goes wrong); whether it was.
bool CloseOnKey(QWidget& window, const QString& module, const QKeyEvent& event);

// The primary screen's size in twips.
QSizeF ScreenTwips();

// Where the graph type window and the analyses and graphs window open:
// the stored placement, else 5760 by 4320 twips at half the screen's width
// and a tenth of its height.
void RestoreSmallWindowPlacement(QWidget* window);
// The same with a size of the window's own (twips) where none is stored.
void RestoreSmallWindowPlacement(QWidget* window, const QSizeF& openingSize);

// Whether the document's reference values give suggested dietary targets
// to anybody: a graph of them shows nothing otherwise, so no window offers
// it. A window with no document (or no reference values) offers them.
bool OffersSuggestedTargets(KalorvaneCC1* doc);

}  // namespace GraphWindow
