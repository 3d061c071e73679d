// Ranges over the character stream and the bookmarks: reading and writing
// text, the selection's answers, and the edits every other operation
// builds on.

#include "platform/DocxAtoms.h"
#include "platform/DocxSession.h"

#include "core/KvError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Docx {

// The buffer changes first and the document is told the same position and count straight after, so
// whatever Inserted updates already sees the new stream. An empty list returns without a notice.
void InsertAtoms(DocxDocument& document, int pos, const std::vector<Atom>& atoms, bool collapsedStay)
{
    if (atoms.empty())
        return;
    document.Body().atoms.Insert(pos, atoms.data(), static_cast<int>(atoms.size()));
    document.Inserted(pos, static_cast<int>(atoms.size()), collapsedStay);
}

// The counterpart of InsertAtoms: atoms pos to pos + count - 1 go, then Erased hears about it. A
// count of zero or less changes nothing.
void EraseAtoms(DocxDocument& document, int pos, int count, bool dropEnclosed)
{
    if (count <= 0)
        return;
    document.Body().atoms.Erase(pos, count);
    document.Erased(pos, count, dropEnclosed);
}

void CheckInsertable(const DocxDocument& document, int pos)
{
    // Only a RowEnd refuses: text put there would stand after the row's last cell but before the
    // row closes. A CellEnd is accepted, as text before it is the last text of that cell, and so
    // is the very end of the stream.
    const AtomBuffer& atoms = document.Body().atoms;
    if (pos < atoms.Size() && atoms[pos].kind == AtomKind::RowEnd)
        document.Fail(ErrNum::NotAvailable, QStringLiteral("Nothing can be inserted at the end of a table row"));
}

// Turns text into atoms dressed for position pos without inserting them. One atom stands for one
// UTF-16 unit, except that "\r\n" becomes a single ParaEnd and other control characters are
// dropped, so the result can be shorter than the text. Callers must count the atoms, not the
// characters.
std::vector<Atom> TextAtoms(const Body& body, int pos, const QString& text)
{
    const AtomBuffer& atoms = body.atoms;
    const int size = atoms.Size();
    // Text before a CellEnd belongs to the cell, hence the test of its kind as well as of the
    // flag. At the end of the stream there is no atom at pos, so the last one decides.
    uint8_t flags = 0;
    if (pos < size)
        flags = atoms[pos].InCell() || atoms[pos].kind == AtomKind::CellEnd ? AtomFlag::InCell : 0;
    else if (size > 0)
        flags = atoms[size - 1].InCell() ? AtomFlag::InCell : 0;
    // The run properties of the text before, else of the text after.
    uint32_t runProps = 0;
    bool found = false;
    // The search back stays within the paragraph: a mark or an atom outside any paragraph ends it,
    // so formatting never leaks in from the paragraph above.
    for (int i = pos - 1; i >= 0 && !found; --i) {
        const Atom& atom = atoms[i];
        if (!atom.InParagraph() || atom.IsMark())
            break;
        if (atom.kind == AtomKind::Char) {
            runProps = atom.props;
            found = true;
        }
    }
    // New paragraph ends take the properties of the mark that closes the paragraph at pos, so
    // splitting a paragraph gives two with the same layout. The same pass picks up the run
    // properties of the first character after pos when none stood before it.
    uint32_t paraProps = 0;
    for (int i = pos; i < size; ++i) {
        const Atom& atom = atoms[i];
        if (atom.kind == AtomKind::Char && !found) {
            runProps = atom.props;
            found = true;
        }
        if (!atom.InParagraph())
            break;
        if (atom.IsMark()) {
            paraProps = atom.props;
            break;
        }
    }
    std::vector<Atom> result;
    result.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t unit = text[i].unicode();
        Atom atom;
        atom.flags = flags;
        if (unit == u'\r' || unit == u'\n') {
            // "a\r\nb" gives three atoms: a, one ParaEnd and b. A lone "\n" becomes a ParaEnd too,
            // stored as "\r".
            if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            atom.kind = AtomKind::ParaEnd;
            atom.ch = u'\r';
            atom.props = paraProps;
        } else {
            if (unit < 0x20 && unit != u'\t' && unit != u'\v')
                continue;
            atom.kind = AtomKind::Char;
            atom.ch = unit;
            atom.props = runProps;
        }
        result.push_back(atom);
    }
    return result;
}

