// Tables of the report canvas: formats, rich text in cells, cell settings,
// borders and tables that run over pages.

#include "platform/ReportCanvas.h"
#include "ReportCanvasSamples.h"
#include "support/ReportScreenshots.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using Canvas = ReportCanvas;

// The texts of a page that read exactly so.
std::vector<Canvas::PlacedText> TextsReading(const Canvas& canvas, int page, const QString& text)
{
    // The whole text must match, so a cell that was wrapped into several lines or cut short is not
    // found under its full wording. With no match the vector is empty, which is why most callers
    // check its size before they take an element.
    std::vector<Canvas::PlacedText> found;
    for (const Canvas::PlacedText& placed : canvas.PageTexts(page)) {
        if (placed.text == text)
            found.push_back(placed);
    }
    return found;
}

TEST(ReportCanvasTables, TheAnalysisTableHasFiveColumnsAShadedHeaderAndTwoBodyRows)
{
    Canvas canvas;
    canvas.StartDoc();
    ReportSamples::DefineAnalysisTable(canvas);
    // The header row is not counted: the body holds two rows, each closed by a semicolon, and the
    // header is reached as row 0.
    EXPECT_EQ(canvas.TableCell(Canvas::CellColCount).toInt(), 5);
    EXPECT_EQ(canvas.TableCell(Canvas::CellRowCount).toInt(), 2);
    const double widths[] = {1800, 1000, 1200, 1000, 1500};
    const int aligns[] = {Canvas::AlignLeft, Canvas::AlignRight, Canvas::AlignRight, Canvas::AlignRight,
                          Canvas::AlignLeft};
    for (int col = 1; col <= 5; ++col) {
        // Row -1 stands for no single row, as a width belongs to the whole column. The expected
        // widths are the numbers in kAnalysisFormat, without their alignment and one-line marks.
        EXPECT_DOUBLE_EQ(canvas.TableCell(Canvas::CellColWidth, -1, col).toDouble(), widths[col - 1]) << col;
        EXPECT_EQ(canvas.TableCell(Canvas::CellAlign, 1, col).toInt(), aligns[col - 1]) << col;
    }
    // The header text begins with a column separator, so its first heading is empty and "Avg/Day"
    // falls into column 2.
    EXPECT_EQ(canvas.TableCell(Canvas::CellText, 0, 1).toString(), QString());
    EXPECT_EQ(canvas.TableCell(Canvas::CellText, 0, 2).toString(), QStringLiteral("Avg/Day"));
    // While the table is being defined a cell gives back its text with the marks still in it; they
    // turn into a bold font when the row is drawn.
    EXPECT_EQ(canvas.TableCell(Canvas::CellText, 1, 1).toString(), QStringLiteral("{\\b Day 1}"));
    EXPECT_EQ(canvas.TableCell(Canvas::CellText, 2, 1).toString(), QStringLiteral("Protein (g)"));
    // Position and height are read before EndTable, since the cells can be asked only while the
    // table is being defined and drawing moves the current position on.
    const double top = canvas.CurrentY();
    const double headerHeight = canvas.TableCell(Canvas::CellRowHeight, 0).toDouble();
    canvas.EndTable();
    canvas.EndDoc();
    TestSupport::SaveReport(canvas, QStringLiteral("ReportCanvasTables-analysis"));

    // The header row is shaded across the table and its first cell is empty.
    const double dpi = 144;
    // At 144 dots per inch one pixel covers 10 twips, so a point 900 twips from the margin lies 90
    // pixels from it.
    const QImage page = canvas.PageImage(1, dpi);
    const auto pixel = [&](double x, double y) {
        return page.pixelColor(qRound(x * dpi / 1440), qRound(y * dpi / 1440));
    };
    const double left = canvas.MarginLeft();
    // The two points lie in the first and the last column: 900 is the middle of the first 1800,
    // and 6400 falls between 5000 and 6500, where the last column stands. Shading that stopped
    // short of the table's right side would fail the second.
    EXPECT_EQ(pixel(left + 900, top + headerHeight / 2), ReportSamples::kHeaderShade);
    EXPECT_EQ(pixel(left + 6400, top + headerHeight / 2), ReportSamples::kHeaderShade);
    // Half a header height below the header lies the first body row, which was given an invalid
    // colour and so stays unshaded.
    EXPECT_EQ(pixel(left + 900, top + headerHeight * 1.5), QColor(Qt::white));
    for (const Canvas::PlacedText& text : canvas.PageTexts(1))
        EXPECT_FALSE(text.box.left() < left + 1800 && text.box.top() < top + headerHeight) << text.text.toStdString();

    // The right-aligned columns end their texts at the column's padding.
    const auto ear = TextsReading(canvas, 1, QStringLiteral("EAR"));
    ASSERT_EQ(ear.size(), 1u);
    // The third column ends at 1800 + 1000 + 1200 = 4000 from the margin, and the padding of 90
    // leaves the text's right edge at 3910.
    EXPECT_NEAR(ear[0].box.right(), left + 1800 + 1000 + 1200 - 90, 1);
    const auto alerts = TextsReading(canvas, 1, QStringLiteral("Alerts"));
    ASSERT_EQ(alerts.size(), 1u);
    // The first four columns add up to 5000, so the left-aligned fifth starts its text at 5090.
    EXPECT_NEAR(alerts[0].box.left(), left + 5000 + 90, 1);
}

