// The report's HTML export read as a spreadsheet lays it out: paragraphs and
// table rows one row each, cells across, marks gone and entities decoded,
// and a damaged file read as far as it goes.

#include "platform/ReportHtmlGrid.h"

#include "platform/ReportCanvas.h"
#include "support/QStringPrinting.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace ReportHtmlGridTests {

using ReportHtmlGrid::Grid;

// Keeps only the rows of what is read, which is all the table of cases below compares.
std::vector<QStringList> RowsOf(const char* html) { return ReportHtmlGrid::Read(QByteArray(html)).rows; }

// The cases hold to one rule: an element that opens a row or a cell counts even when it is empty.
// The empty th still takes the first column, so "Per 100g" stays in the second, above "2.4g",
// while the colgroup before it gives no row at all.
TEST(ReportHtmlGrid, ParagraphsAndTableRowsAreRowsAndCellsGoAcross)
{
    const struct {
        const char* name;
        const char* html;
        // No rows at all and one row of one empty cell are different results: the empty file
        // expects the first, and "<p></p>" the second.
        std::vector<QStringList> rows;
    } cases[] = {
        {"a paragraph", "<p>Apple Pie</p>", {{"Apple Pie"}}},
        {"an empty paragraph keeps its row", "<p>a</p><p></p><p>b</p>", {{"a"}, {""}, {"b"}}},
        {"a line break starts the next row", "<p>Date: Monday<br>User Name: Jo</p>", {{"Date: Monday"}, {"User Name: Jo"}}},
        {"a table with a header row",
         "<table><colgroup><col style=\"width:64pt\"></colgroup><tr><th></th><th>Per 100g</th></tr>"
         "<tr><td>Protein</td><td>2.4g</td></tr></table>",
         {{"", "Per 100g"}, {"Protein", "2.4g"}}},
        {"marks go, their text stays", "<p>Contains <b>milk</b> and <i>egg</i>.</p>", {{"Contains milk and egg."}}},
        {"entities are decoded", "<p>Fish &amp; Chips &lt;new&gt; &#228; &#x2013; &quot;a&quot; &nbsp;</p>",
         {{QString::fromUtf8("Fish & Chips <new> \xc3\xa4 \xe2\x80\x93 \"a\" \xc2\xa0")}}},
        {"an unknown entity is text", "<p>R&D &bogus; 5 &</p>", {{"R&D &bogus; 5 &"}}},
        {"the title and the file's own line breaks are not the report's",
         "<html><head><title>Apple pie</title></head>\n<body>\n<p>one\ntwo</p>\n</body></html>", {{"onetwo"}}},
        {"rows and cells left open end with the file", "<table><tr><td>a<td>b<tr><td>c", {{"a", "b"}, {"c"}}},
        {"a tag left open ends the reading", "<p>a</p><p>b<", {{"a"}, {"b"}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        std::vector<QStringList> expected;
        for (const QStringList& row : c.rows)
            expected.push_back(row);
        EXPECT_EQ(RowsOf(c.html), expected) << c.name;
    }
}

// Runs the writer and the reader against each other, so a change to the canvas's HTML that the
// reader does not follow shows up here.
TEST(ReportHtmlGrid, TheCanvasesOwnExportReadsBackAsItsRows)
{
    ReportCanvas canvas;
    canvas.SetTitle(QStringLiteral("Apple pie"));
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Apple Pie"));
    // The first mark parts the cells and the second ends a row. "|Per 100g" is therefore an empty
    // cell followed by a heading, and the two ";" in the body close two rows. They are set before
    // AddTable, whose strings are written with them.
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.AddTable(QStringLiteral("<~1800|<~1200"), QStringLiteral("|Per 100g"), QStringLiteral("{\\b Fat, Total}|8.6g;Sodium|67mg;"));
    canvas.EndDoc();
    const Grid grid = ReportHtmlGrid::Read(canvas.Html().toUtf8());
    // One paragraph, one heading row and two body rows make four; the title set above must not add
    // a fifth.
    ASSERT_EQ(grid.rows.size(), 4u);
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Apple Pie"));
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("Per 100g"));
    // The canvas takes "{\b ...}" as a mark for bold, and neither the braces nor the "\b" may
    // reach the text read back.
    EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("Fat, Total"));
    EXPECT_EQ(grid.Cell(3, 1), QStringLiteral("67mg"));
    // A null and an empty QString compare equal, so a cell outside the rows cannot be told from an
    // empty one by its text.
    EXPECT_EQ(grid.Cell(9, 9), QString()) << "outside the rows read";
    // The count is that of the widest row: the paragraph's row has one cell, the table's rows have
    // two.
    EXPECT_EQ(grid.ColumnCount(), 2);
}

