#pragma once
// The column widths and row heights a workbook's first sheet sets, read
// from its XML, and how wide a text stands in the widths' unit.

#include "platform/DocxPackage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QXmlStreamReader>

namespace TestSupport {

struct WorkbookSizes {
    QMap<int, double> columnWidths;  // by 1-based column, in digit widths
    QMap<int, double> rowHeights;    // by 1-based row, points
};

inline WorkbookSizes SizesOfFirstSheet(const QString& path)
{
    WorkbookSizes sizes;
    QXmlStreamReader reader(Docx::Package::Read(path).Part(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!reader.atEnd()) {
        if (!reader.readNextStartElement())
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == u"col") {
            for (int c = attributes.value(QStringLiteral("min")).toInt(); c <= attributes.value(QStringLiteral("max")).toInt(); ++c)
                sizes.columnWidths[c] = attributes.value(QStringLiteral("width")).toDouble();
        } else if (reader.name() == u"row" && attributes.hasAttribute(QStringLiteral("ht"))) {
            sizes.rowHeights[attributes.value(QStringLiteral("r")).toInt()] = attributes.value(QStringLiteral("ht")).toDouble();
        }
    }
    return sizes;
}

// A text's width in pixels at 96 dots an inch in Arial (wider than the
// sheet's own Calibri), and the pixels a column of that width shows text
// in: 7 a digit width, less 5 of margin.
inline double ArialPixels(const QString& text, double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(100);
    font.setBold(bold);
    return QFontMetricsF(font).horizontalAdvance(text) * points * 96 / 72 / 100;
}
inline double ColumnPixels(double width) { return width * 7 - 5; }

}  // namespace TestSupport
