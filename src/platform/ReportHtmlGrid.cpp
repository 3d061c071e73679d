#include "platform/ReportHtmlGrid.h"

#include <algorithm>

namespace ReportHtmlGrid {

namespace {

// A character reference or entity at text[i] ("&amp;", "&#160;"), decoded;
// i moves past it. An "&" that starts none stays as it is.
QString Entity(const QString& text, qsizetype& i)
{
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
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
            decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    if (decoded.isNull()) {
        ++i;
        return QStringLiteral("&");
    }
    i = end + 1;
    return decoded;
}

// What the reader is inside of.
struct State {
    Grid grid;
    QStringList row;      // the table row being read
    QString cell;         // the text of the cell or paragraph being read
    bool inParagraph = false;
    bool inCell = false;
    bool inRow = false;
    bool inTitle = false;

    bool Full() const { return static_cast<int>(grid.rows.size()) >= kMaxRows; }
    void AddText(const QString& text)
    {
        if (cell.size() < kMaxCellText)
            cell += text.left(kMaxCellText - cell.size());
    }
    void EndLine()
    {
        if (!Full())
            grid.rows.push_back(QStringList{cell});
        cell.clear();
    }
    void EndCell()
    {
        if (row.size() < kMaxColumns)
            row << cell;
        cell.clear();
        inCell = false;
    }
    void EndRow()
    {
        if (inCell)
            EndCell();
        if (!Full())
            grid.rows.push_back(row);
        row.clear();
        inRow = false;
    }
};

// The tag's name in lower case, without "/" and attributes.
QString TagName(const QString& tag)
{
    qsizetype i = tag.startsWith(QLatin1Char('/')) ? 1 : 0;
    qsizetype end = i;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    return tag.mid(i, end - i).toLower();
}

void Tag(State& s, const QString& tag)
{
    const bool closing = tag.startsWith(QLatin1Char('/'));
    const QString name = TagName(tag);
    if (name == QLatin1String("title")) {
        s.inTitle = !closing;
    } else if (name == QLatin1String("p")) {
        if (s.inParagraph)
            s.EndLine();
        s.inParagraph = !closing;
    } else if (name == QLatin1String("br")) {
        if (s.inParagraph)
            s.EndLine();
        else if (s.inCell)
            s.AddText(QStringLiteral("\n"));
    } else if (name == QLatin1String("tr")) {
        if (s.inRow)
            s.EndRow();
        s.inRow = !closing;
    } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
        if (s.inCell)
            s.EndCell();
        if (!closing) {
            s.inRow = true;
            s.inCell = true;
        }
    } else if (name == QLatin1String("table") && closing && s.inRow) {
        s.EndRow();
    }
}

}  // namespace

QString Grid::Cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return QString();
    return rows[static_cast<size_t>(row)].value(column);
}

int Grid::ColumnCount() const
{
    qsizetype widest = 0;
    for (const QStringList& row : rows)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

Grid Read(const QByteArray& html)
{
    const QString text = QString::fromUtf8(html);
    State s;
    for (qsizetype i = 0; i < text.size() && !s.Full();) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            const qsizetype end = text.indexOf(QLatin1Char('>'), i + 1);
            if (end < 0)
                break;
            Tag(s, text.mid(i + 1, end - i - 1).trimmed());
            i = end + 1;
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
        if ((s.inParagraph || s.inCell) && !s.inTitle)
            s.AddText(piece);
    }
    if (s.inCell || s.inRow)
        s.EndRow();
    else if (s.inParagraph)
        s.EndLine();
    return s.grid;
}

}  // namespace ReportHtmlGrid