// A label's blocks as the canvas drew them and as its export reads back:
// the tables' frames, rules, columns and row heights, each cell's text in
// its drawn lines with its bold, size and alignment, and the paper.
TEST(ReportHtmlGrid, TheCanvasesExportReadsBackWithTheLooksOfItsBlocks)
{
    using Canvas = ReportCanvas;
    // Two tables and then a paragraph are drawn, and the fixed checks at the end rely on that
    // order: block 0 is the boxed table, block 1 the grid.
    Canvas canvas;
    canvas.StartDoc();
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.SetTableBorderStyle(Canvas::BorderBox);
    canvas.StartTable();
    canvas.AddTable(QStringLiteral("<5000"), QString(), QStringLiteral("Apple Pie;A shortcrust pie;"));
    // Rows count from 1 and -1 stands for the whole row or column range. This table has no heading
    // row, so row 1 is rows[0] of the block, as the last checks confirm.
    canvas.SetTableCell(Canvas::CellBold, 1, -1, true);
    canvas.SetTableCell(Canvas::CellFontSize, 1, -1, 20);
    canvas.EndTable();
    canvas.SetTableBorderStyle(Canvas::BorderGrid);
    canvas.StartTable();
    // The second column is too narrow for its heading, which has to break over two lines; the
    // check on wrapped fails if a wider column or a shorter heading stops that.
    canvas.AddTable(QStringLiteral("<1400|<1600|<2000"), QStringLiteral("|Average Quantity per Serving|Per 100g"),
                    QStringLiteral("Fat, Total|10.3g|8.6g;  - Saturated|6.4g|5.3g;"));
    canvas.SetTableCell(Canvas::CellColumnRules, -1, -1, 0);
    // The heading row is not counted here: row 2 is "  - Saturated", which is rows[2] of the block
    // because the heading takes rows[0].
    canvas.SetTableCell(Canvas::CellRuleAbove, 2, -1, false);
    // One cell, "10.3g", gets an alignment of its own, so a reader that gave a whole row or column
    // one alignment would fail.
    canvas.SetTableCell(Canvas::CellAlign, 1, 2, Canvas::AlignCentre);
    canvas.EndTable();
    canvas.Paragraph(QStringLiteral("Ingredients: Apples."));
    canvas.EndDoc();

    const ReportHtmlGrid::Document read = ReportHtmlGrid::ReadDocument(canvas.Html().toUtf8());
    const std::vector<Canvas::FlowBlock>& drawn = canvas.Blocks();
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(read.blocks.size(), drawn.size());
    // The canvas measures in twips and the document read back in points, 20 twips to the point. A
    // width of 1400 twips is thus compared as 70, with a small tolerance for the decimals lost in
    // the HTML.
    EXPECT_NEAR(read.page.width(), canvas.PageSize(1).width() / 20, 0.1);
    EXPECT_NEAR(read.page.height(), canvas.PageSize(1).height() / 20, 0.1);
    // The canvas's alignment is a plain int; a value other than the three named ones counts as
    // left.
    const auto alignOf = [](int align) {
        return align == Canvas::AlignCentre ? ReportHtmlGrid::Align::Centre
               : align == Canvas::AlignRight ? ReportHtmlGrid::Align::Right
               : align == Canvas::AlignJustify ? ReportHtmlGrid::Align::Justify
                                                : ReportHtmlGrid::Align::Left;
    };
    // Set once a drawn cell has more than one line. Without it the check on joined lines could
    // pass without ever meeting a line break.
    bool wrapped = false;
    for (size_t b = 0; b < drawn.size(); ++b) {
        SCOPED_TRACE(b);
        const Canvas::FlowBlock& block = drawn[b];
        const ReportHtmlGrid::Block& got = read.blocks[b];
        EXPECT_EQ(got.table, block.kind == Canvas::FlowBlock::Kind::Table);
        // A paragraph reads back as a block of one row with one cell. It has no frame, rules or
        // widths to compare, so the rest of the loop is for tables.
        if (!got.table) {
            ASSERT_EQ(got.rows.size(), 1u);
            EXPECT_EQ(got.rows[0].cells[0].text, QStringLiteral("Ingredients: Apples."));
            continue;
        }
        // A box has the frame alone, and a grid has the frame and the row rules. Column rules need
        // the grid and the block's own flag, which CellColumnRules turned off for the second
        // table.
        EXPECT_EQ(got.frame, block.border != Canvas::BorderNone);
        EXPECT_EQ(got.rowRules, block.border == Canvas::BorderGrid);
        EXPECT_EQ(got.columnRules, block.border == Canvas::BorderGrid && block.columnRules);
        ASSERT_EQ(got.widths.size(), block.widths.size());
        for (size_t c = 0; c < block.widths.size(); ++c)
            EXPECT_NEAR(got.widths[c], block.widths[c] / 20, 0.05) << "column " << c;
        ASSERT_EQ(got.rows.size(), block.rows.size());
        for (size_t r = 0; r < block.rows.size(); ++r) {
            const Canvas::FlowRow& row = block.rows[r];
            EXPECT_NEAR(got.rows[r].height, row.height / 20, 0.05) << "row " << r;
            // The top row is expected to have a rule above it whatever its own flag says; the flag
            // counts from the second row on.
            EXPECT_EQ(got.rows[r].ruleAbove, r == 0 || row.ruleAbove) << "row " << r;
            ASSERT_EQ(got.rows[r].cells.size(), row.cells.size());
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const Canvas::FlowCell& cell = row.cells[c];
                const ReportHtmlGrid::Cell& gotCell = got.rows[r].cells[c];
                // The drawn lines, each but the last without the blank it broke at.
                QStringList lines = cell.lines;
                // The last line is left as it is, since no break follows it. Lines "Per " and
                // "100g" would be expected as "Per\n100g", with one blank dropped and no more.
                for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                    if (lines[i].endsWith(QLatin1Char(' ')))
                        lines[i].chop(1);
                EXPECT_EQ(gotCell.text, lines.join(QLatin1Char('\n'))) << "row " << r << " cell " << c;
                wrapped = wrapped || cell.lines.size() > 1;
                // all_of is true for an empty range, so a cell without runs has to be ruled out
                // first or it would count as bold.
                const bool bold = !cell.runs.empty() && std::all_of(cell.runs.begin(), cell.runs.end(),
                                                                    [](const auto& run) { return run.bold; });
                // A cell with nothing but blanks reads as not bold even where it was drawn bold,
                // as there is no letter to carry the weight.
                EXPECT_EQ(gotCell.bold, bold && !gotCell.text.trimmed().isEmpty()) << "row " << r << " cell " << c;
                // Size is compared with that of the first run only, and not at all for blank
                // cells.
                if (!cell.runs.empty() && !gotCell.text.trimmed().isEmpty())
                    EXPECT_EQ(gotCell.size, cell.runs.front().size) << "row " << r << " cell " << c;
                EXPECT_EQ(gotCell.align, alignOf(cell.align)) << "row " << r << " cell " << c;
            }
        }
    }
    EXPECT_TRUE(wrapped) << "the heading drawn on two lines";
    // The loop only holds one side against the other, so a setting that the canvas itself lost
    // would pass it. These checks fix the values asked for above.
    EXPECT_EQ(read.blocks[0].rows[0].cells[0].size, 20);
    EXPECT_TRUE(read.blocks[0].rows[0].cells[0].bold);
    EXPECT_FALSE(read.blocks[1].rows[2].ruleAbove) << "none above saturated fat";
}

