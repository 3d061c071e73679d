#pragma once
// The label window of the main window's open document: captioned for the
// document, it offers "Label Options" (the label settings of the document's
// database) and shows the document's label sheet in the report view, from
// which the user prints, copies and saves it. Label editing is not
// available yet, and the window says so; the main window opens, refreshes
// and closes it as it will the finished window.

#include "controls/CompanionWindow.h"

#include <QPointer>

class KalorvaneCC1;
class KVReportsCtl;
class QPushButton;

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

    // Opens "Label Options" modally for the document window's database and
    // refreshes the window afterwards; nothing while no document is open.
    void LabelOptionsCmd_Click();
    QPushButton* LabelOptionsCmd() const { return mLabelOptionsCmd; }
    KVReportsCtl* Reports() const { return mReports; }

private:
    QPointer<KalorvaneCC1> mDoc;
    QPushButton* mLabelOptionsCmd;
    KVReportsCtl* mReports;
};
