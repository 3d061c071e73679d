#include "docmodel/FoodRowText.h"

namespace FoodRowText {

namespace {

constexpr QChar kTab = QLatin1Char('\t');

bool BreaksRow(QChar c)
{
    return c == kTab || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}  // namespace

QString CellText(QStringView cell)
{
    QString text = cell.toString();
    for (QChar& c : text) {
        if (BreaksRow(c))
            c = QLatin1Char(' ');
    }
    return text;
}

QString JoinCells(const QStringList& cells)
{
    QString row;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            row += kTab;
        row += CellText(cells[i]);
    }
    return row;
}

QString TakeCell(QStringView& rest)
{
    const qsizetype tab = rest.indexOf(kTab);
    if (tab < 0) {
        const QString cell = rest.toString();
        rest = QStringView();
        return cell;
    }
    const QString cell = rest.left(tab).toString();
    rest = rest.mid(tab + 1);
    return cell;
}

}  // namespace FoodRowText
