#include "import/ImportWindowUI.h"

#include "core/KvError.h"
#include "platform/UserControl.h"

#include <QWidget>

void ImportWindowUI::DisableUI(QWidget* window)
{
    window->setEnabled(false);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (auto* control = qobject_cast<UserControl*>(child))
            Err::Trap([control] { control->DisableUI(); });
        child->setEnabled(false);
    }
}
