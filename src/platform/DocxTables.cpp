// Tables: finding them in the stream, adding one, its rows, columns and
// cells, and undoing the table just added.

#include "platform/DocxAtoms.h"

#include "core/KvError.h"

#include <algorithm>

namespace Docx {

namespace {

// Text in a cell is known by its flag, while the two marks are also known by kind, so a mark
// counts as part of a table whatever its flags say. The scans below take an unbroken run of such
// atoms as one or more tables.
bool IsTableAtom(const Atom& atom)
{
    return atom.InCell() || atom.kind == AtomKind::CellEnd || atom.kind == AtomKind::RowEnd;
}

// The table the row ending at or after pos belongs to.
int RowTableAt(const Body& body, int pos)
{
    // A row end keeps an index into the pool of rows in its props, and the table id is read from
    // that entry. Only the row end can tell the id, so a position in a cell's text has to look
    // ahead for it.
    for (int i = pos; i < body.atoms.Size(); ++i) {
        if (body.atoms[i].kind == AtomKind::RowEnd)
            return static_cast<int>(body.pools->rows[body.atoms[i].props].table);
        if (!IsTableAtom(body.atoms[i]))
            break;
    }
    // No row end was found before the run of table atoms stopped, so the position belongs to no
    // complete row.
    return -1;
}

}  // namespace

// The widest row decides: rows of 3 and 2 cells give 3, and a table with no rows gives 0. A merged
// cell counts once, whatever its gridSpan, so this can be less than the number of grid columns.
int ColumnCount(const TableSpan& table)
{
    size_t columns = 0;
    for (const RowSpan& row : table.rows)
        columns = std::max(columns, row.cells.size());
    return static_cast<int>(columns);
}

// Reads complete rows from start onwards and never looks back, so start has to be the first atom
// of a row; TableAround finds that place for any other position. Two rows of two empty cells from
// position 10 have cell ends at 10, 11, 13 and 14 and row ends at 12 and 15, so the table's end is
// 16.
TableSpan ScanTable(const Body& body, int start)
{
    const AtomBuffer& atoms = body.atoms;
    TableSpan table;
    if (start < 0 || start >= atoms.Size() || !IsTableAtom(atoms[start]))
        return table;
    RowSpan row{start, 0, {}};
    int cellStart = start;
    for (int i = start; i < atoms.Size(); ++i) {
        const Atom& atom = atoms[i];
        if (!IsTableAtom(atom))
            break;
        if (atom.kind == AtomKind::CellEnd) {
            // A cell's end is the position of its mark, not the one after it, so an empty cell has
            // start equal to end. Merge relies on this to tell empty cells.
            row.cells.push_back({cellStart, i});
            cellStart = i + 1;
        } else if (atom.kind == AtomKind::RowEnd) {
            const uint32_t id = body.pools->rows[atom.props].table;
            // The first row end settles the table's id. A row end with another id belongs to a
            // second table that follows with nothing between, and the scan stops there, dropping
            // the cells gathered for that row.
            if (table.rows.empty())
                table.table = id;
            else if (id != table.table)
                break;
            row.end = i;
            table.rows.push_back(row);
            row = RowSpan{i + 1, 0, {}};
            cellStart = i + 1;
        }
    }
    // Cells without a row end make no table. The span goes back with its start as it was built,
    // which the callers test as below zero.
    if (table.rows.empty())
        return table;
    table.start = start;
    // One past the last row end that was accepted, so table atoms after it that reach no row end
    // of this table are left out.
    table.end = table.rows.back().end + 1;
    return table;
}

// Finds the whole table from any position inside it, in two passes: back to the first atom, then
// forward with ScanTable. An empty span means that pos is in no complete table.
TableSpan TableAround(const Body& body, int pos)
{
    const AtomBuffer& atoms = body.atoms;
    if (pos < 0 || pos >= atoms.Size() || !IsTableAtom(atoms[pos]))
        return TableSpan();
    const int id = RowTableAt(body, pos);
    int start = pos;
    // Walks back until text outside a table or the row end of a different table. With one table at
    // 0 to 2 and another at 3 to 8, position 5 stops at 3, since the atom at 2 is a row end with
    // the other id.
    while (start > 0 && IsTableAtom(atoms[start - 1])) {
        if (atoms[start - 1].kind == AtomKind::RowEnd && static_cast<int>(body.pools->rows[atoms[start - 1].props].table) != id)
            break;
        --start;
    }
    TableSpan table = ScanTable(body, start);
    // The forward scan may end before pos when pos lies in cells after the last complete row;
    // those cells are not passed off as part of the table above them.
    return table.start >= 0 && pos < table.end ? table : TableSpan();
}

// Gives the starts in ascending order. A table that begins before the given start but reaches past
// it is listed too, with its true start, because TableAround looks back.
std::vector<int> TableStarts(const Body& body, int start, int end)
{
    std::vector<int> starts;
    const int size = body.atoms.Size();
    int i = std::max(0, start);
    while (i < end && i < size) {
        if (!IsTableAtom(body.atoms[i])) {
            ++i;
            continue;
        }
        const TableSpan table = TableAround(body, i);
        if (table.start < 0) {
            ++i;
            continue;
        }
        starts.push_back(table.start);
        // TableAround returns a span only when i lies before its end, so this jump moves forward
        // and no table is listed twice.
        i = table.end;
    }
    return starts;
}

namespace {

// Constants in one source file are initialised in the order they are written, so this one and
// kSingleBorders have to stay above the strings that are joined from them.
const QString kTableLook = QStringLiteral("<w:tblLook w:val=\"04A0\"/>");
// Border sizes are in eighths of a point: 4 here is half a point, and the 12 of the heavier frame
// further down is one and a half.
const QString kSingleBorders = QStringLiteral(
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/></w:tblBorders>");
// A new table: single lines round every cell.
const QString kNewTablePr = QStringLiteral("<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/>") + kSingleBorders + kTableLook
                            + QStringLiteral("</w:tblPr>");
// The program's own table look: a heavier frame, the lines inside and room in the cells.
const QString kOwnTableLookPr = QStringLiteral(
    "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>"
    "<w:top w:val=\"single\" w:sz=\"12\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:left w:val=\"single\" w:sz=\"12\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:bottom w:val=\"single\" w:sz=\"12\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:right w:val=\"single\" w:sz=\"12\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
    "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/></w:tblBorders>"
    "<w:tblLayout w:type=\"autofit\"/><w:tblCellMar><w:left w:w=\"85\" w:type=\"dxa\"/>"
    "<w:right w:w=\"85\" w:type=\"dxa\"/></w:tblCellMar>") + kTableLook + QStringLiteral("</w:tblPr>");
constexpr int kTextWidth = 9026;   // twips between the margins of an A4 page
constexpr int kMaxColumns = 63;
constexpr int kMaxRows = 32767;

// The handles' methods come through here before they touch the document. Raise must not return, as
// the pointer is dereferenced right after; the reference is good for as long as the caller's
// pointer keeps the document.
DocxDocument& Live(const std::shared_ptr<DocxDocument>& document)
{
    if (!document)
        Err::Raise(ErrNo::ObjectNotSet, kErrorSource, QStringLiteral("The table is not set"));
    document->CheckOpen();
    return *document;
}

// The table as it stands; the handle follows it when rows went in above.
TableSpan LiveTable(const DocxDocument& document, DocxRangeState& anchor)
{
    // The anchor is a position, not a row or table number, so the table is looked up afresh in the
    // stream on each call.
    const TableSpan table = TableAround(document.Body(), anchor.start);
    if (table.start < 0)
        document.Fail(ErrNum::ObjectDeleted, QStringLiteral("The table has been deleted"));
    // Puts the anchor back on the table's first atom. Rows, columns and cells made from a table
    // are handed the same anchor, so they follow this correction as well.
    anchor.start = anchor.end = table.start;
    return table;
}

// Rows are numbered from 1. The reference points into the given span, so the span has to outlive
// it; callers that pass a temporary use the call just for its check.
const RowSpan& RowOf(const DocxDocument& document, const TableSpan& table, int index)
{
    if (index < 1 || index > static_cast<int>(table.rows.size()))
        document.Fail(ErrNum::NoSuchMember, QStringLiteral("The table has no row %1").arg(index));
    return table.rows[static_cast<size_t>(index - 1)];
}

// The column counts the cells of this one row, not grid columns: in a row whose first cell spans
// two columns, cell 2 is the one after the merged cell.
const CellSpan& CellOf(const DocxDocument& document, const TableSpan& table, int row, int column)
{
    const RowSpan& span = RowOf(document, table, row);
    if (column < 1 || column > static_cast<int>(span.cells.size()))
        document.Fail(ErrNum::NoSuchMember, QStringLiteral("The table has no cell %1, %2").arg(row).arg(column));
    return span.cells[static_cast<size_t>(column - 1)];
}

// A cell's properties written to a new entry, so that cells sharing one keep theirs.
uint32_t CellPropsWith(Pools& pools, uint32_t from, const std::function<void(CellProps&)>& change)
{
    // The entry is copied out before the append, since appending may move the pool's storage and
    // leave a reference into it dangling. The caller has to store the returned index in the cell
    // mark's aux, or the change has no effect.
    CellProps props = pools.cells[from];
    change(props);
    pools.cells.append(props);
    return static_cast<uint32_t>(pools.cells.size() - 1);
}

}  // namespace

}  // namespace Docx

using namespace Docx;

// Counted by scanning the whole stream on each call, so there is no stored number to keep in step
// with edits.
int DocxDocument::TableCount() const
{
    CheckOpen();
    return static_cast<int>(TableStarts(*m_body, 0, m_body->atoms.Size()).size());
}

DocxTable DocxDocument::Table(int index)
{
    CheckOpen();
    const std::vector<int> starts = TableStarts(*m_body, 0, m_body->atoms.Size());
    if (index < 1 || index > static_cast<int>(starts.size()))
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no table %1").arg(index));
    const int start = starts[static_cast<size_t>(index - 1)];
    // The handle holds a tracked position of no length at the table's first atom, which is what
    // LiveTable later starts from.
    return DocxTable(shared_from_this(), Track(start, start));
}

// Replaces the range with a table of empty cells: the limits and the place are checked first, then
// the state for Undo is saved, the range's content deleted, the pool entries made, and the marks
// put in with one insertion. The checks come before the snapshot, so a refused call leaves an
// earlier one in place.
DocxTable DocxDocument::AddTable(const DocxRange& range, int rows, int columns)
{
    CheckOpen();
    CheckRange(range);
    if (rows < 1 || rows > kMaxRows || columns < 1 || columns > kMaxColumns)
        Fail(ErrNum::NotAvailable, QStringLiteral("A table of %1 rows and %2 columns cannot be made").arg(rows).arg(columns));
    Docx::Body& body = *m_body;
    int start = range.Start();
    // A start at the very end of the stream has no atom to test and is accepted.
    if (start < body.atoms.Size() && (body.atoms[start].InCell() || body.atoms[start].kind == AtomKind::CellEnd
                                      || body.atoms[start].kind == AtomKind::RowEnd))
        Fail(ErrNum::NotAvailable, QStringLiteral("A table cannot be added inside a table"));
    // Saved before the deletion, so that Undo also brings back the text the table replaced. There
    // is one level: the next table overwrites it. Pool entries are not part of it; those appended
    // below merely stay behind after an Undo.
    body.undo = Docx::Body::Snapshot{body.atoms.Slice(0, body.atoms.Size()), body.bookmarks};
    DeleteContent(*this, start, range.End());
    // The table starts a paragraph of its own.
    if (start > 0 && body.atoms[start - 1].InParagraph() && !body.atoms[start - 1].IsMark()) {
        // In the middle of a text the paragraph is first ended here: with the start at 1 between
        // two letters, the new mark takes position 1 and the table goes in at 2.
        InsertAtoms(*this, start, TextAtoms(body, start, QStringLiteral("\r")), false);
        ++start;
    }
    Pools& pools = *body.pools;
    // The entries are made from the outside in, because the row entry names its table by index.
    // Whole-number division drops the remainder: 4 columns get 2256 twips each, 9024 of the 9026.
    pools.tables.append(TableProps{kNewTablePr, QVector<int>(columns, kTextWidth / columns)});
    const auto table = static_cast<uint32_t>(pools.tables.size() - 1);
    pools.rows.append(RowProps{QString(), QString(), table});
    const auto row = static_cast<uint32_t>(pools.rows.size() - 1);
    CellProps cellProps;
    cellProps.width = kTextWidth / columns;
    cellProps.widthType = QStringLiteral("dxa");
    // A single entry serves all cells of the new table, as the single row entry serves its rows.
    // That is why later changes to one cell go through CellPropsWith rather than into the entry.
    pools.cells.append(cellProps);
    const auto cell = static_cast<uint32_t>(pools.cells.size() - 1);
    // A paragraph mark is built just to learn the paragraph properties that apply at this place;
    // the mark itself is thrown away and its props go to the cell marks.
    const uint32_t paraProps = TextAtoms(body, start, QStringLiteral("\r")).front().props;
    std::vector<Atom> atoms;
    // A row takes one mark for each column and one row end, so 2 rows of 3 columns make 8 atoms.
    atoms.reserve(static_cast<size_t>(rows * (columns + 1)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Atom mark;
            mark.kind = AtomKind::CellEnd;
            mark.ch = u'\a';
            mark.flags = AtomFlag::InCell;
            // What props and aux index depends on the kind of atom: a cell end has its paragraph
            // properties in props and its cell entry in aux, while a row end has its row entry in
            // props.
            mark.props = paraProps;
            mark.aux = cell;
            atoms.push_back(mark);
        }
        Atom end;
        end.kind = AtomKind::RowEnd;
        end.flags = AtomFlag::InCell;
        end.props = row;
        atoms.push_back(end);
    }
    InsertAtoms(*this, start, atoms, false);
    return DocxTable(shared_from_this(), Track(start, start));
}

// Puts back the atoms and bookmarks saved by AddTable. Edits made after the table was added are
// lost with it, since the whole stream is replaced.
void DocxDocument::Undo()
{
    CheckOpen();
    Docx::Body& body = *m_body;
    if (!body.undo)
        return;
    body.atoms.Clear();
    body.atoms.Insert(0, body.undo->atoms.data(), static_cast<int>(body.undo->atoms.size()));
    // The bookmarks are moved out of the snapshot, so it may be dropped only after this, and
    // BookmarksChanged has to come after the new list is in place.
    body.bookmarks = std::move(body.undo->bookmarks);
    body.BookmarksChanged();
    // With the snapshot gone, a second call does nothing.
    body.undo.reset();
    const int length = body.atoms.Size();
    // Ranges still held elsewhere are cut to the new length, not moved back to where they were.
    // The start goes first because the end is then held at or above it: with a length of 20, the
    // range 10 to 30 becomes 10 to 20, and 25 to 30 becomes 20 to 20.
    for (const auto& weak : body.ranges) {
        if (auto range = weak.lock()) {
            range->start = std::clamp(range->start, 0, length);
            range->end = std::clamp(range->end, range->start, length);
        }
    }
    Changed();
}

// ---- Table, row, column and cell ----------------------------------------------------------

DocxRange DocxTable::Range() const
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_anchor);
    return document.Range(table.start, table.end);
}