// Deletes what can go between start and end while leaving tables and fields well formed. A first
// pass marks in keep the atoms that must stay, a second erases the rest, so a deletion can leave
// atoms behind and the stream need not shrink by end - start.
void DeleteContent(DocxDocument& document, int start, int end)
{
    const AtomBuffer& atoms = document.Body().atoms;
    const int size = atoms.Size();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    if (end <= start)
        return;
    // Both vectors are indexed from start, not from the beginning of the stream. seps holds, at
    // the place of a field's begin, the position of its separator, or -1 when it has none.
    std::vector<char> keep(static_cast<size_t>(end - start), 0);
    std::vector<int> open;            // field begins inside the range
    std::vector<int> seps(static_cast<size_t>(end - start), -1);
    const bool afterInCell = end < size && (atoms[end].InCell() || atoms[end].kind == AtomKind::CellEnd || atoms[end].kind == AtomKind::RowEnd);
    for (int i = start; i < end; ++i) {
        const Atom& atom = atoms[i];
        char& k = keep[static_cast<size_t>(i - start)];
        switch (atom.kind) {
        case AtomKind::CellEnd:
        case AtomKind::RowEnd:
            k = 1;
            break;
        case AtomKind::ParaEnd:
            // Removing a paragraph mark joins its paragraph to what follows the range. The mark
            // stays where that would join text inside a table to text outside it, or run a
            // paragraph into a Block.
            k = end >= size || atom.InCell() != afterInCell || (end < size && atoms[end].kind == AtomKind::Block);
            break;
        case AtomKind::FieldBegin:
            // A field's begin is kept until its end turns up inside the range. With begin, "A",
            // separator, "B" selected but the end outside, the letters go and both field marks
            // stay, so the field still closes properly.
            k = 1;
            open.push_back(i);
            break;
        case AtomKind::FieldSep:
            k = 1;
            // The innermost open field owns the separator. With no begin open, the field started
            // before the range and its separator stays.
            if (!open.empty())
                seps[static_cast<size_t>(open.back() - start)] = i;
            break;
        case AtomKind::FieldEnd:
            k = 1;
            // The whole field lies inside the range, so its three marks may go together. The stack
            // pairs nested fields correctly: an inner end releases the inner begin and leaves the
            // outer one waiting.
            if (!open.empty()) {
                const int begin = open.back();
                open.pop_back();
                k = 0;
                keep[static_cast<size_t>(begin - start)] = 0;
                const int sep = seps[static_cast<size_t>(begin - start)];
                if (sep >= 0)
                    keep[static_cast<size_t>(sep - start)] = 0;
            }
            break;
        default:
            break;
        }
    }
    // Erase the deletable stretches from the last to the first, so that the
    // positions of those before stay put.
    int i = end;
    while (i > start) {
        // For a range of 10 to 16 with only atom 12 kept, this erases 13 to 15 first and then 10
        // and 11. keep stays valid throughout because it is read only for positions below those
        // already erased.
        if (keep[static_cast<size_t>(i - 1 - start)]) {
            --i;
            continue;
        }
        int from = i - 1;
        while (from > start && !keep[static_cast<size_t>(from - 1 - start)])
            --from;
        EraseAtoms(document, from, i - from, false);
        i = from;
    }
}

// The result can be shorter than end - start, since hidden characters, objects and field marks add
// nothing. An index into the text is therefore not a stream position.
QString VisibleText(const Body& body, int start, int end)
{
    QString text;
    text.reserve(std::max(0, std::min(end, body.atoms.Size()) - start));
    ForEachTextAtom(body, start, end, [&](const Atom& atom, bool shown) {
        switch (atom.kind) {
        case AtomKind::Char:
            if (shown)
                text += QChar(atom.ch);
            break;
        case AtomKind::ParaEnd:
            if (shown)
                text += QLatin1Char('\r');
            break;
        case AtomKind::CellEnd:
        case AtomKind::RowEnd:
            // Cell and row ends are written whether shown or not, so the table's structure can be
            // read from the text: a row with the cells x and y reads "x\ay\a\a".
            text += QLatin1Char('\a');
            break;
        default:
            break;
        }
    });
    return text;
}

}  // namespace Docx

using namespace Docx;

namespace {

// A part a copied object refers to: pictures go along into another document.
struct CopiedPart {
    // The relationship type decides whether the object can go into another document: RehomeObject
    // accepts only kRelImage.
    QString type;
    QString name;        // the part's name in the package it was copied from
    QString contentType;
    QByteArray bytes;
};

// What Copy stores and Paste reads. Atoms hold indices into pools rather than the strings
// themselves, so the clipboard shares ownership of the pools and the indices stay readable after
// the source document is gone. Null pools mean that nothing has been copied yet.
struct RangeClipboard {
    std::vector<Atom> atoms;
    std::shared_ptr<Pools> pools;
    // True when the range began where a row can begin and ended just after a RowEnd. Paste then
    // inserts table rows instead of text.
    bool rows = false;
    // The bookmarks wholly inside the copied range, their places counted
    // from its start.
    std::vector<BookmarkMark> bookmarks;
    // The parts of the copied objects, by their relationship ids in the
    // document they were copied from.
    QHash<QString, CopiedPart> parts;
};

// The relationship ids an object's XML refers to (r:embed, r:id, r:link).
QStringList ObjectRelationships(const QString& xml)
{
    // A prefix is required, but any prefix will do: r:embed="rId5" gives rId5, while the plain
    // id="3" of a docPr element is passed over.
    static const QRegularExpression reference(QStringLiteral("\\b[A-Za-z0-9_]+:(?:embed|id|link)=\"([^\"]+)\""));
    QStringList ids;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(xml); it.hasNext();)
        ids.append(it.next().captured(1));
    return ids;
}

