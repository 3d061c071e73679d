// "Publish to Excel"'s workbook: where the table block of a report ends, and
// the workbook as another program reads it (LibreOffice Calc's HTML of it):
// every cell of the export, the block's borders, the larger title and the
// bold heading line and header row.

#include "reports/ReportWorkbook.h"

#include "support/LibreOffice.h"
#include "support/ReportScreenshots.h"
#include "WorkbookSizes.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ReportWorkbookTests {

using ReportHtmlGrid::Grid;

// A report as its export reads: title, heading line, two lines, the header
// row from B5 and value rows below it.
Grid Report(const QStringList& header, int valueRows, int valueColumns)
{
    Grid grid;
    grid.rows.push_back({QStringLiteral("Apple Pie")});
    grid.rows.push_back({QStringLiteral("NUTRITION INFORMATION")});
    grid.rows.push_back({QStringLiteral("Servings per package:   8")});
    grid.rows.push_back({QStringLiteral("Serving size:   125g")});
    grid.rows.push_back(QStringList{QString()} + header);
    for (int r = 0; r < valueRows; ++r) {
        QStringList row{QStringLiteral("Nutrient %1").arg(r + 1)};
        for (int c = 0; c < valueColumns; ++c)
            row << QStringLiteral("%1.%2g").arg(r + 1).arg(c);
        grid.rows.push_back(row);
    }
    return grid;
}

// A report and the last row and column of its table block.
struct BlockCase {
    const char* name;
    Grid grid;
    int lastRow;
    int lastColumn;
};

TEST(ReportWorkbookBlock, TheBlockEndsAtTheFirstEmptyValueAndHeaderCell)
{
    const BlockCase cases[] = {
        {"headers in B5 and C5, values down to B12", Report({QStringLiteral("Per Serving"), QStringLiteral("Per 100g")}, 7, 2),
         12, 2},
        {"a value in D without a header", Report({QStringLiteral("Per Serving"), QStringLiteral("Per 100g")}, 7, 3), 12, 2},
        {"B6 empty", Report({QStringLiteral("Per Serving"), QStringLiteral("Per 100g")}, 0, 2), 5, 2},
        {"no header beyond B5", Report({QStringLiteral("Per 100g")}, 3, 1), 8, 1},
        {"a report of 30 rows and 6 columns", Report({"a", "b", "c", "d", "e", "f"}, 30, 6), 35, 6},
        {"an export shorter than the header row", Grid{{{QStringLiteral("Apple Pie")}}}, 5, 1},
    };
    for (const auto& c : cases) {
        const ReportWorkbook::Block block = ReportWorkbook::FindBlock(c.grid);
        EXPECT_EQ(block.lastRow, c.lastRow) << c.name;
        EXPECT_EQ(block.lastColumn, c.lastColumn) << c.name;
    }
}

