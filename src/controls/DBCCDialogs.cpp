// The document Open and Save As dialogs of the database control, each a
// dialog made afresh for the call and discarded after it.

#include "controls/DBCC.h"

#include "controls/DocumentDialog.h"
#include "core/DebugMod.h"
#include "core/RegisteredFactory.h"
#include "core/WER.h"

namespace {

// A new dialog bound to the control's database; the shell installs the
// factory at start-up, so a missing one is the program's fault.
std::unique_ptr<DocumentDialog> NewDocumentDialog(DBCC* db)
{
    std::unique_ptr<DocumentDialog> dialog = RegisteredFactory<DocumentDialog>::Create();
    WER::Assert(dialog != nullptr, QStringLiteral("DBCC15105"));
    dialog->SetDataSource(db);
    return dialog;
}

}  // namespace

void DBCC::ShowSaveAsDlg(QWidget* f, QString& DocName, int32_t& folderid, bool& IsCancelled)
{
    DebugMod::Proc trace(15105001);
    std::unique_ptr<DocumentDialog> dialog = NewDocumentDialog(this);
    dialog->SetDocName(DocName);
    dialog->Setfolderid(folderid);
    dialog->ShowSaveAsDialog(this, f);
    IsCancelled = dialog->Cancelled();
    if (IsCancelled)
        return;
    DocName = dialog->DocName();
    folderid = dialog->folderid();
}

void DBCC::ShowOpenDlg(QWidget* f, int32_t& docid, bool& IsCancelled)
{
    DebugMod::Proc trace(15105002);
    std::unique_ptr<DocumentDialog> dialog = NewDocumentDialog(this);
    dialog->ShowOpenDialog(this, f);
    IsCancelled = dialog->Cancelled();
    if (!IsCancelled)
        docid = dialog->docid();
}
