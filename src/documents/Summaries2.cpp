#include "documents/Summaries2.h"

Summaries2::Summaries2(QWidget* parent) : CaptionPane(QStringLiteral("Summaries2"), QStringLiteral("Analysis"), parent)
{
}
