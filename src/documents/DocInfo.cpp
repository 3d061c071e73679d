#include "documents/DocInfo.h"

#include "documents/DocumentControl.h"

DocInfo::DocInfo(QWidget* parent) : CaptionPane(QStringLiteral("DocInfo"), QStringLiteral("Document information"), parent)
{
}

void DocInfo::Update(DocumentControl* doc)
{
    QObject* host = doc;
    Update(host, false, false);
}