RangeClipboard& Clipboard()
{
    // One clipboard serves every document in the process, which is what lets a copy from one be
    // pasted into another.
    static RangeClipboard clipboard;
    return clipboard;
}

// The atom's properties moved from one document's pools into another's.
Atom Rehomed(Atom atom, const Pools& from, Pools& to)
{
    switch (atom.kind) {
    case AtomKind::RowEnd: {
        // In a RowEnd, props indexes the row pool and not the strings, so this case returns before
        // the string lookup at the end. Each row brings its own copy of the table entry; Paste
        // later points the rows at the table they join.
        RowProps row = from.rows[atom.props];
        TableProps table = from.tables[row.table];
        to.tables.append(table);
        row.table = static_cast<uint32_t>(to.tables.size() - 1);
        to.rows.append(row);
        atom.props = static_cast<uint32_t>(to.rows.size() - 1);
        return atom;
    }
    case AtomKind::CellEnd:
        // A cell end carries two indices: aux into the cells, moved here, and props into the
        // strings, moved below.
        to.cells.append(from.cells[atom.aux]);
        atom.aux = static_cast<uint32_t>(to.cells.size() - 1);
        break;
    case AtomKind::Object:
    case AtomKind::Block:
    case AtomKind::FieldBegin:
        atom.aux = to.strings.Intern(from.strings[atom.aux]);
        break;
    default:
        break;
    }
    atom.props = to.strings.Intern(from.strings[atom.props]);
    return atom;
}

}  // namespace

// Every use of a range comes through here, so a range that was never set or whose document is
// closed raises an error before its state is read.
DocxDocument& DocxRange::Document() const
{
    if (!m_document)
        Err::Raise(ErrNo::ObjectNotSet, kErrorSource, QStringLiteral("The range is not set"));
    m_document->CheckOpen();
    return *m_document;
}

int DocxRange::Start() const
{
    // Called only for its checks; the position itself comes from the shared state.
    Document();
    return m_state->start;
}

int DocxRange::End() const
{
    Document();
    return m_state->end;
}

void DocxRange::SetRange(int start, int end)
{
    const int length = Document().Length();
    // The start is clamped first and then bounds the end, so a reversed pair collapses:
    // SetRange(80, 20) in a document of 100 atoms gives 80 to 80.
    m_state->start = std::clamp(start, 0, length);
    m_state->end = std::clamp(end, m_state->start, length);
    // The selection is recognised by sharing the same state object, not by equal positions, so
    // another range over the same text sends no notice.
    if (m_state == Document().Body().selection)
        Document().SelectionChanged();
}

QString DocxRange::Text() const
{
    return VisibleText(Document().Body(), m_state->start, m_state->end);
}

// Replaces the content and leaves the range over the new text. Marks that DeleteContent had to
// keep end up behind that text and outside the range.
void DocxRange::SetText(const QString& text)
{
    DocxDocument& document = Document();
    const int start = m_state->start;
    DeleteContent(document, start, m_state->end);
    // Checked after the deletion, because only then is it known which atom stands at start.
    CheckInsertable(document, start);
    const std::vector<Atom> atoms = TextAtoms(document.Body(), start, text);
    InsertAtoms(document, start, atoms);
    // The edits above may have moved this range's own ends, so both are set anew. The atom count
    // is used because "\r\n" and dropped characters make it differ from the text's length.
    m_state->start = start;
    m_state->end = start + static_cast<int>(atoms.size());
}

void DocxRange::InsertAfter(const QString& text)
{
    DocxDocument& document = Document();
    const int end = m_state->end;
    CheckInsertable(document, end);
    const int start = m_state->start;
    const std::vector<Atom> atoms = TextAtoms(document.Body(), end, text);
    InsertAtoms(document, end, atoms);
    // The start is put back to its value before the insertion, so the range covers its old content
    // and the new text even when it was empty.
    m_state->start = start;
    m_state->end = end + static_cast<int>(atoms.size());
}

