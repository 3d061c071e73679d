/*
 * Reads a product text file into a block of cells, judges whether it is a product file and whether
 * it ends where its names end, and turns product texts into plain names. Read is the path for
 * files: the marker is tested first, and only a file that passes has its last row sought and its
 * layout checked. FormatProblem relies on the last row LastRowOf found in the same column.
 * BaseProductName stands apart from the cells and works by successive cuts whose order matters.
 */
#include "fooddescriptions/ProductFileRules.h"

#include "core/GlobalX.h"
#include "platform/SheetCells.h"
#include "platform/TextSheet.h"
#include "platform/XlsxReader.h"

namespace ProductFileRules {

namespace {

const QString kAmountCharacters = QStringLiteral("1234567890/. ");

bool EndsWithDigitOrBlank(const QString& text)
{
    return !text.isEmpty() && (text.back().isDigit() || text.back() == u' ');
}

bool EndsWithAmountCharacter(const QString& text)
{
    return !text.isEmpty() && kAmountCharacters.contains(text.back());
}

// The unit at the end of the text, after a digit, "/", "." or blank.
bool EndsWithUnit(const QString& text, const QString& unit)
{
    // The strict size test keeps the index of the character before the unit at 0 or above. That
    // character also keeps units from being found inside words or longer units: "2KG" does not end
    // with the unit "G", because "K" stands before it.
    return text.size() > unit.size() && text.endsWith(unit, Qt::CaseInsensitive) &&
           kAmountCharacters.contains(text.at(text.size() - unit.size() - 1));
}

}  // namespace

bool IsProductFile(const SheetCells& cells)
{
    return GlobalX::SameText(cells.Cell(1, 1).trimmed(), kMarker);
}

int LastRowOf(const SheetCells& cells, int column)
{
    // Searches from the bottom up, so blank rows between products do not end the list early.
    for (int row = cells.Rows(); row >= 1; --row) {
        if (!cells.Cell(row, column).trimmed().isEmpty())
            return row;
    }
    return 0;
}

QString FormatProblem(const SheetCells& cells, int nameColumn, int lastRow)
{
    // The last row of the block serves as a sentinel: with 100 rows read, names may reach row 99,
    // and a name in row 100 already counts as the file going on.
    if (lastRow >= cells.Rows() || cells.LastRowBeyond() > 0)
        return QStringLiteral("the file goes on past the ") + QString::number(cells.Rows() - 1) +
               QStringLiteral(" rows read (to row ") + QString::number(std::max(lastRow, cells.LastRowBeyond())) +
               QLatin1Char(')');
    // The rows above the products (the marker, the headings) end nothing.
    const int after = std::max(lastRow, kFirstProductRow - 1) + 1;
    // Without products the row checked is still the first product row: lastRow 0 gives max(0, 2) +
    // 1 = 3, while lastRow 10 gives 11.
    const QString cellA = cells.Cell(after, 1).trimmed();
    if (!cellA.isEmpty())
        return QStringLiteral("column A holds \"") + cellA.left(40) + QStringLiteral("\" in row ") +
               QString::number(after) + QStringLiteral(", past the last product name in column ") +
               Xlsx::ColumnName(nameColumn) +
               (lastRow >= kFirstProductRow ? QStringLiteral(" (row ") + QString::number(lastRow) + QLatin1Char(')')
                                            : QStringLiteral(" (there is none)"));
    return QString();
}

ProductFile Read(const QString& path, int rows, int columns, int nameColumn)
{
    ProductFile file;
    file.cells = TextSheet::Read(path, rows, columns);
    file.isProductFile = IsProductFile(file.cells);
    // A file without the marker keeps lastRow 0 and an empty problem, so an empty problem means a
    // well formed file only together with isProductFile.
    if (file.isProductFile) {
        file.lastRow = LastRowOf(file.cells, nameColumn);
        file.problem = FormatProblem(file.cells, nameColumn, file.lastRow);
    }
    return file;
}

// Worked through: "Cola 6 x 330ml" is cut at " x " to "Cola 6", then loses its trailing digit and
// blank and becomes "Cola". "Milk 500ML" has no pack word and no trailing digit, so the unit step
// removes "ML" and then "500", leaving "Milk".
QString BaseProductName(const QString& text, bool singleWordIsEmpty)
{
    QString s = text;
    // Each search runs on the text already shortened, so the result ends before the earliest of
    // the four characters, whatever their order here.
    for (const QChar cut : {u'(', u'$', u'=', u'/'}) {
        const qsizetype at = s.indexOf(cut);
        if (at >= 0)
            s = s.left(at);
    }
    // The two longer keg entries must come before "keg"; otherwise "Ale din keg" would be cut to
    // "Ale din" instead of "Ale".
    static const QStringList packWords{
        QStringLiteral("x"),      QStringLiteral("bottle"),  QStringLiteral("can"),     QStringLiteral("cans"),
        QStringLiteral("buy"),    QStringLiteral("bag"),     QStringLiteral("bags"),    QStringLiteral("pack"),
        QStringLiteral("piece"),  QStringLiteral("pieces"),  QStringLiteral("per"),     QStringLiteral("packet"),
        QStringLiteral("carton"), QStringLiteral("din keg"), QStringLiteral("wooden keg"), QStringLiteral("keg"),
        QStringLiteral("tray")};
    for (const QString& word : packWords) {
        // The word after a blank and before a blank or the end.
        const qsizetype at = (s + QLatin1Char(' ')).indexOf(QLatin1Char(' ') + word + QLatin1Char(' '), 0, Qt::CaseInsensitive);
        if (at >= 0)
            s = s.left(at);
    }
    s = s.trimmed();
    // Trailing digits go before the units are tried, so that "Flour 1 KG 12" still shows its unit
    // at the end. The loop leaves at least one character.
    while (EndsWithDigitOrBlank(s) && s.size() >= 2)
        s.chop(1);
    static const QStringList units{QStringLiteral("LTR"),   QStringLiteral("GX"), QStringLiteral("GR"),
                                   QStringLiteral("GM"),    QStringLiteral("MLT"), QStringLiteral("LT"),
                                   QStringLiteral("G"),     QStringLiteral("KG"), QStringLiteral("LITRE"),
                                   QStringLiteral("ML"),    QStringLiteral("L"),  QStringLiteral("EA")};
    for (const QString& unit : units) {
        if (!EndsWithUnit(s, unit))
            continue;
        s.chop(unit.size());
        while (EndsWithAmountCharacter(s) && s.size() >= 2)
            s.chop(1);
        // Returning here ends the search after one unit and passes by the single word rule below:
        // with singleWordIsEmpty, "Milk 1L" gives "Milk" but "Milk 12" gives an empty text.
        return GlobalX::CapitaliseFirst(s).trimmed();
    }
    if (singleWordIsEmpty && !s.contains(QLatin1Char(' ')))
        return QString();
    return GlobalX::CapitaliseFirst(s);
}

}  // namespace ProductFileRules