// A cell's words of each weight, kept only where the weights mix.
TEST(ReportHtmlGrid, ACellOfBoldAndPlainWordsKeepsThemInRunsOfOneWeight)
{
    using Runs = std::vector<std::pair<QString, bool>>;
    const struct {
        const char* name;
        const char* html;
        // Empty when the whole cell has one weight, and the cell's bold flag then says which.
        // Blanks have no say in it: a plain blank between two bold words leaves the cell all bold,
        // and a bold blank between plain words makes no run.
        Runs runs;
        bool bold;
    } cases[] = {
        {"a bold statement after the ingredients",
         "<table><tr><td>Ingredients: Apples. <b>Contains Wheat.</b></td></tr></table>",
         {{"Ingredients: Apples. ", false}, {"Contains Wheat.", true}}, false},
        {"a bold word amid plain ones", "<p><b>Contains</b> milk, <strong>egg</strong>.</p>",
         {{"Contains", true}, {" milk, ", false}, {"egg", true}, {".", false}}, false},
        {"nested marks are one weight", "<p><b>Con<b>tains</b></b> milk</p>", {{"Contains", true}, {" milk", false}},
         false},
        {"all bold: the cell's own weight", "<p><b>Contains</b> <b>milk</b></p>", {}, true},
        {"no bold", "<p>Contains milk</p>", {}, false},
        {"only a bold blank", "<p>Contains<b> </b>milk</p>", {}, false},
    };
    for (const auto& c : cases) {
        const ReportHtmlGrid::Document read = ReportHtmlGrid::ReadDocument(QByteArray(c.html));
        ASSERT_EQ(read.blocks.size(), 1u) << c.name;
        ASSERT_EQ(read.blocks[0].rows.size(), 1u) << c.name;
        const ReportHtmlGrid::Cell& cell = read.blocks[0].rows[0].cells.at(0);
        Runs runs;
        // The runs put end to end must give the cell's text exactly, blanks at the joins included:
        // "Ingredients: Apples. " keeps its last blank.
        QString joined;
        for (const ReportHtmlGrid::Run& run : cell.runs) {
            runs.emplace_back(run.text, run.bold);
            joined += run.text;
        }
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(cell.bold, c.bold) << c.name;
        if (!runs.empty())
            EXPECT_EQ(joined, cell.text) << c.name << ": the runs are the text";
    }
}