void DocxRange::Collapse(bool toEnd)
{
    Document();
    if (toEnd)
        m_state->start = m_state->end;
    else
        m_state->end = m_state->start;
}

void DocxRange::Delete()
{
    DocxDocument& document = Document();
    const int start = m_state->start;
    // An empty range deletes the one atom after it, as the Delete key does. If that is a cell or
    // row end, DeleteContent keeps it and nothing happens.
    DeleteContent(document, start, m_state->end > start ? m_state->end : start + 1);
    m_state->start = m_state->end = std::min(start, document.Length());
}

void DocxRange::InsertParagraph() { SetText(QStringLiteral("\r")); }

void DocxRange::InsertParagraphAfter() { InsertAfter(QStringLiteral("\r")); }

// Replaces the characters' run properties instead of adding to them: a font name, size or colour
// set earlier is lost. With both arguments false the characters go back to empty properties.
void DocxRange::SetFontStyle(bool bold, bool italic)
{
    DocxDocument& document = Document();
    Body& body = document.Body();
    QString properties;
    if (bold || italic)
        properties = QStringLiteral("<w:rPr>") + (bold ? QStringLiteral("<w:b/>") : QString()) +
                     (italic ? QStringLiteral("<w:i/>") : QString()) + QStringLiteral("</w:rPr>");
    const uint32_t props = body.pools->strings.Intern(properties);
    for (int i = m_state->start; i < m_state->end && i < body.atoms.Size(); ++i) {
        Atom& atom = body.atoms.At(i);
        // Only characters take run properties. The same field holds paragraph properties in a mark
        // and a row index in a RowEnd, so writing there would damage the layout or the table.
        if (atom.kind == AtomKind::Char)
            atom.props = props;
    }
    document.Changed();
}

void DocxRange::SetFont(const DocxFont& font)
{
    DocxDocument& document = Document();
    Body& body = document.Body();
    QString inner;
    // The elements are added in the order the WordprocessingML schema lists them: fonts, bold,
    // italic, colour, size. Keep to it when adding another, as strict readers reject other orders.
    if (!font.name.isEmpty()) {
        QString name;
        AppendEscaped(name, font.name);
        inner += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>").arg(name);
    }
    if (font.bold)
        inner += QStringLiteral("<w:b/>");
    if (font.italic)
        inner += QStringLiteral("<w:i/>");
    // QColor::name gives "#ff8000"; the format wants the digits without the hash, here FF8000. An
    // invalid colour writes no element.
    if (font.colour.isValid())
        inner += QStringLiteral("<w:color w:val=\"%1\"/>").arg(font.colour.name().mid(1).toUpper());
    // Sizes go in half points.
    const int halfPoints = static_cast<int>(std::lround(font.size * 2));
    // 10.5 points become 21. A size that rounds to zero writes no element and leaves the size to
    // the document's styles.
    if (halfPoints > 0)
        inner += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(halfPoints);
    const uint32_t props =
        body.pools->strings.Intern(inner.isEmpty() ? QString() : QStringLiteral("<w:rPr>") + inner + QStringLiteral("</w:rPr>"));
    for (int i = m_state->start; i < m_state->end && i < body.atoms.Size(); ++i) {
        Atom& atom = body.atoms.At(i);
        if (atom.kind == AtomKind::Char)
            atom.props = props;
    }
    document.Changed();
}

// Gives whole paragraphs a new layout by replacing the properties of their marks, so indents and
// other earlier settings do not survive. exactLineHeight is in twentieths of a point; zero or less
// means single spacing, which is the 240 with the "auto" rule.
void DocxRange::SetParagraphLayout(int alignment, int exactLineHeight)
{
    DocxDocument& document = Document();
    Body& body = document.Body();
    static const char* const kJustification[] = {"left", "right", "center", "both"};
    QString properties = QStringLiteral("<w:pPr>");
    properties += exactLineHeight > 0
                      ? QStringLiteral("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"%1\" w:lineRule=\"exact\"/>")
                            .arg(exactLineHeight)
                      : QStringLiteral("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>");
    // An alignment outside 0 to 3 is clamped to the nearest entry, so the table is never read past
    // its end.
    properties += QStringLiteral("<w:jc w:val=\"%1\"/>").arg(QLatin1String(kJustification[std::clamp(alignment, 0, 3)]));
    // The mark of an empty paragraph sets its height: as small as the line.
    if (exactLineHeight > 0)
        properties += QStringLiteral("<w:rPr><w:sz w:val=\"%1\"/></w:rPr>").arg(std::max(2, exactLineHeight / 10));
    properties += QStringLiteral("</w:pPr>");
    const uint32_t props = body.pools->strings.Intern(properties);
    // Every mark from the range's start to the one that ends its last paragraph.
    for (int i = m_state->start; i < body.atoms.Size(); ++i) {
        Atom& atom = body.atoms.At(i);
        if (atom.IsMark()) {
            atom.props = props;
            // A range of 5 to 12 with marks at 8 and 15 changes both, since the paragraph closed
            // at 15 holds the range's end. An empty range changes the one paragraph it stands in.
            if (i >= m_state->end)
                break;
        } else if (i >= m_state->end && !atom.InParagraph()) {
            // Beyond the range's end, an atom outside any paragraph shows that no closing mark is
            // left to find; going on would change unrelated paragraphs.
            break;
        }
    }
    document.Changed();
}

