#include "core/WizardFrame.h"

WizardFrame::WizardFrame(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Wizard"));
}
