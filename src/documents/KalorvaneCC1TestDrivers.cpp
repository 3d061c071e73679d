// The stress test's drivers of the document window, the form that holds the
// window, and the open document for the components that read it.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "controls/KVTabStrip.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/Switches.h"

#include <QMetaObject>
#include <QPointer>

namespace {

// Asks the control for the driver by name: controls without it are passed
// over, and a driver that fails leaves the others to run.
void CallDriver(QObject* control, const char* driver)
{
    if (control->metaObject()->indexOfMethod((QByteArray(driver) + "()").constData()) < 0)
        return;
    try {
        QMetaObject::invokeMethod(control, driver, Qt::DirectConnection);
    } catch (...) {
    }
}

// Drives every visible control of the window, in the window's order, letting
// pending events through after each. Timers and other controls without a
// place on the screen are passed over, as is a control a driver ended.
void DriveVisibleControls(QWidget* window, const char* driver)
{
    QList<QPointer<QObject>> controls;
    for (QObject* control : ControlInfo::Controls(window))
        controls.append(control);
    for (const QPointer<QObject>& control : controls) {
        if (control && control->isWidgetType() && static_cast<QWidget*>(control.data())->isVisible())
            CallDriver(control, driver);
        DebugMod::SafeDoEvents();
    }
}

// The drivers end on the food-items tab; a strip without a second tab
// (a document not loaded yet, a style without tabs) is left as it is.
void SelectSecondTab(KVTabStrip& strip)
{
    if (strip.TabCount() > 1)
        strip.SetSelectedTab(1);
}

}  // namespace

void KalorvaneCC1::TestModify()
{
    DebugMod::Proc trace(11213001);
    for (int32_t tab = 0; tab < mUi.TabStrip->TabCount(); ++tab) {
        mUi.TabStrip->SetSelectedTab(static_cast<int16_t>(tab));
        Publics::Pause(0);
        DriveVisibleControls(this, "TestModify");
        SelectSecondTab(*mUi.TabStrip);
    }
}

void KalorvaneCC1::TestModifyQuick()
{
    DebugMod::Proc trace(11213002);
    for (int32_t tab = 0; tab < mUi.TabStrip->TabCount(); ++tab) {
        if (!StressTestRunning())
            return;
        mUi.TabStrip->SetSelectedTab(static_cast<int16_t>(tab));
        Publics::Pause(0);
        DriveVisibleControls(this, "TestModifyQuick");
        SelectSecondTab(*mUi.TabStrip);
    }
}

void KalorvaneCC1::TestCyleTabs()
{
    DebugMod::Proc trace(11213003);
    for (int32_t tab = 0; tab < mUi.TabStrip->TabCount(); ++tab) {
        mUi.TabStrip->SetSelectedTab(static_cast<int16_t>(tab));
        Publics::Pause(0);
    }
    SelectSecondTab(*mUi.TabStrip);
    for (QObject* control : ControlInfo::Controls(this)) {
        CallDriver(control, "TestCycleTabs");
        DebugMod::SafeDoEvents();
    }
}

QWidget* KalorvaneCC1::GetParentForm() const
{
    QWidget* holder = parentWidget();
    if (!holder)
        return nullptr;
    // A form answers with itself, and so does a plain container of the
    // form's (its client area); a control of ours that holds the window
    // asks its own holder, and one that cannot answers nothing.
    if (!qobject_cast<UserControl*>(holder))
        return GlobalX::GetParentForm(holder);
    if (holder->metaObject()->indexOfMethod("GetParentForm()") < 0)
        return nullptr;
    QWidget* form = nullptr;
    try {
        if (!QMetaObject::invokeMethod(holder, "GetParentForm", Qt::DirectConnection, Q_RETURN_ARG(QWidget*, form)))
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    return form;
}

DocumentClass* KalorvaneCC1::DocC() const
{
    return mUi.Doc->Doc();
}