void DocxRange::MoveRight(int count)
{
    DocxDocument& document = Document();
    // Leaving a non-empty range uses up one step: from 3 to 7, a count of 1 lands on 7, while an
    // empty range at 7 moves to 8.
    int pos = m_state->end + (m_state->start == m_state->end ? count : count - 1);
    // The last place allowed is before the final atom, not after it; in an empty document it is 0.
    pos = std::clamp(pos, 0, std::max(0, document.Length() - 1));
    m_state->start = m_state->end = pos;
    if (m_state == document.Body().selection)
        document.SelectionChanged();
}

QVariant DocxRange::Information(int type) const
{
    const Docx::Body& body = Document().Body();
    const AtomBuffer& atoms = body.atoms;
    // A range at the very end answers for the last atom. In an empty document pos is -1, which
    // counts as outside a table.
    const int pos = std::min(m_state->start, atoms.Size() - 1);
    const bool inTable = pos >= 0 && (atoms[pos].InCell() || atoms[pos].kind == AtomKind::CellEnd || atoms[pos].kind == AtomKind::RowEnd);
    if (type == kWithInTable)
        return inTable;
    if (type == kStartOfRangeColumnNumber) {
        if (!inTable)
            return -1;
        int column = 1;
        // Counting starts before pos, so the current cell's own end is left out: two cell ends
        // between the row's start and pos give column 3. The previous row's end or an atom outside
        // the table stops the count.
        for (int i = pos - 1; i >= 0; --i) {
            const Atom& atom = atoms[i];
            if (atom.kind == AtomKind::RowEnd || !(atom.InCell() || atom.kind == AtomKind::CellEnd))
                break;
            if (atom.kind == AtomKind::CellEnd)
                ++column;
        }
        return column;
    }
    // No value is returned after this call, so the function relies on Fail not coming back.
    Document().Fail(ErrNum::NotAvailable, QStringLiteral("The layer does not answer information %1").arg(type));
}

bool DocxRange::IsEndOfRowMark() const
{
    const AtomBuffer& atoms = Document().Body().atoms;
    return m_state->start < atoms.Size() && atoms[m_state->start].kind == AtomKind::RowEnd;
}

void DocxRange::Select() const
{
    DocxDocument& document = Document();
    // The positions are copied and not the state, so this range and the selection move
    // independently afterwards. Selection() differs: its range shares the selection's state.
    document.Body().selection->start = m_state->start;
    document.Body().selection->end = m_state->end;
    document.SelectionChanged();
}

QList<DocxBookmark> DocxRange::Bookmarks() const
{
    DocxDocument& document = Document();
    QList<DocxBookmark> found;
    for (const BookmarkMark& mark : document.Body().bookmarks) {
        // Touching the edges counts as inside: a range of 5 to 10 finds bookmarks at 5 to 10 and
        // 10 to 10, but not one at 9 to 11.
        if (mark.start >= m_state->start && mark.end <= m_state->end)
            found.append(DocxBookmark(m_document, mark.name));
    }
    return found;
}

QList<DocxField> DocxRange::Fields() const
{
    DocxDocument& document = Document();
    QList<DocxField> found;
    for (const FieldSpan& span : ScanFields(document.Body(), m_state->start, m_state->end)) {
        // span.end is the position of the field's last atom, so it must lie before the range's
        // exclusive end, and the tracked range needs one more to cover it.
        if (span.end < m_state->end)
            found.append(DocxField(m_document, document.Track(span.begin, span.end + 1)));
    }
    return found;
}

QList<DocxTable> DocxRange::Tables() const
{
    DocxDocument& document = Document();
    QList<DocxTable> found;
    // An empty range is widened to one atom, so that a cursor standing in a table still has
    // something to look at.
    for (const int start : TableStarts(document.Body(), m_state->start, std::max(m_state->end, m_state->start + 1)))
        found.append(DocxTable(m_document, document.Track(start, start)));
    return found;
}

