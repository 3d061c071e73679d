// Writing the character stream back as word/document.xml. The writer opens
// and closes tables, rows, cells, paragraphs and runs as the marks of the
// stream ask, so whatever the stream holds comes out as well-formed XML a
// word processor accepts: every cell holds a paragraph, every row a cell,
// every table its grid.

#include "platform/DocxAtoms.h"

#include <algorithm>

namespace Docx {

// Walks the atom stream once and writes the tags that each atom calls for, opening and closing
// table, row, cell, paragraph and run through a few state flags. Properties sit on the mark that
// ends a paragraph, cell or row, so the Open methods look ahead for such a mark before they write.
// Characters with equal properties gather into one run until Flush writes it; anything put
// straight into the output needs that Flush first. CollectMarkers sorts the bookmark tags
// beforehand, and EmitMarkers slips them in as the walk reaches them. WriteBody frames the result.
void AppendEscaped(QString& out, QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        switch (u) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        case u'"': out += QLatin1String("&quot;"); continue;
        default: break;
        }
        // XML 1.0 cannot hold these control characters, not even as references, so one of them
        // would make the whole part unreadable.
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        // A surrogate pair is copied whole and its second half stepped over. A half without its
        // partner is dropped, since it has no UTF-8 form.
        if (c.isHighSurrogate()) {
            if (i + 1 < size && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[i + 1];
                ++i;
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        out += c;
    }
}

namespace {

const QString kWordNsDeclaration = QStringLiteral(" xmlns:w=\"") + kWordNs + QLatin1Char('"');

struct MarkerEvent {
    int pos;
    int order;      // ends of non-empty bookmarks, then starts, then ends of empty ones
    QString xml;
};

// Good for one Write: the marker position and the field stack are not reset. The body and the
// output are held by reference and have to outlive the writer.
class BodyWriter {
public:
    BodyWriter(const Body& body, QString& out) : m_body(body), m_atoms(body.atoms), m_pools(*body.pools), m_out(out) {}
    void Write();

private:
    int Adjust(int pos) const;
    void CollectMarkers();
    void EmitMarkers(int pos);
    int NextOf(int from, bool (*match)(const Atom&)) const;
    void OpenTable(int at);
    void CloseTable();
    void OpenRow(int at);
    void CloseRow();
    void OpenCell(int at);
    void OpenParagraph(int at);
    void CloseParagraph();
    void Flush();
    void AddChar(const Atom& atom);
    void FieldMark(const Atom& atom, const char* type);
    void WriteCellProps(const CellProps& cell);

    const Body& m_body;
    const AtomBuffer& m_atoms;
    const Pools& m_pools;
    QString& m_out;

    std::vector<MarkerEvent> m_markers;
    size_t m_nextMarker = 0;
    bool m_inTable = false;
    bool m_inRow = false;
    bool m_inCell = false;
    bool m_inPara = false;
    // Index of the open table in the pools. Write compares it with the next row's table to tell
    // apart two tables that touch.
    uint32_t m_table = 0;
    int m_cellsInRow = 0;
    std::vector<bool> m_fieldInCode;   // per open field: still in its code

