// Reading word/document.xml into the character stream. The nesting the
// reader follows is fixed (body, table, row, cell, paragraph, run), so no
// input can drive it deeper; what it does not know it keeps as XML.

#include "platform/DocxAtoms.h"

#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace Docx {

namespace {

// Turns word/document.xml into a flat stream of atoms, one per character, mark or kept piece of
// XML, whose properties sit in shared pools and are named by index. ReadBody decodes the bytes and
// calls Read, which keeps the root's start tag and hands the body to ReadBlocks; each level then
// reaches the next through Children. Paragraphs, cells and rows add their mark after their
// content, so their properties hang on the mark that ends them. The methods share one forward-only
// reader, and each handler must leave it at the end of its element. Finish runs last, after
// error-free XML.
class BodyReader {
public:
    BodyReader(Body& body, const QString& xml) : m_body(body), m_xml(xml), m_reader(xml) {}

    bool Read();

private:
    QXmlStreamReader::TokenType Next() { return m_reader.readNext(); }
    // Where the tag just read begins: the reader's offset is reliable only
    // after a tag, and "<" cannot occur inside one.
    qint64 TagStart() const { return m_xml.lastIndexOf(QLatin1Char('<'), m_reader.characterOffset() - 1); }
    // Compares the namespace URI, not the prefix, so a name counts whatever prefix the file binds
    // to that namespace.
    bool IsWord(QLatin1String name) const { return m_reader.name() == name && m_reader.namespaceUri() == kWordNs; }
    QString WordAttribute(QLatin1String name) const { return m_reader.attributes().value(kWordNs, name).toString(); }
    // The current element as written, its end included; the reader moves past it.
    QString RawElement()
    {
        // Has to be taken before skipCurrentElement moves the offset to the end tag. Both offsets
        // index m_xml, so the slice is the element exactly as written, prefixes included.
        const qint64 start = TagStart();
        m_reader.skipCurrentElement();
        return m_xml.mid(start, m_reader.characterOffset() - start);
    }
    uint32_t Intern(const QString& text) { return m_body.pools->strings.Intern(text); }
    void Add(AtomKind kind, char16_t ch, uint32_t props, uint32_t aux = 0, uint8_t flags = 0)
    {
        Atom atom;
        atom.kind = kind;
        atom.ch = ch;
        atom.props = props;
        atom.aux = aux;
        // The cell flag comes from m_inCell, so callers need not pass it. The writer tells from it
        // where a table begins and ends.
        atom.flags = flags | (m_inCell ? AtomFlag::InCell : 0);
        m_body.atoms.Append(atom);
    }
    void AddText(const QString& text, uint32_t props)
    {
        // Each UTF-16 unit becomes one atom, so a character outside the basic plane takes two.
        // Line ends turn into spaces, since the carriage return is the character of a paragraph
        // mark.
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            Add(AtomKind::Char, unit == u'\r' || unit == u'\n' ? u' ' : unit, props);
        }
    }
    bool Marker();
    // Calls handle at each child element of the current element, to its
    // end; with markers, bookmark and proofing marks are taken first.
    template <class Handle>
    void Children(bool markers, Handle handle)
    {
        // A handler must use up its element to the end tag. Otherwise that child's end tag would
        // be taken here for the parent's, and the rest would be read at the wrong level. A parse
        // error makes atEnd true, so broken XML ends the loop too.
        while (!m_reader.atEnd()) {
            const auto token = Next();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token != QXmlStreamReader::StartElement || (markers && Marker()))
                continue;
            handle();
        }
    }
    void ReadBlocks();
    void ReadParagraph();
    void ReadRun();
    void ReadSimpleField();
    void ReadTable();
    void ReadRow(uint32_t table);
    void ReadCell();
    uint32_t ReadCellProps();
    void Finish();

    Body& m_body;
    // Held by reference and sliced by TagStart and RawElement, so the caller's string has to
    // outlive the reader.
    const QString& m_xml;
    QXmlStreamReader m_reader;
    bool m_inCell = false;
    QHash<QString, int> m_openBookmarks;   // w:id -> index in the body's bookmarks
};

