#pragma once
// The graph window of the main window's open document. For now it names the
// document and tells the user that its graphs are not available yet; the
// main window already opens, refreshes and closes it as it will the
// finished window.

#include "controls/CompanionWindow.h"

#include <QPointer>

class KalorvaneCC1;

class GraphForm : public CompanionWindow
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;

    // doc is the main window's document window, whose document the window
    // shows; owner is the main window.
    GraphForm(KalorvaneCC1* doc, QWidget* owner);

    // Shows the document window's current document again.
    void Refresh2();

private:
    QPointer<KalorvaneCC1> mDoc;
};