void DocxTable::Select() const { Range().Select(); }

int DocxTable::RowCount() const
{
    DocxDocument& document = Live(m_document);
    return static_cast<int>(LiveTable(document, *m_anchor).rows.size());
}

int DocxTable::ColumnCount() const
{
    DocxDocument& document = Live(m_document);
    // The free function needs its namespace here, as the plain name would find this member
    // instead.
    return Docx::ColumnCount(LiveTable(document, *m_anchor));
}

DocxRow DocxTable::Row(int index) const
{
    DocxDocument& document = Live(m_document);
    // Called for its check alone, so that a wrong number fails here and not at the first use of
    // the row. The handle keeps just the number, and its own methods check it again.
    RowOf(document, LiveTable(document, *m_anchor), index);
    return DocxRow(m_document, m_anchor, index);
}

DocxColumn DocxTable::Column(int index) const
{
    DocxDocument& document = Live(m_document);
    // It is enough that the widest row has this column; shorter rows may have no cell in it.
    if (index < 1 || index > Docx::ColumnCount(LiveTable(document, *m_anchor)))
        document.Fail(ErrNum::NoSuchMember, QStringLiteral("The table has no column %1").arg(index));
    return DocxColumn(m_document, m_anchor, index);
}

DocxCell DocxTable::Cell(int row, int column) const
{
    DocxDocument& document = Live(m_document);
    CellOf(document, LiveTable(document, *m_anchor), row, column);
    return DocxCell(m_document, m_anchor, row, column);
}

