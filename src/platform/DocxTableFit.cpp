// Tables sized to their text as a word processor lays it out. A column is
// never narrower than its longest word, so that text wraps where a word
// processor may break a line (at a space, after a hyphen) and never inside
// a word; the room left between the margins goes to the columns whose lines
// are longer than that.
//
// The text is measured in the font each run asks for, or in the document's
// own default font. A document that names no font is shown by Word in Times
// New Roman at 10 pt and by LibreOffice in the system's sans-serif at 12 pt:
// such text is measured in both at 12 pt and the wider counts.

#include "platform/DocxAtoms.h"

#include "core/KvError.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Docx {

namespace {

const QString kRelStyles = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
constexpr int kA4TextWidth = 9026;       // twips between the margins of an A4 page
constexpr int kDefaultCellMargin = 115;  // twips, left and right, where the table gives none
constexpr int kBorderAllowance = 30;   // twips for the rules either side of a cell
constexpr double kDefaultPoints = 12.0;
constexpr int kRenderers = 2;          // a word processor, and another one
const std::array<const char*, kRenderers> kUnnamedFamilies = {"Times New Roman", "sans-serif"};

// A run's font as its properties give it: empty family or size 0 where the
// run (and the document) names none.
struct RunFont {
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

QString Attribute(const QString& xml, const QString& element, const QString& attribute)
{
    const QRegularExpression pattern(QStringLiteral("<w:%1\\b[^>]*\\bw:%2=\"([^\"]*)\"").arg(element, attribute));
    const QRegularExpressionMatch match = pattern.match(xml);
    return match.hasMatch() ? match.captured(1) : QString();
}

// On unless its value says off ("0", "false", "off").
std::optional<bool> Toggle(const QString& xml, const char* element)
{
    const QRegularExpression pattern(QStringLiteral("<w:%1(\\s[^>]*)?/?>").arg(QLatin1String(element)));
    const QRegularExpressionMatch match = pattern.match(xml);
    if (!match.hasMatch())
        return std::nullopt;
    const QString value = Attribute(match.captured(0), QLatin1String(element), QStringLiteral("val"));
    return !(value == QLatin1String("0") || value == QLatin1String("false") || value == QLatin1String("off"));
}

// What a run's (or a style's) properties change of the font they start from.
RunFont Applied(const RunFont& base, const QString& rPr)
{
    RunFont font = base;
    if (rPr.isEmpty())
        return font;
    QString family = Attribute(rPr, QStringLiteral("rFonts"), QStringLiteral("ascii"));
    if (family.isEmpty())
        family = Attribute(rPr, QStringLiteral("rFonts"), QStringLiteral("hAnsi"));
    if (!family.isEmpty())
        font.family = family;
    bool isNumber = false;
    const double halfPoints = Attribute(rPr, QStringLiteral("sz"), QStringLiteral("val")).toDouble(&isNumber);
    if (isNumber && halfPoints > 0)
        font.points = halfPoints / 2;
    if (const std::optional<bool> bold = Toggle(rPr, "b"))
        font.bold = *bold;
    if (const std::optional<bool> italic = Toggle(rPr, "i"))
        font.italic = *italic;
    return font;
}

QString Element(const QString& xml, const QString& start, const QString& end)
{
    const qsizetype from = xml.indexOf(start);
    if (from < 0)
        return QString();
    const qsizetype to = xml.indexOf(end, from);
    return to < 0 ? QString() : xml.mid(from, to - from);
}

// The font of text that names none: the document's defaults and its
// default paragraph style.
RunFont DocumentFont(const Body& body)
{
    RunFont font;
    const QString part = body.package.TargetOf(body.mainPart, kRelStyles);
    if (part.isEmpty() || !body.package.Has(part))
        return font;
    const QString styles = QString::fromUtf8(body.package.Part(part));
    const QString defaults = Element(styles, QStringLiteral("<w:rPrDefault"), QStringLiteral("</w:rPrDefault>"));
    font = Applied(font, defaults);
    static const QRegularExpression normal(
        QStringLiteral("<w:style\\b(?=[^>]*w:type=\"paragraph\")(?=[^>]*w:default=\"(1|true|on)\")[^>]*>(.*?)</w:style>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = normal.match(styles);
    if (match.hasMatch())
        font = Applied(font, Element(match.captured(2), QStringLiteral("<w:rPr"), QStringLiteral("</w:rPr>")));
    return font;
}

// Widths in twips of text in the fonts the word processors would use.
class Measure {
public:
    explicit Measure(const Body& body) : m_base(DocumentFont(body)) {}

    RunFont FontOf(uint32_t props)
    {
        const auto found = m_runs.constFind(props);
        if (found != m_runs.cend())
            return *found;
        const RunFont font = Applied(m_base, m_strings ? (*m_strings)[props] : QString());
        m_runs.insert(props, font);
        return font;
    }
    void SetStrings(const StringPool* strings) { m_strings = strings; }

    // The text's width in one renderer's font.
    double Width(const QString& text, const RunFont& run, int renderer)
    {
        if (text.isEmpty())
            return 0;
        const double points = run.points > 0 ? run.points : kDefaultPoints;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return text.size() * points * 20 * 0.6;
        QFontMetricsF& metrics = Metrics(run, renderer);
        // The fonts are made at one pixel a twip of 12 pt text.
        return metrics.horizontalAdvance(text) * points / kDefaultPoints;
    }

private:
    QFontMetricsF& Metrics(const RunFont& run, int renderer)
    {
        const QString family = run.family.isEmpty() ? QString::fromLatin1(kUnnamedFamilies[static_cast<size_t>(renderer)]) : run.family;
        const QString key = family + QLatin1Char('|') + QChar(run.bold ? u'b' : u'-') + QChar(run.italic ? u'i' : u'-');
        auto found = m_metrics.find(key);
        if (found == m_metrics.end()) {
            QFont font(family);
            if (family == QLatin1String("sans-serif"))
                font.setStyleHint(QFont::SansSerif);
            font.setPixelSize(static_cast<int>(kDefaultPoints * 20));
            font.setBold(run.bold);
            font.setItalic(run.italic);
            font.setKerning(false);
            font.setHintingPreference(QFont::PreferNoHinting);
            found = m_metrics.insert(key, QFontMetricsF(font));
        }
        return *found;
    }

    RunFont m_base;
    const StringPool* m_strings = nullptr;
    QHash<uint32_t, RunFont> m_runs;
    QHash<QString, QFontMetricsF> m_metrics;
};

// A cell's shown text with the run font of each character.
struct CellText {
    QString text;
    std::vector<uint32_t> props;
};

CellText ShownText(const Body& body, int start, int end)
{
    CellText cell;
    ForEachTextAtom(body, start, end, [&](const Atom& atom, bool shown) {
        if (!shown || (atom.kind != AtomKind::Char && atom.kind != AtomKind::ParaEnd))
            return;
        const bool isBreak = atom.kind == AtomKind::ParaEnd || atom.ch == u'\v' || atom.ch == u'\n';
        cell.text += isBreak ? QChar(u'\n') : QChar(atom.ch);
        cell.props.push_back(atom.kind == AtomKind::Char ? atom.props : 0);
    });
    return cell;
}

// The widths (twips) a cell's text needs: its longest word, and its longest line.
struct TextWidths {
    double word = 0;
    double line = 0;
};

TextWidths Needed(const CellText& cell, Measure& measure)
{
    TextWidths needed;
    // A piece of text in one renderer: summed run by run.
    const auto width = [&](qsizetype from, qsizetype to, int renderer) {
        while (to > from && cell.text.at(to - 1).isSpace())
            --to;
        double sum = 0;
        qsizetype runStart = from;
        for (qsizetype i = from; i <= to; ++i) {
            if (i == to || cell.props[static_cast<size_t>(i)] != cell.props[static_cast<size_t>(runStart)]) {
                if (i > runStart)
                    sum += measure.Width(cell.text.mid(runStart, i - runStart), measure.FontOf(cell.props[static_cast<size_t>(runStart)]), renderer);
                runStart = i;
            }
        }
        return sum;
    };
    qsizetype lineStart = 0;
    const qsizetype length = cell.text.size();
    for (qsizetype end = 0; end <= length; ++end) {
        if (end < length && cell.text.at(end) != u'\n')
            continue;
        const QString line = cell.text.mid(lineStart, end - lineStart);
        for (int renderer = 0; renderer < kRenderers; ++renderer) {
            needed.line = std::max(needed.line, width(lineStart, end, renderer));
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
            qsizetype previous = 0;
            for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
                if (at > previous)
                    needed.word = std::max(needed.word, width(lineStart + previous, lineStart + at, renderer));
                previous = at;
            }
        }
        lineStart = end + 1;
    }
    return needed;
}

int TwipsAttribute(const QString& xml, const QString& element, int otherwise)
{
    bool isNumber = false;
    const int value = Attribute(xml, element, QStringLiteral("w")).toInt(&isNumber);
    return isNumber ? value : otherwise;
}

// The room a cell takes beside its text: the cell's margins and its rules.
int CellAllowance(const QString& tblPr)
{
    const QString margins = Element(tblPr, QStringLiteral("<w:tblCellMar"), QStringLiteral("</w:tblCellMar>"));
    int left = TwipsAttribute(margins, QStringLiteral("left"), -1);
    if (left < 0)
        left = TwipsAttribute(margins, QStringLiteral("start"), kDefaultCellMargin);
    int right = TwipsAttribute(margins, QStringLiteral("right"), -1);
    if (right < 0)
        right = TwipsAttribute(margins, QStringLiteral("end"), kDefaultCellMargin);
    return std::max(left, 0) + std::max(right, 0) + kBorderAllowance;
}

// The width between the page's margins, as the document's section gives it.
int TextWidthOf(const Body& body)
{
    bool pageOk = false;
    bool leftOk = false;
    bool rightOk = false;
    const int page = Attribute(body.bodyTail, QStringLiteral("pgSz"), QStringLiteral("w")).toInt(&pageOk);
    const int left = Attribute(body.bodyTail, QStringLiteral("pgMar"), QStringLiteral("left")).toInt(&leftOk);
    const int right = Attribute(body.bodyTail, QStringLiteral("pgMar"), QStringLiteral("right")).toInt(&rightOk);
    if (!pageOk || !leftOk || !rightOk || page - left - right < 1440)
        return kA4TextWidth;
    return page - left - right;
}

// The widths the text of the columns needs, cell by cell (a cell across
// several columns left out), each rounded up with a little to spare for
// the word processor's own rounding.
std::vector<TextWidths> ColumnNeeds(const Body& body, const TableSpan& table, int columns)
{
    Measure measure(body);
    measure.SetStrings(&body.pools->strings);
    const int allowance = CellAllowance(body.pools->tables[table.table].tblPr);
    std::vector<TextWidths> needs(static_cast<size_t>(columns), TextWidths{double(allowance), double(allowance)});
    for (const RowSpan& row : table.rows) {
        int column = 0;
        for (const CellSpan& cell : row.cells) {
            const int span = std::max(1, body.pools->cells[body.atoms[cell.end].aux].gridSpan);
            if (span == 1 && column < columns) {
                const TextWidths needed = Needed(ShownText(body, cell.start, cell.end), measure);
                TextWidths& need = needs[static_cast<size_t>(column)];
                need.word = std::max(need.word, std::ceil(needed.word * 1.03) + allowance);
                need.line = std::max(need.line, std::ceil(needed.line * 1.03) + allowance);
            }
            column += span;
        }
    }
    return needs;
}

// Writes the widths into the table's grid and its cells.
void SetWidths(Body& body, const TableSpan& table, const QVector<int>& grid)
{
    body.pools->tables[table.table].grid = grid;
    for (const RowSpan& row : table.rows) {
        int column = 0;
        for (const CellSpan& cell : row.cells) {
            Atom& mark = body.atoms.At(cell.end);
            const int span = std::max(1, body.pools->cells[mark.aux].gridSpan);
            int width = 0;
            for (int c = column; c < column + span && c < grid.size(); ++c)
                width += grid[c];
            column += span;
            CellProps props = body.pools->cells[mark.aux];
            props.width = width;
            props.widthType = QStringLiteral("dxa");
            body.pools->cells.append(props);
            mark.aux = static_cast<uint32_t>(body.pools->cells.size() - 1);
        }
    }
}

}  // namespace

}  // namespace Docx

using namespace Docx;

void DocxTable::FitToText()
{
    if (!m_document)
        Err::Raise(ErrNo::ObjectNotSet, kErrorSource, QStringLiteral("The table is not set"));
    DocxDocument& document = *m_document;
    document.CheckOpen();
    Docx::Body& body = document.Body();
    const TableSpan table = TableAround(body, m_anchor->start);
    if (table.start < 0)
        document.Fail(ErrNum::ObjectDeleted, QStringLiteral("The table has been deleted"));
    m_anchor->start = m_anchor->end = table.start;
    const int columns = Docx::ColumnCount(table);
    if (columns == 0)
        return;
    const std::vector<TextWidths> needs = ColumnNeeds(body, table, columns);
    const double room = TextWidthOf(body);
    double words = 0;
    double lines = 0;
    for (const TextWidths& need : needs) {
        words += need.word;
        lines += std::max(need.line, need.word);
    }
    QVector<int> grid;
    for (const TextWidths& need : needs) {
        const double line = std::max(need.line, need.word);
        double width = line;
        // Too long for one line each: every column its longest word, and
        // the room left shared by how much longer their lines are.
        if (lines > room)
            width = words >= room || lines <= words ? need.word : need.word + (line - need.word) * (room - words) / (lines - words);
        grid.append(static_cast<int>(std::floor(width)));
    }
    SetWidths(body, table, grid);
    document.Changed();
}

void DocxColumn::AutoFit()
{
    if (!m_document)
        Err::Raise(ErrNo::ObjectNotSet, kErrorSource, QStringLiteral("The table is not set"));
    DocxDocument& document = *m_document;
    document.CheckOpen();
    Docx::Body& body = document.Body();
    const TableSpan table = TableAround(body, m_table->start);
    if (table.start < 0)
        document.Fail(ErrNum::ObjectDeleted, QStringLiteral("The table has been deleted"));
    const int columns = Docx::ColumnCount(table);
    if (m_index < 1 || m_index > columns)
        document.Fail(ErrNum::NoSuchMember, QStringLiteral("The table has no column %1").arg(m_index));
    const TextWidths need = ColumnNeeds(body, table, columns)[static_cast<size_t>(m_index - 1)];
    // Its longest line, up to half the page; never below its longest word.
    const double width = std::max(need.word, std::min(need.line, TextWidthOf(body) / 2.0));
    m_table->start = m_table->end = table.start;
    QVector<int> grid = body.pools->tables[table.table].grid;
    while (grid.size() < columns)
        grid.append(kA4TextWidth / columns);
    grid.resize(columns);
    grid[m_index - 1] = static_cast<int>(std::ceil(width));
    SetWidths(body, table, grid);
    document.Changed();
}
