#pragma once
// A new spreadsheet workbook (.xlsx) of text cells, written through
// libxlsxwriter: the program's exchange workbooks and reports, which the
// user opens in the desktop's spreadsheet program and which the program
// reads back through Xlsx::Workbook.
//
// Save writes a temporary file in the target's folder and renames it over
// the target only once it is whole, so a failed save leaves an earlier file
// as it was.

#include <QString>

#include <vector>

namespace Xlsx {

namespace ErrNum {
// The file could not be written (the runtime's path/file access error).
constexpr int CannotSave = 75;
}  // namespace ErrNum

// The widest column the spreadsheet program allows, in characters.
constexpr double kMaxColumnWidth = 255;

class WorkbookWriter {
public:
    // A workbook of that many sheets ("Sheet1", "Sheet2"...), at least one.
    explicit WorkbookWriter(int sheets = 3);

    // Rows and columns from 1; an empty text leaves the cell empty.
    void SetCell(int sheet, int row, int column, const QString& text);
    QString Cell(int sheet, int row, int column) const;

    struct PageSetup {
        bool landscape = false;
        int paperSize = 0;   // the spreadsheet program's paper numbers: 9 is A4; 0 the printer's default
        int fitToWide = 0;   // pages wide and tall to fit the sheet into; 0 leaves it unscaled
        int fitToTall = 0;
    };
    void SetPageSetup(int sheet, const PageSetup& setup);
    // Every column that holds text as wide as its longest text; empty
    // columns keep the default width.
    void AutoFitColumns(int sheet);
    // The width AutoFitColumns gave the column; 0 when it gave none.
    double ColumnWidth(int sheet, int column) const;

    // Raises KvError (source Xlsx::kErrorSource, CannotSave) naming the
    // path when the workbook cannot be written there.
    void Save(const QString& path) const;

private:
    struct Sheet {
        std::vector<std::vector<QString>> rows;
        std::vector<double> widths;
        PageSetup setup;
    };
    Sheet& SheetAt(int sheet);
    const Sheet* SheetAt(int sheet) const;
    // Writes the file; messages name the path it is meant for.
    void WriteTo(const QString& file, const QString& path) const;

    std::vector<Sheet> m_sheets;
};

}  // namespace Xlsx
