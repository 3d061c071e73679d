// Fields: finding them in the stream, their code and result, adding a REF
// field and updating REF and DOCVARIABLE fields.

#include "platform/DocxAtoms.h"

#include "core/KvError.h"

namespace Docx {

// Walks the atoms with a stack of open fields, so a separator or end goes to the innermost one.
// The result is ordered by begin, which puts an outer field before those nested in it; the
// numbering in Field and the backward pass in UpdateFields rest on that. For begin, begin, sep,
// end, sep, end at 0 to 5 the spans are {0, 4, 5} and {1, 2, 3}.
std::vector<FieldSpan> ScanFields(const Body& body, int from, int to)
{
    const AtomBuffer& atoms = body.atoms;
    std::vector<FieldSpan> fields;
    // Indexes into fields rather than pointers, since push_back may move the elements.
    std::vector<size_t> open;
    // Fields that begin before from are followed too, so that a field's
    // nesting is read right; only those beginning in the range are kept.
    const int size = atoms.Size();
    for (int i = 0; i < size; ++i) {
        const Atom& atom = atoms[i];
        if (atom.kind == AtomKind::FieldBegin) {
            // Beyond the range the walk goes on while a field is still open, because its end may
            // lie past to.
            if (i >= to && open.empty())
                break;
            fields.push_back({i, -1, -1});
            open.push_back(fields.size() - 1);
        } else if (atom.kind == AtomKind::FieldSep && !open.empty()) {
            if (fields[open.back()].sep < 0)
                fields[open.back()].sep = i;
        } else if (atom.kind == AtomKind::FieldEnd && !open.empty()) {
            fields[open.back()].end = i;
            open.pop_back();
        }
    }
    std::vector<FieldSpan> kept;
    for (const FieldSpan& span : fields) {
        // A field without an end is dropped; one that begins before to is kept whole even if it
        // ends beyond it.
        if (span.end >= 0 && span.begin >= from && span.begin < to)
            kept.push_back(span);
    }
    return kept;
}

// Reads one field afresh from its begin atom, counting depth so that the marks of nested fields
// are passed over. Without a begin atom there, or without its matching end, the default span comes
// back, which LiveSpan recognises by its negative begin.
FieldSpan FieldAt(const Body& body, int begin)
{
    const AtomBuffer& atoms = body.atoms;
    FieldSpan span;
    if (begin < 0 || begin >= atoms.Size() || atoms[begin].kind != AtomKind::FieldBegin)
        return span;
    int depth = 0;
    for (int i = begin; i < atoms.Size(); ++i) {
        const AtomKind kind = atoms[i].kind;
        if (kind == AtomKind::FieldBegin) {
            ++depth;
        } else if (kind == AtomKind::FieldSep && depth == 1 && span.sep < 0) {
            span.sep = i;
        } else if (kind == AtomKind::FieldEnd && --depth == 0) {
            span.begin = begin;
            span.end = i;
            return span;
        }
    }
    // A fresh span, because the local one may already carry a separator.
    return FieldSpan();
}

namespace {

const QString kRefMissing = QStringLiteral("Error! Reference source not found.");
const QString kVariableMissing = QStringLiteral("Error! No document variable supplied.");

// The keyword matches in any letter case, so "ref Total" is a REF field. Other keywords and empty
// code give kEmpty.
int FieldTypeOf(const QString& code)
{
    const QString keyword = code.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (keyword == QLatin1String("REF"))
        return DocxField::kRef;
    if (keyword == QLatin1String("DOCVARIABLE"))
        return DocxField::kDocVariable;
    return DocxField::kEmpty;
}

// The name after the field's keyword.
QString FieldArgument(const QString& code)
{
    return code.trimmed().section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
}

QString CodeText(const Body& body, const FieldSpan& span)
{
    // A field with no separator has no result, so its code reaches up to the end atom.
    return VisibleText(body, span.begin + 1, span.sep >= 0 ? span.sep : span.end);
}

// The text a field shows once updated; a null text for kinds left as they are.
QString UpdatedResult(const Body& body, const FieldSpan& span)
{
    const QString code = CodeText(body, span);
    switch (FieldTypeOf(code)) {
    case DocxField::kRef: {
        const int index = body.FindBookmark(FieldArgument(code));
        // A missing bookmark does not raise: the error text becomes the field's result, as it does
        // for a missing variable.
        if (index < 0)
            return kRefMissing;
        const BookmarkMark& mark = body.bookmarks[static_cast<size_t>(index)];
        return VisibleText(body, mark.start, mark.end).replace(QLatin1Char('\a'), QLatin1Char('\t'));
    }
    case DocxField::kDocVariable: {
        const QString name = FieldArgument(code);
        for (const auto& variable : body.variables) {
            if (variable.first.compare(name, Qt::CaseInsensitive) == 0)
                return variable.second;
        }
        return kVariableMissing;
    }
    default:
        return QString();
    }
}

// Puts text in place of the field's result, in the result's own look.
void ReplaceResult(DocxDocument& document, FieldSpan span, const QString& text)
{
    Body& body = document.Body();
    // A copy, since the edits below may move the atoms.
    const Atom begin = body.atoms[span.begin];
    // A missing separator is put in just before the end: with the end at 15, the separator takes
    // 15 and the end moves to 16.
    if (span.sep < 0) {
        Atom sep = begin;
        sep.kind = AtomKind::FieldSep;
        sep.aux = 0;
        InsertAtoms(document, span.end, {sep});
        span.sep = span.end;
        ++span.end;
    }
    // The look must be read before the old result is erased. It comes from the first result atom
    // if that is a character, else from the begin atom.
    uint32_t props = begin.props;
    if (span.sep + 1 < span.end && body.atoms[span.sep + 1].kind == AtomKind::Char)
        props = body.atoms[span.sep + 1].props;
    // Removes what lies strictly between the marks: with separator 14 and end 20, five atoms from
    // 15 on.
    EraseAtoms(document, span.sep + 1, span.end - span.sep - 1, false);
    std::vector<Atom> atoms = TextAtoms(body, span.sep + 1, text);
    for (Atom& atom : atoms) {
        if (atom.kind == AtomKind::Char)
            atom.props = props;
    }
    InsertAtoms(document, span.sep + 1, atoms);
}

}  // namespace

}  // namespace Docx

