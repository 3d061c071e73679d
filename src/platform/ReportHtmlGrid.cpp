/*
 * Reads HTML in one pass from front to back, without building a tree. ReadDocument hands what
 * stands between "<" and ">" to Tag, which opens and closes paragraphs, rows, cells and spans in a
 * State, and passes the other characters to State::AddText. A finished cell goes into the pending
 * row, and a finished row into the current block. Tags close what is still open before they start
 * their own, so a new row ends the last one even without its end tag. Style text is gathered on
 * the way and searched for the paper's size at the end.
 */
#include "platform/ReportHtmlGrid.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace ReportHtmlGrid {

namespace {

// Marks and spans nest at most this deep; deeper ones count, unstacked.
constexpr int kMaxDepth = 64;
// The most of a <style> element read for the page's size.
constexpr qsizetype kMaxStyleText = 4096;

// A character reference or entity at text[i] ("&amp;", "&#160;"), decoded;
// i moves past it. An "&" that starts none stays as it is.
QString Entity(const QString& text, qsizetype& i)
{
    // The ";" may stand at most 10 characters past the "&", which is room for the highest code
    // point: "&#1114111;" has it 9 past. The limit keeps a lone "&" from pairing with a ";" much
    // later in the text.
    const qsizetype end = text.indexOf(QLatin1Char(';'), i);
    if (end < 0 || end - i > 10) {
        ++i;
        return QStringLiteral("&");
    }
    const QString name = text.mid(i + 1, end - i - 1);
    QString decoded;
    if (name == QLatin1String("amp"))
        decoded = QStringLiteral("&");
    else if (name == QLatin1String("lt"))
        decoded = QStringLiteral("<");
    else if (name == QLatin1String("gt"))
        decoded = QStringLiteral(">");
    else if (name == QLatin1String("quot"))
        decoded = QStringLiteral("\"");
    else if (name == QLatin1String("apos") || name == QLatin1String("#39"))
        decoded = QStringLiteral("'");
    else if (name == QLatin1String("nbsp"))
        decoded = QString(QChar(0xA0));
    else if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        // Zero, the surrogates and numbers past 0x10FFFF are no characters; decoded stays null for
        // them, as for an unknown name.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
            decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    if (decoded.isNull()) {
        // Only the "&" is consumed, so the caller reads the rest of the name as ordinary text.
        ++i;
        return QStringLiteral("&");
    }
    i = end + 1;
    return decoded;
}

// The tag's name in lower case, without "/" and attributes.
QString TagName(const QString& tag)
{
    qsizetype i = tag.startsWith(QLatin1Char('/')) ? 1 : 0;
    qsizetype end = i;
    // A doctype or comment starts with "!" and so gives "", which Tag matches with nothing.
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    return tag.mid(i, end - i).toLower();
}

// The value of a tag's attribute, quoted or not; "" when it has none.
QString Attribute(const QString& tag, QLatin1String name)
{
    qsizetype i = 0;
    while ((i = tag.indexOf(name, i, Qt::CaseInsensitive)) >= 0) {
        // A hit counts only with a space before it and "=" after it, so "style" passes over
        // "data-style". i has to move on before the checks, or continue would find the same hit
        // again.
        const bool starts = i > 0 && tag[i - 1].isSpace();
        qsizetype at = i + name.size();
        i = at;
        while (at < tag.size() && tag[at].isSpace())
            ++at;
        if (!starts || at >= tag.size() || tag[at] != QLatin1Char('='))
            continue;
        ++at;
        while (at < tag.size() && tag[at].isSpace())
            ++at;
        if (at >= tag.size())
            return QString();
        const QChar quote = tag[at];
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            const qsizetype end = tag.indexOf(quote, at + 1);
            return end < 0 ? tag.mid(at + 1) : tag.mid(at + 1, end - at - 1);
        }
        qsizetype end = at;
        while (end < tag.size() && !tag[end].isSpace() && tag[end] != QLatin1Char('/'))
            ++end;
        return tag.mid(at, end - at);
    }
    return QString();
}

// A property of a style ("font-size" of "font-size:20pt; height:3pt").
QString StyleProperty(const QString& style, QLatin1String name)
{
    // The whole name before the colon has to match, so "color" does not pick up
    // "background-color". The first declaration of a name wins.
    for (const QString& declaration : style.split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon > 0 && declaration.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return declaration.mid(colon + 1).trimmed();
    }
    return QString();
}