// Without a row to go before, the last row is the model and the new one goes below it; otherwise
// the given row is the model and the new one goes above it.
DocxRow DocxTable::AddRow(const DocxRow& before)
{
    DocxDocument& document = Live(m_document);
    Docx::Body& body = document.Body();
    const TableSpan table = LiveTable(document, *m_anchor);
    const int index = before.IsNull() ? static_cast<int>(table.rows.size()) : before.Index();
    const RowSpan& model = RowOf(document, table, index);
    std::vector<Atom> atoms;
    for (const CellSpan& cell : model.cells) {
        // Only the cell marks are copied, not the text before them, so the new cells are empty but
        // keep the model's paragraph and cell properties. The vertical merge is cleared, or the
        // new cell would become part of the model's merged block.
        Atom mark = body.atoms[cell.end];
        mark.aux = CellPropsWith(*body.pools, mark.aux, [](CellProps& props) { props.vMerge.clear(); });
        atoms.push_back(mark);
    }
    // The copied row end still names the same row entry and through it the same table id. Without
    // that id the scan would split the table here.
    atoms.push_back(body.atoms[model.end]);
    const int at = before.IsNull() ? table.end : model.start;
    InsertAtoms(document, at, atoms, false);
    LiveTable(document, *m_anchor);
    // A row put in at the top begins where the table began, so the anchor is set to that position
    // and not left on the old first row.
    if (at == table.start)
        m_anchor->start = m_anchor->end = at;
    // In a table of 3 rows, adding at the end gives row 4, and adding before row 2 gives row 2,
    // the old one becoming row 3.
    return DocxRow(m_document, m_anchor, before.IsNull() ? index + 1 : index);
}

