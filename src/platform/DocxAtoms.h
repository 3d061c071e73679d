#pragma once
// The inside of a Word document as the document layer keeps it: the body
// as one stream of characters, each paragraph closed by its paragraph mark,
// each table cell by its cell mark and each table row by its end-of-row
// mark, fields as begin, separator and end marks around their code and
// result. Positions in the stream are what ranges, bookmarks and the
// selection count. Formatting the layer does not change is kept as the XML
// it was read as, in pools the stream points into.
//
// Only the document layer's own sources include this header.

#include "platform/DocxDocument.h"
#include "platform/DocxPackage.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Docx {

enum class AtomKind : uint8_t {
    Char,        // one UTF-16 unit of text (tab, line break and the like included)
    ParaEnd,     // paragraph mark
    CellEnd,     // end-of-cell mark: closes the cell's last paragraph and the cell
    RowEnd,      // end-of-row mark
    FieldBegin,
    FieldSep,
    FieldEnd,
    Object,      // run content carried over as XML (pictures, symbols, notes)
    Block,       // a body element carried over as XML (nested tables, content controls)
};

namespace AtomFlag {
constexpr uint8_t InCell = 1;   // the atom lies in a table cell
constexpr uint8_t Bare = 2;     // an Object written as it is, outside a run
}

struct Atom {
    char16_t ch = 0;
    AtomKind kind = AtomKind::Char;
    uint8_t flags = 0;
    // Char, Field*, Object: run properties; ParaEnd, CellEnd: paragraph
    // properties (string pool). RowEnd: the row (row pool).
    uint32_t props = 0;
    // CellEnd: the cell (cell pool). Object, Block: the XML (string pool).
    // FieldBegin: the begin mark's XML when it carries more than the mark.
    uint32_t aux = 0;

    bool InCell() const { return flags & AtomFlag::InCell; }
    bool IsMark() const { return kind == AtomKind::ParaEnd || kind == AtomKind::CellEnd; }
    // Belongs inside a paragraph (a paragraph mark included).
    bool InParagraph() const { return kind != AtomKind::RowEnd && kind != AtomKind::Block; }
};

// The stream with a gap at the last edit, so that a run of edits through
// the document moves each character a few times rather than once an edit.
class AtomBuffer {
public:
    int Size() const { return static_cast<int>(m_buf.size() - Gap()); }
    const Atom& operator[](int i) const { return m_buf[Index(i)]; }
    Atom& At(int i) { return m_buf[Index(i)]; }

    void Insert(int pos, const Atom* atoms, int count);
    void Erase(int pos, int count);
    void Append(const Atom& atom) { Insert(Size(), &atom, 1); }
    std::vector<Atom> Slice(int pos, int count) const;
    void Clear()
    {
        m_buf.clear();
        m_gapStart = m_gapEnd = 0;
    }

private:
    size_t Gap() const { return m_gapEnd - m_gapStart; }
    size_t Index(int i) const { return static_cast<size_t>(i) < m_gapStart ? static_cast<size_t>(i) : static_cast<size_t>(i) + Gap(); }
    void MoveGap(size_t pos);
    void Reserve(size_t count);

    std::vector<Atom> m_buf;
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
};

// Texts stored once and referred to by number; 0 is the empty text.
class StringPool {
public:
    StringPool() { Intern(QString()); }
    uint32_t Intern(const QString& text)
    {
        const auto found = m_index.constFind(text);
        if (found != m_index.cend())
            return *found;
        const uint32_t id = static_cast<uint32_t>(m_items.size());
        m_items.append(text);
        m_index.insert(text, id);
        return id;
    }
    const QString& operator[](uint32_t id) const { return m_items[static_cast<qsizetype>(id)]; }

private:
    QVector<QString> m_items;
    QHash<QString, uint32_t> m_index;
};

// A table cell's properties: width, span and vertical merge, which the
// layer changes, and the rest of w:tcPr as read.
struct CellProps {
    int width = -1;          // twips; -1 none given
    QString widthType;       // "dxa", "pct", "auto"
    int gridSpan = 1;
    QString vMerge;          // "", "restart", "continue"
    QString before;          // w:cnfStyle
    QString after;           // the other properties
};

struct TableProps {
    QString tblPr;           // the whole w:tblPr element
    QVector<int> grid;       // column widths in twips
};

struct RowProps {
    QString trPr;            // the whole w:trPr element
    QString tblPrEx;         // the whole w:tblPrEx element
    uint32_t table = 0;      // the table (table pool); rows of one table share it
};

struct Pools {
    StringPool strings;
    QVector<CellProps> cells{CellProps()};
    QVector<TableProps> tables{TableProps()};
    QVector<RowProps> rows{RowProps()};
};

struct BookmarkMark {
    QString name;
    int start = 0;
    int end = 0;
    QString columns;   // w:colFirst and w:colLast as read, for column bookmarks
};