// A bookmark start or end at the current position; true when the element was one.
bool BodyReader::Marker()
{
    if (IsWord(QLatin1String("bookmarkStart"))) {
        BookmarkMark mark;
        mark.name = WordAttribute(QLatin1String("name"));
        // The position is the index of the atom added next, so a bookmark in front of the first
        // character starts at 0.
        mark.start = mark.end = m_body.atoms.Size();
        const QString first = WordAttribute(QLatin1String("colFirst"));
        const QString last = WordAttribute(QLatin1String("colLast"));
        if (!first.isEmpty() || !last.isEmpty())
            mark.columns = QStringLiteral(" w:colFirst=\"%1\" w:colLast=\"%2\"").arg(first.toInt()).arg(last.toInt());
        // An index stays good when the vector grows, where a pointer would not. A second start
        // with the same id takes over the entry, which leaves the earlier bookmark open.
        m_openBookmarks.insert(WordAttribute(QLatin1String("id")), static_cast<int>(m_body.bookmarks.size()));
        // Below any start, so Finish drops the bookmark if no end tag comes.
        mark.end = -1;
        m_body.bookmarks.push_back(mark);
    } else if (IsWord(QLatin1String("bookmarkEnd"))) {
        const auto found = m_openBookmarks.find(WordAttribute(QLatin1String("id")));
        if (found != m_openBookmarks.end()) {
            m_body.bookmarks[static_cast<size_t>(*found)].end = m_body.atoms.Size();
            m_openBookmarks.erase(found);
        }
    } else if (!IsWord(QLatin1String("proofErr"))) {
        return false;
    }
    m_reader.skipCurrentElement();
    return true;
}

bool BodyReader::Read()
{
    bool sawBody = false;
    while (!m_reader.atEnd()) {
        if (Next() != QXmlStreamReader::StartElement)
            continue;
        // The root's tag is kept as text because the pieces of XML kept elsewhere rely on the
        // prefixes it declares. While it is empty no root has been accepted, so another first
        // element ends the loop and the read fails.
        if (IsWord(QLatin1String("document")) && m_body.rootTag.isEmpty()) {
            const qint64 start = TagStart();
            m_body.rootTag = m_xml.mid(start, m_reader.characterOffset() - start);
            if (m_body.rootTag.endsWith(QLatin1String("/>")))
                break;
            continue;
        }
        if (m_body.rootTag.isEmpty())
            break;
        if (IsWord(QLatin1String("body"))) {
            sawBody = true;
            ReadBlocks();
        } else {
            m_body.beforeBody += RawElement();
        }
    }
    if (m_reader.hasError() || !sawBody)
        return false;
    Finish();
    return true;
}

void BodyReader::ReadBlocks()
{
    // An element of no known kind becomes one Block atom that holds all of its XML. The body's own
    // section properties leave the stream and go to bodyTail, which WriteBody puts back after the
    // last block.
    Children(true, [&] {
        if (IsWord(QLatin1String("p")))
            ReadParagraph();
        else if (IsWord(QLatin1String("tbl")) && !m_inCell)
            ReadTable();
        else if (IsWord(QLatin1String("sectPr")) && !m_inCell)
            m_body.bodyTail = RawElement();
        else
            Add(AtomKind::Block, 0, 0, Intern(RawElement()));
    });
}

void BodyReader::ReadParagraph()
{
    uint32_t props = 0;
    Children(true, [&] {
        if (IsWord(QLatin1String("pPr")))
            props = Intern(RawElement());
        else if (IsWord(QLatin1String("r")))
            ReadRun();
        else if (IsWord(QLatin1String("fldSimple")))
            ReadSimpleField();
        else
            Add(AtomKind::Object, 0, 0, Intern(RawElement()), AtomFlag::Bare);
    });
    // Added even when the paragraph is empty, so every paragraph leaves at least this one atom.
    Add(AtomKind::ParaEnd, u'\r', props);
}