// Without a column to go before, the number is one past the last, which stands for adding at the
// right. One cell goes into each row that has cells, then one width into the table's grid.
DocxColumn DocxTable::AddColumn(const DocxColumn& before)
{
    DocxDocument& document = Live(m_document);
    Docx::Body& body = document.Body();
    const TableSpan table = LiveTable(document, *m_anchor);
    const int columns = Docx::ColumnCount(table);
    const int index = before.IsNull() ? columns + 1 : before.Index();
    if (index < 1 || index > columns + 1)
        document.Fail(ErrNum::NoSuchMember, QStringLiteral("The table has no column %1").arg(index));
    // From the last row to the first, so that an insertion shifts just the rows already done and
    // the positions read at the start still hold for those above.
    for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row) {
        if (row->cells.empty())
            continue;
        // The model is the cell that the new one goes before; a row too short for that, or a
        // column added at the right, takes the row's last cell.
        const size_t model = std::min(static_cast<size_t>(index - 1), row->cells.size() - 1);
        Atom mark = body.atoms[row->cells[model].end];
        mark.aux = CellPropsWith(*body.pools, mark.aux, [](CellProps& props) {
            // The new cell stands for one column, even when its model is merged across several.
            props.gridSpan = 1;
            props.vMerge.clear();
        });
        // In a row that has no cell with this number the new cell goes right before the row end,
        // as that row's last.
        const int at = static_cast<size_t>(index - 1) < row->cells.size() ? row->cells[static_cast<size_t>(index - 1)].start : row->end;
        InsertAtoms(document, at, {mark});
    }
    QVector<int>& grid = body.pools->tables[table.table].grid;
    // The new column copies a neighbour's width and the others keep theirs, so the table's total
    // grows. A grid of 3000 and 6000 becomes 3000, 3000, 6000 for column 1 and 3000, 6000, 6000
    // for column 3.
    const int width = grid.isEmpty() ? kTextWidth / (columns + 1) : grid[std::min(index - 1, static_cast<int>(grid.size()) - 1)];
    grid.insert(std::min(index - 1, static_cast<int>(grid.size())), width);
    LiveTable(document, *m_anchor);
    return DocxColumn(m_document, m_anchor, index);
}