// A length in points ("20pt"); 0 for anything else or out of reason.
double Points(const QString& length)
{
    if (!length.endsWith(QLatin1String("pt"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    // The C locale reads "12.5pt" as 12.5 whatever the user's settings are.
    const double value = QLocale::c().toDouble(length.chopped(2).trimmed(), &ok);
    return ok && value > 0 && value < 100000 ? value : 0;
}

// A style's colour ("#ff0000") as a run's ("FF0000", "" for black);
// nothing for anything else, which leaves the colour around it.
std::optional<QString> ColourOf(const QString& value)
{
    static const QRegularExpression kHex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!kHex.match(value).hasMatch())
        return std::nullopt;
    const QString colour = value.mid(1).toUpper();
    // Black gives "" and not nullopt, so that a black span inside a red one turns black again
    // instead of taking over the red.
    return colour == QLatin1String("000000") ? QString() : colour;
}

// The size of text a paragraph's or cell's tag states.
double SizeOf(const QString& tag)
{
    const double size = Points(StyleProperty(Attribute(tag, QLatin1String("style")), QLatin1String("font-size")));
    return size > 0 ? size : kTextSize;
}

Align AlignOf(const QString& tag)
{
    const QString align = StyleProperty(Attribute(tag, QLatin1String("style")), QLatin1String("text-align")).toLower();
    if (align == QLatin1String("center"))
        return Align::Centre;
    if (align == QLatin1String("right"))
        return Align::Right;
    if (align == QLatin1String("justify"))
        return Align::Justify;
    return Align::Left;
}

// What the reader is inside of.
struct State {
    Document document;
    int rows = 0;  // rows read, of every block
    int blockIndex = -1;  // the block being read
    Row row;                 // the table row or paragraph line being read
    Cell cell;               // the cell or line being read
    int letters = 0, boldLetters = 0, italicLetters = 0;
    // The looks the letters of the cell have had: the first, and whether
    // any differed from it.
    Run firstLook;
    bool mixedLooks = false;
    bool inParagraph = false;
    bool inCell = false;
    bool inRow = false;
    bool inTable = false;
    bool inTitle = false;
    bool inStyle = false;
    QString style;
    // Depths and not flags: in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0;
    int italic = 0;
    std::vector<double> sizes;  // the sizes of the spans open, innermost last
    std::vector<QString> colours;  // the colours of the spans open, innermost last, as a run's
    // Spans opened beyond kMaxDepth, counted so that their end tags do not pop the entries of
    // outer spans.
    int unstackedSpans = 0;
    double base = kTextSize;    // the size the paragraph or cell states

    // Blocks are limited too, since empty tables add blocks without adding a row.
    bool Full() const { return rows >= kMaxRows || document.blocks.size() >= static_cast<size_t>(kMaxRows); }
    double Size() const { return sizes.empty() ? base : sizes.back(); }
    QString Colour() const { return colours.empty() ? QString() : colours.back(); }
    Run Look() const { return Run{QString(), bold > 0, italic > 0, Colour()}; }
    // Looked up by index each time because push_back may move the blocks; the pointer holds only
    // until the next NewBlock.
    Block* Current() { return blockIndex >= 0 ? &document.blocks[static_cast<size_t>(blockIndex)] : nullptr; }
    bool InTableBlock() { return Current() && Current()->table; }

    Block& NewBlock(bool table)
    {
        document.blocks.push_back(Block());
        blockIndex = static_cast<int>(document.blocks.size()) - 1;
        document.blocks.back().table = table;
        return document.blocks.back();
    }
    // Adds text in the look that is open now, extending the last run or starting another when the
    // look has changed. The counters let TakeCell tell whether the whole cell shares one look.
    void AddText(const QString& text)
    {
        if (cell.text.size() >= kMaxCellText)
            return;
        const QString piece = text.left(kMaxCellText - cell.text.size());
        if (piece.isEmpty())
            return;
        cell.text += piece;
        const Run look = Look();
        if (cell.runs.empty() || !cell.runs.back().SameLook(look))
            cell.runs.push_back(look);
        cell.runs.back().text += piece;
        for (const QChar c : piece) {
            // Spaces do not count towards the looks: a plain space between two bold words leaves
            // the cell bold.
            if (c.isSpace())
                continue;
            ++letters;
            boldLetters += look.bold ? 1 : 0;
            italicLetters += look.italic ? 1 : 0;
            if (letters == 1)
                firstLook = look;
            else if (!firstLook.SameLook(look))
                mixedLooks = true;
            // The first letter sets the size instead of being compared with the default of 10, so
            // a cell all in 8pt text reports 8.
            cell.size = letters == 1 ? Size() : std::max(cell.size, Size());
        }
    }
    // Hands over the finished cell and leaves an empty one for the next. With "Contains" bold and
    // " milk" plain, 8 of 12 letters are bold, so bold is false, the looks are mixed and both runs
    // are kept. With a single look the cell's own fields say it all and the runs are dropped.
    Cell TakeCell()
    {
        Cell taken = std::move(cell);
        taken.bold = letters > 0 && boldLetters == letters;
        taken.italic = letters > 0 && italicLetters == letters;
        taken.colour = letters > 0 && !mixedLooks ? firstLook.colour : QString();
        if (!mixedLooks)
            taken.runs.clear();
        cell = Cell();
        letters = boldLetters = italicLetters = 0;
        mixedLooks = false;
        return taken;
    }
    void AddRow(Row&& finished)
    {
        if (Full() || !Current())
            return;
        Current()->rows.push_back(std::move(finished));
        ++rows;
    }
    // A paragraph's line ends: its one cell makes a row of its own.
    void EndLine()
    {
        // TakeCell resets the alignment along with the cell, so it is carried over to the lines
        // after a break.
        const Align align = cell.align;
        Row line;
        line.cells.push_back(TakeCell());
        AddRow(std::move(line));
        cell.align = align;
    }
    void EndCell()
    {
        // A cell past the last column is still taken, or its text and counters would run into the
        // next one.
        if (row.cells.size() < static_cast<size_t>(kMaxColumns))
            row.cells.push_back(TakeCell());
        else
            TakeCell();
        inCell = false;
    }
    void EndRow()
    {
        if (inCell)
            EndCell();
        // A paragraph between the cells of a row makes its own block the current one; the row then
        // gets a new table block instead of landing among the paragraph's lines.
        if (!InTableBlock())
            NewBlock(true);
        AddRow(std::move(row));
        row = Row();
        inRow = false;
    }
};

// The caller has to end the previous paragraph first, because the pending cell is thrown away
// here.
void StartParagraph(State& s, const QString& tag)
{
    s.inParagraph = true;
    s.NewBlock(false);
    s.cell = Cell();
    s.cell.align = AlignOf(tag);
    s.base = SizeOf(tag);
}

void StartTable(State& s, const QString& tag)
{
    s.inTable = true;
    Block& table = s.NewBlock(true);
    const QString frame = Attribute(tag, QLatin1String("frame")).toLower();
    const QString rules = Attribute(tag, QLatin1String("rules")).toLower();
    table.frame = !frame.isEmpty() && frame != QLatin1String("void");
    table.rowRules = rules == QLatin1String("rows") || rules == QLatin1String("all");
    table.columnRules = rules == QLatin1String("cols") || rules == QLatin1String("all");
}

// Does nothing when no paragraph is open, so other tags can call it to close one without an end
// tag. Even an empty paragraph gives a row, with one empty cell.
void EndParagraph(State& s)
{
    if (!s.inParagraph)
        return;
    s.EndLine();
    s.inParagraph = false;
}

void StartRow(State& s, const QString& tag)
{
    EndParagraph(s);
    // Rows can come without a table block, as after a nested table, whose end sets blockIndex to
    // -1; a block with no frame or rules is then made for them.
    if (!s.InTableBlock())
        s.NewBlock(true);
    s.inRow = true;
    s.row = Row();
    const QString style = Attribute(tag, QLatin1String("style"));
    s.row.height = Points(StyleProperty(style, QLatin1String("height")));
    s.row.ruleAbove = StyleProperty(style, QLatin1String("border-top-style")).toLower() != QLatin1String("hidden");
}

// Applies one tag, given without its brackets, to the state. Unknown tags are passed over while
// the text inside them is still read.
void Tag(State& s, const QString& tag)
{
    const bool closing = tag.startsWith(QLatin1Char('/'));
    const QString name = TagName(tag);
    if (name == QLatin1String("title")) {
        s.inTitle = !closing;
    } else if (name == QLatin1String("style")) {
        s.inStyle = !closing;
    } else if (name == QLatin1String("p")) {
        EndParagraph(s);
        // Inside a cell a "p" opens nothing, and its text goes on into the cell.
        if (!closing && !s.inCell)
            StartParagraph(s, tag);
    } else if (name == QLatin1String("br")) {
        if (s.inCell)
            s.AddText(QStringLiteral("\n"));
        else if (s.inParagraph)
            s.EndLine();
    } else if (name == QLatin1String("table")) {
        EndParagraph(s);
        // An open row is finished first, while its own block is still the current one.
        if (s.inRow)
            s.EndRow();
        if (closing) {
            s.inTable = false;
            s.blockIndex = -1;
        } else if (!s.inTable) {
            // A table nested in another starts no block, so its rows join those of the outer one.
            StartTable(s, tag);
        }
    } else if (name == QLatin1String("col")) {
        // A column that states no width is stored as 0, which keeps each width at its column's
        // index.
        if (s.inTable && s.InTableBlock() && s.Current()->widths.size() < static_cast<size_t>(kMaxColumns))
            s.Current()->widths.push_back(Points(StyleProperty(Attribute(tag, QLatin1String("style")), QLatin1String("width"))));
    } else if (name == QLatin1String("tr")) {
        if (s.inRow)
            s.EndRow();
        if (!closing)
            StartRow(s, tag);
    } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
        if (s.inCell)
            s.EndCell();
        if (!closing) {
            if (!s.inRow)
                StartRow(s, QString());
            s.inCell = true;
            s.cell.align = AlignOf(tag);
            s.base = SizeOf(tag);
        }
    } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
        // The floor of 0 keeps a stray end tag from cancelling the next start tag.
        s.bold = std::max(0, s.bold + (closing ? -1 : 1));
    } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
        s.italic = std::max(0, s.italic + (closing ? -1 : 1));
    } else if (name == QLatin1String("span")) {
        if (closing) {
            // The unstacked spans are the innermost and close first: of 66 open spans 64 are
            // stacked, so the first two end tags only count down.
            if (s.unstackedSpans > 0) {
                --s.unstackedSpans;
            } else if (!s.sizes.empty()) {
                s.sizes.pop_back();
                s.colours.pop_back();
            }
        } else if (s.sizes.size() >= static_cast<size_t>(kMaxDepth)) {
            ++s.unstackedSpans;
        } else {
            const QString style = Attribute(tag, QLatin1String("style"));
            const double size = Points(StyleProperty(style, QLatin1String("font-size")));
            // A span that states no size or colour repeats the one around it, so both stacks stay
            // equally long and one end tag takes one entry off each.
            s.sizes.push_back(size > 0 ? size : s.Size());
            s.colours.push_back(ColourOf(StyleProperty(style, QLatin1String("color"))).value_or(s.Colour()));
        }
    }
}

