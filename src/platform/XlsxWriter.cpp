/*
 * Collects text cells in memory, sheet by sheet, and hands them to libxlsxwriter only when Save is
 * called. Callers count sheets, rows and columns from 1, while m_sheets and the library count from
 * 0, so the accessors subtract one. AutoFitColumns measures the cells present at that moment, so
 * it belongs after the last SetCell. Save has WriteTo build a temporary file and then renames it.
 * Setters and Save raise CannotSave on failure, while Cell and ColumnWidth answer an empty text or
 * 0 for a place that holds nothing.
 */
#include "platform/XlsxWriter.h"

#include "core/FileReplace.h"
#include "core/KvError.h"
#include "platform/XlsxReader.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

#include <xlsxwriter.h>

namespace Xlsx {

namespace {

[[noreturn]] void RaiseCannotSave(const QString& path, const QString& reason)
{
    // The path is the one the user asked for, even when the failure happened on the temporary
    // file.
    Err::Raise(ErrNum::CannotSave, kErrorSource,
               QStringLiteral("The workbook cannot be saved: ") + path + QStringLiteral(" (") + reason + QLatin1Char(')'));
}

// The width the spreadsheet program's own fitting gives a column of this
// text in its default font, near enough: a character and a little more each.
double FittedWidth(const QString& text)
{
    // A text of 10 gets 10 * 1.1 + 2 = 13; from a length of 230 on, the limit of 255 holds.
    return std::min(kMaxColumnWidth, text.size() * 1.1 + 2);
}

// The text as a cell stores it: a text that reads like the "_xHHHH_"
// escape of a character keeps its underscore as "_x005F_", so it reads back
// as written (the library escapes control characters itself).
QByteArray CellText(const QString& text)
{
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    // Most texts lack the prefix and skip the expression.
    if (!text.contains(QLatin1String("_x")))
        return text.toUtf8();
    // "_x0041_" is stored as "_x005F_x0041_", which a reader turns back into "_x0041_" instead of
    // "A".
    return QString(text).replace(escapeLike, QStringLiteral("_x005F_\\1")).toUtf8();
}

}  // namespace

// The maximum is taken before the cast, since a negative count would become a huge size_t; 0 or
// less gives one sheet.
WorkbookWriter::WorkbookWriter(int sheets) : m_sheets(static_cast<size_t>(std::max(1, sheets))) {}

WorkbookWriter::Sheet& WorkbookWriter::SheetAt(int sheet)
{
    // The writing side raises for an unknown sheet; the const overload below returns null, which
    // the getters turn into an empty answer.
    if (sheet < 1 || sheet > static_cast<int>(m_sheets.size()))
        Err::Raise(ErrNum::CannotSave, kErrorSource, QStringLiteral("The workbook has no sheet ") + QString::number(sheet));
    return m_sheets[static_cast<size_t>(sheet - 1)];
}

const WorkbookWriter::Sheet* WorkbookWriter::SheetAt(int sheet) const
{
    return sheet >= 1 && sheet <= static_cast<int>(m_sheets.size()) ? &m_sheets[static_cast<size_t>(sheet - 1)] : nullptr;
}

void WorkbookWriter::SetCell(int sheet, int row, int column, const QString& text)
{
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        Err::Raise(ErrNum::CannotSave, kErrorSource,
                   QStringLiteral("A cell past the sheet's limits cannot be written: ") + ColumnName(column) +
                       QString::number(row));
    Sheet& target = SheetAt(sheet);
    // Rows grow only as far as needed and each has its own length: setting row 3, column 2 of an
    // empty sheet makes three rows, two without cells and one with two. Nothing shrinks, so an
    // emptied cell keeps its place and WriteTo skips it.
    if (row > static_cast<int>(target.rows.size()))
        target.rows.resize(static_cast<size_t>(row));
    std::vector<QString>& cells = target.rows[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(cells.size()))
        cells.resize(static_cast<size_t>(column));
    cells[static_cast<size_t>(column - 1)] = text;
}

QString WorkbookWriter::Cell(int sheet, int row, int column) const
{
    const Sheet* source = SheetAt(sheet);
    // An unset cell and one outside the sheet both read as empty, so the caller cannot tell them
    // apart.
    if (!source || row < 1 || column < 1 || row > static_cast<int>(source->rows.size()))
        return QString();
    const std::vector<QString>& cells = source->rows[static_cast<size_t>(row - 1)];
    return column <= static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column - 1)] : QString();
}