void DocxTable::AutoFormat()
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_anchor);
    // Replaces the table's properties as a whole; the grid and the cells' own properties are left
    // as they are.
    document.Body().pools->tables[table.table].tblPr = kOwnTableLookPr;
    document.Changed();
}

namespace {

// A rule of a table's borders: a thin single line, or none.
QString RuleXml(const char* side, bool on)
{
    return on ? QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>").arg(QLatin1String(side))
              : QStringLiteral("<w:%1 w:val=\"nil\"/>").arg(QLatin1String(side));
}

// The elements follow the order the WordprocessingML schema sets for table properties: width,
// placement, borders, layout, cell margins, look. A new one has to go in at its place in that
// order.
QString TablePrOf(const DocxTableLook& look, int width)
{
    static const char* const kPlaces[] = {"left", "right", "center"};
    QString xml = QStringLiteral("<w:tblPr><w:tblW w:w=\"%1\" w:type=\"dxa\"/>").arg(width);
    // Alignment 0 is left, 1 right and 2 centre. Values outside are pulled to the nearest, so the
    // array is never read past its ends: -1 gives left and 7 gives centre.
    xml += QStringLiteral("<w:jc w:val=\"%1\"/>").arg(QLatin1String(kPlaces[std::clamp(look.alignment, 0, 2)]));
    xml += QStringLiteral("<w:tblBorders>") + RuleXml("top", look.frame && !look.openTop) + RuleXml("left", look.frame) +
           RuleXml("bottom", look.frame) + RuleXml("right", look.frame) + RuleXml("insideH", look.rowRules) +
           RuleXml("insideV", look.columnRules) + QStringLiteral("</w:tblBorders>");
    xml += QStringLiteral("<w:tblLayout w:type=\"fixed\"/>");
    // The first argument fills both places of %1, top and bottom, and the second both of %2, left
    // and right.
    xml += QStringLiteral("<w:tblCellMar><w:top w:w=\"%1\" w:type=\"dxa\"/><w:left w:w=\"%2\" w:type=\"dxa\"/>"
                          "<w:bottom w:w=\"%1\" w:type=\"dxa\"/><w:right w:w=\"%2\" w:type=\"dxa\"/></w:tblCellMar>")
               .arg(look.cellMarginTop)
               .arg(look.cellMargin);
    xml += QStringLiteral("<w:tblLook w:val=\"0000\"/></w:tblPr>");
    return xml;
}

}  // namespace

