/*
 * Matches panes to a host by name afresh on each call, so a changed DataSource or object name
 * counts from the next call.
 */
#include "controls/BoundPane.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"

#include <QWidget>

namespace BoundPanes {

QObject* Container(const QObject* host)
{
    DebugMod::Proc trace(15001001);
    QObject* holder = host ? host->parent() : nullptr;
    if (holder && holder->isWidgetType())
        return static_cast<QWidget*>(holder)->window();
    return holder;
}

bool IsBoundTo(const QObject* control, const QObject* host)
{
    DebugMod::Proc trace(15001002);
    // BoundPane is no QObject, so this casts across the control's class; other controls, and null,
    // give null.
    const auto* pane = dynamic_cast<const BoundPane*>(control);
    if (!pane || !host)
        return false;
    return pane->DataSource().toUpper() == host->objectName().toUpper();
}

QList<BoundPane*> Of(const QObject* host)
{
    DebugMod::Proc trace(15001003);
    QList<BoundPane*> panes;
    for (QObject* control : ControlInfo::Controls(Container(host))) {
        // IsBoundTo made the same cast, so no null is appended.
        if (IsBoundTo(control, host))
            panes.append(dynamic_cast<BoundPane*>(control));
    }
    return panes;
}

}  // namespace BoundPanes
