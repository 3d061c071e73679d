#pragma once
// The label window of the main window's open document. For now it is
// captioned for the document and tells the user that label editing is not
// available yet; the main window already opens, refreshes and closes it as
// it will the finished window.

#include "controls/CompanionWindow.h"

#include <QPointer>

class KalorvaneCC1;

class LabelForm : public CompanionWindow
{
    Q_OBJECT
public:
    static const QString kModule;

    // doc is the main window's document window, whose document the window
    // shows; owner is the main window.
    LabelForm(KalorvaneCC1* doc, QWidget* owner);

    // Captions the window "<document name> label" (changed only when it
    // differs other than in case) for the document window's current document.
    void Refresh2();

private:
    QPointer<KalorvaneCC1> mDoc;
};
