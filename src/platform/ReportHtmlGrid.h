#pragma once
// The report as a spreadsheet reads its HTML export: its paragraphs and
// tables block by block, each paragraph one row a line (a line break inside
// it starting the next), each table row one row, its cells from column A
// on, the text without its marks and entities decoded, and the looks the
// report's export states: bold, italics and the colour of the text (of the
// whole cell or of words within it) and the size of each cell's text, its alignment, a table's columns, its
// frame and rules, the height of its rows and the paper the report was laid
// out on. It reads the HTML the report canvas writes; anything else gives
// what its paragraphs and table cells hold, and limits on rows, columns and
// text keep a damaged file from growing without end.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace ReportHtmlGrid {

// The most rows and columns read, and the longest cell text kept (a
// spreadsheet cell's own limit); what lies beyond is left out.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxCellText = 32767;
// The size of the text where the export states none, points.
constexpr double kTextSize = 10;

// The alignments of a cell's text.
enum class Align { Left, Centre, Right, Justify };

// A stretch of a cell's text of one look.
struct Run {
    QString text;
    bool bold = false;
    bool italic = false;
    QString colour;  // "RRGGBB"; empty for the usual black
    bool SameLook(const Run& other) const
    {
        return bold == other.bold && italic == other.italic && colour == other.colour;
    }
};
struct Cell {
    QString text;  // its lines parted by "\n"
    bool bold = false;     // every letter of it is bold
    bool italic = false;   // every letter of it is in italics
    QString colour;        // the colour of every letter of it, as a run's; empty when they differ or are black
    // The text in stretches of one look when its letters differ ("Contains"
    // bold before the allergens, a red warning after black words); empty
    // otherwise.
    std::vector<Run> runs;
    double size = kTextSize;  // the largest size of its text, points
    Align align = Align::Left;
};
struct Row {
    std::vector<Cell> cells;
    double height = 0;       // points; 0 when the export states none
    bool ruleAbove = true;   // a table's rule between it and the row above, where its rules draw one
};
struct Block {
    bool table = false;           // else a paragraph, a row a line
    std::vector<double> widths;   // a table's columns, points
    bool frame = false;           // a rule round the table
    bool rowRules = false;        // rules between its rows
    bool columnRules = false;     // rules between its columns
    std::vector<Row> rows;
};

struct Grid {
    std::vector<QStringList> rows;
    // The cell of a 0-based row and column; "" outside the rows read.
    QString Cell(int row, int column) const;
    int ColumnCount() const;
};

struct Document {
    std::vector<Block> blocks;
    QSizeF page;  // points; empty when the export states none
    // Every row of every block, its cells' texts.
    Grid ToGrid() const;
};

Document ReadDocument(const QByteArray& html);
Grid Read(const QByteArray& html);

}  // namespace ReportHtmlGrid
