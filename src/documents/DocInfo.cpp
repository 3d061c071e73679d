#include "documents/DocInfo.h"

DocInfo::DocInfo(QWidget* parent) : CaptionPane(QStringLiteral("DocInfo"), QStringLiteral("Document information"), parent)
{
}
