// Draws the photos of the imaging sample project's swap folder: a pack with
// its words and, where its list line gives one, its EAN-13 barcode, saved
// as JPEG under the delivery folder the line names.
//
//   kv_samplephotos <photo list> <swap folder>

#include "imaging/GTINClass.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstdio>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 800;

void DrawBarcode(QPainter& painter, const QString& gtin, const QRect& area)
{
    const ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).setMargin(10).encode(gtin.toStdString(), area.width(), area.height());
    painter.fillRect(area, Qt::white);
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            if (bars.get(x, y))
                painter.fillRect(area.left() + x, area.top() + y, 1, 1, Qt::black);
}

bool DrawPhoto(const QString& path, const QString& words, const QString& gtin, int number)
{
    QImage photo(kWidth, kHeight, QImage::Format_RGB32);
    photo.fill(QColor::fromHsv((number * 47) % 360, 60, 235));
    QPainter painter(&photo);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(44);
    painter.setFont(font);
    painter.drawText(QRect(40, 60, kWidth - 80, 400), Qt::AlignCenter | Qt::TextWordWrap, words);
    if (!gtin.isEmpty())
        DrawBarcode(painter, gtin, QRect(100, 520, 400, 200));
    painter.end();
    return photo.save(path, "JPG", 90);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kv_samplephotos <photo list> <swap folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "kv_samplephotos: cannot read %s\n", argv[1]);
        return 1;
    }
    // The folder holds what the list draws and nothing else: a photo left
    // from an earlier list would be delivered as well.
    const QDir swap(QString::fromLocal8Bit(argv[2]));
    QDir(swap.path()).removeRecursively();
    QDir().mkpath(swap.path());
    static const QRegularExpression gtinInName(QStringLiteral("_(\\d{8,14})_"));
    QTextStream lines(&list);
    int number = 0;
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3) {
            std::fprintf(stderr, "kv_samplephotos: a line without folder, name and words: %s\n", qPrintable(line));
            return 1;
        }
        // A pack's GTIN, in the photo's name or printed, carries its GS1 check digit.
        for (const QString& code : {gtinInName.match(fields.at(1)).captured(1), fields.value(3).trimmed()}) {
            GTINClass gtin;
            gtin.SetGtin(code);
            if (!code.isEmpty() && !gtin.IsValid()) {
                std::fprintf(stderr, "kv_samplephotos: the GTIN %s has no valid check digit: %s\n", qPrintable(code),
                             qPrintable(line));
                return 1;
            }
        }
        swap.mkpath(fields.at(0));
        const QString path = swap.filePath(fields.at(0) + QLatin1Char('/') + fields.at(1));
        if (!DrawPhoto(path, fields.at(2), fields.value(3), ++number)) {
            std::fprintf(stderr, "kv_samplephotos: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