void DocxTable::SetLook(const DocxTableLook& look)
{
    DocxDocument& document = Live(m_document);
    Docx::Body& body = document.Body();
    const TableSpan table = LiveTable(document, *m_anchor);
    const int columns = Docx::ColumnCount(table);
    QVector<int> grid;
    // Columns beyond the given widths repeat the last one, negative widths become 0, and with no
    // widths at all the grid is zeros. Widths 1000 and 2000 for 4 columns give 1000, 2000, 2000,
    // 2000, a total of 7000.
    for (int c = 0; c < columns; ++c)
        grid.append(std::max(0, c < look.widths.size() ? look.widths[c] : (look.widths.isEmpty() ? 0 : look.widths.last())));
    int width = 0;
    for (const int w : grid)
        width += w;
    TableProps& props = body.pools->tables[table.table];
    props.grid = grid;
    props.tblPr = TablePrOf(look, width);
    for (const RowSpan& row : table.rows) {
        // Counts grid columns, not cells: a merged cell moves it on by its span, so the widths and
        // flags of the look still match the cells after it.
        int column = 0;
        for (const CellSpan& cell : row.cells) {
            Atom& mark = body.atoms.At(cell.end);
            int cellWidth = 0;
            const int span = body.pools->cells[mark.aux].gridSpan;
            // A cell takes the sum of the grid columns it covers: on a grid of 1000, 2000, 3000, a
            // cell at column 1 with span 2 gets 5000. The second test keeps a span that runs past
            // the grid from reading beyond it.
            for (int c = column; c < column + span && c < columns; ++c)
                cellWidth += grid[c];
            const bool oneLine = column < look.oneLine.size() && look.oneLine[column];
            column += span;
            // The marks are changed in place and no atom is added or removed, so the positions in
            // table stay true through the loop.
            mark.aux = CellPropsWith(*body.pools, mark.aux, [cellWidth, oneLine](CellProps& cellProps) {
                cellProps.width = cellWidth;
                cellProps.widthType = QStringLiteral("dxa");
                // A line that keeps to itself may run into the room at the
                // cell's right rather than wrap, where a word processor's
                // metrics make it a little longer than the report's. After
                // the cell's borders and shading, as the properties are ordered.
                static const QString kOneLine =
                    QStringLiteral("<w:noWrap/><w:tcMar><w:right w:w=\"0\" w:type=\"dxa\"/></w:tcMar>");
                // The test keeps the text from being added again when a look is set a second time.
                if (oneLine && !cellProps.after.contains(kOneLine))
                    cellProps.after.append(kOneLine);
            });
        }
    }
    document.Changed();
}

