// Document variables, field codes, item codes and the bound document.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "documents/KalorvaneCC1.h"

namespace {

// The blanks on both sides belong to the match, and IsDocVariableFieldFor skips exactly this many
// characters. A code that lacks the leading blank is not recognised.
const QString kDocVariableKeyword = QStringLiteral(" DOCVARIABLE ");
const QString kRefKeyword = QStringLiteral(" REF ");

// The name after the field code's keyword, up to the next blank; "" when
// the field is of another type or its code does not begin with the keyword.
QString NameAfterKeyword(const DocxField& field, int type, const QString& keyword)
{
    QString code;
    // Reading the field can raise an error. The trap turns that into the same empty answer as a
    // field of another type, so callers can run through all fields without handling errors.
    const bool read = Err::Trap([&] {
        if (field.Type() == type)
            code = field.Code().Text();
    });
    if (!read || code.left(keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
        return QString();
    const QString rest = code.mid(keyword.size());
    // Switches after the name are cut off: " DOCVARIABLE A_N_5 \* MERGEFORMAT" gives A_N_5.
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    return blank >= 0 ? rest.left(blank) : rest;
}

}  // namespace

// Existence is tested by reading the value and seeing whether that raises an error. A null
// document counts as having no variables.
bool Word97PublisherModel::DocVariableExists(const DocxDocumentPtr& document, const QString& name) const
{
    return document && Err::Trap([&] { document->VariableValue(name); });
}

QString Word97PublisherModel::GetDocVariable(const DocxDocumentPtr& document, const QString& name) const
{
    return DocVariableExists(document, name) ? document->VariableValue(name) : QString();
}

bool Word97PublisherModel::HasDocVariable(const QString& name) const
{
    const DocxDocumentPtr working = WorkingDoc();
    return Err::Trap([&] { working->VariableValue(name); });
}

void Word97PublisherModel::SetDocVariable(const QString& name, const QString& value)
{
    DebugMod::Proc trace(24105001);
    // An empty value is stored as one blank, so code that reads variables back has to trim, as
    // GetBoundDocId does.
    const QString text = value.isEmpty() ? QStringLiteral(" ") : value;
    const DocxDocumentPtr working = WorkingDoc();
    // Writing is tried first, and the variable is added only when that fails.
    const bool written = Err::Trap([&] { working->SetVariableValue(name, text); });
    DebugMod::CaptureErr();
    if (!written) {
        DebugMod::MarkLineText(24105002, name);
        DebugMod::MarkLineText(24105003, text);
        working->AddVariable(name, text);
    }
    if (IDESwitch())
        WER::Assert(working->VariableValue(name) == text, QStringLiteral("WD97873287"));
}

bool Word97PublisherModel::GetDocVariableBoolean(const QString& name, bool defaultValue) const
{
    return GlobalX::IfError(GetDocVariable(WorkingDoc(), name), defaultValue);
}

void Word97PublisherModel::SetDocVariableBoolean(const QString& name, bool value)
{
    SetDocVariable(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// Returns -1 for no document, no DOCID or text that is not a number: "42" gives 42, while a stored
// blank trims to nothing and gives -1.
int32_t Word97PublisherModel::GetBoundDocId(const DocxDocumentPtr& document) const
{
    if (!document)
        return -1;
    const QString text = GetDocVariable(document, QStringLiteral("DOCID")).trimmed();
    bool ok = false;
    const int32_t id = text.toInt(&ok);
    return ok ? id : -1;
}

// An id of -1 ends in a message to the user. Otherwise the bound window is told through change
// code 2 with the id; with no window bound nothing happens.
void Word97PublisherModel::OpenBoundDocument()
{
    DebugMod::Proc trace(24105004);
    const DocxDocumentPtr working = WorkingDoc();
    const int32_t id = GetBoundDocId(working);
    if (id == -1) {
        GlobalX::ShowInfo(QStringLiteral("Cannot find ") + GetDocVariable(working, QStringLiteral("DOCNAME")) + QLatin1Char('.')
                              + GlobalX::kCrLf + QStringLiteral("It was never saved."),
                          QString());
        return;
    }
    if (KVDoc)
        KVDoc->RaiseWord97PublisherChange(2, id);
}

// Adds without overwriting: a variable that exists keeps its value and the error is swallowed,
// while other errors are reported. An empty value is replaced by the name itself, not by a blank
// as in SetDocVariable.
void Word97PublisherModel::AddDocVariable(const DocxDocumentPtr& document, const QString& name, const QString& value)
{
    DebugMod::Proc trace(24105005);
    try {
        document->AddVariable(name, value.isEmpty() ? name : value);
    } catch (const KvError& error) {
        if (error.Number() != Docx::ErrNum::VariableExists)
            WER::Assert(false, QStringLiteral("WP7676"), error.Number(), error.Description());
    }
}

void Word97PublisherModel::DeleteAllDocVariables(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24105006);
    // Deleting shifts the rest down, so the first variable, number 1, is removed until none is
    // left.
    while (document->VariableCount() > 0)
        document->DeleteVariable(document->VariableName(1));
}

QString Word97PublisherModel::GetDocVariableFieldName(const DocxField& field)
{
    return NameAfterKeyword(field, DocxField::kDocVariable, kDocVariableKeyword);
}

QString Word97PublisherModel::GetRefFieldName(const DocxField& field)
{
    return NameAfterKeyword(field, DocxField::kRef, kRefKeyword);
}

bool Word97PublisherModel::IsDocVariableFieldFor(const DocxField& field, const QString& name)
{
    const QString code = field.Code().Text();
    // The blank added to the name keeps A_N_1 from matching A_N_12. The field type and keyword are
    // not looked at, so the caller must already know that this is a DOCVARIABLE field.
    return code.mid(kDocVariableKeyword.size()).startsWith(name + QLatin1Char(' '), Qt::CaseInsensitive);
}

// The three parts of A_PER100G_5 are A, PER100G and 5. A code without an underscore is all prefix,
// and its other parts are empty.
QString Word97PublisherModel::ItemCodePrefix(const QString& code)
{
    const qsizetype first = code.indexOf(QLatin1Char('_'));
    return first < 0 ? code : code.left(first);
}

QString Word97PublisherModel::ItemCodePart2(const QString& code)
{
    const qsizetype first = code.indexOf(QLatin1Char('_'));
    if (first < 0)
        return QString();
    const qsizetype second = code.indexOf(QLatin1Char('_'), first + 1);
    return second < 0 ? code.mid(first + 1) : code.mid(first + 1, second - first - 1);
}

QString Word97PublisherModel::ItemCodePart3(const QString& code)
{
    const qsizetype first = code.indexOf(QLatin1Char('_'));
    const qsizetype second = first < 0 ? -1 : code.indexOf(QLatin1Char('_'), first + 1);
    if (second < 0)
        return QString();
    const qsizetype third = code.indexOf(QLatin1Char('_'), second + 1);
    return third < 0 ? code.mid(second + 1) : code.mid(second + 1, third - second - 1);
}

bool Word97PublisherModel::IsAnalysisTable(const DocxTable& table)
{
    const QList<DocxBookmark> bookmarks = table.Range().Bookmarks();
    // Only the first bookmark decides, and the whole prefix must be A: A_N_5 marks an analysis
    // table, ACS does not.
    return !bookmarks.isEmpty() && ItemCodePrefix(bookmarks.first().Name()).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
}
