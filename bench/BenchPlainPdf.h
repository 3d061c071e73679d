#pragma once
// The baseline of the report benchmarks: the strings of a finished report
// drawn at their places on its pages by QPdfWriter and QPainter, nothing
// else. The places and fonts are taken from a laid-out report canvas
// beforehand, so the loop does only what any PDF writer must.

#include "platform/ReportCanvas.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace BenchSupport {

// A string at its place on a page, in twips, with the font it is drawn in.
struct PlainText {
    QString text;
    QPointF origin;
    int font = 0;
};
struct PlainReport {
    std::vector<QFont> fonts;
    std::vector<std::vector<PlainText>> pages;
    QSizeF pageSize;
};

inline QFont PlainFont(const ReportCanvas::FontSpec& spec)
{
    QFont font(spec.name);
    font.setPixelSize(qRound(spec.size * ReportCanvas::kTwipsPerPoint));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// The texts of every page of a laid-out canvas, each font made once.
inline PlainReport PlainOf(const ReportCanvas& canvas)
{
    PlainReport report;
    report.pageSize = canvas.PageSize(1);
    std::vector<ReportCanvas::FontSpec> specs;
    for (int page = 1; page <= canvas.PageCount(); ++page) {
        std::vector<PlainText> texts;
        for (const ReportCanvas::PlacedText& placed : canvas.PageTexts(page)) {
            int index = 0;
            while (index < static_cast<int>(specs.size()) && !(specs[index] == placed.font))
                ++index;
            if (index == static_cast<int>(specs.size())) {
                specs.push_back(placed.font);
                report.fonts.push_back(PlainFont(placed.font));
            }
            const double ascent = QFontMetricsF(report.fonts[index]).ascent();
            texts.push_back(PlainText{placed.text, QPointF(placed.box.left(), placed.box.top() + ascent), index});
        }
        report.pages.push_back(std::move(texts));
    }
    return report;
}

// Draws the report into a PDF in memory; returns its size in bytes.
inline qsizetype DrawPlainPdf(const PlainReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(static_cast<int>(ReportCanvas::kTwipsPerInch));
        writer.setPageSize(QPageSize(report.pageSize / ReportCanvas::kTwipsPerPoint, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (size_t page = 0; page < report.pages.size(); ++page) {
            if (page > 0)
                writer.newPage();
            int font = -1;
            for (const PlainText& text : report.pages[page]) {
                if (text.font != font) {
                    font = text.font;
                    painter.setFont(report.fonts[font]);
                }
                painter.drawText(text.origin, text.text);
            }
        }
    }
    return buffer.data().size();
}

}  // namespace BenchSupport
