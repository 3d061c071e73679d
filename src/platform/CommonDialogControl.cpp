/*
 * Shows the open or save dialog with the stored settings and passes either answer to Accept, which
 * treats an empty path as a cancel. A chosen path becomes the next proposal.
 */
#include "platform/CommonDialogControl.h"

#include "core/KvError.h"

void CommonDialogControl::ShowOpen()
{
    Accept(FileDialogService::OpenFile(m_dialogTitle, m_filter, m_initDir, m_fileName));
}

void CommonDialogControl::ShowSave()
{
    Accept(FileDialogService::SaveFile(m_dialogTitle, m_filter, m_initDir, m_fileName, m_defaultExt, m_takenName));
}

void CommonDialogControl::Accept(const QString& chosen)
{
    if (chosen.isEmpty()) {
        if (m_cancelError)
            Err::Raise(kCancelError, QStringLiteral("CommonDialog"), QStringLiteral("Cancel was selected."));
        return;
    }
    m_fileName = chosen;
}
