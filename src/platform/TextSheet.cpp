#include "platform/TextSheet.h"

#include "core/KvError.h"

#include <QFile>
#include <QStringDecoder>

namespace TextSheet {

namespace {

// The most characters a spreadsheet cell holds; the rest of a longer cell is dropped.
constexpr qsizetype kMaxCellLength = 32767;
// The runtime's path/file access error.
constexpr int kCannotRead = 75;

QString Decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

}  // namespace

SheetCells FromBytes(const QByteArray& bytes, int rows, int columns)
{
    SheetCells cells(rows, columns);
    const QString text = Decode(bytes);
    int row = 1;
    int column = 1;
    QString cell;
    bool quoted = false;
    bool cellStart = true;
    const auto take = [&](QChar c) {
        if (cell.size() < kMaxCellLength)
            cell += c;
    };
    const auto endCell = [&] {
        cells.SetCell(row, column, cell);
        cell.clear();
        cellStart = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"')
                take(c);
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                take(text[++i]);
            else
                quoted = false;
            continue;
        }
        if (cellStart && c == u'"') {
            quoted = true;
            cellStart = false;
            continue;
        }
        cellStart = false;
        if (c == u'\t') {
            endCell();
            ++column;
        } else if (c == u'\r' || c == u'\n') {
            endCell();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            if (row < std::numeric_limits<int>::max())
                ++row;
            column = 1;
        } else {
            take(c);
        }
    }
    // A last line without its line end.
    if (!cellStart || column > 1)
        endCell();
    return cells;
}

SheetCells Read(const QString& path, int rows, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Err::Raise(kCannotRead, QStringLiteral("Kalorvane"), QStringLiteral("The text file cannot be read: ") + path);
    if (file.size() > kMaxFileSize)
        Err::Raise(kCannotRead, QStringLiteral("Kalorvane"),
                   QStringLiteral("The text file is larger than 64 MiB: ") + path);
    return FromBytes(file.readAll(), rows, columns);
}

}  // namespace TextSheet
