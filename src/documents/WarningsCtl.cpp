#include "documents/WarningsCtl.h"

WarningsCtl::WarningsCtl(QWidget* parent) : CaptionPane(QStringLiteral("WarningsCtl"), QStringLiteral("Warnings"), parent)
{
}
