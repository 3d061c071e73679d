/*
 * Keeps default values out of a design bag and switches off a control's direct children.
 */
#include "controls/ControlDesign.h"

#include "platform/UserControl.h"

#include <QWidget>

namespace ControlDesign {

void Store(QVariantMap& bag, const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // Removing also drops a value stored earlier, before the property returned to its default.
    if (value == defaultValue)
        bag.remove(name);
    else
        bag.insert(name, value);
}

void DisableChildren(QWidget* control)
{
    for (QWidget* child : control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        ::DisableUI(child);
        child->setEnabled(false);
    }
}

}  // namespace ControlDesign
