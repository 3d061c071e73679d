#pragma once
// Checks a window as a person looks at it: no two visible controls side by
// side in one container cover each other by more than a pixel, no control
// lies outside its container's visible area unless the container scrolls
// it, and every label, button, check box and group box is large enough for
// its text in its own font. The controls inside Qt's own composite widgets
// (combo boxes, spin boxes, tab bars, item views, scroll bars) are Qt's to
// lay out and are not looked into; a plain frame or rule that others are
// drawn over, and an overlay the mouse passes through, cover nothing.

#include <QList>
#include <QString>

class QWidget;

namespace TestSupport {

struct LayoutFault {
    // The control, as the names of its containers from the window down.
    QString control;
    // What is wrong, with the sizes in pixels.
    QString fault;
};

// Every fault of the window's visible controls, in the order of the tree.
QList<LayoutFault> LayoutFaults(const QWidget* window);

// One line a fault: "<window title> | <control>: <fault>".
QString DescribeFaults(const QWidget* window, const QList<LayoutFault>& faults);

// The caption as it shows: "&&" is one "&", a lone "&" marks the access key
// and shows nothing.
QString ShownCaption(const QString& caption);

// The room a title bar gives its icon and buttons beside the caption
// (pixels), a palette's as a window's: a desktop showed "Kalorvane" as
// "Ka…ane" on a palette 161 pixels wide.
constexpr int kTitleBarFurniture = 120;

// The pixels the desktop's title bar needs to show the window's caption
// whole: the program's name after its title (or alone), in the bold of
// the bar, beside the bar's icon and buttons.
int CaptionNeeds(const QWidget* window);

}  // namespace TestSupport