// A cell's colour and italics as the export states them: the cell's own
// when every letter has them, else in runs of one look; black is no colour.
TEST(ReportHtmlGrid, ACellKeepsTheColourAndItalicsOfItsWords)
{
    // Each run as "text|bold|italic|colour".
    const struct {
        const char* name;
        const char* html;
        QStringList runs;
        bool italic;
        // Six hex digits in capitals without the "#", so "#ff0000" is expected as "FF0000". It is
        // empty for black, for a colour given by name and for a cell of mixed colours, where the
        // runs carry it instead.
        const char* colour;
    } cases[] = {
        {"a red cell", "<table><tr><td><span style=\"color:#ff0000\">Unknown Status: Egg.</span></td></tr></table>", {},
         false, "FF0000"},
        {"red words after black ones", "<p>Contains milk. <span style=\"color:#FF0000\">Unknown Allergens.</span></p>",
         {"Contains milk. |0|0|", "Unknown Allergens.|0|0|FF0000"}, false, ""},
        {"a bold red word keeps both", "<p>Contains <b><span style=\"color:#ff0000\">Egg</span></b></p>",
         {"Contains |0|0|", "Egg|1|0|FF0000"}, false, ""},
        {"an italic cell", "<p><i>Apples</i> <em>raw</em></p>", {}, true, ""},
        {"black and an unread colour are the usual black",
         "<p><span style=\"color:#000000\">a</span> <span style=\"color:red\">b</span></p>", {}, false, ""},
        {"a colour inside a span of another stays the inner one's",
         "<p><span style=\"color:#0000ff\">a <span style=\"font-size:12pt\">b</span></span></p>", {}, false, "0000FF"},
    };
    for (const auto& c : cases) {
        const ReportHtmlGrid::Document read = ReportHtmlGrid::ReadDocument(QByteArray(c.html));
        ASSERT_EQ(read.blocks.size(), 1u) << c.name;
        ASSERT_EQ(read.blocks[0].rows.size(), 1u) << c.name;
        const ReportHtmlGrid::Cell& cell = read.blocks[0].rows[0].cells.at(0);
        QStringList runs;
        // The bold red "Egg" comes out as "Egg|1|0|FF0000". The arg calls act on the pattern
        // alone, so a percent sign in the text is never taken for a place to fill.
        for (const ReportHtmlGrid::Run& run : cell.runs)
            runs << run.text + QStringLiteral("|%1|%2|").arg(run.bold ? 1 : 0).arg(run.italic ? 1 : 0) + run.colour;
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(cell.italic, c.italic) << c.name;
        EXPECT_EQ(cell.colour, QLatin1String(c.colour)) << c.name;
    }
}

TEST(ReportHtmlGrid, ACellKeepsAtMostTheLongestTextOfASpreadsheetCell)
{
    // The text is 500 characters over the limit, and it must be cut to exactly the limit, not
    // dropped or moved on into a second row.
    const QByteArray html = "<p>" + QByteArray(ReportHtmlGrid::kMaxCellText + 500, 'x') + "</p>";
    const Grid grid = ReportHtmlGrid::Read(html);
    ASSERT_EQ(grid.rows.size(), 1u);
    EXPECT_EQ(grid.Cell(0, 0).size(), ReportHtmlGrid::kMaxCellText);
}

}  // namespace ReportHtmlGridTests