void DocxRange::Copy() const
{
    DocxDocument& document = Document();
    const Docx::Body& body = document.Body();
    RangeClipboard& clipboard = Clipboard();
    const int start = m_state->start;
    const int end = m_state->end;
    // The atoms are copied by value, so later edits to the document do not alter the clipboard.
    clipboard.atoms = body.atoms.Slice(start, end - start);
    clipboard.pools = body.pools;
    const bool startsRow = start < body.atoms.Size() && body.atoms[start].InCell()
                           && (start == 0 || body.atoms[start - 1].kind == AtomKind::RowEnd || !body.atoms[start - 1].InCell());
    clipboard.rows = startsRow && end > start && body.atoms[end - 1].kind == AtomKind::RowEnd;
    // Relationship ids repeat between documents, so an entry left from an earlier copy could
    // supply the wrong picture.
    clipboard.parts.clear();
    const QList<Relationship> relationships = body.package.Relationships(body.mainPart);
    for (const Atom& atom : clipboard.atoms) {
        if (atom.kind != AtomKind::Object && atom.kind != AtomKind::Block)
            continue;
        for (const QString& id : ObjectRelationships(body.pools->strings[atom.aux])) {
            for (const Relationship& r : relationships) {
                // An external target has no part in the package and is left out. When such an
                // object is pasted into another document, RehomeObject misses the id and refuses
                // it.
                const QString part = r.external ? QString() : Package::ResolveTarget(body.mainPart, r.target);
                if (r.id == id && !part.isEmpty() && body.package.Has(part))
                    clipboard.parts.insert(id, CopiedPart{r.type, part, body.package.ContentType(part), body.package.Part(part)});
            }
        }
    }
    clipboard.bookmarks.clear();
    for (const BookmarkMark& mark : body.bookmarks) {
        if (mark.start >= start && mark.end <= end) {
            BookmarkMark copied = mark;
            // Counted from the range's start: a bookmark at 105 to 110 in a range starting at 100
            // is stored as 5 to 10.
            copied.start -= start;
            copied.end -= start;
            clipboard.bookmarks.push_back(copied);
        }
    }
}

namespace {

// The document position of a copied atom's offset: the first atom pasted
// at or after it, else just past the pasted atoms. placed holds each copied
// atom's position, -1 for one left out.
int PlacedAt(const std::vector<int>& placed, int offset, int pastEnd)
{
    // With placed holding 10, -1 and 11, offset 1 gives 11, and offset 3, the end of the copy,
    // gives pastEnd.
    for (size_t i = static_cast<size_t>(std::max(offset, 0)); i < placed.size(); ++i) {
        if (placed[i] >= 0)
            return placed[i];
    }
    return pastEnd;
}

// A pasted copy brings the copied bookmarks that the document does not
// hold, as a word processor does: a name stays once in a document, so
// where names clash the document's own bookmark stays where it is.
void PasteBookmarks(DocxDocument& document, const std::vector<BookmarkMark>& copied, const std::vector<int>& placed, int pastEnd)
{
    for (const BookmarkMark& mark : copied) {
        // Without this test AddBookmark would take the document's own bookmark of that name away
        // from its place.
        if (document.BookmarkExists(mark.name))
            continue;
        const int start = PlacedAt(placed, mark.start, pastEnd);
        const int end = std::max(start, PlacedAt(placed, mark.end, pastEnd));
        document.AddBookmark(mark.name, document.Range(start, end));
    }
}

}  // namespace

