// The report's HTML export read as a spreadsheet lays it out: paragraphs and
// table rows one row each, cells across, marks gone and entities decoded,
// and a damaged file read as far as it goes.

#include "platform/ReportHtmlGrid.h"

#include "platform/ReportCanvas.h"

#include <gtest/gtest.h>

namespace ReportHtmlGridTests {

using ReportHtmlGrid::Grid;

std::vector<QStringList> RowsOf(const char* html) { return ReportHtmlGrid::Read(QByteArray(html)).rows; }

TEST(ReportHtmlGrid, ParagraphsAndTableRowsAreRowsAndCellsGoAcross)
{
    const struct {
        const char* name;
        const char* html;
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

TEST(ReportHtmlGrid, TheCanvasesOwnExportReadsBackAsItsRows)
{
    ReportCanvas canvas;
    canvas.SetTitle(QStringLiteral("Apple pie"));
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Apple Pie"));
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.AddTable(QStringLiteral("<~1800|<~1200"), QStringLiteral("|Per 100g"), QStringLiteral("{\\b Fat, Total}|8.6g;Sodium|67mg;"));
    canvas.EndDoc();
    const Grid grid = ReportHtmlGrid::Read(canvas.Html().toUtf8());
    ASSERT_EQ(grid.rows.size(), 4u);
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Apple Pie"));
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("Per 100g"));
    EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("Fat, Total"));
    EXPECT_EQ(grid.Cell(3, 1), QStringLiteral("67mg"));
    EXPECT_EQ(grid.Cell(9, 9), QString()) << "outside the rows read";
    EXPECT_EQ(grid.ColumnCount(), 2);
}

TEST(ReportHtmlGrid, ACellKeepsAtMostTheLongestTextOfASpreadsheetCell)
{
    const QByteArray html = "<p>" + QByteArray(ReportHtmlGrid::kMaxCellText + 500, 'x') + "</p>";
    const Grid grid = ReportHtmlGrid::Read(html);
    ASSERT_EQ(grid.rows.size(), 1u);
    EXPECT_EQ(grid.Cell(0, 0).size(), ReportHtmlGrid::kMaxCellText);
}

}  // namespace ReportHtmlGridTests
