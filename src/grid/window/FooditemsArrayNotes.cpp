// The verbatim dialog over a row's interview note (InterviewDialogs opens
// it, InterviewNotes reads and writes the note).

#include "grid/window/FooditemsArray.h"

#include "grid/recall/InterviewDialogs.h"

#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "core/WER.h"
#include "controls/DocumentControl.h"

// ---- The verbatim dialog -----------------------------------------------------------------------

QString FooditemsArray::AskVerbatimNote(const QString& prompt, const QString& note, const QString& key,
                                        bool responseRequired, bool& cancelled)
{
    // The key is checked before the kind of database is, so it must be non-empty even on the path
    // that opens no dialog.
    WER::Assert(!key.isEmpty(), QStringLiteral("FIA8923893"));
    // Here the caller gets its own note back and cancelled is not written, so the value the caller
    // gave it stands.
    if (IsPostInterviewProcessingDatabase())
        return note;
    return InterviewDialogs(window()).AskNote(prompt, note, key, responseRequired, cancelled);
}

bool FooditemsArray::IsPostInterviewProcessingDatabase() const
{
    // Each link from the host to the database is tested, so a window without a document or an open
    // database answers false and PreparePIPMenu hides its review items.
    if (!mDocHost || !mDocHost->Doc())
        return false;
    DocumentDatabaseControl* control = mDocHost->DB();
    return control && control->DBClass() && control->DBClass()->IsPostInterviewProcessingDatabase();
}
