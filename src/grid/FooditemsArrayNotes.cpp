// The verbatim dialog over a row's interview note (InterviewNotes reads and
// writes the note).

#include "grid/FooditemsArray.h"

#include "grid/InterviewNotes.h"

#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "core/WER.h"
#include "controls/DocumentControl.h"
#include "grid/InterviewPrompt.h"

// ---- The verbatim dialog -----------------------------------------------------------------------

QString FooditemsArray::AskVerbatimNote(const QString& prompt, const QString& note, const QString& key,
                                        bool responseRequired, bool& cancelled)
{
    WER::Assert(!key.isEmpty(), QStringLiteral("FIA8923893"));
    // This return leaves cancelled unwritten, so the caller's own starting value stands.
    if (IsPostInterviewProcessingDatabase())
        return note;
    QString text = InterviewNotes::DialogText(note);
    const QString label = key + QLatin1Char(':');
    const QString lineBreak = QStringLiteral("\r\n");
    const qsizetype at = text.indexOf(label, 0, Qt::CaseInsensitive);
    // When the label is absent, at is -1 and this value means nothing until the branch below
    // replaces it. With the key "Brand" and the text "Size: 2", a line break and "Brand:" are
    // appended, and the caret goes to 7 + 2 + 6 = 15, just after the colon.
    qsizetype caret = at + label.size();
    if (at < 0) {
        if (!text.isEmpty() && !text.endsWith(lineBreak))
            text += lineBreak;
        text += label;
        caret = text.size();
    }
    std::unique_ptr<VerbatimDialog> dialog = VerbatimDialog::Create(window());
    if (!dialog) {
        // Without a dialog nobody can answer: the note stays as it was.
        cancelled = true;
        return note;
    }
    dialog->Init(text, static_cast<int32_t>(caret), responseRequired);
    dialog->SetPrompt(prompt);
    dialog->ShowModal();
    cancelled = dialog->IsCancelled();
    if (cancelled)
        return note;
    // The answer goes back on one line: "Size: 2\r\nBrand: X" is returned as "Size: 2; Brand: X".
    return dialog->Response().replace(lineBreak, QStringLiteral("; "));
}

// Each link from the host to the database class is tested, and a missing one counts as no, in
// which case AskVerbatimNote goes on to its dialog.
bool FooditemsArray::IsPostInterviewProcessingDatabase() const
{
    if (!mDocHost || !mDocHost->Doc())
        return false;
    DocumentDatabaseControl* control = mDocHost->DB();
    return control && control->DBClass() && control->DBClass()->IsPostInterviewProcessingDatabase();
}
