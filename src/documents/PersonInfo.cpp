#include "documents/PersonInfo.h"

PersonInfo::PersonInfo(QWidget* parent) : CaptionPane(QStringLiteral("PersonInfo"), QStringLiteral("Person details"), parent)
{
}