void BodyReader::ReadRun()
{
    // Stays 0 until rPr is met, so the properties reach only the atoms that come after it in the
    // run.
    uint32_t props = 0;
    Children(false, [&] {
        if (IsWord(QLatin1String("rPr"))) {
            props = Intern(RawElement());
        } else if (IsWord(QLatin1String("t")) || IsWord(QLatin1String("instrText"))) {
            AddText(m_reader.readElementText(QXmlStreamReader::SkipChildElements), props);
        } else if (IsWord(QLatin1String("tab"))) {
            Add(AtomKind::Char, u'\t', props);
            m_reader.skipCurrentElement();
        } else if ((IsWord(QLatin1String("br")) && WordAttribute(QLatin1String("type")).isEmpty()
                    && WordAttribute(QLatin1String("clear")).isEmpty())
                   || IsWord(QLatin1String("cr"))) {
            // Only a plain break becomes a character. One with a type or clear value falls through
            // to the last branch, where an Object keeps its attributes.
            Add(AtomKind::Char, u'\v', props);
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("noBreakHyphen"))) {
            Add(AtomKind::Char, u'\u2011', props);
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("softHyphen"))) {
            Add(AtomKind::Char, u'\u00AD', props);
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("lastRenderedPageBreak"))) {
            // Dropped, because it only records where a page ended at the last layout.
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("fldChar"))) {
            // Read before RawElement moves past the attributes. A begin mark with children keeps
            // its XML in aux; a self-closing one gets 0, and the writer then makes a plain mark.
            const QString type = WordAttribute(QLatin1String("fldCharType"));
            const QString raw = RawElement();
            if (type == QLatin1String("begin"))
                Add(AtomKind::FieldBegin, 0, props, raw.endsWith(QLatin1String("/>")) ? 0 : Intern(raw));
            else if (type == QLatin1String("separate"))
                Add(AtomKind::FieldSep, 0, props);
            else if (type == QLatin1String("end"))
                Add(AtomKind::FieldEnd, 0, props);
        } else {
            Add(AtomKind::Object, 0, props, Intern(RawElement()));
        }
    });
}

// A simple field becomes a field with begin, separator and end marks, as a
// word processor writes one when it changes it.
void BodyReader::ReadSimpleField()
{
    // With the code PAGE and a run holding 3, the field becomes eight atoms: FieldBegin, P, A, G,
    // E, FieldSep, 3, FieldEnd.
    const QString code = WordAttribute(QLatin1String("instr"));
    Add(AtomKind::FieldBegin, 0, 0);
    AddText(code, 0);
    Add(AtomKind::FieldSep, 0, 0);
    Children(true, [&] {
        if (IsWord(QLatin1String("r")))
            ReadRun();
        else
            Add(AtomKind::Object, 0, 0, Intern(RawElement()), AtomFlag::Bare);
    });
    Add(AtomKind::FieldEnd, 0, 0);
}

void BodyReader::ReadTable()
{
    Pools& pools = *m_body.pools;
    pools.tables.append(TableProps());
    const auto table = static_cast<uint32_t>(pools.tables.size() - 1);
    Children(true, [&] {
        if (IsWord(QLatin1String("tblPr"))) {
            pools.tables[table].tblPr = RawElement();
        } else if (IsWord(QLatin1String("tblGrid"))) {
            // Takes up to 64 columns and holds each width between 0 and 31680, so -5 becomes 0 and
            // 40000 becomes 31680.
            Children(false, [&] {
                if (IsWord(QLatin1String("gridCol")) && pools.tables[table].grid.size() < 64)
                    pools.tables[table].grid.append(qBound(0, WordAttribute(QLatin1String("w")).toInt(), 31680));
                m_reader.skipCurrentElement();
            });
        } else if (IsWord(QLatin1String("tr"))) {
            ReadRow(table);
        } else {
            m_reader.skipCurrentElement();
        }
    });
}

void BodyReader::ReadRow(uint32_t table)
{
    RowProps row;
    row.table = table;
    const bool outer = m_inCell;
    // Set for the whole row, so that its RowEnd carries the cell flag as well.
    m_inCell = true;
    Children(true, [&] {
        if (IsWord(QLatin1String("trPr")))
            row.trPr = RawElement();
        else if (IsWord(QLatin1String("tblPrEx")))
            row.tblPrEx = RawElement();
        else if (IsWord(QLatin1String("tc")))
            ReadCell();
        else
            m_reader.skipCurrentElement();
    });
    // RowEnd names the row's properties by their index, and through them the table the row belongs
    // to.
    m_body.pools->rows.append(row);
    Add(AtomKind::RowEnd, 0, static_cast<uint32_t>(m_body.pools->rows.size() - 1));
    m_inCell = outer;
}