namespace {

// Adds a border to a cell's own borders, in the order they are written:
// the top before the bottom.
void AddCellBorder(Pools& pools, Atom& mark, const QString& border)
{
    mark.aux = CellPropsWith(pools, mark.aux, [&border](CellProps& cellProps) {
        // A cell that already has borders gets the new one just before the closing tag, after
        // those it has; a cell without gets a new borders element in front of its other
        // properties.
        const qsizetype end = cellProps.after.indexOf(QLatin1String("</w:tcBorders>"));
        if (end >= 0)
            cellProps.after.insert(end, border);
        else
            cellProps.after.prepend(QStringLiteral("<w:tcBorders>") + border + QStringLiteral("</w:tcBorders>"));
    });
}

}  // namespace

void DocxRow::RemoveRuleAbove()
{
    DocxDocument& document = Live(m_document);
    Docx::Body& body = document.Body();
    const TableSpan table = LiveTable(document, *m_table);
    const RowSpan row = RowOf(document, table, m_index);
    // The rule lies between two rows: neither the cells above draw it at
    // their bottom nor the cells of the row at their top.
    if (m_index > 1) {
        // The first row has no cells above it, so there just the row's own top borders are
        // changed.
        for (const CellSpan& cell : RowOf(document, table, m_index - 1).cells)
            AddCellBorder(*body.pools, body.atoms.At(cell.end), QStringLiteral("<w:bottom w:val=\"nil\"/>"));
    }
    for (const CellSpan& cell : row.cells)
        AddCellBorder(*body.pools, body.atoms.At(cell.end), QStringLiteral("<w:top w:val=\"nil\"/>"));
    document.Changed();
}

DocxRange DocxRow::Range() const
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_table);
    const RowSpan& row = RowOf(document, table, m_index);
    // One past the row end, so the range covers the mark as well as the cells.
    return document.Range(row.start, row.end + 1);
}

int DocxRow::CellCount() const
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_table);
    return static_cast<int>(RowOf(document, table, m_index).cells.size());
}

DocxCell DocxRow::Cell(int column) const
{
    DocxDocument& document = Live(m_document);
    CellOf(document, LiveTable(document, *m_table), m_index, column);
    return DocxCell(m_document, m_table, m_index, column);
}

void DocxRow::Delete()
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_table);
    const RowSpan row = RowOf(document, table, m_index);
    // The row end goes with the cells, as a row end left alone would be read as a row without
    // cells. A row from 10 with its end at 14 is 5 atoms.
    EraseAtoms(document, row.start, row.end + 1 - row.start, true);
}