namespace {

// An object copied from another document, its pictures put into this
// document's package; false when it refers to a part that cannot come along
// (anything but a picture, or a file outside the package): it is left out
// rather than pasted pointing at nothing.
bool RehomeObject(Docx::Body& body, Atom& atom, const RangeClipboard& clipboard)
{
    // Rehomed has already moved the XML into this document's pools, but the ids in it are still
    // those of the source document.
    QString xml = body.pools->strings[atom.aux];
    const QStringList ids = ObjectRelationships(xml);
    // All ids are checked before any part is stored, so a refused object leaves no stray pictures
    // in the package.
    for (const QString& id : ids) {
        const auto copied = clipboard.parts.constFind(id);
        if (copied == clipboard.parts.constEnd() || copied->type != kRelImage)
            return false;
    }
    // For "word/document.xml" this is "word/". Parts are stored under the full name, while the
    // relationship's target is written relative to this folder.
    const QString folder = body.mainPart.left(body.mainPart.lastIndexOf(QLatin1Char('/')) + 1);
    for (const QString& id : ids) {
        const CopiedPart& copied = clipboard.parts[id];
        const QString extension = copied.name.mid(copied.name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
        int number = 1;
        while (body.package.Has(folder + QStringLiteral("media/kvpasted%1.%2").arg(number).arg(extension)))
            ++number;
        const QString name = QStringLiteral("media/kvpasted%1.%2").arg(number).arg(extension);
        body.package.SetPart(folder + name, copied.bytes);
        // The content type is set for this one part, so the package's default for the extension
        // stays as it is for other parts.
        body.package.SetOverride(folder + name, copied.contentType);
        const QString newId = body.package.AddRelationship(body.mainPart, kRelImage, name);
        // The quotes belong to the search: without them, replacing rId1 would also change the
        // beginning of rId10.
        xml.replace(QLatin1Char('"') + id + QLatin1Char('"'), QLatin1Char('"') + newId + QLatin1Char('"'));
    }
    atom.aux = body.pools->strings.Intern(xml);
    return true;
}

}  // namespace

void DocxRange::Paste()
{
    DocxDocument& document = Document();
    Docx::Body& body = document.Body();
    const RangeClipboard& clipboard = Clipboard();
    if (!clipboard.pools || clipboard.atoms.empty())
        return;
    std::vector<Atom> atoms;
    std::vector<bool> left;   // objects that could not come along
    for (const Atom& atom : clipboard.atoms) {
        // With the same pools the atoms' indices hold as they are, so nothing is moved and
        // pictures keep referring to the parts they already use.
        if (clipboard.pools == body.pools) {
            atoms.push_back(atom);
            left.push_back(false);
            continue;
        }
        Atom moved = Rehomed(atom, *clipboard.pools, *body.pools);
        const bool refers = (atom.kind == AtomKind::Object || atom.kind == AtomKind::Block) &&
                            !ObjectRelationships(body.pools->strings[moved.aux]).isEmpty();
        // left and atoms get one entry for each clipboard atom, even one that will not be pasted.
        // Their index is thus the offset in the copy, which the bookmarks rely on.
        left.push_back(refers && !RehomeObject(body, moved, clipboard));
        atoms.push_back(moved);
    }
    if (clipboard.rows) {
        const TableSpan table = TableAround(body, m_state->start);
        if (table.start < 0)
            document.Fail(ErrNum::NotAvailable, QStringLiteral("Table rows can only be pasted into a table"));
        // Rows go in above the row that holds the range's start: with rows at 0 to 9 and 10 to 19,
        // a start of 12 inserts at 10. Past the last row they go to the table's end. Nothing is
        // deleted in this branch.
        int at = table.end;
        for (const RowSpan& row : table.rows) {
            if (m_state->start <= row.end) {
                at = row.start;
                break;
            }
        }
        // The pasted rows join the table they go into.
        for (Atom& atom : atoms) {
            if (atom.kind == AtomKind::RowEnd && body.pools->rows[atom.props].table != table.table) {
                // A changed copy is appended instead of editing the entry, because the copied and
                // the original RowEnd can share one entry and the original must keep its table.
                RowProps row = body.pools->rows[atom.props];
                row.table = table.table;
                body.pools->rows.append(row);
                atom.props = static_cast<uint32_t>(body.pools->rows.size() - 1);
            }
        }
        std::vector<Atom> rows;
        std::vector<int> placed;
        for (size_t i = 0; i < atoms.size(); ++i) {
            placed.push_back(left[i] ? -1 : at + static_cast<int>(rows.size()));
            if (!left[i])
                rows.push_back(atoms[i]);
        }
        InsertAtoms(document, at, rows, false);
        m_state->start = at;
        m_state->end = at + static_cast<int>(rows.size());
        PasteBookmarks(document, clipboard.bookmarks, placed, m_state->end);
        return;
    }
    const int start = m_state->start;
    DeleteContent(document, start, m_state->end);
    CheckInsertable(document, start);
    // A one-letter text is built only to learn whether the place lies in a cell. "x" is never
    // dropped, so front() is there to read.
    const uint8_t flags = TextAtoms(body, start, QStringLiteral("x")).front().flags;
    std::vector<Atom> text;
    std::vector<int> placed;
    for (size_t i = 0; i < atoms.size(); ++i) {
        Atom atom = atoms[i];
        // Without whole rows, cell and row ends would break the table structure around the target,
        // so only the cells' content is pasted. The -1 makes a bookmark that began there move to
        // the next pasted atom.
        if (left[i] || atom.kind == AtomKind::CellEnd || atom.kind == AtomKind::RowEnd) {
            placed.push_back(-1);
            continue;
        }
        // The source's cell flag is replaced by that of the target, so text from a table becomes
        // body text outside one and the other way round.
        atom.flags = static_cast<uint8_t>((atom.flags & ~AtomFlag::InCell) | flags);
        placed.push_back(start + static_cast<int>(text.size()));
        text.push_back(atom);
    }
    InsertAtoms(document, start, text);
    m_state->start = start;
    m_state->end = start + static_cast<int>(text.size());
    PasteBookmarks(document, clipboard.bookmarks, placed, m_state->end);
}

// ---- The document's stream and bookmarks ------------------------------------------------

int DocxDocument::Length() const
{
    CheckOpen();
    return m_body->atoms.Size();
}

DocxRange DocxDocument::Range(int start, int end)
{
    CheckOpen();
    // shared_from_this makes the range a co-owner of the document object, so the document must
    // itself be held by a shared_ptr.
    return DocxRange(shared_from_this(), Track(start, end));
}

DocxRange DocxDocument::Content()
{
    CheckOpen();
    return Range(0, Length());
}

DocxRange DocxDocument::Selection()
{
    CheckOpen();
    // The range shares the selection's own state: SetRange or MoveRight on it moves the selection
    // and reports the change.
    return DocxRange(shared_from_this(), m_body->selection);
}

int DocxDocument::BookmarkCount() const
{
    CheckOpen();
    return static_cast<int>(m_body->bookmarks.size());
}

DocxBookmark DocxDocument::Bookmark(int index)
{
    CheckOpen();
    // Numbers start at 1 and follow the list, which AddBookmark orders by start, so adding a
    // bookmark can shift the numbers of later ones. The returned handle keeps the name and is not
    // affected.
    if (index < 1 || index > BookmarkCount())
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no bookmark %1").arg(index));
    return DocxBookmark(shared_from_this(), m_body->bookmarks[static_cast<size_t>(index - 1)].name);
}

DocxBookmark DocxDocument::Bookmark(const QString& name)
{
    CheckOpen();
    const int index = m_body->FindBookmark(name);
    if (index < 0)
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no bookmark \"%1\"").arg(name));
    return DocxBookmark(shared_from_this(), m_body->bookmarks[static_cast<size_t>(index)].name);
}

