#pragma once
// What the program's own controls share around their design and events:
// the names of their common design properties, storing a property only
// when it differs from its default, disabling what a control contains, and
// relaying an inner widget's keys and mouse as the control's own events,
// each run through the handler guard as "<inner widget>_<event>".

#include "platform/HandlerGuard.h"
#include "platform/InputArgs.h"

#include <QString>
#include <QVariantMap>

class QWidget;

namespace ControlDesign {

inline const QString kBackColor = QStringLiteral("BackColor");
inline const QString kForeColor = QStringLiteral("ForeColor");
inline const QString kEnabled = QStringLiteral("Enabled");
inline const QString kFont = QStringLiteral("Font");
inline const QString kObjectType = QStringLiteral("ObjectType");
inline const QString kType = QStringLiteral("Type");
inline const QString kDataSource = QStringLiteral("DataSource");
inline const QString kText = QStringLiteral("Text");
inline const QString kListIndex = QStringLiteral("ListIndex");

// Puts value into the design under name, or takes the name out when the
// value is its default.
void Store(QVariantMap& bag, const QString& name, const QVariant& value, const QVariant& defaultValue);

// Each widget directly inside control: its own DisableUI, then disabled.
void DisableChildren(QWidget* control);

// KeyDown, KeyPress and KeyUp of the relay raised as control's signals of
// those names, handled as "<source>_KeyDown" and so on.
template <class Control>
void RelayKeys(Control* control, InputRelay* relay, const QString& source)
{
    const QString module = control->Module();
    relay->OnKeyDown = [control, module, routine = source + QStringLiteral("_KeyDown")](KeyArgs& args) {
        HandlerGuard::Run(module, routine, [&] { Q_EMIT control->KeyDown(args); });
    };
    relay->OnKeyPress = [control, module, routine = source + QStringLiteral("_KeyPress")](int16_t& keyAscii) {
        HandlerGuard::Run(module, routine, [&] { Q_EMIT control->KeyPress(keyAscii); });
    };
    relay->OnKeyUp = [control, module, routine = source + QStringLiteral("_KeyUp")](KeyArgs& args) {
        HandlerGuard::Run(module, routine, [&] { Q_EMIT control->KeyUp(args); });
    };
}

// MouseDown, MouseMove and MouseUp of the relay, the same way.
template <class Control>
void RelayMouse(Control* control, InputRelay* relay, const QString& source)
{
    const QString module = control->Module();
    relay->OnMouseDown = [control, module, routine = source + QStringLiteral("_MouseDown")](MouseArgs& args) {
        HandlerGuard::Run(module, routine, [&] { Q_EMIT control->MouseDown(args); });
    };
    relay->OnMouseMove = [control, module, routine = source + QStringLiteral("_MouseMove")](MouseArgs& args) {
        HandlerGuard::Run(module, routine, [&] { Q_EMIT control->MouseMove(args); });
    };
    relay->OnMouseUp = [control, module, routine = source + QStringLiteral("_MouseUp")](MouseArgs& args) {
        HandlerGuard::Run(module, routine, [&] { Q_EMIT control->MouseUp(args); });
    };
}

}  // namespace ControlDesign