class ReportWorkbookTest : public ::testing::Test {
protected:
    // The workbook of the grid as LibreOffice Calc writes it out as HTML.
    QString AsCalcHtml(const Grid& grid, const QString& name)
    {
        const QString path = folder.filePath(name + QStringLiteral(".xlsx"));
        QString error;
        EXPECT_TRUE(ReportWorkbook::Write(grid, path, error)) << error.toStdString();
        TestSupport::KeepFile(path, QStringLiteral("ReportWorkbook-") + name + QStringLiteral(".xlsx"));
        const QString html = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("html"), folder.path(), error);
        EXPECT_FALSE(html.isEmpty()) << error.toStdString();
        QFile file(html);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
    // The cells of Calc's table, row by row: each the cell's opening tag
    // (its styles) and its text.
    static std::vector<std::vector<std::pair<QString, QString>>> Cells(const QString& html)
    {
        std::vector<std::vector<std::pair<QString, QString>>> rows;
        static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression cell(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        for (auto r = row.globalMatch(html); r.hasNext();) {
            const QString cells = r.next().captured(1);
            std::vector<std::pair<QString, QString>> out;
            for (auto c = cell.globalMatch(cells); c.hasNext();) {
                const auto m = c.next();
                out.emplace_back(m.captured(1) + m.captured(2).section(QLatin1Char('>'), 0, -1),
                                 QString(m.captured(2)).remove(tag).trimmed());
            }
            rows.push_back(out);
        }
        return rows;
    }

    QTemporaryDir folder;
};

// The borders the block gives a cell (rows 1-based, columns 0-based), as
// "top bottom left right".
QString BordersOf(int row, int column, int lastRow, int lastColumn)
{
    if (row > lastRow || column > lastColumn)
        return QString();
    QStringList sides;
    if (row == 1 || row == 2 || row >= 5)
        sides << QStringLiteral("top");
    if (row == lastRow)
        sides << QStringLiteral("bottom");
    if (column == 0 || row >= 5)
        sides << QStringLiteral("left");
    if (column == lastColumn)
        sides << QStringLiteral("right");
    return sides.join(QLatin1Char(' '));
}

QString BordersIn(const QString& tag)
{
    QStringList sides;
    for (const char* side : {"top", "bottom", "left", "right"})
        if (tag.contains(QStringLiteral("border-") + QLatin1String(side) + QLatin1Char(':')))
            sides << QLatin1String(side);
    return sides.join(QLatin1Char(' '));
}

TEST_F(ReportWorkbookTest, CalcReadsEveryCellAndTheBlocksBordersTitleAndBoldRows)
{
    KV_SKIP_WITHOUT_LIBREOFFICE();
    Grid afterTheBlock = Report({QStringLiteral("Per Serving"), QStringLiteral("Per 100g")}, 0, 2);
    afterTheBlock.rows.push_back({QString(), QString()});
    afterTheBlock.rows.push_back({QStringLiteral("Date: Saturday"), QStringLiteral("below the block")});
    const BlockCase cases[] = {
        {"headers in B5 and C5, values down to B12, a value in D",
         Report({QStringLiteral("Per Serving"), QStringLiteral("Per 100g")}, 7, 3), 12, 2},
        {"B6 empty: the table ends at row 5", afterTheBlock, 5, 2},
        {"a report of 30 rows and 6 columns arrives whole", Report({"a", "b", "c", "d", "e", "f"}, 30, 6), 35, 6},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString html = AsCalcHtml(c.grid, QStringLiteral("case%1").arg(++n));
        const auto cells = Cells(html);
        ASSERT_GE(cells.size(), c.grid.rows.size()) << c.name;
        for (size_t r = 0; r < c.grid.rows.size(); ++r) {
            for (int col = 0; col < c.grid.ColumnCount(); ++col) {
                const QString where = QStringLiteral("%1 row %2 column %3").arg(QLatin1String(c.name)).arg(r + 1).arg(col);
                const QString tag = col < static_cast<int>(cells[r].size()) ? cells[r][static_cast<size_t>(col)].first : QString();
                const QString text = col < static_cast<int>(cells[r].size()) ? cells[r][static_cast<size_t>(col)].second : QString();
                EXPECT_EQ(text, c.grid.Cell(static_cast<int>(r), col)) << where.toStdString();
                EXPECT_EQ(BordersIn(tag), BordersOf(static_cast<int>(r) + 1, col, c.lastRow, c.lastColumn))
                    << where.toStdString();
                const bool bold = (r == 1 && col == 0) || (r == 4 && col >= 1 && col <= c.lastColumn);
                EXPECT_EQ(tag.contains(QStringLiteral("<b>")), bold) << where.toStdString();
            }
        }
        EXPECT_TRUE(cells[0][0].first.contains(QRegularExpression(QStringLiteral("<font size=[4-7]"))))
            << "a larger title: " << cells[0][0].first.toStdString();
    }
}

TEST(ReportWorkbookSizes, ColumnsFitTheTextsTheyWouldCutAndRowsTheirLargerOrWrappedText)
{
    Grid grid = Report({QStringLiteral("Average Quantity per Serving"), QStringLiteral("Average Quantity per 100g")}, 3, 2);
    grid.rows[6][0] = QStringLiteral("  - Saturated");
    // Below the block, a long text with nothing beside it runs over.
    grid.rows.push_back({QStringLiteral("Ingredients: Apples, Wheat Flour, Butter, Sugars.")});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sizes.xlsx"));
    QString error;
    ASSERT_TRUE(ReportWorkbook::Write(grid, path, error)) << error.toStdString();
    TestSupport::KeepFile(path, QStringLiteral("ReportWorkbook-sizes.xlsx"));
    const TestSupport::WorkbookSizes sizes = TestSupport::SizesOfFirstSheet(path);
    using TestSupport::ArialPixels;
    using TestSupport::ColumnPixels;

    ASSERT_TRUE(sizes.columnWidths.contains(1));
    const double columnA = ColumnPixels(sizes.columnWidths[1]);
    EXPECT_GE(columnA, ArialPixels(QStringLiteral("  - Saturated"), 11)) << "whole";
    EXPECT_LT(columnA, ArialPixels(grid.rows.back()[0], 11)) << "the text that runs over does not widen it";
    for (const int column : {2, 3}) {
        ASSERT_TRUE(sizes.columnWidths.contains(column)) << column;
        EXPECT_GE(ColumnPixels(sizes.columnWidths[column]), ArialPixels(QStringLiteral("Quantity"), 11, true))
            << "the header's longest word, column " << column;
    }
    // The wrapped header row takes its lines, the title its larger size;
    // the value rows keep the default height.
    ASSERT_TRUE(sizes.rowHeights.contains(5));
    EXPECT_GE(sizes.rowHeights[5], 2 * 15);
    EXPECT_LE(sizes.rowHeights[5], 4 * 15);
    ASSERT_TRUE(sizes.rowHeights.contains(1));
    EXPECT_GT(sizes.rowHeights[1], 15);
    EXPECT_FALSE(sizes.rowHeights.contains(6));
}

TEST(ReportWorkbookWrite, AWorkbookThatCannotBeWrittenSaysWhy)
{
    QString error;
    EXPECT_FALSE(ReportWorkbook::Write(Report({QStringLiteral("Per 100g")}, 1, 1),
                                       QStringLiteral("/no such folder/report.xlsx"), error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace ReportWorkbookTests
