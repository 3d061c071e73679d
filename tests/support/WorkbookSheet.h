#pragma once
// A workbook's first sheet as its XML sets it out: the column widths and
// row heights, the merged ranges and each written cell's looks (bold,
// italics, colour, size, wrap, alignment and the rules along its edges, from the workbook's
// styles), the runs of its rich text, and how wide a text stands in the
// widths' unit.

#include "platform/DocxPackage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace TestSupport {

struct CellLook {
    bool bold = false;
    bool italic = false;
    QString colour;    // the font's colour as the styles state it ("FFFF0000"); "" for none
    double size = 0;   // points
    bool wrap = false;
    QString align;     // the horizontal alignment the style names, "" for none
    QString borders;   // the edges ruled, in the order "top bottom left right"
};

struct WorkbookSheet {
    QMap<int, double> columnWidths;  // by 1-based column, in digit widths
    QMap<int, double> rowHeights;    // by 1-based row, points
    QStringList merges;              // "A1:D1"
    QMap<QString, CellLook> cells;   // by reference ("B5"), every cell the sheet writes
};

namespace WorkbookSheetDetail {

struct Font {
    bool bold = false;
    bool italic = false;
    QString colour;
    double size = 0;
};

inline QString RuledEdges(QXmlStreamReader& reader)
{
    QStringList ruled;
    while (reader.readNextStartElement()) {
        const QString side = reader.name().toString();
        if (!reader.attributes().value(QStringLiteral("style")).isEmpty())
            ruled << side;
        reader.skipCurrentElement();
    }
    QStringList ordered;
    for (const char* side : {"top", "bottom", "left", "right"})
        if (ruled.contains(QLatin1String(side)))
            ordered << QLatin1String(side);
    return ordered.join(QLatin1Char(' '));
}

}  // namespace WorkbookSheetDetail

inline WorkbookSheet ReadFirstSheet(const QString& path)
{
    using namespace WorkbookSheetDetail;
    const Docx::Package package = Docx::Package::Read(path);
    std::vector<Font> fonts;
    QStringList borders;
    std::vector<CellLook> styles;
    QXmlStreamReader xml(package.Part(QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"fonts") {
            while (xml.readNextStartElement()) {
                Font font;
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"b")
                        font.bold = true;
                    else if (xml.name() == u"i")
                        font.italic = true;
                    else if (xml.name() == u"color")
                        font.colour = xml.attributes().value(QStringLiteral("rgb")).toString();
                    else if (xml.name() == u"sz")
                        font.size = xml.attributes().value(QStringLiteral("val")).toDouble();
                    xml.skipCurrentElement();
                }
                fonts.push_back(font);
            }
        } else if (xml.name() == u"borders") {
            while (xml.readNextStartElement())
                borders << RuledEdges(xml);
        } else if (xml.name() == u"cellXfs") {
            while (xml.readNextStartElement()) {
                CellLook look;
                const int font = xml.attributes().value(QStringLiteral("fontId")).toInt();
                const int border = xml.attributes().value(QStringLiteral("borderId")).toInt();
                if (font >= 0 && font < static_cast<int>(fonts.size())) {
                    look.bold = fonts[static_cast<size_t>(font)].bold;
                    look.italic = fonts[static_cast<size_t>(font)].italic;
                    look.colour = fonts[static_cast<size_t>(font)].colour;
                    look.size = fonts[static_cast<size_t>(font)].size;
                }
                look.borders = borders.value(border);
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"alignment") {
                        look.wrap = xml.attributes().value(QStringLiteral("wrapText")) == u"1";
                        look.align = xml.attributes().value(QStringLiteral("horizontal")).toString();
                    }
                    xml.skipCurrentElement();
                }
                styles.push_back(look);
            }
        }
    }
    WorkbookSheet sheet;
    QXmlStreamReader reader(package.Part(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!reader.atEnd()) {
        if (!reader.readNextStartElement())
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == u"col") {
            for (int c = attributes.value(QStringLiteral("min")).toInt(); c <= attributes.value(QStringLiteral("max")).toInt(); ++c)
                sheet.columnWidths[c] = attributes.value(QStringLiteral("width")).toDouble();
        } else if (reader.name() == u"row" && attributes.hasAttribute(QStringLiteral("ht"))) {
            sheet.rowHeights[attributes.value(QStringLiteral("r")).toInt()] = attributes.value(QStringLiteral("ht")).toDouble();
        } else if (reader.name() == u"c") {
            const int style = attributes.value(QStringLiteral("s")).toInt();
            sheet.cells[attributes.value(QStringLiteral("r")).toString()] =
                style >= 0 && style < static_cast<int>(styles.size()) ? styles[static_cast<size_t>(style)] : CellLook();
        } else if (reader.name() == u"mergeCell") {
            sheet.merges << attributes.value(QStringLiteral("ref")).toString();
        }
    }
    return sheet;
}

// A stretch of a shared string's rich text and its font.
struct RichRun {
    QString text;
    bool bold = false;
    double size = 0;      // points; 0 where the run states none
    QString font;         // the run's font name; "" where it states none
    QString colour;       // the run's colour ("FFFF0000"); "" where it states none
};

// The workbook's shared strings that are rich text, each as its runs; a
// plain string gives none.
inline std::vector<std::vector<RichRun>> RichSharedStrings(const QString& path)
{
    const Docx::Package package = Docx::Package::Read(path);
    std::vector<std::vector<RichRun>> strings;
    QXmlStreamReader xml(package.Part(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement() || xml.name() != u"si")
            continue;
        std::vector<RichRun> runs;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"r") {
                xml.skipCurrentElement();
                continue;
            }
            RichRun run;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t") {
                    run.text += xml.readElementText();
                } else if (xml.name() == u"rPr") {
                    while (xml.readNextStartElement()) {
                        const QStringView value = xml.attributes().value(QStringLiteral("val"));
                        if (xml.name() == u"b")
                            run.bold = value.isEmpty() || (value != u"0" && value != u"false");
                        else if (xml.name() == u"sz")
                            run.size = value.toDouble();
                        else if (xml.name() == u"rFont")
                            run.font = value.toString();
                        else if (xml.name() == u"color")
                            run.colour = xml.attributes().value(QStringLiteral("rgb")).toString();
                        xml.skipCurrentElement();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            runs.push_back(run);
        }
        if (!runs.empty())
            strings.push_back(runs);
    }
    return strings;
}

// The reference of a 1-based row and column ("B5").
inline QString CellReference(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(QLatin1Char('A').unicode() + (c - 1) % 26));
    return letters + QString::number(row);
}

// A text's width in pixels at 96 dots an inch in Arial (wider than the
// sheet's own Calibri), and the pixels a column of a width the sheet's XML
// states shows text in: 7 a digit width, less 5 of margin.
inline double ArialPixels(const QString& text, double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(100);
    font.setBold(bold);
    return QFontMetricsF(font).horizontalAdvance(text) * points * 96 / 72 / 100;
}
inline double ColumnPixels(double width) { return width * 7 - 5; }
// A column of that width in points, as a spreadsheet draws it.
inline double ColumnPoints(double width) { return width * 7 * 72 / 96; }

}  // namespace TestSupport