uint32_t BodyReader::ReadCellProps()
{
    CellProps cell;
    Children(false, [&] {
        if (IsWord(QLatin1String("tcW"))) {
            cell.width = qBound(0, WordAttribute(QLatin1String("w")).toInt(), 31680);
            cell.widthType = WordAttribute(QLatin1String("type"));
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("gridSpan"))) {
            // A missing or unreadable value converts to 0 and so gives a span of 1; 100 gives 63.
            cell.gridSpan = qBound(1, WordAttribute(QLatin1String("val")).toInt(), 63);
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("vMerge"))) {
            const QString value = WordAttribute(QLatin1String("val"));
            // A vMerge without a value continues the merge above. Naming that case leaves the
            // empty string free to mean no merge.
            cell.vMerge = value.isEmpty() ? QStringLiteral("continue") : value;
            m_reader.skipCurrentElement();
        } else if (IsWord(QLatin1String("cnfStyle"))) {
            cell.before = RawElement();
        } else {
            cell.after += RawElement();
        }
    });
    m_body.pools->cells.append(cell);
    return static_cast<uint32_t>(m_body.pools->cells.size() - 1);
}

void BodyReader::ReadCell()
{
    uint32_t cell = 0;
    // Guards the test below: a cell that added nothing must not turn the mark in front of it into
    // its own.
    const int first = m_body.atoms.Size();
    Children(true, [&] {
        if (IsWord(QLatin1String("tcPr")))
            cell = ReadCellProps();
        else if (IsWord(QLatin1String("p")))
            ReadParagraph();
        else
            Add(AtomKind::Block, 0, 0, Intern(RawElement()));
    });
    // The cell's last paragraph mark is its end-of-cell mark.
    const int size = m_body.atoms.Size();
    // A cell with the single paragraph "ab" becomes a, b and CellEnd. The mark keeps the
    // paragraph's properties in props and gets the cell's in aux. A cell that is empty or ends in
    // a Block gets a mark of its own instead.
    if (size > first && m_body.atoms[size - 1].kind == AtomKind::ParaEnd) {
        Atom& last = m_body.atoms.At(size - 1);
        last.kind = AtomKind::CellEnd;
        last.ch = u'\a';
        last.aux = cell;
    } else {
        Add(AtomKind::CellEnd, u'\a', 0, cell);
    }
}

// Bookmarks that never ended, and a name met twice, are dropped; the body
// ends with a paragraph of its own, as a word processor expects.
void BodyReader::Finish()
{
    auto& marks = m_body.bookmarks;
    QSet<QString> seen;
    std::vector<BookmarkMark> kept;
    for (const BookmarkMark& mark : marks) {
        const QString folded = mark.name.toCaseFolded();
        // Names are compared without case and the first complete bookmark of a name wins.
        if (mark.end < mark.start || mark.name.isEmpty() || seen.contains(folded))
            continue;
        seen.insert(folded);
        kept.push_back(mark);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const BookmarkMark& a, const BookmarkMark& b) { return a.start < b.start; });
    marks = std::move(kept);
    const int size = m_body.atoms.Size();
    // A body that is empty, or ends in a table or a Block, gets a paragraph mark outside any cell.
    if (size == 0 || m_body.atoms[size - 1].kind != AtomKind::ParaEnd || m_body.atoms[size - 1].InCell()) {
        m_inCell = false;
        Add(AtomKind::ParaEnd, u'\r', 0);
    }
}

}  // namespace

void ReadBody(Body& body, const QByteArray& xml, const QString& file, const QString& part)
{
    // Falls back to UTF-8 when the bytes do not show their encoding. The text is decoded up front
    // because the reader's offsets must index the very string that the raw slices are cut from.
    auto decoder = QStringDecoder(QStringDecoder::encodingForData(xml).value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(xml);
    BodyReader reader(body, text);
    if (!reader.Read())
        Raise(ErrNum::Damaged, QStringLiteral("The document's text is not a Word document body"), file, part);
}

}  // namespace Docx
