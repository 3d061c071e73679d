#include "labelling/LabelForm.h"

#include "core/DebugMod.h"
#include "documents/KalorvaneCC1.h"

const QString LabelForm::kModule = QStringLiteral("LabelForm");

LabelForm::LabelForm(KalorvaneCC1* doc, QWidget* owner) : CompanionWindow(kModule, QString(), owner), mDoc(doc)
{
    DebugMod::Proc trace(23114001);
    SetNotice(QStringLiteral("Label editing is not available yet."));
}

void LabelForm::Refresh2()
{
    DebugMod::Proc trace(23114002);
    const QString caption = (mDoc ? mDoc->DocName() : QString()) + QStringLiteral(" label");
    if (caption.compare(windowTitle(), Qt::CaseInsensitive) != 0)
        setWindowTitle(caption);
}
