// "Publish to Excel"'s workbook laid out from the report's blocks: the
// sheet's columns at the edges of the tables' columns, each cell in the
// columns under it with its bold, size and lines, each table's frame and
// rules, the rows as tall as drawn, bold words within a cell as rich text,
// and the workbook as another program (LibreOffice Calc) reads it.

#include "reports/ReportWorkbook.h"

#include "platform/XlsxReader.h"
#include "support/LibreOffice.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/ReportScreenshots.h"
#include "support/WorkbookSheet.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace ReportWorkbookTests {

using ReportHtmlGrid::Align;
using ReportHtmlGrid::Block;
using ReportHtmlGrid::Cell;
using ReportHtmlGrid::Document;
using ReportHtmlGrid::Row;

// The bytes are read as UTF-8. Cells made with the default size are the ones the label test
// expects at 10 in the sheet, so a change to kTextSize shows up there. The runs stay unset, which
// makes the whole cell one weight, that of bold.
Cell Text(const char* text, bool bold = false, double size = ReportHtmlGrid::kTextSize, Align align = Align::Left)
{
    Cell cell;
    cell.text = QString::fromUtf8(text);
    cell.bold = bold;
    cell.size = size;
    cell.align = align;
    return cell;
}

// A height of 0 means that no drawn height is given, and the sheet's row then gets one from its
// text: the label's paragraph leaves it at 0 and is still expected between 10 and 20 high.
// ruleAbove matters in a table with rowRules, where false drops the line over this one row.
Row RowOf(std::vector<Cell> cells, double height = 0, bool ruleAbove = true)
{
    Row row;
    row.cells = std::move(cells);
    row.height = height;
    row.ruleAbove = ruleAbove;
    return row;
}

// The widths are those of single columns, not running positions: {60, 120} puts edges at 0, 60 and
// 180. Rows may be empty where a test needs the columns alone, and widths may be empty too, which
// ColumnEdges has to cope with.
Block Table(std::vector<double> widths, std::vector<Row> rows, bool frame = true, bool rowRules = false,
            bool columnRules = false)
{
    Block block;
    block.table = true;
    block.widths = std::move(widths);
    block.rows = std::move(rows);
    block.frame = frame;
    block.rowRules = rowRules;
    block.columnRules = columnRules;
    return block;
}

// Each line becomes a row of one cell. The block is not marked as a table and gets no widths, so
// it adds no edges of its own and its rows span whatever columns the tables beside it made. The
// lines are taken by value, so moving out of them leaves the caller's cells alone.
Block Paragraph(std::vector<Cell> lines)
{
    Block block;
    for (Cell& line : lines)
        block.rows.push_back(RowOf({std::move(line)}));
    return block;
}

// A label as its export reads: a framed title, a framed heading line, the
// panel (rules between its rows, none above saturated fat) and a paragraph.
Document Label()
{
    // The blocks follow one another in the sheet with no empty row between them: the title table
    // fills rows 1 and 2, the heading line row 3, the panel rows 4 to 7 and the paragraph row 8.
    // The cell names and row numbers in the tests below rest on this order.
    Document label;
    label.page = QSizeF(595, 842);
    label.blocks.push_back(Table({300}, {RowOf({Text("Apple Pie", true, 20)}, 24), RowOf({Text("A shortcrust pie")}, 14)}));
    label.blocks.push_back(Table({300}, {RowOf({Text("NUTRITION INFORMATION", true)}, 13)}));
    // The widths add up to 300.4 against the 300 of the tables above, on purpose: the two right
    // edges must merge into one, or the sheet would gain a sliver of a fourth column.
    label.blocks.push_back(Table({60, 120, 120.4},
                                 {RowOf({Text(""), Text("Average Quantity\nper Serving"), Text("Average Quantity\nper 100g")}, 26),
                                  RowOf({Text("Fat, Total"), Text("10.3g"), Text("8.6g")}, 13),
                                  RowOf({Text("  - Saturated"), Text("6.4g"), Text("5.3g")}, 14, false),
                                  RowOf({Text("Sodium"), Text("80"), Text("67mg")}, 14)},
                                 true, true));
    label.blocks.push_back(Paragraph({Text("Ingredients: Apples, Wheat Flour, Butter, Sugars.")}));
    return label;
}