TEST(ReportCanvasTables, ABoldGroupPrintsItsTextInBoldWithoutBraces)
{
    Canvas canvas;
    canvas.StartDoc();
    ReportSamples::DefineAnalysisTable(canvas);
    canvas.EndTable();
    const auto day = TextsReading(canvas, 1, QStringLiteral("Day 1"));
    ASSERT_EQ(day.size(), 1u);
    EXPECT_TRUE(day[0].font.bold);
    EXPECT_FALSE(day[0].font.italic);
    const auto protein = TextsReading(canvas, 1, QStringLiteral("Protein (g)"));
    ASSERT_EQ(protein.size(), 1u);
    EXPECT_FALSE(protein[0].font.bold);
    // Marks must not reach the page in any cell, so every placed text is looked through and not
    // just the bold one.
    for (const Canvas::PlacedText& text : canvas.PageTexts(1)) {
        EXPECT_FALSE(text.text.contains(QLatin1Char('{')) || text.text.contains(QLatin1Char('\\')))
            << text.text.toStdString();
    }
    // The same cell is written in two more forms: HTML turns the group into a b element, and RTF
    // keeps it as a group, closed by the cell's end mark.
    EXPECT_TRUE(canvas.Html().contains(QStringLiteral("<td><b>Day 1</b></td>"))) << canvas.Html().toStdString();
    EXPECT_TRUE(canvas.Rtf().contains(QStringLiteral("{\\b Day 1}\\cell"))) << canvas.Rtf().toStdString();
}