void DocxColumn::Delete()
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_table);
    if (m_index < 1 || m_index > Docx::ColumnCount(table))
        document.Fail(ErrNum::NoSuchMember, QStringLiteral("The table has no column %1").arg(m_index));
    // Bottom up for the same reason as in AddColumn: erasing must not shift rows still to be done.
    // Rows too short to have the column are passed over.
    for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row) {
        if (static_cast<size_t>(m_index - 1) >= row->cells.size())
            continue;
        // The column is this row's last cell, so the whole row goes, since a row needs at least
        // one cell.
        if (row->cells.size() == 1) {
            EraseAtoms(document, row->start, row->end + 1 - row->start, true);
            continue;
        }
        const CellSpan& cell = row->cells[static_cast<size_t>(m_index - 1)];
        EraseAtoms(document, cell.start, cell.end + 1 - cell.start, true);
    }
    // The table's id was read before the erasing, so its grid can still be reached when the last
    // row has gone.
    QVector<int>& grid = document.Body().pools->tables[table.table].grid;
    if (m_index - 1 < grid.size())
        grid.removeAt(m_index - 1);
}

DocxRange DocxCell::Range() const
{
    DocxDocument& document = Live(m_document);
    const TableSpan table = LiveTable(document, *m_table);
    const CellSpan& cell = CellOf(document, table, m_row, m_column);
    return document.Range(cell.start, cell.end + 1);
}

// Joins the cells from one handle to the other, in either order. Of their marks the last survives
// as the mark of the merged cell, and the properties come from the first cell with the spans added
// up.
void DocxCell::Merge(const DocxCell& other)
{
    DocxDocument& document = Live(m_document);
    Docx::Body& body = document.Body();
    if (other.m_document != m_document || other.m_row != m_row)
        document.Fail(ErrNum::NotAvailable, QStringLiteral("Only cells of one row of one table can be merged"));
    const TableSpan table = LiveTable(document, *m_table);
    const int first = std::min(m_column, other.m_column);
    const int last = std::max(m_column, other.m_column);
    const RowSpan row = RowOf(document, table, m_row);
    // Checks the higher column, since the row may have lost cells after the handles were made.
    CellOf(document, table, m_row, last);
    if (first == last)
        return;
    int span = 0;
    int width = 0;
    for (int c = first; c <= last; ++c) {
        const CellProps& props = body.pools->cells[body.atoms[row.cells[static_cast<size_t>(c - 1)].end].aux];
        span += props.gridSpan;
        // A negative width means that none is known, and one such cell makes the sum unknown for
        // good: 1000 and 2000 give 3000, but 1000, -1 and 500 give -1, and the first cell's own
        // width is then kept.
        width = props.width < 0 || width < 0 ? -1 : width + props.width;
    }
    const uint32_t merged = CellPropsWith(*body.pools, body.atoms[row.cells[static_cast<size_t>(first - 1)].end].aux,
                                          [span, width](CellProps& props) {
                                              props.gridSpan = span;
                                              if (width >= 0)
                                                  props.width = width;
                                          });
    // The last cell's mark ends the merged cell; the marks before it become
    // paragraph marks between the texts, and those of empty cells, or of a
    // cell whose text has only empty cells after it, go.
    body.atoms.At(row.cells[static_cast<size_t>(last - 1)].end).aux = merged;
    const CellSpan& lastCell = row.cells[static_cast<size_t>(last - 1)];
    // Tells whether any cell to the right of the one in hand has text, starting with the last
    // cell, whose mark is not in the loop.
    bool textAfter = lastCell.start != lastCell.end;
    // From right to left, so that an erased mark shifts nothing still to be visited. Cells with
    // "a", nothing and "b" end as two paragraphs, "a" and "b"; with "a" and two empty cells both
    // earlier marks go and "a" is ended by the last mark.
    for (int c = last - 1; c >= first; --c) {
        const CellSpan& cell = row.cells[static_cast<size_t>(c - 1)];
        const bool empty = cell.start == cell.end;
        if (empty || !textAfter) {
            EraseAtoms(document, cell.end, 1, false);
        } else {
            Atom& mark = body.atoms.At(cell.end);
            // The flags are left alone, so the new paragraph mark still counts as inside a cell
            // and the scan does not end the table at it. Its aux is cleared because it named a
            // cell entry.
            mark.kind = AtomKind::ParaEnd;
            mark.ch = u'\r';
            mark.aux = 0;
        }
        textAfter = textAfter || !empty;
    }
    // The merged cell stands at the first column, so this handle is moved there; it would
    // otherwise name a cell further right or none.
    m_column = first;
    document.Changed();
}
