#include "controls/KvTitle.h"

KvTitle::KvTitle(QWidget* parent) : CaptionPane(QStringLiteral("KvTitle"), QStringLiteral(""), parent)
{
}