TEST(ReportCanvasTables, RichTextGroupsSetBoldAndItalic)
{
    // One space after a mark belongs to the mark and is dropped; further spaces are text. So "{\i
    // - grated}" with two spaces gives " - grated" with one, and "{\b \i Monday}" gives "Monday"
    // with none. A brace that is never closed is printed as it stands.
    const struct {
        const char* name;
        const char* cell;
        const char* text;
        bool bold;
        bool italic;
    } cases[] = {
        {"bold", "{\\b Day 1}", "Day 1", true, false},
        {"bold italic", "{\\b\\i Breakfast}", "Breakfast", true, true},
        {"bold and italic words", "{\\b \\i Monday}", "Monday", true, true},
        {"italic", "{\\i  - grated}", " - grated", false, true},
        {"a group without marks", "{Lunch}", "Lunch", false, false},
        {"an unclosed brace is text", "Cod {fresh", "Cod {fresh", false, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own canvas, so that page 1 holds the text of this one cell and
        // nothing from the case before.
        Canvas canvas;
        canvas.StartDoc();
        // Without StartTable the rows are drawn by AddTable itself, so the page can be read
        // straight after the call.
        canvas.AddTable(QStringLiteral("<3000"), QString(), QString::fromUtf8(c.cell));
        const auto texts = canvas.PageTexts(1);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(texts[0].font.bold, c.bold) << c.name;
        EXPECT_EQ(texts[0].font.italic, c.italic) << c.name;
    }
}

TEST(ReportCanvasTables, FormatMarksGiveAlignmentOneLineCellsAndWidths)
{
    // The marks before the width are '<' for left, '>' for right, '^' for centre and '~' for one
    // line. Without an alignment mark a column is left-aligned, and a closing semicolon does not
    // add a column.
    const struct {
        const char* format;
        int align;
        double width;
    } cases[] = {
        {"<~1800", Canvas::AlignLeft, 1800},
        {">1000;", Canvas::AlignRight, 1000},
        {"^500", Canvas::AlignCentre, 500},
        {"~3000", Canvas::AlignLeft, 3000},
        {"5000", Canvas::AlignLeft, 5000},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.StartDoc();
        // The table is kept in definition here, because TableCell is asked for its columns before
        // anything is drawn.
        canvas.StartTable();
        canvas.AddTable(QString::fromLatin1(c.format), QString(), QStringLiteral("x"));
        EXPECT_EQ(canvas.TableCell(Canvas::CellColCount).toInt(), 1) << c.format;
        EXPECT_EQ(canvas.TableCell(Canvas::CellAlign, 1, 1).toInt(), c.align) << c.format;
        EXPECT_DOUBLE_EQ(canvas.TableCell(Canvas::CellColWidth, 1, 1).toDouble(), c.width) << c.format;
        canvas.EndTable();
    }
}

// One-line cells stand where their alignment puts them, as wrapping cells do.
TEST(ReportCanvasTables, OneLineAndWrappingCellsAlignAlike)
{
    for (const char* mark : {"", "~"}) {
        Canvas canvas;
        canvas.StartDoc();
        canvas.SetTableSeparators(QStringLiteral("|;"));
        const QString m = QString::fromLatin1(mark);
        // With the one-line mark the format reads ">~1500|^~1500|<~1500", without it
        // ">1500|^1500|<1500"; all else is equal, so a difference in position can come only from
        // the mark.
        canvas.AddTable(QStringLiteral(">") + m + QStringLiteral("1500|^") + m + QStringLiteral("1500|<") + m +
                            QStringLiteral("1500"),
                        QString(), QStringLiteral("12.5|mid|left;"));
        canvas.EndDoc();
        const double left = canvas.MarginLeft();
        const auto right = TextsReading(canvas, 1, QStringLiteral("12.5"));
        const auto centre = TextsReading(canvas, 1, QStringLiteral("mid"));
        const auto plain = TextsReading(canvas, 1, QStringLiteral("left"));
        ASSERT_EQ(right.size(), 1u) << mark;
        ASSERT_EQ(centre.size(), 1u) << mark;
        ASSERT_EQ(plain.size(), 1u) << mark;
        // The columns start at 0, 1500 and 3000 from the margin. With a padding of 90 the
        // right-aligned text ends at 1410, the centred one has its middle at 2250 and the
        // left-aligned one starts at 3090.
        EXPECT_NEAR(right[0].box.right(), left + 1500 - 90, 0.5) << mark;
        EXPECT_NEAR(centre[0].box.center().x(), left + 1500 + 750, 0.5) << mark;
        EXPECT_NEAR(plain[0].box.left(), left + 3000 + 90, 0.5) << mark;
    }
}

TEST(ReportCanvasTables, AOneLineColumnCutsItsTextWhereAPlainColumnWraps)
{
    const QString longText = ReportSamples::Sentence(1, 12);
    for (const bool oneLine : {true, false}) {
        Canvas canvas;
        canvas.StartDoc();
        canvas.AddTable(oneLine ? QStringLiteral("<~2000") : QStringLiteral("<2000"), QString(), longText);
        const auto texts = canvas.PageTexts(1);
        if (oneLine) {
            // However long the text is, a one-line cell places a single text, and its last
            // character is the ellipsis that shows it was cut.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_TRUE(texts[0].text.endsWith(QChar(0x2026))) << texts[0].text.toStdString();
            EXPECT_LE(texts[0].box.right(), canvas.MarginLeft() + 2000);
        } else {
            // The plain column places one text for each line. Every line has to end inside the
            // padding, with one twip allowed for rounding.
            EXPECT_GT(texts.size(), 2u);
            for (const auto& text : texts)
                EXPECT_LE(text.box.right(), canvas.MarginLeft() + 2000 - 90 + 1) << text.text.toStdString();
        }
    }
}

TEST(ReportCanvasTables, AOneLineColumnsHeadingWrapsWhole)
{
    Canvas canvas;
    canvas.StartDoc();
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.StartTable();
    canvas.AddTable(QStringLiteral("<~1400|<~1400"), QStringLiteral("Average Quantity per Serving|Average Quantity per 100g"),
                    QStringLiteral("A long cell text that does not fit|2.4g;"));
    // Both heights are taken before EndTable, while the rows can still be asked for them.
    const double heading = canvas.TableCell(Canvas::CellRowHeight, 0).toDouble();
    const double row = canvas.TableCell(Canvas::CellRowHeight, 1).toDouble();
    canvas.EndTable();
    QStringList texts;
    for (const auto& t : canvas.PageTexts(1))
        texts << t.text;
    // The lines of each heading, read one after the other, give it whole.
    const QString all = texts.join(QString());
    // The pieces are joined with nothing between them, so a wrapped heading is found only if each
    // line keeps the space it was broken at and its lines follow one another in the page's list.
    EXPECT_TRUE(all.contains(QStringLiteral("Average Quantity per Serving"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Average Quantity per 100g"))) << all.toStdString();
    // The body cell still keeps to its one line.
    EXPECT_EQ(texts.filter(QChar(0x2026)).size(), 1) << all.toStdString();
    // A header that needs several lines has to raise its row. With equal fonts, two lines come to
    // clearly more than one and a half times the single-line body row.
    EXPECT_GT(heading, row * 1.5) << "the heading row takes its lines";
}

TEST(ReportCanvasTables, AColumnHeadingBreaksBetweenWordsAndShrinksAWordWiderThanItsColumn)
{
    // The padding takes 90 from each side, so a column of 1200 leaves 1020 for a word. "Average
    // Quantity per Serving" is too long for one line but breaks between its words and keeps its
    // size, while "Pantothenic Acid" has to shrink because its first word alone is too wide.
    const struct {
        const char* heading;
        double width;
        bool smaller;  // its font made smaller
    } cases[] = {
        {"Energy", 1200, false},
        {"Average Quantity per Serving", 1400, false},
        {"Carbohydrate", 1200, true},
        {"Pantothenic Acid", 1200, true},
        {"Theobromine", 900, true},
        {"Phosphorus", 1100, true},
    };
    for (const auto& c : cases) {
        const QString heading = QLatin1String(c.heading);
        Canvas canvas;
        canvas.StartDoc();
        canvas.SetTableSeparators(QStringLiteral("|;"));
        // For the first case the format becomes "<~2000|>~1200" and the header "|Energy", which
        // leaves the first column without a heading.
        canvas.AddTable(QStringLiteral("<~2000|>~%1").arg(c.width), QStringLiteral("|") + heading,
                        QStringLiteral("Apple pie|12.5;"));
        canvas.EndDoc();
        const double left = canvas.MarginLeft() + 2000;
        QStringList pieces;
        for (const Canvas::PlacedText& text : canvas.PageTexts(1)) {
            // Only the heading's own lines are wanted, so the first column's texts and the body
            // value beside them are passed over.
            if (text.box.left() < left || text.text == QStringLiteral("12.5"))
                continue;
            pieces << text.text.trimmed();
            EXPECT_GE(text.box.left(), left + 90 - 1) << c.heading;
            EXPECT_LE(text.box.right(), left + c.width - 90 + 1) << c.heading << ": " << text.text.toStdString();
            // The check holds for every line of the heading: where one word forces a smaller font,
            // the others take it as well, so "Acid" shrinks along with "Pantothenic".
            EXPECT_EQ(text.font.size < canvas.Font().size, c.smaller) << c.heading << ": " << text.font.size;
        }
        // Each line holds whole words: read one after the other they give
        // the heading.
        EXPECT_EQ(pieces.join(QLatin1Char(' ')).simplified(), heading) << pieces.join('/').toStdString();
        // A word broken in the middle would leave a piece that is not among the heading's words,
        // and this loop names that piece in its message.
        for (const QString& piece : pieces)
            for (const QString& word : piece.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(heading.split(QLatin1Char(' ')).contains(word)) << c.heading << ": " << word.toStdString();
    }
}

TEST(ReportCanvasTables, CellSettingsChangeRowsAndColumns)
{
    Canvas canvas;
    canvas.StartDoc();
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.StartTable();
    canvas.AddTable(QStringLiteral("<~500|>~1200"), QStringLiteral("|Per 100g"), QStringLiteral("Energy|1200kJ;Fat|3.2g;"));
    const double natural = canvas.TableCell(Canvas::CellRowHeight, 1).toDouble();
    EXPECT_GT(natural, 0);
    // Column -1 means the whole row, just as row -1 further down means the whole column.
    canvas.SetTableCell(Canvas::CellRowHeight, 1, -1, natural * 1.2);
    EXPECT_DOUBLE_EQ(canvas.TableCell(Canvas::CellRowHeight, 1).toDouble(), natural * 1.2);
    canvas.SetTableCell(Canvas::CellBold, 1, -1, true);
    EXPECT_TRUE(canvas.TableCell(Canvas::CellBold, 1, 1).toBool());
    EXPECT_FALSE(canvas.TableCell(Canvas::CellBold, 2, 1).toBool());
    // A Windows colour value holds red in its lowest byte, so 255 is full red with no green or
    // blue.
    canvas.SetTableCell(Canvas::CellTextColour, 2, 2, 255);  // red as a Windows colour value
    EXPECT_EQ(canvas.TableCell(Canvas::CellTextColour, 2, 2).value<QColor>(), QColor(255, 0, 0));
    canvas.SetTableCell(Canvas::CellAlign, 2, 1, Canvas::AlignCentre);
    EXPECT_EQ(canvas.TableCell(Canvas::CellAlign, 2, 1).toInt(), Canvas::AlignCentre);
    canvas.SetTableCell(Canvas::CellFitColumn, -1, 1, true);
    // The text replaces that of an existing row, so the row count stays at 2. It is set after the
    // column was marked to fit, so the fitting has to take in texts that come later.
    canvas.SetTableCell(Canvas::CellText, 2, 1, QStringLiteral("Saturated fat"));
    EXPECT_EQ(canvas.TableCell(Canvas::CellRowCount).toInt(), 2);
    canvas.EndTable();
    // The fitted name column grew to its widest text: the value column moved right.
    const auto value = TextsReading(canvas, 1, QStringLiteral("1200kJ"));
    ASSERT_EQ(value.size(), 1u);
    // At the widths of the format the value would end at 500 + 1200 - 90 = 1610 from the margin.
    // The extra 100 makes sure that the name column really grew and that rounding alone cannot
    // pass.
    EXPECT_GT(value[0].box.right(), canvas.MarginLeft() + 500 + 1200 - 90 + 100);
    EXPECT_TRUE(TextsReading(canvas, 1, QStringLiteral("Energy"))[0].font.bold);
    EXPECT_EQ(TextsReading(canvas, 1, QStringLiteral("3.2g"))[0].colour, QColor(255, 0, 0));
    // Settings need a table being defined.
    EXPECT_THROW(canvas.SetTableCell(Canvas::CellBold, 1, -1, true), std::exception);
}

// Counts the horizontal rules across the table at a row's top edge.
int RulesAt(const Canvas& canvas, double y)
{
    // At 288 dots per inch one pixel covers 5 twips, fine enough to tell a thin rule from the
    // paper.
    const QImage page = canvas.PageImage(1, 288);
    const int row = qRound(y * 288 / 1440);
    // The point lies 200 twips, or 40 pixels, inside the first column, clear of the vertical
    // border at the table's left side.
    const int x = qRound((canvas.MarginLeft() + 200) * 288 / 1440);
    int dark = 0;
    // Rounding can put the rule a pixel higher or lower, so three rows of pixels are looked at. A
    // rule thicker than one pixel darkens several of them, which is why the result is cut down to
    // 0 or 1.
    for (int dy = -1; dy <= 1; ++dy)
        dark += page.pixelColor(x, row + dy).lightness() < 160 ? 1 : 0;
    return dark > 0 ? 1 : 0;
}

TEST(ReportCanvasTables, TheRuleAboveARowCanBeSwitchedOff)
{
    Canvas canvas;
    canvas.SetLineWidth(15);
    canvas.StartDoc();
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.SetTableBorderStyle(Canvas::BorderGrid);
    canvas.StartTable();
    canvas.AddTable(QStringLiteral("<2000|>1000"), QString(), QStringLiteral("Fat|10;Saturated|4;Sugar|2;"));
    canvas.SetTableCell(Canvas::CellRuleAbove, 2, -1, false);
    // There is no header here, so row 1 starts at the current position. Each further rule lies at
    // that position plus the heights of the rows above it, all read before EndTable draws the
    // table.
    const double top = canvas.CurrentY();
    const double row1 = canvas.TableCell(Canvas::CellRowHeight, 1).toDouble();
    const double row2 = canvas.TableCell(Canvas::CellRowHeight, 2).toDouble();
    canvas.EndTable();
    EXPECT_EQ(RulesAt(canvas, top), 1) << "the box's top";
    EXPECT_EQ(RulesAt(canvas, top + row1), 0) << "switched off above row 2";
    EXPECT_EQ(RulesAt(canvas, top + row1 + row2), 1) << "above row 3";
}

TEST(ReportCanvasTables, ATableThatRunsOverShowsItsHeaderRowOnTheNextPage)
{
    Canvas canvas;
    canvas.StartDoc();
    canvas.SetTableSeparators(QStringLiteral("|;"));
    // The body has 120 rows, from "Row 1|10;" to "Row 120|1200;", more than one page can take.
    QString body;
    for (int i = 1; i <= 120; ++i)
        body += QStringLiteral("Row %1|%2;").arg(i).arg(i * 10);
    canvas.AddTable(QStringLiteral("<3000|>1200"), QStringLiteral("Nutrient|Amount"), body, QColor(220, 220, 220));
    canvas.EndDoc();
    ASSERT_GE(canvas.PageCount(), 2);
    for (int page = 1; page <= canvas.PageCount(); ++page) {
        const auto texts = canvas.PageTexts(page);
        ASSERT_FALSE(texts.empty());
        // The first text of each page has to be the first heading, on page 1 from the table itself
        // and on later pages from the repeated header row.
        EXPECT_EQ(texts[0].text, QStringLiteral("Nutrient")) << page;
        for (const auto& text : texts)
            EXPECT_LE(text.box.bottom(), canvas.PageHeight() - canvas.MarginBottom() + 0.01) << text.text.toStdString();
    }
    TestSupport::SaveReport(canvas, QStringLiteral("ReportCanvasTables-long"));
}

// Rows kept together that would not fit at the page's foot go on on the
// next page, the table's header row first; rows that fit stay.
TEST(ReportCanvasTables, RowsKeptTogetherGoOnOnTheNextPageUnderTheHeaderRow)
{
    for (const bool room : {true, false}) {
        Canvas canvas;
        canvas.StartDoc();
        canvas.SetTableSeparators(QStringLiteral("|;"));
        canvas.AddTable(QStringLiteral("<3000|>1200"), QStringLiteral("Nutrient|Amount"), QStringLiteral("Row 1|10;"));
        // Down to where three rows of a line do, or do not, fit.
        const double foot = canvas.PageHeight() - canvas.MarginBottom();
        // Rows are added one by one until at most 2000 or 500 twips are left above the bottom
        // margin. The last argument makes each of them continue the table and not start a new one.
        for (int row = 2; canvas.CurrentY() < foot - (room ? 2000 : 500); ++row)
            canvas.AddTable(QStringLiteral("<3000|>1200"), QStringLiteral("Nutrient|Amount"),
                            QStringLiteral("Row %1|%2;").arg(row).arg(row * 10), QColor(), QColor(), true);
        // If the rows had already run over by themselves, the page count below would say nothing
        // about rows kept together.
        ASSERT_EQ(canvas.CurrentPage(), 1);
        // Room is asked for three rows although just one follows, so the caller can announce a
        // group before its rows are added one at a time.
        canvas.KeepTableRowsTogether(3);
        canvas.AddTable(QStringLiteral("<3000|>1200"), QStringLiteral("Nutrient|Amount"), QStringLiteral("Dinner|;"),
                        QColor(), QColor(), true);
        canvas.EndDoc();
        ASSERT_EQ(canvas.PageCount(), room ? 1 : 2) << room;
        const auto texts = canvas.PageTexts(canvas.PageCount());
        if (!room) {
            // The new page starts with the two headings, so the kept row's first text is the third
            // in the list.
            ASSERT_GE(texts.size(), 3u);
            EXPECT_EQ(texts[0].text, QStringLiteral("Nutrient")) << "the header row again";
            EXPECT_EQ(texts[2].text, QStringLiteral("Dinner"));
        }
    }
}

// The text lowest on a page.
Canvas::PlacedText LastTextOf(const Canvas& canvas, int page)
{
    Canvas::PlacedText last;
    for (const Canvas::PlacedText& placed : canvas.PageTexts(page)) {
        // Texts on one line have nearly the same top, and the margin of 0.01 keeps the first of
        // them: for a last row of "Row 4" and "40" the answer is "Row 4". A page without texts
        // gives an empty one.
        if (last.text.isEmpty() || placed.box.top() > last.box.top() + 0.01)
            last = placed;
    }
    return last;
}

TEST(ReportCanvasTables, NoPageEndsWithATablesHeaderRow)
{
    // The table starts lower on the page from case to case, so that its
    // header row meets the foot of the page at every place a line can.
    const double lineHeight = [] {
        Canvas canvas;
        canvas.StartDoc();
        return canvas.TextHeight(QStringLiteral("A"));
    }();
    Canvas probe;
    // The whole lines that fit between the margins are counted, plus one, so the longest filler
    // goes just past a full page.
    const int linesPerPage =
        static_cast<int>((probe.PageHeight() - probe.MarginTop() - probe.MarginBottom()) / lineHeight) + 1;
    // A table can be drawn from its definition or at once, and both ways have to keep the header
    // with its rows. Nine filler lengths for each give 18 layouts.
    for (const bool defined : {false, true}) {
        for (int filler = linesPerPage - 8; filler <= linesPerPage; ++filler) {
            Canvas canvas;
            canvas.StartDoc();
            canvas.SetTableSeparators(QStringLiteral("|;"));
            for (int i = 0; i < filler; ++i)
                canvas.Paragraph(QStringLiteral("Filler %1").arg(i));
            QString body;
            for (int i = 1; i <= 4; ++i)
                body += QStringLiteral("Row %1|%2;").arg(i).arg(i * 10);
            // A heading of two lines, taller than a body row.
            const QString format = QStringLiteral("<3000|>900");
            const QString header = QStringLiteral("Nutrient|Amount per serve");
            if (defined) {
                canvas.StartTable();
                canvas.AddTable(format, header, body, QColor(220, 220, 220));
                canvas.EndTable();
            } else {
                canvas.AddTable(format, header, body, QColor(220, 220, 220));
            }
            canvas.EndDoc();
            const QString where = QStringLiteral("%1 filler lines, %2").arg(filler).arg(defined ? QLatin1String("defined") : QLatin1String("drawn at once"));
            // Every page ends with a filler line or a body row's text.
            static const QRegularExpression kBodyText(QStringLiteral("^(Filler \\d+|Row \\d+|\\d+)$"));
            // Pages count from 1, so 0 means that the first body row has not been found.
            int rowOnePage = 0;
            for (int page = 1; page <= canvas.PageCount(); ++page) {
                const QString last = LastTextOf(canvas, page).text;
                EXPECT_TRUE(kBodyText.match(last).hasMatch())
                    << where.toStdString() << ", page " << page << " ends with " << last.toStdString();
                if (!TextsReading(canvas, page, QStringLiteral("Row 1")).empty())
                    rowOnePage = page;
            }
            // The header row stands above the first body row.
            ASSERT_GT(rowOnePage, 0) << where.toStdString();
            // Exactly one heading on the page of "Row 1" means that the header neither stayed
            // behind on the page before nor was drawn twice.
            EXPECT_EQ(TextsReading(canvas, rowOnePage, QStringLiteral("Nutrient")).size(), 1u)
                << where.toStdString();
        }
    }
}

TEST(ReportCanvasTables, AppendedRowsContinueTheTableWithoutItsHeaderRow)
{
    Canvas canvas;
    canvas.StartDoc();
    // Tab and newline take the place of the usual separators, so the cells may hold any other
    // character. The format still closes with a semicolon, which does not count as part of a
    // width.
    canvas.SetTableSeparators(QLatin1Char('\t'), QLatin1Char('\n'));
    const QString format = QStringLiteral("<~3400\t>~1200;");
    const QString header = QStringLiteral("\tEnergy");
    // Each row ends with a column separator before its row separator, though the table has just
    // two columns.
    canvas.AddTable(format, header, QStringLiteral("{\\b Monday}\t{\\b 8700}\t\n"), QColor(220, 220, 220), QColor(), false);
    canvas.AddTable(format, header, QStringLiteral("    100 g Bread\t1050\t\n"), QColor(220, 220, 220), QColor(), true);
    canvas.EndDoc();
    EXPECT_EQ(TextsReading(canvas, 1, QStringLiteral("Energy")).size(), 1u);
    EXPECT_EQ(TextsReading(canvas, 1, QStringLiteral("1050")).size(), 1u);
    const QString html = canvas.Html();
    EXPECT_EQ(html.count(QStringLiteral("<table")), 1) << html.toStdString();
    // The search text also matches a thead tag, so the count of 2 allows for the two heading cells
    // and nothing else that starts alike.
    EXPECT_EQ(html.count(QStringLiteral("<th")), 2);
}

}  // namespace