    // The run being gathered.
    bool m_runOpen = false;
    uint32_t m_runProps = 0;
    // Text of a field's code goes into w:instrText, other text into w:t.
    bool m_runCode = false;
    QString m_runText;      // pending text of the run's current w:t
    QString m_runXml;       // the run's content so far
};

// The search includes the atom at from. Callers have to handle -1, because the stream may stop in
// the middle of a row, cell or paragraph.
int BodyWriter::NextOf(int from, bool (*match)(const Atom&)) const
{
    const int size = m_atoms.Size();
    for (int i = from; i < size; ++i) {
        if (match(m_atoms[i]))
            return i;
    }
    return -1;
}

// A bookmark mark can only stand inside a paragraph: one at an end-of-row
// mark or after the last paragraph goes to the end of the paragraph before.
int BodyWriter::Adjust(int pos) const
{
    if (pos < m_atoms.Size() && m_atoms[pos].InParagraph())
        return pos;
    // The answer is the index of the mark itself, and tags due there are written just before the
    // paragraph closes. In "ab" and its paragraph mark, an end at 3 moves to 2.
    for (int q = std::min(pos, m_atoms.Size()) - 1; q >= 0; --q) {
        if (m_atoms[q].IsMark())
            return q;
    }
    return pos;
}

void BodyWriter::CollectMarkers()
{
    // Bookmarks are numbered afresh from 0, with start and end sharing the number; the ids read
    // from the file are not kept.
    int id = 0;
    for (const BookmarkMark& mark : m_body.bookmarks) {
        const int start = Adjust(mark.start);
        // Adjust can carry the end back past the start when no paragraph mark lies between them.
        // The bookmark is then written as an empty one at its start.
        const int end = std::max(start, Adjust(mark.end));
        QString startXml = QStringLiteral("<w:bookmarkStart w:id=\"%1\" w:name=\"").arg(id);
        AppendEscaped(startXml, mark.name);
        startXml += QLatin1Char('"') + mark.columns + QLatin1String("/>");
        m_markers.push_back({start, 1, startXml});
        m_markers.push_back({end, start == end ? 2 : 0, QStringLiteral("<w:bookmarkEnd w:id=\"%1\"/>").arg(id)});
        ++id;
    }
    // With bookmarks 0 to 5, 5 to 5 and 5 to 9, the tags at 5 come out as the end of the first,
    // the starts of the second and third, then the end of the second. An empty bookmark thus never
    // ends before it starts.
    std::stable_sort(m_markers.begin(), m_markers.end(), [](const MarkerEvent& a, const MarkerEvent& b) {
        return a.pos != b.pos ? a.pos < b.pos : a.order < b.order;
    });
}

void BodyWriter::EmitMarkers(int pos)
{
    // Text gathered so far stands before the marker, so its run has to be written first. The run
    // is broken only when a marker is really due.
    if (m_nextMarker < m_markers.size() && m_markers[m_nextMarker].pos <= pos)
        Flush();
    while (m_nextMarker < m_markers.size() && m_markers[m_nextMarker].pos <= pos)
        m_out += m_markers[m_nextMarker++].xml;
}

void BodyWriter::OpenTable(int at)
{
    // Only a row's end names its table, hence the look ahead. Without any row end the entry at
    // index 0 is used.
    const int rowEnd = NextOf(at, [](const Atom& a) { return a.kind == AtomKind::RowEnd; });
    m_table = rowEnd < 0 ? 0 : m_pools.rows[m_atoms[rowEnd].props].table;
    const TableProps& table = m_pools.tables[m_table];
    // The grid needs as many columns as the widest row spans.
    int columns = 0;
    int span = 0;
    // Adds up the spans of each row and keeps the largest: a row of two single cells and a row
    // with one cell spanning 3 give 3 columns.
    for (int i = at; i < m_atoms.Size(); ++i) {
        const Atom& atom = m_atoms[i];
        if (atom.kind == AtomKind::CellEnd) {
            span += m_pools.cells[atom.aux].gridSpan;
        } else if (atom.kind == AtomKind::RowEnd) {
            // A row of the table that follows straight after is not this one's.
            if (m_pools.rows[atom.props].table != m_table) {
                span = 0;
                break;
            }
            columns = std::max(columns, span);
            span = 0;
        } else if (!atom.InCell()) {
            break;
        }
    }
    // The leftover span counts a last row that has no end mark, and the grid gets at least one
    // column.
    columns = std::max(1, std::max(columns, span));
    m_out += QLatin1String("<w:tbl>");
    m_out += table.tblPr.isEmpty() ? QStringLiteral("<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>") : table.tblPr;
    m_out += QLatin1String("<w:tblGrid>");
    // Columns beyond the stored grid repeat its last width: 4000 and 2000 for four columns give
    // 4000, 2000, 2000, 2000. With no grid, 3 columns get 3000 each and 50 get 200, the least
    // allowed.
    const int fallback = table.grid.isEmpty() ? std::max(200, 9000 / columns) : table.grid.last();
    for (int c = 0; c < columns; ++c)
        m_out += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(c < table.grid.size() ? table.grid[c] : fallback);
    m_out += QLatin1String("</w:tblGrid>");
    m_inTable = true;
}

void BodyWriter::CloseTable()
{
    CloseRow();
    m_out += QLatin1String("</w:tbl>");
    m_inTable = false;
}

void BodyWriter::OpenRow(int at)
{
    const int rowEnd = NextOf(at, [](const Atom& a) { return a.kind == AtomKind::RowEnd; });
    m_out += QLatin1String("<w:tr>");
    // The exceptions to the table's properties go before the row's own, the order the format asks
    // for. A row without an end mark is written with neither.
    if (rowEnd >= 0) {
        const RowProps& row = m_pools.rows[m_atoms[rowEnd].props];
        m_out += row.tblPrEx;
        m_out += row.trPr;
    }
    m_inRow = true;
    m_cellsInRow = 0;
}

void BodyWriter::CloseRow()
{
    if (!m_inRow)
        return;
    // The row ended while a cell was still open, so the cell is closed here, with an empty
    // paragraph as its last content.
    if (m_inCell) {
        CloseParagraph();
        m_out += QLatin1String("<w:p/></w:tc>");
        m_inCell = false;
        ++m_cellsInRow;
    }
    if (m_cellsInRow == 0)
        m_out += QLatin1String("<w:tc><w:p/></w:tc>");
    m_out += QLatin1String("</w:tr>");
    m_inRow = false;
}

void BodyWriter::WriteCellProps(const CellProps& cell)
{
    // The order is fixed by the format: the kept cnfStyle first, then width, span and merge, then
    // the other kept properties. A negative width, a span of 1 and an empty merge are left out.
    QString inner = cell.before;
    if (cell.width >= 0)
        inner += QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"%2\"/>")
                     .arg(cell.width)
                     .arg(cell.widthType.isEmpty() ? QStringLiteral("dxa") : cell.widthType.toHtmlEscaped());
    if (cell.gridSpan > 1)
        inner += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(cell.gridSpan);
    if (!cell.vMerge.isEmpty())
        inner += QStringLiteral("<w:vMerge w:val=\"%1\"/>").arg(cell.vMerge.toHtmlEscaped());
    inner += cell.after;
    if (!inner.isEmpty())
        m_out += QLatin1String("<w:tcPr>") + inner + QLatin1String("</w:tcPr>");
}

void BodyWriter::OpenCell(int at)
{
    // Stops at a row end too, so that an unfinished last cell does not take its properties from a
    // cell of the next row.
    const int end = NextOf(at, [](const Atom& a) { return a.kind == AtomKind::CellEnd || a.kind == AtomKind::RowEnd; });
    m_out += QLatin1String("<w:tc>");
    if (end >= 0 && m_atoms[end].kind == AtomKind::CellEnd)
        WriteCellProps(m_pools.cells[m_atoms[end].aux]);
    m_inCell = true;
}

void BodyWriter::OpenParagraph(int at)
{
    // Stops at the first atom that is outside a paragraph or is a mark. If it is no mark, the
    // paragraph has no end of its own and gets no properties.
    const int mark = NextOf(at, [](const Atom& a) { return !a.InParagraph() || a.IsMark(); });
    m_out += QLatin1String("<w:p>");
    if (mark >= 0 && m_atoms[mark].IsMark())
        m_out += m_pools.strings[m_atoms[mark].props];
    m_inPara = true;
}

void BodyWriter::CloseParagraph()
{
    if (!m_inPara)
        return;
    // The pending run belongs inside this paragraph, so it goes out before the end tag.
    Flush();
    m_out += QLatin1String("</w:p>");
    m_inPara = false;
}

void BodyWriter::Flush()
{
    if (!m_runOpen)
        return;
    // The text is wrapped here and not per character, so neighbouring characters share one
    // element. Without xml:space, spaces at its ends could be lost.
    if (!m_runText.isEmpty()) {
        m_runXml += m_runCode ? QLatin1String("<w:instrText xml:space=\"preserve\">") : QLatin1String("<w:t xml:space=\"preserve\">");
        AppendEscaped(m_runXml, m_runText);
        m_runXml += m_runCode ? QLatin1String("</w:instrText>") : QLatin1String("</w:t>");
        m_runText.clear();
    }
    m_out += QLatin1String("<w:r>");
    m_out += m_pools.strings[m_runProps];
    m_out += m_runXml;
    m_out += QLatin1String("</w:r>");
    m_runXml.clear();
    m_runOpen = false;
}

void BodyWriter::AddChar(const Atom& atom)
{
    const bool code = !m_fieldInCode.empty() && m_fieldInCode.back();
    // A run has one set of properties and is either code or text, so a change in either ends it.
    if (m_runOpen && (m_runProps != atom.props || m_runCode != code))
        Flush();
    if (!m_runOpen) {
        m_runOpen = true;
        m_runProps = atom.props;
        m_runCode = code;
    }
    const char* element = nullptr;
    switch (atom.ch) {
    case u'\t': element = "<w:tab/>"; break;
    case u'\v': element = "<w:br/>"; break;
    case u'\u2011': element = "<w:noBreakHyphen/>"; break;
    case u'\u00AD': element = "<w:softHyphen/>"; break;
    default: m_runText += QChar(atom.ch); return;
    }
    // Pending text goes in front of the special element, but the run stays open: a, tab, b become
    // text, w:tab and text in a single run.
    if (!m_runText.isEmpty()) {
        const bool keepCode = m_runCode;
        m_runXml += keepCode ? QLatin1String("<w:instrText xml:space=\"preserve\">") : QLatin1String("<w:t xml:space=\"preserve\">");
        AppendEscaped(m_runXml, m_runText);
        m_runXml += keepCode ? QLatin1String("</w:instrText>") : QLatin1String("</w:t>");
        m_runText.clear();
    }
    m_runXml += QLatin1String(element);
}

void BodyWriter::FieldMark(const Atom& atom, const char* type)
{
    Flush();
    m_out += QLatin1String("<w:r>");
    m_out += m_pools.strings[atom.props];
    // A begin mark that had children when read is written back from its kept XML; any other mark
    // is made anew.
    if (atom.kind == AtomKind::FieldBegin && atom.aux != 0)
        m_out += m_pools.strings[atom.aux];
    else
        m_out += QStringLiteral("<w:fldChar w:fldCharType=\"%1\"/>").arg(QLatin1String(type));
    m_out += QLatin1String("</w:r>");
}

void BodyWriter::Write()
{
    CollectMarkers();
    const int size = m_atoms.Size();
    for (int i = 0; i < size; ++i) {
        const Atom& atom = m_atoms[i];
        const bool tableAtom = atom.InCell() || atom.kind == AtomKind::CellEnd || atom.kind == AtomKind::RowEnd;
        if (tableAtom) {
            // Between two rows, the next row end tells whether the coming row belongs to another
            // table. Without this, two tables with nothing between them would run together.
            if (m_inTable && !m_inRow) {
                const int rowEnd = NextOf(i, [](const Atom& a) { return a.kind == AtomKind::RowEnd; });
                if (rowEnd >= 0 && m_pools.rows[m_atoms[rowEnd].props].table != m_table)
                    CloseTable();
            }
            if (!m_inTable) {
                CloseParagraph();
                OpenTable(i);
            }
            if (!m_inRow)
                OpenRow(i);
            if (atom.kind == AtomKind::RowEnd) {
                EmitMarkers(i);
                CloseRow();
                continue;
            }
            if (!m_inCell)
                OpenCell(i);
        } else if (m_inTable) {
            CloseParagraph();
            CloseTable();
        }
        if (atom.kind == AtomKind::Block) {
            // A kept block stands beside paragraphs, not inside one, so an open paragraph ends
            // here.
            CloseParagraph();
            EmitMarkers(i);
            m_out += m_pools.strings[atom.aux];
            continue;
        }
        // A cell mark that stands alone, or follows a Block, also opens a paragraph here and
        // closes it below, which is how such a cell gets its paragraph.
        if (!m_inPara)
            OpenParagraph(i);
        EmitMarkers(i);
        switch (atom.kind) {
        case AtomKind::Char:
            AddChar(atom);
            break;
        case AtomKind::FieldBegin:
            FieldMark(atom, "begin");
            m_fieldInCode.push_back(true);
            break;
        case AtomKind::FieldSep:
            // A separator counts only while the innermost open field is still in its code, so a
            // second one is dropped. Once a nested field ends, text falls back to the state of the
            // outer one.
            if (!m_fieldInCode.empty() && m_fieldInCode.back()) {
                FieldMark(atom, "separate");
                m_fieldInCode.back() = false;
            }
            break;
        case AtomKind::FieldEnd:
            if (!m_fieldInCode.empty()) {
                FieldMark(atom, "end");
                m_fieldInCode.pop_back();
            }
            break;
        case AtomKind::Object:
            Flush();
            // Bare objects were children of the paragraph or simple field itself; the others came
            // from a run and need one around them, with its properties.
            if (atom.flags & AtomFlag::Bare) {
                m_out += m_pools.strings[atom.aux];
            } else {
                m_out += QLatin1String("<w:r>");
                m_out += m_pools.strings[atom.props];
                m_out += m_pools.strings[atom.aux];
                m_out += QLatin1String("</w:r>");
            }
            break;
        case AtomKind::ParaEnd:
            CloseParagraph();
            break;
        case AtomKind::CellEnd:
            CloseParagraph();
            m_out += QLatin1String("</w:tc>");
            m_inCell = false;
            ++m_cellsInRow;
            break;
        default:
            break;
        }
    }
    // The stream may end without its closing marks, so whatever is still open is closed from the
    // inside out.
    CloseParagraph();
    if (m_inTable)
        CloseTable();
    // Takes the markers that lie behind the last atom visited, so that none is left unwritten.
    EmitMarkers(std::numeric_limits<int>::max());
}

}  // namespace

QByteArray WriteBody(const Body& body)
{
    QString out;
    out.reserve(body.atoms.Size() * 3 + 4096);
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    // The tag as read is used again, because the kept pieces of XML need its namespace
    // declarations.
    QString root = body.rootTag;
    if (root.isEmpty())
        root = QLatin1String("<w:document") + kWordNsDeclaration + QLatin1Char('>');
    else if (!root.contains(kWordNsDeclaration))
        root.insert(root.size() - 1, kWordNsDeclaration);
    out += root;
    out += body.beforeBody;
    out += QLatin1String("<w:body>");
    BodyWriter(body, out).Write();
    out += body.bodyTail;
    out += QLatin1String("</w:body></w:document>");
    return out.toUtf8();
}

}  // namespace Docx
