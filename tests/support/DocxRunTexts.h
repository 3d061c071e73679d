#pragma once
// The texts of a Word document's body (word/document.xml), run by run, as
// tests read what a published document says.

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>

namespace TestSupport {

inline QStringList DocxRunTexts(const QByteArray& xml)
{
    QStringList runs;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"t")
            runs << reader.readElementText();
    }
    return runs;
}

}  // namespace TestSupport