using namespace Docx;

namespace {

// Only the tracked start is used; separator and end are looked up on each call, since edits inside
// the field move them.
FieldSpan LiveSpan(const DocxDocument& document, const std::shared_ptr<DocxRangeState>& state)
{
    const FieldSpan span = FieldAt(document.Body(), state->start);
    if (span.begin < 0)
        document.Fail(ErrNum::ObjectDeleted, QStringLiteral("The field has been deleted"));
    return span;
}

DocxDocument& FieldDocument(const std::shared_ptr<DocxDocument>& document)
{
    if (!document)
        Err::Raise(ErrNo::ObjectNotSet, kErrorSource, QStringLiteral("The field is not set"));
    document->CheckOpen();
    return *document;
}

}  // namespace

DocxRange DocxField::Code() const
{
    DocxDocument& document = FieldDocument(m_document);
    const FieldSpan span = LiveSpan(document, m_span);
    return DocxRange(m_document, document.Track(span.begin + 1, span.sep >= 0 ? span.sep : span.end));
}

DocxRange DocxField::Result() const
{
    DocxDocument& document = FieldDocument(m_document);
    const FieldSpan span = LiveSpan(document, m_span);
    // Without a separator the result is an empty range just before the end atom.
    return span.sep >= 0 ? DocxRange(m_document, document.Track(span.sep + 1, span.end))
                         : DocxRange(m_document, document.Track(span.end, span.end));
}

int DocxField::Type() const
{
    DocxDocument& document = FieldDocument(m_document);
    return FieldTypeOf(CodeText(document.Body(), LiveSpan(document, m_span)));
}

void DocxField::Select() const
{
    DocxDocument& document = FieldDocument(m_document);
    const FieldSpan span = LiveSpan(document, m_span);
    document.Range(span.begin, span.end + 1).Select();
}

int DocxDocument::FieldCount() const
{
    CheckOpen();
    return static_cast<int>(ScanFields(*m_body, 0, m_body->atoms.Size()).size());
}

DocxField DocxDocument::Field(int index)
{
    CheckOpen();
    const std::vector<FieldSpan> fields = ScanFields(*m_body, 0, m_body->atoms.Size());
    // Numbers start at 1 and include nested fields, each counted after the field that holds it.
    if (index < 1 || index > static_cast<int>(fields.size()))
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no field %1").arg(index));
    const FieldSpan& span = fields[static_cast<size_t>(index - 1)];
    return DocxField(shared_from_this(), Track(span.begin, span.end + 1));
}

DocxField DocxDocument::AddRefField(const DocxRange& range, const QString& bookmark)
{
    CheckOpen();
    CheckRange(range);
    const int start = range.Start();
    DeleteContent(*this, start, range.End());
    CheckInsertable(*this, start);
    const QString code = QStringLiteral(" REF ") + bookmark + QStringLiteral(" \\* MERGEFORMAT ");
    std::vector<Atom> atoms = TextAtoms(*m_body, start, code);
    // A throwaway character supplies an atom with the attributes text gets at this position; it is
    // then reshaped into the three field marks.
    Atom mark = TextAtoms(*m_body, start, QStringLiteral("x")).front();
    mark.ch = 0;
    mark.kind = AtomKind::FieldBegin;
    atoms.insert(atoms.begin(), mark);
    mark.kind = AtomKind::FieldSep;
    atoms.push_back(mark);
    mark.kind = AtomKind::FieldEnd;
    atoms.push_back(mark);
    // Begin, code, separator and end go in together, so FieldAt can find a complete field with an
    // empty result.
    InsertAtoms(*this, start, atoms);
    const FieldSpan span = FieldAt(*m_body, start);
    ReplaceResult(*this, span, UpdatedResult(*m_body, span));
    // The old span's end is out of date once the result has been filled in.
    const FieldSpan updated = FieldAt(*m_body, start);
    return DocxField(shared_from_this(), Track(updated.begin, updated.end + 1));
}

void DocxDocument::UpdateFields()
{
    CheckOpen();
    const std::vector<FieldSpan> fields = ScanFields(*m_body, 0, m_body->atoms.Size());
    // From the last to the first, so that the positions of those before
    // stay put while results change length.
    // A field's begin stays put; its end moves when a field inside it changed.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        const FieldSpan span = FieldAt(*m_body, it->begin);
        const QString result = UpdatedResult(*m_body, span);
        if (result.isNull())
            continue;
        // An unchanged result is left alone, which keeps any mixed formatting inside it. A field
        // without a separator goes on to ReplaceResult and gets one.
        if (span.sep >= 0 && VisibleText(*m_body, span.sep + 1, span.end) == result)
            continue;
        ReplaceResult(*this, span, result);
    }
}