TEST(ReportWorkbookColumns, TheSheetsColumnsStandAtTheEdgesOfEveryTablesColumns)
{
    // The edges are the running sums of each table's widths, merged and sorted: {100, 100} gives
    // 0, 100, 200 and {50, 150} gives 0, 50, 200, together 0, 50, 100, 200. Where 100 and 100.5
    // fall together, 100 stays. Without any widths there is still one column, 48 wide, even for a
    // row of two cells.
    const struct {
        const char* name;
        Document document;
        std::vector<double> edges;
    } cases[] = {
        {"the label: one column over the panel's three", Label(), {0, 60, 180, 300}},
        {"two tables of other splits", Document{{Table({100, 100}, {}), Table({50, 150}, {})}, {}}, {0, 50, 100, 200}},
        {"edges within a pixel are one", Document{{Table({100}, {}), Table({40, 60.5}, {})}, {}}, {0, 40, 100}},
        {"paragraphs alone: one column", Document{{Paragraph({Text("Date: Monday")})}, {}}, {0, 48}},
        {"a table without widths", Document{{Table({}, {RowOf({Text("a"), Text("b")})})}, {}}, {0, 48}},
    };
    for (const auto& c : cases) {
        const std::vector<double> edges = ReportWorkbook::ColumnEdges(c.document);
        // The sizes must agree before the loop below indexes the expected edges by the position of
        // the actual ones.
        ASSERT_EQ(edges.size(), c.edges.size()) << c.name;
        for (size_t i = 0; i < edges.size(); ++i)
            EXPECT_NEAR(edges[i], c.edges[i], 0.01) << c.name << " edge " << i;
    }
}

class ReportWorkbookTest : public ::testing::Test {
protected:
    // Returns the path even when writing fails, since a fatal assertion cannot be used in a
    // function that returns a value. A failed write is reported here and then again by whatever
    // reads the file.
    QString Written(const Document& document, const QString& name)
    {
        const QString path = folder.filePath(name + QStringLiteral(".xlsx"));
        QString error;
        EXPECT_TRUE(ReportWorkbook::Write(document, path, error)) << error.toStdString();
        TestSupport::KeepFile(path, QStringLiteral("ReportWorkbook-") + name + QStringLiteral(".xlsx"));
        return path;
    }

    // GoogleTest builds a new fixture for each test, so each has its own folder, deleted with its
    // contents when the test ends.
    QTemporaryDir folder;
};

TEST_F(ReportWorkbookTest, EachCellStandsInTheColumnsUnderItWithItsLooksAndItsTablesRules)
{
    const TestSupport::WorkbookSheet sheet = TestSupport::ReadFirstSheet(Written(Label(), QStringLiteral("label")));
    // The title and the heading line span the panel's three columns.
    EXPECT_EQ(sheet.merges, (QStringList{"A1:C1", "A2:C2", "A3:C3", "A8:C8"}));
    // A merged cell's frame is spread over the cells it covers, so A1 carries the left side and C1
    // the right. A rule between rows belongs to the top of the lower one: B6 has no lines at all,
    // although the row under it has a rule above. The sides are compared as one string, so their
    // order counts.
    const struct {
        const char* cell;
        bool bold;
        double size;
        bool wrap;
        const char* borders;
    } cases[] = {
        {"A1", true, 20, false, "top left"},       {"C1", true, 20, false, "top right"},
        {"A2", false, 10, false, "bottom left"},   {"A3", true, 10, false, "top bottom left"},
        {"B4", false, 10, true, "top"},            {"C4", false, 10, true, "top right"},
        {"A5", false, 10, false, "top left"},      {"A6", false, 10, false, "left"},
        {"B6", false, 10, false, ""},              {"C7", false, 10, false, "top bottom right"},
        {"A8", false, 10, true, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sheet.cells.contains(QLatin1String(c.cell))) << c.cell;
        const TestSupport::CellLook& look = sheet.cells[QLatin1String(c.cell)];
        EXPECT_EQ(look.bold, c.bold) << c.cell;
        EXPECT_EQ(look.size, c.size) << c.cell;
        EXPECT_EQ(look.wrap, c.wrap) << c.cell;
        EXPECT_EQ(look.borders, QLatin1String(c.borders)) << c.cell;
    }
    // Each column as wide as the panel's, each table row as tall as drawn,
    // the paragraph a line of its size.
    const double widths[] = {60, 120, 120.4};
    // Sheet columns count from 1 and the array from 0. The tolerance of a point also covers the
    // last column, which runs from 180 to 300 and so is 120 wide rather than 120.4.
    for (int column = 1; column <= 3; ++column)
        EXPECT_NEAR(TestSupport::ColumnPoints(sheet.columnWidths.value(column)), widths[column - 1], 1) << column;
    // Row 8 is left out because the paragraph states no height; the two checks after the loop
    // bound it instead.
    const QMap<int, double> heights{{1, 24}, {2, 14}, {3, 13}, {4, 26}, {5, 13}, {6, 14}, {7, 14}};
    for (auto it = heights.begin(); it != heights.end(); ++it)
        EXPECT_NEAR(sheet.rowHeights.value(it.key()), it.value(), 0.01) << "row " << it.key();
    EXPECT_GT(sheet.rowHeights.value(8), 10);
    EXPECT_LT(sheet.rowHeights.value(8), 20) << "the paragraph fits the label's width on one line";
}

