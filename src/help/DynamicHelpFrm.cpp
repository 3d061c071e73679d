#include "help/DynamicHelpFrm.h"

#include "core/DebugMod.h"

const QString DynamicHelpFrm::kModule = QStringLiteral("DynamicHelpFrm");
const QString DynamicHelpFrm::kCaption = QStringLiteral("Help");

DynamicHelpFrm::DynamicHelpFrm(QWidget* owner) : CompanionWindow(kModule, kCaption, owner)
{
    DebugMod::Proc trace(38130001);
    SetNotice(QStringLiteral("Dynamic help is not available yet."));
}
