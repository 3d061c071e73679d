#pragma once
// A spreadsheet workbook (.xlsx) read for its cell text: the zip container
// in memory, the workbook's list of sheets, the shared strings, and a
// sheet's cells on demand. It reads what another program wrote as well as
// what this one writes: shared and inline strings, formula results, and
// numbers as the text a spreadsheet shows for them (15 significant digits,
// "1.5", "5000"). Formats, formulas and styles are not read.
//
// A workbook from outside is read with limits: it must be a zip of at most
// kMaxParts parts, none larger than kMaxPartSize, whose XML parts are XML;
// a cell reference past a sheet's limits (XFD1048576), a string index past
// the shared strings and a number cell that holds no number are damage.
// Every failure raises KvError with source Xlsx::kErrorSource, number
// Xlsx::ErrNum::Damaged and a description naming the file.

#include "platform/SheetCells.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Xlsx {

inline const QString kErrorSource = QStringLiteral("Xlsx");

namespace ErrNum {
// The number the spreadsheet program's automation gives a file it cannot read.
constexpr int Damaged = 1004;
}  // namespace ErrNum

constexpr qint64 kMaxPartSize = 64LL * 1024 * 1024;
constexpr qint64 kMaxWorkbookSize = 256LL * 1024 * 1024;
constexpr int kMaxParts = 10000;
// The last row and column of a worksheet.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// "A" is 1, "Z" 26, "AA" 27; 0 for anything that is not a column name
// within kMaxColumn.
int ColumnNumber(QStringView letters);
// 1 is "A", 37 is "AK".
QString ColumnName(int column);

class Workbook {
public:
    // Reads the file; raises Damaged (naming the file) for anything that is
    // not a workbook within the limits.
    static Workbook Read(const QString& path);
    // The same from bytes; file only names the workbook in messages.
    static Workbook FromBytes(const QByteArray& bytes, const QString& file);

    const QString& File() const { return m_file; }
    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    // Sheets counted from 1 in the workbook's order.
    QString SheetName(int sheet) const;
    // The sheet's cells in A1 to (rows, columns) as text; raises Damaged
    // for a sheet whose part is damaged.
    SheetCells Cells(int sheet, int rows, int columns) const;

private:
    struct Sheet {
        QString name;
        QString part;
    };

    QByteArray Part(const QString& name) const;
    bool Has(const QString& name) const;
    void ReadSheets();
    void ReadSharedStrings(const QString& part);

    QString m_file;
    QHash<QString, QByteArray> m_parts;  // keyed by the lower-case name
    QList<Sheet> m_sheets;
    QStringList m_sharedStrings;
    bool m_hasSharedStrings = false;
};

}  // namespace Xlsx
