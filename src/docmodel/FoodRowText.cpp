/*
 * Turns the cells of a food row into tab-joined text and back, and reads the numbers that cells
 * hold. CellText removes the characters that would split a row, JoinCells relies on it for each
 * cell, and TakeCell undoes the join one cell at a time. StoreFoodKey uses WholeNumber for the two
 * parts of a "source:food" key and StoredWholeNumber for a plain number.
 */
#include "docmodel/FoodRowText.h"

#include "core/KvError.h"
#include "core/VariantConvert.h"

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
    // An empty rest ends up here too, so asking for more cells than the row has gives empty texts.
    if (tab < 0) {
        const QString cell = rest.toString();
        rest = QStringView();
        return cell;
    }
    const QString cell = rest.left(tab).toString();
    rest = rest.mid(tab + 1);
    return cell;
}

std::optional<int32_t> WholeNumber(QStringView text)
{
    bool ok = false;
    const int32_t value = VariantConvert::Trim(text.toString()).toInt(&ok, 10);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

StoredFoodKey StoreFoodKey(const QString& cell)
{
    StoredFoodKey key;
    // The first colon splits the key: "12:345" gives source 12 and food 345. In "1:2:3" the food
    // part is "2:3", no whole number, so both ids stay Null and the key is unreadable.
    const qsizetype colon = cell.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const auto source = WholeNumber(QStringView(cell).left(colon));
        const auto food = WholeNumber(QStringView(cell).mid(colon + 1));
        if (source && food) {
            key.foodId = *food;
            key.sourceId = *source;
        } else {
            key.unreadable = true;
        }
    } else if (VariantConvert::IsNumeric(cell)) {
        key.foodId = StoredWholeNumber(cell);
        key.unreadable = key.foodId.isNull();
    }
    return key;
}

QVariant StoredWholeNumber(const QString& cell)
{
    if (!VariantConvert::IsNumeric(cell))
        return QVariant();
    try {
        return VariantConvert::ToLong(cell);
    } catch (const KvError&) {
        return QVariant();
    }
}

}  // namespace FoodRowText
