#include "documents/DocStatus.h"

DocStatus::DocStatus(QWidget* parent) : CaptionPane(QStringLiteral("DocStatus"), QStringLiteral("Document status"), parent)
{
}
