/*
 * A dialog that owns a transfer object and reports to the user through message boxes; PublishFile
 * starts no transfer.
 */
#include "publishing/PublishFileFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/InetTransfer.h"
#include "core/MessageService.h"

PublishFileFrm::PublishFileFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Publish File"));
    // The dialog is the parent, so Qt deletes the transfer object together with it.
    Inet = new InetTransfer(this);
}

void PublishFileFrm::PublishFile(const QString& fname)
{
    DebugMod::Proc trace(33112001);
    Q_UNUSED(fname);
    GlobalX::ShowInfo(QStringLiteral("Uploading a published data source is not available in this version."));
}

void PublishFileFrm::inet_StateChanged(int16_t State)
{
    if (State == 11)
        GlobalX::ShowMessage(Inet->ResponseText(), GlobalX::MsgStyle::OKOnly, QString(), QString());
}

void PublishFileFrm::DisableUI()
{
    setEnabled(false);
}
