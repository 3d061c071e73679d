// The interview note of a row (its Note cell): KEY:value items separated by
// "; " and the reviewer's markers "$$ok" and "$$resolve"; the form a note
// takes in the verbatim dialog, one item a line; and the probe questions,
// names and No buttons that the interview reads from its probe tables.

#include "grid/FooditemsArray.h"

#include "grid/InterviewProbes.h"

#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "core/WER.h"
#include "controls/DocumentControl.h"
#include "grid/InterviewPrompt.h"

const QString FooditemsArray::kResolvedMarker = QStringLiteral("$$ok");
const QString FooditemsArray::kFollowUpMarker = QStringLiteral("$$resolve");

// ---- Markers -----------------------------------------------------------------------------------

bool FooditemsArray::NoteHasMarker(const QString& note, const QString& marker)
{
    return note.contains(marker, Qt::CaseInsensitive);
}

QString FooditemsArray::NoteWithoutMarker(const QString& note, const QString& marker)
{
    QString text = note;
    text.replace(marker, QStringLiteral(" "), Qt::CaseInsensitive);
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString FooditemsArray::NoteWithMarker(const QString& note, const QString& marker)
{
    return note + QLatin1Char(' ') + marker;
}

// ---- Items -------------------------------------------------------------------------------------

QString FooditemsArray::GetNoteField(const QString& key, const QString& note, QString& rest)
{
    const QString label = key + QLatin1Char(':');
    const qsizetype at = note.indexOf(label, 0, Qt::CaseInsensitive);
    const qsizetype start = at + label.size();
    const qsizetype end = at < 0 ? -1 : note.indexOf(QLatin1Char(';'), start);
    if (end < 0) {
        rest = note;
        return QString();
    }
    rest = (note.left(at) + QLatin1Char(' ') + note.mid(end + 1)).trimmed();
    if (rest.startsWith(QLatin1Char(';')))
        rest = rest.mid(1).trimmed();
    return note.mid(start, end - start);
}

QString FooditemsArray::SetNoteField(const QString& key, const QString& value, const QString& note)
{
    QString rest;
    GetNoteField(key, note, rest);
    if (value.isEmpty())
        return rest;
    return key + QLatin1Char(':') + value + QStringLiteral("; ") + rest;
}

QString FooditemsArray::NoteDialogText(const QString& note)
{
    QString text = note.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    text.replace(QStringLiteral("; "), QStringLiteral(";"));
    text.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    return text;
}

// ---- Probe texts -------------------------------------------------------------------------------

QString FooditemsArray::ProbeQuestion(int32_t probe, const QString& foodText, bool firstForm) const
{
    return InterviewProbes::Question(probe, foodText, firstForm);
}

int32_t FooditemsArray::ProbeButtonFlag(int32_t probe, bool firstForm) const
{
    return InterviewProbes::ButtonFlag(probe, firstForm);
}

QString FooditemsArray::ProbeName(int32_t probe) const { return InterviewProbes::Words().value(probe); }

// ---- The verbatim dialog -----------------------------------------------------------------------

QString FooditemsArray::AskVerbatimNote(const QString& prompt, const QString& note, const QString& key,
                                        bool responseRequired, bool& cancelled)
{
    WER::Assert(!key.isEmpty(), QStringLiteral("FIA8923893"));
    if (IsPostInterviewProcessingDatabase())
        return note;
    QString text = NoteDialogText(note);
    const QString label = key + QLatin1Char(':');
    const QString lineBreak = QStringLiteral("\r\n");
    const qsizetype at = text.indexOf(label, 0, Qt::CaseInsensitive);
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
    return dialog->Response().replace(lineBreak, QStringLiteral("; "));
}

bool FooditemsArray::IsPostInterviewProcessingDatabase() const
{
    if (!mDocHost || !mDocHost->Doc())
        return false;
    DocumentDatabaseControl* control = mDocHost->DB();
    return control && control->DBClass() && control->DBClass()->IsPostInterviewProcessingDatabase();
}