void WorkbookWriter::SetPageSetup(int sheet, const PageSetup& setup)
{
    SheetAt(sheet).setup = setup;
}

void WorkbookWriter::AutoFitColumns(int sheet)
{
    Sheet& target = SheetAt(sheet);
    // Starting afresh lets a column become narrower again when its longest text has been replaced.
    target.widths.clear();
    for (const std::vector<QString>& cells : target.rows) {
        // New entries start at 0, which stays the mark of a column without text; WriteTo sets no
        // width for those.
        if (cells.size() > target.widths.size())
            target.widths.resize(cells.size());
        for (size_t c = 0; c < cells.size(); ++c) {
            if (!cells[c].isEmpty())
                target.widths[c] = std::max(target.widths[c], FittedWidth(cells[c]));
        }
    }
}

double WorkbookWriter::ColumnWidth(int sheet, int column) const
{
    const Sheet* source = SheetAt(sheet);
    if (!source || column < 1 || column > static_cast<int>(source->widths.size()))
        return 0;
    return source->widths[static_cast<size_t>(column - 1)];
}

void WorkbookWriter::WriteTo(const QString& file, const QString& path) const
{
    const QByteArray name = QFile::encodeName(file);
    lxw_workbook* workbook = workbook_new(name.constData());
    if (!workbook)
        RaiseCannotSave(path, QStringLiteral("the workbook cannot be made"));
    for (const Sheet& source : m_sheets) {
        // A null name lets the library number the sheets itself: "Sheet1", "Sheet2" and so on.
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        for (size_t r = 0; r < source.rows.size(); ++r) {
            for (size_t c = 0; c < source.rows[r].size(); ++c) {
                if (source.rows[r][c].isEmpty())
                    continue;
                const lxw_error written = worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                                                 CellText(source.rows[r][c]).constData(), nullptr);
                // A cell the library refuses (a text longer than a cell holds)
                // would be missing from the file: nothing is written then.
                if (written != LXW_NO_ERROR) {
                    // Closing is also what frees the workbook, so it must come before the raise,
                    // which does not return. The file it may leave is Save's temporary one,
                    // removed as the exception passes through Save.
                    workbook_close(workbook);
                    // Indexes count from 0 here, so r = 4 and c = 2 are reported as "C5".
                    RaiseCannotSave(path, ColumnName(static_cast<int>(c) + 1) + QString::number(r + 1) +
                                              QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(written)));
                }
            }
        }
        for (size_t c = 0; c < source.widths.size(); ++c) {
            if (source.widths[c] > 0)
                worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), source.widths[c],
                                     nullptr);
        }
        if (source.setup.landscape)
            worksheet_set_landscape(sheet);
        if (source.setup.paperSize > 0)
            worksheet_set_paper(sheet, static_cast<uint8_t>(source.setup.paperSize));
        // One value may be 0 while the other is set: 1 wide and 0 tall fits the width to one page
        // and lets the length take as many as it needs.
        if (source.setup.fitToWide > 0 || source.setup.fitToTall > 0)
            worksheet_fit_to_pages(sheet, static_cast<uint16_t>(source.setup.fitToWide),
                                   static_cast<uint16_t>(source.setup.fitToTall));
    }
    // The library writes the file only here, so a full disk or an unwritable path shows up in this
    // result. The workbook is freed either way and must not be used afterwards.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        RaiseCannotSave(path, QString::fromUtf8(lxw_strerror(result)));
}

void WorkbookWriter::Save(const QString& path) const
{
    const QFileInfo target(path);
    // A name of our own beside the target: the rename then stays on one file system.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                             QStringLiteral("-XXXXXX.xlsx"));
    if (!temporary.open())
        RaiseCannotSave(path, temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    // The library opens the file by name itself; the closed file stays on disk and keeps the name
    // taken.
    temporary.close();
    WriteTo(temporaryPath, path);
    // A replaced workbook keeps its permissions; a new one is the user's to
    // write and everyone's to read, as the desktop's programs make files.
    if (target.exists())
        FileReplace::KeepAccess(path, temporaryPath);
    else
        temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                 QFile::ReadGroup | QFile::ReadOther);
    // Permissions are set before this, so the workbook never appears under its own name with the
    // temporary file's narrower ones.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(path).constData()) != 0)
        RaiseCannotSave(path, QStringLiteral("the finished file could not take the workbook's name"));
    // Until this point every raise leaves automatic removal on, so a failed save cleans up its
    // temporary file.
    temporary.setAutoRemove(false);
}

}  // namespace Xlsx
