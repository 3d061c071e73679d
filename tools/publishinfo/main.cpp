// kv_publishinfo: writes the Word publisher's guide, PublishInfo.docx, from
// its text: the first line is the title, every line a paragraph.
//
//   kv_publishinfo <guide.txt> <output.docx>

#include "core/KvError.h"
#include "platform/DocxDocument.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kv_publishinfo <guide.txt> <output.docx>\n");
        return 2;
    }
    QFile text(QString::fromLocal8Bit(argv[1]));
    if (!text.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kv_publishinfo: cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    try {
        const DocxDocumentPtr guide = DocxDocument::New();
        guide->Range(0, 0).SetText(lines.join(QLatin1Char('\r')));
        guide->SetTitle(lines.value(0));
        guide->SaveAs(QString::fromLocal8Bit(argv[2]));
    } catch (const KvError& error) {
        std::fprintf(stderr, "kv_publishinfo: %s\n", qPrintable(error.Description()));
        return 1;
    }
    return 0;
}