TEST_F(ReportWorkbookTest, CalcReadsEveryTextInItsCellAndPrintsTheLabelOnOnePage)
{
    KV_SKIP_WITHOUT_LIBREOFFICE();
    const QString path = Written(Label(), QStringLiteral("calc"));
    QString error;
    const QString csv = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("csv"), folder.path(), error);
    ASSERT_FALSE(csv.isEmpty()) << error.toStdString();
    // In the CSV a merged cell's text comes first and the columns it covers are empty, hence
    // "Apple Pie,,". Texts with a comma or a line break are quoted.
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(file.readAll());
    // Row by row, each text in the first column it spans.
    for (const char* text : {"Apple Pie,,\n", "A shortcrust pie,,\n", "NUTRITION INFORMATION,,\n",
                             ",\"Average Quantity\nper Serving\",\"Average Quantity\nper 100g\"\n",
                             "  - Saturated,6.4g,5.3g\n", "Sodium,80,67mg\n",
                             "\"Ingredients: Apples, Wheat Flour, Butter, Sugars.\",,"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << " in " << all.toStdString();
    const QString pdf = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("pdf"), folder.path(), error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QString info = TestSupport::RunTool(QStringLiteral("pdfinfo"), {pdf});
    // The line break after the 1 keeps a count such as 10 or 12 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
}

// A cell whose words differ in weight, as the label's ingredient statement
// with its allergen statement: rich text, each stretch in the cell's font
// and size with its own weight; cells of one weight stay plain strings.
TEST_F(ReportWorkbookTest, ACellOfBoldAndPlainWordsKeepsEachStretchsWeightInRichText)
{
    Cell statement = Text("Ingredients: Apples, Wheat Flour. Contains Wheat, Milk.", false, 9);
    // The runs joined together must spell the cell's text exactly, spaces at the joins included,
    // as the plain text is compared again at the end. The cell's own bold stays false although one
    // run is bold.
    statement.runs = {{QStringLiteral("Ingredients: Apples, Wheat Flour. "), false, false, QString()},
                      {QStringLiteral("Contains"), true, false, QString()},
                      {QStringLiteral(" Wheat, Milk."), false, false, QString()}};
    Document document = Label();
    // This lands in row 9, after the label's eight rows, and the paragraph added below in row 10.
    document.blocks.push_back(Table({300}, {RowOf({statement})}));
    Cell line = statement;
    line.text = QStringLiteral("Contains Wheat, Milk.");
    line.runs = {{QStringLiteral("Contains"), true, false, QString()}, {QStringLiteral(" Wheat, Milk."), false, false, QString()}};
    document.blocks.push_back(Paragraph({line}));
    const QString path = Written(document, QStringLiteral("rich"));

    const std::vector<std::vector<TestSupport::RichRun>> rich = TestSupport::RichSharedStrings(path);
    // This also guards the indexing of the expected runs below, which are listed in the order of
    // the cells in the sheet.
    ASSERT_EQ(rich.size(), 2u) << "only the two cells that mix weights";
    const std::vector<std::vector<std::pair<QString, bool>>> expected{
        {{"Ingredients: Apples, Wheat Flour. ", false}, {"Contains", true}, {" Wheat, Milk.", false}},
        {{"Contains", true}, {" Wheat, Milk.", false}}};
    for (size_t i = 0; i < rich.size(); ++i) {
        std::vector<std::pair<QString, bool>> runs;
        for (const TestSupport::RichRun& run : rich[i]) {
            runs.emplace_back(run.text, run.bold);
            EXPECT_EQ(run.font, QStringLiteral("Arial")) << run.text.toStdString();
            // 9 is the statement's own size, so a run that fell back to the default size of 10
            // would fail here.
            EXPECT_EQ(run.size, 9) << run.text.toStdString();
        }
        EXPECT_EQ(runs, expected[i]) << i;
    }
    const TestSupport::WorkbookSheet sheet = TestSupport::ReadFirstSheet(path);
    EXPECT_FALSE(sheet.cells.value(QStringLiteral("A9")).bold) << "the cell itself is of the plain weight";
    EXPECT_TRUE(sheet.cells.value(QStringLiteral("A9")).borders.contains(QStringLiteral("top"))) << "and keeps its rules";
    // Read back as plain values, a rich cell must give its runs joined into the full text. Cells
    // are addressed by row, then column, both from 1.
    const SheetCells cells = Xlsx::Workbook::Read(path).Cells(1, 10, 3);
    EXPECT_EQ(cells.Cell(9, 1), statement.text);
    EXPECT_EQ(cells.Cell(10, 1), line.text);
}

// The parent folder does not exist, so the file cannot be created. The call has to return false
// and fill in the error; the wording is left open.
TEST(ReportWorkbookWrite, AWorkbookThatCannotBeWrittenSaysWhy)
{
    QString error;
    EXPECT_FALSE(ReportWorkbook::Write(Label(), QStringLiteral("/no such folder/report.xlsx"), error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace ReportWorkbookTests
