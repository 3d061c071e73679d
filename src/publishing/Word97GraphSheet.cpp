// The data sheet of a published graph, written into and read back from the
// picture's description.

#include "publishing/Word97GraphSheet.h"

// IsGraphText compares this exactly, case included, so changing it would make graphs in existing
// documents unrecognisable.
const QString Word97GraphSheet::kMarker = QStringLiteral("Kalorvane graph data sheet 1");

namespace {

const QLatin1Char kCellSeparator('\t');
const QLatin1Char kLineEnd('\n');

// A cell's text holds no separator of the sheet's own.
QString SheetCell(const QString& text)
{
    QString cell = text;
    for (QChar& c : cell) {
        // The carriage return is replaced too because FromText removes it, which would run the
        // words on either side together.
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return cell;
}

QString SheetRow(const QString& first, const QStringList& rest)
{
    QString row = SheetCell(first);
    for (const QString& cell : rest)
        row += kCellSeparator + SheetCell(cell);
    return row;
}

}  // namespace

QString Word97GraphSheet::ToText() const
{
    // Evens out the two rows: three categories with two values get an empty third value, and
    // surplus values are cut off.
    QStringList padded = values;
    while (padded.size() < categories.size())
        padded.append(QString());
    padded = padded.mid(0, categories.size());
    return kMarker + kLineEnd + SheetRow(kind, categories) + kLineEnd + SheetRow(seriesName, padded);
}

bool Word97GraphSheet::IsGraphText(const QString& text)
{
    // Without a line feed the whole text counts as the first line. Trimming drops a carriage
    // return left before the line feed.
    const qsizetype end = text.indexOf(kLineEnd);
    const QStringView first = QStringView(text).left(end < 0 ? text.size() : end);
    return first.trimmed() == kMarker;
}

std::optional<Word97GraphSheet> Word97GraphSheet::FromText(const QString& text)
{
    // The length is tested first, so an oversized text is never copied or split.
    if (text.size() > kMaxText || !IsGraphText(text))
        return std::nullopt;
    // Word processors may end lines with a carriage return as well.
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    const QStringList lines = plain.split(kLineEnd);
    // A missing line reads as empty text and splits into one empty cell, so a text with the mark
    // alone gives a sheet without categories.
    const QStringList first = lines.value(1).split(kCellSeparator);
    const QStringList second = lines.value(2).split(kCellSeparator);
    // The first cell of each row is the kind or series name, hence the minus one.
    if (first.size() - 1 > kMaxCategories || second.size() - 1 > kMaxCategories)
        return std::nullopt;
    Word97GraphSheet sheet;
    sheet.kind = first.value(0);
    sheet.seriesName = second.value(0);
    sheet.categories = first.mid(1);
    // Runs over the categories, so missing values become empty and extra ones are ignored.
    for (qsizetype i = 0; i < sheet.categories.size(); ++i)
        sheet.values.append(second.value(i + 1));
    return sheet;
}

void Word97GraphSheet::Clear()
{
    seriesName.clear();
    categories.clear();
    values.clear();
}

void Word97GraphSheet::Add(const QString& category, const QString& value)
{
    categories.append(category);
    values.append(value);
}
