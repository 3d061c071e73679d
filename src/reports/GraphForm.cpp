#include "reports/GraphForm.h"

#include "core/DebugMod.h"
#include "documents/KalorvaneCC1.h"

const QString GraphForm::kModule = QStringLiteral("GraphForm");
const QString GraphForm::kCaption = QStringLiteral("Graphs");

GraphForm::GraphForm(KalorvaneCC1* doc, QWidget* owner) : CompanionWindow(kModule, kCaption, owner), mDoc(doc)
{
    DebugMod::Proc trace(21103001);
}

void GraphForm::Refresh2()
{
    DebugMod::Proc trace(21103002);
    if (mDoc && mDoc->DocC())
        SetNotice(QStringLiteral("Graphs of ") + mDoc->DocName() + QStringLiteral(" are not available yet."));
    else
        SetNotice(QStringLiteral("Graphs are not available yet."));
}