// Everything a document holds.
struct Body {
    Package package;
    QString mainPart;
    QString settingsPart;
    QString corePart;
    bool isTemplate = false;

    QString rootTag;       // the w:document start tag with its namespaces
    QString beforeBody;    // elements of w:document before w:body
    QString bodyTail;      // the body's w:sectPr

    AtomBuffer atoms;
    std::shared_ptr<Pools> pools = std::make_shared<Pools>();
    std::vector<BookmarkMark> bookmarks;   // ordered by start
    std::vector<std::weak_ptr<DocxRangeState>> ranges;
    std::shared_ptr<DocxRangeState> selection = std::make_shared<DocxRangeState>();

    QList<QPair<QString, QString>> variables;
    QString title;
    bool titleChanged = false;
    bool variablesChanged = false;

    // The state before the last table was added, for Undo.
    struct Snapshot {
        std::vector<Atom> atoms;
        std::vector<BookmarkMark> bookmarks;
    };
    std::optional<Snapshot> undo;

    int FindBookmark(const QString& name) const;
    // To be called whenever a bookmark is added, deleted or dropped.
    void BookmarksChanged() { bookmarkIndexValid = false; }

private:
    mutable QHash<QString, int> bookmarkIndex;   // folded name -> index in bookmarks
    mutable bool bookmarkIndexValid = false;
};

// Reads word/document.xml into the body; raises Damaged when it is not a
// Word document body.
void ReadBody(Body& body, const QByteArray& xml, const QString& file, const QString& part);
QByteArray WriteBody(const Body& body);
// XML text with the five special characters escaped and the characters XML
// cannot hold left out.
void AppendEscaped(QString& out, QStringView text);

// ---- Editing the stream (DocxRange.cpp) ----
void InsertAtoms(DocxDocument& document, int pos, const std::vector<Atom>& atoms, bool collapsedStay = true);
void EraseAtoms(DocxDocument& document, int pos, int count, bool dropEnclosed);
// The atoms of text typed at pos: the run properties of the text before it,
// paragraph marks for "\r" and "\n" with the paragraph's own properties.
std::vector<Atom> TextAtoms(const Body& body, int pos, const QString& text);
// Deletes what may go between start and end: cell and row marks stay, a
// field's marks go only with the whole field, a paragraph mark only when the
// text after it lies in the same place (body or cell).
void DeleteContent(DocxDocument& document, int start, int end);
// The text shown between start and end: field codes left out.
QString VisibleText(const Body& body, int start, int end);
// Calls visit(atom, shown) for each atom between start and end other than a
// field's own marks; shown is false inside a field's code.
template <typename Visit>
void ForEachTextAtom(const Body& body, int start, int end, Visit&& visit)
{
    const AtomBuffer& atoms = body.atoms;
    end = std::min(end, atoms.Size());
    std::vector<bool> inCode;
    for (int i = std::max(0, start); i < end; ++i) {
        const Atom& atom = atoms[i];
        switch (atom.kind) {
        case AtomKind::FieldBegin:
            inCode.push_back(true);
            break;
        case AtomKind::FieldSep:
            if (!inCode.empty())
                inCode.back() = false;
            break;
        case AtomKind::FieldEnd:
            if (!inCode.empty())
                inCode.pop_back();
            break;
        default:
            visit(atom, inCode.empty() || !inCode.back());
            break;
        }
    }
}
// Raises NotAvailable when pos is an end-of-row mark, where no text can go.
void CheckInsertable(const DocxDocument& document, int pos);

// ---- Fields (DocxFields.cpp) ----
struct FieldSpan {
    int begin = -1;
    int sep = -1;    // -1 when the field has no separator
    int end = -1;
};
// The whole fields that begin between from and to, in document order.
std::vector<FieldSpan> ScanFields(const Body& body, int from, int to);
// The field that begins at begin; begin -1 when there is none.
FieldSpan FieldAt(const Body& body, int begin);

// ---- Tables (DocxTables.cpp) ----
struct CellSpan {
    int start = 0;
    int end = 0;     // the cell's end-of-cell mark
};
struct RowSpan {
    int start = 0;
    int end = 0;     // the row's end-of-row mark
    std::vector<CellSpan> cells;
};
struct TableSpan {
    int start = -1;
    int end = -1;    // just after the last end-of-row mark
    uint32_t table = 0;
    std::vector<RowSpan> rows;
};
// The table that begins at start (start -1 when none begins there).
TableSpan ScanTable(const Body& body, int start);
// The columns of a table's widest row.
int ColumnCount(const TableSpan& table);
// The table holding pos; start -1 outside tables.
TableSpan TableAround(const Body& body, int pos);
// The first positions of the tables overlapping start..end, in order.
std::vector<int> TableStarts(const Body& body, int start, int end);

inline const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

}  // namespace Docx
