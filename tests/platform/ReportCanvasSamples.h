#pragma once
// Documents the report canvas tests lay out: the analysis table of a
// per-day document and a generated three-page report.

#include "platform/ReportCanvas.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace ReportSamples {

inline const QString kAnalysisFormat = QStringLiteral("<~1800|>1000|>1200|>1000|<1500");
inline const QString kAnalysisHeader = QStringLiteral("|Avg/Day|EAR|EAR(%)|Alerts");
inline const QString kAnalysisBody =
    QStringLiteral("{\\b Day 1}|{\\b 8700}|||;Protein (g)|90.5|52.0|174%|;");
inline const QColor kHeaderShade(220, 220, 220);

// Starts the analysis table's definition; EndTable draws it.
inline void DefineAnalysisTable(ReportCanvas& canvas)
{
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.SetTableBorderStyle(ReportCanvas::BorderGrid);
    canvas.StartTable();
    canvas.AddTable(kAnalysisFormat, kAnalysisHeader, kAnalysisBody, kHeaderShade, QColor(), false);
}

// Words that no font joins into ligatures, so a PDF reader gives them back
// as they were written.
inline QString Sentence(int seed, int words)
{
    static const QStringList kWords = {
        QStringLiteral("nutrient"), QStringLiteral("energy"),  QStringLiteral("protein"), QStringLiteral("sugar"),
        QStringLiteral("sodium"),   QStringLiteral("calcium"), QStringLiteral("iron"),    QStringLiteral("zinc"),
        QStringLiteral("vitamin"),  QStringLiteral("water"),   QStringLiteral("serve"),   QStringLiteral("portion"),
        QStringLiteral("recipe"),   QStringLiteral("menu"),    QStringLiteral("label"),   QStringLiteral("panel"),
        QStringLiteral("intake"),   QStringLiteral("average"), QStringLiteral("daily"),   QStringLiteral("quantity"),
        QStringLiteral("value"),    QStringLiteral("column"),  QStringLiteral("weight"),  QStringLiteral("gram")};
    QStringList sentence;
    for (int i = 0; i < words; ++i)
        sentence << kWords[(seed * 7 + i * 5) % kWords.size()];
    return sentence.join(QLatin1Char(' '));
}

// Headings, wrapped paragraphs and a small table, section after section
// until the third page begins; the document is left in progress.
inline void WriteThreePages(ReportCanvas& canvas)
{
    canvas.StartDoc();
    for (int section = 1; canvas.PageCount() < 3; ++section) {
        const ReportCanvas::FontSpec body = canvas.Font();
        ReportCanvas::FontSpec heading = body;
        heading.size = body.size * 1.2;
        heading.bold = true;
        canvas.SetFont(heading);
        canvas.Paragraph(QStringLiteral("SECTION %1").arg(section));
        canvas.SetFont(body);
        canvas.Paragraph(Sentence(section, 90));
        if (section == 1) {
            canvas.SetTableSeparators(QStringLiteral("|;"));
            canvas.AddTable(QStringLiteral("<~2400|>1200"), QStringLiteral("Nutrient|Amount"),
                            QStringLiteral("Energy|8700;Protein|90.5;"), QColor(220, 220, 220), QColor(), false);
        }
        canvas.Paragraph(Sentence(section + 11, 60));
    }
}

}  // namespace ReportSamples