// The paper of the style's "@page { size: <width>pt <height>pt }".
QSizeF PageOf(const QString& style)
{
    const qsizetype page = style.indexOf(QLatin1String("@page"));
    if (page < 0)
        return QSizeF();
    const qsizetype open = style.indexOf(QLatin1Char('{'), page);
    const qsizetype close = style.indexOf(QLatin1Char('}'), open);
    if (open < 0 || close < 0)
        return QSizeF();
    // In "@page { size: 595pt 842pt }" the part between the braces is read like a style, and its
    // size splits into 595 and 842. A keyword or a single length gives an empty size.
    const QStringList size =
        StyleProperty(style.mid(open + 1, close - open - 1), QLatin1String("size")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (size.size() != 2)
        return QSizeF();
    const QSizeF paper(Points(size[0]), Points(size[1]));
    return paper.width() > 0 && paper.height() > 0 ? paper : QSizeF();
}

}  // namespace

QString Grid::Cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return QString();
    // Rows are not padded to one width; value gives "" for a column this row does not have.
    return rows[static_cast<size_t>(row)].value(column);
}

int Grid::ColumnCount() const
{
    qsizetype widest = 0;
    for (const QStringList& row : rows)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

Grid Document::ToGrid() const
{
    Grid grid;
    // Blocks follow one another without a gap: after a paragraph of two lines, the first row of a
    // table is grid row 2.
    for (const Block& block : blocks) {
        for (const Row& row : block.rows) {
            QStringList cells;
            for (const ReportHtmlGrid::Cell& cell : row.cells)
                cells << cell.text;
            grid.rows.push_back(cells);
        }
    }
    return grid;
}

Document ReadDocument(const QByteArray& html)
{
    const QString text = QString::fromUtf8(html);
    State s;
    for (qsizetype i = 0; i < text.size() && !s.Full();) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            const qsizetype end = text.indexOf(QLatin1Char('>'), i + 1);
            // A "<" that is never closed ends the reading, and the rest is left out.
            if (end < 0)
                break;
            Tag(s, text.mid(i + 1, end - i - 1).trimmed());
            i = end + 1;
            continue;
        }
        // Style text is kept raw, with no entities decoded. Past the limit it is still read
        // through, so that the end tag is found.
        if (s.inStyle) {
            if (s.style.size() < kMaxStyleText)
                s.style += c;
            ++i;
            continue;
        }
        QString piece;
        if (c == QLatin1Char('&')) {
            piece = Entity(text, i);
        } else {
            // Line breaks of the file are not the report's.
            piece = (c == QLatin1Char('\n') || c == QLatin1Char('\r')) ? QString() : QString(c);
            ++i;
        }
        // Text outside paragraphs and cells, such as the blanks between tags, belongs to no row
        // and is dropped.
        if ((s.inParagraph || s.inCell) && !s.inTitle)
            s.AddText(piece);
    }
    // Whatever the file left open is finished here; EndRow also ends an open cell.
    if (s.inCell || s.inRow)
        s.EndRow();
    else if (s.inParagraph)
        s.EndLine();
    s.document.page = PageOf(s.style);
    return s.document;
}

Grid Read(const QByteArray& html) { return ReadDocument(html).ToGrid(); }

}  // namespace ReportHtmlGrid