bool DocxDocument::BookmarkExists(const QString& name) const
{
    CheckOpen();
    return m_body->FindBookmark(name) >= 0;
}

bool DocxDocument::IsValidBookmarkName(const QString& name)
{
    // The test for an empty name comes first because name[0] needs a character. "a_1" passes,
    // while "_a", "1a" and "a b" do not.
    if (name.isEmpty() || name.size() > kMaxBookmarkName || !name[0].isLetter())
        return false;
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

DocxBookmark DocxDocument::AddBookmark(const QString& name, const DocxRange& range)
{
    CheckOpen();
    if (!IsValidBookmarkName(name))
        Fail(ErrNum::BadBookmarkName, QStringLiteral("\"%1\" is not a bookmark name").arg(name));
    CheckRange(range);
    auto& marks = m_body->bookmarks;
    const int existing = m_body->FindBookmark(name);
    // A name stands once in the list, so adding an existing one moves it to the new range.
    if (existing >= 0)
        marks.erase(marks.begin() + existing);
    m_body->BookmarksChanged();
    BookmarkMark mark;
    mark.name = name;
    mark.start = range.Start();
    mark.end = range.End();
    // Keeps the marks ordered by start, with equal starts in the order they were added: among 3, 8
    // and 12, a new 8 goes between the old 8 and 12.
    const auto at = std::upper_bound(marks.begin(), marks.end(), mark.start,
                                     [](int start, const BookmarkMark& m) { return start < m.start; });
    marks.insert(at, mark);
    Changed();
    return DocxBookmark(shared_from_this(), name);
}

DocxRange DocxBookmark::Range() const
{
    if (!m_document)
        Err::Raise(ErrNo::ObjectNotSet, kErrorSource, QStringLiteral("The bookmark is not set"));
    m_document->CheckOpen();
    // The bookmark is looked up by name at each call, so the handle outlives changes to the list
    // and fails only once the name is gone. The range returned has its own state: setting it does
    // not move the bookmark.
    const int index = m_document->Body().FindBookmark(m_name);
    if (index < 0)
        m_document->Fail(ErrNum::ObjectDeleted, QStringLiteral("The bookmark \"%1\" has been deleted").arg(m_name));
    const BookmarkMark& mark = m_document->Body().bookmarks[static_cast<size_t>(index)];
    return DocxRange(m_document, m_document->Track(mark.start, mark.end));
}

void DocxBookmark::Delete()
{
    // Called for its checks alone: it fails for a handle that is not set, a closed document or a
    // deleted bookmark, so the lookup below cannot give -1. The bookmarked text stays.
    Range();
    auto& marks = m_document->Body().bookmarks;
    marks.erase(marks.begin() + m_document->Body().FindBookmark(m_name));
    m_document->Body().BookmarksChanged();
    m_document->Changed();
}
